// The settings program and the client share "GameOption.cfg": what the program writes, the
// client's loader reads, and the client's own lines stay as they were.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "setup/Resources.h"
#include "setup/ScriptedSystemProbe.h"
#include "setup/SetupApp.h"
#include "setup/SetupDlg.h"
#include "system/config/SystemConfig.h"
#include "testing/env_guard.h"
#include "testing/graphics_libraries.h"
#include "testing/temp_dir.h"
#include "win32/command_line.h"
#include "win32/system.h"
#include "win32dlg/DialogScript.h"

namespace
{
[[maybe_unused]] const bool g_roundTripPinned = (kvtest::PinGraphicsLibraries(), true);

std::vector<std::string> RoundTripLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The key of a "key=value" line; empty for other lines.
std::string RoundTripKey(const std::string& line)
{
    const size_t eq = line.find('=');
    return eq == std::string::npos || line.empty() || line[0] == ';' || line[0] == '[' ? std::string()
                                                                                       : line.substr(0, eq);
}

int CountOf(const std::string& text, const std::string& what)
{
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(OptionFileRoundTrip, TheClientReadsWhatTheSettingsProgramWrites)
{
    kvtest::EnvGuard env;
    env.Set("LANG", "C");
    env.Set("LC_ALL", nullptr);
    kvtest::TempDir game;
    game.WriteFile("Setup/QuvSetup", "");
    plat::SetModuleFileNameForTest(game.File("Setup/QuvSetup").c_str());
    plat::SetCommandLineForTest("QuvSetup");
    theApp.GetProgramFolder();
    plat::ResetMessageBoxes();

    // The client saves its options (volumes and view range as floats), then the file gains a
    // comment and a key section of its own.
    const std::string path = game.File("data/GameOption.cfg");
    game.WriteFile("data/GameOption.cfg", "");
    SSystemConfig before;
    before.m_Audio.a_MusicVolume = 33.5f;
    before.m_Audio.a_EffectVolume = 12.25f;
    before.m_UI.ui_VisibleRange = 90.5f;
    before.m_VantorCfg.eResolution = static_cast<ENUM_VANTOR_RESOLUTION>(5);
    before.m_VantorCfg.bWindowed = FALSE;
    ASSERT_EQ(before.SaveToOptionCfgFile(path.c_str()), S_OK);
    const std::string saved =
        "; written by the client\r\n" + game.ReadFile("data/GameOption.cfg") + "[SHORTCUT]\r\nF1=1001\r\nF2=1002\r\n";
    game.WriteFile("data/GameOption.cfg", saved);
    ASSERT_NE(saved.find("a_MusicVolume=33.5"), std::string::npos) << saved;

    CScriptedSystemProbe probe;
    plat::SetDialogScript(
        [&](CDialog& d)
        {
            if (d.GetTemplateId() != IDD_SETUP_DIALOG) return;
            auto& setup = static_cast<CSetupDlg&>(d);
            EXPECT_EQ(setup.m_nParticle, before.m_Graphic.r_ParticleLevel);
            plat::DragDlgSlider(d, 1000, 70);
            plat::DragDlgSlider(d, 1001, 20);
            plat::DragDlgSlider(d, 1041, 150);
            plat::ChooseDlgListItem(d, 1002, 1);
            plat::ChooseDlgListItem(d, 1003, 9);
            for (int radio : {1005, 1007, 1011, 1013, 1016, 1049, 1051}) plat::ClickDlgItem(d, radio);
            plat::ClickDlgItem(d, IDOK);
        });
    CSetupDlg dlg;
    dlg.SetProbe(&probe);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    plat::SetDialogScript(nullptr);
    EXPECT_TRUE(plat::MessageBoxCalls().empty());

    SSystemConfig after;
    after.LoadFromOptionCfgFile(path.c_str());
    EXPECT_EQ(after.m_Audio.a_MusicVolume, 70.0f);
    EXPECT_EQ(after.m_Audio.a_EffectVolume, 20.0f);
    EXPECT_EQ(after.m_UI.ui_VisibleRange, 150.0f);
    EXPECT_TRUE(after.m_VantorCfg.bWindowed);
    EXPECT_EQ(static_cast<int>(after.m_VantorCfg.eResolution), 11);
    EXPECT_EQ(after.m_Graphic.r_ParticleLevel, 1);
    EXPECT_EQ(after.m_Graphic.r_ChaTexQualityLevel, 0);
    EXPECT_EQ(after.m_Graphic.r_SceneTexQualityLevel, 1);
    EXPECT_EQ(after.m_Graphic.r_ShadowLevel, 0);
    EXPECT_FALSE(after.m_Graphic.r_Footprint);
    EXPECT_TRUE(after.m_Graphic.r_GlowEffect);
    // The client's 100 x 100 range for other players reads as the far level; its slider was not
    // moved, so the client's value stays.
    EXPECT_EQ(after.m_Graphic.r_PlayersRenderRangeSQ, 10000.0f);

    // One [Gfx] section; every line but the settings program's keys' is unchanged and in its
    // order.
    const std::string written = game.ReadFile("data/GameOption.cfg");
    EXPECT_EQ(CountOf(written, "[Gfx]"), 1) << written;
    EXPECT_EQ(CountOf(written, "[gfx]"), 0) << written;
    const std::vector<std::string> kOwnKeys = {"a_MusicVolume",
                                               "a_EffectVolume",
                                               "bWindowed",
                                               "eResolution",
                                               "r_ParticleLevel",
                                               "r_ChaTexQualityLevel",
                                               "r_SceneTexQualityLevel",
                                               "r_ShadowLevel",
                                               "r_Footprint",
                                               "r_GlowEffect",
                                               "r_violence",
                                               "r_skipvideo",
                                               "r_PlayersRenderRangeSQ",
                                               "ui_VisibleRange"};
    auto other = [&](const std::string& text)
    {
        std::vector<std::string> kept;
        for (const std::string& line : RoundTripLines(text))
        {
            bool own = false;
            for (const std::string& key : kOwnKeys) own = own || RoundTripKey(line) == key;
            if (!own) kept.push_back(line);
        }
        return kept;
    };
    std::vector<std::string> before_lines = other(saved);
    std::vector<std::string> after_lines = other(written);
    // r_violence and r_skipvideo, which the client does not write, join [Graphic].
    EXPECT_EQ(after_lines, before_lines);
    EXPECT_NE(written.find("r_violence=0\r\n"), std::string::npos);
    EXPECT_NE(written.find("[SHORTCUT]\r\nF1=1001\r\nF2=1002\r\n"), std::string::npos);
    EXPECT_EQ(written.rfind("; written by the client\r\n", 0), 0u);

    plat::SetModuleFileNameForTest(nullptr);
    plat::SetCommandLineForTest(nullptr);
    plat::ResetMessageBoxes();
}
}  // namespace
