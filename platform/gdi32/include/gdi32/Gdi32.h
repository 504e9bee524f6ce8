#pragma once
// GDI over FreeType: memory device contexts, 32-bit top-down DIB sections and compatible
// bitmaps, fonts by face name, text extents and anti-aliased text output.
//
// The display. CreateDCA("DISPLAY") is a context of the whole desktop, whose pixels are the
// last frame the Direct3D layer presented (win32/screen.h), lying where the window showed it,
// black elsewhere; its colour depth is that frame's (16 or 32 bits). A memory DC made
// compatible with it, and the bitmaps made compatible with either, take that depth: their
// pixels are kept as 32-bit colours and GetBitmapBits hands them out in the depth (16-bit
// ones 5-6-5, or 5-5-5 over a 5-5-5 frame). Every other DC and bitmap is 32-bit.
//
// Faces. CreateFontA resolves the face name (ASCII letters compared without case):
//   1. a family registered with AddFontResourceA (the file's FreeType family name);
//   2. the face table, every entry of which is the CJK face file (GdiGetCjkFaceFile, by
//      default the WenQuanYi Micro Hei collection that the 3D library's fonts use):
//      "simsun", "nsimsun", "宋体", "新宋体", "simhei", "黑体", "microsoft yahei",
//      "微软雅黑", "wenquanyi micro hei", "wqy microhei" (the configured faces), and the
//      fallbacks "华文新魏" and "Fixedsys" (GBK texts), which a test can withdraw;
//   3. any other face, or a face file that cannot be opened, gives null.
// A negative height is the character height in pixels, a positive one is taken the same
// way, 0 is 16. Weight 600 and above emboldens the outlines by one pixel in 24; italic
// slants them; underline draws a line under the text. Width, escapement, orientation,
// strike-out, character set, precision, quality and pitch are accepted and not used.
//
// The stock fonts are the face table's file too: SYSTEM_FONT (a memory DC's first font) 16
// pixels high, DEFAULT_GUI_FONT (the dialogs' font) 12; both open again when
// GdiSetCjkFaceFile names another file, and one whose file does not load is reported once on
// stderr and measures and draws nothing.
//
// Text output honours TA_TOP/TA_BASELINE and TA_LEFT only; in OPAQUE mode (the default)
// the text's cell (its extent) is first filled with the background colour. Each glyph
// pixel is the background colour blended towards the text colour by the coverage.
// Mapping modes are stored; drawing is always in pixels (MM_TEXT).

#include <cstdint>

#include "win32/bitmap.h"
#include "win32/rect.h"
#include "win32/types.h"

struct SIZE
{
    LONG cx;
    LONG cy;
};

struct BITMAPINFOHEADER
{
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

struct RGBQUAD
{
    BYTE rgbBlue, rgbGreen, rgbRed, rgbReserved;
};

struct BITMAPINFO
{
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};

inline constexpr DWORD BI_RGB = 0;
inline constexpr UINT DIB_RGB_COLORS = 0;
inline constexpr int MM_TEXT = 1;
inline constexpr int HORZRES = 8;
inline constexpr int VERTRES = 10;
inline constexpr int BITSPIXEL = 12;
inline constexpr int PLANES = 14;
inline constexpr int LOGPIXELSX = 88;
inline constexpr int LOGPIXELSY = 90;
inline constexpr UINT TA_LEFT = 0;
inline constexpr UINT TA_TOP = 0;
inline constexpr UINT TA_BASELINE = 24;
inline constexpr UINT GDI_ERROR = 0xFFFFFFFF;
inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;
inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_BOLD = 700;
inline constexpr DWORD DEFAULT_CHARSET = 1;
inline constexpr DWORD OUT_DEFAULT_PRECIS = 0;
inline constexpr DWORD CLIP_DEFAULT_PRECIS = 0;
inline constexpr DWORD DEFAULT_QUALITY = 0;
inline constexpr DWORD ANTIALIASED_QUALITY = 4;
inline constexpr DWORD VARIABLE_PITCH = 2;
inline constexpr int SYSTEM_FONT = 13;
inline constexpr int DEFAULT_GUI_FONT = 17;
inline constexpr UINT ETO_CLIPPED = 4;
inline constexpr DWORD SRCCOPY = 0x00CC0020;

struct BITMAP
{
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    void* bmBits;
};

// Device contexts. GetDC(null) is the screen's (no pixels of its own); a memory DC starts
// with a 1 x 1 stock bitmap and the stock font.
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
HDC CreateCompatibleDC(HDC dc);
// "DISPLAY" (any case) for the driver gives the display's context; any other driver null.
HDC CreateDCA(const char* driver, const char* device, const char* output, const void* initData);
// Deletes a memory DC or one CreateDCA made (not one of GetDC).
BOOL DeleteDC(HDC dc);
// Selects a bitmap or a font; the object it replaces, null for a bad DC or object.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// SYSTEM_FONT, DEFAULT_GUI_FONT and the stock brushes (WHITE_BRUSH to NULL_BRUSH); null for
// other indexes.
HGDIOBJ GetStockObject(int index);
// Deletes a bitmap or a font (not one of the stock objects); FALSE for anything else.
BOOL DeleteObject(HGDIOBJ object);
int SetMapMode(HDC dc, int mode);
// LOGPIXELSX/Y 96, BITSPIXEL the DC's depth, PLANES 1, HORZRES 1024, VERTRES 768, other
// indexes 0.
int GetDeviceCaps(HDC dc, int index);
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF SetBkColor(HDC dc, COLORREF color);
int SetBkMode(HDC dc, int mode);
UINT SetTextAlign(HDC dc, UINT align);
// The pixel of the selected bitmap; SetPixel answers the colour set, CLR_INVALID outside.
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
COLORREF GetPixel(HDC dc, int x, int y);

// Bitmaps. CreateDIBSection makes 32-bit, uncompressed, one-plane, top-down (negative
// height) sections only, and hands out their pixel memory; other descriptions give null.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset);
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// Copies the rectangle (x1, y1, width, height) of `src` to (x, y) of `dst`'s bitmap, SRCCOPY
// only; the part outside the destination is dropped, source pixels outside a memory DC's
// bitmap leave theirs unchanged. FALSE for a bad DC, a display destination, another
// operation or a display that cannot be read.
BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int x1, int y1, DWORD rop);
// The bitmap's rows top-down in its depth (the row bytes GetObjectA gives apart): at most
// `bytes` bytes, the number copied; 0 for a bad bitmap or buffer.
LONG GetBitmapBits(HBITMAP bitmap, LONG bytes, void* bits);
// For a bitmap fills a BITMAP (type 0, row bytes even, one plane, no bits pointer) and
// answers its size (the size alone for a null buffer); 0 for anything else or a short buffer.
int GetObjectA(HGDIOBJ object, int size, void* out);

// a * b / c rounded to the nearest, halves away from zero; -1 for c = 0 or an overflow.
int MulDiv(int a, int b, int c);

// Fonts.
HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, const char* face);
// Registers the font file's family for CreateFontA: the number of fonts added, 0 when the
// file cannot be read as a font.
int AddFontResourceA(const char* file);
BOOL RemoveFontResourceA(const char* file);

// Text with the DC's font: the extent of `count` characters (advances, the font's cell
// height) and its drawing into the DC's bitmap at (x, y).
BOOL GetTextExtentPoint32W(HDC dc, const char16_t* text, int count, SIZE* size);
BOOL TextOutW(HDC dc, int x, int y, const char16_t* text, int count);
// TextOutW; with ETO_CLIPPED no pixel outside `rect` changes. Other options and spacing
// arrays (`dx`) give FALSE.
BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, const char16_t* text, UINT count, const INT* dx);

// Drawing origin and clipping. SetViewportOrgEx moves every later coordinate by (x, y);
// IntersectClipRect (logical coordinates) narrows the area that drawing may change:
// NULLREGION when nothing is left, SIMPLEREGION otherwise, 0 for a bad DC.
inline constexpr int NULLREGION = 1;
inline constexpr int SIMPLEREGION = 2;
BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* previous);
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);

// Brushes: solid colours. A brush handle may also be a system colour index + 1 (as a
// window class's background is given).
using HBRUSH = void*;
inline constexpr int WHITE_BRUSH = 0;
inline constexpr int LTGRAY_BRUSH = 1;
inline constexpr int GRAY_BRUSH = 2;
inline constexpr int DKGRAY_BRUSH = 3;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
inline constexpr int COLOR_WINDOW = 5;
inline constexpr int COLOR_WINDOWTEXT = 8;
inline constexpr int COLOR_BTNFACE = 15;
inline constexpr int COLOR_BTNTEXT = 18;
// The classic scheme's colours: COLOR_WINDOW white, COLOR_BTNFACE 0xF0F0F0, the text
// colours black; 0 for other indexes.
DWORD GetSysColor(int index);
HBRUSH CreateSolidBrush(COLORREF color);
// Fills the rectangle (right and bottom excluded) with the brush; 0 for a bad DC or brush.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
// Inverts every other pixel of the rectangle's border (a dotted frame; drawing it twice
// restores the pixels).
BOOL DrawFocusRect(HDC dc, const RECT* rect);

// Copies, scaled by nearest pixel, the source rectangle of one DC's bitmap over the
// destination rectangle of another's. SRCCOPY only; FALSE for other operations.
BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, int sw, int sh, DWORD rop);

// Bitmap files. LoadImageA with IMAGE_BITMAP and LR_LOADFROMFILE reads an uncompressed
// 8-, 24- or 32-bit BMP file (bottom-up or top-down) into a bitmap of the store; null with
// the last error (ERROR_FILE_NOT_FOUND, ERROR_INVALID_DATA) otherwise.
inline constexpr UINT IMAGE_BITMAP = 0;
inline constexpr UINT LR_LOADFROMFILE = 0x10;
inline constexpr UINT LR_CREATEDIBSECTION = 0x2000;
HANDLE LoadImageA(HINSTANCE instance, const char* name, UINT type, int cx, int cy, UINT flags);

// Formatted text (8-bit GBK). Lines end at '\n' (a "\r\n" pair counts as one end) unless
// DT_SINGLELINE; DT_WORDBREAK also ends a line before a word that would pass the
// rectangle's right edge (a word wider than the rectangle is broken between characters).
// DT_CENTER/DT_RIGHT place each line, DT_VCENTER/DT_BOTTOM the block of lines (any number
// of lines). Drawing is clipped to the rectangle unless DT_NOCLIP; DT_CALCRECT draws nothing
// and sets the rectangle's right and bottom to the text's extent. Answers the text's
// height, or with DT_VCENTER/DT_BOTTOM the offset from the rectangle's top to the bottom of
// the drawn text; 0 on failure (a font that did not load included). count -1: up to the
// terminating zero.
inline constexpr UINT DT_LEFT = 0x0000;
inline constexpr UINT DT_TOP = 0x0000;
inline constexpr UINT DT_CENTER = 0x0001;
inline constexpr UINT DT_RIGHT = 0x0002;
inline constexpr UINT DT_VCENTER = 0x0004;
inline constexpr UINT DT_BOTTOM = 0x0008;
inline constexpr UINT DT_WORDBREAK = 0x0010;
inline constexpr UINT DT_SINGLELINE = 0x0020;
inline constexpr UINT DT_NOCLIP = 0x0100;
inline constexpr UINT DT_CALCRECT = 0x0400;
int DrawTextA(HDC dc, const char* text, int count, RECT* rect, UINT format);

// The face file of the face table (a host path) and, for tests, a switch that withdraws the
// two fallback faces from it.
const char* GdiGetCjkFaceFile();
void GdiSetCjkFaceFile(const char* path);
void GdiTest_WithdrawFallbackFaces(BOOL withdraw);
