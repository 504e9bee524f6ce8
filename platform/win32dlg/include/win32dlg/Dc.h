#pragma once
// Device contexts over the layer's 32-bit memory surfaces.
//
// Every dialog owns one surface of its client area; a window's device context draws into it
// in the window's client coordinates, clipped to the window. Text is GBK, measured and drawn
// by the GDI layer with its stock font (DEFAULT_GUI_FONT unless SYSTEM_FONT is selected), the
// CJK face file (GdiSetCjkFaceFile); a face that cannot be loaded is reported once on stderr
// and draws no text.

#include <cstdint>

#include "win32/cstring.h"
#include "win32/rect.h"
#include "win32/types.h"
#include "win32dlg/Gdi.h"

class CWnd;

using LPCRECT = const RECT*;

// DrawText formats: DT_* of the GDI layer.

namespace win32dlg
{
struct Surface;
}

class CDC
{
public:
    CDC() = default;
    virtual ~CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // Fills with the brush's colour; FALSE without a brush or surface.
    BOOL FillRect(LPCRECT rect, CBrush* brush);
    void FillSolidRect(LPCRECT rect, COLORREF color);
    // A one-pixel frame.
    void FrameRect(LPCRECT rect, COLORREF color);

    int SetBkMode(int mode);
    int GetBkMode() const { return m_bkMode; }
    COLORREF SetBkColor(COLORREF color);
    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const { return m_textColor; }

    // The stock font (GetStockObject) or a brush; returns the object it replaces.
    HGDIOBJ SelectObject(HGDIOBJ object);
    HGDIOBJ SelectStockObject(int index) { return SelectObject(GetStockObject(index)); }

    // Draws `count` bytes of GBK text (-1: up to the terminator) in the rectangle with the
    // GDI layer's DrawTextA, after taking out the "&" prefixes (unless DT_NOPREFIX), carriage
    // returns and, with DT_SINGLELINE, line feeds; DT_VCENTER and DT_BOTTOM only with
    // DT_SINGLELINE. Drawing stays inside the window. Answers as DrawTextA (measuring only
    // when there is no surface); 0 when nothing could be drawn.
    int DrawText(LPCSTR text, int count, LPRECT rect, UINT format);
    int DrawText(const CString& text, LPRECT rect, UINT format)
    {
        return DrawText(text.GetString(), text.GetLength(), rect, format);
    }

    // A 32 x 32 picture of the icon with its top left at (x, y).
    BOOL DrawIcon(int x, int y, HICON icon);

    // The surface pixel at client coordinates as a COLORREF; 0 outside.
    COLORREF GetPixel(int x, int y) const;

protected:
    // Draws into `surface` with (originX, originY) as client (0, 0), clipped to `clip` (in
    // surface coordinates).
    void Attach(win32dlg::Surface* surface, int originX, int originY, const RECT& clip);

private:
    // Points a memory DC of the GDI layer at the surface: client coordinates, the clip, the
    // colours and background mode.
    void Aim(HDC dc) const;

    win32dlg::Surface* m_surface = nullptr;
    int m_originX = 0, m_originY = 0;
    RECT m_clip{0, 0, 0, 0};
    int m_bkMode = OPAQUE;
    COLORREF m_bkColor = RGB(255, 255, 255);
    COLORREF m_textColor = RGB(0, 0, 0);
    HGDIOBJ m_font = nullptr;
};

// The device context of a window's WM_PAINT: the window's client area on its dialog's
// surface.
class CPaintDC : public CDC
{
public:
    explicit CPaintDC(CWnd* window);
    ~CPaintDC() override = default;

    RECT m_rcPaint{0, 0, 0, 0};
};

// A device context of a window outside WM_PAINT (the same surface).
class CClientDC : public CPaintDC
{
public:
    explicit CClientDC(CWnd* window) : CPaintDC(window) {}
};
