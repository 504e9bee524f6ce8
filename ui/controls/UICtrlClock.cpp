#include "ui/controls/UICtrlClock.h"

#include <algorithm>

#include "system/config/SystemConfig.h"
#include "system/core/SysGlobals.h"
#include "ui/render/UIDriver_DX8.h"
#include "vantor/GfxTextDevice3D.h"
#include "win32/clock.h"

DWORD CUICtrlClock::s_hButtonWhitePic[13] = {};
DWORD CUICtrlClock::s_hButtonRedPic[5] = {};
int CUICtrlClock::s_bIsBuildClock = 0;

namespace
{
constexpr DWORD kClockCellFill = 0x50E9FEBB;
constexpr DWORD kClockFinishFlashMs = 500;

// Advances a sweep over a w x h area; false when nothing changed. Stops the clock when the cycle has passed.
bool ClockStep(DWORD& begin, DWORD& cycle, int& last, int w, int h, int& vertex, int& sx, int& sy)
{
    if (!cycle) return false;
    const int64_t perimeter = 2 * (int64_t(w) + h);
    int64_t f = int64_t(GetTickCount() - begin) * perimeter / cycle;
    if (f >= perimeter)
    {
        begin = 0;
        cycle = 0;
        last = 0;
        f = perimeter;
    }
    if (f == last && cycle) return false;
    last = cycle ? static_cast<int>(f) : 0;
    ClockSweepByPerimeter(static_cast<int>(f), w, h, vertex, sx, sy);
    return true;
}
}  // namespace

void ClockSweepByPerimeter(int f, int w, int h, int& vertex, int& x, int& y)
{
    const int v = w / 2;
    const int P = 2 * (w + h);
    if (f < v)
    {
        vertex = 1;
        x = v + f;
        y = 0;
    }
    else if (f < v + h)
    {
        vertex = 2;
        x = w;
        y = f - v;
    }
    else if (f < v + h + w)
    {
        vertex = 3;
        x = v + h + w - f;
        y = h;
    }
    else if (f < P - v)
    {
        vertex = 4;
        x = 0;
        y = P - v - f;
    }
    else
    {
        vertex = 5;
        x = f - (P - v);
        y = 0;
    }
}

// --- colour clock ---

void CColorClock::InitClock(int width, int height, DWORD color)
{
    m_Instance.ClearUp();
    m_Instance.nWidth = width;
    m_Instance.nHeight = width < 0 || height < 0 ? 1 : height;
    for (UIGfxColorVertex& v : m_Instance.Vertex) v.dwColor = color;
}

void CColorClock::SetClock(DWORD begin, DWORD cycle)
{
    m_dwBegin = begin;
    m_dwCycle = cycle;
    m_nLastPos = 0;
    if (GetTickCount() - begin >= cycle) StopClock();
}

void CColorClock::StopClock()
{
    m_dwBegin = 0;
    m_dwCycle = 0;
    m_nLastPos = 0;
}

int CColorClock::IsOver() const
{
    return GetTickCount() - m_dwBegin >= m_dwCycle;
}

void CColorClock::Logic()
{
    int vertex = 0, sx = 0, sy = 0;
    if (ClockStep(m_dwBegin, m_dwCycle, m_nLastPos, m_Instance.nWidth, m_Instance.nHeight, vertex, sx, sy))
    {
        m_Instance.nSweepVertex = vertex;
        m_Instance.nSweepX = sx;
        m_Instance.nSweepY = sy;
    }
}

void CColorClock::Render(int x, int y)
{
    if (!m_dwCycle) return;
    Logic();
    if (CUIGfxMng* gfx = CUIGfxMng::s_pUIGfxMng) gfx->DrawGfxClockNoPic(m_Instance, x, y);
}

// --- picture clock ---

void CTextureClock::InitClock(DWORD pic)
{
    if (CUIGfxMng* gfx = CUIGfxMng::s_pUIGfxMng) gfx->InitGfxClockInstance(m_Instance, pic);
}

void CTextureClock::SetClock(DWORD begin, DWORD cycle)
{
    m_dwBegin = begin;
    m_dwCycle = cycle;
    m_nLastPos = 0;
    if (GetTickCount() - begin >= cycle) StopClock();
}

void CTextureClock::StopClock()
{
    m_dwBegin = 0;
    m_dwCycle = 0;
    m_nLastPos = 0;
}

int CTextureClock::IsOver() const
{
    return GetTickCount() - m_dwBegin >= m_dwCycle;
}

void CTextureClock::Logic()
{
    CUIDriver* drv = CUIDriver::s_pDriver;
    const __PICTILE_INFO* tile = drv ? drv->FastGetPicInfo(m_Instance.dwPic) : nullptr;
    if (!tile || !m_dwCycle) return;
    const int w = static_cast<int>(tile->dwWidth), h = static_cast<int>(tile->dwHeight);
    int vertex = 0, sx = 0, sy = 0;
    if (!ClockStep(m_dwBegin, m_dwCycle, m_nLastPos, w, h, vertex, sx, sy)) return;
    // The vertex that stood at the sweep point takes back its saved texture coordinates.
    if (m_Instance.nSweepVertex >= 1 && m_Instance.nSweepVertex <= 5)
        m_Instance.Vertex[m_Instance.nSweepVertex] = m_Instance.Vertex[7];
    m_Instance.Vertex[7] = m_Instance.Vertex[vertex];
    const float tw = static_cast<float>(std::max<int>(1, static_cast<int>(tile->dwTexWidth) - 1));
    const float th = static_cast<float>(std::max<int>(1, static_cast<int>(tile->dwTexHeight) - 1));
    if (vertex == 1 || vertex == 3 || vertex == 5)
        m_Instance.Vertex[vertex].tu = static_cast<float>(tile->nLeft + sx) / tw;
    else
        m_Instance.Vertex[vertex].tv = static_cast<float>(tile->nTop + sy) / th;
    m_Instance.nSweepVertex = vertex;
    m_Instance.nSweepX = sx;
    m_Instance.nSweepY = sy;
}

void CTextureClock::Render(int x, int y)
{
    if (!m_dwCycle) return;
    Logic();
    if (CUIGfxMng* gfx = CUIGfxMng::s_pUIGfxMng) gfx->DrawGfxClock(m_Instance, x, y);
}

// --- quick-bar cell ---

CUICtrlClock::CUICtrlClock()
{
    m_Clock.InitClock(26, 26, 0x80000000u);
    const DWORD ids[4] = {115, 112, 113, 114};
    for (int i = 0; i < 4; ++i)
    {
        m_Gfx[i].bPlaying = 1;
        m_Gfx[i].bLoop = 1;
        m_Gfx[i].dwGfxID = ids[i];
    }
    m_Gfx[0].nOffsetX = -2;
    m_Gfx[0].nOffsetY = -2;
}

void CUICtrlClock::SetClock(DWORD elapsed, DWORD cycle)
{
    m_Clock.SetClock(GetTickCount() - elapsed, cycle);
}

void CUICtrlClock::SetPillNumb(int n)
{
    m_strCount.Empty();
    if (n < 0 || n > 9999) return;
    m_strCount.SetNumb(n);
    CUIDriver* drv = CUIDriver::s_pDriver;
    const int w = drv ? drv->GetStringWidth(m_strCount.GetString(), 1, 0) : 0;
    m_nCountX = 26 - w;
    m_nCountY = 28 - (drv ? drv->GetFontHeight() : 0);
}

void CUICtrlClock::SetShortcutString(const char16_t* text)
{
    m_strShortcut = text ? text : u"";
    m_strShortcut.Replace(u"Ctrl+", 5, u"Ct+", 3);
    m_strShortcut.Replace(u"Shift+", 6, u"Sh+", 3);
    m_strShortcut.Replace(u"Alt+", 4, u"Al+", 3);
    CUIDriver* drv = CUIDriver::s_pDriver;
    m_nShortcutWidth = m_strShortcut.IsEmpty() || !drv ? 0 : drv->GetStringWidth(m_strShortcut.GetString(), 1, 0);
}

void CUICtrlClock::Render(int x, int y)
{
    CUIDriver* drv = CUIDriver::s_pDriver;
    if (!drv) return;
    CUIGfxMng* gfx = CUIGfxMng::s_pUIGfxMng;
    const DWORD now = GetTickCount();
    const int X = x + m_nOffsetX, Y = y + m_nOffsetY;
    const int w = m_Clock.Width(), h = m_Clock.Height();
    if (m_dwBottomBkColor) drv->FillScreen(X + 1, Y + 1, w, h, m_dwBottomBkColor, 0.0f);
    if ((m_eMiddleState == MIDDLE_STATE_0 || m_eMiddleState == MIDDLE_STATE_1) && gfx)
        gfx->DrawGfx(m_Gfx[2 + m_eMiddleState], X, Y);
    if (m_Clock.IsInClock())
    {
        m_Clock.Logic();
        drv->FillScreen(X + 1, Y + 1, w, h, kClockCellFill, 0.0f);
        if (m_Clock.IsInClock())
        {
            m_Clock.Render(X + 1, Y + 1);
            if (!m_Clock.IsInClock())
            {
                m_bFinishFlash = 1;
                m_dwFinishTime = now;
            }
        }
        else
        {
            m_bFinishFlash = 1;
            m_dwFinishTime = now;
        }
    }
    else if (m_bFinishFlash)
    {
        if (now - m_dwFinishTime >= kClockFinishFlashMs)
            m_bFinishFlash = 0;
        else
        {
            drv->FillScreen(X + 1, Y + 1, w, h, kClockCellFill, 0.0f);
            if (gfx) gfx->DrawGfx(m_Gfx[1], X, Y);
        }
    }
    if (m_dwTopColor) drv->FillScreen(X + 1, Y + 1, w, h, m_dwTopColor, 0.0f);
    if (!m_strCount.IsEmpty())
        drv->ShowString(m_strCount.GetString(), m_strCount.GetLength(), X + m_nCountX, Y + m_nCountY, 0xFFFFFFFFu, 0, 1,
                        0);
    if (!m_strShortcut.IsEmpty() && !g_CfgMirvane.m_UI.ui_HideShortcut)
    {
        SGfxTextAttri3D* attr = drv->GetFontInfo();
        SGfxTextAttri3D saved;
        if (attr)
        {
            saved = *attr;
            attr->dwFormat = 6;
            attr->dwColor = 0xFFFFFF00u;
            attr->nCharGap = 1;
        }
        drv->FillScreen(X, Y + 2, m_nShortcutWidth + 3, drv->GetFontHeight() - 4, 0x5A000000u, 0.0f);
        drv->FastShowString(m_strShortcut.GetString(), m_strShortcut.GetLength(), X, Y);
        if (attr) *attr = saved;
    }
}

void CUICtrlClock::RenderEx(int x, int y)
{
    if (CUIDriver* drv = CUIDriver::s_pDriver)
        drv->FillScreen(x + m_nOffsetX, y + m_nOffsetY, m_Clock.Width() + 2, m_Clock.Height() + 2, 0xB2050505u, 0.0f);
}

void CUICtrlClock::BuildPicArray(DWORD* handles, int count, DWORD texture, int x, int y, int width, int height,
                                 int gapX, int gapY, int wrapX)
{
    CUIDriver* drv = CUIDriver::s_pDriver;
    for (int i = 0; i < count; ++i)
    {
        if (x + width > 256)
        {
            y += height + gapY;
            x = wrapX;
        }
        handles[i] = drv ? drv->BuildPic(texture, UI_TEXTUREMNG_UI, x, y, width, height, 256, 256) : 0;
        x += width + gapX;
    }
}

int CUICtrlClock::Build()
{
    if (s_bIsBuildClock) return 1;
    s_bIsBuildClock = 1;
    BuildPicArray(s_hButtonWhitePic, 3, 72, 197, 190, 18, 26, 0, 0, 0);
    BuildPicArray(s_hButtonWhitePic + 3, 10, 72, 0, 219, 18, 26, 0, 0, 0);
    BuildPicArray(s_hButtonRedPic, 4, 72, 180, 219, 18, 25, 0, 0, 0);
    BuildPicArray(s_hButtonRedPic + 4, 1, 95, 0, 0, 18, 25, 0, 0, 0);
    return 1;
}
