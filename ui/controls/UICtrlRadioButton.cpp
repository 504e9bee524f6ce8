#include "ui/controls/UICtrlRadioButton.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>

namespace
{
// Groups are small; a chain longer than this is cut off (and a cycle cannot loop for ever).
constexpr int kRadioGroupMax = 256;

// A position key (group << 28) | (x << 14) | y, built on unsigned values so that negative coordinates and groups
// never shift a negative number.
uint32_t RadioPosKey(int group, LONG x, LONG y)
{
    return (static_cast<uint32_t>(group) << 28) | ((static_cast<uint32_t>(x) & 0x3FFFu) << 14) |
           (static_cast<uint32_t>(y) & 0x3FFFu);
}
}  // namespace

void CUICtrlRadioButton::Click(DWORD button, LONG, LONG)
{
    if (button != 1) return;
    SetCurState(1);
    if (m_pFather) m_pFather->SetSelRadioButton(this);
}

void CUICtrlRadioButton::AddChild(CUICtrlRadioButton* other)
{
    if (!other || other == this || m_dwStyle != 4 || other->m_dwStyle != 4) return;
    other->m_pPrevious = this;
    other->m_pNext = m_pNext;
    if (m_pNext) m_pNext->m_pPrevious = other;
    m_pNext = other;
}

void CUICtrlRadioButton::UnAttach()
{
    CUICtrlRadioButton* b = GetEnd();
    for (int guard = 0; b && guard < kRadioGroupMax; ++guard)
    {
        CUICtrlRadioButton* prev = b->m_pPrevious;
        b->m_pPrevious = nullptr;
        b->m_pNext = nullptr;
        b = prev;
    }
}

void CUICtrlRadioButton::SetCurState(int state)
{
    SetState(state);
    if (!state) return;
    int guard = 0;
    for (CUICtrlRadioButton* b = m_pPrevious; b && guard < kRadioGroupMax; b = b->m_pPrevious, ++guard) b->SetState(0);
    guard = 0;
    for (CUICtrlRadioButton* b = m_pNext; b && guard < kRadioGroupMax; b = b->m_pNext, ++guard) b->SetState(0);
    if (m_pFather) m_pFather->SetSelRadioButton(this);
}

CUICtrlRadioButton* CUICtrlRadioButton::FindRadioButtonByTab(int tab)
{
    if (tab == -1) return nullptr;
    int guard = 0;
    for (CUICtrlRadioButton* b = m_pPrevious; b && guard < kRadioGroupMax; b = b->m_pPrevious, ++guard)
        if (b->m_nTab == tab) return b;
    guard = 0;
    for (CUICtrlRadioButton* b = this; b && guard < kRadioGroupMax; b = b->m_pNext, ++guard)
        if (b->m_nTab == tab) return b;
    return nullptr;
}

int CUICtrlRadioButton::ActiveTab(int tab)
{
    CUICtrlRadioButton* b = FindRadioButtonByTab(tab);
    if (!b) return 0;
    b->SetCurState(1);
    return 1;
}

CUICtrlRadioButton* CUICtrlRadioButton::GetActiveButton()
{
    if (m_bSelected) return this;
    int guard = 0;
    for (CUICtrlRadioButton* b = m_pPrevious; b && guard < kRadioGroupMax; b = b->m_pPrevious, ++guard)
        if (b->m_bSelected) return b;
    guard = 0;
    for (CUICtrlRadioButton* b = m_pNext; b && guard < kRadioGroupMax; b = b->m_pNext, ++guard)
        if (b->m_bSelected) return b;
    return nullptr;
}

CUICtrlRadioButton* CUICtrlRadioButton::GetHead()
{
    CUICtrlRadioButton* b = this;
    for (int guard = 0; b->m_pPrevious && guard < kRadioGroupMax; ++guard) b = b->m_pPrevious;
    return b;
}

CUICtrlRadioButton* CUICtrlRadioButton::GetEnd()
{
    CUICtrlRadioButton* b = this;
    for (int guard = 0; b->m_pNext && guard < kRadioGroupMax; ++guard) b = b->m_pNext;
    return b;
}

void CUICtrlRadioButton::CollectGroup(CUICtrlRadioButton** out, int& count, int capacity)
{
    count = 0;
    for (CUICtrlRadioButton* b = m_pPrevious; b && count < capacity; b = b->m_pPrevious) out[count++] = b;
    for (CUICtrlRadioButton* b = this; b && count < capacity; b = b->m_pNext) out[count++] = b;
}

void CUICtrlRadioButton::TabRange(int& lo, int& hi)
{
    CUICtrlRadioButton* group[kRadioGroupMax];
    int n = 0;
    CollectGroup(group, n, kRadioGroupMax);
    lo = m_nTab;
    hi = 0;
    for (int i = 0; i < n; ++i)
    {
        lo = std::min(lo, group[i]->m_nTab);
        hi = std::max(hi, group[i]->m_nTab);
    }
}

int CUICtrlRadioButton::GetNextActiveTab(int tab)
{
    int lo = 0, hi = 0;
    TabRange(lo, hi);
    int i = tab + 1 > hi ? lo : tab + 1;
    for (int n = hi - lo; n > 0; --n, ++i)
    {
        if (i > hi) i = lo;
        if (i == -1) continue;
        CUICtrlRadioButton* b = FindRadioButtonByTab(i);
        if (b && !b->IsDisableWindow() && b->IsActive()) return i;
    }
    return -1;
}

int CUICtrlRadioButton::GetLastActiveTab(int tab)
{
    int lo = 0, hi = 0;
    TabRange(lo, hi);
    int i = tab - 1 < lo ? hi : tab - 1;
    for (int n = hi - lo; n > 0; --n, --i)
    {
        if (i < lo) i = hi;
        if (i == -1) continue;
        CUICtrlRadioButton* b = FindRadioButtonByTab(i);
        if (b && !b->IsDisableWindow() && b->IsActive()) return i;
    }
    return -1;
}

void CUICtrlRadioButton::ShowTab(int tab, int show)
{
    if (tab < 0) return;
    CUICtrlRadioButton* b = FindRadioButtonByTab(tab);
    if (!b || b->m_bRender == show) return;
    b->m_bActive = show;
    b->m_bRender = show;
    SortAttachButton();
}

void CUICtrlRadioButton::SortAttachButton()
{
    CUICtrlRadioButton* group[kRadioGroupMax];
    int n = 0;
    CollectGroup(group, n, kRadioGroupMax);
    std::vector<CUICtrlRadioButton*> order(group, group + n);
    std::stable_sort(order.begin(), order.end(),
                     [](const CUICtrlRadioButton* a, const CUICtrlRadioButton* b)
                     {
                         if (a->m_nGroup != b->m_nGroup) return a->m_nGroup < b->m_nGroup;
                         if ((a->m_bRender != 0) != (b->m_bRender != 0)) return a->m_bRender != 0;
                         return a->m_nTab < b->m_nTab;
                     });
    std::vector<uint32_t> keys;
    keys.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) keys.push_back(RadioPosKey(group[i]->m_nGroup, group[i]->m_nX, group[i]->m_nY));
    std::sort(keys.begin(), keys.end());
    if (n < 2) return;
    for (int i = 0; i < n; ++i)
    {
        CUICtrlRadioButton* b = order[static_cast<size_t>(i)];
        b->m_pPrevious = i > 0 ? order[static_cast<size_t>(i - 1)] : nullptr;
        b->m_pNext = i + 1 < n ? order[static_cast<size_t>(i + 1)] : nullptr;
        b->m_nX = static_cast<LONG>((keys[static_cast<size_t>(i)] >> 14) & 0x3FFF);
        b->m_nY = static_cast<LONG>(keys[static_cast<size_t>(i)] & 0x3FFF);
    }
}

void CUICtrlRadioButton::SwapToBottom()
{
    CUICtrlRadioButton* group[kRadioGroupMax];
    int n = 0;
    CollectGroup(group, n, kRadioGroupMax);
    bool any = false;
    LONG bottom = 0;
    for (int i = 0; i < n; ++i)
        if (group[i]->m_bRender && (!any || group[i]->m_nY > bottom))
        {
            bottom = group[i]->m_nY;
            any = true;
        }
    auto* dialog = dynamic_cast<CUIWndDialog*>(m_pFather);
    if (!any || m_nY == bottom || !dialog || !m_pFather->IsDialog()) return;
    const LONG row = m_nY;
    std::vector<CUICtrlRadioButton*> mine, last;
    for (int i = 0; i < n; ++i)
    {
        if (!group[i]->m_bRender) continue;
        if (group[i]->m_nY == row) mine.push_back(group[i]);
        if (group[i]->m_nY == bottom) last.push_back(group[i]);
    }
    auto byX = [](const CUICtrlRadioButton* a, const CUICtrlRadioButton* b) { return a->m_nX < b->m_nX; };
    std::stable_sort(mine.begin(), mine.end(), byX);
    std::stable_sort(last.begin(), last.end(), byX);
    for (size_t i = 0; i < mine.size(); ++i)
    {
        if (i < last.size())
        {
            std::swap(mine[i]->m_nX, last[i]->m_nX);
            mine[i]->m_nY = bottom;
            last[i]->m_nY = row;
            dialog->SwapChildIndex(mine[i]->m_nIndexInFather, last[i]->m_nIndexInFather);
        }
        else
            mine[i]->m_nY = bottom;
    }
}

CUICtrlRadioButtonEx::~CUICtrlRadioButtonEx()
{
    delete m_pAttachDialog;
}

void CUICtrlRadioButtonEx::DropDialog()
{
    if (!m_pAttachDialog) return;
    if (m_bQuery) m_pAttachDialog->ReleasePic();
    delete m_pAttachDialog;
    m_pAttachDialog = nullptr;
    m_pAttachWnd = nullptr;
    ClearGloblePointer();
}

void CUICtrlRadioButtonEx::AttachDialog(const char* layout, int x, int y)
{
    DropDialog();
    auto* dlg = new (std::nothrow) CUIWndDialog();
    if (!dlg) return;
    dlg->InitUIWindow(layout, 0, 0);
    if (!dlg->GetWindowLayer()) dlg->SetFatherWnd(this);
    dlg->SetWindowActive(1);
    dlg->SetRenderState(1);
    dlg->SetWindowPosition(x, y);
    if (m_bQuery) dlg->QueryPic();
    m_pAttachDialog = dlg;
    m_pAttachWnd = dlg;
}

void CUICtrlRadioButtonEx::AttachWindow(CUIWndBase* window, int x, int y)
{
    DropDialog();
    m_pAttachWnd = window;
    if (!window) return;
    if (!window->GetWindowLayer() && window != this) window->SetFatherWnd(this);
    window->SetWindowActive(1);
    window->SetRenderState(1);
    window->SetWindowPosition(x, y);
    if (m_bQuery && !window->IsQuery()) window->QueryPic();
}

void CUICtrlRadioButtonEx::Render(LONG x, LONG y)
{
    CUICtrlRadioButton::Render(x, y);
    if (m_pAttachWnd && m_bSelected) m_pAttachWnd->Render(x + m_nX, y + m_nY);
}

void CUICtrlRadioButtonEx::LogicChild(const SMOUSEINFO& m)
{
    const bool onPage = m_pAttachWnd && m_bSelected && m_pAttachWnd->IsOnWindow(m.x, m.y);
    if (onPage)
    {
        SMOUSEINFO local = m;
        local.x -= m_pAttachWnd->GetX();
        local.y -= m_pAttachWnd->GetY();
        m_pAttachWnd->mouse_on(local);
    }
    // The mouse on no control of the page: the father has it. The page's active handle tells
    // that only when the page just had the mouse; on the button itself it is the one it last
    // kept, and the button keeps its own press.
    if ((onPage && m_pAttachDialog && m_pAttachDialog->GetActiveHandle() == m_pAttachDialog->GetWindowHandle()) ||
        (m_pAttachWnd && !m_pAttachWnd->IsDialog()))
        s_pCurScreenFocus = m_pFather;
}

int CUICtrlRadioButtonEx::IsOnWindowEx(LONG px, LONG py)
{
    if (m_nX < px && px < Right() && m_nY < py && py < Bottom()) return 1;
    if (!m_pAttachWnd || !m_bSelected) return 0;
    const LONG left = m_nX + m_pAttachWnd->GetX(), top = m_nY + m_pAttachWnd->GetY();
    return left < px && px < left + static_cast<LONG>(m_pAttachWnd->GetWindowWidth()) && top < py &&
           py < top + static_cast<LONG>(m_pAttachWnd->GetWindowHeight());
}

void CUICtrlRadioButtonEx::QueryPic()
{
    const int was = m_bQuery;
    CUICtrlRadioButton::QueryPic();
    if (!was && m_pAttachWnd && !m_pAttachWnd->IsQuery()) m_pAttachWnd->QueryPic();
}

void CUICtrlRadioButtonEx::ReleasePic()
{
    const int was = m_bQuery;
    CUICtrlRadioButton::ReleasePic();
    if (was && m_pAttachWnd && m_pAttachWnd->IsQuery()) m_pAttachWnd->ReleasePic();
}
