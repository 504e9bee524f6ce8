#pragma once
// CPlayerData: the local player's data (the last one constructed is s_pPlayerData; its
// destructor clears it). Only what the game objects call is here yet: the relive-effect
// request and the rolling messages; the player data's own code completes the class.

#include <cstdint>
#include <memory>
#include <vector>

#include "base/records/ChatLine.h"
#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerDataBase.h"
#include "objects/playerdata/PlayerDataStruct.h"

class CPlayerData : public CPlayerDataBase
{
public:
    CPlayerData();
    ~CPlayerData() override;

    static CPlayerData* s_pPlayerData;

    // The program's handler of the server messages the player data does not decode: the
    // message id, three words, the data and its length, and the game pack it came in (null
    // for a message made on the client).
    using MsgCallBack = int (*)(int msg, int p1, int p2, int p3, const void* data, int length, const void* pack);
    void SetMsgCallBackFunc(MsgCallBack callback) { m_pMsgCallBack = callback; }
    // Hands a server message to the message callback; 1 when none is installed.
    int OnMsgFormServer(int msg, int p1, int p2, int p3, const void* data, int length, const void* pack);
    // The same for a whole game pack: its id, three words and data; a pack shorter than its
    // header is not passed (1).
    int OnMsgFormServer(const void* pack, int length);

    // Shows a rolling message: a message code (-1 when the text is the whole message), the
    // text, its type, a value, a link text and its length. The last one is kept.
    void SetRollMessage(int code, const char16_t* text, int type = 0, int value = -1, const char16_t* link = nullptr,
                        int linkLength = 0);
    int GetRollMessageCount() const { return m_nRollMessages; }
    int GetLastRollCode() const { return m_nLastRollCode; }
    const char16_t* GetLastRollText() const { return m_pLastRollText; }

    // The units that attacked the local player.
    SBeAttackList& GetBeAttackList() { return m_BeAttackList; }

    // The rate the prices of the player's items are scaled by.
    float GetPriceRate() const { return m_fPriceRate; }
    void SetPriceRate(float rate) { m_fPriceRate = rate; }

    // Set when the local player should see the relive marker's first effect; the marker
    // clears it.
    int32_t m_bReliveEffectRequest = 0;

    // ==== Requests to the server and received item, skill and depot messages ====
    // (PlayerData_Request.cpp, PlayerData_Recv*.cpp)

    // Item and panel requests. Each goes out as one small pack through SYS_Message.
    void SendGetPDItemInfoMsgToServer(int panel, int all, int x, int y);
    void SendInitPlayerDataMsgToServer();
    // Sends the queued position changes (24 bytes an entry, at most 19 a pack) while the
    // position switch is on.
    void SendUpdatePDItemPosMsgToServer();
    void SetUpdatePDItemPosMsg(int on);
    void SendUsePDItemMsgToServer(const SPDItem* item);
    void SendInlayStoneToServer(const SPDItem* first, const SPDItem* second);
    void SendUniteItemToServer(const SPDItem* first, const SPDItem* second);
    void SendSplitItemToServer(const SPDItem* item, int panel, int x, int y, int count);
    void SendCompoundItemToServer();
    void SendShortCutPosToServer(const SPDItem* item, int flag);
    void SendItemActiveState(int kvid, int p1, int x, int y, int p2);
    void SendChangetemActiveState(const SPDItem* item);
    void SendSkillSwitchActiveState();
    void SendSellItemMsgToServer(int, int, int) {}

    // Depot and money.
    void SendTellerDepotMoneyMsgToServer(int flag, int amount);
    void SendCloseDepotMsgToServer();
    void SendDepotPasswordMsgToServer(int mode, const char* password, const char* newPassword);
    void SendAskSafeDepotNumToServer(int panel);

    // Player state and actions.
    void SendChangePlayerFightStateMsgToServer(int state);
    void SendChangePlayerPKSwitch(int value);
    void SendChangePlayerPKSwitch();
    void SendChangePlayerLieDownStateMsgToServer(int state);
    void SendChangePlayerRunStateMsgToServer(int state);
    void SendAllotAttribPointMsgToServer(int a, int b, int c, int d);
    void SendAddSkillStepMsgToServer(int slot, int step);
    void SendRelivePlayerToServer();
    void SendUpdateRelivePlayerToServer();
    void SendPlayerMiningCmdToServer(int id);
    void SendGetStallItemListToServer(int stallID);
    // Actions 190 to 210 leave as a player command (32) through the checker.
    void SendPlayerAction(int action, int value);
    // Switches every aura skill off through the checker, then tells the server (4385).
    void CloseAllSkillSwitch();

    // NPC conversation and trade.
    void SendSelectInquiryMsgToServer(const char* optionName);
    void SendInquiryEndMsgToServer();
    void SendTradeEndMsgToServer();
    void SendRefuseTradeToServer(int id);
    void SendCanelTradeToServer(int id);
    void SendAcceptTradeToServer(int id);
    void SendTradeResultToServer(int id, int result);
    void SendPKAskResultToServer(int id, int result);

    // Team, friends and refusal switches.
    void SendLeaveTeamToServer();
    void SendDismissTeamMemberToServer(DWORD crid, DWORD globalID);
    void SendTransferTeamCaptainToServer(DWORD crid, DWORD globalID);
    void SendSetTeamJoinStateToServer(int state);
    // The name is cut to 32 units with its terminator.
    void SendSetTeamNameToServer(const char16_t* name);
    void QueryTeamNumberPos();
    void SendSetMakeFriendToServer(int allow);
    void SendMakeFriendResultToServer(int id, int result, int p3);
    void SendSetPKToServer(int allow);
    void SendSetTradeToServer(int allow);
    void SendCanBeRelivedByOthers(int allow);
    int IsDisableFriend() const { return m_nRefuseSwitch[0]; }
    int IsDisableTeam() const { return m_nRefuseSwitch[1]; }
    int IsDisablePK() const { return m_nRefuseSwitch[2]; }
    int IsDisableTrade() const { return m_nRefuseSwitch[3]; }
    int GetPKSwitchValue() const { return m_nRefuseSwitch[4]; }
    int IsDisableReliveByOthers() const { return m_nRefuseSwitch[5]; }

    // Other players and radar.
    void QueryOtherPlayerInfo(DWORD id, int kind, int a, int b);
    void SendChangeChatChannelToServer(int a, int b, int c, int);
    void QueryVipListToServer(int sceneID);
    // The outgoing chat record goes out as 4223 when it serialises into fewer than 479 bytes;
    // a longer one shows text 33011 instead.
    void SendChatToServer();
    void SendChatMsgToServer(int channel, int, int, DWORD idB, DWORD idA, int, const char16_t* name,
                             const char16_t* text);
    SChatCtoSInfo& GetChatSent() { return *m_pChatSent; }

    // Received messages: 0 when handled, 1 when not theirs, E_FAIL for a malformed message
    // (the player data then stays as it was).
    long ReceiveUpdatePDItemMsg(const void* pack, int length);
    long ReceiveUpdatePDItemPosMsg(const void* data, int length);
    long ReceiveUpdatePDItemWearMsg(int p1, int p2, int p3, const void* body, int length);
    long ReceiveRemovePDItemMsg(int quiet, const void* data, int length);
    long ReceiveUpdatePDItemContainMsg(int p1, int p2, int p3, const void* body, int length);
    long ReceiveUseItem(int p1, int p2, int p3);
    long ReceiveItemActiveState(const void* pack, int length);
    long ReceiveCompoundItemMsg(int p1, int p2, const void* body, int length);
    long ReceiveItemMsg(const void* pack, int length);
    long ReceiveEnterDepotPasswordMsg(const void* body);
    long ReceiveDepotPasswordMsg(int p1, int p2, const void* body);
    long ReceiveOpenDepotMsg(const void* body);
    long ReceiveUpdateLeftSkillMsg(const void* body, int length);
    long ReceiveSetSkillState(const void* body, int length);
    long ReceiveShortCutPosMsg(int count, const void* body, int length);
    long ReceiveSkillSwitchActiveState(const void* body, int length);
    // NPC conversation: the header's and the option's lengths are checked against the data.
    long ReceiveAddInquiryHeaderMsg(const void* data, int length, int characters);
    long ReceiveAddInquiryMsg(const void* data, int length, int npcNameLength, int optionNameLength,
                              int textCharacters);
    long ReceiveShowInquiryDlgMsg(int p1, const void* data, int length);
    long ReceiveEndInquiryMsg();
    long ReceiveBoxMsg() { return 0; }
    long ReceiveStallPrepareMsg();
    long ReceiveStallOpeningMsg();
    long ReceiveStallEndMsg();
    long ReceiveStallItemsListMsg(int stallID, int count, const void* entries, int length);

    // ---- Least forms of the core item panels and callbacks these call (the panel and
    // callback code completes them in place) ----
    using UICallBack = void (*)(int kind, int a, int b, int c, const char* text, const char16_t* text2, int d);
    void SetUICallBackFunc(UICallBack callback) { m_pUICallBack = callback; }
    SPDItem* GetPDItem(int panel, int x, int y);
    SPDItem* GetPDItemByKVID(int kvid);
    long InsertItem(const SPDItem* item);
    long DeleteItem(SPDItem* item);
    long ChangePDItemPos(SPDItem* item, const SPDItemPos& pos, int queue, int sendNow);
    long InsertPosChangeItem(SPDItem* item);
    void RefreshPanel(int panel, int x, int y);
    void OpenPanel(int id);
    // Items of every panel but the skills (their order is insertion order).
    const std::vector<SPDItem*>& GetPDItemList() const { return m_ItemList.items; }
    int IsPanelRequested(int panel) const { return panel >= 0 && panel < 52 ? m_bPanelRequested[panel] : 0; }
    SPDItem* GetSkillPDItem(int slot) { return slot >= 0 && slot < 24 ? &m_SkillItem[slot] : nullptr; }
    SPDInquiry& GetInquiry() { return m_Inquiry; }
    // Item use, sounds, counts and drug effects (least forms; the item-use code fills them).
    long UsePDItem(SPDItem* item);
    void PlayItemSound(const SPDItem* item);
    int CountItemNum(DWORD excelID);
    void EatPoison(const SPDItem* item);
    void RefreshPoisonColor();
    void RefreshShortCutDrugPos(DWORD excelID);
    void SetSkillStateByKVID(int kvid, int state, float time);
    int IsCanActiveSkill(const SPDItem* item);
    void ActivePDItem(SPDItem* item, int active);
    // Asks the server for the quick bars (4313).
    void OpenShortCutPanel();
    SOtherPlayerInfo& GetOtherPlayerInfo() { return m_OtherPlayerInfo; }

private:
    struct SOwnedItemList
    {
        SOwnedItemList() = default;
        SOwnedItemList(const SOwnedItemList&) = delete;
        SOwnedItemList& operator=(const SOwnedItemList&) = delete;
        ~SOwnedItemList();
        std::vector<SPDItem*> items;
    };
    void SendUpdatePosBody(const std::vector<uint8_t>& body, int count);
    void NotifyUI(int kind, int a, int b, int c, const char* text = nullptr, const char16_t* text2 = nullptr,
                  int d = 0);
    // Shows a roll message whose text is kept in m_szRecvRollText.
    void ShowRollText(int code, const char16_t* text, int type, int value);
    void DigestDrugItem(const SPDItem* item);

    UICallBack m_pUICallBack = nullptr;
    SPDItem m_SkillItem[24];
    SOwnedItemList m_ItemList;
    SOwnedItemList m_ShortcutList;
    std::vector<SPDItem*> m_PosChangeList;
    int32_t m_bPanelRequested[52] = {};
    int32_t m_bUpdatePDItemPos = 1;
    int32_t m_nRefuseSwitch[6] = {};
    SPDInquiry m_Inquiry;
    SOtherPlayerInfo m_OtherPlayerInfo;
    char16_t m_szRecvRollText[512] = {};
    std::unique_ptr<SChatCtoSInfo> m_pChatSent = std::make_unique<SChatCtoSInfo>();
    // ==== end of the requests and received-message block ====

private:
    MsgCallBack m_pMsgCallBack = nullptr;
    float m_fPriceRate = 1.0f;
    SBeAttackList m_BeAttackList;
    int32_t m_nRollMessages = 0;
    int32_t m_nLastRollCode = 0;
    const char16_t* m_pLastRollText = nullptr;
};
