// Improving hireling items: compounding, red compounding, scoring and awakening.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <utility>

#include "hireling_world.h"
#include "rules/data/formula/FormulaParamGlobals.h"
#include "rules/front/hirelings/HirelingCompound.h"
#include "rules/front/hirelings/HirelingItem.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_HousecarlCompound.h"
#include "rules/items/ChildItems.h"
#include "testing/rules/rand_seed.h"

namespace
{
// Puts the hireling values of the compounding rules back after a test.
class HirelingCompoundGlobals
{
public:
    HirelingCompoundGlobals()
        : m_flag(sFormulaParamenter_HC_MixHireFlag), m_levelLimit(sFormulaParamenter_HC_LevelLimitOfCom)
    {
        std::memcpy(m_arrays[0], sFormulaParamenter_HC_StarLevel, sizeof(m_arrays[0]));
        std::memcpy(m_arrays[1], sFormulaParamenter_HC_MatchingLimit, sizeof(m_arrays[0]));
        std::memcpy(m_arrays[2], sFormulaParamenter_HC_ScoreLimit, sizeof(m_arrays[0]));
        std::memcpy(m_arrays[3], sFormulaParamenter_HC_MainLevel, sizeof(m_arrays[0]));
        std::memcpy(m_arrays[4], sFormulaParamenter_HC_FitLevel, sizeof(m_arrays[0]));
    }
    ~HirelingCompoundGlobals()
    {
        sFormulaParamenter_HC_MixHireFlag = m_flag;
        sFormulaParamenter_HC_LevelLimitOfCom = m_levelLimit;
        std::memcpy(sFormulaParamenter_HC_StarLevel, m_arrays[0], sizeof(m_arrays[0]));
        std::memcpy(sFormulaParamenter_HC_MatchingLimit, m_arrays[1], sizeof(m_arrays[0]));
        std::memcpy(sFormulaParamenter_HC_ScoreLimit, m_arrays[2], sizeof(m_arrays[0]));
        std::memcpy(sFormulaParamenter_HC_MainLevel, m_arrays[3], sizeof(m_arrays[0]));
        std::memcpy(sFormulaParamenter_HC_FitLevel, m_arrays[4], sizeof(m_arrays[0]));
    }
    HirelingCompoundGlobals(const HirelingCompoundGlobals&) = delete;
    HirelingCompoundGlobals& operator=(const HirelingCompoundGlobals&) = delete;

private:
    int32_t m_flag;
    int32_t m_levelLimit;
    int32_t m_arrays[5][5];
};

class HirelingCompoundTest : public ::testing::Test
{
protected:
    HirelingCompoundGlobals m_globals;
    kvtest::HirelingWorld w;
    kvtest::ScopedTableLoad<CHCCompound> m_recipes{
        g_HCCompound, kvtest::TableRow(4, {{0, "200003"}, {1, "200004"}, {2, "200005"}, {3, "423106"}}) +
                          kvtest::TableRow(4, {{0, "200004"}, {1, "200004"}, {2, "299999"}, {3, "423106"}})};
    // The start-up hands the table's rows to the operator manager's list.
    int m_filled = w.mng.FillHCCompoundList(&g_HCCompound);

    static SKVItemHirelInfo Record(DWORD phase, int level)
    {
        SKVItemHirelInfo r;
        r.phase = phase;
        r.compoundCount = static_cast<int>(phase) - 1;
        r.level = level;
        r.strength = r.wisdom = r.constitution = r.agility = 100.0f;
        r.baseStrength = r.baseWisdom = r.baseConstitution = r.baseAgility = 50.0f;
        return r;
    }
    CKVItem* Main(const SKVItemHirelInfo& r) { return w.Item(kvtest::kHirelingMain, 22, 0, &r); }
    CKVItem* Material(const SKVItemHirelInfo& r) { return w.Item(kvtest::kHirelingMaterial, 22, 3, &r); }
    CKVItem* Slot(int slot) { return CKVOperatorMng::GetItemByPanelPos(w.player, 22, slot, 0); }
    // The first item of the hireling panel of that Excel ID.
    CKVItem* Made(int excelID)
    {
        for (int id : PanelChildIDs(w.player, 22))
            if (CKVItem* item = CKVOperatorMng::GetItemByID(id); item && item->GetInt(3) == excelID) return item;
        return nullptr;
    }
    static void SetEffect(CKVItem* item, int slot, int type)
    {
        SKVSubEffect e;
        e.nEffectID = 100 + slot;
        e.nEffectType = type;
        e.nValueKind = -1;
        e.nParam = 4;
        item->SetItemEffect(slot, &e);
    }
};

TEST_F(HirelingCompoundTest, DrawWindowsFitAndTiers)
{
    SKVItemHirelInfo r = Record(7, 70);
    CKVItem* main = Main(r);
    CKVItem* material = Material(Record(2, 1));
    for (const auto& [draw, ok] : {std::pair{52, 0}, std::pair{53, 1}, std::pair{85, 1}, std::pair{86, 0}})
    {
        kvtest::SeedNextRand(kvtest::DrawFor(1, 100, draw));
        EXPECT_EQ(KV_Attrib_Housecarl_MixIsOK(main, material), ok) << draw;
    }
    sFormulaParamenter_HC_MixHireFlag = 1;
    kvtest::SeedNextRand(kvtest::DrawFor(1, 100, 1));
    EXPECT_EQ(KV_Attrib_Housecarl_MixIsOK(main, material), 1);
    r.phase = 15;
    main->SetItemHirelInfo(&r);
    EXPECT_EQ(KV_Attrib_Housecarl_MixIsOK(main, material), 0) << "phase 15 never";

    const struct
    {
        int main, material, fit;
    } fits[] = {{0, 9, 1}, {1, 1, 1}, {5, 1, 1}, {3, 2, 0}, {6, 2, 1}, {10, 1, 0}, {11, 3, 1}, {14, 3, 1}, {15, 3, 0}};
    for (const auto& c : fits)
        EXPECT_EQ(KV_Attrib_Housecarl_FitHousecarl(c.main, c.material), c.fit) << c.main << "/" << c.material;

    // Tiers by level per phase; a phase of 0 counts as 1.
    const struct
    {
        DWORD phase;
        int level, lo, hi, draw, tier;
    } tiers[] = {{2, 14, 1, 10, 3, 3},  {2, 14, 1, 10, 2, 2},  {1, 5, 1, 10, 2, 3},
                 {1, 5, 1, 10, 3, 1},   {1, 5, 1, 10, 9, 1},   {1, 5, 1, 10, 8, 2},
                 {1, 1, 1, 100, 30, 2}, {1, 1, 1, 100, 31, 1}, {0, 1, 1, 100, 2, 3}};
    for (const auto& c : tiers)
    {
        SKVItemHirelInfo t = Record(c.phase, c.level);
        main->SetItemHirelInfo(&t);
        kvtest::SeedNextRand(kvtest::DrawFor(c.lo, c.hi, c.draw));
        EXPECT_EQ(KV_Attrib_Housecarl_MixProbability(main), c.tier) << c.phase << "/" << c.level << "/" << c.draw;
    }
    EXPECT_EQ(KV_Attrib_Housecarl_MixProbability(nullptr), 0);
}

TEST_F(HirelingCompoundTest, PointGainByTier)
{
    CKVItem* main = Main(Record(2, 14));  // q = 7
    CKVItem* material = Material(Record(1, 1));
    kvtest::SeedNextRand(kvtest::DrawFor(1, 10, 5));  // tier 3: the whole share, 0.5 x 1.0
    EXPECT_EQ(KV_Attrib_Housecarl_MixHire(main, material), 3);
    const SKVItemHirelInfo& r = *main->GetItemHirelInfo();
    EXPECT_FLOAT_EQ(r.baseStrength, 50.0f + 0.5f * 100.0f);
    EXPECT_FLOAT_EQ(r.strength, r.baseStrength);
    EXPECT_FLOAT_EQ(r.agility, 100.0f);
}

TEST_F(HirelingCompoundTest, CompoundingRefusalsInOrder)
{
    const int32_t values[4] = {};
    EXPECT_EQ(DoHousecarlHireCompound(w.player, values), 101);
    CKVItem* main = Main(Record(5, 40));
    EXPECT_EQ(DoHousecarlHireCompound(w.player, values), 102);
    CKVItem* material = Material(Record(2, 1));
    EXPECT_EQ(DoHousecarlHireCompound(w.player, values), 114);
    CKVItem* symbol = w.Item(423006, 22, 5);
    EXPECT_EQ(DoHousecarlHireCompound(w.player, values), 115) << "phase 5 needs a material of phase 1";
    SKVItemHirelInfo f = Record(1, 1);
    material->SetItemHirelInfo(&f);
    SKVItemHirelInfo m = Record(5, 34);
    main->SetItemHirelInfo(&m);
    EXPECT_EQ(DoHousecarlHireCompound(w.player, values), 140) << "level below 5 x 7";
    m.state = 2;
    main->SetItemHirelInfo(&m);
    EXPECT_EQ(DoHousecarlHireCompound(w.player, values), 119);
    m = Record(15, 200);
    main->SetItemHirelInfo(&m);
    EXPECT_EQ(DoHousecarlHireCompound(w.player, values), 122);
    m = Record(5, 40);
    main->SetItemHirelInfo(&m);
    w.Item(9999, 22, 4);
    EXPECT_EQ(DoHousecarlHireCompound(w.player, values), 113) << "a wrong guard item";
    symbol->SetInt(3, 423023);
    EXPECT_EQ(KV_Housecarl_Optimize(w.player, values), 134) << "the score symbol dispatches to scoring";
    symbol->SetInt(3, 1);
    EXPECT_EQ(KV_Housecarl_Optimize(w.player, values), 0);
    EXPECT_TRUE(w.Packs(13790).empty());
}

TEST_F(HirelingCompoundTest, CompoundingSuccessAndLossesByGuard)
{
    const int32_t values[4] = {};
    const struct
    {
        int guard;
        int draw;
        WORD code;
        bool mainLeft, materialLeft, guardLeft;
    } cases[] = {
        {0, 50, 100, true, false, false},      // success
        {0, 5, 110, false, false, false},      // failure without a guard
        {423007, 5, 110, true, false, false},  // the main is kept
        {423017, 5, 121, true, true, false},   // both kept, the guard used up
        {423007, 50, 100, true, false, true},  // a success keeps 423007
    };
    for (const auto& c : cases)
    {
        CKVItem* main = Main(Record(5, 40));
        CKVItem* material = Material(Record(1, 1));
        CKVItem* symbol = w.Item(423006, 22, 5);
        CKVItem* guard = c.guard ? w.Item(c.guard, 22, 4) : nullptr;
        const int ids[4] = {main->ID(), material->ID(), symbol->ID(), guard ? guard->ID() : -1};
        kvtest::SeedNextRand(kvtest::DrawFor(1, 100, c.draw));
        EXPECT_EQ(DoHousecarlHireCompound(w.player, values), c.code) << c.guard << "/" << c.draw;
        EXPECT_EQ(CKVOperatorMng::GetItemByID(ids[0]) != nullptr, c.mainLeft) << c.guard << "/" << c.draw;
        EXPECT_EQ(CKVOperatorMng::GetItemByID(ids[1]) != nullptr, c.materialLeft) << c.guard << "/" << c.draw;
        EXPECT_EQ(CKVOperatorMng::GetItemByID(ids[2]), nullptr) << "the symbol always goes";
        if (guard)
        {
            EXPECT_EQ(CKVOperatorMng::GetItemByID(ids[3]) != nullptr, c.guardLeft) << c.guard;
        }
        if (c.code == 100)
        {
            const SKVItemHirelInfo& r = *main->GetItemHirelInfo();
            EXPECT_EQ(r.phase, 6u);
            EXPECT_EQ(r.level, 1);
            EXPECT_EQ(r.exp, 0);
            EXPECT_EQ(r.compoundCount, 5);
            EXPECT_EQ(r.compoundTimes, 1);
            const auto replies = w.Packs(13790);
            ASSERT_FALSE(replies.empty());
            EXPECT_EQ(replies.front().p1, 4);
        }
        w.host.clientPacks.clear();
        for (int slot = 0; slot < 6; ++slot)
            if (CKVItem* left = Slot(slot)) CKVItemMng::m_pKVItemMng->DelItem(w.player, left, 0xFFFF);
    }
}

TEST_F(HirelingCompoundTest, RedCompoundingKeepsTheInputsUntilTheResultIsPlaced)
{
    const int32_t values[4] = {};
    SKVItemHirelInfo m = Record(8, 150);
    CKVItem* main = Main(m);
    SKVItemHirelInfo f = Record(3, 149);
    f.awakened = 1;
    f.score = 500.0f;
    CKVItem* material = Material(f);
    CKVItem* symbol = w.Item(423106, 22, 5);
    // The reasons: main not awakened 6, main level 0, material level 2.
    EXPECT_EQ(DoHousecarlRedCompound(w.player, values), 146);
    m.awakened = 1;
    main->SetItemHirelInfo(&m);
    EXPECT_EQ(DoHousecarlRedCompound(w.player, values), 146);
    f.level = 150;
    material->SetItemHirelInfo(&f);
    m.level = 149;
    main->SetItemHirelInfo(&m);
    EXPECT_EQ(DoHousecarlRedCompound(w.player, values), 146);
    std::vector<int> reasons;
    for (const auto& pack : w.Packs(13790))
    {
        EXPECT_EQ(pack.p1, 9);
        EXPECT_EQ(pack.p2, 0);
        reasons.push_back(pack.p3);
    }
    EXPECT_EQ(reasons, (std::vector<int>{6, 2, 0}));

    // A recipe whose result cannot be made loses nothing.
    m.level = 150;
    main->SetItemHirelInfo(&m);
    main->SetInt(3, kvtest::kHirelingMaterial);
    EXPECT_EQ(DoHousecarlRedCompound(w.player, values), 146);
    for (CKVItem* input : {main, material, symbol}) EXPECT_NE(CKVOperatorMng::GetItemByID(input->ID()), nullptr);
    main->SetInt(3, kvtest::kHirelingMain);

    const int ids[3] = {main->ID(), material->ID(), symbol->ID()};
    EXPECT_EQ(DoHousecarlRedCompound(w.player, values), 145);
    for (int id : ids) EXPECT_EQ(CKVOperatorMng::GetItemByID(id), nullptr);
    CKVItem* made = Made(kvtest::kHirelingResult);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetInt(3), kvtest::kHirelingResult);
    const SKVItemHirelInfo& r = *made->GetItemHirelInfo();
    EXPECT_EQ(r.redCompounded, 1);
    EXPECT_EQ(r.level, 150);
    // v = 100 x 0.1 = 10 <= 200: a share of 0.82 to 0.90 of it.
    EXPECT_GE(r.strength, 100.0f + 0.82f * 10.0f - 1e-3f);
    EXPECT_LE(r.strength, 100.0f + 0.90f * 10.0f + 1e-3f);
    // (new - base) x S / (level x w x Normal) with S 100, w 25.
    EXPECT_NEAR(r.redGrowthStrength, (r.strength - 50.0f) * 100.0f / (150.0f * 25.0f), 1e-4);
    EXPECT_FLOAT_EQ(r.score, 500.0f * 0.1f) << "the awakened material's score share";
    EXPECT_EQ(r.star, 0);
}

TEST_F(HirelingCompoundTest, RedGrowthOfAZeroWeightIsZero)
{
    kvtest::ScopedTableLoad<CHousecarlSymbolSystem> symbols{
        g_HousecarlSymbolSystem,
        kvtest::TableRow(20, {{0, "900"}, {2, "25"}, {3, "25"}, {4, "25"}, {5, "25"}, {8, "100"}}) +
            kvtest::TableRow(20, {{0, "901"}, {2, "25"}, {3, "25"}, {4, "25"}, {5, "25"}, {8, "100"}}) +
            kvtest::TableRow(20, {{0, "902"}, {2, "0"}, {3, "50"}, {4, "25"}, {5, "25"}, {8, "100"}})};
    const int32_t values[4] = {};
    SKVItemHirelInfo m = Record(8, 150);
    m.awakened = 1;
    Main(m);
    Material(Record(3, 150));
    w.Item(423106, 22, 5);
    ASSERT_EQ(DoHousecarlRedCompound(w.player, values), 145);
    CKVItem* made = Made(kvtest::kHirelingResult);
    ASSERT_NE(made, nullptr);
    const SKVItemHirelInfo& r = *made->GetItemHirelInfo();
    EXPECT_EQ(r.redGrowthStrength, 0.0f);
    EXPECT_FALSE(std::isnan(r.growth));
    EXPECT_GT(r.redGrowthWisdom, 0.0f);
}

TEST_F(HirelingCompoundTest, ScoringMatchesEveryEffectOnce)
{
    const int32_t values[4] = {};
    SKVItemHirelInfo m = Record(6, 60);
    m.awakened = 1;
    m.score = 100.0f;
    m.composeRank = 3;
    CKVItem* main = Main(m);
    SKVItemHirelInfo f = Record(2, 20);
    f.awakened = 1;
    f.score = 50.0f;
    CKVItem* material = Material(f);
    // Seven effects of kind 80 on both: more than five matches all count.
    for (int slot = 0; slot < 7; ++slot)
    {
        SetEffect(main, slot, 80);
        SetEffect(material, slot + 10, 80);
    }
    SetEffect(main, 7, 81);
    EXPECT_EQ(KV_Housecarl_AttributeMatching(main, material), 7);
    const float gain = KV_Housecarl_GetScoreByCompose(main, material);
    EXPECT_NEAR(gain, 1.05 * 1.05 * (50.0 * 44 / (100 * 0.46 + 50 * 0.26)), 1e-3);

    w.Item(423023, 22, 5);
    f.awakened = 0;
    material->SetItemHirelInfo(&f);
    EXPECT_EQ(DoHousecarlScore(w.player, values), 134);
    f.awakened = 1;
    material->SetItemHirelInfo(&f);
    m.state = 1;
    main->SetItemHirelInfo(&m);
    EXPECT_EQ(DoHousecarlScore(w.player, values), 119);
    m.state = 0;
    main->SetItemHirelInfo(&m);

    // Limits: eight matches needed in band 0.
    sFormulaParamenter_HC_MatchingLimit[0] = 8;
    sFormulaParamenter_HC_ScoreLimit[0] = 10;
    sFormulaParamenter_HC_MainLevel[0] = 50;
    sFormulaParamenter_HC_FitLevel[0] = 30;
    EXPECT_EQ(DoHousecarlScore(w.player, values), 135);
    const auto refusal = w.Packs(13790);
    ASSERT_EQ(refusal.size(), 1u);
    EXPECT_EQ(refusal[0].p3, 142);
    ASSERT_EQ(refusal[0].body.size(), 16u);
    int32_t limits[4];
    std::memcpy(limits, refusal[0].body.data(), sizeof(limits));
    EXPECT_EQ(limits[0], 8);
    EXPECT_EQ(limits[1], 10);
    EXPECT_EQ(limits[2], 50);
    EXPECT_EQ(limits[3], 30);

    sFormulaParamenter_HC_MatchingLimit[0] = 7;
    sFormulaParamenter_HC_FitLevel[0] = 20;
    const int materialID = material->ID();
    EXPECT_EQ(DoHousecarlScore(w.player, values), 131);
    EXPECT_EQ(CKVOperatorMng::GetItemByID(materialID), nullptr);
    const SKVItemHirelInfo& r = *main->GetItemHirelInfo();
    EXPECT_EQ(r.scored, 1);
    EXPECT_NEAR(r.score, 100.0f + gain, 1e-3);
    EXPECT_EQ(r.star, 1);
}

TEST_F(HirelingCompoundTest, AScoredMainBelowTheFirstStarPassesOnLevelsAlone)
{
    SKVItemHirelInfo m = Record(6, 60);
    m.scored = 1;
    m.star = 0;
    CKVItem* main = Main(m);
    CKVItem* material = Material(Record(2, 20));
    sFormulaParamenter_HC_StarLevel[0] = 1;
    sFormulaParamenter_HC_MatchingLimit[0] = 5;
    sFormulaParamenter_HC_MainLevel[0] = 60;
    sFormulaParamenter_HC_FitLevel[0] = 20;
    EXPECT_EQ(KV_Housecarl_AttributeLimit(w.player, main, material, 0), 1);
    sFormulaParamenter_HC_MainLevel[0] = 61;
    EXPECT_EQ(KV_Housecarl_AttributeLimit(w.player, main, material, 9), 0);
    const auto refusal = w.Packs(13790);
    ASSERT_EQ(refusal.size(), 1u);
    int32_t limits[4];
    std::memcpy(limits, refusal[0].body.data(), sizeof(limits));
    EXPECT_EQ(limits[0], 0);
    EXPECT_EQ(limits[2], 61);
}

TEST_F(HirelingCompoundTest, AMissingHirelingGivesNoScoreAndNoLimit)
{
    CKVItem* item = Main(Record(6, 60));
    for (const auto& [main, material] :
         {std::pair<CKVItem*, CKVItem*>{nullptr, item}, {item, nullptr}, {nullptr, nullptr}})
    {
        EXPECT_EQ(KV_IsCanScore(main, material), 134);
        EXPECT_EQ(KV_Housecarl_GetScoreByCompose(main, material), 0.0f);
        EXPECT_EQ(KV_Housecarl_AttributeLimit(w.player, main, material, 9), 0);
    }
    EXPECT_TRUE(w.Packs(13790).empty());  // nothing to tell the player
}

TEST_F(HirelingCompoundTest, AwakeningByPhaseAndItem)
{
    SKVItemHirelInfo r = Record(4, 10);
    CKVItem* item = w.Item(kvtest::kHirelingMain, 12, 0, &r);
    CKVItem* compound = w.Item(440818, 12, 1);
    EXPECT_EQ(DoHousecarlCompoundEx(w.player, kvtest::kHirelingMain, 440818, 0, nullptr, 0), -88);
    r.phase = 5;
    item->SetItemHirelInfo(&r);
    const int compoundID = compound->ID();
    EXPECT_EQ(DoHousecarlCompoundEx(w.player, kvtest::kHirelingMain, 440818, 0, nullptr, 7), 1);
    EXPECT_EQ(CKVOperatorMng::GetItemByID(compoundID), nullptr) << "the compound item is used";
    EXPECT_EQ(item->GetItemHirelInfo()->awakened, 1);
    const float score = item->GetItemHirelInfo()->score;
    EXPECT_GE(score, 40.0f);
    EXPECT_LE(score, 99.0f);
    EXPECT_EQ(item->GetCollEquid(), 7);
    EXPECT_EQ(DoHousecarlCompoundEx(w.player, kvtest::kHirelingMain, 440818, 1, item, 0), -89);
    EXPECT_EQ(DoHousecarlCompoundEx(w.player, kvtest::kHirelingMain, 440821, 1, item, 0), 1);
    EXPECT_FLOAT_EQ(item->GetItemHirelInfo()->score, score) << "the score stays";
    EXPECT_EQ(DoHousecarlCompoundEx(w.player, kvtest::kHirelingMain, 440818, 0, nullptr, 0), -1);
    EXPECT_EQ(KV_Housecarl_LevelLimitByDB(item, HOUSECARL_OPTIMIZE_COMPOUND), 0);
}

TEST_F(HirelingCompoundTest, RecipesMatchAllThreeKeys)
{
    EXPECT_EQ(w.mng.IsAccordOfCompound(200003, 200004, 423106), 200005);
    EXPECT_EQ(w.mng.IsAccordOfCompound(200003, 200004, 423006), 0);
    EXPECT_EQ(w.mng.IsAccordOfCompound(0, 200004, 423106), 0);
}
}  // namespace
