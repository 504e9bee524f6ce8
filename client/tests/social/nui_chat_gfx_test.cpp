#include "client/social/NUIChatGfx.h"

#include <gtest/gtest.h>

#include <vector>

#include "client/social/NUICharDlg.h"

namespace
{
TEST(ChatGfx, PagesRowsAndInsertAtTheCaret)
{
    CNUIChatDlgMng chat;
    CNUIChatGfx& gfx = chat.GetChatGfx();
    gfx.SetArea(0, 0, 0, 0);  // empty: the default area (5, 33)-(269, 185)
    std::vector<SChatGfxEntry> entries(48);
    for (size_t i = 0; i < entries.size(); ++i) entries[i].id = static_cast<uint32_t>(i + 1);
    entries[3].height = 30;  // the tallest of the first row
    gfx.Build(entries);
    const auto& pages = gfx.GetPages();
    ASSERT_EQ(pages.size(), 2u);
    // 5, 37, ... 229: eight to a row (261 + 24 passes 269); rows at 33, 69, 99, 129, 159;
    // the sixth row (189 + 24 > 185) starts the second page.
    ASSERT_EQ(pages[0].size(), 40u);
    EXPECT_EQ(pages[0][32].y, 159);
    EXPECT_EQ(pages[0][7].x, 229);
    EXPECT_EQ(pages[0][8].x, 5);
    EXPECT_EQ(pages[0][8].y, 69);
    EXPECT_EQ(pages[0][16].y, 99);
    EXPECT_EQ(pages[0][24].y, 129);
    EXPECT_EQ(pages[1][0].x, 5);
    EXPECT_EQ(pages[1][0].y, 33);
    EXPECT_EQ(pages[0][0].code, ChatEmoticonCode(1));

    chat.SetInputText(u"ab");
    gfx.Show(1);
    gfx.Pick(0, 1, 1, 1);  // Shift keeps the window open
    EXPECT_EQ(chat.GetInputText(), u"a" + ChatEmoticonCode(2) + u"b");
    EXPECT_EQ(gfx.GetCaret(), 13);
    EXPECT_EQ(gfx.IsShown(), 1);
    gfx.Pick(0, 0, 99, 0);
    EXPECT_EQ(chat.GetInputText(), u"a" + ChatEmoticonCode(2) + u"b" + ChatEmoticonCode(1));
    EXPECT_EQ(gfx.IsShown(), 0);
    gfx.Pick(5, 0, 0, 0);  // no such page: nothing
    gfx.Pick(0, 99, 0, 0);
    EXPECT_EQ(chat.GetInputText().size(), 26u);
}
}  // namespace
