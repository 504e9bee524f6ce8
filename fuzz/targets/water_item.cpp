// Fuzz target: the water library's item record, read from its image in memory as the library
// reads it.
//
// A record that reads is saved over a file; the saved record must read back to the same item
// and save to the same bytes.

#include <cstring>
#include <string>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "FuzzTempDir.h"
#include "system/env/WaterLib.h"

namespace
{
bool SameWater(const SWaterLibItem& a, const SWaterLibItem& b)
{
    if (a.GetNumWaterTexs() != b.GetNumWaterTexs()) return false;
    for (DWORD i = 0; i < a.GetNumWaterTexs(); ++i)
        if (a.GetWaterTextureByIndex(i) != b.GetWaterTextureByIndex(i) ||
            a.GetWaterReflectionTexID(i) != b.GetWaterReflectionTexID(i))
            return false;
    return a.GetWaterColor() == b.GetWaterColor() && std::strcmp(a.GetWaterIntro(), b.GetWaterIntro()) == 0 &&
           a.IsWaterWave() == b.IsWaterWave() && a.IsWaterTransparent() == b.IsWaterTransparent() &&
           a.IsWaterReflection() == b.IsWaterReflection() &&
           std::memcmp(a.GetWavePara(), b.GetWavePara(), sizeof(SWaterWave)) == 0 &&
           std::memcmp(&a.m_fAniFps, &b.m_fAniFps, sizeof(float)) == 0 &&
           std::memcmp(&a.m_fWaterVisibleAltitude, &b.m_fWaterVisibleAltitude, sizeof(float)) == 0;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SWaterLibItem item;
    item.OnInitFromFileInMemory(data, static_cast<DWORD>(size));
    if (!item.IsLoaded()) return 0;
    KV_FUZZ_CHECK(std::strlen(item.GetWaterIntro()) < SWaterLibItem::kIntroSize);

    const std::string path = kvfuzz::WriteTempFile("water.wat", std::string_view());
    KV_FUZZ_CHECK(item.Save(path.c_str()) == 1);
    const std::string first = kvfuzz::ReadFileBytes(path);
    SWaterLibItem back;
    back.OnInitFromFileInMemory(first.data(), static_cast<DWORD>(first.size()));
    KV_FUZZ_CHECK(back.IsLoaded());
    KV_FUZZ_CHECK(SameWater(item, back));
    KV_FUZZ_CHECK(back.Save(path.c_str()) == 1);
    KV_FUZZ_CHECK(kvfuzz::ReadFileBytes(path) == first);
    return 0;
}
