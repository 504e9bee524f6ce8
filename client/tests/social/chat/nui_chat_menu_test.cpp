#include "client/social/chat/NUIChatMenu.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "base/packs/ConnectPack.h"
#include "base/packs/PackHeader.h"
#include "client/social/chat/NUICharDlg.h"
#include "client/tests/support/chat_layouts.h"
#include "client/tests/support/hud_fixture.h"
#include "client/tests/support/room_states.h"
#include "objects/playerdata/PlayerData.h"
#include "system/config/SystemConfig.h"
#include "system/core/SysGlobals.h"
#include "system/core/SysMessage.h"

namespace
{
struct ChannelMsg
{
    WORD id, p1, p2, p3;
};

std::vector<ChannelMsg> DrainMenuSent()
{
    std::vector<ChannelMsg> out;
    while (BYTE* raw = g_SysMsgQueue.GetPointer())
    {
        HPACK_CLIENT_HEADER header;
        std::memcpy(&header, raw, sizeof header);
        out.push_back({header.wPara[0], header.wPara[1], header.wPara[2], header.wPara[3]});
        DestroyHPack(reinterpret_cast<char*>(raw), 1);
    }
    return out;
}

// The chat window built from the test layouts: the menu's and the input's buttons are clicked
// as the dialogs hand their children's clicks on.
class ChatMenu : public hudtest::HudFixture
{
protected:
    void SetUp() override
    {
        m_savedRunMode = g_SysGobals.nRunMode;
        g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
        m_states.Enter(MODULE_GAME);
        DrainMenuSent();
        m_layouts = chattest::LoadChatLayouts(m_dir.File("UIResource.dat"));
        m_chat = std::make_unique<CNUIChatDlgMng>();
        ASSERT_EQ(m_chat->Create(), 1);
        ASSERT_EQ(m_chat->GetChatMenu().IsCreated(), 1);
    }
    void TearDown() override
    {
        m_chat.reset();
        m_layouts.reset();
        DrainMenuSent();
        g_SysGobals.nRunMode = m_savedRunMode;
        HudFixture::TearDown();
    }
    // The menu's child of a channel.
    static int Child(int channel)
    {
        for (int child = 0; child < 8; ++child)
            if (CNUIChatMenu::ChannelOfChild(child) == channel) return child;
        return -1;
    }
    int m_savedRunMode = 0;
    clienttest::RoomStates m_states;
    CPlayerData m_data;
    std::unique_ptr<CUIResourceFile> m_layouts;
    std::unique_ptr<CNUIChatDlgMng> m_chat;
};

TEST_F(ChatMenu, StacksTheOtherChannelsAndFlipsShowFlags)
{
    CNUIChatMenu& menu = m_chat->GetChatMenu();
    menu.SelectChannel(1);
    EXPECT_EQ(menu.GetRows(), (std::vector<int>{3, 4, 13, 12, 2, 17, 5}));
    menu.SelectChannel(15);  // an item shout counts as channel 3
    EXPECT_EQ(menu.GetRows(), (std::vector<int>{4, 13, 12, 2, 17, 5, 1}));

    // Right clicks on the buttons: 4 and 5 tell the server, 1 and 17 only flip.
    for (int channel : {4, 5, 1, 17}) menu.OnChildClick(Child(channel), 3);
    CChatDataMng& chat = m_chat->GetChatData();
    for (int channel : {4, 5, 1, 17}) EXPECT_EQ(chat.GetShowFlag(channel), 0) << channel;
    const std::vector<ChannelMsg> sent = DrainMenuSent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].id, 4255);
    EXPECT_EQ(sent[0].p1, 4);
    EXPECT_EQ(sent[0].p2, 1);
    EXPECT_EQ(sent[0].p3, 0);
    EXPECT_EQ(sent[1].p1, 5);
    menu.RightClickRow(0);
    EXPECT_EQ(DrainMenuSent()[0].p3, 1);

    // The input's channel buttons (children 4 and 8): 17 stays local, 1 is told.
    m_chat->GetChatInput().OnChildClick(4, 3);
    m_chat->GetChatInput().OnChildClick(8, 3);
    const std::vector<ChannelMsg> input = DrainMenuSent();
    ASSERT_EQ(input.size(), 1u);
    EXPECT_EQ(input[0].p1, 1);
}

TEST_F(ChatMenu, ButtonsFollowTheRightsAndPicksChangeTheChannel)
{
    CNUIChatMenu& menu = m_chat->GetChatMenu();
    EXPECT_EQ(menu.IsChannelEnabled(2), 0);   // no teammate
    EXPECT_EQ(menu.IsChannelEnabled(17), 0);  // no chat room
    EXPECT_EQ(menu.IsChannelEnabled(1), 1);
    menu.SelectChannel(1);
    // A left click on an input channel button opens the menu.
    m_chat->GetChatInput().OnChildClick(8, 1);
    EXPECT_EQ(menu.IsMenuShown(), 1);
    // A channel closed to the player changes nothing; the menu closes (the reason shows in a ball).
    menu.OnChildClick(Child(2), 1);
    EXPECT_EQ(m_chat->GetChatData().GetCurChannel(), 1);
    EXPECT_EQ(menu.IsMenuShown(), 0);
    m_chat->GetChatInput().OnChildClick(8, 1);
    ASSERT_EQ(menu.IsMenuShown(), 1);
    menu.OnChildClick(Child(5), 1);
    EXPECT_EQ(m_chat->GetChatData().GetCurChannel(), 5);
    EXPECT_EQ(menu.GetRows().back(), 1);
    EXPECT_EQ(menu.IsMenuShown(), 0);
}
}  // namespace
