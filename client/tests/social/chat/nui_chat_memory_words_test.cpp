#include "client/social/chat/NUIChatMemoryWords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/social/chat/NUICharDlg.h"
#include "client/tests/support/chat_layouts.h"
#include "ui/render/UIDriver_DX8.h"
#include "ui/text/UIHyperlinkMng.h"
#include "win32/clock.h"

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

class ChatPhraseWindow : public chattest::BuiltChat
{
protected:
    static int LineHeight() { return (CUIDriver::s_pDriver ? CUIDriver::s_pDriver->GetFontHeight() : 12) + 2; }
    void Enter(const std::u16string& line)
    {
        m_chat->SetInputText(line);
        m_chat->GetMemoryWords().KeyDownReturn();
    }
};

TEST_F(ChatPhraseWindow, RowsFollowTheScrollBarAndAClickPutsTheLineBack)
{
    CNUIChatMemoryWords& words = m_chat->GetMemoryWords();
    ASSERT_EQ(words.IsCreated(), 1);
    EXPECT_EQ(words.GetVisibleRows(), std::max(84 / LineHeight(), 2));
    const int rows = words.GetVisibleRows();
    for (int i = 0; i < 10; ++i) Enter(u"line" + std::u16string(1, u'0' + i));
    // The list scrolled to its end.
    EXPECT_EQ(words.GetFirstRow(), 10 - rows);
    words.MouseOn(20, 10, 1);  // the wheel up by one
    EXPECT_EQ(words.GetFirstRow(), 9 - rows);
    EXPECT_EQ(words.GetHovered(), 9 - rows);
    for (int i = 0; i < 20; ++i) words.MouseOn(20, 10, -1);
    EXPECT_EQ(words.GetFirstRow(), 10 - rows);          // not past the end
    EXPECT_EQ(words.RowAt(10 + LineHeight() * 50), 9);  // below the last line: the last

    words.ShowWindow(1);
    words.Click(1, 20, 10 + LineHeight());
    EXPECT_EQ(m_chat->GetInputText(), u"line" + std::u16string(1, char16_t(u'0' + 10 - rows + 1)));
    EXPECT_EQ(words.IsShown(), 0);
}

TEST_F(ChatPhraseWindow, HidesTwoSecondsAfterTheInputLostTheFocus)
{
    CNUIChatMemoryWords& words = m_chat->GetMemoryWords();
    words.ShowWindow(1);
    CUIWndBase::SetCurEditBox(nullptr);
    words.CheckFocus(5000);
    words.CheckFocus(6999);
    EXPECT_EQ(words.IsShown(), 1);
    CUIWndBase::SetCurEditBox(m_chat->GetChatInput().GetEdit());  // the focus back restarts the wait
    words.CheckFocus(7000);
    CUIWndBase::SetCurEditBox(nullptr);
    words.CheckFocus(7100);
    words.CheckFocus(9099);
    EXPECT_EQ(words.IsShown(), 1);
    words.CheckFocus(9100);
    EXPECT_EQ(words.IsShown(), 0);
}
}  // namespace
