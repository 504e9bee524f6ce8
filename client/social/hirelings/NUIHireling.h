#pragma once
// CNUIHireling: the hireling control bar ("HirelingControl") at the bottom centre of the
// screen: three mode radios (1 auto attack, 2 assist attack, 3 rest) and two cells showing the
// bodyguard panel's revive item (picture 5, slot 1) and healing item (picture 7, slot 2).

#include <string>

#include "client/common/DlgCallLog.h"
#include "ui/core/UIWndDialog.h"

class CUICtrlPic;
class CUICtrlRadioButton;

class CNUIHireling : public TDlgSingleton<CNUIHireling, CUIWndDialog>
{
public:
    static constexpr int kReviveCell = 5;
    static constexpr int kHealCell = 7;
    static constexpr int kBottomGap = 81;

    int Create();
    void ClearData();
    void ShowWindow(int show) override;
    int IsShown() const { return GetWindowLayer() != 0 ? 1 : 0; }
    void Render(LONG x, LONG y) override;
    void MouseOn(LONG x, LONG y, LONG wheel) override;
    void Click(DWORD button, LONG x, LONG y) override;
    // The action of a click with `button` on child `child`.
    void OnChildClick(int child, DWORD button);
    // The refresh of bodyguard-panel cell x.
    void OnHirelingNotice(int x, int y);
    void RefreshPotionSlots();
    // Clears the highlight colour of cell picture 5 or 7.
    void ClearCellHighlight(int picture);

    // The wants-shown flag: the last show value the server sent.
    int HasHireling() const { return m_bWantsShown; }
    void SetHasHireling(int wants) { m_bWantsShown = wants; }
    int IsCreated() const { return m_bCreated; }
    const std::u16string& GetCountText(int picture) const { return picture == kReviveCell ? m_strRevive : m_strHeal; }

private:
    void SetCount(std::u16string& text, int slot);

    std::u16string m_strRevive;
    std::u16string m_strHeal;
    CUICtrlRadioButton* m_pRadio[3] = {};
    CUICtrlPic* m_pHealPic = nullptr;
    CUICtrlPic* m_pRevivePic = nullptr;
    int m_bWantsShown = 0;
    int m_bCreated = 0;
};

// A change of a bodyguard-panel cell: the bar refreshes it, built first when needed.
void OnHirelingNotice(int x, int y);
