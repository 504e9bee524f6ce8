#include "client/console/ConsoleArgs.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

#include "system/core/ConsoleParms.h"

namespace
{
// The word as ASCII, empty when it holds anything else.
std::string ConsoleAsciiWord(const CConsoleParms* parms, int index)
{
    char16_t word[CConsoleParms::SHARED_TOKEN_SIZE];
    if (!parms || !parms->StringTok(index, word, CConsoleParms::SHARED_TOKEN_SIZE, u' ')) return {};
    std::string ascii;
    for (const char16_t* c = word; *c; ++c)
    {
        if (*c > 0x7F) return {};
        ascii.push_back(static_cast<char>(*c));
    }
    return ascii;
}
}  // namespace

bool ConsoleFloatArg(const CConsoleParms* parms, int index, float* value)
{
    const std::string word = ConsoleAsciiWord(parms, index);
    if (word.empty() || !value) return false;
    if (word.find_first_not_of("+-0123456789.eE") != std::string::npos) return false;
    char* end = nullptr;
    const double parsed = std::strtod(word.c_str(), &end);
    if (end == word.c_str() || *end != 0 || !std::isfinite(parsed)) return false;
    *value = static_cast<float>(parsed);
    return true;
}

bool ConsoleIntArg(const CConsoleParms* parms, int index, int32_t* value)
{
    const std::string word = ConsoleAsciiWord(parms, index);
    if (word.empty() || !value) return false;
    if (word.find_first_not_of("+-0123456789") != std::string::npos) return false;
    char* end = nullptr;
    errno = 0;
    const long long parsed = std::strtoll(word.c_str(), &end, 10);
    if (end == word.c_str() || *end != 0 || errno == ERANGE || parsed < INT32_MIN || parsed > INT32_MAX) return false;
    *value = static_cast<int32_t>(parsed);
    return true;
}
