#include "base/records/ItemWholeInfo.h"

#include "brelix/BXArchive.h"

void SSTOCUpdateItemWholeInfo::Clear()
{
    sItemInfo.Clear();
    for (SSTOCUpdateItemChildInfo& child : sChildInfo) child.Clear();
}

int SSTOCUpdateItemWholeInfo::Serialize(CBXArchive& ar, DWORD)
{
    // A loaded record holds no children beyond its count.
    if (ar.IsLoading()) Clear();
    sItemInfo.Serialize(ar);
    // Loading: the count just read decides how many follow.
    const uint8_t count = sItemInfo.byChildNum;
    if (count > SSTOCUpdateItemChildInfo::MAX_CHILD_NUM)
    {
        // A loaded count never exceeds the array: a refused one is left at 0.
        if (ar.IsLoading()) sItemInfo.byChildNum = 0;
        return 0;
    }
    for (uint8_t i = 0; i < count; ++i) sChildInfo[i].Serialize(ar);
    return 1;
}
