#include "rules/operators/WorldServerAnswers.h"

#include <utility>

namespace
{
int32_t GiftListWord(const uint8_t* bytes, int at)
{
    uint32_t value = static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
                     static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
    return static_cast<int32_t>(value);
}
}  // namespace

bool ReadGiftListAnswer(const void* data, int received, SGiftListAnswer& out)
{
    if (!data || received < GIFT_LIST_HEAD) return false;
    const auto* bytes = static_cast<const uint8_t*>(data);
    const int32_t length = GiftListWord(bytes, 0);
    if (length < GIFT_LIST_HEAD || length > received) return false;
    SGiftListAnswer answer;
    answer.nGlobalID = GiftListWord(bytes, 16);
    const int count = (length - GIFT_LIST_HEAD) / GIFT_LIST_ENTRY;
    answer.pairs.reserve(static_cast<size_t>(count) * 2);
    for (int i = 0; i < count; ++i)
    {
        const int at = GIFT_LIST_HEAD + i * GIFT_LIST_ENTRY;
        answer.pairs.push_back(GiftListWord(bytes, at));
        answer.pairs.push_back(GiftListWord(bytes, at + 4));
    }
    out = std::move(answer);
    return true;
}
