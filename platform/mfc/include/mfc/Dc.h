#pragma once
// CDC, CPaintDC and CBitmap over the GDI layer.

#include "gdi32/Gdi32.h"
#include "mfc/Wnd.h"

class CBitmap
{
public:
    HBITMAP m_hObject = nullptr;

    CBitmap() = default;
    ~CBitmap() { DeleteObject(); }
    CBitmap(const CBitmap&) = delete;
    CBitmap& operator=(const CBitmap&) = delete;

    // Takes a bitmap handle over (its owner from now on).
    BOOL Attach(HBITMAP bitmap);
    HBITMAP Detach();
    BOOL CreateCompatibleBitmap(class CDC* dc, int width, int height);
    // Fills a BITMAP; 0 without a bitmap.
    int GetBitmap(BITMAP* info) const;
    BOOL DeleteObject();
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
    HGDIOBJ SelectObject(HGDIOBJ object) { return ::SelectObject(m_hDC, object); }
    BOOL StretchBlt(int x, int y, int width, int height, CDC* src, int sx, int sy, int sw, int sh, DWORD rop);
    void FillSolidRect(const RECT* rect, COLORREF color);
    COLORREF SetTextColor(COLORREF color) { return ::SetTextColor(m_hDC, color); }
    COLORREF SetBkColor(COLORREF color) { return ::SetBkColor(m_hDC, color); }
    int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
    int DrawText(const char* text, int count, RECT* rect, UINT format)
    {
        return ::DrawTextA(m_hDC, text, count, rect, format);
    }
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
