#include "client/social/NUIChatSerchWords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
SChatActionWord ChatActionWordOf(const char16_t* word)
{
    SChatActionWord w;
    w.strTexts[0] = word;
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
    EXPECT_EQ(words.ReceiveIMEAfter(text, 6), 1);
    EXPECT_EQ(text, u"hi \\LAugh");
    text = u"\\wa there";
    EXPECT_EQ(words.ReceiveIMEAfter(text, 3), 2);
    EXPECT_EQ(text, u"\\wave there");
    for (const char16_t* none : {u"no slash", u"\\x", u"\\ wa"})
    {
        std::u16string t = none;
        EXPECT_EQ(words.ReceiveIMEAfter(t, static_cast<int>(t.size())), -1);
        EXPECT_EQ(t, none);
    }
}

TEST(ChatActionWords, KnownNamesAreSortedDistinctAndCapped)
{
    CNUIChatSerchWords words;
    words.AddName(u"Tom");
    words.AddName(u"Ann");
    words.AddName(u"Tom");
    words.AddName(u"");
    EXPECT_EQ(words.GetNames(), (std::vector<std::u16string>{u"Ann", u"Tom"}));
    for (int i = 0; i < 300; ++i)
        words.AddName((u"n" + std::u16string(1, char16_t(u'A' + i % 26)) + char16_t(u'0' + i / 26)).c_str());
    EXPECT_EQ(words.GetNames().size(), 215u);
}
}  // namespace
