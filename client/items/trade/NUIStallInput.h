#pragma once
// CNUIStallInput: the stall price input ("StallSellInput"). Mode 0 asks the seller for the
// money and money-point prices of the item just laid into the stall; mode 1 lets a buyer
// choose the currency of a stall purchase. OK and cancel go back to the stall windows.

#include "ui/controls/UICtrlEditBox.h"
#include "ui/core/UIWndDialog.h"
#include "win32/types.h"

class CUICtrlCheckBox;

class CNUIStallInput : public CUIWndDialog, public ctrlEditBoxEvent
{
public:
    static constexpr int kClose = 9;
    static constexpr int kMoneyEdit = 13;
    static constexpr int kPointEdit = 15;
    static constexpr int kOK = 28;
    static constexpr int kCancel = 29;
    static constexpr int kPointCheck = 31;
    static constexpr int kMoneyCheck = 33;

    CNUIStallInput();
    ~CNUIStallInput() override;
    // The one instance (null when none exists).
    static CNUIStallInput* GetInstance();

    void Click(DWORD button, LONG x, LONG y) override;
    void ChangeData() override;

    // Builds the window; 1, or 0 when the layout cannot be built.
    int Create();
    int IsShown() const { return IsRender(); }
    void Setup(int mode, int money, int points);
    // The click of one control (the check boxes have toggled themselves already).
    void OnControl(int child);

    int GetInputMode() const { return m_nInputMode; }
    int GetMoneyPrice() const { return m_nMoneyPrice; }
    int GetPointPrice() const { return m_nPointPrice; }
    int GetPayCurrency() const { return m_nPayCurrency; }

private:
    CUICtrlCheckBox* Check(int child);
    CUICtrlEditBox* Edit(int child);
    // An edit box as number input showing `value`, or as text input showing a text.
    void SetNumberBox(int child, int editable, int value);
    void SetTextBox(int child, int editable, DWORD text);
    void OnCurrencyCheck(int own, int other, int edit, int price, int currency);

    int m_nInputMode = 0;
    int m_nMoneyPrice = 0;
    int m_nPointPrice = 0;
    int m_nPayCurrency = -1;
    int m_bCreated = 0;
};
