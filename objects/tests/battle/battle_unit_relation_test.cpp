#include "objects/battle/BattleUnitRelation.h"

#include <gtest/gtest.h>

#include "../core/game_obj_test_env.h"
#include "base/scene/RoomCountryRelation.h"
#include "objects/battle/Soldier.h"
#include "objects/playerdata/PlayerData.h"
#include "rules/records/SkillRows.h"
#include "rules/rooms/CityBattleMng.h"
#include "system/scene/SceneMng.h"
#include "system/tests/input/test_checker.h"

namespace
{
// A player character with a country and a PK mode of its own.
class RelationSoldier : public CSoldier
{
public:
    RelationSoldier()
    {
        m_nObjType = 1150;
        SetPlayerObj(1);
    }
    int GetCountry() const override { return country; }
    int GetPKType() const override { return pk; }
    int country = -1;
    int pk = 0;
};

class RelationMonster : public CBattleUnit
{
public:
    RelationMonster() { m_nObjType = 1101; }  // a summon counts as a monster
    int GetCountry() const override { return -1; }
};

class RelationClient : public ::testing::Test
{
protected:
    RelationClient()
    {
        m_world.Place(&m_me, 2.5f, 2.5f);
        m_world.Place(&m_other, 4.5f, 2.5f);
        m_world.Place(&m_monster, 6.5f, 2.5f);
        m_checker.SetCurrentPlayerCRID(m_me.GetCRID());
        m_me.SetGameSide(1);
        m_other.SetGameSide(1);
        m_monster.SetGameSide(1);
    }
    ~RelationClient() override { PopDuringCityBattleMng(0); }

    objtest::World m_world{8};
    RelationSoldier m_me, m_other;
    RelationMonster m_monster;
    systest::TestChecker m_checker;
    CPlayerData m_data;
};

TEST_F(RelationClient, NullAndStrangersAndSelf)
{
    EXPECT_EQ(GS_GetRelation(nullptr, &m_me, 0), RELATION_NEUTRAL);
    EXPECT_EQ(GS_GetRelation(&m_me, nullptr, 0), RELATION_NEUTRAL);
    EXPECT_EQ(GS_GetRelation(&m_other, &m_monster, 0), RELATION_ENEMY);  // neither is the local player
    EXPECT_EQ(GS_GetRelation(&m_me, &m_me, 0), RELATION_FRIEND);
    EXPECT_EQ(GS_GetRelation(&m_me, &m_monster, 0), RELATION_FRIEND);  // equal game sides
    m_monster.SetGameSide(-1);
    EXPECT_EQ(GS_GetRelation(&m_monster, &m_me, 0), RELATION_ENEMY);
}

TEST_F(RelationClient, WithoutPlayerDataEverythingIsNeutral)
{
    CPlayerData* saved = CPlayerData::s_pPlayerData;
    CPlayerData::s_pPlayerData = nullptr;
    EXPECT_EQ(GS_GetRelation(&m_me, &m_me, 0), RELATION_NEUTRAL);
    CPlayerData::s_pPlayerData = saved;
}

TEST_F(RelationClient, CityBattleRulesAndTheComradeBeforeThem)
{
    m_world.Scene().SetIdentity(235, &m_world.Map());
    m_me.SetFactionID(7);
    m_other.SetFactionID(8);
    m_monster.SetFactionID(0);
    SCityBattleInfo info;
    info.Set(7, 235, 1, 0);  // the ward is faction 7; all against the ward
    PushDuringCityBattleMng(info);
    ASSERT_NE(FindDuringCityBattleInfo(235), nullptr);

    EXPECT_EQ(GS_GetRelation(&m_me, &m_other, 0), RELATION_ENEMY);     // ward against another
    EXPECT_EQ(GS_GetRelation(&m_me, &m_monster, 0), RELATION_FRIEND);  // faction 0
    m_other.SetFactionID(7);
    EXPECT_EQ(GS_GetRelation(&m_me, &m_other, 0), RELATION_FRIEND);  // both of the ward
    m_other.SetFactionID(8);
    m_other.SetComradeInArms(1);
    EXPECT_EQ(GS_GetRelation(&m_me, &m_other, 0), RELATION_FRIEND);  // a comrade comes first

    // Without the bit: a non-player of the ward against a non-ward unit.
    info.Set(7, 235, 0, 0);
    PushDuringCityBattleMng(info);
    m_monster.SetFactionID(7);
    m_me.SetFactionID(8);
    EXPECT_EQ(GS_GetRelation(&m_me, &m_monster, 0), RELATION_ENEMY);
    m_me.SetFactionID(7);
    EXPECT_EQ(GS_GetRelation(&m_me, &m_monster, 0), RELATION_FRIEND);
}

TEST_F(RelationClient, SkillPredicatesRefuseNullArguments)
{
    const int relation = 2;
    EXPECT_EQ(IsCanUseSkillToOther(&m_me, &m_other, nullptr, 0, &relation), 0);
    EXPECT_EQ(IsCanUseSkillDamage(&m_me, &m_other, nullptr, 0), 0);
    EXPECT_EQ(GetAttackObjectType(&m_other), 0);
    EXPECT_EQ(GetAttackObjectType(&m_monster), 2);
}

TEST_F(RelationClient, AGivenRelationIsUsedAsItStands)
{
    CKVNewSkill skill;
    skill.GetData().dwCaps = (1u << 4) | (1u << 7);  // hostile players and hostile monsters
    CPlayerData* saved = CPlayerData::s_pPlayerData;
    CPlayerData::s_pPlayerData = nullptr;  // GS_GetRelation would answer 0 now
    const int hostile = 2, neutral = 0, bogus = 7;
    EXPECT_EQ(IsCanUseSkillToOther(&m_me, &m_other, &skill, 0), 0);
    EXPECT_EQ(IsCanUseSkillToOther(&m_me, &m_other, &skill, 0, &hostile), 1);
    EXPECT_EQ(IsCanUseSkillToOther(&m_me, &m_monster, &skill, 0, &hostile), 1);  // a summon is a monster
    EXPECT_EQ(IsCanUseSkillToOther(&m_me, &m_other, &skill, 0, &neutral), 0);
    EXPECT_EQ(IsCanUseSkillToOther(&m_me, &m_other, &skill, 0, &bogus), 0);
    EXPECT_EQ(IsCanUseSkillToOther(nullptr, &m_other, &skill, 0, &hostile), 0);
    CPlayerData::s_pPlayerData = saved;
}

TEST(RelationServer, OutsideTheCityBattleTheRulesPersonsDecide)
{
    objtest::World world(8, CODE_WORKMODE_SERVER);
    RelationMonster a, b;
    world.Place(&a, 2.5f, 2.5f);
    world.Place(&b, 4.5f, 2.5f);
    a.SetGameSide(1);
    b.SetGameSide(-1);
    // No rules persons: neutral, whatever the sides.
    EXPECT_EQ(GS_GetRelation(&a, &b, 1), RELATION_NEUTRAL);
    // In the city-battle scene opposite sides are hostile before the persons are asked.
    world.Scene().SetIdentity(235, &world.Map());
    EXPECT_EQ(GS_GetRelation(&a, &b, 0), RELATION_ENEMY);
    b.SetGameSide(1);
    EXPECT_EQ(GS_GetRelation(&a, &b, 0), RELATION_NEUTRAL);
}
}  // namespace

namespace
{
TEST(RelationCountries, CountriesTakeTheRoomTableWhileItIsActive)
{
    CSceneMng mng;  // made before the world: it owns the map pools' settings
    objtest::World world(8);
    RelationSoldier me, other;
    systest::TestChecker checker;
    CPlayerData data;
    world.Place(&me, 2.5f, 2.5f);
    world.Place(&other, 4.5f, 2.5f);
    checker.SetCurrentPlayerCRID(me.GetCRID());
    me.SetGameSide(1);
    other.SetGameSide(1);
    mng.AddScene(world.Scene().GetSceneID(), &world.Scene());
    const int sides = static_cast<int>(GS_GetRelation(&me, &other, 0));
    SRoomCountryRelation table;
    table.SetCountryRelationActive(1);
    table.SetCountryRelation(0, 1, RELATION_ENEMY);
    table.SetCountryRelation(0, 2, RELATION_NEUTRAL);
    world.Scene().SetRoomCountryRelation(table);
    struct SCase
    {
        int mine;
        int other;
        int relation;
    };
    const SCase cases[] = {
        {0, 1, RELATION_ENEMY},   {0, 2, RELATION_NEUTRAL}, {0, 0, RELATION_FRIEND},
        {0, 3, RELATION_NEUTRAL}, {-1, 1, sides},           {1, -1, sides},
    };
    for (const SCase& c : cases)
    {
        me.country = c.mine;
        other.country = c.other;
        EXPECT_EQ(static_cast<int>(GS_GetRelation(&me, &other, 0)), c.relation) << c.mine << " " << c.other;
    }
    other.SetComradeInArms(1);  // before any country rule
    other.country = 1;
    me.country = 0;
    EXPECT_EQ(GS_GetRelation(&me, &other, 0), RELATION_FRIEND);
    mng.RemoveScene(world.Scene().GetSceneID());
}
}  // namespace
