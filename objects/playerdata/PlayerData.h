#pragma once
// CPlayerData: the client's picture of the local player: every item record in its panels
// (bags, equipment, depot, trade and stall grids, skills, actions, quick bars and the mouse),
// the switches and counters kept per player, and the two callbacks through which every
// change reaches the program. The last base, CPlayerDataBase, holds the attributes.
//
// Panel listing: panel 0 prefers the shortcut list's records, panel 4 is always the 24 skill
// records and 57 the 17 action records (empty ones have Excel id -1), panels 5 to 8 come
// from the shortcut list, every other panel from the item list. The item list and the
// shortcut list own their records; every other list only points into them.

#include <cstdint>
#include <vector>

#include "base/records/ChatLine.h"
#include "base/records/CurrencyActivityInfo.h"
#include "base/records/StoreBoxRecords.h"
#include "brelix/PointerArray.h"
#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerDataBase.h"
#include "objects/playerdata/PlayerDataStruct.h"
#include "rules/records/TeamRecords.h"

struct HPACK_CLIENT_HEADER;
class CSceneObj;

class CPlayerData : public CPlayerDataBase
{
public:
    static constexpr int SKILL_RECORDS = 24;
    static constexpr int ACTION_RECORDS = 17;
    static constexpr int EQUIP_SLOTS = 17;
    static constexpr int PANEL_FLAGS = 52;
    static constexpr int COMRADES = 20;
    static constexpr DWORD ACTIVE_SKILL_ITEM_ID = 440006;

    CPlayerData();
    ~CPlayerData() override;

    // Empties the panels and the per-player lists; the callbacks, the bag counts and the
    // price factor are kept.
    void Cleanup() override;

    static CPlayerData* s_pPlayerData;
    static CPlayerData* GetPlayerData() { return s_pPlayerData; }

    // --- panel listing
    // Fills `list`, or the shared scratch list when null (valid until the next such call).
    CPointerArray* GetPDItemPanel(int panel, CPointerArray* list = nullptr);
    CPointerArray* GetConstPDItemPanel(int panel) { return GetPDItemPanel(panel, nullptr); }
    int GetItemNum(int panel);

    // The teammate of the global id: its index, or -1 (least form: no team list yet).
    int FindTeammateByGlobleID(DWORD /*globalID*/) const { return -1; }

    // --- single lookups
    SPDItem* GetPDItem(int panel, int x, int y);
    SPDItem* GetConstPDItem(int panel, int x, int y) { return GetPDItem(panel, x, y); }
    SPDItem* GetTruePDItem(int panel, int x, int y);
    SPDItem* GetConstTruePDItem(int panel, int x, int y);
    // Bag panels only: the record whose footprint covers the cell.
    SPDItem* GetItemByPos(int panel, int x, int y);
    SPDItem* GetMousePDItem() { return GetPDItem(0, 0, 0); }
    SPDItem* GetConstMousePDItem() { return GetPDItem(0, 0, 0); }
    int IsHaveMousePDItem() { return GetMousePDItem() ? 1 : 0; }
    SPDItem* GetPDItemByKVID(int32_t kvid);
    SPDItem* GetPDItemByKVIDFromBackpack(int32_t kvid);
    SPDItem* GetPDItemByExcelID(int panel, DWORD excelID);
    SPDItem* GetShortcutPDItem(DWORD excelID);
    SPDItem* GetSkillPDItemByKVID(int32_t kvid);
    SPDItem* GetSkillPDItemByID(DWORD excelID);
    SPDItem* GetConstSkillPDItemByKVID(int32_t kvid) { return GetSkillPDItemByKVID(kvid); }
    SPDItem* GetConstSkillPDItemByID(DWORD excelID) { return GetSkillPDItemByID(excelID); }
    SPDItem* GetRightSkillPDItem();
    int32_t GetRightSkillKVID();
    DWORD GetRightSkillID();
    SPDItem* GetRideItem() { return GetPDItem(3, 9, 0); }
    SPDItem* GetDefaultSkillPDItem() { return &m_SkillItems[20]; }
    int32_t GetDefaultSkillKVID() const { return m_SkillItems[20].GetKVID(); }
    DWORD GetDefaultSkillID() const { return m_SkillItems[20].GetExcelID(); }
    SPDItem* GetOnHorseRunAttackSkillPDItem() { return &m_SkillItems[22]; }
    int32_t GetOnHorseRunAttackSkillKVID() const { return m_SkillItems[22].GetKVID(); }
    // Skill entry i (0 to 23) and action entry i (0 to 16); null outside.
    SPDItem* GetSkillRecord(int i) { return i >= 0 && i < SKILL_RECORDS ? &m_SkillItems[i] : nullptr; }
    SPDItem* GetActionRecord(int i) { return i >= 0 && i < ACTION_RECORDS ? &m_ActionItems[i] : nullptr; }

    // --- record changes
    // Inserts a copy; the caller keeps its record.
    HRESULT InsertItem(const SPDItem* item);
    HRESULT DeleteItem(SPDItem* item);
    HRESULT ChangePDItemPos(SPDItem* item, const SPDItemPos* pos, int queue, int sendNow);
    HRESULT InsertPosChangeItem(SPDItem* item);
    void OnCheckSpecialItemNumb(const SPDItem* item, int added);
    void InitActionPDItem();
    void SetNumBagInHand(BYTE count);
    BYTE GetNumBagInHand() const { return m_byNumBagInHand; }
    void SetNumSafeDepotBag(BYTE count) { m_byNumSafeDepotBag = count; }
    BYTE GetNumSafeDepotBag() const { return m_byNumSafeDepotBag; }

    // --- placement
    // 1 when the record may go to (panel, x, y), else 0; panel -1 is the ground. A record
    // whose true item is gone (but drugs and ghost items) is deleted: the caller must not
    // touch it after a 0.
    int TryPutPDItemTo(SPDItem* item, int panel, BYTE x, BYTE y, SPDItem* displaced);
    // Weapon classes that fill both hands.
    static int IsTwoSlotItemKind(int itemKind);

    // --- item counts over the bag pages
    // The stacks of an Excel id in the bags (a ghost item counts 1, its contain less one
    // goes to the ghost count); the quick-bar shortcuts of that id take both counts.
    int CountItemNum(DWORD excelID);
    // The contain of the id's records in bag 1.
    int GetCountByID(DWORD excelID);
    // The first bag panel holding the id, its record copied into `out`; -1 when none.
    int GetItemPanelByExcelId(DWORD excelID, SPDItem& out);

    // --- lists and plain members
    CPointerArray& GetShortcurList() { return m_ShortcutList; }
    CPointerArray& GetPDItemList() { return m_ItemList; }
    CPointerArray& GetPosChangeList() { return m_PosChangeList; }
    const SPDItemPos& GetMouseItemOldPos() const { return m_MouseOldPos; }
    void SetMouseItemOldPos(const SPDItemPos& pos) { m_MouseOldPos = pos; }
    float GetNpcTradePricePara() const { return m_fNpcTradePricePara; }
    void SetNpcTradePricePara(float v) { m_fNpcTradePricePara = v; }
    // The rate the prices of the player's items are scaled by (the NPC trade price factor).
    float GetPriceRate() const { return m_fNpcTradePricePara; }
    void SetPriceRate(float rate) { m_fNpcTradePricePara = rate; }
    std::vector<SPDItemSingleUseState>& GetDrugUseStateList() { return m_DrugUseStates; }
    std::vector<SEatPoisonUnit>& GetPoisonEatEffect() { return m_PoisonEat; }
    // Whether a panel's content was asked from the server (0 to 51; others 0).
    int IsPanelRequested(int panel) const;
    void SetPanelRequested(int panel, int on);
    SPDInquiry& GetInquiry() { return m_Inquiry; }
    int32_t IsDisableFriend() const { return m_nRefuse[0]; }
    int32_t IsDisableTeam() const { return m_nRefuse[1]; }
    int32_t IsDisablePK() const { return m_nRefuse[2]; }
    int32_t IsDisableTrade() const { return m_nRefuse[3]; }
    int32_t GetPKSwitchValue() const { return m_nRefuse[4]; }
    int32_t IsDisableReliveByOthers() const { return m_nRefuse[5]; }
    SComradeInArmsInfoEx* GetComrade(int i) { return i >= 0 && i < COMRADES ? &m_Comrades[i] : nullptr; }
    STeamInfo& GetTeamInfo() { return m_TeamInfo; }
    SFriendList& GetFriendList() { return m_FriendList; }
    std::vector<STaskUnit>& GetTaskList() { return m_TaskList; }
    SOtherPlayerInfo& GetOtherPlayerInfo() { return m_OtherPlayerInfo; }
    SChatStoCInfo& GetChatInfo() { return m_ChatInfo; }
    SChatCtoSInfo& GetChatSent() { return m_ChatSent; }
    std::vector<DWORD>& GetShieldList() { return m_ShieldList; }
    // Sets the use state of the skills of a rules id (the time is not read); the skill code
    // completes it.
    void SetSkillStateByKVID(int kvID, int state, float)
    {
        m_nLastSkillStateKVID = kvID;
        m_nLastSkillState = state;
    }
    int GetLastSkillStateKVID() const { return m_nLastSkillStateKVID; }
    int GetLastSkillState() const { return m_nLastSkillState; }

    // The units that attacked the local player.
    SBeAttackList& GetBeAttackList() { return m_BeAttackList; }
    int32_t GetWeaponState() const { return m_nWeaponState; }
    void SetWeaponState(int32_t v) { m_nWeaponState = v; }
    int32_t GetNumbChatItem_Gate() const { return m_nSpecialCount[0]; }
    int32_t GetNumbChatItem_Zone() const { return m_nSpecialCount[1]; }
    int32_t GetNumbChatItem_Enounce() const { return m_nSpecialCount[2]; }
    int32_t GetNumbActiveSkillItem() const { return m_nSpecialCount[3]; }
    int32_t GetNumbFactionItem() const { return m_nSpecialCount[4]; }
    int32_t GetNumbCompoundItem() const { return m_nSpecialCount[5]; }
    // 1 while an item is in the equipment slot; 0 for a slot outside 0 to 16.
    int32_t IsHaveItemInEquip(int slot) const;
    void SetAutoSortState(int32_t v) { m_nAutoSortState = v; }
    int32_t IsAutoSortState() const { return m_nAutoSortState; }
    int32_t IsUpdatePDItemPosMsg() const { return m_nUpdatePosSwitch; }
    void SetTanencyPanelState(int index, int32_t value);
    int32_t GetTanencyPanelState(int index) const;
    void SetEducateNormalPanelNum(int32_t v) { m_nEducateNormalPanelNum = v; }
    int32_t GetEducateNormalPanelNum() const { return m_nEducateNormalPanelNum; }
    void SetUnBingFLag(int32_t v) { m_nUnBindFlag = v; }
    int32_t GetUnBindFlag() const { return m_nUnBindFlag; }
    // Stores the pack's first parameter word; a null pack changes nothing.
    void ReceiveUnBind(const HPACK_CLIENT_HEADER* pack);
    void SetAutoKIll(int32_t v) { m_nAutoKill = v; }
    int32_t GetAutoKill() const { return m_nAutoKill; }
    void SetAutoRelive(int32_t v) { m_nAutoRelive = v; }
    int32_t GetAutoRelive() const { return m_nAutoRelive; }
    void SetAuguryLevel(int32_t v) { m_nAuguryLevel = v; }
    int32_t GetAuguryLevel() const { return m_nAuguryLevel; }
    void SetShoppingScore(int32_t v) { m_nShoppingScore = v; }
    int32_t GetShoppingScore() const { return m_nShoppingScore; }
    void SetAuguryNum(int32_t v) { m_nAuguryNum = v; }
    int32_t GetAuguryNum() const { return m_nAuguryNum; }

    // Set when the local player should see the relive marker's first effect; the marker
    // clears it.
    int32_t m_bReliveEffectRequest = 0;

    // --- callbacks to the program
    // The UI callback: kind, three integers, a text (often wide text passed as bytes), a
    // wide text and one more integer.
    using UICallBack = void (*)(int kind, int a, int b, int c, const char* text, const char16_t* text2, int d);
    // The message callback: message id, three parameter words, the body, its length and the
    // pack it came in (null for a message made on the client).
    using MsgCallBack = int (*)(int msg, int p1, int p2, int p3, const void* data, int length, const void* pack);
    void SetUICallBackFunc(UICallBack callback) { m_pUICallBack = callback; }
    void SetMsgCallBackFunc(MsgCallBack callback) { m_pMsgCallBack = callback; }
    UICallBack GetUICallBackFunc() const { return m_pUICallBack; }
    MsgCallBack GetMsgCallBackFunc() const { return m_pMsgCallBack; }
    // Calls the UI callback when one is installed.
    void UINotice(int kind, int a, int b, int c, const char* text = nullptr, const char16_t* text2 = nullptr,
                  int d = 0);
    // Hands a server message to the message callback; 1 when none is installed.
    int OnMsgFormServer(int msg, int p1, int p2, int p3, const void* data, int length, const void* pack);
    // The same for a whole pack: the body after the 10-byte header, the header's total
    // length less 10. A pack whose total is below 10 or above `length` is not passed (1).
    int OnMsgFormServer(const void* pack, int length);
    void TalkUIOpenPanel(int id) { UINotice(0, id, 0, 0); }
    void TalkUIClosePanel(int id) { UINotice(1, id, 0, 0); }
    void RefreshPanel(int panel, BYTE x, BYTE y) { UINotice(2, panel, x, y); }
    void RefreshPanelAll(int panel) { UINotice(3, panel, 0, 0); }
    void OpenPanel(int id);
    void ClosePanel(int id);
    void OpenShortCutPanel();
    void OpenReliveDlg() { UINotice(0, 67, 0, 0); }
    void StartChangeRoomLoading(int value) { UINotice(0, 72, value, 0); }
    void StopChangeRoomLoading() { UINotice(1, 72, 0, 0); }
    // A rolling message by code alone.
    void SetRollMessage(uint16_t code, int32_t type, int32_t value, const char16_t* link, int linkLength);
    // A rolling message with its text (-1 as code when the text is the whole message).
    void SetRollMessage(int code, const char16_t* text, int type = 0, int value = -1, const char16_t* link = nullptr,
                        int linkLength = 0);
    // Counts of the rolling messages shown, and the last code and text.
    int GetRollMessageCount() const { return m_nRollMessages; }
    int GetLastRollCode() const { return m_nLastRollCode; }
    const char16_t* GetLastRollText() const { return m_pLastRollText; }
    // A system message by text id (looked up only when a UI callback is installed), or its text.
    void SetSystemMsg(DWORD textID);
    void SetSystemMsg(const char16_t* text);
    void OnInsertItem(const SPDItem* item);
    void OnDeleteItem(int panel, BYTE x, BYTE y);
    void OnChangePDItemPos(const SPDItem* item, const SPDItemPos* oldPos, const SPDItemPos* newPos);

    // --- requests to the server and received item, skill and depot messages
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
    // The state of the last lie-down request (−1 before any).
    int GetLastLieDownStateSent() const { return m_nLieDownSent; }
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

    // Other players and radar.
    void QueryOtherPlayerInfo(DWORD id, int kind, int a, int b);
    void SendChangeChatChannelToServer(int a, int b, int c, int);
    void QueryVipListToServer(int sceneID);
    // The outgoing chat record goes out as 4223 when it serialises into fewer than 479 bytes;
    // a longer one shows text 33011 instead.
    void SendChatToServer();
    void SendChatMsgToServer(int channel, int, int, DWORD idB, DWORD idA, int, const char16_t* name,
                             const char16_t* text);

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

    // Item use, sounds, counts and drug effects (least forms; the item-use code completes them).
    long UsePDItem(SPDItem* item);
    void PlayItemSound(const SPDItem* item);
    void EatPoison(const SPDItem* item);
    void RefreshPoisonColor();
    void RefreshShortCutDrugPos(DWORD excelID);
    int IsCanActiveSkill(const SPDItem* item);
    void ActivePDItem(SPDItem* item, int active);
    // Drops a record on the ground at (x, y): 0 when the drop was asked (least form: the
    // request and the record's deletion come with the item code).
    int DiscardPDItem(SPDItem* item, int x, int y)
    {
        ++m_nDiscardRequests;
        return item && x >= 0 && y >= 0 ? 0 : 1;
    }
    int GetDiscardRequestCount() const { return m_nDiscardRequests; }
    // The timed states of the item records, once per logic frame (least form: nothing).
    void PDItemStateLogic() {}
    // The player may mine now (least form: always).
    int IsCanMining() { return 1; }
    // The skill the player opens an attack on the target with (least form: the default skill).
    int32_t GetFirstAttackSkillKVID(CSceneObj* /*player*/, CSceneObj* /*target*/) { return GetDefaultSkillKVID(); }

    // --- notice records the program fills
    // The equipment display switch the equipment window and the item tooltips test for 1.
    int32_t GetEquipShowSwitch() const { return m_nEquipShowSwitch; }
    void SetEquipShowSwitch(int32_t v) { m_nEquipShowSwitch = v; }
    // Redraws an item whose use state changed: its cell.
    void RefreshUIItemState(const SPDItem* item)
    {
        if (item) RefreshPanel(item->GetConstCurPos().nPanel, item->GetConstCurPos().byX, item->GetConstCurPos().byY);
    }
    std::vector<SCurrencyActivityEntry>& GetCurrencyActivityList() { return m_CurrencyActivities; }
    STOC_CStoreBoxGoods& GetStoreBoxGoods() { return m_StoreBoxGoods; }
    // The box notice: id, p1, p2, p3.
    uint16_t* GetBoxNotice() { return m_wBoxNotice; }

private:
    int TryPutEquip(const SPDItem* item, int x);
    int TryPutStarPlate(const SPDItem* item, int plate, int x, int y);
    // Appends a heap copy to `list`; null (the copy freed) when the list refuses it.
    static SPDItem* AppendCopy(CPointerArray& list, const SPDItem& item);
    static void FreeRecords(CPointerArray& list);
    SPDItem* FindInPanel(int panel, int x, int y);
    void SendUpdatePosBody(const std::vector<uint8_t>& body, int count);
    // Shows a roll message whose text is kept in m_szRecvRollText.
    void ShowRollText(int code, const char16_t* text, int type, int value);
    void DigestDrugItem(const SPDItem* item);

    float m_fNpcTradePricePara = 1.0f;
    SPDItem m_SkillItems[SKILL_RECORDS];
    SPDItem m_ActionItems[ACTION_RECORDS];
    CPointerArray m_ShortcutList;
    SPDItemPos m_MouseOldPos;
    CPointerArray m_ItemList;
    CPointerArray m_PosChangeList;
    CPointerArray m_ScratchList;
    std::vector<SPDItemSingleUseState> m_DrugUseStates;
    std::vector<SEatPoisonUnit> m_PoisonEat;
    int32_t m_nPanelRequested[PANEL_FLAGS] = {};
    int32_t m_nMember13 = -1;
    SPDInquiry m_Inquiry;
    CPointerArray m_OtherList;
    int32_t m_nRefuse[6] = {};
    SComradeInArmsInfoEx m_Comrades[COMRADES];
    STeamInfo m_TeamInfo;
    SFriendList m_FriendList;
    std::vector<STaskUnit> m_TaskList;
    SOtherPlayerInfo m_OtherPlayerInfo;
    SChatStoCInfo m_ChatInfo{};
    SChatCtoSInfo m_ChatSent{};
    std::vector<DWORD> m_ShieldList;
    SBeAttackList m_BeAttackList;
    UICallBack m_pUICallBack = nullptr;
    MsgCallBack m_pMsgCallBack = nullptr;
    int32_t m_nWeaponState = 0;
    BYTE m_byNumBagInHand = 1;
    BYTE m_byNumSafeDepotBag = 1;
    int32_t m_nSpecialCount[6] = {};
    int32_t m_nEquipFlag[EQUIP_SLOTS] = {};
    int32_t m_nAutoSortState = 0;
    int32_t m_nUpdatePosSwitch = 1;
    int32_t m_nTanencyPanelState[2] = {};
    int32_t m_nEducateNormalPanelNum = 0;
    int32_t m_nUnBindFlag = 0;
    int32_t m_nAutoKill = 0;
    int32_t m_nAutoRelive = 0;
    int32_t m_nAuguryLevel = 0;
    int32_t m_nShoppingScore = 0;
    int32_t m_nAuguryNum = 0;
    int32_t m_nLastValue = 0;
    int32_t m_nDiscardRequests = 0;

    int32_t m_nLieDownSent = -1;
    int32_t m_nEquipShowSwitch = 0;
    std::vector<SCurrencyActivityEntry> m_CurrencyActivities;
    STOC_CStoreBoxGoods m_StoreBoxGoods;
    uint16_t m_wBoxNotice[4] = {};

    int32_t m_nLastSkillStateKVID = -1;
    int32_t m_nLastSkillState = -1;
    int32_t m_nRollMessages = 0;
    int32_t m_nLastRollCode = 0;
    const char16_t* m_pLastRollText = nullptr;
    char16_t m_szRecvRollText[512] = {};
};
