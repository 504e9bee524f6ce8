// Fuzz target: the environment parts of a map file: shatter places (part 12), spindrift
// (part 11) and the ornamental bird and fish groups (parts 18 and 19). The first byte chooses
// the part (its value modulo 4: shatter, spindrift, birds, fish), the rest is the part.
//
// Shatter and spindrift read the same over both archives. A read part holds no more records
// than its bytes could; written again, it reads back and writes to the same bytes.

#include <vector>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "MapArchives.h"
#include "system/env/OrnamentalObjGroup.h"
#include "system/env/ShatterGroup.h"
#include "system/env/ShatterMng.h"
#include "system/env/sky/SpindriftMng.h"
#include "system/scene/OrnamentalObjMng.h"

namespace
{
// Reads over both archives, checks they agree and that the written form is stable.
template <class Mng, class Count>
void CheckTwinReads(const uint8_t* data, size_t size, Count count, size_t minBytes)
{
    Mng bx;
    const bool bxRead = kvfuzz::LoadOverBX(data, size, [&](CBXArchive& ar) { bx.Serialize(ar); });
    Mng archive;
    const bool archiveRead = kvfuzz::LoadOverCArchive(data, size, [&](CArchive& ar) { archive.Serialize(ar); });
    KV_FUZZ_CHECK(bxRead == archiveRead);
    if (!bxRead) return;
    KV_FUZZ_CHECK(count(bx) == count(archive));
    KV_FUZZ_CHECK(count(bx) <= size / minBytes);
    const std::vector<uint8_t> first = kvfuzz::StoreOverBX([&](CBXArchive& ar) { bx.Serialize(ar); });
    KV_FUZZ_CHECK(kvfuzz::StoreOverCArchive([&](CArchive& ar) { archive.Serialize(ar); }) == first);
    Mng again;
    KV_FUZZ_CHECK(kvfuzz::LoadOverBX(first.data(), first.size(), [&](CBXArchive& ar) { again.Serialize(ar); }));
    KV_FUZZ_CHECK(count(again) == count(bx));
    KV_FUZZ_CHECK(kvfuzz::StoreOverBX([&](CBXArchive& ar) { again.Serialize(ar); }) == first);
}

template <class Group>
void CheckGroups(const uint8_t* data, size_t size)
{
    COrnamentalObjMng<Group> groups;
    if (!kvfuzz::LoadOverBX(data, size, [&](CBXArchive& ar) { groups.Serialize(ar); })) return;
    KV_FUZZ_CHECK(groups.GetNumGroups() <= size / Group::kMinStoredBytes);
    for (Group* group : groups)
    {
        KV_FUZZ_CHECK(group != nullptr);
        const int32_t n = group->GetObjGroupAttrib()->m_nNumObjs;
        KV_FUZZ_CHECK(n >= 0 && n <= COrnamentalObjGroup::kMaxObjs);
    }
    const std::vector<uint8_t> first = kvfuzz::StoreOverBX([&](CBXArchive& ar) { groups.Serialize(ar); });
    COrnamentalObjMng<Group> again;
    KV_FUZZ_CHECK(kvfuzz::LoadOverBX(first.data(), first.size(), [&](CBXArchive& ar) { again.Serialize(ar); }));
    KV_FUZZ_CHECK(again.GetNumGroups() == groups.GetNumGroups());
    KV_FUZZ_CHECK(kvfuzz::StoreOverBX([&](CBXArchive& ar) { again.Serialize(ar); }) == first);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 0x100000) return 0;
    const uint8_t kind = data[0] % 4;
    ++data;
    --size;
    switch (kind)
    {
        case 0:
            CheckTwinReads<CShatterMng>(
                data, size, [](const CShatterMng& m) { return m.GetNumShatterGroups(); },
                CShatterGroup::kMinStoredBytes);
            break;
        case 1:
            CheckTwinReads<CSpindriftMng>(
                data, size, [](const CSpindriftMng& m) { return m.GetNumSpindrift(); }, 12);
            break;
        case 2:
            CheckGroups<CBirdsGroup>(data, size);
            break;
        default:
            CheckGroups<CFishGroup>(data, size);
            break;
    }
    return 0;
}
