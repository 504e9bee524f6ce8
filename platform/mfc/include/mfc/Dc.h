#pragma once
// The drawing classes over the GDI layer: drawing objects (CGdiObject, CBrush, CBitmap) and
// device contexts (CDC, CPaintDC, CClientDC).
//
// A window's device context draws into its top-level window's pixels (plat::WindowCanvasOf)
// in the window's client coordinates, clipped to the window. Text is GBK, measured and drawn
// by the GDI layer's DrawTextA with the font selected (the stock font of a new DC).

#include "gdi32/Gdi32.h"
#include "win32/bitmap.h"
#include "win32/cstring.h"
#include "win32/rect.h"
#include "win32/types.h"
#include "win32ui/window.h"

class CWnd;

using LPCRECT = const RECT*;

// Draws "&" as it stands (without it "&x" shows x and "&&" one ampersand).
inline constexpr UINT DT_NOPREFIX = 0x0800;

// A drawing object of the GDI layer; DeleteObject deletes it.
class CGdiObject
{
public:
    CGdiObject() = default;
    virtual ~CGdiObject() { DeleteObject(); }
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ m_hObject = nullptr;
    operator HGDIOBJ() const { return m_hObject; }
    // Takes a handle over (its owner from now on); FALSE while holding one.
    BOOL Attach(HGDIOBJ object);
    HGDIOBJ Detach();
    BOOL DeleteObject();
};

// A solid brush.
class CBrush : public CGdiObject
{
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    BOOL CreateSolidBrush(COLORREF color);
    COLORREF GetColor() const { return m_color; }

private:
    COLORREF m_color = 0;
};

class CBitmap : public CGdiObject
{
public:
    // A bitmap of the store only.
    BOOL Attach(HBITMAP bitmap);
    BOOL CreateCompatibleBitmap(class CDC* dc, int width, int height);
    // Fills a BITMAP; 0 without a bitmap.
    int GetBitmap(BITMAP* info) const;
};

class CDC
{
public:
    HDC m_hDC = nullptr;

    CDC() = default;
    virtual ~CDC() { DeleteDC(); }
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    BOOL CreateCompatibleDC(CDC* dc);
    BOOL DeleteDC();
    // Selects the bitmap and answers the handle it replaced.
    HGDIOBJ SelectObject(CBitmap* bitmap);
    // A bitmap or a font (a stock one included); null for anything else.
    HGDIOBJ SelectObject(HGDIOBJ object) { return ::SelectObject(m_hDC, object); }
    HGDIOBJ SelectStockObject(int index) { return SelectObject(GetStockObject(index)); }
    BOOL StretchBlt(int x, int y, int width, int height, CDC* src, int sx, int sy, int sw, int sh, DWORD rop);

    void FillSolidRect(LPCRECT rect, COLORREF color);
    // FALSE without a brush.
    BOOL FillRect(LPCRECT rect, CBrush* brush);
    // A one-pixel frame.
    void FrameRect(LPCRECT rect, COLORREF color);

    COLORREF SetTextColor(COLORREF color) { return ::SetTextColor(m_hDC, color); }
    COLORREF SetBkColor(COLORREF color) { return ::SetBkColor(m_hDC, color); }
    int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }

    // Draws `count` bytes of text (-1: up to the terminator) with the GDI layer's DrawTextA,
    // after taking out the "&" prefixes (unless DT_NOPREFIX), carriage returns and, with
    // DT_SINGLELINE, line feeds; DT_VCENTER and DT_BOTTOM only with DT_SINGLELINE. Answers
    // as DrawTextA; 0 without a device context.
    int DrawText(LPCSTR text, int count, LPRECT rect, UINT format);
    int DrawText(const CString& text, LPRECT rect, UINT format)
    {
        return DrawText(text.GetString(), text.GetLength(), rect, format);
    }

    // A 32 x 32 picture of the icon with its top left at (x, y); FALSE without an icon.
    BOOL DrawIcon(int x, int y, HICON icon);

    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }

protected:
    bool m_bOwned = true;
};

// The device context of WM_PAINT: BeginPaint at construction, EndPaint at destruction.
class CPaintDC : public CDC
{
public:
    explicit CPaintDC(CWnd* window);
    ~CPaintDC() override;
    PAINTSTRUCT m_ps{};

private:
    HWND m_hWindow;
};

// A device context of a window outside WM_PAINT: the same pixels, nothing validated. It draws
// nowhere before the window's top-level window was first painted.
class CClientDC : public CDC
{
public:
    explicit CClientDC(CWnd* window);
};
