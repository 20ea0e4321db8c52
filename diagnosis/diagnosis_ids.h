// Resource and control ids of the diagnosis window, shared by its module, its .rc and the tests that drive it.
#pragma once

#define IDR_MAINMENU 100

#define IDC_TXTPATHS 1001
#define IDC_FRMAIN 1002
#define IDC_CHKENVIRONPARAMETERS 1003
#define IDC_CHKINCLUDEREAD 1004
#define IDC_CHKNETVERSION 1005
#define IDC_CMDCLIPBOARD 1006
#define IDC_CMDGETPATHS 1007
#define IDM_INIVIEWER 1101

// The window class, for the tests that find the window from outside.
#define VELKAR_DIAGNOSIS_CLASS L"VelkarDiagnosisWindow"
