#pragma once
// Whole-file reads and writes through the host path layer.

#include <string>
#include <string_view>

namespace plat::wholefile
{
// Reads the whole file at the system path; false when it cannot be opened or read.
bool ReadAll(std::string_view path, std::string& out);
// Creates or truncates the file and writes the bytes; false on any failure.
bool WriteAll(std::string_view path, std::string_view bytes);
// True when the host file exists.
bool Exists(std::string_view path);
}  // namespace plat::wholefile
