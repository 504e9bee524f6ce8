#include <gtest/gtest.h>

#include <filesystem>

#include "client/hud/shell/NUIShellDlg.h"
#include "client/hud/tasks/NUITxtLook.h"
#include "client/hud/tasks/UIPopMessageWin.h"
#include "client/tests/support/hud_fixture.h"
#include "client/tests/support/hud_layouts.h"
#include "testing/bytes.h"
#include "ui/controls/UICtrlLabel.h"

namespace
{
class TipsWindow : public hudtest::HudFixture
{
protected:
    void SetUp() override
    {
        UseBaseFolder();
        m_shell.SetAccountName(u"ann");
        m_layouts =
            hudtest::LoadLabelLayouts(m_dir.File("UIResource.dat"), {{"BN_HELPER_ASISST", 1}, {"TxtLookDlg", 16}});
        ASSERT_EQ(1, m_look.InitDialog());
        std::filesystem::create_directories(m_dir.Path() + "/User");
    }
    std::string Stored() const { return m_dir.ReadFile("User/ann.asd"); }
    static std::string Record(int unread, int closed)
    {
        const kvtest::Bytes b = kvtest::Bytes().i32(unread).i32(closed);
        return std::string(b.vec().begin(), b.vec().end());
    }

    hudtest::AudioGuard m_audio;
    CNUIShellDlg m_shell;
    std::unique_ptr<CUIResourceFile> m_layouts;
    CNUITxtLook m_look;
};

// A first run creates the file with 14 and 0; each tip lowers unread once, the viewer shows
// "n/15" and paging to the last tip hides the window for the rest of the run.
TEST_F(TipsWindow, ReadsInOrderAndClosesAtTheLastTip)
{
    LoadTexts({31991, 31992, 31990});
    CUIPopMessageWin tips;
    tips.Create();
    EXPECT_EQ(Record(14, 0), Stored());
    ASSERT_EQ(15u, tips.GetTips().size());
    tips.ShowWindow(1);
    EXPECT_EQ(1, tips.IsShown());

    tips.Click(1, 0, 0);
    EXPECT_EQ(1, m_look.IsShown());
    EXPECT_EQ(hudtest::TextOf(31991), m_look.GetText());
    EXPECT_EQ(u"1/15", std::u16string(m_look.GetLabel(15).GetLabelString().GetString()));
    EXPECT_EQ(13, tips.GetUnread());
    m_look.OnChildClick(13);  // the back label pages like button 12: the next tip
    EXPECT_EQ(hudtest::TextOf(31992), m_look.GetText());
    EXPECT_EQ(12, tips.GetUnread());
    m_look.OnChildClick(14);  // back to the first: already seen
    EXPECT_EQ(12, tips.GetUnread());
    EXPECT_EQ(Record(12, 0), Stored());
    for (int i = 0; i < 14; ++i) tips.PageTip(12);
    EXPECT_EQ(0, tips.GetTipIndex());
    EXPECT_EQ(hudtest::TextOf(31990), m_look.GetText());
    EXPECT_EQ(u"15/15", std::u16string(m_look.GetLabel(15).GetLabelString().GetString()));
    EXPECT_EQ(1, tips.IsClosed());
    EXPECT_EQ(0, tips.IsShown());
    tips.ShowWindow(1);
    EXPECT_EQ(0, tips.IsShown());
    EXPECT_EQ(0, Stored()[4]);  // closed reaches the file only with a later tip
}

// A stored closed flag or no unread tip leaves the window without tips; a file shorter than
// its 8 bytes counts as missing and is written anew.
TEST_F(TipsWindow, StoredStateDecidesTheTips)
{
    const struct
    {
        std::string bytes;
        size_t tips;
        int index;
    } cases[] = {
        {Record(5, 0), 15, 5},
        {Record(40, 0), 15, 14},
        {Record(5, 1), 0, -1},
        {Record(0, 0), 0, -1},
        {Record(3, 0).substr(0, 3), 15, 14},
    };
    for (const auto& c : cases)
    {
        m_dir.WriteFile("User/ann.asd", c.bytes);
        CUIPopMessageWin tips;
        tips.Create();
        EXPECT_EQ(c.tips, tips.GetTips().size()) << c.bytes.size();
        EXPECT_EQ(c.index, tips.GetTipIndex()) << c.bytes.size();
        tips.ShowTip();
        EXPECT_EQ(8u, Stored().size());
    }
}

// The viewer acts only while it holds a text.
TEST_F(TipsWindow, ViewerActsOnlyWithAText)
{
    CNUITxtLook& look = m_look;
    look.ShowWindow(1);
    EXPECT_EQ(0, look.IsShown());
    look.ShowText(u"abc", 0);
    EXPECT_EQ(0, look.HasText());
    look.ShowText(u"abcdef", 3);
    EXPECT_EQ(1, look.IsShown());
    EXPECT_EQ(u"abc", look.GetText());
    look.OnChildClick(0);
    EXPECT_EQ(0, look.IsShown());
}
}  // namespace
