#pragma once
// CSortMissionDBMng: the game server's ranking-mission database manager on a database
// container, owned by the operator manager. Its database work runs as commands on the
// server's asynchronous task worker; results reach the manager only in the commands'
// finish steps, on the logic thread. Several game servers share the database and agree
// through its clock, time-stamp rows, lock rows and a temporary lock table.
//
// Every text that comes from outside the statement (names, configuration sections and
// values, stamp and lock names) is a bound parameter; only the table and database names
// that the host gives are formatted into the statements.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "rules/data/LevelLookups.h"
#include "rules/functions/KVFunc_Nation.h"
#include "rules/records/RuleSmallRecords.h"
#include "rules/rooms/HonorMission.h"
#include "rules/services/DataBaseContainer.h"

class CKVPlayer;
namespace competition
{
struct SPlayerParticularInfo;
}
class CCityBattleMng;
class CDataBaseResult;
struct SSellItemTradePackage;
using SSellItemTradePackageVector = std::vector<SSellItemTradePackage*>;

// A good with a stock per nation: nation, group (NPC shop) and item; ordered by its 12 bytes.
struct SSpecialSellItemKey
{
    uint32_t dwNation = 0;
    uint32_t dwGroup = 0;
    uint32_t dwItem = 0;
    bool operator<(const SSpecialSellItemKey& other) const { return std::memcmp(this, &other, sizeof(*this)) < 0; }
};
struct SSpecialSellItemData
{
    int32_t nSoldDelta = 0;
    int32_t nStock = 0;
    int64_t tTime = 0;
};
using SSpecialSellItemMap = std::map<SSpecialSellItemKey, SSpecialSellItemData>;
using SNationalStrengthMap = std::map<uint32_t, float>;
using SGameStringMap = std::map<uint32_t, std::u16string>;

// A logic counter as the cache holds it: the value, when it was last read from the database,
// the change time and the state (0 first read pending, 1 re-read pending, 2 valid, 3 first
// read failed, 4 re-read failed).
struct SLgcCounterData
{
    int32_t nCount = 0;
    int32_t tReadTime = 0;
    int32_t tChangeTime = 0;
    int32_t nState = 0;
};

// One prize record: kind, mission, player, ranks, kill counts, the prize contents and the
// grant time as "%Y-%m-%d %H:%M:%S".
struct SMissionPrizeInfoForReturn
{
    int32_t nPrizeKind = 0;
    int32_t nMissionID = 0;
    int32_t nGlobalID = 0;
    int32_t nUserID = 0;
    int32_t nNewLevel = 0;
    int32_t nOldLevel = 0;
    int32_t nNewKillCount = 0;
    int32_t nOtherKillCount = 0;
    int32_t nMoney = 0;
    int32_t nPrestige = 0;
    int32_t nItemID = 0;
    char szTime[20] = {};
};
static_assert(sizeof(SMissionPrizeInfoForReturn) == 64);

// One row of a ranking query.
struct SMissionInfoForReturn
{
    int32_t nMissionID = 0;
    int32_t nKillCount = 0;
    int32_t nGlobalID = 0;
    int32_t nPlayerLevel = 0;
    int32_t nCountryID = 0;
    int32_t nJobID = 0;
    char szTime[20] = {};      // "%Y-%m-%d %H:%M:%S"
    char16_t szName[20] = {};  // the 40 stored bytes
};

// One server-configuration value that the load hands to the logic thread.
struct SServerCfgValues;

class CSortMissionDBMng : public CDataBaseContainer
{
public:
    // The tables; the host names them in InitDataBase.
    enum ENUM_TABLE : int32_t
    {
        TABLE_SORT_WEEK = 1,
        TABLE_SORT_LAST_WEEK = 2,
        TABLE_SORT_GLOBAL = 3,
        TABLE_PRIZE_PERSON = 4,
        TABLE_TIME_STAMP = 5,
        TABLE_SORT_ACTIVITY = 6,
        TABLE_COMPETITION = 7,
        TABLE_LGC_COUNTER = 8,
        TABLE_RAND_ACTIVITY = 9,
        TABLE_SERVER_CFG = 10,
        TABLE_SPECIAL_SELL_ITEM = 11,
        TABLE_COMPETITION_WEEK = 12,
        TABLE_HONOR = 13
    };
    static constexpr int TABLE_COUNT = 13;
    // Prize kinds, stored as nTaskType of the prize table; each names its ranking table.
    enum ENUM_SORT_MISSION_PRIZE : int32_t
    {
        SORT_PRIZE_WEEK = 0,
        SORT_PRIZE_LAST_WEEK = 1,
        SORT_PRIZE_GLOBAL = 2,
        SORT_PRIZE_ACTIVITY = 3
    };

    // Receiver of prize notices: called when a prize record is added.
    class CCallBackWhenEnterTopLevel
    {
    public:
        virtual void OnEnterTopLevel(const SMissionPrizeInfoForReturn& info) = 0;
        virtual ~CCallBackWhenEnterTopLevel() = default;
    };

    // Error codes of the logs.
    static constexpr DWORD ERROR_DB = 0xE001002Eu;
    static constexpr DWORD ERROR_OTHER = 0xE0010000u;
    // The longest wait of InitDataBase, ms.
    static constexpr DWORD INIT_WAIT_MS = 15000;
    // SetLock's answers on errors.
    static constexpr int LOCK_READ_FAILED = -99999999;
    static constexpr int LOCK_FORMAT_FAILED = -99999998;
    // Delete-and-retry rounds of SetLock before it gives up.
    static constexpr int LOCK_RETRY_ROUNDS = 3;

    // The driver, the container flag and the week day (0 Sunday) of the weekly rotation.
    // Seeds the special goods from the NPC sell-items table.
    explicit CSortMissionDBMng(CVirtualDB* pDB = nullptr, DWORD dwFlag = 0x80000000u, int updateDay = 0);
    ~CSortMissionDBMng() override;

    // ---- lifecycle and tables ----
    // Connects, creates the database and the tables, loads the configuration and the honour
    // list on the worker; waits up to 15 s. -1 when the command was refused, else 0 (also
    // after a failure, which is logged).
    int InitDataBase(const char* host, int port, const char* user, const char* password, const char* dbName,
                     const char* randActivity, const char* sortWeek, const char* sortLastWeek, const char* prizePerson,
                     const char* sortGlobal, const char* timeStamp, const char* competition, const char* sortActivity,
                     const char* lgcCounter, const char* serverCfg, const char* specialSellItem,
                     const char* competitionWeek, const char* honor);
    // Stores the database name and the thirteen table names in the order of the table values
    // 1-13 (what InitDataBase does before it queues the initialisation).
    void SetTableNames(const char* dbName, const char* const names[TABLE_COUNT]);
    // The table's name; null outside 1-13 (a prize kind: its ranking table, null above 3).
    const char* GetTableNameByEnum(ENUM_TABLE table) const;
    const char* GetTableNameByEnum(ENUM_SORT_MISSION_PRIZE kind) const;
    const std::string& GetDataBaseName() const { return m_strDataBaseName; }
    // The statements on the current connection: 0 on success; -1 for a table without a name.
    int CreateDB();
    int CreateDBTable(ENUM_TABLE table);
    // Stores a week day 0-6 (others ignored); the previous value.
    int SetDayForUpdate(int day);
    int GetDayForUpdate() const { return m_nDayForUpdate; }
    void SetClearRow(int keepRows, int triggerRows)
    {
        m_nClearKeepRows = keepRows;
        m_nClearTriggerRows = triggerRows;
    }
    // Installs a receiver; the old one is deleted (and null returned) when it was owned.
    CCallBackWhenEnterTopLevel* SetNewCallBackPtr(CCallBackWhenEnterTopLevel* callBack, bool own);
    void SetCountryPlayerCount(const SCountryPlayerCount* count);
    void GetCountryPlayerCount(SCountryPlayerCount* count) const;

    // ---- time functions ----
    // "YYYY-MM-DD hh:mm:ss" into `out` (year, month, day, hour, minute, second; isdst -1);
    // 0, or -1 with the record cleared when a value is out of range, -1 for a bad shape.
    static int GetTimeStructByStanderdTimeString(const char* text, std::tm* out);
    static int64_t GetTime64ByStandardTimeString(const char* text);
    // The database's NOW(): the query's error, else the field check (0 fine).
    int GetDataBaseCurrentTime(std::tm* out);
    // The database time, or the server clock as UTC.
    int GetTime(std::tm* out, bool serverClock);

    // ---- periodic entry points ----
    // Queues the weekly rotation check; the push result.
    int DoUpdateDataBase(bool force);
    // Queues the periodic logic command; the argument is not used.
    void DoSortMissionLogic(int frame);

    // ---- server configuration ----
    // The value of (section, name) copied into `buffer` (128 bytes, always terminated);
    // null when missing, null or empty. A null section is "null_space".
    char* LoadServerCfg(char* buffer, const char* name, const char* section);
    // Inserts, else updates: 0, or -1 (logged). A null value takes `name` as the value under
    // "null_space".
    int SaveServerCfg(const char* name, const char* section, const char* value);
    // Queues the full configuration load; the push result.
    int DoOptServerCfgTable(bool unused);
    // The configuration values the manager keeps.
    int GetRandActivityPassTimeInWeek() const { return m_nRandActivityPassTimeInWeek; }
    int GetRandActivitySettingTime() const { return m_nRandActivitySettingTime; }
    int GetRandActivityBeginTime() const { return m_nRandActivityBeginTime; }
    int GetRandActivityEndTime() const { return m_nRandActivityEndTime; }
    const SNationalStrengthMap& GetNationalStrength() const { return m_mapNationalStrength; }

    // ---- mission results and rankings (push results: 0 when queued) ----
    // Records a finished mission; nothing below 30 kills (0). A null or empty name is refused
    // at the push (5).
    int DoAchieveMission(int missionID, int kills, int globalID, int userID, int level, int nation, int profession,
                         const char16_t* name);
    // Sends the mission's week, last-week and all-time rankings to the client (13548).
    int DoGetMissionResult(int netID, int missionID, unsigned start, unsigned count);
    int DoGetMissionResult(int netID, int missionID, unsigned count);
    // The activity ranking: the requester's nation, then all nations; flags bit 1 ascending.
    // -1 without a command for a mission id below -1.
    int DoGetActivityMissionResult(int netID, int missionID, int flags, int nation, unsigned start, unsigned count);
    // Records an achieved activity mission: -1 for a null or empty name; with overwrite the
    // stored row is replaced whatever it held.
    int DoAchieveActivityMission(int missionID, int kills, int globalID, int userID, int level, int nation,
                                 int profession, const char16_t* name, int keepRows, bool higherIsBetter,
                                 bool overwrite);
    // Deletes the activity ranking of the mission.
    int DoUpdateActivityMission(int missionID);

    // Ranking queries (worker side). A player's 1-based rank (0 without a row, -1 on
    // failure); kill counts of a player and at a rank; row count; trimming.
    int GetPersonMissionLevel(int missionID, int globalID, ENUM_TABLE table, bool higherIsBetter);
    int GetPlayerResult(ENUM_TABLE table, int globalID, int missionID);
    int GetTaskLevelResult(ENUM_TABLE table, int rank, int missionID);
    int GetSortRow(int missionID, ENUM_TABLE table);
    int ClearSortData(int missionID, ENUM_TABLE table);
    // Reads the stored result of a ranking select (7 fields) into at most `max` records;
    // the row count, negative when storing failed.
    int FillResult(SMissionInfoForReturn* out, unsigned max, int missionID);
    int GetActivityMissionResult(int missionID, int flags, SMissionInfoForReturn* out, unsigned start, unsigned count,
                                 int nation);
    int UpdateActivityMission(int missionID);

    // ---- prizes ----
    // Claims a prize of the player with that CRID: the push result; 8 (logged) when no player
    // has it; 5 while a claim of the same prize is still in flight (it cannot pay twice).
    int DoPlayerGetPrize(ENUM_SORT_MISSION_PRIZE kind, int missionID, int crid, int64_t time);
    // Sends the player's prize list (13566).
    void DoSendMissionPrizeList(int netID, int globalID);
    // The prize notice to the receiver (the kill counts are not passed on); 0.
    int AddPrizePerson(ENUM_SORT_MISSION_PRIZE kind, int missionID, int globalID, int userID, int newRank, int oldRank,
                       int newKills, int otherKills);
    // Hands a prize record to the receiver as it is.
    void NotifyPrize(const SMissionPrizeInfoForReturn& info);
    // Marks a claim in flight: false when the same prize is already being claimed.
    bool BeginPrizeClaim(int kind, int missionID, int globalID, int64_t time);
    // Ends the in-flight mark of a claim.
    void EndPrizeClaim(int kind, int missionID, int globalID, int64_t time);
    // Worker side: delete or read one prize row (time as text or seconds), count a player's
    // rows, and the time windows of unclaimed prizes.
    int GetPrizePerson(ENUM_SORT_MISSION_PRIZE kind, int missionID, int globalID, const char* time);
    int GetPrizePerson(ENUM_SORT_MISSION_PRIZE kind, int missionID, int globalID, int64_t time);
    int SearchPrizeInfo(ENUM_SORT_MISSION_PRIZE kind, int missionID, int globalID, const char* time, int out[4]);
    int SearchPrizeInfo(ENUM_SORT_MISSION_PRIZE kind, int missionID, int globalID, int64_t time, int out[4]);
    int GetPersonCanGetHowManyPraise(int globalID);
    int ClearTimeOutPrizeInfo(bool remove, int days, int hours, int minutes, int keepDays, int keepHours,
                              int keepMinutes);
    int ClearLogicTimeOutPrizeInfo(bool remove, int days, int hours, int minutes, int keepDays, int keepHours,
                                   int keepMinutes);
    int GetPrizeDuringTheLogicDay(SMissionPrizeInfoForReturn* out, int& count, int fromDays, int toDays);
    // Prize rows at or before now minus the given time: the total (it may exceed `max`), the
    // first rows in `out`; -1 on failure. By logic day: the cutoff is today's 00:00 minus
    // `days`; `count` (room on entry) becomes that total; the answer is the minutes to midnight.
    int GetPrizeEarlyTheTime(SMissionPrizeInfoForReturn* out, unsigned max, unsigned long days, int hours, int minutes,
                             int seconds);
    int GetPrizeEarlyTheTimeByLogicDay(SMissionPrizeInfoForReturn* out, unsigned& count, int days);
    int GetPrizeNumberDuringTheLogicDay(int fromDays, int toDays);

    // "TaskCfg" "MaxLevel" (-1: no limit) and "PaohuanMoney" (1) of the server configuration.
    int GetTaskMaxLevel() const { return m_nTaskMaxLevel; }
    int GetTaskPaohuanMoney() const { return m_nTaskPaohuanMoney; }
    void SetTaskConfig(int maxLevel, int paohuanMoney)
    {
        m_nTaskMaxLevel = maxLevel;
        m_nTaskPaohuanMoney = paohuanMoney;
    }

    // The competition week: seven days, Sunday first, each a list of 52-byte entries.
    using CompetitionEntry = std::array<uint8_t, 52>;
    using CompetitionWeek = std::array<std::vector<CompetitionEntry>, 7>;
    // The week the database last gave; null while none was read.
    const CompetitionWeek* DoGetCompetitionWeekInfo() const
    {
        return m_bHaveCompetitionWeek ? &m_vecCompetitionWeek : nullptr;
    }
    // Installs a whole week (every day replaced).
    void SetCompetitionWeekInfo(const CompetitionWeek& week);

    // ---- random activity ----
    // Queues the schedule check (schedule flags; bit 2 forces a draw) and today's activity
    // (apply flags; bit 2 test mode); the asking client (-1 none) gets the outcome text.
    int DoOptRandActivity(int netID, int apply, int schedule);
    // Worker side: the minutes to the next hour mark, or -1, 1, 3, 5 (see the log texts);
    // today's activity goes to `out`.
    int RunRandomActiveLogic(int apply, int schedule, ENUM_RAND_ACTIVITY_TYPE* out);
    // Days counted from `from` to `to` (1 on the same date), leaving out the last
    // `passTimeInWeek` days of each Monday-first week.
    static int CountActivityDays(int64_t from, int64_t to, int passTimeInWeek);
    // Logic thread: tells every online player of a new state (13723) and switches to it.
    void SwitchRandActivity(ENUM_RAND_ACTIVITY_TYPE state);

    // ---- honour ----
    // Queues the read of the honour list (handed to the honour mission); the arguments are
    // not used.
    int DoGetHonorInfoResult(unsigned first, unsigned count);
    int DoGetHonorInfoResult(unsigned count) { return DoGetHonorInfoResult(0, count); }
    // Queues the save of the honour mission's list (at most 10 entries, copied now); nothing
    // without an honour mission (0).
    int SendSaveHonorInfo();
    // Worker side: reads at most 10 entries (0 when none, -1 on failure); replaces the table
    // by the list in one transaction (a failed insert rolls back and keeps the old list):
    // 0, 6 for a name that cannot be stored, 7 for a failed statement.
    int ReadHonorInfo(SMissionInfoForHornorReturn (&out)[10]);
    int SaveHonorInfo(const std::vector<SMissionInfoForHornorReturn>& list);

    // ---- city battle ----
    // Saves a copy of the installed city-battle state on the worker.
    void SaveCityBattleInfo();
    // Loads the city-battle state into a new copy on the worker and installs it on the logic
    // thread.
    void LoadCityBattleInfo();

    // ---- the game shop's goods, packages, special goods and game strings ----
    int64_t GetSellItemFlushTime() const { return m_tSellItemFlushTime; }
    unsigned GetSellItemInfoSize() const { return static_cast<unsigned>(m_vecSellItem.size()); }
    const SSellItemTrade* GetSellItemInfo(unsigned itemID) const;
    const SSellItemTrade* GetSellItemInfoByIndex(unsigned index) const;
    const SSellItemTrade* GetSellItemInfoBegin() const
    {
        return m_vecSellItem.empty() ? nullptr : m_vecSellItem.data();
    }
    unsigned GetSellItemPackageInfoSize() const { return static_cast<unsigned>(m_vecSellItemPackage.size()); }
    const SSellItemTradePackage* GetSellItemPackageInfoByIndex(unsigned index) const;
    const SSellItemTradePackage* GetSellItemPackageInfo(unsigned id) const;
    unsigned GetSellItemPackageByteSize() const;
    const SSpecialSellItemMap& GetSpecialSellItemInfo() const { return m_mapSpecialSellItem; }
    // The stock of (nation, second, third), negative read as 0; -1 for none.
    int GetSpecialSellItemNumber(int third, int second, int nation) const;
    // False for a negative count or a stock below it; true for 0, for goods without a stock,
    // or after the sale.
    bool BuySpecialSellItem(int third, int second, int nation, int count);
    // The game string of the id, or null.
    const char16_t* GetGameStringByID(unsigned id) const;

    // ---- logic counters (SortMissionDBMngLgcCounter.cpp); the cache changes at once, the
    // database is written and read by commands in push order ----
    // Adds to the counter's cache entry (made when missing) and queues the write (none for an
    // increment of 0): the push result, 0 for a null or empty name or when nothing is written.
    int DoAddLGCCounter(const char* name, int increment);
    int DoSetLGCCounter(const char* name, int value);
    // The cache entry, made when missing (state 0, a read asked); a refresh moves 2 and 4 to
    // 1, 3 to 0. A null name reads as the empty name. Valid until the next new counter.
    const SLgcCounterData& DoGetLgcCounterInfo(const char* name, bool refresh);
    // The configured refresh age in seconds; 0 while unread or not configured. The first call
    // for a name queues its read from the configuration table.
    unsigned GetLgcRefreshTime(const char* name);
    // The number of read commands asked for so far (each new entry and each refresh that
    // leaves a finished state asks for one).
    unsigned GetLgcReadRequests() const { return m_nLgcReadRequests; }

    // ---- competition records (SortMissionDBMngCompetition.cpp; push results) ----
    // Writes a competitor's record: totals with bit 30 of the draw word set, else increments;
    // a character without a row gets one.
    int DoUpdatePlayerCompetitionInfo(int globalID, const competition::SPlayerParticularInfo& record);
    // Reads the competitor's stored record and place by score; the competition manager
    // receives it (a zeroed record when there is no row) in the finish step, when the player
    // of that CRID still has that global id.
    int DoGetPlayerCompetitionInfo(int globalID, int crid);
    // Adds the mark to the player's row of today's week list (made when missing).
    int DoUpdateCompetitionWeekData(const CKVPlayer* player, int mark);
    // When a week list was last replaced (seconds since 1970; 0 never).
    int64_t GetCompetitionWeekTime() const { return m_tCompetitionWeekTime; }

    // ---- the activity record ----
    // Records every online player's holding of the activity item into the activity ranking;
    // 0 when the activity is closed, else the push result.
    int DoRecoreActivityTuvikLing();

    // The worker-side helpers below are public for the manager's commands; they run only
    // inside a command on the worker (or in tests on a connection of their own).

    // Formats the table names of `format` (printf), then runs it with the `?` parameters
    // bound: the row count or affected rows, negative on failure. A statement longer than
    // the buffer is refused, never cut.
    int RunPrepared(CDataBaseResult* result, const SDBParam* params, uint32_t count, const char* format, ...)
        __attribute__((format(printf, 5, 6)));

    // ---- time stamps and locks (the time-stamp table) ----
    int SetTimeStampData(const char* name, const std::tm* time, const int* data);
    int GetTimeStampData(const char* name, std::tm* time, int* data);
    // The seconds when the lock was taken; 0 for seconds below 1; minus the remaining seconds
    // while another holder has it; -99999999 or -99999998 on errors.
    int SetLock(const char* name, int seconds);
    void ClrLock(const char* name);
    // The weekly rotation check: 5, 8 or 10 when nothing was done, -1 on error, else the
    // minutes to the next rotation.
    int UpdateDataBase(bool force, bool* unused);
    // The random nation step of the periodic logic: minutes until it is due again; the nation
    // chosen goes to `chosenNation` (-1 when none was chosen).
    int RunRandomNationStep(bool open, int* chosenNation);
    // Queues the weekly prizes of last week's top ten.
    void AddPrizeFromWeekTable();

    // ---- the configuration load (worker side) ----
    int LoadServerCfgTable(SServerCfgValues& values);
    // Reads the city-battle state into `target` from the manager.
    bool LoadCityBattleInto(CCityBattleMng* target);

    // Applies a finished load on the logic thread.
    void ApplyServerCfg(SServerCfgValues& values);

protected:
    // The answers of the database: a read's values (state 2), a failed read (0 and 3 become
    // 3, 1, 2 and 4 become 4), and a refresh age (without keep the entry is forgotten).
    void UpdateLGCInfo(const std::string& name, int count, int32_t readTime, int32_t changeTime);
    void UpdateLGCInfoLost(const std::string& name);
    void UpdateLgcRefreshTime(const std::string& name, unsigned time, bool keep);

    // The exchanges of freshly loaded data; the caller's containers receive the previous.
    void SwapSellItemInfo(std::vector<SSellItemTrade>* list);
    void SwapSellItemPackageInfo(SSellItemTradePackageVector* packages);
    void SwapSpecialSellItem(SSpecialSellItemMap* map);
    void SwapGameString(SGameStringMap* map);
    void SwapNationalStrength(SNationalStrengthMap* map);
    void ClearSellItemPackages();

    // Hands a read competitor record to the competition manager when the player of that CRID
    // exists and has that global id.
    void SwapCompetitionPlayerInfo(int globalID, int crid, competition::SPlayerParticularInfo& record);
    // Exchanges the week day's list (0 Sunday to 6; others ignored) with `list` and stamps
    // the change.
    void SwapCompetitionWeekInfo(unsigned weekDay, std::vector<CompetitionEntry>& list);

    // Worker side: the honour table read into at most min(count, 10) entries, the names'
    // stored bytes taken as 16-bit units: the stored row count, -1 for a failed query. The
    // first and last arguments are not used.
    int GetHonorResult(SMissionInfoForHornorReturn out[], unsigned first, unsigned count, int unused);
    // Reads the stored result of the honour select into at most `max` entries; the stored
    // row count, negative when storing failed.
    int FillHonorResult(SMissionInfoForHornorReturn out[], unsigned max);

private:
    friend class CSortMissionInitDataBase;
    friend class CSortMissionCmdLoadServerCfgTable;
    friend class CSortMissionCmdLogic;
    friend class CSortMissionCmdIncLGCCounter;
    friend class CSortMissionCmdUpdatePlayerCompetitionInfo;

    void SeedSpecialSellItems();
    // The schedule's stamp row: -1 on a failed query (logged); a stamp that cannot be read
    // gets tm_year -1, an unreadable count -1.
    int ReadRandSchedule(std::tm& stamp, int& data, bool& haveRow);

    int m_nRandActivityPassTimeInWeek = 0;
    int m_nRandActivitySettingTime = 0;
    int m_nRandActivityBeginTime = 12;
    int m_nRandActivityEndTime = 24;
    int m_nDayForUpdate;
    int m_nClearTriggerRows = 100;
    int m_nClearKeepRows = 20;
    std::string m_strDataBaseName;
    std::string m_strTableName[TABLE_COUNT];
    CCallBackWhenEnterTopLevel* m_pCallBack = nullptr;
    bool m_bOwnCallBack = false;
    SCountryPlayerCount m_sCountryPlayerCount;

    int m_nTaskMaxLevel = -1;
    int m_nTaskPaohuanMoney = 1;
    int64_t m_tSellItemFlushTime = 0;
    std::vector<SSellItemTrade> m_vecSellItem;
    SSellItemTradePackageVector m_vecSellItemPackage;
    SSpecialSellItemMap m_mapSpecialSellItem;
    SGameStringMap m_mapGameString;
    SNationalStrengthMap m_mapNationalStrength;
    CompetitionWeek m_vecCompetitionWeek;
    int64_t m_tCompetitionWeekTime = 0;
    bool m_bHaveCompetitionWeek = false;

    struct SLgcCounterEntry
    {
        SLgcCounterData data;
        std::string name;
    };
    SLgcCounterEntry* FindLgcCounter(const std::string& name);
    // Queues a counter command: the push result.
    int PushLgcCounterCommand(int operation, const char* name, int value);
    void PushLgcRead(const std::string& name);
    std::vector<SLgcCounterEntry> m_vecLgcCounter;
    std::vector<std::pair<std::string, unsigned>> m_vecLgcRefreshTime;
    unsigned m_nLgcReadRequests = 0;

    // Prize claims in flight: kind, mission, player, time.
    using SPrizeClaimKey = std::tuple<int, int, int, int64_t>;
    std::set<SPrizeClaimKey> m_setPrizeClaims;
};

using enum CSortMissionDBMng::ENUM_TABLE;
using enum CSortMissionDBMng::ENUM_SORT_MISSION_PRIZE;
