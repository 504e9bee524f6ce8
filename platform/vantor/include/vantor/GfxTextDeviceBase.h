#pragma once
// CGfxTextDeviceBase: the text attributes of a text device and the layout both of its drawing
// and its measuring use: markup codes, wrapping, character and line gaps.
//
// Format word bits (SGfxTextAttri3D::dwFormat):
//   0x002  one line: line breaks are not honoured (without it each "\n" starts a new line);
//   0x004  pixel aligned: the position is rounded to whole pixels;
//   0x008  wrap: lines break before a character that would pass the right edge of the
//          clip rectangle (or the width of a measuring call), and drawing is clipped to
//          the clip rectangle;
//   0x020  depth: glyphs are drawn at the block's depth (fDepth) instead of 0;
//   0x040  depth test: glyphs are tested against and written to the depth buffer;
//   0x080  markup: "&&" is one "&", "&0nn" and "&5nnnnnnnnn" are skipped, "&1nn" starts the
//          character colour nn (00-15, Vantor_GetCharColorByIndex) and "&199" ends the
//          colour last started, "&2rrrgggbbb" starts an RGB colour (each value modulo 256);
//          a non-zero bColorCtrl turns the same codes on;
//   0x100  hyperlinks: "&<nnnn" starts link nnnn, "&>" ends it; link text is drawn in the
//          link colour (the callback's answer, else the hovered colour for the hovered
//          link, else dwLinkColor) and underlined when bLinkUnderline is set;
//   0x200  spaces: "&3wwwhhhiiii" leaves a space w pixels wide (plus the character gap) for
//          picture iiii, h pixels high;
//   0x400  outline: the text is drawn over itself in the outline colour one pixel left,
//          right, up and down.
// The words in use: 4 and 6 (plain lines), 8 (wrapped in a rectangle, line counting), 0x66
// and 0x466 (name plates with depth, with an outline), 0x406 (outline without depth), 0x68
// and 0x268 (wrapped talk with depth, with pictures), 0x188 (wrapped with markup and
// links), 0x204 (pictures), 0x208 and 0x408 (wrapped with pictures, with an outline), 0x388
// and 0x38C (wrapped rich text).
//
// 6 is the usual screen format. The console style is link colour 0xFFFF0000, hovered link
// colour 0xFF0000FF and format 6 (the block's defaults).
//
// Codes are read left to right; an "&" that starts no code under the word's bits is an
// ordinary character. Lines are one font height plus the device's line spacing plus the
// block's line gap apart; each character advances its width (the font's advance less its one
// pixel of space, kGfxCharWidthGap) plus the character gap.

#include <cstdint>
#include <list>
#include <vector>

#include "d3d8/D3D8.h"
#include "vantor/GfxFont.h"
#include "win32/rect.h"
#include "win32/types.h"

inline constexpr uint32_t kGfxTextOneLine = 0x2;
inline constexpr uint32_t kGfxTextPixelAligned = 0x4;
inline constexpr uint32_t kGfxTextWrap = 0x8;
inline constexpr uint32_t kGfxTextDepth = 0x20;
inline constexpr uint32_t kGfxTextDepthTest = 0x40;
inline constexpr uint32_t kGfxTextMarkup = 0x80;
inline constexpr uint32_t kGfxTextHyperlink = 0x100;
inline constexpr uint32_t kGfxTextSpace = 0x200;
inline constexpr uint32_t kGfxTextOutline = 0x400;

// Answers the colour of a hyperlink id, 0 to keep the device's own.
using PFN_GFXTEXT_LINKCOLOR = D3DCOLOR (*)(uint32_t linkId);

struct SGfxTextAttri3D
{
    uint32_t dwFontIndex = 0;             // font of the font set
    D3DCOLOR dwColor = 0xFFFFFFFF;        // text colour
    D3DCOLOR dwShadowColor = 0xFF000000;  // drawn first, one pixel right and down, when bShadow
    int32_t bShadow = 0;
    float fScaleX = 1.0f;
    float fScaleY = 1.0f;
    uint32_t dwFormat = kGfxTextOneLine | kGfxTextPixelAligned;
    // The five hyperlink drawing values.
    D3DCOLOR dwLinkColor = 0xFFFF0000;
    D3DCOLOR dwHoverLinkColor = 0xFF0000FF;
    D3DCOLOR dwLinkUnderlineColor = 0;  // 0: the underline takes the link's colour
    int32_t bLinkUnderline = 1;
    int32_t nHoverLink = -1;  // id of the hovered link, negative for none
    PFN_GFXTEXT_LINKCOLOR pfnLinkColor = nullptr;
    D3DCOLOR dwOutlineColor = 0xFF000000;  // format bit 0x400
    D3DCOLOR dwBkColor = 0;                // background the caller fills; not drawn here
    float fDepth = 0.0f;                   // format bit 0x20
    int32_t nCharGap = 0;
    int32_t nLineGap = 0;
    RECT rcClip = {0, 0, 0, 0};  // screen pixels; empty: no clipping
    int32_t bColorCtrl = 0;      // colour codes on whatever the format word says
    // Characters [nSelStart, nSelEnd) of a drawn text take dwSelColor.
    int32_t nSelStart = -1;
    int32_t nSelEnd = -1;
    D3DCOLOR dwSelColor = 0xFFFFFFFF;
};

// A piece of a hyperlink on one line, relative to the text origin; dwRange holds the index
// of the link's "&<" in its low 16 bits and the characters through its "&>" in the high 16
// bits (the whole link for every piece of it).
struct SGfxTextHyperlinkInfo
{
    int32_t left, top, right, bottom;
    uint32_t dwLinkID;
    uint32_t dwRange;
};

// An "&3" space, relative to the text origin: its width and height and its picture id.
struct SGfxTextSpaceInfo
{
    int32_t left, top, right, bottom;
    uint32_t dwGfxID;
};

class CGfxTextDeviceBase
{
public:
    CGfxTextDeviceBase() = default;
    virtual ~CGfxTextDeviceBase() = default;
    CGfxTextDeviceBase(const CGfxTextDeviceBase&) = delete;
    CGfxTextDeviceBase& operator=(const CGfxTextDeviceBase&) = delete;

    SGfxTextAttri3D* GetAttrib() { return &m_attr; }
    int GetLineSpacing() const { return m_lineSpacing; }
    CGfxFont* GetFont() const { return m_font; }
    void SetLineSpacing(int spacing) { m_lineSpacing = spacing; }

    // Lines the text takes wrapped at `width` pixels with the block's gaps and format
    // (`length` -1: up to the terminator). The count, also in *lines; negative for a null
    // text, a length below -1 or no font.
    int GetLines(const char16_t* text, int length, int width, DWORD* lines);
    // The same count, and every hyperlink piece and space of the text with its rectangle
    // placed from (x, y). `height` receives the lines' total height, `maxWidth` the widest
    // line. Any out pointer may be null.
    int CalcAllInfo_Lines(const char16_t* text, int length, int x, int y, int width, DWORD* lines,
                          std::list<SGfxTextHyperlinkInfo>* links, std::list<SGfxTextSpaceInfo>* spaces,
                          int* height = nullptr, int* maxWidth = nullptr);

protected:
    // One laid-out unit: a character, or a space of an "&3" code (ch 0).
    struct Item
    {
        int index = 0;  // first character of the unit in the text
        char16_t ch = 0;
        int line = 0;
        int x = 0, y = 0;  // from the text origin, y the line's top
        int width = 0, height = 0;
        D3DCOLOR color = 0;
        uint32_t link = 0;  // link id, 0 outside links
        bool inLink = false;
        int linkFirst = 0, linkEnd = 0;  // the link's text: after its "&<" code up to its "&>"
        int lineFirst = 0;               // where the unit's line broke off the one before
        uint32_t gfx = 0;
    };
    // Lays `n` characters out with the block's attributes, wrapping at `wrapWidth` when the
    // format asks for it and it is above 0. The number of lines (0 for no text).
    int LayoutItems(const char16_t* text, int n, int wrapWidth, uint32_t format, std::vector<Item>* items);
    // Pixel distance between line tops.
    int LineStep() const;
    int TextLength(const char16_t* text, int length) const;

    CGfxFont* m_font = nullptr;
    int m_lineSpacing = 0;
    SGfxTextAttri3D m_attr;
    // LayoutItems' colour stack, kept so that a layout allocates nothing once it has grown.
    std::vector<D3DCOLOR> m_layoutColors;
};
