#pragma once
// Pumping this thread's messages, and waiting for a condition while they are pumped: windows of this thread,
// hooks and timers go on working while a test waits.
#include <windows.h>

#include <chrono>
#include <functional>

namespace test_support {

// Dispatches this thread's pending messages.
void PumpMessages();
// Pumps this thread's messages through a dialog's manager (Tab, Enter, access keys) until the predicate holds
// or the deadline passes, then dispatches what is still queued; returns the predicate's last value.
bool PumpDialogMessagesUntil(HWND dialog, const std::function<bool()>& predicate,
                             std::chrono::milliseconds deadline = std::chrono::seconds(5));
// Pumps messages until the predicate holds or the deadline passes; returns the predicate's last value.
bool WaitUntil(const std::function<bool()>& predicate, std::chrono::milliseconds deadline = std::chrono::seconds(20));

}  // namespace test_support
