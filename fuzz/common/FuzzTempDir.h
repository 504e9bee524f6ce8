#pragma once
// One temporary folder per fuzz process, for readers that take a path. Removed at exit.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kvfuzz
{
// Absolute path of the process's folder, without a trailing slash.
const std::string& TempDir();
// Writes the bytes to `rel` inside the folder (creating its folders) and returns the path.
std::string WriteTempFile(std::string_view rel, const uint8_t* data, size_t size);
std::string WriteTempFile(std::string_view rel, std::string_view bytes);
// The whole file at `path`; empty when it cannot be read.
std::string ReadFileBytes(const std::string& path);
// Empties the folder, so that one input sees nothing of the last one.
void ClearTempDir();
}  // namespace kvfuzz
