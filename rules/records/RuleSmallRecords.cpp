#include "rules/records/RuleSmallRecords.h"

#include <algorithm>
#include <iterator>

void SBaseAttr::Clear()
{
    std::fill(std::begin(fWord0), std::end(fWord0), 0.0f);
    std::fill(std::begin(nWord4), std::end(nWord4), 0);
    std::fill(std::begin(fWord6), std::end(fWord6), 0.0f);
    nWord10 = 0;
    std::fill(std::begin(nWord11), std::end(nWord11), 1);
    nWord11[4] = 6;
    std::fill(std::begin(fWord16), std::end(fWord16), 1.0f);
    std::fill(std::begin(nWord20), std::end(nWord20), 0);
}
