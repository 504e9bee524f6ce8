#pragma once
// Small MPEG-4 part 2 videos in AVI files, encoded by the test itself.

#include <cstdint>
#include <string>
#include <vector>

namespace kvtest
{
// Writes `colours.size()` frames of `width` x `height` (even numbers), each filled with one
// 0xRRGGBB colour, at `fps` frames a second, to `path`. False when the file cannot be made.
bool WriteMpeg4Avi(const std::string& path, int width, int height, int fps, const std::vector<uint32_t>& colours);
}  // namespace kvtest
