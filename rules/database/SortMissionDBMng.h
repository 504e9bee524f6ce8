#pragma once
// CSortMissionDBMng: the ranking-mission database manager on a database container, owned
// by the operator manager. Here: what the operator manager and the activity rules call;
// the commands that do the database work come with the ranking-mission database.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "rules/records/RuleSmallRecords.h"
#include "rules/services/DataBaseContainer.h"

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

// least forms (ranking missions)
// Prize kinds of the ranking-mission prizes.
enum ENUM_SORT_MISSION_PRIZE : int
{
    SORT_PRIZE_WEEK = 0,
    SORT_PRIZE_LAST_WEEK = 1,
    SORT_PRIZE_GLOBAL = 2,
    SORT_PRIZE_ACTIVITY = 3,
};
// One prize notice of the ranking-mission database: 64 bytes, the time text at byte 44.
#pragma pack(push, 1)
struct SMissionPrizeInfoForReturn
{
    int32_t nPrizeKind = 0;
    int32_t nTaskID = -1;
    int32_t nGlobalID = -1;
    int32_t nUsrID = -1;
    int32_t nNewLevel = 0;
    int32_t nOldLevel = 0;
    int32_t nNewKillCount = 0;
    int32_t nOldKillCount = 0;
    int32_t nMoney = 0;
    int32_t nPrestige = 0;
    int32_t nItemID = 0;
    char szTime[20] = {};
};
#pragma pack(pop)
static_assert(sizeof(SMissionPrizeInfoForReturn) == 64 && offsetof(SMissionPrizeInfoForReturn, szTime) == 44);

class CSortMissionDBMng : public CDataBaseContainer
{
public:
    // least forms (ranking missions)
    // The receiver of the notices of players entering the top of a ranking.
    class CCallBackWhenEnterTopLevel
    {
    public:
        virtual void OnEnterTopLevel(const SMissionPrizeInfoForReturn& info) = 0;
        virtual ~CCallBackWhenEnterTopLevel() = default;
    };
    // Installs the receiver; returns the previous one, or null when the manager owned it.
    CCallBackWhenEnterTopLevel* SetNewCallBackPtr(CCallBackWhenEnterTopLevel* callBack, bool own);
    // Stores a week day 0-6 (other values are ignored); the previous day.
    int SetDayForUpdate(int day);
    // The local time of a "%Y-%m-%d %H:%M:%S" text.
    static int64_t GetTime64ByStandardTimeString(const char* text);
    int DoAchieveMission(int missionID, int kills, int globalID, int userID, int level, int nation, int profession,
                         const char16_t* name);
    void DoSendMissionPrizeList(int netID, int globalID);
    int DoPlayerGetPrize(ENUM_SORT_MISSION_PRIZE kind, int missionID, int crid, int64_t prizeTime);
    int DoGetMissionResult(int netID, int missionID, unsigned count);
    int DoGetActivityMissionResult(int netID, int missionID, int flags, int nation, unsigned start, unsigned count);
    CCallBackWhenEnterTopLevel* m_pCallBackLeastF = nullptr;
    std::unique_ptr<CCallBackWhenEnterTopLevel> m_pOwnedCallBackLeastF;

    // The driver, the container flag and the week day (0 Sunday) of the weekly rotation.
    CSortMissionDBMng(CVirtualDB* pDB, DWORD dwFlag, int updateDay);
    ~CSortMissionDBMng() override;

    // Queues the periodic logic command; the argument is not used.
    void DoSortMissionLogic(int frame);
    // Records an achieved activity mission: 0 once queued, -1 for a null or empty name,
    // else nonzero (nothing is recorded without the database commands).
    int DoAchieveActivityMission(int missionID, int kills, int globalID, int userID, int level, int nation,
                                 int profession, const char16_t* name, int keepRows, bool higherIsBetter,
                                 bool overwrite);
    // Deletes the activity ranking of the mission.
    int DoUpdateActivityMission(int missionID);

    int GetDayForUpdate() const { return m_nDayForUpdate; }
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
    const CompetitionWeek* DoGetCompetitionWeekInfo() const { return m_bHaveWeek ? &m_Week : nullptr; }
    void SetCompetitionWeekInfo(const CompetitionWeek& week)
    {
        m_Week = week;
        m_bHaveWeek = true;
    }

    // Queues the save of a copy of the installed city-battle manager; the save command
    // comes with the ranking-mission database (nothing queued yet).
    void SaveCityBattleInfo() {}
    // ---- the game shop's goods, packages and special goods (SortMissionDBMngSellItems.cpp) ----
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

    // ---- logic counters (SortMissionDBMngLgcCounter.cpp); the cache changes at once, the
    // database commands come with the ranking-mission database (nothing is pushed: 0) ----
    // Adds to the counter's cache entry (made when missing): the push result, 0 for a null or
    // empty name.
    int DoAddLGCCounter(const char* name, int increment);
    int DoSetLGCCounter(const char* name, int value);
    // The cache entry, made when missing (state 0, a read asked); a refresh moves 2 and 4 to
    // 1, 3 to 0. A null name reads as the empty name. Valid until the next new counter.
    const SLgcCounterData& DoGetLgcCounterInfo(const char* name, bool refresh);
    // The configured refresh age in seconds; 0 while unread or not configured.
    unsigned GetLgcRefreshTime(const char* name);
    // The number of read commands asked for so far (each new entry and each refresh that
    // leaves a finished state asks for one).
    unsigned GetLgcReadRequests() const { return m_nLgcReadRequests; }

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
    void ClearSellItemPackages();

private:
    int m_nTaskMaxLevel = -1;
    int m_nTaskPaohuanMoney = 1;
    int64_t m_tSellItemFlushTime = 0;
    std::vector<SSellItemTrade> m_vecSellItem;
    SSellItemTradePackageVector m_vecSellItemPackage;
    SSpecialSellItemMap m_mapSpecialSellItem;
    int m_nDayForUpdate;
    CompetitionWeek m_Week;
    bool m_bHaveWeek = false;

    struct SLgcCounterEntry
    {
        SLgcCounterData data;
        std::string name;
    };
    SLgcCounterEntry* FindLgcCounter(const std::string& name);
    std::vector<SLgcCounterEntry> m_vecLgcCounter;
    std::vector<std::pair<std::string, unsigned>> m_vecLgcRefreshTime;
    unsigned m_nLgcReadRequests = 0;
};
