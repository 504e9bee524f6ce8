#include "client/common/CameraSaveIni.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "client/hud/shell/NUIShellDlg.h"
#include "system/core/PathMng.h"
#include "testing/temp_dir.h"

namespace
{
TEST(CameraSaveIni, OpensTheUsersFileInsideItsFolder)
{
    const CPathMng savedPaths = g_PathMng;
    kvtest::TempDir root;
    g_PathMng.Init((root.Path() + "/").c_str(), nullptr);
    const std::string folder = std::string(g_PathMng.GetRootPath()) + "CameraSave\\";
    const struct
    {
        const char16_t* user;
        const char* file;  // null: stays closed
    } cases[] = {
        {u"", nullptr},
        {u"player", "player"},
        {u"十个汉字的名字正好够", "十个汉字的名字正好够"},  // 20 bytes
        {u"十个汉字的名字正好够a", nullptr},                // 21 bytes
        {u"..\\..\\evil", "______evil"},
        {u"a/b:c.d", "a_b_c.d"},
        {u"x\ty", "x_y"},
        {u"乗x", "乗x"},  // its second GBK byte is a backslash: the character stays whole
    };
    for (const auto& c : cases)
    {
        CNUIShellDlg shell;
        shell.SetAccountName(c.user);
        CCameraSaveIni ini;
        ini.Open();
        if (!c.file)
        {
            EXPECT_FALSE(ini.IsOpen());
            continue;
        }
        ASSERT_TRUE(ini.IsOpen()) << c.file;
        EXPECT_EQ(ini.GetPath(), folder + c.file + ".ini");
        EXPECT_EQ(ini.SaveProfileInt("Camera", "EyeType", 2), S_OK);
        // Opened once: a later name does not move it.
        shell.SetAccountName(u"other");
        ini.Open();
        EXPECT_EQ(ini.GetPath(), folder + c.file + ".ini");
    }
    // Every file landed in the folder, none beside it.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(root.Path()))
        EXPECT_EQ(entry.path().filename(), "CameraSave");
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(root.File("CameraSave"))) ++files;
    EXPECT_EQ(files, 6);

    // No shell: closed.
    CCameraSaveIni ini;
    ini.Open();
    EXPECT_FALSE(ini.IsOpen());
    g_PathMng = savedPaths;
    g_pCameraSaveIni = &g_CameraSaveIni;
}
}  // namespace
