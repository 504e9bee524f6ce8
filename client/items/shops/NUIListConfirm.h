#pragma once
// CNUIListConfirm: the game shop's modal purchase confirmation ("GameShop_ConfirmBuy"): a list
// of what is about to be bought (list box 6), OK (button 7) sends the purchases, cancel
// (button 8) and close (5) send nothing.

#include "ui/core/UIWndDialog.h"

class CUICtrlListBox;

class CNUIListConfirm : public CUIWndDialog
{
public:
    CNUIListConfirm();
    ~CNUIListConfirm() override;
    // The one instance (null when none exists).
    static CNUIListConfirm* GetInstance();

    // Builds the window once; 1 (also when already built), 0 when the layout cannot be built.
    int Create();
    void AddLine(const char16_t* text);
    void Click(DWORD button, LONG x, LONG y) override;
    void ShowWindow(int show) override;
    int IsShown() const { return IsRender(); }
    CUICtrlListBox* GetList() const { return m_pList; }

private:
    CUICtrlListBox* m_pList = nullptr;
    int m_bCreatedDlg = 0;
};
