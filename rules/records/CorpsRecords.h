#pragma once
// Records of the server's corps database: a value with a text.

#include <cstdint>
#include <string>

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
}  // namespace corps
