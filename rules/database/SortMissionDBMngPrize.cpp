// Mission prizes of the ranking-mission manager: prize records, claims, prize lists, the
// weekly prizes and the time windows of unclaimed prizes.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "base/log/ErrorReport.h"
#include "rules/database/SortMissionCommands.h"
#include "rules/database/SortMissionReaders.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/services/DataBaseResult.h"
#include "win32/clock.h"

namespace
{
constexpr const char* kSortMissionPrizeSource = "SortMissionDBMngPrize.cpp";
constexpr int64_t kSortMissionPrizeDay = 86400;

// Next local midnight after `now`.
int64_t SortMissionNextMidnight(const std::tm& now)
{
    std::tm midnight = now;
    midnight.tm_mday += 1;
    midnight.tm_hour = midnight.tm_min = midnight.tm_sec = 0;
    midnight.tm_isdst = -1;
    return SortMissionMakeTime(midnight);
}

std::tm SortMissionLocalNow()
{
    std::tm now{};
    plat::LocalTime(plat::Time(), &now);
    return now;
}

// Reads a prize row of (kind, mission, global, user, new rank, old rank, time) into `out`.
void SortMissionReadPrizeRow(const CDataBaseResultRow& row, SMissionPrizeInfoForReturn& out)
{
    getvalue_throw(row[0], &out.nPrizeKind);
    getvalue_throw(row[1], &out.nMissionID);
    getvalue_throw(row[2], &out.nGlobalID);
    getvalue_throw(row[3], &out.nUserID);
    getvalue_throw(row[4], &out.nNewLevel);
    getvalue_throw(row[5], &out.nOldLevel);
    std::strncpy(out.szTime, row[6].c_str(), sizeof(out.szTime) - 1);
}

// Reads at most `limit` prize rows into `out`, skipping (and logging) rows that do not parse;
// the number read.
unsigned SortMissionReadPrizeRows(const CDataBaseResult& result, SMissionPrizeInfoForReturn* out, unsigned limit)
{
    unsigned filled = 0;
    for (const CDataBaseResultRow& row : result.GetRows())
    {
        if (filled >= limit) break;
        SMissionPrizeInfoForReturn info;
        try
        {
            SortMissionReadPrizeRow(row, info);
        }
        catch (const std::runtime_error& e)
        {
            OutputError(CSortMissionDBMng::ERROR_OTHER, kSortMissionPrizeSource, __LINE__,
                        "runtime_error(%s)格式化的时候错误", e.what());
            continue;
        }
        out[filled++] = info;
    }
    return filled;
}
}  // namespace

int CSortMissionDBMng::AddPrizePerson(ENUM_SORT_MISSION_PRIZE kind, int missionID, int globalID, int userID,
                                      int newRank, int oldRank, int, int)
{
    if (!m_pCallBack) return 0;
    SMissionPrizeInfoForReturn info;
    info.nPrizeKind = kind;
    info.nMissionID = missionID;
    info.nGlobalID = globalID;
    info.nUserID = userID;
    info.nNewLevel = newRank;
    info.nOldLevel = oldRank;
    SortMissionFormatTime(static_cast<int64_t>(plat::Time()), info.szTime);
    m_pCallBack->OnEnterTopLevel(info);
    return 0;
}

void CSortMissionDBMng::NotifyPrize(const SMissionPrizeInfoForReturn& info)
{
    if (m_pCallBack) m_pCallBack->OnEnterTopLevel(info);
}

int CSortMissionDBMng::GetPrizePerson(ENUM_SORT_MISSION_PRIZE kind, int missionID, int globalID, const char* time)
{
    const SDBParam params[1] = {SDBParam::Text(time)};
    const int rc = RunPrepared(nullptr, params, 1,
                               "DELETE FROM %s WHERE nTaskType = %d AND nTaskID = %d AND nGlobalID = %d AND tTimeStamp "
                               "= ? LIMIT 1;",
                               GetTableNameByEnum(TABLE_PRIZE_PERSON), kind, missionID, globalID);
    return rc < 0 ? rc : 0;
}

int CSortMissionDBMng::GetPrizePerson(ENUM_SORT_MISSION_PRIZE kind, int missionID, int globalID, int64_t time)
{
    char text[20];
    if (!SortMissionFormatTime(time, text)) return SetErrors(-1, "格式化时间失败");
    return GetPrizePerson(kind, missionID, globalID, text);
}

int CSortMissionDBMng::SearchPrizeInfo(ENUM_SORT_MISSION_PRIZE kind, int missionID, int globalID, const char* time,
                                       int out[4])
{
    const SDBParam params[1] = {SDBParam::Text(time)};
    CDataBaseResult result;
    const int rows = RunPrepared(&result, params, 1,
                                 "SELECT nNewLevel, nOldLevel, nNewKillCount, nOldKillCount FROM %s WHERE nTaskType = "
                                 "%d AND nTaskID = %d AND nGlobalID = %d AND tTimeStamp = ? LIMIT 1;",
                                 GetTableNameByEnum(TABLE_PRIZE_PERSON), kind, missionID, globalID);
    if (rows <= 0) return rows;
    try
    {
        const CDataBaseResultRow& row = result.GetRows().front();
        for (int i = 0; i < 4; ++i) getvalue_throw(row[static_cast<size_t>(i)], &out[i]);
    }
    catch (const std::runtime_error&)
    {
        if (out)
            for (int i = 0; i < 4; ++i) out[i] = -1;
        return -1;
    }
    return 1;
}

int CSortMissionDBMng::SearchPrizeInfo(ENUM_SORT_MISSION_PRIZE kind, int missionID, int globalID, int64_t time,
                                       int out[4])
{
    char text[20];
    if (!SortMissionFormatTime(time, text)) return SetErrors(-1, "格式化时间失败");
    return SearchPrizeInfo(kind, missionID, globalID, text, out);
}

int CSortMissionDBMng::GetPersonCanGetHowManyPraise(int globalID)
{
    if (Query(" SELECT COUNT(*) FROM %s WHERE nGlobalID = %d;", GetTableNameByEnum(TABLE_PRIZE_PERSON), globalID) != 0)
        return -1;
    CDataBaseResult result;
    const int rows = GetStoreResult(&result);
    if (rows != 1) return rows;
    return std::atoi(result.GetRows().front()[0].c_str());
}

int CSortMissionDBMng::ClearTimeOutPrizeInfo(bool remove, int d, int h, int m, int kd, int kh, int km)
{
    if (remove)
    {
        char cutoff[20];
        const int64_t keep = ((static_cast<int64_t>(kd) * 24 + kh) * 60 + km) * 60;
        if (!SortMissionFormatTime(static_cast<int64_t>(plat::Time()) - keep, cutoff))
            return SetErrors(-1, "格式化时间失败");
        const SDBParam params[1] = {SDBParam::Text(cutoff)};
        RunPrepared(nullptr, params, 1, " DELETE FROM %s  WHERE tTimeStamp < ? ; ",
                    GetTableNameByEnum(TABLE_PRIZE_PERSON));
    }
    return m + (h + 24 * d) * 60;
}

int CSortMissionDBMng::ClearLogicTimeOutPrizeInfo(bool, int d, int h, int m, int kd, int kh, int km)
{
    const std::tm now = SortMissionLocalNow();
    const int64_t midnight = SortMissionNextMidnight(now);
    char cutoff[20];
    if (!SortMissionFormatTime(midnight - ((static_cast<int64_t>(kd) * 24 + kh) * 60 + km) * 60, cutoff))
        return SetErrors(-1, "格式化时间失败");
    const SDBParam params[1] = {SDBParam::Text(cutoff)};
    if (RunPrepared(nullptr, params, 1, " DELETE FROM %s  WHERE tTimeStamp < ? ; ",
                    GetTableNameByEnum(TABLE_PRIZE_PERSON)) < 0)
        return -1;
    return m + (h + 24 * d) * 60 + static_cast<int>((midnight - static_cast<int64_t>(plat::Time())) / 60);
}

int CSortMissionDBMng::GetPrizeNumberDuringTheLogicDay(int from, int to)
{
    std::tm now{};
    if (GetDataBaseCurrentTime(&now) != 0) return -1;
    const int64_t midnight = SortMissionNextMidnight(now);
    char a[20];
    char b[20];
    if (!SortMissionFormatTime(midnight - to * kSortMissionPrizeDay, a) ||
        !SortMissionFormatTime(midnight - from * kSortMissionPrizeDay, b))
        return SetErrors(-1, "格式化时间失败");
    const SDBParam params[2] = {SDBParam::Text(a), SDBParam::Text(b)};
    CDataBaseResult result;
    if (RunPrepared(&result, params, 2, " SELECT COUNT(*) FROM %s WHERE ? <= tTimeStamp AND tTimeStamp < ?; ",
                    GetTableNameByEnum(TABLE_PRIZE_PERSON)) != 1)
        return -1;
    return SortMissionFirstInt(result);
}

int CSortMissionDBMng::GetPrizeDuringTheLogicDay(SMissionPrizeInfoForReturn* out, int& count, int from, int to)
{
    std::tm now{};
    if (GetDataBaseCurrentTime(&now) != 0)
    {
        count = 0;
        return -1;
    }
    const int64_t midnight = SortMissionNextMidnight(now);
    char a[20];
    char b[20];
    if (!SortMissionFormatTime(midnight - to * kSortMissionPrizeDay, a) ||
        !SortMissionFormatTime(midnight - from * kSortMissionPrizeDay, b))
    {
        count = 0;
        return SetErrors(-1, "格式化时间失败");
    }
    const SDBParam params[2] = {SDBParam::Text(a), SDBParam::Text(b)};
    CDataBaseResult result;
    if (RunPrepared(&result, params, 2,
                    "SELECT nTaskType, nTaskID, nGlobalID, nUsrID, nNewLevel, nOldLevel, tTimeStamp  FROM %s  WHERE ? "
                    "<= tTimeStamp AND tTimeStamp < ?  LIMIT %d; ",
                    GetTableNameByEnum(TABLE_PRIZE_PERSON), std::max(count, 0)) < 0)
    {
        count = 0;
        return -1;
    }
    count = static_cast<int>(SortMissionReadPrizeRows(result, out, static_cast<unsigned>(std::max(count, 0))));
    return 1440;
}

int CSortMissionDBMng::GetPrizeEarlyTheTime(SMissionPrizeInfoForReturn* out, unsigned max, unsigned long days,
                                            int hours, int minutes, int seconds)
{
    const int64_t back = ((static_cast<int64_t>(days) * 24 + hours) * 60 + minutes) * 60 + seconds;
    char cutoff[20];
    if (!SortMissionFormatTime(static_cast<int64_t>(plat::Time()) - back, cutoff)) return -1;
    const char* table = GetTableNameByEnum(TABLE_PRIZE_PERSON);
    const SDBParam params[1] = {SDBParam::Text(cutoff)};
    CDataBaseResult counted;
    if (RunPrepared(&counted, params, 1, "SELECT COUNT(*) FROM %s WHERE tTimeStamp <= ?;", table) != 1) return -1;
    const int total = std::atoi(counted.GetRows().front()[0].c_str());
    if (total == 0) return 0;
    CDataBaseResult result;
    if (RunPrepared(&result, params, 1,
                    "SELECT nTaskType, nTaskID, nGlobalID, nUsrID, nNewLevel, nOldLevel, tTimeStamp FROM %s WHERE "
                    "tTimeStamp <= ? LIMIT %u;",
                    table, max) < 0)
        return -1;
    SortMissionReadPrizeRows(result, out, std::min(max, static_cast<unsigned>(total)));
    return total;
}

int CSortMissionDBMng::GetPrizeEarlyTheTimeByLogicDay(SMissionPrizeInfoForReturn* out, unsigned& count, int days)
{
    std::tm today = SortMissionLocalNow();
    const int64_t now = static_cast<int64_t>(plat::Time());
    today.tm_hour = today.tm_min = today.tm_sec = 0;
    today.tm_isdst = -1;
    const int64_t cutoff = SortMissionMakeTime(today) - static_cast<int64_t>(days) * kSortMissionPrizeDay;
    const int64_t back = now - cutoff;
    const int result = GetPrizeEarlyTheTime(out, count, 0, 0, 0, static_cast<int>(back));
    count = result < 0 ? 0u : static_cast<unsigned>(result);
    return static_cast<int>((SortMissionNextMidnight(SortMissionLocalNow()) - now) / 60);
}

// ---- claims ----

CSortMissionCmdGetPlayerPrize::CSortMissionCmdGetPlayerPrize(CBackgroundThread* thread, CSortMissionDBMng* mng,
                                                             int kind, int64_t time, int mission, int crid,
                                                             int globalID)
    : CThreadCommandHandle(thread, sortmission::MONITOR_GET_PRIZE, sortmission::LIMIT_DEFAULT_MS),
      m_pMng(mng),
      m_nKind(kind),
      m_tTime(time),
      m_nMission(mission),
      m_nCRID(crid),
      m_nGlobalID(globalID)
{
}

void CSortMissionCmdGetPlayerPrize::OnPush()
{
    if (m_nPhase == 0)
    {
        SetDeadline(GetTickCount() + 1000);
        return;
    }
    m_nPhase = 1;
    SetDeadline(NEVER_EXPIRES);
}

void CSortMissionCmdGetPlayerPrize::Execute()
{
    const auto kind = static_cast<CSortMissionDBMng::ENUM_SORT_MISSION_PRIZE>(m_nKind);
    if (m_nPhase == 0)
    {
        if (m_pMng->SearchPrizeInfo(kind, m_nMission, m_nGlobalID, m_tTime, m_nValues) < 1)
        {
            SetResult(5);
            m_nPhase = -1;
        }
        return;
    }
    if (m_nPhase == 1)
    {
        m_pMng->GetPrizePerson(kind, m_nMission, m_nGlobalID, m_tTime);
        return;
    }
    SetResult(6);
    OutputError(CSortMissionDBMng::ERROR_OTHER, kSortMissionPrizeSource, __LINE__, "申请奖励阶段性(%d)错误", m_nPhase);
}

void CSortMissionCmdGetPlayerPrize::OnFinish()
{
    bool done = true;
    if (GetResult() == 0)
    {
        CKVPlayer* player = CKVOperatorMng::GetPlayerByCRID(m_nCRID);
        CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
        if (!player)
            OutputError(CSortMissionDBMng::ERROR_OTHER, kSortMissionPrizeSource, __LINE__,
                        "在用户领奖阶段(%d)时候出现重大故障, 找不到玩家了", m_nPhase);
        if (m_nPhase == 0 && player && mng && mng->DoSortMissionPrize(player, m_nMission, m_nValues, m_nKind) != 0)
        {
            // The delete of phase 1 follows; the claim stays in flight until it has run.
            CBackgroundThread::CCommandPtr holder(GetOwner());
            auto* copy =
                holder.New<CSortMissionCmdGetPlayerPrize>(m_pMng, m_nKind, m_tTime, m_nMission, m_nCRID, m_nGlobalID);
            copy->m_nPhase = 1;
            std::memcpy(copy->m_nValues, m_nValues, sizeof(m_nValues));
            done = GetOwner()->PushCommand(holder) != 0;
        }
        else if (m_nPhase == 1 && player && mng)
        {
            mng->SendMissionPrizeList(player);
        }
    }
    if (done) m_pMng->EndPrizeClaim(m_nKind, m_nMission, m_nGlobalID, m_tTime);
}

int CSortMissionDBMng::DoPlayerGetPrize(ENUM_SORT_MISSION_PRIZE kind, int missionID, int crid, int64_t time)
{
    CKVPlayer* player = CKVOperatorMng::GetPlayerByCRID(crid);
    if (!player)
    {
        OutputError(ERROR_OTHER, kSortMissionPrizeSource, __LINE__, "通过CRID(%d)查找 Player 的时候失败", crid);
        return 8;
    }
    const int globalID = static_cast<int>(player->IDGlobal());
    // A claim of the same prize still in flight would find the row again and pay twice.
    if (!BeginPrizeClaim(kind, missionID, globalID, time)) return 5;
    CBackgroundThread::CCommandPtr holder(GetThreadHandle());
    holder.New<CSortMissionCmdGetPlayerPrize>(this, kind, time, missionID, crid, globalID);
    const int pushed = GetThreadHandle()->PushCommand(holder);
    if (pushed != 0) EndPrizeClaim(kind, missionID, globalID, time);
    return pushed;
}

bool CSortMissionDBMng::BeginPrizeClaim(int kind, int missionID, int globalID, int64_t time)
{
    return m_setPrizeClaims.insert(SPrizeClaimKey{kind, missionID, globalID, time}).second;
}

void CSortMissionDBMng::EndPrizeClaim(int kind, int missionID, int globalID, int64_t time)
{
    m_setPrizeClaims.erase(SPrizeClaimKey{kind, missionID, globalID, time});
}

// ---- prize lists ----

CSortMissionCmdSendMissionPrizeList::CSortMissionCmdSendMissionPrizeList(CBackgroundThread* thread,
                                                                         CSortMissionDBMng* mng, int netID,
                                                                         int globalID)
    : CThreadCommandHandle(thread, sortmission::MONITOR_PRIZE_LIST, sortmission::LIMIT_DEFAULT_MS),
      m_pMng(mng),
      m_nNetID(netID),
      m_nGlobalID(globalID)
{
}

void CSortMissionCmdSendMissionPrizeList::OnPush()
{
    SetDeadline(GetTickCount() + 1000);
}

void CSortMissionCmdSendMissionPrizeList::Execute()
{
    CSortMissionDBMng& mng = *m_pMng;
    const int n = mng.GetPersonCanGetHowManyPraise(m_nGlobalID);
    if (n < 0)
    {
        SetResult(7);
        OutputError(CSortMissionDBMng::ERROR_DB, kSortMissionPrizeSource, __LINE__,
                    "查询用户能够得到多少奖励的时候数据库访问错误,错误ID(%d), 错误说明:%s", mng.GetErrno(),
                    mng.GetError());
        m_nRows = -1;
        return;
    }
    CDataBaseResult result;
    if (mng.Query("SELECT nTaskType, nTaskID, nGlobalID, nUsrID, nNewLevel, nOldLevel, nNewKillCount, nOldKillCount, "
                  "tTimeStamp  FROM %s  WHERE nGlobalID = %d  ORDER BY tTimeStamp DESC  LIMIT %d; ",
                  mng.GetTableNameByEnum(CSortMissionDBMng::TABLE_PRIZE_PERSON), m_nGlobalID, n) != 0)
    {
        SetResult(7);
        m_nRows = -1;
        return;
    }
    m_nRows = mng.GetStoreResult(&result);
    if (m_nRows != n)
        OutputError(CSortMissionDBMng::ERROR_DB, kSortMissionPrizeSource, __LINE__,
                    "查询用户(%d)能够得到那些奖励的时候数据库访问错误,错误ID(%d), 错误说明:%s", m_nGlobalID,
                    mng.GetErrno(), mng.GetError());
    if (m_nRows < 0)
    {
        SetResult(7);
        return;
    }
    for (const CDataBaseResultRow& row : result.GetRows())
    {
        SMissionPrizeInfoForReturn info;
        try
        {
            getvalue_throw(row[0], &info.nPrizeKind);
            getvalue_throw(row[1], &info.nMissionID);
            getvalue_throw(row[2], &info.nGlobalID);
            getvalue_throw(row[3], &info.nUserID);
            getvalue_throw(row[4], &info.nNewLevel);
            getvalue_throw(row[5], &info.nOldLevel);
            getvalue_throw(row[6], &info.nNewKillCount);
            getvalue_throw(row[7], &info.nOtherKillCount);
            std::strncpy(info.szTime, row[8].c_str(), sizeof(info.szTime) - 1);
        }
        catch (const std::runtime_error& e)
        {
            OutputError(CSortMissionDBMng::ERROR_OTHER, kSortMissionPrizeSource, __LINE__,
                        "得到奖励数据的时候发生故障了runtime_error(%s)", e.what());
            --m_nRows;
            continue;
        }
        m_Prizes.push_back(info);
    }
}

void CSortMissionCmdSendMissionPrizeList::OnFinish()
{
    bool sent = false;
    if (GetResult() == 0 && m_nRows >= 0 && static_cast<int>(m_Prizes.size()) >= m_nRows)
    {
        std::vector<uint8_t> body(4 + 28 * static_cast<size_t>(m_nRows), 0);
        std::memcpy(body.data(), &m_nGlobalID, 4);
        bool ok = true;
        for (int i = 0; i < m_nRows && ok; ++i)
        {
            SMissionPrizeInfoForReturn& p = m_Prizes[static_cast<size_t>(i)];
            const int values[4] = {p.nNewLevel, p.nOldLevel, p.nNewKillCount, p.nOtherKillCount};
            int contents[3] = {0, 0, 0};
            ok = GetSortMissionPrize(p.nMissionID, values, contents, p.nPrizeKind);
            uint8_t* e = body.data() + 4 + 28 * static_cast<size_t>(i);
            const int64_t when = CSortMissionDBMng::GetTime64ByStandardTimeString(p.szTime);
            std::memcpy(e, &p.nMissionID, 4);
            std::memcpy(e + 4, &when, 8);
            e[12] = static_cast<uint8_t>(p.nNewLevel);
            e[13] = static_cast<uint8_t>(p.nOldLevel);
            e[14] = static_cast<uint8_t>(p.nPrizeKind);
            e[15] = 255;
            std::memcpy(e + 16, contents, 12);
        }
        if (!ok)
        {
            SetResult(6);
        }
        else
        {
            ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, m_nNetID, 13566, 1, static_cast<WORD>(m_nRows), 0xFFFF,
                                               body.data(), static_cast<WORD>(body.size()));
            sent = true;
        }
    }
    else if (GetResult() == 0 && m_nRows >= 0)
    {
        SetResult(6);
    }
    if (!sent)
    {
        OutputError(CSortMissionDBMng::ERROR_OTHER, kSortMissionPrizeSource, __LINE__,
                    "发送奖励链表的时候发现错误 [GetErrno():%d], [m_nRetRow:%d], [m_nGlobalID:%d]", GetResult(),
                    m_nRows, m_nGlobalID);
        CKVPlayer* player = CKVOperatorMng::GetPlayerByIDNet(m_nNetID);
        if (player && player->GetInt(98) == 6) player->SetState(static_cast<ENUM_PERSON_STATE>(0));
    }
}

void CSortMissionDBMng::DoSendMissionPrizeList(int netID, int globalID)
{
    CBackgroundThread::CCommandPtr holder(GetThreadHandle());
    holder.New<CSortMissionCmdSendMissionPrizeList>(this, netID, globalID);
    GetThreadHandle()->PushCommand(holder);
}

// ---- weekly prizes ----

CSortMissionCmdAddPrizeFromWeekTable::CSortMissionCmdAddPrizeFromWeekTable(CBackgroundThread* thread,
                                                                           CSortMissionDBMng* mng)
    : CThreadCommandHandle(thread, sortmission::MONITOR_WEEK_PRIZE, sortmission::LIMIT_DEFAULT_MS), m_pMng(mng)
{
}

void CSortMissionCmdAddPrizeFromWeekTable::Execute()
{
    using DB = CSortMissionDBMng;
    DB& mng = *m_pMng;
    const char* prizes = mng.GetTableNameByEnum(DB::TABLE_PRIZE_PERSON);
    std::vector<int32_t> missions;
    if (mng.Query(" SELECT nTaskID FROM %s GROUP BY nTaskID; ", prizes) == 0)
    {
        CDataBaseResult result;
        mng.GetStoreResult(&result);
        for (const CDataBaseResultRow& row : result.GetRows())
        {
            int32_t id = 0;
            try
            {
                getvalue_throw(row[0], &id);
                missions.push_back(id);
            }
            catch (const std::runtime_error&)
            {
            }
        }
    }
    if (missions.empty()) return;
    const char* lastWeek = mng.GetTableNameByEnum(DB::TABLE_SORT_LAST_WEEK);
    const SDBParam stampName[1] = {SDBParam::Text(lastWeek)};
    CDataBaseResult stamp;
    if (mng.RunPrepared(&stamp, stampName, 1, "SELECT tTimeStamp FROM %s WHERE strDBName=?; ",
                        mng.GetTableNameByEnum(DB::TABLE_TIME_STAMP)) != 1)
        return;
    char when[20] = {};
    std::strncpy(when, stamp.GetRows().front()[0].c_str(), 19);
    for (int32_t mission : missions)
    {
        if (mng.Query(" SELECT nTaskID, nGlobalId, nUsrID  FROM %s  WHERE nTaskID = %d ORDER BY nKillCount DESC, "
                      "tTimeStamp ASC LIMIT 10; ",
                      lastWeek, mission) != 0)
            continue;
        CDataBaseResult top;
        mng.GetStoreResult(&top);
        // Values read back go into the statement only as numbers; the time is bound.
        std::string statement = " INSERT INTO ";
        statement += prizes;
        statement += " (nTaskType, nTaskID, nGlobalID, nUsrID, tTimeStamp, nNewLevel ) VALUES ";
        std::vector<SDBParam> params;
        int rank = 0;
        for (const CDataBaseResultRow& row : top.GetRows())
        {
            SMissionPrizeInfoForReturn info;
            try
            {
                getvalue_throw(row[0], &info.nMissionID);
                getvalue_throw(row[1], &info.nGlobalID);
                getvalue_throw(row[2], &info.nUserID);
            }
            catch (const std::runtime_error& e)
            {
                OutputError(DB::ERROR_OTHER, kSortMissionPrizeSource, __LINE__,
                            "添加周排行切换时候的奖励发生故障 runtime_error:%s", e.what());
                continue;
            }
            ++rank;
            char group[96];
            std::snprintf(group, sizeof(group), "%s ( %d, %d, %d, %d, ?, %d )", rank > 1 ? "," : "", 1, info.nMissionID,
                          info.nGlobalID, info.nUserID, rank);
            statement += group;
            params.push_back(SDBParam::Text(when));
            info.nPrizeKind = DB::SORT_PRIZE_LAST_WEEK;
            info.nNewLevel = rank;
            std::memcpy(info.szTime, when, sizeof(info.szTime));
            m_Prizes.push_back(info);
        }
        if (rank == 0) continue;
        statement += "; ";
        mng.QueryPrepared(statement.c_str(), params.data(), static_cast<uint32_t>(params.size()));
    }
}

void CSortMissionCmdAddPrizeFromWeekTable::OnFinish()
{
    if (GetResult() != 0) return;
    for (const SMissionPrizeInfoForReturn& info : m_Prizes) m_pMng->NotifyPrize(info);
}

void CSortMissionDBMng::AddPrizeFromWeekTable()
{
    CBackgroundThread::CCommandPtr holder(GetThreadHandle());
    holder.New<CSortMissionCmdAddPrizeFromWeekTable>(this);
    GetThreadHandle()->PushCommand(holder);
}
