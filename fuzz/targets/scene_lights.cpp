// Fuzz target: the light part of a map file (CSceneLightMng), over both archives. The whole
// input is the part.
//
// A part that reads over one archive reads over the other with the same lights; it is written
// again as version 2 of GetSerializeSize bytes, and the written part reads back and writes to
// the same bytes. The derived lights are made at three light levels.

#include <vector>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "MapArchives.h"
#include "system/env/SceneLightMng.h"

namespace
{
std::vector<uint8_t> StoreLights(CSceneLightMng& mng)
{
    return kvfuzz::StoreOverBX([&](CBXArchive& ar) { mng.Serialize(ar, nullptr); });
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0x100000) return 0;
    CSceneLightMng bx;
    const bool bxRead = kvfuzz::LoadOverBX(data, size, [&](CBXArchive& ar) { bx.Serialize(ar, nullptr); });
    CSceneLightMng archive;
    const bool archiveRead =
        kvfuzz::LoadOverCArchive(data, size, [&](CArchive& ar) { archive.Serialize(ar, nullptr); });
    KV_FUZZ_CHECK(bxRead == archiveRead);
    if (!bxRead)
    {
        KV_FUZZ_CHECK(bx.GetNumCustomLights() == 0 && archive.GetNumCustomLights() == 0);
        return 0;
    }
    KV_FUZZ_CHECK(bx.GetNumCustomLights() == archive.GetNumCustomLights());
    KV_FUZZ_CHECK(bx.GetNumCustomLights() <= size / 104);
    KV_FUZZ_CHECK(bx.GetStrategy() >= 0 && bx.GetStrategy() <= 2);
    const std::vector<uint8_t> first = StoreLights(bx);
    KV_FUZZ_CHECK(first.size() == bx.GetSerializeSize());
    KV_FUZZ_CHECK(StoreLights(archive) == first);
    CSceneLightMng again;
    KV_FUZZ_CHECK(
        kvfuzz::LoadOverBX(first.data(), first.size(), [&](CBXArchive& ar) { again.Serialize(ar, nullptr); }));
    KV_FUZZ_CHECK(StoreLights(again) == first);

    for (unsigned level : {0u, 128u, 255u})
    {
        bx.SetStrategy(SCENELIGHT_STRATEGY_BLEND);
        bx.UpdateChaShadowLight(static_cast<uint8_t>(level));
    }
    DWORD listed = 0;
    for (CQuvLight* light = bx.GetFirstLight(); light; light = bx.GetNextLight()) ++listed;
    KV_FUZZ_CHECK(listed == bx.GetNumCustomLights());
    return 0;
}
