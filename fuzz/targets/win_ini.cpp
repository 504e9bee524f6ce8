// Fuzz target: the ini reader (CWinIniFile) over a file holding the input.
//
// The sections and keys named in the input are looked up through every typed reader. Then a
// value (a line of the input) is saved under one of those names: when the save is taken, the
// value must read back unchanged, from the same object and from the file read again.

#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "FuzzTempDir.h"
#include "brelix/WinIniFile.h"

namespace
{
std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// (section, key) pairs as the input names them, and its lines, at most 16 of each.
void Harvest(std::string_view text, std::vector<std::pair<std::string, std::string>>& names,
             std::vector<std::string>& lines)
{
    std::string section;
    while (!text.empty() && names.size() < 16)
    {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (lines.size() < 16) lines.emplace_back(Trim(line));
        line = Trim(line);
        if (!line.empty() && line[0] == '[')
        {
            const size_t close = line.find(']');
            section = close == std::string_view::npos ? "" : std::string(Trim(line.substr(1, close - 1)));
        }
        else if (const size_t eq = line.find('='); eq != std::string_view::npos)
        {
            names.emplace_back(section, std::string(Trim(line.substr(0, eq))));
        }
    }
    if (names.empty()) names.emplace_back("Main", "Key");
}

void ReadAll(const CWinIniFile& ini, const char* section, const char* key)
{
    char small[5];
    std::memset(small, 'z', sizeof small);
    const int n = ini.LoadProfileString(section, key, "default", small, sizeof small);
    KV_FUZZ_CHECK(n >= 0 && n <= 4 && small[n] == '\0');
    ini.LoadProfileString(section, key, nullptr);
    ini.LoadProfileInt(section, key, -7);
    ini.LoadProfileDWord(section, key, 7);
    ini.LoadProfileFloat(section, key, 0.5f);
    ini.LoadProfileDouble(section, key, 0.25);
    ini.LoadProfileInt64(section, key, -7);
    ini.LoadProfileUInt64(section, key, 7);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = kvfuzz::WriteTempFile("fuzz.ini", data, size);
    CWinIniFile ini;
    KV_FUZZ_CHECK(ini.Init(path.c_str()) == S_OK);

    // Names stop at a NUL byte, as they would reach the reader through C strings.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::pair<std::string, std::string>> names;
    std::vector<std::string> lines;
    Harvest(text, names, lines);
    for (const auto& [section, key] : names) ReadAll(ini, section.c_str(), key.c_str());
    ReadAll(ini, "", "");
    ReadAll(ini, nullptr, nullptr);

    const auto& [section, key] = names.back();
    std::string value = lines.empty() ? std::string() : lines.back();
    value = value.c_str();  // up to a NUL byte
    if (ini.SaveProfileString(section.c_str(), key.c_str(), value.c_str()) != S_OK) return 0;
    KV_FUZZ_CHECK(ini.LoadProfileString(section.c_str(), key.c_str(), "missing").str() == value);
    CWinIniFile again;
    KV_FUZZ_CHECK(again.Init(path.c_str()) == S_OK);
    KV_FUZZ_CHECK(again.LoadProfileString(section.c_str(), key.c_str(), "missing").str() == value);
    return 0;
}
