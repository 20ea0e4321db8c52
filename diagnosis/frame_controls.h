#pragma once
// The controls of the diagnosis window's frame (its button row), in tab order: the dialog manager's Tab follows
// creation order. The window creates them from this table, and so does the benchmark's start-up floor.
#include <windows.h>

#include "diagnosis/core/diagnosis_design.h"
#include "diagnosis/diagnosis_ids.h"
#include "platform/core/twips.h"

namespace diagnosis {

struct FrameControl {
    int id;
    const wchar_t* className;
    const wchar_t* caption;
    DWORD style;
    platform::TwipsRect rect;  // relative to the frame
};

inline constexpr FrameControl kFrameControls[] = {
    {IDC_CHKNETVERSION, L"BUTTON", L".NET Versions", BS_AUTOCHECKBOX | BS_MULTILINE, design::kNetVersion},
    {IDC_CHKENVIRONPARAMETERS, L"BUTTON", L"Environ params", BS_AUTOCHECKBOX | BS_MULTILINE,
     design::kEnvironParameters},
    {IDC_CHKINCLUDEREAD, L"BUTTON", L"Read\\Write test", BS_AUTOCHECKBOX | BS_MULTILINE, design::kIncludeRead},
    {IDC_CMDCLIPBOARD, L"BUTTON", L"Clipboard", BS_PUSHBUTTON, design::kClipboard},
    {IDC_CMDGETPATHS, L"BUTTON", L"Sys Info...", BS_PUSHBUTTON, design::kGetPaths},
};

}  // namespace diagnosis
