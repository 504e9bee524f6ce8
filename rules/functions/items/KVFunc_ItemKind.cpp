#include "rules/functions/items/KVFunc_ItemKind.h"

#include "rules/data/items/ItemIdentifiers.h"
#include "rules/items/KVItem.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace
{
using Range = std::pair<DWORD, DWORD>;

int ItemKindInRange(DWORD id, DWORD lo, DWORD hi)
{
    return id >= lo && id <= hi ? 1 : 0;
}

// A set of ID ranges, sorted and merged where they touch, with the span they cover: most IDs
// are refused at once, and a scan stops at the first range past the ID.
template <size_t N>
struct SKindRanges
{
    constexpr explicit SKindRanges(const Range (&in)[N])
    {
        Range sorted[N] = {};
        for (size_t i = 0; i < N; ++i) sorted[i] = in[i];
        std::sort(std::begin(sorted), std::end(sorted));
        for (const Range& r : sorted)
        {
            if (count > 0 && (r.first <= ranges[count - 1].second || r.first - 1 == ranges[count - 1].second))
                ranges[count - 1].second = std::max(ranges[count - 1].second, r.second);
            else
                ranges[count++] = r;
        }
        lo = ranges[0].first;
        hi = ranges[count - 1].second;
    }
    int Holds(DWORD id) const
    {
        if (id < lo || id > hi) return 0;
        for (size_t i = 0; i < count; ++i)
        {
            if (id < ranges[i].first) return 0;
            if (id <= ranges[i].second) return 1;
        }
        return 0;
    }
    Range ranges[N] = {};
    size_t count = 0;
    DWORD lo = 0;
    DWORD hi = 0;
};

// The three type columns of the enchant books, each four ranges.
constexpr Range kBookTypes[3][4] = {
    {{431551u, 431565u}, {431596u, 431610u}, {431692u, 431696u}, {431745u, 431749u}},
    {{431566u, 431580u}, {431611u, 431625u}, {431697u, 431701u}, {431750u, 431754u}},
    {{431581u, 431595u}, {431626u, 431640u}, {431702u, 431706u}, {431755u, 431759u}},
};

constexpr std::pair<DWORD, int> kSkillEffects[] = {
    {1000023u, 510}, {1000024u, 511}, {1000025u, 512}, {1000045u, 501}, {1000051u, 502},
    {1000054u, 503}, {1000067u, 513}, {1000069u, 514}, {1000071u, 515}, {1000083u, 504},
    {1000090u, 505}, {1000097u, 506}, {1000730u, 507}, {1000830u, 508}, {1000880u, 509},
};

// The kinds both their own test and the item record's lookup answer, here so that the
// lookup takes them without a call each.
int KindNewItemUseEffectEx(DWORD id)
{
    static constexpr Range kRanges[] = {{443560u, 443569u}, {444082u, 444086u}, {431662u, 431691u},
                                        {590071u, 590160u}, {431707u, 431741u}, {8000000u, 8001000u}};
    static constexpr SKindRanges kKind(kRanges);
    return kKind.Holds(id);
}

int KindEnchantBook(DWORD id)
{
    static constexpr Range kRanges[] = {{431551u, 431640u}, {431692u, 431706u}, {431745u, 431759u}};
    static constexpr SKindRanges kKind(kRanges);
    return kKind.Holds(id);
}

int KindXuanTian(DWORD id)
{
    // Sorted and apart: the one range that may hold the ID is the last that starts at or below it.
    static constexpr Range kXuanTianRanges[] = {
        {40656u, 40667u},   {54636u, 54647u},   {63026u, 63027u},   {72150u, 72153u},   {120646u, 120657u},
        {154666u, 154677u}, {200656u, 200667u}, {214636u, 214647u}, {220636u, 220647u}, {274636u, 274647u},
        {283405u, 283464u}, {293380u, 293439u}, {305383u, 305442u}, {313594u, 313713u}, {323376u, 323435u},
        {333366u, 333425u}, {350666u, 350677u}};
    static_assert(std::is_sorted(std::begin(kXuanTianRanges), std::end(kXuanTianRanges)));
    if (id < std::begin(kXuanTianRanges)->first || id > (std::end(kXuanTianRanges) - 1)->second) return 0;
    const auto* next = std::upper_bound(std::begin(kXuanTianRanges), std::end(kXuanTianRanges), id,
                                        [](DWORD value, const Range& r) { return value < r.first; });
    return next != std::begin(kXuanTianRanges) && id <= (next - 1)->second ? 1 : 0;
}
}  // namespace

int IsTaoZhuangBaoShi(DWORD id)
{
    return ItemKindInRange(id, 431707u, 431741u);
}

int IsXingHunItem(DWORD id)
{
    return ItemKindInRange(id, 1200000u, 1300000u);
}

int IsChiBang(DWORD id)
{
    return ItemKindInRange(id, 7200000u, 7300000u);
}

int IsJiangHun(DWORD id)
{
    return ItemKindInRange(id, 7300000u, 7399999u);
}

int IsFeiXiEffect(DWORD id)
{
    return ItemKindInRange(id, 443560u, 443569u);
}

int IsXuanTianCompGem(DWORD id)
{
    return id == 443443u ? 1 : 0;
}

int IsGodYuForXuanTian(DWORD id)
{
    return ItemKindInRange(id, 423481u, 423485u);
}

int IsNewCompID(DWORD id)
{
    return id == 443588u ? 1 : 0;
}

int IsEffectGroupEx(DWORD id)
{
    return ItemKindInRange(id, 490000u, 490029u);
}

int IsDoubleOrMoreAttGem(DWORD id)
{
    static constexpr Range kRanges[] = {
        {431642u, 431642u}, {431653u, 431654u}, {431660u, 431661u}, {431742u, 431744u}, {431761u, 431763u}};
    static constexpr SKindRanges kKind(kRanges);
    return kKind.Holds(id);
}

int IsNewItemUseEffectEx(DWORD id)
{
    return KindNewItemUseEffectEx(id);
}

int FuMoShu(DWORD id)
{
    return KindEnchantBook(id);
}

int IsFuMoShu(DWORD id)
{
    static constexpr Range kRanges[] = {{431525u, 431525u}, {431565u, 431565u}, {431580u, 431580u}, {431585u, 431585u},
                                        {431595u, 431595u}, {431610u, 431610u}, {431692u, 431695u}, {431697u, 431700u},
                                        {431702u, 431705u}, {431745u, 431759u}};
    static constexpr SKindRanges kKind(kRanges);
    return kKind.Holds(id);
}

int IsXuanTian(DWORD id)
{
    return KindXuanTian(id);
}

SItemRecordKinds GetItemRecordKinds(DWORD id)
{
    SItemRecordKinds kinds;
    kinds.scroll = IsScrollItem(id) != 0;
    kinds.stamp = IsStampItem(id) != 0;
    kinds.fuMoShu = KindEnchantBook(id) != 0;
    kinds.useEffectEx = KindNewItemUseEffectEx(id) != 0;
    kinds.xuanTian = KindXuanTian(id) != 0;
    kinds.faBao = IsFaBao(id) != 0;
    kinds.bingHun = IsBingHun(id) != 0;
    kinds.jewelrySet = IsSoldierJewerlySet(id) != 0;
    return kinds;
}

int IsForbidProg(int id)
{
    return id == 281 || id == 282 || id == 283 ? 1 : 0;
}

int GetBookLevel(DWORD id)
{
    if (!FuMoShu(id)) return -1;
    DWORD base = 431551u;
    for (DWORD b : {431551u, 431566u, 431581u, 431596u, 431611u, 431626u})
        if (b <= id) base = b;
    return static_cast<int>(id - base) + 1;
}

int GetNeedBookType(DWORD id)
{
    for (int type = 0; type < 3; ++type)
        for (const Range& r : kBookTypes[type])
            if (ItemKindInRange(id, r.first, r.second)) return type + 1;
    return 0;
}

int GetEffectIDBySkillID(DWORD skillID)
{
    for (const auto& entry : kSkillEffects)
        if (entry.first == skillID) return entry.second;
    return -1;
}

bool GetRulebyItem(DWORD& result, const DWORD* values, int count)
{
    if (!values) return false;
    result = 0;
    for (int i = 0; i < count; ++i)
        if (values[i] != 4u && values[i] != 0xFFFFFFFFu) result = std::max(result, values[i]);
    return true;
}

int IsSpecialBagItem(const CKVItem* item)
{
    return item && (item->GetInt(98) & 7) == 7 ? 1 : 0;
}
