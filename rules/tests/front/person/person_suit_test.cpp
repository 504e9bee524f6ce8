// Suit effects of the soldier-soul panel: soldier-soul suit tiers by piece count and the
// jewellery set of six kinds.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "formula_para_guard.h"
#include "rules/data/schemas/CharacterTables.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/data/schemas/SkillTables.h"
#include "rules/front/KVCore.h"
#include "rules/items/SubEffectNewMng.h"
#include "testing/base/table_load.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"

namespace
{
// Effect templates: ID, value kind -1 (the value is the level), an inert type.
std::string SuitEffectRows()
{
    std::string rows;
    for (int id : {1, 2, 3, 4, 5, 81, 82, 83, 84, 85, 86}) rows += std::to_string(id) + "\t-1\t0\t0\t0\t999\n";
    return rows;
}

std::string Cells(int cols, const std::map<int, int>& cells)
{
    std::map<int, std::string> text;
    for (const auto& [col, value] : cells) text[col] = std::to_string(value);
    return kvtest::TableRow(cols, text);
}

// The live suit records: effect ID -> {suit, index, level}.
std::map<int, std::vector<int>> SuitRecords(CKVPerson* person)
{
    std::map<int, std::vector<int>> held;
    for (const SKVPersonSubEffect& r : person->GetPersonSubEffectList())
        if (r.nMode != -1) held[r.sEffect.nEffectID] = {r.nField1, r.wField2, r.sEffect.nParam};
    return held;
}

std::set<int> SuitEffectIDs(CKVPerson* person)
{
    std::set<int> ids;
    for (const auto& [id, keys] : SuitRecords(person)) ids.insert(id);
    return ids;
}

class PersonSuitTest : public testing::Test
{
protected:
    PersonSuitTest()
    {
        CORE_Init();
        m_mng = CKVSubEffectNewMng::m_pSubEffectNewMng;
        m_mng->Build(&m_effects);
        const int32_t ranges[6][3] = {{700010, 700019, 0}, {700020, 700029, 0}, {700030, 700039, 0},
                                      {700040, 700049, 0}, {700050, 700059, 0}, {700060, 700069, 0}};
        int32_t* into[6] = {gFormulaParaSet.JewelrySetsIDRange1, gFormulaParaSet.JewelrySetsIDRange2,
                            gFormulaParaSet.JewelrySetsIDRange3, gFormulaParaSet.JewelrySetsIDRange4,
                            gFormulaParaSet.JewelrySetsIDRange5, gFormulaParaSet.JewelrySetsIDRange6};
        int32_t* props[6] = {gFormulaParaSet.JewelrySetsSuiteProp1, gFormulaParaSet.JewelrySetsSuiteProp2,
                             gFormulaParaSet.JewelrySetsSuiteProp3, gFormulaParaSet.JewelrySetsSuiteProp4,
                             gFormulaParaSet.JewelrySetsSuiteProp5, gFormulaParaSet.JewelrySetsSuiteProp6};
        for (int i = 0; i < 6; ++i)
        {
            for (int j = 0; j < 3; ++j) into[i][j] = ranges[i][j];
            props[i][0] = 81 + i;
            props[i][1] = 10 * (i + 1);
        }
    }
    ~PersonSuitTest() override { m_mng->Release(); }

    // Puts items of the Excel IDs into panel 37.
    std::vector<CKVItem*> Wear(CKVPerson* person, std::initializer_list<int> excelIDs)
    {
        std::vector<CKVItem*> items;
        for (int id : excelIDs)
        {
            CKVItem* item = m_world.Item(id);
            item->SetInt(108, CKVPerson::SOLDIER_SOUL_PANEL);
            person->GetItemPanel(CKVPerson::SOLDIER_SOUL_PANEL)->AddChild(item->ID());
            items.push_back(item);
        }
        return items;
    }
    void TakeOff(CKVPerson* person, CKVItem* item) { person->RemoveItem(item, CKVPerson::SOLDIER_SOUL_PANEL); }

    kvtest::TypeTablesGuard m_types;
    kvtest::FormulaParaGuard m_para;
    kvtest::TestWorld m_world;
    CSubEffectTable m_effects;
    kvtest::ScopedTableLoad<CSubEffectTable> m_effectRows{m_effects, SuitEffectRows()};
    // Suit 1: tiers 12, 14, 16; suit 2: tiers 22, 24, 26 (only 22 has values).
    kvtest::ScopedTableLoad<CSoldierSoulSuitTable> m_suits{
        g_SoldierSoulSuitTable,
        Cells(5, {{0, 1}, {1, 1}, {2, 12}, {3, 14}, {4, 16}}) + Cells(5, {{0, 2}, {1, 2}, {2, 22}, {3, 24}, {4, 26}})};
    kvtest::ScopedTableLoad<CJingLianJingJieTable> m_values{
        g_JingLianJingJieTable, Cells(14, {{0, 12}, {5, 1}, {6, 11}}) +
                                    Cells(14, {{0, 14}, {5, 2}, {6, 21}, {7, 3}, {8, 31}}) +
                                    Cells(14, {{0, 16}, {5, 4}, {6, 41}, {7, -1}, {8, 99}, {9, 5}, {10, 99}}) +
                                    Cells(14, {{0, 22}, {5, 5}, {6, 51}})};
    CKVSubEffectNewMng* m_mng = nullptr;
};

// Items 60003x belong to suit x.
TEST_F(PersonSuitTest, SoldierSoulTiersFollowThePieceCount)
{
    const std::set<int> two = {1}, four = {1, 2, 3}, six = {1, 2, 3, 4};
    const struct
    {
        int pieces;
        std::set<int> ids;
    } cases[] = {{1, {}}, {2, two}, {3, two}, {4, four}, {5, four}, {6, six}, {7, six}};
    for (const auto& c : cases)
    {
        CKVPlayer* player = m_world.Player(3, 30);
        for (int i = 0; i < c.pieces; ++i) Wear(player, {600031});
        ASSERT_EQ(player->AddSoldierSoulSuitEffect(), 1);
        EXPECT_EQ(SuitEffectIDs(player), c.ids) << c.pieces;
    }

    CKVPlayer* player = m_world.Player(3, 30);
    const std::vector<CKVItem*> items = Wear(player, {600031, 600031, 600032, 600031, 600032, 600031});
    ASSERT_EQ(player->AddSoldierSoulSuitEffect(), 1);
    // Effect -> {tier suit, row of the value table, value}.
    const std::map<int, std::vector<int>> full = {
        {1, {12, 0, 11}}, {2, {14, 1, 21}}, {3, {14, 1, 31}}, {5, {22, 3, 51}}};
    EXPECT_EQ(SuitRecords(player), full);
    for (const SKVPersonSubEffect& r : player->GetPersonSubEffectList())
    {
        EXPECT_EQ(r.nSource, 9);
        EXPECT_EQ(r.byField0, 1);
        EXPECT_EQ(r.byField3, 1);
        EXPECT_EQ(r.nMode, 1);
        EXPECT_FLOAT_EQ(r.fRemainTime, -1.0f);
        EXPECT_FLOAT_EQ(r.sEffect.fValue, static_cast<float>(r.sEffect.nParam));
    }
    ASSERT_EQ(player->AddSoldierSoulSuitEffect(), 1);  // again: replaced, not doubled
    EXPECT_EQ(player->GetPersonSubEffectList().size(), 4u);

    // One of four pieces of suit 1 leaves: both tiers end; the next add brings back the first.
    TakeOff(player, items[0]);
    ASSERT_EQ(player->DelSoldierSoulSuitEffect(items[0]), 1);
    EXPECT_EQ(SuitEffectIDs(player), (std::set<int>{5}));
    ASSERT_EQ(player->AddSoldierSoulSuitEffect(), 1);
    player->ClearInvalidEffect();
    EXPECT_EQ(SuitEffectIDs(player), (std::set<int>{1, 5}));

    // Suit 2 drops to one piece: its tier ends.
    TakeOff(player, items[2]);
    ASSERT_EQ(player->DelSoldierSoulSuitEffect(items[2]), 1);
    EXPECT_EQ(SuitEffectIDs(player), (std::set<int>{1}));
    EXPECT_EQ(player->DelSoldierSoulSuitEffect(nullptr), 0);
}

// Items 7000N0 are jewellery of kind N.
TEST_F(PersonSuitTest, JewellerySetNeedsSixDistinctKinds)
{
    CKVPlayer* player = m_world.Player(3, 30);
    const std::vector<CKVItem*> items = Wear(player, {700010, 700020, 700021, 700030, 700040, 700050, 600031});
    ASSERT_EQ(player->AddJewelrySetSuitEffect(), 1);
    EXPECT_TRUE(SuitEffectIDs(player).empty());

    const std::vector<CKVItem*> sixth = Wear(player, {700069});
    ASSERT_EQ(player->AddJewelrySetSuitEffect(), 1);
    std::map<int, std::vector<int>> set;
    for (int i = 0; i < 6; ++i) set[81 + i] = {CKVPerson::JEWELRY_SET_SUIT, i, 10 * (i + 1)};
    EXPECT_EQ(SuitRecords(player), set);
    for (const SKVPersonSubEffect& r : player->GetPersonSubEffectList())
    {
        EXPECT_EQ(r.nSource, 11);
        EXPECT_EQ(r.byField0, 0);
        EXPECT_EQ(r.byField3, 1);
    }

    // A kind still held by another piece keeps the set; the last piece of a kind ends it.
    TakeOff(player, items[1]);
    ASSERT_EQ(player->DelJewelrySetSuitEffect(items[1]), 1);
    EXPECT_EQ(SuitRecords(player), set);
    TakeOff(player, sixth[0]);
    ASSERT_EQ(player->DelJewelrySetSuitEffect(sixth[0]), 1);
    EXPECT_TRUE(SuitEffectIDs(player).empty());
    EXPECT_EQ(player->DelJewelrySetSuitEffect(nullptr), 0);
}
}  // namespace
