// The random activity of the ranking-mission manager: a fourteen-day schedule drawn by one
// server and shared by all, today's activity and the switch of this server's state.

#include <algorithm>
#include <stdexcept>

#include "base/log/ErrorReport.h"
#include "rules/database/SortMissionCommands.h"
#include "rules/database/SortMissionReaders.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_ObjectIDList.h"
#include "rules/functions/KVFunc_Write.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/services/DataBaseResult.h"
#include "win32/clock.h"
#include "win32/crt.h"

namespace
{
constexpr const char* kSortMissionRandSource = "SortMissionDBMngRandActivity.cpp";
constexpr const char* kSortMissionRandLock = "lock_rand_table";
constexpr WORD kSortMissionRandNotice = 13723;

// Local midnight of a time, and the week day with Monday 0.
int64_t SortMissionDayStart(int64_t t, int& mondayDay)
{
    std::tm tm{};
    plat::LocalTime(static_cast<time_t>(t), &tm);
    mondayDay = (tm.tm_wday + 6) % 7;
    tm.tm_hour = tm.tm_min = tm.tm_sec = 0;
    tm.tm_isdst = -1;
    return SortMissionMakeTime(tm);
}
}  // namespace

int CSortMissionDBMng::CountActivityDays(int64_t from, int64_t to, int passTimeInWeek)
{
    const int counted = 7 - passTimeInWeek;
    int fromDay = 0;
    int toDay = 0;
    const int64_t a = SortMissionDayStart(from, fromDay);
    const int64_t b = SortMissionDayStart(to, toDay);
    const int64_t days = (b - a + 43200) / 86400;  // whole days, whatever the clock change
    if (days <= 0) return 1;
    int result = static_cast<int>(days / 7) * counted;
    for (int64_t i = 0, day = fromDay; i < days % 7; ++i, day = (day + 1) % 7)
        if (day < counted) ++result;
    return result + 1;
}

int CSortMissionDBMng::ReadRandSchedule(std::tm& stamp, int& data, bool& haveRow)
{
    const uint32_t widths[2] = {20, 11};
    CDataBaseResult result(2, widths);
    const SDBParam name[1] = {SDBParam::Text(GetTableNameByEnum(TABLE_RAND_ACTIVITY))};
    const int rows = RunPrepared(&result, name, 1, "SELECT tTimeStamp, nData FROM %s WHERE strDBName = ?;",
                                 GetTableNameByEnum(TABLE_TIME_STAMP));
    if (rows < 0)
    {
        OutputError(ERROR_DB, kSortMissionRandSource, __LINE__, "%s:查询数据操作失败:[%d]:%s",
                    "CSortMissionDBMng::RunRandomActiveLogic", GetErrno(), GetError());
        return -1;
    }
    haveRow = rows > 0;
    if (!haveRow) return 0;
    const CDataBaseResultRow& row = result.GetRows().front();
    stamp = std::tm{};
    if (row[0].getvalue(&stamp) != 0) stamp.tm_year = -1;
    data = -1;
    if (row[1].getvalue(&data) != 0) data = -1;
    return 0;
}

int CSortMissionDBMng::RunRandomActiveLogic(int apply, int schedule, ENUM_RAND_ACTIVITY_TYPE* out)
{
    ENUM_RAND_ACTIVITY_TYPE local = RAND_ACTIVITY_NONE;
    if (!out) out = &local;
    std::tm nowTm{};
    GetDataBaseCurrentTime(&nowTm);
    const int64_t now = SortMissionMakeTime(nowTm);
    const char* stamps = GetTableNameByEnum(TABLE_TIME_STAMP);
    const char* randTable = GetTableNameByEnum(TABLE_RAND_ACTIVITY);

    if (schedule != 0)
    {
        bool force = (schedule & 2) != 0;
        std::tm stamp{};
        int data = 0;
        bool haveRow = false;
        if (ReadRandSchedule(stamp, data, haveRow) < 0) return -1;
        if (!haveRow)
        {
            const SDBParam name[1] = {SDBParam::Text(randTable)};
            RunPrepared(nullptr, name, 1, "INSERT INTO %s (strDBName, tTimeStamp) VALUES (?, NOW());", stamps);
            force = true;
            if (ReadRandSchedule(stamp, data, haveRow) < 0) return -1;
            if (!haveRow) return 1;
        }
        int kept = data > 0 ? data - 1 : 0;
        const int64_t last = stamp.tm_year < 0 ? now - 15 * 86400 : SortMissionMakeTime(stamp);
        const int elapsed = CountActivityDays(last, now, m_nRandActivityPassTimeInWeek);
        if (force || elapsed > 14 || kept < 14)
        {
            const SDBParam lock[1] = {SDBParam::Text(kSortMissionRandLock)};
            if (RunPrepared(nullptr, lock, 1,
                            " INSERT INTO %s (strDBName, tTimeStamp, nData) VALUES ( ?, NOW(), NULL);", stamps) < 0)
            {
                const uint32_t widths[1] = {20};
                CDataBaseResult held(1, widths);
                if (RunPrepared(&held, lock, 1, "SELECT tTimeStamp FROM %s WHERE strDBName = ? LIMIT 1;", stamps) < 0)
                {
                    OutputError(ERROR_DB, kSortMissionRandSource, __LINE__, "查询锁字段时候失败了似乎[%d]:%s",
                                GetErrno(), GetError());
                    return -1;
                }
                std::tm lockTime{};
                if (held.GetRowNum() == 1 && held.GetRows().front()[0].getvalue(&lockTime) == 0 &&
                    (now - SortMissionMakeTime(lockTime)) / 60 >= 3)
                    RunPrepared(nullptr, lock, 1, "DELETE FROM %s WHERE strDBName = ? LIMIT 1;", stamps);
                return 1;
            }
            if (elapsed > 14) kept = 0;
            const int fifteen = 15;
            if (kept == 0)
            {
                SetTimeStampData(randTable, nullptr, &fifteen);
                Query("TRUNCATE TABLE %s", randTable);
            }
            else
            {
                SetTimeStampData(randTable, &stamp, &fifteen);
            }
            std::vector<int> numbers;
            for (int n = kept + 1; n <= 14; ++n) numbers.push_back(n);
            for (size_t i = 1; i < numbers.size(); ++i)
                std::swap(numbers[i], numbers[static_cast<size_t>(msvc_rand()) % (i + 1)]);
            for (int d = kept + 1; d <= 14; ++d)
                Query("INSERT INTO %s (nDay, nActivityID, tTimeStamp) VALUES (%d, %d, NOW());", randTable, d,
                      numbers[static_cast<size_t>(d - kept - 1)]);
            RunPrepared(nullptr, lock, 1, " DELETE FROM %s WHERE strDBName = ? LIMIT 1; ", stamps);
        }
    }

    const int hour = nowTm.tm_hour;
    const bool inWindow = hour >= m_nRandActivityBeginTime && hour < m_nRandActivityEndTime;
    if ((apply != 0 && inWindow) || (apply & 2))
    {
        std::tm stamp{};
        int count = -1;
        bool haveRow = false;
        if (ReadRandSchedule(stamp, count, haveRow) < 0) return -1;
        if (haveRow)
        {
            unsigned day = static_cast<unsigned>(CountActivityDays(stamp.tm_year < 0 ? now : SortMissionMakeTime(stamp),
                                                                   now, m_nRandActivityPassTimeInWeek));
            if ((apply & 2) && day == 0) day = 1;
            if (day > static_cast<unsigned>(count))
            {
                OutputError(ERROR_DB, kSortMissionRandSource, __LINE__,
                            "随机任务没有更新, 麻烦, 只随机了 (%d) 组, 但是现在已经(%d)天了", count,
                            static_cast<int>(day));
            }
            else if (day != 0)
            {
                if (Query("SELECT nActivityID FROM %s WHERE nDay = %u", randTable, day) != 0)
                {
                    OutputError(ERROR_DB, kSortMissionRandSource, __LINE__, " 查询随机活动的ID 失败了咯 ");
                    return -1;
                }
                CDataBaseResult result;
                if (GetStoreResult(&result) != 1)
                {
                    OutputError(ERROR_DB, kSortMissionRandSource, __LINE__, "查询随机活动没有发现数据");
                    return 5;
                }
                int32_t id = 0;
                try
                {
                    getvalue_throw(result.GetRows().front()[0], &id);
                }
                catch (const std::runtime_error& e)
                {
                    OutputError(ERROR_OTHER, kSortMissionRandSource, __LINE__,
                                "rumtime_error:(%s)试图取得随机活动索引的时候失败了", e.what());
                    return 3;
                }
                if (id >= 1 && id <= 14)
                    *out = static_cast<ENUM_RAND_ACTIVITY_TYPE>(id);
                else
                    OutputError(ERROR_OTHER, kSortMissionRandSource, __LINE__,
                                "随机活动索引有问题, 无效的活动索引 nActivityID(%d)", id);
            }
        }
    }
    else if (!inWindow)
    {
        *out = RAND_ACTIVITY_NONE;
    }

    int minutes = 24 * 60;
    for (int mark : {m_nRandActivityBeginTime, m_nRandActivityEndTime, m_nRandActivitySettingTime})
    {
        const int m = mark > hour ? (mark - hour) * 60 - nowTm.tm_min : (mark + 24 - hour) * 60 - nowTm.tm_min;
        minutes = std::min(minutes, m);
    }
    return minutes;
}

void CSortMissionDBMng::SwitchRandActivity(ENUM_RAND_ACTIVITY_TYPE state)
{
    if (state == GetRandActivityState()) return;
    if (gpKVCmdCentral && CKVOperatorMng::m_pKVOperatorMng)
    {
        for (POSITION pos = gPlayerList.GetHeadPosition(); pos;)
        {
            CKVPlayer* player = CKVOperatorMng::GetPlayerByCRID(gPlayerList.GetNext(pos));
            if (player)
                ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kSortMissionRandNotice,
                                                   static_cast<WORD>(state), 0xFFFF, 0xFFFF, nullptr, 0);
        }
    }
    OptRandActivity(state);
}

CSortMissionCmdRandActivity::CSortMissionCmdRandActivity(CBackgroundThread* thread, CSortMissionDBMng* mng, int apply,
                                                         int schedule, int netID)
    : CThreadCommandHandle(thread, sortmission::MONITOR_RAND_ACTIVITY, sortmission::LIMIT_DEFAULT_MS),
      m_pMng(mng),
      m_nApply(apply),
      m_nSchedule(schedule),
      m_nNetID(netID)
{
}

void CSortMissionCmdRandActivity::OnPush()
{
    SetDeadline(GetTickCount() + 1000);
    m_eState = GetRandActivityState();
}

void CSortMissionCmdRandActivity::Execute()
{
    m_nValue = m_pMng->RunRandomActiveLogic(m_nApply, m_nSchedule, &m_eState);
}

void CSortMissionCmdRandActivity::OnFinish()
{
    // A command that never ran computed nothing to act on.
    if (GetResult() != 0 || m_nValue < 0)
    {
        if (m_nNetID != -1 && gpKVCmdCentral) WriteEx(m_nNetID, "操作失败， 请查询");
        return;
    }
    if (m_nNetID != -1 && gpKVCmdCentral) WriteEx(m_nNetID, "操作完成， 请查询");
    m_pMng->SwitchRandActivity(m_eState);
}

int CSortMissionDBMng::DoOptRandActivity(int netID, int apply, int schedule)
{
    CBackgroundThread::CCommandPtr holder(GetThreadHandle());
    holder.New<CSortMissionCmdRandActivity>(this, apply, schedule, netID);
    return GetThreadHandle()->PushCommand(holder);
}
