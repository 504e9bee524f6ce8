// Fuzz target: the icon and item-shape records, read from their images in memory as their
// libraries read them. The first byte picks the record (even: icon, odd: item shape); the
// rest is the record.
//
// A record that reads is written again; the written record must read back and write to the
// same bytes.

#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "system/actor/libs/IconLib.h"
#include "system/actor/libs/ItemShapeLib.h"

namespace
{
template <class T>
std::vector<uint8_t> StoreShapeRecord(T& item)
{
    CBXMemoryFile file;
    file.Create(4096, 4096);
    {
        CBXArchive ar(&file, CBXArchive::store);
        item.Serialize(ar, 1);
    }
    const uint8_t* p = file.GetBuffer();
    return std::vector<uint8_t>(p, p + file.GetLength());
}

template <class T>
void CheckShapeRecord(const uint8_t* data, size_t size, uint32_t recordSize)
{
    T item;
    item.OnInitFromFileInMemory(data, static_cast<DWORD>(size));
    if (!item.IsLoaded()) return;
    KV_FUZZ_CHECK(size >= 4);
    const std::vector<uint8_t> first = StoreShapeRecord(item);
    KV_FUZZ_CHECK(first.size() == recordSize);
    T again;
    again.OnInitFromFileInMemory(first.data(), static_cast<DWORD>(first.size()));
    KV_FUZZ_CHECK(again.IsLoaded());
    KV_FUZZ_CHECK(StoreShapeRecord(again) == first);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 0x100000) return 0;
    if (data[0] % 2 == 0)
        CheckShapeRecord<SIcon>(data + 1, size - 1, SIcon::kRecordSize);
    else
        CheckShapeRecord<SItemShape>(data + 1, size - 1, SItemShape::kRecordSize);
    return 0;
}
