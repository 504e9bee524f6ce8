#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "objects/playerdata/PlayerData.h"
#include "testing/base/error_log_capture.h"
#include "testing/bytes.h"

namespace
{
int g_chatRefreshes = 0;

void CountChatRefresh(int kind, int a, int, int, const char*, const char16_t*, int)
{
    if (kind == 2 && a == 69) ++g_chatRefreshes;
}

// A pack of message 13311: the header's total is `total` (the real size when -1).
kvtest::Bytes ChatPack(const kvtest::Bytes& body, int p3, int total = -1)
{
    kvtest::Bytes pack;
    pack.u16(static_cast<uint16_t>(total < 0 ? 10 + static_cast<int>(body.size()) : total))
        .u16(13311)
        .u16(0)
        .u16(0)
        .u16(static_cast<uint16_t>(p3));
    pack.raw(body.data(), body.size());
    return pack;
}

bool ChatLogged(kvtest::ErrorLogCapture& capture, const std::string& text)
{
    const std::vector<std::string> lines = capture.Lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}
}  // namespace

TEST(PlayerDataRecvChat, TheBodyMustLieWithinTheTotalAndTheBytesReceived)
{
    kvtest::ErrorLogCapture capture;
    CPlayerData data;
    g_chatRefreshes = 0;
    data.SetUICallBackFunc(&CountChatRefresh);

    // A refused line of channel 6: four bytes.
    const kvtest::Bytes good = ChatPack(kvtest::Bytes().u16(6).u16(3), 77);
    ASSERT_EQ(data.ReceiveChatMsg(good.data(), static_cast<int>(good.size())), S_OK);
    EXPECT_EQ(data.GetChatInfo().wChannel, 6);
    EXPECT_EQ(data.GetChatInfo().wReserve, 77);
    EXPECT_EQ(g_chatRefreshes, 1);

    // The header claims more than came.
    const kvtest::Bytes longer = ChatPack(kvtest::Bytes().u16(5).u16(3), 0, 114);
    EXPECT_EQ(data.ReceiveChatMsg(longer.data(), static_cast<int>(longer.size())), E_FAIL);
    EXPECT_TRUE(ChatLogged(capture, "聊天消息包尺寸超长,BadRead：'114'"));
    EXPECT_TRUE(ChatLogged(capture, "错误的聊天消息包前48字节"));
    EXPECT_EQ(data.GetChatInfo().wChannel, 6);

    // A line cut inside its fields.
    const kvtest::Bytes cut = ChatPack(kvtest::Bytes().u16(11).u16(0).u32(0x1111), 0);
    EXPECT_EQ(data.ReceiveChatMsg(cut.data(), static_cast<int>(cut.size())), E_FAIL);
    EXPECT_TRUE(ChatLogged(capture, "聊天消息包尺寸超长：'18'"));
    EXPECT_EQ(g_chatRefreshes, 1);

    // A long body is dumped 48 bytes at most; short and empty packs are refused.
    const kvtest::Bytes big = ChatPack(kvtest::Bytes().raw(std::string(200, 'a').data(), 200), 0, 9);
    EXPECT_EQ(data.ReceiveChatMsg(big.data(), static_cast<int>(big.size())), E_FAIL);
    EXPECT_TRUE(ChatLogged(capture, std::string(48, 'b')));
    EXPECT_FALSE(ChatLogged(capture, std::string(49, 'b')));
    EXPECT_EQ(data.ReceiveChatMsg(good.data(), 9), E_FAIL);
    EXPECT_EQ(data.ReceiveChatMsg(nullptr, 0), E_FAIL);
}
