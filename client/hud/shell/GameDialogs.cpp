#include "client/hud/GameDialogs.h"

#include "client/common/NUIGuide.h"
#include "client/hud/NUIBigRaderMap.h"
#include "client/hud/NUICityBattleInfo.h"
#include "client/hud/NUICompetition.h"
#include "client/hud/NUIExitCountdown.h"
#include "client/hud/NUIFaceTab.h"
#include "client/hud/NUIHireling.h"
#include "client/hud/NUIInputBox.h"
#include "client/hud/NUIKeenMouse.h"
#include "client/hud/NUIPKPrepare.h"
#include "client/hud/NUIPKRoomCreate.h"
#include "client/hud/NUIPKState.h"
#include "client/hud/NUIPlayerAbnormityDlg.h"
#include "client/hud/NUIPlayerState.h"
#include "client/hud/NUIProclaimBar.h"
#include "client/hud/NUIPropPickUp.h"
#include "client/hud/NUIQuickBar.h"
#include "client/hud/NUIRadar.h"
#include "client/hud/NUIReLive.h"
#include "client/hud/NUISkill.h"
#include "client/hud/NUISkillEx.h"
#include "client/hud/NUISkillTab.h"
#include "client/hud/NUISoftKeyboard.h"
#include "client/hud/NUISoldEffectInherit.h"
#include "client/hud/NUIStallInput.h"
#include "client/hud/NUISuicide.h"
#include "client/hud/NUISystemMenu.h"
#include "client/hud/NUITally.h"
#include "client/hud/NUITaskCue.h"
#include "client/hud/NUITaskList.h"
#include "client/hud/NUITeamAsk.h"
#include "client/hud/NUITeamCtrl.h"
#include "client/hud/NUITeammate.h"
#include "client/hud/NUITreasureBoxDlg.h"
#include "client/hud/NUITurnTable.h"
#include "client/hud/NUITxtLook.h"
#include "client/hud/UIEnterStoragePinDlg.h"
#include "client/hud/UIPopMessageWin.h"
#include "client/hud/UISettingPWDStoragePinDlg.h"
#include "client/hud/UIShowClock.h"
#include "client/hud/UIStimulate.h"
#include "client/items/CallboardDlg.h"
#include "client/items/DepotDlg.h"
#include "client/items/HorseEquip.h"
#include "client/items/InputNumDlg.h"
#include "client/items/LookStarDlg.h"
#include "client/items/NUIChangeGold.h"
#include "client/items/NUICompoundDlg.h"
#include "client/items/NUIConSolBookDlg.h"
#include "client/items/NUIEquip.h"
#include "client/items/NUIEquipForgeGroup.h"
#include "client/items/NUIFaBaoDlg.h"
#include "client/items/NUIFuWenGroup.h"
#include "client/items/NUIGameshop.h"
#include "client/items/NUIHorsePack.h"
#include "client/items/NUIHuangBang.h"
#include "client/items/NUIHuodongPaihang.h"
#include "client/items/NUIInlayDlg.h"
#include "client/items/NUIItem.h"
#include "client/items/NUIItemEx.h"
#include "client/items/NUIJiangHunUpdateLevelDlg.h"
#include "client/items/NUIListConfirm.h"
#include "client/items/NUIPaiHangRenWuLingQuDlg.h"
#include "client/items/NUIPaiHangRenWuPaiHangDlg.h"
#include "client/items/NUIPeopleRewardSortDlg.h"
#include "client/items/NUIRechargeActivity.h"
#include "client/items/NUIRewardTaskDlg.h"
#include "client/items/NUISoldierIntensify.h"
#include "client/items/NpcChatDlg.h"
#include "client/items/NpcTradeBlacksmithDlg.h"
#include "client/items/NpcTradeDlg.h"
#include "client/items/PlayerBingHunEquip.h"
#include "client/items/PlayerChatDlg.h"
#include "client/items/PlayerTradeDlg.h"
#include "client/items/PublicMessageDlg.h"
#include "client/items/StallBuyItemsDlg.h"
#include "client/items/StallInfoDlg.h"
#include "client/items/StallPrepareDlg.h"
#include "client/items/StallRestoreDlg.h"
#include "client/items/StarPlateDlg.h"
#include "client/items/UIAdvertisement.h"
#include "client/items/WeiXinSaoMaTabDlg.h"
#include "client/social/ChatRoomDlg.h"
#include "client/social/NUIAttribute.h"
#include "client/social/NUIBirthdayInput.h"
#include "client/social/NUICharDlg.h"
#include "client/social/NUICorps.h"
#include "client/social/NUICreateFaction.h"
#include "client/social/NUIFactionPasswdDlg.h"
#include "client/social/NUIHCEducate.h"
#include "client/social/NUILeaveWord.h"
#include "client/social/NUIListFaction.h"
#include "client/social/NUILookChat.h"
#include "client/social/NUIMakeFriendDlg.h"
#include "client/social/NUIOtherPlayerMng.h"
#include "client/social/NUIProposeDlg.h"
#include "client/social/NUIProposeReply.h"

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
