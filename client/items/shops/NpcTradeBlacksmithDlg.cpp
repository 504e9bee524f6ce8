#include "client/items/shops/NpcTradeBlacksmithDlg.h"

#include <string>

#include "client/items/bag/HorseEquip.h"
#include "client/items/bag/NUIEquip.h"
#include "client/items/bag/NUIItem.h"
#include "client/items/tooltips/ItemMessageFuncs.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "system/core/SysMessage.h"
#include "system/input/Checker.h"
#include "system/sound/PlaySoundInUI.h"
#include "ui/controls/UICtrlCheckBox.h"

namespace
{
constexpr int kSmithSell = 22;
constexpr int kSmithRepair = 23;
constexpr int kSmithRepairAll = 24;

void SmithEquipTooltips(int mode)
{
    if (CNUIEquip* equip = CNUIEquip::GetInstance()) equip->SetTooltipMode(mode);
    if (CHorseEquip* horse = CHorseEquip::GetInstance()) horse->SetTooltipMode(mode);
}

void SmithRefreshBag(int mode)
{
    if (CNUIItem* bag = CNUIItem::GetInstance()) bag->RefreshAll(mode);
}

void SmithSendMoves()
{
    if (CPlayerData* data = CPlayerData::GetPlayerData()) data->SendUpdatePDItemPosMsgToServer();
}

const char16_t* SmithText(uint32_t id)
{
    const char16_t* text = Quillet_GetStringW(id);
    return text ? text : u"";
}
}  // namespace

CNpcTradeBlacksmithDlg::CNpcTradeBlacksmithDlg() : TDlgSingleton(SBuildBase{}, SDerived{})
{
    const int buttons[kMaxPages] = {25, 26, 27, 28, 29};
    for (int i = 0; i < kMaxPages; ++i) m_nPageButton[i] = buttons[i];
    m_nSellCheck = kSmithSell;
    m_nSpecialCheck = kSmithRepair;
    m_nButton31 = kSmithRepairAll;
    m_nCheck29 = -1;
    m_bBlacksmith = 1;
    m_nGridNumber = 14;
    m_nOpenX = 50;
    m_nOpenY = 180;
}

CNpcTradeBlacksmithDlg::~CNpcTradeBlacksmithDlg() = default;

CUIWndBase* CNpcTradeBlacksmithDlg::NewWndBase(DWORD kind, int number)
{
    if (kind == 14 && number == 14) return &m_Grid;
    return CUIWndDialog::NewWndBase(kind, number);
}

int CNpcTradeBlacksmithDlg::InitDialog()
{
    TakeInstance();
    if (m_nCreated) return m_nCreated;
    if (!CreateShop("NpcTradeDlgBlacksmith", 50, 180, 14, 18)) return 0;
    SetCheck(kSmithSell, 0);
    SetCheck(kSmithRepair, 0);
    if (CUIWndBase* c = GetChild(kSmithSell)) c->SetTootips(Quillet_GetStringW(18235));
    if (CUIWndBase* c = GetChild(kSmithRepair)) c->SetTootips(Quillet_GetStringW(18236));
    if (CUIWndBase* c = GetChild(kSmithRepairAll)) c->SetTootips(Quillet_GetStringW(18233));
    return m_nCreated;
}

void CNpcTradeBlacksmithDlg::Click(DWORD button, LONG x, LONG y)
{
    if (button != 1)
    {
        CUIWndDialog::Click(button, x, y);
        return;
    }
    CUIWndDialog::Click(1, x, y);
    CPlayerData* data = CPlayerData::GetPlayerData();
    const bool holding = data && data->GetPDItem(0, 0, 0);
    const int child = GetActiveChildWndIndex();
    CChecker* checker = CChecker::GetChecker();
    if (child == kSmithRepairAll)
    {
        if (m_nItemActionMode != 0 || holding) return;
        CNUIEquip* equip = CNUIEquip::GetInstance();
        CHorseEquip* horse = CHorseEquip::GetInstance();
        const int64_t equipTotal = equip && equip->HasWornItems() ? equip->GetRepairTotal() : 0;
        const int64_t horseTotal = horse && horse->HasWornItems() ? horse->GetRepairTotal() : 0;
        if (equipTotal < 1 && horseTotal < 1)
        {
            ShowMsgBallText(Quillet_GetStringW(26809), 0, -1);
            return;
        }
        std::u16string text = SmithText(18554);
        text += u"\r\n";
        text += SmithText(18764);
        for (char c : std::to_string((equipTotal >= 1 ? equipTotal : 0) + (horseTotal >= 1 ? horseTotal : 0)))
            text += static_cast<char16_t>(c);
        text += SmithText(2206);
        m_bSellAsked = 0;
        m_bRepairAllAsked = 1;
        m_MsgBox.MessageBoxA(nullptr, text.c_str(), nullptr, 0);
        return;
    }
    if (child == kSmithRepair)
    {
        if (holding) return;
        if (m_nItemActionMode == 1)
        {
            ResetItemActionMode(4);
            return;
        }
        if (m_nItemActionMode == 2) SetCheck(kSmithSell, 0);
        m_nItemActionMode = 1;
        if (checker) checker->SetAbsCmd_Repair();
        SmithSendMoves();
        SmithRefreshBag(12);
        SmithEquipTooltips(8);
        return;
    }
    if (child == kSmithSell)
    {
        if (holding) return;
        if (m_nItemActionMode == 2)
        {
            ResetItemActionMode(4);
            return;
        }
        if (m_nItemActionMode == 1) SetCheck(kSmithRepair, 0);
        m_nItemActionMode = 2;
        if (checker) checker->SetAbsCmd_Sell();
        SmithSendMoves();
        SmithRefreshBag(4);
        SmithEquipTooltips(0);
        return;
    }
    if (child == 0)
    {
        EndTrading();
        return;
    }
    if (const int page = PageOfButton(child); page >= 0) ShowPage(page);
}

void CNpcTradeBlacksmithDlg::OnMessageBoxOK(CUICtrlMessageBox* box)
{
    if (!m_bRepairAllAsked)
    {
        CNpcTradeDlg::OnMessageBoxOK(box);
        return;
    }
    m_bRepairAllAsked = 0;
    OnRepairAllOK();
}

void CNpcTradeBlacksmithDlg::OnMessageBoxCancel(CUICtrlMessageBox* box)
{
    m_bRepairAllAsked = 0;
    CNpcTradeDlg::OnMessageBoxCancel(box);
}

void CNpcTradeBlacksmithDlg::OnRepairAllOK()
{
    const int32_t body = 0;
    SYS_Message(4270, 3, 1, 0xFFFF, &body, sizeof body);
    PlaySoundInUI(616, 1, static_cast<ENUM_SORREL_PLAYMODE>(0));
}

int CNpcTradeBlacksmithDlg::ResetItemActionMode(int flags)
{
    if (m_nItemActionMode != 1 && m_nItemActionMode != 2)
    {
        SmithRefreshBag(flags);
        return 0;
    }
    SetCheck(m_nItemActionMode == 2 ? kSmithSell : kSmithRepair, 0);
    if (!(flags & 0x20))
        if (CChecker* checker = CChecker::GetChecker()) checker->CancelABSCommand();
    if (m_nItemActionMode == 1) SmithEquipTooltips(0);
    m_nItemActionMode = 0;
    SmithRefreshBag(flags | 4);
    return 1;
}
