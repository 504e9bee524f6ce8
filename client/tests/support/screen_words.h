#pragma once
// Words on the program's window, read as a person reads them: a text laid out in the program's own font (the kit's
// first font, the one the UI draws with) and looked for in a picture by the shapes of its letters, in whatever colour
// they are drawn. A box of light pixels is not yet a word; this finds the word itself.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "datakit/client/ClientKit.h"
#include "datakit/client/ClientKitTexts.h"
#include "testing/x_screen.h"
#include "vantor/GfxFont.h"
#include "win32/types.h"

namespace clienttest
{
// A text's letters at one spacing: the pixels the glyphs cover whole and those they leave clear, from the line's top
// left corner.
struct SWordsShape
{
    std::vector<POINT> ink, clear;
    // A few ink pixels across the line, each beside a clear one: where these do not stand out, no word stands.
    std::vector<std::pair<POINT, POINT>> probes;
    LONG width = 0, height = 0;
};

inline SWordsShape WordsShape(CGfxFont& font, const std::u16string& text, int gap)
{
    SWordsShape shape;
    std::vector<std::pair<POINT, uint8_t>> cover;
    int pen = 0;
    for (const char16_t c : text)
    {
        SGfxGlyph g;
        if (!font.GetGlyphW(c, &g)) continue;
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x)
                cover.push_back({POINT{pen + g.left + x, g.top + y}, g.coverage[static_cast<size_t>(y) * g.width + x]});
        shape.height = std::max<LONG>(shape.height, g.top + g.height);
        pen += g.advance + gap;
    }
    shape.width = pen;
    // Every pixel of the line's box that no glyph touches is clear; full cover is ink.
    std::vector<uint8_t> most(static_cast<size_t>(std::max<LONG>(shape.width, 1) * std::max<LONG>(shape.height, 1)));
    for (const auto& [at, c] : cover)
        if (at.x >= 0 && at.y >= 0 && at.x < shape.width && at.y < shape.height)
        {
            uint8_t& cell = most[static_cast<size_t>(at.y * shape.width + at.x)];
            cell = std::max<uint8_t>(cell, std::max<uint8_t>(c, 1));
        }
    const auto at = [&](LONG x, LONG y)
    {
        return x < 0 || y < 0 || x >= shape.width || y >= shape.height ? uint8_t{1}
                                                                       : most[static_cast<size_t>(y * shape.width + x)];
    };
    for (LONG y = 0; y < shape.height; ++y)
        for (LONG x = 0; x < shape.width; ++x)
        {
            const uint8_t c = at(x, y);
            if (c >= 250)
                shape.ink.push_back(POINT{x, y});
            else if (c == 0)
                shape.clear.push_back(POINT{x, y});
        }
    constexpr size_t kProbes = 12;
    const size_t step = std::max<size_t>(shape.ink.size() / kProbes, 1);
    for (size_t i = 0; i < shape.ink.size() && shape.probes.size() < kProbes; i += step)
    {
        const POINT p = shape.ink[i];
        for (const POINT d : {POINT{-1, 0}, POINT{1, 0}, POINT{0, -1}, POINT{0, 1}})
            if (at(p.x + d.x, p.y + d.y) == 0)
            {
                shape.probes.push_back({p, POINT{p.x + d.x, p.y + d.y}});
                break;
            }
    }
    return shape;
}

inline bool WordsColourNear(uint32_t a, uint32_t b, int within)
{
    for (int shift : {16, 8, 0})
        if (std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)) > within) return false;
    return true;
}

// Whether the shape stands with its top left corner at `at`: every ink pixel one colour, and nearly every clear
// pixel of the line's box another (a letter's shadow or the ground behind it).
inline bool WordsShapeAt(const kvtest::XwdImage& shot, const SWordsShape& shape, POINT at)
{
    if (shape.ink.empty() || at.x < 0 || at.y < 0 || at.x + shape.width > static_cast<LONG>(shot.width) ||
        at.y + shape.height > static_cast<LONG>(shot.height))
        return false;
    const auto pixel = [&](POINT p)
    { return shot.At(static_cast<uint32_t>(at.x + p.x), static_cast<uint32_t>(at.y + p.y)); };
    const uint32_t ink = pixel(shape.ink[0]);
    for (const auto& [on, off] : shape.probes)
        if (!WordsColourNear(pixel(on), ink, 24) || WordsColourNear(pixel(off), ink, 20)) return false;
    for (const POINT& p : shape.ink)
        if (!WordsColourNear(pixel(p), ink, 24)) return false;
    size_t alike = 0;
    for (const POINT& p : shape.clear)
        if (WordsColourNear(pixel(p), ink, 20)) ++alike;
    return alike * 10 <= shape.clear.size();
}

// Text `id` of the kit's text table, the words a window shows for it; empty when the kit has no such text or it is
// not plain ASCII (the kit's English).
inline std::u16string KitWords(uint32_t id)
{
    const std::string table = std::string("\n") + datakit::ClientKitTextTable();
    const size_t at = table.find("\n" + std::to_string(id) + "\t");
    if (at == std::string::npos) return {};
    const size_t from = table.find('\t', at + 1) + 1;
    const std::string_view text = std::string_view(table).substr(from, table.find('\n', from) - from);
    std::u16string words;
    for (const char c : text)
    {
        if (static_cast<unsigned char>(c) >= 0x80) return {};
        words.push_back(static_cast<char16_t>(c));
    }
    return words;
}

// Whether `text` shows in the program's font anywhere inside `box` of the window's picture (at the spacings the UI
// draws with).
inline bool WordsIn(const kvtest::XwdImage& shot, RECT box, const std::u16string& text)
{
    static CGfxFont font;
    static const bool built = []
    {
        const std::string region = datakit::ClientFixtureFolder() + "/Region/CHINESEPRC/";
        const char* const names[1] = {"18Point_01.fnt"};
        return font.Build(region.c_str(), names, 1, 0, nullptr) == 1;
    }();
    if (!built || text.empty()) return false;
    static std::map<std::pair<std::u16string, int>, SWordsShape> shapes;
    for (const int gap : {0, 1})
    {
        auto known = shapes.find({text, gap});
        if (known == shapes.end()) known = shapes.emplace(std::pair{text, gap}, WordsShape(font, text, gap)).first;
        const SWordsShape& shape = known->second;
        for (LONG y = std::max<LONG>(box.top, 0); y + shape.height <= box.bottom; ++y)
            for (LONG x = std::max<LONG>(box.left, 0); x + shape.width <= box.right; ++x)
                if (WordsShapeAt(shot, shape, POINT{x, y})) return true;
    }
    return false;
}
}  // namespace clienttest
