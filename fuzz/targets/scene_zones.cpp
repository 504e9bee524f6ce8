// Fuzz target: the zone part of a map file (CSceneZoneMng), over both archives. The whole input
// is the part.
//
// A part that reads over one archive reads over the other with the same zones; it is written
// again, and the written part reads back and writes to the same bytes. The three searches run
// over the zones read.

#include <vector>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "MapArchives.h"
#include "system/scene/SceneZone.h"

namespace
{
std::vector<uint8_t> StoreZones(CSceneZoneMng& mng)
{
    return kvfuzz::StoreOverBX([&](CBXArchive& ar) { mng.Serialize(ar); });
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0x100000) return 0;
    CSceneZoneMng bx;
    const bool bxRead = kvfuzz::LoadOverBX(data, size, [&](CBXArchive& ar) { bx.Serialize(ar); });
    CSceneZoneMng archive;
    const bool archiveRead = kvfuzz::LoadOverCArchive(data, size, [&](CArchive& ar) { archive.Serialize(ar); });
    KV_FUZZ_CHECK(bxRead == archiveRead);
    if (!bxRead)
    {
        KV_FUZZ_CHECK(bx.IsEmpty() && archive.IsEmpty());
        return 0;
    }
    KV_FUZZ_CHECK(bx.GetNumZones() == archive.GetNumZones());
    KV_FUZZ_CHECK(bx.GetNumZones() <= size / 60);
    const std::vector<uint8_t> first = StoreZones(bx);
    KV_FUZZ_CHECK(StoreZones(archive) == first);
    CSceneZoneMng again;
    KV_FUZZ_CHECK(kvfuzz::LoadOverBX(first.data(), first.size(), [&](CBXArchive& ar) { again.Serialize(ar); }));
    KV_FUZZ_CHECK(StoreZones(again) == first);

    for (SSceneZoneEx* zone = bx.FirstZone(); zone; zone = bx.NextZone())
    {
        KV_FUZZ_CHECK(bx.FindZoneByID(zone->m_dwID) != nullptr);
        DWORD byPos = 0;
        for (SSceneZoneEx* z = bx.FindFirstZoneByPos(zone->m_nLeft, zone->m_nBottom); z; z = bx.FindNextZoneByPos())
        {
            KV_FUZZ_CHECK(z->IsContain(zone->m_nLeft, zone->m_nBottom));
            ++byPos;
        }
        KV_FUZZ_CHECK(byPos <= bx.GetNumZones());
        KV_FUZZ_CHECK(bx.FindFirstZoneByAttrib(zone->m_dwAttrib, 1) != nullptr);
    }
    const DWORD id = bx.GenID();
    KV_FUZZ_CHECK(bx.FindZoneByID(id) == nullptr);
    KV_FUZZ_CHECK(bx.CreateZone(1)->m_dwID == id);
    return 0;
}
