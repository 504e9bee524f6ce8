#include "base/records/PushpinRecords.h"

const SPushpinPack* SPushpinPack::FromBuffer(const void* data, uint32_t size)
{
    if (!data || size < kHeadSize) return nullptr;
    const auto* pack = static_cast<const SPushpinPack*>(data);
    const uint64_t room = size - kHeadSize;
    // Every entry takes at least its head: a count the bytes cannot hold is refused first.
    if (pack->dwCount > room / sizeof(SPushpinData)) return nullptr;
    uint64_t pos = 0;
    const SPushpinData* entry = pack->GetData();
    for (uint32_t i = 0; i < pack->dwCount; ++i)
    {
        if (pos + sizeof(SPushpinData) > room) return nullptr;
        pos += entry->Size();
        if (pos > room) return nullptr;
        if (i + 1 < pack->dwCount) entry = entry->Next();
    }
    return pack;
}
