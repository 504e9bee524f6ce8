#pragma once
// CGfxFont: a set of fonts (a face file at a pixel height each) whose glyphs FreeType
// rasterises; drawn glyphs are packed into a texture per font and device.
//
// Font description files (".fnt", the names Build receives) are ini text:
//   [Font]
//   Face=<path of a TrueType or TrueType-collection file>   (default: the configured face)
//   Height=<pixel height>
// A description file that is missing describes the configured face at the height of the
// leading digits of its name ("18Point_01.fnt": 18 pixels). A face file that cannot be
// opened fails the font with an error text (GetLastError).
//
// Text is UTF-16 or GBK (narrow texts of the system). Glyphs of characters the face lacks
// are its missing-glyph box.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "d3d8/D3D8.h"
#include "win32/types.h"

// One rasterised glyph: 8-bit coverage rows, top row first.
struct SGfxGlyph
{
    int width = 0;
    int height = 0;
    int left = 0;     // pixels from the pen to the bitmap's left edge
    int top = 0;      // pixels from the cell's top to the bitmap's top edge
    int advance = 0;  // pen movement in pixels
    std::vector<uint8_t> coverage;
};

// A glyph of a laid-out line: its pixel rectangle from the line's top-left corner and its
// place in the font's glyph texture.
struct SGfxGlyphQuad
{
    float x0, y0, x1, y1;
    float u0, v0, u1, v1;
};

// A vertex of a drawn glyph: screen position, colour and place in the glyph texture.
struct SGfxTextVertex
{
    float x, y, z, rhw;
    D3DCOLOR color;
    float u, v;
};

// Takes glyph triangles in place of the font's own draw, to draw them later in order with
// other 2D work through DrawGlyphVertices.
class IGfxGlyphSink
{
public:
    // True when taken. False: the font draws them now, and the sink has drawn what it held.
    virtual bool TakeGlyphs(IDirect3DDevice8* device, IDirect3DTexture8* texture, const SGfxTextVertex* vertices,
                            size_t count) = 0;
    // Draws what it holds now: glyph texture cells are about to be dropped.
    virtual void FlushGlyphs() = 0;

protected:
    ~IGfxGlyphSink() = default;
};

// A glyph's advance holds one pixel of space after the glyph; in a line of text that pixel gives
// way to the line's own character gap.
inline constexpr int kGfxCharWidthGap = -1;

class CGfxFont
{
public:
    CGfxFont();
    ~CGfxFont();
    CGfxFont(const CGfxFont&) = delete;
    CGfxFont& operator=(const CGfxFont&) = delete;

    // Describes `count` fonts from the description files in `folder`; fonts whose flag is
    // non-zero (all when flags is null) are loaded at once. 1 on success, 0 when a font
    // that was to be loaded failed (the others stay usable).
    int Build(const char* folder, const char* const* names, int count, int reserved, const int* flags);
    // Adds one font (face file, pixel height) and makes it current. S_OK, or E_FAIL with
    // GetLastError's text.
    HRESULT CreateFromFile(const char* face, int pixelHeight);
    BOOL LoadFont(int index);
    void UnloadFont(int index);
    void Release();

    int GetFontCount() const;
    int GetFontIndex() const { return m_current; }
    void SetFontIndex(int index);
    // Pixel height of the current font (0 when it is not loaded).
    int GetFontHeight() const;
    // Rows from a glyph's cell top to the lowest row the current font's letters reach: its
    // ascender and descender, often more than its height (0 when it is not loaded).
    int GetCellHeight() const;
    // Advance of a character in the current font plus `gap`. Laid out in a line of text (by the
    // text device, and as the interface measures it), a character is GetCxFont(ch,
    // kGfxCharWidthGap) wide, the line's character gap following it.
    int GetCxFont(char16_t ch, int gap);
    // Width of a line of text in the current font.
    int GetTextCxW(const char16_t* text, int count);

    bool GetGlyphW(char16_t ch, SGfxGlyph* glyph);
    // The first character of a GBK text (one or two bytes).
    bool GetGlyphA(const char* gbk, SGfxGlyph* glyph);

    // Draws a line of text (count -1: up to the terminator) with its top-left corner at
    // (x, y) in screen pixels, through pre-transformed quads and alpha blending. The
    // device's states are saved and restored around it.
    HRESULT DrawTextW(IDirect3DDevice8* device, const char16_t* text, int count, float x, float y, D3DCOLOR color);
    HRESULT DrawTextA(IDirect3DDevice8* device, const char* gbk, int count, float x, float y, D3DCOLOR color);

    // The two halves of DrawTextW. LayoutTextW lays a line of the current font out, each
    // character its advance plus `gap` after the one before, and puts its glyphs into the font's
    // glyph texture for the device; `width` (optional) receives the pen advance. The quads hold
    // while GetTextureGeneration answers the same value.
    HRESULT LayoutTextW(IDirect3DDevice8* device, const char16_t* text, int count, std::vector<SGfxGlyphQuad>* quads,
                        int* width, int gap = 0);
    // Changes whenever glyphs of the current font leave its texture (0 without a font).
    uint32_t GetTextureGeneration() const;
    // Bytes of the glyph textures the fonts hold now (A8R8G8B8, one level each).
    uint32_t GetTextureBytes() const;
    // Draws quads of the current font laid out for this device with the line's top-left
    // corner at (x, y), scaled by (sx, sy), in one colour; the states are saved and restored.
    HRESULT DrawGlyphQuads(IDirect3DDevice8* device, const SGfxGlyphQuad* quads, size_t count, float x, float y,
                           float sx, float sy, D3DCOLOR color);

    // One quad per character (an empty one, x0 == x1, for a character without pixels),
    // each from a pen at 0 on the line's top, packed into the glyph texture for the device.
    HRESULT LayoutGlyphsW(IDirect3DDevice8* device, const char16_t* chars, int count,
                          std::vector<SGfxGlyphQuad>* quads);
    // Quads each in its own colour, at depth z, tested against and written to the depth
    // buffer when depthTest is set; otherwise as DrawGlyphQuads.
    HRESULT DrawColoredGlyphQuads(IDirect3DDevice8* device, const SGfxGlyphQuad* quads, const D3DCOLOR* colors,
                                  size_t count, float x, float y, float sx, float sy, float z, BOOL depthTest);

    // Glyphs drawn without the depth test go to the sink while one is set (null: drawn at once).
    void SetGlyphSink(IGfxGlyphSink* sink) { m_sink = sink; }
    IGfxGlyphSink* GetGlyphSink() const { return m_sink; }
    // Lets the sink draw what it holds (before anything is drawn beside the glyphs).
    void FlushGlyphSink();
    // Draws glyph triangles (count vertices) of a glyph texture with the text states; the
    // states are saved and restored.
    HRESULT DrawGlyphVertices(IDirect3DDevice8* device, IDirect3DTexture8* texture, const SGfxTextVertex* vertices,
                              size_t count);

    const char* GetLastError() const { return m_error.c_str(); }

private:
    struct Font;
    using TextVertex = SGfxTextVertex;
    std::vector<std::unique_ptr<Font>> m_fonts;
    int m_current = 0;
    std::string m_error;
    // Kept between draws so that a drawn line allocates nothing once they have grown.
    std::vector<SGfxGlyphQuad> m_lineScratch;
    std::vector<TextVertex> m_vertexScratch;
    std::vector<D3DCOLOR> m_colorScratch;
    IGfxGlyphSink* m_sink = nullptr;
    Font* Current();
};
