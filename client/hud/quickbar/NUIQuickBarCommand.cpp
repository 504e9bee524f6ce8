// The quick bar's commands: lying down, riding, the PK switch, the pick-a-player modes and the
// per-frame state of their buttons.

#include "client/hud/quickbar/NUIQuickBarCommand.h"
#include "client/common/ClientAccessors.h"
#include "client/hud/quickbar/NUIQuickBar.h"
#include "client/hud/quickbar/OpenSystemButtons.h"
#include "client/hud/quickbar/ShortcutBindings.h"
#include "client/hud/team/NUITeammate.h"
#include "client/items/trade/PlayerTradeDlg.h"
#include "client/items/trade/StallPrepareDlg.h"
#include "client/notices/UIWindowMng.h"
#include "client/social/friends/NUIMakeFriendDlg.h"
#include "objects/battle/Soldier.h"
#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerData.h"
#include "system/core/SysMessage.h"
#include "system/input/Checker.h"
#include "system/scene/Scene.h"
#include "system/scene/map/MapUnit.h"
#include "system/sound/PlaySoundInUI.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/core/UIWndBase.h"

namespace
{
constexpr uint32_t kCmdDeadText = 26725;
constexpr uint32_t kCmdPetrifiedText = 4551;
constexpr uint32_t kCmdRidingLieText = 18477;
constexpr uint32_t kCmdMountWornText = 18480;
constexpr uint32_t kCmdNoMountText = 18479;
constexpr uint32_t kCmdNoRidingHereText = 18227;
constexpr WORD kCmdRideMessage = 4322;
constexpr int kCmdDeadLogic = 8;

CSoldier* CommandPlayer()
{
    CChecker* checker = CChecker::GetChecker();
    return checker ? dynamic_cast<CSoldier*>(checker->GetCurrentPlayer()) : nullptr;
}

// Riding: the ride state, else 1 in battle-unit states 17 and 18.
int CommandRiding(const CSoldier* player)
{
    return player->GetRideState();
}

bool CommandOnFoot(const CSoldier* player)
{
    const int state = player->GetBattleUnitState();
    return player->GetRideState() == 0 && state != 17 && state != 18;
}

void CommandInvertSlotHidden(int slot)
{
    if (!g_pOpenSystemButtons) return;
    if (SSystemButtonSlot* s = g_pOpenSystemButtons->GetSlot(slot))
        g_pOpenSystemButtons->SetDialogHidden(slot, s->dialogHidden ? 0 : 1);
}

void CommandShowButton(CUIWndBase* button, int show)
{
    if (button) button->ShowWindow(show);
}

void CommandEnableButton(CUIWndBase* button, int enable)
{
    EnableQuickBarButton(button, enable);
}

void CommandMoveTooltip(CUIWndBase* from, CUIWndBase* to)
{
    if (from && CUIWndBase::GetTooltipsWnd() == from) CUIWndBase::SetTooltipsWnd(to);
}

template <class D>
bool CommandDlgShown(const D* dlg)
{
    return dlg && dlg->IsShown();
}

// The refusals every pick-a-player mode shares: the trade and stall dialogs.
bool CommandPickRefused()
{
    if (CommandDlgShown(CPlayerTradeDlg::GetInstance()))
    {
        ShowResultCodeMsgBall(42006, 0, 0xFFFFFFFFu, nullptr, -1);
        return true;
    }
    if (CommandDlgShown(CStallPrepareDlg::GetInstance()))
    {
        ShowResultCodeMsgBall(42824, 0, 0xFFFFFFFFu, nullptr, -1);
        return true;
    }
    return false;
}
}  // namespace

void EnableQuickBarButton(CUIWndBase* button, int enable)
{
    if (!button) return;
    button->DisableWindow(enable ? 0 : 1);
    if (button->IsButton())
        static_cast<CUICtrlButton*>(button)->SetButtonState(enable ? UI_BUTTON_NORMAL : UI_BUTTON_DISABLED);
}

void CNUIQuickBar::SetPKButtons(CUIWndBase* mode0, CUIWndBase* mode1, CUIWndBase* mode2)
{
    m_pPKButtons[0] = mode0;
    m_pPKButtons[1] = mode1;
    m_pPKButtons[2] = mode2;
}

void CNUIQuickBar::SetCommandButton(int child, CUIWndBase* button)
{
    if (child >= 0 && child < 12) m_pCommandButtons[child] = button;
}

CUIWndBase* CNUIQuickBar::GetCommandButton(int child) const
{
    return child >= 0 && child < 12 ? m_pCommandButtons[child] : nullptr;
}

void CNUIQuickBar::ToggleCommandBar()
{
    m_bCommandShown = m_bCommandShown ? 0 : 1;
    m_Command.ShowWindow(m_bCommandShown);
    CommandShowButton(GetChild(37), m_bCommandShown);
    CommandShowButton(GetChild(38), !m_bCommandShown);
}

// --- the command bar -----------------------------------------------------------------------

int CNUIQuickBarCommand::InitDialog()
{
    if (m_bLaidOut) return 1;
    if (!InitUIWindow("NUI_QUICKBAR_COMMAND")) return 0;
    for (int child : {5, 4, 10, 11, 6, 7, 2, 3, 1, 8, 9, 12, 13, 15, 16, 17, 18, 19})
        if (CUIWndBase* button = GetCommandChild(child)) button->RegistryWindow();
    CommandEnableButton(GetCommandChild(10), 0);
    CommandEnableButton(GetCommandChild(11), 0);
    m_bLaidOut = 1;
    return 1;
}

CUIWndBase* CNUIQuickBarCommand::GetCommandChild(int child) const
{
    CUIWndBase* wnd = GetChild(child);
    return wnd && wnd->IsButton() ? wnd : nullptr;
}

void CNUIQuickBarCommand::ShowWindow(int show)
{
    CUIWndDialog::ShowWindow(show);
    if (g_pOpenSystemButtons) g_pOpenSystemButtons->SetDialogHidden(21, show ? 0 : 1);
}

void CNUIQuickBarCommand::Render(LONG x, LONG y)
{
    if (CPlayerData* data = CPlayerData::GetPlayerData(); data && data->GetWeaponState() != m_nWeaponSet)
    {
        m_nWeaponSet = data->GetWeaponState();
        CUIWndBase* first = GetCommandChild(8);
        CUIWndBase* second = GetCommandChild(9);
        CommandShowButton(first, m_nWeaponSet == 1);
        CommandShowButton(second, m_nWeaponSet != 1);
        CommandMoveTooltip(m_nWeaponSet == 1 ? second : first, m_nWeaponSet == 1 ? first : second);
    }
    CUIWndDialog::Render(x, y);
}

void CNUIQuickBarCommand::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    const int child = GetActiveChildWndIndex();
    if (child >= 0 && m_pOwner) m_pOwner->CommandBarClick(child);
}

namespace
{
// Children 12..19 toggle their dialogs while the mouse holds nothing.
void CommandToggleDialog(int child)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (data && data->GetPDItem(0, 0, 0)) return;
    switch (child)
    {
        case 12:
            ShortcutToggleHousecarl();
            break;
        case 13:
            ShortcutToggleForgeGroup();
            break;
        case 15:
            ShortcutToggleRuneGroup();
            break;
        case 16:
            ShortcutToggleScan();
            break;
        case 17:
            ShortcutToggleSoldierIntensify();
            break;
        case 18:
            ShortcutToggleSoldEffectInherit();
            break;
        case 19:
            ShortcutToggleStarPlate();
            break;
        default:
            break;
    }
}
}  // namespace

void CNUIQuickBar::CommandBarClick(int child)
{
    CSoldier* player = CommandPlayer();
    if (player && player->GetBattleUnitLogic() == kCmdDeadLogic)
    {
        ShowPlainMsgBallText(kCmdDeadText);
        return;
    }
    switch (child)
    {
        case 5:
            ToggleLieDown();
            CUIWndBase::SetTooltipsWnd(GetCommandButton(4));
            CUIWndBase::SetScreenFocus(GetCommandButton(4));
            break;
        case 4:
            ToggleLieDown();
            CUIWndBase::SetTooltipsWnd(GetCommandButton(5));
            CUIWndBase::SetScreenFocus(GetCommandButton(5));
            break;
        case 10:
            CUIWndBase::SetTooltipsWnd(GetCommandButton(11));
            CUIWndBase::SetScreenFocus(GetCommandButton(11));
            break;
        case 11:
            CUIWndBase::SetTooltipsWnd(GetCommandButton(10));
            CUIWndBase::SetScreenFocus(GetCommandButton(10));
            break;
        case 6:
            Mount();
            break;
        case 7:
            Dismount();
            break;
        case 2:
            StartPlayerCmdMode43();
            break;
        case 3:
            StartAskTeamMode();
            break;
        case 1:
            StartAddFriendMode();
            break;
        default:
            CommandToggleDialog(child);
            break;
    }
}

void CNUIQuickBar::ToggleLieDown()
{
    CSoldier* player = CommandPlayer();
    if (!player) return;
    if (CommandOnFoot(player) && player->IsInOssification())
    {
        ShowPlainMsgBallText(kCmdPetrifiedText);
        return;
    }
    if (!CommandOnFoot(player))
    {
        ShowPlainMsgBallText(kCmdRidingLieText);
        return;
    }
    const float now = GetGameTime();
    if (now < m_fLieNextTime) return;
    m_fLieNextTime = now + 1.5f;
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data) return;
    const int lying = player->IsLieState();
    data->SendChangePlayerLieDownStateMsgToServer(lying ? 0 : 1);
    if (g_pOpenSystemButtons) g_pOpenSystemButtons->SetDialogHidden(7, lying ? 0 : 1);
}

void CNUIQuickBar::Mount()
{
    CSoldier* player = CommandPlayer();
    if (!player) return;
    const int state = player->GetBattleUnitState();
    if (state < 0 || state > 3 || player->GetPlayerState() == 2 || player->IsInEventTime() ||
        player->IsInOssification())
    {
        ShowPlainMsgBallText(kCmdPetrifiedText);
        return;
    }
    const float now = GetGameTime();
    if (now < m_fMountNextTime) return;
    m_fMountNextTime = now + 1.5f;
    CScene* scene = GetActiveScene();
    const SMapUnitEx* unit = player->GetCurrentMU();
    const bool unitAllows = !unit || ((unit->m_dwData >> 24) & 2u) != 0;
    if (!GetLocalPlayer() || !scene || scene->GetNoRideValue() != 0 || !unitAllows)
    {
        ShowPlainMsgBallText(kCmdNoRidingHereText);
        return;
    }
    CPlayerData* data = CPlayerData::GetPlayerData();
    SPDItem* mount = data ? data->GetRideItem() : nullptr;
    if (mount && mount->GetWear() > 0)
    {
        SYS_Message(kCmdRideMessage, 1, 0xFFFF, 0xFFFF, nullptr, 0);
        return;
    }
    ShowPlainMsgBallText(mount ? kCmdMountWornText : kCmdNoMountText);
}

void CNUIQuickBar::Dismount()
{
    const float now = GetGameTime();
    if (now < m_fMountNextTime) return;
    CSoldier* player = CommandPlayer();
    if (!player) return;
    // A rider stays in the mount state (17) or the dismount state (18) while on the horse.
    const int state = player->GetBattleUnitState();
    const bool ordinary = state >= 0 && state <= 3;
    if ((!ordinary && state != 17 && state != 18) || player->GetPlayerState() == 2 || player->IsInEventTime() ||
        player->IsInOssification())
        return;
    m_fMountNextTime = now + 2.5f;
    CPlayerData* data = CPlayerData::GetPlayerData();
    SPDItem* mount = data ? data->GetRideItem() : nullptr;
    if (mount && mount->GetWear() > 0) SYS_Message(kCmdRideMessage, 0, 0xFFFF, 0xFFFF, nullptr, 0);
}

void CNUIQuickBar::MountOrDismount()
{
    CSoldier* player = CommandPlayer();
    if (!player) return;
    const int state = player->GetBattleUnitState();
    if (CommandOnFoot(player))
        Mount();
    else if (player->GetRideState() == 1 || state == 17 || state == 18)
        Dismount();
}

void CNUIQuickBar::RefreshItemButtons()
{
    CUIWndBase* stand = GetCommandButton(4);
    CUIWndBase* lie = GetCommandButton(5);
    CUIWndBase* mountButton = GetCommandButton(6);
    CUIWndBase* dismountButton = GetCommandButton(7);
    if (!stand || !lie || !mountButton || !dismountButton) return;
    CPlayerData* data = CPlayerData::GetPlayerData();
    SPDItem* mount = data ? data->GetRideItem() : nullptr;
    if (!mount || mount->GetWear() <= 1)
    {
        CommandEnableButton(mountButton, 0);
        CommandEnableButton(dismountButton, 0);
        return;
    }
    if (m_nRidingWatch != 1)
    {
        CommandShowButton(mountButton, 1);
        CommandEnableButton(mountButton, 1);
        CommandShowButton(dismountButton, 0);
        CommandEnableButton(dismountButton, 0);
        CUIWndBase::SetTooltipsWnd(mountButton);
        CommandEnableButton(lie, 1);
        CommandEnableButton(stand, 1);
        m_nLyingWatch = m_nLyingWatch ? 0 : 1;
    }
    else
    {
        CommandShowButton(mountButton, 0);
        CommandEnableButton(mountButton, 0);
        CommandShowButton(dismountButton, 1);
        CommandEnableButton(dismountButton, 1);
        CUIWndBase::SetTooltipsWnd(dismountButton);
        CommandEnableButton(lie, 0);
        CommandEnableButton(stand, 0);
    }
}

void CNUIQuickBar::TogglePKSwitch()
{
    const float now = GetGameTime();
    if (now < m_fPKNextTime) return;
    m_fPKNextTime = now + 0.5f;
    CSoldier* player = CommandPlayer();
    if (!player || !CPlayerData::GetPlayerData()) return;
    if (player->GetBattleUnitLogic() != kCmdDeadLogic)
    {
        const int state = player->GetPlayerState();
        if (state == 1 || state == 2)
        {
            ShowPlainMsgBallText(state == 1 ? 26726u : 26727u);
            return;
        }
    }
    const int mode = player->GetPKType();
    if (mode == 0)
        SetPKMode(1);
    else if (mode == 1 || mode == 2)
        SetPKMode(0);
    CommandInvertSlotHidden(8);
}

int CNUIQuickBar::SetPKMode(int mode)
{
    CSoldier* player = CommandPlayer();
    if (!player) return 0;
    static constexpr DWORD kSounds[] = {608, 608, 607};
    static constexpr uint32_t kTexts[] = {19752, 19752, 19751};
    if (mode >= 0 && mode <= 2)
    {
        for (int i = 0; i < 3; ++i) CommandShowButton(m_pPKButtons[i], i == mode ? 1 : 0);
        PlaySoundInUI(kSounds[mode], 0, SORREL_PLAYMODE_ONCE);
        ShowPlainMsgBallText(kTexts[mode]);
        CUIWndBase::SetTooltipsWnd(m_pPKButtons[mode]);
    }
    if (CPlayerData* data = CPlayerData::GetPlayerData()) data->SendChangePlayerPKSwitch(mode);
    player->SetPKType(mode);
    m_nPKModeWatch = mode;
    return 1;
}

void CNUIQuickBar::StartAskTeamMode()
{
    if (!CommandPlayer() || CommandPickRefused()) return;
    if (const CNUITeammate* team = CNUITeammate::GetInstance(); team && team->GetMemberCount() > 0)
    {
        if (!team->IsLeader())
        {
            ShowResultCodeMsgBall(42279, 0, 0xFFFFFFFFu, nullptr, -1);
            return;
        }
        if (team->IsTeamFull())
        {
            ShowResultCodeMsgBall(42277, 0, 0xFFFFFFFFu, nullptr, -1);
            return;
        }
    }
    ShowResultCodeMsgBall(7940, 0, 0xFFFFFFFFu, nullptr, -1);
    if (CChecker* checker = CChecker::GetChecker()) checker->SetAbsCmd_AskTeam();
    CommandInvertSlotHidden(12);
}

void CNUIQuickBar::StartPlayerCmdMode43()
{
    CSoldier* player = CommandPlayer();
    if (!player) return;
    if (player->IsInOssification())
    {
        ShowPlainMsgBallText(kCmdPetrifiedText);
        return;
    }
    if (CommandPickRefused()) return;
    ShowResultCodeMsgBall(7939, 0, 0xFFFFFFFFu, nullptr, -1);
    if (CChecker* checker = CChecker::GetChecker()) checker->SetAbsCmd_Wrestle();
    CommandInvertSlotHidden(11);
}

void CNUIQuickBar::StartAddFriendMode()
{
    if (!CommandPlayer() || CommandPickRefused()) return;
    if (const CNUIMakeFriendDlg* friends = CNUIMakeFriendDlg::GetInstance(); friends && friends->GetFriendCount() >= 50)
    {
        ShowResultCodeMsgBall(42549, 0, 0xFFFFFFFFu, nullptr, -1);
        return;
    }
    ShowResultCodeMsgBall(7941, 0, 0xFFFFFFFFu, nullptr, -1);
    if (CChecker* checker = CChecker::GetChecker()) checker->SetAbsCmd_AddEveryman();
    CommandInvertSlotHidden(13);
}

void CNUIQuickBar::UpdateCommandButtons()
{
    CSoldier* player = CommandPlayer();
    if (!player) return;
    CUIWndBase* stand = GetCommandButton(4);
    CUIWndBase* lie = GetCommandButton(5);
    CUIWndBase* mountButton = GetCommandButton(6);
    CUIWndBase* dismountButton = GetCommandButton(7);

    const int riding = CommandRiding(player);
    if (riding != m_nRidingWatch)
    {
        m_nRidingWatch = riding;
        const int on = riding == 1 ? 1 : 0;
        CommandEnableButton(mountButton, !on);
        CommandShowButton(mountButton, !on);
        CommandEnableButton(dismountButton, on);
        CommandShowButton(dismountButton, on);
        CommandMoveTooltip(on ? mountButton : dismountButton, on ? dismountButton : mountButton);
        CommandEnableButton(lie, !on);
        CommandEnableButton(stand, !on);
        if (!on) m_nLyingWatch = player->IsLieState() ? 0 : 1;
    }

    const int mode = player->GetPKType();
    if (mode >= 0 && mode <= 2)
    {
        for (int i = 0; i < 3; ++i) CommandShowButton(m_pPKButtons[i], i == mode ? 1 : 0);
        CommandMoveTooltip(m_pPKButtons[(mode + 2) % 3], m_pPKButtons[mode]);
    }

    const int lying = player->IsLieState();
    if (lying != m_nLyingWatch)
    {
        m_nLyingWatch = lying;
        CommandShowButton(stand, lying ? 0 : 1);
        CommandShowButton(lie, lying ? 1 : 0);
        CommandMoveTooltip(lying ? stand : lie, lying ? lie : stand);
    }
}
