#pragma once
// Cursors and icons: cursor files, the standard arrow, made cursors, the current cursor and
// the display counter.
//
// The cursor subset: cursor files (.cur, and icon files with the hot spot at 0, 0) holding
// uncompressed DIB images of 1, 4, 8, 24 or 32 bits a pixel up to 256 pixels a side (PNG
// images are refused), and animated cursors (.ani: a RIFF "ACON" form with an "anih" header
// and a "fram" list of up to 256 such files, shown in the order of its "seq " chunk for the
// times of its "rate" chunk when it has them). A cursor keeps every image of the file as
// ARGB pixels with its hot spot; an animated current cursor moves on to its next frame as
// the message loop runs, as on Windows. A file that is missing, truncated or malformed
// gives null.
//
// With a real (not headless) SDL window the current cursor is shown as an SDL colour cursor
// (the standard cursors of LoadCursorA as SDL's system cursors: the hand as a hand) and
// ShowCursor hides and shows SDL's cursor; headless, the state is only kept. Tests read the
// current cursor back (plat::CursorImageOf) and can make the system refuse cursors.

#include <cstdint>
#include <vector>

#include "win32/bitmap.h"
#include "win32/types.h"

struct ICONINFO
{
    BOOL fIcon;  // TRUE: an icon (hot spot at the centre), FALSE: a cursor
    DWORD xHotspot;
    DWORD yHotspot;
    HBITMAP hbmMask;  // 0 where the colour shows, white where the screen shows
    HBITMAP hbmColor;
};
using PICONINFO = ICONINFO*;

// The standard cursor ids of LoadCursorA (IDC_ARROW is 32512).
inline const LPCSTR IDC_ARROW = reinterpret_cast<LPCSTR>(uintptr_t(32512));
inline const LPCSTR IDC_IBEAM = reinterpret_cast<LPCSTR>(uintptr_t(32513));
inline const LPCSTR IDC_WAIT = reinterpret_cast<LPCSTR>(uintptr_t(32514));
inline const LPCSTR IDC_HAND = reinterpret_cast<LPCSTR>(uintptr_t(32649));

HCURSOR LoadCursorFromFileA(LPCSTR file);
// With no instance, a standard id (32512-32651) gives its shared cursor (its image is the
// arrow's; on screen SDL's system cursor of the id where SDL has one, else the arrow);
// anything else null.
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name);
// Makes the cursor current (null: no cursor); the previous current cursor. A cursor that is
// not live leaves the current one and answers null.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
// The display counter (0 at start): +1 or -1, shown while it is 0 or more; its new value.
int ShowCursor(BOOL show);
// Destroys a made or loaded cursor (shared standard cursors stay); the current cursor stays
// current until replaced, as a null one.
BOOL DestroyCursor(HCURSOR cursor);
// The icon at `index` of a file. Only icon files (.ico, the cursor subset above) hold icons
// here: index 0 gives the file's first image as an icon (hot spot at 0, 0), which DestroyIcon
// frees; any other index, and any other file (a program of this system has no icon
// resources), gives null, as a file without icons does; index -1 answers the count (1 or 0)
// as a handle value.
HICON ExtractIconA(HINSTANCE instance, LPCSTR file, UINT index);
BOOL DestroyIcon(HICON icon);
// An icon or cursor from a colour bitmap (ARGB; a pixel whose mask is white is transparent)
// and a mask bitmap of the same size (win32/bitmap.h); the hot spot of a cursor is kept, an
// icon's is its centre. Null for missing or mismatched bitmaps.
HICON CreateIconIndirect(PICONINFO info);
// A monochrome cursor from AND and XOR planes (1 bit a pixel, rows padded to 16 bits, most
// significant bit first): AND 0 XOR 0 black, AND 0 XOR 1 white, AND 1 XOR 0 transparent,
// AND 1 XOR 1 the inverted screen (drawn as opaque black here).
HCURSOR CreateCursor(HINSTANCE instance, int xHotSpot, int yHotSpot, int width, int height, const void* andPlane,
                     const void* xorPlane);

namespace plat
{
struct CursorImage
{
    int width = 0;
    int height = 0;
    int hotX = 0;
    int hotY = 0;
    int frames = 0;
    std::vector<uint32_t> pixels;  // ARGB, rows top-down
    int standardId = 0;            // a standard cursor SDL shows as its own (IDC_HAND ...), else 0
};
// The image of a live cursor (an animation's first frame); false for anything else.
bool CursorImageOf(HCURSOR cursor, CursorImage* image);
// The frame an animated cursor shows `elapsed` ms after it became current (0 for a still
// or unknown cursor).
uint32_t CursorFrameAt(HCURSOR cursor, DWORD elapsed);
// The frame of the current cursor shown now.
uint32_t CursorShownFrame();
// While set, SetCursor changes nothing (the cursor is refused) and answers the current one.
void CursorTest_Refuse(bool refuse);
// The display counter back to 0, no current cursor.
void CursorTest_Reset();
}  // namespace plat
