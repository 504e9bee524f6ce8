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
#include <memory>
#include <string>
#include <vector>

#include "base/records/ChatLine.h"
#include "base/records/CurrencyActivityInfo.h"
#include "base/records/StoreBoxRecords.h"
#include "brelix/PointerArray.h"
#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerDataBase.h"
#include "objects/playerdata/PlayerDataStruct.h"
#include "objects/playerdata/RadarVipListChain.h"
#include "rules/records/TeamMng.h"

struct HPACK_CLIENT_HEADER;
class CSceneObj;
class CSoldier;

// Teleport items and the repair item.
int IsTransfItem(DWORD excelID);
int IsRepairItem(DWORD excelID);

class CPlayerData : public CPlayerDataBase
{
public:
    static constexpr int SKILL_RECORDS = 24;
    static constexpr int ACTION_RECORDS = 17;
    static constexpr int EQUIP_SLOTS = 17;
    static constexpr int PANEL_FLAGS = 52;
    static constexpr int COMRADES = 20;
    static constexpr DWORD ACTIVE_SKILL_ITEM_ID = 440006;
    // The most tasks the task list holds: as many as the task list's tracking walks.
    static constexpr size_t MAX_TASKS = 1024;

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

    // The first used teammate slot of the global id, or -1.
    int FindTeammateByGlobleID(DWORD globalID) const;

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

    // --- moving items with the mouse (panel 0)
    // Puts the record on the mouse; a skill or action of its own panel leaves a shortcut
    // copy there. A queued move is sent at once when `flag` is set.
    void TakeupPDItem(SPDItem* item, int flag);
    // Puts the record into the cell, swapping with `displaced` (the record now there, or
    // null): S_OK, E_FAIL, or 1 for alcohol or food onto a quick bar.
    HRESULT PutPDItemTo(SPDItem* item, int panel, BYTE x, BYTE y, SPDItem* displaced, int playSound);
    // Puts the mouse item back where it was taken from.
    HRESULT CancelTakeupPDItem();
    // Asks the server to split `count` off the stack into an empty cell.
    HRESULT SplitItem(SPDItem* item, int panel, int x, int y, int count);
    // Asks the server to merge the source stack into the target stack.
    HRESULT UniteItem(SPDItem* source, SPDItem* target, int showMessages);
    // Drops the record on the ground at (x, y); a shortcut is only deleted.
    HRESULT DiscardPDItem(SPDItem* item, float x, float y);
    HRESULT BuyItem(const SPDItem* item);
    // Least form: the buy request has no body of its own yet.
    void SendBuyItemMsgToServer(int, int, int) {}

    // --- free space in the bag grids (10 x 6 cells)
    // The bag pages in hand, in the order 1, 16, 17, 18, 32; their count.
    int GetBagPagesInHand(int pages[5]) const;
    // How many of the item still go into the panel (free stack room, then per cell for each
    // free footprint, filled top row first).
    unsigned ComputeNumPosInBag(int panel, DWORD excelID, int stackable, int perCell);
    int CanPutItemNum(DWORD excelID);
    int IsCanPickUpPDItem(DWORD excelID, int special, int width, int height);
    int ComputeCanPickUpPDItem(int panel, DWORD excelID, int width, int height);
    int ComputeCanPutPDItemInPanel(int panel, int width, int height);
    int ComputeCanPutPDItemInPanelEx(int width, int height);
    // The first free place of a bag page (row by row) for an item of that size; 0 when none.
    int FindFreeCellInPanel(int panel, int width, int height, int& x, int& y);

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
    // The two reminder flags the task list shows on system buttons 28 (0) and 25 (1).
    int GetRemindFlag(int which) const { return which == 0 || which == 1 ? m_nRemindFlag[which] : 0; }
    void SetRemindFlag(int which, int on)
    {
        if (which == 0 || which == 1) m_nRemindFlag[which] = on;
    }
    SFriendList& GetFriendList() { return m_FriendList; }
    std::vector<STaskUnit>& GetTaskList() { return m_TaskList; }
    SOtherPlayerInfo& GetOtherPlayerInfo() { return m_OtherPlayerInfo; }
    SChatStoCInfo& GetChatInfo() { return m_ChatInfo; }
    SChatCtoSInfo& GetChatSent() { return m_ChatSent; }
    std::vector<DWORD>& GetShieldList() { return m_ShieldList; }
    // Sets the use state of every skill of a rules id (the time is not read).
    void SetSkillStateByKVID(int kvID, int state, float);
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
    // The cell where a held item of UI type 42 goes (panel -1: none).
    SPDItemPos& GetType42Cell() { return m_Type42Cell; }
    // The quick bar's automatic use of page 5.
    void SetAutoUse(int32_t v) { m_nAutoUse = v; }
    int32_t GetAutoUse() const { return m_nAutoUse; }
    // The lit crystal ball of star divination (0-4).
    void SetAuguryLevel(int32_t v) { m_nStarLitBall = v; }
    int32_t GetAuguryLevel() const { return m_nStarLitBall; }
    void SetShoppingScore(int32_t v) { m_nShoppingScore = v; }
    int32_t GetShoppingScore() const { return m_nShoppingScore; }
    // The star divinations of the day (notice 13278).
    void SetAuguryNum(int32_t v) { m_nStarDivineCount = v; }
    int32_t GetAuguryNum() const { return m_nStarDivineCount; }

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
    // A copy of the last roll message's text; null after a roll message by code.
    const char16_t* GetLastRollText() const { return m_bLastRollText ? m_strLastRollText.c_str() : nullptr; }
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
    // Asks the server for the item cool-downs (4380).
    void QueryCooldownItem();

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
    // 1 unless p1 is 4 and the body's slot (below 24) holds a skill.
    long ReceiveSkillLevelUp(int p1, int p2, int p3, const void* body, int length);
    // 1 when p1 is above 24; the body holds the 23 (KV id, level index) pairs.
    long ReceiveUpdateSkillListMsg(int p1, const void* body, int length);
    long ReceiveCooldownItem();
    long ReceiveInitPlayerDataMsg(const void* body, int length);
    long ReceiveRelivePosition(int p1, int p2, const void* body, int length);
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

    // --- item use, use states and skill states
    // Uses an item, action, skill or shortcut: a request to the server, or the checker's use
    // of a skill. Refusals the player must see come as rolling messages; E_FAIL.
    long UsePDItem(SPDItem* item);
    // 0 when the record may be used now, else -1.
    int TryUsePDItem(const SPDItem* item);
    // 1 while a running drug use state covers the record (or for null).
    int IsItemCooling(const SPDItem* item);
    // Adds a drug use state; an existing one of the same id or group is only extended by a
    // later end. 1 for null.
    long PDItemAddState(const SPDItemSingleUseState* state);
    // The per-frame timing of the skill and drug use states.
    long PDItemStateLogic();
    void SetSkillState(DWORD excelID, int state);
    // Plays the record's item-shape sound.
    void PlayItemSound(const SPDItem* item);
    // Spreads an eaten drug's effect over its seconds in the eaten-poison schedule.
    void EatPoison(const SPDItem* item);
    void RefreshPoisonColor();
    // Points the quick-bar shortcuts of the id at a real stack, with the counts.
    void RefreshShortCutDrugPos(DWORD excelID);
    void RefreshAllShortCutDrug();
    int IsCanActiveSkill(const SPDItem* item);
    void ActivePDItem(SPDItem* item, int active);
    // Switches every non-aura skill off while no active-skill item is held.
    void TestClearActiveSkill();
    // The run-attack skill for a rider with a long weapon far from the target, else the
    // default skill.
    int GetFirstAttackSkillKVID(const CSoldier* soldier, const CSceneObj* target);
    int GetRideState();
    void ChangeEquipWeapon();
    // 1 when the player may mine now; else a rolling message and 0.
    int IsCanMining();
    // Switches the running aura skills off before a server change.
    long ReceiveGotoOtherServer(int p1, int p2, const void* body, int length);

    // --- applications, shield, be-attack and task lists
    static constexpr int SENT_APPLY_TYPES = 9;
    // Takes the record (heap-made) unless one of its type and global id is listed (E_FAIL:
    // the caller keeps it); past 19 entries the oldest goes.
    long InsertApplyData(SApplyInfo* info);
    int GetApplyNum() const { return static_cast<int>(m_ApplyList.size()); }
    // The index-th entry, oldest first; null past the end or from 20 on.
    SApplyInfo* GetApplyData(int index);
    const SApplyInfo* GetConstApplyData(int index) { return GetApplyData(index); }
    SApplyInfo* GetSentApply(int type) { return type >= 0 && type < SENT_APPLY_TYPES ? &m_SentApply[type] : nullptr; }
    SApplyBuffer& GetApplyBuffer() { return m_ApplyBuffer; }
    // The sent application of the type when it is the same one, else the first listed one.
    SApplyInfo* FindApplyData(DWORD crid, DWORD globalID, int type);
    SApplyInfo* FindApplyOtherSent(DWORD crid, DWORD globalID, int type);
    long SetApplyName(DWORD crid, const char16_t* name);
    // Selector 3 sets the level, 128 the work of the first entry of the CRID.
    long SetApplyValueByInt(DWORD crid, int selector, int value);
    // Tells the server the answer to an application; the list is left alone.
    void AnswerApply(DWORD crid, DWORD globalID, int type, int answer);
    // Answers and drops every entry of the type (team types 0 and 6 as one).
    void RefuseAllApplyDataByType(int type, int answer);
    void RemoveApplyData(const SApplyInfo* info);
    void RemoveApplyData(DWORD crid, int type);
    // Sends an application to another player (types 0 to 4, 7, 8), with the rolling
    // messages that tell the player what happened; a team application is refused in the
    // scenes 281 to 283.
    void SentApplyToOther(DWORD globalID, DWORD crid, int type, const char16_t* name);
    // Withdraws the sent application of the type.
    void CancelSentApply(int type);
    // A player left the game: the applications to and from that player go (body: the global
    // id at offset 4, a show flag at 12).
    long ReceiveApplyLeaveGame(const void* body, int length);
    // New applications from the server: 13173 (team), 13175 (trade), 13356 (friend) and
    // 13518 (kinds 7 and 8); 1 for another
    // message, E_FAIL when the fields before the name are not in the body.
    long ReceiveApply(int msg, int p1, int p2, int p3, const void* body, int length);
    // Answers from the server: 13175 (trade, p1 2 and 3), 13349 (friend), 13359 (team
    // application), 13519 (kinds 7 and 8) and 13810 (entering refused); 1 for another
    // message, E_FAIL when the fields the answer reads are not in the body.
    long ReceiveApplyReturn(int msg, int p1, int p2, int p3, const void* body, int length);
    // Refuses and drops the oldest entry.
    void CancelApply(int n);
    // The other player withdrew an application: a rolling message with its name.
    void ReceiveCancelApplyReturn(DWORD globalID, DWORD crid, int type);
    void AddShieldByGRID(DWORD globalID);
    void DelShieldByGRID(DWORD globalID);
    int IsShield(DWORD globalID) const;
    void ClearShild();
    // p1 1 adds and 0 removes the unit id the body starts with; p2 1 or 0 picks the kind.
    long ReceiveUpdataBeAttackList(int p1, int p2, const void* body, int length);
    void SendDeleteTaskToServer(DWORD taskID);
    // p1 task records (nine words and their extra values, each within the body); p2 non-zero
    // for a live update. 1 for an extra count above 16, E_FAIL for a record cut short; the
    // records before stay applied.
    long ReceiveUpdateTaskList(int p1, int p2, const void* body, int length);
    int GetMissionValueByID(DWORD missionID) const;

    // --- team
    // Copies the record into the first free slot; nothing when all 20 are used.
    void AddTeammate(const SComradeInArmsInfoEx* record);
    // Removes the slot (by record's global id, global id or index), unmarking its unit and
    // moving the later slots down.
    void DelTeammate(const SComradeInArmsInfoEx* record);
    void DelTeammate(DWORD globalID);
    void DelTeammate(int index);
    void DelAllTeammate();
    int IsTeammate(DWORD crid) const;
    SComradeInArmsInfoEx* GetComradeInArmsInfo(int i) { return GetComrade(i); }
    const SComradeInArmsInfoEx* GetConstComradeInArms(int i) { return GetComrade(i); }
    // The leader passes to a teammate: a rolling message, the leader's slot first.
    void TransferNewLeader(DWORD globalID, int flag);
    // The leader left: the team is gone when it was the local player, else the new leader
    // takes slot 0 and the old one's slot goes.
    void TeamLeaderLeave(DWORD newLeader, DWORD leaving, int kind);
    // Sets or clears the relation of a billboard type on the player unit (teammate 2048)
    // and the type on its name plate: 1, or 0 when the unit does not qualify.
    int ChangeBillboardTypeByCRID(DWORD crid, DWORD globalID, int type, int on);
    // The team message log: "Mirvane_TeamErroMsg.txt" in the log folder unless a path is
    // given; emptied by the first write of a run, appended to after.
    static std::string TeamLogPath();
    static void SaveErroMsgToFile(int msg, int p1, int p2, int p3, const void* body, int length,
                                  const char* path = nullptr);
    // Received team messages: 0 when handled, E_FAIL for a refused message (logged; the
    // player data stays as it was, but invalid member values reset the team).
    long ReceiveTeamInfo(int p1, int p2, int p3, const void* body, int length);
    long ReceiveDissmissTeam(int p1);
    // A team change (p1 1 to 10) about the member record the body starts with (the new
    // leader's global id after it for 6, 7 and 10); refused while not in a team.
    long ReceiveTeamChange(int p1, int p2, int p3, const void* body, int length);
    long ReceiveTeamNumberPos(int p1, const void* body, int length);
    // Radar markers per scene: the whole list of a scene (13373: version, count, records; a
    // body shorter than its header or its count is refused with E_FAIL, the markers kept),
    // one marker added (20 bytes) or the markers of an id removed (4 bytes).
    long ReceiveRadarVipMsg(uint32_t sceneID, const void* body, uint32_t length);
    void AddVipInfo(uint32_t sceneID, const void* body, uint32_t length);
    void RemoveVipInfo(uint32_t sceneID, const void* body, uint32_t length);
    SRadarVipListChain* GetRadarVipListChainBySceneID(uint32_t sceneID) const;
    // A received chat line (the whole pack, `length` the bytes that came): the body must lie
    // within the header's total and the bytes received; else, or when the line does not
    // read, the information is logged with a dump and the chat record is not announced.
    long ReceiveChatMsg(const void* pack, int length);
    // Logs at most the first 48 body bytes (each plus 1) of a refused chat message.
    static void ErroChatMsg(const void* body, int length);
    // --- friends, layfolk and enemies
    void AddFriend(const char16_t* name, DWORD crid, DWORD globalID, DWORD value, DWORD online);
    void AddLayfolk(const char16_t* name, DWORD crid, DWORD globalID);
    void AddEnemy(const char16_t* name, DWORD crid, DWORD globalID);
    void DelFriend(DWORD globalID);
    void DelLayfolk(DWORD globalID);
    void DelEnemy(DWORD globalID);
    int IsFriend(DWORD globalID) const;
    int IsNormal(DWORD globalID) const;
    int IsEnemy(DWORD globalID) const;
    // Whether the object is the player's spouse; none are known yet (0).
    int IsConsort(DWORD /*crid*/) const { return 0; }
    int FindFriendByGlobleID(DWORD globalID) const;
    // The whole pack: p1 records of 55 bytes, p2 1 to replace the list, p3 the list (1
    // enemies, 2 layfolk, else friends). E_FAIL when the records do not lie in the body.
    long UpdateAllFriend(const void* pack, int length);
    // A friend, layfolk or enemy came on line (p1 the state) with the name the body holds.
    long ReceiveFriendOnLine(int p1, const void* body, int length);
    // p3 0 friend, 1 enemy, 2 layfolk: the body's global id leaves that list.
    long ReceiveDeleteFriend(int p3, const void* body, int length);
    // A reply about another player (p1 61), a teammate (62), applicants (59) or a friend
    // (63): the values of the mask's bits in order, each read only within the body (a name's
    // byte length included). 1 for an empty body, else 0.
    long ReceiveGetOtherPlayerData(int p1, int p3, const void* body, int length);
    // The player unit of the global id in the local player's scene.
    CSoldier* GetSoldierByGlobleID(DWORD globalID);

    // --- notice records the program fills
    // The equipment display switch the equipment window and the item tooltips test for 1.
    int32_t GetEquipShowSwitch() const { return m_nEquipShowSwitch; }
    void SetEquipShowSwitch(int32_t v) { m_nEquipShowSwitch = v; }
    // Redraws a skill whose use state changed: the skill panel, its first shortcut on each
    // quick bar and on the right-button slot. Other records are left alone.
    void RefreshUIItemState(const SPDItem* item);
    std::vector<SCurrencyActivityEntry>& GetCurrencyActivityList() { return m_CurrencyActivities; }
    STOC_CStoreBoxGoods& GetStoreBoxGoods() { return m_StoreBoxGoods; }
    // The box notice: id, p1, p2, p3.
    uint16_t* GetBoxNotice() { return m_wBoxNotice; }

    // Star divination: the day's divination count and the lit ball.
    int32_t m_nStarDivineCount = 0;
    int32_t m_nStarLitBall = 0;

private:
    int TryPutEquip(const SPDItem* item, int x);
    // Open notice of the mouse panel and a refresh of its cell.
    void MouseNotices();
    // Deletes the bar's records of the id; `displaced` is forgotten when it was one.
    int DeleteBarRecords(int panel, DWORD excelID, SPDItem*& displaced);
    int TryPutStarPlate(const SPDItem* item, int plate, int x, int y);
    // Appends a heap copy to `list`; null (the copy freed) when the list refuses it.
    static SPDItem* AppendCopy(CPointerArray& list, const SPDItem& item);
    static void FreeRecords(CPointerArray& list);
    SPDItem* FindInPanel(int panel, int x, int y);
    void SendUpdatePosBody(const std::vector<uint8_t>& body, int count);
    // Shows a roll message whose text is kept in m_szRecvRollText.
    void ShowRollText(int code, const char16_t* text, int type, int value);
    // Eats a drug or ghost item and starts its cool-down (under the drug cool-down flag; the
    // use states are emptied otherwise).
    void DigestDrugItem(const SPDItem* item);
    // The player unit that may carry a relation mark, or null.
    static CSoldier* TeamUnit(DWORD crid, DWORD globalID);
    // Sets or clears the unit's relation that a billboard type stands for (64 friend, 16
    // layfolk, 128 enemy, 512 consort, 2048 teammate).
    static void SetRelationByBillboard(CSoldier& soldier, int type, int on);
    void MarkTeammate(const SComradeInArmsInfoEx& slot, int on);
    void DelTeammateSlot(int index);
    void ResetTeam();
    static int SFriendListFind(const SFriendList::SList& list, DWORD globalID);
    static int RemovePerson(SFriendList::SList& list, DWORD globalID);
    void AppendPerson(SFriendList::SList& list, const char16_t* name, DWORD crid, DWORD globalID, DWORD value,
                      DWORD online, DWORD kind);
    void DelPerson(SFriendList::SList& list, DWORD globalID, int billboard);
    // Text 15974 when the new leader is the local player, else the name in the slot.
    const char16_t* LeaderSecondName(DWORD newLeader, int index);
    // A rolling message of the text with the name in its first placeholder, in the
    // application text buffer.
    void ShowApplyText(const char16_t* text, const char16_t* name, int value);
    void BuildApplyText(const char16_t* text, const char16_t* name);
    // The wide name at `at`, as much of it as the body holds, terminated.
    static void ReadApplyName(const uint8_t* body, int length, int at, char16_t (&name)[PD_WIDE_NAME_LEN]);
    // Shows, lists (taking the record), sounds and refreshes a new application.
    void AnnounceApply(SApplyInfo* info, DWORD textID);
    // A rolling message of a text, a second text (0 for none) and a name.
    void ShowAnswerText(const char16_t* text, DWORD secondID, const char16_t* name);
    // A task roll message: the text and the task's name text, the task id as its data.
    void ShowTaskText(DWORD textID, DWORD nameID, int type, DWORD taskID);
    // The same with a second text after it.
    void ShowApplyText2(DWORD textID, const char16_t* name, DWORD secondID, int value);
    // A rolling message of the code; nothing for 0.
    void UseRefusal(int code);
    void SelectNearestMonster(CSceneObj* player);

    float m_fNpcTradePricePara = 1.0f;
    SPDItem m_SkillItems[SKILL_RECORDS];
    SPDItem m_ActionItems[ACTION_RECORDS];
    CPointerArray m_ShortcutList;
    SPDItemPos m_MouseOldPos;
    CPointerArray m_ItemList;
    CPointerArray m_PosChangeList;
    CPointerArray m_ScratchList;
    std::vector<SPDItemSingleUseState> m_DrugUseStates;
    std::unique_ptr<SRadarVipListChain> m_pRadarVipChain;
    std::vector<SEatPoisonUnit> m_PoisonEat;
    int32_t m_nPanelRequested[PANEL_FLAGS] = {};
    int32_t m_nMember13 = -1;
    SPDInquiry m_Inquiry;
    CPointerArray m_OtherList;
    int32_t m_nRefuse[6] = {};
    SComradeInArmsInfoEx m_Comrades[COMRADES];
    STeamInfo m_TeamInfo;
    int32_t m_nRemindFlag[2] = {0, 0};
    SFriendList m_FriendList;
    std::vector<STaskUnit> m_TaskList;
    SOtherPlayerInfo m_OtherPlayerInfo;
    SChatStoCInfo m_ChatInfo{};
    SChatCtoSInfo m_ChatSent{};
    std::vector<DWORD> m_ShieldList;
    std::vector<std::unique_ptr<SApplyInfo>> m_ApplyList;
    SApplyInfo m_SentApply[SENT_APPLY_TYPES];
    SApplyBuffer m_ApplyBuffer;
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
    SPDItemPos m_Type42Cell = []
    {
        SPDItemPos none;
        none.nPanel = -1;
        return none;
    }();
    int32_t m_nAutoUse = 0;
    int32_t m_nShoppingScore = 0;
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
    std::u16string m_strLastRollText;
    int m_bLastRollText = 0;
    char16_t m_szRecvRollText[512] = {};
    char16_t m_szTeamText[128] = {};
    static constexpr size_t APPLY_TEXT_LEN = 128;
    char16_t m_szApplyText[APPLY_TEXT_LEN] = {};
    char16_t m_ApplyLink[4] = {};
    char16_t m_szTaskText[APPLY_TEXT_LEN] = {};
    char16_t m_TaskLink[4] = {};  // the task id, then zeros: the ball keeps four units
};
