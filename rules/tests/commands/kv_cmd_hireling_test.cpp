// GM commands on hireling items, the cursor item, worn equipment, bind states and panels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gm_cmd_world.h"

namespace
{
using kvtest::GMWay;
using Lines = std::vector<std::string>;
using LogLines = std::vector<std::pair<int, std::string>>;

class KVCmdHirelingTest : public kvtest::GMCmdWorld
{
};

TEST_F(KVCmdHirelingTest, RefusalsOfEachCommand)
{
    const std::string bindFormat = "Command Format: setitembind <kvid> <bindmask[0-7]>";
    const std::string starFormat = "Command Format: setequipstar <kvid> <starlevel:[0-20]>";
    struct Case
    {
        DWORD id;
        const char* word;
        std::string args;
        Lines replies;
    };
    const Case cases[] = {
        {11187, "birthhireitem", "1 101", {"can create 100 or below items at once"}},
        {11187, "birthhireitem", "999999", {"create item lost!  ExcelID<999999>"}},
        {11188, "levelupofhireling", "", {"invalid para"}},
        {11188, "levelupofhireling", "1 2 3", {"invalid para"}},
        {11188, "levelupofhireling", "0", {"out of range"}},
        {11188, "levelupofhireling", "5 x", {}},  // no hireling
        {11189, "setitembind", "1", {"Invalid parameter number!", bindFormat}},
        {11189, "setitembind", "5 8", {"Invalid parameter value!", bindFormat}},
        {11189, "setitembind", "5 -1", {"Invalid parameter value!", bindFormat}},
        {11189, "setitembind", "-1 3", {"Invalid parameter value!", bindFormat}},
        {11189, "setitembind", "5 3", {"There is no item on your mouse panel!"}},
        {11191, "setequipstar", "5 31", {"Invalid parameter number!", starFormat}},
        {11191, "setequipstar", "5", {"Invalid parameter number!", starFormat}},
        {11191, "setequipstar", "5 3", {"There is no item on your mouse panel!"}},
        {11086, "repairequip", "", {"格式不对 "}},
        {11086, "repairequip", "a b", {"格式不对 "}},
        {11087, "changeitembind", "1 2", {"格式不对 "}},
        {11090, "clear", "", {"clearitem 0/1/2/3/4(0 is special panel)"}},
        {11090, "clear", "11", {"invalid para"}},
    };
    for (GMWay way : {GMWay::Typed, GMWay::Client})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(kvtest::GMWayName(way)) + " " + c.word + " " + c.args);
            Run(way, c.id, c.word, c.args);
            EXPECT_EQ(Replies(), c.replies);
            EXPECT_TRUE(Logs().empty());
        }
    // The typed way has no gate: "repairequip" makes its own rights test.
    m_gm->SetRights(3, 0);
    Run(GMWay::Typed, 11086, "repairequip", "x");
    EXPECT_TRUE(Replies().empty());
    EXPECT_TRUE(Logs().empty());
}

TEST_F(KVCmdHirelingTest, CursorItemBindRepairAndBindByTableID)
{
    CKVItem* cursor = m_world.ItemAt(m_gm, 440001, 0, 0, 0);
    const std::string id = std::to_string(cursor->ID());
    Run(GMWay::Typed, 11189, "setitembind", std::to_string(cursor->ID() + 1) + " 3");
    EXPECT_EQ(Replies(), Lines{"You have input a wrong kvid for the item!"});
    Run(GMWay::Client, 11189, "setitembind", id + " 7");
    const Lines bind = Replies();
    ASSERT_EQ(bind.size(), 1u);
    EXPECT_EQ(bind[0].rfind("Succeed to set item bind state from 0 to 7", 0), 0u);
    EXPECT_EQ(cursor->GetCollEquid(), 7);
    EXPECT_EQ(Logs(), (LogLines{{66,
                                 "用户ID: 700, 所在场景ID: 12, 名称: 巫师甲, 角色ID: 70 使用了setitembind指令，将物品 "
                                 "440001 的绑定状态从 0 改变为了 7。"}}));
    Run(GMWay::Typed, 11191, "setequipstar", id + " 15");
    EXPECT_EQ(Replies(), Lines{"This item is not an equipment!"});
    EXPECT_EQ(cursor->GetProStarLv(), 0);

    // Equipment on the cursor: a star level above 20 is set after a warning.
    m_gm->GetItemPanel(0)->RemoveChild(cursor->ID());
    CKVItem* sword = m_world.ItemAt(m_gm, 200001, 0, 0, 0);
    const std::string swordID = std::to_string(sword->ID());
    struct Star
    {
        int star;
        bool warned;
    };
    for (const Star& s : {Star{25, true}, Star{15, false}, Star{0, false}})
    {
        const int old = sword->GetProStarLv();
        Run(GMWay::Client, 11191, "setequipstar", swordID + " " + std::to_string(s.star));
        const Lines replies = Replies();
        ASSERT_EQ(replies.size(), s.warned ? 2u : 1u) << s.star;
        if (s.warned)
        {
            EXPECT_EQ(replies[0], "Warning: You have set the invalid star level because it is more than 20!");
        }
        EXPECT_EQ(
            replies.back().rfind(
                "Succeed to set item star level from " + std::to_string(old) + " to " + std::to_string(s.star), 0),
            0u);
        EXPECT_EQ(sword->GetProStarLv(), s.star);
        EXPECT_EQ(Logs(),
                  (LogLines{{67,
                             "用户ID: 700, 所在场景ID: 12, 名称: 巫师甲, 角色ID: 70 使用了setequipstar指令，将装备 "
                             "200001 的精炼星级从 " +
                                 std::to_string(old) + " 改变为了 " + std::to_string(s.star) + "。"}}));
    }

    Run(GMWay::Typed, 11086, "repairequip", "now");
    EXPECT_TRUE(Replies().empty());
    EXPECT_EQ(Logs(),
              (LogLines{{67, "用户ID: 700, 所在场景ID: 12, 名称: 巫师甲, 角色ID: 70 使用了do_repairequip指令 。"}}));

    for (const char* args : {"0 440001 1", "5 440001 1"})
    {
        Run(GMWay::Typed, 11087, "changeitembind", args);
        EXPECT_TRUE(Replies().empty());
        EXPECT_EQ(Logs(), (LogLines{{67,
                                     "借用用户ID: 700, 所在场景ID: 12, 名称: 巫师甲, 角色ID: 70 "
                                     "使用了do_changeitembind指令 。"}}));
    }
    const auto notices = m_host.PacksOf(13253);
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].p1, 1);
    EXPECT_EQ(notices[1].p1, 0);
    EXPECT_EQ(notices[0].p2, 0xFFFF);
    EXPECT_EQ(notices[0].netID, kGMNet);
}
}  // namespace
