#include "setup/SetupApp.h"

#include <gtest/gtest.h>

#include <string>

#include "setup/Resources.h"
#include "setup/SetupDlg.h"
#include "testing/env_guard.h"
#include "testing/graphics_libraries.h"
#include "testing/temp_dir.h"
#include "win32/host_path.h"
#include "win32/profile.h"
#include "win32/system.h"
#include "win32dlg/DialogScript.h"

namespace
{
[[maybe_unused]] const bool g_setupPinned = (kvtest::PinGraphicsLibraries(), true);

class SetupApp : public ::testing::Test
{
protected:
    void TearDown() override
    {
        plat::SetModuleFileNameForTest(nullptr);
        plat::SetDialogScript(nullptr);
        plat::ResetMessageBoxes();
    }
};

TEST_F(SetupApp, ProgramFolderIsThePathCutBeforeItsLastSeparator)
{
    const struct
    {
        const char* module;
        const char* folder;
        const char* option;
    } cases[] = {
        {"C:\\Game\\Setup\\QuvSetup.exe", "C:\\Game\\Setup", "C:\\Game\\Setup\\..\\data\\GameOption.cfg"},
        {"/opt/game/Setup/QuvSetup", "/opt/game/Setup", "/opt/game/Setup\\..\\data\\GameOption.cfg"},
        {"/opt/game/Set\\up/QuvSetup", "/opt/game/Set\\up", "/opt/game/Set\\up\\..\\data\\GameOption.cfg"},
        {"QuvSetup", "", "\\..\\data\\GameOption.cfg"},
    };
    for (const auto& c : cases)
    {
        plat::SetModuleFileNameForTest(c.module);
        theApp.GetProgramFolder();
        EXPECT_EQ(theApp.ProgramFolder(), c.folder);
        EXPECT_EQ(theApp.GetGameOptionPath(), c.option);
    }
    plat::SetModuleFileNameForTest("C:\\Game\\Setup\\QuvSetup.exe");
    theApp.GetProgramFolder();
    EXPECT_EQ(theApp.GetSystemCfgPath(), "C:\\Game\\Setup\\..\\data\\System.cfg");  // never normalised

    kvtest::EnvGuard env;
    env.Set("LC_ALL", nullptr);
    env.Set("LC_MESSAGES", nullptr);
    env.Set("LANG", "zh_CN.UTF-8");
    EXPECT_EQ(theApp.GetLabelTextPath(), "C:\\Game\\Setup\\..\\Region\\ChinesePRC\\QuvSetupText.ini");
    env.Set("LANG", "en_GB.UTF-8");  // asked again on every call
    EXPECT_EQ(theApp.GetDetectorTextPath(), "C:\\Game\\Setup\\..\\Region\\ENGLISHUK\\SystemDetector.ini");
    env.Set("LC_ALL", "C");
    EXPECT_EQ(theApp.GetLabelTextPath(), "C:\\Game\\Setup\\..\\Region\\ENGLISH\\QuvSetupText.ini");
}

TEST_F(SetupApp, PathsOpenTheFilesBesideTheProgramFolder)
{
    kvtest::TempDir dir;
    dir.WriteFile("Setup/QuvSetup", "");
    dir.WriteFile("data/GameOption.cfg", "[Audio]\r\na_MusicVolume=75\r\n");
    dir.WriteFile("region/chineseprc/QuvSetupText.ini", "[Label]\r\nTitle=设置\r\n");
    plat::SetModuleFileNameForTest(dir.File("Setup/QuvSetup").c_str());
    theApp.GetProgramFolder();
    EXPECT_EQ(theApp.GetGameOptionPath(), (dir.Path() + "/Setup\\..\\data\\GameOption.cfg").c_str());
    EXPECT_EQ(GetPrivateProfileIntA("Audio", "a_MusicVolume", 50, theApp.GetGameOptionPath()), 75u);

    kvtest::EnvGuard env;
    env.Set("LC_ALL", nullptr);
    env.Set("LC_MESSAGES", nullptr);
    env.Set("LANG", "zh_CN.UTF-8");
    char title[64];
    GetPrivateProfileStringA("Label", "Title", "QUV Online Setup", title, sizeof title, theApp.GetLabelTextPath());
    EXPECT_STREQ(title, "设置");  // region/chineseprc found through ..\Region\ChinesePRC
}

TEST_F(SetupApp, InitInstanceRunsTheSettingsDialogAndAnswersFalse)
{
    kvtest::TempDir dir;
    dir.WriteFile("Setup/QuvSetup", "");
    plat::SetModuleFileNameForTest(dir.File("Setup/QuvSetup").c_str());

    // Without a script the dialog ends at once and nothing is written.
    EXPECT_FALSE(theApp.InitInstance());
    EXPECT_EQ(theApp.ProgramFolder(), (dir.Path() + "/Setup").c_str());
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
    EXPECT_FALSE(dir.Exists("data"));
    EXPECT_TRUE(plat::MessageBoxCalls().empty());

    // The settings dialog runs modally as the main window; its result is not used.
    int runs = 0;
    plat::SetDialogScript(
        [&](CDialog& d)
        {
            ++runs;
            EXPECT_EQ(d.GetTemplateId(), IDD_SETUP_DIALOG);
            EXPECT_EQ(theApp.m_pMainWnd, &d);
            CString caption;
            d.GetWindowText(caption);
            EXPECT_EQ(caption, "QUV Online Setup");  // the label file's default title
            d.EndDialog(IDOK);
        });
    EXPECT_FALSE(theApp.InitInstance());
    EXPECT_EQ(runs, 1);
    EXPECT_STREQ(AfxGetApp()->m_pszAppName, "QuvSetup");
}
}  // namespace
