#include "base/records/CurrencyActivityInfo.h"

#include <algorithm>

#include "base/tables/ArchiveBounds.h"
#include "brelix/BXArchive.h"

namespace
{
constexpr uint32_t kTravellingValues = 5;
}  // namespace

int STOC_CurrencyActivityInfo::Serialize(CBXArchive& ar, DWORD)
{
    if (ar.IsStoring())
    {
        if (lstActivity.size() > static_cast<size_t>(MAX_ACTIVITY_NUM)) return 0;
        ar << static_cast<int32_t>(lstActivity.size());
        for (const SCurrencyActivityEntry& entry : lstActivity)
        {
            for (uint32_t i = 0; i < kTravellingValues; ++i) ar << entry.nValue[i];
        }
        return 1;
    }

    int32_t count = 0;
    ar >> count;
    if (count <= 0) return 1;
    if (count > MAX_ACTIVITY_NUM) return 0;
    // The whole entries that arrived are kept even when the count promises more.
    constexpr uint64_t kEntryBytes = kTravellingValues * sizeof(int32_t);
    const uint64_t whole = std::min<uint64_t>(static_cast<uint64_t>(count), ArchiveBytesLeft(ar) / kEntryBytes);
    lstActivity.reserve(lstActivity.size() + static_cast<size_t>(whole));
    for (uint64_t n = 0; n < whole; ++n)
    {
        SCurrencyActivityEntry entry;
        for (uint32_t i = 0; i < kTravellingValues; ++i) ar >> entry.nValue[i];
        lstActivity.push_back(entry);
    }
    ArchiveCheckLeft(ar, static_cast<uint64_t>(count) - whole, kEntryBytes);
    return 1;
}
