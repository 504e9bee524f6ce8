#include "client/social/NUIChatMemoryWords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/social/NUICharDlg.h"
#include "ui/text/UIHyperlinkMng.h"

namespace
{
TEST(ChatChannelCycle, PageDownAndPageUp)
{
    const int cycle[] = {1, 3, 4, 13, 12, 2, 17, 5};
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ(NextChatChannel(cycle[i]), cycle[(i + 1) % 8]) << cycle[i];
        EXPECT_EQ(PrevChatChannel(cycle[i]), cycle[(i + 7) % 8]) << cycle[i];
    }
    for (int item : {14, 15, 16})
    {
        EXPECT_EQ(NextChatChannel(item), 4);
        EXPECT_EQ(PrevChatChannel(item), 1);
    }
    EXPECT_EQ(NextChatChannel(7), 7);
    EXPECT_EQ(PrevChatChannel(9), 9);
}

class ChatPhrases : public testing::Test
{
protected:
    void Enter(const std::u16string& line)
    {
        m_chat.SetInputText(line);
        m_chat.GetMemoryWords().KeyDownReturn();
    }
    CUIHyperlinkMng m_links;
    CNUIChatDlgMng m_chat;
};

TEST_F(ChatPhrases, TenDistinctLinesAndRecall)
{
    CNUIChatMemoryWords& words = m_chat.GetMemoryWords();
    for (const char16_t* bare : {u"/", u"!!", u"!~", u"   ", u"！"}) Enter(bare);
    EXPECT_TRUE(words.GetLines().empty());

    // A line with a link keeps its own copy; the eleventh line releases the first's.
    const uint32_t link = m_links.CreateHyperlink();
    ASSERT_NE(link, 0u);
    std::u16string linked = u"&<0000sword&>";
    for (int i = 5, v = static_cast<int>(link); i >= 2; --i, v /= 10) linked[static_cast<size_t>(i)] = u'0' + v % 10;
    Enter(linked);
    const int used = m_links.GetUsedNumb();
    EXPECT_EQ(used, 2);
    for (int i = 1; i <= 10; ++i) Enter(u"!line" + std::u16string(1, u'0' + i % 10));
    ASSERT_EQ(words.GetLines().size(), 10u);
    EXPECT_EQ(words.GetLines().front(), u"line1");
    EXPECT_EQ(m_links.GetUsedNumb(), 1);

    Enter(u"line3");  // a repeated line moves to the end
    ASSERT_EQ(words.GetLines().size(), 10u);
    EXPECT_EQ(words.GetLines().back(), u"line3");
    EXPECT_EQ(words.GetLines()[2], u"line4");

    m_chat.SetInputText(u"!");
    words.KeyDownAfter(38);
    EXPECT_EQ(m_chat.GetInputText(), u"!line3");
    words.KeyDownAfter(38);
    EXPECT_EQ(m_chat.GetInputText(), u"!line0");
    words.KeyDownAfter(40);
    words.KeyDownAfter(40);
    words.KeyDownAfter(40);
    EXPECT_EQ(m_chat.GetInputText(), u"!line3");  // not past the last line
}

TEST_F(ChatPhrases, PageKeysSwitchTheChannel)
{
    CNUIChatMemoryWords& words = m_chat.GetMemoryWords();
    words.KeyDownAfter(34);
    EXPECT_EQ(m_chat.GetChatData().GetCurChannel(), 3);
    EXPECT_EQ(m_chat.GetInputText(), u"!~");
    words.KeyDownAfter(33);
    words.KeyDownAfter(33);
    EXPECT_EQ(m_chat.GetChatData().GetCurChannel(), 5);
}
}  // namespace
