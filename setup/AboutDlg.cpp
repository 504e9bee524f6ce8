#include "setup/AboutDlg.h"

#include "setup/Resources.h"

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX)
{
    RegisterSetupResources();
}
