#include "client/hud/team/NUICompetition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/tests/hud/team/arena_fixture.h"
#include "client/tests/support/bag_layout.h"
#include "testing/time_zone_guard.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlLabel.h"
#include "win32/clock.h"

namespace
{
using arenatest::ArenaFixture;
using arenatest::Room;

class CompetitionTest : public ArenaFixture
{
protected:
    void SetUp() override
    {
        LoadTexts({7205, 7206, 7208, 510, 15573, 15574});
        LoadScenes({{31, 510, {}}});
        BuildUI();
        ASSERT_EQ(m_hall.InitDialog(), 1);
        ASSERT_NE(m_hall.GetPageDialog(0), nullptr);
        ASSERT_NE(m_hall.GetPageDialog(2), nullptr);
    }
    void TearDown() override { m_hall.ShowWindow(0); }
    CUIWndDialog& Page(int page) { return *m_hall.GetPageDialog(page); }
    std::u16string Cell(int page, DWORD id) { return Page(page).GetLabel(id).GetCaption(); }
    void PageClick(int page, int child) { m_hall.Click_Ex(Page(page).GetWindowHandle(), child, 1); }

    CNUICompetition m_hall;
};

// Room rows from the competition data; join is enabled only within the room's levels (both ends
// included) and sends the room id; closing leaves the hall and forgets the players.
TEST_F(CompetitionTest, RoomsJoinAndClose)
{
    AddRooms({Room(31, 70, u"Low", 0, 1, 49), Room(31, 71, u"Edge", 1, 50, 60), Room(99, 72, u"Odd", 4, 1, 99, 2, 3)});
    AddPlayers({{71, 1, 3, u"Ann"}, {71, 2, 2, u"Bob"}, {71, 3, 1, u"Cat"}, {70, 4, 6, u"Dan"}});
    m_hall.ShowWindow(1);
    EXPECT_EQ(Cell(0, 28), u"Low");
    EXPECT_EQ(Cell(0, 38), u"T510");
    EXPECT_EQ(Cell(0, 40), u"");  // no scene 99
    EXPECT_EQ(Cell(0, 48), u"1-49");
    EXPECT_EQ(Cell(0, 59), u"T7206");
    EXPECT_EQ(Cell(0, 60), u"未知");
    EXPECT_EQ(Cell(0, 68), u"T7208");
    EXPECT_EQ(Cell(0, 70), u"未知");
    EXPECT_EQ(Cell(0, 79), u"2");  // states 2 to 5 count
    EXPECT_EQ(Cell(0, 21), u"");   // rows past the data are empty
    EXPECT_EQ(Cell(0, CNUICompetition::kHallCount), u"2");

    PageClick(0, 18);
    EXPECT_EQ(Page(0).GetLabel(18).GetWndBackColor(), CNUICompetition::kHighlight);
    EXPECT_EQ(Page(0).GetButton(CNUICompetition::kJoin).IsDisableWindow(), 1);  // 1-49, player 50
    PageClick(0, 25);                                                           // past the rooms: the selection stays
    EXPECT_EQ(m_hall.GetSelectedRoom(), 0);
    // A click on a row's columns, which lie over it, picks the row.
    for (const int cell : {29, 49, 79})
    {
        PageClick(0, 18);
        PageClick(0, cell);
        EXPECT_EQ(m_hall.GetSelectedRoom(), 1) << cell;
    }
    PageClick(0, 19);
    EXPECT_EQ(Page(0).GetButton(CNUICompetition::kJoin).IsDisableWindow(), 0);
    EXPECT_EQ(Page(0).GetLabel(18).GetWndBackColor(), 0u);
    hudtest::DrainSysMessages();
    PageClick(0, CNUICompetition::kJoin);
    std::vector<hudtest::SSentInts> sent = hudtest::DrainSysMessageInts();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 4543);
    EXPECT_EQ(sent[0].p1, 2);
    EXPECT_EQ(sent[0].p3, 0xFFFF);
    EXPECT_EQ(sent[0].ints, std::vector<int32_t>{71});

    bagtest::ClickControl(m_hall, CNUICompetition::kClose);
    sent = hudtest::DrainSysMessageInts();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].p1, 10);
    EXPECT_TRUE(sent[0].ints.empty());
    EXPECT_TRUE(GetCompetitionData().GetPlayers().empty());
    EXPECT_EQ(m_hall.IsShown(), 0);
}

// Without a competition map, New room says that no room can be made.
TEST_F(CompetitionTest, NewRoomWithoutAMapSaysSo)
{
    GetCompetitionData().LoadScenes(nullptr);
    m_hall.ShowWindow(1);
    PageClick(0, CNUICompetition::kCreateRoom);
    EXPECT_EQ(TakeBalls(), std::vector<std::u16string>{u"没有可以开新房间的比赛地图"});
}

// The search finds the names holding the text (case-sensitive) one after the other from the last
// hit, then reports the end and starts again; a changed text starts from the top.
TEST_F(CompetitionTest, PlayerSearch)
{
    AddPlayers({{1, 1, 1, u"anna"}, {1, 2, 1, u"Anna"}, {1, 3, 1, u"JoAnn"}, {1, 4, 1, u"Bob"}});
    m_hall.SetPage(1);
    Page(1).GetEditBox(CNUICompetition::kSearchEdit).SetText(u" Ann ", -1);
    PageClick(1, CNUICompetition::kSearch);
    EXPECT_EQ(m_hall.GetSelectedPlayer(), 1);
    PageClick(1, CNUICompetition::kSearch);
    EXPECT_EQ(m_hall.GetSearchFrom(), 2);
    EXPECT_TRUE(TakeBalls().empty());
    PageClick(1, CNUICompetition::kSearch);
    EXPECT_EQ(m_hall.GetSearchFrom(), -1);
    EXPECT_EQ(TakeBalls(), std::vector<std::u16string>{u"已经搜索完整个玩家列表"});
    PageClick(1, CNUICompetition::kSearch);
    EXPECT_EQ(m_hall.GetSelectedPlayer(), 1);
    m_hall.ChangeData();
    EXPECT_EQ(m_hall.GetSearchFrom(), -1);
    PageClick(1, 24 + 10 + 3);  // the fourth row's name, over its row
    EXPECT_EQ(m_hall.GetSelectedPlayer(), 3);
    EXPECT_EQ(Cell(1, 35), u"Anna");
}

// The ranking: both filters, points highest first, one row per player and weekday.
TEST_F(CompetitionTest, RankingFilters)
{
    const arenatest::Bytes monday = arenatest::Week(1, 30, u"Mon", 25);
    const arenatest::Bytes tuesday = arenatest::Week(2, 90, u"Tue", 45);
    GetCompetitionData().UpdateWeekPoints(1, 1, monday.data(), static_cast<int>(monday.size()));
    GetCompetitionData().UpdateWeekPoints(2, 1, tuesday.data(), static_cast<int>(tuesday.size()));
    m_hall.SetPage(2);
    EXPECT_EQ(Cell(2, 45), u"Tue");
    EXPECT_EQ(Cell(2, 46), u"Mon");
    EXPECT_EQ(Cell(2, 35), u"1");
    EXPECT_EQ(Cell(2, 55), u"90");
    CUICtrlDropList& days = Page(2).GetDropList(CNUICompetition::kDayList);
    CUICtrlDropList& bands = Page(2).GetDropList(CNUICompetition::kBandList);
    ASSERT_EQ(days.GetCount(), 8);
    ASSERT_EQ(bands.GetCount(), 11);
    days.SetCurSelect(2);  // Monday
    m_hall.ChangeDropList(days.GetWindowHandle());
    EXPECT_EQ(Cell(2, 45), u"Mon");
    EXPECT_EQ(Cell(2, 46), u"");
    bands.SetCurSelect(3);  // 41-60: Monday's player is 25
    m_hall.ChangeDropList(bands.GetWindowHandle());
    EXPECT_EQ(Cell(2, 45), u"");
    days.SetCurSelect(0);
    m_hall.ChangeDropList(days.GetWindowHandle());
    EXPECT_EQ(Cell(2, 45), u"Tue");
}
}  // namespace

namespace
{
// The day's points from the local player's entry of today's weekday and its score; the tab key
// cycles the pages, Shift backwards.
TEST_F(CompetitionTest, PointsOfTheDayAndTabKey)
{
    kvtest::TimeZoneGuard zone("UTC");
    plat::TestClock frozen;
    plat::SetTime(1765756800);  // 2025-12-15, a Monday
    const auto me = static_cast<uint32_t>(m_checker.GetGlobleID());
    const arenatest::Bytes sunday = arenatest::Week(me, 11, u"Me", 50);
    GetCompetitionData().UpdateWeekPoints(0, 2, sunday.data(), static_cast<int>(sunday.size()));
    EXPECT_EQ(std::u16string(m_hall.GetLabel(CNUICompetition::kDayPoints).GetCaption()), u"");
    const arenatest::Bytes monday = arenatest::Week(me, 40, u"Me", 50);
    GetCompetitionData().UpdateWeekPoints(1, 3, monday.data(), static_cast<int>(monday.size()));
    EXPECT_EQ(std::u16string(m_hall.GetLabel(CNUICompetition::kDayPoints).GetCaption()), u"40");
    EXPECT_EQ(std::u16string(m_hall.GetLabel(CNUICompetition::kDayValue).GetCaption()), u"3");
    AddPlayers({{0, 9, 1, u"Me", 0, 50, 77}});
    EXPECT_EQ(std::u16string(m_hall.GetLabel(CNUICompetition::kScore).GetCaption()), u"77");
    EXPECT_EQ(m_hall.IsShown(), 1);  // state 1: in the hall

    EXPECT_EQ(m_hall.GetPage(), 0);
    m_hall.KeyDown(0, 0, 0, 0);
    EXPECT_EQ(m_hall.GetPage(), 1);
    m_hall.KeyDown(0, 0, 1, 0);
    m_hall.KeyDown(0, 0, 1, 0);
    EXPECT_EQ(m_hall.GetPage(), 2);
    bagtest::ClickControl(m_hall, CNUICompetition::kFirstTab + 1);
    EXPECT_EQ(m_hall.GetPage(), 1);
    m_hall.ShowWindow(1);
    EXPECT_EQ(m_hall.GetPage(), 0);
}
}  // namespace
