// Relations: the PK table, the relation rule over a filled record and over persons in a
// small world (summons, PK types, safe zones, struck-back targets, teams, nations and room
// matrices), nation pairs and trade multipliers, and prestige levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>

#include "formula_para_guard.h"
#include "rules/data/GameDataLoad.h"
#include "rules/front/person/PersonAttribs.h"
#include "rules/items/checks/KVCheckFunc_Relation.h"
#include "testing/rules/test_world.h"

namespace
{
TEST(Relation, PKResultCopiesTheRowOfBothParts)
{
    // attacker PK type, attacker safe, target PK type, target safe, then the row.
    const struct
    {
        int aPK, aSafe, tPK, tSafe;
        std::array<int, 5> row;
    } cases[] = {
        {3, 0, 3, 0, {2, 1, 0, 1, 1}}, {3, 0, 0, 0, {2, 1, 0, 1, 1}},  {3, 0, 3, 1, {2, 1, 0, 0, 0}},
        {3, 0, 0, 1, {1, 0, 0, 0, 0}}, {0, 0, 3, 0, {2, 1, 0, 0, 1}},  {0, 0, 0, 0, {1, 1, 1, 0, 0}},
        {0, 0, 3, 1, {1, 1, 1, 0, 0}}, {0, 0, 0, 1, {1, 0, 0, 0, 0}},  {3, 1, 3, 0, {2, 1, 0, 0, 0}},
        {3, 1, 0, 0, {1, 0, 0, 0, 0}}, {3, 1, 3, 1, {2, 1, 0, 0, 0}},  {3, 1, 0, 1, {1, 0, 0, 0, 0}},
        {0, 1, 3, 0, {1, 1, 1, 0, 0}}, {0, 1, 0, 0, {1, 0, 0, 0, 0}},  {0, 1, 3, 1, {1, 1, 1, 0, 0}},
        {0, 1, 0, 1, {1, 0, 0, 0, 0}}, {-1, 0, 1, 0, {2, 1, 0, 1, 1}}, {0, 7, 0, 0, {1, 0, 0, 0, 0}},
    };
    for (const auto& c : cases)
    {
        SPKResultData r;
        ASSERT_EQ(EX_GetPKResult(c.aPK, c.tPK, c.aSafe, c.tSafe, &r), 1);
        EXPECT_EQ((std::array<int, 5>{r.nRelation, r.nFlag1, r.nFlag2, r.nAggression, r.nPKExp}), c.row)
            << c.aPK << c.aSafe << c.tPK << c.tSafe;
    }
    EXPECT_EQ(EX_GetPKResult(0, 0, 0, 0, nullptr), 1);
}

TEST(Relation, RecordRuleRunsItsStepsInOrder)
{
    using Set = std::function<void(SGetRelationPara&)>;
    const auto players = [](SGetRelationPara& p) { p.nAttackerIsPlayer = p.nTargetIsPlayer = 1; };
    const struct
    {
        const char* name;
        Set set;
        int relation;
    } cases[] = {
        {"both sides -1", [](SGetRelationPara& p) { p.nAttackerSide = p.nTargetSide = -1; }, 1},
        {"both sides 1", [](SGetRelationPara& p) { p.nAttackerSide = p.nTargetSide = 1; }, 1},
        {"-1 against 1", [](SGetRelationPara& p) { p.nAttackerSide = -1, p.nTargetSide = 1; }, 2},
        {"1 against -1", [](SGetRelationPara& p) { p.nAttackerSide = 1, p.nTargetSide = -1; }, 2},
        {"side 0", [](SGetRelationPara& p) { p.nAttackerSide = 0, p.nTargetSide = 1; }, 0},
        {"equal sides 2", [](SGetRelationPara& p) { p.nAttackerSide = p.nTargetSide = 2; }, 0},
        {"same person first",
         [](SGetRelationPara& p) { p.nSamePerson = p.nTargetAttackedMe = 1, p.nAttackerSide = -1, p.nTargetSide = 1; },
         1},
        {"struck back", [](SGetRelationPara& p) { p.nTargetAttackedMe = 1; }, 2},
        {"struck back into a safe zone", [](SGetRelationPara& p) { p.nTargetAttackedMe = p.nTargetSafe = 1; }, 0},
        {"struck back from a safe zone", [](SGetRelationPara& p) { p.nTargetAttackedMe = p.nAttackerSafe = 1; }, 0},
        {"hostile NPC and criminal", [](SGetRelationPara& p) { p.nNonPlayerHostile = p.nCriminal = 1; }, 2},
        {"hostile NPC alone", [](SGetRelationPara& p) { p.nNonPlayerHostile = 1; }, 0},
        {"criminal alone", [](SGetRelationPara& p) { p.nCriminal = 1; }, 0},
        {"room relation before the PK table",
         [&](SGetRelationPara& p)
         {
             players(p);
             p.nAttackerPKType = 3;
             p.nRoomRelationActive = 1;
             p.nRoomRelation = 0;
         },
         0},
        {"room relation unused when not in force", [](SGetRelationPara& p) { p.nRoomRelation = 2; }, 0},
        {"two peaceful players", players, 1},
        {"a PK player attacks", [&](SGetRelationPara& p) { players(p), p.nAttackerPKType = 3; }, 2},
        {"a PK player in a safe zone",
         [&](SGetRelationPara& p) { players(p), p.nAttackerPKType = p.nAttackerSafe = 1; }, 1},
        {"one player reads the sides",
         [](SGetRelationPara& p) { p.nAttackerIsPlayer = 1, p.nAttackerPKType = 3, p.nAttackerSide = 1; }, 0},
        {"force makes the attacker PK", [&](SGetRelationPara& p) { players(p), p.nForce = 1; }, 2},
    };
    for (const auto& c : cases)
    {
        SGetRelationPara p;
        c.set(p);
        EXPECT_EQ(EX_GetRelation(&p), c.relation) << c.name;
    }
    SGetRelationPara p;
    p.nForce = 1;
    EX_GetRelation(&p);
    EXPECT_EQ(p.nAttackerPKType, 1);  // written into the caller's record
    p.Clear();
    EXPECT_EQ(p.nForce, 0);
    EXPECT_EQ(p.nAttackerPKType, 0);
    EXPECT_EQ(EX_GetRelation(nullptr), 0);
}

class RelationWorldTest : public testing::Test
{
protected:
    RelationWorldTest()
    {
        gFormulaParaSet.CountryRelation_Wei_Shu = 2;
        gFormulaParaSet.CountryRelation_Wei_Wu = 0;
        gFormulaParaSet.CountryRelation_Shu_Wu = 1;
    }

    CKVPlayer* Player(int nation = 0)
    {
        ++m_net;
        CKVPlayer* player = m_world.Player(m_net, 900 + m_net, m_room);
        player->SetActorCRID(player->ID());
        player->SetInt(PA_NATION, nation);
        player->SetInt(PA_TEAM, -1);
        player->SetInt(PA_PK_SWITCH, 0);
        return player;
    }
    CKVPerson* Npc(int side, int nation = -1)
    {
        CKVPerson* person = m_world.Person(m_room);
        person->SetInt(PA_CAMP, side);
        person->SetInt(PA_NATION, nation);
        return person;
    }
    static void Safe(CKVPerson* person) { person->GetSceneZone().dwZoneFlags |= SSceneZone::ZONE_SAFE; }

    kvtest::FormulaParaGuard m_guard;
    kvtest::TestWorld m_world;
    CKVRoom* m_room = m_world.Room(5);
    int m_net = 0;
};

TEST_F(RelationWorldTest, PersonsMapToTheirSummonerAndMissingOnesAreNeutral)
{
    CKVPlayer* player = Player();
    CKVPerson* summon = Npc(1);
    summon->SetPersonType(3);
    ASSERT_EQ(summon->SetSummonMaster(player), 1);
    player->SetInt(PA_PK_SWITCH, 3);
    EXPECT_EQ(EX_GetRelationEx(player, summon, 0), 1);  // both stand for the player
    EXPECT_EQ(EX_GetRelationEx(summon, player, 1), 1);

    CKVPlayer* other = Player();
    EXPECT_EQ(EX_GetRelationEx(summon, other, 0), 2);  // the PK player's summon attacks
    EXPECT_EQ(EX_GetRelationEx(other, summon, 0), 2);  // row 4: the summon's master is PK

    CKVPerson* loose = Npc(1);
    loose->SetPersonType(7);  // a summon without a master stands for itself
    CKVPerson* camp = Npc(-1);
    EXPECT_EQ(EX_GetRelationEx(loose, camp, 0), 2);

    EXPECT_EQ(EX_GetRelationEx(nullptr, player, 0), 0);
    EXPECT_EQ(EX_GetRelationEx(player, nullptr, 0), 0);
    EXPECT_EQ(EX_GetRelationEx(reinterpret_cast<CKVPerson*>(uintptr_t{4096}), player, 0), 0);
}

TEST_F(RelationWorldTest, PlayersByPKTypeSafeZonesForceAndStrikingBack)
{
    CKVPlayer* a = Player();
    CKVPlayer* t = Player();
    EXPECT_EQ(EX_GetRelationEx(a, t, 0), 1);  // row 5
    EXPECT_EQ(EX_GetRelationEx(a, t, 1), 2);  // forced: row 1
    EXPECT_EQ(EX_GetRelationEx(a, a, 1), 1);  // the same person

    t->SetInt(PA_PK_SWITCH, 2);
    Safe(t);
    EXPECT_EQ(EX_GetRelationEx(a, t, 0), 1);  // row 6
    a->SetInt(PA_PK_SWITCH, 2);
    EXPECT_EQ(EX_GetRelationEx(a, t, 0), 2);  // row 2
    t->SetInt(PA_PK_SWITCH, 0);
    EXPECT_EQ(EX_GetRelationEx(a, t, 0), 1);  // row 3

    // A target that struck the attacker may be struck back, unless either is safe.
    CKVPlayer* c = Player();
    CKVPlayer* d = Player(0);
    ASSERT_EQ(c->GetBeAttackData().AddAttacker(d->IDGlobal(), 1.0f, 1), 1);
    EXPECT_EQ(EX_GetRelationEx(c, d, 0), 2);
    EXPECT_EQ(EX_GetRelationEx(d, c, 0), 1);
    Safe(d);
    EXPECT_EQ(EX_GetRelationEx(c, d, 0), 1);

    // A non-player is listed by its object ID.
    CKVPerson* npc = Npc(0);
    ASSERT_EQ(c->GetBeAttackData().AddAttacker(npc->ID(), 1.0f, 0), 1);
    EXPECT_EQ(EX_GetRelationEx(c, npc, 0), 2);
}

TEST_F(RelationWorldTest, CriminalsTeamsAndNations)
{
    CKVPlayer* a = Player();
    CKVPerson* guard = Npc(0);
    guard->SetInt(108, 1);
    EXPECT_EQ(EX_GetRelationEx(guard, a, 0), 0);
    a->SetCriminalTime(0.001f);
    EXPECT_EQ(EX_GetRelationEx(guard, a, 0), 2);
    EXPECT_EQ(EX_GetRelationEx(a, guard, 0), 2);
    a->SetCriminalTime(0.0001f);
    EXPECT_EQ(EX_GetRelationEx(a, guard, 0), 0);

    // Team mates are friends before the PK table decides.
    CKVPlayer* b = Player();
    a->SetInt(PA_PK_SWITCH, 3);
    EXPECT_EQ(EX_GetRelationEx(a, b, 0), 2);
    a->SetInt(PA_TEAM, 44);
    b->SetInt(PA_TEAM, 44);
    EXPECT_EQ(IsTeamRelation(a, b), 1);
    EXPECT_EQ(EX_GetRelationEx(a, b, 0), 1);
    EXPECT_EQ(IsTeamRelation(a, guard), 0);
    EXPECT_EQ(IsTeamRelation(a, nullptr), 0);
    a->SetInt(PA_TEAM, -1);
    b->SetInt(PA_TEAM, -1);
    EXPECT_EQ(IsTeamRelation(a, b), 0);
    a->SetInt(PA_PK_SWITCH, 0);

    // Warring nations (0 and 1) are enemies; 1 and 2 friends; a nation of 3 is unknown.
    CKVPlayer* shu = Player(1);
    CKVPlayer* wu = Player(2);
    CKVPlayer* none = Player(3);
    EXPECT_EQ(EX_GetRelationEx(a, shu, 0), 2);
    EXPECT_EQ(CompareNationOfObjects(a, shu), 1);
    EXPECT_EQ(EX_GetRelationEx(shu, wu, 0), 1);
    EXPECT_EQ(CompareNationOfObjects(shu, wu), 0);
    EXPECT_EQ(EX_GetRelationEx(a, none, 0), 1);
    EXPECT_EQ(CompareNationOfObjects(a, nullptr), 0);
    shu->SetInt(PA_NATION, -1);
    EXPECT_EQ(CompareNationOfObjects(a, shu), 0);
    shu->SetInt(PA_NATION, 1);

    // The room's own matrix decides for the attacker's room: 0 for a nation of 3.
    SRoomCountryRelation& matrix = m_room->GetRoomCountryRelation();
    matrix.SetCountryRelationActive(1);
    matrix.SetCountryRelation(0, 1, RELATION_NEUTRAL);
    matrix.SetCountryRelation(1, 2, RELATION_ENEMY);
    EXPECT_EQ(EX_GetRelationEx(a, shu, 0), 0);
    EXPECT_EQ(CompareNationOfObjects(a, shu), 0);
    EXPECT_EQ(EX_GetRelationEx(shu, wu, 0), 2);
    EXPECT_EQ(CompareNationOfObjects(shu, wu), 1);
    EXPECT_EQ(EX_GetRelationEx(a, none, 0), 0);
    EXPECT_EQ(CompareNationOfObjects(a, none), 0);
    matrix.SetCountryRelation(0, 0, RELATION_ENEMY);
    EXPECT_EQ(EX_GetRelationEx(a, a, 0), 1);  // the same person comes before the matrix entry
}

TEST(Relation, NationPairsAndTradeMultipliers)
{
    kvtest::FormulaParaGuard guard;
    gFormulaParaSet.CountryRelation_Wei_Shu = 2;
    gFormulaParaSet.CountryRelation_Wei_Wu = 0;
    gFormulaParaSet.CountryRelation_Shu_Wu = 1;
    const int pairs[][3] = {{0, 1, 2}, {1, 0, 2}, {0, 2, 0}, {2, 0, 0}, {1, 2, 1},  {2, 1, 1},
                            {0, 0, 1}, {2, 2, 1}, {0, 3, 1}, {3, 0, 1}, {-1, 1, 1}, {1, -1, 1}};
    for (const auto& c : pairs) EXPECT_EQ(EX_GetGlobalCountryRelation(c[0], c[1]), c[2]) << c[0] << "," << c[1];

    gFormulaParaSet.ConsumeAddFriend = 1.0f;
    gFormulaParaSet.ConsumeAddGeneral = 1.2f;
    gFormulaParaSet.ConsumeAddEnemy = 1.4f;
    gFormulaParaSet.ConsumeAddUnknow = 1.3f;
    const struct
    {
        int relation, missing;
        float add;
    } adds[] = {{0, 0, 1.2f}, {1, 0, 1.0f}, {2, 0, 1.4f}, {3, 0, 1.3f}, {-1, 0, 1.3f}, {1, 1, 1.3f}};
    for (const auto& c : adds) EXPECT_FLOAT_EQ(GetInternationalConsumeAdd(c.relation, c.missing), c.add) << c.relation;
}

TEST(Relation, PrestigeLevelsReachTheirMinimum)
{
    SPrestigeLevelTableData saved[KV_PRESTIGE_LEVEL_COUNT];
    std::copy(std::begin(g_PrestigeLevelData), std::end(g_PrestigeLevelData), saved);
    for (int level = 1; level < KV_PRESTIGE_LEVEL_COUNT; ++level)
    {
        g_PrestigeLevelData[level].nCell[0] = level;
        g_PrestigeLevelData[level].nCell[1] = 10 * level;
        g_PrestigeLevelData[level].nCell[2] = 100 + level;
    }
    const std::pair<int, int> levels[] = {{-5, 0}, {9, 0}, {10, 1}, {19, 1}, {20, 2}, {69, 6}, {70, 7}, {1000, 7}};
    for (auto [value, level] : levels) EXPECT_EQ(EX_GetPrestigeLevel(value), level) << value;

    SPrestigeLevelTableData out;
    out.nCell[2] = 555;
    for (int level : {0, 8, -1})
    {
        EXPECT_EQ(EX_GetPrestigeDataFromLevel(level, &out), 0) << level;
        EXPECT_EQ(out.nCell[2], 555);
    }
    EXPECT_EQ(EX_GetPrestigeDataFromValue(9, &out), 0);
    EXPECT_EQ(out.nCell[2], 555);
    ASSERT_EQ(EX_GetPrestigeDataFromLevel(3, &out), 1);
    EXPECT_EQ(out.nCell[2], 103);
    ASSERT_EQ(EX_GetPrestigeDataFromValue(25, &out), 1);
    EXPECT_EQ(out.nCell[0], 2);
    EXPECT_EQ(out.nCell[2], 102);
    std::copy(std::begin(saved), std::end(saved), g_PrestigeLevelData);
}
}  // namespace
