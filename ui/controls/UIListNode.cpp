#include "ui/controls/UIListNode.h"

#include <algorithm>
#include <list>

#include "system/core/SysGlobals.h"
#include "ui/render/FontRender.h"
#include "ui/render/UIDriver_DX8.h"
#include "ui/text/UIHyperlinkMng.h"
#include "vantor/GfxTextDevice3D.h"

namespace
{
// The link code AddActiveString wraps its pattern in (handle 0000).
constexpr char16_t kActiveCode[] = u"&<0000";
constexpr int kActiveCodeLength = 6;
}  // namespace

void SUIListNode::ClearUp()
{
    strText.Empty();
    strTootips.Empty();
    strLinkTxt.Empty();
    dwItemData = static_cast<DWORD>(-1);
    nTootipsWidth = 0;
    nLines = 0;
    dwTxtColor = 0xFFE7CD7E;
    dwBkColor = 0;
    dwFrameColor = 0;
    nFlashCount = 0;
    Runs.m_nCount = 0;
    left = top = right = bottom = 0;
}

int SUIListNode::GetCurActiveRect(int x, int y) const
{
    for (int i = 0; i < Runs.m_nCount; ++i)
        if (Runs.GetAt(i)->IsMouseOn(x, y)) return i;
    return -1;
}

int SUIListNode::GetCurActiveString(int run, CUIEditString& out) const
{
    const SUIRectNode* r = Run(run);
    if (!r) return 0;
    const int start = std::clamp(r->nStart, 0, strText.GetLength());
    const int count = std::clamp(r->nLength, 0, strText.GetLength() - start);
    out.SetString(strText.GetString(), start, count);
    return 1;
}

SUIRectNode* SUIListNode::FindHyperlinkByHandle(DWORD handle)
{
    if (!handle) return nullptr;
    for (int i = 0; i < Runs.m_nCount; ++i)
    {
        SUIRectNode* r = Runs.GetAt(i);
        if (r->IsHyperlink() && r->dwNumber == handle - 1) return r;
    }
    return nullptr;
}

SUIRectNode* SUIListNode::FindGfxByHandle(DWORD handle)
{
    if (!handle) return nullptr;
    for (int i = 0; i < Runs.m_nCount; ++i)
    {
        SUIRectNode* r = Runs.GetAt(i);
        if (r->IsGfx() && r->dwNumber == handle - 1) return r;
    }
    return nullptr;
}

void SUIListNode::DelAllHyperlink()
{
    CUIHyperlinkMng* mng = CUIHyperlinkMng::GetUIHyperlinkMng();
    if (!mng) return;
    for (int i = 0; i < Runs.m_nCount; ++i)
    {
        SUIRectNode* r = Runs.GetAt(i);
        if (r->IsHyperlink()) mng->DelHyperlink(r->dwNumber);
    }
}

void SUIListNode::SetString(const char16_t* text, int width, int x, int y, int gfx, int hyperlinks, int wholeKeen)
{
    strText = text ? text : u"";
    UpdateData(width, x, y, gfx, hyperlinks, wholeKeen);
}

void SUIListNode::UpdateData(int width, int x, int y, int gfx, int hyperlinks, int wholeKeen)
{
    CUIDriver* drv = CUIDriver::s_pDriver;
    SGfxTextAttri3D* attr = drv ? drv->GetFontInfo() : nullptr;
    std::list<SGfxTextHyperlinkInfo> links;
    std::list<SGfxTextSpaceInfo> spaces;
    const uint32_t oldFormat = attr ? attr->dwFormat : 0;
    const int lineGap = attr ? attr->nLineGap : 0;
    const int charGap = attr ? attr->nCharGap : 0;
    if (attr)
    {
        attr->dwLinkColor = 0xFFFF0000;
        attr->dwHoverLinkColor = 0xFF0000FF;
    }
    int lines = 0;
    const char16_t* text = strText.GetString();
    const int length = strText.GetLength();
    CGfxTextDevice3D* device = g_SysGobals.pTextDevice;
    if (hyperlinks)
    {
        if (attr) attr->dwFormat = gfx ? 0x388 : 0x188;
        CFontRender* font = drv && drv->IsTrueTypeFontEnable() ? drv->GetFontRender(-1) : nullptr;
        if (font)
        {
            CTextRenderAttrib a;
            a.m_dwFlags = 0x84;
            a.m_rcRect = RECT{0, 0, width, 0};
            a.m_nLineSpacing = lineGap;
            font->GetTextInfo(text, &a, &lines, &links, gfx ? &spaces : nullptr, nullptr);
        }
        else if (device)
        {
            DWORD count = 0;
            device->CalcAllInfo_Lines(text, length, 0, 0, width, &count, &links, gfx ? &spaces : nullptr);
            lines = static_cast<int>(count);
        }
    }
    else
    {
        if (attr) attr->dwFormat = 8;
        if (device)
        {
            DWORD count = 0;
            if (device->GetLines(text, length, width, &count) >= 0) lines = static_cast<int>(count);
        }
    }
    if (lines <= 0) lines = 1;
    if (lines == 1 && !wholeKeen)
        width = (drv ? drv->GetStringWidth(text, length, charGap, 1, gfx, hyperlinks) : 0) + 2;
    const int fontHeight = drv ? drv->GetFontHeight() : 0;
    SetPos(x, y, width, (fontHeight + lineGap) * lines, lines);
    Runs.m_nCount = 0;
    if (hyperlinks)
        for (const SGfxTextHyperlinkInfo& l : links)
        {
            SUIRectNode r;
            r.left = l.left;
            r.top = l.top;
            r.right = l.right;
            r.bottom = l.bottom;
            r.nType = UI_RECTNODE_HYPERLINK;
            r.nStart = static_cast<int32_t>(l.dwRange & 0xFFFF);
            r.nLength = static_cast<int32_t>(l.dwRange >> 16);
            r.bActive = 1;
            r.dwNumber = l.dwLinkID;
            Runs.Insert(Runs.m_nCount, &r);
        }
    if (gfx)
    {
        uint32_t ordinal = 0;
        bool first = true;
        int lastTop = 0;
        for (const SGfxTextSpaceInfo& s : spaces)
        {
            SUIRectNode r;
            r.left = s.left;
            r.top = s.top;
            r.right = s.right;
            r.bottom = s.bottom;
            r.nType = UI_RECTNODE_GFX;
            r.dwNumber = ++ordinal;
            r.Instance.bPlaying = 1;
            r.Instance.bLoop = 1;
            r.Instance.dwGfxID = s.dwGfxID;
            r.Instance.nTextPosX = s.left;
            r.Instance.nTextPosY = s.top;
            if (CUIGfxMng::s_pUIGfxMng) CUIGfxMng::s_pUIGfxMng->InitGfxInstanceByGfxID(r.Instance, s.dwGfxID);
            if (r.right > width)
            {
                // No room at the line's end: the picture starts the next line.
                const int h = r.bottom - r.top;
                r.top += h;
                r.bottom += h;
                r.right -= r.left;
                r.left = 0;
            }
            if (first || r.top != lastTop) bottom += std::max(0, r.bottom - lineGap - r.top - fontHeight);
            first = false;
            lastTop = r.top;
            Runs.Insert(Runs.m_nCount, &r);
        }
    }
    if (attr) attr->dwFormat = oldFormat;
}

int SUIListNode::AddActiveString(const char16_t* pattern, int width, int x, int y, int gfx, int hyperlinks,
                                 int wholeKeen)
{
    if (!pattern || strText.IsEmpty()) return -1;
    const char16_t* at = strText.UISStrStr(0, pattern);
    if (!at) return -1;
    const int k = static_cast<int>(at - strText.GetString());
    const int n = static_cast<int>(std::char_traits<char16_t>::length(pattern));
    CUIEditString wrapped(kActiveCode);
    wrapped += pattern;
    wrapped += u"&>";
    strText.Del(k, n);
    strText.Insert(k, wrapped.GetString(), wrapped.GetLength());
    UpdateData(width, x, y, gfx, hyperlinks, wholeKeen);
    // A link's run starts at its own text, after the code.
    const int start = k + kActiveCodeLength;
    for (int i = 0; i < Runs.m_nCount; ++i)
        if (Runs.GetAt(i)->nStart == start)
        {
            Runs.GetAt(i)->bActive = 1;
            return i;
        }
    return -1;
}

void SUIListNode::UpdatePos(int gfx, int hyperlinks)
{
    const int n = strText.GetLength();
    int run = 0;
    int i = 0;
    while (i < n && run < Runs.m_nCount)
    {
        if (strText[i] != u'&' || i + 1 >= n)
        {
            ++i;
            continue;
        }
        const char16_t next = strText[i + 1];
        if (hyperlinks && next == u'<' && n - i > 6)
        {
            int end = i + 1;
            while (end < n && strText[end] != u'&') ++end;
            const int stop = end < n - 1 && strText[end + 1] == u'>' ? end : n;
            SUIRectNode* r = Runs.GetAt(run++);
            r->nStart = i;
            r->nLength = stop - i;
            i = std::max(stop, i + 1);
            continue;
        }
        if (gfx && next == u'3' && n - i > 11 && (i == 0 || strText[i - 1] != u'&'))
        {
            SUIRectNode* r = Runs.GetAt(run++);
            r->nStart = i;
            r->nLength = 12;
            i += 12;
            continue;
        }
        ++i;
    }
}

void SUIListNode::Swap(SUIListNode& other)
{
    std::swap(left, other.left);
    std::swap(top, other.top);
    std::swap(right, other.right);
    std::swap(bottom, other.bottom);
    strText.Swap(other.strText);
    strTootips.Swap(other.strTootips);
    strLinkTxt.Swap(other.strLinkTxt);
    std::swap(dwItemData, other.dwItemData);
    std::swap(nTootipsWidth, other.nTootipsWidth);
    std::swap(nLines, other.nLines);
    std::swap(dwTxtColor, other.dwTxtColor);
    std::swap(dwBkColor, other.dwBkColor);
    std::swap(dwFrameColor, other.dwFrameColor);
    std::swap(Runs, other.Runs);
}
