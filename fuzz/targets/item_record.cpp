// Fuzz target: CKVItem::Serialize_Load of an item record. The first byte picks the item kind
// from kItemRecordKinds (the record's optional parts follow the kind), the rest is the record.
// No data tables are loaded, so inlaid records are read into temporary items.
//
// A record that loads is saved again; after one round of repairs the saved record must load
// and save to the same bytes.

#include <vector>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "rules/front/KVCore.h"
#include "rules/items/KVItem.h"
#include "win32/clock.h"

namespace
{
// Plain, scroll, stamp, new use effect, enchanting scroll, XuanTian, FaBao, soldier soul,
// soldier jewelry set, general soul, hireling.
constexpr int kItemRecordKinds[] = {200001, 490001, 495000,  443560,  431551, 40656,
                                    590071, 850000, 7199950, 7300005, 440600};
constexpr size_t kItemRecordKindCount = sizeof(kItemRecordKinds) / sizeof(kItemRecordKinds[0]);

// Loads the bytes into a fresh item of the kind and saves it; empty when the load fails.
std::vector<uint8_t> LoadAndSave(int excelID, const uint8_t* data, size_t size)
{
    CKVItem item;
    item.Create();
    item.SetInt(3, excelID);
    int loaded = 0;
    {
        CBXMemoryFile file;
        if (file.CreateOnExternBuffer(data, static_cast<uint32_t>(size)) != S_OK) return {};
        CBXArchive ar(&file, CBXArchive::load);
        loaded = item.Serialize(ar);
    }
    KV_FUZZ_CHECK(item.ChildCount() == 0);
    if (loaded != 1) return {};
    CBXMemoryFile out;
    KV_FUZZ_CHECK(out.Create(1024, 1024) == S_OK);
    {
        CBXArchive ar(&out, CBXArchive::store);
        KV_FUZZ_CHECK(item.Serialize(ar) == 1);
        ar.Close();
    }
    return {out.GetBuffer(), out.GetBuffer() + out.GetLength()};
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    CORE_Init();
    // Loading restarts consolidation cool-downs from the tick count.
    plat::FreezeClock();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 0x10000 || data[0] >= kItemRecordKindCount) return 0;
    const int excelID = kItemRecordKinds[data[0]];
    const std::vector<uint8_t> first = LoadAndSave(excelID, data + 1, size - 1);
    if (first.empty()) return 0;
    const std::vector<uint8_t> second = LoadAndSave(excelID, first.data(), first.size());
    KV_FUZZ_CHECK(!second.empty());
    const std::vector<uint8_t> third = LoadAndSave(excelID, second.data(), second.size());
    KV_FUZZ_CHECK(third == second);
    return 0;
}
