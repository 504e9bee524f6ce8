#include "client/common/NumbLimitWords.h"

#include <string>

#include "client/common/ClientAccessors.h"
#include "quillet/TextRes.h"

namespace
{
constexpr uint32_t kAtMostText = 64102;
constexpr uint32_t kAtLeastText = 64103;

std::u16string Decimal(int64_t v)
{
    std::u16string digits;
    const bool negative = v < 0;
    uint64_t u = negative ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    do
    {
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + u % 10));
        u /= 10;
    } while (u);
    return negative ? u"-" + digits : digits;
}
}  // namespace

void ShowNumbLimitWords(int64_t typed, int64_t min, int64_t max)
{
    if (typed >= min && typed <= max) return;
    const char16_t* form = Quillet_GetStringW(typed > max ? kAtMostText : kAtLeastText);
    if (!form) return;
    std::u16string text = form;
    const size_t at = text.find(u"%s");
    if (at != std::u16string::npos) text.replace(at, 2, Decimal(typed > max ? max : min));
    ShowMsgBall(text.c_str(), 0, 0xFFFFFFFFu, nullptr, -1);
}
