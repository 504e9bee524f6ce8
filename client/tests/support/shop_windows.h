#pragma once
// Where the game shop, gold exchange, recharge, board, ranking, rune and star windows stand on
// the program's 800 x 600 window and what a test sees of them (client/tests/support/
// program_session.h): each window's corner where the program puts it first, the points of its
// controls from the kit's layout, and looks for faces, text and icons in the picture.

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "client/tests/support/program_session.h"
#include "datakit/client/ClientKit.h"
#include "datakit/client/ClientKitShopPictures.h"
#include "testing/game_server_answers.h"
#include "vantor_fixtures/TextureFixture.h"

namespace shoptest
{
using clienttest::kInputStepBound;
using clienttest::kInputWindowH;
using clienttest::kInputWindowW;
using clienttest::KitPlace;
using clienttest::KitSize;
using clienttest::PixelAt;
using clienttest::ProgramSession;

// The world entered from character select with the first character.
inline bool EnterWorld(ProgramSession& program)
{
    return program.ReachSelect(3) && program.WaitFor([&] { return program.EnterButtonActive(); }, kInputStepBound) &&
           program.Key("Return") && program.WaitFor([&] { return program.WorldShown(); }, clienttest::kInputStartBound);
}

// The corner of a window the program centres on the screen.
inline POINT Centred(const std::string& layout)
{
    const POINT size = KitSize(layout);
    return POINT{kInputWindowW / 2 - size.x / 2, kInputWindowH / 2 - size.y / 2};
}
// The corner of a window the program puts at the screen's top right.
inline POINT TopRight(const std::string& layout)
{
    return POINT{kInputWindowW - KitSize(layout).x, 0};
}

// A point of control `id` of a layout whose window stands at `corner`: `dx`, `dy` into it (its
// face off the word a button's middle shows).
inline POINT At(const std::string& layout, POINT corner, int id, int dx = 4, int dy = 4)
{
    const datakit::SKitPlace p = KitPlace(layout, id);
    return POINT{corner.x + p.x + dx, corner.y + p.y + dy};
}
inline RECT Rect(const std::string& layout, POINT corner, int id)
{
    const datakit::SKitPlace p = KitPlace(layout, id);
    return RECT{corner.x + p.x, corner.y + p.y, corner.x + p.x + p.w, corner.y + p.y + p.h};
}

// A quick bar button (the shop 32), a command bar button (the runes 15, the scan 16, the stars
// 19) and a button of the open-system bar beside the radar (the gift 2).
inline POINT QuickBarButton(int id)
{
    const POINT size = KitSize("NUI_QUICKBAR");
    return At("NUI_QUICKBAR", POINT{(kInputWindowW - size.x) / 2, kInputWindowH + 1 - size.y}, id);
}
inline POINT CommandBarButton(int id)
{
    const POINT bar = KitSize("NUI_QUICKBAR"), size = KitSize("NUI_QUICKBAR_COMMAND");
    const datakit::SKitPlace toggle = KitPlace("NUI_QUICKBAR", 38);
    const int right = (kInputWindowW - bar.x) / 2 + toggle.x + toggle.w, bottom = kInputWindowH + 1 - bar.y + 3;
    return At("NUI_QUICKBAR_COMMAND", POINT{right - size.x, bottom - size.y}, id, 3, 3);
}
inline POINT OpenSystemButton(int id)
{
    const int left = kInputWindowW - KitSize("NUI_OPEN_SYS").x - KitSize("RADAR_DLG").x;
    return At("NUI_OPEN_SYS", POINT{left, 0}, id);
}

// Whether the picture shows `colour` at a point.
inline bool Shows(ProgramSession& program, POINT p, uint32_t colour, int tolerance = 3)
{
    return kvtest::ColorNear(program.Pixel(p), colour, tolerance);
}
// The pixels of a rectangle that are near `colour` (or, with `other`, that are not).
inline int Count(const kvtest::XwdImage& shot, RECT r, uint32_t colour, bool other = false, int tolerance = 24)
{
    int n = 0;
    for (LONG y = r.top; y < r.bottom; ++y)
        for (LONG x = r.left; x < r.right; ++x)
            if (kvtest::ColorNear(PixelAt(shot, POINT{x, y}), colour, tolerance) != other) ++n;
    return n;
}
// Letters in a rectangle over a ground of one colour: the pixels far from it.
inline int Letters(ProgramSession& program, RECT r, uint32_t ground)
{
    return Count(program.Shot(), r, ground, true, 60);
}
// Light letters (brighter than the kit's grounds) within a rectangle.
inline int LightLetters(ProgramSession& program, RECT r)
{
    const kvtest::XwdImage shot = program.Shot();
    int n = 0;
    for (LONG y = r.top; y < r.bottom; ++y)
        for (LONG x = r.left; x < r.right; ++x)
        {
            const uint32_t c = PixelAt(shot, POINT{x, y});
            if ((c >> 16 & 0xFF) + (c >> 8 & 0xFF) + (c & 0xFF) > 420) ++n;
        }
    return n;
}
// The pixels of a rectangle that changed between two pictures.
inline int Changed(const kvtest::XwdImage& before, const kvtest::XwdImage& after, RECT r)
{
    int n = 0;
    for (LONG y = r.top; y < r.bottom; ++y)
        for (LONG x = r.left; x < r.right; ++x)
            if (!kvtest::ColorNear(PixelAt(before, POINT{x, y}), PixelAt(after, POINT{x, y}), 6)) ++n;
    return n;
}
// The middle of the pixels of a face colour within a rectangle; x is -1 when there are too few.
inline POINT FaceIn(ProgramSession& program, RECT r, uint32_t face)
{
    const kvtest::XwdImage shot = program.Shot();
    long sx = 0, sy = 0, n = 0;
    for (LONG y = r.top; y < r.bottom; ++y)
        for (LONG x = r.left; x < r.right; ++x)
            if (kvtest::ColorNear(PixelAt(shot, POINT{x, y}), face, 3))
            {
                sx += x;
                sy += y;
                ++n;
            }
    return n < 40 ? POINT{-1, -1} : POINT{static_cast<LONG>(sx / n), static_cast<LONG>(sy / n)};
}
// Waits for a message box's OK button within a rectangle and clicks it.
inline bool AnswerBox(ProgramSession& program, RECT where)
{
    POINT ok{-1, -1};
    // Answered once its OK is gone: until then the box holds the keyboard.
    return program.WaitFor([&] { return (ok = FaceIn(program, where, datakit::kClientOkFace)).x >= 0; },
                           kInputStepBound) &&
           program.ClickFace(ok, datakit::kClientOkFace) && program.Park() &&
           program.WaitFor([&] { return !kvtest::ColorNear(program.Pixel(ok), datakit::kClientOkFace, 3); },
                           kInputStepBound);
}

inline void SaveShot(ProgramSession& program, const std::string& name);
// A chat line that went wrong: its step on the error output and in a picture.
inline bool Unsaid(ProgramSession& program, const std::string& shot, const std::string& why)
{
    std::cerr << "chat line: " << why << "\n";
    SaveShot(program, shot);
    return false;
}

// The chat line: Enter opens it, the line typed and Enter sends it to the server.
inline bool Say(ProgramSession& program, const std::string& line)
{
    const size_t said = program.Packs(4223).size();
    // The mouse rests on the ground, off every window (a window under it takes the keys): the
    // tooltip of the radar's fold button, where the mouse is parked, is gone: no light in the
    // upper half of its letters' row, above the radar's marks round the player.
    const auto tooltipGone = [&] { return LightLetters(program, RECT{640, 44, 790, 58}) == 0; };
    if (!program.HoverAt(POINT{600, 300}, tooltipGone) || !program.Key("Return") ||
        !program.WaitFor([&] { return program.ChatInputShown(); }, kInputStepBound))
        return Unsaid(program, "say-open", "the chat line did not open");
    if (!program.Type(line) || !program.WaitFor([&] { return program.TypedTextWhole(); }, kInputStepBound))
        return Unsaid(program, "say-typed", "the typed line does not show");
    // A line said too soon after entering the world (each channel waits its interval of game
    // time then) is refused and stays in the line: Enter again once it has had time.
    const auto sent = [&] { return program.Packs(4223).size() > said && !program.ChatInputShown(); };
    const auto end = std::chrono::steady_clock::now() + kInputStepBound;
    while (program.Key("Return") && !program.WaitFor(sent, std::chrono::seconds(5)))
    {
        // A line taken and hidden is on its way.
        if (!program.ChatInputShown()) break;
        if (std::chrono::steady_clock::now() > end) break;
    }
    return program.WaitFor(sent, kInputStepBound) || Unsaid(program, "say-sent", "Enter sent no line");
}

// The game packs of one id the server received, with their parameters and data.
struct SShopPack
{
    uint16_t p1, p2, p3;
    std::vector<uint8_t> data;
    int32_t Int(size_t at) const
    {
        return at + 4 <= data.size()
                   ? static_cast<int32_t>(data[at] | data[at + 1] << 8 | data[at + 2] << 16 | data[at + 3] << 24)
                   : -1;
    }
};
inline std::vector<SShopPack> Received(ProgramSession& program, uint16_t id)
{
    std::vector<SShopPack> out;
    for (const std::vector<uint8_t>& pack : program.Packs(id))
        out.push_back({static_cast<uint16_t>(pack[4] | pack[5] << 8), static_cast<uint16_t>(pack[6] | pack[7] << 8),
                       static_cast<uint16_t>(pack[8] | pack[9] << 8),
                       std::vector<uint8_t>(pack.begin() + 10, pack.end())});
    return out;
}

// With KV_TEST_SHOTS naming a folder, the window's picture as <folder>/<name>.png (to look at
// a failing step).
inline void SaveShot(ProgramSession& program, const std::string& name)
{
    const char* folder = std::getenv("KV_TEST_SHOTS");
    if (!folder || !*folder) return;
    const kvtest::XwdImage shot = program.Shot();
    if (shot.pixels.empty()) return;
    std::vector<uint32_t> pixels(shot.pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = shot.pixels[i] | 0xFF000000u;
    const std::vector<uint8_t> png = vfix::PngOf(shot.width, shot.height, pixels);
    std::ofstream(std::string(folder) + "/" + name + ".png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}
}  // namespace shoptest
