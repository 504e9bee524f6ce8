#pragma once
// The one ini read the store needs: a string value by section and key.

#include <string>
#include <string_view>

namespace ostra
{
// The trimmed value of `key` in `section` of the ini file at host path `file` (names compared
// without regard to ASCII case, first match wins, surrounding double quotes removed); `def`
// when the file, section or key is missing. Lines starting with ';' or '#' are comments.
std::string ReadIniValue(const std::string& file, std::string_view section, std::string_view key, std::string_view def);
}  // namespace ostra
