// The program as a person sees it: QuvSetup on an X server (Xvfb), its screen read back with
// xwd. Skipped where the X tools are not installed.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "testing/temp_dir.h"
#include "testing/x_screen.h"

namespace
{
constexpr uint32_t kFace = 0xFFF0F0F0u;
constexpr uint32_t kBlack = 0xFF000000u;

TEST(SetupWindow, TheSettingsDialogShowsOnAnXServer)
{
    if (!kvtest::HaveXTools()) GTEST_SKIP() << "Xvfb, xwd and xwininfo (x11-apps, x11-utils) are not installed";
    kvtest::XvfbServer server(1024, 768);
    ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start";
    kvtest::XwdImage screen;
    std::string error;

    kvtest::TempDir game;
    std::filesystem::create_directories(game.File("Setup"));
    const std::string program = game.File("Setup/QuvSetup");
    std::filesystem::copy_file(std::filesystem::read_symlink("/proc/self/exe").parent_path() / "QuvSetup", program);
    kvtest::ChildProcess setup(game.Path(), {program},
                               {"DISPLAY=" + server.Display(), "SDL_VIDEODRIVER=x11", "LANG=zh_CN.UTF-8"}, "/dev/null");

    // The dialog opens compact (the default options form a preset) and centred: its face
    // colour fills the middle of the screen, while left and right of its 414 pixels and in
    // the corners the server's black stays.
    bool shown = false;
    for (int i = 0; i < 100 && !shown; ++i)
    {
        usleep(100000);
        shown = server.Grab("", &screen, &error) && screen.At(512, 384) == kFace && screen.At(315, 140) == kFace &&
                screen.At(708, 630) == kFace;
    }
    EXPECT_TRUE(shown) << error << " centre pixel " << std::hex << (screen.pixels.empty() ? 0u : screen.At(512, 384));
    ASSERT_FALSE(screen.pixels.empty());
    EXPECT_EQ(screen.At(2, 2), kBlack);
    EXPECT_EQ(screen.At(290, 384), kBlack);  // left of the dialog
    EXPECT_EQ(screen.At(735, 384), kBlack);  // right of it
    EXPECT_TRUE(setup.Running());            // waiting for the person
    EXPECT_FALSE(std::filesystem::exists(game.File("data")));
}
}  // namespace
