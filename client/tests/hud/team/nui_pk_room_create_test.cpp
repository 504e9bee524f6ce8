#include "client/hud/team/NUIPKRoomCreate.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "client/notices/PlayerDataMsgCallBack.h"
#include "client/tests/hud/team/arena_fixture.h"
#include "testing/bytes.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlEditBox.h"
#include "ui/controls/UICtrlLabel.h"

namespace
{
using arenatest::ArenaFixture;

// The 24-byte body against the record's table: packed words by shifts, the name cut to 7.
TEST(PKRoomSettings, RecordBytes)
{
    const SPKRoomSettings record = MakePKRoomSettings(0x1234, 80, 1, 5, 3, 2, u"ABCDEFGHIJ");
    EXPECT_EQ(kvtest::HexOf(record), "34 50 01 05 73 04 00 00 41 00 42 00 43 00 44 00 45 00 46 00 47 00 00 00");
    const SPKRoomSettings shortName = MakePKRoomSettings(7, 200, 60, 0, 15, 7, u"Ab");
    EXPECT_EQ(shortName.dwTeams, 15u | (2u << 4) | (7u << 9));
    EXPECT_EQ(shortName.szName[2], 0);
}

class PKRoomCreateTest : public ArenaFixture
{
protected:
    void SetUp() override
    {
        LoadTexts({7205, 7206, 510, 511, 520, 521, 530, 531});
        LoadScenes({{31, 510, {{520, 521, 2, 4, 9}, {530, 531, 3, 6, 12}}}, {32, 511, {{520, 521, 2, 2, 4}}}});
        BuildUI();
        ASSERT_EQ(m_dlg.InitDialog(), 1);
        m_balls.Empty();
    }
    // A modal window left shown would keep blocking the shortcuts of later tests.
    void TearDown() override { m_dlg.ShowWindow(0); }
    void Type(DWORD edit, const char16_t* text) { m_dlg.GetEditBox(edit).SetText(text, -1); }
    std::u16string Edit(DWORD edit) { return m_dlg.GetEditBox(edit).GetText().GetString(); }
    void Fill(const char16_t* name, const char16_t* teams, const char16_t* low, const char16_t* high)
    {
        Type(CNUIPKRoomCreate::kNameEdit, name);
        Type(CNUIPKRoomCreate::kTeamsEdit, teams);
        Type(CNUIPKRoomCreate::kMinLevelEdit, low);
        Type(CNUIPKRoomCreate::kMaxLevelEdit, high);
    }

    CNUIPKRoomCreate m_dlg;
};

// Showing sets both levels to the player's and the team count to the mode's least; the arrows
// stop at the mode's range; a double click acts twice; the mode texts follow the mode.
TEST_F(PKRoomCreateTest, ShowArrowsAndModes)
{
    m_dlg.ShowWindow(1);
    EXPECT_EQ(m_dlg.IsShown(), 1);
    EXPECT_EQ(Edit(CNUIPKRoomCreate::kMinLevelEdit), u"50");
    EXPECT_EQ(Edit(CNUIPKRoomCreate::kMaxLevelEdit), u"50");
    EXPECT_EQ(Edit(CNUIPKRoomCreate::kTeamsEdit), u"2");
    EXPECT_EQ(std::u16string(m_dlg.GetLabel(54).GetCaption()), u"T510");
    EXPECT_EQ(std::u16string(m_dlg.GetLabel(66).GetCaption()), u"T520");
    EXPECT_EQ(m_dlg.GetLabel(71).GetWndBackColor(), CNUIPKRoomCreate::kSelectedBack);
    EXPECT_EQ(std::u16string(m_dlg.GetLabel(72).GetCaption()), u"T511");
    EXPECT_EQ(std::u16string(m_dlg.GetLabel(73).GetCaption()), u"");

    m_dlg.OnChildClick(28);  // already at the least
    EXPECT_EQ(Edit(CNUIPKRoomCreate::kTeamsEdit), u"2");
    for (int i = 0; i < 5; ++i) m_dlg.OnChildClick(32);
    EXPECT_EQ(Edit(CNUIPKRoomCreate::kTeamsEdit), u"4");
    SMOUSEINFO at;
    at.x = m_dlg.GetChild(29)->GetX() + 2;
    at.y = m_dlg.GetChild(29)->GetY() + 2;
    m_dlg.ForceLogicChild(at, 29);
    m_dlg.DbClick(1, at.x, at.y);
    EXPECT_EQ(Edit(CNUIPKRoomCreate::kMinLevelEdit), u"48");

    m_dlg.OnChildClick(35);
    m_dlg.OnChildClick(35);  // stops at the last mode
    EXPECT_EQ(m_dlg.GetModeIndex(), 1);
    EXPECT_EQ(std::u16string(m_dlg.GetLabel(69).GetCaption()), u"T531");
    m_dlg.OnChildClick(10);  // next scene: the second has one mode
    EXPECT_EQ(m_dlg.GetSelectedScene(), 1);
    EXPECT_EQ(m_dlg.GetModeIndex(), 0);
    m_dlg.OnChildClick(10);
    EXPECT_EQ(m_dlg.GetSelectedScene(), 1);
    m_dlg.OnChildClick(77);  // a row past the scenes
    EXPECT_EQ(m_dlg.GetSelectedScene(), 1);
    m_dlg.OnChildClick(71);
    EXPECT_EQ(m_dlg.GetSelectedScene(), 0);
}

// Each refusal shows its ball and sends nothing; an accepted form sends the record once and
// keeps the create button disabled until the answer (notice 13581).
TEST_F(PKRoomCreateTest, CreateChecksAndSends)
{
    m_dlg.ShowWindow(1);
    const struct
    {
        const char16_t *name, *teams, *low, *high;
        const char16_t* ball;
    } refused[] = {
        {u"   ", u"2", u"1", u"60", u"请输入房间名"},
        {u"Ring", u"5", u"1", u"60", u"此模式下该地图要求队伍数范围: [2 - 4]"},
        {u"Ring", u"1", u"1", u"60", u"此模式下该地图要求队伍数范围: [2 - 4]"},
        {u"Ring", u"2", u"60", u"80", u"房间最低等级不能高于您自己的等级！"},
        {u"Ring", u"2", u"10", u"40", u"房间最高等级不能低于您自己的等级！"},
    };
    for (const auto& r : refused)
    {
        Fill(r.name, r.teams, r.low, r.high);
        m_dlg.OnChildClick(CNUIPKRoomCreate::kCreate);
        EXPECT_EQ(TakeBalls(), std::vector<std::u16string>{r.ball}) << std::string(r.low, r.low + 1);
        EXPECT_TRUE(hudtest::DrainSysMessages().empty());
    }
    Fill(u" Arena Ring ", u"3", u"0", u"250");
    m_dlg.OnChildClick(CNUIPKRoomCreate::kCreate);
    std::vector<hudtest::SSentMsg> sent = hudtest::DrainSysMessages();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 4541);
    EXPECT_EQ(sent[0].p1, 0);
    EXPECT_EQ(sent[0].p2, 0xFFFF);
    ASSERT_EQ(sent[0].body.size(), 24u);
    SPKRoomSettings record;
    std::memcpy(&record, sent[0].body.data(), sizeof record);
    EXPECT_EQ(record.dwRoom, 31u | (200u << 8) | (1u << 16) | (9u << 24));
    EXPECT_EQ(record.dwTeams, 3u | (5u << 4));  // the box keeps 7 characters, trimmed to 5
    EXPECT_EQ(std::u16string(record.szName), u"Arena");
    EXPECT_EQ(m_dlg.GetButton(CNUIPKRoomCreate::kCreate).IsDisableWindow(), 1);

    PlayerDataMsgCallBack(13581, 0, 1, 0, nullptr, 0, nullptr);
    EXPECT_EQ(TakeBalls(), std::vector<std::u16string>{u"创建房间失败!"});
    EXPECT_EQ(m_dlg.IsShown(), 1);
    EXPECT_EQ(m_dlg.GetButton(CNUIPKRoomCreate::kCreate).IsDisableWindow(), 0);
    PlayerDataMsgCallBack(13581, 0, 0, 0, nullptr, 0, nullptr);
    EXPECT_EQ(TakeBalls(), std::vector<std::u16string>{u"创建房间成功!"});
    EXPECT_EQ(m_dlg.IsShown(), 0);

    // Fifty to fifty is the player's own level: accepted.
    m_dlg.ShowWindow(1);
    Fill(u"Ring", u"2", u"50", u"50");
    m_dlg.OnChildClick(CNUIPKRoomCreate::kCreate);
    EXPECT_EQ(hudtest::DrainSysMessages().size(), 1u);
}

TEST_F(PKRoomCreateTest, NoScenesNoWindow)
{
    LoadScenes({});
    CNUIPKRoomCreate empty;
    ASSERT_EQ(empty.InitDialog(), 1);
    empty.ShowWindow(1);
    EXPECT_EQ(empty.IsShown(), 0);
    empty.OnChildClick(81);
    EXPECT_EQ(empty.GetSelectedScene(), -1);
}
}  // namespace
