#pragma once
// Records the errors the rules library reports, for tests: this executable's OutputError
// stands in for the base library's one, and passes each report on to the real error log.

#include <string>
#include <vector>

#include "win32/types.h"

namespace kvtest
{
struct ErrorRecord
{
    DWORD code;
    std::string file;
    int line;
    std::string text;
};

std::vector<ErrorRecord>& CapturedErrors();
void ClearCapturedErrors();
}  // namespace kvtest
