#include "client/hud/shell/UILayoutSections.h"
#include "client/hud/team/NUITeamAsk.h"
#include "client/hud/team/NUITeammate.h"
#include "client/items/bag/DepotDlg.h"
#include "client/items/boards/CallboardDlg.h"
#include "client/items/boards/NUIHuangBang.h"
#include "client/items/boards/NUIRewardTaskDlg.h"
#include "client/items/shops/NpcChatDlg.h"
#include "client/items/shops/NpcTradeBlacksmithDlg.h"
#include "client/items/shops/NpcTradeDlg.h"
#include "client/items/shops/PlayerChatDlg.h"
#include "client/items/trade/PlayerTradeDlg.h"
#include "client/items/trade/StallBuyItemsDlg.h"
#include "client/items/trade/StallInfoDlg.h"
#include "client/items/trade/StallPrepareDlg.h"
#include "client/social/character/NUIAttribute.h"

#include <cstring>
#include <iterator>

#include "client/common/WindowIni.h"
#include "client/hud/map/NUIBigRaderMap.h"
#include "client/hud/player/NUIPlayerAbnormityDlg.h"
#include "client/hud/player/NUIPlayerState.h"
#include "client/hud/player/NUIReLive.h"
#include "client/hud/quickbar/NUIFaceTab.h"
#include "client/hud/quickbar/NUIQuickBar.h"
#include "client/hud/quickbar/NUISkillEx.h"
#include "client/hud/quickbar/NUISkillTab.h"
#include "client/hud/shell/NUIShellDlg.h"
#include "client/hud/system/NUISystemMenu.h"
#include "client/hud/tasks/NUITaskCue.h"
#include "client/hud/tasks/NUITaskList.h"
#include "client/hud/tasks/NUITxtLook.h"
#include "client/hud/team/NUITeamCtrl.h"
#include "client/items/bag/HorseEquip.h"
#include "client/items/bag/NUIEquip.h"
#include "client/items/bag/NUIItem.h"
#include "client/items/forge/NUICompoundDlg.h"
#include "client/items/forge/NUIInlayDlg.h"
#include "client/social/chat/NUICharDlg.h"
#include "client/social/chat/NUILookChat.h"
#include "client/social/corps/NUICreateFaction.h"
#include "client/social/corps/NUIFactionPasswdDlg.h"
#include "client/social/corps/NUIListFaction.h"
#include "client/social/friends/NUILeaveWord.h"
#include "client/social/friends/NUIMakeFriendDlg.h"
#include "ui/core/UIWndBase.h"

namespace
{
CUIWndBase* SectionWindow(CUIWndBase* window)
{
    return window;
}

CUIWndBase* ChatListWindow()
{
    CNUIChatDlgMng* chat = CNUIChatDlgMng::GetInstance();
    return chat ? &chat->GetChatList() : nullptr;
}

CUIWndBase* RankingBoardWindow()
{
    return CNUIHuangBang::GetInstance();
}

CUIWndBase* ShellMsgBoxWindow()
{
    CNUIShellDlg* shell = CNUIShellDlg::GetShellDlg();
    return shell ? &shell->GetMsgBox() : nullptr;
}

const SUILayoutSection kUILayoutSections[] = {
    {"TeamAsk", [] { return SectionWindow(CNUITeamAsk::GetInstance()); }},
    {"TeamCtrl", [] { return SectionWindow(CNUITeamCtrl::GetInstance()); }},
    {"TeamMate", [] { return SectionWindow(CNUITeammate::GetInstance()); }},
    {"LeaveWord", [] { return SectionWindow(CNUILeaveWord::GetInstance()); }},
    {"SysMenu", [] { return SectionWindow(CNUISystemMenu::GetSystemMenu()); }},
    {"Item", [] { return SectionWindow(CNUIItem::GetInstance()); }},
    {"Skill_FaceTab", [] { return SectionWindow(CNUIFaceTab::GetInstance()); }},
    {"Skill_SkillTab", [] { return SectionWindow(CNUISkillTab::GetInstance()); }},
    {"SkillEx", [] { return SectionWindow(CNUISkillEx::GetInstance()); }},
    {"Equipment_EquipTab", [] { return SectionWindow(CNUIEquip::GetInstance()); }},
    {"Equipment_HorseTab", [] { return SectionWindow(CHorseEquip::GetInstance()); }},
    {"Attribute_AttributeTab", [] { return SectionWindow(CAttributeTab::GetInstance()); }},
    {"Attribute_StateTab", [] { return SectionWindow(CStateTab::GetInstance()); }},
    {"PlayerState", [] { return SectionWindow(CNUIPlayerState::GetInstance()); }},
    {"ChatList", &ChatListWindow},
    {"TaskList", [] { return SectionWindow(CNUITaskList::GetInstance()); }},
    {"MakeFriend", [] { return SectionWindow(CNUIMakeFriendDlg::GetInstance()); }},
    {"Relive", [] { return SectionWindow(CNUIReLive::GetReLive()); }},
    {"BigRadarMap", [] { return SectionWindow(CNUIBigRaderMap::GetBigMap()); }},
    {"QuickBar", [] { return SectionWindow(CNUIQuickBar::GetInstance()); }},
    {"InlayDlg", [] { return SectionWindow(CNUIInlayDlg::GetInstance()); }},
    {"LookChat", [] { return SectionWindow(CNUILookChat::GetInstance()); }},
    {"PlayerAbnormity", [] { return SectionWindow(CNUIPlayerAbnormityDlg::GetInstance()); }},
    {"Compound", [] { return SectionWindow(CNUICompoundDlg::GetInstance()); }},
    {"HuangBang", &RankingBoardWindow},
    {"NpcChat", [] { return SectionWindow(CNpcChatDlg::GetNpcChatDlg()); }},
    {"PlayerChat", [] { return SectionWindow(CPlayerChatDlg::GetInstance()); }},
    {"NpcTrade", [] { return SectionWindow(CNpcTradeDlg::GetInstance()); }},
    {"NpcTradeBlacksmith", [] { return SectionWindow(CNpcTradeBlacksmithDlg::GetInstance()); }},
    {"Depot", [] { return SectionWindow(CDepotDlg::GetInstance()); }},
    {"StallPrepare", [] { return SectionWindow(CStallPrepareDlg::GetInstance()); }},
    {"MsgBox", &ShellMsgBoxWindow},
    {"StallBuyItems", [] { return SectionWindow(CStallBuyItemsDlg::GetInstance()); }},
    {"PlayerTrade", [] { return SectionWindow(CPlayerTradeDlg::GetInstance()); }},
    {"StallInfo", [] { return SectionWindow(CStallInfoDlg::GetInstance()); }},
    {"Callboard", [] { return SectionWindow(CCallboardDlg::GetInstance()); }},
    {"RewardTask", [] { return SectionWindow(CNUIRewardTaskDlg::GetInstance()); }},
    {"FactionPasswd", [] { return SectionWindow(CNUIFactionPasswdDlg::GetInstance()); }},
    {"CreateFaction", [] { return SectionWindow(CNUICreateFaction::GetInstance()); }},
    {"ListFaction", [] { return SectionWindow(CNUIListFaction::GetInstance()); }},
    {"TaskCue", [] { return SectionWindow(CNUITaskCue::GetInstance()); }},
    {"TxtLook", [] { return SectionWindow(CNUITxtLook::GetInstance()); }},
};

bool IsChatListSection(const char* name)
{
    return std::strcmp(name, "ChatList") == 0;
}
}  // namespace

const SUILayoutSection* GetUILayoutSections(size_t& count)
{
    count = std::size(kUILayoutSections);
    return kUILayoutSections;
}

void LoadUILayoutSections(CWindowIni& ini, const SUILayoutSection* sections, size_t count)
{
    for (size_t i = 0; sections && i < count; ++i)
    {
        CUIWndBase* window = sections[i].window ? sections[i].window() : nullptr;
        const SWindowIniRecord* record = ini.LoadWindow(sections[i].name, window);
        if (record && window && IsChatListSection(sections[i].name) && record->extra[0] > 0 && record->extra[1] > 0)
            window->SetWindowSize(static_cast<DWORD>(record->extra[0]), static_cast<DWORD>(record->extra[1]));
    }
}

void SaveUILayoutSections(CWindowIni& ini, const SUILayoutSection* sections, size_t count)
{
    for (size_t i = 0; sections && i < count; ++i)
    {
        CUIWndBase* window = sections[i].window ? sections[i].window() : nullptr;
        if (!window) continue;
        if (IsChatListSection(sections[i].name))
            ini.SaveWindow(sections[i].name, window, static_cast<int>(window->GetWindowWidth()),
                           static_cast<int>(window->GetWindowHeight()), 0, 0);
        else
            ini.SaveWindow(sections[i].name, window, 0, 0, 0, 0);
    }
}
