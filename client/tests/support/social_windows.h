#pragma once
// Where the chat-room, friend, offline-message, proposal, character and other player's windows
// stand in the program's window, and what of them shows in its pictures: the places of their kit
// controls, the faces of their buttons and the text drawn in their labels.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "client/tests/support/program_session.h"
#include "datakit/client/ClientKit.h"

namespace clienttest
{
// A dialog's place: the program centres most of them; the character window and the other
// player's view (which the kit puts below the selected target's window) have places of their
// own.
inline POINT CentredOrigin(const std::string& layout)
{
    const POINT size = KitSize(layout);
    return POINT{(kInputWindowW - size.x) / 2, (kInputWindowH - size.y) / 2};
}
inline constexpr POINT kAttributeOrigin{240, 55};
inline constexpr POINT kLookOrigin{208, 156};

// The middle of control `id` of a dialog at `origin`.
inline POINT ControlMiddle(const std::string& layout, POINT origin, int id)
{
    const datakit::SKitPlace p = KitPlace(layout, id);
    return POINT{origin.x + p.x + p.w / 2, origin.y + p.y + p.h / 2};
}

// A point inside control `id`'s frame near its top left corner, off a button's word: where a
// button shows its face.
inline POINT ControlCorner(const std::string& layout, POINT origin, int id)
{
    const datakit::SKitPlace p = KitPlace(layout, id);
    return POINT{origin.x + p.x + 4, origin.y + p.y + 4};
}

// A button's face shows at its top left corner (inside its frame, off its word).
inline bool FaceShown(ProgramSession& program, const std::string& layout, POINT origin, int id, uint32_t face)
{
    const datakit::SKitPlace p = KitPlace(layout, id);
    return kvtest::ColorNear(program.Pixel(POINT{origin.x + p.x + 4, origin.y + p.y + 4}), face, 3);
}

// The columns of control `id` holding pixels far from the dialog's ground: the width its text
// takes (0 when it shows none).
inline int TextWidth(const kvtest::XwdImage& shot, const std::string& layout, POINT origin, int id,
                     uint32_t ground = datakit::kClientDialogColor)
{
    const datakit::SKitPlace p = KitPlace(layout, id);
    const auto far = [ground](uint32_t c)
    {
        int most = 0;
        for (const int shift : {0, 8, 16})
            most = std::max(most,
                            std::abs(static_cast<int>(c >> shift & 0xFF) - static_cast<int>(ground >> shift & 0xFF)));
        return most > 60;
    };
    int left = -1, right = -1;
    for (int y = origin.y + p.y; y < origin.y + p.y + p.h; ++y)
        for (int x = origin.x + p.x; x < origin.x + p.x + p.w; ++x)
            if (far(PixelAt(shot, POINT{x, y})))
            {
                if (left < 0 || x < left) left = x;
                right = std::max(right, x);
            }
    return left < 0 ? 0 : right - left + 1;
}

// The middle row of a message ball's text: light letters in the balls' column at the window's
// left, beside the place of a ball's picture (y is -1 when none shows).
inline POINT MessageBallText(ProgramSession& program)
{
    const kvtest::XwdImage shot = program.Shot();
    int top = -1, bottom = -1, light = 0;
    for (int y = 150; y < 470; ++y)
        for (int x = 12; x < 44; ++x)
        {
            const uint32_t c = PixelAt(shot, POINT{x, y});
            if ((c >> 16 & 0xFF) <= 220 || (c >> 8 & 0xFF) <= 220 || (c & 0xFF) <= 220) continue;
            ++light;
            if (top < 0) top = y;
            bottom = y;
        }
    return light >= 12 ? POINT{24, (top + bottom) / 2} : POINT{24, -1};
}
// A ball takes a click from its text's middle row down, beside its picture's place.
inline POINT MessageBallClick(POINT text)
{
    return POINT{text.x, text.y + 8};
}

// The game packs of one id the server received whose data holds `text` in UTF-16.
inline size_t PacksHolding(ProgramSession& program, uint16_t id, const std::u16string& text)
{
    std::vector<uint8_t> bytes;
    for (const char16_t c : text)
    {
        bytes.push_back(static_cast<uint8_t>(c));
        bytes.push_back(static_cast<uint8_t>(c >> 8));
    }
    size_t n = 0;
    for (const std::vector<uint8_t>& pack : program.Packs(id))
        if (std::search(pack.begin(), pack.end(), bytes.begin(), bytes.end()) != pack.end()) ++n;
    return n;
}

// The game packs of one id whose first parameter is `p1`.
inline size_t PacksWithFirst(ProgramSession& program, uint16_t id, uint16_t p1)
{
    size_t n = 0;
    for (const std::vector<uint8_t>& pack : program.Packs(id))
        if (pack.size() >= 6 && (pack[4] | pack[5] << 8) == p1) ++n;
    return n;
}

// The pop-up menus open at the mouse: item `item`'s middle, 20 rows an item.
inline POINT MenuItem(POINT mouse, int item)
{
    return POINT{mouse.x + 24, mouse.y + 20 * item + 10};
}
}  // namespace clienttest
