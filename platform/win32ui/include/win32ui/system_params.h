#pragma once
// System settings a program may read or change for its run: the screen saver.

#include "win32/types.h"

inline constexpr UINT SPI_GETSCREENSAVEACTIVE = 0x0010;
inline constexpr UINT SPI_SETSCREENSAVEACTIVE = 0x0011;

// SPI_SETSCREENSAVEACTIVE: `uiParam` TRUE lets the screen saver run, FALSE keeps it off
// (SDL's screen-saver switch while a real video driver runs). SPI_GETSCREENSAVEACTIVE: the
// current setting into the BOOL at `pvParam`. Any other action: FALSE with
// ERROR_INVALID_PARAMETER.
BOOL SystemParametersInfoA(UINT action, UINT uiParam, LPVOID pvParam, UINT winIni);
