#include "client/hud/quickbar/ShortcutBindings.h"

#include <ctime>

#include "client/common/NUIHelp.h"
#include "client/hud/player/NUIPropPickUp.h"
#include "client/hud/quickbar/NUIQuickBar.h"
#include "client/hud/quickbar/NUISkill.h"
#include "client/hud/quickbar/OpenSystemButtons.h"
#include "client/hud/shell/NUIShellDlg.h"
#include "client/hud/system/NUIExitCountdown.h"
#include "client/hud/system/NUISystemMenu.h"
#include "client/hud/tasks/NUITaskList.h"
#include "client/hud/team/NUITeamAsk.h"
#include "client/hud/team/NUITeammate.h"
#include "client/items/bag/NUIEquip.h"
#include "client/items/bag/NUIItem.h"
#include "client/items/boards/PresentMng.h"
#include "client/items/forge/NUIEquipForgeGroup.h"
#include "client/items/forge/NUIFuWenGroup.h"
#include "client/items/forge/NUISoldEffectInherit.h"
#include "client/items/forge/NUISoldierIntensify.h"
#include "client/items/forge/StarPlateDlg.h"
#include "client/items/shops/NUIRechargeActivity.h"
#include "client/items/shops/WeiXinSaoMaTabDlg.h"
#include "client/notices/UIWindowMng.h"
#include "client/social/character/NUIAttribute.h"
#include "client/social/chat/NUICharDlg.h"
#include "client/social/chat/PasswardValidateDlg.h"
#include "client/social/corps/NUICorps.h"
#include "client/social/corps/NUIListFaction.h"
#include "client/social/friends/NUIMakeFriendDlg.h"
#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerData.h"
#include "system/core/SysMessage.h"
#include "system/input/Checker.h"
#include "system/sceneobj/SceneObj.h"
#include "ui/core/MirvaneShortCut.h"
#include "ui/core/MouseInput.h"
#include "ui/core/UICore.h"
#include "ui/core/UIWndBase.h"
#include "ui/text/UIMessageBallMng.h"
#include "win32/clock.h"

namespace
{
time_t g_LastOnlineQuery = 0;

void ShortcutNothing() {}

// The key to the UI core's focus window when it is shown, else to the top window of the
// highest layer.
void ShortcutScrollKey(int a, int b, int c, int d)
{
    CUICore* core = CUICore::GetUICore();
    if (!core) return;
    CUIWndBase* focus = core->GetFocusDialog();
    if (focus && focus->IsRender())
    {
        focus->KeyDown(a, b, c, d);
        return;
    }
    if (core->GetLayerCount() < 2) return;
    if (CUIWndBase* top = core->GetLayerTopWindow()) top->KeyDown(a, b, c, d);
}

void ShortcutPickUpNearest()
{
    if (CNUIPropPickUp* pick = CNUIPropPickUp::GetInstance()) pick->PickUpNearest();
}

void ShortcutScrollUp()
{
    ShortcutScrollKey(1, 0, 0, 9);
}

void ShortcutScrollDown()
{
    ShortcutScrollKey(0, 0, 1, 9);
}

void ShortcutHideControlPanel()
{
    ToggleHideControlPanel();
}

void ShortcutTakeAwayMsgBall()
{
    // G takes the gift that a ball offers, never a ball of another kind.
    if (CUIMessageBallMng* balls = CUIMessageBallMng::s_pMsgBallDlg)
        balls->TakeAwayFirstMsgBall(1, CPresentMng::kGiftBallClick);
}

// Shows a hidden dialog, hides a shown one.
template <class T>
void ToggleShown(T* dlg)
{
    if (dlg) dlg->ShowWindow(dlg->IsShown() ? 0 : 1);
}

template <class T>
void ToggleDialog()
{
    ToggleShown(T::GetInstance());
}

// The dialogs toggled only while the shell exists.
template <class T>
void ToggleWithShell()
{
    if (CNUIShellDlg::GetShellDlg()) ToggleShown(T::GetInstance());
}

void ShortcutToggleHelp()
{
    CNUIHelp* help = CNUIHelp::GetHelp();
    if (!help) return;
    ToggleShown(help);
    if (g_pOpenSystemButtons) g_pOpenSystemButtons->SetDialogHidden(23, help->IsShown() ? 0 : 1);
}

template <class T>
void ToggleOpen(T* group)
{
    if (group) group->Open(group->IsOpen() ? 0 : 1);
}
}  // namespace

void ShortcutToggleAttribute()
{
    if (!CNUIShellDlg::GetShellDlg()) return;
    if (CNUIAttribute* attribute = CNUIAttribute::GetInstance()) attribute->Show(attribute->IsShown() ? 0 : 1);
}

void ShortcutToggleEquip()
{
    if (!CNUIShellDlg::GetShellDlg() || !CPlayerData::GetPlayerData()) return;
    if (CNUIEquip* equip = CNUIEquip::GetInstance()) equip->Open(equip->IsShown() ? 0 : 1);
}

void ShortcutToggleStarPlate()
{
    if (CPlayerData::GetPlayerData()) ToggleWithShell<CStarPlateDlg>();
}

void ShortcutToggleCorps()
{
    CNUIListFaction* list = CNUIListFaction::GetInstance();
    CNUICorps* corps = CNUICorps::GetInstance();
    // A shown corps window closes on the key, as the other windows do.
    if (corps && corps->IsShown())
    {
        corps->ShowWindow(0);
        if (list && list->IsShown()) list->ShowWindow(0);
        return;
    }
    ToggleShown(list);
    if (corps) corps->ShowWindow(1);
}

void ShortcutToggleForgeGroup()
{
    ToggleOpen(CNUIEquipForgeGroup::GetInstance());
}

void ShortcutToggleFriends()
{
    ToggleDialog<CNUIMakeFriendDlg>();
}

void ShortcutToggleHousecarl()
{
    ToggleDialog<CHousecarlDlg>();
}

void ShortcutToggleRuneGroup()
{
    ToggleOpen(CNUIFuWenGroup::GetInstance());
}

void ShortcutToggleScan()
{
    ToggleDialog<CWeiXinSaoMaTabDlg>();
}

void ShortcutToggleSoldEffectInherit()
{
    ToggleDialog<CNUISoldEffectInherit>();
}

void ShortcutToggleSoldierIntensify()
{
    ToggleDialog<CNUISoldierIntensify>();
}

void ShortcutToggleTaskList()
{
    ToggleWithShell<CNUITaskList>();
}

void ShortcutToggleTeamAsk()
{
    ToggleWithShell<CNUITeamAsk>();
}

namespace
{
CNUIQuickBar* LaidOutQuickBar()
{
    CNUIQuickBar* bar = CNUIQuickBar::GetInstance();
    return bar && bar->IsLaidOut() ? bar : nullptr;
}

void ShortcutAskTeam()
{
    if (CNUIQuickBar* bar = LaidOutQuickBar()) bar->StartAskTeamMode();
}

// The movement keys: the interface core walks the player on their presses; bound here too, a
// press that changes the direction walks at once.
void ShortcutWalk()
{
    CChecker* checker = CChecker::GetChecker();
    if (checker && !checker->IsKeyInputLocked() && checker->IsMoveKeyDown()) checker->MoveByKeys();
}

void ShortcutAddFriend()
{
    if (CNUIQuickBar* bar = LaidOutQuickBar()) bar->StartAddFriendMode();
}

void ShortcutTrade()
{
    if (CNUIQuickBar* bar = LaidOutQuickBar()) bar->StartPlayerCmdMode43();
}

void ShortcutPKSwitch()
{
    if (CNUIQuickBar* bar = LaidOutQuickBar()) bar->TogglePKSwitch();
}

void ShortcutLieDown()
{
    if (CNUIQuickBar* bar = LaidOutQuickBar()) bar->ToggleLieDown();
}

void ShortcutToggleCommandBar()
{
    if (CNUIQuickBar* bar = LaidOutQuickBar()) bar->ToggleCommandBar();
}

void ShortcutExpandTeammates()
{
    if (!LaidOutQuickBar() || !CNUIShellDlg::GetShellDlg()) return;
    if (CNUITeammate* team = CNUITeammate::GetInstance()) team->Expand(team->IsExpanded() ? 0 : 1);
}

template <int Kind>
void ShortcutToggleRequestSwitch()
{
    if (CNUITeamAsk* ask = CNUITeamAsk::GetInstance()) ask->ToggleSwitch(Kind);
}

void ShortcutToggleMainSwitches()
{
    if (CNUITeamAsk* ask = CNUITeamAsk::GetInstance()) ask->ToggleMainSwitches();
}
}  // namespace

int LetGoOfMouseItem()
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    SPDItem* held = data ? data->GetMousePDItem() : nullptr;
    if (!held) return 0;
    constexpr int kShortcutKind = 42;
    if (held->GetType() == kShortcutKind) return data->DiscardPDItem(held, 0, 0) == S_OK ? 1 : 0;
    return data->CancelTakeupPDItem() == S_OK ? 1 : 0;
}

void ShortcutEscape()
{
    // A shortcut or item on the mouse would keep every other window from answering.
    if (LetGoOfMouseItem()) return;
    // A password prompt goes alone, before the window that asked for it.
    if (CPasswardValidateDlg* prompt = CPasswardValidateDlg::GetInstance(); prompt && prompt->CancelShown()) return;
    // The chat line open to type into closes before the windows.
    if (CNUIChatDlgMng* chat = CNUIChatDlgMng::GetInstance(); chat && chat->IsInputShown() && !chat->IsInputLocked())
    {
        chat->GetChatInput().ShowWindow(0);
        return;
    }
    if (CloseOpenDialogs(1)) return;
    if (CChecker* checker = CChecker::GetChecker(); checker && checker->GetBeSelectUnitCRID() != 0xFFFFFFFFu)
    {
        checker->SetBeSelectUnitCRID(0xFFFFFFFFu);
        return;
    }
    // An Escape that just cancelled the exit countdown opens nothing.
    if (CNUIExitCountdown* countdown = CNUIExitCountdown::GetInstance(); countdown && countdown->TakeCancelled(1))
        return;
    const CNUIQuickBar* bar = CNUIQuickBar::GetInstance();
    if (!bar || !bar->IsLaidOut() || !CNUIShellDlg::GetShellDlg()) return;
    if (CNUISystemMenu* menu = CNUISystemMenu::GetSystemMenu()) menu->ShowWindow(menu->IsShown() ? 0 : 1);
}

void ShortcutHousecarlAttack()
{
    int32_t target = -1;
    if (CChecker* checker = CChecker::GetChecker())
        if (CSceneObj* unit = checker->GetLivingBeSelectedUnit())
        {
            const int type = unit->GetObjType();
            if ((type >= 1100 && type <= 1149) || unit->IsPlayerObj()) target = static_cast<int32_t>(unit->GetCRID());
        }
    SYS_Message(4557, 11, 0xFFFF, 0xFFFF, &target, sizeof(target));
}

void ShortcutAutoUse()
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data) return;
    if (CChecker* checker = CChecker::GetChecker())
        if (CSceneObj* player = checker->GetCurrentPlayer(); player && player->GetSceneID() == 170) return;
    data->SetAutoUse(data->GetAutoUse() ? 0 : 1);
}

void ShortcutToggleBag()
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    CNUIItem* bag = CNUIItem::GetInstance();
    if (!data || !CNUIShellDlg::GetShellDlg() || !bag) return;
    const int shown = bag->IsShown();
    for (int panel : {1, 16, 17, 18, 2, 32})
    {
        if (shown)
            data->ClosePanel(panel);
        else
            data->OpenPanel(panel);
    }
    bag->ShowWindow(shown ? 0 : 1);
}

void ShortcutToggleSkill()
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    CNUISkill* skill = CNUISkill::GetInstance();
    if (!data || !CNUIShellDlg::GetShellDlg() || !skill) return;
    const int shown = skill->IsShown();
    if (shown)
        data->ClosePanel(4);
    else
        data->OpenPanel(4);
    skill->Show(shown ? 0 : 1);
}

void ShortcutToggleRecharge()
{
    CNUIRechargeActivity* recharge = CNUIRechargeActivity::GetInstance();
    if (!recharge) return;
    ToggleShown(recharge);
    if (g_pOpenSystemButtons) g_pOpenSystemButtons->SetDialogHidden(48, recharge->IsShown() ? 0 : 1);
}

void ShortcutOnlineQuery()
{
    const time_t now = plat::Time();
    if (now - g_LastOnlineQuery <= 2) return;
    g_LastOnlineQuery = now;
    SYS_Message(18142, 0xFFFF, 0xFFFF, 0xFFFF, nullptr, 0);
}

void ResetShortcutOnlineQuery()
{
    g_LastOnlineQuery = 0;
}

// The look at another player: the next player clicked opens the other player's view.
void ShortcutLookOtherPlayer()
{
    ShowPlainMsgBallText(26729);
    if (CChecker* checker = CChecker::GetChecker()) checker->SetAbsCmd_LookOtherPlayer();
}

void ShortcutChatToggleList()
{
    if (CNUIChatDlgMng* chat = CNUIChatDlgMng::GetInstance()) chat->ToggleChatList();
}

void ShortcutChatSwitchInput()
{
    if (CNUIChatDlgMng* chat = CNUIChatDlgMng::GetInstance()) chat->SwitchInput();
}

void ShortcutChatInputLock()
{
    if (CNUIChatDlgMng* chat = CNUIChatDlgMng::GetInstance()) chat->ToggleInputLock();
}

void ShortcutChatClearList()
{
    if (CNUIChatDlgMng* chat = CNUIChatDlgMng::GetInstance()) chat->GetChatList().ClearList();
}

void BindShortcutFunctions()
{
    CMouseInput* mouse = CMouseInput::GetStaticMouseInput();
    if (!mouse) return;
    CMirvaneShortCut& shortcuts = mouse->GetShortCut();
    const struct
    {
        int id;
        CMirvaneShortCut::ShortCutFunc func;
    } bindings[] = {
        {76, &ShortcutNothing},
        {78, &ShortcutEscape},
        {84, &ShortcutNothing},
        {86, &ShortcutPKSwitch},
        {88, &ShortcutLieDown},
        {90, &ShortcutChatToggleList},
        {92, &ShortcutChatSwitchInput},
        {94, &ShortcutChatInputLock},
        {96, &ShortcutChatClearList},
        {98, &ShortcutScrollUp},
        {100, &ShortcutScrollDown},
        {126, &ShortcutHideControlPanel},
        {138, &ShortcutToggleCorps},
        {140, &ShortcutToggleCommandBar},
        {142, &ShortcutTakeAwayMsgBall},
        {144, &ShortcutPickUpNearest},
        {146, &ShortcutHousecarlAttack},
        {178, &ShortcutOnlineQuery},
        {30, &ShortcutToggleHelp},
        {42, &ToggleWithShell<CNUIMakeFriendDlg>},
        {46, &ShortcutToggleRequestSwitch<3>},
        {0, &ShortcutWalk},
        {2, &ShortcutWalk},
        {4, &ShortcutWalk},
        {6, &ShortcutWalk},
        {40, &ShortcutAddFriend},
        {48, &ShortcutAskTeam},
        {50, &ShortcutExpandTeammates},
        {52, &ShortcutToggleRequestSwitch<0>},
        {54, &ShortcutTrade},
        {60, &ToggleWithShell<CNUITeamAsk>},
        {62, &ShortcutToggleMainSwitches},
        {64, &ShortcutLookOtherPlayer},
        {66, &ShortcutToggleAttribute},
        {68, &ShortcutToggleEquip},
        {70, &ShortcutToggleBag},
        {72, &ShortcutToggleSkill},
        {74, &ToggleWithShell<CNUITaskList>},
        {148, &ToggleDialog<CHousecarlDlg>},
        {150, &ToggleDialog<CNUIHCEducate>},
        {152, &ShortcutToggleForgeGroup},
        {154, &ShortcutToggleRuneGroup},
        {156, &ShortcutToggleScan},
        {168, &ToggleDialog<CNUISoldierIntensify>},
        {170, &ToggleDialog<CNUISoldEffectInherit>},
        {172, &ShortcutToggleStarPlate},
        {174, &ShortcutToggleRecharge},
        {176, &ShortcutAutoUse},
    };
    for (const auto& b : bindings)
    {
        shortcuts.SetFucntionList(b.func, b.id);
        shortcuts.SetFucntionList(b.func, b.id + 1);
    }
}
