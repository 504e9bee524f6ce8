#include "client/items/shops/NUIChangeGold.h"

#include <cstdint>
#include <string>

#include "client/common/ClientAccessors.h"
#include "client/common/NumbLimitWords.h"
#include "client/items/ShopCaptionTexts.h"
#include "client/items/shops/NUIGameshop.h"
#include "quillet/TextRes.h"
#include "system/core/SysMessage.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlLabel.h"

namespace
{
CNUIChangeGold* g_pChangeGold = nullptr;

constexpr int kChangeGoldClose = 5;
constexpr int kChangeGoldExchange = 6;
constexpr int kChangeGoldEdit = 7;
constexpr int kChangeGoldAmount = 8;
constexpr WORD kChangeGoldRequest = 4938;
constexpr DWORD kNoAmountText = 26578;
}  // namespace

CNUIChangeGold::CNUIChangeGold()
{
    g_pChangeGold = this;
}

CNUIChangeGold::~CNUIChangeGold()
{
    if (g_pChangeGold == this) g_pChangeGold = nullptr;
}

CNUIChangeGold* CNUIChangeGold::GetInstance()
{
    return g_pChangeGold;
}

int CNUIChangeGold::Create()
{
    if (m_bCreatedDlg) return 1;
    if (!CNUIGameshop::HasLayout("CHANGE_GOLD") || !InitUIWindow("CHANGE_GOLD")) return 0;
    m_bCreatedDlg = 1;
    SetWindowPosition(UI_WNDPOS_CENTER);
    for (int i = 0; i < 4; ++i) GetLabel(static_cast<DWORD>(1 + i)).SetCaption(Quillet_GetStringW(56159u + i));
    CUICtrlEditBox& edit = GetEditBox(kChangeGoldEdit);
    edit.SetInputType(EDIT_INPUT_NUMBER);
    edit.AttachEditBoxEvent(this);
    // The request carries the amount in 32 signed bits.
    edit.SetNumbRange(0, INT32_MAX);
    edit.SetNumb(0);
    SetShowEditBox(kChangeGoldEdit);
    GetButton(kChangeGoldExchange).SetCaption(Quillet_GetStringW(56165));
    CUIWndDialog::ShowWindow(0);
    return 1;
}

void CNUIChangeGold::RefreshAmount()
{
    if (!m_bCreatedDlg) return;
    const CNUIGameshop* shop = CNUIGameshop::GetInstance();
    GetLabel(kChangeGoldAmount).SetLabelNumb64(shop ? shop->GetBalance(2) : 0);
}

void CNUIChangeGold::NumbOutOfRange(int64_t typed)
{
    ShowNumbLimitWords(typed, 0, INT32_MAX);
}

void CNUIChangeGold::Render(LONG x, LONG y)
{
    RefreshAmount();
    CUIWndDialog::Render(x, y);
}

void CNUIChangeGold::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    if (!m_bCreatedDlg) return;
    switch (GetActiveChildWndIndex())
    {
        case kChangeGoldClose:
            ShowWindow(0);
            break;
        case kChangeGoldExchange:
        {
            const CNUIGameshop* shop = CNUIGameshop::GetInstance();
            CUICtrlEditBox& edit = GetEditBox(kChangeGoldEdit);
            const int64_t amount = edit.GetNumbINT64();
            // Only an amount from 1 to the balance goes out; a negative one never does.
            // The request carries the amount in 32 signed bits.
            if (!shop) break;
            const int64_t balance = shop->GetBalance(2);
            if (amount < 1)
            {
                ShowMsgBall(Quillet_GetStringW(kNoAmountText), 0, 0xFFFFFFFFu, nullptr, -1);
                break;
            }
            if (amount > balance || amount > INT32_MAX)
            {
                ShowNumbLimitWords(amount, 1, balance < INT32_MAX ? balance : INT32_MAX);
                break;
            }
            edit.SetNumb(0);
            m_nAwaited = amount;
            m_nGoldBefore = shop->GetBalance(2);
            const int32_t body = static_cast<int32_t>(amount);
            SYS_Message(kChangeGoldRequest, 0xFFFF, 0xFFFF, 0xFFFF, &body, sizeof body);
            break;
        }
        default:
            break;
    }
}

void CNUIChangeGold::OnBalance(int64_t goldLeft)
{
    if (m_nAwaited <= 0) return;
    const int64_t spent = m_nGoldBefore - goldLeft;
    m_nAwaited = 0;
    if (spent > 0)
    {
        std::u16string text = CaptionText(kShopCaptionGoldExchanged, u"%d金币已兑换成点数！");
        if (const size_t at = text.find(u"%d"); at != std::u16string::npos)
        {
            std::u16string number;
            for (const char c : std::to_string(spent)) number += static_cast<char16_t>(c);
            text.replace(at, 2, number);
        }
        ShowMsgBall(text.c_str(), 0, 0xFFFFFFFFu, nullptr, -1);
        return;
    }
    ShowMsgBall(CaptionText(kShopCaptionGoldNotExchanged, u"金币兑换没有成功！"), 0, 0xFFFFFFFFu, nullptr, -1);
}

void CNUIChangeGold::ShowWindow(int show)
{
    if (CNUIGameshop* shop = CNUIGameshop::GetInstance())
    {
        shop->SetWindowActive(show ? 0 : 1);
        shop->DisableWindow(show ? 1 : 0);
    }
    CUIWndDialog::ShowWindow(show);
}
