// Fuzz target: the editor's full block record (SMapBlockInit, versions 0-7) and the
// scene-object batch indices, over the class library's archive. The first byte picks the
// block record's version (its low three bits); the rest is the block record followed by the
// batch indices.
//
// A record that reads is written again in the same version and reads back to the same bytes.

#include <vector>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "MapArchives.h"
#include "system/scene/map/MapBlockInit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > 0x100000) return 0;
    const DWORD version = data[0] & 7u;
    SMapBlockInit block;
    SSceneObjectBatchIndices batch;
    const bool read = kvfuzz::LoadOverCArchive(data + 1, size - 1,
                                               [&](CArchive& ar)
                                               {
                                                   block.Serialize(ar, version);
                                                   batch.Serialize(ar, version);
                                               });
    KV_FUZZ_CHECK(batch.m_listIDs.size() <= size / 4);
    if (!read) return 0;
    KV_FUZZ_CHECK((block.m_TBInit.wFlags & DTB_FLAG_NO_DIFFUSE) != 0 || version >= 2);
    auto store = [&](SMapBlockInit& b, SSceneObjectBatchIndices& i)
    {
        return kvfuzz::StoreOverCArchive(
            [&](CArchive& ar)
            {
                b.Serialize(ar, version);
                i.Serialize(ar, version);
            });
    };
    const std::vector<uint8_t> first = store(block, batch);
    SMapBlockInit block2;
    SSceneObjectBatchIndices batch2;
    KV_FUZZ_CHECK(kvfuzz::LoadOverCArchive(first.data(), first.size(),
                                           [&](CArchive& ar)
                                           {
                                               block2.Serialize(ar, version);
                                               batch2.Serialize(ar, version);
                                           }));
    KV_FUZZ_CHECK(store(block2, batch2) == first);
    return 0;
}
