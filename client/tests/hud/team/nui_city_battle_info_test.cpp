#include "client/hud/team/NUICityBattleInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/hud/team/NUIPKState.h"
#include "client/tests/hud/team/arena_fixture.h"
#include "client/tests/support/bag_layout.h"
#include "datakit/client/ClientKitTexts.h"
#include "quillet/ResBuilder.h"
#include "testing/time_zone_guard.h"
#include "ui/controls/UICtrlLabel.h"
#include "win32/clock.h"

namespace
{
// 2025-12-20 is a Saturday; local time UTC.
constexpr time_t kSaturday = 1766188800;

class CityBattleInfoTest : public arenatest::ArenaFixture
{
protected:
    void SetUp() override
    {
        BuildUI();
        ASSERT_EQ(m_info.Create(), 1);
    }
    void TearDown() override { m_info.ShowWindow(0); }
    void At(int minutesIntoSaturday) { plat::SetTime(kSaturday + 60 * static_cast<time_t>(minutesIntoSaturday)); }
    std::u16string Time(int n)
    {
        char16_t text[64] = {};
        m_info.FormatBattleTime(text, 64, n);
        return text;
    }
    std::u16string Label(DWORD id) { return m_info.GetLabel(id).GetCaption(); }

    kvtest::TimeZoneGuard m_zone{"UTC"};
    plat::TestClock m_clock;
    CNUICityBattleInfo m_info;
};

// The coming battles from the current one, by week, day, hour and minute; a start past the
// week's days gets no day name.
TEST_F(CityBattleInfoTest, BattleTimes)
{
    EXPECT_EQ(Time(0), u"待定...");
    m_info.AddSchedule({9840, 9900});  // Saturday 20:00
    At(21 * 60 + 30);
    EXPECT_EQ(Time(0), u"本周星期六 20时0分");
    m_info.ClearSchedule();
    m_info.AddSchedule({60, 120});                 // Sunday 1:00
    m_info.AddSchedule({6 * 1440 + 600, 9960});    // Saturday 10:00, ends after now
    m_info.AddSchedule({6 * 1440 + 1275, 10000});  // Saturday 21:15
    EXPECT_EQ(Time(0), u"本周星期六 10时0分");
    EXPECT_EQ(Time(4), u"下周星期六 21时15分");
    EXPECT_EQ(Time(7), u"第3周星期六 21时15分");
    m_info.ClearSchedule();
    m_info.AddSchedule({7 * 1440 + 125, 20000});
    EXPECT_EQ(Time(0), u"本周 2时5分");

    // The kit's English reads the time as a clock does.
    const std::string table = std::string("\n") + datakit::ClientKitTextTable();
    std::vector<quillet::TextEntry> english;
    for (const uint32_t id : {60306u, 60311u, 60312u, 60314u})
    {
        const size_t at = table.find("\n" + std::to_string(id) + "\t");
        ASSERT_NE(at, std::string::npos) << id;
        const size_t from = table.find('\t', at) + 1;
        const std::string text = table.substr(from, table.find('\n', from) - from);
        english.push_back({id, std::u16string(text.begin(), text.end())});
    }
    std::string error;
    ASSERT_TRUE(quillet::WriteRes(m_dir.File("english.bin").c_str(), english, error)) << error;
    ASSERT_GT(Quillet_LoadRes(m_dir.File("english.bin").c_str()), 0);
    At(0);
    m_info.ClearSchedule();
    m_info.AddSchedule({9840, 9900});  // Saturday 20:00
    m_info.AddSchedule({9850, 9960});  // Saturday 20:10
    EXPECT_EQ(Time(0), u"This week Sat 20:00");
    EXPECT_EQ(Time(3), u"Next week Sat 20:10");
}

// Holder and corps rows: each corps by its own name, one without a name by "军团ID: %d"; eight
// corps scroll over six rows with their battle times; fewer corps clear the rows left.
TEST_F(CityBattleInfoTest, HolderAndCorpsRows)
{
    At(0);
    m_info.AddSchedule({60, 120});
    m_info.SetHolder({77, u""});
    m_info.AddCorps({99, u""});
    for (uint32_t k = 1; k < 8; ++k) m_info.AddCorps({100 + k, u"C" + std::u16string(1, char16_t(u'0' + k))});
    m_info.Refresh();
    EXPECT_EQ(Label(CNUICityBattleInfo::kHolder), u"军团ID: 77");
    EXPECT_EQ(Label(CNUICityBattleInfo::kFirstCorps), u"军团ID: 99");
    EXPECT_EQ(Label(CNUICityBattleInfo::kFirstCorps + 1), u"C1");
    CUICtrlScrollBar& bar = m_info.GetScrollBar(CNUICityBattleInfo::kScrollBar);
    EXPECT_EQ(bar.GetMaxVal(), 2);
    m_info.SetHolder({5, u"Keep"});
    bar.SetPos(2);
    m_info.Refresh();
    EXPECT_EQ(Label(CNUICityBattleInfo::kHolder), u"Keep");
    EXPECT_EQ(Label(CNUICityBattleInfo::kFirstCorps), u"C2");
    EXPECT_EQ(Label(CNUICityBattleInfo::kFirstCorps + 5), u"C7");
    EXPECT_EQ(Label(CNUICityBattleInfo::kFirstTime + 5), u"第8周星期日 1时0分");
    EXPECT_EQ(Label(CNUICityBattleInfo::kNextBattle), u"本周星期日 1时0分");

    m_info.ClearCorps();
    m_info.AddCorps({9, u"One"});
    bar.SetPos(0);
    m_info.Refresh();
    EXPECT_EQ(Label(CNUICityBattleInfo::kFirstCorps), u"One");
    EXPECT_EQ(Label(CNUICityBattleInfo::kFirstCorps + 1), u"");
    EXPECT_EQ(Label(CNUICityBattleInfo::kFirstTime + 1), u"");

    m_info.ShowWindow(1);
    bagtest::ClickControl(m_info, CNUICityBattleInfo::kCloseButton);
    EXPECT_EQ(m_info.IsShown(), 0);
}

// The match-state panel: placed at (106, 61) when shown; its button asks to go back to the room
// list.
TEST_F(CityBattleInfoTest, MatchStateButton)
{
    CNUIPKState state;
    ASSERT_EQ(state.Create(), 1);
    state.ShowWindow(1);
    EXPECT_EQ(state.GetX(), 106);
    EXPECT_EQ(state.GetY(), 61);
    EXPECT_EQ(std::u16string(state.GetButton(0).GetTootips().GetString()), u"返回房间列表");
    bagtest::ClickControl(state, CNUIPKState::kBackButton);
    const std::vector<hudtest::SSentMsg> sent = hudtest::DrainSysMessages();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 4543);
    EXPECT_EQ(sent[0].p1, 1);
    EXPECT_EQ(sent[0].p2, 0xFFFF);
    EXPECT_EQ(sent[0].p3, 0xFFFF);
    EXPECT_TRUE(sent[0].body.empty());
    state.ShowWindow(0);
}
}  // namespace
