// Time functions, time stamps and logical locks of the ranking-mission manager. The stamp
// and lock names are bound parameters of the statements.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "base/log/ErrorReport.h"
#include "rules/database/SortMissionDBMng.h"
#include "rules/database/SortMissionReaders.h"
#include "rules/services/DataBaseResult.h"
#include "win32/clock.h"

namespace
{
constexpr const char* kSortMissionTimeSource = "SortMissionDBMngTime.cpp";
constexpr const char* kSortMissionNoStampName = "时间戳名字为空";
}  // namespace

int CSortMissionDBMng::GetTimeStructByStanderdTimeString(const char* text, std::tm* out)
{
    if (!out || !text) return -1;
    // The shape over 20 characters: separators at 4, 7, 10, 13, 16 and the end at 19.
    if (strnlen(text, 20) != 19) return -1;
    if (text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' || text[16] != ':') return -1;
    out->tm_year = std::atoi(text) - 1900;
    out->tm_mon = std::atoi(text + 5) - 1;
    out->tm_mday = std::atoi(text + 8);
    out->tm_hour = std::atoi(text + 11);
    out->tm_min = std::atoi(text + 14);
    out->tm_sec = std::atoi(text + 17);
    out->tm_isdst = -1;
    if (out->tm_year < 0 || out->tm_year > 200 || out->tm_mon < 0 || out->tm_mon > 11 || out->tm_mday < 1 ||
        out->tm_mday > 31 || out->tm_hour < 0 || out->tm_hour > 23 || out->tm_min < 0 || out->tm_min > 59 ||
        out->tm_sec < 0 || out->tm_sec > 59)
    {
        std::memset(out, 0, sizeof(*out));
        return -1;
    }
    return 0;
}

int64_t CSortMissionDBMng::GetTime64ByStandardTimeString(const char* text)
{
    std::tm tm{};
    GetTimeStructByStanderdTimeString(text, &tm);
    return SortMissionMakeTime(tm);
}

int CSortMissionDBMng::GetDataBaseCurrentTime(std::tm* out)
{
    if (const int error = Query("SELECT NOW();")) return error;
    const uint32_t widths[1] = {20};
    CDataBaseResult result(1, widths);
    if (GetStoreResult(&result) != 1) return 0;
    return result.GetRows().front()[0].getvalue(out);
}

int CSortMissionDBMng::GetTime(std::tm* out, bool serverClock)
{
    if (!serverClock) return GetDataBaseCurrentTime(out);
    const time_t now = plat::Time();
    gmtime_r(&now, out);
    return 0;
}

int CSortMissionDBMng::SetTimeStampData(const char* name, const std::tm* time, const int* data)
{
    if (!name || !name[0]) return SetErrors(-1, kSortMissionNoStampName);
    char text[64] = "0000-00-00 00:00:00";
    if (time)
        std::snprintf(text, sizeof(text), "%04d-%02d-%02d %02d:%02d:%02d", time->tm_year + 1900, time->tm_mon + 1,
                      time->tm_mday, time->tm_hour, time->tm_min, time->tm_sec);
    const char* table = GetTableNameByEnum(TABLE_TIME_STAMP);
    SDBParam params[3];
    uint32_t count = 0;
    params[count++] = SDBParam::Text(name);
    if (time) params[count++] = SDBParam::Text(text);
    if (data) params[count++] = SDBParam::Int(*data);
    const char* insert = time ? (data ? "INSERT INTO %s (strDBName, tTimeStamp, nData) VALUES ( ?, ?, ? );"
                                      : "INSERT INTO %s (strDBName, tTimeStamp) VALUES ( ?, ? );")
                              : (data ? "INSERT INTO %s (strDBName, tTimeStamp, nData) VALUES ( ?, NOW(), ? );"
                                      : "INSERT INTO %s (strDBName, tTimeStamp) VALUES ( ?, NOW() );");
    if (RunPrepared(nullptr, params, count, insert, table) >= 0) return 0;

    // The row exists: update it, the name last.
    SDBParam update[3];
    uint32_t n = 0;
    if (time) update[n++] = SDBParam::Text(text);
    if (data) update[n++] = SDBParam::Int(*data);
    update[n++] = SDBParam::Text(name);
    const char* statement = time ? (data ? "UPDATE %s SET tTimeStamp = ?, nData = ? WHERE strDBName = ?;"
                                         : "UPDATE %s SET tTimeStamp = ? WHERE strDBName = ?;")
                                 : (data ? "UPDATE %s SET tTimeStamp = NOW(), nData = ? WHERE strDBName = ?;"
                                         : "UPDATE %s SET tTimeStamp = NOW() WHERE strDBName = ?;");
    return RunPrepared(nullptr, update, n, statement, table) >= 0 ? 0 : -1;
}

int CSortMissionDBMng::GetTimeStampData(const char* name, std::tm* time, int* data)
{
    if (!name || !name[0]) return SetErrors(-1, kSortMissionNoStampName);
    if (!time && !data) return 0;
    const uint32_t widths[2] = {20, 11};
    CDataBaseResult result(2, widths);
    const SDBParam params[1] = {SDBParam::Text(name)};
    const int rows = RunPrepared(&result, params, 1, "SELECT tTimeStamp, nData FROM %s WHERE strDBName = ?;",
                                 GetTableNameByEnum(TABLE_TIME_STAMP));
    if (rows < 0) return -1;
    if (rows == 0 || result.GetRows().empty()) return 1;
    try
    {
        const CDataBaseResultRow& row = result.GetRows().front();
        std::tm localTime{};
        int localData = 0;
        getvalue_throw(row[0], time ? time : &localTime);
        getvalue_throw(row[1], data ? data : &localData);
    }
    catch (const std::runtime_error& e)
    {
        OutputError(ERROR_OTHER, kSortMissionTimeSource, __LINE__, "格式化数据错误(%s)", e.what());
        return -1;
    }
    return 0;
}

int CSortMissionDBMng::SetLock(const char* name, int seconds)
{
    if (seconds < 1) return 0;
    if (!name || !name[0]) return LOCK_READ_FAILED;
    std::tm now{};
    GetDataBaseCurrentTime(&now);
    const int64_t dbNow = SortMissionMakeTime(now);
    const char* table = GetTableNameByEnum(TABLE_TIME_STAMP);
    // Expired holders are deleted and the insert retried, a bounded number of times.
    for (int round = 0; round <= LOCK_RETRY_ROUNDS; ++round)
    {
        const SDBParam take[2] = {SDBParam::Text(name), SDBParam::Int(seconds)};
        if (RunPrepared(nullptr, take, 2, "INSERT INTO %s (strDBName, tTimeStamp, nData ) VALUES (?, NOW(), ?);",
                        table) >= 0)
            return seconds;
        if (round == LOCK_RETRY_ROUNDS) break;

        const uint32_t widths[2] = {20, 10};
        CDataBaseResult result(2, widths);
        const SDBParam key[1] = {SDBParam::Text(name)};
        if (RunPrepared(&result, key, 1, "SELECT tTimeStamp, nData FROM %s WHERE strDBName = ? LIMIT 1;", table) != 1)
            return LOCK_READ_FAILED;
        std::tm held{};
        int heldSeconds = 0;
        try
        {
            const CDataBaseResultRow& row = result.GetRows().front();
            getvalue_throw(row[0], &held);
            getvalue_throw(row[1], &heldSeconds);
        }
        catch (const std::runtime_error& e)
        {
            OutputError(ERROR_OTHER, kSortMissionTimeSource, __LINE__, "数据库创建逻辑锁失败: %s", e.what());
            return LOCK_FORMAT_FAILED;
        }
        const int64_t remaining = (dbNow - SortMissionMakeTime(held)) - heldSeconds;
        if (remaining < 0) return static_cast<int>(remaining);
        RunPrepared(nullptr, key, 1, "DELETE FROM %s WHERE strDBName = ?;", table);
    }
    return LOCK_READ_FAILED;
}

void CSortMissionDBMng::ClrLock(const char* name)
{
    const SDBParam key[1] = {SDBParam::Text(name)};
    RunPrepared(nullptr, key, 1, "DELETE FROM %s WHERE strDBName = ?;", GetTableNameByEnum(TABLE_TIME_STAMP));
}
