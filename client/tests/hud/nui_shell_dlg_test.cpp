#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "client/common/RadarSaveIni.h"
#include "client/common/WindowIni.h"
#include "client/hud/NUIControl.h"
#include "client/hud/NUIShellDlg.h"
#include "client/hud/NUISystemMenu.h"
#include "client/hud/TableLookups.h"
#include "client/tests/hud/hud_fixture.h"
#include "client/tests/modules/room_states.h"
#include "ddraw/DDraw.h"
#include "system/config/SystemConfig.h"
#include "ui/text/UIMessageBallMng.h"
#include "vantor/Vantor.h"
#include "vantor/VantorConfig.h"
#include "win32/keyboard.h"
#include "win32/module.h"
#include "win32/system.h"

namespace
{
class NUIShellDlgTest : public hudtest::HudFixture
{
protected:
    void SetUp() override
    {
        plat::ResetMessageBoxes();
        m_savedResolution = Vantor_GetCfg()->eResolution;
        m_savedConfigResolution = g_CfgMirvane.m_VantorCfg.eResolution;
    }
    void TearDown() override
    {
        Vantor_GetCfg()->eResolution = m_savedResolution;
        g_CfgMirvane.m_VantorCfg.eResolution = m_savedConfigResolution;
        plat::ModuleTest_Withdraw("ddraw.dll", false);
        plat::ResetMessageBoxes();
        g_PathMng = CPathMng();
        HudFixture::TearDown();
    }
    // The texts of the balls waiting, oldest first.
    std::vector<std::u16string> Balls() const
    {
        std::vector<std::u16string> texts;
        for (int i = 0; const CUICtrlMessageBallDesc* ball = m_balls.GetWaitBall(i); ++i)
            texts.emplace_back(ball->m_strText.GetString());
        return texts;
    }

    CUIMessageBallMng m_balls;
    ENUM_VANTOR_RESOLUTION m_savedResolution{};
    ENUM_VANTOR_RESOLUTION m_savedConfigResolution{};
};
}  // namespace

TEST_F(NUIShellDlgTest, AccountNameKeepsNineteenUnits)
{
    CNUIShellDlg shell;
    EXPECT_EQ(std::u16string(shell.GetUserName()), u"");
    shell.SetAccountName(u"abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(std::u16string(shell.GetUserName()), u"abcdefghijklmnopqrs");
    shell.SetAccountName(nullptr);
    EXPECT_EQ(std::u16string(shell.GetUserName()), u"abcdefghijklmnopqrs");
    shell.SetAccountName(u"ab");
    EXPECT_EQ(std::u16string(shell.GetUserName()), u"ab");
}

TEST_F(NUIShellDlgTest, ServerNamesLoseTheirStarsAndAreSetOnce)
{
    CNUIShellDlg shell;
    shell.SetServerNames("x", nullptr);
    shell.SetServerNames(nullptr, "y");
    EXPECT_EQ(std::u16string(shell.GetServerName()), u"");
    shell.SetServerNames("a*b*", "*c");
    EXPECT_EQ(std::u16string(shell.GetServerName()), u"ab");
    EXPECT_EQ(std::u16string(shell.GetAreaName()), u"c");
    shell.SetServerNames("zz", "ww");
    EXPECT_EQ(std::u16string(shell.GetServerName()), u"ab");
    EXPECT_EQ(std::u16string(shell.GetAreaName()), u"c");
    // "**" runs and a name of stars only.
    CNUIShellDlg other;
    other.SetServerNames("**s**", "***");
    EXPECT_EQ(std::u16string(other.GetServerName()), u"s");
    EXPECT_EQ(std::u16string(other.GetAreaName()), u"");
}

TEST_F(NUIShellDlgTest, ResultMessagesByCode)
{
    LoadTexts({26732, 26733, 15317, 26734, 26735, 26736, 26737, 26738, 35288, 35289, 35290});
    CNUIShellDlg shell;
    const uint32_t expected[] = {0, 26732, 26733, 15317, 26734, 26735, 26736, 26737, 26738, 35288, 35289, 35290, 0, 0};
    for (uint16_t code = 0; code < std::size(expected); ++code)
    {
        m_balls.Empty();
        shell.ShowResultMsg(code);
        const std::vector<std::u16string> balls = Balls();
        if (expected[code])
            EXPECT_EQ(balls, std::vector<std::u16string>{hudtest::TextOf(expected[code])}) << code;
        else
            EXPECT_TRUE(balls.empty()) << code;
    }
    m_balls.Empty();
    shell.ShowResultMsg(0xFFFF);
    EXPECT_TRUE(Balls().empty());
}

// Escape in the active game window closes the options panel but not the system menu; the
// close-all reports whether it closed anything.
TEST_F(NUIShellDlgTest, EscapeClosesTheOpenDialogs)
{
    clienttest::RoomStates mng;
    CNUIShellDlg shell;
    CNUISystemMenu menu;
    CNUIControl control;
    menu.ShowWindow(1);
    control.ShowPanel(1);
    const int savedActive = g_bGameActive;

    g_bGameActive = 0;
    plat::SetKeyDown(27, true);
    mng.GetKBMng()->Refresh();
    shell.uicore_task();
    EXPECT_EQ(control.IsCurTabShown(), 1);  // the game window is not active

    g_bGameActive = 1;
    shell.uicore_task();
    EXPECT_EQ(control.IsCurTabShown(), 0);
    EXPECT_EQ(menu.IsShown(), 1);
    plat::SetKeyDown(27, false);
    mng.GetKBMng()->Refresh();
    g_bGameActive = savedActive;

    EXPECT_EQ(CloseOpenDialogs(0), 0);
    EXPECT_EQ(CloseOpenDialogs(1), 1);
    EXPECT_EQ(menu.IsShown(), 0);
    EXPECT_EQ(CloseAllDialogs(1), 0);
}

// Low video memory: text 34975 as a ball on every entry; a missing library counts 0 MiB
// after one box.
TEST_F(NUIShellDlgTest, EnteringWarnsOfLowVideoMemory)
{
    LoadTexts({34975});
    CNUIShellDlg shell;
    plat::ModuleTest_Withdraw("ddraw.dll", true);
    Vantor_GetCfg()->eResolution = VANTOR_RES_800X600X32;
    EXPECT_EQ(shell.LoadUILayout(), 1);
    EXPECT_TRUE(Balls().empty());
    shell.SaveUILayoutAndClose();
    Vantor_GetCfg()->eResolution = VANTOR_RES_1024X768X32;
    shell.LoadUILayout();
    EXPECT_EQ(Balls(), std::vector<std::u16string>{u"T34975"});
    EXPECT_EQ(plat::MessageBoxCalls().size(), 2u);  // one box each entry
    shell.SaveUILayoutAndClose();
}

// Entering and leaving: the in-game flag, the online-time cell zeroed, the user files named
// from the safe account name inside their folders.
TEST_F(NUIShellDlgTest, LeavingWritesThePerUserFilesInsideTheirFolders)
{
    UseBaseFolder();
    namespace fs = std::filesystem;
    const struct
    {
        const char16_t* account;
        const char* userFile;  // under "User/", null for none
        bool uiFile;
    } cases[] = {
        {u"alice", "alice.cfg", true},
        {u"../evil", "___evil.cfg", true},
        {u"a/b:c", "a_b_c.cfg", true},
        {u"abcdefghijklmnopqrs", "abcdefghijklmnopqrs.cfg", true},
        {u"", nullptr, false},
        {u"\u4e2d\u4e2d\u4e2d\u4e2d\u4e2d\u4e2d\u4e2d\u4e2d\u4e2d\u4e2d\u4e2d", nullptr, false},  // 22 bytes
    };
    for (const auto& c : cases)
    {
        CNUIShellDlg shell;
        shell.SetAccountName(c.account);
        EXPECT_EQ(shell.LoadUILayout(), 1);
        EXPECT_EQ(shell.IsUILayoutLoaded(), 1);
        *GetOnlineTimeNoticeCell() = 77;
        shell.SaveUILayoutAndClose();
        EXPECT_EQ(shell.IsUILayoutLoaded(), 0);
        EXPECT_EQ(*GetOnlineTimeNoticeCell(), 0u);
        if (c.userFile)
        {
            EXPECT_TRUE(fs::exists(fs::path(m_dir.Path()) / "User" / c.userFile)) << c.userFile;
        }
        EXPECT_EQ(g_WindowIni.GetPath().empty(), !c.uiFile);
    }
    // Nothing was written outside the base folder's own sub-folders.
    for (const auto& entry : fs::recursive_directory_iterator(m_dir.Path()))
    {
        if (!entry.is_regular_file()) continue;
        const std::string folder = entry.path().parent_path().filename().string();
        EXPECT_TRUE(entry.path().filename() == "texts.bin" || folder == "User" || folder == "UI" ||
                    folder == "RadarSave")
            << entry.path();
    }
}
