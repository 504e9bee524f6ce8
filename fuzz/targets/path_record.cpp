// Fuzz target: a path record and a way record (CGamePath, CGameWay) over the utility
// library's archive. The whole input is the record.
//
// A record that loads holds no more nodes than its bytes can carry; it is written again, and
// the written record loads back and writes to the same bytes. The path operations and the
// straightening over a small open map run over the nodes read.

#include <vector>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "MapArchives.h"
#include "system/scene/map/GameMap.h"
#include "system/scene/map/GamePath.h"
#include "system/scene/map/PathLib.h"

namespace
{
template <class Path>
std::vector<uint8_t> StorePathRecord(Path& path)
{
    return kvfuzz::StoreOverBX([&](CBXArchive& ar) { path.Serialize(ar); });
}

template <class Path>
void CheckPathRecord(const uint8_t* data, size_t size, size_t nodeBytes)
{
    Path path;
    if (!kvfuzz::LoadOverBX(data, size, [&](CBXArchive& ar) { path.Serialize(ar); })) return;
    KV_FUZZ_CHECK(static_cast<size_t>(path.GetCount()) <= size / nodeBytes);
    const std::vector<uint8_t> first = StorePathRecord(path);
    Path again;
    KV_FUZZ_CHECK(kvfuzz::LoadOverBX(first.data(), first.size(), [&](CBXArchive& ar) { again.Serialize(ar); }));
    KV_FUZZ_CHECK(StorePathRecord(again) == first);

    Path copy(path);
    KV_FUZZ_CHECK(copy.GetCount() == path.GetCount());
    copy.ChangeTo(path, path.GetCount() / 2);
    copy.CutHeader(3);
    copy.CutTail(2);
    copy += path;
    for (const SPathNode* n = copy.GetFirstNode(); n; n = n->GetNextNode())
    {
        float angle = 0.0f;
        KV_FUZZ_CHECK(n->CalcDirction(angle) == (n->GetNextNode() ? 1 : 0));
    }
    CPathCache cache(&path, 1, 2, 1);
    KV_FUZZ_CHECK(cache.GetLength() >= 0.0f);

    CGameMap map;
    KV_FUZZ_CHECK(map.BuildBlank(2, nullptr) == S_OK);
    const int before = path.GetCount();
    const int removed = path.Optimize(&map, 1, 64, 1);
    KV_FUZZ_CHECK(removed >= 0 && path.GetCount() == before - removed);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0x40000) return 0;
    CheckPathRecord<CGamePath>(data, size, 12);
    CheckPathRecord<CGameWay>(data, size, 24);
    return 0;
}
