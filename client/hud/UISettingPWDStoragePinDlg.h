#pragma once
// CUISettingPWDStoragePinDlg: the depot PIN setting dialog. Its own window is still to come: each operation here
// keeps what it receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"

class CUISettingPWDStoragePinDlg : public TDlgSingleton<CUISettingPWDStoragePinDlg>
{
public:
};
