#pragma once
// CKVPlayer: a player (type 103) with the player's 217 attributes, its identity, switches,
// lists and counters that the player rules read and write, and the host hooks whose bodies
// here are the defaults; the player rules extend it.

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/records/PushpinRecords.h"
#include "brelix/DMList.h"
#include "brelix/FileVersion.h"
#include "rules/data/items/ItemCreation.h"
#include "rules/front/person/KVPerson.h"
#include "rules/front/player/HorseInfo.h"
#include "rules/front/player/PlayerExtension.h"
#include "rules/front/player/PlayerRecords.h"
#include "rules/front/save/LoadFileType.h"
#include "rules/front/save/ToolEditItemList.h"
#include "rules/front/social/KVFriend.h"
#include "rules/front/trade/DepotRecords.h"
#include "rules/front/trade/KVStall.h"
#include "rules/front/trade/KVTradePanelMng.h"
#include "rules/front/trade/P2PTradeRecords.h"
#include "rules/items/KVItemTime.h"
#include "rules/records/ActivityInfo.h"
#include "rules/records/RuleHelpers.h"
#include "rules/records/TeamMng.h"
#include "rules/services/KVAttribute.h"

enum ENUM_COMPOUND_LGC_TYPE : int;
class CGMCmdInfo;
class CSuitMng;
struct SShortcutData;

// A ride request: 0 dismount, 1 mount, 2 the foot movement values only.
enum ENUM_RIDE_STATE : int
{
    RIDE_STATE_FOOT = 0,
    RIDE_STATE_RIDE = 1,
    RIDE_STATE_FOOT_VALUES = 2,
};

// The kind of the ride item (column 25 of the ride table): -1 none.
enum ENUM_RIDE_KIND : int
{
    RIDE_KIND_NONE = -1,
    RIDE_KIND_0 = 0,
    RIDE_KIND_1 = 1,
};

#pragma pack(push, 1)
// The item last recorded in one equipment cell (-1 none) and its change: 0 none, 1 filled,
// 2 replaced, 3 emptied.
struct SKVEquipCellRecord
{
    uint32_t dwItem = 0xFFFFFFFFu;
    uint8_t byState = 0;
};
// A player's right held for a time (end 0: for good); travels and is saved as these 28 bytes.
struct SKVFunctionalItem
{
    int32_t nExcelID = 0;
    uint32_t dwCount = 1;
    int64_t tStart = 0;
    int64_t tEnd = 0;
    int32_t nState = 0;
};
#pragma pack(pop)

class CKVPlayer : public CKVPerson
{
public:
    static constexpr int ATTR_COUNT = 217;
    // The person's 155 entries and the player's own, filled by CORE_Init.
    static BYTE m_AttrTypeTable[ATTR_COUNT];

    // The depot's password, opening and protection state.
    struct SDepotState
    {
        uint8_t byPassword[16] = {};
        DWORD dwOpenTime = 0;
        DWORD dwFailTime = 0;
        DWORD dwFlags = 0;
    };
    static constexpr DWORD DEPOT_FLAG_OPEN = 1u << 0;
    static constexpr DWORD DEPOT_FLAG_PASSWORD = 1u << 1;

    using MissionList = CDMList<CKVAttributeMission>;
    using GhostKillNPCInfoMap = std::map<DWORD, std::list<SGhostKillNPCInfo>>;

    CKVPlayer();
    // Destroy, then the activity records and the members go.
    ~CKVPlayer() override;
    CKVPlayer(const CKVPlayer&) = delete;
    CKVPlayer& operator=(const CKVPlayer&) = delete;

    // ---- lifecycle (KVPlayerLife.cpp) ----
    using CKVPerson::Create;
    // The person's defaults, then no missions of any kind, attributes 203 = 0 and 168 = -1,
    // not entered.
    void Create() override;
    // The attribute defaults of a character without save data.
    void InitPlayerAttr();
    // Releases the items of the player's panels (only while an operator manager exists),
    // the extension record and the lists, and resets identity and state; may run twice.
    void Destroy() override;
    // Recounts the active talismans when a relive asked for it, then applies the deferred
    // socket effects.
    virtual void OnAfterPlayerRelive();

    // Null after Destroy.
    SPlayerExtension* GetExtension() { return m_pExtension.get(); }
    CCurrencyActivityInfoMng* GetActivityInfoMng() { return m_pActivityInfo.get(); }
    int GetActiveTalismanItemCount() const { return m_pExtension ? m_pExtension->nActiveTalismanCount : 0; }
    // 1 unless the extension blocks offline items.
    int IsCanUseOfflineItem() const
    {
        return m_pExtension && (m_pExtension->dwFlags & SPlayerExtension::FLAG_NO_OFFLINE_ITEMS) ? 0 : 1;
    }
    void SetReadyChangeRoom(const SPlayerReadyChangeRoom& ready)
    {
        if (m_pExtension) m_pExtension->ReadyChangeRoom = ready;
    }
    const SPlayerReadyChangeRoom* GetReadyChangeRoom() const
    {
        return m_pExtension ? &m_pExtension->ReadyChangeRoom : nullptr;
    }

    std::list<SKVPlayerRewardTaskData>& GetRewardMissionList() { return m_RewardMissions; }
    std::list<SKVPlayerSortTaskData>& GetSortMissionList() { return m_SortMissions; }
    std::list<SKVPlayerTimerInfo>& GetPlayerTimerList() { return m_PlayerTimers; }
    std::map<int32_t, int32_t>& GetGiftMap() { return m_GiftMap; }
    // Item IDs of the player's auto items; Destroy destroys them.
    std::vector<int32_t>& GetAutoItemList() { return m_AutoItemList; }
    const std::u16string& TrueName() const { return m_strTrueName; }
    void SetIDGloble(int id) { SetIDGlobal(id); }
    int IDGloble() const { return IDGlobal(); }
    void SetPort(int port) { m_nPort = port; }
    int GetPort() const { return m_nPort; }
    using CKVPerson::OnEnter;
    void OnEnter(int flag) { m_bOnEnter = flag; }
    int IsOnEnter() const { return m_bOnEnter; }
    void InEnter(int flag) { m_bInEnter = flag; }
    int IsInEnter() const { return m_bInEnter; }

    // ---- frame logic and timers (KVPlayerFrame.cpp, KVPlayerTimer.cpp) ----
    // Nothing while the logic is closed; else the player's steps of the class, then the
    // person's frame.
    void LogicFrame(int frameClass) override;
    // Arms (or re-arms the first timer of) the ID for every `minutes` minutes: 1; 0 below 1.
    int SetPlayerTimer(DWORD id, int minutes, ENUM_TIMER_TYPE type);
    // Marks the first timer of the ID killed (dropped at the next pass): 1; 0 for none.
    int KillPlayerTimer(DWORD id);
    // Whole minutes until the first timer of the ID fires; -1 for none.
    int GetPlayerTimerLastTime(DWORD id) const;
    // The day of the year of the local date (0 = 1 January).
    static DWORD GetTodayDay();
    // A minute count as years of 525600, days of 1440, hours and minutes.
    static void IsDayByNumber(DWORD number, int& years, int& days, int& hours, int& minutes);
    // With boxes opened today: the counters' day stamp split as IsDayByNumber does and the
    // day of the year; else the outputs stay as they are.
    void GetPreTime(int& years, int& days, int& hours, int& minutes, int& today) const;
    // Fires the due timers (each re-armed), drops the killed ones and ID 88888, then calls
    // OnPlayerTimer (88888) once; the player is the current player meanwhile.
    void LogicTimer();
    // A minute played: attribute 175, the level time (levels 0-249) and the age each hour.
    void LogicAge();
    void LogicLevelOrderTime();
    // Moves a holder of mission 20000 between scenes 281-283 by the mission's value.
    void AutoChangeScene();
    // Removes enchantments socketed in weak equipment while "FMD" is set.
    void DeleteLawLessFM();
    // Puts the item on the cursor (panel 0, position 0) onto a bag stack it merges into
    // wholly, else into its free equipment slot; otherwise it stays.
    void SafeMouseMove();
    // Sends a player without the ticket of its pay scene away.
    void ExpelFromPayScene();
    int GetCoolTimeItemCountdown() const { return m_nCoolTimeItemCountdown; }
    int GetStrengthMinutes() const { return m_nStrengthMinutes; }
    // Frame steps of later rules; nothing yet.
    void StimulationTimeLogicFrame(int seconds);
    // Kills hirelings whose item left the hireling slot, then the fusion and summon-pause
    // checks of that item (KVPlayerHireling.cpp).
    void HirelingOnLogicFrame();
    void ReduceMiningTime(int seconds);
    // Counts the save countdown down; at 0 asks the host for a save (message 1029) and
    // restarts it at the save interval (KVPlayerSaveTiming.cpp).
    void LogicSavePlayerFile();
    void LogicGhost();
    // Ages the main system praise by a minute (0 left removes it).
    void LogicPraise();
    // The friend-prestige steps: asks after the friends, gains five calls later.
    void LogicPrestige();
    // Asks the host to evaluate the play time (message 1105): 1; 0 for an unguarded player.
    int LogicEnthralmentTime();
    // Expires the two training tenancy items past their end time (HirelingEducate.cpp).
    void OnLogicFrameOfTenancyPanel();
    // Runs the general's soul down by "DelJiangHunNum" a step; ends it below 1
    // (KVPlayerEffectCheck.cpp).
    void JiangHunLogic();

    // ---- item copy checks (KVPlayerCopyCheck.cpp) ----
    // 1 when another item of the player's panels has the item's GUID (each match logged);
    // nothing is removed.
    int CheckItemCopy(CKVItem* item);
    // The full check over this player alone.
    int CheckAllItemCopy_KVPlayer();
    // Records a split-off stack as new in the player's trade (state 3) or stall (state 7).
    void AddNewSplitedItem(CKVItem* item);

    // ---- riding (KVPlayerRide.cpp) ----
    // Attribute 200: 0 on foot, 1 riding.
    int GetRideState() const { return GetInt(200); }
    // 1 while a mount is worn (equipment position 9).
    int IsPlayerHaveHorse();
    // 1 while attribute 201 (whole seconds of only-run) is at least 1.
    int IsPlayerOnlyRun() const { return GetInt(201) >= 1 ? 1 : 0; }
    void SetPlayerOnlyRun(float seconds);
    void PlayerOnlyRunTimeDown(int seconds);
    // 0 dismounts, 1 mounts the worn mount, 2 restores the foot movement values; the state
    // already held changes nothing.
    void DealRideState(ENUM_RIDE_STATE request, int notify);
    // While riding, the mount's stamina rate (ride table column 24) times the seconds.
    float GetStaminaExpend(float seconds) override;
    // Once a second: the horse food raises the mount's wear.
    void AddHorseWearForFood();
    // The companion persons (attributes 199, 198, 202) when they have their person type.
    CKVPerson* GetHorse();
    CKVPerson* GetHero();
    CKVPerson* GetSummon();
    // The items of the mount (not part of the character file).
    CHorseInfo* GetRideInfo() { return &m_RideInfo; }
    int IsPlayerCanBuyHorse() const { return 1; }
    int IsCanOnHorse() const { return 1; }
    int IsCanTakeHorse() const { return 1; }
    int SetPlayerMounting() { return 0; }
    int SetPlayerDismount() { return 0; }

    // ---- functional items, binding, scroll timers, wear protection (KVPlayerFunctional.cpp) ----
    using SFunctionalItem = SKVFunctionalItem;
    // Appends the record or extends the held one by its duration; message 13754.
    void AddFunctionalItem(const SFunctionalItem& item);
    void RemoveFunctionalItem(int excelID);
    bool IfHaveFunctionalItem(int excelID) const { return GetFunctionalItem(excelID) != nullptr; }
    const SFunctionalItem* GetFunctionalItem(int excelID) const;
    SFunctionalItem* GetFunctionalItem(int excelID);
    void GetFunctionalItemArray(std::vector<SFunctionalItem>& out) const { out = m_FunctionalItems; }
    // Drops every record whose end time has come (end 0 stays).
    void LogicClearFunctionalItem();
    // Binds (value not 0) or unbinds every item of the table ID in the player's panels.
    void SetItemBind(int excelID, int bind);
    // One minute of scroll consolidation timers; `countdown` 1 also lowers the values.
    void CheckHaveCoolTimeItems(int countdown);
    void UpDateCheckCoolTimeItems(CKVItem*, int) {}
    void SetForbReduceWearValue(int seconds, int startNow);
    int GetForbReduceWearValue() const { return m_nForbReduceWear; }
    int IsForbReduceWearActive() const { return m_bForbReduceWearActive; }
    // Message 13391 {128, low and high 16 bits of the seconds left} while active.
    void CallBackForbReduceWear();
    void LogicReduceWearValue();
    void LogicForbReduceWear();
    DWORD GetStampInfo() const { return m_dwStampInfo; }
    DWORD GetConsolClearInfo() const { return m_dwConsolClearInfo; }
    void SetConsolClearInfo(DWORD info) { m_dwConsolClearInfo = info; }
    void AfterUseStimulateItem();
    // Uses the first item of the table ID of the bag pages; its page into `panel`.
    bool UseJingShiUpFashion(int excelID, int& panel);
    // Adds the change, held to 0 .. MaxStrength; mission 2020070202 follows it.
    void SetCopyScenenStrength(int change);

    // ---- missions (KVPlayerMission.cpp); list 0 the current missions, else the finished ----
    static constexpr int MAX_CURRENT_MISSIONS = 200;
    static constexpr int MAX_FINISHED_MISSIONS = 2048;
    static constexpr int FULL_MISSION_COUNT = 30;
    static constexpr int MAX_REWARD_MISSIONS = 2;
    static constexpr int MAX_ITEM_MISSION_REPORTS = 30;
    // Replaces a record of the ID by a new one at the tail: 1; 0 (logged) when the list is
    // at its limit.
    int NewMission(int id, int value, DWORD nameID, DWORD infoID, int list);
    POSITION FindMission(int id, int list);
    CKVAttributeMission& GetAttributeMission(POSITION pos, int list) { return GetMissionList(list).GetAt(pos); }
    void GetAttributeMission(POSITION pos, CKVAttributeMission& out, int list) { out = GetAttributeMission(pos, list); }
    POSITION GetHeadPosMission(int list) { return GetMissionList(list).GetHeadPosition(); }
    CKVAttributeMission& GetNextMission(POSITION& pos, int list) { return GetMissionList(list).GetNext(pos); }
    // Kind 0 the named current records, 1 all current, 2 all finished; else 0.
    int GetMissionCount(int kind);
    int GetAllMissionCount() { return m_CurrentMissions.GetCount() + m_FinishedMissions.GetCount(); }
    int IsMissionFull() { return GetMissionCount(0) >= FULL_MISSION_COUNT ? 1 : 0; }
    void SetMissionValue(int id, int value, int list);
    // -1 for a missing record.
    int GetMissionValue(int id, int list);
    void SetMissionInfoID(int id, DWORD info, int list);
    DWORD GetMissionInfoID(int id, int list);
    void DeleteMission(int id, int list);
    void DeleteMissionAll(int list) { GetMissionList(list).RemoveAll(); }
    // The current record goes to the tail of the finished list: 1; 0 without one.
    int MoveMissionToFinishList(POSITION pos);
    int MoveMissionToFinishList(int id);
    // Mission 14000's value plus delta (at least 0), stored and announced; 0 without it.
    int DoGetMissionValue(int delta, int a, int b);
    // Tells the host (OnAfterItemTaskGetItem) of the first unfinished item mission that
    // wants the item.
    void MsgInfoMissionGetItem(DWORD excelID);
    // The same for every item of every unfinished item mission, at most 30.
    void CheckItemMissionEnterGame();

    // Reward missions: at most two, one of each type.
    int AddRewardMission(const SKVPlayerRewardTaskData& data);
    int GetRewardMissionNumber() const { return static_cast<int>(m_RewardMissions.size()); }
    int IsHaveRewardMission(int all, ENUM_MISSION_TYPE type) const;
    SKVPlayerRewardTaskData* GetNowRewardTask(ENUM_MISSION_TYPE type);
    int DelNowRewardMission(ENUM_MISSION_TYPE type);
    int DelRewardMission(DWORD missionID);
    // Today's counters (types 10 and 13, the others); a new day clears them first.
    void DoHowManyRewardTask(DWORD* counter0, DWORD* counter1);
    void DoAddHowManyRewardTask(int index);
    void InitHowManyRewardTaskCounter() { m_dwRewardTaskCount[0] = m_dwRewardTaskCount[1] = 0; }
    void SetHowManyRewardTaskCounter(int index, DWORD value)
    {
        if (index == 0 || index == 1) m_dwRewardTaskCount[index] = value;
    }
    // Ranking missions: at most one.
    int AddSortMission(const SKVPlayerSortTaskData& data);
    int GetSortMissionNumber() const { return static_cast<int>(m_SortMissions.size()); }
    int IsHaveSortMission(int all) const;
    SKVPlayerSortTaskData* GetNowSortTask() { return m_SortMissions.empty() ? nullptr : &m_SortMissions.front(); }
    int DelNowSortMission();
    int DelSortMission(DWORD missionID);

    // The connection that messages to this player's client go to; -1 none.
    void SetIDNet(int id) { m_nIDNet = id; }
    int IDNet() const { return m_nIDNet; }
    // The character's global ID; -1 none.
    void SetIDGlobal(int id) { m_nIDGlobal = id; }
    int IDGlobal() const { return m_nIDGlobal; }
    void SetIDUser(DWORD id) { m_dwIDUser = id; }
    DWORD IDUser() const { return m_dwIDUser; }
    void GraphMode(int mode) { m_nGraphMode = mode; }
    int IsGraphMode() const { return m_nGraphMode; }
    void Creator(int creator) { m_nCreator = creator; }
    int IsCreator() const { return m_nCreator; }
    void SetVersion(const SFileVersion* version)
    {
        if (version) m_Version = *version;
    }
    const SFileVersion& GetVersion() const { return m_Version; }
    void SetTime(DWORD time) { m_dwTime = time; }
    DWORD GetTime() const { return m_dwTime; }
    // Marks the character's data as loaded (a new character before its first save).
    void SetLoadPlayerDataFlag(int flag) { m_bLoadPlayerData = flag; }
    int IsLoadPlayerData() const { return m_bLoadPlayerData; }
    // Values above "PersonMaxSinValue" store "DefaultSinValue", negative ones 0.
    void SinValue(int value);
    int GetSinValue() const { return m_nSinValue; }
    // Set when the host's connection record marks the player as coming through it.
    void SetHostFlag(int flag) { m_bHostFlag = flag; }
    int GetHostFlag() const { return m_bHostFlag; }

    int GetRights() const { return m_nRights; }
    // Stores rights 0 to 9 (other values are ignored), tells the client their name when
    // asked and posts property 161.
    void SetRights(int rights, int notice);

    // Host hooks.
    void OnChangeTaskValue(CKVObject** objects, int* values, int count) override;
    virtual void OnPlayerTimer(DWORD timerID);
    virtual void OnGhostOnMe(int time, DWORD npcExcelID, ENUM_GHOST_ON_ME_TYPE type);
    virtual int OnForgeEvent(int kind, DWORD* items, int& count, ENUM_COMPOUND_LGC_TYPE& type, DWORD* results,
                             int& resultCount);
    virtual int OnAfterForgeSucceed(int kind);
    virtual void OnUserDelTask(DWORD taskID, DWORD value);
    virtual void OnAfterItemTaskGetItem(int a, int b, DWORD itemID, int c, int d);
    virtual void GetMissionPlaceholderValue(int a, int b, int& value, int* c, int* d);
    virtual void OnNewPlayerInit();
    virtual void OnFirstMove(DWORD a, DWORD* b, DWORD c);
    virtual int IsCanChangeRoomLgc(DWORD a, DWORD b);
    virtual void OnLevelUp(int level);
    virtual int OnUseKVItemForPackItem(int item);
    virtual int IsCanUsePackItemOfLGC(int item);
    virtual int HallmarkOfTycoonCompound(int value);
    virtual int TycoonCompoundOfSusOdds(int value);
    virtual void OnDoEnterGame();
    virtual int IsCanBirthSceneHitLGC();
    virtual void OnSoldierSoulLevelUp();

    uint8_t GetNameSpacePos() const { return m_byNameSpacePos; }
    void SetNameSpacePos(uint8_t pos) { m_byNameSpacePos = pos; }
    void SetVIPUser(uint8_t vip) { m_byVIP = vip; }
    // 1 exactly when the VIP byte is 18.
    int IsVIP() const { return m_byVIP == 18 ? 1 : 0; }
    void SetBot() { m_bBot = 1; }
    int IsBot() const { return m_bBot; }
    void SetClientReady(int ready) { m_bClientReady = ready; }
    int IsClientReady() const { return m_bClientReady; }
    void SetClientHaveReady(int ready) { m_bClientHaveReady = ready; }
    int IsClientHaveReady() const { return m_bClientHaveReady; }

    // The load-started and load-complete flags of the character file.
    void SetLoadFile(int flag) { m_bLoadFile = flag; }
    int IsLoadFile() const { return m_bLoadFile; }
    void SetPlayerFileValid(int flag) { m_bFileValid = flag; }
    // 1 unless both flags are set.
    int IsBadPlayerFile() const { return m_bLoadFile && m_bFileValid ? 0 : 1; }
    // The character file: the base section, then the extended section with its event
    // sections and the item count. Loading sets load started (and, once the whole record is
    // read, load complete). 1, or a result code; a record that ends too early answers
    // SAVE_RECORD_TRUNCATED.
    static constexpr int SAVE_RECORD_TRUNCATED = -4098;
    static constexpr DWORD SAVE_RECORD_VERSION = 1069;
    using CKVPerson::Serialize;
    int Serialize(CBXArchive& ar, ENUM_LOAD_FILE_TYPE type) override;
    // ---- character file (KVPlayerSave*.cpp, PanelListSerialize.cpp) ----
    // The base section: SerializeBase_Load for a loading archive, else SerializeBase_Save.
    int SerializeBase(CBXArchive& ar, ENUM_LOAD_FILE_TYPE type);
    // Write or read the base section: 1, a result code of the record, the failing result of an
    // item body, or 0 at once when the archive goes the other way (or an unsupported bag tag).
    int SerializeBase_Save(CBXArchive& ar, ENUM_LOAD_FILE_TYPE type);
    int SerializeBase_Load(CBXArchive& ar, ENUM_LOAD_FILE_TYPE type);
    // The extended section with its event sections and the item count, in table order: 1 or
    // the failure code; `bEarlyStop` set when the pushpin block stops the load early.
    int SerializeExtended(CBXArchive& ar, int nLoadType, int64_t tNow, bool& bEarlyStop);
    // The item count at the end of the record: -1 (nothing written or read) while the
    // item-information log switch is 0, else 1; a stored count that differs from the items
    // loaded is logged.
    int SaveItemGUIDSum(CBXArchive& ar, ENUM_LOAD_FILE_TYPE type, DWORD version);
    // The items of panels 1, 16, 17, 18, 2, 3, 9, 0, 12, 13 and 15; -1 when below 1.
    int ItemSave(CBXArchive& ar);
    // The record version read last (the writer's version after a save).
    DWORD GetLoadedVersion() const { return m_dwLoadedVersion; }
    void SetLoadedVersion(DWORD version) { m_dwLoadedVersion = version; }

    void SetLastSaveFileTime(int64_t time) { m_tLastSaveFileTime = time; }
    int64_t GetLastSaveFileTime() const { return m_tLastSaveFileTime; }
    // Day change (`monday`: today is a Monday): attribute 216 and the activity points.
    virtual void OnDayChange(bool monday);

    int GetCurrentPoint() const { return m_nCurrentPoint; }
    void SetCurrentPoint(int point) { m_nCurrentPoint = point; }
    PointType GetPointType() const { return m_ePointType; }
    void SetReflushRemnantMoneyState(int flag) { m_bReflushRemnantMoney = flag; }
    void IncP2PTradeCheckNumber()
    {
        m_nP2PTradeCheckNumber = static_cast<int>(static_cast<unsigned>(m_nP2PTradeCheckNumber) + 1u);
    }
    int GetP2PTradeCheckNumber() const { return m_nP2PTradeCheckNumber; }
    DWORD GetBargainerKVID() const { return m_dwBargainerKVID; }
    DWORD GetLevelOrderTime() const { return m_dwLevelOrderTime; }
    void SetLevelOrderTime(DWORD time) { m_dwLevelOrderTime = time; }

    // Bits 0 to 4 of the state byte; each setter stores bit 0 of its argument.
    void SetPKState(int on) { SetStateBit(0, on); }
    int GetPKState() const { return GetStateBit(0); }
    void SetTradeState(int on) { SetStateBit(1, on); }
    int GetTradeState() const { return GetStateBit(1); }
    void SetFriendState(int on) { SetStateBit(2, on); }
    int GetFriendState() const { return GetStateBit(2); }
    void SetTeamState(int on) { SetStateBit(3, on); }
    int GetTeamState() const { return GetStateBit(3); }
    void SetReliveState(int on) { SetStateBit(4, on); }
    int GetReliveState() const { return GetStateBit(4); }

    void SetSkillActiveState(DWORD state) { m_dwSkillActiveState = state; }
    DWORD GetSkillActiveState() const { return m_dwSkillActiveState; }
    void SetSkillSwitchState(DWORD state) { m_dwSkillSwitchState = state; }
    DWORD GetSkillSwitchState() const { return m_dwSkillSwitchState; }
    SDepotState& GetDepotState() { return m_DepotState; }
    void SetTempBakResurrect(DWORD scene, float x, float y)
    {
        m_dwTempBakScene = scene;
        m_fTempBakX = x;
        m_fTempBakY = y;
    }
    // Stores only 1 and 2.
    void SetEquipChangePos(int pos)
    {
        if (pos == 1 || pos == 2) m_nEquipChangePos = pos;
    }
    int GetEquipChangePos() const { return m_nEquipChangePos; }
    int IsOpenLogic() const { return m_bOpenLogic; }
    void SetLogic(int open) { m_bOpenLogic = open; }
    std::list<SUserPraiseInfo>& GetPriseInfoList() { return m_UserPraiseList; }
    void SetSaveMyFileTime(int countdown, int time)
    {
        m_nSaveCountdown = countdown;
        m_nSaveTime = time;
    }
    void SetPlayerSaveType(ENUM_PLAYER_SAVE_TYPE type) { m_eSaveType = type; }
    ENUM_PLAYER_SAVE_TYPE GetPlayerSaveType() const { return m_eSaveType; }
    SPlayerOtherServerTakeInfo& GetOtherServerTakeInfo() { return m_OtherServerTakeInfo; }
    void SetLastSceneID(DWORD id) { m_dwLastSceneID = id; }
    DWORD GetLastSceneID() const { return m_dwLastSceneID; }
    void SetChangeRoomTextID(DWORD id) { m_dwChangeRoomTextID = id; }
    DWORD GetChangeRoomTextID() const { return m_dwChangeRoomTextID; }
    CKVFriendGroup& GetFriendGroup() { return m_FriendGroup; }
    int GetGhostQuKey() const { return m_nGhostQuKey; }
    void SetGhostQuKey(int key) { m_nGhostQuKey = key; }
    void ClearGhostQuKey() { m_nGhostQuKey = -1; }
    GhostKillNPCInfoMap& GetGhostKillNPCInfoMap() { return m_GhostKillNPCInfoMap; }
    // Frees every ghost kill list and empties the map.
    void DestroyGhost() { m_GhostKillNPCInfoMap.clear(); }
    void ChangeGhostOnMeType(ENUM_GHOST_ON_ME_TYPE type) { m_eGhostOnMeType = type; }
    ENUM_GHOST_ON_ME_TYPE GetGhostOnMeType() const { return m_eGhostOnMeType; }
    int GetLastPrestigeOnlineTime() const { return m_nLastPrestigeOnlineTime; }
    void SetLastPrestigeOnlineTime(int time) { m_nLastPrestigeOnlineTime = time; }
    // Applies (raise 1) or takes back (raise 0) the extra skill level of an attribute effect
    // of the player's profession at levels 9/19 and 10/20; `track` keeps the effect list.
    void DealSkillLevelByAttr(int raise, int effectID, int track);
    double GetPrestige() const { return m_dPrestige; }
    void SetPrestige(double prestige) { m_dPrestige = prestige; }
    int GetPrestigeValue() const;
    DWORD GetLastClientMsgTime() const { return m_dwLastClientMsgTime; }
    void SetLastClientMsgTime(DWORD time) { m_dwLastClientMsgTime = time; }
    int IsBirthSceneCanHit() const { return m_bBirthSceneCanHit; }
    int8_t GetBirthSceneMsgNum() const { return m_cBirthSceneMsgNum; }
    void AddBirthSceneMsgNum() { m_cBirthSceneMsgNum = static_cast<int8_t>(m_cBirthSceneMsgNum + 1); }
    float GetNpcTradePricePara() const { return m_fNpcTradePricePara; }
    // Seconds of criminal time left (property 134); 0 for none. It is the second timer that
    // LogicCoolDown counts down.
    float GetCriminalTime() const { return m_fSecondTimer; }
    void SetCriminalTime(float seconds) { m_fSecondTimer = seconds; }
    DWORD GetCBCallBoardVersion() const { return m_dwCBCallBoardVersion; }
    void SetCBCallBoardVersion(DWORD version) { m_dwCBCallBoardVersion = version; }
    std::vector<SSpouseInfo>& GetProposeList() { return m_ProposeList; }
    std::vector<SSpouseInfo>& GetBeProposeList() { return m_BeProposeList; }
    SSpouseInfo& GetSpouseInfo() { return m_SpouseInfo; }
    int GetEnthralmentInitTime() const { return m_nEnthralmentInitTime; }

    std::vector<SHirelingInfo>& GetAllHirelingCRID() { return m_HirelingList; }
    int GetHirelingCount() const { return static_cast<int>(m_HirelingList.size()); }
    void SetMixWithPlayer(DWORD flag) { m_dwMixWithPlayer = flag; }
    DWORD GetMixPlayerFlag() const { return m_dwMixWithPlayer; }
    void SetMixWithHireling(DWORD flag) { m_dwMixWithHireling = flag; }
    DWORD GetMixHirelingFlag() const { return m_dwMixWithHireling; }
    void SetMixPlayerLimit(int limit) { m_nMixPlayerLimit = limit; }
    int GetMixPlayerLimit() const { return m_nMixPlayerLimit; }
    void SetUseHireLimit(int limit) { m_nUseHireLimit = limit; }
    int GetUseHireLimit() const { return m_nUseHireLimit; }
    void SetKVStallageFlag(int flag) { m_nKVStallageFlag = flag; }
    int GetKVStallageFlag() const { return m_nKVStallageFlag; }
    DWORD GetKVMixPlayerEffectID() const { return m_dwKVMixPlayerEffectID; }

    // Kinds 1 and 2 keep a value; another kind is ignored (and reads 0.0).
    void SetReinforce(float value, ENUM_REINFORCE kind);
    float GetReinforce(ENUM_REINFORCE kind) const;
    // The skill-reinforcement value of the effect types 183-186; 0 at construction.
    void SetSkillReinforce(float value) { m_fSkillReinforce = value; }
    float GetSkillReinforce() const { return m_fSkillReinforce; }
    void SetReinValue(int value) { m_nReinValue = value; }
    int GetReinValue() const { return m_nReinValue; }
    void SetStampInfo(DWORD info) { m_dwStampInfo = info; }

    DWORD GetFuWenZhaoHuanInfo() const { return m_dwFuWenZhaoHuanInfo; }
    void SetFuWenZhaoHuanInfo(DWORD value) { m_dwFuWenZhaoHuanInfo = value; }
    DWORD GetFuWenShengJiInfo() const { return m_dwFuWenShengJiInfo; }
    void SetFuWenShengJiInfo(DWORD value) { m_dwFuWenShengJiInfo = value; }
    DWORD GetFuBenCount1() const { return m_dwFuBenCount1; }
    void SetFuBenCount1(DWORD value) { m_dwFuBenCount1 = value; }
    DWORD GetFuBenCount2() const { return m_dwFuBenCount2; }
    void SetFuBenCount2(DWORD value) { m_dwFuBenCount2 = value; }
    DWORD GetXianShiBaoXiangInfo() const { return m_dwXianShiBaoXiangInfo; }
    void SetXianShiBaoXiangInfo(DWORD value) { m_dwXianShiBaoXiangInfo = value; }
    DWORD GetHonorTimeInfo() const { return m_dwHonorTimeInfo; }
    void SetHonorTimeInfo(DWORD value) { m_dwHonorTimeInfo = value; }
    DWORD GetXuanTianTimeInfo() const { return m_dwXuanTianTimeInfo; }
    void SetXuanTianTimeInfo(DWORD value) { m_dwXuanTianTimeInfo = value; }
    int GetScrollEffectID() const { return m_nScrollEffectID; }
    void SetScrollEffectID(int value) { m_nScrollEffectID = value; }
    int GetScrollEffectPos() const { return m_nScrollEffectPos; }
    void SetScrollEffectPos(int value) { m_nScrollEffectPos = value; }
    int GetChiBangEffectID() const { return m_nChiBangEffectID; }
    void SetChiBangEffectID(int value) { m_nChiBangEffectID = value; }
    int GetChiBangEffectPos() const { return m_nChiBangEffectPos; }
    void SetChiBangEffectPos(int value) { m_nChiBangEffectPos = value; }
    int GetJiangHunEffectID() const { return m_nJiangHunEffectID; }
    void SetJiangHunEffectID(int value) { m_nJiangHunEffectID = value; }
    int GetJiangHunEffectPos() const { return m_nJiangHunEffectPos; }
    void SetJiangHunEffectPos(int value) { m_nJiangHunEffectPos = value; }
    // Drops the item ID from the backup lists of the player's trade or stall.
    void RemoveBakItem(int itemID);
    // Stimulation: the stage (0 normal, 1 begin, 2 burst, 3 ready) and the burst time kept in
    // attribute 186. The stage stays normal until the stimulation logic runs it.
    int GetStimulationState() const { return m_nStimulationState; }
    int IsStimulationState(int state) const { return m_nStimulationState == state ? 1 : 0; }
    void SetStimulationState(int state) { m_nStimulationState = state; }
    // The object IDs of the items at equipment positions 4 and 5 when the last attack was
    // used (-1: empty); the wear that falls due on a hit takes these.
    void SetSkillWearItemID(int which, int itemID)
    {
        if (which == 0 || which == 1) m_nSkillWearItemID[which] = itemID;
    }
    int GetSkillWearItemID(int which) const { return which == 0 || which == 1 ? m_nSkillWearItemID[which] : -1; }
    // Hits refused while the client is not ready (8 bits, wrapping).
    void IncNotReadyHitCount() { ++m_byNotReadyHitCount; }
    uint8_t GetNotReadyHitCount() const { return m_byNotReadyHitCount; }
    // The stimulation's leftover time (attribute 187) and its kill count (attribute 188).
    float GetStimulationLeftoverTime() const { return GetFloat(187); }
    CKVPlayer& SetStimulationLeftoverTime(float seconds);
    int GetStimulationKillPerson() const { return GetInt(188); }
    CKVPlayer& SetStimulationKillPerson(int count)
    {
        SetInt(188, count);
        return *this;
    }
    CKVPlayer& AddStimulationKillPerson()
    {
        return SetStimulationKillPerson(static_cast<int>(static_cast<unsigned>(GetInt(188)) + 1u));
    }
    // Ends the mining while it runs: the mine is released, message 1086 {CRID, 0, reason}.
    void EndMining(int reason);
    // Back to the normal stage from stages 1-3 (message 13562 (0, reason)).
    void EndStimulate(int reason);
    // One player-trade action (ENUM_P2PTRADE_ACTION) with its argument and two words: 1 when
    // it took effect, 0 when refused.
    int DealP2PTradeAction(int action, int arg, WORD p2, WORD p3);
    int GetStimulationBurstTime() const { return GetInt(186); }
    CKVPlayer& SetStimulationBurstTime(int time)
    {
        SetInt(186, time);
        return *this;
    }
    // Enters the begin stage with its static skill (message 13562 (1, burst time - 3)).
    void BeginStimulate();
    // False while stimulated or outside 440572-440819; 440572 and 440580 always; 440582 and
    // 440819 once per sFormulaParamenter_ASZLimitByTime seconds (rolling text 38718 when
    // refused), recording the use time; any other ID of the range never.
    bool IsCanUseStimulateItem(DWORD excelID);
    int GetForbReduceWear() const { return m_nForbReduceWear; }
    void SetForbReduceWear(int value) { m_nForbReduceWear = value; }
    int Get16Award() const { return m_n16Award; }
    void Set16Award(int value) { m_n16Award = value; }
    int Get8Award() const { return m_n8Award; }
    void Set8Award(int value) { m_n8Award = value; }
    int Get4Award() const { return m_n4Award; }
    void Set4Award(int value) { m_n4Award = value; }
    int Get2Award() const { return m_n2Award; }
    void Set2Award(int value) { m_n2Award = value; }
    int GetChampionAward() const { return m_nChampionAward; }
    void SetChampionAward(int value) { m_nChampionAward = value; }
    int GetFuBenTimeInfo() const { return m_nFuBenTimeInfo; }
    void SetFuBenTimeInfo(int value) { m_nFuBenTimeInfo = value; }
    int GetAuguryLevel() const { return m_nAuguryLevel; }
    void SetAuguryLevel(int value) { m_nAuguryLevel = value; }
    int GetShoppingScore() const { return m_nShoppingScore; }
    void SetShoppingScore(int value) { m_nShoppingScore = value; }
    int GetAuguryNum() const { return m_nAuguryNum; }
    void SetAuguryNum(int value) { m_nAuguryNum = value; }
    int GetAnExcuseTime() const { return m_nAnExcuseTime; }
    void SetAnExcuseTime(int value) { m_nAnExcuseTime = value; }
    int GetAnExcuseDate() const { return m_nAnExcuseDate; }
    void SetAnExcuseDate(int value) { m_nAnExcuseDate = value; }
    int GetCopyScenenStrength() const { return m_nCopyScenenStrength; }

    std::list<int>& GetPlayerEffectIDList() { return m_PlayerEffectIDList; }
    DWORD GetRewardTaskTimeStamp() const { return m_dwRewardTaskTimeStamp; }
    // The finished missions when `which` is not 0, else the current ones.
    MissionList& GetMissionList(int which) { return which ? m_FinishedMissions : m_CurrentMissions; }

    // The player's title (at most 8 characters) and the kind byte that goes with it.
    const char16_t* GetMonicker() const { return m_wszMonicker; }
    void SetMonicker(const char16_t* title);
    BYTE GetMonickerType() const { return m_byMonickerType; }
    void SetMonickerType(BYTE kind) { m_byMonickerType = kind; }

    // Mining: 1 for a live idle player with a worn pickaxe of positive wear; the start of
    // the mining of the mine (nothing when it is already the target).
    int IfCanMining(CKVPerson* mine);
    void BeginMining(CKVPerson* mine);

    // The real panels that a list of panels stands for, sorted without repeats, into `out`
    // (cleared first); their number. -1 counts only alone in the list (KVPlayerPanels.cpp).
    unsigned GetItemPanelArray(const int* panels, int count, std::vector<int>& out, int all) const;

    // The horse equipment (panel 13).
    CKVChildren& GetHorsePanel() { return m_HorsePanel; }
    // The item IDs that stand for panel 10 (the items of the stall the player occupies in
    // state 7; null otherwise) and panel 11 (the player's offer in a trade).
    CKVItemIDList* GetStallPanelList();
    CKVItemIDList* GetTradePanelList() { return &m_TradePanelMng.GetItems(); }

    // ---- talismans (KVPlayerTalisman.cpp) ----
    // Switches the talisman (or opens the bag) of the panel: -1 no item, -3 not carried,
    // -2 a panel not allowed, 0 done, 1 bag opened / frozen / no capacity, 2 no talisman,
    // 3 level bound, 4 always-on talisman in a bag, 5 treasure box used today, 6 switch delay.
    // `set` 0 only brings the effects in line with the item's flag.
    int SetTalismanActive(int panel, int itemID, int activate, int set);
    // Brings the switched-on talismans of the bags within the capacity; a dead player only
    // marks the extension for the next relive.
    void AdjustActiveTalismanCount();

    // ---- effect checks and the general's soul (KVPlayerEffectCheck.cpp) ----
    // Removes records whose giving item left its equipment position; at most once in 5 s.
    void SafeCheckPersonAllSubEffect() override;
    void SafeCheckPersonSingleSubEffect(SKVPersonSubEffect* record) override;
    // While dead the equipment waits; otherwise the waiting ones first, then this one.
    int AddPersonEquipBesetEffect(CKVItem* equip) override;
    // The one-time corrections of item effect values on entering the game.
    void LogicEffect();
    // The general's soul (panel 3, column 15) effects put on or taken off.
    void UpdateJiangHunEffect(bool add);
    int IsJiangHunOn() const { return m_nJiangHunFlag; }
    void SetJiangHunOn(int on) { m_nJiangHunFlag = on; }

    // Birth-scene protection: the host hook decides above the level limit in a birth scene,
    // else the switch is 1; property notice 161.
    void CheckBirthSceneCanHit();
    // The main system praise's bonus on the experience of a kill: target above 0 an NPC's
    // table ID, below 0 minus a killed player's CRID. 0 for target 0 or negative experience.
    int AddPraiseExp(int target, float& exp) const;
    // Takes a system praise into the praise list (a held ID is renewed in place) and tells
    // the client; the first praise of a player without praises becomes the main one. 1, or
    // 0 for ID -1.
    int AddPraise(SPraiseInfo& praise);
    // The game shop (KVPlayerGameShop.cpp); the depot's opening and closing are with the
    // depot rules below.
    void OpenGameShop();

    // The item becomes the current ghost pot when it is one (interface item type 7): 1;
    // else 0 and nothing changes.
    int SetPlayerNowGhostPot(const CKVItem* pot);

    // Data (an object) is needed: message 1084 tells the host, 1.
    int DoAddStaticSkill(const SStaticSkillState& state, void* data) override;
    // Only the stimulation skills (the first also ends its status) and the riding skill may
    // be removed.
    int DoRemoveStaticSkill(const SStaticSkillState& state, void* data) override;

    // The six test switches (1, 1, 1, 1, 0, 1 from creation on): byte 1 is the cool-down
    // switch (0: skills and items are always ready), byte 5 the recovery switch (0: no
    // regeneration in the frame). GM commands set them.
    static constexpr int SWITCH_COUNT = 6;
    static constexpr int SWITCH_COOL_DOWN = 1;
    static constexpr int SWITCH_RECOVER = 5;
    void SetTestSwitch(int index, uint8_t value)
    {
        if (index >= 0 && index < SWITCH_COUNT) m_bySwitch[index] = value;
    }
    uint8_t GetTestSwitch(int index) const { return index >= 0 && index < SWITCH_COUNT ? m_bySwitch[index] : 0; }
    uint8_t GetCoolDownSwitch() const { return m_bySwitch[SWITCH_COOL_DOWN]; }
    uint8_t GetRecoverSwitch() const { return m_bySwitch[SWITCH_RECOVER]; }
    // Back to 1, 1, 1, 1, 0, 1.
    void ResetTestSwitches();

    // The timed lists, the PK value (property 103 when its whole part changes or it runs
    // out) and the second timer (property 134 when it starts and ends); a timed entry that
    // ends goes to the client as pack 13368.
    void LogicCoolDown(float seconds) override;
    float GetPKValueAnnounced() const { return m_fPKValueAnnounced; }
    void SetSecondTimer(float seconds) { m_fSecondTimer = seconds; }
    float GetSecondTimer() const { return m_fSecondTimer; }
    int IsSecondTimerRunning() const { return m_nSecondTimerRunning; }

    // ---- suits (KVPlayerSuit.cpp) ----
    // The suit update of the player's suit list: 1 when any suit changed its effects.
    int UpdateSuitInfo();
    CSuitMng* GetSuitMng() const { return m_pSuitMng.get(); }
    // Empties the suit list.
    void ClearSuitInfo();
    // 1 while mounted (attribute 200).
    int IsPlayerOnHorse() const { return GetInt(200); }

    // ---- store boxes ----
    // Starts a new day's store-box counters when the day stamp differs from the counters'
    // day (KVPlayerStoreBox.cpp).
    void ClearTodayStoreBoxNum(int day);
    int GetStoreBoxDay() const { return m_nStoreBoxDay; }
    // The shout-payment flag: 1 from creation on, 0 once a store-box shout was taken.
    int GetShoutPayFlag() const { return m_nShoutPayFlag; }
    void SetShoutPayFlag(int flag) { m_nShoutPayFlag = flag; }
    // The dry run of AutoItemPutEx with its results; changes nothing (KVPlayerPanels.cpp).
    int TestAutoItemPutEx(CKVItem* item, int panel, int* page, int* unitsLeft);

    // Minutes played at each level; 0 for a negative level or one beyond the array.
    DWORD GetLevelTime(int level) const;
    std::vector<int>& GetLevelTimeList() { return m_LevelTime; }

    // ---- panel groups and placement (KVPlayerPanels.cpp) ----
    using CKVPerson::RemoveItem;
    // Pages of the bag and of the depot that the functional items give (1 to 5).
    int GetBagPageCount() const;
    int GetDepotPageCount() const;
    // How many usable panels the panel (-1 all) stands for; `all` also counts the depot
    // pages and the horse bag that cannot be used now.
    unsigned GetItemPanelNumber(int panel, int all) const;
    // Whether the panel may be used now; `depot` goes to IfCanOptDepot.
    bool IfCanOptItemPanel(int panel, bool depot, int all) const;
    // The real panels that the panel stands for, into the array (at most `capacity`) or the
    // vector; their number.
    unsigned GetItemPanelArray(int panel, ENUM_UI_PANEL* out, unsigned capacity, int all) const;
    unsigned GetItemPanelArray(int panel, std::vector<ENUM_UI_PANEL>& out, int all) const;
    // Places the item into the pages of the panel, first onto like stacks: 0 no room, 1 merged
    // completely (the item object is left to the caller), 2 placed in a cell. The ID form
    // puts bag items into their own kind of bag.
    int AutoItemPutEx(CKVItem* item, int panel, int* page, int send);
    int AutoItemPutEx(int itemID, int panel, int* page, int send);
    // The first item of the panels in order whose table ID lies within the bounds.
    CKVItem* FindFirstItem(const int* panels, int count, int lowExcelID, int highExcelID) const;
    // The item when the panel lists it.
    CKVItem* GetItem(int panel, int itemID);
    // Takes the item out of the panel: 1, or 0 when it could not.
    int RemoveItem(int itemID, int panel);
    // Reorders the list (1 to 36 entries) by size code, largest first; no cell changes.
    static void ArrangePanel(CKVChildren& panel);
    // Whether a forge item lies in the special bag or a depot page.
    int IsHaveForgeItem() const;
    bool IsOpeningDepot() const;
    // With `opening`: 3 while the depot is not open, else 0. Without: 1 when the depot is
    // closed behind a password whose protection time has run out, else 0.
    int IfCanOptDepot(bool opening) const;

    // ---- item lists (KVPlayerItemList.cpp) ----
    // Whether every item of the list fits into the panel together (`merge`: onto stacks too).
    int TestItemPut(CKVChildren* list, int panel, int merge);
    // Moves what fits of the list into the panel (one of the bag pages, the special bag, the
    // equipment or panel 36); the rest stays listed. 1 when the list is empty afterwards.
    int AutoItemListPut(CKVChildren* list, int panel, int merge, int guidMode);
    // The list into the bag pages, then the special bag; 1 when it is empty afterwards.
    int AutoItemListPut(CKVChildren* list);
    // The reserve list into the usable panels; what no panel takes stays in it. 1, or 0 when
    // nothing could be placed.
    int AutoItemListPut();
    // Whether `batches` batches of the sample's units of the table ID fit into the panel, and
    // their placement in stacks of the fold number (the sample is the first stack).
    int TestAutoNpcItemPut(int excelID, int batches, int panel, CKVItem* sample);
    int AutoNpcItemPut(int excelID, int batches, int panel, CKVItem* sample, int send);
    CToolEditItemList& GetTEItemContainer() { return m_TEItemList; }
    const CToolEditItemList& GetTEItemContainer() const { return m_TEItemList; }

    // ---- item panel sorting (KVPlayerSort.cpp) ----
    // Repacks the panel, largest items first, when the sort token allows; message 13803 in
    // every case.
    void AutoSortItemPanel(ENUM_UI_PANEL panel);
    // Repacks the panel as one of width x height: new cells only when every item fits (then
    // the panel update), else a warning and the old layout.
    void SortItemPanel(int panel, int width, int height);

    // ---- equipment change tracking and the ride item (KVPlayerEquipTrack.cpp) ----
    // Marks the cells of the equipment, horse and soldier-soul rows whose worn item changed;
    // `recordOnly` records without marking, `forgetFirst` forgets the first two rows first.
    void CheckEquipItemChange(int recordOnly, int forgetFirst);
    // Host message 1017 per marked cell (never equipment cells 11 and 12); clears the marks.
    void ChangeGSEquipItem();
    CKVItem* GetRideItem();
    int GetRideItemExcelID();
    ENUM_RIDE_KIND GetRideItemKind();

    // ---- store boxes (KVPlayerStoreBox.cpp) ----
    struct SStoreBoxCounters
    {
        int32_t nOpened = 0;
        int32_t nRoundsToday = 0;
        int32_t nCountToday = 0;
        int32_t nDailyValue = -1;
        int32_t nLadderStep = 0;
        int32_t nOpeningValue = -1;
        int32_t nPrizeItem = -1;
        int32_t nMayOpenBox = 1;
    };
    SStoreBoxCounters& GetStoreBoxCounters() { return m_StoreBox; }
    int GetStoreBoxNum() const { return m_StoreBox.nOpened; }
    // Count today + 500 x the ladder rounds today.
    int GetTodayStoreBoxNum() const;
    // Whether the count today has reached the step of the ladder (10, 20, 30, 50, 100, 300,
    // 500) that is due.
    int IsGivePlayerStoreBox() const;
    // The box and the key one level up into the panel, both or neither: 1 given (the box's
    // table ID in `excelID`), 0 not.
    int GiveStoreBox(int panel, DWORD& excelID);
    int IsCanOpenBox() const { return m_StoreBox.nMayOpenBox; }
    // Drops the prize item from the prize panel (nothing is destroyed).
    int RemoveItemAtStoreBox();
    // Moves the first item of the prize panel into the panel: 1, or 0 when nothing moved.
    int SendItemForPlayer(int panel);
    // Item copies: copies of items this player held, counted by CKVItem::Copy; stops at INT32_MAX.
    int32_t m_nCopyItemCount = 0;

    // Play-time guard, experience and sin, stimulation, ghosts and mining
    // Guard: true in state 1 or 2 for a guarded account (attribute 209 not -1).
    bool IsWallowPlayer() const;
    // The host's evaluation: level notices 1-3 once each, dismissal and a kick from level 4.
    void LogicEnthralmentEx(int a, int b, int level);
    // The entry check: 1 when the player is refused (and kicked), else 0.
    int EnterGameEnthralmentEx();
    // The guard state from the minutes played, the cautions and the forced leave.
    void LogicEnthralmentGuard();
    // Kicks this player at once (reason 1).
    void KickRole();
    // Sends a kick (1067) for every entry of the kick list and empties it.
    static void ProcessKickList();
    static size_t GetKickListSize();
    // Kills the listed hireling with that CRID: 1.
    int KillHireling(DWORD crid);

    // Experience: the guard, occupation, bonus-day, title and stimulation factors before the
    // person's rules, the hirelings' share and the sin of kills.
    int64_t DoGetExp(int64_t gain, ENUM_PERSON_GET_EXP_TYPE type, const StructDoGetExpPara& para, int levelUp,
                     int force) override;
    // The off-line hours' experience, once after entering the game.
    void ProcessOfflineExp();
    // Spawns the vengeful spirit of the killed person and resets the sin value.
    void DoSinBurst(CKVPerson* killed);
    // The nation-battle shares of a dying player's attackers (scenes 170 and 277).
    void CaltPreFromNationBattle(CKVObject* killer);
    std::vector<int32_t>& GetNationBattleList(int which) { return m_NationBattle[which ? 1 : 0]; }

    // Stimulation.
    int GetStimulationMaxTime() const;
    // Enters the burst stage (a second entry is logged and ignored).
    void DoStimulate();
    // 1 while stimulation is held by a running reward or sort mission.
    int IsStimulationHeld();
    // 0 without an attack under way, else its seconds.
    int IsAttack() const;
    // The attack bookkeeping of the battle unit.
    void DoAttack(int attacking);

    // Ghosts on the player.
    int DoGhostKillNPC(DWORD npcID);
    int DoGhostOnMe(DWORD npcID);
    void SetGhostOnMe(int time, DWORD npcID, ENUM_GHOST_ON_ME_TYPE type);
    int UndoGhostOnMe(ENUM_UNDO_GHOST_TYPE kind, int n);
    int SendMsgGhostOnMe();
    int IsHaveGhostOnMe() const
    {
        return m_eGhostOnMeType == GHOST_ON_ME_GHOST || m_eGhostOnMeType == GHOST_ON_ME_PUNISHED;
    }
    int GetGhostOnMeTime() const { return m_nGhostOnMeTime; }
    DWORD GetGhostOnMeNPCExcelID() const { return m_dwGhostNPCExcelID; }
    // Kill map: `time` 0 is now + "GhostKillNPCTime"; `reached` is set when the kind's list
    // reaches "GhostKillNPCNumber". The save record restores the map through it.
    int AddGhostKillNPC(DWORD npcID, int& reached, int64_t time);
    int DelGhostNPC(DWORD npcID);
    // Drops the expired kills and the emptied kinds.
    void DelOutdatedNode();
    int IsHaveGhostTheList(DWORD npcID);
    int IsHaveGhostAllList();

    // Mining.
    void FinishMining();
    bool IsMining() const { return GetInt(184) != 0; }
    DWORD GetMiningWhat() const { return m_dwMiningWhat; }
    int GetMiningTimeLeft() const { return m_nMiningTimeLeft; }
    void BeforMining(CKVPerson*) {}

    // Zones, room changes and entering the game.
    // Applies the differences of the zone values against the applied zone record; a zone
    // with flag bit 2 makes the player leave its team.
    void ChangeAttForZone() override;
    const SSceneZone& GetAppliedZone() const { return m_AppliedZone; }
    // The ready room change with the expiry rule (scene -1 once expired).
    void GetReadyChangeRoom(SPlayerReadyChangeRoom& out);
    // Queues the ready room change as a logic task.
    void DoChangeRoomFromReadyData();
    // The work done once on the first room entry after login.
    void OnAfterEnterGame();
    // The wear of the off-line items over the time away, once per login.
    void UpdateOfflineItemWare();
    // Bit (channel mod 32) of attribute 189.
    void SetChannelState(DWORD channel, int on);
    int GetChannelState(DWORD channel) const;
    // The PK switch (attribute 203): 1; 0 when posture 1 refuses the value without force.
    int ChangePKSwitch(int value, int force);
    // The competition week to the client (13580 a day), at most once a minute: the whole
    // week once, then today only.
    void SendCompetitionWeekInfo() const;
    // Makes an item of the table ID and puts it into the panel (below 0, 1 or 2: its own
    // kind of bag), told by roll message (`message` 1) or pack 13525 (2); `effects` the
    // effect mask handed to the item, `bind` binds it, `special` makes it as a special
    // creation, `promotion` marks a promotion gift (log 50031, no mission notice). 1 given;
    // 0 when it could not be made, or found no room and was dropped at the player
    // (KVPlayerItemList.cpp).
    int AutoItemOn(int excelID, int panel, int message, int createArg, void* effects, int bind, int special,
                   int promotion);

    // Point washing (KVPlayerWash.cpp).
    // 1 when `amount` points of the kind may be washed now; changes nothing.
    int IsCanOffPoint(ENUM_OFF_POINT_TYPE type, int allowanceTest, int item, int allowanceAdd, int slot, int amount);
    // Washes without repeating IsCanOffPoint's limits: 1 done, 0 refused.
    int OffPoint(ENUM_OFF_POINT_TYPE type, int useItem, int slot, int amount);
    // Message 13579: which kinds can be washed now.
    void SendWashPointMsg();
    int IsHaveWashPointItem() const;
    // The attribute effect's extra level when a shortcut of its skill is added or removed.
    void DealSkillLevelByShortCut(int raise, const SShortcutData* shortcut);
    void SetPoint(int point) { SetCurrentPoint(point); }
    // Records a spending of shop points (types 0 and 1 are not recorded).
    void SetPointExp(int count, PointType type);
    // The lowest value washing may leave attribute kind 1-4 at.
    int GetOffPointMin(ENUM_OFF_POINT_TYPE type) const;
    // Zones and rooms, the remaining steps (KVPlayerZone.cpp).
    // 1 when the slot's next level may be studied with the free skill points and ability.
    int IsCanStudySkill(int slot);
    // The room whose ID is the player's parent (0 to 0xFFEFF), else null.
    CKVRoom* ThisRoom() const;
    // The scene ID of that room; -1 without one.
    int GetRoomSceneID() const;
    // A reward bulletin {a, bulletin ID, version} of the callboard being read: 1 when not
    // reading, -1 for bad data or no board, 12 for no bulletin, 0 sent.
    int UpdateUnit(const void* data, int length);
    // Attribute 174 from the worn weapons and armour: 1; 0 without an equipment panel.
    int SetWeaponState();
    // Applies the data brought from another server (team, resurrection, panels, fee) once.
    void UpdatePlayerDataAfterChangeServer();
    // The trade state goes back before the room changes.
    void OnBeforeChangeRoom();

    // Activities (KVPlayerActivity.cpp); without the activity manager nothing is done.
    // The records of one activity of this zone (summary row and ID).
    void AddActivityInfo(int row, int summaryID);
    // The records of every running activity of this zone the player lacks.
    void AddTotalActivityInfo();
    // -1 no manager or row, -2 not running, 0 no record; else the manager's answer.
    int SetActivityInfo(int summaryID, int value);
    // As SetActivityInfo, but a missing record is created.
    int UpdateActivityInfo(int summaryID, int delta);
    void DelActivityInfo();
    void UpdateActivityDayValue();
    // The activity list to the client (13283).
    void GetActivityInfo();
    // Claims the reward of the content (13286 answers).
    void ArawActivityAward(int contentID);
    // Buys the content's item (or up to four items) with shop points (13286 answers).
    void BuyArawActivityAward(int contentID);
    void BuyArawActivityAwardNew(int contentID);
    // The log becomes 0 .. n-1 shuffled.
    void InitActivityMissionLog(int n);
    // 1 and the last entry (removed) into `id`; 0 for null or an empty log.
    int GetNextActivityMissionID(int* id);
    void ClearActivityMissionLog() { m_ActivityMissionLog.clear(); }
    int GetActivityMissionLogSize() const { return static_cast<int>(m_ActivityMissionLog.size()); }
    int GetActivityAwardWord(int index) const { return index >= 0 && index < 4 ? m_nActivityAwardWord[index] : 0; }

    // Social records
    // ---- rights, gifts and small records (KVPlayerRights.cpp) ----
    static constexpr int RIGHTS_COUNT = 10;
    // Pairs of (value, gift ID); 1 to 10 pairs, a held gift ID keeps its value.
    void InsertGift(int count, const int* pairs);
    // 1 and the value when the gift is held, else 0.
    int IsHaveGift(int giftID, int& value) const;
    void DelOneGift(int giftID);
    int SinValue() const { return m_nSinValue; }
    // The stored value as it is, for the save record.
    void RestoreSinValue(int value) { m_nSinValue = value; }
    void TrueName(const std::u16string& name) { m_strTrueName = name; }
    // Asks the host for the portrait ID (message 1043 with the address of the answer) into
    // attribute 30, -1 without an answer; 1.
    int SetPlayerPortraitID();
    // Level, plus level / 5 + 4 at profession level 1, less attribute 172; at least 0.
    int GetStudyAbility() const;
    // A hook of the host for GM commands; 0 here.
    virtual int GMCmdGate(CGMCmdInfo& info);
    int UpdateBoard(void*, int) { return -1; }

    // ---- praise and prestige (KVPlayerPraise.cpp) ----
    // System praises are 1 to 3000, user praises 10000 to 21000 (10000 the player's own,
    // 10010 the faction's).
    static constexpr DWORD PRAISE_SYSTEM_MAX = 3000;
    static constexpr DWORD PRAISE_USER_MIN = 10000;
    static constexpr DWORD PRAISE_USER_MAX = 21000;
    static constexpr DWORD PRAISE_FACTION = 10010;
    static constexpr size_t USER_PRAISE_TEXT_MAX = 20;
    std::list<SPraiseInfo>& GetPraiseList() { return m_PraiseList; }
    const std::list<SPraiseInfo>& GetPraiseList() const { return m_PraiseList; }
    std::list<SUserPraiseInfo>& GetUserPraiseList() { return m_UserPraiseList; }
    const std::list<SUserPraiseInfo>& GetUserPraiseList() const { return m_UserPraiseList; }
    int GetMainPraiseIndex() const { return m_nMainPraiseIndex; }
    // 1 when a system or user praise of the ID is held; 0 for other IDs.
    int IsHavePraise(DWORD id) const;
    // Minutes left of a held system praise; -1 when not held.
    int GetPraiseTime(DWORD id) const;
    // The text of user praise 10000, at most `length` characters (terminated when room is
    // left); its length into `length`. 0 when there is none.
    int GetOwnDefinePraise(char16_t* buffer, int& length) const;
    // A system praise from its values: without an NPC (-1) no bonus, else an added (value
    // not 0) or multiplied bonus on that NPC. 0 for IDs outside 1 to 3000.
    int AddPraise(DWORD id, DWORD textID, DWORD infoID, int minutes, int npcExcelID, int addValue, float mulValue);
    // A user praise: 0 when the word filter refuses the text; a held ID takes the text.
    int AddUserPraise(const SUserPraiseInfo& praise);
    int AddUserPraise(DWORD id, const char16_t* text);
    // Selects the main praise (-1 clears it); the old one's effects come off first. 1, or 0
    // for an ID not held or out of range.
    int SetMainPraiseIndex(int id);
    int DelPraise(DWORD id);
    // Removes user praise 10010; the main praise ID stays. 1.
    int DelFactionPraise();
    int CalcPrestigeByFriend_Step1();
    int CalcPrestigeByFriend_Step2();
    int GetPrestigeLevel() const;
    int GetPrestigeCountdown() const { return m_nAfterPrestigeTime; }

    // ---- pushpins (KVPlayerPushpin.cpp); answers go out as pack 13753 ----
    // One pushpin; an entry's index (head bits 5-11) equals its place in the list.
    struct SPushpinEntry
    {
        int32_t bUsed = 0;
        std::u16string strText;
        uint32_t dwHead = 0;
        uint32_t dwPosition = 0;
    };
    // The record of `size` readable bytes takes the lowest free index: 0, or 1 at 100
    // pushpins, 2 for a text of 30 characters or more, 4 when the list would pass 4096
    // bytes, 10 when the record's head or text lies beyond `size`.
    int AddPushpin(const SPushpinData& data, uint32_t size);
    // The pushpin of the record's index takes it: 0, 3 without one (or for an unreadable
    // record), 2 for a text of 30 characters or more.
    int ModiPushpin(const SPushpinData& data, uint32_t size);
    int DelPushpin(unsigned index);
    // Sends the pushpins of the map (every map from 1023 on) unless there are more than
    // 100; their number.
    int GetPushpin(unsigned mapID) const;
    const std::vector<SPushpinEntry>& GetPushpinList() const { return m_Pushpins; }

    // ---- faction fields (KVPlayerCallboard.cpp) ----
    static constexpr int FACTION_NAME_LEN = 20;
    int IsFactionMember() const { return m_nFactionFlag; }
    void SetFactionFlag(int flag) { m_nFactionFlag = flag; }
    const char16_t* GetFactionName() const { return m_wszFactionName; }
    // Keeps at most 19 characters.
    void SetFactionName(const char16_t* name);
    // Pack 13388: the client opens the faction list.
    void LookFactionList();
    // 1 when "CreateFactionNeedItemID" is not -1 and such an item lies in the bags.
    int IsHaveCreateFactionItem();

    // ---- callboard of the player's room (KVPlayerCallboard.cpp); the player's object ID is
    // its editor ID on the board ----
    static constexpr int CALLBOARD_LOOK_STATE = 5;
    // The callboard being read, -1 for none.
    int GetLookCallboardID() const { return m_nLookCallboardID; }
    // In state 1 with the room's board: 13376 {20, 1, count}, the bulletins, state 5.
    void BeginLookCallboard(DWORD id);
    // In state 5: 13376 {20, 0, 65535} when asked, state 0, the player's edit cancelled.
    void EndLookCallboard(int send);
    // A new bulletin of the text, when "g_CustomVersion" lets the player post; finished at
    // once unless more follows.
    void OnAddBulletin(const char16_t* text, int more);
    // More info for the bulletin being edited; 601 characters or more are cut to 599 and the
    // bulletin finished.
    void OnAppendBulletinInfo(const char16_t* text, int more);
    // A new info for one of the player's own bulletins; 13128 {6} when it does not exist.
    void OnUpdateBulletin(DWORD id, const char16_t* text, int more);

    // ---- cup guesses (KVPlayerCupGuess.cpp); -1 marks an empty pick ----
    // The team into the first empty pick of first .. last of the 16: the team, 0 for none
    // empty or first above last, -1 for a bad range or a team already picked there.
    int Set16Team(int first, int last, int team);
    // The team unless it or its opponent of the round before is picked (-1).
    int Set8Team(int team);
    int Set4Team(int team);
    int Set2Team(int team);
    // Once: the team, then -1.
    int SetChampion(int team);
    // Per pick, the result places holding its number, summed.
    int Get16TeamGuess() const;
    int Get8TeamGuess() const;
    int Get4TeamGuess() const;
    int Get2TeamGuess() const;
    int GetChampion() const;
    bool IsChoice16Team(int team) const;
    bool IsChoice8Team(int team) const;
    bool IsChoice4Team(int team) const;
    bool IsChoice2Team(int team) const;
    bool IsChampion(int team) const;

    // ---- marriage (KVPlayerMarriage.cpp); notices go out as pack 13766 ----
    // Bits 30-31 of the own spouse record: 0 single, 1 engaged, 2 married.
    int GetMarriageState() const;
    // Kinds 1 (money), 2 and 3 (shop goods); refusals in order, another kind does nothing.
    void Propose(int kind, const char16_t* name);
    // Completes the pending proposal once it is paid (`failed` 0); the proposal ends.
    void OnPropose(int failed);
    // Answer 1 accepts into an engagement; every answer that gets through removes both copies
    // and tells the proposer.
    void ReplyPropose(DWORD proposerID, int answer);
    void Wedding();
    void Unmarry();
    // Reads the partner's details again (and lets the partner do the same with `both`).
    void UpdateSpouseInfo(int both);
    int GetProposeGlobalID() const { return m_nProposeGlobalID; }
    int GetProposeKind() const { return m_nProposeKind; }
    // The money change of the player (attribute 156, never below 0): the play-time guard on
    // earnings, the overflow stop, the money log, the notice (`send`) and the income watch;
    // the change made (KVPlayerMoney.cpp).
    int DoGetMoney(SChangeMoneyPara& para, bool send);

    // ---- trade between players and stalls (KVPlayerTrade.cpp) ----
    friend class CKVP2PTradeRules;
    // The database's answer to the point lock of the player's trade.
    void OnP2PTradeDBLockReturn(int success, const CP2PTradeDBLockReturnInfo& lock);
    // The database's answer to the point lock of a stall purchase (called on the buyer).
    void OnStallTradeDBLockReturn(int success, const CP2PTradeDBLockReturnInfo& lock, int itemID);
    // The manager behind panel 11 (own, state 3) or panel 10 (the rented stall, state 7).
    CKVTradePanelMng* GetPlayerPanelMng(int panel);
    CKVTradePanelMng& GetTradePanelMng() { return m_TradePanelMng; }
    // Puts a trading player's items back (panel-11 update on success): 1; else 0.
    int CancelP2PTrade();
    // Restores a trade snapshot loaded with the save, then clears the resume flag; 1.
    int ResumeTradeSaveFile();
    void SetTradeResume(int flag) { m_nTradeResume = flag; }
    int GetTradeResume() const { return m_nTradeResume; }
    // 0 none, 2 editing, 3 locked, 4 confirmed.
    int GetP2PTradeStep() const { return m_nP2PTradeStep; }
    int GetP2PTradePartner() const { return m_nP2PTradePartner; }
    int GetP2PTradeRequest() const { return m_nP2PTradeRequest; }
    const std::vector<int32_t>& GetP2PTradeRequests() const { return m_P2PTradeRequests; }
    int GetTradeMoney() const { return m_nTradeMoney; }
    int GetTradePoint() const { return m_nTradePoint; }
    const CP2PTradeDBLockReturnInfo& GetTradeLock() const { return m_TradeLock; }
    int GetReflushRemnantMoneyState() const { return m_bReflushRemnantMoney; }
    // The client message of a pending store-box request (4561 while a box is opened); -1 none.
    int GetStoreBoxRequest() const { return m_nStoreBoxRequest; }
    void SetStoreBoxRequest(int request) { m_nStoreBoxRequest = request; }
    // The store box being opened: the goods drawn for this player (index and box level in the
    // store-box manager), the opening request, the goods values and the target panel.
    struct SStoreBoxOpening
    {
        int32_t nGoods = -1;
        int32_t nBox = -1;
        DWORD dwBoxExcelID = 0;
        DWORD dwKeyItem = 0;
        DWORD dwGoodsValue[2] = {0, 0};
        int32_t nPanel = 1;
    };
    SStoreBoxOpening& GetStoreBoxOpening() { return m_StoreBoxOpening; }
    // Shop charges in flight: a point charge sent through the purchase channel (the point-charge
    // busy flag), and a paid operation such as a paid forging; the purchase answer recognises
    // them and clears both.
    int GetPointChargeFlag() const { return m_nPointChargeFlag; }
    void SetPointChargeFlag(int flag) { m_nPointChargeFlag = flag; }
    int GetPaidOptFlag() const { return m_nPaidOptFlag; }
    void SetPaidOptFlag(int flag) { m_nPaidOptFlag = flag; }
    // Seconds of the last talisman upgrade; 0 before the first.
    int64_t GetFaBaoUpgradeTime() const { return m_tFaBaoUpgradeTime; }
    void SetFaBaoUpgradeTime(int64_t time) { m_tFaBaoUpgradeTime = time; }
    // Leaves the stall (the renter releases it, a viewer goes): 1; 0 at no stall.
    int EndStall(int reason);
    // Sent out of a stall: back to idle, host message 1029.
    void OnEndStall(int reason);

    // ---- money, the game shop, NPC trade, stalls and the depot (KVPlayerMoney.cpp,
    // KVPlayerGameShop.cpp, KVPlayerNpcTrade.cpp, KVPlayerStall.cpp, KVPlayerDepot.cpp) ----
    enum ENUM_PLAYER_SHOP_OPT_STATE : int
    {
        PLAYER_SHOP_OPT_NONE = 0,
    };
    // Pays the pending room-change fee when the player is in the fee's scene; the fee goes
    // in every case.
    void ChangeRoomDeductMoney();
    void SetGoldReserve(DWORD reserve) { m_dwGoldReserve = reserve; }
    DWORD GetGoldReserve() const { return m_dwGoldReserve; }
    bool IfCanOpenShop() const { return false; }
    DWORD IfHaveShop() const { return m_dwShopNumber; }
    DWORD GetShopNumber() const { return m_dwShopNumber; }
    void SetShopNumber(DWORD number) { m_dwShopNumber = number; }
    void SetShopOptState(ENUM_PLAYER_SHOP_OPT_STATE state, int64_t shopID)
    {
        m_eShopOptState = state;
        m_nOptShopID = shopID;
    }
    ENUM_PLAYER_SHOP_OPT_STATE GetShopOptState() const { return m_eShopOptState; }
    int64_t GetOptShopID() const { return m_nOptShopID; }
    // Puts the network ID on the kick list with the reason.
    static void PutOnKickList(DWORD netID, DWORD reason);
    // NPC trade: the player's half of the opening (state 1 to 2): 1, else 0.
    int BeginNpcTrade(CKVPerson* npc, DWORD kind);
    // Closes the trade (state 2 only); `send` tells the client.
    void EndNpcTrade(int send);
    // The NPC price factor of the nations and their relation, held to 0.5 .. 10.0: 1; 0 for a
    // null NPC while nation pricing is on.
    int CalcNpcTradePricePara(CKVPerson* npc);
    float GetNpcTradePricePara_International(CKVPerson* npc) const;
    float GetNpcTradePricePara_NationalPower(CKVPerson* npc) const;
    // Sends the special goods of the player's nation newer than its stamp: 1.
    int BeginNPCTrade(int netID, DWORD kind) override;
    // Type 0 (or 4 outside a trade) sells, 2 buys for money, 3 for points; 0 or a refusal.
    int DealNPCTrade(int type, int panel, int item, int row, int count, int, int);
    // One item (item 0 or more) or everything repairable: the repair kind's offset (0 or
    // -10000) plus 0, -1, -5 or -9; -2, -3 and -4 as they stand.
    int DealRepairItem(int panel, int item);
    DWORD GetNpcTradeKind() const { return m_dwNpcTradeKind; }
    void SetSpecialSellStamp(int64_t stamp) { m_tSpecialSellStamp = stamp; }
    // Stalls: takes the stall as seller or enters it as a customer; 1 when a reply went out
    // for a known stall, 0 otherwise.
    int RequestStall(int index);
    void SetStall(int index);
    // The seller opens for business with 1 to 60 goods.
    void SetStallItemList(const SKVStallGoods* goods, int count);
    void SetStallNameAndBrief(const char16_t* name, const char16_t* brief);
    void OnShutupStall();
    // A customer buys a goods entry: the stall's result, 0 when refused here.
    int OnBuyStallItem(int itemID, WORD payKind);
    // Ends whatever trading the player is in (before a room change, when killed): state 0.
    void ResetTradeState(int send);
    // Depot: opening (states 1 and 8) with the 16 password bytes or null; one page; closing.
    void BeginDepotTrade(const void* password);
    void UpdateOneTrade(int page);
    void EndDepotTrade();
    // Direction 1 takes money out, 0 puts it in; refusals change and send nothing.
    void ChangeDepotMoney(int direction, int amount);
    int ClearDepotPWD();
    // 1 done (or only the protection time stored), 0 refused.
    int ChangeDepotPWD(const SChangeDepotProtectedState& request);
    // The depot watch of the listed characters: 1.
    DWORD CheckAndCalcAllDepotExcelSum();
    int GetDepotExcelSum() const { return m_nDepotExcelSum; }
    // ---- hirelings (KVPlayerHireling.cpp, HirelingFuse.cpp, HirelingEducate.cpp) ----
    // Lists the hireling (13764 {1} when the list was empty): 1; an entry with the CRID stays.
    int AddHireling(DWORD crid, DWORD itemKVID, DWORD value1, DWORD value2, int value3);
    // Summons the hireling of the item next to the player (x or z negative: at the player):
    // its CRID, or -1 for a null or listed item, a guard state of 2 or no person made.
    int CallHireling(DWORD npcID, CKVItem* item, int unused, float x, float z);
    // Unlists the hireling and writes its level, experience and HP/MP (or death) into its
    // item's record: 1, or 0 when the item is gone.
    int RemoveHireling(DWORD crid, int dead);
    // Kills the first listed hireling whose template ID is `excelID`: 1.
    int KillHirelingByExcelID(DWORD excelID);
    // The CRID of the first entry for the item, or -1.
    int FindHirelingByItemKVID(DWORD itemKVID) const;
    // The fusion effect of the star level or phase and the profession; -1 for none.
    void SetKVMixPlayerEffectID(int phase, int star);
    int GetHCEducateState() const { return m_nHCEducateState; }
    void SetHCEducateState(int state) { m_nHCEducateState = state; }
    // The spare timers (0-3 kept by 32-bit begin times, 4 by its 64-bit one), the summon
    // pause, the fusion duration and the fusion spacing.
    CKVItemTime& GetHirelingSpareTime(int i) { return m_HirelingSpareTime[i < 0 ? 0 : (i > 4 ? 4 : i)]; }
    CKVItemTime& GetSummonTime() { return m_SummonTime; }
    CKVItemTime& GetMixPlayerTime() { return m_MixPlayerTime; }
    CKVItemTime& GetMixPlayerSpaceTime() { return m_MixPlayerSpaceTime; }
    // ---- pending money change: stored by the value rules, applied by the player's logic ----
    struct SPendingMoneyChange
    {
        int32_t nAmount = 0;
        uint8_t byValue = 0;
        uint16_t wValue = 0;
        bool bPending = false;
    };
    void SetPendingMoneyChange(int amount, uint8_t byteValue, uint16_t shortValue)
    {
        m_PendingMoneyChange = {amount, byteValue, shortValue, true};
    }
    const SPendingMoneyChange& GetPendingMoneyChange() const { return m_PendingMoneyChange; }
    // City battle: the panel version the player last received.
    DWORD GetCityBattlePanelVersion() const { return m_dwCityBattlePanelVersion; }
    void SetCityBattlePanelVersion(DWORD version) { m_dwCityBattlePanelVersion = version; }
    // ---- new items from the tables (KVPlayerItemList.cpp) ----
    // AutoItemOn `repeat` times without the promotion flag; always 1.
    int AutoItemOnNew(int excelID, int repeat, int panel, int message, int createArg, void* effects, int bind,
                      int special);
    // One item of the creation type (3 counts as 1), `units` pieces of a stackable item when
    // above 0; `made` is cleared and stays null. 1 given, 0 not (dropped when no room).
    int AutoItemOnNew1(CKVItem*& made, int excelID, int panel, int message, ENUM_CREATE_ITEM_TYPE createType, int, int,
                       int, int units);
    // ---- turn table: the prize waiting to be taken and the payment state ----
    std::vector<DWORD>& GetTurnTablePrizes() { return m_TurnTablePrizes; }
    // 1 while a spin is paid and not used up.
    int GetTurnTablePaid() const { return m_nTurnTablePaid; }
    void SetTurnTablePaid(int paid) { m_nTurnTablePaid = paid; }
    // 1 once a prize was drawn since the last payment request.
    int GetTurnTableDrawn() const { return m_nTurnTableDrawn; }
    void SetTurnTableDrawn(int drawn) { m_nTurnTableDrawn = drawn; }

    // ---- room transfer, paid scenes and resurrection points ----
    // 1 while a move to another server is announced.
    void SetChangingRoom(int flag) { m_bChangingRoom = flag; }
    int IsChangingRoom() const { return m_bChangingRoom; }
    // The transfer timer, cleared when the player enters a room.
    void SetTransferTimer(int value) { m_nTransferTimer = value; }
    int GetTransferTimer() const { return m_nTransferTimer; }
    // Rounds of arrival handling after a marked change, and its flag.
    void SetArrival(int rounds, int flag)
    {
        m_nArrivalRounds = rounds;
        m_nArrivalFlag = flag;
    }
    int GetArrivalRounds() const { return m_nArrivalRounds; }
    int GetArrivalFlag() const { return m_nArrivalFlag; }
    // A numbered resurrection point whose place the host did not know yet (scene -1: none).
    void SetPendingResurrectPoint(int sceneID, int point)
    {
        m_nPendingResurrectScene = sceneID;
        m_nPendingResurrectPoint = point;
    }
    int GetPendingResurrectScene() const { return m_nPendingResurrectScene; }
    int GetPendingResurrectPoint() const { return m_nPendingResurrectPoint; }
    // The backup resurrection point (the primary one is the backup place of the save record).
    DWORD GetTempBakScene() const { return m_dwTempBakScene; }
    float GetTempBakX() const { return m_fTempBakX; }
    float GetTempBakY() const { return m_fTempBakY; }
    // Day (GetToday) and second of the day of the last personal-dungeon entry; 0: never.
    void SetGeRenFuBenEntry(int day, int second)
    {
        m_nGeRenFuBenDay = day;
        m_nGeRenFuBenSecond = second;
    }
    int GetGeRenFuBenDay() const { return m_nGeRenFuBenDay; }
    int GetGeRenFuBenSecond() const { return m_nGeRenFuBenSecond; }
    // Revive with full hit points.
    void SetFullRevive(int flag) { m_bFullRevive = flag; }
    int IsFullRevive() const { return m_bFullRevive; }
    // Who shares the player's kills: (CRID, share flag) pairs, filled by the host.
    struct SShareExpMember
    {
        int32_t nCRID;
        int32_t nShare;
    };
    std::vector<SShareExpMember>& GetShareExpList() { return m_ShareExpList; }

    // ---- save timing, the load-file log and the record's later sections
    // (KVPlayerSaveTiming.cpp, KVPlayerSaveEvents.cpp, KVPlayerSaveExt.cpp) ----
    // The first save staggered: the shared slot counter goes up (back to 0 above the save
    // interval) and the countdown becomes the counter + 10.
    void InitSavePlayerFileTime();
    void SetSavePlayerFileTimeMax();
    int GetSaveCountdown() const { return m_nSaveCountdown; }
    int GetSaveRequestValue() const { return m_nSaveTime; }
    int GetLoadPlayerDataFlag() const { return m_bLoadPlayerData; }
    // A set temporary resurrection point becomes the backup point of the save information;
    // the temporary point is reset in every case.
    void SaveTempToResurrect();
    // The slot counter that InitSavePlayerFileTime turns, shared by all players.
    static int m_nSavePlayerFileSlot_s;
    // The load-file log of the host: its lines and its switch.
    using LoadFileLogList = std::list<std::string>;
    static LoadFileLogList m_LoadFileLog_s;
    static bool m_bSaveLoadFileLog_s;
    static void SaveLoadFileLog(bool on) { m_bSaveLoadFileLog_s = on; }
    static bool SaveLoadFileLog() { return m_bSaveLoadFileLog_s; }
    static DWORD LoadFileLog_Size() { return static_cast<DWORD>(m_LoadFileLog_s.size()); }
    static LoadFileLogList::iterator LoadFileLog_Begin() { return m_LoadFileLog_s.begin(); }
    static LoadFileLogList::iterator LoadFileLog_End() { return m_LoadFileLog_s.end(); }
    static void ClearLoadFileLog() { m_LoadFileLog_s.clear(); }
    // The event sections of the record; each reads only from its own record version on.
    // 1; the activities 0 without their table; the star plates a failing panel list's result.
    int SerializeActivityInfo(CBXArchive& ar, ENUM_LOAD_FILE_TYPE type, DWORD version);
    int SerializeShiJieBei(CBXArchive& ar, ENUM_LOAD_FILE_TYPE type, DWORD version);
    int SerializeXuanTianZhanChang(CBXArchive& ar, ENUM_LOAD_FILE_TYPE type, DWORD version);
    int SerializeGeRenFuBen(CBXArchive& ar, ENUM_LOAD_FILE_TYPE type, DWORD version);
    int SerializeStarPlate(CBXArchive& ar, ENUM_LOAD_FILE_TYPE type, DWORD version);
    int SerializeJinYanPlate(CBXArchive& ar, ENUM_LOAD_FILE_TYPE type, DWORD version);
    int SerializeFuBen(CBXArchive& ar, ENUM_LOAD_FILE_TYPE type, DWORD version);
    // 1 once a record's activity section was read.
    int IsActivityInfoLoaded() const { return m_byActivityInfoLoaded; }
    DWORD GetStarPlateValue4() const { return m_dwStarPlateValue4; }
    void SetStarPlateValue4(DWORD value) { m_dwStarPlateValue4 = value; }
    void SetStrengthMinutes(int minutes) { m_nStrengthMinutes = minutes; }
    // The marriage state byte that the record keeps beside the spouse record.
    uint8_t GetMarriageByte() const { return m_byMarriageByte; }
    void SetMarriageByte(uint8_t value) { m_byMarriageByte = value; }

private:
    friend class CKVPlayerSaveExt;
    uint8_t m_byActivityInfoLoaded = 0;
    DWORD m_dwStarPlateValue4 = 0;
    uint8_t m_byMarriageByte = 0;

public:
    // Skill study: whether a study costs skill points (set by default; a GM command clears it).
    int IsNeedSkillPoint() const { return m_bNeedSkillPoint; }
    void SetNeedSkillPoint(int need) { m_bNeedSkillPoint = need; }

private:
    int m_nLookCallboardID = -1;
    std::vector<DWORD> m_TurnTablePrizes;
    int m_nTurnTablePaid = 0;
    int m_nTurnTableDrawn = 0;
    int m_bChangingRoom = 0;
    int m_nTransferTimer = 0;
    int m_nArrivalRounds = 0;
    int m_nArrivalFlag = 0;
    int m_nPendingResurrectScene = -1;
    int m_nPendingResurrectPoint = -1;
    int m_nGeRenFuBenDay = 0;
    int m_nGeRenFuBenSecond = 0;
    int m_bFullRevive = 0;
    std::vector<SShareExpMember> m_ShareExpList;

    // Adds the item to the page's list at the cell, the player its parent.
    void PlaceItemAt(CKVItem* item, CKVChildren& panel, int page, int column, int row);

    // Talisman steps: one unit of an opened bag used up; the bag and compound panels; the
    // two switch directions (SwitchTalismanOn: -1 when the item was handled or went).
    void UseUpOneUnit(CKVItem* item, int panel);
    int IsTalismanPanel(int panel) const;
    int SwitchTalismanOff(CKVItem* item, int set);
    int SwitchTalismanOn(CKVItem* item, int set, int hook);
    // Effect checks: whether the 5 s since the last check have passed (noting now).
    bool TakeEffectCheckTurn(bool force);

    // The panels whose items Destroy releases outside editor mode (9 twice).
    static constexpr int DESTROY_PANELS[] = {1,  2,  3,  9,  0,  12, 13, 15, 4,  5,  6,  7,  8,  9,  10, 11, 14, 22, 23,
                                             24, 25, 26, 27, 28, 29, 30, 34, 35, 36, 31, 37, 38, 47, 48, 49, 50, 51};
    static constexpr int EDITOR_PANEL_COUNT = 84;
    void DestroyPanelItems();

    int GetStateBit(int bit) const { return (m_byStateBits >> bit) & 1; }
    void SetStateBit(int bit, int on)
    {
        m_byStateBits =
            static_cast<uint8_t>((m_byStateBits & ~(1u << bit)) | ((static_cast<unsigned>(on) & 1u) << bit));
    }

    struct SSuitMngDelete
    {
        void operator()(CSuitMng* suits) const;
    };
    static std::unique_ptr<CSuitMng, SSuitMngDelete> NewSuitMng(CKVPlayer* owner);

    std::unique_ptr<SPlayerExtension> m_pExtension;
    std::unique_ptr<CSuitMng, SSuitMngDelete> m_pSuitMng = NewSuitMng(this);
    std::unique_ptr<CCurrencyActivityInfoMng> m_pActivityInfo;
    std::list<SKVPlayerRewardTaskData> m_RewardMissions;
    DWORD m_dwRewardTaskCount[2] = {0, 0};
    std::list<SKVPlayerSortTaskData> m_SortMissions;
    std::vector<int32_t> m_NationBattle[2];
    DWORD m_dwLoadedVersion = 0;
    std::map<int32_t, int32_t> m_GiftMap;
    int m_nPort = 0;
    int m_nAfterGlobalID = -1;
    int m_nAfterGlobalID2 = 0;
    int m_bOnEnter = 0;
    int m_bInEnter = 0;
    std::list<SKVPlayerTimerInfo> m_PlayerTimers;
    int m_nGhostOnMeTime = 0;
    DWORD m_dwGhostNPCExcelID = 0xFFFFFFFFu;
    std::vector<int32_t> m_AutoItemList;
    int m_nAfterPrestigeTime = -1;
    std::u16string m_strTrueName;
    std::vector<int32_t> m_ActivityAwards;
    int m_nActivityAwardWord[4] = {0, 0, 0, 0};
    uint8_t m_bySwitch[SWITCH_COUNT] = {1, 1, 1, 1, 0, 1};
    int m_nStimulationState = 0;
    int m_nSkillWearItemID[2] = {-1, -1};
    uint8_t m_byNotReadyHitCount = 0;
    int64_t m_tStimulateItemUseTime = 0;
    float m_fPKValueAnnounced = 0.0f;
    float m_fSecondTimer = 0.0f;
    int m_nSecondTimerRunning = 0;
    MissionList m_CurrentMissions;
    MissionList m_FinishedMissions;
    DWORD m_dwRewardTaskTimeStamp = 0;
    uint8_t m_byNameSpacePos = 0;
    int m_bClientReady = 0;
    uint8_t m_byVIP = 0;
    int m_bBot = 0;
    int m_bLoadFile = 0;
    int m_bFileValid = 0;
    int64_t m_tLastSaveFileTime = 0;
    int m_nRights = 0;
    int m_nIDNet = -1;
    DWORD m_dwIDUser = 0xFFFFFFFFu;
    int m_nGraphMode = 0;
    int m_nCreator = 0;
    SFileVersion m_Version{};
    DWORD m_dwTime = 0xFFFFFFFFu;
    int m_bLoadPlayerData = 0;
    int m_nSinValue = 2147483647;
    int m_bHostFlag = 0;
    int m_nIDGlobal = -1;
    DWORD m_dwLevelOrderTime = 0;
    int m_nP2PTradeCheckNumber = 0;
    DWORD m_dwBargainerKVID = 0xFFFFFFFFu;
    int m_nCurrentPoint = 0;
    PointType m_ePointType{};
    int m_bReflushRemnantMoney = 0;
    uint8_t m_byStateBits = 0x1F;
    DWORD m_dwSkillActiveState = 0;
    DWORD m_dwSkillSwitchState = 0;
    SDepotState m_DepotState;
    DWORD m_dwTempBakScene = 0xFFFFFFFFu;
    float m_fTempBakX = 0.0f;
    float m_fTempBakY = 0.0f;
    int m_nEquipChangePos = -1;
    int m_bOpenLogic = 0;
    int m_nSaveCountdown = 30;
    int m_nSaveTime = 0;
    std::list<SUserPraiseInfo> m_UserPraiseList;
    ENUM_PLAYER_SAVE_TYPE m_eSaveType = PLAYER_SAVE_NORMAL;
    SPlayerOtherServerTakeInfo m_OtherServerTakeInfo;
    CHorseInfo m_RideInfo;
    DWORD m_dwLastSceneID = 0xFFFFFFFFu;
    DWORD m_dwChangeRoomTextID = 0xFFFFFFFFu;
    CKVFriendGroup m_FriendGroup;
    GhostKillNPCInfoMap m_GhostKillNPCInfoMap;
    ENUM_GHOST_ON_ME_TYPE m_eGhostOnMeType = GHOST_ON_ME_NONE;
    int m_nGhostQuKey = -1;
    int m_bClientHaveReady = 0;
    int m_nLastPrestigeOnlineTime = 0;
    double m_dPrestige = 0.0;
    std::vector<int> m_LevelTime;
    DWORD m_dwLastClientMsgTime;
    float m_fNpcTradePricePara = 1.0f;
    int m_bBirthSceneCanHit = 1;
    int8_t m_cBirthSceneMsgNum = 0;
    DWORD m_dwCBCallBoardVersion = 0;
    std::vector<SSpouseInfo> m_ProposeList;
    std::vector<SSpouseInfo> m_BeProposeList;
    SSpouseInfo m_SpouseInfo;
    int m_nEnthralmentInitTime;
    std::vector<SHirelingInfo> m_HirelingList;
    DWORD m_dwMixWithPlayer = 0;
    DWORD m_dwMixWithHireling = 0;
    int m_nMixPlayerLimit = 1;
    int m_nUseHireLimit = 1;
    int m_nKVStallageFlag = 0;
    DWORD m_dwKVMixPlayerEffectID = 0;
    float m_fReinforce[2] = {0.0f, 0.0f};
    float m_fSkillReinforce = 0.0f;
    int m_nReinValue = 0;
    DWORD m_dwStampInfo = 0;
    DWORD m_dwFuWenZhaoHuanInfo = 0;
    DWORD m_dwFuWenShengJiInfo = 0;
    DWORD m_dwFuBenCount1 = 0;
    DWORD m_dwFuBenCount2 = 0;
    DWORD m_dwXianShiBaoXiangInfo = 0;
    DWORD m_dwHonorTimeInfo = 0;
    DWORD m_dwXuanTianTimeInfo = 0;
    int m_nScrollEffectID = 0;
    int m_nScrollEffectPos = 0;
    int m_nChiBangEffectID = 0;
    int m_nChiBangEffectPos = 0;
    int m_nJiangHunEffectID = 0;
    int m_nJiangHunEffectPos = 0;
    int m_nJiangHunFlag = 0;
    DWORD m_dwLastEffectCheck = 0;
    bool m_bEffectChecked = false;
    int m_nForbReduceWear = 0;
    DWORD m_dwForbReduceWearTick = 0;
    int m_bForbReduceWearActive = 0;
    DWORD m_dwConsolClearInfo = 0;
    std::vector<SFunctionalItem> m_FunctionalItems;
    CToolEditItemList m_TEItemList;
    SKVEquipCellRecord m_EquipCells[17];
    SKVEquipCellRecord m_HorseEquipCells[9];
    SKVEquipCellRecord m_SoulEquipCells[23];
    SStoreBoxCounters m_StoreBox;
    std::list<int> m_PlayerEffectIDList;
    int m_n16Award = -1;
    int m_n8Award = -1;
    int m_n4Award = -1;
    int m_n2Award = -1;
    int m_nChampionAward = -1;
    int m_nFuBenTimeInfo = 0;
    int m_nAuguryLevel = 0;
    int m_nShoppingScore = 0;
    int m_nAuguryNum = 0;
    int m_nAnExcuseTime = 0;
    int m_nAnExcuseDate = 0;
    int m_nCopyScenenStrength = 0;
    int m_nCoolTimeItemCountdown = 4;
    int m_nStrengthMinutes = 0;
    char16_t m_wszMonicker[9] = {};
    BYTE m_byMonickerType = 0;
    CKVChildren m_HorsePanel;
    int m_nStoreBoxDay = 0;
    int m_nShoutPayFlag = 1;
    // Play-time guard, stimulation and mining
    int m_nCautionQuotient[3] = {0, 0, 0};
    int m_nNoticeFlag[3] = {0, 0, 0};
    int64_t m_tAttackStart = 0;
    int m_bAttack = 0;
    int m_nMiningTimeLeft = -1;
    DWORD m_dwMiningWhat = 0xFFFFFFFFu;
    SSceneZone m_AppliedZone;
    uint8_t m_byOfflineItemWare = 0;
    std::vector<int> m_ActivityMissionLog;
    // Social records
    std::list<SPraiseInfo> m_PraiseList;
    int m_nMainPraiseIndex = -1;
    std::vector<SPushpinEntry> m_Pushpins;
    int m_nFactionFlag = 0;
    char16_t m_wszFactionName[FACTION_NAME_LEN] = {};
    int32_t m_nCup16Team[16] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int32_t m_nCup8Team[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    int32_t m_nCup4Team[4] = {-1, -1, -1, -1};
    int32_t m_nCup2Team[2] = {-1, -1};
    int32_t m_nCupChampion = -1;
    int m_nProposeGlobalID = -1;
    int m_nProposeKind = 0;
    // Trade between players.
    int m_nTradeResume = 0;
    std::vector<int32_t> m_P2PTradeRequests;
    CKVTradePanelMng m_TradePanelMng;
    int m_nTradeMoney = 0;
    int m_nP2PTradeStep = 0;
    int m_nP2PTradePartner = -1;
    int m_nP2PTradeRequest = -1;
    int m_nTradePoint = 0;
    CP2PTradeDBLockReturnInfo m_TradeLock;
    int m_nStoreBoxRequest = -1;
    SStoreBoxOpening m_StoreBoxOpening;
    int m_nPointChargeFlag = 0;
    int m_nPaidOptFlag = 0;
    int64_t m_tFaBaoUpgradeTime = 0;
    // Money, the game shop, NPC trade, stalls and the depot.
    DWORD m_dwGoldReserve = 0;
    DWORD m_dwShopNumber = 0;
    ENUM_PLAYER_SHOP_OPT_STATE m_eShopOptState = PLAYER_SHOP_OPT_NONE;
    int64_t m_nOptShopID = 0;
    DWORD m_dwNpcTradeKind = 0;
    std::map<std::pair<int, int>, std::unique_ptr<orlan::CTimeToken>> m_NpcRebuyTokens;
    int64_t m_tSpecialSellStamp = 0;
    int m_nDepotExcelSum = 0;
    void DepotCopyChecks();
    void SendDepotPage(int page);
    int NpcTradeSuccess();
    int NpcTradeSell(int panel, int itemID);
    int NpcTradeBuy(bool points, int excelID, int row, int count);
    int RepairCost(CKVItem* item) const;
    // Hirelings.
    CKVItemTime m_HirelingSpareTime[5];
    CKVItemTime m_SummonTime;
    CKVItemTime m_MixPlayerTime;
    CKVItemTime m_MixPlayerSpaceTime;
    int m_nHCEducateState = 0;
    // Pending money change.
    SPendingMoneyChange m_PendingMoneyChange;
    // City battle.
    DWORD m_dwCityBattlePanelVersion = 0;
    // Forge point spending.
    // Skill study.
    int m_bNeedSkillPoint = 1;
};

// Every shared GUID among the players' items: duplicated gems go; by CopyItemKick the holders
// are banned (1), or the earlier copy is deleted (2, 3: also when its holder is unreachable).
// True when a character was put on the ban list.
bool CheckCopyItemOfPlayers(CKVPlayer** players, int count);

// The duplicate-item check of a trade between the players (off while CopyItemKick is 0).
bool CheckTradeCopyItem(CKVPlayer* a, CKVPlayer* b);

static_assert(sizeof(CKVPlayer::SFunctionalItem) == 28);
static_assert(sizeof(SKVEquipCellRecord) == 5);
static_assert(offsetof(CKVPlayer::SFunctionalItem, nExcelID) == 0 &&
              offsetof(CKVPlayer::SFunctionalItem, dwCount) == 4 && offsetof(CKVPlayer::SFunctionalItem, tStart) == 8 &&
              offsetof(CKVPlayer::SFunctionalItem, tEnd) == 16 && offsetof(CKVPlayer::SFunctionalItem, nState) == 24);
