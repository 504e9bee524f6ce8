// White and yellow attributes: the extra effect of slot 24, the refine range and progress,
// re-rolls that remember the state they replace, the parameter derived back from a value,
// undoing a yellow change and the refined display value.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "rules/data/schemas/ItemTables.h"
#include "rules/data/schemas/SkillTables.h"
#include "rules/front/KVCore.h"
#include "rules/items/KVItem.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/table_load.h"
#include "testing/rules/sub_effect_table.h"
#include "testing/rules/type_tables.h"
#include "win32/clock.h"

namespace
{
using kvtest::TableRow;

// 201 fixed, 202 the parameter x 2, 203 the seeded growth kind, 204 a kind without a value;
// 201 and 202 have tooltip rows of display kind 0.
const char* const kWYEffects = "201\t-1\t\t0\t0\t95\n202\t2\t\t2\t0\t95\n203\t3\t\t2\t0\t95\n204\t5\t\t1\t0\t95\n";

class ItemWhiteYellowTest : public testing::Test
{
protected:
    ItemWhiteYellowTest() { CORE_Init(); }

    std::unique_ptr<CKVItem> MakeItem(int excelID)
    {
        auto item = std::make_unique<CKVItem>();
        item->SetInt(3, excelID);
        item->SetInt(66, 0);
        return item;
    }
    // A record of the effect with the parameter and value.
    static void Put(CKVItem& item, int slot, int effectID, int param, float value)
    {
        SKVSubEffect effect;
        effect.nEffectID = effectID;
        effect.nValueKind = -1;
        effect.nParam = param;
        effect.fValue = value;
        item.SetItemEffect(slot, &effect);
    }

    kvtest::TypeTablesGuard m_types;
    kvtest::ErrorLogCapture m_log;
    plat::TestClock m_clock;
    kvtest::ScopedSubEffectTable m_effects{kWYEffects};
    kvtest::ScopedTableLoad<CEffectTooltipsTable> m_tips{
        g_EffectTooltipsTable, TableRow(6, {{0, "201"}, {3, "0"}}) + TableRow(6, {{0, "202"}, {3, "0"}}) +
                                   TableRow(6, {{0, "203"}, {3, "0"}}) + TableRow(6, {{0, "204"}, {3, "0"}})};
};

TEST_F(ItemWhiteYellowTest, ExtraEffectTakesSlot24WithTheFixedSeed)
{
    struct SCase
    {
        int excelID;
        ENUM_SET_AD_EFFECT_TYPE type;
        bool filled;
    };
    for (const SCase& c : {SCase{431551, SET_AD_EFFECT_BY_ODDS, true}, SCase{40656, SET_AD_EFFECT_RESTORE, true},
                           SCase{590071, SET_AD_EFFECT_RESTORE, true}, SCase{40656, SET_AD_EFFECT_ALL, false},
                           SCase{10001, SET_AD_EFFECT_RESTORE, false}})
    {
        auto item = MakeItem(c.excelID);
        item->SetWYMark(0, 202);
        item->SetEffectParam(24, 9);
        item->DoXuanTianAttrEx(c.type);
        EXPECT_EQ(item->IsHaveSubEffectFlags(24), c.filled ? 1 : 0) << c.excelID;
        if (!c.filled)
        {
            EXPECT_EQ(item->GetItemEffect(24), nullptr) << c.excelID;
            continue;
        }
        ASSERT_NE(item->GetItemEffect(24), nullptr);
        EXPECT_EQ(item->GetItemEffect(24)->nEffectID, 202);
        EXPECT_EQ(item->GetItemEffect(24)->cSeed, -120);
        EXPECT_EQ(item->GetEffectRandSeed(24), -120);
        EXPECT_EQ(item->GetEffectParam(24), 0);
    }
    auto none = MakeItem(431551);  // no extra effect
    none->DoXuanTianAttrEx(SET_AD_EFFECT_RESTORE);
    EXPECT_EQ(none->GetItemEffect(24), nullptr);
    EXPECT_TRUE(m_log.Lines().empty());
}

TEST_F(ItemWhiteYellowTest, RefineCoversTheBaseSlotsAndStopsAtAnEmptyOne)
{
    struct SCase
    {
        int kind;
        uint32_t flags;   // attribute 66
        uint32_t filled;  // slots holding a record
        int result;
        uint32_t refined;  // refined mask afterwards
        int counter;
    };
    const SCase cases[] = {
        {0, 0x0, 0xFF, 1, 0x0F, 1},          // slots 0-3
        {0, 0x10, 0xFF, 1, 0x1F, 1},         // slot 4 marked: 0-4
        {0, 0xF0, 0xFF, 1, 0xFF, 1},         // all eight
        {0, 0x0, 0x0D, 0, 0x01, 1},          // slot 1 empty
        {1, 0x0, 0xFF0000, 1, 0xFF0000, 1},  // yellow
        {1, 0x0, 0x7F0000, 0, 0x7F0000, 1},  // slot 23 empty
        {2, 0x0, 0xFF, 0, 0x0, 0},           // no such kind
    };
    for (const SCase& c : cases)
    {
        auto item = MakeItem(10001);
        for (int s = 0; s < 32; ++s)
            if ((c.filled >> s) & 1u) Put(*item, s, 201, 3, 3.0f);
        item->SetInt(66, static_cast<int>(c.flags));
        EXPECT_EQ(item->ChangeWYAttrByJL(c.kind, 0.0f), c.result) << c.kind << " " << c.filled;
        EXPECT_EQ(item->GetWYChangeFlags(1), c.refined) << c.kind << " " << c.filled;
        EXPECT_EQ(item->GetWYRefine(c.kind), c.counter) << c.kind << " " << c.filled;
    }
}

TEST_F(ItemWhiteYellowTest, RefineProgressStaysAtMostThree)
{
    for (const auto& [start, low, high] : {std::tuple{3.5f, 3.0f, 3.0f}, std::tuple{1.0f, 1.05f, 1.2f}})
    {
        auto item = MakeItem(10001);
        Put(*item, 16, 201, 3, 3.0f);
        for (int s = 17; s < 24; ++s) Put(*item, s, 201, 3, 3.0f);
        item->SetWYValue(1, 8, start);
        EXPECT_EQ(item->ChangeWYAttrByJL(1, 0.0f), 1);
        EXPECT_GE(item->GetWYValue(1, 8), low) << start;
        EXPECT_LE(item->GetWYValue(1, 8), high) << start;
    }
}

TEST_F(ItemWhiteYellowTest, ARerollRestoresThePreviousRollBeforeSavingTheCurrentState)
{
    auto item = MakeItem(40656);
    for (int s = 16; s < 24; ++s) Put(*item, s, 201, 100 + s, static_cast<float>(s));
    EXPECT_EQ(item->ChangeWYAttr(2), 0);
    ASSERT_EQ(item->ChangeWYAttr(1), 1);
    const SWhiteAndYellowAttr* wy = item->GetWYAttrInfo();
    ASSERT_NE(wy, nullptr);
    int slot = -1;
    for (int j = 0; j < 8; ++j)
        if (wy->nChanged[1][j]) slot = 16 + j;
    ASSERT_GE(slot, 16);
    const int j = slot - 16;
    EXPECT_EQ(wy->nSrcSlot[1][j], slot);
    EXPECT_EQ(item->GetWYChangeFlags(0), 1u << slot);
    EXPECT_EQ(+wy->fValue[1][j], static_cast<float>(slot));
    EXPECT_EQ(wy->nParam[1][j], 100 + slot);

    // The clock stands still, so the second roll takes the same slot: the saved state is
    // still the state before the first roll, not the value it was changed to since.
    item->GetItemEffect(slot)->fValue = 42.0f;
    item->GetItemEffect(slot)->nParam = 42;
    ASSERT_EQ(item->ChangeWYAttr(1), 1);
    EXPECT_EQ(+wy->fValue[1][j], static_cast<float>(slot));
    EXPECT_EQ(wy->nParam[1][j], 100 + slot);
    EXPECT_EQ(item->GetWYValue(0, slot - 8), 0.0f);
    EXPECT_EQ(+item->GetItemEffect(slot)->fValue, 0.0f);  // no table value for the item
    EXPECT_EQ(item->GetItemEffect(slot)->nParam, 0);
}

TEST_F(ItemWhiteYellowTest, ARefinedValueGivesItsParameterBackByValueKind)
{
    struct SCase
    {
        int effectID;
        int param;  // afterwards
    };
    // Parameter 10 with progress 0.5 is worth 1.5 times its value.
    for (const SCase& c : {SCase{201, 15}, SCase{202, 15}, SCase{203, 15}, SCase{204, 10}})
    {
        auto item = MakeItem(10001);
        ASSERT_EQ(item->FillItemEffect(3, c.effectID, 10, 0), 1);
        item->SetWYValue(1, 3, 0.5f);
        item->DealReSetXuanTianFlage2(3);  // not refined: nothing
        EXPECT_EQ(+item->GetItemEffect(3)->fValue, 0.0f);
        item->SetWYChangeFlags(1, 1u << 3);
        item->DealReSetXuanTianFlage2(3);
        EXPECT_EQ(item->GetItemEffect(3)->nParam, c.param) << c.effectID;
        EXPECT_EQ(item->GetEffectParam(3), c.param) << c.effectID;
    }
}

TEST_F(ItemWhiteYellowTest, UndoingAYellowChange)
{
    auto item = MakeItem(40656);
    item->ReSetXuanTianFlage(8);  // not a yellow slot
    EXPECT_EQ(item->GetWYAttrInfo(), nullptr);

    SWhiteAndYellowAttr* wy = item->CreateWYAttrInfo();
    wy->nChanged[1][1] = 1;
    wy->nSrcSlot[1][1] = 17;
    wy->fValue[1][1] = 4.0f;
    wy->nParam[1][1] = 4;
    item->SetWYChangeFlags(0, (1u << 17) | (1u << 18));
    item->SetWYValue(0, 9, 0.7f);
    item->ReSetXuanTianFlage(17);
    EXPECT_EQ(wy->nChanged[1][1], 0);
    EXPECT_EQ(wy->nSrcSlot[1][1], -1);
    EXPECT_EQ(+wy->fValue[1][1], 0.0f);
    EXPECT_EQ(wy->nParam[1][1], 0);
    EXPECT_EQ(item->GetWYChangeFlags(0), 1u << 18);
    EXPECT_EQ(item->GetWYValue(0, 9), 0.0f);
}

TEST_F(ItemWhiteYellowTest, RefineByAGivenValue)
{
    // An enchant book marks what it refines; a talisman sets the progress; other items stop
    // at a progress of 2.0.
    auto book = MakeItem(431551);
    auto talisman = MakeItem(590071);
    auto other = MakeItem(10001);
    for (CKVItem* item : {book.get(), talisman.get(), other.get()})
        for (int s = 0; s < 4; ++s) Put(*item, s, 201, 6, 6.0f);
    other->SetWYValue(1, 1, 2.0f);
    EXPECT_EQ(book->ChangeWYAttrByJL1(0, 0.25f, 1, 2), 1);
    EXPECT_EQ(book->GetWYChangeFlags(1), 0xFu);
    EXPECT_EQ(talisman->ChangeWYAttrByJL1(0, 0.25f, 0, 0), 1);
    EXPECT_EQ(talisman->GetWYChangeFlags(1), 0u);
    for (int a = 0; a < 4; ++a) EXPECT_EQ(talisman->GetWYValue(1, a), 0.25f) << a;
    EXPECT_EQ(other->ChangeWYAttrByJL1(0, 0.25f, 0, 0), 1);
    EXPECT_EQ(other->GetItemEffect(0)->nParam, 6);
    EXPECT_EQ(other->ChangeWYAttrByJL1(3, 0.25f, 0, 0), 0);
    auto gap = MakeItem(10001);
    Put(*gap, 0, 201, 6, 6.0f);
    EXPECT_EQ(gap->ChangeWYAttrByJL1(0, 0.25f, 0, 0), 0);
}

TEST_F(ItemWhiteYellowTest, RefinedDisplayValue)
{
    kvtest::ScopedTableLoad<CItemAttribTable> equip(g_EquipTable,
                                                    TableRow(93, {{1, "10001"}, {57, "12"}, {59, "5"}, {72, "777"}}));
    auto item = MakeItem(10001);
    auto holder = MakeItem(10002);
    int unused = 0;
    EXPECT_EQ(holder->CheckMainSoldierSoul(nullptr, unused, 0, 0), 0);
    EXPECT_EQ(holder->CheckMainSoldierSoul(item.get(), unused, 0, 0), 0);  // empty slot
    Put(*item, 5, 999, 0, 0.0f);
    EXPECT_EQ(holder->CheckMainSoldierSoul(item.get(), unused, 0, 5), 1);  // no tooltip row
    item->FillItemEffect(1, 201, 0, 0);
    item->SetWYValue(1, 0, 1.0f);
    // Slot 1: 5 from the table, t = progress of attribute 0 + 1 = 2.0, plus its extra value.
    EXPECT_EQ(holder->CheckMainSoldierSoul(item.get(), unused, 0, 1), 10);
    item->SetWYValue(0, 1, 0.5f);
    EXPECT_EQ(holder->CheckMainSoldierSoul(item.get(), unused, 0, 1), 12);
    // Yellow slots without their group give 0; a white refine answers for the kind alone.
    item->FillItemEffect(16, 201, 0, 0);
    EXPECT_EQ(holder->CheckMainSoldierSoul(item.get(), unused, 0, 16), 0);
    item->SetWYRefine(0, 1);
    EXPECT_EQ(holder->CheckMainSoldierSoul(item.get(), unused, 0, 1), 0);
    item->SetInt(3, 40656);
    EXPECT_EQ(holder->CheckMainSoldierSoul(item.get(), unused, 0, 1), 1);
}
}  // namespace
