#pragma once
// Records of the server's corps database: a value with a text, and a faction record.

#include <cstdint>
#include <string>
#include <vector>

namespace corps
{
struct SApplyMemberInfo
{
    uint32_t dwValue = 0;
    std::string strText;
};

struct SAppellationInfo
{
    uint32_t dwValue = 0;
    std::string strText;
};

// A faction: three values, its name and a list of values, in that order.
struct SCorpsInfo
{
    uint32_t dwValue0 = 0;
    uint32_t dwValue1 = 0;
    uint32_t dwValue2 = 0;
    std::u16string strName;
    std::vector<uint32_t> vecValues;
};
}  // namespace corps
