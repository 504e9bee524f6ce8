#include "client/hud/UISettingPWDStoragePinDlg.h"

int CUISettingPWDStoragePinDlg::Create()
{
    if (!InitUIWindow("DepotSettingPWDDlg")) return 0;
    m_nMode = 3;
    return 1;
}

void CUISettingPWDStoragePinDlg::ResetMode()
{
    m_nHours = 1;
    m_nMode = 3;
}
