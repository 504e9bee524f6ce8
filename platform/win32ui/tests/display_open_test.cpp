#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "testing/env_guard.h"
#include "win32ui/sdl_window.h"

namespace
{
const char* DriverNamed()
{
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return driver ? driver : "";
}
}  // namespace

// A display the environment names, with no driver, is opened on its own driver or reported by
// its name with the reason, never left to a headless driver; an environment that names a
// driver, or no display, is left as it is.
TEST(DisplayOpen, ANamedDisplayIsOpenedOrReportedByItsName)
{
    kvtest::EnvGuard env;
    const bool othersHoldVideo = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    std::string error;
    env.Set("SDL_VIDEODRIVER", "offscreen");
    env.Set("DISPLAY", ":7919");
    EXPECT_TRUE(plat::OpenNamedDisplay(&error));
    EXPECT_STREQ(DriverNamed(), "offscreen");

    env.Set("SDL_VIDEODRIVER", nullptr);
    env.Set("DISPLAY", nullptr);
    env.Set("WAYLAND_DISPLAY", nullptr);
    EXPECT_TRUE(plat::OpenNamedDisplay(&error));
    EXPECT_STREQ(DriverNamed(), "");

    // No X server answers display 7919: after its tries the X11 driver stays named, and the
    // display, the driver and SDL's reason are reported.
    env.Set("DISPLAY", ":7919");
    EXPECT_FALSE(plat::OpenNamedDisplay(&error));
    EXPECT_STREQ(DriverNamed(), "x11");
    EXPECT_NE(error.find("\":7919\""), std::string::npos) << error;
    EXPECT_NE(error.find("(x11): "), std::string::npos) << error;
    EXPECT_GT(error.size(), std::strlen("cannot open the display \":7919\" (x11): ")) << error;
    if (!othersHoldVideo)
    {
        EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    }
}
