// Fuzz target: a skeleton texture set, read from its image in memory as its library reads
// it. The whole input is the file; a short file loads with what it holds.
//
// The set is saved (124 bytes); the saved file must read back and save to the same bytes.

#include <cstdio>
#include <string>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "FuzzTempDir.h"
#include "system/actor/libs/SkeletonTextureSetLib.h"

namespace
{
std::string SaveTextureSetForFuzz(const CSkeletonTextureSet& set, const char* name)
{
    const std::string path = kvfuzz::TempDir() + "/" + name;
    KV_FUZZ_CHECK(set.Save(path.c_str()) == 1);
    return kvfuzz::ReadFileBytes(path);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0x100000) return 0;
    CSkeletonTextureSet set;
    set.OnInitFromFileInMemory(data, static_cast<DWORD>(size));
    KV_FUZZ_CHECK(size == 0 || set.IsLoaded());
    for (DWORD i = 0; i < 5; ++i)
    {
        set.GetTexture(i, i, 0);
        set.IsUVOffsetEnable(i, i, i, nullptr);
        set.IsHaveTextureID(set.GetTextureIDByIndex(i));
    }

    const std::string first = SaveTextureSetForFuzz(set, "first.sts");
    KV_FUZZ_CHECK(first.size() == CSkeletonTextureSet::kFileSize);
    CSkeletonTextureSet again;
    KV_FUZZ_CHECK(again.Load((kvfuzz::TempDir() + "/first.sts").c_str()) == 1);
    KV_FUZZ_CHECK(SaveTextureSetForFuzz(again, "second.sts") == first);
    return 0;
}
