#include "ui/controls/UICtrlLine.h"

#include <algorithm>

#include "d3d8/D3D8.h"
#include "ui/controls/UICtrlProgressBar.h"
#include "ui/render/UIDriver_DX8.h"
#include "win32/clock.h"

namespace
{
int LinePicW(const CUIDriver* drv, DWORD pic)
{
    return drv && drv->IsValid(pic) ? static_cast<int>(drv->GetPicWidth(pic)) : 0;
}
int LinePicH(const CUIDriver* drv, DWORD pic)
{
    return drv && drv->IsValid(pic) ? static_cast<int>(drv->GetPicHeight(pic)) : 0;
}
}  // namespace

int CUICtrlLine::InitCtrl(void* record, DWORD width, DWORD height)
{
    if (!record) return 0;
    const auto* rec = static_cast<const SCTRLCLASS_INTILINE*>(record);
    if (!rec->dwHeadPic || !rec->dwBodyPic || !rec->dwTailPic) return 0;
    SetLinePic(rec->dwHeadPic, rec->dwBodyPic, rec->dwTailPic);
    if (width == 0 || height == 0)
    {
        const CUIDriver* drv = CUIDriver::s_pDriver;
        width = static_cast<DWORD>(LinePicW(drv, m_hBodyPic));
        height = static_cast<DWORD>(LinePicH(drv, m_hBodyPic));
    }
    if (height < width)
    {
        m_bVertical = 0;
        SetLineLength(width);
        m_dwLineSize = height;
    }
    else
    {
        m_bVertical = 1;
        m_dwLineSize = width;
        SetLineLength(height);
    }
    SetWindowSize(width, height);
    return 1;
}

void CUICtrlLine::SetLinePic(DWORD head, DWORD body, DWORD tail)
{
    m_hHeadPic = head;
    m_hBodyPic = body;
    m_hTailPic = tail;
    const CUIDriver* drv = CUIDriver::s_pDriver;
    const int bw = LinePicW(drv, body), bh = LinePicH(drv, body);
    if (bw < bh)
    {
        m_bVertical = 1;
        m_dwLineSize = static_cast<DWORD>(bw);
        m_dwHeight = static_cast<DWORD>(bh);
        SetLineLength(m_dwWidth);
    }
    else
    {
        m_bVertical = 0;
        m_dwLineSize = static_cast<DWORD>(bh);
        m_dwWidth = static_cast<DWORD>(bw);
        SetLineLength(m_dwHeight);
    }
}

void CUICtrlLine::ReSetWindowSize(DWORD width, DWORD height)
{
    SetLineLength(m_bVertical ? height : width);
    SetWindowSize(width, height);
}

void CUICtrlLine::BeginFlicker()
{
    if (m_bFlicker) return;
    m_nFlickerColor = 200;
    m_dwFlickerTick = GetTickCount();
    m_bFlickerUp = 0;
    m_bFlicker = 1;
}

void CUICtrlLine::StopFlicker()
{
    m_nFlickerColor = 0;
    m_dwFlickerTick = 0;
    m_bFlicker = 0;
}

void CUICtrlLine::DrawHLine(LONG x, LONG y)
{
    DrawLine(x, y, false);
}

void CUICtrlLine::DrawVLine(LONG x, LONG y)
{
    DrawLine(x, y, true);
}

void CUICtrlLine::DrawLine(LONG x, LONG y, bool vertical)
{
    CUIDriver* drv = CUIDriver::s_pDriver;
    if (!drv) return;
    // Sizes along the line (a) and across it (b); positions are made from (along, across) pairs.
    auto along = [&](DWORD pic) { return vertical ? LinePicH(drv, pic) : LinePicW(drv, pic); };
    const int hw = along(m_hHeadPic), bw = along(m_hBodyPic), tw = along(m_hTailPic);
    const int th = vertical ? LinePicW(drv, m_hHeadPic) : LinePicH(drv, m_hHeadPic);
    const int L = static_cast<int>(m_dwLineLength);
    auto px = [&](int a) { return vertical ? static_cast<int>(x) : static_cast<int>(x) + a; };
    auto py = [&](int a) { return vertical ? static_cast<int>(y) + a : static_cast<int>(y); };
    auto stretch = [&](DWORD pic)
    {
        if (vertical)
            drv->ExtendPic(pic, px(0), py(0), static_cast<DWORD>(th), static_cast<DWORD>(L), 0);
        else
            drv->ExtendPic(pic, px(0), py(0), static_cast<DWORD>(L), static_cast<DWORD>(th), 0);
    };
    // Part [from, from + count) along a picture, drawn at `at` along the line.
    auto cut = [&](DWORD pic, int at, int from, int count)
    {
        if (count <= 0) return;
        if (vertical)
            drv->CutPic(pic, px(at), py(at), 0, from, th, count);
        else
            drv->CutPic(pic, px(at), py(at), from, 0, count, th);
    };

    if (m_bStretch)
    {
        if (m_hHeadPic == m_hTailPic)
        {
            stretch(m_hHeadPic);
            return;
        }
        if (hw == 0 && bw == 0 && tw == 0) return;
        stretch(m_hBodyPic);
        drv->DrawPic(m_hHeadPic, px(0), py(0));
        drv->DrawPic(m_hTailPic, px(L - tw), py(L - tw));
        return;
    }
    if (hw + tw < L)
    {
        drv->DrawPic(m_hHeadPic, px(0), py(0));
        if (bw == 0) return;
        const int n = (L - tw - hw) / bw;
        if (n > 0)
        {
            if (vertical)
                drv->DrawPicV(m_hBodyPic, px(hw), py(hw), n);
            else
                drv->DrawPicH(m_hBodyPic, px(hw), py(hw), n);
        }
        cut(m_hBodyPic, hw + n * bw, 0, L - tw - hw - n * bw);
        drv->DrawPic(m_hTailPic, px(L - tw), py(L - tw));
        return;
    }
    const int half = L / 2;
    const int first = tw < half ? L - tw : half;
    const int second = std::min(tw, half);
    cut(m_hHeadPic, 0, 0, first);
    cut(m_hTailPic, first, tw - second, second);
}

void CUICtrlLine::Render(LONG x, LONG y)
{
    CUIDriver* drv = CUIDriver::s_pDriver;
    if (!drv || !m_hHeadPic || !m_hBodyPic) return;
    if (m_bFlicker)
    {
        drv->EndBatch();
        drv->__Effect_Color(D3DTOP_ADD, 0xFF000000u + static_cast<DWORD>(m_nFlickerColor) * 0x010101u);
        if (m_bFlickerUp)
        {
            m_nFlickerColor += 10;
            if (m_nFlickerColor > 100) m_bFlickerUp = 0;
        }
        else
        {
            if (m_nFlickerColor > 9) m_nFlickerColor -= 10;
            if (m_nFlickerColor < 10) m_bFlickerUp = 1;
        }
    }
    DrawLine(x + m_nX, y + m_nY, m_bVertical != 0);
    if (m_bFlicker) drv->EndBatch();
    drv->__Effect_Normal();
}

void CUICtrlLine::QueryPic()
{
    if (m_bQuery) return;
    if (CUIDriver* drv = CUIDriver::s_pDriver)
        for (DWORD pic : {m_hHeadPic, m_hBodyPic, m_hTailPic}) drv->QueryPic(pic);
    m_bQuery = 1;
}

void CUICtrlLine::ReleasePic()
{
    if (!m_bQuery) return;
    if (CUIDriver* drv = CUIDriver::s_pDriver)
        for (DWORD pic : {m_hHeadPic, m_hBodyPic, m_hTailPic}) drv->ReleasePic(pic);
    m_bQuery = 0;
}

void CUICtrlProgressBar::SetRange(int min, int max)
{
    if (min < 0) min = 0;
    if (max < min) max = min;
    m_nMinValue = min;
    m_nMaxValue = max;
}

void CUICtrlProgressBar::SetPos(int pos)
{
    if (m_dwFullLength == 0)
    {
        m_dwFullLength = m_dwLineLength;
        m_nOrgX = m_nX;
        m_nOrgY = m_nY;
    }
    pos = std::clamp(pos, m_nMinValue, m_nMaxValue);
    m_nPos = pos;
    DWORD length = 0;
    if (m_nMaxValue > m_nMinValue)
    {
        const double share =
            (static_cast<double>(pos) - m_nMinValue) / (static_cast<double>(m_nMaxValue) - m_nMinValue);
        length = static_cast<DWORD>(share * m_dwFullLength);
        if (length >= 2048) length = 0;
    }
    m_dwLineLength = length;
    if (m_bVertical)
    {
        m_dwHeight = length;
        m_nX = m_nOrgX;
        m_nY = m_nOrgY + static_cast<LONG>(m_dwFullLength) - static_cast<LONG>(length);
    }
    else
        m_dwWidth = length;
}

void CUICtrlProgressBar::ReSetWindowSize(DWORD width, DWORD height)
{
    CUICtrlLine::ReSetWindowSize(width, height);
    // The origin is kept from the first capture; a bar never positioned takes its own.
    if (m_dwFullLength == 0)
    {
        m_nOrgX = m_nX;
        m_nOrgY = m_nY;
    }
    m_dwFullLength = m_dwLineLength;
    SetPos(m_nPos);
}
