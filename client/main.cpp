// Mirvane: the game's client program.
//
// Without a display (SDL's "offscreen" or "dummy" video driver, or neither DISPLAY nor
// WAYLAND_DISPLAY set, where the offscreen driver is chosen) no one sees or answers the login
// screen: the program then quits through the quit state once the login state has drawn a frame.
// A display the environment names (and no video driver) is opened first: the program opens its
// window there, or says on its error output which display it could not open and why, and ends
// with exit code 1.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "client/app/GameApp.h"
#include "client/app/WinMain.h"
#include "client/common/NUIHelp.h"
#include "client/hud/shell/GameDialogs.h"
#include "win32/command_line.h"
#include "win32ui/sdl_window.h"

namespace
{
// The program's version resource: a fixed version record (signature, structure version, file
// version 1.0.1.0, product version 1.0.1.0, flag mask, flags, system, type, subtype, date)
// that the version calls find in the program file.
[[gnu::used]] alignas(4) const uint32_t kMirvaneVersionRecord[13] = {
    0xFEEF04BDu, 0x00010000u, 0x00010000u, 0x00010000u, 0x00010000u, 0x00010000u, 0x3Fu,
    0u,          0x00040004u, 1u,          0u,          0u,          0u};

class CHeadlessGameApp : public CGameApp
{
public:
    HRESULT Render() override
    {
        const HRESULT hr = CGameApp::Render();
        if (GetModuleState() == MODULE_LOGIN && GetRenderedFrames() > 0) SetModuleState(MODULE_QUIT);
        return hr;
    }
};

CGameApp* NewHeadlessGameApp()
{
    return new CHeadlessGameApp();
}

// The arguments after the program's name, as the platform hands them to the application.
char* ArgumentsOf(char* line)
{
    bool quoted = false;
    while (*line && (quoted || (*line != ' ' && *line != '\t')))
    {
        if (*line == '"') quoted = !quoted;
        ++line;
    }
    while (*line == ' ' || *line == '\t') ++line;
    return line;
}
}  // namespace

int main()
{
    // Ctrl+C and SIGTERM end the program as any other: SDL would only queue them as a quit event.
    setenv("SDL_NO_SIGNAL_HANDLERS", "1", 0);
    std::string display;
    if (!plat::OpenNamedDisplay(&display))
    {
        std::fprintf(stderr, "Mirvane: %s\n", display.c_str());
        return PROGRAM_EXIT_NO_DISPLAY;
    }
    const auto named = [](const char* name)
    {
        const char* value = std::getenv(name);
        return value && *value;
    };
    if (!named("SDL_VIDEODRIVER") && !named("DISPLAY") && !named("WAYLAND_DISPLAY"))
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (plat::IsHeadlessVideo()) g_pfnNewGameApp = NewHeadlessGameApp;
    // The help panel and every in-game dialog object live for the whole run; the shell creates
    // the dialogs from their layouts on the first entry into the game.
    CNUIHelp help;
    const CGameDialogs dialogs;
    return MirvaneWinMain(nullptr, nullptr, ArgumentsOf(GetCommandLineA()), 1);
}
