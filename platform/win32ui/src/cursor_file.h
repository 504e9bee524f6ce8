#pragma once
// Readers of cursor files. Not part of the interface.

#include <string_view>

#include "win32ui/cursor.h"

#include <cstdint>
#include <vector>

namespace win32ui
{
// The frames of a cursor and the steps that show them: each step shows one frame for a
// number of jiffies (1/60 s). A still cursor has one frame and one step.
struct CursorAnimation
{
    std::vector<plat::CursorImage> frames;
    std::vector<uint32_t> stepFrames;
    std::vector<uint32_t> stepJiffies;  // each at least 1
};

// The first image of a .cur/.ico file or of an .ani animation, with its frame count, and
// when asked every frame with the animation's steps ("seq " order and "rate" times, else
// the frames in order at the header's rate); false for anything malformed, without
// reading outside `bytes`.
bool ReadCursorFile(std::string_view bytes, plat::CursorImage* image, CursorAnimation* animation = nullptr);
}  // namespace win32ui
