#include "client/social/chat/NUIChatGfx.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "client/social/chat/NUICharDlg.h"
#include "client/tests/support/chat_layouts.h"
#include "testing/ui_gfx_file.h"
#include "ui/render/UIGfxMng.h"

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

// The window on a gfx manager of 49 pictures of 24 by 24 (ids 0-48), so the input's edit box
// keeps the codes it is given.
class ChatGfxWindow : public chattest::BuiltChat
{
protected:
    void SetUp() override
    {
        kvtest::GfxFileDesc desc;
        kvtest::GfxFrameDesc frame;
        frame.width = frame.height = 24;
        desc.frames.push_back(frame);
        for (int i = 0; i < 49; ++i) desc.gfx.push_back(kvtest::GfxEntry{1, 0, 1});
        const std::vector<uint8_t> bytes = kvtest::GfxFileBytes(desc);
        ASSERT_EQ(m_gfx.LoadFromBytes(bytes.data(), bytes.size()), 1);
        BuiltChat::SetUp();
        std::vector<SChatGfxEntry> entries(48);
        for (size_t i = 0; i < entries.size(); ++i) entries[i].id = static_cast<uint32_t>(i + 1);
        m_chat->GetChatGfx().Build(entries, {{0, u"smile"}, {1, u"sad"}, {41, u"wink"}});
    }
    CUIGfxMng m_gfx;
};

TEST_F(ChatGfxWindow, PageChildrenLabelsAndPickingByClick)
{
    CNUIChatGfx& gfx = m_chat->GetChatGfx();
    ASSERT_EQ(gfx.IsCreated(), 1);
    EXPECT_EQ(std::u16string(gfx.GetLabel(CNUIChatGfx::kPrevLabel).GetCaption()), hudtest::TextOf(15299));
    EXPECT_EQ(std::u16string(gfx.GetLabel(CNUIChatGfx::kNextLabel).GetCaption()), hudtest::TextOf(15300));
    EXPECT_EQ(std::u16string(gfx.GetLabel(CNUIChatGfx::kPageLabel).GetCaption()), u"1/2");

    // The emoticon button of the input opens it above the action-word button.
    m_chat->GetChatInput().OnChildClick(11, 1);
    ASSERT_EQ(gfx.IsShown(), 1);
    CNUIChatInput& input = m_chat->GetChatInput();
    const CUIWndBase* action = input.GetChild(12);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(gfx.GetX(), input.GetX() + action->GetX());
    EXPECT_EQ(gfx.GetY(), std::max<LONG>(input.GetY() + action->GetY() - static_cast<LONG>(gfx.GetWindowHeight()), 0));

    for (int child : {CNUIChatGfx::kNextChild, CNUIChatGfx::kNextLabel}) gfx.OnChildClick(child, 1, 0, 0);
    EXPECT_EQ(gfx.GetPage(), 1);  // the last page stays
    EXPECT_EQ(std::u16string(gfx.GetLabel(CNUIChatGfx::kPageLabel).GetCaption()), u"2/2");
    gfx.OnChildClick(CNUIChatGfx::kPrevChild, 1, 0, 0);
    EXPECT_EQ(gfx.GetPage(), 0);

    // A click on the area picks the emoticon under the pointer: entry 9 sits at (37, 69).
    m_chat->SetInputText(u"hi");
    input.GetEdit()->SetCursorToStringEnd();
    gfx.OnChildClick(CNUIChatGfx::kAreaLabel, 1, 40, 70);
    EXPECT_EQ(m_chat->GetInputText(), u"hi" + ChatEmoticonCode(10));
    EXPECT_EQ(gfx.IsShown(), 0);
    // A click between the pictures inserts nothing.
    gfx.ShowWindow(1);
    gfx.OnChildClick(-1, 1, 30, 70);
    EXPECT_EQ(m_chat->GetInputText(), u"hi" + ChatEmoticonCode(10));
    EXPECT_EQ(gfx.IsShown(), 1);
    gfx.OnDbClick(-1, 6, 34);
    EXPECT_EQ(m_chat->GetInputText(), u"hi" + ChatEmoticonCode(10) + ChatEmoticonCode(1));
}

TEST_F(ChatGfxWindow, KeysChooseAndInsertWhileShown)
{
    CNUIChatGfx& gfx = m_chat->GetChatGfx();
    EXPECT_EQ(gfx.TakeKey(39), 0);  // hidden: the keys stay with the edit box
    gfx.ShowWindow(1);
    struct Step
    {
        int key;
        int page;
        int chosen;
    };
    const Step steps[] = {
        {34, 1, 0},   // Page Down: the next page, its first entry
        {33, 0, 0},   // Page Up
        {35, 0, 39},  // End: the page's last entry
        {36, 0, 0},   // Home
        {39, 0, 1},   // Right
        {40, 0, 9},   // Down: the entry below (x 37, the row at y 69)
        {37, 0, 8},   // Left
        {38, 0, 0},   // Up
        {38, 0, 0},   // nothing above the first row
        {37, 0, 0},   // nothing left of the first entry
    };
    for (const Step& s : steps)
    {
        EXPECT_EQ(gfx.TakeKey(s.key), 1) << s.key;
        EXPECT_EQ(gfx.GetPage(), s.page) << s.key;
        EXPECT_EQ(gfx.GetChosen(), s.chosen) << s.key;
    }
    EXPECT_EQ(gfx.TakeKey(65), 0);
    m_chat->SetInputText(u"");
    EXPECT_EQ(gfx.TakeKey(13), 1);
    EXPECT_EQ(m_chat->GetInputText(), ChatEmoticonCode(1));
    gfx.ShowWindow(1);
    EXPECT_EQ(gfx.TakeKey(27), 1);
    EXPECT_EQ(gfx.IsShown(), 0);
}

TEST_F(ChatGfxWindow, ShortFormsAreOfferedAndCycled)
{
    CNUIChatGfx& gfx = m_chat->GetChatGfx();
    ASSERT_EQ(gfx.GetShortForms().size(), 3u);
    EXPECT_EQ(gfx.GetShortForms()[0].form, u"sad");  // sorted by form
    EXPECT_EQ(gfx.OfferFromText(u"hi \\sm", 6), 1);
    EXPECT_EQ(gfx.GetChosen(), 0);
    EXPECT_EQ(gfx.OfferFromText(u"hi \\wi", 6), 2);  // entry 41 lies on the second page
    EXPECT_EQ(gfx.GetPage(), 1);
    EXPECT_EQ(gfx.GetChosen(), 1);
    for (const char16_t* none : {u"hi sm", u"\\x", u"\\ sm", u"\\"})
        EXPECT_EQ(gfx.OfferFromText(none, static_cast<int>(std::u16string(none).size())), -1) << int(none[0]);
    // A code already typed chooses its entry.
    gfx.OfferFromText(u"a" + ChatEmoticonCode(12), 13);
    EXPECT_EQ(gfx.GetPage(), 0);
    EXPECT_EQ(gfx.GetChosen(), 11);

    // Typed through the edit box: the offer, then Up and Down replace the form.
    CUICtrlEditBox* edit = m_chat->GetChatInput().GetEdit();
    m_chat->SetInputText(u"\\s");
    edit->SetCursorToStringEnd();
    m_chat->GetChatInput().ReceiveIMEAfter(0, 0);
    EXPECT_EQ(gfx.GetOffered(), 0);
    EXPECT_EQ(m_chat->GetMemoryWords().GetListMode(), 1);
    m_chat->GetMemoryWords().KeyDownAfter(40);
    EXPECT_EQ(m_chat->GetInputText(), u"\\smile");
    m_chat->GetMemoryWords().KeyDownAfter(40);
    EXPECT_EQ(m_chat->GetInputText(), u"\\wink");
    m_chat->GetMemoryWords().KeyDownAfter(40);  // the end of the list: nothing
    EXPECT_EQ(m_chat->GetInputText(), u"\\wink");
    EXPECT_TRUE(m_chat->GetMemoryWords().GetLines().empty());
}
}  // namespace
