// Resource and control ids, shared by the program, its .rc and the tests that drive its windows.
#pragma once

#define IDR_MAINMENU 100
#define IDR_MANIFEST 1
#define IDD_INIREADER 200

// Diagnosis window
#define IDC_TXTPATHS 1001
#define IDC_FRMAIN 1002
#define IDC_CHKENVIRONPARAMETERS 1003
#define IDC_CHKINCLUDEREAD 1004
#define IDC_CHKNETVERSION 1005
#define IDC_CMDCLIPBOARD 1006
#define IDC_CMDGETPATHS 1007
#define IDM_TOOLS 1100
#define IDM_INIVIEWER 1101

// Configuration viewer
#define IDC_LABEL1 2001
#define IDC_CBOINIFILE 2002
#define IDC_CMDREADINI 2003
#define IDC_TXTINIFILE 2004
#define IDC_VIEWERCLIPBOARD 2005

// Window class names, for the tests that find the windows from outside
#define VELKAR_DIAGNOSIS_CLASS L"VelkarDiagnosisWindow"
#define VELKAR_FRAME_CLASS L"VelkarFrame"
