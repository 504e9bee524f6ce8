#pragma once
// The layer's stock objects. Not part of the interface.

#include "win32dlg/Gdi.h"

namespace win32dlg
{
// The handle of the one stock font.
HGDIOBJ StockFont();
}  // namespace win32dlg
