#pragma once
// The item, trade and shop windows as the program tests find them on the screen: where the kit
// lays them out and where the program places them, and what shows that they are open.

#include <cstdio>
#include <string>

#include "client/tests/support/program_session.h"

namespace clienttest
{
// Writes a window dump as a binary PPM file (for a look at a failing step).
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
// The grocer's figure, behind the monster on the left, above the name plates' row.
inline POINT GrocerFigure(const kvtest::XwdImage& shot)
{
    return WhiteFigureIn(shot, RECT{60, 230, 200, 300}, 100);
}
}  // namespace clienttest
