#include "setup/SetupDlg.h"

#include "setup/Resources.h"

CSetupDlg::CSetupDlg(CWnd* parent) : CDialog(IDD_SETUP_DIALOG, parent)
{
    RegisterSetupResources();
}
