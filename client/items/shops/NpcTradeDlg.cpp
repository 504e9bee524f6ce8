#include "client/items/shops/NpcTradeDlg.h"

#include <cstring>
#include <string>

#include "client/common/ClientAccessors.h"
#include "client/items/bag/HorseEquip.h"
#include "client/items/bag/NUIEquip.h"
#include "client/items/bag/NUIItem.h"
#include "client/items/tooltips/ItemMessageFuncs.h"
#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/items/checks/KVCheckFunc_ItemValue.h"
#include "system/core/SysMessage.h"
#include "system/input/Checker.h"
#include "system/sound/PlaySoundInUI.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlCheckBox.h"
#include "ui/controls/UICtrlRadioButton.h"
#include "ui/controls/UICtrlScrollBar.h"
#include "ui/core/UICore.h"

namespace
{
constexpr WORD kShopBuySellRequest = 4276;
constexpr WORD kShopRepairRequest = 4270;
constexpr WORD kShopEndRequest = 4275;
constexpr DWORD kShopTradeSound = 621;
constexpr DWORD kShopRepairSound = 616;
constexpr DWORD kShopPageSound = 574;

const char16_t* ShopText(uint32_t id)
{
    const char16_t* text = Quillet_GetStringW(id);
    return text ? text : u"";
}

void ShopBall(uint32_t id)
{
    ShowMsgBallText(Quillet_GetStringW(id), 0, -1);
}

void ShopSendMoves()
{
    if (CPlayerData* data = CPlayerData::GetPlayerData()) data->SendUpdatePDItemPosMsgToServer();
}

void ShopRefreshBag(int mode)
{
    if (CNUIItem* bag = CNUIItem::GetInstance()) bag->RefreshAll(mode);
}

// The item flags that decide the binding: the item's own, else item-table column 21.
int ShopBindingFlags(const SPDItem& item)
{
    if (item.m_byFlag[1]) return item.m_byFlag[1];
    const int flags = GetItemExcelDataInt(static_cast<int32_t>(item.GetExcelID()), 21, 0);
    return flags > 0 ? flags : 0;
}

struct SShopErrorText
{
    int code;
    uint32_t text;
};
constexpr SShopErrorText kShopErrorTexts[] = {
    {-1, 5054},    {-2, 5056},    {-7, 6563},    {-8, 6564},    {-101, 24582}, {-102, 31752},
    {-111, 31753}, {-112, 31754}, {-113, 31755}, {-114, 31756}, {-115, 31757},
};
}  // namespace

uint32_t NpcTradeErrorText(int code)
{
    for (const SShopErrorText& e : kShopErrorTexts)
        if (e.code == code) return e.text;
    return 0;
}

void ShowNpcTradeErrorBox(int code)
{
    const uint32_t text = NpcTradeErrorText(code);
    if (text) ShowMessageBoxEx(nullptr, ShopText(text), ShopText(18557), 1);
}

CNpcTradeDlg::CNpcTradeDlg()
{
    m_Grid.SetOwner(this);
}

CNpcTradeDlg::CNpcTradeDlg(SDerived) : TDlgSingleton(SNotInstance{})
{
    m_Grid.SetOwner(this);
}

CNpcTradeDlg::~CNpcTradeDlg() = default;

CUIWndBase* CNpcTradeDlg::NewWndBase(DWORD kind, int number)
{
    if (kind == 14 && number == m_nGridNumber) return &m_Grid;
    return CUIWndDialog::NewWndBase(kind, number);
}

int CNpcTradeDlg::ShopHolding()
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    return data && data->GetPDItem(0, 0, 0) ? 1 : 0;
}

void CNpcTradeDlg::SetCheck(int number, int on)
{
    CUIWndBase* child = GetChild(number);
    if (child && child->GetWndStyle() == 3) static_cast<CUICtrlCheckBox*>(child)->SetState(on);
}

int CNpcTradeDlg::PageOfButton(int child) const
{
    for (int i = 0; i < kMaxPages; ++i)
        if (m_nPageButton[i] == child) return i;
    return -1;
}

int CNpcTradeDlg::CreateShop(const char* layout, int x, int y, int gridNumber, int scrollBar)
{
    m_nGridNumber = gridNumber;
    m_nCreated = InitUIWindow(layout, static_cast<DWORD>(-1), static_cast<DWORD>(-1));
    if (!m_nCreated) return 0;
    SetWindowPosition(x, y);
    CUIWndBase* bar = GetChild(scrollBar);
    const bool isBar = bar && (bar->GetWndStyle() == 9 || bar->GetWndStyle() == 10);
    m_Grid.InitGrid(isBar ? static_cast<CUICtrlScrollBar*>(bar) : nullptr);
    CUICtrlRadioButton* head = nullptr;
    for (int i = 0; i < kMaxPages; ++i)
    {
        CUIWndBase* child = GetChild(m_nPageButton[i]);
        if (!child || child->GetWndStyle() != 4) continue;
        auto* radio = static_cast<CUICtrlRadioButton*>(child);
        radio->SetCaptionShadowColor(0xFF000000u);
        if (!head)
            head = radio;
        else
            head->AddChild(radio);
    }
    m_MsgBox.InitMessageBox();
    m_MsgBox.SetDialogModel(1);
    m_MsgBox.AttachMessageBoxEvent(this);
    SetScreenMoveRange();
    return m_nCreated;
}

int CNpcTradeDlg::InitDialog()
{
    TakeInstance();
    if (m_nCreated) return m_nCreated;
    if (!CreateShop("NpcTradeDlg", 40, 100, 15, 19)) return 0;
    SetCheck(30, 0);
    SetCheck(28, 0);
    if (CUIWndBase* c = GetChild(30)) c->SetTootips(Quillet_GetStringW(18235));
    if (CUIWndBase* c = GetChild(28)) c->SetTootips(Quillet_GetStringW(1809));
    if (CUIWndBase* c = GetChild(31)) c->SetTootips(Quillet_GetStringW(1810));
    for (int hidden : {27, 26, 28, 31})
        if (CUIWndBase* c = GetChild(hidden)) c->ShowWindow(0);
    if (gFormulaParaSet.g_CustomVersion > 3)
        if (CUIWndBase* c = GetChild(29)) c->SetTootips(Quillet_GetStringW(1811));
    return m_nCreated;
}

int CNpcTradeDlg::OpenWithGoods(const uint8_t* data, int length, int pageCount)
{
    if (pageCount > kMaxPages) return 0;
    // Shop id, caption and one text per page: a shorter notice opens nothing.
    if (!data || pageCount < 1 || length < 8 + 4 * pageCount) return 0;
    std::memcpy(&m_dwShopID, data, sizeof m_dwShopID);
    uint32_t texts[1 + kMaxPages] = {};
    std::memcpy(texts, data + 4, 4 * static_cast<size_t>(1 + pageCount));
    if (!LoadShopPages(m_Shop, m_dwShopID, texts, pageCount)) return 0;
    SetCaption(m_Shop.pCaption ? m_Shop.pCaption : u"");
    for (int i = 0; i < kMaxPages; ++i)
    {
        CUIWndBase* button = GetChild(m_nPageButton[i]);
        if (!button) continue;
        const bool used = i < static_cast<int>(m_Shop.pages.size());
        button->ShowWindow(used ? 1 : 0);
        if (used) button->SetCaption(m_Shop.pages[i].pCaption ? m_Shop.pages[i].pCaption : u"");
    }
    ShowPage(0);
    if (CUIWndBase* first = GetChild(m_nPageButton[0]); first && first->GetWndStyle() == 4)
        static_cast<CUICtrlRadioButton*>(first)->SetCurState(1);
    SetWindowPosition(m_nOpenX, m_nOpenY);
    ShowWindow(1);
    if (CNUIItem* bag = CNUIItem::GetInstance())
    {
        bag->OpenAt(415, 100, 1, 4);
        bag->RefreshCurPage();
    }
    m_nItemActionMode = 0;
    return 1;
}

void CNpcTradeDlg::ShowPage(int index)
{
    if (!m_Shop.pages.empty() && index >= 0 && index < static_cast<int>(m_Shop.pages.size()))
        m_Grid.SetPage(&m_Shop.pages[index], index);
    if (m_bBlacksmith) return;
    for (int hidden : {29, 28, 31, 27, 26})
        if (CUIWndBase* c = GetChild(hidden)) c->ShowWindow(0);
    if (CUIWndBase* c = GetChild(30)) c->ShowWindow(1);
    SShopPage* page = m_Grid.GetPage();
    const SShopGoods* first = page ? page->GetGoods(0) : nullptr;
    if (first && first->nUIType == 1 && (first->nSuitID == 3 || first->nSuitID == 4) &&
        gFormulaParaSet.g_CustomVersion > 3)
    {
        if (CUIWndBase* c = GetChild(28)) c->ShowWindow(1);
        if (CUIWndBase* c = GetChild(27)) c->ShowWindow(1);
    }
}

void CNpcTradeDlg::RefreshCurrentPage()
{
    m_Grid.SetPage(m_Grid.GetPage(), m_Grid.GetPageIndex());
}

void CNpcTradeDlg::KeyDown(int a, int b, int c, int d)
{
    CUIWndDialog::KeyDown(a, b, c, d);
    const int count = static_cast<int>(m_Shop.pages.size());
    if (count < 1) return;
    PlaySoundInUI(kShopPageSound, 0, static_cast<ENUM_SORREL_PLAYMODE>(0));
    int page = m_Grid.GetPageIndex();
    page = c ? (page <= 0 ? count - 1 : page - 1) : (page + 1 >= count ? 0 : page + 1);
    ShowPage(page);
    if (CUIWndBase* button = GetChild(m_nPageButton[page]); button && button->GetWndStyle() == 4)
        static_cast<CUICtrlRadioButton*>(button)->SetCurState(1);
}

void CNpcTradeDlg::MouseOn(LONG x, LONG y, LONG wheel)
{
    CUIWndDialog::MouseOn(x, y, wheel);
    if (GetActiveChildWndIndex() != m_nGridNumber) return;
    int column = -1, row = -1;
    m_Grid.GetKeenItemPos(column, row);
    m_Grid.RefreshTooltip(column, row);
}

void CNpcTradeDlg::EndTrading()
{
    SYS_Message(kShopEndRequest, 0xFFFF, 0xFFFF, 0xFFFF, nullptr, 0);
}

void CNpcTradeDlg::Click(DWORD button, LONG x, LONG y)
{
    if (button != 1)
    {
        CUIWndDialog::Click(button, x, y);
        return;
    }
    CUIWndDialog::Click(button, x, y);
    const int child = GetActiveChildWndIndex();
    if (child == 0)
    {
        EndTrading();
        return;
    }
    if (child == m_nSellCheck)
    {
        if (ShopHolding()) return;
        if (m_nItemActionMode == 2)
        {
            ResetItemActionMode(4);
            return;
        }
        m_nItemActionMode = 2;
        ShopSendMoves();
        ShopRefreshBag(4);
        if (CChecker* checker = CChecker::GetChecker()) checker->SetAbsCmd_Sell();
        return;
    }
    if (child == m_nSpecialCheck)
    {
        if (ShopHolding()) return;
        if (m_nItemActionMode == 3)
        {
            ResetItemActionMode(4);
            return;
        }
        m_nItemActionMode = 3;
        if (CChecker* checker = CChecker::GetChecker()) checker->SetAbsCmd_Cooking();
        ShopSendMoves();
        ShopRefreshBag(12);
        if (CNUIEquip* equip = CNUIEquip::GetInstance()) equip->SetTooltipMode(8);
        if (CHorseEquip* horse = CHorseEquip::GetInstance()) horse->SetTooltipMode(8);
        return;
    }
    if (const int page = PageOfButton(child); page >= 0) ShowPage(page);
}

int CNpcTradeDlg::ResetItemActionMode(int flags)
{
    if (m_nItemActionMode != 2 && m_nItemActionMode != 3) return 0;
    if (m_bBlacksmith)
    {
        SetCheck(22, 0);
        SetCheck(23, 0);
    }
    else
    {
        SetCheck(30, 0);
        SetCheck(29, 0);
        SetCheck(28, 0);
    }
    if (!(flags & 0x20))
        if (CChecker* checker = CChecker::GetChecker()) checker->CancelABSCommand();
    m_nItemActionMode = 0;
    ShopRefreshBag(flags | 4);
    return 1;
}

void CNpcTradeDlg::CloseTrade()
{
    LeaveItemActionMode();
    ShowWindow(0);
    m_Grid.SetPageIndex(-1);
    m_MsgBox.ShowWindow(0);
    m_bSellAsked = 0;
    m_bRepairAllAsked = 0;
    if (CNUIItem* bag = CNUIItem::GetInstance()) bag->OpenAt(415, 100, 0, 0);
    m_nItemActionMode = -1;
}

void CNpcTradeDlg::SellItem(int panel, SPDItem* item, int confirmed)
{
    static constexpr int kSellPanels[] = {0, 1, 2, 3, 12, 16, 17, 18, 32};
    bool allowed = false;
    for (int p : kSellPanels) allowed = allowed || p == panel;
    if (!allowed || !item) return;
    if (ShopBindingFlags(*item) & 1)
    {
        ShopBall(26796);
        return;
    }
    if (item->GetType() == 7 && item->GetCurNum() != 1)
    {
        ShopBall(26795);
        return;
    }
    m_nSellPanel = panel;
    m_nSellKVID = item->GetKVID();
    const int price = item->GetPrice(1);
    const auto id = static_cast<int>(item->GetExcelID());
    // A stack goes whole for its price: that is asked first, also in sell mode.
    const bool stack = item->IsItemCanSplit() && item->GetContain() >= 2;
    if (!stack && ((!confirmed && item->GetSonLevel() < 2 && KVD_GetItemDmSet(id) <= 100.0f) || IsItemActionMode2()))
    {
        SendSell();
        return;
    }
    std::u16string text = ShopText(18534);
    text += u"\r\n";
    text += ShopText(18556);
    if (item->GetGlobleID() != 0xFFFFFFFFu && item->GetGlobleID() != 0)
    {
        text += item->GetName() ? item->GetName() : u"";
        text += ShopText(10718);
    }
    else if (const char16_t* name = GetItemNameText(id))
    {
        text += name;
    }
    if (stack)
        for (char c : " x " + std::to_string(item->GetContain())) text += static_cast<char16_t>(c);
    text += u"\r\n";
    text += ShopText(18764);
    for (char c : std::to_string(price)) text += static_cast<char16_t>(c);
    text += ShopText(2206);
    m_bSellAsked = 1;
    m_bRepairAllAsked = 0;
    m_MsgBox.MessageBoxA(nullptr, text.c_str(), ShopText(18557), 0);
    if (CUICore* core = CUICore::GetUICore()) core->SetMousePic(0, nullptr, 0, 0, 0, 0, 0, 0);
}

void CNpcTradeDlg::OnMessageBoxOK(CUICtrlMessageBox*)
{
    if (!m_bSellAsked) return;
    m_bSellAsked = 0;
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (data && data->GetUICallBackFunc()) data->GetUICallBackFunc()(2, 0, 0, 0, nullptr, nullptr, 0);
    SendSell();
}

void CNpcTradeDlg::OnMessageBoxCancel(CUICtrlMessageBox*)
{
    if (!m_bSellAsked) return;
    m_bSellAsked = 0;
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (data && data->GetUICallBackFunc()) data->GetUICallBackFunc()(2, 0, 0, 0, nullptr, nullptr, 0);
}

void CNpcTradeDlg::SendSell()
{
    if (m_nSellKVID == -1) return;
    PlaySoundInUI(kShopTradeSound, 1, static_cast<ENUM_SORREL_PLAYMODE>(0));
    ShopSendMoves();
    const int32_t kvid = m_nSellKVID;
    SYS_Message(kShopBuySellRequest, 0, static_cast<WORD>(m_nSellPanel), 1, &kvid, sizeof kvid);
    m_nSellPanel = 1;
    m_nSellKVID = -1;
}

void CNpcTradeDlg::RepairItem(int panel, SPDItem* item, int all)
{
    int32_t body = 0;
    if (!all)
    {
        if (!item || !item->IsItemCanRepair() || !item->IsNeedRepair())
        {
            ShopBall(26802);
            return;
        }
        if (item->GetRepairIntensity() < item->GetMinRepairIntensity())
        {
            ShopBall(7062);
            return;
        }
        if (item->GetType() == 1) return;
        body = item->GetKVID();
    }
    SYS_Message(kShopRepairRequest, static_cast<WORD>(panel), static_cast<WORD>(all), 0xFFFF, &body, sizeof body);
    PlaySoundInUI(kShopRepairSound, 1, static_cast<ENUM_SORREL_PLAYMODE>(0));
}

void CNpcTradeDlg::SpecialRepairItem(SPDItem* item)
{
    if (!item || item->GetTrueItemType() != 1 || (item->GetSuitID() != 3 && item->GetSuitID() != 4))
    {
        ShopBall(1816);
        return;
    }
    if (!item->IsItemCanRepair())
    {
        ShopBall(1817);
        return;
    }
    if (item->GetWear() >= item->GetWearMax())
    {
        ShopBall(26800);
        return;
    }
    const int32_t kvid = item->GetKVID();
    for (int panel : {1, 16, 17, 18, 32})
        SYS_Message(kShopRepairRequest, static_cast<WORD>(panel), 0, 0xFFFF, &kvid, sizeof kvid);
}
