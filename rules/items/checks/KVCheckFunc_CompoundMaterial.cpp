// The compound's material and equipment rules over fixed Excel-ID ranges.
#include "rules/items/checks/KVCheckFunc_CompoundMaterial.h"

#include <cstdint>
#include <initializer_list>

#include "rules/data/items/ItemIdentifiers.h"
#include "rules/functions/items/KVFunc_ItemKind.h"
#include "rules/items/KVItem.h"
#include "rules/records/RuleHelpers.h"

namespace
{
struct SIdRange
{
    int64_t lo;
    int64_t hi;
};

bool InRanges(int64_t id, std::initializer_list<SIdRange> ranges)
{
    for (const SIdRange& r : ranges)
        if (id >= r.lo && id <= r.hi) return true;
    return false;
}

bool InList(int64_t id, std::initializer_list<int64_t> ids)
{
    for (int64_t v : ids)
        if (v == id) return true;
    return false;
}

// Runs of twelve (four yellow, four red, four purple) and triples (yellow, red, purple).
int ColourOf(int64_t id, std::initializer_list<int64_t> runs, std::initializer_list<int64_t> triples)
{
    for (int64_t base : runs)
        if (id >= base && id < base + 12) return static_cast<int>((id - base) / 4);
    for (int64_t yellow : triples)
        if (id >= yellow && id < yellow + 3) return static_cast<int>(id - yellow);
    return -1;
}

constexpr std::initializer_list<int64_t> kRedTriples = {283182, 293157, 333143, 323153, 313150, 313157, 305163,
                                                        283189, 293164, 333150, 323160, 313164, 313171, 305170};
constexpr std::initializer_list<int64_t> kYellowTriples = {283181, 293156, 333142, 323152, 313149, 313156, 305162,
                                                           283188, 293163, 333149, 323159, 313163, 313170, 305169};

// The odds of the three clear rolls by grade 0-4.
constexpr int kClearOdds[3][5] = {
    {10, 20, 40, 60, 100},  // GetClearEquidProp
    {8, 12, 22, 45, 100},   // GetClearFMSProp
    {3, 8, 15, 40, 75},     // GetClearEquidPropEx
};

int RollClear(int table, EqualEffectOdds grade)
{
    const int r = RandomInRange(1, 100);
    const unsigned g = static_cast<unsigned>(grade);
    if (g > 4u) return 0;
    return r <= kClearOdds[table][g] ? 1 : 0;
}

// pos = v / 5 and odds = v / 7 of the offset in a block of 35.
int DecodeBlocks(int id, std::initializer_list<int64_t> bases, EqualEffectPos& pos, EqualEffectOdds& odds)
{
    for (int64_t base : bases)
    {
        if (id < base || id >= base + 35) continue;
        const int v = static_cast<int>(id - base);
        pos = static_cast<EqualEffectPos>(v / 5);
        odds = static_cast<EqualEffectOdds>(v / 7);
        return 1;
    }
    return 0;
}

// The group position a decoded clear position asks for: 0-4 themselves, 5 asks 0, 6 asks 5
// and, with `withNew`, 8 asks 6; -1 for any other.
int GroupPosFor(int pos, bool withNew)
{
    if (pos >= 0 && pos <= 4) return pos;
    if (pos == 5) return 0;
    if (pos == 6) return 5;
    if (pos == 8 && withNew) return 6;
    return -1;
}
}  // namespace

int IsHallmarkItem(DWORD id)
{
    return InRanges(static_cast<int64_t>(id), {{423124, 423136}, {423223, 423229}}) ? 1 : 0;
}

int IsMingStuff(DWORD id)
{
    return id >= 423107ul && id <= 423110ul ? 1 : 0;
}

int IsJiangStuff(DWORD id)
{
    return id >= 423111ul && id <= 423114ul ? 1 : 0;
}

int IsSusTycoonFlagItem(DWORD id)
{
    return id >= 423177ul && id <= 423181ul ? 1 : 0;
}

int IsCompoundItem423286(int id)
{
    return id == 423286 ? 1 : 0;
}

int IsCompoundItem423287(int id)
{
    return id == 423287 ? 1 : 0;
}

int IsCompoundItem443441Or443512(DWORD id)
{
    return id == 443441ul || id == 443512ul ? 1 : 0;
}

int IsHaveHeroStarCheck(int id)
{
    return id == 423123 || id == 423216 ? 1 : 0;
}

int IsHaveClearGoods(int id)
{
    if (IsFaBao(static_cast<DWORD>(id)) || IsTaoZhuangBaoShi(static_cast<DWORD>(id))) return 0;
    return id >= 420031 && id <= 420100 ? 1 : 0;
}

int IsHaveNewClearGoods(int id)
{
    return InRanges(id, {{423302, 423371}, {423436, 423470}, {423481, 423485}}) ? 1 : 0;
}

int IsHaveClearGoodsForScroll(int id)
{
    return id >= 423426 && id <= 423435 ? 1 : 0;
}

int IsHclEquid(int id)
{
    return InRanges(id, {{440592, 440700}, {442100, 442544}}) ? 1 : 0;
}

int IsHeroStarEquip(int id)
{
    return InRanges(id, {{54005, 54013},   {120107, 120125}, {154005, 154013}, {214005, 214013}, {274005, 274013},
                         {283133, 283144}, {283149, 283172}, {283181, 283183}, {283185, 283190}, {293108, 293119},
                         {293124, 293147}, {293156, 293165}, {305114, 305125}, {305130, 305153}, {305162, 305164},
                         {305166, 305171}, {313044, 313055}, {313068, 313079}, {313088, 313107}, {313116, 313135},
                         {313149, 313151}, {313156, 313158}, {313160, 313165}, {313167, 313172}, {323104, 323115},
                         {323120, 323143}, {323152, 323154}, {323156, 323161}, {333094, 333105}, {333110, 333133},
                         {333142, 333144}, {333146, 333151}})
               ? 1
               : 0;
}

int IsHeroSBStarEquip(int id)
{
    return InRanges(id, {{54008, 54013},
                         {120110, 120125},
                         {154008, 154013},
                         {214008, 214013},
                         {274008, 274013},
                         {283149, 283172},
                         {283185, 283190},
                         {293124, 293147},
                         {293160, 293165},
                         {305130, 305153},
                         {305166, 305171},
                         {313088, 313107},
                         {313116, 313135},
                         {313160, 313165},
                         {313167, 313172},
                         {323120, 323143},
                         {323156, 323161},
                         {333110, 333133},
                         {333146, 333151}})
               ? 1
               : 0;
}

int IsSusTycoonCom(DWORD id, int& single)
{
    const int64_t v = static_cast<int64_t>(id);
    if (InRanges(v, {{423137, 423151}, {423155, 423159}, {423208, 423290}})) return 1;
    if (v >= 423177 && v <= 423181)
    {
        single = 1;
        return 1;
    }
    single = 0;
    return 0;
}

int CheckCompoundMaterialId(DWORD id, int& single)
{
    if (!InRanges(static_cast<int64_t>(id),
                  {{54008, 54023}, {154008, 154023}, {214008, 214023}, {274008, 274023}, {120110, 120125}}))
        return 0;
    single = 1;
    return 1;
}

DWORD IsHeroSBWEquip(DWORD id)
{
    if (id == 120110ul) return 1;
    for (DWORD base : {54000u, 154000u, 214000u, 274000u})
    {
        if (id < base + 8 || id > base + 20) continue;
        const DWORD offset = id - base;
        if (offset == 8) return 1;
        if (offset >= 9) return 4 - (offset - 9) % 3;  // 9, 12, ... grade 4; 10, 13, ... 3; 11, 14, ... 2
    }
    return 0;
}

int SBWBeta(int grade)
{
    const int r = RandomInRange(1, 100);
    switch (grade)
    {
        case 1:
            return r <= 25 ? 1 : 0;
        case 2:
            return r <= 2 ? 1 : 0;
        case 3:
            return r <= 10 ? 1 : 0;
        case 4:
            return r <= 88 ? 1 : 0;
        default:
            return 0;
    }
}

int IsEquidColor(int id)
{
    return ColourOf(id, {283133, 293108, 333094, 323104, 313044, 313068, 305114},
                    {274005, 154005, 54005, 214005, 283181, 293156, 333142, 323152, 313149, 313156, 305162, 120107});
}

int IsSBEquidColor(int id)
{
    return ColourOf(id, {283161, 293136, 333122, 323132, 313100, 313128, 305142},
                    {283188, 293163, 333149, 323159, 313163, 313170, 305169});
}

DWORD GetYellowEquidId(int id, int single)
{
    const int64_t yellow = (single || InList(id, kRedTriples)) ? int64_t{id} - 1 : int64_t{id} - 4;
    return static_cast<DWORD>(yellow);
}

DWORD ReturnColorsToWhite(int id, int colour, int single)
{
    int64_t white = 0;
    if (single)
        white = colour == 1 ? int64_t{id} - 4 : colour == 0 ? int64_t{id} - 3 : 0;
    else if (InList(id, kRedTriples))
        white = int64_t{id} - 4;
    else if (InList(id, kYellowTriples))
        white = int64_t{id} - 3;
    else
        white = colour == 1 ? int64_t{id} - 16 : colour == 0 ? int64_t{id} - 12 : 0;
    return static_cast<DWORD>(white);
}

int PropEffectId(int id, EqualEffectPos& pos, EqualEffectOdds& odds)
{
    return DecodeBlocks(id, {420031, 420066}, pos, odds);
}

int PropEffectNewId(int id, EqualEffectPos& pos, EqualEffectOdds& odds)
{
    if (DecodeBlocks(id, {423302, 423337, 423436}, pos, odds)) return 1;
    if (id < 423481 || id > 423485) return 0;
    pos = EQUAL_EFFECT_POS_NEW;
    odds = static_cast<EqualEffectOdds>(id - 423481);
    return 1;
}

int PropEffectIdForScroll(int id, EqualEffectPos& pos, EqualEffectOdds& odds)
{
    for (int first : {1, 2})
    {
        const int base = first == 1 ? 423426 : 423431;
        if (id < base || id > base + 4) continue;
        const int v = id - base;
        pos = static_cast<EqualEffectPos>(v / 5 + first);
        odds = static_cast<EqualEffectOdds>(v / 7);
        return 1;
    }
    return 0;
}

int PropEffectIdForFMS(int id, EqualEffectPos& pos, EqualEffectOdds&, int kind)
{
    int base = 0;
    if (kind == 10 || kind == 2)
        base = 423471;
    else if (kind == 4 || kind == 0)
        base = 423476;
    else
        return kind;
    if (id < base || id > base + 4) return 0;
    pos = EQUAL_EFFECT_POS_FMS;
    return 1;
}

int IsHaveGroupEffect(CKVItem* item, EqualEffectPos pos)
{
    if (!item) return 0;
    int index = 0;
    return item->GetAdEffectIndexEx(static_cast<int>(pos), index);
}

int EqualId(int clearId, CKVItem* item, EqualEffectPos& pos, EqualEffectOdds& odds)
{
    if (!item) return 0;
    const DWORD excelID = static_cast<DWORD>(item->GetInt(3));
    int ask = -1;
    if (item->GetInt(7) == 6)
    {
        if (!PropEffectNewId(clearId, pos, odds)) return 0;
        ask = GroupPosFor(pos, true);
    }
    else if (IsScrollItem(excelID))
    {
        PropEffectIdForScroll(clearId, pos, odds);
        ask = (pos == 1 || pos == 2) ? static_cast<int>(pos) : -1;
    }
    else if (FuMoShu(excelID))
    {
        return PropEffectIdForFMS(clearId, pos, odds, item->GetInt(98)) != 0 && pos == EQUAL_EFFECT_POS_FMS ? 1 : 0;
    }
    else
    {
        PropEffectId(clearId, pos, odds);
        ask = GroupPosFor(pos, false);
    }
    return ask < 0 ? 0 : IsHaveGroupEffect(item, static_cast<EqualEffectPos>(ask));
}

int GetClearEquidProp(EqualEffectOdds grade)
{
    return RollClear(0, grade);
}

int GetClearFMSProp(EqualEffectOdds grade)
{
    return RollClear(1, grade);
}

int GetClearEquidPropEx(EqualEffectOdds grade)
{
    return RollClear(2, grade);
}
