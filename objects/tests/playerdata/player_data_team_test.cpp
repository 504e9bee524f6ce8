#include <gtest/gtest.h>

#include <string>

#include "../core/game_obj_test_env.h"
#include "objects/battle/Soldier.h"
#include "objects/playerdata/PlayerData.h"
#include "system/tests/input/test_checker.h"

namespace
{
class PlayerDataTeamTest : public ::testing::Test
{
protected:
    PlayerDataTeamTest()
    {
        m_world.Place(&m_me, 5.5f, 5.5f);
        m_me.OnNewObjAttrib();
        m_checker.SetCurrentPlayerCRID(m_me.GetCRID());
    }
    void Join(int crid, int globalID, const char16_t* name)
    {
        SComradeInArmsInfoEx mate;
        mate.nInUse = 1;
        mate.nCRID = crid;
        mate.nGlobleID = globalID;
        mate.SetName(name);
        m_data.AddTeammate(&mate);
    }
    std::u16string NameAt(int i) { return m_data.GetComrade(i)->GetName(); }

    objtest::World m_world{4, CODE_WORKMODE_CLIENT};
    CSoldier m_me;
    systest::TestChecker m_checker;
    CPlayerData m_data;
};
}  // namespace

TEST_F(PlayerDataTeamTest, SlotsMoveDownOnRemoval)
{
    Join(1, 11, u"A");
    Join(2, 12, u"B");
    Join(3, 13, u"C");
    EXPECT_EQ(m_data.FindTeammateByGlobleID(13), 2);
    EXPECT_EQ(m_data.IsTeammate(2), 1);
    m_data.DelTeammate(static_cast<DWORD>(12));
    EXPECT_EQ(NameAt(0), u"A");
    EXPECT_EQ(NameAt(1), u"C");
    EXPECT_EQ(m_data.GetComrade(2)->nInUse, 0);
    EXPECT_EQ(m_data.IsTeammate(2), 0);
    m_data.DelTeammate(0);
    EXPECT_EQ(NameAt(0), u"C");
    m_data.DelTeammate(5);  // an empty slot: nothing
    EXPECT_EQ(m_data.FindTeammateByGlobleID(13), 0);

    // Twenty slots at most.
    for (int i = 0; i < 25; ++i) Join(100 + i, 200 + i, u"x");
    EXPECT_EQ(m_data.FindTeammateByGlobleID(218), 19);
    EXPECT_EQ(m_data.FindTeammateByGlobleID(219), -1);
    m_data.GetTeamInfo().dwLeaderGlobleID = 13;
    m_data.DelAllTeammate();
    EXPECT_EQ(m_data.FindTeammateByGlobleID(13), -1);
    EXPECT_EQ(m_data.GetTeamInfo().dwLeaderGlobleID, 0xFFFFFFFFu);
}

TEST_F(PlayerDataTeamTest, LeaderChanges)
{
    Join(1, 11, u"A");
    Join(2, 12, u"B");
    Join(3, 13, u"C");
    m_data.TransferNewLeader(99, 0);  // not a teammate
    EXPECT_EQ(m_data.GetRollMessageCount(), 0);
    m_data.TransferNewLeader(13, 0);
    ASSERT_NE(m_data.GetLastRollText(), nullptr);
    EXPECT_EQ(std::u16string(m_data.GetLastRollText()), u"队长A任命C成为新的队长了");
    EXPECT_EQ(m_data.GetTeamInfo().dwLeaderGlobleID, 13u);
    EXPECT_EQ(NameAt(0), u"C");
    EXPECT_EQ(NameAt(2), u"A");

    // The leader C leaves, B leads: C's slot goes.
    m_data.TeamLeaderLeave(12, 13, 6);
    EXPECT_EQ(m_data.GetTeamInfo().dwLeaderGlobleID, 12u);
    EXPECT_EQ(NameAt(0), u"B");
    EXPECT_EQ(NameAt(1), u"A");
    EXPECT_EQ(m_data.FindTeammateByGlobleID(13), -1);
}
