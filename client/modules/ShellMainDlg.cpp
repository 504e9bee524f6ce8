#include "client/modules/ShellMainDlg.h"

CShellMainDlg g_ShellMainDlg;
