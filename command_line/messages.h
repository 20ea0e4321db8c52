#pragma once
// Where the command line's texts go. A GUI-subsystem program has no console of its own: a text goes to the
// standard handle when the starter gave a usable one (redirected to a file or a pipe), else to the console of
// the parent process when there is one.
#include <string>

namespace command_line {

enum class Channel { Output, Error };

enum class Delivery { Written, Failed, NowhereToGo };

// To a file or a pipe the text goes as UTF-8 without a byte-order mark, to a console as UTF-16 (WriteConsoleW).
// Output falls back to standard error before the parent's console. NowhereToGo: no usable standard handle and
// no parent console (started from a shortcut); Failed: there was one, and writing to it failed.
[[nodiscard]] Delivery WriteText(Channel channel, const std::wstring& text);

enum class BoxIcon { Information, Error };

// A message box with the text and an OK button, titled `title`, for a person at a program started with no
// console; shown only on the visible window station, else nothing: a box nobody can see (a service, a task
// run whether or not a user is logged on) would hold the process until it is killed.
void ShowTextBox(const std::wstring& title, const std::wstring& text, BoxIcon icon);

}  // namespace command_line
