#pragma once
// CKVOperatorMng: the operations facade of the rules library. One instance lives in a game
// server (the command central owns it); the client has none. Its object lookups and host
// queries read only the global object list, the typed ID lists and gpKVCmdCentral, so they
// need no instance and find nothing in the client.

#include <cstdint>
#include <list>
#include <vector>

#include "base/log/OperaLog.h"
#include "base/records/ItemWholeInfo.h"
#include "base/records/RewardTaskRecords.h"
#include "base/records/SortTaskRecords.h"
#include "brelix/KVString.h"
#include "rules/front/SubEffectRecords.h"
#include "rules/operators/HostMessages.h"
#include "win32/types.h"

class COptLogDBMng;
class CKVObject;
class CKVItem;
class CKVNewSkill;
class CKVPerson;
class CKVPlayer;
class CKVRoom;
class CSceneLib;
class CSortMissionDBMng;
class CTeam;
struct SEnterGameCoreInfo;
struct SOnlineUserInfo;

// A kill waiting for its due tick (GetTickCount clock).
struct SNeedKillPerson
{
    int nVictim;  // object ID
    int nKiller;  // object ID, -1 for none
    DWORD dwDue;
    int nKillType;  // handed to the kill
};

// A scene that this server creates on demand: state 1 listed and not created, 2 created.
struct SSceneState
{
    DWORD dwSceneID;
    int16_t nState;
    DWORD dwEnterCount;
};

// Scratch for copying additional effects from one piece of equipment to another: 32 seed
// bytes, 8 additional-effect indexes and 8 effect records, all zero when cleared.
struct SSubEffectCopy
{
    int8_t cSeed[32];
    uint8_t byIndex[8];
    SKVSubEffect Effect[8];

    SSubEffectCopy() { Clear(); }
    void Clear();
};

// Routing kinds of a message to other game servers.
enum ENUM_MSG_TO_OTHER_SERVER_TYPE : int
{
    MSG_TO_OTHER_SERVER_ONE = 1,     // the server named by the third argument
    MSG_TO_OTHER_SERVER_KIND2 = 2,   // the server named by the fourth argument
    MSG_TO_OTHER_SERVER_ALL = 3,     // every server
    MSG_TO_OTHER_SERVER_PLAYER = 4,  // the server of the character of the fifth argument
    MSG_TO_OTHER_SERVER_KIND5 = 5,   // the server named by the third argument
};

// Equipment that takes two slots (kinds 21-27, 34-40 and 43): in slot 5 also slot 4, in
// slot 12 also slot 11.
int IsDoubleSlotEquipID(int excelID);

class CKVOperatorMng
{
public:
    // The game server's operator manager; null in the client and until a host makes one.
    static CKVOperatorMng* m_pKVOperatorMng;

    // Number of panels that whole-character item scans visit.
    static constexpr int ALL_PANEL_COUNT = 41;
    // Seconds between two logs of the scene entry counts.
    static constexpr int SCENE_ENTER_LOG_INTERVAL = 10800;

    // The first instance becomes m_pKVOperatorMng; a later one leaves it.
    CKVOperatorMng();
    // Destroys the competition manager, forgets the scene library and the instance pointer,
    // deletes the ranking-mission and then the operation-log database manager, takes the
    // city-battle manager out and deletes it; then the members go.
    ~CKVOperatorMng();
    CKVOperatorMng(const CKVOperatorMng&) = delete;
    CKVOperatorMng& operator=(const CKVOperatorMng&) = delete;

    // ---- object lookups: null for a negative, out-of-range, stale or wrong-type ID ----
    static CKVPlayer* GetPlayerByCRID(int id);
    // A person or a player.
    static CKVPerson* GetPersonByCRID(int id);
    static CKVItem* GetItemByID(int id);
    static CKVRoom* GetRoomByID(int id);
    // The skill that encloses the listed skill object.
    static CKVNewSkill* GetNewSkillByID(int id);
    // The logged-in user's player with that network ID.
    static CKVPlayer* GetPlayerByIDNet(int netID);
    // The logged-in user's player with that global ID; null for -1.
    static CKVPlayer* GetPlayerByGlobalID(int globalID);
    static CKVPlayer* GetPlayerByGlobleID(int globalID) { return GetPlayerByGlobalID(globalID); }
    // The first person of the person list whose attribute 0 is the Excel ID; null for -1.
    static CKVPerson* GetPersonByExcelID(int excelID);
    // The first room of the room list whose attribute 1 is the scene; null for -1. With
    // "Optimize" "OptimizeSwitch" 1 a scene in state 1 is created first (host query 1109).
    static CKVRoom* GetRoomBySceneID(DWORD sceneID);
    // Attribute 1 of the person's parent room; -1 without person, parent or room.
    static int GetPersonSceneID(const CKVPerson* person);
    // The first listed item of a player's panel (0-51) at column x and row y.
    static CKVItem* GetItemByPanelPos(CKVPerson* person, int panel, int x, int y);

    // ---- item panels ----
    // Side of the occupancy grid of a panel, indexed [row][column]; 1 marks a taken cell.
    static constexpr int GRID_SIZE = 25;
    using PanelGrid = int32_t[GRID_SIZE][GRID_SIZE];
    // Marks the cells taken by the items of one panel of a player, leaving out the items
    // that a move of the list (records of six ints: source panel, x, y, target panel, x, y)
    // takes from their place. 1; 0 for a null or non-player person, a null grid or a panel
    // the player does not have. Shortcut bars 5 to 7 mark nothing. An item reaching past the
    // grid is reported and not marked.
    static int FillExistItemPos(CKVPerson* person, int panel, PanelGrid* grid, const int32_t* moves, int count);

    // ---- stacks ----
    // 0 for null, else whether the item may be split and united (its attribute 34 is 0).
    int IsItemCanSplice(const CKVItem* item) const;
    // How many of `count` units fit onto the stack: -2 they may not unite, 0 the stack is
    // full, -1 all of them fit, else how many fit. `current` below 0 stands for the stack's
    // own units. The table-ID form does not compare bind flags; in the item form a `count`
    // below 0 stands for the item's own units.
    int IsCanUniteItem(int excelID, const CKVItem* stack, int count, int current) const;
    int IsCanUniteItem(const CKVItem* item, const CKVItem* stack, int count, int current) const;
    // A new listed item with the item's data and its table ID as name, in no panel and with
    // no parent; null when none can be made.
    static CKVItem* CopyItem(CKVItem* item);
    // The box of the level (first "StoreBox" row whose column 1 is the level; untouched when
    // none) and the universal key (the "StoreKeyBox" rows in order up to the first whose
    // column 0 is 1; the last key read when none is): true when a universal key was found.
    bool GetStoreBoxAndKeyByLv(DWORD level, DWORD& boxID, DWORD& keyID);

    // Item rules whose bodies come with the item operations; until then they do nothing and
    // answer 0.
    int CalcAllEquipCanUse(CKVPerson* person, int panel, CKVItem* item, int extra);
    int CalcAllFuWenCanUse(CKVPerson* person, int panel, CKVItem* item, int extra);
    int ModifyTalismanEffect(CKVPerson* person, CKVItem* item, int sign);
    // Removes and re-applies the effects of the person's worn equipment; nothing yet.
    void RefreshAllEquipEffect(CKVPerson* person);
    // The whole panel (column or row negative) or one cell to the player's client: -1
    // without a player; nothing is sent until the item records come (1).
    int SendUpdateItemInfoMsg(CKVPerson* player, int panel, int x, int y, int flag);
    int SendUpdateOneItemInfoMsg(CKVPerson* player, int panel, CKVItem* item);
    // The item's wear and intensity to the person's client (panel of the item).
    int SendItemWearMsg(CKVPerson* person, CKVItem* item, int panel);
    // 1 while the local time lies in the opening window of the scene-entry item's entry for
    // the day of the week; no windows are kept yet (0).
    int IsUseEnterSceneItem(int entry) const;
    // Lowers the wear of the person's item by the amount; nothing changes until the wear
    // rules come: -1 for a null person or item, else 1.
    int ReduceEquipWear(CKVPerson* person, CKVItem* item, int amount, int panel, int protect);
    // Whether the player may use the item at the equipment position; until the item-use
    // rules come, 1 for a player and an item, else 0.
    int IsCanPlayerUseItem(CKVPerson* player, CKVItem* item, int position);
    // Refills the spent stack from the bags: 1 when a stack was united into it; no stack is
    // united until the item-use rules come (0).
    int AutoSupplyArrow(CKVPerson* person, CKVItem* arrows);
    // The wear a hit costs a person's equipment (part 1 the attacker, 2 the target, 3 a target
    // that blocked); nothing changes until the wear rules come.
    void CalculateEquipWear(CKVPerson*, int, CKVObject*) {}
    // Ends the NPC inquiry of an attacked person; nothing until the inquiry rules come.
    void EndInquiryForAttack(CKVPerson*) {}
    // Equipment (Excel IDs) that may take a gem beyond its sockets.
    int IsExtraBesetEquip(DWORD excelID) const;
    void AddExtraBesetEquip(DWORD excelID) { m_ExtraBesetEquipList.push_back(excelID); }
    // The level-up entry of the operation log (old and new level).
    int OutputOperaLog(ENUM_OPERA_LOG_TYPE type, CKVPerson* player, int oldLevel, int newLevel, const char* file,
                       int line, WORD extra);
    // Item entries of the operation log, written as lists of the player's user and global ID,
    // the item's Excel ID and the values: -1 for a missing or non-player person or a missing
    // item, 0 while the log is not open. Item use (10005) is not logged.
    static int OutputOperaLog(ENUM_OPERA_LOG_TYPE type, CKVPerson* player, CKVItem* item, const char* file, int line,
                              WORD extra);
    static int OutputOperaLog(ENUM_OPERA_LOG_TYPE type, CKVPerson* player, CKVItem* item, int value1, int value2,
                              const char* file, int line, WORD extra);
    // An item without a player: its Excel ID and the value.
    static int OutputOperaLog(ENUM_OPERA_LOG_TYPE type, CKVItem* item, int value, WORD extra);
    // An ID of the player's operation (a team, a nation, a compound's result): the player's
    // user and global ID and the ID. -1 for a missing or non-player person.
    static int OutputOperaLog(ENUM_OPERA_LOG_TYPE type, CKVPerson* player, DWORD id, const char* file, int line,
                              WORD extra);
    // Pack 13329 {panel (attribute 108), column, row} with {value, the player's actor CRID, the
    // Excel ID, the piece count}: 1, or 0 for a non-player or no item. The panel argument is
    // not used.
    static int SendUpdateItemContainMsg(CKVPerson* person, CKVItem* item, int value, int panel = -1);

    // Registration hooks of the host: they change nothing and answer -1.
    int AddRoom(int) { return -1; }
    int AddPerson(int, int, int) { return -1; }
    int AttachPerson(int, int, int) { return -1; }
    int OnAddRoom(CKVRoom*) { return -1; }
    int OnAddPerson(CKVPerson*, int) { return -1; }
    int OnAttachPerson(CKVPerson*, CKVRoom*) { return -1; }

    // ---- host queries (scope 4, answered within the call; every answer preset) ----
    static SOnlineUserInfo* KVGetOnlineUserInfoByName(const char16_t* name, BYTE flag);
    static SOnlineUserInfo* KVGetOnlineUserInfoByGlobleID(int globalID, BYTE flag);
    static SOnlineUserInfo* KVGetOnlineUserInfoByNetID(int netID, BYTE flag);
    static SOnlineUserInfo* KVGetOnlineUserInfoBegin();
    static SOnlineUserInfo* KVGetOnlineUserInfoNext();
    static int KVGetMaxCharacterID();
    // Nonzero with the position written; 0 for CRID -1 or a null person.
    static int GetPersonPos(int actorCRID, float& x, float& y);
    static int GetPersonPos(const CKVPerson* person, float& x, float& y);
    static int GetPersonPosEx(int actorCRID, float& x, float& y, float& z);
    static int GetPersonPosEx(const CKVPerson* person, float& x, float& y, float& z);
    static int IsPersonCanRide(int actorCRID);
    // The distance starts at 10000000.0; 0 when either person is null.
    static int GetP2PDistSq(const CKVPerson* a, const CKVPerson* b, float& distSq);
    // The player's name without a host query when the object ID names that player; else
    // the name of the host's online record of the global ID, or null.
    static const char16_t* GetPlayerNameOptimize(DWORD globalID, DWORD objectID);

    // ---- scene states ----
    // Appends {scene, 1, 0} (repeats allowed); 1.
    int LoadScene(DWORD sceneID);
    // 1 when listed or among the scenes of "Optimize" "AdvanceLoadMap".
    int IsLoadScene(DWORD sceneID) const;
    // The state of the first entry of the scene, -1 when unlisted.
    int GetSceneState(DWORD sceneID) const;
    // Stores the state in the first entry of the scene (none: nothing); 1.
    int UpdateSceneState(DWORD sceneID, int16_t state);
    // Adds one entry to the first entry of the scene; 1.
    int UpdateSceneEnterCount(DWORD sceneID);
    // Logs every entry's count once more than 10800 seconds have passed since the last log
    // (the first call only starts the clock).
    void SceneEnterCount();
    const std::list<SSceneState>& GetSceneStateList() const { return m_SceneStateList; }
    // Creates the scene through the host (query 1109 to `target`): logs the start, applies
    // the formula parameters and sets state 2 for an answered scene below 10000, and runs
    // InitKvRoom on the room of the answered scene. The end is logged when no room came,
    // or always with `alwaysLogEnd`. Returns that room or null.
    CKVRoom* CreateSceneOnDemand(DWORD sceneID, int target, int alwaysLogEnd);

    // ---- player states: -1 for a null player, else 1 ----
    // Attribute 50 becomes 1 or 0; properties 37 and then 34 are posted.
    int DoChangePlayerRunState(CKVPlayer* player, int run);
    int DoChangePlayerFightState(CKVPlayer* player, int fight);
    // -1 also for a killed player. Lying keeps attribute 58 in 162 and sets 2; standing
    // restores 162; property 118 is posted. Nothing when the state is already right.
    int DoChangePlayerLieState(CKVPlayer* player, int lie);

    // ---- teams: the reward-mission steps come with the reward missions and do nothing yet ----
    // CTeam::LogicFrame for every team with its logic flag set; 1.
    int TeamLogicFrame(int frequencyClass);
    int DoChangeTeamRewardMissionByTime(CTeam* team, int& result);
    int DoDelRewardMission(CTeam* team, int& result, int flag);
    int UpdateTeamRewardMissionToPlayer(CTeam* team, CKVPlayer* player, int flag, int& result);
    // Tells the clients of the team's members that it is dismissed.
    int DoSendDismissTeamInfoToAllClient(CTeam* team, int flag);

    // ---- player services whose bodies come with the fee, ranking, team and mission rules;
    // until then they do nothing (the mission and team steps answer 0) ----
    // The player's balance query to the world server.
    void GetRemnantMoney(CKVPlayer* player);
    // The player's level-ranking query to the world server.
    void GetWorldGradeOrder(CKVPlayer* player);
    // One minute of the player's timed reward and ranking missions.
    int DoChangeIdioRewardMissionByTime(CKVPlayer* player, int& result);
    int DoChangeSortMissionByTime(CKVPlayer* player, int& result);
    // Takes the character of the connection out of its team (reason 2: log-off).
    int DoLeaveTeam(int netID, int reason);

    // ---- other services ----
    // Creates the competition manager with state 0 and runs InitKvRoom on every room.
    void InitAllRoom();
    // Fills the base character record of the player with the record's net ID; 0, or
    // 0x80004005 for a null record or an unknown net ID (only bit 0 of the flags cleared).
    static HRESULT FillBaseCharacterInfo(SEnterGameCoreInfo* record);
    // Sends message 1031 with an SCommandToGSInfo; 1, or 0 (logged) for a kind outside 1-5.
    // Data of 1 to 450 bytes travels; any other length sends the record without data.
    static int SendMsgToOtherServer(int command, ENUM_MSG_TO_OTHER_SERVER_TYPE kind, DWORD serverA, DWORD serverB,
                                    DWORD globalID, DWORD source, const void* data, int length);
    void SetMainGS(int mainGS) { m_bMainGS = mainGS; }
    int IsMainGS() const { return m_bMainGS; }
    DWORD GetNationSceneID() const { return m_nNationSceneID; }
    void SetNationSceneID(DWORD sceneID) { m_nNationSceneID = sceneID; }
    // Begins mining when both players' checks allow it.
    void PlayerDoMining(CKVPlayer* player, CKVPerson* mine);
    // Lock-monitor step 1000770, then the ranking-mission logic; 1.
    int SortDBRefreshFrame(int frame);
    // The player's title and its kind, also into the host's connection record.
    void Modi_Name_And_Monicker(CKVPlayer* player, BYTE kind, const char16_t* title);

    int GetAllPanelNumber() const { return static_cast<int>(m_AllPanelNumber.size()); }
    // The i-th panel of the whole-character scans, -1 outside.
    int GetCurPanelNum(int i) const;

    // Queues a kill of the victim (nothing for a null one). A delay of 0 or more becomes the
    // victim's dead delay first; the kill falls due that dead delay after now. Past 1000
    // waiting kills each new one is reported and still queued.
    void AddNeedKillPerson(CKVPerson* victim, CKVPerson* killer, int killType, int delay);
    const std::list<SNeedKillPerson>& GetNeedKillPersonList() const { return m_NeedKillPersonList; }

    // Owned; created on first use by their features.
    CSortMissionDBMng* m_pSortMissionDBMng = nullptr;
    COptLogDBMng* m_pOptLogDBMng = nullptr;
    // Scratch rows of the reward-task and ranking-task tables.
    SRewardTaskTableData m_RewardTaskRow;
    SSortTaskTableData m_SortTaskRow;
    // The scene library; the host fills it in, the manager does not own it.
    CSceneLib* m_pSceneLib = nullptr;

private:
    std::list<SNeedKillPerson> m_NeedKillPersonList;

public:
    // Scratch record of whole-item update messages.
    SSTOCUpdateItemWholeInfo m_ItemWholeInfo;

private:
    DWORD m_nNationSceneID = 0xFFFFFFFFu;
    std::vector<int> m_AllPanelNumber;

public:
    CKVString m_strAdInfo;
    // Serial of requests to the billing and database host.
    int m_nRequestSerial = 0;

private:
    int m_bMainGS = 0;

public:
    SSubEffectCopy m_SubEffectCopy;
    // Item Excel IDs of the check-items table.
    std::list<DWORD> m_CheckItemsList;

private:
    std::list<DWORD> m_ExtraBesetEquipList;

private:
    std::list<SSceneState> m_SceneStateList;
    int64_t m_tSceneEnterCountTime = -1;
};
