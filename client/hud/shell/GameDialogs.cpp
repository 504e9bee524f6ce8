#include "client/hud/shell/GameDialogs.h"

#include "client/common/NUIGuide.h"
#include "client/hud/map/NUIBigRaderMap.h"
#include "client/hud/map/NUIProclaimBar.h"
#include "client/hud/map/NUIRadar.h"
#include "client/hud/player/NUIKeenMouse.h"
#include "client/hud/player/NUIPlayerAbnormityDlg.h"
#include "client/hud/player/NUIPlayerState.h"
#include "client/hud/player/NUIPropPickUp.h"
#include "client/hud/player/NUIReLive.h"
#include "client/hud/player/UIStimulate.h"
#include "client/hud/prizes/NUITreasureBoxDlg.h"
#include "client/hud/prizes/NUITurnTable.h"
#include "client/hud/quickbar/NUIFaceTab.h"
#include "client/hud/quickbar/NUIQuickBar.h"
#include "client/hud/quickbar/NUISkill.h"
#include "client/hud/quickbar/NUISkillEx.h"
#include "client/hud/quickbar/NUISkillTab.h"
#include "client/hud/quickbar/NUISuicide.h"
#include "client/hud/quickbar/UIShowClock.h"
#include "client/hud/system/NUICredit.h"
#include "client/hud/system/NUIExitCountdown.h"
#include "client/hud/system/NUIInputBox.h"
#include "client/hud/system/NUIOptionWnd.h"
#include "client/hud/system/NUISoftKeyboard.h"
#include "client/hud/system/NUISystemMenu.h"
#include "client/hud/tasks/NUITaskCue.h"
#include "client/hud/tasks/NUITaskList.h"
#include "client/hud/tasks/NUITxtLook.h"
#include "client/hud/tasks/UIPopMessageWin.h"
#include "client/hud/team/NUICityBattleInfo.h"
#include "client/hud/team/NUICompetition.h"
#include "client/hud/team/NUIPKPrepare.h"
#include "client/hud/team/NUIPKRoomCreate.h"
#include "client/hud/team/NUIPKState.h"
#include "client/hud/team/NUITally.h"
#include "client/hud/team/NUITeamAsk.h"
#include "client/hud/team/NUITeamCtrl.h"
#include "client/hud/team/NUITeammate.h"
#include "client/items/bag/DepotDlg.h"
#include "client/items/bag/HorseEquip.h"
#include "client/items/bag/InputNumDlg.h"
#include "client/items/bag/NUIEquip.h"
#include "client/items/bag/NUIHorsePack.h"
#include "client/items/bag/NUIItem.h"
#include "client/items/bag/NUIItemEx.h"
#include "client/items/bag/PlayerBingHunEquip.h"
#include "client/items/bag/UIEnterStoragePinDlg.h"
#include "client/items/bag/UISettingPWDStoragePinDlg.h"
#include "client/items/boards/CallboardDlg.h"
#include "client/items/boards/NUIHuangBang.h"
#include "client/items/boards/NUIHuodongPaihang.h"
#include "client/items/boards/NUIPaiHangRenWuLingQuDlg.h"
#include "client/items/boards/NUIPaiHangRenWuPaiHangDlg.h"
#include "client/items/boards/NUIPeopleRewardSortDlg.h"
#include "client/items/boards/NUIRewardTaskDlg.h"
#include "client/items/boards/PresentMng.h"
#include "client/items/boards/PublicMessageDlg.h"
#include "client/items/boards/UIAdvertisement.h"
#include "client/items/forge/LookStarDlg.h"
#include "client/items/forge/NUICompoundDlg.h"
#include "client/items/forge/NUIConSolBookDlg.h"
#include "client/items/forge/NUIEquipForgeGroup.h"
#include "client/items/forge/NUIFaBaoDlg.h"
#include "client/items/forge/NUIFuWenGroup.h"
#include "client/items/forge/NUIInlayDlg.h"
#include "client/items/forge/NUIJiangHunUpdateLevelDlg.h"
#include "client/items/forge/NUISoldEffectInherit.h"
#include "client/items/forge/NUISoldierIntensify.h"
#include "client/items/forge/StarPlateDlg.h"
#include "client/items/shops/NUIChangeGold.h"
#include "client/items/shops/NUIGameshop.h"
#include "client/items/shops/NUIListConfirm.h"
#include "client/items/shops/NUIRechargeActivity.h"
#include "client/items/shops/NpcChatDlg.h"
#include "client/items/shops/NpcTradeBlacksmithDlg.h"
#include "client/items/shops/NpcTradeDlg.h"
#include "client/items/shops/PlayerChatDlg.h"
#include "client/items/shops/WeiXinSaoMaTabDlg.h"
#include "client/items/trade/NUIStallInput.h"
#include "client/items/trade/PlayerTradeDlg.h"
#include "client/items/trade/StallBuyItemsDlg.h"
#include "client/items/trade/StallInfoDlg.h"
#include "client/items/trade/StallPrepareDlg.h"
#include "client/items/trade/StallRestoreDlg.h"
#include "client/social/character/NUIAttribute.h"
#include "client/social/character/NUIOtherPlayerMng.h"
#include "client/social/chat/ChatRoomDlg.h"
#include "client/social/chat/NUICharDlg.h"
#include "client/social/chat/NUILookChat.h"
#include "client/social/corps/NUICorps.h"
#include "client/social/corps/NUICreateFaction.h"
#include "client/social/corps/NUIFactionPasswdDlg.h"
#include "client/social/corps/NUIListFaction.h"
#include "client/social/friends/NUIBirthdayInput.h"
#include "client/social/friends/NUILeaveWord.h"
#include "client/social/friends/NUIMakeFriendDlg.h"
#include "client/social/friends/NUIProposeDlg.h"
#include "client/social/friends/NUIProposeReply.h"
#include "client/social/hirelings/NUIHCEducate.h"
#include "client/social/hirelings/NUIHireling.h"

template <class T>
void CGameDialogs::Build(const void* existing)
{
    if (existing) return;
    m_Built.push_back({new T(), [](void* object) { delete static_cast<T*>(object); }});
}

CGameDialogs::CGameDialogs()
{
    Build<CNUITeamAsk>(CNUITeamAsk::GetInstance());
    Build<CNUITeamCtrl>(CNUITeamCtrl::GetInstance());
    Build<CNUITeammate>(CNUITeammate::GetInstance());
    Build<CNUILeaveWord>(CNUILeaveWord::GetInstance());
    Build<CNUIRadar>(CNUIRadar::GetInstance());
    Build<CNUISystemMenu>(CNUISystemMenu::GetSystemMenu());
    Build<CNUIOptionWnd>(CNUIOptionWnd::GetInstance());
    Build<CNUICredit>(CNUICredit::GetInstance());
    Build<CNUIItem>(CNUIItem::GetInstance());
    Build<CInputNumDlg>(CInputNumDlg::GetInstance());
    Build<CNUISkill>(CNUISkill::GetInstance());
    Build<CNUISkillTab>(CNUISkillTab::GetInstance());
    Build<CNUIFaceTab>(CNUIFaceTab::GetInstance());
    Build<CNUISkillEx>(CNUISkillEx::GetInstance());
    Build<CNUIEquip>(CNUIEquip::GetInstance());
    Build<CHorseEquip>(CHorseEquip::GetInstance());
    Build<CPlayerBingHunEquip>(CPlayerBingHunEquip::GetInstance());
    Build<CNUIAttribute>(CNUIAttribute::GetInstance());
    Build<CAttributeTab>(CAttributeTab::GetInstance());
    Build<CStateTab>(CStateTab::GetInstance());
    Build<CHousecarlDlg>(CHousecarlDlg::GetInstance());
    Build<CNUIPlayerState>(CNUIPlayerState::GetInstance());
    Build<CNUIChatDlgMng>(CNUIChatDlgMng::GetInstance());
    Build<CChatRoomDlg>(CChatRoomDlg::GetInstance());
    Build<CNUIOtherPlayerMng>(CNUIOtherPlayerMng::GetInstance());
    Build<CNUITaskList>(CNUITaskList::GetInstance());
    Build<CNUIMakeFriendDlg>(CNUIMakeFriendDlg::GetInstance());
    Build<CNUIReLive>(CNUIReLive::GetReLive());
    Build<CNUIBigRaderMap>(CNUIBigRaderMap::GetBigMap());
    Build<CNUIQuickBar>(CNUIQuickBar::GetInstance());
    Build<CNUIInlayDlg>(CNUIInlayDlg::GetInstance());
    Build<CNUILookChat>(CNUILookChat::GetInstance());
    Build<CNUIPlayerAbnormityDlg>(CNUIPlayerAbnormityDlg::GetInstance());
    Build<CNUICompoundDlg>(CNUICompoundDlg::GetInstance());
    Build<CNUIHuangBang>(CNUIHuangBang::GetInstance());
    Build<CNUIHCEducate>(CNUIHCEducate::GetInstance());
    Build<CNpcChatDlg>(CNpcChatDlg::GetNpcChatDlg());
    Build<CPlayerChatDlg>(CPlayerChatDlg::GetInstance());
    Build<CNpcTradeDlg>(CNpcTradeDlg::GetInstance());
    Build<CNpcTradeBlacksmithDlg>(CNpcTradeBlacksmithDlg::GetInstance());
    Build<CDepotDlg>(CDepotDlg::GetInstance());
    Build<CStallPrepareDlg>(CStallPrepareDlg::GetInstance());
    Build<CStallRestoreDlg>(CStallRestoreDlg::GetInstance());
    Build<CStallBuyItemsDlg>(CStallBuyItemsDlg::GetInstance());
    Build<CPlayerTradeDlg>(CPlayerTradeDlg::GetInstance());
    Build<CStallInfoDlg>(CStallInfoDlg::GetInstance());
    Build<CCallboardDlg>(CCallboardDlg::GetInstance());
    Build<CNUIRewardTaskDlg>(CNUIRewardTaskDlg::GetInstance());
    Build<CNUIFactionPasswdDlg>(CNUIFactionPasswdDlg::GetInstance());
    Build<CNUICreateFaction>(CNUICreateFaction::GetInstance());
    Build<CNUIListFaction>(CNUIListFaction::GetInstance());
    Build<CNUITaskCue>(CNUITaskCue::GetInstance());
    Build<CNUITxtLook>(CNUITxtLook::GetInstance());
    Build<CNUIPeopleRewardSortDlg>(CNUIPeopleRewardSortDlg::GetInstance());
    Build<CNUIPaiHangRenWuPaiHangDlg>(CNUIPaiHangRenWuPaiHangDlg::GetInstance());
    Build<CNUIPaiHangRenWuLingQuDlg>(CNUIPaiHangRenWuLingQuDlg::GetInstance());
    Build<CNUIHuodongPaihang>(CNUIHuodongPaihang::GetInstance());
    Build<CNUISuicide>(CNUISuicide::GetInstance());
    Build<CNUIExitCountdown>(CNUIExitCountdown::GetInstance());
    Build<CUIStimulate>(CUIStimulate::GetInstance());
    Build<CNUIGameshop>(CNUIGameshop::GetInstance());
    Build<CNUIChangeGold>(CNUIChangeGold::GetInstance());
    Build<CNUIListConfirm>(CNUIListConfirm::GetInstance());
    Build<CUIPopMessageWin>(CUIPopMessageWin::GetInstance());
    Build<CUIAdvertisement>(CUIAdvertisement::GetInstance());
    Build<CNUISoftKeyboard>(CNUISoftKeyboard::GetSoftKeyboard());
    Build<CNUIHorsePack>(CNUIHorsePack::GetInstance());
    Build<CUIEnterStoragePinDlg>(CUIEnterStoragePinDlg::GetInstance());
    Build<CUISettingPWDStoragePinDlg>(CUISettingPWDStoragePinDlg::GetInstance());
    Build<CUIShowClock>(CUIShowClock::GetInstance());
    Build<CNUIStallInput>(CNUIStallInput::GetInstance());
    Build<CNUIProclaimBar>(CNUIProclaimBar::GetInstance());
    Build<CNUICorps>(CNUICorps::GetInstance());
    Build<CNUIInputBox>(CNUIInputBox::GetInstance());
    Build<CNUICompetition>(CNUICompetition::GetInstance());
    Build<CNUIPKState>(CNUIPKState::GetInstance());
    Build<CNUIPKRoomCreate>(CNUIPKRoomCreate::GetInstance());
    Build<CNUIPKPrepare>(CNUIPKPrepare::GetInstance());
    Build<CNUIHireling>(CNUIHireling::GetInstance());
    Build<CNUICityBattleInfo>(CNUICityBattleInfo::GetInstance());
    Build<CNUIProposeDlg>(CNUIProposeDlg::GetInstance());
    Build<CNUIBirthdayInput>(CNUIBirthdayInput::GetInstance());
    Build<CNUIProposeReply>(CNUIProposeReply::GetInstance());
    Build<CNUITally>(CNUITally::GetInstance());
    Build<CPublicMessageDlg>(CPublicMessageDlg::GetInstance());
    Build<CNUITreasureBoxDlg>(CNUITreasureBoxDlg::GetInstance());
    Build<CNUIEquipForgeGroup>(CNUIEquipForgeGroup::GetInstance());
    Build<CPresentMng>(CPresentMng::GetInstance());
    Build<CNUITurnTable>(CNUITurnTable::GetInstance());
    Build<CNUIConSolBookDlg>(CNUIConSolBookDlg::GetInstance());
    Build<CNUIItemEx>(CNUIItemEx::GetInstance());
    Build<CNUIFuWenGroup>(CNUIFuWenGroup::GetInstance());
    Build<CNUIFaBaoDlg>(CNUIFaBaoDlg::GetInstance());
    Build<CNUIJiangHunUpdateLevelDlg>(CNUIJiangHunUpdateLevelDlg::GetInstance());
    Build<CWeiXinSaoMaTabDlg>(CWeiXinSaoMaTabDlg::GetInstance());
    Build<CNUISoldierIntensify>(CNUISoldierIntensify::GetInstance());
    Build<CNUISoldEffectInherit>(CNUISoldEffectInherit::GetInstance());
    Build<CNUIRechargeActivity>(CNUIRechargeActivity::GetInstance());
    Build<CStarPlateDlg>(CStarPlateDlg::GetInstance());
    Build<CLookStarDlg>(CLookStarDlg::GetInstance());
    Build<CNUIKeenMouse>(CNUIKeenMouse::GetInstance());
    Build<CNUIPropPickUp>(CNUIPropPickUp::GetInstance());
    Build<CNUIGuide>(CNUIGuide::GetGuide());
}

CGameDialogs::~CGameDialogs()
{
    for (auto it = m_Built.rbegin(); it != m_Built.rend(); ++it) it->destroy(it->object);
}
