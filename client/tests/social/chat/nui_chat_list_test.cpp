#include "client/social/chat/NUIChatList.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "client/social/chat/NUICharDlg.h"
#include "client/tests/support/chat_layouts.h"
#include "client/tests/support/hud_fixture.h"
#include "ui/text/UIHyperlinkMng.h"
#include "win32/shell.h"

namespace
{
std::vector<std::string>& ChatOpened()
{
    static std::vector<std::string> opened;
    return opened;
}

int RecordChatOpen(const char* address)
{
    ChatOpened().push_back(address);
    return 1;
}

class ChatList : public hudtest::HudFixture
{
protected:
    void SetUp() override { m_layouts = chattest::LoadChatLayouts(m_dir.File("UIResource.dat")); }
    std::unique_ptr<CUIResourceFile> m_layouts;
};

// Whether a control lies within its window (a control's place counts from its window's corner).
bool WithinWindow(const CUIWndBase& control, const CUIWndBase& window)
{
    return control.GetX() >= 0 && control.GetY() >= 0 &&
           control.GetX() + static_cast<LONG>(control.GetWindowWidth()) <= static_cast<LONG>(window.GetWindowWidth()) &&
           control.GetY() + static_cast<LONG>(control.GetWindowHeight()) <= static_cast<LONG>(window.GetWindowHeight());
}

TEST_F(ChatList, DraggingTheTopEdgeKeepsTheBottom)
{
    CNUIChatDlgMng chat;
    CNUIChatList& list = chat.GetChatList();
    ASSERT_EQ(list.Create(1, 400), 1);
    ASSERT_NE(list.GetList(), nullptr);
    EXPECT_EQ(list.GetHeight(), 82);
    EXPECT_EQ(list.GetWidth(), 400);
    EXPECT_EQ(list.GetY() + list.GetHeight(), 600);
    EXPECT_TRUE(WithinWindow(*list.GetList(), list));
    struct Drag
    {
        int dx, dy, width, height;
    };
    const Drag drags[] = {{10, -50, 410, 132}, {-100, 0, 367, 132}, {500, -1000, 630, 370}, {0, 1000, 630, 82}};
    for (const Drag& d : drags)
    {
        list.MoveWindowEvent(6, d.dx, d.dy);
        EXPECT_EQ(list.GetWidth(), d.width) << (&d - drags);
        EXPECT_EQ(list.GetHeight(), d.height) << (&d - drags);
        EXPECT_EQ(list.GetY() + list.GetHeight(), 600) << (&d - drags);
        EXPECT_TRUE(WithinWindow(*list.GetList(), list)) << (&d - drags);
    }
    chat.ClickMenu(3);  // size locked
    list.MoveWindowEvent(6, 50, -50);
    EXPECT_EQ(list.GetHeight(), 82);
    chat.ClickMenu(4);
    list.MoveWindowEvent(6, 0, -50);
    EXPECT_EQ(list.GetHeight(), 132);
}

TEST_F(ChatList, NameAndAddressLinks)
{
    CUIHyperlinkMng links;
    CNUIChatDlgMng chat;
    ASSERT_EQ(chat.Create(), 1);
    ASSERT_NE(chat.GetChatInput().GetEdit(), nullptr);
    CNUIChatList& list = chat.GetChatList();
    auto make = [&links](int type, const char16_t* text)
    {
        const uint32_t id = links.CreateHyperlink();
        UIHyperlinkDesc* desc = links.GetHyperlinkDesc(id);
        desc->nType = type;
        desc->strPlusData.SetString(text, 0, static_cast<int>(std::char_traits<char16_t>::length(text)));
        return id;
    };
    list.ClickLink(make(8, u"Tom"), 1, 0);
    EXPECT_EQ(chat.GetChatData().GetCurChannel(), 5);
    EXPECT_NE(chat.GetInputText().find(u"Tom "), std::u16string::npos);
    // Right button on an unknown name: no menu.
    list.ClickLink(make(8, u"Nobody"), 3, 0);
    EXPECT_TRUE(list.GetMenuItems().empty());

    SetShellOpener(RecordChatOpen);
    ChatOpened().clear();
    list.ClickLink(make(4, u"http://a.b/c d"), 1, 0);
    list.ClickLink(make(5, u"mailto:x@y"), 1, 1);                                     // Ctrl: not opened
    list.ClickLink(make(4, (u"http://" + std::u16string(121, u'a')).c_str()), 1, 0);  // 128 characters
    list.ClickLink(make(4, u"file:/etc/passwd"), 1, 0);  // not a web address: refused by the shell
    list.ClickLink(0, 1, 0);
    EXPECT_EQ(ChatOpened(), std::vector<std::string>{"http://a.b/c d"});
    SetShellOpener(nullptr);

    // A player card: seven lines (no texts loaded: the values alone).
    uint8_t card[64] = {};
    const uint16_t words[5] = {1, 12, 9999, 1, static_cast<uint16_t>(-3)};
    std::memcpy(card + 4, words, sizeof words);
    const char16_t corps[] = u"Wolves";
    std::memcpy(card + 14, corps, sizeof corps);
    const uint32_t cardLink = links.CreateHyperlink();
    links.GetHyperlinkDesc(cardLink)->nType = 3;
    links.GetHyperlinkDesc(cardLink)->SetPlusData(card, 3);
    list.ClickLink(cardLink, 1, 0, u"Ann");
    const std::vector<std::u16string>& tip = list.GetTooltip();
    ASSERT_EQ(tip.size(), 7u);
    EXPECT_EQ(tip[0].substr(tip[0].size() - 4), u"：Ann");
    EXPECT_EQ(tip[2].substr(tip[2].size() - 2), u"12");
    EXPECT_EQ(tip[5].substr(tip[5].size() - 6), u"Wolves");
    EXPECT_EQ(tip[6].substr(tip[6].size() - 2), u"-3");
    // Ctrl: a copy of the card's link goes into the input.
    chat.SetInputText(u"");
    list.ClickLink(cardLink, 1, 1, u"Ann");
    const std::u16string input = chat.GetInputText();
    ASSERT_EQ(input.size(), 11u);
    EXPECT_EQ(input.substr(6), u"Ann&>");
    const uint32_t copy = static_cast<uint32_t>(std::stoi(std::string(input.begin() + 2, input.begin() + 6)));
    EXPECT_NE(copy, cardLink);
    EXPECT_EQ(links.GetHyperlinkType(copy), 3);
}
}  // namespace
