#include "win32dlg/SliderCtrl.h"

#include <algorithm>

#include "Controls.h"

namespace
{
void ClampSliderPos(win32dlg::ControlData& s)
{
    s.pos = std::clamp(s.pos, s.rangeMin, s.rangeMax);
}
}  // namespace

const CRuntimeClass* CSliderCtrl::GetThisClass()
{
    static const CRuntimeClass cls{"CSliderCtrl", CWnd::GetThisClass()};
    return &cls;
}

void CSliderCtrl::SetRange(int minimum, int maximum, BOOL)
{
    win32dlg::ControlData* s = win32dlg::DataOf(m_hWnd);
    if (!s) return;
    s->rangeMin = std::min(minimum, maximum);
    s->rangeMax = std::max(minimum, maximum);
    ClampSliderPos(*s);
    Invalidate();
}

int CSliderCtrl::GetRangeMin() const
{
    const win32dlg::ControlData* s = win32dlg::DataOf(m_hWnd);
    return s ? s->rangeMin : 0;
}

int CSliderCtrl::GetRangeMax() const
{
    const win32dlg::ControlData* s = win32dlg::DataOf(m_hWnd);
    return s ? s->rangeMax : 0;
}

int CSliderCtrl::SetPageSize(int size)
{
    win32dlg::ControlData* s = win32dlg::DataOf(m_hWnd);
    if (!s) return 0;
    const int old = s->page;
    s->page = size;
    return old;
}

int CSliderCtrl::GetPageSize() const
{
    const win32dlg::ControlData* s = win32dlg::DataOf(m_hWnd);
    return s ? s->page : 0;
}

BOOL CSliderCtrl::SetTic(int position)
{
    win32dlg::ControlData* s = win32dlg::DataOf(m_hWnd);
    if (!s || position < s->rangeMin || position > s->rangeMax) return FALSE;
    if (std::find(s->tics.begin(), s->tics.end(), position) == s->tics.end()) s->tics.push_back(position);
    Invalidate();
    return TRUE;
}

std::vector<int> CSliderCtrl::GetTics() const
{
    const win32dlg::ControlData* s = win32dlg::DataOf(m_hWnd);
    return s ? s->tics : std::vector<int>{};
}

void CSliderCtrl::ClearTics(BOOL)
{
    if (win32dlg::ControlData* s = win32dlg::DataOf(m_hWnd)) s->tics.clear();
}

void CSliderCtrl::SetPos(int position)
{
    win32dlg::ControlData* s = win32dlg::DataOf(m_hWnd);
    if (!s) return;
    s->pos = position;
    ClampSliderPos(*s);
    Invalidate();
}

int CSliderCtrl::GetPos() const
{
    const win32dlg::ControlData* s = win32dlg::DataOf(m_hWnd);
    return s ? s->pos : 0;
}
