#pragma once
// Display modes of the first display: the desktop's mode, the modes it offers, and a change
// of mode for full-screen programs.
//
// The desktop is SDL's; under a headless video driver (or with no display to ask) it is a
// virtual desktop, 1024 x 768 x 32 at 60 Hz unless a test sets another. A change of mode is
// kept by the process: EnumDisplaySettingsA reports it as the current mode until a change
// back; the real desktop's mode is not touched.

#include "win32/types.h"

inline constexpr DWORD ENUM_CURRENT_SETTINGS = 0xFFFFFFFFu;
inline constexpr DWORD ENUM_REGISTRY_SETTINGS = 0xFFFFFFFEu;

inline constexpr DWORD DM_BITSPERPEL = 0x00040000;
inline constexpr DWORD DM_PELSWIDTH = 0x00080000;
inline constexpr DWORD DM_PELSHEIGHT = 0x00100000;
inline constexpr DWORD DM_DISPLAYFREQUENCY = 0x00400000;

inline constexpr DWORD CDS_UPDATEREGISTRY = 0x00000001;
inline constexpr DWORD CDS_TEST = 0x00000002;
inline constexpr DWORD CDS_FULLSCREEN = 0x00000004;

inline constexpr LONG DISP_CHANGE_SUCCESSFUL = 0;
inline constexpr LONG DISP_CHANGE_FAILED = -1;
inline constexpr LONG DISP_CHANGE_BADMODE = -2;

// The fields of a display mode that this layer reads and writes.
struct DEVMODEA
{
    char dmDeviceName[32];
    WORD dmSpecVersion;
    WORD dmDriverVersion;
    WORD dmSize;
    WORD dmDriverExtra;
    DWORD dmFields;
    DWORD dmBitsPerPel;
    DWORD dmPelsWidth;
    DWORD dmPelsHeight;
    DWORD dmDisplayFlags;
    DWORD dmDisplayFrequency;
};
using LPDEVMODEA = DEVMODEA*;

// ENUM_CURRENT_SETTINGS: the mode now (a changed one when a change is in force);
// ENUM_REGISTRY_SETTINGS: the desktop's own; 0, 1, ...: the offered modes, FALSE past the
// last. Fills size, bits, width, height and refresh and their field flags. The device name
// must be null (the first display).
BOOL EnumDisplaySettingsA(LPCSTR deviceName, DWORD modeNum, DEVMODEA* mode);

// Changes to the fields of `mode` that its dmFields name (the others stay as they are now);
// null or no fields go back to the desktop's own mode. A size larger than the desktop or a
// depth other than 16 or 32 bits is DISP_CHANGE_BADMODE. CDS_TEST only checks.
LONG ChangeDisplaySettingsA(DEVMODEA* mode, DWORD flags);

namespace plat
{
// Test hooks. The virtual desktop's mode (used while headless), the refusal of the next
// reads or changes, and back to the start (no change in force, no refusal, 1024 x 768 x 32).
void DisplayTest_SetDesktop(DWORD width, DWORD height, DWORD bits, DWORD frequency);
void DisplayTest_Fail(bool enumFails, bool changeFails);
void DisplayTest_Reset();
}  // namespace plat
