// Fuzz target: the supplemental file of an action (its displacement track), read as the
// action data library reads it. The whole input is the file.
//
// A track that reads is written again; the written file must read back and write to the
// same bytes.

#include <cstdio>
#include <string>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "FuzzTempDir.h"
#include "system/actor/libs/ActionDataLib.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0x100000) return 0;
    const std::string in = kvfuzz::WriteTempFile("in.e", data, size);
    CActionDataItem item;
    if (FAILED(item.SerializeE(in.c_str(), 0)))
    {
        KV_FUZZ_CHECK(item.GetFrameNum() == 0 && item.IsLoadFrameDisplacement() == 0);
        return 0;
    }
    KV_FUZZ_CHECK(size >= CActionDataItem::kEHeadSize + CActionDataItem::kEFrameSize * item.GetFrameNum());
    item.GetFrameIndexByTimeRef(0.5f);
    item.GetSectDisplacement(0, item.GetFrameNum() + 1);

    const std::string first = kvfuzz::TempDir() + "/first.e";
    KV_FUZZ_CHECK(SUCCEEDED(item.SerializeE(first.c_str(), 1)));
    CActionDataItem again;
    KV_FUZZ_CHECK(SUCCEEDED(again.SerializeE(first.c_str(), 0)));
    const std::string second = kvfuzz::TempDir() + "/second.e";
    KV_FUZZ_CHECK(SUCCEEDED(again.SerializeE(second.c_str(), 1)));
    KV_FUZZ_CHECK(kvfuzz::ReadFileBytes(first) == kvfuzz::ReadFileBytes(second));
    return 0;
}
