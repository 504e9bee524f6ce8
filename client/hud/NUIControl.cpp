#include "client/hud/NUIControl.h"

#include <algorithm>
#include <array>

#include "quillet/TextRes.h"

namespace
{
struct SKeyNamePair
{
    int32_t key;
    uint32_t textId;
};

// (key, text) pairs, sorted by key: runs of keys whose texts run in step.
constexpr auto BuildKeyNames()
{
    struct SRun
    {
        int32_t first;
        int32_t last;
        uint32_t text;
    };
    constexpr SRun runs[] = {
        {8, 8, 5109},     {9, 9, 5110},     {12, 12, 5111},   {13, 13, 5112},   {19, 19, 5113},
        {20, 20, 5114},   {27, 27, 5115},   {32, 41, 5116},   {43, 47, 5126},   {48, 57, 5175},
        {65, 90, 5185},   {91, 93, 5131},   {96, 110, 5134},  {111, 111, 5146}, {112, 135, 5149},
        {144, 144, 5173}, {145, 145, 5174}, {186, 192, 5211}, {219, 222, 5218},
    };
    std::array<SKeyNamePair, 114> pairs{};
    size_t n = 0;
    for (const SRun& run : runs)
        for (int32_t key = run.first; key <= run.last; ++key)
            pairs[n++] = {key, run.text + static_cast<uint32_t>(key - run.first)};
    return pairs;
}

constexpr auto kKeyNames = BuildKeyNames();
static_assert(kKeyNames.back().key == 222 && kKeyNames.back().textId == 5221);
static_assert(std::is_sorted(kKeyNames.begin(), kKeyNames.end(),
                             [](const SKeyNamePair& a, const SKeyNamePair& b) { return a.key < b.key; }));
}  // namespace

uint32_t CNUIControl::GetKeyNameTextID(int key)
{
    const auto it = std::lower_bound(kKeyNames.begin(), kKeyNames.end(), key,
                                     [](const SKeyNamePair& pair, int k) { return pair.key < k; });
    return it != kKeyNames.end() && it->key == key ? it->textId : 0xFFFFFFFFu;
}

const char16_t* CNUIControl::GetKeyName(int key)
{
    return Quillet_GetStringW(GetKeyNameTextID(key));
}
