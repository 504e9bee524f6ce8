#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/commands/GMCmdList.h"
#include "rules/commands/KVFunc_Wizard.h"
#include "rules/front/CommandList.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/items/KVItem.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/report_entries.h"

namespace
{
std::vector<std::string> g_ran;

int First(const char* args)
{
    g_ran.push_back(std::string("first:") + args);
    return 1;
}
int Second(const char* args)
{
    g_ran.push_back(std::string("second:") + args);
    return 0;
}

TEST(GMCmdList, IDsMapToIndices8To254)
{
    struct Case
    {
        DWORD id;
        int index;
    };
    for (const Case& c : {Case{11081, 81}, Case{11008, 8}, Case{11007, 7}, Case{11000, 7}, Case{5, 7},
                          Case{0xFFFFFFFF, 7}, Case{11254, 254}, Case{11300, 300}})
        EXPECT_EQ(CGMCmdList::IndexOf(c.id), c.index) << c.id;

    CGMCmdList table;
    struct Entry
    {
        DWORD id;
        int right;
        int stored;
    };
    // 11250 is free in the registered table; 11034 ("go") is registered.
    for (const Entry& e : {Entry{11007, 4, 0}, Entry{11008, 4, 1}, Entry{11254, 9, 1}, Entry{11255, 4, 0},
                           Entry{11250, -1, 0}, Entry{11250, 0, 1}, Entry{11250, 6, 0}, Entry{11034, 9, 0}})
        EXPECT_EQ(table.setFunctionEntry(e.id, e.right, First), e.stored) << e.id << " " << e.right;

    struct Right
    {
        DWORD id;
        int right;
    };
    for (const Right& r : {Right{11034, 4}, Right{11008, 4}, Right{11254, 9}, Right{11250, 0}, Right{11101, 0},
                           Right{11007, -1}, Right{3, -1}, Right{11255, -1}})
        EXPECT_EQ(table.getCmdRight(r.id), r.right) << r.id;
    EXPECT_EQ(table.GetCurrentIndex(), 255);

    g_ran.clear();
    table.runCmd(11008, "a");
    table.runCmd(11101, "b");  // empty
    table.runCmd(11255, "c");
    table.modifyFunctionEntry(11101, 3, Second);  // empty: unchanged
    table.modifyFunctionEntry(11008, -1, Second);
    table.runCmd(11008, "d");
    table.modifyFunctionEntry(11008, 7, Second);
    table.runCmd(11008, "e");
    EXPECT_EQ(table.getCmdRight(11008), 7);
    EXPECT_EQ(table.getCmdRight(11101), 0);
    table.delFunctionEntry(11008);
    table.runCmd(11008, "f");
    EXPECT_EQ(table.getCmdRight(11008), 0);
    table.initFunctionEntry(254);
    table.initFunctionEntry(255);
    table.runCmd(11254, "g");
    EXPECT_EQ(g_ran, (std::vector<std::string>{"first:a", "first:d", "second:e"}));
}

TEST(GMCmdList, CmdExplainMapsTheWordThroughTheCommandList)
{
    CMD_Prepare();
    CGMCmdList table;
    table.modifyFunctionEntry(11081, 9, First);
    table.modifyFunctionEntry(11091, 4, Second);
    g_ran.clear();
    EXPECT_EQ(table.CmdExplain("KILL", "x"), 0);
    EXPECT_EQ(table.CmdExplain("?", "y"), 0);
    EXPECT_EQ(table.CmdExplain("nosuch", "z"), 0);
    EXPECT_EQ(table.CmdExplain(nullptr, "z"), 0);
    EXPECT_EQ(g_ran, (std::vector<std::string>{"first:x", "second:y"}));
    CMD_EndPrepare();
}

TEST(YouHaveRights, ComparesThePlayersRightsWithTheTable)
{
    ASSERT_EQ(g_GMCmdList.setFunctionEntry(11250, 4, First), 1);
    struct Case
    {
        int rights;
        int id;
        int result;
    };
    const Case cases[] = {
        {3, 11250, 0}, {4, 11250, 1}, {9, 11250, 1}, {0, 11101, 1},  // an empty record needs 0
        {0, 11007, 1}, {0, 5, 1},                                    // no command: any player
        {9, 11300, 0},                                               // beyond the table: none
    };
    kvtest::ErrorLogCapture capture;
    for (const Case& c : cases)
    {
        CKVPlayer player;
        player.SetRights(c.rights, 0);
        EXPECT_EQ(YouHaveRights(c.id, &player), c.result) << c.rights << " " << c.id;
    }
    EXPECT_TRUE(capture.Lines().empty());

    CKVItem item;
    CKVObject fake;
    fake.SetType(KV_TYPE_PLAYER);  // a player's type on an object that is no player
    for (CKVObject* who : {static_cast<CKVObject*>(nullptr), static_cast<CKVObject*>(&item), &fake})
        EXPECT_EQ(YouHaveRights(11250, who), 0);
    const std::vector<std::string> entries = kvtest::ReportEntries(capture);
    ASSERT_EQ(entries.size(), 3u);
    for (const std::string& e : entries)
        EXPECT_THAT(
            e, testing::StartsWith("Error： YouHaveRights 中的pPlayer对象指针不是一个Player|0x13|4|KVFunc_Wizard|"));
    g_GMCmdList.delFunctionEntry(11250);
}
}  // namespace
