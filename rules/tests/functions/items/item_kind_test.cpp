// Item-kind predicates by Excel ID, enchant books, skill effects and rule values; the skill
// level, transfer and item-table lookups on tables read as the game reads them; the
// hireling maximum formulas.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "formula_para_guard.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/data/schemas/SkillTables.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Housecarl.h"
#include "rules/functions/items/KVFunc_ItemData.h"
#include "rules/functions/items/KVFunc_ItemKind.h"
#include "testing/base/table_load.h"

namespace
{
using Predicate = std::function<int(DWORD)>;

struct ItemKindRange
{
    const char* name;
    Predicate f;
    std::vector<std::pair<DWORD, DWORD>> ranges;
};

// 1 at both ends of every range, 0 just outside where no other range continues.
TEST(ItemKind, RangesAreInclusiveAndUnsigned)
{
    const ItemKindRange cases[] = {
        {"IsFaBao", IsFaBao, {{590071, 590160}}},
        {"IsTaoZhuangBaoShi", IsTaoZhuangBaoShi, {{431707, 431741}}},
        {"IsBingHun", IsBingHun, {{800000, 900000}}},
        {"IsXingHunItem", IsXingHunItem, {{1200000, 1300000}}},
        {"IsSoldierJewerlySet", IsSoldierJewerlySet, {{7199940, 7200000}}},
        {"IsChiBang", IsChiBang, {{7200000, 7300000}}},
        {"IsJiangHun", IsJiangHun, {{7300000, 7399999}}},
        {"IsFeiXiEffect", IsFeiXiEffect, {{443560, 443569}}},
        {"IsXuanTianCompGem", IsXuanTianCompGem, {{443443, 443443}}},
        {"IsGodYuForXuanTian", IsGodYuForXuanTian, {{423481, 423485}}},
        {"IsNewCompID", IsNewCompID, {{443588, 443588}}},
        {"IsEffectGroupEx", IsEffectGroupEx, {{490000, 490029}}},
        {"IsDoubleOrMoreAttGem",
         IsDoubleOrMoreAttGem,
         {{431642, 431642}, {431653, 431654}, {431660, 431661}, {431742, 431744}, {431761, 431763}}},
        {"IsNewItemUseEffectEx",
         IsNewItemUseEffectEx,
         {{443560, 443569},
          {444082, 444086},
          {431662, 431691},
          {590071, 590160},
          {431707, 431741},
          {8000000, 8001000}}},
        {"FuMoShu", FuMoShu, {{431551, 431640}, {431692, 431706}, {431745, 431759}}},
        {"IsFuMoShu",
         IsFuMoShu,
         {{431525, 431525},
          {431565, 431565},
          {431580, 431580},
          {431585, 431585},
          {431595, 431595},
          {431610, 431610},
          {431692, 431695},
          {431697, 431700},
          {431702, 431705},
          {431745, 431759}}},
        {"IsXuanTian",
         IsXuanTian,
         {{40656, 40667},
          {54636, 54647},
          {63026, 63027},
          {72150, 72153},
          {120646, 120657},
          {154666, 154677},
          {200656, 200667},
          {214636, 214647},
          {220636, 220647},
          {274636, 274647},
          {283405, 283464},
          {293380, 293439},
          {305383, 305442},
          {313594, 313713},
          {323376, 323435},
          {333366, 333425},
          {350666, 350677}}},
    };
    for (const ItemKindRange& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto inside = [&](DWORD id)
        {
            for (const auto& r : c.ranges)
                if (id >= r.first && id <= r.second) return true;
            return false;
        };
        for (const auto& r : c.ranges)
        {
            EXPECT_EQ(c.f(r.first), 1) << r.first;
            EXPECT_EQ(c.f(r.second), 1) << r.second;
            if (!inside(r.first - 1))
            {
                EXPECT_EQ(c.f(r.first - 1), 0) << r.first - 1;
            }
            if (!inside(r.second + 1))
            {
                EXPECT_EQ(c.f(r.second + 1), 0) << r.second + 1;
            }
        }
        EXPECT_EQ(c.f(0xFFFFFFFFu), 0);
        EXPECT_EQ(c.f(0), 0);
    }
    // The shared ends.
    EXPECT_EQ(IsSoldierJewerlySet(7200000) + IsChiBang(7200000), 2);
    EXPECT_EQ(IsChiBang(7300000) + IsJiangHun(7300000), 2);
    EXPECT_EQ(IsFuMoShu(431696) + IsFuMoShu(431701), 0);
    EXPECT_EQ(FuMoShu(431696) + FuMoShu(431701), 2);
    EXPECT_EQ(IsForbidProg(281) + IsForbidProg(282) + IsForbidProg(283), 3);
    EXPECT_EQ(IsForbidProg(280) + IsForbidProg(284) + IsForbidProg(-1), 0);
}

// The item record's one-call lookup answers as the eight tests it gathers, at the ends of
// their ranges, just outside them and far away.
TEST(ItemKind, RecordKindsMatchTheSingleTests)
{
    const DWORD ends[] = {0,      40656,  40667,   350666,  350677,  431551,  431640,     431662,
                          431691, 431692, 431706,  431707,  431741,  431745,  431759,     440002,
                          443560, 444086, 490000,  490029,  495000,  495043,  590071,     590160,
                          800000, 900000, 7199940, 7200000, 8000000, 8001000, 0xFFFFFFFFu};
    for (const DWORD end : ends)
        for (const DWORD id : {end - 1, end, end + 1})
        {
            const SItemRecordKinds kinds = GetItemRecordKinds(id);
            const bool want[] = {
                IsScrollItem(id) != 0, IsStampItem(id) != 0, FuMoShu(id) != 0,   IsNewItemUseEffectEx(id) != 0,
                IsXuanTian(id) != 0,   IsFaBao(id) != 0,     IsBingHun(id) != 0, IsSoldierJewerlySet(id) != 0};
            const bool got[] = {kinds.scroll,   kinds.stamp, kinds.fuMoShu, kinds.useEffectEx,
                                kinds.xuanTian, kinds.faBao, kinds.bingHun, kinds.jewelrySet};
            for (size_t k = 0; k < std::size(want); ++k) EXPECT_EQ(got[k], want[k]) << id << " kind " << k;
        }
}

TEST(ItemKind, EnchantBooksSkillEffectsAndRuleValues)
{
    struct Book
    {
        DWORD id;
        int level, type;
    };
    for (const Book& b : {Book{431551, 1, 1}, Book{431565, 15, 1}, Book{431566, 1, 2}, Book{431595, 15, 3},
                          Book{431640, 15, 3}, Book{431692, 67, 1}, Book{431696, 71, 1}, Book{431697, 72, 2},
                          Book{431706, 81, 3}, Book{431745, 120, 1}, Book{431759, 134, 3}})
    {
        EXPECT_EQ(GetBookLevel(b.id), b.level) << b.id;
        EXPECT_EQ(GetNeedBookType(b.id), b.type) << b.id;
    }
    for (DWORD id : {431550u, 431641u, 431691u, 431707u, 431760u, 0xFFFFFFFFu})
    {
        EXPECT_EQ(GetBookLevel(id), -1) << id;
        const int type = GetNeedBookType(id);
        EXPECT_TRUE(type != 1 && type != 2 && type != 3) << id;
    }

    EXPECT_EQ(GetEffectIDBySkillID(1000023), 510);
    EXPECT_EQ(GetEffectIDBySkillID(1000045), 501);
    EXPECT_EQ(GetEffectIDBySkillID(1000880), 509);
    EXPECT_EQ(GetEffectIDBySkillID(1000026), -1);
    EXPECT_EQ(GetEffectIDBySkillID(0), -1);

    DWORD result = 77;
    EXPECT_FALSE(GetRulebyItem(result, nullptr, 3));
    EXPECT_EQ(result, 77u);
    const DWORD values[] = {4, 2, 0xFFFFFFFFu, 3};
    EXPECT_TRUE(GetRulebyItem(result, values, 4));
    EXPECT_EQ(result, 3u);
    const DWORD skipped[] = {4, 0xFFFFFFFFu, 0x80000000u};
    EXPECT_TRUE(GetRulebyItem(result, skipped, 2));
    EXPECT_EQ(result, 0u);
    EXPECT_TRUE(GetRulebyItem(result, skipped, 3));
    EXPECT_EQ(result, 0x80000000u);  // compared unsigned
}

class ItemDataTest : public testing::Test
{
};

TEST_F(ItemDataTest, SkillLevelAndTransferDestinationFromTheirTables)
{
    EXPECT_EQ(GetSkillMaxLevel(1000023), -1);  // no table rows
    CKVPlayer player;
    int scene = 7;
    float x = 1.0f, y = 2.0f;
    GetTransInfoByItemID(&player, 431001, scene, x, y);
    EXPECT_EQ(std::vector<float>({float(scene), x, y}), (std::vector<float>{7, 1, 2}));
    {
        kvtest::ScopedTableLoad<CExcelSkillMaxLevel> levels(
            g_ExcelSkillMaxLevel, kvtest::TableRow(3, {{0, "1"}, {1, "1000023"}, {2, "12"}}) +
                                      kvtest::TableRow(3, {{0, "2"}, {1, "1000024"}}) +
                                      kvtest::TableRow(3, {{0, "3"}, {1, "1000023"}, {2, "99"}}));
        kvtest::ScopedTableLoad<CTransferTable> transfer(
            g_TransferTable, kvtest::TableRow(4, {{0, "431001"}, {1, "85"}, {2, "847"}, {3, "951"}}) +
                                 kvtest::TableRow(4, {{0, "431002"}}));
        EXPECT_EQ(GetSkillMaxLevel(1000023), 12);  // the first matching row
        EXPECT_EQ(GetSkillMaxLevel(1000024), -1);  // empty cell
        EXPECT_EQ(GetSkillMaxLevel(1000025), -1);

        GetTransInfoByItemID(&player, 431001, scene, x, y);
        EXPECT_EQ(std::vector<float>({float(scene), x, y}), (std::vector<float>{85, 847, 951}));
        GetTransInfoByItemID(&player, 431002, scene, x, y);
        EXPECT_EQ(scene, -1);
        scene = 7;
        GetTransInfoByItemID(&player, 431003, scene, x, y);  // no row
        GetTransInfoByItemID(nullptr, 431001, scene, x, y);
        GetTransInfoByItemID(&player, -1, scene, x, y);
        EXPECT_EQ(scene, 7);
    }
}

TEST_F(ItemDataTest, EnchantBookCheckRefusesBadArguments)
{
    CKVPlayer player;
    EXPECT_EQ(CheckForFM(nullptr, 1), 1);
    EXPECT_EQ(CheckForFM(&player, -1), 1);
    EXPECT_EQ(CheckForFM(&player, 53), 1);
    EXPECT_EQ(CheckForFM(&player, 3), 0);  // an empty panel
}

TEST_F(ItemDataTest, ItemTableColumnsAndHirelingMaxima)
{
    const int cols = 93;
    kvtest::ScopedTableLoad<CItemAttribTable> items(g_ItemTable, kvtest::TableRow(cols, {{1, "440002"}, {13, "5101"}}));
    kvtest::ScopedTableLoad<CItemAttribTable> equip(g_EquipTable,
                                                    kvtest::TableRow(cols, {{1, "7200005"}, {13, "5202"}}));
    int found = 7;
    EXPECT_EQ(GetItemTableDataInt(440002, 13, &found), 5101);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(GetItemTableDataInt(7200005, 13, nullptr), 5202);  // a wing lives in the equipment table
    EXPECT_EQ(GetItemTableDataInt(440003, 13, &found), 0);
    EXPECT_EQ(found, 0);
    found = 7;
    EXPECT_EQ(GetItemTableDataInt(-1, 13, &found), -1);
    EXPECT_EQ(GetItemTableDataInt(5, 13, &found), -1);  // a drop pack: no attribute table
    EXPECT_EQ(found, 7);

    kvtest::FormulaParaGuard guard;
    gFormulaParaSet.KV_Attrib_Housecral_HPMAX = {2.0f, 3.0f, 4.0f};
    gFormulaParaSet.KV_Attrib_Housecral_MPMAX = {0.5f, 1.0f, 2.0f};
    // (c x C3 + a x C2 x b + d) x C1
    EXPECT_FLOAT_EQ(KV_Attrib_Housecral_HPMAX(10, 1.5f, 5, 7.0f), 2.0f * (20 + 45 + 7));
    EXPECT_FLOAT_EQ(KV_Attrib_Housecral_MPMAX(10, 1.5f, 5, 7.0f), 0.5f * (10 + 15 + 7));
    EXPECT_FLOAT_EQ(KV_Attrib_Housecarl_BaseValueEx(10, 1.5f, 5, 7.0f, 2.0f, 3.0f, 4.0f), 144.0f);
}
}  // namespace
