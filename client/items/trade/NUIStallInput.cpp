#include "client/items/trade/NUIStallInput.h"

#include "client/items/TradeCaptionTexts.h"
#include "client/items/trade/StallBuyItemsDlg.h"
#include "client/items/trade/StallPrepareDlg.h"
#include "quillet/TextRes.h"
#include "rules/data/formula/FormulaParameter.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlCheckBox.h"

namespace
{
CNUIStallInput* g_pNUIStallInput = nullptr;

constexpr DWORD kStallInputNoPriceText = 35327;
constexpr DWORD kStallInputNotSoldText = 35328;
}  // namespace

CNUIStallInput::CNUIStallInput()
{
    g_pNUIStallInput = this;
}

CNUIStallInput::~CNUIStallInput()
{
    if (g_pNUIStallInput == this) g_pNUIStallInput = nullptr;
}

CNUIStallInput* CNUIStallInput::GetInstance()
{
    return g_pNUIStallInput;
}

CUICtrlCheckBox* CNUIStallInput::Check(int child)
{
    CUIWndBase* wnd = GetChild(child);
    return wnd && wnd->IsCheckBox() ? static_cast<CUICtrlCheckBox*>(wnd) : nullptr;
}

CUICtrlEditBox* CNUIStallInput::Edit(int child)
{
    CUIWndBase* wnd = GetChild(child);
    return wnd && wnd->IsEditBox() ? static_cast<CUICtrlEditBox*>(wnd) : nullptr;
}

int CNUIStallInput::Create()
{
    if (m_bCreated) return 1;
    if (!InitUIWindow("StallSellInput")) return 0;
    m_bCreated = 1;
    SetScreenMoveRange();
    SetWindowPosition(static_cast<ENUM_WINDOW_POS_TYPE>(0));
    SetDialogModel(1);
    const DWORD texts[][2] = {{11, 35325}, {21, 35326}, {kOK, 18588}, {kCancel, 18589}};
    for (const auto& t : texts)
        if (CUIWndBase* wnd = GetChild(static_cast<int>(t[0]))) wnd->SetCaption(Quillet_GetStringW(t[1]));
    // The title names what the boxes hold: the points unit alone read as a second points label.
    if (CUIWndBase* title = GetChild(27)) title->SetCaption(CaptionText(kCaptionStallPriceTitle, u"出售价格"));
    for (int child : {kMoneyEdit, kPointEdit})
        if (CUICtrlEditBox* edit = Edit(child)) edit->AttachEditBoxEvent(this);
    return 1;
}

void CNUIStallInput::SetNumberBox(int child, int editable, int value)
{
    CUICtrlEditBox* edit = Edit(child);
    if (!edit) return;
    edit->SetInputType(2);
    edit->SetWindowActive(editable);
    edit->SetNumb(value);
}

void CNUIStallInput::SetTextBox(int child, int editable, DWORD text)
{
    CUICtrlEditBox* edit = Edit(child);
    if (!edit) return;
    edit->SetInputType(1);
    edit->SetWindowActive(editable);
    edit->SetText(Quillet_GetStringW(text), -1);
}

void CNUIStallInput::Setup(int mode, int money, int points)
{
    if (mode != 0 && mode != 1) return;
    CUICtrlCheckBox* moneyCheck = Check(kMoneyCheck);
    CUICtrlCheckBox* pointCheck = Check(kPointCheck);
    if (mode == 0)
    {
        if (moneyCheck)
        {
            moneyCheck->DisableWindow(0);
            moneyCheck->SetState(1);
        }
        SetNumberBox(kMoneyEdit, 1, money);
        if (pointCheck)
        {
            pointCheck->DisableWindow(0);
            pointCheck->SetState(0);
        }
        SetTextBox(kPointEdit, 0, kStallInputNoPriceText);
    }
    else
    {
        if (money < 1)
        {
            if (moneyCheck) moneyCheck->DisableWindow(1);
            SetTextBox(kMoneyEdit, 0, kStallInputNotSoldText);
        }
        else
        {
            if (moneyCheck) moneyCheck->DisableWindow(0);
            SetNumberBox(kMoneyEdit, 0, money);
        }
        if (points < 1)
        {
            if (pointCheck) pointCheck->DisableWindow(1);
            SetTextBox(kPointEdit, 0, kStallInputNotSoldText);
        }
        else
        {
            if (pointCheck) pointCheck->DisableWindow(0);
            SetNumberBox(kPointEdit, 0, points);
        }
        if (money >= 1 || points > 0)
        {
            const int byMoney = money >= 1 ? 1 : 0;
            if (moneyCheck) moneyCheck->SetState(byMoney);
            if (pointCheck) pointCheck->SetState(1 - byMoney);
            m_nPayCurrency = byMoney ? 0 : 1;
        }
    }
    m_nInputMode = mode;
    m_nMoneyPrice = money;
    m_nPointPrice = points;
    ShowWindow(1);
    // The price to set takes the keyboard, its number selected so that typing replaces it.
    if (CUICtrlEditBox* edit = mode == 0 ? Edit(kMoneyEdit) : nullptr)
    {
        edit->ActiveEditBox();
        edit->SelectAll();
    }
}

void CNUIStallInput::ChangeData()
{
    const struct
    {
        int child;
        int64_t limit;
    } boxes[] = {{kMoneyEdit, gFormulaParaSet.MaxMoneyInTrade}, {kPointEdit, gFormulaParaSet.MaxPointInTrade}};
    for (const auto& b : boxes)
        if (CUICtrlEditBox* edit = Edit(b.child); edit && edit->GetInputType() == 2 && edit->GetNumbINT64() > b.limit)
            edit->SetNumb(b.limit);
}

void CNUIStallInput::OnCurrencyCheck(int own, int other, int edit, int price, int currency)
{
    CUICtrlCheckBox* ownBox = Check(own);
    CUICtrlCheckBox* otherBox = Check(other);
    if (m_nInputMode == 1)
    {
        if (ownBox) ownBox->SetState(1);
        if (otherBox) otherBox->SetState(0);
        m_nPayCurrency = currency;
        return;
    }
    if (m_nInputMode != 0 || !ownBox) return;
    if (ownBox->IsSelect())
        SetNumberBox(edit, 1, price);
    else if (otherBox && otherBox->IsSelect())
        SetTextBox(edit, 0, kStallInputNoPriceText);
    else
        ownBox->SetState(1);  // one currency always stays chosen
}

void CNUIStallInput::OnControl(int child)
{
    switch (child)
    {
        case kClose:
        case kCancel:
            if (m_nInputMode == 0)
                if (CStallPrepareDlg* seller = CStallPrepareDlg::GetInstance()) seller->TakeBackPendingItem();
            ShowWindow(0);
            break;
        case kOK:
            if (m_nInputMode == 0)
            {
                const CUICtrlCheckBox* moneyCheck = Check(kMoneyCheck);
                const CUICtrlCheckBox* pointCheck = Check(kPointCheck);
                const CUICtrlEditBox* moneyEdit = Edit(kMoneyEdit);
                const CUICtrlEditBox* pointEdit = Edit(kPointEdit);
                m_nMoneyPrice = moneyCheck && moneyCheck->IsSelect() && moneyEdit ? moneyEdit->GetNumb() : 0;
                m_nPointPrice = pointCheck && pointCheck->IsSelect() && pointEdit ? pointEdit->GetNumb() : 0;
                if (CStallPrepareDlg* seller = CStallPrepareDlg::GetInstance()) seller->ApplyInputPrice();
            }
            else if (m_nInputMode == 1)
            {
                if (CStallBuyItemsDlg* buyer = CStallBuyItemsDlg::GetInstance()) buyer->SendBuySelected();
            }
            ShowWindow(0);
            break;
        case kPointCheck:
            OnCurrencyCheck(kPointCheck, kMoneyCheck, kPointEdit, m_nPointPrice, 1);
            break;
        case kMoneyCheck:
            OnCurrencyCheck(kMoneyCheck, kPointCheck, kMoneyEdit, m_nMoneyPrice, 0);
            break;
        default:
            break;
    }
}

void CNUIStallInput::Click(DWORD button, LONG x, LONG y)
{
    if (button == 1) OnControl(GetActiveChildWndIndex());
    CUIWndDialog::Click(button, x, y);
}
