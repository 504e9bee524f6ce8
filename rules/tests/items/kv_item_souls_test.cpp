// The soldier-soul and general-soul rules: the main effect's parameter from its table row,
// effects taken over from another soul, general souls grown by value kind.
#include <gtest/gtest.h>

#include "item_record_world.h"
#include "rules/data/schemas/CharacterTables.h"
#include "rules/data/schemas/SkillTables.h"
#include "rules/items/KVItem.h"

namespace
{
using kvtest::ScopedTableLoad;
using kvtest::TableRow;

// Soldier soul 823456: equipment type 34 - 32 = 2, trait 3.
constexpr int kSoul = 823456;

class ItemSoulRulesTest : public kvtest::ItemRecordWorld
{
protected:
    ItemSoulRulesTest()
        : m_main(g_SoldierSoulMainEffectTable,
                 TableRow(7, {{0, "1"}, {1, "2"}, {2, "3"}, {3, "4"}, {4, "902"}, {5, "99"}}) +
                     TableRow(7, {{0, "2"}, {1, "2"}, {2, "3"}, {3, "4"}, {4, "901"}, {5, "55"}}) +
                     TableRow(7, {{0, "3"}, {1, "2"}, {2, "3"}, {3, "4"}, {4, "901"}, {5, "66"}}) +
                     TableRow(7, {{0, "4"}, {1, "2"}, {2, "5"}, {3, "4"}, {4, "901"}, {5, "77"}}) +
                     TableRow(7, {{0, "5"}, {1, "2"}, {2, "3"}, {3, "17"}, {4, "901"}, {5, "40"}})),
          m_growth(g_SoldierSoulEffectLevelUpTable, TableRow(4, {{0, "1"}, {1, "902"}, {2, "3"}, {3, "2"}}) +
                                                        TableRow(4, {{0, "2"}, {1, "901"}, {2, "3"}, {3, "2"}}) +
                                                        TableRow(4, {{0, "3"}, {1, "901"}, {2, "4"}, {3, "9"}})),
          m_groups(g_EffectGroupExTable, TableRow(91, {{0, "500"}, {1, "901"}, {2, "5"}, {3, "5"}, {4, "-1"}}))
    {
    }
    // A soldier soul of level `level` with base effects in slots 0, 1 and 5 and an advanced
    // one in slot 20.
    CKVItem* Soul(int level, int mainEffect = 901)
    {
        CKVItem* item = Made(kSoul);
        item->InitItemSoldierSoullInfo();
        item->SetLevelupSoldierLevel(level);
        Effect(item, 0, mainEffect, 1, 0);
        Effect(item, 1, 902, 2, 0);
        Effect(item, 5, 903, 3, 0);
        Effect(item, 20, 901, 4, 0);
        return item;
    }
    // A soldier soul with its main effect and `count` advanced effects from slot 16 on.
    CKVItem* Advanced(int level, int effectID, int param, int count)
    {
        CKVItem* item = Made(kSoul);
        item->InitItemSoldierSoullInfo();
        item->SetLevelupSoldierLevel(level);
        Effect(item, 0, 901, 1, 0);
        Effect(item, 1, 902, 2, 0);
        for (int slot = 16; slot < 16 + count; ++slot) Effect(item, slot, effectID, param, 0);
        return item;
    }
    ScopedTableLoad<CSoldierSoulMainEffectTable> m_main;
    ScopedTableLoad<CSoldierSoulEffectLevelUpTable> m_growth;
    ScopedTableLoad<CEffectGroupExTable> m_groups;
};

TEST_F(ItemSoulRulesTest, MainEffectParameterRefillsTheBaseSlots)
{
    const struct
    {
        int level;
        int param;
    } cases[] = {{4, 55}, {5, 0}};  // the first matching row; none
    for (const auto& c : cases)
    {
        CKVItem* item = Soul(c.level);
        item->InitMainSoldierSoul();
        for (int slot : {0, 1, 5})
        {
            ASSERT_NE(item->GetItemEffect(slot), nullptr) << slot;
            EXPECT_EQ(+item->GetItemEffect(slot)->nParam, c.param) << c.level << " " << slot;
            EXPECT_EQ(item->GetEffectParam(slot), c.param) << c.level << " " << slot;
        }
        EXPECT_EQ(+item->GetItemEffect(1)->nEffectID, 902);
        EXPECT_EQ(+item->GetItemEffect(20)->nParam, 4);  // advanced slots stay
    }

    // A main effect marked missing leaves everything.
    CKVItem* missing = Soul(4);
    missing->GetItemEffect(0)->nEffectID = -1;
    missing->InitMainSoldierSoul();
    EXPECT_EQ(+missing->GetItemEffect(1)->nParam, 2);
}

TEST_F(ItemSoulRulesTest, LevelUpAddsAdvancedEffectsUpToFiveThenGrowsThem)
{
    // Level 5 to 6: one new advanced effect from the position's group, in the first empty
    // slot.
    CKVItem* soul = Advanced(6, 902, 10, 0);
    soul->SetInt(80, 500);
    soul->LevelUpSoldierSoulEffect(3, 5);
    ASSERT_NE(soul->GetItemEffect(16), nullptr);
    EXPECT_EQ(+soul->GetItemEffect(16)->nEffectID, 901);
    EXPECT_EQ(soul->GetEffectParam(16), 5);
    EXPECT_EQ(soul->GetEffectIDEntry(16), 901);
    EXPECT_EQ(soul->IsHaveSubEffectFlags(16), 1);
    EXPECT_EQ(soul->GetAdEffectIndex(0), 1);
    EXPECT_EQ(soul->GetItemEffect(17), nullptr);

    // Level 2 to 17 with four advanced effects: five new ones would make nine, so one is added
    // (here its position has no group) and the four others grow the filled ones. Each grow of
    // a slot with counter c adds (c + 1) x 2 to an additive kind and multiplies another kind by
    // 2 to the power c + 1.
    const struct
    {
        int effectID;
        int param;
    } kinds[] = {{902, 10}, {901, 3}};
    for (const auto& k : kinds)
    {
        CKVItem* item = Advanced(17, k.effectID, k.param, 4);
        item->LevelUpSoldierSoulEffect(3, 2);
        EXPECT_EQ(+item->GetItemEffect(0)->nParam, 40);  // the main effect's row for level 17
        EXPECT_EQ(+item->GetItemEffect(1)->nParam, 40);
        EXPECT_EQ(item->GetItemEffect(20), nullptr);
        const SKVSoldierSoul* record = item->GetSoldierSoul();
        int grows = 0;
        for (int r = 0; r < 4; ++r)
        {
            const int count = record->nValue[r];
            grows += count;
            const int want = k.effectID == 902 ? k.param + count * (count + 1) : k.param << (count * (count + 1) / 2);
            EXPECT_EQ(+item->GetItemEffect(16 + r)->nParam, want) << k.effectID << " " << r;
            EXPECT_EQ(item->GetEffectParam(16 + r), want) << k.effectID << " " << r;
        }
        EXPECT_EQ(grows, 4) << k.effectID;
        EXPECT_EQ(record->nValue[4], 0);
    }

    // Levels that add nothing new refill the base slots only.
    CKVItem* same = Advanced(5, 902, 10, 2);
    same->LevelUpSoldierSoulEffect(3, 3);
    EXPECT_EQ(+same->GetItemEffect(16)->nParam, 10);
    EXPECT_EQ(same->GetItemEffect(18), nullptr);

    // Without a soldier-soul record nothing changes; with more than five advanced effects no
    // counter is touched.
    CKVItem* bare = Made(kSoul);
    Effect(bare, 0, 901, 1, 0);
    bare->LevelUpSoldierSoulEffect(3, 0);
    EXPECT_EQ(+bare->GetItemEffect(0)->nParam, 1);
    bare->SetLevelupSoldierLevel(30);
    EXPECT_EQ(bare->GetSoldierSoul(), nullptr);
    CKVItem* crowded = Advanced(17, 902, 10, 6);
    crowded->LevelUpSoldierSoulEffect(3, 2);
    for (int slot = 16; slot < 22; ++slot) EXPECT_EQ(+crowded->GetItemEffect(slot)->nParam, 10) << slot;
    const auto* counters = reinterpret_cast<const uint8_t*>(crowded->GetSoldierSoul()) + 12;
    EXPECT_EQ(kvtest::Hex(counters, 20), kvtest::Hex(kvtest::Bytes().fill(0, 20).vec()));
}

TEST_F(ItemSoulRulesTest, InheritingTakesListedSlotsHeldByBothButNeverSlotZero)
{
    CKVItem* target = Soul(4);
    CKVItem* a = Soul(4);
    CKVItem* b = Made(kSoul);
    Effect(b, 0, 902, 70, 0);
    Effect(b, 1, 903, 71, 0);
    Effect(b, 5, 902, 75, 0);
    Effect(b, 20, 902, 80, 0);
    Effect(b, 7, 901, 77, 0);
    const DWORD slots[5] = {0, 1, 20, 7, 31};
    EXPECT_EQ(target->SoldSubEffectInherit(slots, a, b), 1);
    const struct
    {
        int slot;
        int id;
        int param;
    } want[] = {{0, 901, 1}, {1, 903, 71}, {5, 903, 3}, {20, 902, 80}};
    for (const auto& w : want)
    {
        ASSERT_NE(target->GetItemEffect(w.slot), nullptr) << w.slot;
        EXPECT_EQ(+target->GetItemEffect(w.slot)->nEffectID, w.id) << w.slot;
        EXPECT_EQ(+target->GetItemEffect(w.slot)->nParam, w.param) << w.slot;
    }
    EXPECT_EQ(target->GetEffectIDEntry(20), 902);
    EXPECT_EQ(target->GetEffectParam(20), 80);
    EXPECT_EQ(target->GetItemEffect(7), nullptr);  // a does not hold it
    EXPECT_EQ(target->SoldSubEffectInherit(slots, nullptr, b), 1);
    EXPECT_EQ(target->SoldSubEffectInherit(nullptr, a, b), 1);
}

TEST_F(ItemSoulRulesTest, GeneralSoulsGrowByValueKind)
{
    CKVItem* item = Made(7300005);
    Effect(item, 1, 902, 10, 0);   // kind 0: the exact amount
    Effect(item, 17, 901, 20, 0);  // kind 2: the plain amount
    item->SetEffectParam(1, 10);
    item->SetEffectParam(17, 20);
    const float before = item->GetItemEffect(17)->fValue;
    item->JiangHunUpdateEffect(1, 5, 7, 3, 4);
    EXPECT_EQ(+item->GetItemEffect(1)->nParam, 17);
    EXPECT_EQ(item->GetEffectParam(1), 17);
    EXPECT_EQ(+item->GetItemEffect(17)->nParam, 23);
    EXPECT_EQ(item->GetEffectParam(17), 23);
    EXPECT_NE(+item->GetItemEffect(17)->fValue, before);  // recomputed

    // Empty slots and slots outside 0-31 are left alone.
    item->JiangHunUpdateEffect(2, 5, 7, 3, 4);
    item->JiangHunUpdateEffect(40, 5, 7, 3, 4);
    item->JiangHunUpdateEffect(16, 5, 7, 3, 4);
    EXPECT_EQ(item->GetEffectParam(2), 0);
    EXPECT_EQ(item->GetEffectParam(18), 0);
}
}  // namespace
