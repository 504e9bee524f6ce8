#pragma once
// The 3D library's configuration record and its display resolutions.
//
// Resolution codes: 2 x row + 1 for 32-bit colour, 2 x row for 16-bit colour, over 16 rows
// of window sizes (640 x 480 up to 2048 x 1536). A code that names no row (the option file
// also holds 32-41) is answered as code 3, 800 x 600 in 32-bit colour, the program's own
// fallback mode.
//
// LoadFromIni (file, section) reads these keys of the section; a missing key keeps the
// member's value:
//   Resolution          resolution code (0-41; 32-41 read as 3; others ignored)
//   Windowed            0 or 1 (both windowed members)
//   BackBufferLockable  0 or 1
//   UseDepthBuffer      0 or 1
//   LogLevel            0-4 (others ignored)
//   TexFormat16         texture format number used in 16-bit modes (default 25, A1R5G5B5)
//   TexFormat32         texture format number used in 32-bit modes (default 21, A8R8G8B8)
//   PresentInterval     0 (as fast as possible) or 1 (wait for the display)
//   FontFace            path of the font face file for CGfxFont
// It returns TRUE when the file could be read, FALSE otherwise (members unchanged).

#include <cstdint>

#include "d3d8/D3D8Enums.h"
#include "win32/types.h"

class CVantorDevObjMng;

enum ENUM_VANTOR_RESOLUTION : int32_t
{
    VANTOR_RES_640X480X16 = 0,
    VANTOR_RES_640X480X32 = 1,
    VANTOR_RES_800X600X16 = 2,
    VANTOR_RES_800X600X32 = 3,
    VANTOR_RES_1024X768X16 = 4,
    VANTOR_RES_1024X768X32 = 5,
    VANTOR_RES_1152X864X16 = 6,
    VANTOR_RES_1152X864X32 = 7,
    VANTOR_RES_1280X720X16 = 8,
    VANTOR_RES_1280X720X32 = 9,
    VANTOR_RES_1280X768X16 = 10,
    VANTOR_RES_1280X768X32 = 11,
    VANTOR_RES_1280X960X16 = 12,
    VANTOR_RES_1280X960X32 = 13,
    VANTOR_RES_1280X1024X16 = 14,
    VANTOR_RES_1280X1024X32 = 15,
    VANTOR_RES_1360X768X16 = 16,
    VANTOR_RES_1360X768X32 = 17,
    VANTOR_RES_1600X900X16 = 18,
    VANTOR_RES_1600X900X32 = 19,
    VANTOR_RES_1600X1024X16 = 20,
    VANTOR_RES_1600X1024X32 = 21,
    VANTOR_RES_1600X1200X16 = 22,
    VANTOR_RES_1600X1200X32 = 23,
    VANTOR_RES_1920X1080X16 = 24,
    VANTOR_RES_1920X1080X32 = 25,
    VANTOR_RES_1920X1200X16 = 26,
    VANTOR_RES_1920X1200X32 = 27,
    VANTOR_RES_1920X1440X16 = 28,
    VANTOR_RES_1920X1440X32 = 29,
    VANTOR_RES_2048X1536X16 = 30,
    VANTOR_RES_2048X1536X32 = 31,
};

inline constexpr int32_t VANTOR_RES_ROWS = 16;
inline constexpr ENUM_VANTOR_RESOLUTION VANTOR_RES_FALLBACK = VANTOR_RES_800X600X32;

using VANTOR_WNDPROC = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

struct VANTOR_CONFIG
{
    ENUM_VANTOR_RESOLUTION eResolution;
    int32_t eLogLevel;
    char szLogFile[520];
    HINSTANCE hInstance;
    BOOL bWindowed;
    // The windowed flag the device is created with (the host copies bWindowed here).
    BOOL bDeviceWindowed;
    VANTOR_WNDPROC pfnWndProc;
    // The host owns the window and its display mode (the host sets it to 1): the library
    // then never changes the desktop's mode itself.
    BOOL bHostOwnsWindow;
    BOOL bBackBufferLockable;
    BOOL bUseDepthBuffer;
    CVantorDevObjMng* pDevObjMng;
    // The library's own settings.
    D3DFORMAT eTexFormat16;
    D3DFORMAT eTexFormat32;
    UINT uPresentInterval;
    char szFontFace[520];
    // The host's window: its icon, style and extended style.
    HANDLE hIcon;
    DWORD dwWindowStyle;
    DWORD dwWindowExStyle;
    // The host window's title text.
    char szWindowTitle[520];

    VANTOR_CONFIG();
    BOOL LoadFromIni(const char* file, const char* section);
};

// Sizes and depth of a resolution code (codes that name no row answer as code 3).
int Vantor_GetWinCxByRes(ENUM_VANTOR_RESOLUTION res);
int Vantor_GetWinCyByRes(ENUM_VANTOR_RESOLUTION res);
int Vantor_GetColorDepthByRes(ENUM_VANTOR_RESOLUTION res);
// The code of an exact size and depth (bits other than 16 give the 32-bit code); a size
// that is no row gives code 3.
ENUM_VANTOR_RESOLUTION Vantor_GetResByWinCxCyColorDepth(int width, int height, int bits);
// Whether the code names a row.
bool Vantor_IsValidRes(int32_t res);
