#include "client/social/friends/NUIMakeFriendDlg.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/common/ChatSaveMng.h"
#include "client/hud/quickbar/OpenSystemButtons.h"
#include "client/hud/team/NUITeammate.h"
#include "client/social/character/NUIOtherPlayerMng.h"
#include "client/social/friends/NUILeaveWord.h"
#include "client/tests/social/friends/friend_layouts.h"
#include "client/tests/support/hud_fixture.h"
#include "client/tests/support/player_world.h"
#include "client/tests/support/radar_layouts.h"
#include "client/tests/support/room_states.h"
#include "client/tests/support/sent_requests.h"
#include "objects/playerdata/PlayerData.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/records/OfflineMessage.h"
#include "system/config/SystemConfig.h"
#include "system/core/SysGlobals.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlMessageBox.h"
#include "ui/controls/UICtrlRadioButton.h"
#include "ui/core/UIResourceFile.h"
#include "ui/text/UICtrlItemTootips.h"
#include "ui/text/UIMessageBallMng.h"
#include "ui/text/UIMessageBoxDlg.h"

namespace
{
class MakeFriendDlgTest : public hudtest::HudFixture
{
protected:
    void SetUp() override
    {
        m_savedRunMode = g_SysGobals.nRunMode;
        g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
        m_states.Enter(MODULE_GAME);
        LoadTexts({1997, 15290, 15291, 15292, 15386, 15387, 32976});
        m_layouts = friendtest::LoadFriendLayout(m_dir.File("UIResource.dat"));
        m_boxes.Build();
        ASSERT_EQ(CNUIMakeFriendDlg::GetInstance(), &m_dlg);
        m_dlg.Create();
        ASSERT_TRUE(m_dlg.IsBuild());
        bodyguardtest::TakeSent();
    }
    void TearDown() override
    {
        bodyguardtest::TakeSent();
        g_SysGobals.nRunMode = m_savedRunMode;
        HudFixture::TearDown();
    }
    void Add(SFriendList::SList& list, const char16_t* name, DWORD id, DWORD online, int shield = 0)
    {
        SFriendList_Person p;
        p.SetName(name);
        p.dwGlobleID = id;
        p.dwValue = id + 1000;
        p.dwOnline = online;
        p.nShield = shield;
        list.vecPerson.push_back(p);
    }
    std::vector<std::u16string> Names(int group) const
    {
        std::vector<std::u16string> out;
        for (const SLeaveWordHead& e : m_dlg.GetGroupList(group)) out.push_back(e.strName);
        return out;
    }
    CUICtrlLabel& Row(int k) { return m_dlg.GetLabel(CNUIMakeFriendDlg::kFirstRow + static_cast<DWORD>(k)); }

    int m_savedRunMode = 0;
    clienttest::RoomStates m_states;
    CPlayerData m_data;
    std::unique_ptr<CUIResourceFile> m_layouts;
    CUIMessageBoxDlg m_boxes;
    CNUIMakeFriendDlg m_dlg;
};

// A refresh rebuilds the three groups from the player data: online before offline, then
// names without regard to case; unnamed records are left out; the window moves to page 2.
TEST_F(MakeFriendDlgTest, RefreshBuildsSortedGroupsAndDrawsRows)
{
    SFriendList& lists = m_data.GetFriendList();
    Add(lists.m_Friend, u"bob", 1, 0);
    Add(lists.m_Friend, u"Carl", 2, 1, 1);
    Add(lists.m_Friend, u"alice", 3, 1);
    Add(lists.m_Friend, u"", 4, 1);
    Add(lists.m_Layfolk, u"Zed", 5, 1);
    Add(lists.m_Enemy, u"Eve", 6, 0);
    m_dlg.OnFriendUpdate(1, 0);

    EXPECT_EQ(Names(0), (std::vector<std::u16string>{u"alice", u"Carl", u"bob"}));
    EXPECT_EQ(Names(1), (std::vector<std::u16string>{u"Zed"}));
    EXPECT_EQ(Names(2), (std::vector<std::u16string>{u"Eve"}));
    EXPECT_EQ(m_dlg.GetAllContacts().size(), 5u);
    EXPECT_EQ(m_dlg.GetFriendCount(), 3);
    EXPECT_EQ(m_dlg.GetGroupList(0)[2].dwSecondId, 1001u);
    EXPECT_EQ(m_dlg.GetGroupList(0)[2].dwIndex, 0u);
    EXPECT_EQ(m_dlg.GetPage(), 2);
    EXPECT_FALSE(m_dlg.IsShown());

    m_dlg.ShowWindow(1);
    EXPECT_EQ(std::u16string(Row(0).GetCaption()), u"alice");
    EXPECT_EQ(Row(0).GetTextColor(), CNUIMakeFriendDlg::kOnlineFriend);
    EXPECT_EQ(Row(1).GetTextColor(), CNUIMakeFriendDlg::kShielded);
    EXPECT_EQ(Row(2).GetTextColor(), CNUIMakeFriendDlg::kOffline);
    EXPECT_EQ(std::u16string(Row(3).GetCaption()), u"");

    // A group tab changes the shown list; a row click selects inside the list only.
    hudtest::ClickChild(m_dlg, 34);
    EXPECT_EQ(m_dlg.GetGroup(), 2);
    EXPECT_EQ(std::u16string(Row(0).GetCaption()), u"Eve");
    m_dlg.SelectRow(1, 0);
    EXPECT_EQ(m_dlg.GetSelected(), 0);
    EXPECT_EQ(Row(0).GetWndBackColor(), CNUIMakeFriendDlg::kSelectedBack);
    m_dlg.SelectRow(1, 5);
    EXPECT_EQ(m_dlg.GetSelected(), -1);

    // The entry lookup finds a person whatever its online flag.
    SLeaveWordHead probe;
    probe.strName = u"BOB";
    ASSERT_EQ(CNUIMakeFriendDlg::FindFriendEntry(m_dlg.GetGroupList(0), probe), 1);
    EXPECT_EQ(probe.dwGlobalRoleId, 1u);
    probe.strName = u"nobody";
    EXPECT_EQ(CNUIMakeFriendDlg::FindFriendEntry(m_dlg.GetGroupList(0), probe), 0);
}

// Deleting asks first, sends the list type of the group (enemies 1, layfolk 2), then asks
// about the saved chat only when there is some.
TEST_F(MakeFriendDlgTest, DeleteAsksThenSendsTheListType)
{
    SFriendList& lists = m_data.GetFriendList();
    Add(lists.m_Friend, u"Ann", 11, 1);
    Add(lists.m_Layfolk, u"Lay", 12, 1);
    Add(lists.m_Enemy, u"Foe", 13, 1);
    m_dlg.OnFriendUpdate(1, 0);
    m_dlg.ShowWindow(1);

    m_dlg.ClickMenu(4);  // nothing selected
    EXPECT_EQ(m_boxes.GetMessageBoxNumb(), 0);
    EXPECT_TRUE(bodyguardtest::TakeSent().empty());

    const struct
    {
        int tab, menu;
        WORD listType;
        DWORD id;
        uint32_t text;
    } rows[] = {{9, 4, 0, 11, 15290}, {33, 10, 2, 12, 15291}, {34, 16, 1, 13, 15291}};
    for (const auto& r : rows)
    {
        hudtest::ClickChild(m_dlg, r.tab);
        m_dlg.SelectRow(1, 0);
        m_dlg.ClickMenu(r.menu);
        ASSERT_EQ(m_boxes.GetMessageBoxNumb(), 1) << r.menu;
        CUICtrlMessageBox* box = m_boxes.GetLogicMessageBox();
        EXPECT_EQ(std::u16string(box->GetLabel()->GetCaption()), hudtest::TextOf(r.text));
        EXPECT_TRUE(bodyguardtest::TakeSent().empty());
        box->KeyDown(13);
        EXPECT_EQ(m_boxes.GetMessageBoxNumb(), 0) << "no saved chat, no second question";
        const auto sent = bodyguardtest::TakeSent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].id, 4396);
        EXPECT_EQ(sent[0].p3, r.listType);
        ASSERT_EQ(sent[0].body.size(), 8u);
        uint32_t ids[2];
        std::memcpy(ids, sent[0].body.data(), 8);
        EXPECT_EQ(ids[0], r.id);
        EXPECT_EQ(ids[1], r.id + 1000);
    }

    // With saved lines for the person a second question follows; its OK removes them.
    const SSystemConfig saved = g_CfgMirvane;
    g_CfgMirvane.m_UI.ui_SaveChat = 1;
    CChatSaveMng store;
    ASSERT_EQ(store.PrepareFolderFor((m_dir.Path() + "/").c_str(), u"acc", u"me"), 1);
    store.AddLine(u"Ann", 11, u"hello");
    ASSERT_NE(store.FindLines(11), nullptr);
    hudtest::ClickChild(m_dlg, 9);
    m_dlg.SelectRow(1, 0);
    m_dlg.ClickMenu(4);
    m_boxes.GetLogicMessageBox()->KeyDown(13);
    ASSERT_EQ(m_boxes.GetMessageBoxNumb(), 1);
    EXPECT_EQ(std::u16string(m_boxes.GetLogicMessageBox()->GetLabel()->GetCaption()), hudtest::TextOf(15292));
    m_boxes.GetLogicMessageBox()->KeyDown(13);
    const std::vector<SChatSaveUnit>* left = store.FindLines(11);
    EXPECT_TRUE(!left || left->empty());

    // A friend's online change (kind 0, index + 1) saves the line to the friend's chat.
    m_data.GetFriendList().m_Friend.vecPerson[0].dwOnline = 1;
    m_dlg.OnFriendUpdate(0, 1);
    ASSERT_NE(store.FindLines(11), nullptr);
    EXPECT_EQ(store.FindLines(11)->size(), 1u);
    m_dlg.OnFriendUpdate(0, 9);  // outside the list: nothing
    EXPECT_EQ(store.FindLines(11)->size(), 1u);
    g_CfgMirvane = saved;
}

// Viewing an online friend opens the other player's view by the friend's id; offline: nothing.
TEST_F(MakeFriendDlgTest, ViewingAFriendOpensTheOtherPlayerView)
{
    Add(m_data.GetFriendList().m_Friend, u"Ann", 21, 1);
    Add(m_data.GetFriendList().m_Friend, u"Bo", 22, 0);
    m_dlg.OnFriendUpdate(1, 0);
    m_dlg.ShowWindow(1);
    CNUIOtherPlayerMng view;
    m_dlg.SelectRow(1, 1);  // offline
    m_dlg.ClickMenu(24);
    EXPECT_EQ(view.IsShown(), 0);
    m_dlg.SelectRow(1, 0);
    m_dlg.ClickMenu(24);
    EXPECT_EQ(view.IsShown(), 1);
    EXPECT_EQ(view.IsByID(), 1);
    EXPECT_EQ(view.GetTargetID(), 21u);
    bodyguardtest::TakeSent();
}

// Shield toggling goes through the player data and recolours the row; the tab key cycles the
// pages forward and, reversed, backward.
TEST_F(MakeFriendDlgTest, ShieldToggleAndTabCycling)
{
    Add(m_data.GetFriendList().m_Friend, u"Ann", 21, 1);
    m_dlg.OnFriendUpdate(1, 0);
    m_dlg.ShowWindow(1);
    m_dlg.SelectRow(1, 0);
    m_dlg.ClickMenu(3);
    EXPECT_EQ(CNUIMakeFriendDlg::IsPlayerShielded(21), 1);
    EXPECT_EQ(Row(0).GetTextColor(), CNUIMakeFriendDlg::kShielded);
    m_dlg.ClickMenu(3);
    EXPECT_EQ(CNUIMakeFriendDlg::IsPlayerShielded(21), 0);
    EXPECT_EQ(m_data.GetFriendList().m_Friend.vecPerson[0].nShield, 0);

    m_dlg.KeyDown(0, 0, 0, 0);
    EXPECT_EQ(m_dlg.GetPage(), 0);
    m_dlg.KeyDown(0, 0, 1, 0);
    EXPECT_EQ(m_dlg.GetPage(), 2);
    m_dlg.KeyDown(0, 0, 1, 0);
    EXPECT_EQ(m_dlg.GetPage(), 1);
    EXPECT_FALSE(m_dlg.GetRadioButton(9).IsRender());
    hudtest::ClickChild(m_dlg, 40);
    EXPECT_EQ(m_dlg.GetPage(), 2);
    EXPECT_TRUE(m_dlg.GetRadioButton(9).IsRender());

    m_dlg.ResetData();
    EXPECT_EQ(m_dlg.GetPage(), 0);
    EXPECT_TRUE(m_dlg.GetGroupList(0).empty());
}
}  // namespace

namespace
{
// A player around the local one, with its id, name and team name.
class NearbySoldier : public playertest::TestSoldier
{
public:
    NearbySoldier(DWORD id, std::u16string name, const std::u16string& team) : m_id(id), m_name(std::move(name))
    {
        std::copy(team.begin(), team.end(), m_wszTeamName);
    }
    DWORD GetGlobalID() const override { return m_id; }
    const char16_t* GetNameText() const override { return m_name.c_str(); }

private:
    DWORD m_id;
    std::u16string m_name;
};

// A 115-byte team record: first value, team id, leader (20 units), team (32 units), 3 numbers.
std::vector<uint8_t> TeamRecord(uint32_t teamId, const std::u16string& leader, const std::u16string& team)
{
    std::vector<uint8_t> b(115, 0);
    const uint32_t first = 7;
    std::memcpy(b.data(), &first, 4);
    std::memcpy(b.data() + 4, &teamId, 4);
    std::memcpy(b.data() + 8, leader.data(), leader.size() * 2);
    std::memcpy(b.data() + 48, team.data(), team.size() * 2);
    b[112] = 3;
    return b;
}

class NearbyFriendsTest : public MakeFriendDlgTest
{
protected:
    void SetUp() override
    {
        MakeFriendDlgTest::SetUp();
        LoadTexts({1997, 32976, 32978, 16119, 16120, 7148, 7149, 7150, 7151, 7156, 7157, 7158, 7159, 7160, 7161, 7162},
                  {{32977, u"&001 not near: &002"}, {32979, u"&001 is a friend"}});
        m_savedBalls = CUIMessageBallMng::s_pMsgBallDlg;
        m_balls = std::make_unique<CUIMessageBallMng>();
        m_world.Place(&m_self, 1.5f, 1.5f);
        m_checker.SetCurrentPlayerCRID(m_self.GetCRID());
        for (NearbySoldier* obj : {&m_self, &m_zed, &m_amy, &m_bob})
        {
            if (obj != &m_self) m_world.Place(obj, 2.5f, 2.5f);
            m_world.Scene().GetDynamicObjMng().Insert(obj->GetCRID(), obj);
        }
        m_world.Scene().ApplyInsertAndRemoveInMng();
    }
    void TearDown() override
    {
        m_balls.reset();
        CUIMessageBallMng::s_pMsgBallDlg = m_savedBalls;
        MakeFriendDlgTest::TearDown();
    }
    std::u16string LastBall() const
    {
        std::u16string last;
        for (int i = 0; const CUICtrlMessageBallDesc* b = m_balls->GetWaitBall(i); ++i) last = b->m_strText.GetString();
        return last;
    }
    void SendTeam(const std::vector<uint8_t>& record)
    {
        m_dlg.OnNotice(13720, 0, 0, 0, record.data(), static_cast<int>(record.size()));
    }
    std::vector<std::u16string> MenuTexts()
    {
        std::vector<std::u16string> out;
        for (int i = 0; i < m_dlg.GetMenu().GetItemCount(); ++i)
            out.emplace_back(m_dlg.GetMenu().GetItem(i).strMenuName.GetString());
        return out;
    }

    objtest::World m_world{2};
    playertest::TestCheckerEx m_checker;
    NearbySoldier m_self{500, u"Me", u"Red"};
    NearbySoldier m_zed{501, u"zed", u"Blue"};
    NearbySoldier m_amy{502, u"Amy", u""};
    NearbySoldier m_bob{503, u"bob", u"Red"};
    std::unique_ptr<CUIMessageBallMng> m_balls;
    CUIMessageBallMng* m_savedBalls = nullptr;
};
}  // namespace

// Page 1 lists the other players by name; page 0 asks once per player with a team and fills from
// the answers, sorted by team name, a team without id grey; the menus follow the page.
TEST_F(NearbyFriendsTest, NearbyPlayersAndTeams)
{
    m_dlg.ShowWindow(1);
    hudtest::ClickChild(m_dlg, 39);
    ASSERT_EQ(m_dlg.GetPage(), 1);
    ASSERT_EQ(m_dlg.GetNearbyPlayers().size(), 3u);
    EXPECT_EQ(std::u16string(Row(0).GetCaption()), u"Amy");
    EXPECT_EQ(std::u16string(Row(1).GetCaption()), u"bob");
    EXPECT_EQ(std::u16string(Row(2).GetCaption()), u"zed");
    EXPECT_FALSE(Row(3).IsRender());
    EXPECT_EQ(m_dlg.GetNearbyPlayers()[2].dwCRID, m_zed.GetCRID());
    EXPECT_TRUE(m_dlg.GetButton(36).IsRender());
    EXPECT_FALSE(m_dlg.GetRadioButton(9).IsRender());
    EXPECT_EQ(MenuTexts(), (std::vector<std::u16string>{u"T7148", u"T7149", u"T7150", u"T7151", u"T16120", u"T16119"}));
    hudtest::ClickChild(m_dlg, 21, 3);  // right click on a player opens the menu
    EXPECT_EQ(m_dlg.GetSelected(), 1);
    EXPECT_TRUE(m_dlg.GetMenu().IsRender());
    m_dlg.GetMenu().ShowWindow(0);
    bodyguardtest::TakeSent();

    hudtest::ClickChild(m_dlg, 38);
    ASSERT_EQ(m_dlg.GetPage(), 0);
    auto sent = bodyguardtest::TakeSent();
    std::vector<uint32_t> asked;
    for (const auto& r : sent)
    {
        EXPECT_EQ(r.id, 4517);
        ASSERT_EQ(r.body.size(), 4u);
        uint32_t id;
        std::memcpy(&id, r.body.data(), 4);
        asked.push_back(id);
    }
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (std::vector<uint32_t>{501, 503}));
    EXPECT_TRUE(m_dlg.GetNearbyTeams().empty());
    EXPECT_FALSE(m_dlg.GetButton(36).IsRender());
    EXPECT_EQ(MenuTexts(), (std::vector<std::u16string>{u"T7148", u"T16120"}));

    SendTeam(TeamRecord(9, u"zed", u"Blue"));
    SendTeam(TeamRecord(0xFFFFFFFFu, u"", u"Alone"));
    SendTeam(TeamRecord(9, u"zed2", u"Blue"));  // the same team: overwritten
    const std::vector<uint8_t> whole = TeamRecord(10, u"x", u"Short");
    m_dlg.OnNotice(13720, 0, 0, 0, whole.data(), 114);  // one byte short: ignored
    ASSERT_EQ(m_dlg.GetNearbyTeams().size(), 2u);
    EXPECT_EQ(m_dlg.GetNearbyTeams()[1].strLeader, u"zed2");
    EXPECT_EQ(m_dlg.GetNearbyTeams()[1].dwNumbers[0], 3u);
    EXPECT_EQ(std::u16string(Row(0).GetCaption()), u"Alone");
    EXPECT_EQ(Row(0).GetTextColor(), CNUIMakeFriendDlg::kOffline);
    EXPECT_EQ(std::u16string(Row(1).GetCaption()), u"Blue");
    EXPECT_EQ(Row(1).GetTextColor(), CNUIMakeFriendDlg::kNormal);
    // A right click on a team without id selects it without the menu.
    hudtest::ClickChild(m_dlg, 20, 3);
    EXPECT_EQ(m_dlg.GetSelected(), 0);
    EXPECT_FALSE(m_dlg.GetMenu().IsRender());
    hudtest::ClickChild(m_dlg, 21, 3);
    EXPECT_TRUE(m_dlg.GetMenu().IsRender());
    m_dlg.GetMenu().ShowWindow(0);
    // The window's other gesture (a right click in mouse mode 0, a double click in mode 1)
    // opens the menu too, as the rows' tooltip says.
    const CUIWndBase* row = m_dlg.GetChild(21);
    const LONG x = row->GetX() + static_cast<LONG>(row->GetWindowWidth()) / 2,
               y = row->GetY() + static_cast<LONG>(row->GetWindowHeight()) / 2;
    hudtest::MouseOver(m_dlg, m_dlg.GetX() + x, m_dlg.GetY() + y);
    m_dlg.DbClick(1, x, y);
    EXPECT_TRUE(m_dlg.GetMenu().IsRender());
    m_dlg.GetMenu().ShowWindow(0);
}

// While a command waits for its target, the nearby player under the pointer on page 1 is the
// checker's pointed unit; otherwise none is.
TEST_F(NearbyFriendsTest, HoveredNearbyPlayerIsPointedWhilePicking)
{
    m_dlg.ShowWindow(1);
    hudtest::ClickChild(m_dlg, 39);
    ASSERT_EQ(m_dlg.GetPage(), 1);
    CUICtrlLabel& amy = Row(0);
    m_amy.SetIDCard(502);  // the player id that the list holds
    m_checker.m_bAbsCmd = 1;
    ASSERT_EQ(IsTeamMemberInRange(m_amy.GetCRID(), 502, 48.0f), 1);
    m_dlg.MouseOn(amy.Left() + 1, amy.Top() + 1, 0);
    ASSERT_EQ(m_dlg.GetHover(), 0);
    EXPECT_EQ(m_checker.GetUIBeActiveUnitCRID(), m_amy.GetCRID());
    m_dlg.MouseOn(amy.Left() + 1, amy.Bottom() + 200, 0);  // off the rows
    EXPECT_EQ(m_checker.GetUIBeActiveUnitCRID(), 0xFFFFFFFFu);
    m_checker.m_bAbsCmd = 0;
    m_dlg.MouseOn(amy.Left() + 1, amy.Top() + 1, 0);
    EXPECT_EQ(m_checker.GetUIBeActiveUnitCRID(), 0xFFFFFFFFu);
}

// Hovering whitens a row, the wheel scrolls one row, leaving clears the hover.
TEST_F(NearbyFriendsTest, HoverAndWheel)
{
    m_dlg.ShowWindow(1);
    for (int i = 0; i < 12; ++i)
    {
        const std::u16string name = u"T" + std::u16string(1, static_cast<char16_t>(u'a' + i));
        SendTeam(TeamRecord(static_cast<uint32_t>(i), u"x", name));
    }
    EXPECT_EQ(std::u16string(Row(0).GetCaption()), u"Ta");
    CUICtrlLabel& third = Row(2);
    m_dlg.MouseOn(third.Left() + 1, third.Top() + 1, 0);
    EXPECT_EQ(m_dlg.GetHover(), 2);
    EXPECT_EQ(third.GetTextColor(), CNUIMakeFriendDlg::kHover);
    // A team row's tooltip: leader and the three numbers.
    ASSERT_NE(third.GetItemTips(), nullptr);
    EXPECT_EQ(third.GetItemTips()->m_nLineNumb, 4u);
    m_dlg.MouseOn(third.Left() + 1, third.Top() + 1, -1);
    EXPECT_EQ(std::u16string(Row(0).GetCaption()), u"Tb");
    EXPECT_EQ(m_dlg.GetHover(), 2);  // taken before the wheel moved
    m_dlg.MouseOn(third.Left() + 1, third.Top() + 1, 1);
    EXPECT_EQ(std::u16string(Row(0).GetCaption()), u"Ta");
    m_dlg.MouseOut();
    EXPECT_EQ(m_dlg.GetHover(), -1);
    EXPECT_EQ(third.GetTextColor(), CNUIMakeFriendDlg::kNormal);
}

// From page 2 an application goes only to a nearby player; a nearby friend is told to be one.
// The friends menu offers whisper-and-close only with a custom version above 2.
TEST_F(NearbyFriendsTest, ApplicationsFromTheFriendsPage)
{
    Add(m_data.GetFriendList().m_Friend, u"bob", 503, 1);
    Add(m_data.GetFriendList().m_Friend, u"Zoe", 600, 1);
    Add(m_data.GetFriendList().m_Layfolk, u"Amy", 502, 1);
    m_dlg.OnFriendUpdate(1, 0);
    m_dlg.ShowWindow(1);
    hudtest::ClickChild(m_dlg, 39);  // gathers the nearby players
    hudtest::ClickChild(m_dlg, 40);
    ASSERT_EQ(m_dlg.GetPage(), 2);
    const int saved = gFormulaParaSet.g_CustomVersion;
    gFormulaParaSet.g_CustomVersion = 2;
    m_dlg.BuildMenu();
    EXPECT_EQ(MenuTexts(), (std::vector<std::u16string>{u"T7148", u"T7156", u"T7157", u"T7158", u"T7160", u"T7161"}));
    gFormulaParaSet.g_CustomVersion = 3;
    m_dlg.BuildMenu();
    EXPECT_EQ(MenuTexts().back(), u"T7162");
    gFormulaParaSet.g_CustomVersion = saved;

    m_dlg.SelectRow(1, 1);  // Zoe, not around
    m_dlg.ClickMenu(21);
    EXPECT_EQ(LastBall(), u"Zoe not near: T32978");
    m_dlg.ClickMenu(19);
    EXPECT_EQ(LastBall(), u"Zoe not near: T16120");
    m_dlg.SelectRow(1, 0);  // bob, around and a friend
    m_dlg.ClickMenu(21);
    EXPECT_EQ(LastBall(), u"bob is a friend");
    // The menu of a shielded row offers unshielding.
    m_dlg.ClickMenu(3);
    m_dlg.SelectRow(3, 0);
    EXPECT_EQ(MenuTexts()[3], u"T7159");
    m_dlg.GetMenu().ShowWindow(0);
    EXPECT_TRUE(bodyguardtest::TakeSent().empty());
}

// A friend with unread messages comes first and its row flickers while the messages window is
// closed; with the window open every row is opaque.
TEST_F(MakeFriendDlgTest, UnreadRowsFlicker)
{
    CNUILeaveWord words;
    Add(m_data.GetFriendList().m_Friend, u"Ann", 21, 1);
    Add(m_data.GetFriendList().m_Friend, u"Zed", 22, 0);
    std::vector<uint8_t> persons(4, 0);
    persons[0] = 1;
    MSGLEAVERINFO who;
    who.nID = 22;
    std::memcpy(who.szName, u"Zed", 6);
    const auto* raw = reinterpret_cast<const uint8_t*>(&who);
    persons.insert(persons.end(), raw, raw + sizeof who);
    words.OnNotice(13524, 0, 0, 0, persons.data(), static_cast<int>(persons.size()));
    ASSERT_EQ(words.HasUnreadFrom(22), 1);
    m_dlg.OnFriendUpdate(1, 0);
    m_dlg.ShowWindow(1);
    EXPECT_EQ(std::u16string(Row(0).GetCaption()), u"Zed");
    EXPECT_EQ(m_dlg.GetUnreadCount(0), 1);
    m_dlg.Render(0, 0);
    EXPECT_NE(Row(0).GetTextColor() >> 24, 0xFFu);
    EXPECT_EQ(Row(1).GetTextColor() >> 24, 0xFFu);
    words.ShowWindow(1);
    m_dlg.Render(0, 0);
    EXPECT_EQ(Row(0).GetTextColor() >> 24, 0xFFu);
    words.ShowWindow(0);
    bodyguardtest::TakeSent();
}

// The application buttons take the system buttons' tooltips; showing and hiding reports the
// window's state to slot 18.
TEST_F(MakeFriendDlgTest, ButtonTipsAndTheSystemSlot)
{
    COpenSystemButtons* saved = g_pOpenSystemButtons;
    COpenSystemButtons buttons;
    g_pOpenSystemButtons = &buttons;
    CUICtrlButton team;
    team.SetTootips(u"team tip");
    buttons.SetSlotButtons(12, &team, &team);
    m_dlg.RefreshButtonTips();
    EXPECT_EQ(std::u16string(m_dlg.GetButton(CNUIMakeFriendDlg::kTeamApply).GetTootips().GetString()), u"team tip");
    m_dlg.ShowWindow(1);
    EXPECT_EQ(buttons.GetSlot(18)->dialogHidden, 0);
    m_dlg.ShowWindow(0);
    EXPECT_EQ(buttons.GetSlot(18)->dialogHidden, 1);
    g_pOpenSystemButtons = saved;
    bodyguardtest::TakeSent();
}
