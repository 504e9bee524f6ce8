#include "base/records/CurrencyActivityInfo.h"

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
    ArchiveCheckLeft(ar, static_cast<uint64_t>(count), kTravellingValues * sizeof(int32_t));
    lstActivity.reserve(lstActivity.size() + static_cast<size_t>(count));
    for (int32_t n = 0; n < count; ++n)
    {
        SCurrencyActivityEntry entry;
        for (uint32_t i = 0; i < kTravellingValues; ++i) ar >> entry.nValue[i];
        lstActivity.push_back(entry);
    }
    return 1;
}
