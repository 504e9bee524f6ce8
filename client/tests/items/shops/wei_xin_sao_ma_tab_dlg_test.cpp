#include <gtest/gtest.h>

#include "client/items/shops/WeiXinSaoMaTabDlg.h"
#include "client/tests/support/hud_layouts.h"
#include "testing/temp_dir.h"

namespace
{
// Showing does nothing before Create; the window opens, and its button 1 closes it.
TEST(WeiXinSaoMaTab, OpensAndClosesWithItsButton)
{
    hudtest::AudioGuard audio;
    kvtest::TempDir dir;
    auto layouts = hudtest::LoadLabelLayouts(dir.File("UIResource.dat"), {{"SaoMaChongZhiDlg", 2}});
    CWeiXinSaoMaTabDlg dlg;
    EXPECT_EQ(CWeiXinSaoMaTabDlg::GetInstance(), &dlg);
    dlg.ShowWindow(1);
    EXPECT_EQ(dlg.IsShown(), 0);
    ASSERT_TRUE(dlg.Create());
    EXPECT_TRUE(dlg.Create());
    dlg.ShowWindow(1);
    EXPECT_EQ(dlg.IsShown(), 1);
    dlg.OnChildClick(0);
    EXPECT_EQ(dlg.IsShown(), 1);
    dlg.OnChildClick(1);
    EXPECT_EQ(dlg.IsShown(), 0);
}
}  // namespace
