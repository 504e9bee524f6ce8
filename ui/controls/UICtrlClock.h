#pragma once
// Cool-down clocks: a darkened area sweeping clockwise around an icon from 12 o'clock until the cool-down has
// passed, at constant speed along the border. CColorClock sweeps a flat colour, CTextureClock a picture, and
// CUICtrlClock is the overlay of a quick-bar cell (a colour clock, fills, state gfx, a finish flash, a count and a
// shortcut label). None is a window: owners draw them at their own positions. CUICtrlClock::Build also makes the
// flash pictures of the buttons.

#include "ui/render/UIGfxMng.h"
#include "ui/text/UIEditString.h"
#include "win32/types.h"

class CColorClock
{
public:
    CColorClock() { m_Instance.ClearUp(); }

    // A negative size makes the stored height 1.
    void InitClock(int width, int height, DWORD color);
    void SetClock(DWORD begin, DWORD cycle);
    void StopClock();
    int IsOver() const;
    DWORD GetBeginTime() const { return m_dwBegin; }
    DWORD IsInClock() const { return m_dwCycle; }
    DWORD GetClockCycle() const { return m_dwCycle; }
    void Logic();
    void Render(int x, int y);
    int Width() const { return m_Instance.nWidth; }
    int Height() const { return m_Instance.nHeight; }
    const UIGfxClockColorInstance& Instance() const { return m_Instance; }
    int GetLastPos() const { return m_nLastPos; }

private:
    UIGfxClockColorInstance m_Instance;
    int m_nLastPos = 0;
    DWORD m_dwCycle = 0;
    DWORD m_dwBegin = 0;
};

class CTextureClock
{
public:
    CTextureClock() { m_Instance.ClearUp(); }

    void InitClock(DWORD pic);
    void SetClock(DWORD begin, DWORD cycle);
    void StopClock();
    int IsOver() const;
    DWORD GetBeginTime() const { return m_dwBegin; }
    DWORD IsInClock() const { return m_dwCycle; }
    DWORD GetClockCycle() const { return m_dwCycle; }
    void Logic();
    void Render(int x, int y);
    const UIGfxClockInstance& Instance() const { return m_Instance; }

private:
    UIGfxClockInstance m_Instance;
    int m_nLastPos = 0;
    DWORD m_dwCycle = 0;
    DWORD m_dwBegin = 0;
};

// The sweep point for perimeter position f on a w x h area: its vertex (1-5) and coordinates.
void ClockSweepByPerimeter(int f, int w, int h, int& vertex, int& x, int& y);

enum EnumMiddleState : int32_t
{
    MIDDLE_STATE_0 = 0,
    MIDDLE_STATE_1 = 1,
    MIDDLE_STATE_NONE = 2,
};

class CUICtrlClock
{
public:
    CUICtrlClock();

    void SetWindowPosition(int x, int y)
    {
        m_nOffsetX = x;
        m_nOffsetY = y;
    }
    int Width() const { return m_Clock.Width(); }
    int Height() const { return m_Clock.Height(); }
    DWORD GetTopColor() const { return m_dwTopColor; }
    void SetTopColor(DWORD color) { m_dwTopColor = color; }
    DWORD GetBottomBkColor() const { return m_dwBottomBkColor; }
    void SetBottomBkColor(DWORD color) { m_dwBottomBkColor = color; }
    int GetMiddleState() const { return m_eMiddleState; }
    void SetMiddleState(int state) { m_eMiddleState = state; }
    int IsCoolling() const { return m_bFinishFlash; }
    // Starts the cool-down as begun `elapsed` ms ago.
    void SetClock(DWORD elapsed, DWORD cycle);
    CColorClock& GetColorClock() { return m_Clock; }
    // 0-9999 shows the count at the cell's bottom right; other values show none.
    void SetPillNumb(int n);
    const CUIEditString& GetPillString() const { return m_strCount; }
    int GetPillX() const { return m_nCountX; }
    int GetPillY() const { return m_nCountY; }
    void SetShortcutString(const char16_t* text);
    const CUIEditString& GetShortcutString() const { return m_strShortcut; }
    int GetShortcutWidth() const { return m_nShortcutWidth; }
    void Render(int x, int y);
    // The darkened cell of an unusable item.
    void RenderEx(int x, int y);

    // Builds the pictures every clock and button shares, once; 1.
    static int Build();
    // Builds count pictures of width x height from a 256 x 256 texture of the UI texture manager, left to right from
    // (x, y), wrapping to the next row (down by height + gapY, back to wrapX) when a picture would pass the edge.
    static void BuildPicArray(DWORD* handles, int count, DWORD texture, int x, int y, int width, int height, int gapX,
                              int gapY, int wrapX);

    static DWORD s_hButtonWhitePic[13];
    static DWORD s_hButtonRedPic[5];
    static int s_bIsBuildClock;

private:
    CColorClock m_Clock;
    int m_nOffsetX = 0;
    int m_nOffsetY = 0;
    DWORD m_dwTopColor = 0;
    DWORD m_dwBottomBkColor = 0;
    int m_eMiddleState = MIDDLE_STATE_NONE;
    int m_bFinishFlash = 0;
    DWORD m_dwFinishTime = 0;
    CUIEditString m_strCount;
    CUIEditString m_strShortcut;
    int m_nShortcutWidth = 0;
    int m_nCountX = 0;
    int m_nCountY = 0;
    UIGfxInstance m_Gfx[4];
    CColorClock m_SecondClock;
};
