// Fuzz target: "para.cfg" as the log system reads it. The input is the settings file in a
// settings folder; a log (section "ErrorLog", as the error log) is started over it, takes an
// entry at each level, and is stopped.

#include <string>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "FuzzTempDir.h"
#include "base/log/LogSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kvfuzz::WriteTempFile("cfg/para.cfg", data, size);
    const std::string folder = kvfuzz::TempDir() + "/cfg";
    const std::string path = kvfuzz::TempDir() + "/ErrorLog.log";
    CLogSystem log("ErrorLog", "ErrorLog");
    KV_FUZZ_CHECK(log.Init(path.c_str(), LOGSAVEMODE_CREATE, LOGFILETYPE_LOCAL, folder.c_str()) == 1);
    for (DWORD level = 0; level < 6; ++level)
    {
        const int written = log.WriteLog(0xE0010000u | level, level, "entry", "para_cfg.cpp", 1, 0, CTime());
        KV_FUZZ_CHECK(written == 0 || written == 1);
    }
    log.CheckBreakCondition(0xE0010000u, 1, 0);
    KV_FUZZ_CHECK(log.Clean() == 1);
    KV_FUZZ_CHECK(!log.HasWriterThread());
    return 0;
}
