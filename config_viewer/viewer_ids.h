// Resource and control ids of the configuration viewer, shared by its module, its .rc and the tests.
#pragma once

#define IDD_INIREADER 200

#define IDC_LABEL1 2001
#define IDC_CBOINIFILE 2002
#define IDC_CMDREADINI 2003
#define IDC_TXTINIFILE 2004
#define IDC_VIEWERCLIPBOARD 2005
