// Mission results and rankings of the ranking-mission manager: the week and all-time
// rankings, the activity ranking and the ranking replies. Player names are bound bytes.

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "base/log/ErrorReport.h"
#include "base/time/TimeMonitor.h"
#include "rules/database/SortMissionCommands.h"
#include "rules/database/SortMissionReaders.h"
#include "rules/front/ICmdCentral.h"
#include "rules/services/DataBaseResult.h"
#include "win32/clock.h"

namespace
{
constexpr const char* kSortMissionResultSource = "SortMissionDBMngMission.cpp";
constexpr const char* kSortMissionRankingInsert =
    "INSERT INTO %s values (%d,\t%d,\t\t%d,\t\t\t%d,\t\t%d,\t\t\t%d,\t\t\t%d,\t\t?,\t\t\tNOW() );";
constexpr const char* kSortMissionConditionalUpdate =
    "UPDATE %s SET  nKillCount = %d, nPlayerLevel = %d, tTimeStamp = NOW()  WHERE nTaskID = %d AND nGlobalID = %d "
    "AND (nKillCount < %d OR (nKillCount = %d AND nPlayerLevel < %d)) LIMIT 1;";
constexpr const char* kSortMissionOverwriteUpdate =
    "UPDATE %s SET  nKillCount = %d, nPlayerLevel = %d, tTimeStamp = NOW()  WHERE nTaskID = %d AND nGlobalID = %d "
    "LIMIT 1;";
constexpr const char* kSortMissionLowerUpdate =
    "UPDATE %s SET  nKillCount = %d, nPlayerLevel = %d, tTimeStamp = NOW()  WHERE nTaskID = %d AND nGlobalID = %d "
    "AND (nKillCount > %d OR (nKillCount = %d AND nPlayerLevel < %d)) LIMIT 1;";
// Process-wide count of activity achievements since the last trim (worker only).
int g_nSortMissionActivityTrimCount = 0;

// The 40 bytes of a 20-unit name, the last unit 0.
void SortMissionCopyName(char16_t (&out)[20], const char16_t* name)
{
    std::memset(out, 0, sizeof(out));
    for (int i = 0; name && i < 19 && name[i]; ++i) out[i] = name[i];
}

const int32_t kSortMissionRankTables[3] = {CSortMissionDBMng::TABLE_SORT_WEEK, CSortMissionDBMng::TABLE_SORT_LAST_WEEK,
                                           CSortMissionDBMng::TABLE_SORT_GLOBAL};
}  // namespace

// ---- queries ----

int CSortMissionDBMng::GetPersonMissionLevel(int missionID, int globalID, ENUM_TABLE table, bool higherIsBetter)
{
    if (table == TABLE_PRIZE_PERSON || table == TABLE_TIME_STAMP) return -1;
    const char* name = GetTableNameByEnum(table);
    if (!name || !name[0]) return -1;
    const char* compare = higherIsBetter ? ">" : "<";
    const int rc = Query(
        " SELECT COUNT(*) FROM %s AS tmp_0, %s AS tmp_1  WHERE tmp_0.nTaskID = %d  AND tmp_0.nTaskID = "
        "tmp_1.nTaskID  AND tmp_1.nGlobalID = %d  AND ( tmp_0.nKillCount %s tmp_1.nKillCount \t\tOR "
        "tmp_0.nGlobalID = tmp_1.nGlobalID \t\tOR ( tmp_0.nKillCount = tmp_1.nKillCount \t\t\t AND "
        "tmp_0.nPlayerLevel < tmp_1.nPlayerLevel ) \t\tOR ( tmp_0.nKillCount = tmp_1.nKillCount "
        "\t\t\t AND tmp_0.nPlayerLevel = tmp_1.nPlayerLevel \t\t\t AND tmp_0.tTimeStamp < "
        "tmp_1.tTimeStamp )  );",
        name, name, missionID, globalID, compare);
    if (rc != 0) return rc;
    const uint32_t widths[1] = {21};
    CDataBaseResult result(1, widths);
    if (GetStoreResult(&result) != 1) return -1;
    return SortMissionFirstInt(result);
}

int CSortMissionDBMng::GetPlayerResult(ENUM_TABLE table, int globalID, int missionID)
{
    if (table < TABLE_SORT_WEEK || table > TABLE_SORT_GLOBAL)
    {
        char text[128];
        std::snprintf(text, sizeof(text), "GlobalID(%d)所查询成绩的表(%d)不被支持", globalID, table);
        SetErrors(-1, text);
        return -1;
    }
    if (Query(" SELECT nKillCount FROM %s WHERE nGlobalID = %d AND nTaskID = %d LIMIT 1; ", GetTableNameByEnum(table),
              globalID, missionID) != 0)
        return -1;
    CDataBaseResult result;
    const int rows = GetStoreResult(&result);
    if (rows < 0) return -1;
    if (rows == 0) return 0;
    return SortMissionFirstInt(result);
}

int CSortMissionDBMng::GetTaskLevelResult(ENUM_TABLE table, int rank, int missionID)
{
    if (table < TABLE_SORT_WEEK || table > TABLE_SORT_GLOBAL)
    {
        char text[128];
        std::snprintf(text, sizeof(text), "GetTaslLevelResult 所查询成绩的表(%d)不被支持", table);
        SetErrors(-1, text);
        return -1;
    }
    if (Query(" SELECT nKillCount FROM %s  WHERE nTaskID = %d  ORDER BY nKillCount DESC  LIMIT %d, 1 ",
              GetTableNameByEnum(table), missionID, std::max(rank, 0)) != 0)
        return -1;
    CDataBaseResult result;
    const int rows = GetStoreResult(&result);
    if (rows < 0) return -1;
    if (rows == 0) return 0;
    return SortMissionFirstInt(result);
}

int CSortMissionDBMng::GetSortRow(int missionID, ENUM_TABLE table)
{
    const char* name = GetTableNameByEnum(table);
    if (!name || !name[0]) return -1;
    if (Query("SELECT COUNT(*) FROM %s WHERE nTaskID = %d;", name, missionID) != 0) return -1;
    CDataBaseResult result;
    const int rows = GetStoreResult(&result);
    if (rows <= 0) return rows < 0 ? -1 : 0;
    return SortMissionFirstInt(result);
}

int CSortMissionDBMng::ClearSortData(int missionID, ENUM_TABLE table)
{
    const int rows = GetSortRow(missionID, table);
    if (rows <= m_nClearTriggerRows) return 0;
    const int drop = rows - m_nClearKeepRows;
    Query("DELETE FROM %s  WHERE nTaskID = %d  ORDER BY nKillCount ASC, tTimeStamp DESC  LIMIT %d;",
          GetTableNameByEnum(table), missionID, drop);
    return drop;
}

int CSortMissionDBMng::FillResult(SMissionInfoForReturn* out, unsigned max, int missionID)
{
    CDataBaseResult result;
    const int rows = GetStoreResult(&result);
    if (rows < 0) return rows;
    unsigned filled = 0;
    for (const CDataBaseResultRow& row : result.GetRows())
    {
        if (filled >= max) break;
        if (row.size() < 7) continue;
        SMissionInfoForReturn info{};
        info.nMissionID = missionID;
        std::memcpy(info.szName, row[0].c_str(), std::min<size_t>(row[0].size(), sizeof(info.szName)));
        try
        {
            getvalue_throw(row[1], &info.nGlobalID);
            getvalue_throw(row[2], &info.nKillCount);
            std::strncpy(info.szTime, row[3].c_str(), sizeof(info.szTime) - 1);
            getvalue_throw(row[4], &info.nPlayerLevel);
            getvalue_throw(row[5], &info.nCountryID);
            getvalue_throw(row[6], &info.nJobID);
        }
        catch (const std::runtime_error& e)
        {
            OutputError(ERROR_OTHER, kSortMissionResultSource, __LINE__, "runtime_error(%s)At FillResult", e.what());
            continue;
        }
        out[filled++] = info;
    }
    return rows;
}

int CSortMissionDBMng::GetActivityMissionResult(int missionID, int flags, SMissionInfoForReturn* out, unsigned start,
                                                unsigned count, int nation)
{
    count = std::min(count, 100u);
    const char* order = (flags & 2) ? "ASC" : "DESC";
    const char* table = GetTableNameByEnum(TABLE_SORT_ACTIVITY);
    int rc = 0;
    if (flags & 1)
        rc = Query(
            "SELECT strPlayerName, nGlobalID, nKillCount, tTimeStamp, nPlayerLevel, nCountryID, nJobID  FROM %s "
            " WHERE nTaskID = %d AND nCountryID = %d  ORDER BY nKillCount %s, nPlayerLevel ASC, tTimeStamp ASC "
            "LIMIT %u, %u;",
            table, missionID, nation, order, start, count);
    else
        rc = Query(
            "SELECT strPlayerName, nGlobalID, nKillCount, tTimeStamp, nPlayerLevel, nCountryID, nJobID  FROM %s "
            " WHERE nTaskID = %d  ORDER BY nKillCount %s, nPlayerLevel ASC, tTimeStamp ASC LIMIT %u, %u;",
            table, missionID, order, start, count);
    if (rc != 0) return -1;
    return FillResult(out, count, missionID);
}

int CSortMissionDBMng::UpdateActivityMission(int missionID)
{
    return Query("DELETE FROM %s  WHERE nTaskID = %d; ", GetTableNameByEnum(TABLE_SORT_ACTIVITY), missionID);
}

// ---- achievement ----

CSortMissionCmdAchieve::CSortMissionCmdAchieve(CBackgroundThread* thread, CSortMissionDBMng* mng)
    : CThreadCommandHandle(thread, sortmission::MONITOR_ACHIEVE, sortmission::LIMIT_DEFAULT_MS), m_pMng(mng)
{
    for (SSlot& slot : m_Slots) slot.nKind = 4;
}

void CSortMissionCmdAchieve::OnPush()
{
    if (GetResult() == 0 && !m_szName[0]) SetResult(5);
    if (GetResult() == 0) SetDeadline(NEVER_EXPIRES);
}

void CSortMissionCmdAchieve::RecordPrize(int newRank, int oldRank, int other)
{
    CSortMissionDBMng& mng = *m_pMng;
    if (mng.Query("INSERT INTO %s (nTaskType,nTaskID,nGlobalID,nUsrID,tTimeStamp,nNewLevel,nOldLevel, nNewKillCount, "
                  "nOldKillCount) values( %d, %d, %d, %d, NOW(), %d, %d, %d, %d)",
                  mng.GetTableNameByEnum(CSortMissionDBMng::TABLE_PRIZE_PERSON), CSortMissionDBMng::SORT_PRIZE_GLOBAL,
                  m_nMission, m_nGlobalID, m_nUserID, newRank, oldRank, m_nKills, other) != 0)
        OutputError(CSortMissionDBMng::ERROR_OTHER, kSortMissionResultSource, __LINE__, "插入玩家[%d]奖励失败(%d:%s);",
                    m_nGlobalID, mng.GetErrno(), mng.GetError());
    m_Slots[1] = SSlot{CSortMissionDBMng::SORT_PRIZE_GLOBAL, newRank, oldRank, m_nKills, other};
}

int CSortMissionCmdAchieve::Insert(CSortMissionDBMng::ENUM_TABLE table)
{
    const SDBParam name[1] = {SDBParam::Bytes(m_szName, sizeof(m_szName))};
    return m_pMng->RunPrepared(nullptr, name, 1, kSortMissionRankingInsert, m_pMng->GetTableNameByEnum(table),
                               m_nMission, m_nKills, m_nGlobalID, m_nUserID, m_nLevel, m_nNation, m_nProfession);
}

int CSortMissionCmdAchieve::ConditionalUpdate(CSortMissionDBMng::ENUM_TABLE table)
{
    return m_pMng->RunPrepared(nullptr, nullptr, 0, kSortMissionConditionalUpdate, m_pMng->GetTableNameByEnum(table),
                               m_nKills, m_nLevel, m_nMission, m_nGlobalID, m_nKills, m_nKills, m_nLevel);
}

void CSortMissionCmdAchieve::Execute()
{
    using DB = CSortMissionDBMng;
    DB& mng = *m_pMng;
    const int T = m_nMission;
    const int G = m_nGlobalID;
    const int K = m_nKills;
    auto rank = [&](DB::ENUM_TABLE table) { return mng.GetPersonMissionLevel(T, G, table, true); };

    if (Insert(DB::TABLE_SORT_WEEK) == 1)
    {
        mng.ClearSortData(T, DB::TABLE_SORT_WEEK);
        m_Slots[0] = SSlot{DB::SORT_PRIZE_WEEK, rank(DB::TABLE_SORT_WEEK), 0, 0, 0};
        const int oldG = std::max(rank(DB::TABLE_SORT_GLOBAL), 0);
        if (Insert(DB::TABLE_SORT_GLOBAL) == 1)
        {
            const int newG = rank(DB::TABLE_SORT_GLOBAL);
            if (newG >= 1 && newG <= 10)
                RecordPrize(newG, oldG, mng.GetTaskLevelResult(DB::TABLE_SORT_GLOBAL, newG, T));
            mng.ClearSortData(T, DB::TABLE_SORT_GLOBAL);
            return;
        }
        const int prevK = mng.GetPlayerResult(DB::TABLE_SORT_GLOBAL, G, T);
        if (ConditionalUpdate(DB::TABLE_SORT_GLOBAL) != 1) return;
        const int newG = rank(DB::TABLE_SORT_GLOBAL);
        const int other = (newG < oldG || oldG == 0) ? mng.GetTaskLevelResult(DB::TABLE_SORT_GLOBAL, newG, T) : prevK;
        if (newG >= 1 && newG <= 10) RecordPrize(newG, oldG, other);
        return;
    }

    const int oldW = rank(DB::TABLE_SORT_WEEK);
    const int changed = ConditionalUpdate(DB::TABLE_SORT_WEEK);
    if (changed < 0)
    {
        SetResult(7);
        return;
    }
    if (changed == 0) return;
    const int newW = rank(DB::TABLE_SORT_WEEK);
    if (newW < oldW) m_Slots[0] = SSlot{DB::SORT_PRIZE_WEEK, newW, oldW, 0, 0};
    const int oldG = std::max(rank(DB::TABLE_SORT_GLOBAL), 0);
    const int prevK = mng.GetPlayerResult(DB::TABLE_SORT_GLOBAL, G, T);
    if (prevK > K) return;
    if (prevK < 0)
    {
        SetResult(6);
        return;
    }
    const int global = ConditionalUpdate(DB::TABLE_SORT_GLOBAL);
    if (global == 1)
    {
        const int newG = rank(DB::TABLE_SORT_GLOBAL);
        const int other = (oldG < newG || oldG == 0) ? mng.GetTaskLevelResult(DB::TABLE_SORT_GLOBAL, newG, T) : prevK;
        if (newG >= 1 && newG <= 10) RecordPrize(newG, oldG, other);
        return;
    }
    if (global < 0)
    {
        SetResult(7);
        return;
    }
    if (Insert(DB::TABLE_SORT_GLOBAL) != 1)
    {
        mng.ClearError();
        return;
    }
    const int newG = rank(DB::TABLE_SORT_GLOBAL);
    const int other = (oldG > newG || oldG == 0) ? mng.GetTaskLevelResult(DB::TABLE_SORT_GLOBAL, newG, T) : prevK;
    if (newG >= 1 && newG <= 10) RecordPrize(newG, oldG, other);
    mng.ClearSortData(T, DB::TABLE_SORT_GLOBAL);
}

void CSortMissionCmdAchieve::OnFinish()
{
    if (GetResult() != 0) return;
    for (const SSlot& slot : m_Slots)
    {
        if (slot.nKind == 4) continue;
        m_pMng->AddPrizePerson(static_cast<CSortMissionDBMng::ENUM_SORT_MISSION_PRIZE>(slot.nKind), m_nMission,
                               m_nGlobalID, m_nUserID, slot.nNewRank, slot.nOldRank, slot.nNewKills, slot.nOtherKills);
    }
}

int CSortMissionDBMng::DoAchieveMission(int missionID, int kills, int globalID, int userID, int level, int nation,
                                        int profession, const char16_t* name)
{
    if (kills < 30) return 0;
    CBackgroundThread::CCommandPtr holder(GetThreadHandle());
    auto* command = holder.New<CSortMissionCmdAchieve>(this);
    command->Set(missionID, kills, globalID, userID, level, nation, profession, name);
    return GetThreadHandle()->PushCommand(holder);
}

void CSortMissionCmdAchieve::Set(int mission, int kills, int globalID, int userID, int level, int nation,
                                 int profession, const char16_t* name)
{
    m_nMission = mission;
    m_nKills = kills;
    m_nGlobalID = globalID;
    m_nUserID = userID;
    m_nLevel = level;
    m_nNation = nation;
    m_nProfession = profession;
    SortMissionCopyName(m_szName, name);
}

// ---- activity missions ----

CSortMissionCmdAchieveActivityMission::CSortMissionCmdAchieveActivityMission(CBackgroundThread* thread,
                                                                             CSortMissionDBMng* mng, int monitorID,
                                                                             DWORD limitMs)
    : CThreadCommandHandle(thread, monitorID, limitMs), m_pMng(mng)
{
}

void CSortMissionCmdAchieveActivityMission::OnPush()
{
    SetDeadline(NEVER_EXPIRES);
}

void CSortMissionCmdAchieveActivityMission::Execute()
{
    RunAchievement();
}

void CSortMissionCmdAchieveActivityMission::RunAchievement()
{
    using DB = CSortMissionDBMng;
    DB& mng = *m_pMng;
    const char* table = mng.GetTableNameByEnum(DB::TABLE_SORT_ACTIVITY);
    const SDBParam name[1] = {SDBParam::Bytes(m_szName, sizeof(m_szName))};
    if (mng.RunPrepared(nullptr, name, 1, kSortMissionRankingInsert, table, m_nMission, m_nKills, m_nGlobalID,
                        m_nUserID, m_nLevel, m_nNation, m_nProfession) != 1)
    {
        if (mng.RunPrepared(nullptr, nullptr, 0, m_pUpdate, table, m_nKills, m_nLevel, m_nMission, m_nGlobalID,
                            m_nKills, m_nKills, m_nLevel) < 0)
            SetResult(7);
    }
    if (m_nKeepRows <= 0) return;
    const int due = m_nKeepRows <= 10 ? 10 : m_nKeepRows;
    if (++g_nSortMissionActivityTrimCount < due) return;
    const char* stamps = mng.GetTableNameByEnum(DB::TABLE_TIME_STAMP);
    const SDBParam lock[1] = {SDBParam::Text("lock_huodong_tuvikling")};
    if (mng.RunPrepared(nullptr, lock, 1, "INSERT INTO %s (strDBName, tTimeStamp) VALUES (?, NOW());", stamps) < 0)
        return;
    g_nSortMissionActivityTrimCount = 0;
    const int rows = mng.GetSortRow(m_nMission, DB::TABLE_SORT_ACTIVITY);
    if (rows > m_nKeepRows)
        mng.Query("DELETE FROM %s  WHERE nTaskID = %d  ORDER BY nKillCount %s, tTimeStamp DESC  LIMIT %d;", table,
                  m_nMission, m_byHigher ? "ASC" : "DESC", rows - m_nKeepRows);
    mng.RunPrepared(nullptr, lock, 1, "DELETE FROM %s WHERE strDBName = ?;", stamps);
}

void CSortMissionCmdAchieveActivityMission::Set(int keepRows, int mission, int kills, int globalID, int userID,
                                                int level, int nation, int profession, bool higher, bool overwrite,
                                                const char16_t* name)
{
    m_nKeepRows = keepRows;
    m_nMission = mission;
    m_nKills = kills;
    m_nGlobalID = globalID;
    m_nUserID = userID;
    m_nLevel = level;
    m_nNation = nation;
    m_nProfession = profession;
    m_byHigher = (higher || overwrite) ? 1 : 0;
    m_pUpdate =
        overwrite ? kSortMissionOverwriteUpdate : (higher ? kSortMissionConditionalUpdate : kSortMissionLowerUpdate);
    SortMissionCopyName(m_szName, name);
}

int CSortMissionDBMng::DoAchieveActivityMission(int missionID, int kills, int globalID, int userID, int level,
                                                int nation, int profession, const char16_t* name, int keepRows,
                                                bool higherIsBetter, bool overwrite)
{
    if (!name || !name[0]) return -1;
    CBackgroundThread::CCommandPtr holder(GetThreadHandle());
    auto* command = holder.New<CSortMissionCmdAchieveActivityMission>(this, sortmission::MONITOR_ACHIEVE_ACTIVITY,
                                                                      sortmission::LIMIT_DEFAULT_MS);
    command->Set(keepRows, missionID, kills, globalID, userID, level, nation, profession, higherIsBetter, overwrite,
                 name);
    return GetThreadHandle()->PushCommand(holder);
}

CSortMissionCmdUpdateActivityMission::CSortMissionCmdUpdateActivityMission(CBackgroundThread* thread,
                                                                           CSortMissionDBMng* mng, int mission)
    : CThreadCommandHandle(thread, sortmission::MONITOR_UPDATE_ACTIVITY, sortmission::LIMIT_DEFAULT_MS),
      m_pMng(mng),
      m_nMission(mission)
{
}

void CSortMissionCmdUpdateActivityMission::OnPush()
{
    SetDeadline(NEVER_EXPIRES);
}

void CSortMissionCmdUpdateActivityMission::Execute()
{
    if (m_pMng->UpdateActivityMission(m_nMission) != 0) SetResult(7);
}

int CSortMissionDBMng::DoUpdateActivityMission(int missionID)
{
    CBackgroundThread::CCommandPtr holder(GetThreadHandle());
    holder.New<CSortMissionCmdUpdateActivityMission>(this, missionID);
    return GetThreadHandle()->PushCommand(holder);
}

// ---- ranking replies ----

CSortMissionCmdGetMissionResult::CSortMissionCmdGetMissionResult(CBackgroundThread* thread, CSortMissionDBMng* mng,
                                                                 int form, int netID, int mission, unsigned start,
                                                                 unsigned count, int nation)
    : CThreadCommandHandle(thread, sortmission::MONITOR_GET_RESULT, sortmission::LIMIT_DEFAULT_MS),
      m_pMng(mng),
      m_nForm(form),
      m_nNetID(netID),
      m_nMission(mission),
      m_nStart(start),
      m_nCount(count),
      m_nNation(nation)
{
}

void CSortMissionCmdGetMissionResult::OnPush()
{
    SetDeadline(GetTickCount() + 3000);
}

void CSortMissionCmdGetMissionResult::AddEntries(const SMissionInfoForReturn* rows, int count)
{
    for (int i = 0; i < count && m_Entries.size() < 30; ++i)
    {
        const SMissionInfoForReturn& row = rows[i];
        SRankListEntryBytes entry{};
        auto put = [&entry](size_t at, const void* data, size_t size) { std::memcpy(entry.data() + at, data, size); };
        put(0, &row.nGlobalID, 4);
        put(4, &row.nCountryID, 4);
        const int64_t when = CSortMissionDBMng::GetTime64ByStandardTimeString(row.szTime);
        put(8, &when, 8);
        put(16, row.szName, 40);
        const uint16_t kills = static_cast<uint16_t>(row.nKillCount);
        put(56, &kills, 2);
        entry[58] = static_cast<uint8_t>(row.nJobID);
        entry[59] = static_cast<uint8_t>(row.nPlayerLevel);
        m_Entries.push_back(entry);
    }
}

void CSortMissionCmdGetMissionResult::Execute()
{
    using DB = CSortMissionDBMng;
    DB& mng = *m_pMng;
    SMissionInfoForReturn rows[10];
    if (m_nForm < 0)
    {
        for (int section = 0; section < 3; ++section)
        {
            const auto table = static_cast<DB::ENUM_TABLE>(kSortMissionRankTables[section]);
            int n = 0;
            if (mng.Query("SELECT strPlayerName, nGlobalID, nKillCount, tTimeStamp, nPlayerLevel, nCountryID, nJobID  "
                          "FROM %s  WHERE nTaskID = %d  ORDER BY nKillCount DESC, nPlayerLevel ASC, tTimeStamp ASC "
                          "LIMIT %u, %u;",
                          mng.GetTableNameByEnum(table), m_nMission, m_nStart, m_nCount) == 0)
            {
                n = mng.FillResult(rows, 10, m_nMission);
                if (n < 0)
                {
                    OutputError(DB::ERROR_DB, kSortMissionResultSource, __LINE__,
                                "查询排行任务数据表(%d)时得到数据失败,失败ID(%d),失败说明(%s)", table, mng.GetErrno(),
                                mng.GetError());
                    n = 0;
                }
                n = std::min(n, 10);
            }
            AddEntries(rows, n);
            m_dwSections |= static_cast<uint32_t>(n & 0xFF) << (8 * section);
        }
        return;
    }
    if (m_nNation < 0) return;
    const int passes[2][2] = {{(m_nForm & 2) + 1, m_nNation}, {m_nForm & 2, 0}};
    for (int pass = 0; pass < 2; ++pass)
    {
        int n = mng.GetActivityMissionResult(m_nMission, passes[pass][0], rows, 0, 10, passes[pass][1]);
        if (n < 0)
        {
            OutputError(DB::ERROR_DB, kSortMissionResultSource, __LINE__,
                        "查询活动任务数据表时得到数据失败,失败ID(%d),失败说明(%s)", mng.GetErrno(), mng.GetError());
            n = 0;
        }
        n = std::min(n, 10);
        AddEntries(rows, n);
        m_dwSections |= static_cast<uint32_t>(n & 0xFF) << (8 * pass);
    }
    m_dwSections |= 1u << 24;
}

void CSortMissionCmdGetMissionResult::OnFinish()
{
    if (GetResult() != 0) return;
    std::vector<uint8_t> body(4 + 60 * m_Entries.size());
    std::memcpy(body.data(), &m_nMission, 4);
    for (size_t i = 0; i < m_Entries.size(); ++i) std::memcpy(body.data() + 4 + 60 * i, m_Entries[i].data(), 60);
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, m_nNetID, 13548, 2, static_cast<WORD>(m_dwSections & 0xFFFF),
                                       static_cast<WORD>(m_dwSections >> 16), body.data(),
                                       static_cast<WORD>(body.size()));
}

int CSortMissionDBMng::DoGetMissionResult(int netID, int missionID, unsigned start, unsigned count)
{
    CBackgroundThread::CCommandPtr holder(GetThreadHandle());
    holder.New<CSortMissionCmdGetMissionResult>(this, -1, netID, missionID, start, count, -1);
    return GetThreadHandle()->PushCommand(holder);
}

int CSortMissionDBMng::DoGetMissionResult(int netID, int missionID, unsigned count)
{
    return DoGetMissionResult(netID, missionID, 0, count);
}

int CSortMissionDBMng::DoGetActivityMissionResult(int netID, int missionID, int flags, int nation, unsigned start,
                                                  unsigned count)
{
    if (missionID < -1) return -1;
    CBackgroundThread::CCommandPtr holder(GetThreadHandle());
    holder.New<CSortMissionCmdGetMissionResult>(this, flags < 0 ? 0 : flags, netID, missionID, start, count, nation);
    return GetThreadHandle()->PushCommand(holder);
}
