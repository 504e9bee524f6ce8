#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/tests/console/console_fixture.h"
#include "objects/playerdata/PlayerData.h"
#include "rules/front/CommandList.h"
#include "testing/bytes.h"

namespace
{
using Lines = std::vector<std::u16string>;

SPDItem ConsoleBagItem(DWORD excelID, int panel, int x)
{
    SPDItem item;
    item.m_dwExcelID = excelID;
    item.m_nKVID = static_cast<int32_t>(excelID) + 1;
    item.GetCurPos().nPanel = panel;
    item.GetCurPos().byX = static_cast<uint8_t>(x);
    item.GetServerPos() = item.GetCurPos();
    return item;
}

class ConsoleItemCmd : public consoletest::ConsoleFixture
{
protected:
    ConsoleItemCmd()
    {
        SPDItem gem = ConsoleBagItem(500, 1, 2);
        SPDItem sword = ConsoleBagItem(700, 3, 4);
        EXPECT_EQ(m_data.InsertItem(&gem), S_OK);
        EXPECT_EQ(m_data.InsertItem(&sword), S_OK);
    }
    static std::u16string Line(const char16_t* prefix, DWORD id)
    {
        std::u16string line = prefix;
        const std::string n = std::to_string(id), k = std::to_string(id + 1);
        line +=
            u"  0,    ID=" + std::u16string(n.begin(), n.end()) + u",    KVID=" + std::u16string(k.begin(), k.end());
        return line;
    }
    static bool StartsWith(const std::u16string& s, const std::u16string& p) { return s.compare(0, p.size(), p) == 0; }

    CPlayerData m_data;
};

TEST_F(ConsoleItemCmd, ListingsOfTheThreeBars)
{
    ASSERT_EQ(CPlayerData::GetPlayerData(), &m_data);
    for (const char16_t* line : {u"e_UseItem list", u"d_beset LIST"})
    {
        const Lines out = Run(line);
        ASSERT_EQ(out.size(), 5u);
        EXPECT_EQ(out[0], u"------------------道具栏----------------------");
        EXPECT_TRUE(StartsWith(out[1], Line(u"", 500))) << std::string(out[1].begin(), out[1].end());
        EXPECT_EQ(out[2], u"------------------特殊道具栏----------------------");
        EXPECT_EQ(out[3], u"------------------装备栏----------------------");
        EXPECT_TRUE(StartsWith(out[4], Line(u"", 700)));
    }
}

TEST_F(ConsoleItemCmd, UseAndSocketingCheckPanelsAndSlots)
{
    const std::u16string bad = u"出现错误！输入的格式不对！";
    for (const char16_t* line : {u"e_UseItem use 84 0", u"e_UseItem use 1 1", u"e_UseItem use 2 0",
                                 u"e_UseItem use x 0", u"e_UseItem use -1 0"})
        EXPECT_EQ(Run(line), Lines{bad}) << std::string(line, line + 20);
    // The test item has no table row, so the player data refuses its use.
    const Lines used = Run(u"e_UseItem USE 1 0");
    ASSERT_EQ(used.size(), 2u);
    EXPECT_TRUE(StartsWith(used[0], Line(u"使用道具：", 500)));
    EXPECT_EQ(used[1], u"使用道具出现错误！");

    for (const char16_t* line : {u"d_beset set 1 0 84 0", u"d_beset set 1 0 3 1", u"d_beset set 1 0 3"})
        EXPECT_EQ(Run(line), Lines{bad});
    EXPECT_TRUE(consoletest::DrainSent().empty());
    const Lines set = Run(u"d_beset set 1 0 3 0");
    ASSERT_EQ(set.size(), 2u);
    EXPECT_TRUE(StartsWith(set[0], Line(u"镶嵌宝石道具：", 500)));
    EXPECT_TRUE(StartsWith(set[1], Line(u"到道具：", 700)));
    const auto sent = consoletest::DrainSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 4378);
    EXPECT_EQ(sent[0].p1, 0xFFFF);
    const kvtest::Bytes expected = kvtest::Bytes().u32(1).u32(2).u32(0).u32(3).u32(4).u32(0);
    EXPECT_EQ(std::vector<uint8_t>(sent[0].body.begin(), sent[0].body.end()), expected.vec());
}
TEST_F(ConsoleItemCmd, FlushcdClearsEverySkillStateAndStillSends)
{
    for (int i : {0, 5, 23}) m_data.GetSkillRecord(i)->SetState(2, 8.0f);
    CMD_EndPrepare();
    CMD_Prepare();
    Run(u"@ skillflag FLUSHCD 0");
    CMD_EndPrepare();
    for (int i : {0, 5, 23}) EXPECT_EQ(m_data.GetSkillRecord(i)->GetState(), 0) << i;
    EXPECT_EQ(consoletest::DrainSent().size(), 1u);
}
}  // namespace
