// The program as a person sees it: QuvSetup on an X server (Xvfb), its screen read back with
// xwd. Skipped where Xvfb or xwd is not installed.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "testing/temp_dir.h"

namespace
{
bool OnPath(const char* program)
{
    const std::string command = std::string("command -v ") + program + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// A child process, killed and reaped when the guard goes.
class ChildProcess
{
public:
    ChildProcess(const std::vector<std::string>& args, const std::vector<std::string>& env)
    {
        m_pid = fork();
        if (m_pid != 0) return;
        for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    ~ChildProcess()
    {
        if (m_pid <= 0) return;
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    bool Running() const { return m_pid > 0 && waitpid(m_pid, nullptr, WNOHANG) == 0; }

private:
    pid_t m_pid = -1;
};

struct Screen
{
    uint32_t width = 0, height = 0, bytesPerLine = 0, bytesPerPixel = 0;
    std::string pixels;
    // 0x00RRGGBB.
    uint32_t At(uint32_t x, uint32_t y) const
    {
        const size_t at = static_cast<size_t>(y) * bytesPerLine + static_cast<size_t>(x) * bytesPerPixel;
        if (at + 3 > pixels.size()) return 0xFFFFFFFFu;
        auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(pixels[at + i])); };
        return (byte(2) << 16) | (byte(1) << 8) | byte(0);
    }
};

// The root window of `display` through xwd (its dump: a big-endian header, a colour map, then
// the rows, least significant byte first).
bool GrabScreen(const std::string& display, Screen& screen)
{
    const std::string command = "DISPLAY=" + display + " xwd -root -silent";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return false;
    std::string dump;
    char buffer[65536];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) dump.append(buffer, n);
    pclose(pipe);
    if (dump.size() < 100) return false;
    auto word = [&](size_t i)
    {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(dump.data()) + i * 4;
        return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
    };
    const uint32_t headerSize = word(0), colours = word(19);
    screen.width = word(4);
    screen.height = word(5);
    screen.bytesPerLine = word(12);
    if (screen.width == 0 || headerSize + colours * 12 > dump.size()) return false;
    screen.bytesPerPixel = word(11) / 8;
    screen.pixels = dump.substr(headerSize + colours * 12);
    return screen.bytesPerPixel >= 3;
}

TEST(SetupWindow, TheSettingsDialogShowsOnAnXServer)
{
    if (!OnPath("Xvfb") || !OnPath("xwd")) GTEST_SKIP() << "Xvfb and xwd (x11-apps) are not installed";
    // The server picks a free display and writes its number to the pipe.
    int numberPipe[2];
    ASSERT_EQ(pipe(numberPipe), 0);
    ChildProcess server(
        {"Xvfb", "-displayfd", std::to_string(numberPipe[1]), "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"}, {});
    close(numberPipe[1]);
    std::string number;
    pollfd wait{numberPipe[0], POLLIN, 0};
    char c = 0;
    while (poll(&wait, 1, 10000) > 0 && read(numberPipe[0], &c, 1) == 1 && c != '\n') number += c;
    close(numberPipe[0]);
    ASSERT_FALSE(number.empty()) << "Xvfb gave no display";
    const std::string display = ":" + number;
    Screen screen;
    for (int i = 0; i < 50 && !GrabScreen(display, screen); ++i) usleep(100000);
    ASSERT_GT(screen.width, 0u) << "no X server on " << display;

    kvtest::TempDir game;
    std::filesystem::create_directories(game.File("Setup"));
    const std::string program = game.File("Setup/QuvSetup");
    std::filesystem::copy_file(std::filesystem::read_symlink("/proc/self/exe").parent_path() / "QuvSetup", program);
    ChildProcess setup({program}, {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11", "LANG=zh_CN.UTF-8"});

    // The dialog opens compact (the default options form a preset) and centred: its face
    // colour fills the middle of the screen, while left and right of its 414 pixels and in
    // the corners the server's black stays.
    bool shown = false;
    for (int i = 0; i < 100 && !shown; ++i)
    {
        usleep(100000);
        shown = GrabScreen(display, screen) && screen.At(512, 384) == 0xF0F0F0u && screen.At(315, 140) == 0xF0F0F0u &&
                screen.At(708, 630) == 0xF0F0F0u;
    }
    EXPECT_TRUE(shown) << "centre pixel " << std::hex << screen.At(512, 384);
    EXPECT_EQ(screen.At(2, 2), 0u);
    EXPECT_EQ(screen.At(290, 384), 0u);  // left of the dialog
    EXPECT_EQ(screen.At(735, 384), 0u);  // right of it
    EXPECT_TRUE(setup.Running());        // waiting for the person
    EXPECT_FALSE(std::filesystem::exists(game.File("data")));
}
}  // namespace
