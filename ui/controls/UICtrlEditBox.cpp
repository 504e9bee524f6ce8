#include "ui/controls/UICtrlEditBox.h"

#include <string>

#include "quillet/Convert.h"
#include "system/core/SysIme.h"
#include "ui/render/UIDriver_DX8.h"
#include "ui/text/UIHyperlinkMng.h"
#include "win32ui/messages.h"

namespace
{
int EditBoxFontHeight()
{
    return CUIDriver::s_pDriver ? CUIDriver::s_pDriver->GetFontHeight() : 0;
}

int CompareEditBoxIDs(const DWORD* a, const DWORD* b)
{
    return *a < *b ? -1 : (*a > *b ? 1 : 0);
}

int EditBoxStrLen(const char16_t* text)
{
    return static_cast<int>(quillet::WcsLen(text));
}

bool IsEditBoxDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// A letter of a word a wrap keeps whole: not a space, not of the wide scripts, which break anywhere.
bool IsWordLetter(char16_t c)
{
    return c > u' ' && c != 0x3000 && c < 0x2E80;
}

// Where a wrap at `cut` goes so that no word is split: back to the start of the word that `cut` lies inside, or
// `cut` itself when that word starts the line.
int WordWrapCut(const char16_t* text, int length, int cut)
{
    if (!text || cut <= 0 || cut >= length || !IsWordLetter(text[cut]) || !IsWordLetter(text[cut - 1])) return cut;
    int start = cut - 1;
    while (start > 0 && IsWordLetter(text[start - 1])) --start;
    return start > 0 ? start : cut;
}
}  // namespace

CUICtrlEditBox::CUICtrlEditBox()
{
    m_HyperlinkIDs.m_bSort = 1;
    m_HyperlinkIDs.m_pfnCmp = CompareEditBoxIDs;
    m_nCharGap = CUIDriver::s_pDriver && CUIDriver::s_pDriver->IsTrueTypeFontEnable() ? 0 : CUIDriver::s_nDefCharGap;
    m_nLineGap = CUIDriver::s_nDefLineGap;
}

CUICtrlEditBox::CUICtrlEditBox(const CUICtrlEditBox& other) : CUIWndBase(other)
{
    *this = other;
}

CUICtrlEditBox& CUICtrlEditBox::operator=(const CUICtrlEditBox& other)
{
    if (this == &other) return *this;
    CUIWndBase::operator=(other);
    m_bDropListStyle = other.m_bDropListStyle;
    m_dwInputType = other.m_dwInputType;
    m_Lines.Copy(other.m_Lines);
    m_HyperlinkIDs.Copy(other.m_HyperlinkIDs);
    m_nLeftMargin = other.m_nLeftMargin;
    m_nTopMargin = other.m_nTopMargin;
    m_bOpenGfx = other.m_bOpenGfx;
    m_bOpenHyperlink = other.m_bOpenHyperlink;
    m_bOpenColorCtrl = other.m_bOpenColorCtrl;
    m_nCursorPos = other.m_nCursorPos;
    m_nCursorLine = other.m_nCursorLine;
    m_nLeftHideWidth = other.m_nLeftHideWidth;
    m_nHideHeight = other.m_nHideHeight;
    m_nDragX = other.m_nDragX;
    m_nDragY = other.m_nDragY;
    m_nMinInput = other.m_nMinInput;
    m_nMaxInput = other.m_nMaxInput;
    m_nTextLeng = other.m_nTextLeng;
    m_bCountByMbcs = other.m_bCountByMbcs;
    m_nTextMbcsLeng = other.m_nTextMbcsLeng;
    m_dwTextColor = other.m_dwTextColor;
    m_dwBkTextColor = other.m_dwBkTextColor;
    m_dwSelTextColor = other.m_dwSelTextColor;
    m_dwBkSelTextColor = other.m_dwBkSelTextColor;
    m_nCursorX = other.m_nCursorX;
    m_nCursorY = other.m_nCursorY;
    m_nCharGap = other.m_nCharGap;
    m_nLineGap = other.m_nLineGap;
    m_bSelect = other.m_bSelect;
    m_bDragSelect = other.m_bDragSelect;
    m_strText = other.m_strText;
    m_strSelText = other.m_strSelText;
    m_pEvent = other.m_pEvent;
    m_pScrollBar = other.m_pScrollBar;
    m_nTopLine = other.m_nTopLine;
    m_bTextChanged = other.m_bTextChanged;
    m_bSelTextChanged = other.m_bSelTextChanged;
    m_bAutoEnter = other.m_bAutoEnter;
    m_bSkipEnter = other.m_bSkipEnter;
    m_nSelLine = other.m_nSelLine;
    m_nSelPos = other.m_nSelPos;
    m_nShowLineNumb = other.m_nShowLineNumb;
    m_n64Numb = other.m_n64Numb;
    m_n64MinNumb = other.m_n64MinNumb;
    m_n64MaxNumb = other.m_n64MaxNumb;
    m_bStopCurFrameKeyMsg = other.m_bStopCurFrameKeyMsg;
    return *this;
}

CUICtrlEditBox::~CUICtrlEditBox()
{
    if (s_pEditBox == this) s_pEditBox = nullptr;
}

int CUICtrlEditBox::InitCtrl(void*, DWORD width, DWORD height)
{
    SetWindowSize(width, height);
    RegistryWindow();
    const int h = EditBoxFontHeight();
    if (static_cast<int>(height) > 3 * h)
    {
        m_bAutoEnter = 1;
        const int row = h + m_nLineGap;
        m_nShowLineNumb = row > 0 ? (static_cast<int>(height) - 2 * m_nTopMargin) / row : 1;
        if (m_nShowLineNumb < 1) m_nShowLineNumb = 1;
    }
    else
    {
        m_nTopMargin = static_cast<int>(height) / 2 - h / 2;
        if (m_nTopMargin < 0) m_nTopMargin = 0;
        m_nShowLineNumb = 1;
        m_bAutoEnter = 0;
    }
    m_nCursorY = m_nTopMargin;
    return 1;
}

void CUICtrlEditBox::DestroyWindow()
{
    if (s_pEditBox == this) s_pEditBox = nullptr;
    UnRegistryWindow();
}

// --- input tests ---

int CUICtrlEditBox::IsValidChar(char16_t ch) const
{
    if (!CSysIme::GetSystemIme() || ch == u'&') return 0;
    switch (m_dwInputType)
    {
        case EDIT_INPUT_FILENAME:
            return CSysIme::IsValidFileNameKey(ch);
        case EDIT_INPUT_TEXT:
            return CSysIme::IsValidKey(ch);
        case EDIT_INPUT_NUMBER:
        case EDIT_INPUT_GROUPNUMBER:
            return IsEditBoxDigit(ch);
        case EDIT_INPUT_PASSWORD:
            return ch != u' ' && CSysIme::IsValidKey(ch);
        case EDIT_INPUT_NAME:
            return IsEditBoxDigit(ch) || (ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z');
        default:
            return 0;
    }
}

int CUICtrlEditBox::IsValidStr(const char16_t* text, int len) const
{
    if (!text) return 0;
    if (len < 0) len = EditBoxStrLen(text);
    if (m_dwInputType == EDIT_INPUT_TEXT) return 1;
    for (int i = 0; i < len; ++i)
    {
        const char16_t c = text[i];
        switch (m_dwInputType)
        {
            case EDIT_INPUT_NUMBER:
            case EDIT_INPUT_GROUPNUMBER:
                if (!IsEditBoxDigit(c)) return 0;
                break;
            case EDIT_INPUT_NAME:
                if (!(IsEditBoxDigit(c) || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
                      (c >= 0x4E00 && c <= 0x9FFF)))
                    return 0;
                break;
            default:
                if (!IsValidChar(c)) return 0;
                break;
        }
    }
    return 1;
}

// --- lengths ---

int CUICtrlEditBox::GetMbcsLeng(const char16_t* text, int count)
{
    if (!text) return 0;
    if (count < 0) return quillet::WcsToMbcs(text, nullptr, 0);
    if (count == 0) return 0;
    const std::u16string piece(text, static_cast<size_t>(count));
    return quillet::WcsToMbcs(piece.c_str(), nullptr, 0);
}

int CUICtrlEditBox::GetMbcsLeng(int line, int pos, int count)
{
    if (line < 0 || line >= m_Lines.m_nCount) return 0;
    const CUIEditString& s = m_Lines.GetAt(line)->strText;
    if (pos < 0) pos = 0;
    if (pos > s.GetLength()) pos = s.GetLength();
    if (count < 0 || pos + count > s.GetLength()) count = s.GetLength() - pos;
    return GetMbcsLeng(s.GetString() + pos, count);
}

void CUICtrlEditBox::ClipStrByMbcsLeng(CUIEditString& s, int max)
{
    if (max <= 0 || s.IsEmpty())
    {
        s.Empty();
        return;
    }
    if (GetMbcsLeng(s.GetString(), -1) <= max) return;
    int lo = 0, hi = s.GetLength();
    int mid = hi / 2;
    while (lo < mid)
    {
        const int n = GetMbcsLeng(s.GetString(), mid);
        if (n > max)
            hi = mid;
        else if (n == max)
            break;
        else
            lo = mid;
        mid = (lo + hi) / 2;
    }
    s.Del(mid, s.GetLength() - mid);
}

int CUICtrlEditBox::GetTextLeng() const
{
    int n = 0;
    for (int i = 0; i < m_Lines.m_nCount; ++i) n += m_Lines.m_pData[i].strText.GetLength();
    if (m_Lines.m_nCount > 1) n += 2 * (m_Lines.m_nCount - 1);
    return n;
}

int CUICtrlEditBox::GetTextMbcsLeng() const
{
    int n = 0;
    for (int i = 0; i < m_Lines.m_nCount; ++i) n += GetMbcsLeng(m_Lines.m_pData[i].strText.GetString(), -1);
    if (m_Lines.m_nCount > 1) n += 2 * (m_Lines.m_nCount - 1);
    return n;
}

int CUICtrlEditBox::IsEmpty() const
{
    return m_Lines.m_nCount == 0 || m_Lines.m_pData[0].strText.IsEmpty();
}

int CUICtrlEditBox::LineLength(int line) const
{
    if (line < 0 || line >= m_Lines.m_nCount) return 0;
    return m_Lines.m_pData[line].strText.GetLength();
}

// --- lines ---

int CUICtrlEditBox::NewLineTop() const
{
    return m_nShowLineNumb > 1 || m_bAutoEnter ? m_nTopMargin : 0;
}

int CUICtrlEditBox::RelayLine(int line)
{
    if (line < 0 || line >= m_Lines.m_nCount) return 0;
    UIEditNode& node = *m_Lines.GetAt(line);
    int counter = 0;
    node.nCharGap = m_nCharGap;
    node.nLineGap = m_nLineGap;
    node.UpdateGfx(counter, m_bTextChanged, m_bOpenGfx, m_bOpenHyperlink, m_bOpenColorCtrl);
    node.UpdateData(GetTextWidth(), m_nLeftHideWidth, m_nLeftMargin, node.nTop);
    return counter;
}

void CUICtrlEditBox::UpdatePos(int line)
{
    if (line < 0) line = 0;
    if (line >= m_Lines.m_nCount) return;
    int y = line == 0 ? (m_nShowLineNumb == 1 ? 0 : m_nTopMargin) : m_Lines.GetAt(line)->nTop;
    for (int i = line; i < m_Lines.m_nCount; ++i)
    {
        UIEditNode& node = *m_Lines.GetAt(i);
        node.SetTopOffset(y - node.nTop);
        y = node.nBottom;
    }
}

// A new line holding text at index; its index or -1.
int CUICtrlEditBox::AddLine(int index, const CUIEditString& text)
{
    UIEditNode node;
    node.nCharGap = m_nCharGap;
    node.nLineGap = m_nLineGap;
    node.nHideWidth = m_nLeftHideWidth;
    node.nTop = m_nShowLineNumb == 1 ? 0 : m_nTopMargin;
    node.nBottom = node.nTop + EditBoxFontHeight() + m_nLineGap;
    node.strText = text;
    const int at = m_Lines.Insert(index, &node);
    if (at < 0) return -1;
    RelayLine(at);
    return at;
}

void CUICtrlEditBox::RemoveLine(int index)
{
    if (index < 0 || index >= m_Lines.m_nCount) return;
    m_Lines.MoveDown(index, 1);
    --m_Lines.m_nCount;
    m_Lines.m_pData[m_Lines.m_nCount] = UIEditNode();
}

void CUICtrlEditBox::NotifyChange()
{
    if (m_pEvent) m_pEvent->ChangeData();
}

// --- inserting ---

int CUICtrlEditBox::InsertStr(const char16_t* text, int len)
{
    if (!text || !IsValidStr(text, len)) return 0;
    if (len < 0) len = EditBoxStrLen(text);
    if (m_bSelect)
    {
        const UIEditNode* first = m_Lines.m_nCount > 0 ? m_Lines.GetAt(0) : nullptr;
        const int whole = first && first->nSelStart == 0 && first->nSelEnd >= first->strText.GetLength();
        DelSelect();
        if (whole && (m_dwInputType == EDIT_INPUT_NUMBER || m_dwInputType == EDIT_INPUT_GROUPNUMBER))
        {
            int64_t v = 0;
            for (int i = 0; i < len && IsEditBoxDigit(text[i]); ++i)
                v = v > (INT64_MAX - 9) / 10 ? INT64_MAX : v * 10 + (text[i] - u'0');
            SetTypedNumb(v);
            // The caret goes behind what was typed, so that BackSpace takes it back.
            End();
            return 1;
        }
    }
    if (m_dwInputType == EDIT_INPUT_NUMBER || m_dwInputType == EDIT_INPUT_GROUPNUMBER) return InsertNumb(text, len);
    if (m_dwInputType == EDIT_INPUT_PASSWORD) return InsertPassword(text, len);

    CUIEditString piece(text, len);
    if (m_bCountByMbcs)
    {
        if (GetMbcsLeng(piece.GetString(), -1) + m_nTextMbcsLeng > m_nMaxInput)
            ClipStrByMbcsLeng(piece, m_nMaxInput - m_nTextMbcsLeng);
    }
    else if (piece.GetLength() + m_nTextLeng > m_nMaxInput)
    {
        const int keep = m_nMaxInput - m_nTextLeng;
        if (keep <= 0)
            piece.Empty();
        else
            piece.Del(keep, piece.GetLength() - keep);
    }
    len = piece.GetLength();
    if (len <= 0) return 0;

    const int oneLine = m_nShowLineNumb == 1;
    int moved = len;
    if (m_Lines.m_nCount > 0)
    {
        if (m_nCursorLine < 0 || m_nCursorLine >= m_Lines.m_nCount) m_nCursorLine = m_Lines.m_nCount - 1;
        UIEditNode& node = *m_Lines.GetAt(m_nCursorLine);
        if (m_nCursorPos < 0) m_nCursorPos = 0;
        if (m_nCursorPos > node.strText.GetLength()) m_nCursorPos = node.strText.GetLength();
        node.strText.Insert(m_nCursorPos, piece.GetString(), len);
        moved += RelayLine(m_nCursorLine);
        if (oneLine)
        {
            m_strText = node.strText;
            m_bTextChanged = 0;
        }
        else
            m_bTextChanged = 1;
    }
    else
    {
        m_nCursorLine = 0;
        m_nCursorPos = 0;
        const int at = AddLine(0, piece);
        if (at < 0) return 0;
        moved = m_Lines.GetAt(0)->strText.GetLength();
        m_strText = m_Lines.GetAt(0)->strText;
        if (!oneLine) m_bTextChanged = 1;
    }
    m_nCursorPos += moved;
    if (m_nCursorPos > LineLength(m_nCursorLine)) m_nCursorPos = LineLength(m_nCursorLine);
    UpdatePos(m_nCursorLine + 1);
    UpdateCursorPos();
    if (m_nCursorX > static_cast<int>(m_dwWidth) - m_nLeftMargin)
    {
        const UIEditNode& node = *m_Lines.GetAt(m_nCursorLine);
        const int start = m_nCursorPos - moved < 0 ? 0 : m_nCursorPos - moved;
        ScrollRight(node.GetTextWidth(start, m_nCursorPos) + m_nCharGap);
    }
    m_nTextLeng = oneLine ? m_strText.GetLength() : GetTextLeng();
    if (m_bCountByMbcs) m_nTextMbcsLeng = GetMbcsLeng(GetText().GetString(), -1);
    if (m_bAutoEnter) AutoEnter();
    return 1;
}

int CUICtrlEditBox::InsertChar(char16_t ch)
{
    if (!IsValidChar(ch)) return 0;
    if (m_bOpenHyperlink && (ch == u'<' || ch == u'>') && m_nCursorPos > 0 && m_nCursorLine < m_Lines.m_nCount)
    {
        const CUIEditString& s = m_Lines.GetAt(m_nCursorLine)->strText;
        if (!s.IsEmpty() && m_nCursorPos <= s.GetLength() && s[m_nCursorPos - 1] == u'&')
        {
            const char16_t pair[3] = {u'&', ch, 0};
            return InsertStr(pair, 2);
        }
    }
    const char16_t one[2] = {ch, 0};
    return InsertStr(one, 1);
}

int CUICtrlEditBox::InsertEnter()
{
    m_bTextChanged = 1;
    DelSelect();
    if (m_Lines.m_nCount >= m_nShowLineNumb || m_nTextLeng + 2 > m_nMaxInput) return 0;
    if (m_Lines.m_nCount > 0)
    {
        if (m_nCursorLine < 0 || m_nCursorLine >= m_Lines.m_nCount) m_nCursorLine = m_Lines.m_nCount - 1;
        UIEditNode* node = m_Lines.GetAt(m_nCursorLine);
        const int length = node->strText.GetLength();
        if (m_nCursorPos > length) m_nCursorPos = length;
        if (m_nCursorPos < 0) m_nCursorPos = 0;
        CUIEditString tail(node->strText.GetString() + m_nCursorPos, length - m_nCursorPos);
        node->ReleaseResource(m_nCursorPos, length - m_nCursorPos);
        node->strText.Del(m_nCursorPos, length - m_nCursorPos);
        RelayLine(m_nCursorLine);
        const int below = m_Lines.GetAt(m_nCursorLine)->nBottom;
        const int at = AddLine(m_nCursorLine + 1, tail);
        if (at < 0) return 0;
        m_Lines.GetAt(at)->SetTopOffset(below - m_Lines.GetAt(at)->nTop);
        m_nTextLeng += 2;
        m_nTextMbcsLeng += 2;
        m_nCursorLine = at;
        m_nCursorPos = 0;
        UpdatePos(m_nCursorLine - 1);
        UpdateCursorPos();
        if (m_Lines.GetAt(at)->nBottom - m_nHideHeight > static_cast<int>(m_dwHeight) - m_nTopMargin)
        {
            ScrollDownOne();
            UpdateCursorPos();
        }
    }
    else
    {
        if (AddLine(0, CUIEditString()) < 0) return 0;
        m_nCursorLine = 0;
        m_nCursorPos = 0;
    }
    SetLeftHideWidth(0);
    return 1;
}

void CUICtrlEditBox::AutoEnter()
{
    if (!m_bAutoEnter || m_Lines.m_nCount <= 0) return;
    int line = m_nCursorLine, pos = m_nCursorPos;
    int changed = 0;
    for (int i = 0; i < m_Lines.m_nCount; ++i)
    {
        UIEditNode* node = m_Lines.GetAt(i);
        const int width = node->GetAllUnitWidth();
        if (static_cast<int>(m_dwWidth) >= m_nCharGap + width + 2) continue;
        int room = static_cast<int>(m_dwWidth) - m_nCharGap - 2;
        int fit = node->GetLengInWidth(0, room);
        fit = WordWrapCut(node->strText.GetString(), node->strText.GetLength(), fit);
        // Never split inside a code: the cut goes back to the start of the unit.
        while (fit > 0 && fit < node->strText.GetLength() && fit < node->UnitCount() &&
               node->Unit(fit).nPos == node->Unit(fit - 1).nPos)
            --fit;
        if (fit <= 0) fit = 1;
        changed = 1;
        m_nCursorLine = i;
        m_nCursorPos = fit;
        m_bSelect = 0;
        if (!InsertEnter())
        {
            node = m_Lines.GetAt(i);
            const int length = node->strText.GetLength();
            node->ReleaseResource(fit, length - fit);
            node->strText.Del(fit, length - fit);
            RelayLine(i);
            while (m_Lines.m_nCount > i + 1) RemoveLine(m_Lines.m_nCount - 1);
            if (line > i) line = i;
            if (line == i && pos > fit) pos = fit;
            break;
        }
        if (line > i)
            ++line;
        else if (line == i && pos > fit)
        {
            line = i + 1;
            pos -= fit;
        }
    }
    if (changed)
    {
        m_nCursorLine = line < m_Lines.m_nCount ? line : m_Lines.m_nCount - 1;
        m_nCursorPos = pos > LineLength(m_nCursorLine) ? LineLength(m_nCursorLine) : pos;
    }
    m_bTextChanged = 1;
    SetLeftHideWidth(0);
    m_nCursorY = ItemToWindow(m_nCursorLine);
    m_nTextLeng = GetTextLeng();
    if (m_bCountByMbcs) m_nTextMbcsLeng = GetTextMbcsLeng();
}

// --- deleting ---

void CUICtrlEditBox::ReadNumbFromText()
{
    if (m_dwInputType != EDIT_INPUT_NUMBER && m_dwInputType != EDIT_INPUT_GROUPNUMBER) return;
    const CUIEditString& text = GetText();
    if (text.IsEmpty())
    {
        m_n64Numb = 0;
        return;
    }
    int64_t v = 0;
    for (int i = 0; i < text.GetLength(); ++i)
    {
        const char16_t c = text[i];
        if (c == u',' && m_dwInputType == EDIT_INPUT_GROUPNUMBER) continue;
        if (!IsEditBoxDigit(c)) break;
        v = v > (INT64_MAX - 9) / 10 ? INT64_MAX : v * 10 + (c - u'0');
    }
    SetNumb(v);
}

void CUICtrlEditBox::DelSelect()
{
    if (!m_bSelect) return;
    const int oldX = m_nCursorX;
    m_bSelect = 0;
    m_bTextChanged = 1;
    const int count = m_Lines.m_nCount;
    if (m_nShowLineNumb == 1 && count > 0)
    {
        UIEditNode& node = *m_Lines.GetAt(0);
        const int a = node.nSelStart, b = node.nSelEnd;
        if (b > a)
        {
            if (m_dwInputType == EDIT_INPUT_PASSWORD)
            {
                m_strText.Del(a, b - a);
                node.strText.Del(a, b - a);
            }
            else
            {
                node.ReleaseResource(a, b - a);
                node.strText.Del(a, b - a);
                m_strText = node.strText;
            }
            m_nTextLeng = m_strText.GetLength();
        }
        RelayLine(0);
        node.CancelSelect();
        if (node.strText.IsEmpty()) m_HyperlinkIDs.m_nCount = 0;
        m_bTextChanged = 0;
    }
    else
    {
        for (int i = 0; i < count; ++i)
        {
            UIEditNode& node = *m_Lines.GetAt(i);
            if (node.bSelect && node.nSelEnd > node.nSelStart)
            {
                node.ReleaseResource(node.nSelStart, node.nSelEnd - node.nSelStart);
                node.strText.Del(node.nSelStart, node.nSelEnd - node.nSelStart);
                RelayLine(i);
            }
            node.CancelSelect();
        }
        int allEmpty = count > 0;
        for (int i = 0; i < count; ++i)
            if (!m_Lines.GetAt(i)->strText.IsEmpty()) allEmpty = 0;
        if (allEmpty)
            while (m_Lines.m_nCount > 1) RemoveLine(m_Lines.m_nCount - 1);
    }
    // The caret goes to the start of the deleted range.
    if (m_nSelLine < m_nCursorLine)
    {
        m_nCursorLine = m_nSelLine;
        m_nCursorPos = m_nSelPos;
    }
    else if (m_nSelLine == m_nCursorLine && m_nSelPos < m_nCursorPos)
        m_nCursorPos = m_nSelPos;
    if (m_Lines.m_nCount == 0)
        m_nCursorLine = m_nCursorPos = 0;
    else
    {
        if (m_nCursorLine >= m_Lines.m_nCount) m_nCursorLine = m_Lines.m_nCount - 1;
        if (m_nCursorLine < 0) m_nCursorLine = 0;
        if (m_nCursorPos > LineLength(m_nCursorLine)) m_nCursorPos = LineLength(m_nCursorLine);
        if (m_nCursorPos < 0) m_nCursorPos = 0;
    }
    m_nSelLine = m_nCursorLine;
    m_nSelPos = m_nCursorPos;
    UpdatePos(m_nCursorLine - 1);
    SetLeftHideWidth(m_nLeftHideWidth);
    UpdateCursorPos();
    RepairCursorPos(oldX, 0);
    if (m_dwInputType != EDIT_INPUT_PASSWORD) m_nTextLeng = GetTextLeng();
    if (m_bCountByMbcs) m_nTextMbcsLeng = GetMbcsLeng(GetText().GetString(), -1);
    if (m_bAutoEnter) AutoEnter();
    ReadNumbFromText();
    NotifyChange();
}

void CUICtrlEditBox::Del()
{
    m_bTextChanged = 1;
    if (m_bSelect)
    {
        DelSelect();
        UpdateCursorPos();
        return;
    }
    if (m_Lines.m_nCount <= 0) return;
    if (m_nCursorLine < 0 || m_nCursorLine >= m_Lines.m_nCount) return;
    const int last = m_Lines.m_nCount - 1;
    UIEditNode* node = m_Lines.GetAt(m_nCursorLine);
    const int length = node->strText.GetLength();
    if ((m_nCursorLine == last && m_nCursorPos >= length) || m_nTextLeng == m_nMinInput) return;
    const int oneLine = m_nShowLineNumb == 1;
    if (m_nCursorPos < length)
    {
        int n = node->GetRightUnitStrNumb(m_nCursorPos);
        if (n < 1) n = 1;
        if (m_nCursorPos + n > length) n = length - m_nCursorPos;
        if (m_dwInputType == EDIT_INPUT_PASSWORD)
            m_strText.Del(m_nCursorPos, n);
        else
        {
            node->ReleaseResource(m_nCursorPos, n);
            if (oneLine) m_strText.Del(m_nCursorPos, n);
        }
        node->strText.Del(m_nCursorPos, n);
    }
    else
    {
        node->ReleaseResource(0, node->UnitCount());
        const CUIEditString next = m_Lines.GetAt(m_nCursorLine + 1)->strText;
        node->strText += next;
        RemoveLine(m_nCursorLine + 1);
        node = m_Lines.GetAt(m_nCursorLine);
    }
    RelayLine(m_nCursorLine);
    UpdatePos(m_nCursorLine);
    if (oneLine)
    {
        if (m_dwInputType != EDIT_INPUT_PASSWORD) m_strText = node->strText;
        m_nTextLeng = m_strText.GetLength();
        m_bTextChanged = 0;
    }
    else
        m_nTextLeng = GetTextLeng();
    UpdateCursorPos();
    if (m_bAutoEnter) AutoEnter();
    ReadNumbFromText();
    if (m_bCountByMbcs) m_nTextMbcsLeng = GetMbcsLeng(GetText().GetString(), -1);
    NotifyChange();
}

void CUICtrlEditBox::BackSpace()
{
    m_bTextChanged = 1;
    if (m_bSelect)
    {
        DelSelect();
        return;
    }
    if (m_Lines.m_nCount <= 0 || (m_nCursorLine == 0 && m_nCursorPos == 0)) return;
    if (m_nCursorLine == m_nTopLine && m_nCursorLine != 0 && m_nCursorPos == 0) ScrollUpOne();
    const UIEditNode* node = m_Lines.GetAt(m_nCursorLine);
    if (m_nCursorPos > 0)
    {
        if (m_nLeftHideWidth > 0) ScrollLeft(node->GetLeftUnitWidth(m_nCursorPos) + m_nCharGap);
        int n = node->GetLeftUnitStrNumb(m_nCursorPos);
        if (n < 1) n = 1;
        m_nCursorPos -= n;
        if (m_nCursorPos < 0) m_nCursorPos = 0;
    }
    else
    {
        --m_nCursorLine;
        m_nCursorPos = LineLength(m_nCursorLine);
    }
    Del();
}

// --- replacing ---

void CUICtrlEditBox::ReplaceSelect(CUIEditString& s)
{
    m_bTextChanged = 1;
    if (!IsValidStr(s.GetString(), s.GetLength())) return;
    DelSelect();
    if (s.IsEmpty()) return;
    if (m_Lines.m_nCount == 0)
    {
        if (!InsertEnter()) return;
        m_nCursorLine = m_nCursorPos = 0;
    }
    if (m_bSkipEnter)
    {
        InsertStr(s.GetString(), s.GetLength());
        return;
    }
    int from = 0;
    int first = 1;
    const int length = s.GetLength();
    for (int i = 0; i + 1 < length; ++i)
    {
        if (s[i] != u'\r' || s[i + 1] != u'\n') continue;
        if (!first && !InsertEnter()) return;
        if (i > from && !InsertStr(s.GetString() + from, i - from)) return;
        first = 0;
        from = i + 2;
        ++i;
    }
    if (!first && !InsertEnter()) return;
    if (from < length) InsertStr(s.GetString() + from, length - from);
}

void CUICtrlEditBox::EmptyNotDelHyperlink()
{
    while (m_Lines.m_nCount > 0) RemoveLine(m_Lines.m_nCount - 1);
    m_strText.Empty();
    m_strSelText.Empty();
    m_nCursorPos = m_nCursorLine = m_nSelLine = m_nSelPos = 0;
    m_bSelect = m_bTextChanged = 0;
    m_nCursorX = m_nLeftHideWidth = m_nHideHeight = m_nTopLine = 0;
    m_nTextLeng = m_nTextMbcsLeng = 0;
    m_nCursorY = m_nTopMargin;
}

void CUICtrlEditBox::Empty()
{
    EmptyNotDelHyperlink();
    m_HyperlinkIDs.m_nCount = 0;
}

void CUICtrlEditBox::ApplyText(const char16_t* text, int len, int keepLinks)
{
    if (!IsValidStr(text, len)) return;
    if (len < 0) len = EditBoxStrLen(text);
    CUIEditString work(text, len);
    EmptyNotDelHyperlink();
    if (!keepLinks) m_HyperlinkIDs.m_nCount = 0;
    ReplaceSelect(work);
    End();
}

void CUICtrlEditBox::SetText(const char16_t* text, int len)
{
    if (!text)
    {
        Empty();
        return;
    }
    ApplyText(text, len, 0);
}

void CUICtrlEditBox::SetText(const CUIEditString& text)
{
    ApplyText(text.GetString(), text.GetLength(), 0);
}

void CUICtrlEditBox::ModifyTextNotDelHyperlink(const CUIEditString& text)
{
    ApplyText(text.GetString(), text.GetLength(), 1);
}

const CUIEditString& CUICtrlEditBox::GetText()
{
    if (m_bTextChanged && m_dwInputType != EDIT_INPUT_PASSWORD)
    {
        m_strText.Empty();
        for (int i = 0; i < m_Lines.m_nCount; ++i)
        {
            if (i > 0 && !m_bSkipEnter) m_strText += u"\r\n";
            m_strText += m_Lines.GetAt(i)->strText;
        }
    }
    m_bTextChanged = 0;
    return m_strText;
}

// --- characters from the UI core ---

void CUICtrlEditBox::SetWindowData(int msg, uintptr_t data)
{
    if (msg == static_cast<int>(WM_CHAR))
    {
        if (m_pEvent) m_pEvent->ReceiveIMEBefore(msg, data);
        InsertChar(static_cast<char16_t>(data));
        if (m_pEvent)
        {
            m_pEvent->ReceiveIMEAfter(msg, data);
            m_pEvent->ChangeData();
        }
    }
    else if (msg == static_cast<int>(WM_IME_COMPOSITION))
    {
        const char16_t* text = reinterpret_cast<const char16_t*>(data);
        if (!text || text[0] <= 127) return;
        if (m_pEvent) m_pEvent->ReceiveIMEBefore(msg, data);
        InsertStr(text, -1);
        if (m_pEvent)
        {
            m_pEvent->ReceiveIMEAfter(msg, data);
            m_pEvent->ChangeData();
        }
    }
}
