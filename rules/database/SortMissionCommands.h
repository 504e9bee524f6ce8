#pragma once
// The database commands of the ranking-mission manager. Each runs its SQL in Execute on the
// task worker and hands its results over in OnFinish, on the logic thread; the worker never
// writes what the logic thread reads.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "rules/data/LevelLookups.h"
#include "rules/database/SortMissionDBMng.h"
#include "rules/rooms/CompetitionTypes.h"
#include "rules/services/BackgroundThread.h"

class CCityBattleMng;

// Monitor ids and time limits of the commands.
namespace sortmission
{
constexpr int MONITOR_LOGIC = 40000000;
constexpr int MONITOR_ACHIEVE = 40000001;
constexpr int MONITOR_GET_PRIZE = 40000005;
constexpr int MONITOR_GET_RESULT = 40000007;
constexpr int MONITOR_PRIZE_LIST = 40000010;
constexpr int MONITOR_WEEK_PRIZE = 40000011;
constexpr int MONITOR_UPDATE_ACTIVITY = 40000012;
constexpr int MONITOR_ACHIEVE_ACTIVITY = 40000013;
constexpr int MONITOR_RECORD_ACTIVITY = 40000014;
constexpr int MONITOR_COMPETITION = 40000015;
constexpr int MONITOR_HONOR = 40000016;
constexpr int MONITOR_INIT = 40000002;
constexpr int MONITOR_RAND_ACTIVITY = 40000003;
constexpr int MONITOR_LGC_COUNTER = 40000004;
constexpr int MONITOR_UPDATE_DB = 40000006;
constexpr int MONITOR_LOAD_CFG = 40000008;
constexpr DWORD LIMIT_DEFAULT_MS = 1000;
constexpr DWORD LIMIT_INIT_MS = 2000;

// The PK matches whose settings the configuration holds.
constexpr int PK_SCENES[2] = {249, 253};
}  // namespace sortmission

// What a full configuration load read on the worker, applied on the logic thread: every
// row of the configuration table and what was built from it.
struct SServerCfgValues
{
    // (section, name) -> value, for rows whose value is not null and not empty.
    std::map<std::pair<std::string, std::string>, std::string> values;
    // The game-shop and game-string rows in the order the table gave them: (name, value).
    std::vector<std::pair<std::string, std::string>> shopRows;
    std::vector<std::pair<std::string, std::string>> stringRows;
    bool bNationalStrength = false;
    SNationalStrengthMap nationalStrength;
    // The game shop's goods (null: none loaded), packages (owned until handed over) and
    // strings (null: none loaded).
    std::unique_ptr<std::vector<SSellItemTrade>> pSellItems;
    SSellItemTradePackageVector packages;
    std::unique_ptr<SGameStringMap> pStrings;
    // The nation the random nation step chose, -1 for none.
    int nChosenNation = -1;

    // The value of (section, name), or null.
    const char* Find(const char* section, const char* name) const;
};

// One game-shop row: a good, or a package (a new record in `package`; null when the row
// defines a package without prices). False when the row is skipped.
bool ParseGameShopRow(const std::string& name, const std::string& data, SSellItemTrade& item,
                      SSellItemTradePackage*& package);

class CSortMissionInitDataBase : public CBackgroundThread::CThreadCommandHandle
{
public:
    CSortMissionInitDataBase(CBackgroundThread* thread, int port, std::string host, std::string user,
                             std::string password, CSortMissionDBMng* mng, std::shared_ptr<void> event);
    void OnPush() override;
    void Execute() override;
    void OnFinish() override;

private:
    int m_nPort;
    std::string m_strHost;
    std::string m_strUser;
    std::string m_strPassword;
    CSortMissionDBMng* m_pMng;
    // Signalled when the work is done; shared with the waiting caller.
    std::shared_ptr<void> m_pEvent;
};

class CSortMissionCmdUpdateDataBase : public CBackgroundThread::CThreadCommandHandle
{
public:
    CSortMissionCmdUpdateDataBase(CBackgroundThread* thread, CSortMissionDBMng* mng, bool force);
    void OnPush() override;
    void Execute() override;
    int GetAnswer() const { return m_nAnswer; }

private:
    CSortMissionDBMng* m_pMng;
    bool m_bForce;
    bool m_bUnused = false;
    int m_nAnswer = 0;
};

class CSortMissionCmdLoadServerCfgTable : public CBackgroundThread::CThreadCommandHandle
{
public:
    enum
    {
        MODE_FULL = 0,
        MODE_LGC_REFRESH_TIME = 1,
        MODE_CITY_BATTLE = 2
    };
    CSortMissionCmdLoadServerCfgTable(CBackgroundThread* thread, CSortMissionDBMng* mng, int mode);
    ~CSortMissionCmdLoadServerCfgTable() override;
    void OnPush() override;
    void Execute() override;
    void OnFinish() override;

    void SetCounterName(std::string name) { m_strCounterName = std::move(name); }
    // Takes the city-battle state to load into (owned).
    void SetCityBattle(CCityBattleMng* manager);

private:
    int m_nValue = 0;
    CSortMissionDBMng* m_pMng;
    int m_nMode;
    SServerCfgValues m_Values;
    std::string m_strCounterName;
    CCityBattleMng* m_pCityBattle = nullptr;
};

// The periodic logic: configuration reload, rotation, and the timed work of the features.
class CSortMissionCmdLogic : public CBackgroundThread::CThreadCommandHandle
{
public:
    // The countdowns, kept for the process; one run stands for one minute.
    struct SCountdowns
    {
        int nConfig = 60;
        int nRandActivity = 8;
        int nPrize = 12;
        int nRotation = 10;
        int nHonor = 30;
    };
    static SCountdowns& Countdowns();

    CSortMissionCmdLogic(CBackgroundThread* thread, CSortMissionDBMng* mng);
    void OnPush() override;
    void Execute() override;
    void OnFinish() override;

    // Values the worker reads, copied at the push: the random nation switch.
    void SetRandNationOpen(bool open) { m_bRandNationOpen = open; }
    void SetSpecialSellItems(const SSpecialSellItemMap& map) { m_mapSpecialSellItem = map; }
    // The honour mission's list, copied at the push (none: no honour mission).
    void SetHonorList(bool have, std::vector<SMissionInfoForHornorReturn> list)
    {
        m_bHaveHonor = have;
        m_HonorList = std::move(list);
    }
    void SetRefillHour(int hour) { m_nRefillHour = hour; }
    // The special sell-item template, built once when the national strength is known.
    static void BuildSpecialSellTemplate(const SNationalStrengthMap& strength);
    // Forgets the week days the last run read (before each push).
    static void ClearChangedDays();
    // The prize records the scan found, kept for the process (worker writes, OnFinish reads).
    static std::vector<SMissionPrizeInfoForReturn>& PrizeRecords();
    void SetNationalStrength(const SNationalStrengthMap& map) { m_mapNationalStrength = map; }

private:
    // The unclaimed prizes of the windows (9, 10), (10, 11) and (11, 100) days, then the
    // deletion of those older than eleven logic days.
    void ScanPrizes(SCountdowns& c);
    void RunSpecialSellStocks();
    void RunCompetitionWeek();
    static void ApplyCompetitionWeek(CSortMissionDBMng& mng);

    CSortMissionDBMng* m_pMng;
    int m_nPrizeCount1 = 0;
    int m_nPrizeCount2 = 0;
    bool m_bUnused = false;
    ENUM_RAND_ACTIVITY_TYPE m_eRandActivity = RAND_ACTIVITY_NONE;
    bool m_bSpecialSellChanged = false;
    SSpecialSellItemMap m_mapSpecialSellItem;
    SNationalStrengthMap m_mapNationalStrength;
    bool m_bRandNationOpen = false;
    // The nation the random nation step chose (-1 none), applied in OnFinish.
    int m_nChosenNation = -1;
    bool m_bHaveHonor = false;
    int m_nRefillHour = 19;
    std::vector<SMissionInfoForHornorReturn> m_HonorList;
};

class CSortMissionCmdAchieve : public CBackgroundThread::CThreadCommandHandle
{
public:
    CSortMissionCmdAchieve(CBackgroundThread* thread, CSortMissionDBMng* mng);
    void Set(int mission, int kills, int globalID, int userID, int level, int nation, int profession,
             const char16_t* name);
    void OnPush() override;
    void Execute() override;
    void OnFinish() override;

private:
    // A prize notice: kind (4 empty), new rank, old rank, new kill count, other kill count.
    struct SSlot
    {
        int nKind = 4;
        int nNewRank = 0;
        int nOldRank = 0;
        int nNewKills = 0;
        int nOtherKills = 0;
    };
    int Insert(CSortMissionDBMng::ENUM_TABLE table);
    int ConditionalUpdate(CSortMissionDBMng::ENUM_TABLE table);
    void RecordPrize(int newRank, int oldRank, int other);

    CSortMissionDBMng* m_pMng;
    int m_nMission = 0;
    int m_nKills = 0;
    int m_nGlobalID = 0;
    int m_nUserID = 0;
    int m_nLevel = 0;
    int m_nNation = 0;
    int m_nProfession = 0;
    char16_t m_szName[20] = {};
    SSlot m_Slots[2];
};

class CSortMissionCmdAchieveActivityMission : public CBackgroundThread::CThreadCommandHandle
{
public:
    CSortMissionCmdAchieveActivityMission(CBackgroundThread* thread, CSortMissionDBMng* mng, int monitorID,
                                          DWORD limitMs);
    void Set(int keepRows, int mission, int kills, int globalID, int userID, int level, int nation, int profession,
             bool higher, bool overwrite, const char16_t* name);
    void OnPush() override;
    void Execute() override;

protected:
    // Insert, else the chosen update; trims to the keep rows when due.
    void RunAchievement();

    const char* m_pUpdate = nullptr;
    CSortMissionDBMng* m_pMng;
    int m_nKeepRows = 0;
    int m_nMission = 0;
    int m_nKills = 0;
    int m_nGlobalID = 0;
    int m_nUserID = 0;
    int m_nLevel = 0;
    int m_nNation = 0;
    int m_nProfession = 0;
    uint8_t m_byHigher = 1;
    char16_t m_szName[20] = {};
};

class CSortMissionCmdUpdateActivityMission : public CBackgroundThread::CThreadCommandHandle
{
public:
    CSortMissionCmdUpdateActivityMission(CBackgroundThread* thread, CSortMissionDBMng* mng, int mission);
    void OnPush() override;
    void Execute() override;

private:
    CSortMissionDBMng* m_pMng;
    int m_nMission;
};

class CSortMissionCmdGetMissionResult : public CBackgroundThread::CThreadCommandHandle
{
public:
    // `form` negative: the ranking tables; else the activity flags.
    CSortMissionCmdGetMissionResult(CBackgroundThread* thread, CSortMissionDBMng* mng, int form, int netID, int mission,
                                    unsigned start, unsigned count, int nation);
    void OnPush() override;
    void Execute() override;
    void OnFinish() override;

private:
    using SRankListEntryBytes = std::array<uint8_t, 60>;
    void AddEntries(const SMissionInfoForReturn* rows, int count);

    CSortMissionDBMng* m_pMng;
    int m_nForm;
    int m_nNetID;
    int m_nMission;
    unsigned m_nStart;
    unsigned m_nCount;
    int m_nNation;
    uint32_t m_dwSections = 0;
    std::vector<SRankListEntryBytes> m_Entries;
};

class CSortMissionCmdGetPlayerPrize : public CBackgroundThread::CThreadCommandHandle
{
public:
    CSortMissionCmdGetPlayerPrize(CBackgroundThread* thread, CSortMissionDBMng* mng, int kind, int64_t time,
                                  int mission, int crid, int globalID);
    void OnPush() override;
    void Execute() override;
    void OnFinish() override;

private:
    CSortMissionDBMng* m_pMng;
    int m_nKind;
    int64_t m_tTime;
    int m_nMission;
    int m_nCRID;
    int m_nGlobalID;
    int m_nPhase = 0;  // 0 check, 1 delete, -1 not found
    int m_nValues[4] = {0, 0, 0, 0};
};

class CSortMissionCmdSendMissionPrizeList : public CBackgroundThread::CThreadCommandHandle
{
public:
    CSortMissionCmdSendMissionPrizeList(CBackgroundThread* thread, CSortMissionDBMng* mng, int netID, int globalID);
    void OnPush() override;
    void Execute() override;
    void OnFinish() override;

private:
    CSortMissionDBMng* m_pMng;
    int m_nNetID;
    int m_nGlobalID;
    int m_nRows = 0;
    std::vector<SMissionPrizeInfoForReturn> m_Prizes;
};

class CSortMissionCmdAddPrizeFromWeekTable : public CBackgroundThread::CThreadCommandHandle
{
public:
    CSortMissionCmdAddPrizeFromWeekTable(CBackgroundThread* thread, CSortMissionDBMng* mng);
    void Execute() override;
    void OnFinish() override;

private:
    CSortMissionDBMng* m_pMng;
    std::vector<SMissionPrizeInfoForReturn> m_Prizes;
};

class CSortMissionCmdGetHonorInfo : public CBackgroundThread::CThreadCommandHandle
{
public:
    enum
    {
        MODE_READ = 0,
        MODE_SAVE = 2
    };
    CSortMissionCmdGetHonorInfo(CBackgroundThread* thread, CSortMissionDBMng* mng, int mode,
                                std::vector<SMissionInfoForHornorReturn> list = {});
    void OnPush() override;
    void Execute() override;
    void OnFinish() override;

private:
    CSortMissionDBMng* m_pMng;
    SMissionInfoForHornorReturn m_Entries[10];
    int m_nMode;
    int m_nRead = 0;
    std::vector<SMissionInfoForHornorReturn> m_List;
};

// One write or read of a competitor's row, or a mark of today's week list. A read's record
// reaches the competition manager only in OnFinish.
class CSortMissionCmdUpdatePlayerCompetitionInfo : public CBackgroundThread::CThreadCommandHandle
{
public:
    enum
    {
        OPT_UPDATE = 0,
        OPT_READ = 1,
        OPT_WEEK_MARK = 2
    };
    // `crid` is the reader's object (reads only); `globalID` the character's global id.
    CSortMissionCmdUpdatePlayerCompetitionInfo(CBackgroundThread* thread, CSortMissionDBMng* mng, int crid,
                                               int globalID, int operation,
                                               const competition::SPlayerParticularInfo& record);
    // Deadline by operation: update now + 100 s, read now + 1 s, mark now + 10 s; another
    // operation gets result 6. Nothing when a result is already set.
    void OnPush() override;
    void Execute() override;
    void OnFinish() override;

    const competition::SPlayerParticularInfo& GetRecord() const { return m_Record; }

private:
    void RunUpdate();
    void RunRead();
    void RunWeekMark();
    // The name as it is stored: at most 19 units and the terminator; its byte count.
    uint32_t StoredName(char16_t (&out)[20]) const;

    CSortMissionDBMng* m_pMng;
    int m_nCRID;
    int m_nGlobalID;
    int m_nOperation;
    competition::SPlayerParticularInfo m_Record;
};

// Activity records written one by one into the activity ranking; it also carries the copy of
// the city-battle state that a save writes on the worker.
class CSortMissionCmdRecoreActivityTuvikLing : public CSortMissionCmdAchieveActivityMission
{
public:
    struct SRecord
    {
        int nKeepRows = 0;
        int nMission = 0;
        int nResult = 0;
        int nGlobalID = 0;
        int nUserID = 0;
        int nLevel = 0;
        int nNation = 0;
        int nProfession = 0;
        uint8_t byHigher = 1;
        char16_t szName[20] = {};
    };
    CSortMissionCmdRecoreActivityTuvikLing(CBackgroundThread* thread, CSortMissionDBMng* mng);
    ~CSortMissionCmdRecoreActivityTuvikLing() override;
    void Execute() override;

    void AddRecord(const SRecord& record) { m_Records.push_back(record); }
    // Takes the city-battle copy to save (owned).
    void SetCityBattle(CCityBattleMng* copy);

private:
    std::vector<SRecord> m_Records;
    CCityBattleMng* m_pCityBattle = nullptr;
};

class CSortMissionCmdRandActivity : public CBackgroundThread::CThreadCommandHandle
{
public:
    CSortMissionCmdRandActivity(CBackgroundThread* thread, CSortMissionDBMng* mng, int apply, int schedule, int netID);
    void OnPush() override;
    void Execute() override;
    void OnFinish() override;

private:
    CSortMissionDBMng* m_pMng;
    int m_nApply;
    int m_nSchedule;
    int m_nNetID;
    int m_nValue = -1;
    ENUM_RAND_ACTIVITY_TYPE m_eState = RAND_ACTIVITY_NONE;
};

// One write or read of a logic counter. The worker fills the value and times of a read; the
// cache learns them only in OnFinish.
class CSortMissionCmdIncLGCCounter : public CBackgroundThread::CThreadCommandHandle
{
public:
    enum
    {
        OPT_ADD = 0,
        OPT_SET = 1,
        OPT_READ = 2
    };
    // `value`: the increment (add), the new value (set); 0 for a read.
    CSortMissionCmdIncLGCCounter(CBackgroundThread* thread, CSortMissionDBMng* mng, int operation, std::string name,
                                 int value);
    // Deadline now + 10 s; without a name the result is 8.
    void OnPush() override;
    void Execute() override;
    // A read hands its value (or its failure) to the cache.
    void OnFinish() override;

    int GetValue() const { return m_nValue; }
    int32_t GetChangeTime() const { return m_tChangeTime; }
    int32_t GetReadTime() const { return m_tReadTime; }

private:
    void RunWrite();
    void RunRead();

    int m_nValue;
    int32_t m_tChangeTime = 0;
    int32_t m_tReadTime = 0;
    int m_nOperation;
    CSortMissionDBMng* m_pMng;
    std::string m_strName;
};
