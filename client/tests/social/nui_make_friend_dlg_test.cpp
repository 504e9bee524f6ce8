#include "client/social/NUIMakeFriendDlg.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/common/ChatSaveMng.h"
#include "client/social/NUIOtherPlayerMng.h"
#include "client/tests/hud/hud_fixture.h"
#include "client/tests/hud/radar_layouts.h"
#include "client/tests/modules/room_states.h"
#include "client/tests/social/friend_layouts.h"
#include "client/tests/social/sent_requests.h"
#include "objects/playerdata/PlayerData.h"
#include "system/config/SystemConfig.h"
#include "system/core/SysGlobals.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlMessageBox.h"
#include "ui/controls/UICtrlRadioButton.h"
#include "ui/core/UIResourceFile.h"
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
