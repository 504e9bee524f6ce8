// Fuzz target: the link part of a map file (CMapLinkMng), over both archives. The whole input
// is the part.
//
// A part that reads over one archive reads over the other with the same links; it is written
// again, and the written part reads back and writes to the same bytes. Every lookup runs over
// the links read.

#include <vector>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "MapArchives.h"
#include "system/scene/map/MapLink.h"

namespace
{
std::vector<uint8_t> StoreLinks(CMapLinkMng& mng)
{
    return kvfuzz::StoreOverBX([&](CBXArchive& ar) { mng.Serialize(ar); });
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0x100000) return 0;
    CMapLinkMng bx;
    const bool bxRead = kvfuzz::LoadOverBX(data, size, [&](CBXArchive& ar) { bx.Serialize(ar); });
    CMapLinkMng archive;
    const bool archiveRead = kvfuzz::LoadOverCArchive(data, size, [&](CArchive& ar) { archive.Serialize(ar); });
    KV_FUZZ_CHECK(bxRead == archiveRead);
    if (!bxRead)
    {
        KV_FUZZ_CHECK(bx.GetNumLinks() == 0 && archive.GetNumLinks() == 0);
        return 0;
    }
    KV_FUZZ_CHECK(bx.GetNumLinks() == archive.GetNumLinks());
    KV_FUZZ_CHECK(bx.GetNumLinks() <= size / 24);
    const std::vector<uint8_t> first = StoreLinks(bx);
    KV_FUZZ_CHECK(StoreLinks(archive) == first);
    CMapLinkMng again;
    KV_FUZZ_CHECK(kvfuzz::LoadOverBX(first.data(), first.size(), [&](CBXArchive& ar) { again.Serialize(ar); }));
    KV_FUZZ_CHECK(StoreLinks(again) == first);

    for (SMapLinkInfo* link = bx.FirstLink(); link; link = bx.NextLink())
    {
        KV_FUZZ_CHECK(bx.FindContextLinkByLocalPin(link->m_dwLocalPinID) != nullptr);
        KV_FUZZ_CHECK(bx.FindContextLinkByLocalPos(link->m_nX, link->m_nZ) != nullptr || link->IsMutiLink());
        auto* ex = static_cast<SMapLinkInfoEx*>(link);
        ex->CalcRelativePos(64.0f, 64.0f);
        KV_FUZZ_CHECK(ex->IsValid() == 0);
        KV_FUZZ_CHECK(link->GetMutiLinkPosX(static_cast<int>(link->GetMutiLinkCount())) == -1);
    }
    KV_FUZZ_CHECK(bx.FindContextLinkByCheckPos(1.0f, 1.0f) == nullptr);
    bx.UpdateValidDirectLinkInfoList();
    KV_FUZZ_CHECK(bx.GetValidDirectLinkInfoList().empty());
    const DWORD before = bx.GetNumLinks();
    SMapLinkInfo* fresh = bx.CreateLinkInfo();
    KV_FUZZ_CHECK(bx.GetNumLinks() == before + 1);
    KV_FUZZ_CHECK(bx.FindContextLinkByLocalPin(fresh->m_dwLocalPinID) == fresh);
    return 0;
}
