// Effects that act on items: which effect a target item takes, what each effect type does to
// it, and applying a gem's, stone's or scroll's effects by code.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "formula_para_guard.h"
#include "rules/data/items/ItemCreation.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/front/KVCore.h"
#include "rules/functions/KVFunc_Factory.h"
#include "rules/items/KVItemMng.h"
#include "rules/items/SubEffectNewMng.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/table_load.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"

namespace
{
constexpr int kEffectItemCols = 93;

// A fixed-value effect of the type: its value is `value`.
SKVSubEffect Fixed(int type, int value, int effectID = 7)
{
    SKVSubEffect effect;
    effect.nEffectID = effectID;
    effect.nEffectType = type;
    effect.nValueKind = -1;
    effect.nParam = value;
    return effect;
}

// A weapon of the equipment table (strength 30, one socket of three, wear 400) with a
// special-effect slot for strength, sockets and the wear bonus.
class ItemEffectTest : public testing::Test
{
protected:
    ItemEffectTest()
        : m_equip(g_EquipTable,
                  kvtest::TableRow(kEffectItemCols, {{1, "200001"}, {6, "30"}, {16, "1"}, {18, "400"}, {22, "2"}}))
    {
        CORE_Init();
        m_weapon = m_world.List(CreateItemFromTable(200001, CREATE_ITEM_PLAIN, 0, 0, 0));
        m_weapon->SetInt(49, ITEM_SPECIAL_EFFECT_STRENGTH);
        m_weapon->SetInt(51, ITEM_SPECIAL_EFFECT_SOCKETS);
        m_weapon->SetInt(53, ITEM_SPECIAL_EFFECT_WEAR_MAX);
    }
    // A source item of the Excel ID holding the effects in the slots, flagged.
    CKVItem* Source(int excelID, const std::vector<std::pair<int, SKVSubEffect>>& effects)
    {
        CKVItem* item = m_world.Item(excelID);
        for (const auto& [slot, effect] : effects)
        {
            item->SetItemEffect(slot, &effect);
            item->SetSubEffectFlags(slot, 1);
        }
        return item;
    }

    kvtest::TypeTablesGuard m_types;
    kvtest::ErrorLogCapture m_log;
    kvtest::FormulaParaGuard m_para;
    kvtest::ScopedTableLoad<CItemAttribTable> m_equip;
    kvtest::TestWorld m_world;
    CKVSubEffectNewMng& m_mng = *CKVSubEffectNewMng::m_pSubEffectNewMng;
    CKVItem* m_weapon = nullptr;
};

TEST_F(ItemEffectTest, WhichEffectsATargetItemTakes)
{
    m_weapon->SetInt(10, 30);
    m_weapon->SetInt(25, 250);
    m_weapon->SetInt(26, 400);
    m_weapon->SetInt(73, 400);
    m_weapon->SetInt(23, 3);                // at the limit of three sockets
    CKVItem* plain = m_world.Item(440001);  // no special slots, no socket limit
    plain->SetInt(10, 5);
    for (int j = 0; j < 8; ++j) plain->SetInt(49 + 2 * j, -1);
    plain->SetInt(55, ITEM_SPECIAL_EFFECT_SOCKETS);
    CKVItem* worn = m_world.Item(200001);
    for (int j = 0; j < 8; ++j) worn->SetInt(49 + 2 * j, j < 6 ? j : -1);
    worn->SetInt(25, 401);
    worn->SetInt(26, 450);  // client wear 5 = 5
    worn->SetInt(73, 450);
    const struct
    {
        CKVItem* target;
        int type;
        int self;
        int result;
        int errorType;
        int reason;
    } cases[] = {
        {m_weapon, 5, 0, 1, 0, 0},    // changes no item
        {m_weapon, 11, 1, 0, -4, 0},  // with self only 22
        {m_weapon, 22, 0, 0, -5, 0},  // without self never 22
        {m_weapon, 11, 0, 1, 0, 0},   //
        {m_weapon, 12, 0, 0, 12, 2},  // no intelligence slot
        {worn, 11, 0, 0, 11, 1},      // no strength requirement left
        {m_weapon, 20, 0, 1, 0, 0},   //
        {worn, 20, 0, 0, 20, 1},      // client wear full
        {m_weapon, 22, 1, 1, 0, 0},   //
        {plain, 22, 1, 0, 22, 2},     //
        {worn, 26, 0, 0, 26, 1},      // 26 at 73
        {m_weapon, 27, 0, 0, 27, 1},  // sockets at the limit
        {plain, 27, 0, 0, 27, 2},     // no limit
        {m_weapon, 28, 0, 0, 28, 1},  // nothing inlaid
        {m_weapon, 21, 0, 1, 0, 0},   //
        {m_weapon, 178, 0, 1, 0, 0},  //
    };
    for (const auto& c : cases)
    {
        int errorType = 0;
        int reason = 0;
        const SKVSubEffect effect = Fixed(c.type, 1);
        EXPECT_EQ(m_mng.IsCanUseItemEffect(c.target, &effect, c.self, errorType, reason), c.result) << c.type;
        EXPECT_EQ(errorType, c.errorType) << c.type << " " << c.self;
        EXPECT_EQ(reason, c.reason) << c.type << " " << c.self;
    }
    m_weapon->SetInt(23, 2);
    m_world.Item(430001, m_weapon)->SetInt(3, 430001);
    m_weapon->SetInt(96, 1);
    for (int type : {27, 28})
    {
        int errorType = 0;
        int reason = 0;
        const SKVSubEffect effect = Fixed(type, 1);
        EXPECT_EQ(m_mng.IsCanUseItemEffect(m_weapon, &effect, 0, errorType, reason), 1) << type;
    }
    int errorType = 0;
    int reason = 0;
    const SKVSubEffect effect = Fixed(11, 1);
    EXPECT_EQ(m_mng.IsCanUseItemEffect(nullptr, &effect, 0, errorType, reason), 0);
    EXPECT_EQ(errorType, -2);
    errorType = 0;
    EXPECT_EQ(m_mng.IsCanUseItemEffect(m_weapon, nullptr, 0, errorType, reason), 0);
    EXPECT_EQ(errorType, -2);
    errorType = 0;
    EXPECT_EQ(m_mng.IsCanUseItemEffect(m_world.Person(), &effect, 0, errorType, reason), 0);
    EXPECT_EQ(errorType, -2);
}

TEST_F(ItemEffectTest, WhatEachEffectTypeDoesToTheItem)
{
    gFormulaParaSet.KVF_Attrib_Calc_ItemOptimizeAddition.C1 = 7.0f;
    gFormulaParaSet.KVF_Attrib_Calc_ItemOptimizeAddition.C2 = 0.0f;
    m_weapon->SetInt(25, 380);
    m_weapon->SetInt(46, 2);
    for (int p = 0; p < 8; ++p) m_weapon->SetInt(81 + 2 * p, 10);
    const auto use = [&](int type, int value, int self = 0, int negate = 0)
    {
        SKVSubEffect effect = Fixed(type, value);
        return m_mng.UseItemEffect(m_weapon, 3, &effect, self, negate);
    };
    EXPECT_EQ(use(11, 5), 1);
    EXPECT_EQ(m_weapon->GetInt(10), 35);
    EXPECT_EQ(use(11, 5, 0, 1), 1);  // negated
    EXPECT_EQ(m_weapon->GetInt(10), 30);
    EXPECT_EQ(use(27, 1), 1);
    EXPECT_EQ(m_weapon->GetInt(23), 2);
    EXPECT_EQ(use(22, 50, 1), 1);
    EXPECT_EQ(m_weapon->GetInt(74), 50);
    EXPECT_EQ(use(20, 60), 1);
    EXPECT_EQ(m_weapon->GetInt(25), 400);  // never above attribute 26
    EXPECT_EQ(use(21, 3), 1);
    EXPECT_EQ(m_weapon->GetInt(46), 9);
    EXPECT_EQ(use(23, 3), 1);
    EXPECT_EQ(use(24, 2), 1);
    EXPECT_EQ(use(25, 1), 1);
    std::vector<int> odds;
    for (int p = 0; p < 8; ++p) odds.push_back(m_weapon->GetInt(81 + 2 * p));
    EXPECT_THAT(odds, testing::ElementsAre(16, 16, 16, 13, 11, 11, 11, 11));
    EXPECT_EQ(use(28, 1), 1);
    EXPECT_EQ(m_weapon->IsCanDeductGem(), 1);
    m_weapon->SetFloat(72, 0.5f);
    EXPECT_EQ(use(26, -1), 1);
    EXPECT_FLOAT_EQ(m_weapon->GetFloat(72), 0.0f);  // held at 0
    EXPECT_EQ(use(11, 5, 1), 0);                    // not the self type
    EXPECT_EQ(use(22, 5, 0), 0);
    EXPECT_EQ(m_weapon->GetInt(10), 30);
}

TEST_F(ItemEffectTest, TheValueIsRecomputedWithTheTargetsHeroStars)
{
    // Effect ID 90 in slot 16 gains 2.25 a star: 10 + 4 x 2.25 = 19 wear.
    m_weapon->SetInt(26, 400);
    for (unsigned char stars : {0, 4})
    {
        m_weapon->SetHeroStar(stars);
        m_weapon->SetInt(25, 100);
        SKVSubEffect effect = Fixed(20, 10, 90);
        effect.fValue = 77.0f;  // replaced
        EXPECT_EQ(m_mng.UseItemEffect(m_weapon, 16, &effect, 0, 0), 1);
        EXPECT_EQ(m_weapon->GetInt(25), stars ? 119 : 110) << int(stars);
    }
}

TEST_F(ItemEffectTest, FullRepairNeedsRepairableWornEquipment)
{
    // Wear maximum 300 (400 less 100); a repair pays 150 / 400 of the intensity, and the lower
    // intensity lowers the base maximum to 400 / 2 x 1.625 = 325, so the wear ends at 225.
    const struct
    {
        int rule41;
        float intensity;
        int wear;
        int wearAfter;
        float intensityAfter;
    } cases[] = {
        {0, 2.0f, 150, 225, 1.625f},
        {1, 2.0f, 150, 150, 2.0f},  // not repairable
        {0, 0.4f, 150, 150, 0.4f},  // below the minimum intensity (2 x 0.25)
        {0, 2.0f, 201, 201, 2.0f},  // the client sees it full already (3 of 3)
    };
    gFormulaParaSet.MinNpcRepairIntensityRate = 0.25f;
    for (const auto& c : cases)
    {
        m_weapon->SetInt(41, c.rule41);
        m_weapon->SetFloat(76, 2.0f);
        m_weapon->SetFloat(72, c.intensity);
        m_weapon->SetInt(26, 400);
        m_weapon->SetInt(74, -100);
        m_weapon->SetInt(73, 400);
        m_weapon->SetInt(25, c.wear);
        SKVSubEffect effect = Fixed(178, 1);
        EXPECT_EQ(m_mng.UseItemEffect(m_weapon, 0, &effect, 0, 0), 1);
        EXPECT_EQ(m_weapon->GetInt(25), c.wearAfter) << c.rule41 << " " << c.wear;
        EXPECT_FLOAT_EQ(m_weapon->GetFloat(72), c.intensityAfter) << c.rule41 << " " << c.wear;
    }
}

TEST_F(ItemEffectTest, SourcesApplyTheirEffectsByCode)
{
    // A gem with strength in slot 1, a wear bonus in slot 2 and a single-use record in slot 3.
    CKVItem* gem = Source(430002, {{1, Fixed(11, 4)}, {2, Fixed(22, 30)}, {3, Fixed(11, 100, 41)}});
    SKVSubEffect missing = Fixed(11, 9, -1);
    gem->SetItemEffect(4, &missing);
    gem->SetSubEffectFlags(4, 1);

    EXPECT_EQ(m_mng.AddItemEffectToItem(m_weapon, gem, 0, 1), 1);  // another item: self 0
    EXPECT_EQ(m_weapon->GetInt(10), 34);
    EXPECT_EQ(m_weapon->GetInt(74), 0);
    EXPECT_EQ(m_mng.AddItemEffectToItem(m_weapon, gem, 1, 1), 1);  // only the single-use record
    EXPECT_EQ(m_weapon->GetInt(10), 134);
    EXPECT_EQ(m_mng.AddItemEffectToItem(m_weapon, gem, 0, 202), 1);  // slot 2, self
    EXPECT_EQ(m_weapon->GetInt(74), 30);
    EXPECT_EQ(m_mng.AddItemEffectToItem(m_weapon, gem, 0, 203), 1);  // slot 2, self, negated
    EXPECT_EQ(m_weapon->GetInt(74), 0);
    EXPECT_EQ(m_mng.AddItemEffectToItem(m_weapon, gem, 0, 102), 1);  // slot 1 has no self type
    EXPECT_EQ(m_weapon->GetInt(10), 134);

    // The item as its own source with code 1 applies only its type-22 records.
    CKVItem* self = Source(200001, {{0, Fixed(22, 20)}, {1, Fixed(11, 3)}});
    for (int j = 0; j < 8; ++j) self->SetInt(49 + 2 * j, j == 0 ? ITEM_SPECIAL_EFFECT_WEAR_MAX : -1);
    self->SetInt(49 + 2, ITEM_SPECIAL_EFFECT_STRENGTH);
    EXPECT_EQ(m_mng.AddItemEffectToItem(self, self, 0, 1), 1);
    EXPECT_EQ(self->GetInt(74), 20);
    EXPECT_EQ(self->GetInt(10), 0);

    // A gem of two or more attributes offers all its slots whatever the code selects; a rune
    // offers every record, the single-use one too.
    CKVItem* multi = Source(431642, {{0, Fixed(22, 5)}, {1, Fixed(22, 6)}});
    m_weapon->SetInt(54, 0);
    m_weapon->SetSpecialEffectFlags(2, 0);
    EXPECT_EQ(m_mng.AddItemEffectToItem(m_weapon, multi, 0, 2), 1);
    EXPECT_EQ(m_weapon->GetInt(74), 11);
    CKVItem* rune = Source(431551, {{0, Fixed(11, 2)}, {5, Fixed(11, 10, 41)}});
    EXPECT_EQ(m_mng.AddItemEffectToItem(m_weapon, rune, 0, 0), 1);
    EXPECT_EQ(m_weapon->GetInt(10), 146);

    EXPECT_EQ(m_mng.AddItemEffectToItem(m_weapon, m_world.Person(), 0, 1), 0);
    EXPECT_EQ(m_mng.AddItemEffectToItem(nullptr, gem, 0, 1), 0);
}

TEST_F(ItemEffectTest, CheckingASourceSkipsItsSingleUseRecord)
{
    m_weapon->SetInt(23, 3);  // no room for a socket
    SKVSubEffect socket = Fixed(27, 1, 41);
    CKVItem* stone = Source(430003, {{0, socket}});
    int errorType = 0;
    int reason = 0;
    EXPECT_EQ(m_mng.IsCanAddItemEffectToItem(m_weapon, stone, errorType, reason), 1);
    socket.nEffectID = 8;
    stone->SetItemEffect(1, &socket);
    stone->SetSubEffectFlags(1, 1);
    EXPECT_EQ(m_mng.IsCanAddItemEffectToItem(m_weapon, stone, errorType, reason), 0);
    EXPECT_EQ(errorType, 27);
    EXPECT_EQ(reason, 1);
    stone->SetSubEffectFlags(1, 0);  // unflagged records are not looked at
    EXPECT_EQ(m_mng.IsCanAddItemEffectToItem(m_weapon, stone, errorType, reason), 1);
    errorType = 0;
    EXPECT_EQ(m_mng.IsCanAddItemEffectToItem(m_weapon, nullptr, errorType, reason), 0);
    EXPECT_EQ(errorType, -2);
}
}  // namespace
