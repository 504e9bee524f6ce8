#include "ui/controls/UICtrlScrollBar.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "ui/render/UIDriver_DX8.h"

namespace
{
int BarPicW(DWORD pic)
{
    const CUIDriver* drv = CUIDriver::s_pDriver;
    return drv && drv->IsValid(pic) ? static_cast<int>(drv->GetPicWidth(pic)) : 0;
}

int BarPicH(DWORD pic)
{
    const CUIDriver* drv = CUIDriver::s_pDriver;
    return drv && drv->IsValid(pic) ? static_cast<int>(drv->GetPicHeight(pic)) : 0;
}

// Positions are kept in 32 bits whatever the width of the caller's long.
long ClampToInt(long v)
{
    return std::clamp<long>(v, INT_MIN, INT_MAX);
}
}  // namespace

CUICtrlScrollBar::CUICtrlScrollBar()
{
    AdoptChildren();
}

CUICtrlScrollBar::CUICtrlScrollBar(const CUICtrlScrollBar& other)
    : CUIWndBase(other),
      m_nMin(other.m_nMin),
      m_nMax(other.m_nMax),
      m_nPos(other.m_nPos),
      m_nStep(other.m_nStep),
      m_nTravel(other.m_nTravel),
      m_FirstButton(other.m_FirstButton),
      m_SecondButton(other.m_SecondButton),
      m_MiddleButton(other.m_MiddleButton),
      m_bVertical(other.m_bVertical),
      m_pEvent(other.m_pEvent),
      m_hTrackPic(other.m_hTrackPic),
      m_Line(other.m_Line),
      m_hThumbPic(other.m_hThumbPic),
      m_bThreePart(other.m_bThreePart),
      m_nMinThumb(other.m_nMinThumb),
      m_hThumbTop(other.m_hThumbTop),
      m_hThumbMiddle(other.m_hThumbMiddle),
      m_hThumbBottom(other.m_hThumbBottom)
{
    AdoptChildren();
}

CUICtrlScrollBar& CUICtrlScrollBar::operator=(const CUICtrlScrollBar& other)
{
    if (this == &other) return *this;
    CUIWndBase::operator=(other);
    m_nMin = other.m_nMin;
    m_nMax = other.m_nMax;
    m_nPos = other.m_nPos;
    m_nStep = other.m_nStep;
    m_nTravel = other.m_nTravel;
    m_FirstButton = other.m_FirstButton;
    m_SecondButton = other.m_SecondButton;
    m_MiddleButton = other.m_MiddleButton;
    m_bVertical = other.m_bVertical;
    m_pEvent = other.m_pEvent;
    m_hTrackPic = other.m_hTrackPic;
    m_Line = other.m_Line;
    m_hThumbPic = other.m_hThumbPic;
    m_bThreePart = other.m_bThreePart;
    m_nMinThumb = other.m_nMinThumb;
    m_hThumbTop = other.m_hThumbTop;
    m_hThumbMiddle = other.m_hThumbMiddle;
    m_hThumbBottom = other.m_hThumbBottom;
    AdoptChildren();
    return *this;
}

// The parts belong to this bar, also in a copy: a copy's buttons must not report to the original.
void CUICtrlScrollBar::AdoptChildren()
{
    m_FirstButton.SetFatherWnd(this);
    m_MiddleButton.SetFatherWnd(this);
    m_SecondButton.SetFatherWnd(this);
    m_FirstButton.SetIndexInFather(0);
    m_MiddleButton.SetIndexInFather(1);
    m_SecondButton.SetIndexInFather(2);
}

int CUICtrlScrollBar::FirstLength() const
{
    return m_bVertical ? BarPicH(m_FirstButton.GetCurPic()) : BarPicW(m_FirstButton.GetCurPic());
}

int CUICtrlScrollBar::SecondLength() const
{
    return m_bVertical ? BarPicH(m_SecondButton.GetCurPic()) : BarPicW(m_SecondButton.GetCurPic());
}

int CUICtrlScrollBar::TrackLength() const
{
    const int whole = m_bVertical ? static_cast<int>(m_dwHeight) : static_cast<int>(m_dwWidth);
    return whole - SecondLength() - FirstLength();
}

int CUICtrlScrollBar::ThumbOffset() const
{
    return (m_bVertical ? m_MiddleButton.GetY() : m_MiddleButton.GetX()) - FirstLength();
}

int CUICtrlScrollBar::InitCtrl(void* record, DWORD width, DWORD height)
{
    RegistryWindow();
    AdoptChildren();
    const auto* rec = static_cast<const SCTRLCLASS_INITSCROLLBAR*>(record);
    if (!rec || (!rec->dwFirstPic[0] && !rec->dwSecondPic[0] && !rec->dwThumbPic))
    {
        m_bVertical = width < height;
        SetWindowSize(width, height);
        SetRange(0, 0);
        return 0;
    }
    const DWORD a1 = rec->dwFirstPic[0], a2 = rec->dwSecondPic[0], thumb = rec->dwThumbPic;
    m_FirstButton.SetButtonPicture(a1, rec->dwFirstPic[1]);
    m_FirstButton.SetWindowSize(static_cast<DWORD>(BarPicW(a1)), static_cast<DWORD>(BarPicH(a1)));
    m_SecondButton.SetButtonPicture(a2, rec->dwSecondPic[1]);
    m_SecondButton.SetWindowSize(static_cast<DWORD>(BarPicW(a2)), static_cast<DWORD>(BarPicH(a2)));
    m_MiddleButton.SetButtonPicture(thumb, thumb);
    m_MiddleButton.SetWindowSize(static_cast<DWORD>(BarPicW(thumb)), static_cast<DWORD>(BarPicH(thumb)));
    m_FirstButton.RegistryWindow();
    m_SecondButton.RegistryWindow();
    m_MiddleButton.RegistryWindow();
    m_hTrackPic = rec->dwTrackPic;
    m_hThumbPic = thumb;

    const int w = static_cast<int>(width), h = static_cast<int>(height);
    if (width < height)
    {
        m_bVertical = 1;
        const int track = BarPicH(m_hTrackPic);
        int barH = BarPicH(a1) + BarPicH(a2) + (track ? track : BarPicH(thumb));
        if (!track && h > barH) barH = h;
        height = static_cast<DWORD>(std::max(barH, 0));
        m_FirstButton.SetWindowPosition(w / 2 - BarPicW(a1) / 2, 0);
        m_SecondButton.SetWindowPosition(w / 2 - BarPicW(a2) / 2, barH - BarPicH(a2));
        m_MiddleButton.SetWindowPosition(w / 2 - BarPicW(thumb) / 2, 0);
        const int th = BarPicH(thumb);
        m_nMinThumb = th;
        const int cut = th / 3;
        if (CUIDriver* drv = CUIDriver::s_pDriver; drv && cut > 0)
        {
            const int tw = BarPicW(thumb);
            m_hThumbTop = drv->BuildPic(thumb, 0, 0, tw, cut);
            m_hThumbBottom = drv->BuildPic(thumb, 0, th - cut, tw, cut);
            m_hThumbMiddle = drv->BuildPic(thumb, 0, cut, tw, th - 2 * cut);
        }
    }
    else
    {
        m_bVertical = 0;
        m_bThreePart = 0;
        const int track = BarPicW(m_hTrackPic);
        int barW = BarPicW(a1) + BarPicW(a2) + (track ? track : BarPicW(thumb));
        if (!track && w > barW) barW = w;
        width = static_cast<DWORD>(std::max(barW, 0));
        // The arrows are centred across the bar like the thumb.
        m_FirstButton.SetWindowPosition(0, h / 2 - BarPicH(a1) / 2);
        m_SecondButton.SetWindowPosition(barW - BarPicW(a2), h / 2 - BarPicH(a2) / 2);
        m_MiddleButton.SetWindowPosition(0, h / 2 - BarPicH(thumb) / 2);
        m_nMinThumb = BarPicW(thumb);
    }
    SetWindowSize(width, height);
    SetRange(0, 0);
    return 1;
}

void CUICtrlScrollBar::PlaceThumb(int length)
{
    const int first = FirstLength();
    const int track = TrackLength();
    if (length < m_nMinThumb) length = m_nMinThumb;
    m_nTravel = track - length;
    // The thumb travels from the first arrow to the second, whatever their sizes.
    const int last = first + static_cast<int>(std::max<long>(m_nTravel, 0));
    if (m_bVertical)
    {
        m_MiddleButton.SetWindowSize(m_MiddleButton.GetWindowWidth(), static_cast<DWORD>(std::max(length, 0)));
        m_MiddleButton.SetWindowPosition(m_MiddleButton.GetX(), first);
        m_MiddleButton.LockY(first, last);
    }
    else
    {
        m_MiddleButton.SetWindowSize(static_cast<DWORD>(std::max(length, 0)), m_MiddleButton.GetWindowHeight());
        m_MiddleButton.SetWindowPosition(first, m_MiddleButton.GetY());
        m_MiddleButton.LockX(first, last);
    }
    const long old = m_nPos;
    m_nPos = 0;
    SetPos(old);
}

void CUICtrlScrollBar::SetRange(long min, long max)
{
    min = ClampToInt(min);
    max = ClampToInt(max);
    if (min < 0) min = 0;
    if (max < min) max = min;
    m_nMin = min;
    m_nMax = max;
    const int64_t track = TrackLength();
    const int64_t range = static_cast<int64_t>(max) - min;
    int64_t step = 0;
    if (range > 0) step = std::max<int64_t>(track / range / 2, 5);
    int64_t length = track - range * step;
    if (length < m_nMinThumb) length = m_nMinThumb;
    PlaceThumb(static_cast<int>(std::min<int64_t>(length, INT_MAX)));
}

void CUICtrlScrollBar::SetRange(long min, long max, long page)
{
    min = ClampToInt(min);
    max = ClampToInt(max);
    page = ClampToInt(page);
    if (min < 0) min = 0;
    if (page < min) page = min;
    if (max < min) max = min;
    m_nMin = min;
    m_nMax = max;
    const int64_t track = TrackLength();
    const int64_t divisor = static_cast<int64_t>(max) + page - min;
    int64_t length = divisor ? page * track / divisor : track;
    if (length < m_nMinThumb) length = m_nMinThumb;
    PlaceThumb(static_cast<int>(std::clamp<int64_t>(length, INT_MIN, INT_MAX)));
}

void CUICtrlScrollBar::SetPos(long pos)
{
    if (m_nMin == m_nMax || pos == m_nPos) return;
    m_nPos = std::clamp(pos, m_nMin, m_nMax);
    const int64_t offset = static_cast<int64_t>(m_nTravel) * (static_cast<int64_t>(m_nPos) - m_nMin) /
                           (static_cast<int64_t>(m_nMax) - m_nMin);
    const int at = FirstLength() + static_cast<int>(offset);
    if (m_bVertical)
        m_MiddleButton.SetWindowPosition(m_MiddleButton.GetX(), at);
    else
        m_MiddleButton.SetWindowPosition(at, m_MiddleButton.GetY());
}

void CUICtrlScrollBar::Notify()
{
    if (!m_pEvent) return;
    m_pEvent->ChanageScrollBar();
    m_pEvent->ChangeScrollBar(m_dwHandle);
}

void CUICtrlScrollBar::LogicChild(const SMOUSEINFO& m)
{
    for (CUICtrlButton* b : {&m_FirstButton, &m_SecondButton, &m_MiddleButton})
    {
        if (!b->IsOnWindow(m.x, m.y)) continue;
        SMOUSEINFO local = m;
        local.x -= b->GetX();
        local.y -= b->GetY();
        b->mouse_on(local);
        return;
    }
}

void CUICtrlScrollBar::Click(DWORD, LONG, LONG)
{
    if (m_nMin == m_nMax) return;
    if (m_dwFocus && m_dwFocus == m_FirstButton.GetWindowHandle())
    {
        SetPos(m_nPos - m_nStep);
        Notify();
    }
    else if (m_dwFocus && m_dwFocus == m_SecondButton.GetWindowHandle())
    {
        SetPos(m_nPos + m_nStep);
        Notify();
    }
}

void CUICtrlScrollBar::DbClick(DWORD, LONG, LONG)
{
    if (m_nMin == m_nMax) return;
    if (m_dwFocus && m_dwFocus == m_FirstButton.GetWindowHandle())
    {
        SetPos(m_nPos - 2 * m_nStep);
        Notify();
    }
    else if (m_dwFocus && m_dwFocus == m_SecondButton.GetWindowHandle())
    {
        SetPos(m_nPos + 2 * m_nStep);
        Notify();
    }
}

void CUICtrlScrollBar::MouseDown(DWORD, LONG x, LONG y)
{
    if (m_dwFocus && (m_dwFocus == m_FirstButton.GetWindowHandle() || m_dwFocus == m_SecondButton.GetWindowHandle()))
        return;
    if (m_nTravel <= 0 || m_nMin == m_nMax) return;
    const int64_t range = static_cast<int64_t>(m_nMax) - m_nMin;
    if (m_dwFocus && m_dwFocus == m_MiddleButton.GetWindowHandle())
    {
        const int64_t offset = ThumbOffset();
        const int64_t scaled = offset * range;
        int64_t pos = m_nMin + (scaled + m_nTravel - 1) / m_nTravel;
        if (scaled < 0) pos = m_nMin + scaled / m_nTravel;
        m_nPos = static_cast<long>(std::clamp<int64_t>(pos, m_nMin, m_nMax));
        Notify();
        return;
    }
    int64_t d = (m_bVertical ? std::max<LONG>(y, 0) : std::max<LONG>(x, 0)) - FirstLength();
    d = std::clamp<int64_t>(d, 0, m_nTravel);
    SetPos(static_cast<long>(m_nMin + range * d / m_nTravel));
    Notify();
}

void CUICtrlScrollBar::MouseOn(LONG, LONG, LONG wheel)
{
    if (m_nMin != m_nMax)
    {
        if (wheel < 0)
        {
            SetPos(m_nPos + m_nStep);
            Notify();
        }
        else if (wheel >= 1)
        {
            SetPos(m_nPos - m_nStep);
            Notify();
        }
    }
    if (m_pEvent) m_pEvent->MouseOn();
}

void CUICtrlScrollBar::MoveWindowEvent(int child, LONG, LONG)
{
    if (child != 1) return;
    if (m_nTravel <= 0)
    {
        m_nPos = 0;
        return;
    }
    if (m_nMin == m_nMax) return;
    const int64_t range = static_cast<int64_t>(m_nMax) - m_nMin;
    m_nPos = static_cast<long>(std::clamp<int64_t>(m_nMin + range * ThumbOffset() / m_nTravel, m_nMin, m_nMax));
    Notify();
}

void CUICtrlScrollBar::ReSetWindowSize(DWORD width, DWORD height)
{
    const int first = FirstLength(), second = SecondLength();
    const int least = std::max(first + second + m_nMinThumb, 0);
    if (m_bVertical)
    {
        if (static_cast<int64_t>(height) < least) height = static_cast<DWORD>(least);
        m_SecondButton.SetWindowPosition(m_SecondButton.GetX(), static_cast<LONG>(height) - second);
        m_Line.SetLineLength(static_cast<DWORD>(std::max<int64_t>(int64_t(height) - second - first, 0)));
    }
    else
    {
        if (static_cast<int64_t>(width) < least) width = static_cast<DWORD>(least);
        m_SecondButton.SetWindowPosition(static_cast<LONG>(width) - second, m_SecondButton.GetY());
        m_Line.SetLineLength(static_cast<DWORD>(std::max<int64_t>(int64_t(width) - second - first, 0)));
    }
    SetWindowSize(width, height);
    SetRange(m_nMin, m_nMax);
}

DWORD CUICtrlScrollBar::GetScrollBarMinWidth() const
{
    if (m_bVertical) return m_dwWidth;
    return static_cast<DWORD>(BarPicW(m_FirstButton.GetCurPic()) + BarPicW(m_SecondButton.GetCurPic()) +
                              BarPicW(m_hThumbPic));
}

DWORD CUICtrlScrollBar::GetScrollBarMinHeight() const
{
    if (!m_bVertical) return m_dwHeight;
    return static_cast<DWORD>(BarPicH(m_FirstButton.GetCurPic()) + BarPicH(m_SecondButton.GetCurPic()) +
                              BarPicH(m_hThumbPic));
}

void CUICtrlScrollBar::Render(LONG x, LONG y)
{
    CUIDriver* drv = CUIDriver::s_pDriver;
    if (!drv || !m_bRender) return;
    const LONG X = x + m_nX, Y = y + m_nY;
    // The track lies between the arrows along the bar.
    if (m_hTrackPic)
    {
        if (m_bVertical)
            drv->DrawPic(m_hTrackPic, X, Y + FirstLength());
        else
            drv->DrawPic(m_hTrackPic, X + FirstLength(), Y);
    }
    else if (m_bVertical)
        m_Line.Render(X, Y + FirstLength());
    else
        m_Line.Render(X + FirstLength(), Y);
    m_FirstButton.Render(X, Y);
    if (m_bThreePart && m_hThumbMiddle)
    {
        const LONG tx = X + m_MiddleButton.GetX(), ty = Y + m_MiddleButton.GetY();
        const DWORD tw = m_MiddleButton.GetWindowWidth(), th = m_MiddleButton.GetWindowHeight();
        drv->ExtendPic(m_hThumbMiddle, tx, ty, tw, th, 0);
        drv->DrawPic(m_hThumbTop, tx, ty);
        drv->DrawPic(m_hThumbBottom, tx, ty + static_cast<LONG>(th) - BarPicH(m_hThumbBottom));
    }
    else
        m_MiddleButton.Render(X, Y);
    m_SecondButton.Render(X, Y);
}

void CUICtrlScrollBar::QueryPic()
{
    if (m_bQuery) return;
    if (CUIDriver* drv = CUIDriver::s_pDriver) drv->QueryPic(m_hTrackPic);
    m_FirstButton.QueryPic();
    m_MiddleButton.QueryPic();
    m_SecondButton.QueryPic();
    m_Line.QueryPic();
    m_bQuery = 1;
}

void CUICtrlScrollBar::ReleasePic()
{
    if (!m_bQuery) return;
    if (CUIDriver* drv = CUIDriver::s_pDriver) drv->ReleasePic(m_hTrackPic);
    m_FirstButton.ReleasePic();
    m_MiddleButton.ReleasePic();
    m_SecondButton.ReleasePic();
    m_Line.ReleasePic();
    m_bQuery = 0;
}

void CUICtrlScrollBar::DestroyWindow()
{
    m_FirstButton.UnRegistryWindow();
    m_MiddleButton.UnRegistryWindow();
    m_SecondButton.UnRegistryWindow();
    UnRegistryWindow();
}
