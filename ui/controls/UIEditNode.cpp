#include "ui/controls/UIEditNode.h"

#include <cstring>

#include "ui/render/UIDriver_DX8.h"
#include "ui/text/UIHyperlinkMng.h"

namespace
{
bool IsEditDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

int EditNumber(const CUIEditString& s, int from, int count)
{
    int v = 0;
    for (int i = from; i < from + count; ++i) v = v * 10 + (s[i] - u'0');
    return v;
}

int EditCharWidth(char16_t c)
{
    return CUIDriver::s_pDriver ? CUIDriver::s_pDriver->GetFontWidth(c) : 0;
}

int EditFontHeight()
{
    return CUIDriver::s_pDriver ? CUIDriver::s_pDriver->GetFontHeight() : 0;
}

int CompareEditUnits(const UIEditUnit* a, const UIEditUnit* b)
{
    return a->nPos < b->nPos ? -1 : (a->nPos > b->nPos ? 1 : 0);
}

int CompareEditGfx(const UIGfxInstance* a, const UIGfxInstance* b)
{
    return a->nTextPosX < b->nTextPosX ? -1 : (a->nTextPosX > b->nTextPosX ? 1 : 0);
}

void SwapEditUnits(UIEditUnit* a, UIEditUnit* b, UIEditUnit* temp)
{
    *temp = *a;
    *a = *b;
    *b = *temp;
}

void SwapEditGfx(UIGfxInstance* a, UIGfxInstance* b, UIGfxInstance* temp)
{
    *temp = *a;
    *a = *b;
    *b = *temp;
}

// Inserts the pattern's characters where digits are missing.
int FillEditDigits(CUIEditString& s, int from, const char16_t* pattern, int& added)
{
    int changed = 0;
    for (int k = 0; pattern[k]; ++k)
    {
        const int pos = from + k;
        if (pos < s.GetLength() && IsEditDigit(s[pos])) continue;
        s.Insert(pos, pattern[k]);
        ++added;
        changed = 1;
    }
    return changed;
}

void WriteEditDigits(CUIEditString& s, int from, int value, int count)
{
    for (int k = count - 1; k >= 0; --k)
    {
        s[from + k] = static_cast<char16_t>(u'0' + value % 10);
        value /= 10;
    }
}

const char16_t kEmptyLinkHead[] = u"&<0000  ";
}  // namespace

// --- repairs ---

int RepairSysColorCode(CUIEditString& s, int i, int& added)
{
    return FillEditDigits(s, i + 2, u"99", added);
}

int RepairRGBColorCode(CUIEditString& s, int i, int& added)
{
    return FillEditDigits(s, i + 2, u"255255255", added);
}

int RepairGfxCode(CUIEditString& s, int i, int& added)
{
    int changed = FillEditDigits(s, i + 2, u"0080160000", added);
    const int w = EditNumber(s, i + 2, 3), h = EditNumber(s, i + 5, 3);
    const uint32_t id = static_cast<uint32_t>(EditNumber(s, i + 8, 4));
    const CUIGfxMng* mng = CUIGfxMng::s_pUIGfxMng;
    const bool valid = mng && mng->IsValidID(id);
    const int mw = valid ? static_cast<int>(mng->GetGfxWidth(id)) % 1000 : 0;
    const int mh = valid ? static_cast<int>(mng->GetGfxHeight(id)) % 1000 : 0;
    // An invalid id always reads as the default space.
    if (valid && w == mw && h == mh) return changed;
    CUIEditString before(s.GetString() + i + 2, 10);
    if (valid)
    {
        WriteEditDigits(s, i + 2, mw, 3);
        WriteEditDigits(s, i + 5, mh, 3);
    }
    else
        for (int k = 0; k < 10; ++k) s[i + 2 + k] = u"0080160000"[k];
    // Only a real change counts: an invalid code already reading 0080160000 stays as it is.
    if (std::memcmp(before.GetString(), s.GetString() + i + 2, 10 * sizeof(char16_t)) != 0) changed = 1;
    return changed;
}

int RepairLinkCode(CUIEditString& s, int i, int& added, int& end, int emptyText)
{
    int changed = FillEditDigits(s, i + 2, u"0000", added);
    end = -1;
    for (int q = i + 6; q + 1 < s.GetLength(); ++q)
        if (s[q] == u'&' && s[q + 1] == u'>')
        {
            end = q;
            break;
        }
    if (end < 0)
    {
        end = s.GetLength();
        s += u"&>";
        added += 2;
        changed = 1;
    }
    if (s[end - 1] == u'&' && end - 1 >= i + 6)
    {
        s[end - 1] = u'*';
        changed = 1;
    }
    if (emptyText && end == i + 6 && end + 2 == s.GetLength())
    {
        s.Insert(end, u' ', 2);
        end += 2;
        added += 2;
        changed = 1;
    }
    return changed;
}

int NormalizeMarkup(CUIEditString& s)
{
    int changed = 0, added = 0;
    for (int i = 0; i < s.GetLength();)
    {
        if (s[i] != u'&')
        {
            ++i;
            continue;
        }
        if (i == s.GetLength() - 1)
        {
            s += u'&';
            changed = 1;
            break;
        }
        int end = 0;
        switch (s[i + 1])
        {
            case u'&':
                i += 2;
                break;
            case u'1':
                changed |= RepairSysColorCode(s, i, added);
                i += 4;
                break;
            case u'2':
                changed |= RepairRGBColorCode(s, i, added);
                i += 11;
                break;
            case u'3':
                changed |= RepairGfxCode(s, i, added);
                i += 12;
                break;
            case u'<':
                changed |= RepairLinkCode(s, i, added, end, 1);
                i = end + 2;
                break;
            case u'>':
                s.Insert(i, kEmptyLinkHead);
                changed = 1;
                i += 10;
                break;
            default:
                ++i;
                break;
        }
    }
    return changed;
}

// --- the line ---

UIEditNode::UIEditNode()
{
    ClearUp();
}

void UIEditNode::ClearUp()
{
    const int color = bOpenColorCtrl;
    nLeft = nRight = nTop = nBottom = 0;
    nShowOffsetX = nShowOffsetY = nShowBegin = nShowNumb = nShowWidth = 0;
    nSelX = nSelY = nSelBegin = nSelNumb = nSelWidth = 0;
    bSelect = nSelStart = nSelEnd = nHideWidth = 0;
    nCharGap = nLineGap = 0;
    bOpenGfx = bOpenHyperlink = 0;
    bOpenColorCtrl = color;
    strText.Empty();
    GfxArray.m_nCount = 0;
    UnitArray.m_nCount = 0;
    GfxArray.m_bSort = 1;
    GfxArray.m_pfnCmp = CompareEditGfx;
    GfxArray.m_pfnSwap = SwapEditGfx;
    UnitArray.m_bSort = 1;
    UnitArray.m_pfnCmp = CompareEditUnits;
    UnitArray.m_pfnSwap = SwapEditUnits;
}

void UIEditNode::AddUnits(int type, DWORD data, int pos, int strNumb, int count)
{
    const UIEditUnit u{type, data, pos, strNumb};
    for (int k = 0; k < count; ++k) UnitArray.Insert(UnitArray.m_nCount, &u);
}

int UIEditNode::UpdateGfx(int& counter, int& changed, int gfx, int hyperlink, int color)
{
    bOpenGfx = gfx;
    bOpenHyperlink = hyperlink;
    bOpenColorCtrl = color;
    GfxArray.m_nCount = 0;
    UnitArray.m_nCount = 0;
    int pen = 0, tallest = 0, added = 0, repaired = 0;
    CUIHyperlinkMng* links = CUIHyperlinkMng::s_pHyperlinkMng;
    for (int i = 0; i < strText.GetLength();)
    {
        if (strText[i] == u'&')
        {
            if (i == strText.GetLength() - 1)
            {
                strText += u'&';
                ++added;
                repaired = 1;
                if (!color)
                {
                    // The pair stays two plain characters.
                    AddUnits(EDIT_UNIT_CHAR, 0, pen, 1, 1);
                    pen += EditCharWidth(u'&') + nCharGap;
                    AddUnits(EDIT_UNIT_CHAR, 0, pen, 1, 1);
                    pen += EditCharWidth(u'&') + nCharGap;
                    i += 2;
                    continue;
                }
            }
            const char16_t next = strText[i + 1];
            if (color && next == u'&')
            {
                AddUnits(EDIT_UNIT_AMP, 0, pen, 2, 2);
                pen += EditCharWidth(u'&') + nCharGap;
                i += 2;
                continue;
            }
            if (color && next == u'1')
            {
                repaired |= RepairSysColorCode(strText, i, added);
                AddUnits(EDIT_UNIT_SYSCOLOR, 0, pen, 4, 4);
                i += 4;
                continue;
            }
            if (color && next == u'2')
            {
                repaired |= RepairRGBColorCode(strText, i, added);
                AddUnits(EDIT_UNIT_RGBCOLOR, 0, pen, 11, 11);
                i += 11;
                continue;
            }
            if (gfx && next == u'3')
            {
                repaired |= RepairGfxCode(strText, i, added);
                const int w = EditNumber(strText, i + 2, 3), h = EditNumber(strText, i + 5, 3);
                UIGfxInstance inst;
                inst.dwGfxID = static_cast<uint32_t>(EditNumber(strText, i + 8, 4));
                inst.bLoop = 1;
                inst.nTextPosX = pen;
                if (CUIGfxMng::s_pUIGfxMng) CUIGfxMng::s_pUIGfxMng->InitGfxInstanceByGfxID(inst, inst.dwGfxID);
                GfxArray.Insert(GfxArray.m_nCount, &inst);
                AddUnits(EDIT_UNIT_GFX, static_cast<DWORD>(GfxArray.m_nCount), pen, 12, 12);
                if (h > tallest) tallest = h;
                pen += nCharGap + w;
                i += 12;
                continue;
            }
            if (hyperlink && (next == u'<' || next == u'>'))
            {
                if (next == u'>')
                {
                    strText.Insert(i, kEmptyLinkHead);
                    added += 8;
                    repaired = 1;
                }
                int end = 0;
                repaired |= RepairLinkCode(strText, i, added, end, 0);
                const DWORD id = static_cast<DWORD>(EditNumber(strText, i + 2, 4));
                const int length = end + 2 - i;
                AddUnits(EDIT_UNIT_HYPERLINK, id, pen, length, length);
                UIHyperlinkDesc* desc = links ? links->GetHyperlinkDesc(id) : nullptr;
                if (desc)
                {
                    desc->rcLink[0] = pen;
                    desc->rcLink[2] = pen + 40;
                    desc->rcLink[3] = 16;
                }
                for (int k = i + 6; k < end;)
                {
                    if (strText[k] == u'&' && k + 1 < end && strText[k + 1] == u'1')
                        k += 4;
                    else if (strText[k] == u'&' && k + 1 < end && strText[k + 1] == u'2')
                        k += 11;
                    else
                    {
                        pen += EditCharWidth(strText[k]) + nCharGap;
                        ++k;
                    }
                }
                if (desc) desc->rcLink[2] = pen;
                i = end + 2;
                continue;
            }
        }
        AddUnits(EDIT_UNIT_CHAR, 0, pen, 1, 1);
        pen += EditCharWidth(strText[i]) + nCharGap;
        ++i;
    }
    AddUnits(EDIT_UNIT_CHAR, 0, pen, 1, 1);
    nBottom = nTop + nLineGap + (tallest ? tallest : EditFontHeight());
    counter += added;
    if (repaired) changed = 1;
    return repaired ? 1 : changed;
}

int UIEditNode::InsertPosOf(int pos, int from) const
{
    UIEditUnit probe;
    probe.nPos = pos;
    return UnitArray.FindInsertPos(&probe, from, UnitArray.m_nCount - 1);
}

void UIEditNode::UpdateData(int width, int hideWidth, int x, int y)
{
    int height = nBottom - nTop;
    if (height == 0) height = EditFontHeight() + nLineGap;
    nLeft = x;
    nRight = x + width;
    nTop = y;
    nBottom = y + height;
    nHideWidth = hideWidth;
    const int count = UnitArray.m_nCount;
    if (count == 0)
    {
        nShowBegin = nShowNumb = nShowWidth = nShowOffsetX = nShowOffsetY = 0;
        return;
    }
    int b = InsertPosOf(hideWidth, 0);
    if (b > count - 1) b = count - 1;
    if (UnitPos(b) < hideWidth) ++b;
    if (b > strText.GetLength()) b = strText.GetLength() - 1;
    if (b > count - 1) b = count - 1;
    if (b < 0) b = 0;
    while (b > 0 && UnitPos(b) == UnitPos(b - 1)) --b;
    nShowBegin = b;
    nShowOffsetX = UnitPos(b) - hideWidth;
    nShowWidth = nCharGap + width - nShowOffsetX;
    nShowNumb = GetLengInWidth(nShowBegin, nShowWidth);
    nShowOffsetY = GetHeightOffset(nShowBegin, nShowNumb);
}

void UIEditNode::SetTopOffset(int dy)
{
    nTop += dy;
    nBottom += dy;
    nShowOffsetY += dy;
    nSelY += dy;
}

int UIEditNode::GetLengInWidth(int first, int& width) const
{
    const int length = strText.GetLength();
    if (length == 0 || UnitArray.m_nCount == 0)
    {
        width = 0;
        return 0;
    }
    const int last = UnitArray.m_nCount - 1;
    if (first < 0) first = 0;
    if (first > last) first = last;
    const int p = UnitPos(first);
    int e = InsertPosOf(p + width, first);
    if (e > length) e = length;
    if (e > last) e = last;
    if (e > 0 && UnitPos(e) > p + width + nCharGap) --e;
    if (e < 0) e = 0;
    if (first > e) first = e;
    width = UnitPos(e) - UnitPos(first) - nCharGap;
    return e - first;
}

int UIEditNode::GetHeightOffset(int first, int count) const
{
    int row = nLineGap + EditFontHeight();
    const CUIGfxMng* mng = CUIGfxMng::s_pUIGfxMng;
    for (int k = first < 0 ? 0 : first; k < first + count && k < UnitArray.m_nCount; ++k)
    {
        const UIEditUnit& u = Unit(k);
        if (u.nType != EDIT_UNIT_GFX || u.dwData == 0 || static_cast<int>(u.dwData) > GfxArray.m_nCount || !mng)
            continue;
        const int h = nLineGap + static_cast<int>(mng->GetGfxHeight(GfxArray.m_pData[u.dwData - 1].dwGfxID));
        if (h > row) row = h;
    }
    return (nBottom - nTop) - row;
}

int UIEditNode::GetTextWidth(int a, int b) const
{
    const int count = UnitArray.m_nCount;
    if (count == 0 || a >= b) return 0;
    if (b > count - 1) b = count - 1;
    if (a < 0) a = 0;
    if (a > b) return 0;
    return UnitPos(b) - UnitPos(a) - nCharGap;
}

int UIEditNode::GetAllUnitWidth() const
{
    return UnitArray.m_nCount < 2 ? 0 : UnitPos(UnitArray.m_nCount - 1) - nCharGap;
}

int UIEditNode::IndexToWindow(int i) const
{
    if (UnitArray.m_nCount > 0 && i > 0)
    {
        const int k = i < UnitArray.m_nCount - 1 ? i : UnitArray.m_nCount - 1;
        return UnitPos(k) + nLeft - nCharGap - nHideWidth;
    }
    return nLeft - nHideWidth - 2;
}

int UIEditNode::WindowToIndex(int x) const
{
    const int d = x + nHideWidth - nLeft;
    if (d < nLeft || strText.GetLength() == 0 || UnitArray.m_nCount == 0) return 0;
    int i = InsertPosOf(d, 0);
    if (i > strText.GetLength()) i = strText.GetLength();
    if (i > UnitArray.m_nCount - 1) i = UnitArray.m_nCount - 1;
    if (i > 0 && d < (UnitPos(i - 1) + UnitPos(i)) / 2)
    {
        const int start = i - Unit(i - 1).nStrNumb;
        return start < 0 ? 0 : start;
    }
    return i;
}

int UIEditNode::WindowToGfx(int x) const
{
    UIGfxInstance probe;
    probe.nTextPosX = x;
    return GfxArray.FindInsertPos(&probe, 0, GfxArray.m_nCount - 1);
}

int UIEditNode::GetLeftUnitWidth(int i) const
{
    if (i < 1) return 0;
    if (i > 11 && IsLeftGfx(i)) return GetTextWidth(i - 12, i);
    if (IsLeftHyperlink(i))
    {
        int j = i - 3;
        while (j > 0 && strText[j] != u'&') --j;
        return GetTextWidth(j, i);
    }
    return GetTextWidth(i - 1, i);
}

int UIEditNode::GetRightUnitWidth(int i) const
{
    const int length = strText.GetLength();
    if (i < 0 || i >= length) return 0;
    if (IsRightGfx(i)) return GetTextWidth(i, i + 12);
    if (IsRightHyperlink(i))
    {
        int j = i + 2;
        while (j < length && strText[j] != u'&') ++j;
        // Past the closing code: the width of the whole link.
        return GetTextWidth(i, j + 2);
    }
    return GetTextWidth(i, i + 1);
}

int UIEditNode::GetLeftUnitStrNumb(int i) const
{
    if (i < 1 || i - 1 >= UnitArray.m_nCount) return 0;
    return Unit(i - 1).nStrNumb;
}

int UIEditNode::GetRightUnitStrNumb(int i) const
{
    if (i < 0 || i >= strText.GetLength() || i >= UnitArray.m_nCount) return 0;
    return Unit(i).nStrNumb;
}

void UIEditNode::ReleaseResource(int first, int count)
{
    CUIHyperlinkMng* links = CUIHyperlinkMng::s_pHyperlinkMng;
    if (!links) return;
    if (first < 0) first = 0;
    for (int k = first + count - 1; k >= first; --k)
    {
        if (k >= UnitArray.m_nCount) continue;
        UIEditUnit& u = UnitArray.m_pData[k];
        if (u.nType != EDIT_UNIT_HYPERLINK || u.dwData == 0) continue;
        uint32_t id = u.dwData;
        links->DelHyperlink(id);
        u.dwData = id;
    }
}

int UIEditNode::IsRightCtrlChar(int i) const
{
    return i >= 0 && i + 1 < strText.GetLength() && strText[i] == u'&' && strText[i + 1] == u'&';
}

int UIEditNode::IsLeftCtrlChar(int i) const
{
    return i > 1 && i <= strText.GetLength() && strText[i - 2] == u'&' && strText[i - 1] == u'&';
}

int UIEditNode::IsRightCode(int i, char16_t kind, int need) const
{
    if (i < 0 || i + need > strText.GetLength()) return 0;
    if (strText[i] != u'&' || strText[i + 1] != kind) return 0;
    return i == 0 || strText[i - 1] != u'&';
}

int UIEditNode::IsLeftHyperlink(int i) const
{
    return i > 3 && i <= strText.GetLength() && strText[i - 2] == u'&' && strText[i - 1] == u'>' &&
           strText[i - 3] != u'&';
}

int UIEditNode::IsCanInsertCtrl(int i) const
{
    const int length = strText.GetLength();
    if (i < 0 || i > length) return 0;
    if (length > 0 && i != length && i + 1 < length && strText[i + 1] == u'3') return i > 0 && strText[i - 1] == u'&';
    return 1;
}

int UIEditNode::IsCanInsertNumb(int i) const
{
    if (i < 0 || i > strText.GetLength()) return 0;
    if (i >= 1 && strText[i - 1] == u'&' && (i < 2 || strText[i - 2] != u'&')) return 0;
    return 1;
}

void UIEditNode::CancelSelect()
{
    bSelect = 0;
    nSelStart = nSelEnd = 0;
    nSelX = nSelY = nSelBegin = nSelNumb = nSelWidth = 0;
}

void UIEditNode::Select(int a, int b)
{
    bSelect = 1;
    if (a > b)
    {
        const int t = a;
        a = b;
        b = t;
    }
    const int length = strText.GetLength();
    if (length == 0 || a < 0 || a >= length || a == b)
    {
        nSelStart = nSelEnd = 0;
        nSelX = nSelY = nSelBegin = nSelNumb = nSelWidth = 0;
        return;
    }
    if (b > length) b = length;
    nSelStart = a;
    nSelEnd = b;
    const int showEnd = nShowBegin + nShowNumb;
    if (b < nShowBegin || a > showEnd)
    {
        nSelX = nSelBegin = nSelNumb = nSelWidth = 0;
        nSelY = GetHeightOffset(0, 0);
        return;
    }
    if (a <= nShowBegin && b >= showEnd)
    {
        nSelX = nShowOffsetX;
        nSelBegin = nShowBegin;
        nSelNumb = nShowNumb;
        nSelWidth = nShowWidth;
    }
    else if (a < nShowBegin)
    {
        nSelX = nShowOffsetX;
        nSelBegin = nShowBegin;
        nSelNumb = b - nShowBegin;
        nSelWidth = GetTextWidth(nShowBegin, b) + nCharGap;
    }
    else
    {
        const int e = b < showEnd ? b : showEnd;
        nSelX = UnitPos(a) - nHideWidth;
        nSelBegin = a;
        nSelNumb = e - a;
        nSelWidth = GetTextWidth(a, e) + nCharGap;
    }
    nSelY = GetHeightOffset(nSelBegin, nSelNumb);
}
