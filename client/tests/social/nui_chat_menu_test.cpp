#include "client/social/NUIChatMenu.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "base/packs/ConnectPack.h"
#include "base/packs/PackHeader.h"
#include "client/social/NUICharDlg.h"
#include "client/tests/modules/room_states.h"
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

class ChatMenu : public testing::Test
{
protected:
    ChatMenu()
    {
        m_savedRunMode = g_SysGobals.nRunMode;
        g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
        m_states.Enter(MODULE_GAME);
        DrainMenuSent();
    }
    ~ChatMenu() override
    {
        DrainMenuSent();
        g_SysGobals.nRunMode = m_savedRunMode;
    }
    int m_savedRunMode = 0;
    clienttest::RoomStates m_states;
    CPlayerData m_data;
    CNUIChatDlgMng m_chat;
};

TEST_F(ChatMenu, StacksTheOtherChannelsAndFlipsShowFlags)
{
    CNUIChatMenu& menu = m_chat.GetChatMenu();
    menu.SelectChannel(1);
    EXPECT_EQ(menu.GetRows(), (std::vector<int>{3, 4, 13, 12, 2, 17, 5}));
    menu.SelectChannel(15);  // an item shout counts as channel 3
    EXPECT_EQ(menu.GetRows(), (std::vector<int>{4, 13, 12, 2, 17, 5, 1}));

    // Right clicks: rows of 4 and 5 tell the server, 1 and 17 only flip.
    for (int row : {0, 5, 6, 4}) menu.RightClickRow(row);
    CChatDataMng& chat = m_chat.GetChatData();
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

    // The input's button: 17 stays local, 1 is told.
    m_chat.RightClickChannelButton(17);
    m_chat.RightClickChannelButton(1);
    const std::vector<ChannelMsg> input = DrainMenuSent();
    ASSERT_EQ(input.size(), 1u);
    EXPECT_EQ(input[0].p1, 1);
}

TEST_F(ChatMenu, ButtonsFollowTheRightsAndPicksChangeTheChannel)
{
    CNUIChatMenu& menu = m_chat.GetChatMenu();
    EXPECT_EQ(menu.IsChannelEnabled(2), 0);   // no teammate
    EXPECT_EQ(menu.IsChannelEnabled(17), 0);  // no chat room
    EXPECT_EQ(menu.IsChannelEnabled(1), 1);
    menu.SelectChannel(1);
    menu.ClickRow(4);  // channel 2: disabled
    EXPECT_EQ(m_chat.GetChatData().GetCurChannel(), 1);
    menu.ClickRow(6);  // channel 5
    EXPECT_EQ(m_chat.GetChatData().GetCurChannel(), 5);
    EXPECT_EQ(menu.GetRows().back(), 1);
}
}  // namespace
