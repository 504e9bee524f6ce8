#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../core/game_obj_test_env.h"
#include "objects/battle/Soldier.h"
#include "objects/playerdata/PlayerData.h"
#include "rules/data/formula/FormulaParameter.h"
#include "system/core/PathMng.h"
#include "system/tests/core/test_module_mng.h"
#include "system/tests/input/test_checker.h"
#include "testing/base/error_log_capture.h"
#include "testing/bytes.h"
#include "testing/temp_dir.h"

namespace
{
// A team info body: the 80-byte header with a name of `nameUnits` characters, then the
// members with work `work`.
kvtest::Bytes TeamInfoBody(int members, int nameUnits, int work = 1)
{
    kvtest::Bytes b;
    b.u32(7).u32(501).u32(0);
    for (int i = 0; i < 32; ++i) b.u16(i < nameUnits ? u'T' : 0);
    b.u32(0);
    for (int i = 0; i < members; ++i)
    {
        b.u32(1).u32(100 + static_cast<uint32_t>(i)).u32(500 + static_cast<uint32_t>(i)).u32(3);
        b.u8(0).u8(static_cast<uint8_t>(work)).u16(10);
        for (int k = 0; k < 20; ++k) b.u16(k < 19 ? u'M' : 0);
    }
    return b;
}

bool Logged(kvtest::ErrorLogCapture& capture, const std::string& text)
{
    const std::vector<std::string> lines = capture.Lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

class PlayerDataRecvTeamTest : public ::testing::Test
{
protected:
    PlayerDataRecvTeamTest() : m_savedPaths(g_PathMng), m_savedLimit(gFormulaParaSet.PlayerLevelLimit_ProLevel1)
    {
        g_PathMng.Init((m_dir.Path() + "/game/").c_str(), nullptr);
        m_dir.WriteFile("game/Log/keep", "");
        gFormulaParaSet.PlayerLevelLimit_ProLevel1 = 100;
    }
    ~PlayerDataRecvTeamTest() override
    {
        g_PathMng = m_savedPaths;
        gFormulaParaSet.PlayerLevelLimit_ProLevel1 = m_savedLimit;
        systest::DrainSysMsgQueue();
    }
    long Info(int p1, const kvtest::Bytes& body, int length = -1)
    {
        return m_data.ReceiveTeamInfo(p1, 0, 0, body.data(), length < 0 ? static_cast<int>(body.size()) : length);
    }

    kvtest::TempDir m_dir;
    CPathMng m_savedPaths;
    DWORD m_savedLimit;
    kvtest::ErrorLogCapture m_capture;
    CPlayerData m_data;
};
}  // namespace

TEST_F(PlayerDataRecvTeamTest, TeamInfoIsCheckedAgainstItsBody)
{
    const kvtest::Bytes three = TeamInfoBody(3, 5);
    ASSERT_EQ(three.size(), 260u);
    EXPECT_EQ(Info(3, three, 259), E_FAIL);
    EXPECT_TRUE(Logged(m_capture, "收到组队非法数据包, 数据尺寸不对。"));
    EXPECT_EQ(m_data.GetTeamInfo().dwTeamID, 0xFFFFFFFFu);
    // A count of 0xFFFF is no negative count: a short body is refused, never read past.
    EXPECT_EQ(Info(0xFFFF, TeamInfoBody(0, 5), 20), E_FAIL);
    EXPECT_EQ(Info(0, TeamInfoBody(0, 5), 79), E_FAIL);
    EXPECT_EQ(m_data.GetTeamInfo().dwTeamID, 0xFFFFFFFFu);

    ASSERT_EQ(Info(3, three), S_OK);
    EXPECT_EQ(m_data.GetTeamInfo().dwTeamID, 7u);
    EXPECT_EQ(m_data.GetTeamInfo().dwLeaderGlobleID, 501u);
    EXPECT_EQ(m_data.FindTeammateByGlobleID(502), 2);
    EXPECT_EQ(std::u16string(m_data.GetComrade(2)->GetName()), std::u16string(19, u'M'));
    EXPECT_EQ(m_data.GetComrade(0)->nReserve, 1);
    EXPECT_EQ(m_data.GetComrade(3)->nInUse, 0);

    // 31 name characters pass, 32 are refused and change nothing.
    EXPECT_EQ(Info(1, TeamInfoBody(1, 31)), S_OK);
    EXPECT_EQ(m_data.FindTeammateByGlobleID(502), -1);
    EXPECT_EQ(Info(3, TeamInfoBody(3, 32)), E_FAIL);
    EXPECT_TRUE(Logged(m_capture, "收到组队非法数据包, 名字不对。"));
    EXPECT_EQ(m_data.FindTeammateByGlobleID(502), -1);

    // Work 7 resets the team.
    EXPECT_EQ(Info(2, TeamInfoBody(2, 4, 7)), S_OK);
    EXPECT_EQ(m_data.GetTeamInfo().dwTeamID, 0xFFFFFFFFu);
    EXPECT_EQ(m_data.FindTeammateByGlobleID(500), -1);

    // Every message went to the team log in the log folder.
    const std::string log = m_dir.ReadFile("game/Log/Mirvane_TeamErroMsg.txt");
    size_t entries = 0;
    for (size_t at = log.find("消息ID = 13351"); at != std::string::npos; at = log.find("消息ID = 13351", at + 1))
        ++entries;
    EXPECT_GE(entries, 7u);
}

// However many team messages a server sends, the team log stays under its cap of 256 KiB: the
// older entries move to "Mirvane_TeamErroMsg.txt.old".
TEST_F(PlayerDataRecvTeamTest, TheTeamLogStaysUnderItsCap)
{
    const kvtest::Bytes three = TeamInfoBody(3, 5);
    for (int i = 0; i < 1500; ++i)  // about twice the cap
        Info(3, three);
    const std::filesystem::path log = m_dir.File("game/Log/Mirvane_TeamErroMsg.txt");
    EXPECT_LE(std::filesystem::file_size(log), 256u * 1024u);
    std::filesystem::path old = log;
    old += ".old";
    ASSERT_TRUE(std::filesystem::exists(old));
    EXPECT_LE(std::filesystem::file_size(old), 256u * 1024u);
    EXPECT_GT(std::filesystem::file_size(old), 200u * 1024u);
}

TEST_F(PlayerDataRecvTeamTest, DismissalAndPositions)
{
    ASSERT_EQ(Info(2, TeamInfoBody(2, 4)), S_OK);
    const kvtest::Bytes pos = kvtest::Bytes().u32(501).f32(1.5f).f32(2.5f).u32(999).f32(0).f32(0);
    EXPECT_EQ(m_data.ReceiveTeamNumberPos(2, pos.data(), static_cast<int>(pos.size())), S_OK);
    EXPECT_FLOAT_EQ(m_data.GetComrade(1)->GetPosX(), 1.5f);
    EXPECT_EQ(m_data.ReceiveTeamNumberPos(3, pos.data(), static_cast<int>(pos.size())), E_FAIL);

    m_data.ReceiveDissmissTeam(1);
    EXPECT_EQ(m_data.GetTeamInfo().dwTeamID, 0xFFFFFFFFu);
    EXPECT_EQ(m_data.FindTeammateByGlobleID(500), -1);
    EXPECT_EQ(m_data.GetLastRollCode(), 42281);
}

namespace
{
// Team changes need a local player.
class PlayerDataTeamChangeTest : public PlayerDataRecvTeamTest
{
protected:
    PlayerDataTeamChangeTest()
    {
        m_world.Place(&m_me, 5.5f, 5.5f);
        m_me.OnNewObjAttrib();
        m_checker.SetCurrentPlayerCRID(m_me.GetCRID());
    }
    // One member record (60 bytes), then the new leader when given.
    static kvtest::Bytes Change(uint32_t globalID, int work = 1, int64_t newLeader = -1)
    {
        kvtest::Bytes b;
        b.u32(1).u32(globalID + 100).u32(globalID).u32(3).u8(0).u8(static_cast<uint8_t>(work)).u16(10);
        for (int k = 0; k < 20; ++k) b.u16(k < 2 ? u'Z' : 0);
        if (newLeader >= 0) b.u32(static_cast<uint32_t>(newLeader));
        return b;
    }
    long Apply(int p1, const kvtest::Bytes& body, int length = -1)
    {
        return m_data.ReceiveTeamChange(p1, 0, 0, body.data(), length < 0 ? static_cast<int>(body.size()) : length);
    }
    objtest::World m_world{4, CODE_WORKMODE_CLIENT};
    CSoldier m_me;
    systest::TestChecker m_checker;
};
}  // namespace

TEST_F(PlayerDataTeamChangeTest, ChangesNeedATeamAndWholeRecords)
{
    EXPECT_EQ(Apply(1, Change(600)), E_FAIL);
    EXPECT_TRUE(Logged(m_capture, "当前玩家不在队伍中，非法消息包。"));
    EXPECT_EQ(m_data.FindTeammateByGlobleID(600), -1);

    ASSERT_EQ(Info(2, TeamInfoBody(2, 4)), S_OK);
    EXPECT_EQ(Apply(1, Change(600), 59), E_FAIL);
    EXPECT_EQ(Apply(1, Change(600, 7)), E_FAIL);
    EXPECT_EQ(m_data.FindTeammateByGlobleID(600), -1);
    ASSERT_EQ(Apply(1, Change(600)), S_OK);
    EXPECT_EQ(m_data.FindTeammateByGlobleID(600), 2);
    EXPECT_EQ(std::u16string(m_data.GetComrade(2)->GetName()), u"ZZ");

    // The new leader must follow the record.
    EXPECT_EQ(Apply(10, Change(600)), E_FAIL);
    ASSERT_EQ(Apply(10, Change(600, 1, 600)), S_OK);
    EXPECT_EQ(m_data.GetTeamInfo().dwLeaderGlobleID, 600u);
    EXPECT_EQ(m_data.FindTeammateByGlobleID(600), 0);

    ASSERT_EQ(Apply(5, Change(501)), S_OK);
    EXPECT_EQ(m_data.FindTeammateByGlobleID(501), -1);
}
