#pragma once
// CNUIChangeGold: the game shop's gold exchange ("CHANGE_GOLD"): the player types an amount of
// the shop's third balance (edit box 7, the amount available on label 8) and exchange (button
// 6) asks the server to convert it. While it shows, the shop takes no clicks or typed quantities.
// The box takes the keyboard when the window shows; an amount beyond the balance, or none, is
// told in words and nothing is asked.

#include "ui/controls/NUICtrlListBoxEx.h"
#include "ui/controls/UICtrlEditBox.h"
#include "ui/core/UIWndDialog.h"

class CNUIChangeGold : public CUIWndDialog, public ctrlListBoxExEvent, public ctrlEditBoxEvent
{
public:
    CNUIChangeGold();
    ~CNUIChangeGold() override;
    CNUIChangeGold(const CNUIChangeGold&) = delete;
    CNUIChangeGold& operator=(const CNUIChangeGold&) = delete;
    // The one instance (null when none exists).
    static CNUIChangeGold* GetInstance();

    // Builds the window once; 1 (also when already built), 0 when the layout cannot be built.
    int Create();
    void Render(LONG x, LONG y) override;
    void Click(DWORD button, LONG x, LONG y) override;
    void ShowWindow(int show) override;
    int IsShown() const { return IsRender(); }
    // Shows the shop's third balance on label 8.
    void RefreshAmount();
    // The balances the server answered with: an exchange sent is told in words, done or not.
    void OnBalance(int64_t goldLeft);
    int IsExchangeAwaited() const { return m_nAwaited > 0 ? 1 : 0; }
    // A typed amount beyond what the request carries is told in words.
    void NumbOutOfRange(int64_t typed) override;

private:
    int m_bCreatedDlg = 0;
    // The amount sent and the gold held when it went; 0 when nothing waits.
    int64_t m_nAwaited = 0;
    int64_t m_nGoldBefore = 0;
};
