// The CJK face through FreeType, drawn into memory surfaces.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <mutex>
#include <string>

#include "WindowState.h"
#include "win32dlg/Dc.h"

namespace
{
constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr int kFontPixels = 12;

struct DialogFace
{
    std::string path = kDefaultFontPath;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    bool tried = false;

    void Release()
    {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
        face = nullptr;
        library = nullptr;
        tried = false;
    }
    // The face, loaded on first use; null (reported once) when the file does not load.
    FT_Face Get()
    {
        if (tried) return face;
        tried = true;
        if (FT_Init_FreeType(&library) != 0)
        {
            library = nullptr;
            std::fprintf(stderr, "win32dlg: FreeType does not start; no text is drawn\n");
            return nullptr;
        }
        if (FT_New_Face(library, path.c_str(), 0, &face) != 0)
        {
            face = nullptr;
            std::fprintf(stderr, "win32dlg: cannot load the font \"%s\"; no text is drawn\n", path.c_str());
            return nullptr;
        }
        FT_Set_Pixel_Sizes(face, 0, kFontPixels);
        return face;
    }
};

std::mutex g_faceLock;
DialogFace& Face()
{
    static DialogFace face;
    return face;
}

char32_t NextCodePoint(const std::u16string& text, size_t& i)
{
    const char16_t u = text[i++];
    if (u >= 0xD800 && u <= 0xDBFF && i < text.size() && text[i] >= 0xDC00 && text[i] <= 0xDFFF)
        return 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (text[i++] - 0xDC00);
    return u;
}
}  // namespace

namespace plat
{
void SetDialogFontPath(const char* path)
{
    std::lock_guard<std::mutex> guard(g_faceLock);
    DialogFace& f = Face();
    f.Release();
    f.path = path && *path ? path : kDefaultFontPath;
}
}  // namespace plat

namespace win32dlg
{
int LineHeight()
{
    std::lock_guard<std::mutex> guard(g_faceLock);
    FT_Face face = Face().Get();
    return face ? static_cast<int>(face->size->metrics.height >> 6) : 0;
}

int Ascent()
{
    std::lock_guard<std::mutex> guard(g_faceLock);
    FT_Face face = Face().Get();
    return face ? static_cast<int>(face->size->metrics.ascender >> 6) : 0;
}

int DrawGlyphs(Surface* surface, const RECT& clip, int x, int y, const std::u16string& text, uint32_t color, bool& ok)
{
    std::lock_guard<std::mutex> guard(g_faceLock);
    FT_Face face = Face().Get();
    ok = face != nullptr;
    if (!face) return 0;
    const int baseline = y + static_cast<int>(face->size->metrics.ascender >> 6);
    const int r = static_cast<int>((color >> 16) & 0xFF), g = static_cast<int>((color >> 8) & 0xFF),
              b = static_cast<int>(color & 0xFF);
    int pen = 0;
    for (size_t i = 0; i < text.size();)
    {
        const char32_t cp = NextCodePoint(text, i);
        if (FT_Load_Char(face, cp, surface ? FT_LOAD_RENDER : FT_LOAD_DEFAULT) != 0) continue;
        const FT_GlyphSlot slot = face->glyph;
        if (surface && slot->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY)
        {
            const FT_Bitmap& bm = slot->bitmap;
            const int left = x + pen + slot->bitmap_left;
            const int top = baseline - slot->bitmap_top;
            for (unsigned row = 0; row < bm.rows; ++row)
            {
                const int py = top + static_cast<int>(row);
                if (py < clip.top || py >= clip.bottom || py < 0 || py >= surface->height) continue;
                const unsigned char* src = bm.buffer + static_cast<ptrdiff_t>(row) * bm.pitch;
                for (unsigned col = 0; col < bm.width; ++col)
                {
                    const int px = left + static_cast<int>(col);
                    const int a = src[col];
                    if (a == 0 || px < clip.left || px >= clip.right || px < 0 || px >= surface->width) continue;
                    uint32_t& dst = surface->pixels[static_cast<size_t>(py) * static_cast<size_t>(surface->width) +
                                                    static_cast<size_t>(px)];
                    const int dr = static_cast<int>((dst >> 16) & 0xFF), dg = static_cast<int>((dst >> 8) & 0xFF),
                              db = static_cast<int>(dst & 0xFF);
                    const uint32_t nr = static_cast<uint32_t>(dr + (r - dr) * a / 255);
                    const uint32_t ng = static_cast<uint32_t>(dg + (g - dg) * a / 255);
                    const uint32_t nb = static_cast<uint32_t>(db + (b - db) * a / 255);
                    dst = (nr << 16) | (ng << 8) | nb;
                }
            }
        }
        pen += static_cast<int>(slot->advance.x >> 6);
    }
    return pen;
}
}  // namespace win32dlg
