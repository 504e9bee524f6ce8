// The driver's text services: measuring and drawing on either text path.

#include <algorithm>
#include <cstring>

#include "system/config/SystemConfig.h"
#include "ui/render/FontRender.h"
#include "ui/render/UIDriver_DX8.h"
#include "vantor/GfxFont.h"
#include "vantor/GfxTextDevice3D.h"

namespace
{
// The text device path draws text this many rows below the place it is given.
constexpr int kDriverTextDrop = 2;

bool DriverDigits(const char16_t* t, int from, int count)
{
    for (int i = 0; i < from + count; ++i)
        if (t[i] == 0) return false;
    for (int i = from; i < from + count; ++i)
        if (t[i] < u'0' || t[i] > u'9') return false;
    return true;
}

int DriverTextLength(const char16_t* t)
{
    int n = 0;
    while (t[n]) ++n;
    return n;
}

// A character's width on the font object, as GetFontWidth gives it without renderers: the width
// the text device lays it out at.
int FontObjectWidth(CGfxFont& font, char16_t ch)
{
    return font.GetCxFont(ch, kGfxCharWidthGap);
}

// The width sum with one trailing gap dropped.
int DropTrailingGap(int sum, int gap)
{
    return sum < gap ? sum : sum - gap;
}

CTextRenderAttrib DefaultDriverTextAttrib()
{
    CTextRenderAttrib a;
    a.m_dwFlags = kTextMarkup;
    a.m_nLineSpacing = 2;
    return a;
}
}  // namespace

int CUIDriver::CurFontIndex() const
{
    return m_pTextAttrib ? static_cast<int>(m_pTextAttrib->dwFontIndex) : m_nFontIndex;
}

void CUIDriver::SetCurFontIndex(int index)
{
    m_nFontIndex = index;
    if (m_pTextAttrib) m_pTextAttrib->dwFontIndex = static_cast<uint32_t>(index);
}

int CUIDriver::GetFontType() const
{
    return m_pFont ? m_pFont->GetFontIndex() : 0;
}

void CUIDriver::SetFontType(int type)
{
    if (type >= 0 && type <= 3 && m_pFont) m_pFont->SetFontIndex(type);
    SetCurFontIndex(type);
}

void CUIDriver::EnableTrueTypeFont(int on)
{
    if (g_CfgMirvane.m_Graphic.r_UseTrueTypeFont) m_bTrueTypeFont = on ? 1 : 0;
}

void CUIDriver::FrameMoveFont()
{
    for (CFontRender* font : m_pFontRender)
        if (font) font->FrameMove();
}

void CUIDriver::BeginBatchRenderFont(CTextRenderAttrib* attrib)
{
    if (m_bBatch) EndBatch();
    for (CFontRender* font : m_pFontRender)
        if (font) font->BeginBatchRender(attrib);
}

int CUIDriver::EndBatchRenderFont()
{
    if (m_bBatch) EndBatch();
    int result = 0;
    for (CFontRender* font : m_pFontRender)
        if (font) result = font->EndBatchRender();
    return result;
}

// --- measuring ---

int CUIDriver::GetFontWidth(char16_t ch)
{
    if (m_bTrueTypeFont)
        if (CFontRender* font = CurFontRender())
        {
            const char16_t one[2] = {ch, 0};
            SIZE size{};
            if (font->GetTextExtentPointA(one, 1, 1, &size)) return size.cx;
        }
    return m_pFont ? FontObjectWidth(*m_pFont, ch) : 0;
}

int CUIDriver::GetFontHeight(char16_t ch)
{
    if (m_bTrueTypeFont)
        if (CFontRender* font = CurFontRender())
        {
            const char16_t one[2] = {ch, 0};
            SIZE size{};
            if (font->GetTextExtentPointA(one, 1, 1, &size)) return size.cy;
        }
    return m_pFont ? m_pFont->GetFontHeight() : 0;
}

int CUIDriver::TextBoxHeight()
{
    return std::max(16, GetFontHeight() + 4);
}

int CUIDriver::GetFontHeight()
{
    if (m_bTrueTypeFont)
        if (CFontRender* font = CurFontRender()) return font->GetLineHeight();
    return m_pFont ? m_pFont->GetFontHeight() : 0;
}

int CUIDriver::GetTextRowsBelow()
{
    if (m_bTrueTypeFont || !m_pFont) return 0;
    // A shadow lies a row lower still.
    return std::max(0, kDriverTextDrop + 1 + m_pFont->GetCellHeight() - m_pFont->GetFontHeight());
}

int CUIDriver::GetCtrlCharLeng(const char16_t* text, int& length, char16_t before)
{
    length = 0;
    if (!text || text[0] != u'&' || text[1] == 0) return 0;
    if (text[1] == u'&')
        length = 1;
    else if (before != u'&' && text[1] == u'2')
        length = DriverDigits(text, 2, 9) ? 11 : 0;
    else if (before != u'&' && text[1] >= u'0' && text[1] <= u'9')
        length = DriverDigits(text, 2, 2) ? 4 : 0;
    return length;
}

int CUIDriver::GetCtrlCharPos(const char16_t* text, int& length)
{
    if (!text || length < 3)
    {
        length = 0;
        return -1;
    }
    const int n = length;
    int found = -1, size = 0;
    for (int i = 0; i + 1 < n && text[i] && text[i + 1]; ++i)
    {
        if (text[i] != u'&') continue;
        const char16_t before = i > 0 ? text[i - 1] : 0;
        if (text[i + 1] == u'1' && i + 4 <= n && DriverDigits(text + i, 2, 2))
        {
            // "&199" ends the colour: it cancels the one found before.
            const bool end = text[i + 2] == u'9' && text[i + 3] == u'9';
            found = end ? -1 : i;
            size = end ? 0 : 4;
            i += 3;
        }
        else if (text[i + 1] == u'2' && before != u'&' && i + 11 <= n && DriverDigits(text + i, 2, 9))
        {
            found = i;
            size = 11;
            i += 10;
        }
    }
    length = size;
    return found;
}

int CUIDriver::GetStringWidth(const char16_t* text, int gap, int skipControls)
{
    if (!text || !text[0]) return 0;
    if (m_bTrueTypeFont)
        if (CFontRender* font = CurFontRender())
        {
            SIZE size{};
            if (font->GetTextExtentPointA(text, -1, skipControls == 0, &size)) return size.cx;
        }
    if (!m_pFont) return 0;
    int sum = 0;
    for (int i = 0; text[i];)
    {
        int length = 0;
        if (skipControls && GetCtrlCharLeng(text + i, length, i > 0 ? text[i - 1] : 0) > 0)
        {
            i += length;
            continue;
        }
        sum += FontObjectWidth(*m_pFont, text[i]) + gap;
        ++i;
    }
    return DropTrailingGap(sum, gap);
}

int CUIDriver::GetStringWidth(const char16_t* text, int length, int gap, int skipControls, int textSpaces,
                              int hyperlinks)
{
    if (!text || !text[0] || length == 0) return 0;
    if (m_bTrueTypeFont)
        if (CFontRender* font = CurFontRender())
        {
            SIZE size{};
            if (font->GetTextExtentPointA(text, -1, 0, &size)) return size.cx;
        }
    if (!m_pFont) return 0;
    const int n = length < 0 ? DriverTextLength(text) : length;
    int sum = 0;
    for (int i = 0; i < n && text[i];)
    {
        const char16_t before = i > 0 ? text[i - 1] : 0;
        if (text[i] == u'&' && i + 1 < n)
        {
            if (textSpaces && text[i + 1] == u'3' && before != u'&' && i + 12 <= n && DriverDigits(text + i, 2, 10))
            {
                sum += (text[i + 2] - u'0') * 100 + (text[i + 3] - u'0') * 10 + (text[i + 4] - u'0') + gap;
                i += 12;
                continue;
            }
            if (hyperlinks && text[i + 1] == u'<' && i + 6 <= n)
            {
                i += 6;
                continue;
            }
            if (hyperlinks && text[i + 1] == u'>' && before != u'&')
            {
                i += 2;
                continue;
            }
            int len = 0;
            if (skipControls && GetCtrlCharLeng(text + i, len, before) > 0 && i + len <= n)
            {
                i += len;
                continue;
            }
        }
        sum += FontObjectWidth(*m_pFont, text[i]) + gap;
        ++i;
    }
    return DropTrailingGap(sum, gap);
}

int CUIDriver::GetStringWidthEx(const char16_t* text, int gap, int skipControls, int fontIndex)
{
    if (!m_bTrueTypeFont) return GetStringWidth(text, gap, skipControls);
    if (!text) return 0;
    CFontRender* font = GetFontRender(fontIndex);
    if (!font) return 0;
    SIZE size{};
    return font->GetTextExtentPointA(text, -1, skipControls == 0, &size) ? size.cx : 0;
}

int CUIDriver::GetStringNumbInWidth(const char16_t* text, int gap, int skipControls, int& width)
{
    int w = 0, count = 0;
    if (text)
        for (int i = 0; text[i];)
        {
            const char16_t ch = text[i];
            if (ch == u'\r')
            {
                ++i;
                ++count;
                continue;
            }
            if (ch == u'\n')
            {
                ++count;
                break;
            }
            int length = 0;
            if (skipControls && GetCtrlCharLeng(text + i, length, i > 0 ? text[i - 1] : 0) > 0)
            {
                i += length;
                count += length;
                continue;
            }
            const int cw = GetFontWidth(ch);
            if (w + cw >= width) break;
            w += cw + gap;
            ++i;
            ++count;
        }
    width = DropTrailingGap(w, gap);
    return count;
}

int CUIDriver::GetStringNumbInWidth(const char16_t* text, int maxCount, int& width, char16_t* lastControl)
{
    const int gap = s_nDefCharGap;
    int w = 0, count = 0;
    if (lastControl) lastControl[0] = 0;
    if (text && m_pFont)
        for (int i = 0; text[i] && i < maxCount;)
        {
            const char16_t ch = text[i];
            int length = 0;
            if (GetCtrlCharLeng(text + i, length, i > 0 ? text[i - 1] : 0) > 0 && i + length <= maxCount)
            {
                if (lastControl && length > 1)
                {
                    std::memcpy(lastControl, text + i, sizeof(char16_t) * static_cast<size_t>(length));
                    lastControl[length] = 0;
                }
                i += length;
                count += length;
                continue;
            }
            const int cw = FontObjectWidth(*m_pFont, ch);
            if (w + cw >= width) break;
            w += cw + gap;
            ++i;
            ++count;
        }
    width = DropTrailingGap(w, gap);
    return count;
}

int CUIDriver::GetLines(const char16_t* text, int length, DWORD width, DWORD& lines, int charGap, int lineGap)
{
    lines = 0;
    if (!text) return 0;
    if (m_bTrueTypeFont)
        if (CFontRender* font = CurFontRender())
        {
            CTextRenderAttrib a;
            a.m_dwFlags = 132;
            a.m_rcRect = RECT{0, 0, static_cast<LONG>(width), 0};
            a.m_nLineSpacing = lineGap;
            int count = 0;
            font->GetTextInfo(text, &a, &count, nullptr, nullptr, nullptr);
            lines = static_cast<DWORD>(count);
            return count;
        }
    if (!m_pTextDevice || !m_pTextAttrib) return 0;
    const int32_t oldChar = m_pTextAttrib->nCharGap, oldLine = m_pTextAttrib->nLineGap;
    const uint32_t oldFormat = m_pTextAttrib->dwFormat;
    m_pTextAttrib->nCharGap = charGap;
    m_pTextAttrib->nLineGap = lineGap;
    m_pTextAttrib->dwFormat = 8;
    DWORD count = 0;
    const int r = m_pTextDevice->GetLines(text, length < 0 ? -1 : length, static_cast<int>(width), &count);
    m_pTextAttrib->nCharGap = oldChar;
    m_pTextAttrib->nLineGap = oldLine;
    m_pTextAttrib->dwFormat = oldFormat;
    lines = r < 0 ? 0 : count;
    return static_cast<int>(lines);
}

// --- drawing ---

void CUIDriver::ShowString(const char16_t* text, int length, int x, int y, DWORD color, DWORD backColor, int charGap,
                           int fontIndex)
{
    if (!text) return;
    if (m_bTrueTypeFont)
    {
        EndBatch();
        SetCurFontIndex(fontIndex);
        if (CFontRender* font = CurFontRender())
        {
            CTextRenderAttrib a = DefaultDriverTextAttrib();
            font->DrawTextA(text, x, y, color, &a);
            m_pOldRenderTexture = nullptr;
        }
        return;
    }
    if (!m_pTextDevice || !m_pTextAttrib) return;
    m_pTextAttrib->bShadow = 0;
    m_pTextAttrib->dwColor = color;
    m_pTextAttrib->dwFontIndex = static_cast<uint32_t>(fontIndex);
    m_pTextAttrib->fScaleX = m_pTextAttrib->fScaleY = 1.0f;
    m_pTextAttrib->dwFormat = 6;
    m_pTextAttrib->nCharGap = charGap;
    if (backColor > 0x00FFFFFFu) FillScreen(x, y, GetStringWidth(text, charGap, 1), TextBoxHeight(), backColor, 0.0f);
    DrawOnTextDevice(text, length, x, y + 2);
    m_pTextAttrib->dwFontIndex = 0;
}

void CUIDriver::ShowStringAndShadow(const char16_t* text, int length, int x, int y, DWORD color, DWORD backColor,
                                    int charGap, int fontIndex)
{
    if (!text) return;
    if (m_bTrueTypeFont || !m_pTextDevice || !m_pTextAttrib)
    {
        ShowString(text, length, x, y, color, backColor, charGap, fontIndex);
        return;
    }
    m_pTextAttrib->bShadow = 0;
    m_pTextAttrib->dwColor = 0xFF000000u;
    m_pTextAttrib->dwFontIndex = static_cast<uint32_t>(fontIndex);
    m_pTextAttrib->fScaleX = m_pTextAttrib->fScaleY = 1.0f;
    m_pTextAttrib->dwFormat = 6;
    m_pTextAttrib->nCharGap = charGap;
    if (backColor > 0x00FFFFFFu) FillScreen(x, y, GetStringWidth(text, charGap, 1), TextBoxHeight(), backColor, 0.0f);
    if (!m_pTextAttrib->bColorCtrl)
    {
        // One call: the device's shadow pass is the black copy one pixel right and down.
        const D3DCOLOR shadow = m_pTextAttrib->dwShadowColor;
        m_pTextAttrib->bShadow = 1;
        m_pTextAttrib->dwShadowColor = 0xFF000000u;
        m_pTextAttrib->dwColor = color;
        DrawOnTextDevice(text, length, x, y + 2);
        m_pTextAttrib->bShadow = 0;
        m_pTextAttrib->dwShadowColor = shadow;
    }
    else
    {
        // Colour codes would colour the shadow pass too.
        DrawOnTextDevice(text, length, x + 1, y + 3);
        m_pTextAttrib->dwColor = color;
        DrawOnTextDevice(text, length, x, y + 2);
    }
    m_pTextAttrib->dwFontIndex = 0;
}

void CUIDriver::FastShowString(const char16_t* text, int length, int x, int y)
{
    if (!text || length == 0) return;
    if (m_bTrueTypeFont)
    {
        EndBatch();
        CFontRender* font = CurFontRender();
        if (!font || !m_pTextAttrib)
        {
            if (font) font->DrawTextA(text, x, y, 0xFFFFFFFFu, nullptr);
            return;
        }
        CTextRenderAttrib a = DefaultDriverTextAttrib();
        if (m_pTextAttrib->bShadow) a.m_dwEffectColor = m_pTextAttrib->dwShadowColor & 0x00FFFFFFu;
        if (m_pTextAttrib->dwFormat & kGfxTextOutline)
        {
            a.m_dwFlags |= kTextEffect;
            a.m_byEffect = 1;
            a.m_dwEffectColor = m_pTextAttrib->dwOutlineColor;
        }
        if ((m_pTextAttrib->dwFormat & kGfxTextWrap) && m_pTextAttrib->rcClip.right > m_pTextAttrib->rcClip.left)
        {
            a.m_dwFlags |= kTextClip | kTextWrap;
            a.m_rcRect = m_pTextAttrib->rcClip;
        }
        font->DrawTextA(text, x, y, m_pTextAttrib->dwColor, &a);
        m_pOldRenderTexture = nullptr;
        return;
    }
    if (!m_pTextDevice || !m_pTextAttrib) return;
    if (m_pTextAttrib->dwBkColor)
    {
        // A wrapped text's background covers its box, every line of it; one line's takes the letters drawn 2 lower
        // whole, whatever the font's height.
        const RECT& box = m_pTextAttrib->rcClip;
        if ((m_pTextAttrib->dwFormat & kGfxTextWrap) && box.right > box.left && box.bottom > box.top)
            FillScreen(box.left, box.top, box.right - box.left, box.bottom - box.top, m_pTextAttrib->dwBkColor, 0.0f);
        else
            FillScreen(x, y, GetStringWidth(text, m_pTextAttrib->nCharGap, 1), TextBoxHeight(),
                       m_pTextAttrib->dwBkColor, 0.0f);
        m_pTextAttrib->dwBkColor = 0;
    }
    DrawOnTextDevice(text, length, x, y + 2);
}

void CUIDriver::FastShowStringAdnShadow(const char16_t* text, int length, int x, int y)
{
    if (!text || length == 0) return;
    if (m_bTrueTypeFont || !m_pTextDevice || !m_pTextAttrib)
    {
        FastShowString(text, length, x, y);
        return;
    }
    const D3DCOLOR color = m_pTextAttrib->dwColor;
    const RECT clip = m_pTextAttrib->rcClip;
    m_pTextAttrib->dwColor = 0xFF000000u;
    m_pTextAttrib->rcClip = RECT{clip.left + 1, clip.top + 3, clip.right + 1, clip.bottom + 3};
    DrawOnTextDevice(text, length, x + 1, y + 3);
    m_pTextAttrib->dwColor = color;
    m_pTextAttrib->rcClip = clip;
    DrawOnTextDevice(text, length, x, y + 2);
}

void CUIDriver::ShowStringInRange(const char16_t* text, int length, int x, int y, int width, int height, DWORD color,
                                  DWORD color2, int charGap, int lineGap)
{
    if (!text || !m_pTextDevice || !m_pTextAttrib) return;
    m_pTextAttrib->bShadow = 0;
    m_pTextAttrib->dwColor = color;
    m_pTextAttrib->dwShadowColor = color2;
    m_pTextAttrib->nCharGap = charGap;
    m_pTextAttrib->nLineGap = lineGap;
    m_pTextAttrib->dwFontIndex = 0;
    m_pTextAttrib->rcClip = RECT{x, y, x + width, y + height};
    m_pTextAttrib->fScaleX = m_pTextAttrib->fScaleY = 1.0f;
    m_pTextAttrib->dwFormat = 8;
    DrawOnTextDevice(text, length, x, y);
}

int CUIDriver::DrawTextA(const char16_t* text, int x, int y, DWORD color, CTextRenderAttrib* attrib)
{
    CFontRender* font = CurFontRender();
    if (!font) return 0;
    EndBatch();
    const int r = font->DrawTextA(text, x, y, color, attrib);
    m_pOldRenderTexture = nullptr;
    return r;
}
