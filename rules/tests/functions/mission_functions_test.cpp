// The mission look-ups and the value change of the rule functions.
#include "rules/functions/KVFunc_Mission.h"

#include <gtest/gtest.h>

#include "rules/front/KVCore.h"
#include "test_world.h"
#include "testing/rules/type_tables.h"

namespace
{
class MissionFunctionsTest : public testing::Test
{
protected:
    MissionFunctionsTest() { CORE_Init(); }

    kvtest::TypeTablesGuard m_types;
    kvtest::TestWorld m_world;
};

TEST_F(MissionFunctionsTest, LookupsAnswerForPlayersOnly)
{
    CKVPlayer& player = *m_world.Player(1, 101);
    CKVPerson* person = m_world.Person();
    player.NewMission(5, 50, 0, 0, 0);
    player.NewMission(0, 9, 0, 0, 0);
    player.NewMission(8, 80, 0, 0, 1);
    struct Have
    {
        int from, to, result;
    };
    for (const Have& h :
         {Have{5, 5, 1}, Have{8, 8, 1}, Have{0, 0, 0}, Have{6, 7, 0}, Have{6, 8, 1}, Have{100, 99, 0}, Have{-5, 4, 0}})
        EXPECT_EQ(IsHaveMission(&player, h.from, h.to), h.result) << h.from << ".." << h.to;
    EXPECT_EQ(IsHaveMission(&player, 5), 1);
    EXPECT_EQ(IsHaveMission(&player, 0), 0);
    EXPECT_EQ(IsHaveMission(person, 5), 0);
    EXPECT_EQ(IsHaveMission(nullptr, 5), 0);

    EXPECT_EQ(GetPersonMissionValue(&player, 5, 0), 50);
    EXPECT_EQ(GetPersonMissionValue(&player, 8, 1), 80);
    EXPECT_EQ(GetPersonMissionValue(&player, 8, 0), -1);
    EXPECT_EQ(GetPersonMissionValue(person, 5, 0), -1);

    EXPECT_EQ(EditMissionValue(&player, 5, -2, 77, 0), 1);
    EXPECT_EQ(player.GetMissionValue(5, 0), 50);
    EXPECT_EQ(player.GetMissionInfoID(5, 0), 77u);
    EXPECT_EQ(EditMissionValue(&player, 8, 3, -2, 0), 1);  // finished records stay
    EXPECT_EQ(player.GetMissionValue(8, 1), 80);
    EXPECT_EQ(EditMissionValue(person, 5, 1, 1, 0), -1);
}
}  // namespace
