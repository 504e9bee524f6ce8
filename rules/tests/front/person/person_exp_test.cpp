// A person's derived attributes, scales, experience, debt and level rises.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <vector>

#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/data/LevelLookups.h"
#include "rules/front/KVCore.h"
#include "rules/front/person/PersonAttribs.h"
#include "rules/functions/KVFunc_AttribFormula.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/report_entries.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"

namespace
{
using kvtest::RecordingHost;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

constexpr int kGateMission = 26100;

class PersonExpTest : public testing::Test
{
protected:
    PersonExpTest()
    {
        CORE_Init();
        std::copy(std::begin(g_PlayerLevelExp), std::end(g_PlayerLevelExp), m_savedCurve.begin());
        std::copy(std::begin(g_PlayerLevelMinTime), std::end(g_PlayerLevelMinTime), m_savedTimes.begin());
        std::copy(std::begin(CKVPerson::m_BaseAttr), std::end(CKVPerson::m_BaseAttr), m_savedBase.begin());
        // Level L begins at 100 x (L - 1) experience.
        for (int i = 0; i < KV_MAX_LEVEL; ++i) g_PlayerLevelExp[i] = 100 * int64_t{i};
        std::fill(std::begin(g_PlayerLevelMinTime), std::end(g_PlayerLevelMinTime), 0);
        gFormulaParaSet.PlayerLevelLimit = 250;
        gFormulaParaSet.PlayerLevelLimit_ProLevel1 = 250;
        gFormulaParaSet.PlayerExpMaxExpMultiple = 1.0f;
        gFormulaParaSet.m_nMultipleExp = 1;
        gFormulaParaSet.m_ServerExpMultBands.clear();
        // Profession 2 gains constitution 1, strength 2, wisdom 3, agility 4 and 5 free
        // points per level.
        SBaseAttr& attr = CKVPerson::m_BaseAttr[2];
        const int perLevel[5] = {1, 2, 3, 4, 5};
        std::copy(std::begin(perLevel), std::end(perLevel), attr.nWord11);
    }
    ~PersonExpTest() override
    {
        std::copy(m_savedCurve.begin(), m_savedCurve.end(), g_PlayerLevelExp);
        std::copy(m_savedTimes.begin(), m_savedTimes.end(), g_PlayerLevelMinTime);
        std::copy(m_savedBase.begin(), m_savedBase.end(), CKVPerson::m_BaseAttr);
    }

    // A player of profession 2 at the level with the level's experience; its CRID is its ID.
    CKVPlayer* Player(int level, int proLevel = 0)
    {
        const int n = m_nextPlayer++;
        CKVPlayer* player = m_world.Player(10 + n, 900 + n);
        player->SetActorCRID(player->ID());
        player->Create();
        player->SetPersonType(1);
        player->SetInt(PA_PROFESSION, 2);
        player->SetInt(PA_PRO_LEVEL, proLevel);
        player->SetInt(PA_LEVEL, level);
        player->SetExpEx(100 * int64_t{level - 1});
        return player;
    }
    static void CompleteGateMission(CKVPlayer* player)
    {
        CKVAttributeMission mission;
        mission.SetID(kGateMission);
        player->GetMissionList(1).AddTail(mission);
    }
    static std::vector<int> Notices(const RecordingHost& host)
    {
        std::vector<int> out;
        for (const auto& m : host.Sent(1011)) out.push_back(m.words[0]);
        return out;
    }

    kvtest::TypeTablesGuard m_types;
    kvtest::FormulaParaGuard m_para;
    kvtest::ErrorLogCapture m_log;
    kvtest::TestWorld m_world;
    std::array<int64_t, KV_MAX_LEVEL> m_savedCurve{};
    std::array<int32_t, KV_MAX_LEVEL> m_savedTimes{};
    std::array<SBaseAttr, CKVPerson::BASE_ATTR_COUNT> m_savedBase{};
    int m_nextPlayer = 0;
};

TEST_F(PersonExpTest, ScalesAreTheParameterTimesTheValueInHundredths)
{
    const struct
    {
        bool mp;
        int parameter, value, scale;
        const char* warning;
    } cases[] = {
        {false, 10, 100, 9, nullptr},  // 1000 x 0.0099999998 = 9.9999998
        {false, 10000, 100, 9999, nullptr},
        {false, 10, 10, 1, "Warning： 设置HP刻度错误<0>|0x0|2|KVPerson|"},
        {false, 10, 20, 1, "Warning： 设置HP刻度错误<1>|0x0|2|KVPerson|"},
        {false, 10, 0, 10000, nullptr},
        {false, 10, -5, 10000, nullptr},
        {true, 10, 100, 9, nullptr},
        {true, 10, 10, 1, "Warning： 设置MP刻度错误<0>|0x0|2|KVPerson|"},
        // The product is formed in 32-bit integers: 10^10 wraps to 1410065408, and
        // 1410065408 x 0.0099999998 = 14100653.8.
        {true, 100000, 100000, 14100653, nullptr},
    };
    for (const auto& c : cases)
    {
        kvtest::ErrorLogCapture capture;
        gFormulaParaSet.HPChangeScale = c.parameter;
        gFormulaParaSet.MPChangeScale = c.parameter;
        CKVPerson person;
        if (c.mp)
            person.SetMPScaleValue(c.value);
        else
            person.SetHPScaleValue(c.value);
        EXPECT_EQ(c.mp ? person.GetMPScaleValue() : person.GetHPScaleValue(), c.scale) << c.parameter << " " << c.value;
        if (c.warning)
            EXPECT_THAT(kvtest::ReportEntries(capture), ElementsAre(StartsWith(c.warning)));
        else
            EXPECT_THAT(capture.Texts(), IsEmpty());
    }
}

TEST_F(PersonExpTest, TheGainFactorIsClampedAndKillGainsTakeTheBandAndTheMultiple)
{
    SServerExpMultBand band;
    band.m_fMultiple[1] = 2.0f;
    band.m_byLowLevel = 0;
    band.m_byHighLevel = 10;
    gFormulaParaSet.m_ServerExpMultBands = {band};
    gFormulaParaSet.m_nMultipleExp = 3;
    const struct
    {
        ENUM_PERSON_GET_EXP_TYPE type;
        float factor, maxMultiple;
        int level, nation;
        int64_t gained;
    } cases[] = {
        {PERSON_GET_EXP_NATION_BATTLE, 0.2f, 1.0f, 1, 1, 5},  // 0.5 at least
        {PERSON_GET_EXP_NATION_BATTLE, 3.0f, 1.0f, 1, 1, 10},
        {PERSON_GET_EXP_NATION_BATTLE, 3.0f, 20.0f, 1, 1, 30},
        {PERSON_GET_EXP_NATION_BATTLE, 50.0f, 20.0f, 1, 1, 100},  // 10 at most
        {PERSON_GET_EXP_KILL, 1.0f, 4.0f, 1, 1, 60},              // band 2.0, multiple 3
        {PERSON_GET_EXP_TEAM_KILL, 1.0f, 4.0f, 10, 1, 60},
        {PERSON_GET_EXP_KILL, 1.0f, 4.0f, 11, 1, 30},  // outside the band
        {PERSON_GET_EXP_KILL, 1.0f, 4.0f, 1, -1, 30},  // no nation: the band's factor is not used
        {PERSON_GET_EXP_SHARED_KILL, 1.0f, 4.0f, 1, 1, 10},
    };
    for (const auto& c : cases)
    {
        gFormulaParaSet.PlayerExpMaxExpMultiple = c.maxMultiple;
        CKVPerson person;
        person.SetInt(PA_LEVEL, c.level);
        person.SetInt(PA_NATION, c.nation);
        StructDoGetExpPara para;
        para.fFactor = c.factor;
        EXPECT_EQ(person.DoGetExp(10, c.type, para, 0, 0), c.gained) << c.type << " " << c.factor << " " << c.level;
        EXPECT_EQ(person.GetExp(), c.gained);
    }
}

TEST_F(PersonExpTest, TheDebtIsPaidFirstAlsoAtTheLevelLimit)
{
    RecordingHost host;
    CKVPlayer* player = Player(3);
    const int64_t start = player->GetExp();
    player->SetDebtExp(30);
    EXPECT_EQ(player->DoGetExp(10, PERSON_GET_EXP_NATION_BATTLE, StructDoGetExpPara{}, 0, 0), 0);
    EXPECT_EQ(player->GetDebtExp(), 20);
    EXPECT_EQ(player->DoGetExp(50, PERSON_GET_EXP_NATION_BATTLE, StructDoGetExpPara{}, 0, 0), 30);
    EXPECT_EQ(player->GetDebtExp(), 0);
    EXPECT_EQ(player->GetExp(), start + 30);
    EXPECT_EQ(Notices(host), (std::vector<int>{PN_DEBT_EXP, PN_DEBT_EXP}));

    // At the level limit nothing is gained without force, but the debt is still paid.
    gFormulaParaSet.PlayerLevelLimit = 3;
    player->SetDebtExp(30);
    EXPECT_EQ(player->DoGetExp(10, PERSON_GET_EXP_NATION_BATTLE, StructDoGetExpPara{}, 0, 0), 0);
    EXPECT_EQ(player->GetDebtExp(), 20);
    EXPECT_EQ(player->DoGetExp(40, PERSON_GET_EXP_NATION_BATTLE, StructDoGetExpPara{}, 0, 1), 20);

    player->IncreaseDebtExp(15);
    EXPECT_EQ(player->GetDebtExp(), 15);
}

TEST_F(PersonExpTest, ExperienceWaitsAtLevel210UntilTheMissionIsComplete)
{
    const int64_t gate = KVD_GetExpByLevel(210);
    CKVPlayer* below = Player(200);
    EXPECT_EQ(below->DoGetExp(5000, PERSON_GET_EXP_NATION_BATTLE, StructDoGetExpPara{}, 0, 0), gate - 19900);
    EXPECT_EQ(below->GetExp(), gate);

    CKVPlayer* at = Player(210);
    at->SetExpEx(gate + 40);
    EXPECT_EQ(at->DoGetExp(100, PERSON_GET_EXP_NATION_BATTLE, StructDoGetExpPara{}, 0, 0), 0);
    EXPECT_EQ(at->GetExp(), gate);

    CKVPlayer* done = Player(200);
    CompleteGateMission(done);
    EXPECT_EQ(done->DoGetExp(5000, PERSON_GET_EXP_NATION_BATTLE, StructDoGetExpPara{}, 0, 0), 5000);
    int64_t cap = 0;
    EXPECT_EQ(done->IsExpOver(cap), 0);
    EXPECT_EQ(at->IsExpOver(cap), 1);
    EXPECT_EQ(cap, gate);
}

TEST_F(PersonExpTest, AHirelingFollowsItsItemAndIsNeverLevelledThroughLevelUp)
{
    CKVPerson* hireling = m_world.Person();
    hireling->SetPersonType(8);
    hireling->SetInt(PA_LEVEL, 5);
    CKVItem* item = m_world.Item(440600);
    SKVItemHirelInfo record;
    record.phase = 1;
    item->SetItemHirelInfo(&record);
    hireling->SetBirthItemKVID(static_cast<DWORD>(item->ID()));

    EXPECT_EQ(hireling->DoGetExp(10, PERSON_GET_EXP_AS_IT_STANDS, StructDoGetExpPara{}, 1, 0), 10);
    EXPECT_EQ(item->GetItemHirelInfo()->exp, 10);
    // At ten times the phase in levels a hireling gains nothing.
    hireling->SetInt(PA_LEVEL, 10);
    EXPECT_EQ(hireling->DoGetExp(10, PERSON_GET_EXP_NATION_BATTLE, StructDoGetExpPara{}, 1, 0), 0);
    EXPECT_EQ(item->GetItemHirelInfo()->exp, 10);

    CKVPlayer* player = Player(5);
    player->SetPersonType(8);
    player->SetExp(100000, 1, 1);
    EXPECT_EQ(player->GetExp(), 100000);
    EXPECT_EQ(player->GetInt(PA_LEVEL), 5);
    player->SetPersonType(1);
    player->SetExp(1000, 1, 0);
    EXPECT_EQ(player->GetInt(PA_LEVEL), 11);
}

TEST_F(PersonExpTest, TeamExperienceListRefusesNoIDAndReportsLength)
{
    CKVPerson person;
    EXPECT_EQ(person.TeamExpListAddNum(0xFFFFFFFFu, 4), 0);
    for (DWORD id = 1; id <= 31; ++id) EXPECT_EQ(person.TeamExpListAddNum(id, 2), 1);
    EXPECT_EQ(person.GetTeamExpList().size(), 31u);
    EXPECT_EQ(person.GetTeamExpList().back().dwID, 31u);
    EXPECT_THAT(m_log.Texts(), ElementsAre("Error： m_ExpList连表超常<31>"));
}

TEST_F(PersonExpTest, LevelUpAddsThePerLevelGainsAndTellsTheHost)
{
    RecordingHost host;
    CKVPlayer* player = Player(4, 1);
    const int strength = player->GetInt(PA_STRENGTH);
    player->LevelUp(6, 0);

    EXPECT_EQ(player->GetInt(PA_LEVEL), 6);
    EXPECT_EQ(player->GetInt(PA_STRENGTH), strength + 4);
    EXPECT_EQ(player->GetInt(PA_WISDOM), 6);
    EXPECT_EQ(player->GetInt(PA_AGILITY), 8);
    EXPECT_EQ(player->GetInt(PA_CONSTITUTION), 2);
    EXPECT_EQ(player->GetInt(PA_FREE_POINTS), 12);       // (5 + 1) x 2
    EXPECT_EQ(player->GetInt(PA_FREE_SKILL_POINTS), 3);  // 2 + (4 mod 5 + 2) div 5
    EXPECT_FLOAT_EQ(player->GetFloat(PA_HP), player->GetFloat(PA_HP_MAX) + player->GetFloat(PA_ADD_HP_MAX));
    EXPECT_FLOAT_EQ(player->GetFloat(PA_STAMINA), 100.0f);

    const std::vector<int> notices = Notices(host);
    ASSERT_GE(notices.size(), 7u);
    EXPECT_EQ(std::vector<int>(notices.begin(), notices.begin() + 7),
              (std::vector<int>{PN_LEVEL, PN_STRENGTH, PN_WISDOM, PN_AGILITY, PN_CONSTITUTION, PN_FREE_POINTS,
                                PN_FREE_SKILL_POINTS}));
    // The refills, then the birth-scene switch.
    EXPECT_EQ(std::vector<int>(notices.end() - 4, notices.end()), (std::vector<int>{PN_HP, PN_MP, PN_STAMINA, 161}));
    ASSERT_EQ(host.Sent(1077).size(), 1u);
    EXPECT_EQ(host.Sent(1077)[0].words, (std::vector<int>{player->IDGlobal(), 0, 6, player->IDNet()}));
    EXPECT_EQ(host.Sent(1077)[0].target, player->IDNet());
    // Two levels at once is too fast.
    EXPECT_THAT(kvtest::ReportEntries(m_log),
                ElementsAre(StartsWith("Error： 玩家升级过快= " + std::to_string(player->IDGlobal()) + ", 等级=6|")));
}

TEST_F(PersonExpTest, LevelsFrom200GiveSevenMorePointsEach)
{
    const struct
    {
        int from, to, points;
    } cases[] = {{199, 201, 5 * 2 + 7}, {205, 206, 5 + 7}, {198, 199, 5}};
    for (const auto& c : cases)
    {
        CKVPlayer* player = Player(c.from);
        CompleteGateMission(player);
        player->LevelUp(c.to, 0);
        EXPECT_EQ(player->GetInt(PA_FREE_POINTS), c.points) << c.from << "->" << c.to;
        EXPECT_EQ(player->GetInt(PA_FREE_SKILL_POINTS), c.to - c.from);
    }
}

TEST_F(PersonExpTest, LevelUpRefusals)
{
    // Level 159 waits for the mission.
    CKVPlayer* gated = Player(159);
    gated->LevelUp(160, 1);
    EXPECT_EQ(gated->GetInt(PA_LEVEL), 159);
    CompleteGateMission(gated);
    gated->LevelUp(160, 1);
    EXPECT_EQ(gated->GetInt(PA_LEVEL), 160);

    // Without force the level is held to the limit.
    gFormulaParaSet.PlayerLevelLimit = 10;
    CKVPlayer* limited = Player(8);
    limited->LevelUp(12, 0);
    EXPECT_EQ(limited->GetInt(PA_LEVEL), 10);
    limited->LevelUp(12, 1);
    EXPECT_EQ(limited->GetInt(PA_LEVEL), 12);

    CKVPlayer* lower = Player(6);
    lower->LevelUp(4, 0);
    EXPECT_EQ(lower->GetInt(PA_LEVEL), 6);
    EXPECT_THAT(m_log.Texts(), Contains(StartsWith("Warning： CKVPerson::LevelUp(), New Level less than Old Level!")));

    CKVPlayer* stranger = Player(6);
    stranger->SetInt(PA_PROFESSION, 6);
    stranger->LevelUp(7, 0);
    EXPECT_EQ(stranger->GetInt(PA_LEVEL), 6);
    CKVPerson npc;
    npc.SetInt(PA_LEVEL, 3);
    npc.LevelUp(4, 1);
    EXPECT_EQ(npc.GetInt(PA_LEVEL), 3);

    // A killed player rises but is not refilled.
    CKVPlayer* dead = Player(6);
    dead->SetHaveKill(1);
    dead->SetFloat(PA_HP, 0.0f);
    dead->LevelUp(7, 0);
    EXPECT_EQ(dead->GetInt(PA_LEVEL), 7);
    EXPECT_FLOAT_EQ(dead->GetFloat(PA_HP), 0.0f);
}

TEST_F(PersonExpTest, CalculateAttrCombinesBaseFlatAndPercentage)
{
    RecordingHost host;
    CKVPlayer* player = Player(10);
    player->SetInt(PA_PROFESSION, 0);
    CKVPerson::m_BaseAttr[0].fWord0[0] = 7.0f;
    player->SetInt(PA_STRENGTH, 10);
    player->SetInt(PA_ADD_STRENGTH, 2);
    player->SetFloat(PA_HP, 1.0e6f);
    player->SetFloat(PA_MP, 1.0e6f);
    float* percent = player->GetEffectMulSum();
    float* flat = player->GetEffectAddSum();
    flat[8] = 0.7f;  // below 1.0: dropped
    percent[8] = 0.5f;
    flat[9] = 5.0f;
    percent[10] = -2.0f;  // a negative added value is stored as 0
    player->CalculateAttr();

    const float attack = KVF_Attrib_Calc_BaseAttackPointP(12, 0, CKVPerson::m_BaseAttr[0].fWord0[0]);
    EXPECT_FLOAT_EQ(player->GetFloat(PA_PHY_ATTACK), attack);
    EXPECT_FLOAT_EQ(flat[8], 0.0f);
    EXPECT_FLOAT_EQ(player->GetEffectMulPart()[8], attack * 0.5f);
    EXPECT_FLOAT_EQ(player->GetFloat(PA_ADD_PHY_ATTACK), attack * 0.5f);
    EXPECT_FLOAT_EQ(player->GetFloat(PA_ADD_PHY_DEFENCE), 5.0f);
    EXPECT_FLOAT_EQ(player->GetFloat(PA_ADD_MAGIC_ATTACK), 0.0f);
    EXPECT_FLOAT_EQ(player->GetFloat(PA_HP), player->GetFloat(PA_HP_MAX) + player->GetFloat(PA_ADD_HP_MAX));
    EXPECT_FLOAT_EQ(player->GetFloat(PA_MP), player->GetFloat(PA_MP_MAX) + player->GetFloat(PA_ADD_MP_MAX));

    const std::vector<int> expected = {62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72,
                                       73, 13, 14, 15, 16, 17, 18, 74, 75, 76, 77};
    EXPECT_EQ(Notices(host), expected);
    // Within the new maxima nothing is clamped and told again.
    host.messages.clear();
    player->CalculateAttr();
    EXPECT_EQ(Notices(host).size(), 20u);
    EXPECT_FLOAT_EQ(player->GetPersonAtt(EFFECT_TEMP_ATT_PHY_ATTACK), attack * 1.5f);
    player->SetEffectTempReplace(EFFECT_TEMP_ATT_PHY_ATTACK, 3.0f);
    EXPECT_FLOAT_EQ(player->GetPersonAtt(EFFECT_TEMP_ATT_PHY_ATTACK), 3.0f);

    // Nothing for a profession outside 0 to 5 or a person that is no player.
    host.messages.clear();
    player->SetInt(PA_PROFESSION, 6);
    player->SetFloat(PA_PHY_ATTACK, -1.0f);
    player->CalculateAttr();
    CKVPerson npc;
    npc.SetFloat(PA_PHY_ATTACK, -1.0f);
    npc.CalculateAttr();
    EXPECT_FLOAT_EQ(player->GetFloat(PA_PHY_ATTACK), -1.0f);
    EXPECT_FLOAT_EQ(npc.GetFloat(PA_PHY_ATTACK), -1.0f);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(PersonExpTest, NationBattleGivesEachLivingPlayerItsShare)
{
    RecordingHost host;
    CKVPerson* victim = m_world.Person();
    victim->SetInt(PA_SCENE_ID, 170);
    victim->SetInt(PA_LEVEL, 10);
    victim->SetFloat(PA_EXP_FACTOR, 200.0f);
    victim->SetFloat(PA_HP_MAX, 100.0f);
    CKVPlayer* hitter = Player(5);
    hitter->SetInt(PA_TEAM, 3);
    CKVPlayer* dead = Player(5);
    dead->SetHaveKill(1);
    victim->SetHitPersonHPData(hitter, 40.0f);
    victim->SetHitPersonHPData(dead, 10.0f);
    victim->SetHitPersonHPData(SHitPersonHPData{0, 12345, 30.0f});  // nobody online
    const int64_t before = hitter->GetExp();

    victim->CaltExpFromNationBattle();
    EXPECT_EQ(hitter->GetExp(), before + 80);  // 200 x 40 / 100
    EXPECT_EQ(dead->GetExp(), 400);
    EXPECT_THAT(host.Sent(1011).back().words, ElementsAre(PN_EXP, hitter->GetActorCRID()));

    // Another scene, or no max HP: nobody gains.
    for (const auto& [scene, maxHP] : {std::pair{171, 100.0f}, std::pair{170, 0.0f}})
    {
        victim->SetInt(PA_SCENE_ID, scene);
        victim->SetFloat(PA_HP_MAX, maxHP);
        victim->CaltExpFromNationBattle();
        EXPECT_EQ(hitter->GetExp(), before + 80);
    }
}
}  // namespace
