#include "client/common/WindowIni.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "client/common/RadarSaveIni.h"
#include "client/hud/shell/NUIShellDlg.h"
#include "system/core/PathMng.h"
#include "testing/temp_dir.h"
#include "ui/core/UIWndBase.h"

namespace
{
class CLayoutWnd : public CUIWndBase
{
public:
    int InitCtrl(void*, DWORD, DWORD) override { return 1; }
    void Render(LONG, LONG) override {}
    void DestroyWindow() override {}
};

class LayoutIniTest : public ::testing::Test
{
protected:
    LayoutIniTest() { g_PathMng.Init((m_root.Path() + "/").c_str(), nullptr); }
    ~LayoutIniTest() override { g_PathMng = m_savedPaths; }

    CPathMng m_savedPaths = g_PathMng;
    kvtest::TempDir m_root;
    CWindowIni m_windows;
    CRadarSaveIni m_radar;
};
}  // namespace

TEST_F(LayoutIniTest, OpenNeedsAShellAndAShortAccountName)
{
    EXPECT_EQ(m_windows.Open(), -1);
    EXPECT_EQ(m_radar.Open(), -1);
    CNUIShellDlg shell;
    shell.SetAccountName(u"\u4e2d\u4e2d\u4e2d\u4e2d\u4e2d\u4e2d\u4e2d\u4e2d\u4e2d\u4e2d\u4e2d");  // 22 bytes
    EXPECT_EQ(m_windows.Open(), -1);
    EXPECT_EQ(m_windows.GetPath(), "");
    EXPECT_TRUE(std::filesystem::is_directory(m_root.File("UI")));  // the folder is still made
    EXPECT_EQ(m_windows.SaveInt("Configuration", "resolution", 3), E_FAIL);

    shell.SetAccountName(u"a/../b");
    EXPECT_EQ(m_radar.Open(), 1);
    EXPECT_EQ(m_radar.GetPath(), std::string(g_PathMng.GetRootPath()) + "RadarSave\\a____b.ini");
    shell.SetAccountName(u"player");
    ASSERT_EQ(m_windows.Open(), 0);  // no resolution stored yet
    ASSERT_EQ(m_windows.SaveInt("Configuration", "resolution", 9), S_OK);
    EXPECT_EQ(m_windows.Open(), 9);
}

TEST_F(LayoutIniTest, WindowsComeBackPlacedAndEnabledButNotShown)
{
    CNUIShellDlg shell;
    shell.SetAccountName(u"player");
    ASSERT_EQ(m_windows.Open(), 0);
    ASSERT_EQ(m_radar.Open(), 1);

    CLayoutWnd saved;
    saved.SetWindowPosition(120, 45);
    saved.DisableWindow(1);
    m_windows.SaveWindow("QuickBar", &saved, 1, 2, 3, 4);
    saved.DisableWindow(0);
    m_windows.SaveWindow("TeamAsk", &saved, 0, 0, 0, 0);
    // A section never saved ("exist" missing) is not applied even with keys present.
    m_root.WriteFile("UI/player.ini", m_root.ReadFile("UI/player.ini") + "[MsgBox]\nx=5\ny=6\nenable=1\n");
    ASSERT_EQ(m_windows.Open(), 0);  // read again

    CLayoutWnd loaded;
    loaded.SetWindowPosition(1, 1);
    EXPECT_EQ(m_windows.LoadWindow("MsgBox", &loaded), nullptr);
    EXPECT_EQ(loaded.GetX(), 1);
    const SWindowIniRecord* record = m_windows.LoadWindow("QuickBar", &loaded);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(loaded.GetX(), 120);
    EXPECT_EQ(loaded.GetY(), 45);
    EXPECT_EQ(loaded.IsDisableWindow(), 1);
    EXPECT_EQ(loaded.IsActive(), 0);
    EXPECT_EQ(record->extra[3], 4);
    EXPECT_EQ(record->enable, 0);
    ASSERT_NE(m_windows.LoadWindow("TeamAsk", &loaded), nullptr);
    EXPECT_EQ(loaded.IsDisableWindow(), 0);
    EXPECT_EQ(loaded.IsActive(), 1);

    // "visible" is read into the record but never applied.
    const int shownBefore = loaded.IsRender();
    m_root.WriteFile("UI/player.ini", m_root.ReadFile("UI/player.ini") + "[Hand]\nexist=1\nvisible=1\n");
    ASSERT_EQ(m_windows.Open(), 0);
    record = m_windows.LoadWindow("Hand", &loaded);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->visible, 1);
    EXPECT_EQ(loaded.IsRender(), shownBefore);

    EXPECT_EQ(m_radar.LoadZoom("RadarSave"), nullptr);
    m_radar.SaveInt("RadarSave", "zoom", 3);
    EXPECT_EQ(m_radar.LoadZoom("RadarSave"), nullptr);
    m_radar.SaveInt("RadarSave", "exist", 1);
    ASSERT_NE(m_radar.LoadZoom("RadarSave"), nullptr);
    EXPECT_EQ(*m_radar.LoadZoom("RadarSave"), 3);
}
