// GM commands on the GM's own level, tasks, save file and stimulation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gm_cmd_world.h"

namespace
{
using kvtest::GMWay;
using Lines = std::vector<std::string>;
using LogLines = std::vector<std::pair<int, std::string>>;

class KVCmdLevelTest : public kvtest::GMCmdWorld
{
};

TEST_F(KVCmdLevelTest, LevelupFieldsRangeAndLogLine)
{
    m_gm->SetInt(3, 245);
    for (GMWay way : {GMWay::Typed, GMWay::Client})
    {
        SCOPED_TRACE(kvtest::GMWayName(way));
        for (const char* bad : {"", "1 2 3"})
        {
            Run(way, 11083, "levelup", bad);
            EXPECT_EQ(Replies(), Lines{"invalid para"}) << bad;
        }
        for (const char* bad : {"0", "-3", "abc"})
        {
            Run(way, 11083, "levelup", bad);
            EXPECT_EQ(Replies(), Lines{"out of range"}) << bad;
        }
        EXPECT_TRUE(Logs().empty());
    }
    m_gm->SetInt(3, 245);
    Run(GMWay::Typed, 11083, "levelup", "10");
    EXPECT_TRUE(Replies().empty());
    EXPECT_EQ(Logs(), (LogLines{{40, Prefix() + "使用\"levelup\"指令,生了10 级(升级前等级245,升级后等级250) ]"}}));
    EXPECT_EQ(m_host.SentWords(1011).back(), (std::vector<int>{4, m_gm->GetActorCRID()}));

    m_gm->SetRights(8, 0);
    Run(GMWay::Typed, 11083, "levelup", "10");
    EXPECT_TRUE(Replies().empty());
    EXPECT_TRUE(Logs().empty());
}

TEST_F(KVCmdLevelTest, TaskFormsAndSave)
{
    const Lines help = {"list\t: show all task", "del <ID>",
                        "finish <ID>",           "add <ID> <Value> <NameID> <InfoID>",
                        "modi <ID> <Value>",     "reward 1 <Value> change team's prestige"};
    const std::string task = Prefix() + "使用\"task\"指令,";
    struct Case
    {
        std::string args;
        Lines replies;
        LogLines logs;
    };
    const Case cases[] = {
        {"", help, {}},
        {"?", help, {}},
        {"LIST", {"invalid para"}, {}},
        {"a b c d e f", {"invalide para"}, {}},
        {"list",
         {"no task", "-----------------------task----------------------------",
          "-----------------------recode----------------------------"},
         {{39, task + "show all task ]"}}},
        {"reward 2 50", {}, {{39, task + " ]"}}},
        {"reward 1 50", {"no team"}, {{39, task + " ]"}}},
        {"del 5", {"lost"}, {}},
        // An edit that the mission rules accept shows the task only when it is current.
        {"modi 5 3", {}, {{39, task + "modi(5:3) ]"}}},
    };
    for (GMWay way : {GMWay::Typed, GMWay::Client})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(kvtest::GMWayName(way)) + " " + c.args);
            Run(way, 11082, "task", c.args);
            EXPECT_EQ(Replies(), c.replies);
            EXPECT_EQ(Logs(), c.logs);
        }

    Run(GMWay::Client, 11084, "save", "anything");
    const auto saves = m_host.Sent(1029);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].words, (std::vector<int>{0, 0}));
    EXPECT_EQ(saves[0].target, kGMNet);
    EXPECT_EQ(Logs(), (LogLines{{47, Prefix() + "使用\"save\"指令,存盘自己的存档 ]"}}));
}

TEST_F(KVCmdLevelTest, TaskEditsTheGMsTasks)
{
    const std::string task = Prefix() + "使用\"task\"指令,";
    Run(GMWay::Typed, 11082, "task", "add 100 5 200 300");
    EXPECT_EQ(Replies(), Lines{"success"});
    EXPECT_EQ(Logs(), (LogLines{{39, task + "add task(100) ]"}}));
    Run(GMWay::Client, 11082, "task", "modi 100 9");
    const Lines modi = Replies();
    ASSERT_EQ(modi.size(), 1u);
    EXPECT_EQ(modi[0].rfind("Task ID<100>; Value<9>; Name ID<200>; Info ID<300>; BeFinished<0>; Begin<", 0), 0u);
    EXPECT_EQ(Logs(), (LogLines{{39, task + "modi(100:9) ]"}}));
    Run(GMWay::Typed, 11082, "task", "list");
    const Lines list = Replies();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0], "1 tasks");
    EXPECT_EQ(list[2], modi[0]);
    Logs();
    Run(GMWay::Typed, 11082, "task", "finish 100");
    EXPECT_EQ(Replies(), Lines{"ok"});
    EXPECT_EQ(Logs(), (LogLines{{39, task + "finish(100) ]"}}));
    Run(GMWay::Typed, 11082, "task", "del 100");
    EXPECT_EQ(Replies(), Lines{"success"});
    EXPECT_EQ(Logs(), (LogLines{{39, task + "del task(100) ]"}}));
    EXPECT_EQ(m_gm->GetAllMissionCount(), 0);
}

TEST_F(KVCmdLevelTest, StimulateTokens)
{
    gFormulaParaSet.KVF_Attrib_Stimulation.StimulationMaxEndureTime = 100;
    const Lines help = {
        "stimulate + [time] : enter stimulate state and continue the [time] sec, null for max times.",
        "stimulate - [time] : leave stimulate state and set next brust less time. null for default times.",
        "stimulate # killcount: will be refrush client after kill one more", "stimulate * : list state info"};
    for (GMWay way : {GMWay::Typed, GMWay::Client})
    {
        SCOPED_TRACE(kvtest::GMWayName(way));
        Run(way, 11179, "stimulate", "");
        EXPECT_EQ(Replies(), help);
        Run(way, 11179, "stimulate", "#");
        EXPECT_EQ(Replies(), help);
        Run(way, 11179, "stimulate", "x 5");
        EXPECT_TRUE(Replies().empty());
        Run(way, 11179, "stimulate", "+ 60");
        EXPECT_FLOAT_EQ(m_gm->GetStimulationLeftoverTime(), 60.0f);
        Run(way, 11179, "stimulate", "+/60");
        EXPECT_FLOAT_EQ(m_gm->GetStimulationLeftoverTime(), 100.0f);
        Run(way, 11179, "stimulate", "- 33");
        EXPECT_EQ(m_gm->GetStimulationBurstTime(), 33);
        Run(way, 11179, "stimulate", "?");
        EXPECT_EQ(Replies(), Lines{"Type : " + std::to_string(m_gm->GetStimulationState()) + ", Need : 33, Left : " +
                                   std::to_string(static_cast<int>(m_gm->GetStimulationLeftoverTime()))});
        EXPECT_TRUE(Logs().empty());
    }
}
}  // namespace
