#pragma once
// SSTOCUpdateItemWholeInfo: an item's record and the records of the items set into it.

#include "base/records/ItemChildInfo.h"
#include "base/records/SendInfoBase.h"

class SSTOCUpdateItemWholeInfo : public CSendInfoBase
{
public:
    SSTOCUpdateItemWholeInfo() = default;
    SSTOCUpdateItemWholeInfo(const SSTOCUpdateItemWholeInfo&) = default;
    SSTOCUpdateItemWholeInfo& operator=(const SSTOCUpdateItemWholeInfo&) = default;
    ~SSTOCUpdateItemWholeInfo() override = default;

    // Clears all seven records.
    void Clear();
    // The item's record, then sItemInfo.byChildNum children. 0 when that count is over 6
    // (nothing after the item's record is written or read then; a loaded count over 6 is
    // left at 0), else 1.
    int Serialize(CBXArchive& ar, DWORD dwPara) override;

    SSTOCUpdateItemChildInfo sItemInfo;
    SSTOCUpdateItemChildInfo sChildInfo[SSTOCUpdateItemChildInfo::MAX_CHILD_NUM];
};
