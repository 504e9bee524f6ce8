#include "rules/database/SortMissionDBMng.h"

#include <cstdarg>
#include <cstdio>
#include <memory>

#include "base/log/ErrorReport.h"
#include "base/time/TimeMonitor.h"
#include "rules/data/schemas/NpcTables.h"
#include "rules/database/SortMissionCommands.h"
#include "rules/services/DataBaseResult.h"
#include "win32/clock.h"
#include "win32/handle.h"
#include "win32/sync.h"

namespace
{
constexpr const char* kSortMissionSource = "SortMissionDBMng.cpp";

// The create statements by table, 1-13.
const char* const kSortMissionCreate[CSortMissionDBMng::TABLE_COUNT + 1] = {
    nullptr,
    // 1, 2, 3: rankings
    "CREATE TABLE IF NOT EXISTS %s ( nTaskID\t\tINT NOT NULL,  nKillCount\tINT NOT NULL,  nGlobalID\t\tINT NOT NULL,  "
    "nUsrID\t\tINT NOT NULL,  nPlayerLevel\tINT NOT NULL,  nCountryID\tINT NOT NULL, nJobID\t\tINT NOT NULL,  "
    "strPlayerName CHAR(40) NOT NULL,  tTimeStamp\tDATETIME NOT NULL,  PRIMARY KEY( nTaskID, nGlobalID ));",
    nullptr,
    nullptr,
    // 4: prizes
    "CREATE TABLE IF NOT EXISTS %s (  nTaskType\t\tINT NOT NULL,  nTaskID\t\tINT NOT NULL,  nGlobalID\t\tINT NOT "
    "NULL,  nUsrID\t\tINT NOT NULL,  tTimeStamp\tDATETIME NOT NULL,  nNewLevel\t\tINT NOT NULL,  nOldLevel\t\tINT,  "
    "nNewKillCount\tINT,  nOldKillCount\tINT );",
    // 5: time stamps and locks
    "CREATE TABLE IF NOT EXISTS %s (  strDBName CHAR(40) NOT NULL,  tTimeStamp DATETIME NOT NULL,  nData INT  , "
    "PRIMARY KEY ( strDBName ));",
    nullptr,
    // 7: competition
    "CREATE TABLE IF NOT EXISTS %s ( F_CharacterID int(11) NOT NULL,  F_Name varchar(42) NOT NULL,  F_Score "
    "int(11) NOT NULL,  F_WinTimes int(11) NOT NULL,  F_LostTimes int(11) NOT NULL,  F_DrawTimes int(11) NOT NULL,  "
    "PRIMARY KEY (F_CharacterID),  INDEX (F_Score, F_WinTimes, F_DrawTimes)  );",
    // 8: counters
    "CREATE TABLE IF NOT EXISTS %s (  strLGCIndex CHAR(40) NOT NULL,  nLGCCount\t\tINT NOT NULL,  tTimeStamp "
    "DATETIME NOT NULL  , PRIMARY KEY (strLGCIndex)  ); ",
    // 9: random activity
    " CREATE TABLE IF NOT EXISTS %s (  nDay INT NOT NULL,  nActivityID INT NOT NULL,  tTimeStamp DATETIME NOT "
    "NULL  , PRIMARY KEY(nDay)  ); ",
    // 10: configuration
    " CREATE TABLE IF NOT EXISTS %s (  strName VARCHAR(80) NOT NULL,  strSection VARCHAR(40) NOT NULL,  "
    "strData\tVARCHAR(128),  PRIMARY KEY (strName, strSection)  ); ",
    // 11: special sell items
    "CREATE TABLE IF NOT EXISTS %s ( uExcelID INT(10) NOT NULL,  uGroupID INT(10) NOT NULL,  uNationalID INT(10) "
    "NOT NULL,  nStoreNum\tINT(10)\tNOT NULL,  PRIMARY KEY(uExcelID, uGroupID, uNationalID)  ); ",
    // 12: competition week
    "CREATE TABLE IF NOT EXISTS %s ( nWeekDay\tINT(1)\t\tNOT NULL,  nGlobalID INT(10)\t\tNOT NULL,  "
    "nMark\t\tINT(10)\t\tNOT NULL,  nNation\tINT(4)\t\tNOT NULL,  nLevel\tINT(4)\t\tNOT NULL,  "
    "nPro\t\tINT(1)\t\tNOT NULL,  tTimeStamp DATETIME\tNOT NULL,  strName\tVARCHAR(42) NOT NULL,  PRIMARY KEY "
    "(nWeekDay, nGlobalID)  ); ",
    // 13: honour
    "CREATE TABLE IF NOT EXISTS %s ( uNoID INT(10) NOT NULL, uGlobID INT(20) NOT NULL, uUserID INT(20) NOT NULL, "
    "strName\tVARCHAR(42) NOT NULL, uNationalID INT(10) NOT NULL,  nHonorValue\tINT(10)\tNOT NULL,  "
    "PRIMARY KEY(uNoID, uGlobID,uUserID, nHonorValue)  );",
};

const char* SortMissionCreateStatement(int table)
{
    if (table == CSortMissionDBMng::TABLE_SORT_LAST_WEEK || table == CSortMissionDBMng::TABLE_SORT_GLOBAL ||
        table == CSortMissionDBMng::TABLE_SORT_ACTIVITY)
        table = CSortMissionDBMng::TABLE_SORT_WEEK;
    return kSortMissionCreate[table];
}

// A sell-items row's values: item (column 2), nation (23) and group (0), when column 22 > 0.
bool ReadSpecialSellRow(DWORD row, int& item, int& nation, int& group)
{
    float base = 0.0f;
    if (!g_NpcSellItemsTable.GetFloatValue(row, 22, base, 0.0f) || !(base > 0.0f)) return false;
    item = nation = group = 0;
    g_NpcSellItemsTable.GetIntValue(row, 2, item, -1);
    g_NpcSellItemsTable.GetIntValue(row, 23, nation, -1);
    g_NpcSellItemsTable.GetIntValue(row, 0, group, -1);
    return true;
}
}  // namespace

CSortMissionDBMng::CSortMissionDBMng(CVirtualDB* pDB, DWORD dwFlag, int updateDay)
    : CDataBaseContainer(pDB, dwFlag), m_nDayForUpdate(updateDay)
{
    SeedSpecialSellItems();
}

CSortMissionDBMng::~CSortMissionDBMng()
{
    if (m_bOwnCallBack) delete m_pCallBack;
    m_pCallBack = nullptr;
    ClearSellItemPackages();
}

void CSortMissionDBMng::SeedSpecialSellItems()
{
    const int64_t now = static_cast<int64_t>(plat::Time());
    const DWORD rows = g_NpcSellItemsTable.GetMaxLn();
    for (DWORD row = 0; row < rows; ++row)
    {
        int item = 0, nation = 0, group = 0;
        if (!ReadSpecialSellRow(row, item, nation, group)) continue;
        const SSpecialSellItemData data{0, 0, now};
        for (int n = 0; n < 3; ++n)
        {
            if (nation >= 0 && n > 0) break;
            const int key = nation < 0 ? n : nation;
            m_mapSpecialSellItem.emplace(SSpecialSellItemKey{static_cast<uint32_t>(key), static_cast<uint32_t>(group),
                                                             static_cast<uint32_t>(item)},
                                         data);
        }
    }
}

void CSortMissionDBMng::SetTableNames(const char* dbName, const char* const names[TABLE_COUNT])
{
    m_strDataBaseName = dbName ? dbName : "";
    for (int i = 0; i < TABLE_COUNT; ++i) m_strTableName[i] = names[i] ? names[i] : "";
}

const char* CSortMissionDBMng::GetTableNameByEnum(ENUM_TABLE table) const
{
    if (table < 1 || table > TABLE_COUNT) return nullptr;
    return m_strTableName[table - 1].c_str();
}

const char* CSortMissionDBMng::GetTableNameByEnum(ENUM_SORT_MISSION_PRIZE kind) const
{
    static constexpr ENUM_TABLE kTables[4] = {TABLE_SORT_WEEK, TABLE_SORT_LAST_WEEK, TABLE_SORT_GLOBAL,
                                              TABLE_SORT_ACTIVITY};
    if (kind < 0 || kind > SORT_PRIZE_ACTIVITY) return nullptr;
    return GetTableNameByEnum(kTables[kind]);
}

int CSortMissionDBMng::CreateDB()
{
    return Query("CREATE DATABASE IF NOT EXISTS %s ;", m_strDataBaseName.c_str());
}

int CSortMissionDBMng::CreateDBTable(ENUM_TABLE table)
{
    const char* name = GetTableNameByEnum(table);
    if (!name) return -1;
    return Query(SortMissionCreateStatement(table), name);
}

int CSortMissionDBMng::SetDayForUpdate(int day)
{
    const int previous = m_nDayForUpdate;
    if (day >= 0 && day <= 6) m_nDayForUpdate = day;
    return previous;
}

CSortMissionDBMng::CCallBackWhenEnterTopLevel* CSortMissionDBMng::SetNewCallBackPtr(
    CCallBackWhenEnterTopLevel* callBack, bool own)
{
    CCallBackWhenEnterTopLevel* old = m_pCallBack;
    if (m_bOwnCallBack)
    {
        if (old != callBack) delete old;
        old = nullptr;
    }
    m_pCallBack = callBack;
    m_bOwnCallBack = own;
    return old;
}

void CSortMissionDBMng::SetCountryPlayerCount(const SCountryPlayerCount* count)
{
    if (count) m_sCountryPlayerCount = *count;
}

void CSortMissionDBMng::GetCountryPlayerCount(SCountryPlayerCount* count) const
{
    if (count) *count = m_sCountryPlayerCount;
}

int CSortMissionDBMng::RunPrepared(CDataBaseResult* result, const SDBParam* params, uint32_t count, const char* format,
                                   ...)
{
    if (!GetDBPtr()) return -1;
    char statement[STATEMENT_BUFFER];
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(statement, sizeof(statement), format, args);
    va_end(args);
    if (length < 0 || static_cast<uint32_t>(length) >= sizeof(statement))
        return SetErrors(-1, "statement longer than 4095 characters refused") < 0 ? -1 : -1;
    return QueryPrepared(statement, params, count, result);
}

int CSortMissionDBMng::InitDataBase(const char* host, int port, const char* user, const char* password,
                                    const char* dbName, const char* randActivity, const char* sortWeek,
                                    const char* sortLastWeek, const char* prizePerson, const char* sortGlobal,
                                    const char* timeStamp, const char* competition, const char* sortActivity,
                                    const char* lgcCounter, const char* serverCfg, const char* specialSellItem,
                                    const char* competitionWeek, const char* honor)
{
    auto text = [](const char* s) { return std::string(s ? s : ""); };
    m_strDataBaseName = text(dbName);
    const std::pair<ENUM_TABLE, const char*> names[TABLE_COUNT] = {{TABLE_RAND_ACTIVITY, randActivity},
                                                                   {TABLE_SORT_WEEK, sortWeek},
                                                                   {TABLE_SORT_LAST_WEEK, sortLastWeek},
                                                                   {TABLE_PRIZE_PERSON, prizePerson},
                                                                   {TABLE_SORT_GLOBAL, sortGlobal},
                                                                   {TABLE_TIME_STAMP, timeStamp},
                                                                   {TABLE_COMPETITION, competition},
                                                                   {TABLE_SORT_ACTIVITY, sortActivity},
                                                                   {TABLE_LGC_COUNTER, lgcCounter},
                                                                   {TABLE_SERVER_CFG, serverCfg},
                                                                   {TABLE_SPECIAL_SELL_ITEM, specialSellItem},
                                                                   {TABLE_COMPETITION_WEEK, competitionWeek},
                                                                   {TABLE_HONOR, honor}};
    for (const auto& [table, name] : names) m_strTableName[table - 1] = text(name);

    // The event outlives both the wait and the command, whichever ends first.
    std::shared_ptr<void> event(CreateEventA(nullptr, FALSE, FALSE, nullptr), [](HANDLE h) { CloseHandle(h); });
    CBackgroundThread::CCommandPtr holder(GetThreadHandle());
    holder.New<CSortMissionInitDataBase>(port, text(host), text(user), text(password), this, event);
    RecordTimeMonitor_DB(5);
    if (GetThreadHandle()->PushCommand(holder) != 0) return -1;
    WaitForSingleObject(event.get(), INIT_WAIT_MS);
    return 0;
}

CSortMissionInitDataBase::CSortMissionInitDataBase(CBackgroundThread* thread, int port, std::string host,
                                                   std::string user, std::string password, CSortMissionDBMng* mng,
                                                   std::shared_ptr<void> event)
    : CThreadCommandHandle(thread, sortmission::MONITOR_INIT, sortmission::LIMIT_INIT_MS),
      m_nPort(port),
      m_strHost(std::move(host)),
      m_strUser(std::move(user)),
      m_strPassword(std::move(password)),
      m_pMng(mng),
      m_pEvent(std::move(event))
{
}

void CSortMissionInitDataBase::OnPush()
{
    SetDeadline(NEVER_EXPIRES);
}

void CSortMissionInitDataBase::Execute()
{
    CSortMissionDBMng& mng = *m_pMng;
    if (mng.GetDBPtr())
    {
        if (mng.ConnectHost(m_strHost.c_str(), m_nPort, m_strUser.c_str(), m_strPassword.c_str(), nullptr) != 0 ||
            mng.CreateDB() != 0 || mng.OpenDB("%s", mng.GetDataBaseName().c_str()) != 0)
        {
            SetResult(7);
        }
        else
        {
            bool tables = true;
            for (int table = CSortMissionDBMng::TABLE_COUNT; table >= 1 && tables; --table)
                tables = mng.CreateDBTable(static_cast<CSortMissionDBMng::ENUM_TABLE>(table)) == 0;
            if (tables)
            {
                mng.DoOptServerCfgTable(false);
                mng.DoGetHonorInfoResult(0, 10);
            }
        }
    }
    SetEvent(m_pEvent.get());
}

void CSortMissionInitDataBase::OnFinish()
{
    if (GetResult() != 0)
        OutputError(CSortMissionDBMng::ERROR_DB, kSortMissionSource, __LINE__, "排行任务用数据库初始化失败(%d)",
                    GetResult());
}
