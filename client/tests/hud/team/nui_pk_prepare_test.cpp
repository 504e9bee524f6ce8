#include "client/hud/team/NUIPKPrepare.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/time/GameClock.h"
#include "client/hud/team/NUIPKRoomCreate.h"
#include "client/tests/hud/team/arena_fixture.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlEditBox.h"
#include "ui/controls/UICtrlLabel.h"
#include "win32/clock.h"

namespace
{
using arenatest::ArenaFixture;
using arenatest::Room;

constexpr uint32_t kRoom = 80;

class PKPrepareTest : public ArenaFixture
{
protected:
    void SetUp() override
    {
        LoadTexts({510, 520, 530});
        LoadScenes({{31, 510, {{520, 521, 2, 4, 9}, {530, 531, 2, 8, 12}}}});
        BuildUI();
        ASSERT_EQ(m_dlg.InitDialog(), 1);
        AddRooms({Room(31, kRoom, u"Ring", 0, 10, 90, 3)});
        m_dlg.SetRoom(kRoom);
    }
    void TearDown() override { m_dlg.ShowWindow(0); }
    // The local player "Me" in the room: its state, team and whether it leads.
    void Me(uint32_t state, uint32_t team = 0, bool leader = true)
    {
        AddPlayers({{kRoom, 1, state, u"Me", team, 50, 0, 0, leader ? 0u : 1u}});
    }
    CUIWndDialog& Panel(int team) { return *m_dlg.GetTeamList().GetDefaultDialog(team); }
    std::u16string Text(DWORD id) { return m_dlg.GetLabel(id).GetCaption(); }

    CNUIPKPrepare m_dlg;
};

// The room's settings; one panel per team (fewer after the room shrinks); members in their team's
// panel, ready ones green; the waiting list; the ready button needs two manned teams.
TEST_F(PKPrepareTest, RoomTeamsAndWaitingList)
{
    EXPECT_EQ(std::u16string(m_dlg.GetEditBox(CNUIPKPrepare::kNameEdit).GetText().GetString()), u"Ring");
    EXPECT_EQ(std::u16string(m_dlg.GetEditBox(CNUIPKPrepare::kTeamsEdit).GetText().GetString()), u"3");
    EXPECT_EQ(Text(CNUIPKPrepare::kModeName), u"T520");
    EXPECT_EQ(Text(333), u"T510");
    m_dlg.ShowWindow(1);
    Me(3, 0);
    AddPlayers({{kRoom, 2, 4, u"Ann", 0, 30, 0, 7}, {kRoom, 3, 2, u"Wait", 0, 20, 0, 9}, {81, 4, 3, u"Else", 1}});
    EXPECT_EQ(m_dlg.GetTeamList().GetCount(), 3);
    EXPECT_EQ(std::u16string(Panel(0).GetLabel(CNUIPKPrepare::kFirstMember).GetCaption()), u"Me");
    EXPECT_EQ(Panel(0).GetLabel(CNUIPKPrepare::kFirstMember + 1).GetTextColor(), CNUIPKPrepare::kReadyColor);
    EXPECT_EQ(Panel(0).GetLabel(CNUIPKPrepare::kFirstMember).GetTextColor(), CNUIPKPrepare::kMemberColor);
    EXPECT_EQ(std::u16string(Panel(0).GetLabel(69 + 1).GetCaption()), u"7");
    EXPECT_EQ(Panel(0).GetButton(CNUIPKPrepare::kJoinTeam).IsDisableWindow(), 1);  // own team
    EXPECT_EQ(Panel(1).GetButton(CNUIPKPrepare::kJoinTeam).IsDisableWindow(), 0);
    EXPECT_EQ(std::u16string(Panel(1).GetLabel(CNUIPKPrepare::kFirstMember).GetCaption()), u"");
    EXPECT_EQ(Text(194), u"Wait");
    EXPECT_EQ(Text(240), u"20");
    EXPECT_EQ(Text(263), u"9");
    EXPECT_EQ(Text(195), u"");
    EXPECT_EQ(m_dlg.GetButton(CNUIPKPrepare::kReady).IsDisableWindow(), 1);  // one manned team
    AddPlayers({{kRoom, 5, 3, u"Bo", 2}});
    EXPECT_EQ(m_dlg.GetButton(CNUIPKPrepare::kReady).IsDisableWindow(), 0);

    AddRooms({Room(31, kRoom, u"Ring", 0, 10, 90, 2)});
    EXPECT_EQ(m_dlg.GetTeamList().GetCount(), 2);
}

// Both leave-team buttons answer while the player is in a team or ready, not while waiting or
// while the match starts.
TEST_F(PKPrepareTest, LeaveTeamButtonsWhileInATeam)
{
    m_dlg.ShowWindow(1);
    for (const auto& [state, usable] : {std::pair{2u, false}, {3u, true}, {4u, true}, {5u, false}})
    {
        Me(state, 0);
        for (const DWORD button : {361u, 364u})
            EXPECT_EQ(m_dlg.GetButton(button).IsDisableWindow(), usable ? 0 : 1) << state << " " << button;
    }
}

// Team panel join, ready and its cancel, leaving the team and the room.
TEST_F(PKPrepareTest, Requests)
{
    Me(2);
    std::vector<arenatest::SPlayerSpec> full;
    for (uint32_t i = 0; i < 6; ++i)
        full.push_back({kRoom, 10 + i, 3, u"P" + std::u16string(1, char16_t(u'a' + i)), 1});
    for (const auto& p : full) AddPlayers({p});
    m_dlg.ShowWindow(0);
    m_dlg.RefreshTeamList();
    hudtest::DrainSysMessages();
    m_dlg.OnTeamPanelClick(Panel(1), CNUIPKPrepare::kJoinTeam);
    std::vector<hudtest::SSentInts> sent = hudtest::DrainSysMessageInts();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 4543);
    EXPECT_EQ(sent[0].p1, 3);
    EXPECT_EQ(sent[0].ints, std::vector<int32_t>{1});
    AddPlayers({{kRoom, 20, 3, u"Seventh", 1}});  // the window is hidden: the panel is not refilled
    m_dlg.OnTeamPanelClick(Panel(1), CNUIPKPrepare::kJoinTeam);
    EXPECT_EQ(TakeBalls(), std::vector<std::u16string>{u"不能加入：队伍人瞒！"});
    EXPECT_TRUE(hudtest::DrainSysMessages().empty());
    m_dlg.RefreshTeamList();
    EXPECT_EQ(Panel(1).GetButton(CNUIPKPrepare::kJoinTeam).IsDisableWindow(), 1);

    const struct
    {
        uint32_t state;
        DWORD button;
        std::vector<int> expected;  // p1, then the body's words
    } rows[] = {{3, CNUIPKPrepare::kReady, {4}},
                {4, CNUIPKPrepare::kReady, {3, 2}},
                {5, CNUIPKPrepare::kReady, {}},
                {3, 361, {2}},
                {3, 364, {2}},
                {3, CNUIPKPrepare::kLeaveRoom, {1}}};
    for (const auto& r : rows)
    {
        Me(r.state, 2);
        hudtest::DrainSysMessages();
        m_dlg.OnChildClick(r.button);
        sent = hudtest::DrainSysMessageInts();
        std::vector<int> got;
        for (const auto& s : sent)
        {
            got.push_back(s.p1);
            got.insert(got.end(), s.ints.begin(), s.ints.end());
        }
        EXPECT_EQ(got, r.expected) << r.button << " " << r.state;
    }
}

// The leader changes the settings with the creation's checks; others see no button and cannot
// use the arrows.
TEST_F(PKPrepareTest, SettingsOfTheLeader)
{
    m_dlg.ShowWindow(1);
    Me(3, 0, false);
    EXPECT_EQ(m_dlg.GetButton(CNUIPKPrepare::kChangeSettings).IsRender(), 0);
    EXPECT_EQ(m_dlg.GetButton(351).IsDisableWindow(), 1);
    Me(3, 0, true);
    EXPECT_EQ(m_dlg.GetButton(CNUIPKPrepare::kChangeSettings).IsRender(), 1);
    m_dlg.OnChildClick(358);
    EXPECT_EQ(Text(CNUIPKPrepare::kModeName), u"T530");
    m_dlg.GetEditBox(CNUIPKPrepare::kTeamsEdit).SetText(u"8", -1);
    m_dlg.OnChildClick(355);  // at the mode's most
    EXPECT_EQ(std::u16string(m_dlg.GetEditBox(CNUIPKPrepare::kTeamsEdit).GetText().GetString()), u"8");
    m_dlg.GetEditBox(CNUIPKPrepare::kMinLevelEdit).SetText(u"60", -1);
    hudtest::DrainSysMessages();
    m_dlg.OnChildClick(CNUIPKPrepare::kChangeSettings);
    EXPECT_EQ(TakeBalls(), std::vector<std::u16string>{u"房间最低等级不能高于您自己的等级！"});
    m_dlg.GetEditBox(CNUIPKPrepare::kMinLevelEdit).SetText(u"0", -1);
    m_dlg.OnChildClick(CNUIPKPrepare::kChangeSettings);
    const std::vector<hudtest::SSentMsg> sent = hudtest::DrainSysMessages();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 4541);
    EXPECT_EQ(sent[0].p1, 1);
    ASSERT_EQ(sent[0].body.size(), sizeof(SPKRoomSettings));
    SPKRoomSettings record;
    std::memcpy(&record, sent[0].body.data(), sizeof record);
    EXPECT_EQ(record.dwRoom, 31u | (90u << 8) | (1u << 16) | (12u << 24));
    EXPECT_EQ(record.dwTeams, 8u | (4u << 4) | (1u << 9));
}

// At the match start the label counts whole seconds down from 9; the dialog hides on the first
// frame that begins with none left, ten seconds of frame time after the start.
TEST_F(PKPrepareTest, StartCountdown)
{
    plat::TestClock frozen;
    ASSERT_NE(CGameClock::m_pClock, nullptr);
    CGameClock& clock = *CGameClock::m_pClock;
    clock.StartAppClock(1);
    clock.PassDisplay();
    m_dlg.ShowWindow(1);
    Me(5);
    ASSERT_EQ(m_dlg.IsCountingDown(), 1);
    std::vector<std::u16string> shown;
    for (int frame = 0; frame < 11 && m_dlg.IsShown(); ++frame)
    {
        plat::AdvanceClock(2000);  // a frame's time is at most a second
        clock.PassDisplay();
        m_dlg.Render(0, 0);
        shown.push_back(Text(CNUIPKPrepare::kCountdown));
    }
    ASSERT_EQ(shown.size(), 11u);
    EXPECT_EQ(shown[0], u"比赛开始: 9");
    EXPECT_EQ(shown[9], u"比赛开始: 0");
    EXPECT_EQ(m_dlg.IsShown(), 0);
    EXPECT_EQ(m_dlg.IsCountingDown(), 0);
    Me(3);
    EXPECT_EQ(Text(CNUIPKPrepare::kCountdown), u"");
    clock.Reset();
}
}  // namespace
