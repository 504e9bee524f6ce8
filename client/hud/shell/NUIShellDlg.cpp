#include "client/hud/shell/NUIShellDlg.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <new>
#include <vector>

#include "client/common/ChatSaveMng.h"
#include "client/common/CtrlMessageBoxMessage.h"
#include "client/common/NUIGuide.h"
#include "client/common/NUIHelp.h"
#include "client/common/RadarSaveIni.h"
#include "client/common/TableLookups.h"
#include "client/common/WindowIni.h"
#include "client/hud/map/NUIBigRaderMap.h"
#include "client/hud/map/NUIProclaimBar.h"
#include "client/hud/map/NUIPushpinList.h"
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
#include "client/hud/quickbar/OpenSystemButtons.h"
#include "client/hud/quickbar/ShortcutBindings.h"
#include "client/hud/quickbar/UIShowClock.h"
#include "client/hud/shell/NamePlatePictures.h"
#include "client/hud/shell/UILayoutSections.h"
#include "client/hud/shell/UserFilePath.h"
#include "client/hud/system/NUIControl.h"
#include "client/hud/system/NUICredit.h"
#include "client/hud/system/NUIExitCountdown.h"
#include "client/hud/system/NUIInputBox.h"
#include "client/hud/system/NUIOptionWnd.h"
#include "client/hud/system/NUISoftKeyboard.h"
#include "client/hud/system/NUISystemMenu.h"
#include "client/hud/system/VideoMemory.h"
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
#include "client/items/bag/InputNumDlg.h"
#include "client/items/bag/NUIEquip.h"
#include "client/items/bag/NUIHorsePack.h"
#include "client/items/bag/NUIItem.h"
#include "client/items/bag/NUIItemEx.h"
#include "client/items/bag/UIEnterStoragePinDlg.h"
#include "client/items/bag/UISettingPWDStoragePinDlg.h"
#include "client/items/boards/CallboardDlg.h"
#include "client/items/boards/NUIHuangBang.h"
#include "client/items/boards/NUIHuodongPaihang.h"
#include "client/items/boards/NUIPaiHangRenWuLingQuDlg.h"
#include "client/items/boards/NUIPaiHangRenWuPaiHangDlg.h"
#include "client/items/boards/NUIPeopleRewardSortDlg.h"
#include "client/items/boards/NUIRewardTaskDlg.h"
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
#include "client/modules/NUILoadingDlg.h"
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
#include "objects/playerdata/PlayerData.h"
#include "quillet/Convert.h"
#include "quillet/TextRes.h"
#include "system/config/SystemConfig.h"
#include "system/core/ModuleMng.h"
#include "system/core/SysGlobals.h"
#include "system/env/FakeHDRRender.h"
#include "system/scene/ClientSceneMng.h"
#include "system/sound/BackgroundMusic.h"
#include "system/sound/LoudSpeakerMng.h"
#include "system/sound/PlaySoundInUI.h"
#include "ui/core/CursorManager.h"
#include "ui/core/MainMenuData.h"
#include "ui/core/MouseInput.h"
#include "ui/core/UICore.h"
#include "ui/core/UIWndBase.h"
#include "ui/core/UIWndDialog.h"
#include "ui/render/2DBillboardMng.h"
#include "ui/text/UIMessageBallMng.h"
#include "ui/text/UIMessageBoxDlg.h"
#include "vantor/Vantor.h"
#include "vantor/VantorConfig.h"

namespace
{
constexpr uint32_t kLowVideoMemoryText = 34975;
constexpr DWORD kLeaveSound = 595;
constexpr uint32_t kNotLeaderText = 15375;
constexpr uint32_t kTeamFullText = 15373;
constexpr uint32_t kTaskTeamAskText = 34972;
constexpr uint32_t kTaskTeamAskText2 = 34999;
constexpr uint32_t kOtherServerText = 35691;

// A numbered text as a message ball (type 0, no command); an empty text shows nothing.
void ShowShellMsgBall(uint32_t textId)
{
    const char16_t* text = Quillet_GetStringW(textId);
    CUIMessageBallMng* balls = CUIMessageBallMng::s_pMsgBallDlg;
    if (!text || !*text || !balls) return;
    balls->AddMsgBall(text, 0, 0xFFFFFFFFu, nullptr, -1);
}

// Deletes every '*' of the text, in one pass.
void DeleteStars(std::u16string& text)
{
    size_t kept = 0;
    for (char16_t c : text)
        if (c != u'*') text[kept++] = c;
    text.resize(kept);
}

std::u16string WideFromMbcs(const char* text, std::vector<char16_t>& work)
{
    std::fill(work.begin(), work.end(), u'\0');
    Quillet_MbcsToWcs(text, work.data(), static_cast<uint32_t>(work.size()));
    work.back() = 0;
    return std::u16string(work.data());
}

// The name-plate manager's drawing flag (Render draws nothing while it is 0).
void SetNamePlateDrawing(int on)
{
    if (auto* plates = dynamic_cast<C2DBillboardMng*>(C2DBillboardMngBase::GetInstance()))
        plates->SetBillboardMngState(on);
}

// True when the video memory is too small for the configured window size.
bool IsVideoMemoryLow(DWORD megabytes, int width, int height)
{
    return (megabytes < 20 && (width > 800 || height > 600)) || (megabytes < 40 && (width > 1024 || height > 768));
}
}  // namespace

CNUIShellDlg::~CNUIShellDlg()
{
    if (g_pChatSaveMng) g_pChatSaveMng->Clear();
    if (m_bAdded)
        if (CUICore* core = CUICore::GetUICore()) core->DelTask(this);
    m_bInGame = 0;
}

void CNUIShellDlg::uicore_task()
{
    CModuleMng* mng = CModuleMng::GetModuleMng();
    const CMouseInput* mouse = CMouseInput::GetStaticMouseInput();
    if (mng && g_bGameActive && !(mouse && mouse->IsOptSetting()) && (mng->GetKBMng()->GetKeyState(27) & 0xF0))
        CloseAllDialogs(0);
    // The Escape that cancels the exit countdown stays with the countdown's modal window and
    // never reaches the Escape shortcut, so its report must not outlive its frame and swallow
    // the next Escape.
    if (CNUIExitCountdown* countdown = CNUIExitCountdown::GetInstance()) countdown->TakeCancelled(1);
    if (CNUITeamAsk* ask = CNUITeamAsk::GetInstance()) ask->FrameLogic();
}

void CNUIShellDlg::SetAccountName(const char16_t* name)
{
    if (!name) return;
    int i = 0;
    for (; i + 1 < kAccountNameUnits && name[i]; ++i) m_szAccountName[i] = name[i];
    std::fill(m_szAccountName + i, m_szAccountName + kAccountNameUnits, u'\0');
}

void CNUIShellDlg::SetServerNames(const char* server, const char* area)
{
    if (!server || !area) return;
    if (!m_ServerName.empty() && !m_AreaName.empty()) return;
    const size_t longer = std::max(std::strlen(server), std::strlen(area));
    std::vector<char16_t> work(longer * 2 + 2);
    m_ServerName = WideFromMbcs(server, work);
    m_AreaName = WideFromMbcs(area, work);
    DeleteStars(m_ServerName);
    DeleteStars(m_AreaName);
}

uint32_t CNUIShellDlg::ResultMsgTextID(uint16_t code)
{
    static constexpr uint32_t kTexts[] = {0,     26732, 26733, 15317, 26734, 26735,
                                          26736, 26737, 26738, 35288, 35289, 35290};
    return code < std::size(kTexts) ? kTexts[code] : 0;
}

void CNUIShellDlg::ShowResultMsg(uint16_t code)
{
    const uint32_t textId = ResultMsgTextID(code);
    if (code == 7 || code == 8)
    {
        // The player's own trade request is answered: its slot is free again.
        if (CNUITeamAsk* ask = CNUITeamAsk::GetInstance())
            ask->ClearSentRequest(2);
        else if (CPlayerData* data = CPlayerData::GetPlayerData())
            data->GetSentApply(2)->Cleanup();
    }
    if (textId) ShowShellMsgBall(textId);
}

void CNUIShellDlg::ApplyToPlayer(unsigned id1, int id2, int kind, const char16_t* name)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (kind == 0)
    {
        const CNUITeammate* team = CNUITeammate::GetInstance();
        if (team && team->GetMemberCount() > 0)
        {
            if (!team->IsLeader())
            {
                ShowShellMsgBall(kNotLeaderText);
                return;
            }
            if (team->IsTeamFull())
            {
                ShowShellMsgBall(kTeamFullText);
                return;
            }
        }
        const CNUITaskList* tasks = CNUITaskList::GetInstance();
        if (tasks && tasks->HasRecord(2, 1))
        {
            m_dwPendingApplyId1 = id1;
            m_dwPendingApplyId2 = static_cast<uint32_t>(id2);
            m_dwPendingApplyKind = 0;
            m_PendingApplyName = name ? name : u"";
            std::u16string text;
            if (const char16_t* first = Quillet_GetStringW(kTaskTeamAskText)) text = first;
            text += u"\r\n";
            if (const char16_t* second = Quillet_GetStringW(kTaskTeamAskText2)) text += second;
            CUIMessageBoxDlg* boxes = CUIMessageBoxDlg::GetMessageBoxDlg();
            CUICtrlMessageBox* box = boxes ? boxes->MessageBoxA(id1, nullptr, text.c_str(), nullptr, 0) : nullptr;
            if (box)
            {
                SetMsgBoxOKCallback(box, this, &CNUIShellDlg::SendPendingApply);
                SetMsgBoxCancelCallback(box, nullptr, nullptr);
                return;
            }
        }
    }
    else if (kind == 3 || kind == 4)
    {
        const CNUIChatDlgMng* chat = CNUIChatDlgMng::GetInstance();
        if (chat && chat->IsOtherServerID(id1))
        {
            const char16_t* format = Quillet_GetStringW(kOtherServerText);
            std::u16string text = format ? format : u"";
            const size_t at = text.find(u"&001");
            if (at != std::u16string::npos) text.replace(at, 4, name ? name : u"");
            if (CUIMessageBallMng* balls = CUIMessageBallMng::s_pMsgBallDlg)
                balls->AddMsgBall(text.c_str(), 0, 0xFFFFFFFFu, nullptr, -1);
            return;
        }
    }
    if (data) data->SentApplyToOther(id1, static_cast<DWORD>(id2), kind, name);
}

void CNUIShellDlg::SendPendingApply()
{
    if (CPlayerData* data = CPlayerData::GetPlayerData())
        data->SentApplyToOther(m_dwPendingApplyId1, m_dwPendingApplyId2, static_cast<int>(m_dwPendingApplyKind),
                               m_PendingApplyName.c_str());
}

void CNUIShellDlg::SetMsgBoxOKCallback(CUICtrlMessageBox* box, CNUIShellDlg* object, void (CNUIShellDlg::*func)())
{
    if (!box) return;
    box->ClearOnOKFunction();
    if (object && func) box->SetOnOKFunction(new (std::nothrow) CCtrlMessageBoxMessage_0<CNUIShellDlg>(object, func));
}

void CNUIShellDlg::SetMsgBoxCancelCallback(CUICtrlMessageBox* box, CNUIShellDlg* object, void (CNUIShellDlg::*func)())
{
    if (!box) return;
    box->ClearOnCancelFunction();
    if (object && func)
        box->SetOnCancelFunction(new (std::nothrow) CCtrlMessageBoxMessage_0<CNUIShellDlg>(object, func));
}

void CNUIShellDlg::RequestStartupPanels()
{
    if (m_bStartupRequested) return;
    if (CNUIEquip* equip = CNUIEquip::GetInstance()) equip->CreateAll();
    if (CPlayerData* data = CPlayerData::GetPlayerData())
    {
        for (int panel : {1, 16, 17, 18}) data->SendAskSafeDepotNumToServer(panel);
        static constexpr int kStartupPanels[] = {1,  16, 17, 18, 0,  2,  13, 12, 4,  66, 3,  9,  19,
                                                 20, 21, 22, 25, 26, 27, 28, 29, 30, 32, 33, 36, 35,
                                                 34, 31, 37, 38, 39, 40, 41, 47, 49, 50, 51};
        for (int panel : kStartupPanels) data->OpenPanel(panel);
        data->QueryCooldownItem();
    }
    if (CNUILeaveWord* leaveWord = CNUILeaveWord::GetInstance()) leaveWord->Create();
    m_bStartupRequested = 1;
}

namespace
{
template <class T>
void ShowHud(T* dlg)
{
    if (dlg) dlg->ShowWindow(1);
}

// The section of the user file that keeps the camera of the character chosen at character
// select: its name in 8-bit text. Empty without menu data or a chosen character.
std::string ChosenCharacterSection()
{
    const CMainMenuData* data = CMainMenuData::GetMenuData();
    const int role = g_CfgMirvane.m_UI.CurrentRole;
    if (!data || role < 0 || role >= CMainMenuData::kCharacterSlots) return {};
    constexpr size_t kNameOffset = 2;
    constexpr size_t kNameChars = 20;
    char16_t name[kNameChars + 1] = {};
    std::memcpy(name, data->m_Characters[role].Record + kNameOffset, kNameChars * sizeof(char16_t));
    char text[2 * kNameChars + 1] = {};
    Quillet_WcsToMbcs(name, text);
    return text;
}

void LoadUserConfig(const std::string& file)
{
    if (file.empty()) return;
    const std::string section = ChosenCharacterSection();
    g_CfgMirvane.LoadFromUserFile(file.c_str(), section.empty() ? nullptr : section.c_str());
}

void SaveUserConfig(const std::string& file)
{
    if (file.empty()) return;
    const std::string section = ChosenCharacterSection();
    g_CfgMirvane.SaveToUserFile(file.c_str(), section.empty() ? nullptr : section.c_str());
}

// The options window's gamma control takes the configured gamma; without it the post-effect
// renderer of the scenes does.
void ApplyConfiguredGamma()
{
    const float gamma = g_CfgMirvane.m_Graphic.r_Gamma;
    if (CNUIOptionWnd* options = CNUIOptionWnd::GetInstance())
    {
        options->m_AVPage.GetGammaControl().SetGamma(gamma);
        return;
    }
    if (auto* scenes = dynamic_cast<CClientSceneMng*>(CSceneMng::GetSceneMng()))
        if (CFakeHDRRender* post = scenes->GetFakeHDRRender()) post->SetLighteness(gamma);
}

// Each game dialog creates itself from its layout, in the order the later ones rely on.
void CreateGameDialogs(CUICtrlMessageBox& msgBox)
{
    if (CNUITeamAsk* ask = CNUITeamAsk::GetInstance()) ask->InitDialog();
    if (CNUITeamCtrl* teamName = CNUITeamCtrl::GetInstance()) teamName->InitDialog();
    if (CNUITeammate* team = CNUITeammate::GetInstance()) team->InitDialog();
    if (CNUILeaveWord* leaveWord = CNUILeaveWord::GetInstance()) leaveWord->Create();
    if (CNUIRadar* radar = CNUIRadar::GetInstance()) radar->InitDialog();
    if (CNUISystemMenu* menu = CNUISystemMenu::GetSystemMenu()) menu->Create();
    if (CNUIItem* bag = CNUIItem::GetInstance()) bag->Create();
    if (CInputNumDlg* input = CInputNumDlg::GetInstance()) input->Create();
    if (CNUISkill* skill = CNUISkill::GetInstance()) skill->Create();
    if (CNUISkillEx* skillEx = CNUISkillEx::GetInstance()) skillEx->Create();
    if (CNUIEquip* equip = CNUIEquip::GetInstance()) equip->CreateAll();
    if (CNUIAttribute* attribute = CNUIAttribute::GetInstance()) attribute->Create();
    if (CNUIPlayerState* state = CNUIPlayerState::GetInstance()) state->Create();
    if (CNUIChatDlgMng* chat = CNUIChatDlgMng::GetInstance()) chat->Create();
    if (CChatRoomDlg* rooms = CChatRoomDlg::GetInstance()) rooms->Create();
    if (CNUIOtherPlayerMng* other = CNUIOtherPlayerMng::GetInstance()) other->Create();
    if (CNUITaskList* tasks = CNUITaskList::GetInstance()) tasks->Create();
    if (CNUIMakeFriendDlg* friends = CNUIMakeFriendDlg::GetInstance()) friends->Create();
    if (CNUIReLive* relive = CNUIReLive::GetReLive()) relive->InitDialog();
    if (CNUIBigRaderMap* bigMap = CNUIBigRaderMap::GetBigMap()) bigMap->InitDialog();
    if (CNUIQuickBar* bar = CNUIQuickBar::GetInstance()) bar->InitDialog();
    if (CNUIInlayDlg* inlay = CNUIInlayDlg::GetInstance()) inlay->Create();
    if (CNUILookChat* look = CNUILookChat::GetInstance()) look->Create();
    if (CNUIPlayerAbnormityDlg* abnormity = CNUIPlayerAbnormityDlg::GetInstance()) abnormity->Create();
    if (CNUICompoundDlg* compound = CNUICompoundDlg::GetInstance()) compound->Create();
    if (CNUIHuangBang* ranking = CNUIHuangBang::GetInstance()) ranking->Create();
    if (CNUIHCEducate* educate = CNUIHCEducate::GetInstance()) educate->Create();
    if (CNpcChatDlg* npcChat = CNpcChatDlg::GetNpcChatDlg()) npcChat->InitDialog();
    if (CPlayerChatDlg* playerChat = CPlayerChatDlg::GetInstance()) playerChat->InitDialog();
    if (CNpcTradeDlg* npcTrade = CNpcTradeDlg::GetInstance()) npcTrade->InitDialog();
    if (CNpcTradeBlacksmithDlg* blacksmith = CNpcTradeBlacksmithDlg::GetInstance()) blacksmith->InitDialog();
    if (CDepotDlg* depot = CDepotDlg::GetInstance()) depot->InitDialog();
    if (CStallPrepareDlg* prepare = CStallPrepareDlg::GetInstance()) prepare->InitDialog();
    msgBox.InitMessageBox();
    if (CStallBuyItemsDlg* buy = CStallBuyItemsDlg::GetInstance()) buy->InitDialog();
    if (CPlayerTradeDlg* trade = CPlayerTradeDlg::GetInstance()) trade->InitDialog();
    if (CStallInfoDlg* info = CStallInfoDlg::GetInstance()) info->InitDialog();
    if (CCallboardDlg* board = CCallboardDlg::GetInstance()) board->InitDialog();
    if (CNUIRewardTaskDlg* reward = CNUIRewardTaskDlg::GetInstance()) reward->Create();
    if (CNUIFactionPasswdDlg* password = CNUIFactionPasswdDlg::GetInstance()) password->Create();
    if (CNUICreateFaction* create = CNUICreateFaction::GetInstance()) create->Create();
    if (CNUIListFaction* factions = CNUIListFaction::GetInstance()) factions->Create();
    if (CNUITaskCue* cue = CNUITaskCue::GetInstance()) cue->Create();
    if (CNUITxtLook* look = CNUITxtLook::GetInstance()) look->InitDialog();
    if (CNUIPeopleRewardSortDlg* sort = CNUIPeopleRewardSortDlg::GetInstance()) sort->Create();
    if (CNUIPaiHangRenWuPaiHangDlg* ranking = CNUIPaiHangRenWuPaiHangDlg::GetInstance()) ranking->Create();
    if (CNUIPaiHangRenWuLingQuDlg* award = CNUIPaiHangRenWuLingQuDlg::GetInstance()) award->Create();
    if (CNUIHuodongPaihang* activity = CNUIHuodongPaihang::GetInstance()) activity->Create();
    if (CNUISuicide* suicide = CNUISuicide::GetInstance()) suicide->Create();
    if (CNUIExitCountdown* countdown = CNUIExitCountdown::GetInstance()) countdown->Create();
    if (CUIStimulate* stimulate = CUIStimulate::GetInstance()) stimulate->Create();
    if (CNUIGameshop* shop = CNUIGameshop::GetInstance()) shop->Create();
    if (CNUIChangeGold* gold = CNUIChangeGold::GetInstance()) gold->Create();
    if (CNUIListConfirm* confirm = CNUIListConfirm::GetInstance()) confirm->Create();
    CUIPopMessageWin* popMessages = CUIPopMessageWin::GetInstance();
    if (popMessages) popMessages->Create();
    if (CUIAdvertisement* advert = CUIAdvertisement::GetInstance()) advert->Start();
    if (CNUISoftKeyboard* keyboard = CNUISoftKeyboard::GetSoftKeyboard()) keyboard->Create();
    if (CNUIHorsePack* horsePack = CNUIHorsePack::GetInstance()) horsePack->Create();
    if (popMessages) popMessages->ShowWindow(1);
    if (CUIEnterStoragePinDlg* pin = CUIEnterStoragePinDlg::GetInstance()) pin->Create();
    if (CUISettingPWDStoragePinDlg* pinSetting = CUISettingPWDStoragePinDlg::GetInstance()) pinSetting->Create();
    if (CUIShowClock* clock = CUIShowClock::GetInstance()) clock->SetRect();
    if (CNUIStallInput* stallInput = CNUIStallInput::GetInstance()) stallInput->Create();
    if (CNUIProclaimBar* proclaim = CNUIProclaimBar::GetInstance()) proclaim->Create();
    if (CNUICorps* corps = CNUICorps::GetInstance()) corps->Create();
    if (CNUIInputBox* inputBox = CNUIInputBox::GetInstance()) inputBox->Create();
    if (CNUICompetition* competition = CNUICompetition::GetInstance()) competition->InitDialog();
    if (CNUIPKState* pkState = CNUIPKState::GetInstance()) pkState->Create();
    if (CNUIPKRoomCreate* roomCreate = CNUIPKRoomCreate::GetInstance()) roomCreate->InitDialog();
    if (CNUIPKPrepare* prepare = CNUIPKPrepare::GetInstance()) prepare->InitDialog();
    if (CNUIHireling* hireling = CNUIHireling::GetInstance()) hireling->Create();
    if (CNUICityBattleInfo* cityBattle = CNUICityBattleInfo::GetInstance()) cityBattle->Create();
    if (CNUIProposeDlg* propose = CNUIProposeDlg::GetInstance()) propose->Create();
    if (CNUIBirthdayInput* birthday = CNUIBirthdayInput::GetInstance()) birthday->Create();
    if (CNUIProposeReply* reply = CNUIProposeReply::GetInstance()) reply->Create();
    if (CNUITally* tally = CNUITally::GetInstance()) tally->Create();
    if (CPublicMessageDlg* publicMessages = CPublicMessageDlg::GetInstance()) publicMessages->Create();
    if (CNUITreasureBoxDlg* treasure = CNUITreasureBoxDlg::GetInstance()) treasure->InitDialog(0);
    if (CNUIEquipForgeGroup* forge = CNUIEquipForgeGroup::GetInstance()) forge->Create();
    if (CNUITurnTable* turnTable = CNUITurnTable::GetInstance()) turnTable->InitDialog();
    if (CNUIConSolBookDlg* book = CNUIConSolBookDlg::GetInstance()) book->Create();
    if (CNUIItemEx* bagEx = CNUIItemEx::GetInstance()) bagEx->Create();
    if (CNUIFuWenGroup* runes = CNUIFuWenGroup::GetInstance()) runes->Create();
    if (CNUIFaBaoDlg* magic = CNUIFaBaoDlg::GetInstance()) magic->Create();
    if (CNUIJiangHunUpdateLevelDlg* soul = CNUIJiangHunUpdateLevelDlg::GetInstance()) soul->Create();
    if (CWeiXinSaoMaTabDlg* scanCode = CWeiXinSaoMaTabDlg::GetInstance()) scanCode->Create();
    if (CNUISoldierIntensify* intensify = CNUISoldierIntensify::GetInstance()) intensify->Create();
    if (CNUISoldEffectInherit* inherit = CNUISoldEffectInherit::GetInstance()) inherit->Create();
    if (CNUIRechargeActivity* recharge = CNUIRechargeActivity::GetInstance()) recharge->Create();
    if (CStarPlateDlg* plate = CStarPlateDlg::GetInstance()) plate->InitDialog();
    if (CLookStarDlg* look = CLookStarDlg::GetInstance()) look->Create();
    if (g_pOpenSystemButtons) g_pOpenSystemButtons->BuildSlots();
    if (CNUIQuickBar::GetInstance())
    {
        RefreshSystemKeyTexts();
        ApplyRestrictedMode();
    }
    if (CNUIMakeFriendDlg* friends = CNUIMakeFriendDlg::GetInstance()) friends->RefreshButtonTips();
}
}  // namespace

void CNUIShellDlg::ShowHudDialogs()
{
    ShowHud(CUIPopMessageWin::GetInstance());
    CNUIQuickBar* bar = CNUIQuickBar::GetInstance();
    ShowHud(bar);
    if (bar) bar->GetOpenSystem().ShowWindow(1);
    ShowHud(CNUIPlayerState::GetInstance());
    if (CNUIChatDlgMng* chat = CNUIChatDlgMng::GetInstance())
    {
        chat->ShowWindow(1);
        chat->ShowInput(0);
        chat->GetChatList().ShowWindow(1);
    }
    ShowHud(CNUIRadar::GetInstance());
    ShowHud(CNUITeammate::GetInstance());
    ShowHud(CNUIPlayerAbnormityDlg::GetInstance());
    ShowHud(CPublicMessageDlg::GetInstance());
    if (CNUIHireling* hireling = CNUIHireling::GetInstance(); hireling && hireling->HasHireling())
        hireling->ShowWindow(1);
    UINT width = 0;
    if (CModuleMng* mng = CModuleMng::GetModuleMng())
        width = mng->GetWinCx();
    else
        width = static_cast<UINT>(Vantor_GetWinCxByRes(g_CfgMirvane.m_VantorCfg.eResolution));
    if (width == 800)
    {
        ShowHud(CQuickBarUpWin::GetInstance());
    }
    else
    {
        ShowHud(CQuickBarLeftWin::GetInstance());
        ShowHud(CQuickBarRightWin::GetInstance());
    }
}

void CNUIShellDlg::BackupAndCloseWindows()
{
    CUICore* core = CUICore::GetUICore();
    if (!core) return;
    const int count = core->BackCurOpenWnd(m_pOpenWindows, kOpenWindowSlots);
    m_dwOpenWindowCount = static_cast<uint32_t>(count < 0 ? 0 : count);
    core->CloseAllWindow();
}

void CNUIShellDlg::ClearBackedUpWindows()
{
    for (uint32_t i = 0; i < m_dwOpenWindowCount; ++i)
        if (auto* dialog = dynamic_cast<CUIWndDialog*>(m_pOpenWindows[i])) dialog->ClealLogicData();
}

int CNUIShellDlg::LoadUILayout()
{
    // 1. In the game: the scene sounds and the per-frame task.
    m_bStartupRequested = 0;
    m_bInGame = 1;
    if (CLoudSpeakerMng* speakers = g_SysGobals.pLoudSpeakerMng) speakers->SetInSceneFlag(1);
    if (CUICore* core = CUICore::GetUICore()) core->AddTask(this);
    // The game's keys, also when the quick bar's layout leaves it unbuilt.
    BindShortcutFunctions();

    // 2. Too little video memory for the window size.
    const DWORD megabytes = GetVideoMemoryMB();
    const ENUM_VANTOR_RESOLUTION resolution = Vantor_GetCfg()->eResolution;
    if (IsVideoMemoryLow(megabytes, Vantor_GetWinCxByRes(resolution), Vantor_GetWinCyByRes(resolution)))
        ShowShellMsgBall(kLowVideoMemoryText);

    // 3. The target-health window, the name plates and the ground items' layer.
    if (CNUIKeenMouse* keen = CNUIKeenMouse::GetInstance()) keen->Create();
    SetNamePlateDrawing(1);
    if (CNUIPropPickUp* pickUp = CNUIPropPickUp::GetInstance()) pickUp->Open();

    // 4. The user's configuration.
    LoadUserConfig(UserFilePath("User", GetUserName(), ".cfg"));

    // 5. A later entry: the standing HUD again.
    if (m_bCreated)
    {
        ShowHudDialogs();
        ClearBackedUpWindows();
        return 1;
    }

    // 6.-9. The first entry builds every dialog, the name-plate pictures and the gamma.
    CreateGameDialogs(m_MsgBox);
    LoadNamePlatePictures();
    ApplyConfiguredGamma();
    m_bCreated = 1;
    // The chat input waits for Enter from the first entry on, as on every later one: shown, it
    // would keep the keyboard and the game's keys would be typed into it.
    if (CNUIChatDlgMng* chat = CNUIChatDlgMng::GetInstance()) chat->ShowInput(0);

    // 10. The dialogs' places, when the file was written at this resolution.
    if (g_WindowIni.Open() == static_cast<int32_t>(g_CfgMirvane.m_VantorCfg.eResolution))
    {
        size_t count = 0;
        const SUILayoutSection* sections = GetUILayoutSections(count);
        LoadUILayoutSections(g_WindowIni, sections, count);
    }
    // 11. The radar's zoom.
    g_RadarSaveIni.Open();
    if (CNUIRadar* radar = CNUIRadar::GetInstance())
        if (const int32_t* zoom = g_RadarSaveIni.LoadZoom("RadarSave")) radar->RestoreZoom(*zoom);
    return 1;
}

void CNUIShellDlg::SaveUILayoutAndClose()
{
    // 1.-5. The per-user files.
    m_bStartupRequested = 0;
    if (CStateTab* states = CStateTab::GetInstance()) states->SetGradeOrder(-1);
    if (const CNUIRadar* radar = CNUIRadar::GetInstance())
    {
        g_RadarSaveIni.SaveInt("RadarSave", "zoom", radar->GetSavedZoom());
        g_RadarSaveIni.SaveInt("RadarSave", "exist", 1);
    }
    if (CNUITaskList* tasks = CNUITaskList::GetInstance()) tasks->SaveTrackSwitches();
    g_WindowIni.HoldWrites();
    g_WindowIni.SaveInt("Configuration", "resolution", static_cast<int>(g_CfgMirvane.m_VantorCfg.eResolution));
    size_t count = 0;
    const SUILayoutSection* sections = GetUILayoutSections(count);
    SaveUILayoutSections(g_WindowIni, sections, count);
    g_WindowIni.Flush();
    SaveUserConfig(UserFilePath("User", GetUserName(), ".cfg"));

    // 6. Every window closed, the open ones remembered.
    BackupAndCloseWindows();

    // 7. The game data of the dialogs.
    if (CNUIPaiHangRenWuLingQuDlg* award = CNUIPaiHangRenWuLingQuDlg::GetInstance()) award->ClearData();
    if (CNUITaskList* tasks = CNUITaskList::GetInstance()) tasks->ClealLogicData();
    if (CNUIKeenMouse* keen = CNUIKeenMouse::GetInstance()) keen->Close();
    if (CNUILeaveWord* leaveWord = CNUILeaveWord::GetInstance()) leaveWord->ClearData();
    if (CNUIPropPickUp* pickUp = CNUIPropPickUp::GetInstance()) pickUp->Close();
    if (CNUIPlayerAbnormityDlg* abnormity = CNUIPlayerAbnormityDlg::GetInstance()) abnormity->ClearData();
    if (CPlayerTradeDlg* trade = CPlayerTradeDlg::GetInstance()) trade->ClealLogicData();
    if (CStallBuyItemsDlg* buy = CStallBuyItemsDlg::GetInstance()) buy->ClealLogicData();
    if (CStallPrepareDlg* prepare = CStallPrepareDlg::GetInstance()) prepare->ClealLogicData();
    if (CDepotDlg* depot = CDepotDlg::GetInstance()) depot->ClealLogicData();
    if (CNUICreateFaction* create = CNUICreateFaction::GetInstance()) create->ClealLogicData();
    if (CNUITaskCue* cue = CNUITaskCue::GetInstance()) cue->ClealLogicData();
    if (CNUIEquip* equip = CNUIEquip::GetInstance()) equip->Destroy();
    if (CNUIGuide* guide = CNUIGuide::GetGuide()) guide->ResetCounters();
    if (CNUIAttribute* attribute = CNUIAttribute::GetInstance()) attribute->ClearData();
    if (CNUISkillEx* skillEx = CNUISkillEx::GetInstance()) skillEx->MouseOut();
    if (CUISettingPWDStoragePinDlg* pinSetting = CUISettingPWDStoragePinDlg::GetInstance()) pinSetting->ResetMode();

    // 8. Name plates, the stimulation display, sounds and the cursor.
    SetNamePlateDrawing(0);
    if (CUIStimulate* stimulate = CUIStimulate::GetInstance()) stimulate->Close();
    PlaySoundInUI(kLeaveSound, 1, SORREL_PLAYMODE_ONCE);
    StopSenceMusic(1);
    if (CLoudSpeakerMng* speakers = g_SysGobals.pLoudSpeakerMng)
    {
        speakers->StopWeatherLogic();
        speakers->SetInSceneFlag(0);
    }
    if (CCursorManager* cursors = CCursorManager::GetCursorManager()) cursors->SetCurrentCursor(CURSOR_NORMAL);

    // 9. Chat history, markers and the rest of the game data.
    if (g_pChatSaveMng) g_pChatSaveMng->Clear();
    if (CNUIPushpinList* pushpins = CNUIPushpinList::GetInstance()) pushpins->Clear();
    if (CNUICorps* corps = CNUICorps::GetInstance()) corps->ClearData();
    if (CNUIGameshop* shop = CNUIGameshop::GetInstance()) shop->ResetCreated();
    CNUIHireling* hireling = CNUIHireling::GetInstance();
    if (hireling) hireling->SetHasHireling(0);
    if (CNUIProposeReply* reply = CNUIProposeReply::GetInstance()) reply->ClearData();
    *GetOnlineTimeNoticeCell() = 0;
    if (CHousecarlDlg* housecarl = CHousecarlDlg::GetInstance()) housecarl->ClearData();
    if (hireling) hireling->ClearData();
    if (CNUIHCEducate* educate = CNUIHCEducate::GetInstance()) educate->ClearData();

    // 10.-11. The player's data, the task and the loading counters.
    if (CPlayerData* data = CPlayerData::GetPlayerData()) data->Cleanup();
    if (CUICore* core = CUICore::GetUICore()) core->DelTask(this);
    m_bInGame = 0;
    if (CNUILoadingDlg* loading = CNUILoadingDlg::GetLoadingDlg()) loading->ResetCount();
}

void ToggleHideControlPanel()
{
    BOOL& hide = g_CfgMirvane.m_UI.ui_HideControlPanel;
    hide = hide ? 0 : 1;
}

namespace
{
// Hides a dialog that exists and is shown; true when it did.
template <class T>
bool HideShown(T* dlg)
{
    if (!dlg || !dlg->IsShown()) return false;
    dlg->ShowWindow(0);
    return true;
}

void ClosePlayerDataPanels(std::initializer_list<int> panels)
{
    if (CPlayerData* data = CPlayerData::GetPlayerData())
        for (int panel : panels) data->ClosePanel(panel);
}
}  // namespace

int CloseOpenDialogs(int includeSystemMenu)
{
    if (!CNUIShellDlg::GetShellDlg()) return 0;
    int closed = 0;
    auto mark = [&closed](bool did)
    {
        if (did) closed = 1;
    };

    if (HideShown(CStallPrepareDlg::GetInstance()))
    {
        if (CStallRestoreDlg* restore = CStallRestoreDlg::GetInstance()) restore->ShowWindow(1);
        closed = 1;
    }
    if (HideShown(CNUIItem::GetInstance()))
    {
        ClosePlayerDataPanels({1, 16, 17, 18, 32, 2});
        closed = 1;
    }
    if (CNUIEquip* equip = CNUIEquip::GetInstance(); equip && equip->IsShown())
    {
        equip->Open(0);
        ClosePlayerDataPanels({3});
        closed = 1;
    }
    if (CNUIAttribute* attribute = CNUIAttribute::GetInstance(); attribute && attribute->IsShown())
    {
        attribute->Show(0);
        closed = 1;
    }
    if (CNUISkill* skill = CNUISkill::GetInstance(); skill && skill->IsShown())
    {
        skill->Show(0);
        ClosePlayerDataPanels({4});
        closed = 1;
    }
    if (CNpcChatDlg* npcChat = CNpcChatDlg::GetNpcChatDlg(); npcChat && npcChat->IsShown())
    {
        npcChat->SendEndInquiry();
        closed = 1;
    }
    CNUISystemMenu* menu = CNUISystemMenu::GetSystemMenu();
    if (includeSystemMenu && menu && menu->IsShown())
    {
        menu->ShowWindow(0);
        closed = 1;
    }
    CNUIControl* control = CNUIControl::GetControl();
    if (control && control->IsCurTabShown())
    {
        control->ShowPanel(0);
        closed = 1;
    }
    mark(HideShown(CNUITaskList::GetInstance()));
    mark(HideShown(CNUIPaiHangRenWuPaiHangDlg::GetInstance()));
    if (CNUIBigRaderMap* bigMap = CNUIBigRaderMap::GetBigMap(); bigMap && bigMap->IsShown())
    {
        if (CNUIRadar* radar = CNUIRadar::GetInstance()) radar->SetFold(1);
        bigMap->ShowWindow(0);
        closed = 1;
    }
    if (CStallInfoDlg* info = CStallInfoDlg::GetInstance(); info && info->IsShown())
    {
        SendStallInfoCloseMsg();
        closed = 1;
    }
    if (CStallBuyItemsDlg* buy = CStallBuyItemsDlg::GetInstance(); buy && buy->IsShown())
    {
        SendStallBuyCloseMsg();
        closed = 1;
    }
    mark(HideShown(CNUITeamAsk::GetInstance()));
    mark(HideShown(CNUIMakeFriendDlg::GetInstance()));
    CCallboardDlg* board = CCallboardDlg::GetInstance();
    if (board && board->IsActive())
    {
        SendCallboardCloseMsg();
        board->ShowOnFirstTab(0);
        closed = 1;
    }
    if (HideShown(CNUIRewardTaskDlg::GetInstance()))
    {
        if (board) SendCallboardCloseMsg();
        closed = 1;
    }
    if (HideShown(CNUIPeopleRewardSortDlg::GetInstance()))
    {
        SendCallboardCloseMsg();
        closed = 1;
    }
    mark(HideShown(CNUIPaiHangRenWuLingQuDlg::GetInstance()));
    mark(HideShown(CNUICorps::GetInstance()));
    mark(HideShown(CNUIListFaction::GetInstance()));
    if (CNUIOtherPlayerMng* other = CNUIOtherPlayerMng::GetInstance(); other && other->IsShown())
    {
        other->Show(0);
        closed = 1;
    }
    mark(HideShown(CNUICompoundDlg::GetInstance()));
    if (CNUIHuangBang* ranking = CNUIHuangBang::GetInstance(); ranking && ranking->IsShown())
    {
        ranking->SendEndInquiry();
        closed = 1;
    }
    mark(HideShown(CNUITxtLook::GetInstance()));
    mark(HideShown(CNUILeaveWord::GetInstance()));
    mark(HideShown(CNUIHelp::GetHelp()));
    mark(HideShown(CNUICredit::GetInstance()));
    mark(HideShown(CNUIGuide::GetGuide()));
    mark(HideShown(CNUISkillEx::GetInstance()));
    mark(HideShown(CNUIHorsePack::GetInstance()));
    mark(HideShown(CDepotDlg::GetInstance()));
    mark(HideShown(CUISettingPWDStoragePinDlg::GetInstance()));
    if (CNUIGameshop* shop = CNUIGameshop::GetInstance(); shop && shop->IsShown())
    {
        // An open purchase confirmation closes first, on its own, and does not count.
        if (!HideShown(CNUIListConfirm::GetInstance()))
        {
            shop->ShowWindow(0);
            closed = 1;
        }
    }
    if (CChatRoomDlg* rooms = CChatRoomDlg::GetInstance())
    {
        mark(HideShown(&rooms->GetCreateDlg()));
        mark(HideShown(&rooms->GetSetDlg()));
        mark(HideShown(&rooms->GetLookDlg()));
        if (rooms->IsOpen())
        {
            rooms->ShowWindow(0);
            closed = 1;
        }
    }
    mark(HideShown(CHousecarlDlg::GetInstance()));
    mark(HideShown(CNUIHCEducate::GetInstance()));
    CNUIEquipForgeGroup* forge = CNUIEquipForgeGroup::GetInstance();
    CNUIFuWenGroup* runes = CNUIFuWenGroup::GetInstance();
    if ((forge && forge->IsOpen()) || (runes && runes->IsOpen()))
    {
        if (forge) forge->Open(0);
        if (runes) runes->Open(0);
        ClosePlayerDataPanels({25, 26, 27, 28, 29});
        closed = 1;
    }
    if (CWeiXinSaoMaTabDlg* scanCode = CWeiXinSaoMaTabDlg::GetInstance(); scanCode && scanCode->IsShown())
    {
        if (forge) forge->Open(0);
        scanCode->ShowWindow(0);
        closed = 1;
    }
    mark(HideShown(CNUISoldEffectInherit::GetInstance()));
    if (CNUIRechargeActivity* recharge = CNUIRechargeActivity::GetInstance(); recharge && recharge->IsShown())
    {
        ClosePlayerDataPanels({79});
        recharge->ShowWindow(0);
        if (recharge->IsShown()) recharge->ShowWindow(0);
        closed = 1;
    }
    mark(HideShown(CStarPlateDlg::GetInstance()));
    mark(HideShown(CLookStarDlg::GetInstance()));
    mark(HideShown(CNUIConSolBookDlg::GetInstance()));
    mark(HideShown(CNUIItemEx::GetInstance()));
    mark(HideShown(CNUISoldierIntensify::GetInstance()));
    // The treasure box and the wheel close as their own buttons close them, with their questions.
    if (CNUITreasureBoxDlg* box = CNUITreasureBoxDlg::GetInstance()) mark(box->AskClose() != 0);
    if (CNUITurnTable* table = CNUITurnTable::GetInstance()) mark(table->AskClose() != 0);
    // The hall and the room close as their own close and leave buttons do; the city battle only hides.
    if (CNUICompetition* hall = CNUICompetition::GetInstance(); hall && hall->IsShown())
    {
        hall->OnChildClick(CNUICompetition::kClose);
        closed = 1;
    }
    if (CNUIPKPrepare* room = CNUIPKPrepare::GetInstance(); room && room->IsShown())
    {
        // Hidden at once: the held key would leave again each frame until the server answers.
        room->OnChildClick(CNUIPKPrepare::kLeaveRoom);
        room->ShowWindow(0);
        closed = 1;
    }
    mark(HideShown(CNUICityBattleInfo::GetInstance()));
    return closed;
}

int CloseAllDialogs(int includeSystemMenu)
{
    return CloseOpenDialogs(includeSystemMenu);
}
