#include "client/hud/team/NUITally.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/notices/PlayerDataMsgCallBack.h"
#include "client/tests/hud/team/arena_fixture.h"
#include "system/config/SystemConfig.h"
#include "ui/controls/UICtrlLabel.h"
#include "vantor/VantorConfig.h"

namespace
{
using arenatest::Bytes;

Bytes NamePair(const std::u16string& first, const std::u16string& second, uint32_t firstCount)
{
    Bytes out;
    arenatest::Word(out, firstCount);
    arenatest::Wide(out, first);
    arenatest::Word(out, static_cast<uint32_t>(second.size()));
    arenatest::Wide(out, second);
    return out;
}

class TallyTest : public arenatest::ArenaFixture
{
protected:
    void SetUp() override
    {
        BuildUI();
        ASSERT_EQ(m_tally.Create(), 1);
    }
    void TearDown() override { m_tally.ShowWindow(0); }
    static void Notice(int p1, int p2, int p3, const Bytes& body)
    {
        PlayerDataMsgCallBack(13767, p1, p2, p3, body.empty() ? nullptr : body.data(), static_cast<int>(body.size()),
                              nullptr);
    }
    std::u16string Label(DWORD id) { return m_tally.GetLabel(id).GetCaption(); }
    DWORD ScoreColor() { return m_tally.GetLabel(CNUITally::kFirstScore).GetTextColor(); }

    CNUITally m_tally;
};

// Names and stage, scores, the colours of the stages, hiding that empties the board but keeps the
// names for the result ball.
TEST_F(TallyTest, NoticeDrivesTheBoard)
{
    EXPECT_EQ(Label(CNUITally::kVersus), u"VS");
    EXPECT_EQ(Label(CNUITally::kFirstScore), u"0");
    Notice(0, 2, 0, NamePair(u"Red", u"Blue", 3));
    EXPECT_EQ(m_tally.IsShown(), 1);
    EXPECT_EQ(Label(CNUITally::kFirstName), u"Red");
    EXPECT_EQ(Label(CNUITally::kSecondName), u"Blue");
    EXPECT_EQ(ScoreColor(), CNUITally::kStartedColor);
    const int32_t width = Vantor_GetWinCxByRes(g_CfgMirvane.m_VantorCfg.eResolution);
    EXPECT_EQ(m_tally.GetX(), width - static_cast<int32_t>(m_tally.Width()));

    Bytes scores;
    arenatest::Word(scores, 4);
    arenatest::Word(scores, static_cast<uint32_t>(-1));
    Notice(2, 0, 0, scores);
    EXPECT_EQ(Label(CNUITally::kFirstScore), u"4");
    EXPECT_EQ(Label(CNUITally::kSecondScore), u"-1");
    Notice(2, 0, 0, Bytes(scores.begin(), scores.end() - 1));  // short: kept
    EXPECT_EQ(m_tally.GetFirstScore(), 4);

    for (const auto& [stage, color] : {std::pair{3, CNUITally::kDecisiveColor}, std::pair{0, CNUITally::kRunningColor},
                                       std::pair{7, CNUITally::kRunningColor}})
    {
        m_tally.SetResultColor(stage);
        EXPECT_EQ(ScoreColor(), color) << stage;
        EXPECT_EQ(m_tally.GetLabel(CNUITally::kSecondScore).GetTextColor(), color);
    }
    TakeBalls();
    Notice(3, 0, 0, {});
    EXPECT_EQ(m_tally.IsShown(), 0);
    EXPECT_EQ(Label(CNUITally::kFirstName), u"");
    EXPECT_EQ(Label(CNUITally::kFirstScore), u"0");
    Notice(1, 2, 3, {});
    EXPECT_EQ(TakeBalls(), (std::vector<std::u16string>{u"本场PK争霸赛结束，Red获胜！", u"白队弃权！", u"黑队弃权！"}));
}

// A name count past the body is refused whole: nothing shown, nothing read beyond the body.
TEST_F(TallyTest, OversizedNameCountIsRefused)
{
    for (uint32_t count : {4u, 0x7FFFFFFFu, 0xFFFFFFFFu})
    {
        Notice(0, 2, 0, NamePair(u"Red", u"Blue", count));
        EXPECT_EQ(m_tally.IsShown(), 0) << count;
        EXPECT_TRUE(m_tally.GetFirstName().empty());
    }
    EXPECT_TRUE(TakeBalls().empty());
}
}  // namespace
