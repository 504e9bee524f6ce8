// The edit box's caret, scrolling, selection, keys and mouse.

#include "system/core/ModuleMng.h"
#include "ui/controls/UICtrlEditBox.h"
#include "ui/controls/UICtrlScrollBar.h"
#include "ui/render/UIDriver_DX8.h"
#include "vantor/GfxTextDeviceBase.h"

namespace
{
int CaretFontHeight()
{
    return CUIDriver::s_pDriver ? CUIDriver::s_pDriver->GetFontHeight() : 0;
}

int CaretFontWidth(char16_t c)
{
    return CUIDriver::s_pDriver ? CUIDriver::s_pDriver->GetFontWidth(c) : 0;
}

int IsModifierHeld(DWORD key)
{
    CModuleMng* mng = CModuleMng::GetModuleMng();
    return mng && mng->GetKBMng()->GetKeyState(key) >= 16;
}
}  // namespace

int CUICtrlEditBox::IsShiftDown() const
{
    return IsModifierHeld(16);
}

int CUICtrlEditBox::IsCtrlDown() const
{
    return IsModifierHeld(17);
}

// --- geometry ---

int CUICtrlEditBox::ItemToWindow(int line) const
{
    if (m_Lines.m_nCount <= 0) return m_nTopMargin;
    if (line >= m_Lines.m_nCount) line = m_Lines.m_nCount - 1;
    if (line < 0) line = 0;
    return m_Lines.m_pData[line].nBottom + m_nTopMargin - m_nLineGap - m_nHideHeight - CaretFontHeight();
}

int CUICtrlEditBox::WindowToItem(int y) const
{
    if (m_Lines.m_nCount <= 0) return 0;
    const int v = y + m_nHideHeight;
    for (int i = 0; i < m_Lines.m_nCount; ++i)
        if (v >= m_Lines.m_pData[i].nTop && v < m_Lines.m_pData[i].nBottom) return i;
    return y >= 0 ? m_Lines.m_nCount - 1 : 0;
}

int CUICtrlEditBox::GetShowItemNumb(int line) const
{
    if (line < 0 || line >= m_Lines.m_nCount) return 0;
    int64_t sum = line > 0 ? m_Lines.m_pData[line - 1].nBottom : 0;
    for (int i = line; i < m_Lines.m_nCount; ++i)
    {
        sum += m_Lines.m_pData[i].nBottom;
        if (sum > static_cast<int64_t>(m_dwHeight)) return i;
    }
    return 0;
}

int CUICtrlEditBox::GetIndexAtWindowPos(int x, int line) const
{
    if (x < 0) x = 0;
    if (x > static_cast<int>(m_dwWidth)) x = static_cast<int>(m_dwWidth);
    if (line < 0 || line >= m_Lines.m_nCount) return 0;
    if (CUIDriver::s_pDriver)
        if (SGfxTextAttri3D* attr = CUIDriver::s_pDriver->GetFontInfo())
        {
            attr->nCharGap = m_nCharGap;
            attr->nLineGap = m_nLineGap;
        }
    return m_Lines.m_pData[line].WindowToIndex(x);
}

void CUICtrlEditBox::UpdateTxtOffset()
{
    if (m_nShowLineNumb != 1 || !m_bOpenGfx || m_Lines.m_nCount > 1) return;
    const int font = CaretFontHeight();
    int row = m_Lines.m_nCount ? m_Lines.GetAt(0)->nBottom - m_Lines.GetAt(0)->nTop : font + m_nLineGap;
    if (row < font) row = font;
    int margin = static_cast<int>(m_dwHeight) / 2 - row / 2;
    if (margin < 0) margin = 0;
    if (margin != m_nTopMargin)
    {
        m_nTopMargin = margin;
        if (m_Lines.m_nCount) m_Lines.GetAt(0)->SetTopOffset(-m_Lines.GetAt(0)->nTop);
    }
}

void CUICtrlEditBox::UpdateCursorPos()
{
    UpdateTxtOffset();
    m_nCursorX = m_nCursorLine >= 0 && m_nCursorLine < m_Lines.m_nCount
                     ? m_Lines.GetAt(m_nCursorLine)->IndexToWindow(m_nCursorPos)
                     : 0;
    m_nCursorY = ItemToWindow(m_nCursorLine);
}

// --- scrolling ---

void CUICtrlEditBox::SetLeftHideWidth(int w)
{
    const int valid = m_nCursorLine >= 0 && m_nCursorLine < m_Lines.m_nCount;
    if (valid)
    {
        const int limit =
            m_Lines.GetAt(m_nCursorLine)->GetAllUnitWidth() + 2 * m_nLeftMargin - static_cast<int>(m_dwWidth);
        if (w > limit) w = limit;
        if (w < 0) w = 0;
    }
    else
        w = 0;
    int y = m_nShowLineNumb == 1 ? 0 : m_nTopMargin;
    for (int i = 0; i < m_Lines.m_nCount; ++i)
    {
        UIEditNode& node = *m_Lines.GetAt(i);
        node.UpdateData(GetTextWidth(), w, m_nLeftMargin, y);
        y = node.nBottom;
    }
    m_nLeftHideWidth = w;
    m_nCursorX = valid ? m_Lines.GetAt(m_nCursorLine)->IndexToWindow(m_nCursorPos) : -2;
    if (m_Lines.m_nCount == 1 && m_nCursorPos >= LineLength(0))
    {
        UIEditNode& node = *m_Lines.GetAt(0);
        if (node.UnitCount() > 0 && node.nShowBegin < node.UnitCount())
        {
            int snap = node.Unit(node.nShowBegin).nPos - node.Unit(0).nPos - m_nCharGap;
            if (snap < 0) snap = 0;
            if (snap != m_nLeftHideWidth && snap <= w + m_nCharGap && snap >= w - m_nCharGap)
            {
                m_nLeftHideWidth = snap;
                node.UpdateData(GetTextWidth(), snap, m_nLeftMargin, node.nTop);
                m_nCursorX = node.IndexToWindow(m_nCursorPos);
            }
        }
    }
}

void CUICtrlEditBox::ScrollUpOne()
{
    if (m_nTopLine <= 0) return;
    --m_nTopLine;
    const UIEditNode& node = *m_Lines.GetSafeAt(m_nTopLine);
    m_nHideHeight -= node.nBottom - node.nTop;
    if (m_nHideHeight < 0) m_nHideHeight = 0;
}

void CUICtrlEditBox::ScrollDownOne()
{
    if (m_nTopLine >= m_Lines.m_nCount) return;
    const UIEditNode& node = *m_Lines.GetSafeAt(m_nTopLine);
    m_nHideHeight += node.nBottom - node.nTop;
    ++m_nTopLine;
}

void CUICtrlEditBox::SetHideHeight(int h)
{
    const int count = m_Lines.m_nCount;
    const int limit =
        count > 0 ? m_Lines.GetAt(count - 1)->nBottom + 2 * m_nTopMargin - static_cast<int>(m_dwHeight) : 0;
    if (h > limit) h = limit;
    if (h < 0) h = 0;
    m_nHideHeight = h;
    int top = count - 1;
    for (int i = 0; i < count; ++i)
        if (m_Lines.GetAt(i)->nTop > h)
        {
            top = i - 1;
            break;
        }
    m_nTopLine = std::clamp(top, 0, std::max(count - 1, 0));
    if (m_pScrollBar) m_pScrollBar->SetPos(m_nHideHeight);
}

void CUICtrlEditBox::UpdateScrollBarRange()
{
    if (!m_pScrollBar) return;
    const int count = m_Lines.m_nCount;
    const int content = count > 0 ? m_Lines.GetAt(count - 1)->nBottom : static_cast<int>(m_dwHeight);
    m_pScrollBar->SetRange(0, content - static_cast<int>(m_dwHeight));
    m_pScrollBar->SetStep(m_nLineGap + 16);
    SetHideHeight(m_nHideHeight);
}

void CUICtrlEditBox::RepairCursorPos(int oldX, int)
{
    if (LineLength(m_nCursorLine) > 0)
    {
        if (m_nCursorX > static_cast<int>(m_dwWidth) - m_nLeftMargin)
            SetLeftHideWidth(m_nCharGap + m_nLeftHideWidth + m_nCursorX - oldX);
        else if (m_nCursorX < -2)
            SetLeftHideWidth(m_nLeftHideWidth + m_nCursorX - m_nCharGap - oldX);
    }
    // The caret line above the view: scroll back to it.
    while (m_nCursorLine < m_nTopLine && m_nTopLine > 0) ScrollUpOne();
    if (m_nCursorLine < m_Lines.m_nCount - 1 &&
        ItemToWindow(m_nCursorLine) > static_cast<int>(m_dwHeight) - m_nTopMargin && m_nTopLine < m_Lines.m_nCount)
        ScrollDownOne();
    m_nCursorY = ItemToWindow(m_nCursorLine);
}

// --- movement ---

void CUICtrlEditBox::Left()
{
    CancelSelect();
    if (m_Lines.m_nCount <= 0 || (m_nCursorLine == 0 && m_nCursorPos == 0)) return;
    if (m_nCursorPos > 0)
    {
        int n = m_Lines.GetAt(m_nCursorLine)->GetLeftUnitStrNumb(m_nCursorPos);
        m_nCursorPos -= n < 1 ? 1 : n;
        if (m_nCursorPos < 0) m_nCursorPos = 0;
    }
    else
    {
        if (m_nCursorLine == m_nTopLine && m_nTopLine != 0) ScrollUpOne();
        --m_nCursorLine;
        End();
    }
    const UIEditNode& node = *m_Lines.GetAt(m_nCursorLine);
    if (m_nCursorPos == 0)
        SetLeftHideWidth(0);
    else if (m_nCursorPos < node.nShowBegin)
        ScrollLeft(node.GetRightUnitWidth(m_nCursorPos) + m_nCharGap);
    UpdateCursorPos();
}

void CUICtrlEditBox::Right()
{
    CancelSelect();
    if (m_Lines.m_nCount <= 0) return;
    const int last = m_Lines.m_nCount - 1;
    if (m_nCursorLine == last && m_nCursorPos >= LineLength(last)) return;
    if (m_nCursorPos < LineLength(m_nCursorLine))
    {
        int n = m_Lines.GetAt(m_nCursorLine)->GetRightUnitStrNumb(m_nCursorPos);
        m_nCursorPos += n < 1 ? 1 : n;
        if (m_nCursorPos > LineLength(m_nCursorLine)) m_nCursorPos = LineLength(m_nCursorLine);
    }
    else
    {
        const int oldY = m_nCursorY;
        ++m_nCursorLine;
        m_nCursorPos = 0;
        SetLeftHideWidth(0);
        const UIEditNode& next = *m_Lines.GetAt(m_nCursorLine);
        if (oldY + (next.nBottom - next.nTop) > static_cast<int>(m_dwHeight) - m_nTopMargin &&
            m_nTopLine < m_Lines.m_nCount)
            ScrollDownOne();
    }
    const UIEditNode& node = *m_Lines.GetAt(m_nCursorLine);
    if (m_nCursorPos > node.nShowBegin + node.nShowNumb) ScrollRight(node.GetLeftUnitWidth(m_nCursorPos) + m_nCharGap);
    UpdateCursorPos();
}

void CUICtrlEditBox::Up()
{
    CancelSelect();
    if (m_Lines.m_nCount <= 0 || m_nCursorLine <= 0) return;
    if (m_nCursorLine == m_nTopLine) ScrollUpOne();
    --m_nCursorLine;
    const UIEditNode& node = *m_Lines.GetAt(m_nCursorLine);
    const int i = node.WindowToIndex(m_nCursorX);
    if (i >= node.strText.GetLength())
        End();
    else
        m_nCursorPos = i;
    UpdateCursorPos();
}

void CUICtrlEditBox::Down()
{
    CancelSelect();
    if (m_Lines.m_nCount <= 0 || m_nCursorLine >= m_Lines.m_nCount - 1) return;
    const int oldY = m_nCursorY;
    ++m_nCursorLine;
    const UIEditNode& node = *m_Lines.GetAt(m_nCursorLine);
    const int i = node.WindowToIndex(m_nCursorX);
    if (i >= node.strText.GetLength())
        End();
    else
        m_nCursorPos = i;
    if (oldY + (node.nBottom - node.nTop) > static_cast<int>(m_dwHeight) - m_nTopMargin &&
        m_nTopLine < m_Lines.m_nCount)
        ScrollDownOne();
    UpdateCursorPos();
}

void CUICtrlEditBox::Home()
{
    if (m_Lines.m_nCount <= 0) return;
    m_nCursorPos = 0;
    SetLeftHideWidth(0);
    UpdateCursorPos();
}

void CUICtrlEditBox::End()
{
    if (m_Lines.m_nCount <= 0) return;
    if (m_nCursorLine < 0 || m_nCursorLine >= m_Lines.m_nCount) m_nCursorLine = m_Lines.m_nCount - 1;
    m_nCursorPos = LineLength(m_nCursorLine);
    SetLeftHideWidth(CaretFontWidth(u'|') + m_Lines.GetAt(m_nCursorLine)->GetAllUnitWidth() + 2 * m_nLeftMargin -
                     static_cast<int>(m_dwWidth));
    UpdateCursorPos();
}

void CUICtrlEditBox::SetCursorInsertPos(int pos, int)
{
    if (m_Lines.m_nCount <= 0) return;
    if (m_nCursorLine < 0 || m_nCursorLine >= m_Lines.m_nCount) m_nCursorLine = m_Lines.m_nCount - 1;
    const int length = LineLength(m_nCursorLine);
    if (pos < 0) pos = 0;
    if (pos > length) pos = length;
    const UIEditNode& node = *m_Lines.GetAt(m_nCursorLine);
    // Never inside a code: forward to the unit's end.
    while (pos > 0 && pos < length && pos < node.UnitCount() && node.Unit(pos).nType != EDIT_UNIT_CHAR &&
           node.Unit(pos).nPos == node.Unit(pos - 1).nPos)
        ++pos;
    const int oldX = m_nCursorX;
    m_nCursorPos = pos;
    UpdateCursorPos();
    RepairCursorPos(oldX, 0);
}

// --- selection ---

void CUICtrlEditBox::Select(int line, int anchorLine, int pos, int anchorPos)
{
    int l1 = anchorLine, p1 = anchorPos, l2 = line, p2 = pos;
    if (l1 > l2 || (l1 == l2 && p1 > p2))
    {
        l1 = line;
        p1 = pos;
        l2 = anchorLine;
        p2 = anchorPos;
    }
    if (l1 < 0 || l1 >= m_Lines.m_nCount || p1 < 0) return;
    if (l2 >= m_Lines.m_nCount) l2 = m_Lines.m_nCount - 1;
    for (int i = 0; i < m_Lines.m_nCount; ++i) m_Lines.GetAt(i)->CancelSelect();
    if (l1 == l2)
        m_Lines.GetAt(l1)->Select(p1, p2);
    else
    {
        m_Lines.GetAt(l1)->Select(p1, LineLength(l1));
        for (int i = l1 + 1; i < l2; ++i) m_Lines.GetAt(i)->SelectAll();
        m_Lines.GetAt(l2)->Select(0, p2);
    }
    m_bSelect = 1;
    m_bSelTextChanged = 1;
}

void CUICtrlEditBox::CancelSelect()
{
    m_bSelect = 0;
    m_nSelLine = m_nCursorLine;
    m_nSelPos = m_nCursorPos;
    for (int i = 0; i < m_Lines.m_nCount; ++i)
        if (m_Lines.GetAt(i)->bSelect) m_Lines.GetAt(i)->CancelSelect();
}

void CUICtrlEditBox::ShiftMove(void (CUICtrlEditBox::*move)(), int can)
{
    if (m_dwInputType == EDIT_INPUT_GROUPNUMBER || m_Lines.m_nCount <= 0 || !can) return;
    if (!m_bSelect)
    {
        m_nSelLine = m_nCursorLine;
        m_nSelPos = m_nCursorPos;
        for (int i = 0; i < m_Lines.m_nCount; ++i) m_Lines.GetAt(i)->CancelSelect();
    }
    const int line = m_nSelLine, pos = m_nSelPos;
    (this->*move)();
    // The plain movement cancels; the anchor is put back.
    m_nSelLine = line;
    m_nSelPos = pos;
    m_bSelect = 1;
    Select(m_nCursorLine, m_nSelLine, m_nCursorPos, m_nSelPos);
}

void CUICtrlEditBox::ShiftLeft()
{
    ShiftMove(&CUICtrlEditBox::Left, !(m_nCursorLine == 0 && m_nCursorPos == 0));
}

void CUICtrlEditBox::ShiftRight()
{
    const int last = m_Lines.m_nCount - 1;
    ShiftMove(&CUICtrlEditBox::Right, !(m_nCursorLine >= last && m_nCursorPos >= LineLength(last)));
}

void CUICtrlEditBox::ShiftUp()
{
    ShiftMove(&CUICtrlEditBox::Up, m_nCursorLine > 0);
}

void CUICtrlEditBox::ShiftDown()
{
    ShiftMove(&CUICtrlEditBox::Down, m_nCursorLine < m_Lines.m_nCount - 1);
}

void CUICtrlEditBox::ShiftHome()
{
    ShiftMove(&CUICtrlEditBox::Home, 1);
}

void CUICtrlEditBox::ShiftEnd()
{
    ShiftMove(&CUICtrlEditBox::End, 1);
}

void CUICtrlEditBox::SelectAll()
{
    if (m_Lines.m_nCount <= 0) return;
    const int last = m_Lines.m_nCount - 1;
    Select(last, 0, LineLength(last), 0);
}

void CUICtrlEditBox::SafeSelect(int line, int anchorLine, int pos, int anchorPos)
{
    if (m_Lines.m_nCount <= 0)
    {
        m_nCursorLine = m_nCursorPos = m_nSelLine = m_nSelPos = 0;
        return;
    }
    const int last = m_Lines.m_nCount - 1;
    line = line < 0 ? 0 : (line > last ? last : line);
    anchorLine = anchorLine < 0 ? 0 : (anchorLine > last ? last : anchorLine);
    if (line < anchorLine)
    {
        const int t = line;
        line = anchorLine;
        anchorLine = t;
    }
    pos = pos <= 0 ? 0 : (pos > LineLength(line) ? LineLength(line) : pos);
    anchorPos = anchorPos <= 0 ? 0 : (anchorPos > LineLength(anchorLine) ? LineLength(anchorLine) : anchorPos);
    if (line == anchorLine && pos < anchorPos)
    {
        const int t = pos;
        pos = anchorPos;
        anchorPos = t;
    }
    Select(line, anchorLine, pos, anchorPos);
    m_nSelLine = anchorLine;
    m_nSelPos = anchorPos;
    m_nCursorLine = line;
    m_nCursorPos = pos;
    UpdateCursorPos();
}

const CUIEditString& CUICtrlEditBox::GetSelectText()
{
    if (!m_bSelect)
    {
        m_strSelText.Empty();
        return m_strSelText;
    }
    if (!m_bSelTextChanged) return m_strSelText;
    m_strSelText.Empty();
    if (m_dwInputType == EDIT_INPUT_PASSWORD)
    {
        const UIEditNode& node = *m_Lines.GetSafeAt(0);
        int a = node.nSelStart, b = node.nSelEnd;
        if (b > m_strText.GetLength()) b = m_strText.GetLength();
        if (a >= 0 && b > a) m_strSelText.SetString(m_strText.GetString(), a, b - a);
    }
    else
    {
        const int lo = m_nSelLine < m_nCursorLine ? m_nSelLine : m_nCursorLine;
        const int hi = m_nSelLine < m_nCursorLine ? m_nCursorLine : m_nSelLine;
        for (int i = lo; i <= hi && i < m_Lines.m_nCount; ++i)
        {
            const UIEditNode& node = *m_Lines.GetAt(i);
            if (node.nSelEnd > node.nSelStart)
            {
                const CUIEditString piece(node.strText.GetString() + node.nSelStart, node.nSelEnd - node.nSelStart);
                m_strSelText += piece;
            }
            if (i < hi && !m_bSkipEnter) m_strSelText += u"\r\n";
        }
    }
    m_bSelTextChanged = 0;
    return m_strSelText;
}

// --- keys ---

void CUICtrlEditBox::KeyDown(DWORD key)
{
    m_bStopCurFrameKeyMsg = 0;
    if (m_pEvent) m_pEvent->KeyDownBefore(static_cast<int>(key));
    if (m_bStopCurFrameKeyMsg) return;
    const int shift = IsShiftDown();
    switch (key)
    {
        case 8:
            BackSpace();
            break;
        case 13:
            if (!m_bSkipEnter)
            {
                if (m_Lines.m_nCount < m_nShowLineNumb)
                {
                    InsertEnter();
                    if (m_bAutoEnter) AutoEnter();
                    UpdateCursorPos();
                }
                if (m_pEvent) m_pEvent->KeyDownReturn();
            }
            break;
        case 35:
            shift ? ShiftEnd() : End();
            break;
        case 36:
            shift ? ShiftHome() : Home();
            break;
        case 37:
            shift ? ShiftLeft() : Left();
            break;
        case 38:
            shift ? ShiftUp() : Up();
            break;
        case 39:
            shift ? ShiftRight() : Right();
            break;
        case 40:
            shift ? ShiftDown() : Down();
            break;
        case 46:
            Del();
            break;
        case 67:
            if (g_bGameActive && IsCtrlDown()) SetDataToClipboard();
            break;
        case 86:
            if (g_bGameActive && IsCtrlDown()) GetClipboardData();
            break;
        default:
            break;
    }
    if (m_pEvent) m_pEvent->KeyDownAfter(static_cast<int>(key));
    CUIWndBase::KeyDown(key);
}

// --- mouse ---

void CUICtrlEditBox::MouseDown(DWORD, LONG x, LONG y)
{
    ActiveEditBox();
    if (m_dwInputType == EDIT_INPUT_GROUPNUMBER)
    {
        if (m_nCursorPos != LineLength(m_nCursorLine)) End();
        return;
    }
    m_nCursorLine = WindowToItem(static_cast<int>(y));
    m_nCursorPos = GetIndexAtWindowPos(static_cast<int>(x), m_nCursorLine);
    m_nDragX = static_cast<int>(x);
    m_nDragY = static_cast<int>(y);
    m_bDragSelect = 0;
    UpdateCursorPos();
    CancelSelect();
}

void CUICtrlEditBox::MoveWindowEvent(int, LONG dx, LONG dy)
{
    if (!IsActive() || m_Lines.m_nCount <= 0) return;
    ActiveEditBox();
    m_nDragX += static_cast<int>(dx);
    m_nDragY += static_cast<int>(dy);
    m_bDragSelect = m_bSelect = 1;
    const int oldX = m_nCursorX;
    m_nCursorLine = WindowToItem(m_nDragY);
    m_nCursorPos = GetIndexAtWindowPos(m_nDragX, m_nCursorLine);
    UpdateCursorPos();
    RepairCursorPos(oldX, 0);
    Select(m_nCursorLine, m_nSelLine, m_nCursorPos, m_nSelPos);
}

void CUICtrlEditBox::MouseUp(DWORD, LONG, LONG)
{
    ActiveEditBox();
    if (m_dwInputType != EDIT_INPUT_GROUPNUMBER)
        s_pDragWnd = nullptr;
    else if (m_nCursorPos != LineLength(m_nCursorLine))
        End();
}

void CUICtrlEditBox::Click(DWORD, LONG, LONG)
{
    if (m_dwInputType == EDIT_INPUT_GROUPNUMBER) return;
    if (!m_bDragSelect) CancelSelect();
    m_bDragSelect = 0;
}

void CUICtrlEditBox::DbClick(DWORD, LONG, LONG)
{
    ActiveEditBox();
    SelectAll();
    UpdateCursorPos();
}
