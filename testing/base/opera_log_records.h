#pragma once
// A binary operation log in a disk file of the test's folder, and its records read back.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/log/LogKindTable.h"
#include "base/log/LogRecord.h"
#include "base/log/OperaLog.h"
#include "testing/temp_dir.h"

namespace kvtest
{
// One record as written: {type, user, global, user2, global2, text}.
struct SOperaLogWritten
{
    int type;
    uint32_t user, global, user2, global2;
    std::string text;
    bool operator==(const SOperaLogWritten&) const = default;
};

// Installs the operation log over "opera.log" of the folder, its settings in "opera/para.cfg"
// (every record written): 1, else 0.
inline int StartOperaLogFile(const TempDir& dir)
{
    dir.WriteFile("opera/para.cfg", "[OperatorLog]\r\nOutLogCondition=0\r\n");
    auto* log = new COperaLogSystem();
    StoreLogOfKind(LOGKIND_OPERA, log);
    log->EnableBinary(1);
    return static_cast<CLogSystem*>(log)->Init(dir.File("opera.log").c_str(), LOGSAVEMODE_CREATE, LOGFILETYPE_LOCAL,
                                               dir.File("opera").c_str());
}

// The records of a binary disk log's file.
inline std::vector<SOperaLogWritten> ReadLogRecordsOfFile(const TempDir& dir, const char* name)
{
    const std::string file = dir.ReadFile(name);
    std::vector<SOperaLogWritten> out;
    // A disk log opens with its text header line.
    const size_t started = file.find("New log started");
    if (started == std::string::npos) return out;
    for (size_t at = file.find("\r\n", started) + 2; at + LOG_RECORD_HEAD <= file.size();)
    {
        STableCurrencyLog record{};
        uint32_t length = 0;
        std::memcpy(&length, file.data() + at, 4);
        if (length < LOG_RECORD_HEAD || at + length > file.size()) break;
        std::memcpy(&record, file.data() + at, length);
        out.push_back(
            {record.wCode, record.dwUserID, record.dwGlobalID, record.dwUserID2, record.dwGlobalID2, record.szText});
        at += length;
    }
    return out;
}

// Ends the log and reads the records of its file.
inline std::vector<SOperaLogWritten> ReadOperaLogFile(const TempDir& dir)
{
    ReleaseOperaLogSystem();
    return ReadLogRecordsOfFile(dir, "opera.log");
}

// Installs the GM command log over "gmcmd.log" of the folder, its settings in "gmcmd/para.cfg"
// (every record written): 1, else 0.
inline int StartGMCmdLogFile(const TempDir& dir)
{
    dir.WriteFile("gmcmd/para.cfg", "[GMCommandLog]\r\nOutLogCondition=0\r\n");
    auto* log = new CGMCommandLogSystem();
    StoreLogOfKind(LOGKIND_GMCOMMAND, log);
    log->EnableBinary(1);
    return static_cast<CLogSystem*>(log)->Init(dir.File("gmcmd.log").c_str(), LOGSAVEMODE_CREATE, LOGFILETYPE_LOCAL,
                                               dir.File("gmcmd").c_str());
}

// Ends the GM command log and reads the records of its file: {kind, user, global, 0, 0, text}.
inline std::vector<SOperaLogWritten> ReadGMCmdLogFile(const TempDir& dir)
{
    ReleaseGMCommandLogSystem();
    return ReadLogRecordsOfFile(dir, "gmcmd.log");
}
}  // namespace kvtest
