// Fuzz target: an action segment file. The whole input is the file, of any version.
//
// A segment that loads is written again (version 1007); the written file must load and write
// to the same bytes. One that does not load stays in its reset state.

#include <string>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "FuzzTempDir.h"
#include "system/actor/ActionSegment.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0x100000) return 0;
    const std::string in = kvfuzz::WriteTempFile("in.seg", data, size);
    SActionSegment segment;
    if (FAILED(segment.Serialize(in.c_str(), 0)))
    {
        KV_FUZZ_CHECK(segment.GetActionID() == 0xFFFFFFFFu && segment.GetMoveFrameCount() == 0 &&
                      segment.GetTressEffectCount() == 0);
        return 0;
    }
    segment.GetMoveFrameAverage(0.5f);
    const std::string first = kvfuzz::TempDir() + "/first.seg";
    KV_FUZZ_CHECK(SUCCEEDED(segment.Serialize(first.c_str(), 1)));
    SActionSegment again;
    KV_FUZZ_CHECK(SUCCEEDED(again.Serialize(first.c_str(), 0)));
    const std::string second = kvfuzz::TempDir() + "/second.seg";
    KV_FUZZ_CHECK(SUCCEEDED(again.Serialize(second.c_str(), 1)));
    KV_FUZZ_CHECK(kvfuzz::ReadFileBytes(first) == kvfuzz::ReadFileBytes(second));
    return 0;
}
