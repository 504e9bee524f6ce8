// The edit box's number and password kinds, the one-line editing operations, searches, and
// hyperlinks and pictures in the text.

#include <cstring>

#include "quillet/Convert.h"
#include "ui/controls/UICtrlEditBox.h"
#include "ui/render/UIDriver_DX8.h"
#include "ui/render/UIGfxMng.h"
#include "ui/text/UIHyperlinkMng.h"

namespace
{
int NumbFontWidth(char16_t c)
{
    return CUIDriver::s_pDriver ? CUIDriver::s_pDriver->GetFontWidth(c) : 0;
}

// v x 10 + digit, held at the 64-bit limits instead of overflowing.
int64_t AppendDigitSaturated(int64_t v, int digit)
{
    int64_t r = 0;
    if (__builtin_mul_overflow(v, static_cast<int64_t>(10), &r)) return v < 0 ? INT64_MIN : INT64_MAX;
    if (__builtin_add_overflow(r, static_cast<int64_t>(digit), &r)) return INT64_MAX;
    return r;
}

int64_t DecimalValue(const char16_t* s, int len)
{
    int64_t v = 0;
    for (int i = 0; i < len && s[i] >= u'0' && s[i] <= u'9'; ++i) v = AppendDigitSaturated(v, s[i] - u'0');
    return v;
}
}  // namespace

// --- numbers ---

void CUICtrlEditBox::SetNumb(int64_t v)
{
    if (v < m_n64MinNumb) v = m_n64MinNumb;
    if (v > m_n64MaxNumb) v = m_n64MaxNumb;
    if (m_Lines.m_nCount == 0)
    {
        UIEditNode node;
        node.nCharGap = m_nCharGap;
        node.nLineGap = m_nLineGap;
        if (m_Lines.Insert(0, &node) < 0) return;
    }
    CUIEditString digits;
    digits.SetNumb64(v);
    CUIEditString text;
    if (m_dwInputType == EDIT_INPUT_GROUPNUMBER)
    {
        const int n = digits.GetLength();
        int group = n % 3 ? n % 3 : 3;
        for (int i = 0; i < n; ++i)
        {
            if (i > 0 && group == 0)
            {
                text += u',';
                group = 3;
            }
            text += digits[i];
            --group;
        }
    }
    else
        text = digits;
    UIEditNode& node = *m_Lines.GetAt(0);
    node.strText = text;
    int counter = 0, changed = 0;
    node.nCharGap = m_nCharGap;
    node.nLineGap = m_nLineGap;
    node.UpdateGfx(counter, changed, 0, 0, 0);
    node.UpdateData(GetTextWidth(), m_nLeftHideWidth, m_nLeftMargin, node.nTop);
    m_strText = text;
    m_nTextLeng = text.GetLength();
    if (m_bCountByMbcs) m_nTextMbcsLeng = m_nTextLeng;
    m_n64Numb = v;
    m_nCursorLine = 0;
    if (m_dwInputType == EDIT_INPUT_GROUPNUMBER)
        End();
    else
    {
        if (m_nCursorPos < 0 || m_nCursorPos > text.GetLength()) m_nCursorPos = text.GetLength();
        UpdateCursorPos();
    }
    m_bTextChanged = 0;
}

void CUICtrlEditBox::SetTypedNumb(int64_t v)
{
    SetNumb(v);
    if (m_pEvent && (v < m_n64MinNumb || v > m_n64MaxNumb)) m_pEvent->NumbOutOfRange(v);
}

void CUICtrlEditBox::SetNumbRange(int64_t min, int64_t max)
{
    m_n64MinNumb = min;
    m_n64MaxNumb = max;
    SetNumb(m_n64Numb);
}

int CUICtrlEditBox::InsertNumb(const char16_t* text, int len)
{
    if (m_dwInputType == EDIT_INPUT_GROUPNUMBER)
    {
        if (!text || len == 0 || text[0] < u'0' || text[0] > u'9') return 0;
        SetTypedNumb(AppendDigitSaturated(m_n64Numb, text[0] - u'0'));
        return 1;
    }
    CUIEditString copy = m_strText;
    int pos = m_nCursorPos;
    // A lone zero is the empty value: a typed digit takes its place.
    if (copy.GetLength() == 1 && copy[0] == u'0') copy.Empty();
    if (pos < 0) pos = 0;
    if (pos > copy.GetLength()) pos = copy.GetLength();
    if (text && len > 0) copy.Insert(pos, text, len);
    SetTypedNumb(DecimalValue(copy.GetString(), copy.GetLength()));
    if (text && len > 0)
    {
        m_nCursorPos = pos + len;
        if (m_nCursorPos > m_strText.GetLength()) m_nCursorPos = m_strText.GetLength();
    }
    m_nCursorLine = 0;
    UpdateCursorPos();
    return 1;
}

// --- passwords ---

int CUICtrlEditBox::InsertPassword(const char16_t* text, int len)
{
    if (!text) return 0;
    if (len < 0) len = static_cast<int>(quillet::WcsLen(text));
    const int before = m_strText.GetLength();
    int pos = m_nCursorPos;
    if (pos < 0) pos = 0;
    if (pos > before) pos = before;
    m_strText.Insert(pos, text, len);
    if (m_bCountByMbcs)
    {
        m_nTextMbcsLeng = GetMbcsLeng(m_strText.GetString(), -1);
        if (m_nTextMbcsLeng > m_nMaxInput)
        {
            ClipStrByMbcsLeng(m_strText, m_nMaxInput);
            m_nTextMbcsLeng = GetMbcsLeng(m_strText.GetString(), -1);
        }
    }
    else if (m_strText.GetLength() > m_nMaxInput)
        m_strText.Del(m_nMaxInput < 0 ? 0 : m_nMaxInput, m_strText.GetLength() - (m_nMaxInput < 0 ? 0 : m_nMaxInput));
    m_nTextLeng = m_strText.GetLength();
    const int gained = m_nTextLeng - before;
    m_nCursorPos = pos + (gained > 0 ? gained : 0);
    if (m_nCursorPos > m_nTextLeng) m_nCursorPos = m_nTextLeng;
    if (m_Lines.m_nCount == 0)
    {
        UIEditNode node;
        if (m_Lines.Insert(0, &node) < 0) return 0;
    }
    m_nCursorLine = 0;
    UIEditNode& node = *m_Lines.GetAt(0);
    node.strText.Empty();
    node.strText.Insert(0, u'*', m_nTextLeng);
    node.nCharGap = m_nCharGap;
    node.nLineGap = m_nLineGap;
    int counter = 0, changed = 0;
    node.UpdateGfx(counter, changed, 0, 0, 0);
    node.UpdateData(GetTextWidth(), m_nLeftHideWidth, m_nLeftMargin, node.nTop);
    UpdateCursorPos();
    if (m_nCursorX > static_cast<int>(m_dwWidth) - m_nLeftMargin) ScrollRight(len * (NumbFontWidth(u'*') + m_nCharGap));
    m_bTextChanged = 0;
    return 1;
}

// --- one-line operations ---

void CUICtrlEditBox::SafeInsertString(int pos, CUIEditString& s)
{
    if (m_nShowLineNumb != 1 || m_Lines.m_nCount <= 0 || m_nCursorLine >= m_Lines.m_nCount || m_nCursorLine < 0) return;
    if (m_bCountByMbcs)
        ClipStrByMbcsLeng(s, m_nMaxInput - m_nTextMbcsLeng);
    else
    {
        int keep = m_nMaxInput - m_nTextLeng;
        if (keep < 0) keep = 0;
        if (s.GetLength() > keep) s.Del(keep, s.GetLength() - keep);
    }
    if (s.IsEmpty()) return;
    UIEditNode& node = *m_Lines.GetAt(m_nCursorLine);
    if (pos < 0) pos = 0;
    if (pos > node.strText.GetLength()) pos = node.strText.GetLength();
    node.strText.Insert(pos, s.GetString(), s.GetLength());
    m_strText = node.strText;
    RelayLine(m_nCursorLine);
    if (m_nCursorPos >= pos) m_nCursorPos += s.GetLength();
    if (m_nCursorPos > LineLength(m_nCursorLine)) m_nCursorPos = LineLength(m_nCursorLine);
    SetLeftHideWidth(m_nLeftHideWidth);
    m_nTextLeng = m_strText.GetLength();
    if (m_bCountByMbcs) m_nTextMbcsLeng = GetMbcsLeng(m_strText.GetString(), -1);
    m_bTextChanged = 0;
}

void CUICtrlEditBox::SafeDelString(int pos, int count)
{
    if (m_nShowLineNumb != 1 || m_Lines.m_nCount <= 0 || count <= 0 || m_nCursorLine < 0 ||
        m_nCursorLine >= m_Lines.m_nCount)
        return;
    UIEditNode& node = *m_Lines.GetAt(m_nCursorLine);
    const int length = node.strText.GetLength();
    if (pos < 0) pos = 0;
    if (pos > length) pos = length;
    if (count > length - pos) count = length - pos;
    if (count <= 0) return;
    node.strText.Del(pos, count);
    m_strText = node.strText;
    RelayLine(m_nCursorLine);
    if (m_nCursorPos >= pos + count)
        m_nCursorPos -= count;
    else if (m_nCursorPos > pos)
        m_nCursorPos = pos;
    if (m_nCursorPos > LineLength(m_nCursorLine)) m_nCursorPos = LineLength(m_nCursorLine);
    SetLeftHideWidth(m_nLeftHideWidth);
    m_nTextLeng = m_strText.GetLength();
    if (m_bCountByMbcs) m_nTextMbcsLeng = GetMbcsLeng(m_strText.GetString(), -1);
    m_bTextChanged = 0;
}

void CUICtrlEditBox::ReplaceCursorLeftStr(const char16_t* text, int len, int count)
{
    if (!text || m_bSelect || m_nShowLineNumb != 1) return;
    if (len < 0) len = static_cast<int>(quillet::WcsLen(text));
    if (len < 1 || m_Lines.m_nCount <= 0 || m_nCursorLine < 0 || m_nCursorLine >= m_Lines.m_nCount) return;
    if (count < 0) count = 0;
    if (count > m_nCursorPos) count = m_nCursorPos;
    UIEditNode& node = *m_Lines.GetAt(m_nCursorLine);
    const int start = m_nCursorPos - count;
    if (m_bCountByMbcs)
    {
        if (m_nTextMbcsLeng - GetMbcsLeng(m_nCursorLine, start, count) + GetMbcsLeng(text, len) > m_nMaxInput) return;
    }
    else if (m_nTextLeng - count + len > m_nMaxInput)
        return;
    const int removedWidth = node.GetTextWidth(start, m_nCursorPos);
    node.ReleaseResource(start, count);
    node.strText.Del(start, count);
    node.strText.Insert(start, text, len);
    m_strText = node.strText;
    const int added = RelayLine(m_nCursorLine);
    m_nCursorPos = start + len + added;
    if (m_nCursorPos > LineLength(m_nCursorLine)) m_nCursorPos = LineLength(m_nCursorLine);
    UpdateCursorPos();
    if (m_nCursorX > static_cast<int>(m_dwWidth) - m_nLeftMargin)
        ScrollRight(node.GetTextWidth(start, m_nCursorPos) + m_nCharGap - removedWidth);
    m_nTextLeng = m_strText.GetLength();
    if (m_bCountByMbcs) m_nTextMbcsLeng = GetMbcsLeng(m_strText.GetString(), -1);
    m_bTextChanged = 0;
}

void CUICtrlEditBox::SafeInsertSelectStr(const char16_t* text, int len)
{
    if (!text) return;
    if (len < 0) len = static_cast<int>(quillet::WcsLen(text));
    DelSelect();
    const int from = m_nCursorPos;
    if (!InsertStr(text, len)) return;
    int to = from + len + 1;
    if (to > LineLength(0)) to = LineLength(0);
    SafeSelect(0, 0, to, from);
}

// --- searching ---

int wcfindFirstBefor(const char16_t* s, char16_t ch, int start)
{
    if (!s) return -1;
    for (int i = start; i >= 0; --i)
        if (s[i] == ch) return i;
    return -1;
}

int wcfindFirstAfter(const char16_t* s, char16_t ch, int start)
{
    if (!s) return -1;
    for (int i = start < 0 ? 0 : start;; ++i)
    {
        if (s[i] == ch) return i;
        if (s[i] == 0) return -1;
    }
}

int CUICtrlEditBox::FindLeftChar(char16_t ch)
{
    if (m_nCursorLine < 0 || m_nCursorLine >= m_Lines.m_nCount) return -1;
    const CUIEditString& s = m_Lines.GetAt(m_nCursorLine)->strText;
    const int start = m_nCursorPos < s.GetLength() ? m_nCursorPos : s.GetLength();
    return wcfindFirstBefor(s.GetString(), ch, start);
}

int CUICtrlEditBox::FindRightChar(char16_t ch)
{
    if (m_nCursorLine < 0 || m_nCursorLine >= m_Lines.m_nCount) return -1;
    const CUIEditString& s = m_Lines.GetAt(m_nCursorLine)->strText;
    const int start = m_nCursorPos < s.GetLength() ? m_nCursorPos : s.GetLength();
    return wcfindFirstAfter(s.GetString(), ch, start);
}

CUIEditString& CUICtrlEditBox::GetLeftString(CUIEditString& out, int pos, int count)
{
    out.Empty();
    if (m_nCursorLine < 0 || m_nCursorLine >= m_Lines.m_nCount) return out;
    const CUIEditString& s = m_Lines.GetAt(m_nCursorLine)->strText;
    if (count == -1) count = s.GetLength();
    if (count < 0) count = 0;
    if (pos < 0) pos = 0;
    if (pos > s.GetLength()) pos = s.GetLength();
    if (count > pos) count = pos;
    out.SetString(s.GetString(), pos - count, count);
    return out;
}

CUIEditString& CUICtrlEditBox::GetRightString(CUIEditString& out, int pos, int count)
{
    out.Empty();
    if (m_nCursorLine < 0 || m_nCursorLine >= m_Lines.m_nCount) return out;
    const CUIEditString& s = m_Lines.GetAt(m_nCursorLine)->strText;
    if (pos < 0) pos = 0;
    if (pos > s.GetLength()) pos = s.GetLength();
    if (count < 0 || count > s.GetLength() - pos) count = s.GetLength() - pos;
    out.SetString(s.GetString(), pos, count);
    return out;
}

// --- hyperlinks and pictures ---

int CUICtrlEditBox::InsertHyperlink(const UIHyperlinkDesc& desc, const char16_t* text, int len)
{
    if (!m_bOpenHyperlink || !text) return 0;
    if (len < 0) len = static_cast<int>(quillet::WcsLen(text));
    if (m_bCountByMbcs ? m_nTextMbcsLeng + GetMbcsLeng(text, len) > m_nMaxInput : m_nTextLeng + len > m_nMaxInput)
        return 0;
    CUIHyperlinkMng* links = CUIHyperlinkMng::s_pHyperlinkMng;
    if (!links) return 0;
    const uint32_t id = links->CreateHyperlink();
    if (id >= 1 && id <= 1028)
        if (UIHyperlinkDesc* rec = links->GetHyperlinkDesc(id); rec && rec->bUsed)
        {
            *rec = desc;
            rec->bUsed = 1;
        }
    if (id != 0)
    {
        const DWORD value = id;
        m_HyperlinkIDs.Insert(m_HyperlinkIDs.m_nCount, &value);
    }
    const CUIEditString piece(text, len);
    const CUIEditString formatted = links->FormatHyperlink(id, piece.GetString());
    return InsertStr(formatted.GetString(), formatted.GetLength());
}

int CUICtrlEditBox::InsertNewGfx(DWORD gfxID)
{
    if (!m_bOpenGfx || m_nTextLeng + 12 > m_nMaxInput || !CUIGfxMng::s_pUIGfxMng) return 0;
    const CUIEditString code = CUIGfxMng::s_pUIGfxMng->GetFormatString(gfxID, 0, 0);
    return InsertStr(code.GetString(), code.GetLength());
}

int CUICtrlEditBox::GetNextHyperlink(int line, int& pos, UIHyperlinkDesc& desc)
{
    if (line < 0 || line >= m_Lines.m_nCount) return 0;
    const UIEditNode& node = *m_Lines.GetAt(line);
    if (pos < 0) pos = 0;
    for (int i = pos; i < node.UnitCount(); ++i)
    {
        const UIEditUnit& u = node.Unit(i);
        if (u.nType != EDIT_UNIT_HYPERLINK) continue;
        CUIHyperlinkMng* links = CUIHyperlinkMng::s_pHyperlinkMng;
        if (links && u.dwData >= 1 && u.dwData <= 1028)
            if (const UIHyperlinkDesc* rec = links->GetHyperlinkDesc(u.dwData); rec && rec->bUsed) desc = *rec;
        int j = i;
        while (j < node.UnitCount() && node.Unit(j).nType == EDIT_UNIT_HYPERLINK && node.Unit(j).dwData == u.dwData)
            ++j;
        pos = j;
        return 1;
    }
    return 0;
}

int CUICtrlEditBox::FindHyperlink(DWORD id) const
{
    return m_HyperlinkIDs.Find(&id, 0, m_HyperlinkIDs.m_nCount - 1) >= 0;
}

void CUICtrlEditBox::CopyAndAddHyerlinkToEditBox(CUIEditString& s)
{
    CUIHyperlinkMng* links = CUIHyperlinkMng::s_pHyperlinkMng;
    if (!links) return;
    links->ScanfAndCopyHyperlink(s);
    int pos = 0;
    uint32_t id = 0;
    CUIEditString linkText;
    while (CUIHyperlinkMng::ScanfNextHyperlink(s, pos, id, linkText))
    {
        if (id != 0)
        {
            const DWORD value = id;
            m_HyperlinkIDs.Insert(m_HyperlinkIDs.m_nCount, &value);
        }
    }
}

void CUICtrlEditBox::DelHyperlink(CUIEditString& s)
{
    for (int i = 0; i + 1 < s.GetLength();)
    {
        const bool escaped = i > 0 && s[i - 1] == u'&';
        if (s[i] == u'&' && !escaped && s[i + 1] == u'<')
        {
            const int n = i + 6 <= s.GetLength() ? 6 : s.GetLength() - i;
            s.Del(i, n);
        }
        else if (s[i] == u'&' && !escaped && s[i + 1] == u'>')
            s.Del(i, 2);
        else
            ++i;
    }
}
