#pragma once
// CUISettingPWDStoragePinDlg: the depot PIN setting dialog ("DepotSettingPWDDlg"): when the
// depot asks for its PIN (mode 1 for some hours, 2 always, 3 never) and, with box 37, a new
// PIN. Apply sends the 36-byte setting record (4264); the PIN boxes never keep their text
// after the dialog closes.

#include "client/common/DlgCallLog.h"
#include "ui/core/UIWndDialog.h"
#include "win32/types.h"

class CUISettingPWDStoragePinDlg : public TDlgSingleton<CUISettingPWDStoragePinDlg, CUIWndDialog, EDlgInstance::Latest>
{
public:
    static constexpr int kClose0 = 0;
    static constexpr int kHoursEdit = 10;
    static constexpr int kCurrentPin = 18;
    static constexpr int kNewPin = 22;
    static constexpr int kRepeatPin = 27;
    static constexpr int kHoursCheck = 31;
    static constexpr int kAlwaysCheck = 32;
    static constexpr int kNeverCheck = 36;
    static constexpr int kChangeCheck = 37;
    static constexpr int kApply = 38;
    static constexpr int kClose = 39;
    static constexpr DWORD kGreyLabel = 0xFF808080u;

    CUISettingPWDStoragePinDlg() = default;
    CUISettingPWDStoragePinDlg(const CUISettingPWDStoragePinDlg&) = delete;
    CUISettingPWDStoragePinDlg& operator=(const CUISettingPWDStoragePinDlg&) = delete;

    int IsShown() const { return IsRender(); }

    void Click(DWORD button, LONG x, LONG y) override;
    void ShowWindow(int show) override;

    // Builds the layout; 0 when it cannot be loaded.
    int Create();
    // Back to one hour and mode 3 (the player left the game).
    void ResetMode();
    // What a click on one child does (a check box has toggled itself already).
    void OnChild(int child);
    int GetMode() const { return m_nMode; }
    int GetHours() const { return m_nHours; }
    void SetMode(int mode, int hours)
    {
        m_nMode = mode;
        m_nHours = hours;
    }
    DWORD GetNormalLabelColour() const { return m_dwNormalLabelColour; }

private:
    void SetTexts();
    void ShowMode();
    void EndPinEdit();
    void SetPinBoxesActive(int active);
    void EmptyPinBoxes();
    void SetPinLabelColour(DWORD colour);
    void SetCheck(int child, int on);
    int IsChecked(int child);
    void Apply();

    DWORD m_dwNormalLabelColour = 0;
    int m_nHours = 1;
    int m_nMode = -1;
};
