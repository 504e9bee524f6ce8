#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "client/common/ClientAccessors.h"
#include "client/hud/tasks/NUITaskList.h"
#include "client/hud/team/NUITeammate.h"
#include "client/tests/support/hud_layouts.h"
#include "client/tests/support/hud_player_world.h"
#include "client/tests/support/radar_layouts.h"
#include "client/tests/support/sys_msg_drain.h"
#include "objects/playerdata/PlayerData.h"
#include "testing/ui_layout_writer.h"
#include "ui/controls/UICtrlPic.h"
#include "ui/controls/UICtrlProgressBar.h"
#include "ui/core/UIResourceFile.h"
#include "ui/text/UICtrlItemTootips.h"
#include "ui/text/UIMessageBoxDlg.h"
#include "win32/cfile.h"

namespace
{
using hudtest::SSentMsg;
using hudtest::TextOf;

// One sub-panel: pictures for portraits, lying marks and the leader, bars for health and mana,
// the collapse button; every other id a button.
void AddTeammateSlots(kvtest::LayoutWriter& w, uint32_t button, uint32_t pic, uint32_t bar, const STeammateSlotIds& ids,
                      int last)
{
    kvtest::LayoutDialog d;
    d.name = ids.layout;
    d.width = 120;
    d.height = 400;
    const auto in = [](DWORD id, DWORD first, int n) { return id >= first && id < first + static_cast<DWORD>(n); };
    for (int id = 0; id <= last; ++id)
    {
        const DWORD n = static_cast<DWORD>(id);
        const std::string name = "c" + std::to_string(id);
        const int row = in(n, ids.portrait, ids.slots) ? id - static_cast<int>(ids.portrait) : 0;
        if (in(n, ids.portrait, ids.slots))
            d.ctrls.push_back({pic, 32, 32, 0, 0, 4, 20 + row * 40, name});
        else if (in(n, ids.lying, ids.slots) || n == ids.leader)
            d.ctrls.push_back({pic, 8, 8, 0, 0, 100, 4, name});
        else if (in(n, ids.health, ids.slots) || in(n, ids.mana, ids.slots))
            d.ctrls.push_back({bar, 60, 4, 0, 0, 40, 4, name});
        else
            d.ctrls.push_back({button, 12, 12, 0, 0, 0, 0, name});
    }
    w.AddDialog(d);
}

std::unique_ptr<CUIResourceFile> LoadTeammateLayouts(const std::string& path)
{
    kvtest::LayoutWriter w;
    const uint32_t button = w.AddClass(1);
    const uint32_t pic = w.AddClass(12, {0});
    const uint32_t bar = w.AddClass(8, {0, 0, 0});
    kvtest::LayoutDialog main;
    main.name = "TEAMMATE_DLG";
    main.ctrls = {{button, 10, 10, 0, 0, 0, 0, "c0"}};
    w.AddDialog(main);
    AddTeammateSlots(w, button, pic, bar, CNUISingleTeammate::kIds, 40);
    AddTeammateSlots(w, button, pic, bar, CNUIDoubleTeammate::kIds, 77);
    auto layouts = std::make_unique<CUIResourceFile>();
    CFile file;
    EXPECT_TRUE(file.Open(w.Write(path).c_str(), CFile::modeRead));
    EXPECT_EQ(1, layouts->ParseUIResourceFile(file));
    return layouts;
}

class TeammateTest : public hudtest::HudPlayerWorld
{
protected:
    TeammateTest()
    {
        LoadTexts({1993,  7133,  7134,  7135,  7136,  7137,  7148,  7149,  7150,  7151,  15285, 26770, 26771, 35008,
                   35009, 35010, 35011, 35012, 35013, 35276, 35277, 35291, 35292, 35293, 18441, 7292,  5211});
        m_layouts = LoadTeammateLayouts(m_dir.File("UIResource.dat"));
        m_player.SetIDCard(kOwnID);
        EXPECT_EQ(1, m_team.Create());
        Sent();
    }
    ~TeammateTest() override { Sent(); }

    static constexpr DWORD kOwnID = 500;

    // Member record i: ID card 600 + i, CRID 700 + i, in the player's scene at (x, z).
    SComradeInArmsInfoEx& Member(int i, float x = 10.5f, float z = 10.5f)
    {
        SComradeInArmsInfoEx& m = *m_data.GetComrade(i);
        m.nInUse = 1;
        m.nGlobleID = static_cast<int32_t>(600 + i);
        m.nCRID = static_cast<int32_t>(700 + i);
        m.nValue24[0] = 1;
        m.nValue24[1] = 2;
        m.nSceneID = static_cast<int32_t>(m_player.GetSceneID());
        std::memcpy(&m.nPosX, &x, 4);
        std::memcpy(&m.nPosZ, &z, 4);
        const std::u16string name = u"M" + std::u16string(1, static_cast<char16_t>(u'a' + i));
        m.SetName(name.c_str());
        return m;
    }
    void Own(int i)
    {
        SComradeInArmsInfoEx& m = *m_data.GetComrade(i);
        m.nInUse = 1;
        m.nGlobleID = kOwnID;
    }
    static std::vector<SSentMsg> Sent() { return hudtest::DrainSysMessages(); }
    static std::vector<WORD> SentIds()
    {
        std::vector<WORD> ids;
        for (const SSentMsg& m : Sent()) ids.push_back(m.id);
        return ids;
    }
    CUICtrlPic& Portrait(int slot)
    {
        return m_team.GetSlots().GetStaticPic(m_team.GetSlots().Ids().portrait + static_cast<DWORD>(slot));
    }

    CPlayerData& m_data = m_checker;  // the controller holds the player data
    CUIMessageBoxDlg m_boxes;
    std::unique_ptr<CUIResourceFile> m_layouts;
    CNUITeammate m_team;
};

TEST(TeammatePortraits, TableByProfessionAndVariant)
{
    EXPECT_EQ(397u, CNUITeammate::PortraitIcon(0, 0));
    EXPECT_EQ(307u, CNUITeammate::PortraitIcon(1, 2));
    EXPECT_EQ(303u, CNUITeammate::PortraitIcon(3, 1));
    EXPECT_EQ(418u, CNUITeammate::PortraitIcon(5, 2));
    for (const auto& bad : {std::pair{6, 0}, std::pair{-1, 0}, std::pair{2, 3}})
        EXPECT_EQ(299u, CNUITeammate::PortraitIcon(bad.first, bad.second));
}

// The player's own record is not listed; 9 members use the single panel, 10 the double one; a
// 19th member fits the table and still makes the team full; with no member the panel hides.
TEST_F(TeammateTest, MembersChooseTheSubPanel)
{
    Own(0);
    for (int i = 1; i <= 9; ++i) Member(i);
    m_data.GetTeamInfo().dwLeaderGlobleID = 601;
    m_data.GetTeamInfo().nPrestige = 12;
    m_team.RefreshMembers();
    EXPECT_EQ(9, m_team.GetMemberCount());
    EXPECT_EQ(9, m_team.GetSlotCount());
    EXPECT_EQ(0, m_team.IsLeader());
    EXPECT_EQ(1, m_team.IsShown());
    EXPECT_EQ(1, m_team.GetSingle().IsRender());
    EXPECT_EQ(0, m_team.GetDouble().IsRender());
    EXPECT_EQ(307u, m_team.GetPortraitIcon(0));  // profession 1, variant 2
    EXPECT_EQ(1, m_team.GetSingle().GetStaticPic(CNUISingleTeammate::kIds.leader).IsRender());
    EXPECT_EQ(TextOf(1993) + u"12", m_team.GetTitle());
    EXPECT_LE(m_team.GetTitleX(), static_cast<LONG>(GetAppWinCx()) - 3);  // right-aligned above the panel
    EXPECT_LT(m_team.GetTitleY(), CNUITeammate::kTopY - 1);
    // The tooltip: two headings, a separator, the name in its own colour, the rest plain.
    const UI_ITEM_TOOTIPS_DESC* tips = Portrait(0).GetItemTips();
    ASSERT_NE(nullptr, tips);
    ASSERT_GE(tips->m_nLineNumb, 5u);
    EXPECT_EQ(1, tips->m_Lines[2].bSeparator);
    EXPECT_EQ(CNUITeammate::kNameColor, tips->m_Lines[3].dwColor);
    EXPECT_EQ(0, std::u16string(tips->m_Lines[3].strText.GetString()).find(u"Mb"));
    EXPECT_EQ(CNUITeammate::kTitleColor, tips->m_Lines[4].dwColor);
    EXPECT_EQ(std::u16string(u"Mb"), m_team.GetMemberName(601));
    EXPECT_EQ(nullptr, m_team.GetMemberName(kOwnID));

    Member(10);
    m_team.RefreshMembers();
    EXPECT_EQ(18, m_team.GetSlotCount());
    EXPECT_EQ(1, m_team.GetDouble().IsRender());
    EXPECT_EQ(0, m_team.GetSingle().IsRender());
    EXPECT_EQ(0, m_team.IsTeamFull());

    for (int i = 11; i < CPlayerData::COMRADES; ++i) Member(i);
    Own(0);
    m_team.RefreshMembers();
    EXPECT_EQ(19, m_team.GetMemberCount());
    EXPECT_EQ(1, m_team.IsTeamFull());

    DWORD pics[4];
    m_team.GetSingle()
        .GetButton(CNUISingleTeammate::kIds.collapse)
        .GetButtonPicture(pics[0], pics[1], pics[2], pics[3]);
    DWORD toggle[4];
    m_team.GetToggle().GetButtonPicture(toggle[0], toggle[1], toggle[2], toggle[3]);
    EXPECT_TRUE(std::equal(pics, pics + 4, toggle));
    EXPECT_EQ(1, m_team.GetToggle().IsLockPicState(UI_BUTTON_DISABLED));  // expanded: the fourth picture
    m_team.Expand(0);
    EXPECT_EQ(0, m_team.IsExpanded());
    EXPECT_EQ(1, m_team.GetToggle().IsRender());
    EXPECT_EQ(1, m_team.GetToggle().IsLockPicState(UI_BUTTON_NORMAL));
    EXPECT_EQ(0, m_team.GetDouble().IsRender());

    m_team.ResetAll();
    EXPECT_EQ(0, m_team.GetMemberCount());
    EXPECT_EQ(0, m_team.IsShown());
    EXPECT_EQ(0, m_data.GetComrade(3)->nInUse);
    m_team.ShowWindow(1);
    EXPECT_EQ(0, m_team.IsShown());
}

// A member 50 units away is darkened and its tooltip says 35292; 49.9 units away it is drawn
// plainly with 35293; one in another scene keeps no effect and says 35291.
TEST_F(TeammateTest, DistantMembersAreDarkened)
{
    Member(0, 60.5f, 10.5f);
    Member(1, 60.4f, 10.5f);
    Member(2).nSceneID = static_cast<int32_t>(m_player.GetSceneID() + 1);
    m_team.RefreshMembers();
    ASSERT_EQ(3, m_team.GetMemberCount());
    m_team.SyncFrame();
    EXPECT_EQ(CNUITeammate::kDarkColor, Portrait(0).GetPicEffectColor());
    EXPECT_EQ(0u, Portrait(1).GetPicEffectColor());
    EXPECT_EQ(0u, Portrait(2).GetPicEffectColor());
    const auto endsWith = [](const std::u16string& text, const std::u16string& tail)
    { return text.find(tail) != std::u16string::npos; };
    EXPECT_TRUE(endsWith(m_team.BuildMemberTooltip(0), TextOf(35292)));
    EXPECT_TRUE(endsWith(m_team.BuildMemberTooltip(1), TextOf(35293)));
    EXPECT_TRUE(endsWith(m_team.BuildMemberTooltip(2), TextOf(35291)));
    EXPECT_TRUE(endsWith(m_team.BuildMemberTooltip(0), TextOf(18441)));  // no object: no health
    // The team's line: its heading and the team's name, without the ';' key's name between them.
    const std::u16string team = m_data.GetTeamInfo().wszName;
    EXPECT_TRUE(endsWith(m_team.BuildMemberTooltip(0), u"\n" + TextOf(7292) + team + u"\n"));
    EXPECT_FALSE(endsWith(m_team.BuildMemberTooltip(0), TextOf(5211)));
}

// The range check needs an active player with the member's ID card within the range; while the
// checker waits for a target, hovering a member in range makes it the activated unit.
TEST_F(TeammateTest, HoverPicksMembersInRange)
{
    playertest::TestSoldier near, other;
    m_world.Place(&near, 10.5f, 15.5f);
    m_world.Place(&other, 10.5f, 12.5f);
    near.SetIDCard(600);
    other.SetIDCard(999);
    EXPECT_EQ(1, IsTeamMemberInRange(near.GetCRID(), 600, 5.0f));
    EXPECT_EQ(0, IsTeamMemberInRange(near.GetCRID(), 600, 4.99f));
    EXPECT_EQ(0, IsTeamMemberInRange(near.GetCRID(), 601, 48.0f));
    Member(0).nCRID = static_cast<int32_t>(near.GetCRID());
    Member(1).nCRID = static_cast<int32_t>(other.GetCRID());
    m_team.RefreshMembers();
    m_checker.m_bAbsCmd = 1;
    m_team.HoverSlot(0);
    EXPECT_EQ(near.GetCRID(), m_checker.GetUIBeActiveUnitCRID());
    m_team.HoverSlot(1);  // the object there is not the member
    EXPECT_EQ(0xFFFFFFFFu, m_checker.GetUIBeActiveUnitCRID());
    m_checker.m_bAbsCmd = 0;
}

// Position queries go out at most once per 1 000 ms.
TEST_F(TeammateTest, PositionQueriesAreThrottled)
{
    m_team.QueryPositionsThrottled();
    m_team.QueryPositionsThrottled();
    EXPECT_EQ(std::vector<WORD>{4361}, SentIds());
    plat::AdvanceClock(1000);
    m_team.QueryPositionsThrottled();
    EXPECT_TRUE(Sent().empty());
    plat::AdvanceClock(1);
    m_team.QueryPositionsThrottled();
    EXPECT_EQ(std::vector<WORD>{4361}, SentIds());
}

// A leader's right click offers menu A; kick runs at once without a team task; disband sends
// 4221 with {own CRID, own ID card}; transfer never asks; a held item sends a trade request.
// The sub-panels' controls hang under the panel: a portrait sits at the panel's position plus its
// own offset, and a right click there on the screen selects that member and opens the menu.
TEST_F(TeammateTest, SubPanelControlsSitUnderThePanel)
{
    Member(0);
    Member(1);
    m_team.RefreshMembers();
    for (CNUITeammateSlots* sub :
         {static_cast<CNUITeammateSlots*>(&m_team.GetSingle()), static_cast<CNUITeammateSlots*>(&m_team.GetDouble())})
        for (int i = 0; i < sub->GetChildNumb(); ++i) EXPECT_EQ(&m_team, sub->GetChild(i)->GetFatherWnd()) << i;
    CUICtrlPic& portrait = Portrait(1);
    LONG sx = 0, sy = 0;
    portrait.GetScreenPosition(sx, sy);
    EXPECT_EQ(m_team.GetX() + portrait.GetX(), sx);
    EXPECT_EQ(CNUITeammate::kTopY + portrait.GetY(), sy);
    hudtest::ClickAt(m_team, sx + 5, sy + 5, 3);
    EXPECT_EQ(1, m_team.GetSelected());
    EXPECT_EQ(1, m_team.GetMenu(CNUITeammate::kMenuMember).IsRender());
}

// Every control of a member's row stands for the member: its portrait, the lying mark over it, its bars and its name.
TEST(TeammateSlots, EachControlOfARowStandsForItsMember)
{
    const CNUISingleTeammate single;
    const CNUIDoubleTeammate twice;
    const struct
    {
        const CNUITeammateSlots& slots;
        int child, slot;
    } cases[] = {{single, 4, 0},  {single, 25, 2},  {single, 13, 0},  {single, 40, 8}, {single, 45, 4},
                 {single, 3, -1}, {single, 22, -1}, {single, 50, -1}, {twice, 22, 17}, {twice, 59, 17},
                 {twice, 95, 17}, {twice, 41, -1},  {twice, 4, -1}};
    for (const auto& c : cases) EXPECT_EQ(c.slots.SlotOfChild(c.child), c.slot) << c.child;
}

TEST_F(TeammateTest, MenusAndCommands)
{
    Member(0);
    m_data.GetTeamInfo().dwLeaderGlobleID = kOwnID;
    m_team.RefreshMembers();
    ASSERT_EQ(1, m_team.IsLeader());
    EXPECT_EQ(9, m_team.GetMenu(CNUITeammate::kMenuLeader).GetItemCount());
    EXPECT_EQ(5, m_team.GetMenu(CNUITeammate::kMenuMember).GetItemCount());
    m_team.HoverSlot(0);
    EXPECT_NE(Portrait(0).GetItemTips(), nullptr);
    m_team.ClickSlot(0, 3);
    EXPECT_EQ(0, m_team.GetSelected());
    EXPECT_EQ(1, m_team.GetMenu(CNUITeammate::kMenuLeader).IsRender());
    // The member's tooltip does not come back over the open menu.
    m_team.HoverSlot(0);
    EXPECT_EQ(Portrait(0).GetItemTips(), nullptr);

    m_team.ClickMenu(7);
    EXPECT_EQ(0, m_boxes.GetMessageBoxNumb());
    EXPECT_EQ(700u, m_team.GetLastKicked());
    Sent();

    m_team.ClickMenu(9);
    const std::vector<SSentMsg> sent = Sent();
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(4221, sent[0].id);
    EXPECT_EQ(1, sent[0].p1);
    ASSERT_EQ(8u, sent[0].body.size());
    uint32_t body[2];
    std::memcpy(body, sent[0].body.data(), 8);
    EXPECT_EQ(m_player.GetCRID(), body[0]);
    EXPECT_EQ(kOwnID, body[1]);

    m_team.ClickMenu(14);
    EXPECT_EQ(1u, Sent().size());
    EXPECT_EQ(0, m_boxes.GetMessageBoxNumb());
}
}  // namespace
