// Hireling base values from a weight share and a level.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "base/records/ItemChildInfo.h"
#include "formula_para_guard.h"
#include "hireling_world.h"
#include "rules/data/LevelLookups.h"
#include "rules/data/formula/FormulaParamGlobals.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/schemas/CharacterTables.h"
#include "rules/data/schemas/NpcTables.h"
#include "rules/front/KVCore.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Housecarl.h"
#include "rules/functions/KVFunc_ScoreArithmetic.h"
#include "rules/items/KVItem.h"
#include "testing/base/table_load.h"
#include "testing/rules/type_tables.h"

namespace
{
TEST(HousecarlFormulas, BaseValuesTruncateAndNeverGoNegative)
{
    kvtest::FormulaParaGuard para;
    gFormulaParaSet.KV_Attrib_Housecarl_Normal.C1 = 1.0f;
    const struct
    {
        int value, divisor;
        float base;
        int phase;
        int plain, byExcel;
    } cases[] = {
        {25, 100, 103.0f, 4, 32, 64},  // 128 x 25 / 100 = 32; the square root of 4 doubles it
        {25, 100, 103.0f, 1, 32, 32},  // phase 1: the same
        {3, 7, 2.0f, 2, 2, 3},         // 15 / 7 = 2.14; x 1.414 = 3.03
        {10, 0, 5.0f, 4, 0, 0},        // no divisor
        {10, 20, -30.0f, 4, 0, 0},     // negative: 0
        {10, 20, 5.0f, -1, 7, 0},      // no square root of a negative phase
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(KV_GetHousecarlBaseValue(c.value, c.divisor, 1, c.base), c.plain) << c.value << "/" << c.divisor;
        EXPECT_EQ(KV_GetHousecarlBaseValueByExcel(c.value, c.divisor, 1, c.base, c.phase), c.byExcel)
            << c.value << "/" << c.divisor << " phase " << c.phase;
    }
    gFormulaParaSet.KV_Attrib_Housecarl_Normal.C1 = 1.5f;
    EXPECT_EQ(KV_GetHousecarlBaseValue(25, 100, 1, 103.0f), 48);
}

TEST(HousecarlFormulas, MaximaNeedNoManagerOrHost)
{
    kvtest::FormulaParaGuard para;
    ASSERT_EQ(CKVOperatorMng::m_pKVOperatorMng, nullptr);
    ASSERT_EQ(gpKVCmdCentral, nullptr);
    gFormulaParaSet.KV_Attrib_Housecral_HPMAX = {2.0f, 3.0f, 4.0f};
    gFormulaParaSet.KV_Attrib_Housecral_MPMAX = {0.5f, 1.0f, 2.0f};
    // (c x C3 + a x C2 x b + d) x C1
    EXPECT_FLOAT_EQ(KV_Attrib_Housecral_HPMAX(10, 1.5f, 5, 7.0f), (5 * 4 + 10 * 3 * 1.5f + 7) * 2);
    EXPECT_FLOAT_EQ(KV_Attrib_Housecral_MPMAX(10, 1.5f, 5, 7.0f), (5 * 2 + 10 * 1 * 1.5f + 7) * 0.5f);
    EXPECT_FLOAT_EQ(KV_Attrib_Housecarl_BaseValueEx(10, 1.5f, 5, 7.0f, 2.0f, 3.0f, 4.0f), 144.0f);
}

TEST(HousecarlFormulas, PointFormulasUseTheirSections)
{
    kvtest::FormulaParaGuard para;
    gFormulaParaSet.KV_Attrib_Housecarl_Normal.C1 = 2.0f;
    gFormulaParaSet.KV_Attrib_Housecarl_Addition.C1 = 0.5f;
    // 10 x 3 x 1.5 / 4 x 2 + 7 = 29.5 -> 29; the addend counts before truncation.
    EXPECT_EQ(KV_Attrib_Housecarl_GetBaseValue(10, 4, 3, 1.5f, 7), 29);
    EXPECT_EQ(KV_Attrib_Housecarl_GetBaseValue(10, 4, 3, 1.5f, -30), 0);
    EXPECT_EQ(KV_Attrib_Housecarl_GetBaseValue(10, 0, 3, 1.5f, 7), 0);
    // (3 x 1.5 + 10) x 10 / 4 x 0.5 = 18.125.
    EXPECT_EQ(KV_Attrib_Housecarl_Addition(10, 4, 3, 1.5f), 18);
    EXPECT_EQ(KV_Attrib_Housecarl_Addition(10, 0, 3, 1.5f), 0);
    // 3 x 1.5 x 10 / 4 = 11.25, no parameter.
    EXPECT_EQ(KV_Attrib_Housecarl_GetAddValue(10, 4, 3, 1.5f), 11);
    EXPECT_EQ(KV_Attrib_Housecarl_GetAddValue(-10, 4, 3, 1.5f), 0);

    gFormulaParaSet.KV_Attrib_Housecarl_PAttack.C1 = 0.2f;
    gFormulaParaSet.KV_Attrib_Housecral_PDefence.C1 = 0.5f;
    gFormulaParaSet.KV_Attrib_Housecral_MAttack.C1 = 1.0f;
    gFormulaParaSet.KV_Attrib_Housecral_MDefence.C1 = -1.0f;
    EXPECT_FLOAT_EQ(KV_Attrib_Housecarl_PAttack(10), 2.0f);
    EXPECT_FLOAT_EQ(KV_Attrib_Housecarl_PAttack(-5), 0.0f);
    EXPECT_FLOAT_EQ(KV_Attrib_Housecral_PDefence(10), 5.0f);
    EXPECT_FLOAT_EQ(KV_Attrib_Housecral_MAttack(7), 7.0f);
    EXPECT_FLOAT_EQ(KV_Attrib_Housecral_MDefence(7), 0.0f);

    // (level x growth x C2 + points x C3 + base) x C1, negatives kept.
    gFormulaParaSet.KV_Attrib_Housecral_Hit = {2.0f, 3.0f, 5.0f};
    gFormulaParaSet.KV_Attrib_Housecral_Hide_Hit = {1.0f, 1.0f, 1.0f};
    EXPECT_FLOAT_EQ(KV_Attrib_Housecral_Hit(10, 0.5f, 4, 1.0f), (10 * 0.5f * 3 + 4 * 5 + 1) * 2);
    EXPECT_FLOAT_EQ(KV_Attrib_Housecral_Hide_Hit(10, 0.5f, 4, -100.0f), -91.0f);
}

TEST(HousecarlFormulas, ScoreCurvesByEffectKind)
{
    kvtest::FormulaParaGuard para;
    const int primary = sFormulaParamenter_Score_Primary;
    sFormulaParamenter_Score_Primary = 30;
    gFormulaParaSet.KV_Score_Housecral_Sqrt = {4.0f, 1.0f};             // sqrt((n - 1) x 4)
    gFormulaParaSet.KV_Score_Housecral_Pow = {1.0f, 4.0f, 0.0f, 3.0f};  // below 30 sqrt(n - 4), from 30 atan(0)
    gFormulaParaSet.KV_Score_Housecral_Atan = {1.0f, 2.0f};             // atan(n) x 2
    const struct
    {
        int n, kind;
        double want;
    } cases[] = {
        {10, 44, 6.0 + 1.0},
        {10, 51, 7.0},
        {13, 48, 3.0 + 1.0},
        {29, 52, 5.0 + 1.0},
        {30, 49, 0.0 + 1.0},
        {1, 73, std::atan(1.0) * 2 + 1.0},
        {1, 92, std::atan(1.0) * 2 + 1.0},
        {10, 53, 0.0},
        {10, 0, 0.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(KV_Score_ArithmeticChose(1.0f, c.n, c.kind), c.want, 1e-5) << c.n << " kind " << c.kind;
    EXPECT_TRUE(std::isnan(KV_Score_ArithmeticSqrt(1.0f, 0))) << "a negative root is not guarded";
    sFormulaParamenter_Score_Primary = primary;
}

// Symbol rows: 900 with every band, 901 with bands 1-2 only, 902 with nothing.
class HousecarlTables : public ::testing::Test
{
protected:
    kvtest::FormulaParaGuard m_para;
    kvtest::ScopedTableLoad<CHousecarlSymbolSystem> m_symbols{
        g_HousecarlSymbolSystem, kvtest::TableRow(20, {{0, "900"},
                                                       {9, "31"},
                                                       {10, "32"},
                                                       {11, "33"},
                                                       {12, "34"},
                                                       {13, "35"},
                                                       {14, "41"},
                                                       {15, "42"},
                                                       {16, "43"},
                                                       {17, "44"},
                                                       {18, "45"},
                                                       {19, "40"}}) +
                                     kvtest::TableRow(20, {{0, "901"}, {14, "51"}, {15, "52"}, {19, "50"}}) +
                                     kvtest::TableRow(20, {{0, "902"}})};
    kvtest::ScopedTableLoad<CNpcTable> m_npcs{g_NpcTable, kvtest::TableRow(99, {{0, "900"}, {8, "777"}})};
};

TEST_F(HousecarlTables, SymbolEffectsByLevelBand)
{
    gFormulaParaSet.SummonLevelLimit = 200;
    const struct
    {
        int row, level;
        DWORD want;
    } cases[] = {
        {0, 0, 40},
        {0, -5, 40},
        {0, 1, 41},
        {0, 39, 41},
        {0, 40, 42},
        {0, 119, 43},
        {0, 120, 44},
        {0, 160, 45},
        {0, 1000, 45},
        {1, 150, 52},
        {1, 10, 51},
        {1, 0, 50},
        {2, 100, 0xFFFFFFFFu},
        {7, 100, 0xFFFFFFFFu},
        {-1, 100, 0xFFFFFFFFu},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KV_GetHousecarlEffectIDByLevel(c.row, c.level), c.want) << c.row << " level " << c.level;
    EXPECT_EQ(KV_GetHousecarlEffectIDByNPCID(901, 150), 52u);
    EXPECT_EQ(KV_GetHousecarlEffectIDByNPCID(999, 150), 0xFFFFFFFFu);
    gFormulaParaSet.SummonLevelLimit = 100;
    EXPECT_EQ(KV_GetHousecarlEffectIDByLevel(0, 40), 43u) << "40 x 5 / 100 = band 2";
}

TEST_F(HousecarlTables, ModelsByPhaseBand)
{
    const struct
    {
        int phase;
        DWORD want;
    } cases[] = {{0, 777}, {1, 777}, {2, 777}, {3, 31},  {5, 31}, {6, 32},
                 {11, 33}, {12, 34}, {14, 34}, {15, 35}, {99, 35}};
    for (const auto& c : cases) EXPECT_EQ(KV_GetHousecarlShapeIDByPhase(0, c.phase, 0), c.want) << c.phase;
    EXPECT_EQ(KV_GetHousecarlShapeIDByPhase(2, 6, 0), 0xFFFFFFFFu) << "no fallback";
    EXPECT_EQ(KV_GetHousecarlShapeIDByPhase(0, 1, 5), 0xFFFFFFFFu) << "no NPC row";
}

TEST(HousecarlFormulas, HirelingSharesOfTheBaseAttributes)
{
    kvtest::TypeTablesGuard types;
    CORE_Init();
    CKVPlayer person;
    person.SetInt(157, 30);  // strength, behind bonus 60
    ChangeHousecarlAttrib(&person, 60, 7, 1);
    EXPECT_EQ(person.GetInt(60), 7) << "factor 0: the bonus is the extra amount";
    person.GetHousecarlBonus(0).factor = 0.5f;
    ChangeHousecarlAttrib(&person, 60, 4, 1);  // extra 11: (30 + 11) x 0.5 + 11 = 31.5
    EXPECT_EQ(person.GetInt(60), 31);
    ChangeHousecarlAttrib(&person, 60, 4, 0);  // back to extra 7: (30 + 7) x 0.5 + 7 = 25.5
    EXPECT_EQ(person.GetInt(60), 25);
    EXPECT_FLOAT_EQ(person.GetHousecarlBonus(0).extra, 7.0f);
    person.SetInt(64, 9);
    ChangeHousecarlAttrib(&person, 64, 4, 1);
    EXPECT_EQ(person.GetInt(64), 0) << "another attribute is set to 0";
    ChangeHousecarlAttrib(nullptr, 60, 1, 1);
}

TEST(HousecarlFormulas, AnItemWithoutHirelingRecordGetsOne)
{
    CKVItem item;
    KV_InitHousecarlItemLevel(&item);
    ASSERT_NE(item.GetItemHirelInfo(), nullptr);
    EXPECT_EQ(item.GetItemHirelInfo()->symbolValue, 0xFFFFFFFFu);
    item.GetItemHirelInfo()->level = 7;
    KV_InitHousecarlItemLevel(&item);  // an existing record stays
    EXPECT_EQ(item.GetItemHirelInfo()->level, 7);
    KV_InitHousecarlItemLevel(nullptr);
}

// Hireling items 200003 (NPC 900: level 3, phase 1), 200004 (NPC 901: level 196, phase 4,
// no NPC bases) and 200005 (NPC 902: level 197), the first two with the figures a2..a5 = 10, 20, 30, 40 and base
// quality 100; experience rows for levels 1 to 3.
class HousecarlSetup : public ::testing::Test
{
protected:
    HousecarlSetup() { gFormulaParaSet.KV_Attrib_Housecral_MPMAX = {1.0f, 1.0f, 5.0f}; }

    // A record as the set-up writes it must hold these values for a quality Q.
    static void ExpectSetUp(const SKVItemHirelInfo& r, int npc, int level, int phase)
    {
        const float q = r.growth;
        EXPECT_GE(q, 101.0f);
        EXPECT_LE(q, 105.0f);
        EXPECT_EQ(r.symbolValue, static_cast<DWORD>(npc));
        EXPECT_EQ(r.level, level);
        EXPECT_EQ(r.phase, static_cast<DWORD>(phase));
        EXPECT_EQ(r.compoundCount, phase - 1);
        EXPECT_EQ(r.phaseAtSummon, 1.0f);
        const auto value = [&](int figure)
        {
            return static_cast<float>(phase == 1 ? KV_GetHousecarlBaseValue(figure, 100, level, q)
                                                 : KV_GetHousecarlBaseValueByExcel(figure, 100, level, q, phase));
        };
        // Words 28-31 in the order a2, a3, a5, a4, and their copy.
        EXPECT_EQ(r.strength, value(10));
        EXPECT_EQ(r.wisdom, value(20));
        EXPECT_EQ(r.constitution, value(40));
        EXPECT_EQ(r.agility, value(30));
        EXPECT_EQ(r.baseConstitution, value(40));
        EXPECT_EQ(r.baseAgility, value(30));
    }

    kvtest::HirelingWorld w;
    kvtest::ScopedTableLoad<CHousecarlSymbolSystem> m_symbols{
        g_HousecarlSymbolSystem,
        kvtest::TableRow(20, {{0, "900"}, {2, "10"}, {3, "20"}, {4, "30"}, {5, "40"}, {7, "1"}, {8, "100"}}) +
            kvtest::TableRow(20, {{0, "901"}, {2, "10"}, {3, "20"}, {4, "30"}, {5, "40"}, {7, "4"}, {8, "100"}}) +
            kvtest::TableRow(20, {{0, "902"}, {7, "2"}})};
    kvtest::ScopedTableLoad<CNpcTable> m_npcs{g_NpcTable,
                                              kvtest::TableRow(99, {{0, "900"}, {9, "3"}, {15, "100"}, {85, "50"}}) +
                                                  kvtest::TableRow(99, {{0, "901"}, {9, "196"}}) +
                                                  kvtest::TableRow(99, {{0, "902"}, {9, "197"}})};
    kvtest::ScopedTableLoad<CHousecarlExp> m_exp{g_HousecarlExp, "0\t1\n100\t2\n300\t3\n"};
};

TEST_F(HousecarlSetup, ARecordIsSetUpFromTheTablesOnce)
{
    CKVItem* item = w.world.Item(kvtest::kHirelingMain, w.player);
    KV_InitHousecarlItemLevel(item);
    ASSERT_NE(item->GetItemHirelInfo(), nullptr);
    const SKVItemHirelInfo r = *item->GetItemHirelInfo();
    ExpectSetUp(r, 900, 3, 1);
    EXPECT_EQ(r.exp, 300);                                             // row L - 1
    EXPECT_FLOAT_EQ(r.hp, 40 * 10.0f + 3 * 2.0f * r.growth + 100.0f);  // (a5 x C3 + L x C2 x Q + h) x C1
    EXPECT_FLOAT_EQ(r.mp, 20 * 5.0f + 3 * 1.0f * r.growth + 50.0f);    // with a3 and m

    // A record whose level is not 0 is never redone; one of level 0 keeps its other words.
    SKVItemHirelInfo kept = r;
    kept.level = 5;
    kept.exp = 1;
    item->SetItemHirelInfo(&kept);
    KV_InitHousecarlItemLevel(item);
    EXPECT_EQ(item->GetItemHirelInfo()->exp, 1);
    SKVItemHirelInfo fresh;
    fresh.state = 1;
    fresh.name[0] = u'W';
    CKVItem* other = w.world.Item(kvtest::kHirelingMaterial, w.player);
    other->SetItemHirelInfo(&fresh);
    KV_InitHousecarlItemLevel(other);
    ExpectSetUp(*other->GetItemHirelInfo(), 901, 196, 4);
    EXPECT_EQ(other->GetItemHirelInfo()->state, 1);
    EXPECT_EQ(other->GetItemHirelInfo()->name[0], u'W');
    EXPECT_EQ(other->GetItemHirelInfo()->exp, 0);  // no experience row 195
}

TEST_F(HousecarlSetup, TheClientFillsItsUpdateRecordAlone)
{
    CKVOperatorMng::m_pKVOperatorMng = nullptr;  // the client has neither manager nor host
    gpKVCmdCentral = nullptr;
    const auto word = [](const SSTOCUpdateItemChildInfo& info, int at, auto value)
    {
        std::memcpy(&value, &info.nHousecarl[at], sizeof(value));
        return value;
    };
    SSTOCUpdateItemChildInfo info;
    info.byExtra[1] = 9;
    info.nHousecarl[16] = 77;
    KV_InitHousecarAtClient(kvtest::kHirelingMain, info);
    EXPECT_EQ(info.byExtra[1], 0);
    EXPECT_EQ(info.nHousecarl[0], 1);
    const float hp = word(info, 1, 0.0f);
    EXPECT_EQ(word(info, 2, 0.0f), hp);
    EXPECT_GE(hp, 40 * 10.0f + 6 * 101.0f + 100.0f);
    EXPECT_LE(hp, 40 * 10.0f + 6 * 105.0f + 100.0f);
    EXPECT_EQ(word(info, 3, int64_t{0}), 0);
    EXPECT_EQ(word(info, 5, int64_t{0}), KVD_GetExpByLevelEx(4, 8));
    EXPECT_EQ(info.nHousecarl[9], 1);   // phase
    EXPECT_EQ(info.nHousecarl[10], 3);  // level
    EXPECT_EQ(info.nHousecarl[15], 0);
    EXPECT_EQ(info.nHousecarl[16], 77);  // past the hireling fields

    // Level 196: the next-level experience of 197 is written; 197 keeps what was there.
    SSTOCUpdateItemChildInfo high;
    const int64_t marker = 0x0102030405060708;
    std::memcpy(&high.nHousecarl[5], &marker, sizeof(marker));
    KV_InitHousecarAtClient(kvtest::kHirelingMaterial, high);
    EXPECT_EQ(word(high, 5, int64_t{0}), KVD_GetExpByLevelEx(197, 8));
    std::memcpy(&high.nHousecarl[5], &marker, sizeof(marker));
    KV_InitHousecarAtClient(kvtest::kHirelingResult, high);
    EXPECT_EQ(word(high, 5, int64_t{0}), marker);
    EXPECT_EQ(high.nHousecarl[10], 197);
}

TEST_F(HousecarlSetup, StarEffectsSwitchOnceEachWay)
{
    CKVItem* item = w.world.Item(kvtest::kHirelingMain, w.player);
    HoursecarlEffectToPlayer(w.player, item, 1);  // no hireling record: nothing
    EXPECT_EQ(item->GetHirelingEffectFlag(), 0);
    KV_InitHousecarlItemLevel(item);
    HoursecarlEffectToPlayer(nullptr, item, 1);
    EXPECT_EQ(item->GetHirelingEffectFlag(), 0);
    const struct
    {
        int on;
        int flag;
    } steps[] = {{1, 1}, {1, 1}, {0, 0}, {0, 0}, {2, 0}, {1, 1}};
    for (const auto& step : steps)
    {
        HoursecarlEffectToPlayer(w.player, item, step.on);
        EXPECT_EQ(item->GetHirelingEffectFlag(), step.flag) << step.on;
    }
}

TEST_F(HousecarlSetup, ThePotionRaisesOnlyASummonedHireling)
{
    SKVItemHirelInfo record;
    record.level = 3;
    record.exp = 999;
    CKVItem* item = w.Item(kvtest::kHirelingMain, 22, 0, &record);
    CKVPerson* hireling = w.world.Person(w.room, 900);
    hireling->SetBirthItemKVID(static_cast<DWORD>(item->ID()));
    w.player->AddHireling(static_cast<DWORD>(hireling->ID()), static_cast<DWORD>(item->ID()), 0, 0, 0);
    EXPECT_EQ(KV_Housecarl_ExpMedichion(nullptr, 0), 1);
    EXPECT_EQ(KV_Housecarl_ExpMedichion(w.player, 0), 1);  // not summoned
    EXPECT_EQ(item->GetItemHirelInfo()->exp, 999);
    record.state = 1;
    item->SetItemHirelInfo(&record);
    EXPECT_EQ(KV_Housecarl_ExpMedichion(w.player, 0), 0);
    EXPECT_EQ(item->GetItemHirelInfo()->level, 3);
    EXPECT_EQ(item->GetItemHirelInfo()->exp, KVD_GetExpByLevelEx(3, 8));
    EXPECT_EQ(KV_Housecarl_ExpMedichion(w.player, 2), 0);
    EXPECT_EQ(item->GetItemHirelInfo()->exp, KVD_GetExpByLevelEx(5, 8));
    EXPECT_EQ(item->GetItemHirelInfo()->level, 3) << "the level word is the hireling rules'";
}

TEST_F(HousecarlSetup, BornHirelingItemsGoIntoTheBag)
{
    gFormulaParaSet.MaxHirelingLevel = 300;
    const auto bagCount = [this]
    {
        int n = 0;
        for (POSITION pos = w.player->GetItemPanel(1)->GetHeadPosChild(); pos;)
        {
            w.player->GetItemPanel(1)->GetNextChild(pos);
            ++n;
        }
        return n;
    };
    for (int count : {0, 101})
    {
        BirthHireitemFun(w.player, kvtest::kHirelingMain, count, 1, 0, 5);
        EXPECT_EQ(bagCount(), 0) << count;
    }
    BirthHireitemFun(nullptr, kvtest::kHirelingMain, 1, 1, 0, 5);
    BirthHireitemFun(w.player, kvtest::kHirelingMain, 2, 1, 0, 5);
    ASSERT_EQ(bagCount(), 2);
    for (POSITION pos = w.player->GetItemPanel(1)->GetHeadPosChild(); pos;)
    {
        CKVItem* item = CKVOperatorMng::GetItemByID(w.player->GetItemPanel(1)->GetNextChild(pos));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetInt(98), 10);
        EXPECT_LE(item->GetInt(25), 1);
    }
}
}  // namespace
