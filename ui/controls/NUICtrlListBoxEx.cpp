#include "ui/controls/NUICtrlListBoxEx.h"

#include <algorithm>
#include <new>

#include "d3d8/D3D8.h"
#include "ui/controls/UICtrlScrollBar.h"
#include "ui/render/UIDriver_DX8.h"
#include "vantor/Vantor.h"
#include "vantor/VantorConfig.h"

CUIWndDialog* ctrlListBoxExEvent::NewDialog(CUIWndBase*, const char* name)
{
    auto* dialog = new (std::nothrow) CUIWndDialog();
    if (dialog) dialog->InitUIWindow(name, 0, 0);
    return dialog;
}

void ctrlListBoxExEvent::DelDialog(CUIWndDialog* dialog)
{
    if (!dialog) return;
    dialog->DestroyWindow();
    delete dialog;
}

CNUICtrlListBoxEx::CNUICtrlListBoxEx() = default;

CNUICtrlListBoxEx::~CNUICtrlListBoxEx()
{
    // Without an event object the pooled dialogs are freed the default way, never left behind.
    ctrlListBoxExEvent fallback;
    ctrlListBoxExEvent* event = m_pListEvent ? m_pListEvent : &fallback;
    for (int i = 0; i < m_Pool.m_nCount; ++i) event->DelDialog(*m_Pool.GetAt(i));
    m_Pool.m_nCount = 0;
}

int CNUICtrlListBoxEx::InitCtrl(void* record, DWORD width, DWORD height)
{
    const int result = CUICtrlLabel::InitCtrl(record, width, height);
    RegistryWindow();
    m_bActive = 1;
    return result;
}

void CNUICtrlListBoxEx::AttachListBoxEvent(ctrlListBoxExEvent* event)
{
    m_pListEvent = event;
    for (int i = 0; i < m_Pool.m_nCount; ++i) (*m_Pool.GetAt(i))->AttachDialogEvent(event);
}

void CNUICtrlListBoxEx::UpdateScrollRange()
{
    if (!m_pListScrollBar) return;
    const int h = static_cast<int>(m_dwHeight);
    const int max = m_Items.m_nCount > 0 ? m_Items.GetAt(m_Items.m_nCount - 1)->bottom - h : 0;
    m_pListScrollBar->SetRange(0, max, h);
}

void CNUICtrlListBoxEx::AttachScrollBar(CUICtrlScrollBar* bar)
{
    m_pListScrollBar = bar;
    if (!bar) return;
    bar->AttachScrollBarEvent(this);
    UpdateScrollRange();
}

CUIWndDialog* CNUICtrlListBoxEx::NewPoolDialog(const char* name)
{
    CUIWndDialog* dialog = m_pListEvent->NewDialog(this, name);
    if (!dialog) return nullptr;
    if (m_Pool.Insert(m_Pool.m_nCount, &dialog) < 0)
    {
        m_pListEvent->DelDialog(dialog);
        return nullptr;
    }
    dialog->SetFatherWnd(this);
    dialog->SetWindowActive(1);
    dialog->SetRenderState(1);
    dialog->AttachDialogEvent(m_pListEvent);
    DWORD w = dialog->GetWindowWidth(), h = dialog->GetWindowHeight();
    if (static_cast<int>(h) < 1) h = kLeastRowSize;
    if (static_cast<int>(w) < 1) w = std::max<DWORD>(m_dwWidth, kLeastRowSize);
    dialog->SetWindowSize(w, h);
    return dialog;
}

void CNUICtrlListBoxEx::AttachDialog(const char* name)
{
    if (m_Pool.m_nCount > 0)
    {
        ReAttachDialog(name);
        return;
    }
    if (!m_pListEvent) return;
    CUIWndDialog* first = NewPoolDialog(name);
    if (!first) return;
    if (m_bQuery) first->QueryPic();
    int covered = static_cast<int>(first->GetWindowHeight());
    while (covered < static_cast<int>(m_dwHeight))
    {
        CUIWndDialog* next = NewPoolDialog(name);
        if (!next) break;
        covered += static_cast<int>(next->GetWindowHeight());
    }
    UpdateScrollRange();
}

void CNUICtrlListBoxEx::ReAttachDialog(const char* name)
{
    for (int i = 0; i < m_Pool.m_nCount; ++i) (*m_Pool.GetAt(i))->ReloadUI(name);
}

void CNUICtrlListBoxEx::ClearDefDialog()
{
    for (int i = 0; i < m_Pool.m_nCount; ++i)
    {
        CUIWndDialog* dialog = *m_Pool.GetAt(i);
        if (m_pListEvent)
            m_pListEvent->DelDialog(dialog);
        else
            ctrlListBoxExEvent().DelDialog(dialog);
    }
    m_Pool.m_nCount = 0;
}

int CNUICtrlListBoxEx::AddWindowToList(int refresh, CUIWndDialog* dialog)
{
    SListBoxExItem item;
    if (m_Items.m_nCount > 0)
    {
        const SListBoxExItem& last = *m_Items.GetAt(m_Items.m_nCount - 1);
        item.left = last.left;
        item.top = last.bottom + m_nLineGap;
    }
    item.pDialog = dialog;
    const int w = dialog ? static_cast<int>(dialog->GetWindowWidth()) : GetDefDialogWidth();
    const int h = dialog ? static_cast<int>(dialog->GetWindowHeight()) : GetDefDialogHeight();
    item.right = item.left + w;
    item.bottom = item.top + h;
    const int index = m_Items.Insert(m_Items.m_nCount, &item);
    if (index < 0) return -1;
    UpdateScrollRange();
    if (refresh) RefreshItem(index);
    return index;
}

void CNUICtrlListBoxEx::ResetListItemNumb(int n, int refresh)
{
    if (n <= 0)
        Empty();
    else if (n < m_Items.m_nCount)
        m_Items.m_nCount = n;
    else
        while (m_Items.m_nCount < n)
            if (AddWindowToList(0, nullptr) < 0) break;
    const int count = m_Items.m_nCount;
    if (m_nKeenIndex >= count) m_nKeenIndex = count - 1;
    if (m_nCurSel >= count) m_nCurSel = count - 1;
    UpdateScrollRange();
    if (refresh) RefreshShowDialog();
}

void CNUICtrlListBoxEx::Empty()
{
    m_Items.m_nCount = 0;
    m_nHideHeight = 0;
    m_nFirstShowLine = 0;
    m_nKeenIndex = m_nCurSel = -1;
}

void CNUICtrlListBoxEx::RefreshShowDialog()
{
    if (!m_pListEvent) return;
    int i = 0;
    for (; m_nFirstShowLine + i < m_Items.m_nCount && i < m_Pool.m_nCount; ++i)
        m_pListEvent->UpdataListBox(m_dwHandle, *m_Pool.GetAt(i), m_nFirstShowLine + i);
    for (; i < m_Pool.m_nCount; ++i) m_pListEvent->ClearListItem(m_dwHandle, *m_Pool.GetAt(i));
}

void CNUICtrlListBoxEx::RefreshItem(int index)
{
    if (index < 0 || !m_pListEvent) return;
    if (IsItem(index) && m_Items.GetAt(index)->pDialog)
    {
        m_pListEvent->UpdataListBox(m_dwHandle, m_Items.GetAt(index)->pDialog, index);
        return;
    }
    const int j = index - m_nFirstShowLine;
    if (j < 0 || j >= m_Pool.m_nCount) return;
    if (IsItem(index))
        m_pListEvent->UpdataListBox(m_dwHandle, *m_Pool.GetAt(j), index);
    else
        m_pListEvent->ClearListItem(m_dwHandle, *m_Pool.GetAt(j));
}

void CNUICtrlListBoxEx::RefreshAllDialog()
{
    if (!m_pListEvent) return;
    for (int i = 0; i < m_Items.m_nCount; ++i) m_pListEvent->UpdataListBox(m_dwHandle, m_Items.GetAt(i)->pDialog, i);
}

void CNUICtrlListBoxEx::RefreshChildrenAndScrollBar(int from, int refresh)
{
    if (m_Items.m_nCount <= 0 || from >= m_Items.m_nCount) return;
    if (from < 0) from = 0;
    int top = from == 0 ? 0 : m_Items.GetAt(from - 1)->bottom + m_nLineGap;
    for (int i = from; i < m_Items.m_nCount; ++i)
    {
        SListBoxExItem& item = *m_Items.GetAt(i);
        const int height = item.pDialog ? (item.bVisible ? static_cast<int>(item.pDialog->GetWindowHeight()) : 0)
                                        : item.bottom - item.top;
        item.top = top;
        item.bottom = top + height;
        top = item.bottom + m_nLineGap;
    }
    UpdateScrollRange();
    if (refresh) RefreshShowDialog();
}

void CNUICtrlListBoxEx::SetLineGap(int gap)
{
    for (int i = 1; i < m_Items.m_nCount; ++i)
    {
        SListBoxExItem& item = *m_Items.GetAt(i);
        const int height = item.bottom - item.top;
        item.top = m_Items.GetAt(i - 1)->bottom + gap;
        item.bottom = item.top + height;
    }
    m_nLineGap = gap;
}

void CNUICtrlListBoxEx::SetFirstShowLine(int line)
{
    if (m_Items.m_nCount <= 0) return;
    line = std::clamp(line, 0, m_Items.m_nCount - 1);
    SetHideHeight(m_Items.GetAt(line)->top);
}

void CNUICtrlListBoxEx::SetHideHeight(int h)
{
    if (m_Items.m_nCount <= 0) return;
    if (h <= 0)
        h = 0;
    else
        h = std::max(0, std::min(h, m_Items.GetAt(m_Items.m_nCount - 1)->bottom - static_cast<int>(m_dwHeight)));
    int first = -1;
    for (int i = 0; i < m_Items.m_nCount; ++i)
    {
        const SListBoxExItem& item = *m_Items.GetAt(i);
        if (item.top <= h && h <= item.bottom)
        {
            first = i;
            break;
        }
    }
    if (first < 0) h = first = 0;
    m_nHideHeight = h;
    m_nFirstShowLine = first;
    if (m_pListScrollBar) m_pListScrollBar->SetPos(m_nHideHeight);
}

int CNUICtrlListBoxEx::WindowToItem(int, int y) const
{
    const int cy = y + m_nHideHeight;
    for (int i = 0; i < m_Items.m_nCount; ++i)
    {
        const SListBoxExItem& item = *m_Items.GetAt(i);
        if (!(item.bottom < cy) && !(cy < item.top)) return i;
    }
    return -1;
}

CUIWndDialog* CNUICtrlListBoxEx::GetItemDialog(int index) const
{
    if (IsItem(index) && m_Items.GetAt(index)->pDialog) return m_Items.GetAt(index)->pDialog;
    return GetDefaultDialog(index - m_nFirstShowLine);
}

int CNUICtrlListBoxEx::GetItemWindowPos(int index, int& x, int& y) const
{
    if (!IsItem(index)) return 0;
    x = m_Items.GetAt(index)->left;
    y = m_Items.GetAt(index)->top - m_nHideHeight;
    return 1;
}

int CNUICtrlListBoxEx::IsShowItem(int index) const
{
    if (!IsItem(index)) return 0;
    const SListBoxExItem& item = *m_Items.GetAt(index);
    const int lo = m_nHideHeight, hi = m_nHideHeight + static_cast<int>(m_dwHeight);
    return (item.top >= lo && item.top < hi) || (item.bottom > lo && item.bottom < hi) ||
           (item.top >= lo && item.bottom <= hi);
}

int CNUICtrlListBoxEx::GetTotalHeight() const
{
    if (m_Items.m_nCount <= 0) return static_cast<int>(m_dwHeight);
    return m_Items.GetAt(m_Items.m_nCount - 1)->bottom - m_Items.GetAt(0)->top;
}

int CNUICtrlListBoxEx::GetDefDialogWidth() const
{
    return m_Pool.m_nCount > 0 ? static_cast<int>((*m_Pool.GetAt(0))->GetWindowWidth()) : static_cast<int>(m_dwWidth);
}

int CNUICtrlListBoxEx::GetDefDialogHeight() const
{
    return m_Pool.m_nCount > 0 ? static_cast<int>((*m_Pool.GetAt(0))->GetWindowHeight()) : static_cast<int>(m_dwHeight);
}

CUIWndDialog* CNUICtrlListBoxEx::GetDialogByHandle(DWORD handle) const
{
    for (int i = 0; i < m_Pool.m_nCount; ++i)
        if ((*m_Pool.GetAt(i))->GetWindowHandle() == handle) return *m_Pool.GetAt(i);
    return nullptr;
}

void CNUICtrlListBoxEx::DragToEnd(int index)
{
    if (!IsItem(index)) return;
    const SListBoxExItem moved = *m_Items.GetAt(index);
    m_Items.MoveDown(index, 1);
    *m_Items.GetAt(m_Items.m_nCount - 1) = moved;
}

// --- mouse ---

// A press over an item selects it and is always reported; the press is the kind of the record's event code.
void CNUICtrlListBoxEx::Press(const SMOUSEINFO& m, int item)
{
    if (m.eMouseType == UI_MOUSE_MOVE || m.Kind() != 1) return;
    const int old = m_nCurSel;
    m_nCurSel = item;
    if (m_pListEvent) m_pListEvent->OnChangeSel(old, item);
}

void CNUICtrlListBoxEx::LogicChild(const SMOUSEINFO& m)
{
    m_nKeenIndex = -1;
    bool hit = false;
    if (m_Pool.m_nCount == 0)
    {
        const LONG cy = m.y + m_nHideHeight;
        for (int i = std::max(m_nFirstShowLine, 0); i < m_Items.m_nCount && !hit; ++i)
        {
            const SListBoxExItem& item = *m_Items.GetAt(i);
            CUIWndDialog* dialog = item.pDialog;
            if (!dialog || !item.bVisible || !dialog->IsOnWindowEx(m.x - item.left, cy - item.top)) continue;
            hit = true;
            m_nKeenIndex = i;
            Press(m, i);
            SMOUSEINFO local = m;
            local.x -= item.left;
            local.y = cy - item.top;
            const int active = dialog->IsActive(), shown = dialog->IsRender();
            dialog->SetWindowActive(1);
            dialog->SetRenderState(1);
            dialog->mouse_on(local);
            dialog->SetWindowActive(active);
            dialog->SetRenderState(shown);
            if (dialog->GetActiveHandle() == dialog->GetWindowHandle()) s_pCurScreenFocus = m_pFather;
        }
    }
    else
        for (int j = 0; j < m_Pool.m_nCount && !hit; ++j)
        {
            const int i = m_nFirstShowLine + j;
            CUIWndDialog* dialog =
                IsItem(i) && m_Items.GetAt(i)->pDialog ? m_Items.GetAt(i)->pDialog : *m_Pool.GetAt(j);
            if (!dialog) break;
            if (!dialog->IsOnWindow(m.x, m.y)) continue;
            hit = true;
            m_nKeenIndex = i;
            Press(m, i);
            SMOUSEINFO local = m;
            local.x -= dialog->GetX();
            local.y -= dialog->GetY();
            dialog->LogicChild(local);
            if (dialog->GetActiveHandle() == dialog->GetWindowHandle()) s_pCurScreenFocus = m_pFather;
        }
    if (hit) MouseOn(m.x, m.y, m.nWheel);
}

void CNUICtrlListBoxEx::MouseOn(LONG, LONG, LONG wheel)
{
    const int first = m_nFirstShowLine;
    if (m_bStep)
    {
        if (wheel > 0)
            SetHideHeight(m_nHideHeight - m_nLineGap - 16);
        else if (wheel < 0)
            SetHideHeight(m_nHideHeight + m_nLineGap + 16);
    }
    if (m_pListEvent && first != m_nFirstShowLine) RefreshShowDialog();
}

void CNUICtrlListBoxEx::ChanageScrollBar()
{
    if (!m_pListScrollBar) return;
    const int first = m_nFirstShowLine;
    SetHideHeight(static_cast<int>(m_pListScrollBar->GetShowNumb()));
    if (!m_pListEvent) return;
    if (first != m_nFirstShowLine) RefreshShowDialog();
    m_pListEvent->ChanageListBoxExScrollBar();
}

// --- drawing ---

void CNUICtrlListBoxEx::Render(LONG x, LONG y)
{
    CUIDriver* drv = CUIDriver::s_pDriver;
    if (!drv || !m_bRender) return;
    drv->BeginBatchRenderFont(nullptr);
    IDirect3DDevice8* device = m_bClip ? drv->GetD3dDevice() : nullptr;
    D3DVIEWPORT8 old{};
    bool changed = false, refused = false;
    if (device && SUCCEEDED(device->GetViewport(&old)))
    {
        const VANTOR_CONFIG* cfg = Vantor_GetCfg();
        const LONG sw = cfg ? Vantor_GetWinCxByRes(cfg->eResolution) : 0;
        const LONG sh = cfg ? Vantor_GetWinCyByRes(cfg->eResolution) : 0;
        const LONG lx = x + m_nX, ly = y + m_nY;
        const LONG left = std::clamp<LONG>(lx, 0, std::max<LONG>(sw, 0));
        const LONG top = std::clamp<LONG>(ly, 0, std::max<LONG>(sh, 0));
        const LONG w = std::min<LONG>(static_cast<LONG>(m_dwWidth) - (left - lx), sw - left);
        const LONG h = std::min<LONG>(static_cast<LONG>(m_dwHeight) - (top - ly), sh - top);
        D3DVIEWPORT8 view = old;
        view.X = static_cast<DWORD>(left);
        view.Y = static_cast<DWORD>(top);
        view.Width = static_cast<DWORD>(std::max<LONG>(w, 0));
        view.Height = static_cast<DWORD>(std::max<LONG>(h, 0));
        drv->EndBatch();
        if (view.Width > 0 && view.Height > 0 && SUCCEEDED(device->SetViewport(&view)))
            changed = true;
        else
            refused = true;
    }
    if (!refused)
    {
        const LONG X = x + m_nX, Y = y + m_nY;
        const int limit = static_cast<int>(m_dwHeight) + m_nHideHeight;
        if (m_Pool.m_nCount > 0)
            for (int j = 0; j < m_Pool.m_nCount; ++j)
            {
                const int i = m_nFirstShowLine + j;
                if (!IsItem(i)) break;
                const SListBoxExItem& item = *m_Items.GetAt(i);
                if (item.top - m_nHideHeight > limit) break;
                CUIWndDialog* dialog = item.pDialog ? item.pDialog : *m_Pool.GetAt(j);
                dialog->SetWindowPosition(item.left, item.top - m_nHideHeight);
                dialog->Render(X, Y);
            }
        else
            for (int i = std::max(m_nFirstShowLine, 0); i < m_Items.m_nCount; ++i)
            {
                const SListBoxExItem& item = *m_Items.GetAt(i);
                if (item.top > limit) break;
                if (!item.bVisible || !item.pDialog) continue;
                drv->BeginBatchRenderFont(nullptr);
                item.pDialog->Render(X + item.left, Y + item.top - m_nHideHeight);
                drv->EndBatch();
                drv->EndBatchRenderFont();
            }
    }
    drv->EndBatchRenderFont();
    drv->EndBatch();
    if (changed) device->SetViewport(&old);
}

void CNUICtrlListBoxEx::QueryPic()
{
    if (m_bQuery) return;
    if (m_Pool.m_nCount == 0)
        for (int i = 0; i < m_Items.m_nCount; ++i)
            if (CUIWndDialog* d = m_Items.GetAt(i)->pDialog) d->QueryPic();
    for (int i = 0; i < m_Pool.m_nCount; ++i) (*m_Pool.GetAt(i))->QueryPic();
    m_bQuery = 1;
}

void CNUICtrlListBoxEx::ReleasePic()
{
    if (!m_bQuery) return;
    if (m_Pool.m_nCount == 0)
        for (int i = 0; i < m_Items.m_nCount; ++i)
            if (CUIWndDialog* d = m_Items.GetAt(i)->pDialog) d->ReleasePic();
    for (int i = 0; i < m_Pool.m_nCount; ++i) (*m_Pool.GetAt(i))->ReleasePic();
    m_bQuery = 0;
}
