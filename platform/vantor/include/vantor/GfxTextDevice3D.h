#pragma once
// CGfxTextDevice3D: draws text of a CGfxFont on the screen with the drawing attributes of its
// attribute block, and keeps the glyph layouts of short texts it drew as cached nodes, so
// that a text drawn every frame is laid out once.
//
// Format word bits (the block's dwFormat):
//   0x2  one line: line breaks are not honoured (without it each "\n" starts a new line,
//        one font height plus the line spacing lower);
//   0x4  pixel aligned: the position is rounded to whole pixels.
// 6 is the usual screen format. The console style is link colour 0xFFFF0000, hovered link
// colour 0xFF0000FF and format 6.

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "d3d8/D3D8.h"
#include "vantor/GfxFont.h"
#include "win32/types.h"

inline constexpr uint32_t kGfxTextOneLine = 0x2;
inline constexpr uint32_t kGfxTextPixelAligned = 0x4;

struct SGfxTextAttri3D
{
    uint32_t dwFontIndex = 0;             // font of the font set
    D3DCOLOR dwColor = 0xFFFFFFFF;        // text colour
    D3DCOLOR dwShadowColor = 0xFF000000;  // drawn first, one pixel right and down, when bShadow
    int32_t bShadow = 0;
    float fScaleX = 1.0f;
    float fScaleY = 1.0f;
    uint32_t dwFormat = kGfxTextOneLine | kGfxTextPixelAligned;
    D3DCOLOR dwLinkColor = 0xFFFF0000;
    D3DCOLOR dwHoverLinkColor = 0xFF0000FF;
};

class CGfxTextDevice3D
{
public:
    CGfxTextDevice3D() = default;
    ~CGfxTextDevice3D() { Release(); }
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

    SGfxTextAttri3D* GetAttrib() { return &m_attr; }
    // Pixel height of the block's font (0 without one).
    int GetFontHeight();
    int GetLineSpacing() const { return m_lineSpacing; }
    void SetLineSpacing(int spacing) { m_lineSpacing = spacing; }

    int GetNumCacheNodes() const { return static_cast<int>(m_nodes.size()); }
    void DiscardCacheNodes();

    // Draws `count` characters (-1: up to the terminator) with the top-left corner of the
    // first line at (x, y) in screen pixels.
    HRESULT DrawTextTo2D(const char16_t* text, int count, float x, float y);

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

    IDirect3DDevice8* m_device = nullptr;
    CGfxFont* m_font = nullptr;
    int m_maxNodes = 0;
    int m_maxNodeChars = 0;
    int m_maxCacheChars = 0;
    int m_lineSpacing = 0;
    int m_cachedChars = 0;
    bool m_invalid = false;
    SGfxTextAttri3D m_attr;
    std::list<Node> m_nodes;  // least recently drawn first
};
