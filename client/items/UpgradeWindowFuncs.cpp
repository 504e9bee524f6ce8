#include "client/items/UpgradeWindowFuncs.h"

#include <cstdarg>
#include <cstdio>

#include "client/common/ClientAccessors.h"
#include "client/hud/UICtrlPicTreasure.h"
#include "client/items/NpcTradeDlg.h"
#include "client/items/PlayerTradeDlg.h"
#include "objects/battle/Soldier.h"
#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerData.h"
#include "system/input/Checker.h"
#include "system/sound/PlaySoundInUI.h"
#include "ui/core/UIWndDialog.h"
#include "win32/clock.h"

namespace
{
constexpr DWORD kUpgradeRefusedSound = 570;
constexpr int kUpgradeDeadLogic = 8;
}  // namespace

const SUpgradeGuardTexts kBookGuardTexts = {u" 您已经死亡，暂时不能进行操作！",
                                            u"您正在和其他玩家交易，暂时不能进行该操作！",
                                            u"您正在和NPC交易，暂时不能进行该操作！"};
const SUpgradeGuardTexts kSoulGuardTexts = {u" 您已经死亡，暂时不能进行操作！",
                                            u"您正在和其他玩家交易，暂时不能进行强化操作！",
                                            u"您正在和NPC交易，暂时不能进行精炼操作！"};

CSoldier* GetUpgradePlayer()
{
    CChecker* checker = CChecker::GetChecker();
    return checker ? dynamic_cast<CSoldier*>(checker->GetCurrentPlayer()) : nullptr;
}

void ShowUpgradeBall(const char16_t* text)
{
    ShowMsgBall(text, 0, 0xFFFFFFFFu, nullptr, -1);
}

bool PassUpgradeGuards(const CSoldier& player, const SUpgradeGuardTexts& texts)
{
    const char16_t* text = nullptr;
    const CPlayerTradeDlg* trade = CPlayerTradeDlg::GetInstance();
    const CNpcTradeDlg* npc = CNpcTradeDlg::GetInstance();
    if (player.GetBattleUnitLogic() == kUpgradeDeadLogic)
        text = texts.dead;
    else if (trade && trade->IsShown())
        text = texts.playerTrade;
    else if (npc && npc->IsShown())
        text = texts.npcTrade;
    if (!text) return true;
    ShowUpgradeBall(text);
    return false;
}

CUIWndBase* GetUpgradeChild(CUIWndDialog& dlg, int id, DWORD kind)
{
    CUIWndBase* child = dlg.GetChild(id);
    return child && child->GetWndStyle() == kind ? child : nullptr;
}

void InitUpgradeCell(CUICtrlPicTreasure& cell, int slot)
{
    cell.RegistryWindow();
    cell.SetPicStyle(PIC_STYLE_ZOOM);
    cell.SetSlot(slot);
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
            PlaySoundInUI(kUpgradeRefusedSound, 0, static_cast<ENUM_SORREL_PLAYMODE>(0));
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
