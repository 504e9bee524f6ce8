// The logic counters of the ranking-mission database manager: the cache of named counters,
// their refresh ages and the commands that write and read the counter table. Names are bound
// parameters; only the table name is formatted into the statements.

#include <stdexcept>

#include "base/log/ErrorReport.h"
#include "base/time/TimeMonitor.h"
#include "rules/database/SortMissionCommands.h"
#include "rules/database/SortMissionReaders.h"
#include "rules/services/DataBaseResult.h"
#include "win32/clock.h"

namespace
{
constexpr const char* kSortMissionLgcSource = "SortMissionDBMngLgcCounter.cpp";
constexpr DWORD kSortMissionLgcDeadlineMs = 10000;
}  // namespace

CSortMissionDBMng::SLgcCounterEntry* CSortMissionDBMng::FindLgcCounter(const std::string& name)
{
    for (SLgcCounterEntry& entry : m_vecLgcCounter)
        if (entry.name == name) return &entry;
    return nullptr;
}

int CSortMissionDBMng::PushLgcCounterCommand(int operation, const char* name, int value)
{
    CBackgroundThread::CCommandPtr holder(GetThreadHandle());
    holder.New<CSortMissionCmdIncLGCCounter>(this, operation, std::string(name ? name : ""), value);
    return GetThreadHandle()->PushCommand(holder);
}

int CSortMissionDBMng::DoAddLGCCounter(const char* name, int increment)
{
    if (!name || !name[0]) return 0;
    int pushed = 0;
    if (increment != 0)
    {
        pushed = PushLgcCounterCommand(CSortMissionCmdIncLGCCounter::OPT_ADD, name, increment);
        if (pushed != 0)
            OutputError(ERROR_OTHER, "往LGC用数据库中增加一个已有数据的时候有问题了", kSortMissionLgcSource, __LINE__);
    }
    SLgcCounterEntry* entry = FindLgcCounter(name);
    if (!entry)
    {
        DoGetLgcCounterInfo(name, false);
        entry = FindLgcCounter(name);
    }
    entry->data.nCount += increment;
    entry->data.tChangeTime = static_cast<int32_t>(plat::Time());
    return pushed;
}

int CSortMissionDBMng::DoSetLGCCounter(const char* name, int value)
{
    if (!name || !name[0]) return 0;
    RecordTimeMonitor_DB(6);
    const int pushed = PushLgcCounterCommand(CSortMissionCmdIncLGCCounter::OPT_SET, name, value);
    if (pushed != 0)
        OutputError(ERROR_OTHER, "往LGC用数据库中设置一个已有数据的时候有问题了", kSortMissionLgcSource, __LINE__);
    SLgcCounterEntry* entry = FindLgcCounter(name);
    if (!entry)
    {
        DoGetLgcCounterInfo(name, false);
        entry = FindLgcCounter(name);
    }
    entry->data.nCount = value;
    entry->data.tChangeTime = static_cast<int32_t>(plat::Time());
    return pushed;
}

const SLgcCounterData& CSortMissionDBMng::DoGetLgcCounterInfo(const char* name, bool refresh)
{
    const std::string key = name ? name : "";
    if (SLgcCounterEntry* entry = FindLgcCounter(key))
    {
        if (refresh)
        {
            if (entry->data.nState == 2 || entry->data.nState == 4)
            {
                entry->data.nState = 1;
                PushLgcRead(key);
            }
            else if (entry->data.nState == 3)
            {
                entry->data.nState = 0;
                PushLgcRead(key);
            }
        }
        return entry->data;
    }
    m_vecLgcCounter.push_back(SLgcCounterEntry{SLgcCounterData{}, key});
    PushLgcRead(key);
    // A refused read has already marked the entry failed; no entry is ever removed.
    return FindLgcCounter(key)->data;
}

void CSortMissionDBMng::PushLgcRead(const std::string& name)
{
    ++m_nLgcReadRequests;
    RecordTimeMonitor_DB(6);
    PushLgcCounterCommand(CSortMissionCmdIncLGCCounter::OPT_READ, name.c_str(), 0);
}

unsigned CSortMissionDBMng::GetLgcRefreshTime(const char* name)
{
    const std::string key = name ? name : "";
    for (const auto& [entryName, time] : m_vecLgcRefreshTime)
        if (entryName == key) return time;
    m_vecLgcRefreshTime.emplace_back(key, 0u);
    // A refused read forgets the entry at once (its finish step runs inside the push).
    CBackgroundThread::CCommandPtr holder(GetThreadHandle());
    auto* command = holder.New<CSortMissionCmdLoadServerCfgTable>(
        this, static_cast<int>(CSortMissionCmdLoadServerCfgTable::MODE_LGC_REFRESH_TIME));
    command->SetCounterName(key);
    GetThreadHandle()->PushCommand(holder);
    return 0;
}

void CSortMissionDBMng::UpdateLGCInfo(const std::string& name, int count, int32_t readTime, int32_t changeTime)
{
    if (SLgcCounterEntry* entry = FindLgcCounter(name)) entry->data = SLgcCounterData{count, readTime, changeTime, 2};
}

void CSortMissionDBMng::UpdateLGCInfoLost(const std::string& name)
{
    SLgcCounterEntry* entry = FindLgcCounter(name);
    if (!entry) return;
    entry->data.nState = (entry->data.nState == 0 || entry->data.nState == 3) ? 3 : 4;
}

void CSortMissionDBMng::UpdateLgcRefreshTime(const std::string& name, unsigned time, bool keep)
{
    for (auto it = m_vecLgcRefreshTime.begin(); it != m_vecLgcRefreshTime.end(); ++it)
    {
        if (it->first != name) continue;
        if (keep)
            it->second = time;
        else
            m_vecLgcRefreshTime.erase(it);
        return;
    }
}

CSortMissionCmdIncLGCCounter::CSortMissionCmdIncLGCCounter(CBackgroundThread* thread, CSortMissionDBMng* mng,
                                                           int operation, std::string name, int value)
    : CThreadCommandHandle(thread, sortmission::MONITOR_LGC_COUNTER, sortmission::LIMIT_DEFAULT_MS),
      m_nValue(value),
      m_nOperation(operation),
      m_pMng(mng),
      m_strName(std::move(name))
{
}

void CSortMissionCmdIncLGCCounter::OnPush()
{
    if (m_strName.empty())
        SetResult(8);
    else
        SetDeadline(GetTickCount() + kSortMissionLgcDeadlineMs);
}

void CSortMissionCmdIncLGCCounter::Execute()
{
    if (GetResult() != 0) return;
    switch (m_nOperation)
    {
        case OPT_ADD:
        case OPT_SET:
            RunWrite();
            break;
        case OPT_READ:
            RunRead();
            break;
        default:
            SetResult(8);
            break;
    }
}

// An add updates and inserts when the update changed no row (the server reports an update of
// a missing row as a success with 0 rows); a set inserts and updates when the insert failed.
void CSortMissionCmdIncLGCCounter::RunWrite()
{
    const char* table = m_pMng->GetTableNameByEnum(CSortMissionDBMng::TABLE_LGC_COUNTER);
    const SDBParam updateParams[2] = {SDBParam::Int(m_nValue), SDBParam::Text(m_strName.c_str())};
    const SDBParam insertParams[2] = {SDBParam::Text(m_strName.c_str()), SDBParam::Int(m_nValue)};
    auto update = [&]
    {
        return m_pMng->RunPrepared(nullptr, updateParams, 2,
                                   m_nOperation == OPT_ADD
                                       ? " UPDATE %s SET nLGCCount = nLGCCount + ?, tTimeStamp = NOW() WHERE "
                                         "strLGCIndex = ? LIMIT 1; "
                                       : " UPDATE %s SET nLGCCount = ?, tTimeStamp = NOW() WHERE strLGCIndex = ? "
                                         "LIMIT 1; ",
                                   table);
    };
    auto insert = [&]
    {
        return m_pMng->RunPrepared(nullptr, insertParams, 2,
                                   " INSERT INTO %s (strLGCIndex, nLGCCount, tTimeStamp) VALUES ( ?, ?, NOW() );",
                                   table);
    };
    if (m_nOperation == OPT_ADD)
    {
        if (update() > 0 || insert() >= 0) return;
        SetResult(7);
        OutputError(CSortMissionDBMng::ERROR_DB, kSortMissionLgcSource, __LINE__, "LGC 计数器操作错误 (%d:%s) ",
                    m_pMng->GetErrno(), m_pMng->GetError());
        return;
    }
    if (insert() >= 0 || update() >= 0) return;
    SetResult(7);
    OutputError(CSortMissionDBMng::ERROR_DB, kSortMissionLgcSource, __LINE__, "LGC 计数器操作错误 (%d:%s)",
                m_pMng->GetErrno(), m_pMng->GetError());
}

void CSortMissionCmdIncLGCCounter::RunRead()
{
    const uint32_t widths[2] = {11, 19};
    CDataBaseResult result(2, widths);
    const SDBParam params[1] = {SDBParam::Text(m_strName.c_str())};
    const int rows =
        m_pMng->RunPrepared(&result, params, 1, " SELECT nLGCCount, tTimeStamp FROM %s WHERE strLGCIndex = ? LIMIT 1; ",
                            m_pMng->GetTableNameByEnum(CSortMissionDBMng::TABLE_LGC_COUNTER));
    if (rows < 0)
    {
        SetResult(7);
        return;
    }
    m_tReadTime = static_cast<int32_t>(plat::Time());
    m_nValue = 0;
    m_tChangeTime = 0;
    if (rows == 0 || result.GetRows().empty()) return;
    try
    {
        const CDataBaseResultRow& row = result.GetRows().front();
        int32_t value = 0;
        std::tm stamp{};
        getvalue_throw(row[0], &value);
        getvalue_throw(row[1], &stamp);
        m_nValue = value;
        m_tChangeTime = static_cast<int32_t>(SortMissionMakeTime(stamp));
    }
    catch (const std::runtime_error& e)
    {
        SetResult(6);
        OutputError(CSortMissionDBMng::ERROR_OTHER, kSortMissionLgcSource, __LINE__, "读取LGC数据的时候产生异常(%s)",
                    e.what());
    }
}

void CSortMissionCmdIncLGCCounter::OnFinish()
{
    if (m_nOperation != OPT_READ) return;
    if (GetResult() == 0)
        m_pMng->UpdateLGCInfo(m_strName, m_nValue, m_tReadTime, m_tChangeTime);
    else
        m_pMng->UpdateLGCInfoLost(m_strName);
}
