#include "vantor/GfxTextDeviceBase.h"

#include <algorithm>

#include "quillet/Convert.h"
#include "vantor/Vantor.h"

namespace
{
// The 16 character colours of the "&1nn" codes. Colour 01 names keys in tooltips over the dark tooltip box: a light
// blue that reads on it.
constexpr D3DCOLOR kGfxCharColors[16] = {0xFFFFFFFF, 0xFF80E0FF, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00,
                                         0xFF00FFFF, 0xFFFF00FF, 0xFFFF8000, 0xFF808080, 0xFFC0C0C0, 0xFF800000,
                                         0xFF008000, 0xFF000080, 0xFFE7CD7E, 0xFF80FF80};

bool MarkupDigits(const char16_t* p, int count)
{
    for (int i = 0; i < count; ++i)
        if (p[i] < u'0' || p[i] > u'9') return false;
    return true;
}

int MarkupNumber(const char16_t* p, int count)
{
    int v = 0;
    for (int i = 0; i < count; ++i) v = v * 10 + (p[i] - u'0');
    return v;
}

// A wrapped Latin word of this many characters or more breaks where the line ends.
constexpr int kGfxWordWrapLimit = 40;

// Latin letters, digits and signs: the characters a word is made of (spaces and other
// scripts break anywhere).
bool IsWordCharacter(char16_t c)
{
    return c > u' ' && c < 0x7F;
}

// The word characters from `first` on, counted up to the limit.
int WordLength(const char16_t* text, int n, int first)
{
    int length = 0;
    while (first + length < n && length < kGfxWordWrapLimit && IsWordCharacter(text[first + length])) ++length;
    return length;
}
}  // namespace

D3DCOLOR Vantor_GetCharColorByIndex(int index)
{
    if (index < 0 || index > 15) return 0;
    return kGfxCharColors[index];
}

BOOL Vantor_ReadTextSpace(const char16_t* code, int* width, int* height, DWORD* gfxId)
{
    if (!code || code[0] != u'&' || code[1] != u'3') return FALSE;
    for (int i = 2; i < 12; ++i)
        if (code[i] < u'0' || code[i] > u'9') return FALSE;  // stops at the terminator
    if (width) *width = MarkupNumber(code + 2, 3);
    if (height) *height = MarkupNumber(code + 5, 3);
    if (gfxId) *gfxId = DWORD(MarkupNumber(code + 8, 4));
    return TRUE;
}

int CGfxTextDeviceBase::TextLength(const char16_t* text, int length) const
{
    if (!text || length < -1) return -1;
    return length == -1 ? static_cast<int>(quillet::WcsLen(text)) : length;
}

int CGfxTextDeviceBase::LineStep() const
{
    return (m_font ? m_font->GetFontHeight() : 0) + m_lineSpacing + m_attr.nLineGap;
}

int CGfxTextDeviceBase::LayoutItems(const char16_t* text, int n, int wrapWidth, uint32_t format,
                                    std::vector<Item>* items)
{
    items->clear();
    if (n <= 0) return 0;
    m_font->SetFontIndex(static_cast<int>(m_attr.dwFontIndex));
    const bool markup = (format & kGfxTextMarkup) || m_attr.bColorCtrl;
    const bool links = format & kGfxTextHyperlink;
    const bool spaces = format & kGfxTextSpace;
    const bool wrap = (format & kGfxTextWrap) && wrapWidth > 0;
    const bool oneLine = format & kGfxTextOneLine;
    const int fontHeight = m_font->GetFontHeight();
    const int step = LineStep();
    const int gap = m_attr.nCharGap;

    std::vector<D3DCOLOR>& colors = m_layoutColors;
    colors.assign(1, m_attr.dwColor);
    bool inLink = false;
    uint32_t linkId = 0;
    int linkFirst = 0, linkEnd = 0;
    int line = 0, pen = 0, lineFirst = 0;

    auto place = [&](Item item, int width, int height)
    {
        if (wrap && pen > 0 && pen + width > wrapWidth)
        {
            // A Latin word that began on this line after a space or another character moves
            // to the next line whole, as long as it is shorter than kGfxWordWrapLimit.
            size_t wordFirst = items->size();
            if (IsWordCharacter(item.ch))
                while (wordFirst > 0 && (*items)[wordFirst - 1].line == line &&
                       IsWordCharacter((*items)[wordFirst - 1].ch))
                    --wordFirst;
            const bool moveWord = wordFirst < items->size() && wordFirst > 0 && (*items)[wordFirst - 1].line == line &&
                                  WordLength(text, n, (*items)[wordFirst].index) < kGfxWordWrapLimit;
            ++line;
            pen = 0;
            lineFirst = moveWord ? (*items)[wordFirst].index : item.index;
            if (moveWord)
                for (size_t k = wordFirst; k < items->size(); ++k)
                {
                    Item& moved = (*items)[k];
                    moved.line = line;
                    moved.lineFirst = lineFirst;
                    moved.x = pen;
                    moved.y = line * step;
                    pen += moved.width + gap;
                }
        }
        item.line = line;
        item.lineFirst = lineFirst;
        item.x = pen;
        item.y = line * step;
        item.width = width;
        item.height = height;
        item.color = colors.back();
        item.inLink = inLink;
        item.link = linkId;
        item.linkFirst = linkFirst;
        item.linkEnd = linkEnd;
        items->push_back(item);
        pen += width + gap;
    };
    auto character = [&](int index, char16_t ch)
    {
        Item item;
        item.index = index;
        item.ch = ch;
        place(item, m_font->GetCxFont(ch, kGfxCharWidthGap), fontHeight);
    };

    for (int i = 0; i < n;)
    {
        const char16_t c = text[i];
        const int left = n - i - 1;  // characters after this one
        if (c == u'&' && left >= 1)
        {
            const char16_t k = text[i + 1];
            const char16_t* d = text + i + 2;
            if (markup && k == u'&')
            {
                character(i, u'&');
                i += 2;
                continue;
            }
            if (markup && (k == u'0' || k == u'1') && left >= 3 && MarkupDigits(d, 2))
            {
                if (k == u'1')
                {
                    const int nn = MarkupNumber(d, 2);
                    if (nn <= 15)
                        colors.push_back(Vantor_GetCharColorByIndex(nn));
                    else if (nn == 99 && colors.size() > 1)
                        colors.pop_back();
                }
                i += 4;
                continue;
            }
            if (markup && (k == u'2' || k == u'5') && left >= 10 && MarkupDigits(d, 9))
            {
                if (k == u'2')
                    colors.push_back(0xFF000000u | (uint32_t(MarkupNumber(d, 3) % 256) << 16) |
                                     (uint32_t(MarkupNumber(d + 3, 3) % 256) << 8) |
                                     uint32_t(MarkupNumber(d + 6, 3) % 256));
                i += 11;
                continue;
            }
            if (spaces && k == u'3' && left >= 11 && MarkupDigits(d, 10))
            {
                Item item;
                item.index = i;
                item.gfx = uint32_t(MarkupNumber(d + 6, 4));
                place(item, MarkupNumber(d, 3), MarkupNumber(d + 3, 3));
                i += 12;
                continue;
            }
            if (links && k == u'<' && left >= 5 && MarkupDigits(d, 4))
            {
                inLink = true;
                linkId = uint32_t(MarkupNumber(d, 4));
                linkFirst = i + 6;
                linkEnd = n;
                for (int j = linkFirst; j + 1 < n; ++j)
                    if (text[j] == u'&' && text[j + 1] == u'>')
                    {
                        linkEnd = j;
                        break;
                    }
                if (m_attr.pfnLinkColor && m_attr.pfnLinkColor(linkId))
                    colors.push_back(m_attr.pfnLinkColor(linkId));
                else if (m_attr.nHoverLink >= 0 && uint32_t(m_attr.nHoverLink) == linkId)
                    colors.push_back(m_attr.dwHoverLinkColor);
                else
                    colors.push_back(m_attr.dwLinkColor);
                i += 6;
                continue;
            }
            if (links && k == u'>')
            {
                if (inLink)
                {
                    inLink = false;
                    linkId = 0;
                    if (colors.size() > 1) colors.pop_back();
                }
                i += 2;
                continue;
            }
        }
        if (c == u'\n' && !oneLine)
        {
            ++line;
            pen = 0;
            lineFirst = i;
            ++i;
            continue;
        }
        if (c >= u' ') character(i, c);  // control characters have no glyph
        ++i;
    }
    return line + 1;
}

int CGfxTextDeviceBase::GetLines(const char16_t* text, int length, int width, DWORD* lines)
{
    return CalcAllInfo_Lines(text, length, 0, 0, width, lines, nullptr, nullptr);
}

int CGfxTextDeviceBase::CalcAllInfo_Lines(const char16_t* text, int length, int x, int y, int width, DWORD* lines,
                                          std::list<SGfxTextHyperlinkInfo>* links, std::list<SGfxTextSpaceInfo>* spaces,
                                          int* height, int* maxWidth)
{
    const int n = TextLength(text, length);
    if (n < 0 || !m_font || m_font->GetFontHeight() <= 0) return -1;
    std::vector<Item> items;
    const int count = LayoutItems(text, n, width, m_attr.dwFormat, &items);
    if (lines) *lines = DWORD(count);
    if (height) *height = count * LineStep();
    if (maxWidth)
    {
        int widest = 0;
        for (const Item& it : items) widest = std::max(widest, it.x + it.width);
        *maxWidth = widest;
    }
    const int fontHeight = m_font->GetFontHeight();
    for (size_t i = 0; i < items.size(); ++i)
    {
        const Item& it = items[i];
        if (spaces && it.ch == 0)
            spaces->push_back({x + it.x, y + it.y, x + it.x + it.width, y + it.y + it.height, it.gfx});
        if (!links || !it.inLink) continue;
        // A piece begins at the link's first unit or where a wrap moved it to a new line; its
        // text runs from the character after the "&<" code, or from the break, to the next
        // break or the "&>" code.
        const bool sameLink = i > 0 && items[i - 1].inLink && items[i - 1].linkFirst == it.linkFirst;
        if (!sameLink || items[i - 1].line != it.line)
        {
            const int first = sameLink ? it.lineFirst : it.linkFirst;
            int end = it.linkEnd;
            for (size_t j = i + 1; j < items.size() && items[j].inLink && items[j].linkFirst == it.linkFirst; ++j)
                if (items[j].line != it.line)
                {
                    end = items[j].lineFirst;
                    break;
                }
            links->push_back({x + it.x, y + it.y, x + it.x + it.width, y + it.y + fontHeight, it.link,
                              uint32_t(first & 0xFFFF) | (uint32_t((end - first) & 0xFFFF) << 16)});
        }
        else
            links->back().right = x + it.x + it.width;
    }
    return count;
}
