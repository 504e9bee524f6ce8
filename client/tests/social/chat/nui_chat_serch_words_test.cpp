#include "client/social/chat/NUIChatSerchWords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/tests/support/chat_layouts.h"
#include "ui/controls/UICtrlLabel.h"

namespace
{
SChatActionWord ChatActionWordOf(const std::u16string& word)
{
    SChatActionWord w;
    w.strTexts[0] = word;
    w.strTexts[4] = u"L" + word;
    return w;
}

TEST(ChatActionWords, SortedLookupAndCompletionWhileTyping)
{
    CNUIChatSerchWords words;
    words.SetActionWords({ChatActionWordOf(u"wave"), ChatActionWordOf(u"bow"), ChatActionWordOf(u"laugh")});
    EXPECT_EQ(words.GetActionWords()[0].Word(), u"bow");
    EXPECT_EQ(words.FindActionWord(u"laugh"), 1);
    EXPECT_EQ(words.FindActionWord(u"nod"), -1);

    std::u16string text = u"hi \\LA";
    EXPECT_EQ(words.CompleteText(text, 6), 1);
    EXPECT_EQ(text, u"hi \\LAugh");
    text = u"\\wa there";
    EXPECT_EQ(words.CompleteText(text, 3), 2);
    EXPECT_EQ(text, u"\\wave there");
    for (const char16_t* none : {u"no slash", u"\\x", u"\\ wa"})
    {
        std::u16string t = none;
        EXPECT_EQ(words.CompleteText(t, static_cast<int>(t.size())), -1);
        EXPECT_EQ(t, none);
    }
}

TEST(ChatActionWords, KnownNamesAreSortedDistinctCappedAndCompleted)
{
    CNUIChatSerchWords words;
    words.AddName(u"Tom");
    words.AddName(u"Ann");
    words.AddName(u"Tom");
    words.AddName(u"");
    words.AddName(u"Tomas");
    EXPECT_EQ(words.GetNames(), (std::vector<std::u16string>{u"Ann", u"Tom", u"Tomas"}));
    // A whisper name being typed is completed with the first name that begins alike.
    std::u16string text = u"/To";
    EXPECT_EQ(words.CompleteText(text, 3, u"To"), 1);
    EXPECT_EQ(text, u"/Tom");
    EXPECT_EQ(words.GetOfferedName(), 1);
    text = u"/Tom";
    EXPECT_EQ(words.CompleteText(text, 4, u"Tom"), -1);  // already whole
    text = u"/Bo";
    EXPECT_EQ(words.CompleteText(text, 3, u"Bo"), -1);
    for (int i = 0; i < 300; ++i)
        words.AddName((u"n" + std::u16string(1, char16_t(u'A' + i % 26)) + char16_t(u'0' + i / 26)).c_str());
    EXPECT_EQ(words.GetNames().size(), 215u);
}

class ChatActionWordWindow : public chattest::BuiltChat
{
protected:
    void SetUp() override
    {
        BuiltChat::SetUp();
        std::vector<SChatActionWord> list;
        for (char16_t c = u'a'; c < u'a' + 14; ++c) list.push_back(ChatActionWordOf(std::u16string(2, c)));
        m_chat->GetSerchWords().SetActionWords(list);
    }
};

TEST_F(ChatActionWordWindow, PagesFitTheListAreaAndClicksInsertTheWord)
{
    CNUIChatSerchWords& words = m_chat->GetSerchWords();
    ASSERT_EQ(words.IsCreated(), 1);
    // The area is 168 pixels high: six rows of 28, so six words a page and three pages.
    EXPECT_EQ(words.GetWordsPerPage(), 6);
    EXPECT_EQ(words.GetPageCount(), 3);
    EXPECT_EQ(std::u16string(words.GetLabel(CNUIChatSerchWords::kPageLabel).GetCaption()), u"1/3");
    EXPECT_EQ(words.GetActionWords()[5].y, 20 + 5 * 28);
    EXPECT_EQ(words.GetActionWords()[6].y, 20);
    EXPECT_EQ(words.GetActionWords()[6].x, 20);

    m_chat->GetChatInput().OnChildClick(12, 1);
    ASSERT_EQ(words.IsShown(), 1);
    words.OnChildClick(CNUIChatSerchWords::kNextChild, 1, 0, 0);
    words.OnChildClick(CNUIChatSerchWords::kNextLabel, 1, 0, 0);
    words.OnChildClick(CNUIChatSerchWords::kNextChild, 1, 0, 0);
    EXPECT_EQ(words.GetPage(), 2);
    EXPECT_EQ(std::u16string(words.GetLabel(CNUIChatSerchWords::kPageLabel).GetCaption()), u"3/3");
    words.OnChildClick(CNUIChatSerchWords::kPrevLabel, 1, 0, 0);
    EXPECT_EQ(words.GetPage(), 1);

    // The second row of page 2 is word 7; outside the area nothing is hit.
    EXPECT_EQ(words.HitTest(30, 20 + 28 + 1), 7);
    EXPECT_EQ(words.HitTest(5, 20 + 28 + 1), -1);
    words.MouseOn(30, 20 + 28 + 1, 0);
    EXPECT_EQ(words.GetHovered(), 7);
    m_chat->SetInputText(u"hi ");
    m_chat->GetChatInput().GetEdit()->SetCursorToStringEnd();
    words.OnChildClick(-1, 1, 30, 20 + 28 + 1);
    EXPECT_EQ(m_chat->GetInputText(), u"hi \\hh");
    EXPECT_EQ(words.IsShown(), 0);
}

TEST_F(ChatActionWordWindow, TypingCompletesAndTheArrowsCycleTheOffer)
{
    CNUIChatSerchWords& words = m_chat->GetSerchWords();
    CNUIChatInput& input = m_chat->GetChatInput();
    m_chat->SetInputText(u"\\c");
    input.GetEdit()->SetCursorToStringEnd();
    input.ReceiveIMEAfter(0, 0);
    EXPECT_EQ(m_chat->GetInputText(), u"\\cc");
    EXPECT_EQ(words.GetOffered(), 2);
    EXPECT_EQ(m_chat->GetMemoryWords().GetListMode(), 2);
    m_chat->GetMemoryWords().KeyDownAfter(40);
    EXPECT_EQ(m_chat->GetInputText(), u"\\dd");
    m_chat->GetMemoryWords().KeyDownAfter(38);
    m_chat->GetMemoryWords().KeyDownAfter(38);
    EXPECT_EQ(m_chat->GetInputText(), u"\\bb");
    EXPECT_TRUE(m_chat->GetMemoryWords().GetLines().empty());  // the phrase list stayed out of it

    // Without an offer the arrows recall phrases again.
    m_chat->SetInputText(u"plain");
    input.GetEdit()->SetCursorToStringEnd();
    input.ReceiveIMEAfter(0, 0);
    EXPECT_EQ(m_chat->GetMemoryWords().GetListMode(), 0);
    m_chat->GetMemoryWords().KeyDownAfter(38);
    ASSERT_EQ(m_chat->GetMemoryWords().GetLines().size(), 1u);
}
}  // namespace
