// The player's experience gain: the factors applied before the person's rules, the
// hirelings' share, the sin of kills, the off-line hours and the birth-scene switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/data/LevelLookups.h"
#include "rules/data/formula/FormulaParamGlobals.h"
#include "rules/front/KVCore.h"
#include "rules/functions/KVFunc_AttribFormula.h"
#include "rules/functions/KVFunc_FightFormula.h"
#include "rules/functions/items/KVFunc_ItemFormula.h"
#include "rules/operators/KVOperatorMng.h"
#include "testing/base/error_log_capture.h"
#include "testing/rules/rand_seed.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"
#include "win32/clock.h"

namespace
{
constexpr int64_t kExpNow = 1700000000;

class PlayerExpTest : public testing::Test
{
protected:
    PlayerExpTest()
    {
        CORE_Init();
        m_clock.SetTime(kExpNow);
        CKVOperatorMng::m_pKVOperatorMng = &m_mng;
        std::copy(std::begin(g_PlayerLevelExp), std::end(g_PlayerLevelExp), m_savedCurve.begin());
        for (int i = 0; i < KV_MAX_LEVEL; ++i) g_PlayerLevelExp[i] = 1000000 * int64_t{i};
        gFormulaParaSet.PlayerLevelLimit = 250;
        gFormulaParaSet.PlayerLevelLimit_ProLevel1 = 250;
        gFormulaParaSet.PlayerExpMaxExpMultiple = 10.0f;
        gFormulaParaSet.m_nMultipleExp = 1;
        gFormulaParaSet.m_ServerExpMultBands.clear();
        gFormulaParaSet.m_WeeklyBonusDay.m_nCountry = -7;  // no player's nation
        gFormulaParaSet.PersonMaxSinValue = 10000;
        gFormulaParaSet.DefaultSinValue = 1000;
        sFormulaParamenter_NORMAL_EXP = 1.0f;
        sFormulaParamenter_ZHUANZHI_EXP = 2.0f;
        sFormulaParamenter_HC_HireExpPara = 0.5f;
    }
    ~PlayerExpTest() override
    {
        std::copy(m_savedCurve.begin(), m_savedCurve.end(), g_PlayerLevelExp);
        sFormulaParamenter_NORMAL_EXP = m_savedFactors[0];
        sFormulaParamenter_ZHUANZHI_EXP = m_savedFactors[1];
        sFormulaParamenter_HC_HireExpPara = m_savedFactors[2];
        CKVOperatorMng::m_pKVOperatorMng = nullptr;
    }

    CKVPlayer* Player(int level = 30)
    {
        const int n = m_next++;
        CKVPlayer* player = m_world.Player(10 + n, 900 + n);
        player->Create();
        player->SetPersonType(1);
        player->SetInt(3, level);
        player->SetInt(135, 0);
        player->SetInt(211, 0);
        player->SetInt(209, -1);
        player->SetExpEx(1000000 * int64_t{level - 1});
        return player;
    }
    // What the person's rules alone give a fresh twin for that gain and factor.
    int64_t PersonGain(int64_t gain, ENUM_PERSON_GET_EXP_TYPE type, float factor, int level = 30)
    {
        CKVPlayer* twin = Player(level);
        StructDoGetExpPara para;
        para.fFactor = factor;
        return twin->CKVPerson::DoGetExp(gain, type, para, 0, 1);
    }
    std::array<int64_t, KV_MAX_LEVEL> m_savedCurve{};
    float m_savedFactors[3] = {sFormulaParamenter_NORMAL_EXP, sFormulaParamenter_ZHUANZHI_EXP,
                               sFormulaParamenter_HC_HireExpPara};
    kvtest::TypeTablesGuard m_types;
    kvtest::FormulaParaGuard m_para;
    kvtest::ErrorLogCapture m_log;
    plat::TestClock m_clock;
    kvtest::TestWorld m_world;
    kvtest::RecordingHost m_host;
    CKVOperatorMng m_mng;
    int m_next = 0;
};

TEST_F(PlayerExpTest, FactorsApplyBeforeThePersonsRules)
{
    struct Case
    {
        const char* name;
        ENUM_PERSON_GET_EXP_TYPE type;
        int guard, occupation, scene, praise, stage, kills;
        int64_t gain;
        float factor;
    };
    const auto kill = PERSON_GET_EXP_KILL;
    const auto nation = PERSON_GET_EXP_NATION_BATTLE;
    const auto offline = PERSON_GET_EXP_OFFLINE;
    const Case cases[] = {
        {"plain", kill, 0, 0, 1, -1, 0, 0, 1000, 1.0f},
        {"reduced gains", kill, 1, 0, 1, -1, 0, 0, 500, 1.0f},
        {"no gains", kill, 2, 0, 1, -1, 0, 0, 0, 1.0f},
        {"off-line is not guarded", offline, 2, 0, 1, -1, 0, 0, 1000, 1.0f},
        {"changed occupation", kill, 0, 1, 1, -1, 0, 0, 2000, 1.0f},
        {"other occupation", kill, 0, 5, 1, -1, 0, 0, 1000, 1.0f},
        {"off-line keeps occupation", offline, 0, 1, 1, -1, 0, 0, 1000, 1.0f},
        {"title 52", kill, 0, 0, 170, 52, 0, 0, 1000, 1.5f},
        {"title 53", nation, 0, 0, 170, 53, 0, 0, 1000, 2.0f},
        {"title 54", nation, 0, 0, 170, 54, 0, 0, 1000, 3.0f},
        {"title outside 170", nation, 0, 0, 171, 54, 0, 0, 1000, 1.0f},
        {"stimulated 80 kills", kill, 0, 0, 1, -1, 2, 80, 1040, 1.0f},
        {"stimulated 39 kills", kill, 0, 0, 1, -1, 2, 39, 1000, 1.0f},
        {"begin stage", kill, 0, 0, 1, -1, 1, 80, 1000, 1.0f},
    };
    for (const Case& c : cases)
    {
        CKVPlayer* player = Player();
        player->SetInt(210, c.guard);
        player->SetInt(211, c.occupation);
        player->SetInt(1, c.scene);
        if (c.praise > 0) player->AddPraise(static_cast<DWORD>(c.praise), 0, 0, 60, -1, 0, 1.0f);
        player->SetMainPraiseIndex(c.praise);
        ASSERT_EQ(player->GetMainPraiseIndex(), c.praise) << c.name;
        player->SetStimulationState(c.stage);
        player->SetStimulationKillPerson(c.kills);
        StructDoGetExpPara para;
        EXPECT_EQ(player->DoGetExp(1000, c.type, para, 0, 1), PersonGain(c.gain, c.type, c.factor)) << c.name;
    }
}

TEST_F(PlayerExpTest, HirelingsShareTheAdjustedGain)
{
    for (int guard : {0, 2})
    {
        CKVPlayer* player = Player();
        player->SetInt(210, guard);
        CKVPlayer* hireling = Player();
        SHirelingInfo info;
        info.dwCRID = static_cast<DWORD>(hireling->ID());
        player->GetAllHirelingCRID().push_back(info);
        SHirelingInfo gone;
        gone.dwCRID = 250;  // names no object
        player->GetAllHirelingCRID().push_back(gone);
        const int64_t before = hireling->GetExp();
        player->DoGetExp(1000, PERSON_GET_EXP_KILL, StructDoGetExpPara{}, 0, 1);
        EXPECT_EQ(hireling->GetExp() - before, PersonGain(guard ? 0 : 500, PERSON_GET_EXP_KILL, 1.0f)) << guard;
        const int64_t after = hireling->GetExp();
        player->DoGetExp(1000, PERSON_GET_EXP_OFFLINE, StructDoGetExpPara{}, 0, 1);
        EXPECT_EQ(hireling->GetExp(), after);  // no share of off-line experience
    }
}

TEST_F(PlayerExpTest, SinFallsOnKillsWithTheClampRule)
{
    gFormulaParaSet.KVF_Attrib_ReducePlayerSinValue = {0.5f, 0.25f};
    CKVPlayer* player = Player();
    CKVPerson* victim = m_world.Person();
    victim->CanBurstResentfulSpirit(1);
    StructDoGetExpPara para;
    para.nSourceID = victim->ID();
    ASSERT_EQ(player->GetSinValue(), 2147483647);
    const int64_t gained = player->DoGetExp(1000, PERSON_GET_EXP_KILL, para, 0, 1);
    EXPECT_EQ(player->GetSinValue(), 1000);  // above the maximum: the default
    player->SinValue(900);
    const int64_t second = player->DoGetExp(100, PERSON_GET_EXP_KILL, para, 0, 1);
    EXPECT_EQ(player->GetSinValue(), 900 - static_cast<int>(second) / 2);
    EXPECT_GT(gained, 0);

    // A victim without a spirit leaves the sin alone.
    player->SinValue(500);
    CKVPerson* plain = m_world.Person();
    para.nSourceID = plain->ID();
    player->DoGetExp(1000, PERSON_GET_EXP_KILL, para, 0, 1);
    EXPECT_EQ(player->GetSinValue(), 500);

    // A team kill without a team is logged and changes nothing.
    para.nSourceID = victim->ID();
    player->SetInt(168, 77);
    player->DoGetExp(1000, PERSON_GET_EXP_TEAM_KILL, para, 0, 1);
    EXPECT_EQ(player->GetSinValue(), 500);
    EXPECT_EQ(m_log.Texts().size(), 1u);
}

TEST_F(PlayerExpTest, UsedUpSinBurstsAndResets)
{
    gFormulaParaSet.PersonMaxSinValue = 2000000000;
    CKVPlayer* player = Player();
    CKVPerson* victim = m_world.Person();
    victim->CanBurstResentfulSpirit(1);
    StructDoGetExpPara para;
    para.nSourceID = victim->ID();
    gFormulaParaSet.KVF_Attrib_ReducePlayerSinValue = {1.0f, 1.0f};
    gFormulaParaSet.KVF_Attrib_PlayerSinValueReset = {2, 2};
    gFormulaParaSet.KVF_Fight_Calc_PKExpCoeff = {0.0f, 0.0f, 0.0f};  // a coefficient of 0: logged
    player->SinValue(1);
    kvtest::SeedNextRand(16383);  // factor 0.99999...
    player->DoGetExp(100000, PERSON_GET_EXP_KILL, para, 0, 1);
    const double factor = 0.7 + 16383 * 1.8311104e-5;
    EXPECT_EQ(player->GetSinValue(), static_cast<int>(factor * 2 * 100000));
    EXPECT_EQ(m_log.Texts().size(), 1u);
}

TEST_F(PlayerExpTest, OfflineHoursGiveExperience)
{
    gFormulaParaSet.KVF_Fight_Calc_PKExpCoeff = {10.0f, 0.0f, 0.0f};
    struct Case
    {
        int level;
        int64_t away;
        bool expect;
    };
    const Case cases[] = {{60, 59 * 60, false}, {49, 7200, false}, {50, 7200, true}, {50, 7199, true}};
    for (const Case& c : cases)
    {
        CKVPlayer* player = Player(c.level);
        player->SetLastSaveFileTime(kExpNow - c.away);
        const int64_t before = player->GetExp();
        m_host.messages.clear();
        player->ProcessOfflineExp();
        const bool gained = player->GetExp() != before;
        EXPECT_EQ(gained, c.expect) << c.level << " " << c.away;
        if (c.expect)
        {
            const int hours = static_cast<int>(c.away / 3600);
            const int64_t base =
                static_cast<int64_t>(KVF_Item_OffLineExp(static_cast<unsigned>(c.level), hours * 3600));
            EXPECT_EQ(player->GetExp() - before, PersonGain(base, PERSON_GET_EXP_OFFLINE, 1.0f, c.level));
        }
        EXPECT_EQ(player->IsCanUseOfflineItem(), 1);
    }
    // A guarded account gets nothing.
    CKVPlayer* guarded = Player(60);
    guarded->SetInt(209, 10);
    guarded->SetLastSaveFileTime(kExpNow - 36000);
    const int64_t before = guarded->GetExp();
    guarded->ProcessOfflineExp();
    EXPECT_EQ(guarded->GetExp(), before);
}

TEST_F(PlayerExpTest, BirthSceneSwitchAboveTheLevelLimit)
{
    gFormulaParaSet.MaxBattlePlayerLevelInBirthScene = 20;
    gFormulaParaSet.BirthScene = {4};
    struct Case
    {
        int level, scene, result;
    };
    for (const Case& c : {Case{30, 4, 0}, Case{20, 4, 1}, Case{30, 5, 1}})
    {
        CKVPlayer* player = Player(c.level);
        player->SetInt(1, c.scene);
        m_host.messages.clear();
        player->CheckBirthSceneCanHit();
        EXPECT_EQ(player->IsBirthSceneCanHit(), c.result) << c.level << " " << c.scene;
        ASSERT_EQ(m_host.SentWords(1011).size(), 1u);
        EXPECT_EQ(m_host.SentWords(1011)[0][0], 161);
    }
}

TEST_F(PlayerExpTest, NationBattleSharesOnlyInItsScenes)
{
    CKVPlayer* victim = Player();
    CKVPlayer* attacker = Player();
    victim->SetFloat(5, 100.0f);
    SHitPersonHPData hit;
    hit.dwID = static_cast<DWORD>(attacker->IDGlobal());
    hit.fHP = 50.0f;
    victim->SetHitPersonHPData(hit);
    for (int scene : {171, 170})
    {
        victim->SetInt(1, scene);
        victim->CaltPreFromNationBattle(attacker);
        EXPECT_EQ(victim->GetNationBattleList(0).size(), scene == 170 ? 1u : 0u) << scene;
    }
    EXPECT_EQ(victim->GetNationBattleList(0)[0], attacker->ID());
}
}  // namespace
