#include "client/items/shops/NUIListConfirm.h"

#include "client/items/shops/NUIGameshop.h"
#include "quillet/TextRes.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlListBox.h"

namespace
{
CNUIListConfirm* g_pListConfirm = nullptr;

constexpr int kListConfirmClose = 5;
constexpr int kListConfirmList = 6;
constexpr int kListConfirmOK = 7;
constexpr int kListConfirmCancel = 8;
}  // namespace

CNUIListConfirm::CNUIListConfirm()
{
    g_pListConfirm = this;
}

CNUIListConfirm::~CNUIListConfirm()
{
    if (g_pListConfirm == this) g_pListConfirm = nullptr;
}

CNUIListConfirm* CNUIListConfirm::GetInstance()
{
    return g_pListConfirm;
}

int CNUIListConfirm::Create()
{
    if (m_bCreatedDlg) return 1;
    if (!CNUIGameshop::HasLayout("GameShop_ConfirmBuy") || !InitUIWindow("GameShop_ConfirmBuy")) return 0;
    m_bCreatedDlg = 1;
    SetScreenMoveRange();
    SetWindowPosition(UI_WNDPOS_CENTER);
    SetDialogModel(1);
    CUIWndBase* list = GetChild(kListConfirmList);
    m_pList = list && list->IsListBox() ? static_cast<CUICtrlListBox*>(list) : nullptr;
    if (m_pList)
    {
        m_pList->SetLineGap(4);
        m_pList->SetSelectTxtColor(0xFF000000u);
        m_pList->SetBkSelectTxtColor(0xFFC08000u);
        m_pList->SetKeenBkColor(0xFF80C000u);
    }
    GetButton(kListConfirmOK).SetCaption(Quillet_GetStringW(2147));
    GetButton(kListConfirmCancel).SetCaption(Quillet_GetStringW(2131));
    CUIWndDialog::ShowWindow(0);
    return 1;
}

void CNUIListConfirm::AddLine(const char16_t* text)
{
    if (m_pList) m_pList->AddString(text ? text : u"");
}

void CNUIListConfirm::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    switch (GetActiveChildWndIndex())
    {
        case kListConfirmClose:
        case kListConfirmCancel:
            ShowWindow(0);
            break;
        case kListConfirmOK:
            if (CNUIGameshop* shop = CNUIGameshop::GetInstance()) shop->SendPurchases();
            ShowWindow(0);
            break;
        default:
            break;
    }
}

void CNUIListConfirm::ShowWindow(int show)
{
    if (m_pList)
    {
        if (!show)
            m_pList->Empty();
        else
            m_pList->SetCurSel(0);
    }
    CUIWndDialog::ShowWindow(show);
}
