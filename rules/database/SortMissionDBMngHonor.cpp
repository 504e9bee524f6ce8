// Honour records of the ranking-mission manager: the ten best honour values. Names are
// bound parameters; the save replaces the table in one transaction.

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "base/log/ErrorReport.h"
#include "quillet/Convert.h"
#include "rules/database/SortMissionCommands.h"
#include "rules/database/SortMissionReaders.h"
#include "rules/rooms/HonorMission.h"
#include "rules/services/DataBaseResult.h"

namespace
{
constexpr const char* kSortMissionHonorSource = "SortMissionDBMngHonor.cpp";
}  // namespace

int CSortMissionDBMng::ReadHonorInfo(SMissionInfoForHornorReturn (&out)[10])
{
    if (Query(" SELECT  uNoID,uGlobID,uUserID,strName,uNationalID,nHonorValue FROM %s  ORDER BY nHonorValue DESC ",
              GetTableNameByEnum(TABLE_HONOR)) != 0)
        return -1;
    CDataBaseResult result;
    const int rows = GetStoreResult(&result);
    if (rows < 0) return -1;
    int filled = 0;
    for (const CDataBaseResultRow& row : result.GetRows())
    {
        if (filled >= 10) break;
        SMissionInfoForHornorReturn entry;
        try
        {
            getvalue_throw(row[0], &entry.uNoID);
            getvalue_throw(row[1], &entry.uGlobID);
            getvalue_throw(row[2], &entry.uUserID);
            const std::u16string name = quillet::GbkToUtf16(std::string(row[3].c_str(), row[3].size()));
            std::copy_n(name.begin(), std::min<size_t>(name.size(), 19), entry.szName);
            getvalue_throw(row[4], &entry.uNationalID);
            getvalue_throw(row[5], &entry.nHonorValue);
        }
        catch (const std::runtime_error& e)
        {
            OutputError(ERROR_OTHER, kSortMissionHonorSource, __LINE__,
                        "得到荣誉积分数据的时候发生故障了runtime_error(%s)", e.what());
            continue;
        }
        out[filled++] = entry;
    }
    return filled;
}

int CSortMissionDBMng::GetHonorResult(SMissionInfoForHornorReturn out[], unsigned, unsigned count, int)
{
    if (Query(" SELECT  uNoID,uGlobID,uUserID,strName,uNationalID,nHonorValue FROM %s  ORDER BY nHonorValue DESC ",
              GetTableNameByEnum(TABLE_HONOR)) != 0)
        return -1;
    return FillHonorResult(out, std::min(count, 10u));
}

int CSortMissionDBMng::FillHonorResult(SMissionInfoForHornorReturn out[], unsigned max)
{
    CDataBaseResult result;
    const int rows = GetStoreResult(&result);
    if (rows < 0) return rows;
    unsigned filled = 0;
    for (const CDataBaseResultRow& row : result.GetRows())
    {
        if (filled >= max || !out) break;
        if (row.size() < 6) continue;
        SMissionInfoForHornorReturn entry;
        try
        {
            getvalue_throw(row[0], &entry.uNoID);
            getvalue_throw(row[1], &entry.uGlobID);
            getvalue_throw(row[2], &entry.uUserID);
            // The stored bytes taken as 16-bit units, without conversion.
            const size_t units = std::min<size_t>(row[3].size() / 2, 19);
            std::memcpy(entry.szName, row[3].c_str(), units * 2);
            getvalue_throw(row[4], &entry.uNationalID);
            getvalue_throw(row[5], &entry.nHonorValue);
        }
        catch (const std::runtime_error& e)
        {
            OutputError(ERROR_OTHER, kSortMissionHonorSource, __LINE__, "runtime_error(%s)At FillResult", e.what());
            continue;
        }
        out[filled++] = entry;
    }
    return rows;
}

int CSortMissionDBMng::SaveHonorInfo(const std::vector<SMissionInfoForHornorReturn>& list)
{
    const size_t n = std::min<size_t>(list.size(), 10);
    if (n == 0) return 0;
    const char* table = GetTableNameByEnum(TABLE_HONOR);
    if (Query("START TRANSACTION;") != 0) return 7;
    if (Query("DELETE FROM %s", table) != 0)
    {
        Query("ROLLBACK;");
        return 7;
    }
    int result = 0;
    int position = 0;
    for (size_t i = 0; i < n; ++i)
    {
        const SMissionInfoForHornorReturn& entry = list[i];
        const std::u16string wide(entry.szName, std::find(entry.szName, entry.szName + 20, u'\0'));
        const std::string name = quillet::Utf16ToGbk(wide);
        if (name.size() > 40)
        {
            result = 6;
            continue;
        }
        ++position;
        const SDBParam params[1] = {SDBParam::Text(name.c_str())};
        if (RunPrepared(
                nullptr, params, 1,
                "INSERT INTO %s (uNoID,uGlobID,uUserID,strName,uNationalID,nHonorValue ) VALUES (%d,\t\t\t%d,\t%d,"
                "\t?,%d,\t\t\t%d);",
                table, position, entry.uGlobID, entry.uUserID, entry.uNationalID, entry.nHonorValue) < 0)
        {
            OutputError(ERROR_OTHER, kSortMissionHonorSource, __LINE__, "插入玩家[%d]荣誉积分失败(%d:%s);",
                        entry.uUserID, GetErrno(), GetError());
            Query("ROLLBACK;");
            return 7;
        }
    }
    return Query("COMMIT;") == 0 ? result : 7;
}

CSortMissionCmdGetHonorInfo::CSortMissionCmdGetHonorInfo(CBackgroundThread* thread, CSortMissionDBMng* mng, int mode,
                                                         std::vector<SMissionInfoForHornorReturn> list)
    : CThreadCommandHandle(thread, sortmission::MONITOR_HONOR, 30000),
      m_pMng(mng),
      m_nMode(mode),
      m_List(std::move(list))
{
}

void CSortMissionCmdGetHonorInfo::OnPush()
{
    if (GetResult() == 0) SetDeadline(NEVER_EXPIRES);
}

void CSortMissionCmdGetHonorInfo::Execute()
{
    if (m_nMode == MODE_READ)
    {
        m_nRead = m_pMng->ReadHonorInfo(m_Entries);
        if (m_nRead < 0) SetResult(7);
        return;
    }
    if (const int result = m_pMng->SaveHonorInfo(m_List)) SetResult(result);
}

void CSortMissionCmdGetHonorInfo::OnFinish()
{
    if (m_nMode == MODE_READ && GetResult() == 0 && m_nRead > 0 && CHonorMission::m_sHonorMission)
        CHonorMission::m_sHonorMission->FillHonorMission(m_Entries);
}

int CSortMissionDBMng::DoGetHonorInfoResult(unsigned, unsigned)
{
    CBackgroundThread::CCommandPtr holder(GetThreadHandle());
    holder.New<CSortMissionCmdGetHonorInfo>(this, CSortMissionCmdGetHonorInfo::MODE_READ);
    return GetThreadHandle()->PushCommand(holder);
}

int CSortMissionDBMng::SendSaveHonorInfo()
{
    if (!CHonorMission::m_sHonorMission) return 0;
    CBackgroundThread::CCommandPtr holder(GetThreadHandle());
    holder.New<CSortMissionCmdGetHonorInfo>(this, CSortMissionCmdGetHonorInfo::MODE_SAVE,
                                            CHonorMission::m_sHonorMission->GetHonorVC());
    return GetThreadHandle()->PushCommand(holder);
}
