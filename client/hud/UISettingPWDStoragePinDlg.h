#pragma once
// CUISettingPWDStoragePinDlg: the depot PIN setting dialog ("DepotSettingPWDDlg"): when the
// depot asks for its PIN (mode 1 to 3) and for how many hours.

#include "ui/core/UIWndDialog.h"

class CUISettingPWDStoragePinDlg : public CUIWndDialog
{
public:
    CUISettingPWDStoragePinDlg() { s_pInstance = this; }
    ~CUISettingPWDStoragePinDlg() override
    {
        if (s_pInstance == this) s_pInstance = nullptr;
    }
    CUISettingPWDStoragePinDlg(const CUISettingPWDStoragePinDlg&) = delete;
    CUISettingPWDStoragePinDlg& operator=(const CUISettingPWDStoragePinDlg&) = delete;

    static CUISettingPWDStoragePinDlg* GetInstance() { return s_pInstance; }
    int IsShown() const { return IsRender(); }

    // Builds the layout; 0 when it cannot be loaded.
    int Create();
    // Back to one hour and mode 3 (the player left the game).
    void ResetMode();
    int GetMode() const { return m_nMode; }
    int GetHours() const { return m_nHours; }
    void SetMode(int mode, int hours)
    {
        m_nMode = mode;
        m_nHours = hours;
    }

private:
    int m_nHours = 1;
    int m_nMode = 3;

    inline static CUISettingPWDStoragePinDlg* s_pInstance = nullptr;
};
