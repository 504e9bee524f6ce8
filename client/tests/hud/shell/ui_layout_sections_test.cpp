#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "brelix/WinIniFile.h"
#include "client/common/WindowIni.h"
#include "client/hud/shell/NUIShellDlg.h"
#include "client/hud/shell/UILayoutSections.h"
#include "client/social/corps/NUICreateFaction.h"
#include "client/social/corps/NUIFactionPasswdDlg.h"
#include "client/social/corps/NUIListFaction.h"
#include "client/tests/support/hud_fixture.h"
#include "ui/core/UIWndBase.h"

namespace
{
class CSectionWnd : public CUIWndBase
{
public:
    int InitCtrl(void*, DWORD, DWORD) override { return 1; }
    void Render(LONG, LONG) override {}
    void DestroyWindow() override {}
};

CSectionWnd g_SectionTeam;
CSectionWnd g_SectionChat;

CUIWndBase* SectionTeam()
{
    return &g_SectionTeam;
}
CUIWndBase* SectionChat()
{
    return &g_SectionChat;
}
CUIWndBase* SectionMissing()
{
    return nullptr;
}

class UILayoutSectionsTest : public hudtest::HudFixture
{
protected:
    void SetUp() override
    {
        UseBaseFolder();
        m_shell.SetAccountName(u"layout");
    }
    void TearDown() override
    {
        g_PathMng = CPathMng();
        HudFixture::TearDown();
    }
    CNUIShellDlg m_shell;
};
}  // namespace

TEST(UILayoutSections, FortyTwoSectionsInOrder)
{
    size_t count = 0;
    const SUILayoutSection* sections = GetUILayoutSections(count);
    ASSERT_EQ(count, 42u);
    EXPECT_STREQ(sections[0].name, "TeamAsk");
    EXPECT_STREQ(sections[14].name, "ChatList");
    EXPECT_STREQ(sections[31].name, "MsgBox");
    EXPECT_STREQ(sections[41].name, "TxtLook");
}

// The faction dialogs' sections name their windows, so their places are kept too.
TEST(UILayoutSections, FactionSectionsNameTheirDialogs)
{
    size_t count = 0;
    const SUILayoutSection* sections = GetUILayoutSections(count);
    ASSERT_EQ(count, 42u);
    CNUIFactionPasswdDlg passwd;
    CNUICreateFaction create;
    CNUIListFaction list;
    const struct
    {
        size_t index;
        const char* name;
        CUIWndBase* window;
    } cases[] = {{37, "FactionPasswd", &passwd}, {38, "CreateFaction", &create}, {39, "ListFaction", &list}};
    for (const auto& c : cases)
    {
        EXPECT_STREQ(sections[c.index].name, c.name);
        ASSERT_NE(sections[c.index].window, nullptr);
        EXPECT_EQ(sections[c.index].window(), c.window) << c.name;
    }
}

// Positions, enabled states and the chat list's size come back from the file; a dialog
// without a window is neither written nor read; a garbled file moves nothing.
TEST_F(UILayoutSectionsTest, PositionsAndChatSizeComeBack)
{
    const SUILayoutSection sections[] = {
        {"TeamAsk", &SectionTeam}, {"Item", &SectionMissing}, {"ChatList", &SectionChat}};
    g_SectionTeam.SetWindowPosition(12, 34);
    g_SectionTeam.DisableWindow(1);
    g_SectionChat.SetWindowPosition(5, 6);
    g_SectionChat.SetWindowSize(300, 120);
    {
        CWindowIni ini;
        ASSERT_EQ(ini.Open(), 0);
        SaveUILayoutSections(ini, sections, std::size(sections));
    }
    const std::string file = m_dir.Path() + "/UI/layout.ini";
    CWinIniFile reader;
    reader.Init(file.c_str());
    EXPECT_EQ(reader.LoadProfileInt("ChatList", "extra0", 0), 300);
    EXPECT_EQ(reader.LoadProfileInt("ChatList", "extra1", 0), 120);
    EXPECT_EQ(reader.LoadProfileInt("TeamAsk", "enable", 1), 0);
    EXPECT_EQ(reader.LoadProfileInt("Item", "exist", 0), 0);

    g_SectionTeam.SetWindowPosition(0, 0);
    g_SectionTeam.DisableWindow(0);
    g_SectionChat.SetWindowSize(10, 10);
    {
        CWindowIni ini;
        ini.Open();
        LoadUILayoutSections(ini, sections, std::size(sections));
    }
    EXPECT_EQ(g_SectionTeam.GetX(), 12);
    EXPECT_EQ(g_SectionTeam.GetY(), 34);
    EXPECT_EQ(g_SectionTeam.IsDisableWindow(), 1);
    EXPECT_EQ(g_SectionChat.GetWindowWidth(), 300u);
    EXPECT_EQ(g_SectionChat.GetWindowHeight(), 120u);

    m_dir.WriteFile("UI/layout.ini", std::string("\x01[TeamAsk\nx=\xff\xfe\n[ChatList]\nexist="));
    g_SectionTeam.SetWindowPosition(1, 2);
    {
        CWindowIni ini;
        ini.Open();
        LoadUILayoutSections(ini, sections, std::size(sections));
    }
    EXPECT_EQ(g_SectionTeam.GetX(), 1);
    EXPECT_EQ(g_SectionTeam.GetY(), 2);
    EXPECT_EQ(g_SectionChat.GetWindowWidth(), 300u);
}
