// The GM command "activity": mission files sent to the other servers, the random activity
// through the reload command, and the team activities switched on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "gm_cmd_world.h"
#include "rules/front/KVPaths.h"
#include "testing/bytes.h"

namespace
{
using kvtest::GMWay;
using testing::ElementsAre;
using testing::IsEmpty;
using Lines = std::vector<std::string>;
using Activity = std::pair<int, int>;  // room value, parameter

constexpr const char* kMissionFile =
    "[mission_02]\r\n"
    "Activity_Number=3\r\n"
    "Activity_Room00=5\r\n"
    "Activity_Para00=7\r\n"
    "Activity_Room01=-1\r\n"
    "Activity_Para01=9\r\n"
    "Activity_Room02=0\r\n"
    "[mission_03]\r\n"
    "Activity_Number=1\r\n"
    "Activity_Room00=44\r\n"
    "Activity_Para00=45\r\n"
    "[mission_04]\r\n"
    "Activity_Number=2147483647\r\n"
    "Activity_Room00=8\r\n"
    "Activity_Para00=1\r\n";

class KVCmdActivityTest : public kvtest::GMCmdWorld
{
protected:
    KVCmdActivityTest() : m_savedRoot(KV_GetRootPath() ? KV_GetRootPath() : "")
    {
        m_dir.WriteFile("data/activity/activity_mission01.cfg", kMissionFile);
        KV_SetRootPath((m_dir.Path() + "/server/").c_str());
        m_host.CaptureOtherServer();
    }
    ~KVCmdActivityTest() override { KV_SetRootPath(m_savedRoot.c_str()); }

    // The activities sent since the last call, checked as messages 3007 of type 1 to the
    // server of their room value, carrying the GM's rights.
    std::vector<Activity> Sent()
    {
        std::vector<Activity> out;
        for (const SCommandToGSInfo& record : m_host.otherServer)
        {
            if (record.Body.nCommandID != 3007) continue;
            EXPECT_EQ(record.wKind, 1);
            const std::vector<uint8_t> user = kvtest::RecordingHost::UserBytes(record);
            EXPECT_EQ(user.size(), 12u);
            if (user.size() != 12u) continue;
            auto word = [&user](size_t at)
            { return static_cast<int>(user[at] | user[at + 1] << 8 | user[at + 2] << 16 | user[at + 3] << 24); };
            EXPECT_EQ(record.wTargetServer, static_cast<uint16_t>(word(0)));
            EXPECT_EQ(word(8), m_gm->GetRights());
            out.emplace_back(word(0), word(4));
        }
        m_host.otherServer.clear();
        return out;
    }
    // The reload texts sent since the last call (kind 4902).
    Lines Reloads()
    {
        Lines out;
        for (const SCommandToGSInfo& record : m_host.otherServer)
            if (record.Body.nCommandID == 4902)
                out.emplace_back(reinterpret_cast<const char*>(record.Body.byUserBuf + 12));
        m_host.otherServer.clear();
        return out;
    }
    static std::string MissionLog(const std::string& args)
    {
        return "巫师　巫师甲 在　12 使用巫师指令　(activity " + args + ") 发起活动";
    }

    std::string m_savedRoot;
};

TEST_F(KVCmdActivityTest, MissionFormSendsTheActivitiesOfOneSection)
{
    struct Case
    {
        const char* args;
        Lines replies;
        std::vector<Activity> sent;
        bool logged;
    };
    const Case cases[] = {
        {"m -f01 -id02", {}, {{5, 7}, {0, -1}}, true},
        {"m/f1\\id03", {}, {{44, 45}}, true},
        {"m -id02", {}, {}, false},
        {"m -f01", {}, {}, false},
        {"m", {"less parameter"}, {}, false},
        {"m -f01 -f02", {"parameter -'f02' is repeat"}, {}, false},
        {"m -f01 -id02 -id03", {"parameter -'id03' is repeat"}, {}, false},
        {"m -f01 -id150", {"parameter -'id150' is out of range"}, {}, true},
        {"m -x1 -f01 -id02", {"parameter -'x1' cann't be analyzed"}, {}, false},
        {"m -f07 -id02", {}, {}, true},  // no such file
        {"m -f01 -id09", {}, {}, true},  // no such section
        {"x -f01 -id02", {}, {}, false},
        {"", {}, {}, false},
    };
    for (GMWay way : {GMWay::Typed, GMWay::Client})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(kvtest::GMWayName(way)) + " " + c.args);
            Run(way, 11185, "activity", c.args);
            EXPECT_EQ(Replies(), c.replies);
            EXPECT_EQ(Sent(), c.sent);
            const auto logs = Logs();
            if (c.logged)
                EXPECT_THAT(logs, ElementsAre(std::make_pair(62, MissionLog(c.args))));
            else
                EXPECT_THAT(logs, IsEmpty());
        }
}

TEST_F(KVCmdActivityTest, TheFileTokenHandsTheWholeTextToTheNationRoom)
{
    m_room->SetLgcNation(kGMScene, 3100, 2);
    Run(GMWay::Typed, 11185, "activity", "m -id02");
    EXPECT_EQ(m_room->GetNationIsOpenToLgc(), 0) << "no file token";
    Run(GMWay::Typed, 11185, "activity", "m -f01 -id02");
    EXPECT_EQ(m_room->GetNationIsOpenToLgc(), 1);
    Run(GMWay::Typed, 11185, "activity", "m -id04 -f01");
    EXPECT_EQ(m_room->GetNationIsOpenToLgc(), 0);
}

TEST_F(KVCmdActivityTest, TheLoaderRefusesNumbersOutOfRangeAndBoundsTheCount)
{
    const std::pair<int, int> refused[] = {{-1, 2}, {100, 2}, {1, -1}, {1, 100}};
    for (const auto& [file, mission] : refused)
        EXPECT_EQ(KVCmd_LoadActivityMission(m_gm, file, mission), -1) << file << " " << mission;
    EXPECT_THAT(Sent(), IsEmpty());
    EXPECT_EQ(KVCmd_LoadActivityMission(m_gm, 1, 9), 1);
    EXPECT_EQ(KVCmd_LoadActivityMission(m_gm, 99, 0), 1);
    EXPECT_THAT(Sent(), IsEmpty());

    // A hostile count reads a bounded number of keys.
    EXPECT_EQ(KVCmd_LoadActivityMission(m_gm, 1, 4), 1);
    EXPECT_THAT(Sent(), ElementsAre(Activity{8, 1}));

    // A root too long for the path buffer.
    const std::string longRoot = m_dir.Path() + "/" + std::string(4100, 'd') + "/server/";
    KV_SetRootPath(longRoot.c_str());
    EXPECT_EQ(KVCmd_LoadActivityMission(m_gm, 1, 2), KV_GetRootPath() == longRoot ? -1 : 1);
}

TEST(ActivityMissionPath, JoinsLikeThePathAppendAndFitsTheBuffer)
{
    struct Case
    {
        const char* root;
        int file;
        const char* path;
    };
    const Case cases[] = {
        {"D:\\game\\server\\", 1, "D:\\game\\data\\activity\\activity_mission01.cfg"},
        {"D:\\game\\server", 42, "D:\\game\\data\\activity\\activity_mission42.cfg"},
        {"/srv/q/bin/", 0, "\\srv\\q\\data\\activity\\activity_mission00.cfg"},
        {"D:\\", 99, "D:\\data\\activity\\activity_mission99.cfg"},
        {"", 3, "..\\data\\activity\\activity_mission03.cfg"},
        {"a\\.\\b\\", 3, "a\\data\\activity\\activity_mission03.cfg"},
    };
    for (const Case& c : cases)
    {
        std::string path;
        EXPECT_TRUE(KVCmd_BuildActivityMissionPath(c.root, c.file, path)) << c.root;
        EXPECT_EQ(path, c.path);
    }
    std::string path = "kept";
    EXPECT_FALSE(KVCmd_BuildActivityMissionPath("x\\", 100, path));
    EXPECT_FALSE(KVCmd_BuildActivityMissionPath("x\\", -1, path));

    // 4095 characters and the terminator fit; one more does not.
    const std::string suffix = "\\data\\activity\\activity_mission01.cfg";
    const size_t fill = KV_ACTIVITY_PATH_SIZE - 1 - suffix.size() - 2;
    const std::string fits = "r\\" + std::string(fill, 'y');
    EXPECT_TRUE(KVCmd_BuildActivityMissionPath((fits + "\\z\\").c_str(), 1, path));
    EXPECT_EQ(path, fits + suffix);
    EXPECT_FALSE(KVCmd_BuildActivityMissionPath(("r\\" + std::string(fill + 1, 'y') + "\\z\\").c_str(), 1, path));
    EXPECT_EQ(path, fits + suffix) << "unchanged";
}

TEST_F(KVCmdActivityTest, RandomFormPassesItsTextToTheReloadCommand)
{
    struct Case
    {
        const char* args;
        Lines replies;
        Lines reloads;
    };
    const std::string sent = "Successful in sending the following command: loading configuration files again";
    const Case cases[] = {
        {"r -lm", {sent}, {"r 7,70,3,0"}},
        {"r -i -L", {sent}, {"r 7,70,1,1"}},
        {"r/IM", {sent}, {"r 7,70,0,3"}},
        {"r -x", {"invalid parameter: x"}, {}},
        {"r -x -l", {"invalid parameter: x", sent}, {"r 7,70,1,0"}},
        {"r -s", {"just now, activity id is 0"}, {}},
        {"r", {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.args);
        Run(GMWay::Typed, 11185, "activity", c.args);
        EXPECT_EQ(Replies(), c.replies);
        EXPECT_EQ(Reloads(), c.reloads);
        const auto logs = Logs();
        EXPECT_EQ(logs.size(), c.reloads.size());
        if (!c.reloads.empty() && !logs.empty())
        {
            EXPECT_EQ(logs[0].second,
                      Prefix(kGMScene, true) + "使用\"reloadcfg " + c.reloads[0] + "\"指令重新加载服务器配置文件 ]");
        }
    }

    // Rights 4 run the command, but the reload command refuses them silently.
    m_gm->SetRights(4, 0);
    Run(GMWay::Typed, 11185, "activity", "r -l");
    EXPECT_THAT(Replies(), IsEmpty());
    EXPECT_THAT(Reloads(), IsEmpty());
    m_gm->SetRights(3, 0);
    Run(GMWay::Typed, 11185, "activity", "m -f01 -id02");
    EXPECT_THAT(Sent(), IsEmpty());
    EXPECT_THAT(Logs(), IsEmpty());
}

TEST_F(KVCmdActivityTest, ShowFormListsTheSwitchedOnTeamActivities)
{
    const std::string end = "End here. It haven't activity if you see noting without this.";
    Run(GMWay::Typed, 11185, "activity", "s");
    EXPECT_THAT(Replies(), ElementsAre(end));

    SServerCfgParams& server = gFormulaParaSet.m_ServerCfg;
    STeamActivityConfig& team = gFormulaParaSet.m_TeamActivity;
    server.TuvikLingOpen = 1;
    server.TuvikLingMaxLevel = 40;
    team.AnWomanAndMan = 1.5f;
    team.AnWomanAndManWeekCount = 2;
    team.AnWomanAndManBeginTime = 600;
    team.AnWomanAndManEndTime = 720;
    team.AnWomanAndManLevelAbs = 10;
    team.FifteenPlayerExp = 2.0f;
    team.FifteenPlayerWeekCount = 3;
    team.FifteenPlayerBeginTime = 60;
    team.FifteenPlayerEndTime = 120;
    team.FifteenPlayerLowMember = 15;
    team.FifteenPlayerLowLevel = 30;
    team.TeamForLowLevelPlayerActivity = 1;
    team.TeamForLowLevelPlayerActivityExpMultipleDec = 1.25f;
    team.TeamForLowLevelPlayerActivityStartHourAndMin = 800;
    team.TeamForLowLevelPlayerActivityEndHourAndMin = 2200;
    team.TeamForLowLevelPlayerActivityMaxPlayerLevel = 45;
    team.TeamForLowLevelPlayerActivityMinTeamPlayer = 3;
    Run(GMWay::Client, 11185, "activity", "s");
    EXPECT_THAT(
        Replies(),
        ElementsAre("Record of Emberhold Orders begins, records are 40", "Woman & Man teamwork activity activited",
                    "\texperience : 1.500000, activited in 2 weekend per month (600-720 min.). 组队差为10时可以达成",
                    "15 person teamwork activity activited",
                    "\texperience : 2.000000, activited in the 3 weekend per month (60-120 min.). "
                    "组队人数到15时候等级超过30的玩家可以达成",
                    "3 person teamwork activity activited",
                    "\texperience 1.250000, activited at (800-2200 min.), the total number that team member's level "
                    "below 45 above 3 can activited",
                    end));
    EXPECT_THAT(Logs(), IsEmpty());

    // A factor of exactly 1.0 is off.
    team.AnWomanAndMan = 1.0f;
    team.FifteenPlayerExp = 1.0f;
    team.TeamForLowLevelPlayerActivity = 0;
    server.TuvikLingOpen = 0;
    Run(GMWay::Typed, 11185, "activity", "s");
    EXPECT_THAT(Replies(), ElementsAre(end));
}
}  // namespace
