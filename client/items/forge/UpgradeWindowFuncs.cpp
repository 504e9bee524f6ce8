#include "client/items/forge/UpgradeWindowFuncs.h"

#include <cstdarg>
#include <cstdio>

#include "client/common/CaptionTexts.h"
#include "client/common/ClientAccessors.h"
#include "client/hud/prizes/UICtrlPicTreasure.h"
#include "client/items/EquipCaptionTexts.h"
#include "client/items/bag/NUIItemEx.h"
#include "client/items/shops/NpcTradeDlg.h"
#include "client/items/trade/PlayerTradeDlg.h"
#include "objects/battle/Soldier.h"
#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "system/input/Checker.h"
#include "system/sound/PlaySoundInUI.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/core/UIWndDialog.h"
#include "win32/clock.h"

namespace
{
constexpr DWORD kUpgradeRefusedSound = 570;
constexpr int kUpgradeDeadLogic = 8;
}  // namespace

const SUpgradeGuardTexts kBookGuardTexts = {{kCaptionForgeDead, u" 您已经死亡，暂时不能进行操作！"},
                                            {kCaptionForgeTrade, u"您正在和其他玩家交易，暂时不能进行该操作！"},
                                            {kCaptionForgeNpcTrade, u"您正在和NPC交易，暂时不能进行该操作！"}};
const SUpgradeGuardTexts kSoulGuardTexts = {{kCaptionForgeDead, u" 您已经死亡，暂时不能进行操作！"},
                                            {kCaptionBoostTrade, u"您正在和其他玩家交易，暂时不能进行强化操作！"},
                                            {kCaptionRefineNpcTrade, u"您正在和NPC交易，暂时不能进行精炼操作！"}};

const char16_t* SForgeText::Get() const
{
    if (id && literal) return CaptionText(id, literal);
    return id ? Quillet_GetStringW(id) : literal;
}

void PlaceBesideExtendedBag(CUIWndBase& wnd)
{
    const CNUIItemEx* bag = CNUIItemEx::GetInstance();
    if (!bag || !bag->IsShown()) return;
    constexpr LONG kGap = 8;
    const LONG width = static_cast<LONG>(wnd.GetWindowWidth());
    LONG x = bag->Right() + kGap;
    if (x + width > GetAppWinCx()) x = GetAppWinCx() - width;
    if (x < 0) x = 0;
    wnd.SetWindowPosition(x, wnd.GetY());
}

void ForgeBall(const char16_t* text)
{
    if (text) ShowMsgBall(text, 0, 0xFFFFFFFFu, nullptr, -1);
}

void ForgeBall(const SForgeText& text)
{
    ForgeBall(text.Get());
}

CSoldier* ForgeCurrentSoldier()
{
    CChecker* checker = CChecker::GetChecker();
    return checker ? dynamic_cast<CSoldier*>(checker->GetCurrentPlayer()) : nullptr;
}

bool PassUpgradeGuards(const CSoldier& player, const SUpgradeGuardTexts& texts)
{
    const SForgeText* refusal = nullptr;
    const CPlayerTradeDlg* trade = CPlayerTradeDlg::GetInstance();
    const CNpcTradeDlg* npc = CNpcTradeDlg::GetInstance();
    if (!texts.dead.Empty() && player.GetBattleUnitLogic() == kUpgradeDeadLogic)
        refusal = &texts.dead;
    else if (!texts.playerTrade.Empty() && trade && trade->IsShown())
        refusal = &texts.playerTrade;
    else if (!texts.npcTrade.Empty() && npc && npc->IsShown())
        refusal = &texts.npcTrade;
    if (!refusal) return true;
    ForgeBall(*refusal);
    return false;
}

CUIWndBase* GetUpgradeChild(CUIWndDialog& dlg, int id, DWORD kind)
{
    CUIWndBase* child = dlg.GetChild(id);
    return child && child->GetWndStyle() == kind ? child : nullptr;
}

void InitUpgradeCell(CUICtrlPicTreasure& cell, int slot)
{
    cell.AssignWndNumber();
    cell.SetPicStyle(PIC_STYLE_ZOOM);
    cell.SetSlot(slot);
}

void ShowUpgradeCellItem(CUICtrlPicTreasure& cell, CUICtrlLabel& caption, SPDItem* item)
{
    if (item)
    {
        cell.SetItem(item, 1);
        caption.SetRenderState(0);
    }
    else
    {
        cell.Clear();
        caption.SetRenderState(1);
    }
}

bool ColourUpgradeCell(CPlayerData& data, CUICtrlPicTreasure& cell, int panel, int slot)
{
    SPDItem* hand = data.GetMousePDItem();
    if (!hand) return false;
    SPDItem* current = data.GetPDItem(panel, slot, 0);
    const int ok = data.TryPutPDItemTo(hand, panel, static_cast<BYTE>(slot), 0, current);
    cell.SetHighlightColor(ok ? kUpgradeAcceptColor : kUpgradeRefuseColor);
    return true;
}

void MoveUpgradeCellItem(CPlayerData& data, CUICtrlPicTreasure& cell, int panel, int slot)
{
    SPDItem* hand = data.GetMousePDItem();
    SPDItem* current = data.GetPDItem(panel, slot, 0);
    if (hand)
    {
        if (data.PutPDItemTo(hand, panel, static_cast<BYTE>(slot), 0, current, 1) == E_FAIL)
            PlaySoundInUI(kUpgradeRefusedSound, 0, SORREL_PLAYMODE_ONCE);
        else
            cell.SetHighlightColor(0);
    }
    else if (current)
        data.TakeupPDItem(current, 1);
}

std::u16string FormatUpgradeNumbers(const char* fmt, ...)
{
    char buf[128];
    va_list args;
    va_start(args, fmt);
    const int n = std::vsnprintf(buf, sizeof buf, fmt, args);
    va_end(args);
    std::u16string out;
    for (int i = 0; i < n && i < static_cast<int>(sizeof buf) - 1; ++i)
        out.push_back(static_cast<char16_t>(static_cast<unsigned char>(buf[i])));
    return out;
}
