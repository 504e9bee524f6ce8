// Who hurt a person: the hit HP records of players and teams, and the attacker lists.
#include <gtest/gtest.h>

#include "base/time/GameClock.h"
#include "formula_para_guard.h"
#include "rules/front/KVCore.h"
#include "rules/front/person/PersonAttribs.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"
#include "win32/clock.h"

namespace
{
class PersonHitTest : public testing::Test
{
protected:
    PersonHitTest()
    {
        CORE_Init();
        m_victim = m_world.Person();
    }

    // A player of the test world whose CRID is its object ID, in the team (-1 none).
    CKVPlayer* Player(int globalID, int team)
    {
        CKVPlayer* player = m_world.Player(globalID, globalID);
        player->SetActorCRID(player->ID());
        player->SetInt(PA_TEAM, team);
        return player;
    }
    float Record(uint8_t kind, DWORD id) const { return m_victim->GetHitPersonHPData(SHitPersonHPData{kind, id, 0}); }

    kvtest::TypeTablesGuard m_types;
    kvtest::TestWorld m_world;
    CKVPerson* m_victim = nullptr;
};

TEST_F(PersonHitTest, HitsAddUpPerPlayerAndPerTeam)
{
    CKVPlayer* loner = Player(100, -1);
    CKVPlayer* first = Player(101, 7);
    CKVPlayer* second = Player(102, 7);

    EXPECT_EQ(m_victim->SetHitPersonHPData(loner, 10.0f), 1);
    EXPECT_EQ(m_victim->SetHitPersonHPData(loner, 15.0f), 1);
    EXPECT_EQ(m_victim->SetHitPersonHPData(first, 20.0f), 1);
    EXPECT_EQ(m_victim->SetHitPersonHPData(second, 5.0f), 1);

    ASSERT_EQ(m_victim->GetHitPersonHPList().size(), 4u);  // loner, first, team 7, second
    EXPECT_FLOAT_EQ(Record(0, 100), 25.0f);
    EXPECT_FLOAT_EQ(Record(0, 101), 20.0f);
    EXPECT_FLOAT_EQ(Record(1, 7), 25.0f);
    EXPECT_FLOAT_EQ(Record(1, 8), 0.0f);
    EXPECT_FLOAT_EQ(m_victim->GetHitPersonHPData(loner), 25.0f);
    EXPECT_FLOAT_EQ(m_victim->GetHitPersonHPData(first), 25.0f);  // the team's whole damage
    EXPECT_FLOAT_EQ(m_victim->GetHitPersonHPData(static_cast<CKVPerson*>(nullptr)), 0.0f);
    EXPECT_FLOAT_EQ(m_victim->GetHitPersonHPData(m_world.Person()), 0.0f);

    m_victim->SetFloat(PA_HP_MAX, 80.0f);
    m_victim->SetFloat(PA_ADD_HP_MAX, 20.0f);
    EXPECT_FLOAT_EQ(m_victim->GetHitPersonHPDataRate(loner), 0.25f);
    m_victim->SetFloat(PA_HP_MAX, 0.0f);
    m_victim->SetFloat(PA_ADD_HP_MAX, 0.0f);
    EXPECT_FLOAT_EQ(m_victim->GetHitPersonHPDataRate(loner), 0.0f);

    EXPECT_EQ(m_victim->ClearHitPersonHPData(), 1);
    EXPECT_TRUE(m_victim->GetHitPersonHPList().empty());
}

TEST_F(PersonHitTest, SummonsHitForTheirOwnerAndNothingElseIsRecorded)
{
    CKVPlayer* owner = Player(300, -1);
    CKVPerson* summon = m_world.Person();
    summon->SetInt(PA_OWNER_CRID, owner->ID());
    CKVPerson* stray = m_world.Person();
    stray->SetInt(PA_OWNER_CRID, -1);

    const struct
    {
        CKVPerson* source;
        float hp;
        int result;
    } cases[] = {{summon, 12.0f, 1}, {stray, 50.0f, 1}, {nullptr, 5.0f, 0}, {owner, 0.0f, 0}, {owner, -3.0f, 0}};
    for (const auto& c : cases) EXPECT_EQ(m_victim->SetHitPersonHPData(c.source, c.hp), c.result) << c.hp;
    ASSERT_EQ(m_victim->GetHitPersonHPList().size(), 1u);
    EXPECT_FLOAT_EQ(Record(0, 300), 12.0f);
}

TEST_F(PersonHitTest, TheThreeHundredAndFirstRecordPushesOutTheOldest)
{
    for (DWORD id = 1; id <= 301; ++id) EXPECT_EQ(m_victim->SetHitPersonHPData(SHitPersonHPData{0, id, 1.0f}), 1);
    ASSERT_EQ(m_victim->GetHitPersonHPList().size(), 300u);
    EXPECT_EQ(m_victim->GetHitPersonHPList().front().dwID, 2u);
    EXPECT_FLOAT_EQ(Record(0, 1), 0.0f);
    // An existing key adds up and pushes nothing out.
    m_victim->SetHitPersonHPData(SHitPersonHPData{0, 2, 4.0f});
    EXPECT_EQ(m_victim->GetHitPersonHPList().size(), 300u);
    EXPECT_FLOAT_EQ(Record(0, 2), 5.0f);
}

TEST(PersonAttackers, DelAttackerTakesTheEntryOutOfItsOwnList)
{
    SBeAttackData data;
    ASSERT_EQ(data.AddAttacker(4, 5.0f, 1), 1);
    ASSERT_EQ(data.AddAttacker(4, 5.0f, 0), 1);
    EXPECT_EQ(data.DelAttacker(4, 1), 1);
    EXPECT_EQ(data.DelAttacker(4, 1), 0);
    EXPECT_EQ(data.IsHaveAttacker(4, 0), 1);
    EXPECT_EQ(data.DelAttacker(9, 0), 0);
}

TEST(PersonAttackers, TheLastAttackerCountsWhileItsHitIsRecent)
{
    kvtest::FormulaParaGuard guard;
    gFormulaParaSet.PlayerExpAttackInterval = 6.0f;
    SBeAttackData data;
    data.nAttackerID = 9;
    EXPECT_EQ(data.GetAttackerID(), 9);  // no game clock: now is 0, the hit at 0

    plat::TestClock clock;
    CGameClock game;
    game.StartAppClock(1);
    clock.Advance(10000);
    game.Run();
    data.fAttackTime = game.GetAppTime();
    const struct
    {
        uint64_t advance;
        int expected;
    } steps[] = {{0, 9}, {5900, 9}, {200, -1}};
    for (const auto& s : steps)
    {
        clock.Advance(s.advance);
        game.Run();
        EXPECT_EQ(data.GetAttackerID(), s.expected) << s.advance;
    }
}
}  // namespace
