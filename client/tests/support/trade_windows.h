#pragma once
// The bag, NPC, depot, trade and stall windows as the program tests find them on the screen:
// where the program places them, the middles of their controls as the kit lays them out, the
// item icons in their cells, and the figures of the units that offer them (the grocer, Rowan).

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "client/tests/support/program_session.h"
#include "datakit/client/ClientKitItemIcons.h"

namespace clienttest
{
// Where the program places the windows on the 800 x 600 screen.
inline constexpr POINT kTalkAt{200, 180};
inline constexpr POINT kShopAt{40, 100};
inline constexpr POINT kSmithAt{50, 180};
inline constexpr POINT kDepotAt{50, 100};
inline constexpr POINT kStallAt{50, 100};
inline constexpr POINT kTradeAt{300, 100};
inline constexpr POINT kStallMinAt{640, 212};
// The bag beside the shop, depot and stall windows, and beside the trade window.
inline constexpr POINT kBagBeside{415, 100};
inline constexpr POINT kBagBesideTrade{30, 100};

// The middle of control `id` of a layout whose window lies at `at`; a centred dialog when `at`
// is (-1, -1).
inline POINT TradeControl(const std::string& layout, int id, POINT at = {-1, -1})
{
    if (at.x < 0) return CentredDialogControl(layout, id);
    const datakit::SKitPlace p = KitPlace(layout, id);
    return POINT{at.x + p.x + p.w / 2, at.y + p.y + p.h / 2};
}

// A point within the face of a button, off its word: near its top left corner.
inline POINT TradeFace(const std::string& layout, int id, POINT at = {-1, -1})
{
    const datakit::SKitPlace p = KitPlace(layout, id);
    if (at.x < 0)
    {
        const POINT size = KitSize(layout);
        at = POINT{(kInputWindowW - size.x) / 2, (kInputWindowH - size.y) / 2};
    }
    return POINT{at.x + p.x + 3, at.y + p.y + 3};
}

// A point within the face of command-bar button `id`, off its word, as the session finds the
// bar's first button.
inline POINT CommandBarFace(int id)
{
    const POINT first = ProgramSession::CommandBarButton();
    const datakit::SKitPlace a = KitPlace("NUI_QUICKBAR_COMMAND", 1), b = KitPlace("NUI_QUICKBAR_COMMAND", id);
    return POINT{first.x + b.x - a.x, first.y + b.y - a.y};
}

// The middle of cell (column, row) of grid `id`: cells lie 25 apart.
inline POINT GridCell(const std::string& layout, int id, POINT at, int column, int row)
{
    const datakit::SKitPlace grid = KitPlace(layout, id);
    return POINT{at.x + grid.x + column * 25 + 12, at.y + grid.y + row * 25 + 12};
}
inline POINT BagCellAt(POINT bag, int column, int row)
{
    return GridCell("NUI_ITEM", 12, bag, column, row);
}

// The pixels near a colour in the 20 x 20 box around a point.
inline int ColourAround(const kvtest::XwdImage& shot, POINT p, uint32_t colour, int tolerance = 12)
{
    int count = 0;
    for (LONG y = p.y - 10; y < p.y + 10; ++y)
        for (LONG x = p.x - 10; x < p.x + 10; ++x)
            if (kvtest::ColorNear(PixelAt(shot, POINT{x, y}), colour, tolerance)) ++count;
    return count;
}
// The kit's item icons in a cell: the potion's red, the cape's blue cloth, the sword's blade.
inline bool PotionAt(const kvtest::XwdImage& shot, POINT cell)
{
    return ColourAround(shot, cell, datakit::kClientPotionColor) >= 20;
}
inline bool CapeAt(const kvtest::XwdImage& shot, POINT cell)
{
    return ColourAround(shot, cell, datakit::kClientCapeClothColor) >= 20;
}
inline bool SwordAt(const kvtest::XwdImage& shot, POINT cell)
{
    return ColourAround(shot, cell, datakit::kClientSwordBladeColor) >= 12;
}
inline bool CellEmpty(const kvtest::XwdImage& shot, POINT cell)
{
    return !PotionAt(shot, cell) && !CapeAt(shot, cell) && !SwordAt(shot, cell);
}

// The middle of the white pixels within a rectangle of a dump (a unit's figure); x is -1 when
// there are too few for a figure.
inline POINT WhiteFigureIn(const kvtest::XwdImage& shot, RECT r, int least = 200)
{
    long sumX = 0, sumY = 0, count = 0;
    for (LONG y = r.top; y < r.bottom; ++y)
        for (LONG x = r.left; x < r.right; ++x)
            if (kvtest::ColorNear(PixelAt(shot, POINT{x, y}), 0xFFFFFFFFu, 8))
            {
                sumX += x;
                sumY += y;
                ++count;
            }
    return count < least ? POINT{-1, -1} : POINT{static_cast<LONG>(sumX / count), static_cast<LONG>(sumY / count)};
}
// The grocer's figure, behind the monster on the left, above the name plates' row; Rowan's,
// five steps right of the player.
inline POINT GrocerFigure(const kvtest::XwdImage& shot)
{
    return WhiteFigureIn(shot, RECT{60, 230, 200, 300}, 100);
}
inline POINT RowanFigure(const kvtest::XwdImage& shot)
{
    return WhiteFigureIn(shot, RECT{kInputWindowW - 200, 300, kInputWindowW - 10, 420});
}

// Writes a window dump as a binary PPM file (a look at a failing step).
inline bool SaveShotPpm(const kvtest::XwdImage& shot, const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    std::fprintf(file, "P6\n%u %u\n255\n", shot.width, shot.height);
    for (const uint32_t p : shot.pixels)
    {
        const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                      static_cast<unsigned char>(p)};
        std::fwrite(rgb, 1, 3, file);
    }
    return std::fclose(file) == 0;
}

// The text drawn in control `id` of a window at `at`: one string a column, from the first column
// holding ink to the last, '#' for a pixel far from the control's ground (its top left pixel).
inline std::vector<std::string> InkColumns(const kvtest::XwdImage& shot, const std::string& layout, int id, POINT at)
{
    const datakit::SKitPlace c = KitPlace(layout, id);
    const uint32_t ground = PixelAt(shot, POINT{at.x + c.x, at.y + c.y});
    std::vector<std::string> columns;
    size_t used = 0;
    for (LONG x = at.x + c.x; x < at.x + c.x + c.w; ++x)
    {
        std::string column;
        for (LONG y = at.y + c.y; y < at.y + c.y + c.h; ++y)
            column += kvtest::ColorNear(PixelAt(shot, POINT{x, y}), ground, 60) ? '.' : '#';
        if (column.find('#') == std::string::npos && columns.empty()) continue;
        columns.push_back(column);
        if (column.find('#') != std::string::npos) used = columns.size();
    }
    columns.resize(used);
    return columns;
}

// The game packs of one id the server received with their three parameters (p1 of each).
inline std::vector<uint16_t> PackFirstParams(ProgramSession& program, uint16_t id)
{
    std::vector<uint16_t> out;
    for (const std::vector<uint8_t>& pack : program.Packs(id))
        if (pack.size() >= 6) out.push_back(static_cast<uint16_t>(pack[4] | pack[5] << 8));
    return out;
}

// The item moves the client reported (4212), each as (from panel, x, y, to panel, x, y).
inline std::vector<std::vector<uint32_t>> ReportedMoves(ProgramSession& program)
{
    std::vector<std::vector<uint32_t>> moves;
    for (const std::vector<uint8_t>& pack : program.Packs(4212))
        for (size_t at = 10; at + 24 <= pack.size(); at += 24)
        {
            std::vector<uint32_t> move;
            for (size_t w = 0; w < 6; ++w)
                move.push_back(uint32_t{pack[at + 4 * w]} | uint32_t{pack[at + 4 * w + 1]} << 8 |
                               uint32_t{pack[at + 4 * w + 2]} << 16 | uint32_t{pack[at + 4 * w + 3]} << 24);
            moves.push_back(move);
        }
    return moves;
}
}  // namespace clienttest
