// Fuzz target: the client status report record as a monitor reads it. A record that reads is
// 34 bytes; written again it gives the same bytes with the record version 0.

#include <cstring>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "brelix/BXArchive.h"
#include "brelix/BXArchiveException.h"
#include "brelix/BXMemoryFile.h"
#include "system/core/ClientMonitor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 4096) return 0;
    SQuvClientReport report;
    try
    {
        CBXMemoryFile in;
        in.CreateOnExternBuffer(data, static_cast<uint32_t>(size));
        CBXArchive ar(&in, CBXArchive::load);
        report.Serialize(ar);
    }
    catch (const CBXArchiveException&)
    {
        KV_FUZZ_CHECK(size < SQuvClientReport::kRecordSize);
        return 0;
    }
    KV_FUZZ_CHECK(size >= SQuvClientReport::kRecordSize);
    CBXMemoryFile out;
    out.Create(64, 64);
    {
        CBXArchive ar(&out, CBXArchive::store);
        report.Serialize(ar);
    }
    KV_FUZZ_CHECK(out.GetLength() == SQuvClientReport::kRecordSize);
    KV_FUZZ_CHECK(out.GetBuffer()[0] == 0 && out.GetBuffer()[1] == 0);
    KV_FUZZ_CHECK(std::memcmp(out.GetBuffer() + 2, data + 2, SQuvClientReport::kRecordSize - 2) == 0);
    return 0;
}
