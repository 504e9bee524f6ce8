// The rolls, washes, special compounds and compounds without a recipe over the compound panel.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "compound_world.h"
#include "rules/data/schemas/ForgeTables.h"
#include "testing/base/opera_log_records.h"
#include "testing/rules/rand_seed.h"
#include "testing/temp_dir.h"

namespace
{
using kvtest::CompoundWorld;
using kvtest::TableRow;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr int kEquip = 290001;

TEST(OperatorMngCompoundRolls, OddsTablesTakeOneDrawEach)
{
    CKVOperatorMng mng;
    struct Case
    {
        int table;  // 0 plain, 1 enchant book, 2 xuan-tian
        int odds;
        int roll;
        int expected;
    };
    const Case cases[] = {
        {0, 0, 10, 1}, {0, 0, 11, 0}, {0, 1, 20, 1},  {0, 1, 21, 0}, {0, 2, 40, 1}, {0, 2, 41, 0},
        {0, 3, 60, 1}, {0, 3, 61, 0}, {0, 4, 100, 1}, {1, 0, 8, 1},  {1, 0, 9, 0},  {1, 1, 12, 1},
        {1, 1, 13, 0}, {1, 2, 22, 1}, {1, 2, 23, 0},  {1, 3, 45, 1}, {1, 3, 46, 0}, {1, 4, 100, 1},
        {2, 0, 3, 1},  {2, 0, 4, 0},  {2, 1, 8, 1},   {2, 1, 9, 0},  {2, 2, 15, 1}, {2, 2, 16, 0},
        {2, 3, 40, 1}, {2, 3, 41, 0}, {2, 4, 75, 1},  {2, 4, 76, 0}, {0, -1, 1, 0}, {1, 5, 1, 0},
    };
    for (const Case& c : cases)
    {
        kvtest::SeedNextRand(kvtest::DrawFor(1, 100, c.roll));
        const int got = c.table == 0 ? mng.IsOddsItem(c.odds)
                                     : (c.table == 1 ? mng.IsOddsItemFMS(c.odds) : mng.IsOddsItemEx(c.odds));
        EXPECT_EQ(got, c.expected) << c.table << "/" << c.odds << "/" << c.roll;
    }
    // A class that never succeeds still takes its draw.
    ASSERT_TRUE(kvtest::SeedNextDraws(1, 100, 50, 1, 100, 1));
    EXPECT_EQ(mng.IsOddsItem(5), 0);
    EXPECT_EQ(mng.IsOddsItem(0), 1);
}

TEST(OperatorMngCompoundRolls, WashReRollOfAnEmptySlotChangesNothing)
{
    CompoundWorld w;
    CKVItem* item = w.world.Item(kEquip);
    item->SetInt(66, 0x30000);
    EXPECT_EQ(w.mng->UpdateItem(item, 3, 0), 0);
    EXPECT_EQ(item->GetInt(66), 0x30000);
    EXPECT_EQ(item->GetItemEffect(19), nullptr);
    EXPECT_EQ(w.mng->UpdateItem(item, 7, 0), 0);
    EXPECT_EQ(w.mng->UpdateItem(nullptr, 0, 0), 0);
    EXPECT_EQ(w.mng->UpdateItem(nullptr), 0);
    EXPECT_EQ(w.mng->UpdateItemAllEffect(item, -1), 0);
}

TEST(OperatorMngCompoundRolls, CopySubEffectToEquipTakesEightAndReportsTheRest)
{
    CompoundWorld w;
    CKVItem* item = w.world.Item(kEquip);
    for (int slot = 0; slot < 10; ++slot)
    {
        SKVSubEffect effect;
        effect.nEffectID = 100 + slot;
        item->SetItemEffect(slot * 3, &effect);
    }
    item->SetEffectRandSeed(6, -9);
    w.mng->CopySubEffectToEquip(item);
    EXPECT_EQ(int32_t{w.mng->m_SubEffectCopy.Effect[0].nEffectID}, 100);
    EXPECT_EQ(int32_t{w.mng->m_SubEffectCopy.Effect[7].nEffectID}, 107);
    EXPECT_EQ(w.mng->m_SubEffectCopy.cSeed[6], -9);
    int reported = 0;
    for (const std::string& text : w.log.Texts()) reported += text.find("名将附加属性超过8条.") != std::string::npos;
    EXPECT_EQ(reported, 2);
}

TEST(OperatorMngCompoundWashes, UnwashableGroupItemsStopTheCompound)
{
    struct Case
    {
        int group;
        int result;
    };
    const Case cases[] = {{431707, 0}, {431662, 0}, {495000, -90}};
    for (const Case& c : cases)
    {
        CompoundWorld w;
        w.Lay(c.group)->SetInt(80, 1);  // a group item
        w.Lay(420031);                  // a plain wash material
        EXPECT_EQ(w.Compound(), c.result) << c.group;
        EXPECT_THAT(w.Panel(), ElementsAre(c.group, 420031));
        EXPECT_THAT(w.Codes(), IsEmpty());
    }
}

TEST(OperatorMngCompoundSpecial, DealTypeAndBindForTrade)
{
    CompoundWorld w;
    DWORD special = 0xFFFFFFFFu;
    EXPECT_EQ(w.mng->CheckDelItemDealType(nullptr, special), 2);
    EXPECT_EQ(w.mng->CheckDelItemDealType(w.player, special), 0) << "empty panel";
    w.Lay(443441);
    w.Lay(440001)->SetInt(98, 6);
    w.Lay(440002)->SetInt(98, 3);
    w.Lay(443512);
    EXPECT_EQ(w.mng->CheckDelItemDealType(w.player, special), 6);
    EXPECT_EQ(special, 443512u);

    CompoundWorld v;
    v.Lay(440001);
    EXPECT_EQ(v.mng->CheckDelItemDealType(v.player, special), 4);

    // 443588 with one unbound item binds it for trade; a bound one (bit 2) is refused.
    CompoundWorld t;
    CKVItem* target = t.Lay(440001);
    t.Lay(443588);
    EXPECT_EQ(t.Compound(1), 1);
    EXPECT_EQ(t.Compound(), 1);
    EXPECT_EQ(target->GetCollEquid(), 4);
    EXPECT_THAT(t.Panel(), ElementsAre(440001));
    EXPECT_THAT(t.Codes(), ElementsAre(1));
    CompoundWorld u;
    u.Lay(440001)->SetInt(98, 4);
    u.Lay(443588);
    EXPECT_EQ(u.mng->DealBindForTrade(u.player, 0), 0);
}

class OperatorMngCompoundForgeTest : public testing::Test
{
protected:
    CompoundWorld w;
    // Materials: 423300 optimiser (kind 3), 440010 fusion base (kind 0, level 5, odds 0),
    // 440011 second material (kind 1).
    kvtest::ScopedTableLoad<CForgeMaterialTable> m_materials{
        g_ForgeMaterialTable, TableRow(7, {{0, "423300"}, {1, "-1"}, {2, "3"}, {3, "1"}, {4, "1"}, {6, "0"}}) +
                                  TableRow(7, {{0, "440010"}, {1, "5"}, {2, "0"}, {3, "1"}, {4, "1"}, {6, "0"}}) +
                                  TableRow(7, {{0, "440011"}, {1, "-1"}, {2, "1"}, {3, "1"}, {4, "0"}, {6, "0"}})};
    kvtest::ScopedTableLoad<CForgeSmithingTable> m_smithing{
        g_ForgeSmithingTable, TableRow(4, {{0, "440020"}, {1, "5"}, {2, "-1"}, {3, "7"}})};
};

TEST_F(OperatorMngCompoundForgeTest, ClassificationCodes)
{
    struct Case
    {
        std::vector<int> laid;
        int code;
        int preview;
    };
    const Case cases[] = {
        {{kEquip}, 52, -888},         {{kEquip, kEquip + 1}, 49, -888},
        {{440579, 440579}, 47, -889}, {{421026, 421027}, 47, -889},
        {{440010}, 54, -888},         {{440011}, 53, -888},
        {{440012}, 44, -888},
    };
    for (const Case& c : cases)
    {
        CompoundWorld world;
        for (int id : c.laid) world.Lay(id);
        EXPECT_EQ(world.Compound(1), c.preview) << c.code;
        EXPECT_EQ(world.Compound(), 1);
        EXPECT_THAT(world.Codes(), ElementsAre(c.code));
        EXPECT_EQ(world.Panel().size(), c.laid.size()) << "a refusal keeps every item";
    }
}

TEST_F(OperatorMngCompoundForgeTest, OptimisationNeedsAFullyRepairedEquipment)
{
    CKVItem* equip = w.Lay(kEquip);
    w.Lay(423300);
    equip->SetInt(26, 1000);
    equip->SetInt(25, 900);
    EXPECT_EQ(w.Compound(), 1);
    EXPECT_THAT(w.Codes(), ElementsAre(55));
    EXPECT_EQ(equip->GetInt(25), 900);
    equip->SetInt(25, 999);  // the same hundred
    EXPECT_EQ(w.Compound(1), 1);
}

TEST_F(OperatorMngCompoundForgeTest, OptimisationByItsConditionAndFailureHalvesTheWear)
{
    struct Case
    {
        float c1;  // condition (C1 - C2 / (n + C3)) x n + 0.5 with C2 = 0, n = 1
        int code;
        int wear;
        int count;
    };
    const Case cases[] = {{0.0f, 2, 1000, 2}, {10.0f, 22, 500, 1}};
    for (const Case& c : cases)
    {
        CompoundWorld world;
        gFormulaParaSet.KVF_Attrib_Calc_ItemOptimizeCondition = {c.c1, 0.0f, 1.0f};
        gFormulaParaSet.CompoundExplodeRate = 0.0f;
        CKVItem* equip = world.Lay(kEquip);
        equip->SetInt(26, 1000);
        equip->SetInt(25, 1000);
        equip->SetInt(47, 1);
        world.Lay(423300);
        EXPECT_EQ(world.Compound(), 1);
        EXPECT_THAT(world.Codes(), ElementsAre(c.code)) << c.c1;
        EXPECT_EQ(equip->GetInt(25), c.wear);
        EXPECT_EQ(equip->GetInt(47), c.count);
        EXPECT_THAT(world.Panel(), ElementsAre(kEquip)) << "the material goes either way";
    }
}

TEST_F(OperatorMngCompoundForgeTest, AFailedFusionWithoutSkillAnswersPlainFailure)
{
    gFormulaParaSet.CompoundExplodeRate = 1.0f;
    for (DWORD skill : {0xFFFFFFFFu, 12345u})
    {
        CompoundWorld world;
        gFormulaParaSet.CompoundExplodeRate = 1.0f;
        gFormulaParaSet.CompoundExplodeSkillID = skill;
        world.Lay(440010)->SetInt(18, 7);
        world.Lay(440011);
        EXPECT_EQ(world.Compound(1), 1);
        EXPECT_EQ(world.Compound(), 1);
        EXPECT_THAT(world.Codes(), ElementsAre(21));
        EXPECT_TRUE(world.host.Sent(1085).empty());
        EXPECT_THAT(world.Panel(), ElementsAre(440011)) << "only what a failure consumes goes";
    }
}
}  // namespace

namespace
{
TEST(OperatorMngCompoundWashes, AFailedWashConsumesTheMaterialAndLogsIt)
{
    CompoundWorld w;
    kvtest::TempDir dir;
    ASSERT_EQ(kvtest::StartOperaLogFile(dir), 1);
    CKVItem* equip = w.Lay(kEquip);
    equip->SetInt(80, 3);  // additional effects at position 0
    w.Lay(420031);         // position 0; without a material row its odds class is -1
    EXPECT_EQ(w.Compound(1), 1) << "a workable wash";
    EXPECT_THAT(w.Panel(), ElementsAre(kEquip, 420031));
    EXPECT_EQ(w.Compound(), 1);
    EXPECT_THAT(w.Panel(), ElementsAre(kEquip));
    EXPECT_THAT(w.Codes(), ElementsAre(21));
    std::vector<int> types;
    std::string washText;
    for (const auto& record : kvtest::ReadOperaLogFile(dir))
    {
        types.push_back(record.type);
        if (record.type == 10056) washText = record.text;
    }
    EXPECT_THAT(types, ElementsAre(10053, 10056));
    EXPECT_EQ(washText.rfind("失败-使用前：, 使用后：", 0), 0u) << washText;
}

TEST(OperatorMngCompoundSpecial, AnUpgradeWhoseProductCannotBeMadeKeepsEveryInput)
{
    CompoundWorld w;
    SSpecialItemCombine recipe;
    recipe.dwID = 20000;
    std::fill(std::begin(recipe.dwItems), std::end(recipe.dwItems), 0xFFFFFFFFu);
    recipe.dwItems[0] = 290001;
    recipe.dwItems[1] = 423107;  // a famous-general material
    w.mng->m_SpecialItemCombineList.push_back(recipe);
    w.Lay(423107);
    w.Lay(kEquip);
    EXPECT_EQ(w.Compound(1), 1);
    EXPECT_EQ(w.Compound(), -7);
    EXPECT_THAT(w.Panel(), ElementsAre(423107, kEquip));
    EXPECT_THAT(w.Codes(), IsEmpty()) << "no success is reported";
}
}  // namespace

namespace
{
TEST(OperatorMngCompoundSpecial, AColourZeroUpgradeRaisesTheHeroStarAndKeepsTheEquipment)
{
    constexpr int kHeroEquip = 283133;  // hero-star equipment of colour 0
    for (int star : {29, 30})
    {
        CompoundWorld w;
        SSpecialItemCombine recipe;
        recipe.dwID = 20000;
        std::fill(std::begin(recipe.dwItems), std::end(recipe.dwItems), 0xFFFFFFFFu);
        recipe.dwItems[0] = kHeroEquip;
        recipe.dwItems[1] = 423123;  // hero-star check
        recipe.dwItems[2] = 423142;  // tycoon material: its grade asks the player's hook
        w.mng->m_SpecialItemCombineList.push_back(recipe);
        CKVItem* equip = w.Lay(kHeroEquip);
        equip->SetHeroStar(static_cast<unsigned char>(star));
        w.Lay(423142);
        w.Lay(423123);
        EXPECT_EQ(w.Compound(), 1);
        EXPECT_EQ(equip->GetHeroStar(), 30) << star;
        EXPECT_THAT(w.Panel(), ElementsAre(kHeroEquip));
        EXPECT_THAT(w.Codes(), ElementsAre(21));
    }
}
}  // namespace

namespace
{
TEST(OperatorMngCompoundSpecial, TwoFamousGeneralMaterialsWithoutEffectsEmptyThePanelSilently)
{
    CompoundWorld w;
    SSpecialItemCombine recipe;
    recipe.dwID = 20000;
    std::fill(std::begin(recipe.dwItems), std::end(recipe.dwItems), 0xFFFFFFFFu);
    recipe.dwItems[0] = 290001;
    recipe.dwItems[1] = 423107;
    recipe.dwItems[2] = 423108;
    w.mng->m_SpecialItemCombineList.push_back(recipe);
    w.Lay(423107);
    w.Lay(423108);
    w.Lay(kEquip);
    EXPECT_EQ(w.Compound(), -1);
    EXPECT_THAT(w.Panel(), IsEmpty());
    EXPECT_THAT(w.Codes(), IsEmpty());
    EXPECT_EQ(w.LostLines().size(), 3u);
}
}  // namespace
