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
#include "system/actor/ActionDataLib.h"

namespace
{
std::string ReadActionSupplementalFile(const std::string& path)
{
    std::string bytes;
    if (FILE* f = std::fopen(path.c_str(), "rb"))
    {
        char buf[4096];
        for (size_t n; (n = std::fread(buf, 1, sizeof(buf), f)) > 0;) bytes.append(buf, n);
        std::fclose(f);
    }
    return bytes;
}

void WriteActionSupplementalFile(const std::string& path, const uint8_t* data, size_t size)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    KV_FUZZ_CHECK(f != nullptr);
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0x100000) return 0;
    const std::string in = kvfuzz::TempDir() + "/in.e";
    WriteActionSupplementalFile(in, data, size);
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
    KV_FUZZ_CHECK(ReadActionSupplementalFile(first) == ReadActionSupplementalFile(second));
    return 0;
}
