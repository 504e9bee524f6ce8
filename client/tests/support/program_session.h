#pragma once
// The program driven as a person drives it: Mirvane in a real window on a private Xvfb (no
// window manager; the window is focused by hand), its keys and clicks sent as real X input
// events through the XTest extension (xdotool), against the loopback game server, on a game
// root of its own written by the client kit. A session starts the program, waits for what a
// step caused (the packets the server received, the window's pixels, the exit code) and finds
// the kit's controls on the screen.

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "client/modules/ShellMainDlg.h"
#include "client/tests/support/select_screen.h"
#include "datakit/client/ClientKit.h"
#include "datakit/client/ClientKitItemIcons.h"
#include "datakit/client/ClientKitLayoutTable.h"
#include "datakit/client/ClientKitLayouts.h"
#include "datakit/client/ClientKitPortraits.h"
#include "datakit/client/ClientKitSkillIcons.h"
#include "datakit/client/ClientKitSky.h"
#include "testing/bytes.h"
#include "testing/d3d8/pixel_device.h"
#include "testing/game_server_answers.h"
#include "testing/game_server_characters.h"
#include "testing/game_server_fight.h"
#include "testing/loopback_peer.h"
#include "testing/temp_dir.h"
#include "testing/x_screen.h"

namespace clienttest
{
using Clock = std::chrono::steady_clock;

constexpr int kInputScreenW = 1024, kInputScreenH = 768;
constexpr int kInputWindowW = 800, kInputWindowH = 600;
// Bounds for a loaded machine under the sanitizers: the start (log in, list the characters)
// and the entry into the world, and any other step.
constexpr auto kInputStartBound = std::chrono::seconds(240);
constexpr auto kInputStepBound = std::chrono::seconds(120);
constexpr auto kClickGap = std::chrono::milliseconds(600);

// The tools are there, or the test is skipped (an error under CI).
#define REQUIRE_X_INPUT_TOOLS()                                                         \
    do                                                                                  \
    {                                                                                   \
        if (!kvtest::HaveXTools() || !kvtest::HaveXInputTool())                         \
        {                                                                               \
            const char* why =                                                           \
                "Xvfb, xwd, xwininfo and xdotool (xvfb, x11-apps, x11-utils, xdotool) " \
                "are not all installed";                                                \
            if (std::getenv("CI")) FAIL() << why;                                       \
            GTEST_SKIP() << why;                                                        \
        }                                                                               \
    } while (false)

// The kit's layouts, read once: the helpers below look controls up in every poll of a wait.
inline const std::vector<datakit::SKitLayout>& KitLayouts()
{
    static const std::vector<datakit::SKitLayout> layouts = datakit::ClientKitAllLayouts();
    return layouts;
}

// A hand-placed control of a kit layout: its rectangle within its dialog.
inline datakit::SKitPlace KitPlace(const std::string& layout, int id)
{
    for (const datakit::SKitLayout& l : KitLayouts())
        if (l.name == layout)
            for (const datakit::SKitPlace& p : l.places)
                if (p.id == id) return p;
    ADD_FAILURE() << layout << " has no control " << id;
    return {id, 0, 0, 0, 0};
}

// The size of a kit layout.
inline POINT KitSize(const std::string& layout)
{
    for (const datakit::SKitLayout& l : KitLayouts())
        if (l.name == layout) return POINT{l.width, l.height};
    ADD_FAILURE() << "no layout " << layout;
    return POINT{0, 0};
}

// The rectangle of control `id` of a layout shown at (x, y).
inline RECT KitRect(const std::string& layout, int id, int x, int y)
{
    const datakit::SKitPlace p = KitPlace(layout, id);
    return RECT{x + p.x, y + p.y, x + p.x + p.w, y + p.y + p.h};
}

// The rectangle of control `id` of a dialog centred in the window.
inline RECT CentredRect(const std::string& layout, int id)
{
    const POINT size = KitSize(layout);
    return KitRect(layout, id, (kInputWindowW - size.x) / 2, (kInputWindowH - size.y) / 2);
}

// The middle of control `id` of a dialog centred in the window.
inline POINT CentredDialogControl(const std::string& layout, int id)
{
    const POINT size = KitSize(layout);
    const datakit::SKitPlace p = KitPlace(layout, id);
    return POINT{(kInputWindowW - size.x) / 2 + p.x + p.w / 2, (kInputWindowH - size.y) / 2 + p.y + p.h / 2};
}

// The pixel of a window dump at a window point (0 outside it).
inline uint32_t PixelAt(const kvtest::XwdImage& shot, POINT p)
{
    if (p.x < 0 || p.y < 0 || static_cast<uint32_t>(p.x) >= shot.width || static_cast<uint32_t>(p.y) >= shot.height)
        return 0;
    return shot.At(static_cast<uint32_t>(p.x), static_cast<uint32_t>(p.y)) | 0xFF000000u;
}

// How the program is set up for a run.
struct SXInputRun
{
    kvtest::GameServerScript script;
    int mouseButtonMode = 0;
    // The place restored as the current character from the user's file (-1: no file).
    int currentRole = -1;
};

// One run of the program on its own display, with its own game root written by the client kit
// and its own game server.
class ProgramSession
{
public:
    explicit ProgramSession(const SXInputRun& run) : m_Server(kInputScreenW, kInputScreenH), m_Answers(run.script)
    {
        m_bReady = Prepare(run);
    }
    ~ProgramSession()
    {
        m_Program.reset();
        m_Peer.Close();
        if (m_Serving.joinable()) m_Serving.join();
    }
    ProgramSession(const ProgramSession&) = delete;
    ProgramSession& operator=(const ProgramSession&) = delete;

    bool Ready() const { return m_bReady; }
    const std::string& Failure() const { return m_Failure; }

    // Polls until `done` holds, the bound passes or the program ends; whether it holds.
    bool WaitFor(const std::function<bool()>& done, Clock::duration bound)
    {
        const auto deadline = Clock::now() + bound;
        while (Clock::now() < deadline)
        {
            if (done()) return true;
            if (!Running()) return done();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return done();
    }
    bool Running() { return m_Program && m_Program->Running(); }
    // The program's exit status once it ended by itself (-1 before, or when it was killed).
    int ExitStatus() const { return m_Program ? m_Program->Status() : -1; }

    std::vector<kvtest::WirePacket> Received() { return m_Peer.Received(); }
    // The server sends game packs of its own accord (one data packet), or drops the connection.
    bool ServerSends(const std::vector<std::vector<uint8_t>>& packs) { return m_Peer.Send(kvtest::DataPacket(packs)); }
    void DropServer() { m_Peer.Close(); }
    // The record the server holds for a place (empty: none).
    std::vector<uint8_t> ServerListed(uint16_t place) { return m_Answers.Listed(place); }
    size_t Commands(uint16_t id) { return kvtest::CountClientCommands(m_Peer.Received(), id); }
    std::vector<std::vector<uint8_t>> Packs(uint16_t id) { return kvtest::ClientPacks(m_Peer.Received(), id); }
    // The place words of the commands with one id (204 enters, 205 creates, 206 deletes), in
    // order.
    std::vector<uint16_t> CommandPlaces(uint16_t id)
    {
        std::vector<uint16_t> places;
        for (const kvtest::WirePacket& p : m_Peer.Received())
            if (p.kind == 1 && p.words[0] == id) places.push_back(p.words[1]);
        return places;
    }
    std::vector<uint16_t> EnteredPlaces() { return CommandPlaces(204); }

    // The window's dump; empty when it cannot be read.
    kvtest::XwdImage Shot()
    {
        kvtest::XwdImage shot;
        std::string error;
        if (m_Window.empty() || !m_Server.Grab(m_Window, &shot, &error)) return {};
        return shot;
    }
    uint32_t Pixel(POINT p) { return PixelAt(Shot(), p); }
    // The whole screen's dump (the program's other windows too), with the game window's place
    // on it; empty when it cannot be read.
    kvtest::XwdImage ScreenShot()
    {
        kvtest::XwdImage shot;
        std::string error;
        if (!m_Server.Grab("", &shot, &error)) return {};
        shot.x = m_Origin.x;
        shot.y = m_Origin.y;
        return shot;
    }

    // Input as real X events (XTest) at window points.
    bool Key(const std::string& keys) { return Tool({"xdotool", "key", "--delay", "60", keys}); }
    // A key held down until `done` holds (a window that reads the keys held each frame sees it), then let go.
    bool HoldKey(const std::string& key, const std::function<bool()>& done)
    {
        if (!Tool({"xdotool", "keydown", key})) return false;
        const bool seen = WaitFor(done, kInputStepBound);
        return Tool({"xdotool", "keyup", key}) && (seen || Fail("holding " + key + " changed nothing"));
    }
    // A letter the keyboard map lacks is bound to a spare key for the time of its delay: the
    // program must look the key up within it, so such text goes slowly.
    bool Type(const std::string& text, int delayMs = 60)
    {
        // xdotool reads the text's UTF-8 through its locale: the tests run under LC_ALL=C.
        return Tool({"env", "LC_ALL=C.UTF-8", "xdotool", "type", "--delay", std::to_string(delayMs), text});
    }
    bool MoveTo(POINT p)
    {
        return Tool(
            {"xdotool", "mousemove", "--sync", std::to_string(m_Origin.x + p.x), std::to_string(m_Origin.y + p.y)});
    }
    // Moves the mouse to `p` and on over it until `seen` holds. The interface takes the place
    // of each mouse message, but the world under the mouse is picked once a frame, so the
    // program sees the mouse where it rests after a frame and a motion more, as a person's
    // mouse always moves on.
    bool HoverAt(POINT p, const std::function<bool()>& seen)
    {
        return WaitFor(
                   [&] {
                       return MoveTo(POINT{p.x + 1, p.y}) && MoveTo(p) && seen();
                   },
                   kInputStepBound) ||
               Fail("the mouse is not seen at " + std::to_string(p.x) + ", " + std::to_string(p.y));
    }
    // Presses and lets go a button where the mouse is, `times` times.
    // The bag, the extended bag and the depot take one click each 500 ms and the weapon sets switch at
    // most each half second: the program drops a click that comes sooner after the one it took, as a
    // person who clicks again too soon sees. So a click goes kClickGap after the call, which comes once
    // the test saw what the click before did, whenever the program did it; a double click's two clicks
    // are one call. `paced` false sends it at once: the click goes to another window than the one before.
    bool Click(int button = 1, int times = 1, bool paced = true)
    {
        if (paced && !m_bGapWaited) std::this_thread::sleep_for(kClickGap);
        m_bGapWaited = false;
        return Tool({"xdotool", "click", "--repeat", std::to_string(times), "--delay", "80", std::to_string(button)});
    }
    // The same wait taken before the mouse moves to the next click, which then goes at once: resting on an
    // item shows its tooltip.
    void WaitOutClickGap()
    {
        std::this_thread::sleep_for(kClickGap);
        m_bGapWaited = true;
    }
    // Presses the left button at `from`, moves on to `to` in two steps and lets go there, as a person drags.
    bool Drag(POINT from, POINT to)
    {
        return HoverAt(from, [] { return true; }) && Tool({"xdotool", "mousedown", "1"}) &&
               MoveTo(POINT{(from.x + to.x) / 2, (from.y + to.y) / 2}) && MoveTo(to) &&
               Tool({"xdotool", "mouseup", "1"});
    }
    // Clicks a button of the kit's interface: hovered until it shows its face under the mouse.
    bool ClickFace(POINT p, uint32_t face)
    {
        return HoverAt(p, [&] { return kvtest::ColorNear(Pixel(p), datakit::KitFaceShade(face, 40), 3); }) && Click();
    }
    // Moves the mouse into a corner of the window, off every control.
    bool Park() { return MoveTo(POINT{kInputWindowW - 2, 2}); }

    // Waits until the program sits at character select: the window is up and focused, the three
    // places were asked for and the select screen is drawn.
    bool ReachSelect(size_t lists)
    {
        const bool listed = WaitFor([&] { return Commands(203) >= lists; }, kInputStartBound);
        if (!listed) return Fail("the program did not ask for the character list");
        if (m_Window.empty() &&
            !WaitFor([&] { return !(m_Window = m_Server.FindWindow("Mirvane")).empty(); }, kInputStepBound))
            return Fail("no window");
        const kvtest::XwdImage first = Shot();
        m_Origin = POINT{first.x, first.y};
        if (!Tool({"xdotool", "windowfocus", "--sync", m_Window})) return Fail("the window cannot be focused");
        Park();
        return WaitFor([&] { return SelectDrawn(); }, kInputStepBound) || Fail("the select screen is not drawn");
    }
    // The select screen's background at three corners of the window.
    bool SelectDrawn()
    {
        const kvtest::XwdImage shot = Shot();
        if (shot.width != kInputWindowW || shot.height != kInputWindowH) return false;
        for (const POINT p : clienttest::SelectBackgroundCorners(shot.width, shot.height))
            if (!kvtest::ColorNear(PixelAt(shot, p), datakit::kClientSelectBackColor, 3)) return false;
        return true;
    }
    // The command bar's enter button shows its active face: no entry is awaited.
    bool EnterButtonActive()
    {
        const POINT size = KitSize("OutSelCommand");
        const datakit::SKitPlace enter = KitPlace("OutSelCommand", 7);
        const POINT p{(kInputWindowW - size.x) / 2 + enter.x + 6, kInputWindowH - size.y + enter.y + 4};
        return kvtest::ColorNear(Pixel(p), datakit::kClientOkFace, 3);
    }
    // The quick bar's bag button, near its top left corner (off its word).
    static POINT BagButton()
    {
        const POINT size = KitSize("NUI_QUICKBAR");
        const datakit::SKitPlace bag = KitPlace("NUI_QUICKBAR", 27);
        return POINT{(kInputWindowW - size.x) / 2 + bag.x + 4, kInputWindowH + 1 - size.y + bag.y + 4};
    }
    // Enters the world from character select with the current place and finds the monster the
    // server puts beside the player's unit.
    bool EnterBesideTheMonster(POINT* monster)
    {
        if (!ReachSelect(3) || !WaitFor([&] { return EnterButtonActive(); }, kInputStepBound) || !Key("Return"))
            return false;
        if (!WaitFor([&] { return WorldShown(); }, kInputStartBound)) return Fail("no world");
        return WaitFor([&] { return (*monster = MonsterFigure()).x >= 0; }, kInputStepBound) ||
               Fail("no monster in the world");
    }
    // Moves the mouse from the bag button onto the monster: the button's plain face again shows
    // the program saw the mouse leave it for the monster.
    bool HoverOnTheMonster(POINT monster)
    {
        return HoverAt(BagButton(), [&] { return !WorldShown(); }) && HoverAt(monster, [&] { return WorldShown(); });
    }
    // The world is up under its interface: the quick bar's bag button at the bottom.
    bool WorldShown() { return kvtest::ColorNear(Pixel(BagButton()), datakit::kClientButtonFace, 3); }
    // The chat input line is shown: its emoticon button's face (off its word), the line beside
    // the chat manager's buttons near the bottom.
    static POINT ChatInputButton()
    {
        const datakit::SKitPlace emoticons = KitPlace("NUI_TALK_INPUT", 11);
        return POINT{KitSize("NUI_TALK_CTRL").x + 4 + emoticons.x + 2, kInputWindowH - 96 + emoticons.y + 2};
    }
    bool ChatInputShown() { return kvtest::ColorNear(Pixel(ChatInputButton()), datakit::kClientButtonFace, 3); }
    // The typed line's first letters show whole in the chat input's edit box: its light rows
    // (the caret blinks further right) keep a row of the box's back above and below them, where
    // a box lower than the letters cuts them at its bottom.
    bool TypedTextWhole()
    {
        const kvtest::XwdImage shot = Shot();
        const datakit::SKitPlace edit = KitPlace("NUI_TALK_INPUT", 2);
        const int left = KitSize("NUI_TALK_CTRL").x + 4 + edit.x, top = kInputWindowH - 96 + edit.y,
                  bottom = top + edit.h;
        int first = -1, last = -1;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < left + 20; ++x)
                if (Light(PixelAt(shot, POINT{x, y})))
                {
                    if (first < 0) first = y;
                    last = y;
                }
        return first > top && last >= 0 && last < bottom - 1;
    }
    // The talk over the player's unit: light text above its name, where the ground lies between
    // the sky and the unit in the middle of the window.
    bool TalkShown()
    {
        const kvtest::XwdImage shot = Shot();
        int light = 0;
        for (int y = 165; y < 300; ++y)
            for (int x = 200; x < kInputWindowW - 200; ++x)
                if (Light(PixelAt(shot, POINT{x, y}))) ++light;
        return light >= 10;
    }
    static bool Light(uint32_t c) { return (c >> 16 & 0xFF) > 200 && (c >> 8 & 0xFF) > 200 && (c & 0xFF) > 200; }
    // The lines of light text in the chat list's box: bands of pixel rows that hold light
    // pixels, apart by rows without. The list is placed 317 above the window's bottom and
    // shrunk to 82 high over the same bottom edge.
    int ChatListLines()
    {
        const kvtest::XwdImage shot = Shot();
        const datakit::SKitPlace box = KitPlace("NUI_TALK_LIST", 4);
        const int bottom = kInputWindowH - 317 + KitSize("NUI_TALK_LIST").y, top = bottom - 82;
        int lines = 0;
        bool inLine = false;
        for (int y = top; y < bottom; ++y)
        {
            int light = 0;
            for (int x = 1 + box.x; x < 1 + box.x + box.w; ++x)
                if (Light(PixelAt(shot, POINT{x, y}))) ++light;
            if (light >= 2 && !inLine) ++lines;
            inLine = light >= 2;
        }
        return lines;
    }
    // The bag is shown: its close button's face where the bag opens at first.
    bool BagShown()
    {
        const datakit::SKitPlace close = KitPlace("NUI_ITEM", 6);
        return kvtest::ColorNear(Pixel(POINT{kBagX + close.x + 4, kBagY + close.y + 4}), datakit::kClientCancelFace, 3);
    }
    // The middle of the icon of a bag cell (on the first page): the grid's cells lie 25 apart,
    // an icon 2 right of and 1 below its cell's corner.
    static POINT BagCell(int column, int row)
    {
        const datakit::SKitPlace grid = KitPlace("NUI_ITEM", 12);
        return POINT{kBagX + grid.x + 2 + column * 25 + 11, kBagY + grid.y + 1 + row * 25 + 11};
    }
    // Light text (a tooltip's) left of the bag, beside its first row of cells, where the ground
    // lies between the player's name and its figure.
    int LightLeftOfTheBag()
    {
        const kvtest::XwdImage shot = Shot();
        int light = 0;
        for (int y = kBagY + 40; y < kBagY + 90; ++y)
            for (int x = kBagX - 140; x < kBagX - 10; ++x)
                if (Light(PixelAt(shot, POINT{x, y}))) ++light;
        return light;
    }
    // The middle of the pixels of a face colour within the window's middle (a message box's
    // button); x is -1 when there is none.
    POINT FaceMiddle(uint32_t face)
    {
        const kvtest::XwdImage shot = Shot();
        long sumX = 0, sumY = 0, count = 0;
        for (int y = kInputWindowH / 4; y < kInputWindowH * 3 / 4; ++y)
            for (int x = kInputWindowW / 4; x < kInputWindowW * 3 / 4; ++x)
                if (kvtest::ColorNear(PixelAt(shot, POINT{x, y}), face, 3))
                {
                    sumX += x;
                    sumY += y;
                    ++count;
                }
        return count < 40 ? POINT{-1, -1} : POINT{static_cast<LONG>(sumX / count), static_cast<LONG>(sumY / count)};
    }
    // The share of the ground band left of the window's middle that differs between two dumps
    // (the checks' two greens are near): the camera follows the player's unit, so the ground
    // moves on the screen as the unit walks.
    static double GroundChange(const kvtest::XwdImage& before, const kvtest::XwdImage& after)
    {
        int changed = 0, all = 0;
        for (int y = 170; y < 300; ++y)
            for (int x = 10; x < kInputWindowW / 2 - 10; ++x, ++all)
                if (!kvtest::ColorNear(PixelAt(before, POINT{x, y}), PixelAt(after, POINT{x, y}), 6)) ++changed;
        return static_cast<double>(changed) / all;
    }

    // The command bar above the quick bar's right end is shown: its first button's face (off
    // its word). The bar's right edge is that of the quick bar's toggle 38, its bottom 3 below
    // the quick bar's top.
    static POINT CommandBarButton()
    {
        const POINT bar = KitSize("NUI_QUICKBAR"), size = KitSize("NUI_QUICKBAR_COMMAND");
        const datakit::SKitPlace toggle = KitPlace("NUI_QUICKBAR", 38), first = KitPlace("NUI_QUICKBAR_COMMAND", 1);
        const int right = (kInputWindowW - bar.x) / 2 + toggle.x + toggle.w, bottom = kInputWindowH + 1 - bar.y + 3;
        return POINT{right - size.x + first.x + 3, bottom - size.y + first.y + 3};
    }
    bool CommandBarShown() { return kvtest::ColorNear(Pixel(CommandBarButton()), datakit::kClientButtonFace, 3); }

    // A point of the monster's figure a person clicks: its white columns left of the player's
    // unit (runs of 30 rows or more, taller than a message ball's letters), below the name
    // plates and above the chat list, at the row of the figure farthest from the words of the
    // message balls in the column at the window's left, which take a click on them; x is -1
    // when it is not drawn. The monster stands five steps beside the player, whose unit is in
    // the window's middle.
    POINT MonsterFigure()
    {
        const kvtest::XwdImage shot = Shot();
        const auto white = [&](int x, int y) { return kvtest::ColorNear(PixelAt(shot, POINT{x, y}), 0xFFFFFFFFu, 8); };
        long sumX = 0, columns = 0;
        int top = 420, bottom = -1;
        for (int x = 10; x < kInputWindowW / 2 - 100; ++x)
        {
            int run = 0, runTop = 0;
            for (int y = 300; y <= 420; ++y)
            {
                if (y < 420 && white(x, y))
                {
                    if (run++ == 0) runTop = y;
                    continue;
                }
                if (run >= 30)
                {
                    sumX += x;
                    ++columns;
                    top = std::min(top, runTop);
                    bottom = std::max(bottom, runTop + run - 1);
                }
                run = 0;
            }
        }
        if (columns < 8) return POINT{-1, -1};
        // The balls' words: rows of light letters at the column's left edge.
        std::vector<int> words;
        for (int y = 280; y < 440; ++y)
            for (int x = 12; x < 40; ++x)
                if (ProgramSession::Light(PixelAt(shot, POINT{x, y})))
                {
                    words.push_back(y);
                    break;
                }
        int best = (top + bottom) / 2, farthest = -1;
        for (int y = top + 4; y <= bottom - 4; ++y)
        {
            int nearest = 1000;
            for (const int w : words) nearest = std::min(nearest, std::abs(w - y));
            if (nearest > farthest) farthest = nearest, best = y;
        }
        return POINT{static_cast<LONG>(sumX / columns), best};
    }
    // The middle of the player's figure, in the window's middle where the camera follows it.
    POINT PlayerFigure() { return WhiteFigure(kInputWindowW / 2 - 100, kInputWindowW / 2 + 100); }
    // The middle of the white pixels between columns `left` and `right` of the figures' rows;
    // x is -1 when there are too few for a figure.
    POINT WhiteFigure(int left, int right)
    {
        const kvtest::XwdImage shot = Shot();
        long sumX = 0, sumY = 0, count = 0;
        for (int y = 300; y < 420; ++y)
            for (int x = left; x < right; ++x)
                if (kvtest::ColorNear(PixelAt(shot, POINT{x, y}), 0xFFFFFFFFu, 8))
                {
                    sumX += x;
                    sumY += y;
                    ++count;
                }
        return count < 200 ? POINT{-1, -1} : POINT{static_cast<LONG>(sumX / count), static_cast<LONG>(sumY / count)};
    }
    // The selected target's window, centred at the top: its HP bar full (its colour at both
    // ends) and its name's light letters above it.
    static POINT TargetHpBar()
    {
        const datakit::SKitPlace hp = KitPlace("KeenBlood", 5);
        return POINT{(kInputWindowW - KitSize("KeenBlood").x) / 2 + hp.x, kTargetTop + hp.y + hp.h / 2};
    }
    bool TargetShown()
    {
        const kvtest::XwdImage shot = Shot();
        const POINT bar = TargetHpBar();
        const datakit::SKitPlace hp = KitPlace("KeenBlood", 5);
        for (const int x : {bar.x + 2, bar.x + hp.w - 3})
            if (!kvtest::ColorNear(PixelAt(shot, POINT{x, bar.y}), hp.color, 24)) return false;
        const datakit::SKitPlace name = KitPlace("KeenBlood", 7);
        int light = 0;
        for (int y = kTargetTop + name.y; y < kTargetTop + name.y + name.h; ++y)
            for (int x = bar.x; x < bar.x + name.w; ++x)
                if (Light(PixelAt(shot, POINT{x, y}))) ++light;
        return light >= 10;
    }

    // The part of the target window's HP bar that shows the HP colour, from its left end (0
    // when the window is not shown).
    double TargetHpFill()
    {
        const kvtest::XwdImage shot = Shot();
        const POINT bar = TargetHpBar();
        const datakit::SKitPlace hp = KitPlace("KeenBlood", 5);
        int filled = 0;
        for (int x = bar.x; x < bar.x + hp.w; ++x)
            if (kvtest::ColorNear(PixelAt(shot, POINT{x, bar.y}), hp.color, 24)) ++filled;
        return static_cast<double>(filled) / hp.w;
    }
    // The pixels of the player state's HP colour in its HP bar, at the window's top left; the
    // bar's length follows the HP (the HP text over it hides a few).
    int PlayerHpPixels()
    {
        const kvtest::XwdImage shot = Shot();
        const datakit::SKitPlace hp = KitPlace("NUI_PLAYERSTATE", 7);
        int filled = 0;
        for (int y = hp.y; y < hp.y + hp.h; ++y)
            for (int x = hp.x; x < hp.x + hp.w; ++x)
                if (kvtest::ColorNear(PixelAt(shot, POINT{x, y}), hp.color, 24)) ++filled;
        return filled;
    }
    // The monster's figure once it stands still (two looks in a row find it in one place); x is
    // -1 when it is not drawn.
    POINT SteadyMonsterFigure()
    {
        POINT last{-1, -1}, now{-1, -1};
        WaitFor(
            [&]
            {
                now = MonsterFigure();
                const bool steady = now.x >= 0 && std::abs(now.x - last.x) <= 1 && std::abs(now.y - last.y) <= 1;
                last = now;
                return steady;
            },
            kInputStepBound);
        return now;
    }
    // The sky over the ground, between the player state and the system buttons at the top: the
    // horizon's colour of the kit's noon sky (the camera looks down on the ground, so the sky's
    // lowest part shows).
    bool SkyShown()
    {
        const kvtest::XwdImage shot = Shot();
        for (int y = 30; y < 80; ++y)
            for (int x = 280; x < 440; ++x)
                if (!kvtest::ColorNear(PixelAt(shot, POINT{x, y}), datakit::kClientSkyHorizonColor, 8)) return false;
        return true;
    }
    // The pixels of a colour within a rectangle of the window, or outside it.
    int ColorPixels(uint32_t color, RECT r, bool outside = false)
    {
        const kvtest::XwdImage shot = Shot();
        int count = 0;
        for (int y = 0; y < kInputWindowH; ++y)
            for (int x = 0; x < kInputWindowW; ++x)
                if ((x >= r.left && x < r.right && y >= r.top && y < r.bottom) != outside &&
                    kvtest::ColorNear(PixelAt(shot, POINT{x, y}), color, 3))
                    ++count;
        return count;
    }
    // The player's portrait in the player state at the window's top left: its background shows
    // around the head (off the place it fills, the panel's grey would show).
    static RECT PlayerStatePortrait()
    {
        return RECT{0, 0, 12 + datakit::kClientPortraitWidth, 12 + datakit::kClientPortraitHeight};
    }
    bool PlayerPortraitShown() { return ColorPixels(datakit::kClientPortraitBack, PlayerStatePortrait()) >= 600; }
    // The portrait in another window (the character window), off the player state's.
    bool OtherPortraitShown() { return ColorPixels(datakit::kClientPortraitBack, PlayerStatePortrait(), true) >= 600; }
    // The target window's picture in its frame, left of its bars.
    bool TargetPictureShown()
    {
        const int left = (kInputWindowW - KitSize("KeenBlood").x) / 2;
        return ColorPixels(datakit::kClientTargetPictureBack,
                           RECT{left, kTargetTop, left + 8 + datakit::kClientTargetPictureSide,
                                kTargetTop + 8 + datakit::kClientTargetPictureSide}) >= 400;
    }
    // The target window is gone: neither its HP bar's colour nor its mana bar's on their rows
    // (the sky or the ground shows there instead).
    bool TargetGone()
    {
        const kvtest::XwdImage shot = Shot();
        const int left = (kInputWindowW - KitSize("KeenBlood").x) / 2;
        for (const int id : {5, 6})
        {
            const datakit::SKitPlace bar = KitPlace("KeenBlood", id);
            for (int x = left + bar.x; x < left + bar.x + bar.w; ++x)
                if (kvtest::ColorNear(PixelAt(shot, POINT{x, kTargetTop + bar.y + bar.h / 2}), bar.color, 24))
                    return false;
        }
        return true;
    }
    // Row `row` of the skill window, where it opens at first: its icon shows the plain
    // attack's sword on its ground, and its name's letters stand beside it.
    bool SkillRowShown(int row)
    {
        const datakit::SKitPlace icon = KitPlace("NUI_SKILL", 60 + row), name = KitPlace("NUI_SKILL", 69 + row);
        const RECT iconRect{kSkillX + icon.x, kSkillY + icon.y, kSkillX + icon.x + icon.w + 2,
                            kSkillY + icon.y + icon.h + 2};
        if (ColorPixels(datakit::kClientAttackIconBack, iconRect) < icon.w * icon.h / 3) return false;
        const RECT nameRect{kSkillX + name.x, kSkillY + name.y, kSkillX + name.x + name.w, kSkillY + name.y + name.h};
        return name.w * name.h - ColorPixels(datakit::kClientDialogColor, nameRect) >= 20;
    }
    // The quick bar's right-button skill picture shows the plain attack's icon.
    bool RightSkillIconShown()
    {
        const POINT size = KitSize("NUI_QUICKBAR");
        const datakit::SKitPlace slot = KitPlace("NUI_QUICKBAR", 24);
        const int left = (kInputWindowW - size.x) / 2 + slot.x, top = kInputWindowH + 1 - size.y + slot.y;
        return ColorPixels(datakit::kClientAttackIconBack, RECT{left, top, left + slot.w + 2, top + slot.h + 2}) >=
               slot.w * slot.h / 3;
    }
    // The skill commands (212) the server received on `target`, in order.
    std::vector<kvtest::PlayerCommandPack> SkillCommandsOn(uint32_t target)
    {
        std::vector<kvtest::PlayerCommandPack> commands;
        for (const std::vector<uint8_t>& pack : Packs(18107))
        {
            kvtest::PlayerCommandPack command;
            if (kvtest::ReadPlayerCommand(pack, &command) && command.id == kvtest::kSkillCommandID &&
                command.words.size() == 5 && command.words[2] == target)
                commands.push_back(command);
        }
        return commands;
    }

    // Character select's information panel over place `pos`: it pops up once the mouse rests
    // on the figure.
    bool InfoPanelShown(int pos)
    {
        const SShellLayout layout = SShellLayout::Make(kInputWindowW, kInputWindowH);
        const int left = layout.InfoPanelX(pos), top = layout.InfoPanelY(KitSize("OutSelCommand").y);
        return kvtest::ColorNear(Pixel(POINT{left + 4, top + KitSize("OuterSelInfo").y - 4}),
                                 datakit::kClientDialogColor, 3);
    }
    // The name plate of place `pos` shows (its white name).
    bool PlateShown(int pos)
    {
        const kvtest::XwdImage shot = Shot();
        const int left = SShellLayout::PlateX(kInputWindowW, KitSize("OuterSelNameDlg").x, pos),
                  top = SShellLayout::Make(kInputWindowW, kInputWindowH).PlateY();
        for (int y = top; y < top + KitSize("OuterSelNameDlg").y; ++y)
            for (int x = left; x < left + KitSize("OuterSelNameDlg").x; ++x)
                if (kvtest::ColorNear(PixelAt(shot, POINT{x, y}), 0xFFFFFFFFu, 24)) return true;
        return false;
    }
    // The middle of the figure in place `pos` on the select screen.
    static POINT Figure(int pos)
    {
        return clienttest::SelectFigureMiddle(pos, datakit::kClientFigureHeight, kInputWindowW, kInputWindowH);
    }
    // Selects the figure of place `pos` with a left click (mouse-button mode 0), the mouse
    // resting on it until its information panel pops up first: once the mouse has left it, its
    // name plate stays and the one of the place selected before (`before`) goes. A click the
    // busy program did not take is given again.
    bool SelectFigure(int pos, int before)
    {
        for (int attempt = 0; attempt < 5; ++attempt)
        {
            if (!HoverAt(Figure(pos), [&] { return InfoPanelShown(pos); }) || !Click() || !Park()) return false;
            if (WaitFor([&] { return PlateShown(pos) && !PlateShown(before); }, std::chrono::seconds(20))) return true;
        }
        return Fail("a left click did not select place " + std::to_string(pos));
    }
    // The figure stands in place `pos`: its colour (a profession's, ClientKitFigureColor; the
    // white one of profession 0 unless given) around its middle.
    bool FigureShown(int pos, uint32_t color = 0xFFFFFFFFu)
    {
        const kvtest::XwdImage shot = Shot();
        const POINT middle = Figure(pos);
        int white = 0;
        for (int y = middle.y - 4; y <= middle.y + 4; ++y)
            for (int x = middle.x - 4; x <= middle.x + 4; ++x)
                if (kvtest::ColorNear(PixelAt(shot, POINT{x, y}), color, 8)) ++white;
        return white >= 60;
    }
    // A control of character creation's profession and look panel, at the window's right edge
    // (its buttons below the rows are moved up by half of what the window is lower than it).
    static POINT CreationCommand(int id)
    {
        const datakit::SKitPlace c = KitPlace("OuterCreateCommandDlg", id);
        const POINT size = KitSize("OuterCreateCommandDlg");
        const int dy = c.y > 400 ? (kInputWindowH - size.y) / 2 : 0;
        return POINT{kInputWindowW - size.x + c.x + c.w / 2, c.y + dy + c.h / 2};
    }
    // Character creation's preview shows a profession's figure in the window's middle, in its
    // colour (profession 0's white unless given).
    bool CreationFigureShown(uint32_t color = 0xFFFFFFFFu)
    {
        return kvtest::ColorNear(Pixel(POINT{kInputWindowW / 2 - 10, 430}), color, 8);
    }
    // Light letters in a box of the name (edit box 6, 7 or 8; the first unless given), at the
    // bottom middle.
    bool TypedNameShown(int id = 6)
    {
        const kvtest::XwdImage shot = Shot();
        const datakit::SKitPlace box = KitPlace("OuterCreateNameDlg", id);
        const int left = (kInputWindowW - KitSize("OuterCreateNameDlg").x) / 2 + box.x,
                  top = kInputWindowH - KitSize("OuterCreateNameDlg").y + box.y;
        int light = 0;
        for (int y = top; y < top + box.h; ++y)
            for (int x = left; x < left + box.w; ++x)
                if (Light(PixelAt(shot, POINT{x, y}))) ++light;
        return light >= 20;
    }
    // The width of the dark letters of the name plates over the units, in the band where they
    // stand over the ground: over the player's unit in the window's middle, or over the monster
    // on its left (0 when none shows).
    int PlateTextWidth(bool player)
    {
        const kvtest::XwdImage shot = Shot();
        const int from = player ? kInputWindowW / 2 - 150 : 10, to = player ? kInputWindowW / 2 + 150 : 220;
        int left = -1, right = -1;
        for (int y = 225; y < 285; ++y)
            for (int x = from; x < to; ++x)
            {
                const uint32_t c = PixelAt(shot, POINT{x, y});
                if ((c >> 16 & 0xFF) < 40 && (c >> 8 & 0xFF) < 40 && (c & 0xFF) < 40)
                {
                    if (left < 0 || x < left) left = x;
                    right = std::max(right, x);
                }
            }
        return left < 0 ? 0 : right - left + 1;
    }

    // What the program, its logs and the server left, for a failure's message.
    std::string Output()
    {
        std::string text = m_Failure + "\n";
        std::error_code ignored;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_Game.Path(), ignored))
        {
            const std::string extension = entry.path().extension().string();
            if (extension != ".log" && extension != ".txt") continue;
            const std::string bytes = kvtest::ReadWholeFile(entry.path().string());
            text += entry.path().string() + ":\n" + bytes.substr(bytes.size() > 1500 ? bytes.size() - 1500 : 0) + "\n";
        }
        std::string packets;
        for (const kvtest::WirePacket& p : m_Peer.Received())
        {
            if (p.kind == 1) packets += " command " + std::to_string(p.words[0]);
            for (size_t at = 0; p.kind == 0 && at + 10 <= p.data.size();)
            {
                const size_t len = p.data[at] | p.data[at + 1] << 8;
                if (len < 10) break;
                packets += " pack " + std::to_string(p.data[at + 2] | p.data[at + 3] << 8);
                at += len;
            }
        }
        return text + "server received:" + packets + "\noutput:\n" + m_Game.ReadFile("program.out");
    }

private:
    bool Fail(const std::string& why)
    {
        if (m_Failure.empty()) m_Failure = why;
        return false;
    }
    bool Tool(const std::vector<std::string>& args) { return m_Server.Run(args) || Fail("failed: " + args[1]); }

    bool Prepare(const SXInputRun& run)
    {
        if (m_Server.Display().empty()) return Fail("Xvfb gave no display");
        // The pointer starts in the screen's middle, over the select screen's middle figure:
        // resting there, it would pop the figure's information panel, which holds back Esc.
        if (!Tool({"xdotool", "mousemove", std::to_string(kInputScreenW - 1), std::to_string(kInputScreenH - 1)}))
            return false;
        std::string error;
        if (!datakit::WriteClientKit(m_Game.Path(), &error)) return Fail(error);
        // The mouse-button mode in the options file.
        const std::string options = m_Game.File("Data/GameOption.cfg");
        std::string text = kvtest::ReadWholeFile(options);
        const std::string key = "ui_MouseButtonMode=";
        const size_t at = text.find(key);
        if (at == std::string::npos) return Fail("the kit's options file has no " + key);
        text.replace(at, text.find_first_of("\r\n", at) - at, key + std::to_string(run.mouseButtonMode));
        std::ofstream(options, std::ios::binary) << text;
        if (run.currentRole >= 0)
            std::ofstream(m_Game.File("User/" + kInputAccount + ".cfg"), std::ios::binary)
                << "[Common]\r\nCurrentRole=" << run.currentRole << "\r\n";
        // The program takes the folder above its own as the game's root.
        std::filesystem::create_directories(m_Game.File("System"));
        const std::string program = m_Game.File("System/Mirvane");
        std::filesystem::copy_file(std::filesystem::read_symlink("/proc/self/exe").parent_path() / "Mirvane", program);
        if (m_Peer.Port() == 0) return Fail("no port for the server");
        m_Answers.Attach(m_Peer);
        m_Serving = std::thread(
            [this]
            { m_bAccepted = m_Peer.Start(static_cast<int>(std::chrono::milliseconds(kInputStartBound).count())); });
        m_Program = std::make_unique<kvtest::ChildProcess>(
            m_Game.Path(),
            std::vector<std::string>{program, "0", "127.0.0.1", std::to_string(m_Peer.Port()), "61zz", "00", "00", "5",
                                     kInputAccount, "b", "c", "d", "e"},
            std::vector<std::string>{"DISPLAY=" + m_Server.Display(), "SDL_VIDEODRIVER=x11", "LIBC_FATAL_STDERR_=1",
                                     ProgramSanitizerOptions()},
            m_Game.Path() + "/program.out");
        return true;
    }

    // Where the bag and the skill window open when no layout of the user's places them.
    static constexpr int kBagX = 410, kBagY = 222;
    static constexpr int kSkillX = 267, kSkillY = 67;
    // The top of the selected target's window.
    static constexpr int kTargetTop = 88;
    // The sanitizer options of the test, without the leak check at exit: on X the window layer
    // loads D-Bus, whose blocks kept to the end are reported from a stack that cannot be
    // unwound (it has no frame pointers), so no suppression can name them. The headless
    // program tests keep the check.
    static std::string ProgramSanitizerOptions()
    {
        const char* options = std::getenv("ASAN_OPTIONS");
        return std::string("ASAN_OPTIONS=") + (options && options[0] ? std::string(options) + ":" : "") +
               "detect_leaks=0";
    }

    // The account the launcher line names: the user file's name.
    inline static const std::string kInputAccount = "a";

    kvtest::XvfbServer m_Server;
    kvtest::TempDir m_Game;
    kvtest::GameServerAnswers m_Answers;  // outlives the server's serving
    kvtest::LoopbackPeer m_Peer;
    std::thread m_Serving;
    bool m_bAccepted = false;
    std::unique_ptr<kvtest::ChildProcess> m_Program;
    std::string m_Window;
    POINT m_Origin{0, 0};
    bool m_bReady = false;
    std::string m_Failure;
    bool m_bGapWaited = false;
};

// Esc shows the system menu; its select button asks whether to leave for character select, and
// the question's OK leaves: the server grants it and character select asks for the places again.
inline void LeaveToSelect(ProgramSession& program)
{
    const POINT select = CentredDialogControl("SYSTMEMENU", 13);
    ASSERT_TRUE(program.Key("Escape"));
    ASSERT_TRUE(program.WaitFor([&] { return kvtest::ColorNear(program.Pixel(select), datakit::kClientButtonFace, 3); },
                                kInputStepBound))
        << "Esc showed no system menu\n"
        << program.Output();
    const size_t listed = program.Commands(203);
    ASSERT_TRUE(program.ClickFace(select, datakit::kClientButtonFace)) << program.Output();
    POINT ok{-1, -1};
    ASSERT_TRUE(
        program.WaitFor([&] { return (ok = program.FaceMiddle(datakit::kClientOkFace)).x >= 0; }, kInputStepBound))
        << "no leave question\n"
        << program.Output();
    ASSERT_TRUE(program.ClickFace(ok, datakit::kClientOkFace)) << program.Output();
    ASSERT_TRUE(program.Park());
    ASSERT_TRUE(program.ReachSelect(listed + 3)) << "the world was not left\n" << program.Output();
}
}  // namespace clienttest
