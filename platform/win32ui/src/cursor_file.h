#pragma once
// Readers of cursor files. Not part of the interface.

#include <string_view>

#include "win32ui/cursor.h"

namespace win32ui
{
// The first image of a .cur/.ico file or of an .ani animation, with its frame count;
// false for anything malformed, without reading outside `bytes`.
bool ReadCursorFile(std::string_view bytes, plat::CursorImage* image);
}  // namespace win32ui
