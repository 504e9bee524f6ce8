// The program as a person sees it: Mirvane in a real window on an X server (Xvfb, SDL's x11
// driver) against the loopback peer, its window read back with xwd at character select.
// Skipped where Xvfb, xwd or xwininfo is not installed.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "client/tests/support/select_screen.h"
#include "datakit/client/ClientKit.h"
#include "netclient/NetWire.h"
#include "testing/d3d8/pixel_device.h"
#include "testing/loopback_peer.h"
#include "testing/temp_dir.h"
#include "testing/x_screen.h"

namespace
{
using Clock = std::chrono::steady_clock;

size_t CountCommands(kvtest::LoopbackPeer& peer, uint16_t id)
{
    size_t n = 0;
    for (const kvtest::WirePacket& p : peer.Received())
        if (p.kind == NET_PACKET_COMMAND && p.words[0] == id) ++n;
    return n;
}

constexpr uint32_t kWindowBack = datakit::kClientSelectBackColor;

// The select screen's background at the corners of the `width` x `height` window at `left`,
// `top` in `shot`, but the lower left one, which place 0's shadow covers.
bool WindowBackAtCorners(const kvtest::XwdImage& shot, int32_t left, int32_t top, uint32_t width, uint32_t height)
{
    if (left < 0 || top < 0 || left + width > shot.width || top + height > shot.height) return false;
    for (const POINT p : clienttest::SelectBackgroundCorners(width, height))
        if (!kvtest::ColorNear(shot.At(static_cast<uint32_t>(left + p.x), static_cast<uint32_t>(top + p.y)),
                               kWindowBack, 3))
            return false;
    return true;
}

// The window's colour on the figure in place `pos`, halfway between its middle and an
// edge: off the middle, where the rectangle across it stands edge-on and a tinted figure's
// two layers meet.
uint32_t WindowFigureMiddle(const kvtest::XwdImage& shot, int pos)
{
    const POINT p = clienttest::SelectFigureMiddle(pos, datakit::kClientFigureHeight, shot.width, shot.height,
                                                   0.25f * datakit::kClientFigureWidth);
    if (p.x < 0 || p.y < 0 || static_cast<uint32_t>(p.x) >= shot.width || static_cast<uint32_t>(p.y) >= shot.height)
        return 0;
    return shot.At(static_cast<uint32_t>(p.x), static_cast<uint32_t>(p.y)) | 0xFF000000u;
}

// The figures of the peer's two characters, white in place 0 and tinted in place 1 (held), and
// none in place 2.
const uint32_t kWindowFigures[3] = {0xFFFFFFFFu, clienttest::SelectHeldColour(kWindowBack), kWindowBack};

// The program's output and the ends of its logs and reports.
std::string ProgramOutput(const kvtest::TempDir& game)
{
    std::string text;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(game.Path(), ignored))
    {
        const std::string extension = entry.path().extension().string();
        if (extension != ".log" && extension != ".txt" && extension != ".xml") continue;
        const std::string bytes = kvtest::ReadWholeFile(entry.path().string());
        text += entry.path().string() + ":\n" + bytes.substr(bytes.size() > 1500 ? bytes.size() - 1500 : 0) + "\n";
    }
    return text + "output:\n" + game.ReadFile("program.out");
}

// Logged in through the peer, the program enters character select, which asks for the three
// places; its 800 x 600 window, centred on the screen, shows the kit's select background and
// the figures of the peer's characters in the window's own dump, and the background on the
// screen a person looks at.
TEST(ProgramWindowTest, ShowsTheSelectScreenInARealWindow)
{
    if (!kvtest::HaveXTools()) GTEST_SKIP() << "Xvfb, xwd and xwininfo (xvfb, x11-apps, x11-utils) are not installed";
    const kvtest::XvfbServer server(1024, 768);
    ASSERT_FALSE(server.Display().empty()) << "Xvfb gave no display";

    kvtest::TempDir game;
    std::filesystem::copy(datakit::ClientFixtureFolder(), game.Path(), std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(game.File("System"));
    const std::string program = game.File("System/Mirvane");
    std::filesystem::copy_file(std::filesystem::read_symlink("/proc/self/exe").parent_path() / "Mirvane", program);

    kvtest::LoopbackPeer peer;
    ASSERT_NE(peer.Port(), 0);
    peer.SetResponder(
        [](const kvtest::WirePacket& command) -> std::vector<kvtest::WirePacket>
        {
            const uint16_t slot = command.words[1];
            if (command.words[0] == 201) return {kvtest::CommandPacket(0, 1, 0, 0, std::vector<uint8_t>(147, 0))};
            if (command.words[0] != 203) return {};
            // Place 1 is held (list state 1015).
            if (slot < 2)
                return {kvtest::CommandPacket(2, 1, slot, slot == 1 ? 1015 : 0, kvtest::PeerCharacterRecord(slot))};
            return {kvtest::CommandPacket(2, 0, slot, 0)};
        });
    bool accepted = false;
    std::thread serving([&] { accepted = peer.Start(60000); });
    // glibc's fatal messages go to the output too, not to a terminal.
    kvtest::ChildProcess mirvane(
        game.Path(),
        {program, "0", "127.0.0.1", std::to_string(peer.Port()), "61zz", "00", "00", "5", "a", "b", "c", "d", "e"},
        {"DISPLAY=" + server.Display(), "SDL_VIDEODRIVER=x11", "LIBC_FATAL_STDERR_=1"}, game.Path() + "/program.out");

    // Character select asks for its three places once it is built.
    const auto selectDeadline = Clock::now() + std::chrono::seconds(90);
    for (size_t n = 1; CountCommands(peer, 203) < 3 && Clock::now() < selectDeadline && mirvane.Running(); ++n)
        peer.WaitForPackets(n, 1000);
    const bool atSelect = CountCommands(peer, 203) == 3;

    std::string window, error;
    kvtest::XwdImage shot, screen;
    bool shown = false;
    const auto shotDeadline = Clock::now() + std::chrono::seconds(30);
    while (atSelect && !shown && Clock::now() < shotDeadline && mirvane.Running())
    {
        if (window.empty()) window = server.FindWindow("Mirvane");
        shown = !window.empty() && server.Grab(window, &shot, &error) &&
                WindowBackAtCorners(shot, 0, 0, shot.width, shot.height);
        for (int pos = 0; shown && pos < 3; ++pos)
            shown = kvtest::ColorNear(WindowFigureMiddle(shot, pos), kWindowFigures[pos], 3);
        if (!shown) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    const bool running = mirvane.Running();
    ASSERT_TRUE(server.Grab("", &screen, &error)) << error;
    mirvane.Stop();
    peer.Close();
    serving.join();

    ASSERT_TRUE(accepted) << "running " << running << ", status " << mirvane.Status() << "\n" << ProgramOutput(game);
    ASSERT_TRUE(atSelect) << ProgramOutput(game);
    ASSERT_FALSE(window.empty());
    EXPECT_TRUE(shown) << error << " at (0, 0): " << std::hex << (shot.pixels.empty() ? 0u : shot.At(0, 0)) << "\n"
                       << ProgramOutput(game);
    EXPECT_TRUE(running) << "the select screen waits for the person";
    ASSERT_EQ(shot.width, 800u);
    ASSERT_EQ(shot.height, 600u);
    for (int pos = 0; pos < 3; ++pos)
        EXPECT_TRUE(kvtest::ColorNear(WindowFigureMiddle(shot, pos), kWindowFigures[pos], 3)) << pos;
    EXPECT_EQ(shot.x, (1024 - 800) / 2);
    EXPECT_EQ(shot.y, (768 - 600) / 2);
    // On the screen: the picture where the window is, the server's black around it.
    EXPECT_TRUE(WindowBackAtCorners(screen, shot.x, shot.y, shot.width, shot.height));
    EXPECT_TRUE(kvtest::ColorNear(screen.At(0, 0), 0xFF000000u, 0));
    EXPECT_TRUE(kvtest::ColorNear(screen.At(1023, 767), 0xFF000000u, 0));
}

// The dump reader takes only what the header's sizes say the bytes hold.
TEST(ProgramWindowTest, TheDumpReaderRefusesHeadersTheBytesDoNotBackUp)
{
    // A 2 x 1 dump of 32-bit pixels, least significant byte first, no colours.
    auto dump = [](std::vector<std::pair<int, uint32_t>> changes, size_t cut)
    {
        uint32_t words[25] = {100, 7,        2,      24,   2, 1, 0, 0, 32, 0, 32, 32, 8,
                              4,   0xFF0000, 0xFF00, 0xFF, 8, 0, 0, 2, 1,  5, 6,  0};
        for (const auto& [at, value] : changes) words[at] = value;
        std::string bytes;
        for (uint32_t w : words)
            for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((w >> shift) & 0xFF);
        bytes += std::string("\x30\x20\x10\x00\x01\x02\x03\x00", 8);
        return bytes.substr(0, bytes.size() - cut);
    };
    kvtest::XwdImage image;
    std::string error;
    ASSERT_TRUE(kvtest::ParseXwd(dump({}, 0), &image, &error)) << error;
    EXPECT_EQ(image.pixels, (std::vector<uint32_t>{0xFF102030u, 0xFF030201u}));
    EXPECT_EQ(image.x, 5);
    EXPECT_EQ(image.y, 6);
    ASSERT_TRUE(kvtest::ParseXwd(dump({{7, 1}}, 0), &image, &error)) << error;  // most significant byte first
    EXPECT_EQ(image.pixels, (std::vector<uint32_t>{0xFF201000u, 0xFF020300u}));

    const struct
    {
        std::vector<std::pair<int, uint32_t>> changes;
        size_t cut;
        const char* what;
    } refused[] = {
        {{}, 1, "one pixel byte short"},
        {{{19, 1}}, 0, "a colour past the end"},
        {{{19, 0xFFFFFFFFu}}, 0, "a huge colour count"},
        {{{0, 0xFFFFFFF0u}}, 0, "a huge header"},
        {{{0, 40}}, 0, "a header shorter than its words"},
        {{{5, 2}}, 0, "a row past the end"},
        {{{4, 3}}, 0, "rows shorter than the width"},
        {{{4, 0x7FFFFFFFu}, {12, 0xFFFFFFFCu}}, 0, "a huge width"},
        {{{11, 16}}, 0, "16 bits a pixel"},
        {{{2, 1}}, 0, "an XY pixmap"},
        {{{13, 3}}, 0, "a colour-mapped visual"},
        {{{14, 0xF800}}, 0, "a 5-bit mask"},
        {{}, 60, "a cut header"},
    };
    for (const auto& c : refused) EXPECT_FALSE(kvtest::ParseXwd(dump(c.changes, c.cut), &image, &error)) << c.what;
}
}  // namespace
