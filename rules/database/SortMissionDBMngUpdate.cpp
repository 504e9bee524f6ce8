// The weekly rotation of the ranking tables and the periodic logic command.

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "base/log/ErrorReport.h"
#include "base/time/TimeMonitor.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/database/SortMissionCommands.h"
#include "rules/database/SortMissionReaders.h"
#include "rules/front/ICmdCentral.h"
#include "rules/functions/KVFunc_Switch.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/rooms/HonorMission.h"
#include "rules/services/DataBaseResult.h"
#include "win32/clock.h"
#include "win32/crt.h"

namespace
{
constexpr const char* kSortMissionUpdateSource = "SortMissionDBMngUpdate.cpp";
constexpr int64_t kSortMissionDay = 86400;
// Set until a check finds the rotation lock table empty once.
bool g_bSortMissionLockSeenEmpty = true;

// Minutes from `now` to 01:00 local time `days` days later.
int SortMissionMinutesTo0100(int64_t now, int days)
{
    std::tm tm{};
    plat::LocalTime(static_cast<time_t>(now), &tm);
    tm.tm_mday += days;
    tm.tm_hour = 1;
    tm.tm_min = 0;
    tm.tm_sec = 0;
    tm.tm_isdst = -1;
    return static_cast<int>((SortMissionMakeTime(tm) - now) / 60);
}

int SortMissionWeekDay(int64_t now)
{
    std::tm tm{};
    plat::LocalTime(static_cast<time_t>(now), &tm);
    return tm.tm_wday;
}
}  // namespace

int CSortMissionDBMng::UpdateDataBase(bool force, bool* unused)
{
    const char* stamps = GetTableNameByEnum(TABLE_TIME_STAMP);
    const char* lastWeek = GetTableNameByEnum(TABLE_SORT_LAST_WEEK);
    if (force)
    {
        char back[20] = {};
        SortMissionFormatTime(static_cast<int64_t>(plat::Time()) - 9 * kSortMissionDay, back);
        const SDBParam params[2] = {SDBParam::Text(back), SDBParam::Text(lastWeek)};
        RunPrepared(nullptr, params, 2, "UPDATE %s SET tTimeStamp = ? WHERE strDBName = ? ;", stamps);
        const int result = UpdateDataBase(false, unused);
        return result <= 90 ? -1 : result;
    }

    if (Query("CREATE TABLE tmp_timestamp (nIndex INT NOT NULL, tTimeStamp DATETIME NOT NULL, PRIMARY KEY(nIndex) "
              ");") != 0)
    {
        if (Query("SELECT tTimeStamp FROM tmp_timestamp WHERE nIndex = 1 LIMIT 1;") != 0) return -1;
        const uint32_t widths[1] = {20};
        CDataBaseResult result(1, widths);
        const int rows = GetStoreResult(&result);
        if (rows < 0) return -1;
        if (rows == 0)
        {
            if (g_bSortMissionLockSeenEmpty)
            {
                g_bSortMissionLockSeenEmpty = false;
                return 8;
            }
            g_bSortMissionLockSeenEmpty = true;
            Query(" DROP TABLE tmp_timestamp ; ");
            return 5;
        }
        g_bSortMissionLockSeenEmpty = true;
        std::tm held{};
        if (result.GetRows().front()[0].getvalue(&held) != 0) return -1;
        if (static_cast<int64_t>(plat::Time()) - SortMissionMakeTime(held) > 3600)
        {
            Query(" DROP TABLE tmp_timestamp ; ");
            return 5;
        }
        return 10;
    }

    Query("INSERT INTO tmp_timestamp VALUES(1, NOW());");
    g_bSortMissionLockSeenEmpty = true;
    bool rotated = false;
    const int64_t now = static_cast<int64_t>(plat::Time());
    const int today = SortMissionWeekDay(now);
    int answer = 0;

    const uint32_t widths[1] = {20};
    CDataBaseResult result(1, widths);
    const SDBParam name[1] = {SDBParam::Text(lastWeek)};
    const int rows = RunPrepared(&result, name, 1, "SELECT tTimeStamp FROM %s  WHERE strDBName = ? limit 1;", stamps);
    if (rows <= 0)
    {
        RunPrepared(nullptr, name, 1, "INSERT INTO %s ( strDBName, tTimeStamp ) VALUES( ?, NOW() );", stamps);
        const int days = today <= m_nDayForUpdate ? m_nDayForUpdate - today : m_nDayForUpdate - today + 7;
        answer = SortMissionMinutesTo0100(now, days);
    }
    else
    {
        // A driver that counts a row it did not deliver reads like an unreadable stamp.
        std::tm last{};
        if (result.GetRows().empty() || result.GetRows().front().empty() ||
            result.GetRows().front()[0].getvalue(&last) != 0)
        {
            SetErrors(-1, "时间戳那个嘎达东西不行啊,有问题啊有问题");
            OutputError(ERROR_OTHER, kSortMissionUpdateSource, __LINE__, "%s", GetError());
            return -1;
        }
        const int64_t elapsed = now - SortMissionMakeTime(last);
        if (elapsed >= 8 * kSortMissionDay || (today == m_nDayForUpdate && elapsed >= kSortMissionDay))
        {
            // A failed rename leaves the week as it was and the stamp where it was: the next
            // check tries again.
            Query("DROP TABLE IF EXISTS %s; ", lastWeek);
            if (Query("ALTER TABLE %s RENAME %s;", GetTableNameByEnum(TABLE_SORT_WEEK), lastWeek) == 0)
            {
                CreateDBTable(TABLE_SORT_WEEK);
                RunPrepared(nullptr, name, 1, "UPDATE %s SET tTimeStamp = NOW() WHERE strDBName = ? limit 1;", stamps);
                rotated = true;
            }
        }
        const int days = today < m_nDayForUpdate ? m_nDayForUpdate - today : m_nDayForUpdate - today + 7;
        answer = SortMissionMinutesTo0100(now, days);
    }
    Query(" DROP TABLE tmp_timestamp ; ");
    if (rotated) AddPrizeFromWeekTable();
    return answer;
}

int CSortMissionDBMng::DoUpdateDataBase(bool force)
{
    CBackgroundThread::CCommandPtr holder(GetThreadHandle());
    holder.New<CSortMissionCmdUpdateDataBase>(this, force);
    RecordTimeMonitor_DB(15);
    return GetThreadHandle()->PushCommand(holder);
}

CSortMissionCmdUpdateDataBase::CSortMissionCmdUpdateDataBase(CBackgroundThread* thread, CSortMissionDBMng* mng,
                                                             bool force)
    : CThreadCommandHandle(thread, sortmission::MONITOR_UPDATE_DB, sortmission::LIMIT_DEFAULT_MS),
      m_pMng(mng),
      m_bForce(force)
{
}

void CSortMissionCmdUpdateDataBase::OnPush()
{
    SetDeadline(m_bForce ? NEVER_EXPIRES : GetTickCount() + 6000);
}

void CSortMissionCmdUpdateDataBase::Execute()
{
    m_nAnswer = m_pMng->UpdateDataBase(m_bForce, &m_bUnused);
}

int CSortMissionDBMng::RunRandomNationStep(bool open, int* chosenNation)
{
    if (chosenNation) *chosenNation = -1;
    if (!open) return 60;
    const char* stamps = GetTableNameByEnum(TABLE_TIME_STAMP);
    const SDBParam lock[1] = {SDBParam::Text("lock_huodong_rand_sanguo")};
    if (RunPrepared(nullptr, lock, 1, "INSERT INTO %s (strDBName, tTimeStamp) VALUES ( ?, NOW() );", stamps) < 0)
        return 5;

    int result = 60;
    std::tm stamp{};
    const int read = GetTimeStampData("huodong_rand_sanguo", &stamp, nullptr);
    if (read < 0)
    {
        OutputError(ERROR_OTHER, kSortMissionUpdateSource, __LINE__, "三国战场活动读取时间戳失败");
        result = 5;
    }
    else if (read == 1)
    {
        char buffer[128];
        int set = 7;
        if (LoadServerCfg(buffer, "Flag", "RandSanGuoActivity")) set = std::atoi(buffer) & 7;
        if (set == 0) set = 7;
        int members[3];
        int count = 0;
        for (int n = 0; n < 3; ++n)
            if (set & (1 << n)) members[count++] = n;
        const int chosen = members[msvc_rand() % count];
        if (chosenNation) *chosenNation = chosen;
        char text[16];
        std::snprintf(text, sizeof(text), "%d", set & ~(1 << chosen));
        SaveServerCfg("Flag", "RandSanGuoActivity", text);
        std::snprintf(text, sizeof(text), "%d", chosen);
        SaveServerCfg("Country", "RandSanGuoActivity", text);
        SetTimeStampData("huodong_rand_sanguo", nullptr, nullptr);
    }
    else
    {
        std::tm now{};
        if (GetDataBaseCurrentTime(&now) != 0)
        {
            OutputError(ERROR_DB, kSortMissionUpdateSource, __LINE__, "试图得到数据库本地时间失败");
            result = 5;
        }
        else
        {
            std::tm nowDay = now;
            nowDay.tm_hour = nowDay.tm_min = nowDay.tm_sec = 0;
            std::tm stampDay = stamp;
            stampDay.tm_hour = stampDay.tm_min = stampDay.tm_sec = 0;
            const int64_t days = (SortMissionMakeTime(nowDay) - SortMissionMakeTime(stampDay) + 3600) / kSortMissionDay;
            if (days == 6)
            {
                std::tm midnight = nowDay;
                midnight.tm_mday += 1;
                midnight.tm_isdst = -1;
                result = static_cast<int>((SortMissionMakeTime(midnight) - SortMissionMakeTime(now)) / 60);
            }
        }
    }
    RunPrepared(nullptr, lock, 1, "DELETE FROM %s WHERE strDBName = ?;", stamps);
    return result;
}

CSortMissionCmdLogic::SCountdowns& CSortMissionCmdLogic::Countdowns()
{
    static SCountdowns countdowns;
    return countdowns;
}

CSortMissionCmdLogic::CSortMissionCmdLogic(CBackgroundThread* thread, CSortMissionDBMng* mng)
    : CThreadCommandHandle(thread, sortmission::MONITOR_LOGIC, sortmission::LIMIT_DEFAULT_MS), m_pMng(mng)
{
}

void CSortMissionCmdLogic::OnPush()
{
    SetDeadline(GetTickCount() + 60000);
    m_eRandActivity = GetRandActivityState();
}

void CSortMissionCmdLogic::Execute()
{
    SCountdowns& c = Countdowns();
    m_nPrizeCount1 = 0;
    m_nPrizeCount2 = 0;
    if (m_pMng && --c.nConfig < 0)
    {
        const int next = m_pMng->RunRandomNationStep(m_bRandNationOpen, &m_nChosenNation);
        m_pMng->DoOptServerCfgTable(true);
        c.nConfig = std::min(next, 60);
    }
    if (m_pMng)
    {
        RunSpecialSellStocks();
        RunCompetitionWeek();
        if (--c.nRandActivity < 0)
        {
            const int next = m_pMng->RunRandomActiveLogic(1, 1, &m_eRandActivity);
            c.nRandActivity = next < 0 ? 10 : std::min(next, 60);
        }
    }
    if (GetCustomVersion() == static_cast<ENUM_CUSTOM_VERSION>(0x7FFFFFFF) && c.nPrize > 5) c.nPrize = 5;
    if (!m_pMng) return;
    if (--c.nRotation <= 0)
    {
        const int next = m_pMng->UpdateDataBase(false, &m_bUnused);
        c.nRotation = next;
        if (next < 0)
        {
            OutputError(CSortMissionDBMng::ERROR_DB, kSortMissionUpdateSource, __LINE__,
                        "数据库轮换的时候产生错误，错误ID(%d),错误说明(%s)", m_pMng->GetErrno(), m_pMng->GetError());
            c.nRotation = 10;
        }
    }
    if (--c.nPrize < 0)
    {
        c.nPrize = GetCustomVersion() == static_cast<ENUM_CUSTOM_VERSION>(0x7FFFFFFF) ? 5 : 179;
        ScanPrizes(c);
    }
    if (--c.nHonor < 0)
    {
        c.nHonor = 30;
        if (m_bHaveHonor)
        {
            CBackgroundThread::CCommandPtr holder(GetOwner());
            holder.New<CSortMissionCmdGetHonorInfo>(m_pMng, CSortMissionCmdGetHonorInfo::MODE_SAVE, m_HonorList);
            GetOwner()->PushCommand(holder);
        }
    }
}

std::vector<SMissionPrizeInfoForReturn>& CSortMissionCmdLogic::PrizeRecords()
{
    static std::vector<SMissionPrizeInfoForReturn> records;
    return records;
}

void CSortMissionCmdLogic::ScanPrizes(SCountdowns& c)
{
    static const char* const kWindowErrors[3] = {
        "在试图得到9天前没有领取的奖励的时候发生错误, 错误ID(%d), 错误说明(%s)",
        "在试图得到 10 天前没有领取的奖励的时候发生错误, 错误ID(%d), 错误说明(%s)",
        "在试图得到 11 天前没有领取的奖励的时候发生错误, 错误ID(%d), 错误说明(%s)"};
    static constexpr int kWindows[3][2] = {{9, 10}, {10, 11}, {11, 100}};
    std::vector<SMissionPrizeInfoForReturn>& records = PrizeRecords();
    records.clear();
    bool error = false;
    for (int w = 0; w < 3; ++w)
    {
        int n = m_pMng->GetPrizeNumberDuringTheLogicDay(kWindows[w][0], kWindows[w][1]);
        if (n < 0)
        {
            SetResult(7);
            error = true;
            OutputError(CSortMissionDBMng::ERROR_DB, kSortMissionUpdateSource, __LINE__, kWindowErrors[w],
                        m_pMng->GetErrno(), m_pMng->GetError());
            continue;
        }
        if (n == 0) continue;
        const size_t base = records.size();
        records.resize(base + static_cast<size_t>(n));
        m_pMng->GetPrizeDuringTheLogicDay(records.data() + base, n, kWindows[w][0], kWindows[w][1]);
        records.resize(base + static_cast<size_t>(std::max(n, 0)));
        if (w < 2)
            m_nPrizeCount1 += n;
        else
            m_nPrizeCount2 = n;
    }
    if (m_pMng->ClearLogicTimeOutPrizeInfo(true, 0, 3, 0, 11, 0, 0) < 0)
    {
        OutputError(CSortMissionDBMng::ERROR_DB, kSortMissionUpdateSource, __LINE__,
                    "清除过时的奖励信息时发生错误，错误ID(%d), 错误说明:%s", m_pMng->GetErrno(), m_pMng->GetError());
        SetResult(7);
    }
    if (error) c.nPrize = 12;
}

void CSortMissionCmdLogic::OnFinish()
{
    if (GetResult() != 0) return;
    if (CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng)
    {
        const std::vector<SMissionPrizeInfoForReturn>& records = PrizeRecords();
        if (m_nPrizeCount1 > 0) mng->SendNote_TheSortMissionPrizeIsTooOld(records.data(), m_nPrizeCount1, 1);
        if (m_nPrizeCount2 > 0 && records.size() >= static_cast<size_t>(m_nPrizeCount1 + m_nPrizeCount2))
            mng->SendNote_TheSortMissionPrizeIsTooOld(records.data() + m_nPrizeCount1, m_nPrizeCount2, 0);
    }
    if (m_nChosenNation >= 0) gFormulaParaSet.m_ServerCfg.RandSanGuoCountry = m_nChosenNation;
    if (!m_pMng) return;
    if (CKVOperatorMng::m_pKVOperatorMng && gpKVCmdCentral && m_eRandActivity != GetRandActivityState())
        m_pMng->SwitchRandActivity(m_eRandActivity);
    if (m_bSpecialSellChanged) m_pMng->SwapSpecialSellItem(&m_mapSpecialSellItem);
    ApplyCompetitionWeek(*m_pMng);
}

void CSortMissionDBMng::DoSortMissionLogic(int)
{
    CBackgroundThread::CCommandPtr holder(GetThreadHandle());
    auto* command = holder.New<CSortMissionCmdLogic>(this);
    RecordTimeMonitor_DB(14);
    CSortMissionCmdLogic::ClearChangedDays();
    CSortMissionCmdLogic::BuildSpecialSellTemplate(m_mapNationalStrength);
    command->SetRefillHour(gFormulaParaSet.StoreItemFlashTime);
    command->SetNationalStrength(m_mapNationalStrength);
    command->SetSpecialSellItems(m_mapSpecialSellItem);
    command->SetRandNationOpen(gFormulaParaSet.m_ServerCfg.RandSanGuoOpen != 0);
    if (CHonorMission* honor = CHonorMission::m_sHonorMission) command->SetHonorList(true, honor->GetHonorVC());
    GetThreadHandle()->PushCommand(holder);
}
