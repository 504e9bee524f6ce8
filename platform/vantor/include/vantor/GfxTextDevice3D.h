#pragma once
// CGfxTextDevice3D: draws text of a CGfxFont on the screen with the drawing attributes of its
// attribute block, and keeps the glyph layouts of short texts it drew as cached nodes, so
// that a text drawn every frame is laid out once.
//
// The attribute block, its format word and the markup it reads are CGfxTextDeviceBase's.
// Plain texts (no markup, gaps, selection, outline, depth or clipping asked for) go through
// the node cache; the others are laid out at each draw.
//
// Inner buffers: off-screen text buffers by index (0-255), which text is rasterised into
// and which are drawn to the screen as one quad.

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "d3d8/D3D8.h"
#include "vantor/GfxFont.h"
#include "vantor/GfxTextDeviceBase.h"
#include "vantor/GfxTextInnerBuf.h"
#include "win32/types.h"

class CGfxTextDevice3D : public CGfxTextDeviceBase
{
public:
    CGfxTextDevice3D() = default;
    ~CGfxTextDevice3D() override { Release(); }
    CGfxTextDevice3D(const CGfxTextDevice3D&) = delete;
    CGfxTextDevice3D& operator=(const CGfxTextDevice3D&) = delete;

    // Draws with the font (not owned) on the device. The cache keeps at most `maxNodes`
    // nodes holding at most `maxCacheChars` characters in all; texts longer than
    // `maxNodeChars` are drawn without one. `lineSpacing`: pixels between lines.
    // E_INVALIDARG for a missing device or font or a negative value.
    HRESULT Create(IDirect3DDevice8* device, CGfxFont* font, int maxNodes, int lineSpacing, int maxNodeChars,
                   int maxCacheChars);
    void Release();
    // Device reset: Invalidate drops the nodes and refuses drawing until Restore.
    HRESULT Invalidate();
    HRESULT Restore();

    // Pixel height of the block's font (0 without one).
    int GetFontHeight();

    int GetNumCacheNodes() const { return static_cast<int>(m_nodes.size()); }
    // Bytes of the textures text is drawn from: the font's glyph textures and the inner
    // buffers' surfaces (A8R8G8B8).
    uint32_t GetTextureCacheSize() const;
    void DiscardCacheNodes();

    // Draws `count` characters (-1: up to the terminator) with the top-left corner of the
    // first line at (x, y) in screen pixels.
    // Negative for a null text, a count below -1 or no device or font.
    HRESULT DrawTextTo2D(const char16_t* text, int count, float x, float y);
    // The same with a clip rectangle (null: the block's, when the format wraps), a format
    // word and scales in place of the block's, for this call only.
    HRESULT DrawTextTo2D(const char16_t* text, int count, float x, float y, const RECT* clip, DWORD format,
                         float scaleX, float scaleY);

    // Inner buffers. CreateInnerBuf replaces the buffer of the index; the two reserved
    // arguments are 0; only A8R8G8B8 is made.
    HRESULT CreateInnerBuf(int index, UINT width, UINT height, DWORD reserved1, DWORD reserved2, D3DFORMAT format,
                           D3DPOOL pool);
    // Rasterises the text into the buffer with the block's attributes and the format word,
    // its top-left at the clip rectangle's top-left moved by (x, y), wrapped and clipped to
    // the rectangle (null: the whole buffer). Scales do not apply.
    HRESULT DrawTextToInnerBuf(int index, const char16_t* text, int count, int x, int y, const RECT* clip, DWORD format,
                               DWORD reserved);
    HRESULT DrawInnerBufTo2D(int index, float x, float y, float scaleX, float scaleY);
    HRESULT ReleaseInnerBuf(int index);
    int GetInnerBufCount() const { return static_cast<int>(m_innerBufs.size()); }
    // The buffer object of the index, null when there is none.
    CGfxTextInnerBuf* GetInnerBuf(int index);

    static constexpr int kMaxInnerBufs = 256;

private:
    struct Node
    {
        uint32_t font = 0;
        uint32_t generation = 0;
        std::u16string text;
        std::vector<SGfxGlyphQuad> quads;
    };
    const Node* Layout(const char16_t* text, int count, Node* scratch, HRESULT* hr);
    HRESULT DrawLine(const char16_t* text, int count, float x, float y);
    bool IsPlain(uint32_t format, const RECT* clip) const;
    HRESULT DrawLaidOut(const char16_t* text, int count, float x, float y, const RECT* clip, uint32_t format, float sx,
                        float sy);

    IDirect3DDevice8* m_device = nullptr;
    int m_maxNodes = 0;
    int m_maxNodeChars = 0;
    int m_maxCacheChars = 0;
    int m_cachedChars = 0;
    bool m_invalid = false;
    std::list<Node> m_nodes;  // least recently drawn first
    // DrawLaidOut's buffers, kept between draws so that a drawn text allocates nothing once
    // they have grown.
    struct DrawScratch
    {
        std::vector<Item> items;
        std::u16string chars;
        std::vector<SGfxGlyphQuad> glyphs, quads;
        std::vector<D3DCOLOR> colors, lineColors;
        std::vector<RECT> lines;
    };
    DrawScratch m_draw;
    std::vector<std::unique_ptr<CGfxTextInnerBuf>> m_innerBufs;
};
