#pragma once
// The video memory of the primary display device, asked of "ddraw.dll".

#include "win32/types.h"

// The total video memory in MiB; 0 when the library, its entry point, the device or its
// capabilities fail. A missing library shows the message box "Can not Find d3d7.dll" first.
DWORD GetVideoMemoryMB();
