#pragma once
// STOC_CurrencyActivityInfo: the list of currency activities sent to the client.

#include <cstdint>
#include <vector>

#include "base/records/SendInfoBase.h"

// One activity: six values, of which the first five travel.
struct SCurrencyActivityEntry
{
    int32_t nValue[6] = {0, 0, 0, 0, 0, 0};
};

class STOC_CurrencyActivityInfo : public CSendInfoBase
{
public:
    // Entries the saved form can hold: a count and five values each within the trailing
    // length word.
    static constexpr int32_t MAX_ACTIVITY_NUM = (0xFFFF - 2 - 4) / 20;

    STOC_CurrencyActivityInfo() = default;
    // No format byte: an i32 count, then five i32 of each entry. Loading appends to the list
    // (the sixth value of a loaded entry is 0); a count of 0 or less brings nothing. A count
    // over MAX_ACTIVITY_NUM is refused (0) on both ways; a count the remaining bytes cannot
    // hold appends the whole entries they do hold and then fails as a short read.
    int Serialize(CBXArchive& ar, DWORD dwPara) override;

    std::vector<SCurrencyActivityEntry> lstActivity;
};
