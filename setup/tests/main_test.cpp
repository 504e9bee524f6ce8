// The program itself, run headless as a person would start it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "testing/temp_dir.h"

namespace
{
// Copies the built program into `game`/Setup and runs it there without a display; returns
// its exit status. The program pins no library: the leak checker unwinds slowly, so that what
// the GL driver (unloaded at exit) leaks is found under the EGL library and suppressed.
int RunQuvSetup(const kvtest::TempDir& game, const std::string& arguments)
{
    std::filesystem::create_directories(game.File("Setup"));
    const std::string program = game.File("Setup/QuvSetup");
    if (!std::filesystem::exists(program))
        std::filesystem::copy_file(std::filesystem::read_symlink("/proc/self/exe").parent_path() / "QuvSetup", program);
    const std::string command =
        "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen "
        "ASAN_OPTIONS=\"$ASAN_OPTIONS:fast_unwind_on_malloc=0\" '" +
        program + "' " + arguments + " >/dev/null 2>&1";
    return std::system(command.c_str());
}

TEST(QuvSetupProgram, SysDetectorWritesTheReportAndTheOptionsAndEnds)
{
    kvtest::TempDir game;
    game.WriteFile("data/GameOption.cfg", "; mine\r\n[gfx]\r\neResolution=5\r\n");
    ASSERT_EQ(RunQuvSetup(game, "-sysDetector"), 0);
    const std::string report = game.ReadFile("log/Environment.log");
    EXPECT_EQ(report.rfind("*********QUV Online System Detector*********\r\n", 0), 0u) << report;
    EXPECT_NE(report.find("DirectX ver         :   DirectX 8.1 \r\n"), std::string::npos) << report;
    const std::string options = game.ReadFile("data/GameOption.cfg");
    EXPECT_EQ(options.rfind("; mine\r\n[gfx]\r\neResolution=", 0), 0u) << options;
    for (const char* key : {"a_MusicVolume=50", "r_ParticleLevel=", "r_GlowEffect=", "ui_VisibleRange=125"})
        EXPECT_NE(options.find(key), std::string::npos) << key << "\n" << options;
}

TEST(QuvSetupProgram, WithoutTheSwitchHeadlessItWritesNothing)
{
    kvtest::TempDir game;
    game.WriteFile("data/GameOption.cfg", "[gfx]\r\neResolution=5\r\n");
    ASSERT_EQ(RunQuvSetup(game, ""), 0);
    EXPECT_FALSE(game.Exists("log"));
    EXPECT_EQ(game.ReadFile("data/GameOption.cfg"), "[gfx]\r\neResolution=5\r\n");
}
}  // namespace
