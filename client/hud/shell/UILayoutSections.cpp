#include "client/hud/UILayoutSections.h"
#include "client/hud/NUITeamAsk.h"
#include "client/hud/NUITeammate.h"
#include "client/items/CallboardDlg.h"
#include "client/items/DepotDlg.h"
#include "client/items/NUIHuangBang.h"
#include "client/items/NUIRewardTaskDlg.h"
#include "client/items/NpcChatDlg.h"
#include "client/items/NpcTradeBlacksmithDlg.h"
#include "client/items/NpcTradeDlg.h"
#include "client/items/PlayerChatDlg.h"
#include "client/items/PlayerTradeDlg.h"
#include "client/items/StallBuyItemsDlg.h"
#include "client/items/StallInfoDlg.h"
#include "client/items/StallPrepareDlg.h"
#include "client/social/NUIAttribute.h"

#include <cstring>
#include <iterator>

#include "client/common/WindowIni.h"
#include "client/hud/NUIBigRaderMap.h"
#include "client/hud/NUIFaceTab.h"
#include "client/hud/NUIPlayerAbnormityDlg.h"
#include "client/hud/NUIPlayerState.h"
#include "client/hud/NUIQuickBar.h"
#include "client/hud/NUIReLive.h"
#include "client/hud/NUIShellDlg.h"
#include "client/hud/NUISkillEx.h"
#include "client/hud/NUISkillTab.h"
#include "client/hud/NUISystemMenu.h"
#include "client/hud/NUITaskCue.h"
#include "client/hud/NUITaskList.h"
#include "client/hud/NUITeamCtrl.h"
#include "client/hud/NUITxtLook.h"
#include "client/items/HorseEquip.h"
#include "client/items/NUICompoundDlg.h"
#include "client/items/NUIEquip.h"
#include "client/items/NUIInlayDlg.h"
#include "client/items/NUIItem.h"
#include "client/social/NUICharDlg.h"
#include "client/social/NUICreateFaction.h"
#include "client/social/NUIFactionPasswdDlg.h"
#include "client/social/NUILeaveWord.h"
#include "client/social/NUIListFaction.h"
#include "client/social/NUILookChat.h"
#include "client/social/NUIMakeFriendDlg.h"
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
