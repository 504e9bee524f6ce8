#pragma once
// The ride table of the riding-sound tests: ride 42 with column 25 at 0, ride 43 whose
// column 25 (1) keeps its mount silent.

#include <string>

#include "testing/base/table_load.h"

namespace objtest
{
inline std::string RideSoundRows()
{
    const auto row = [](const char* id, const char* silent) { return kvtest::TableRow(27, {{0, id}, {25, silent}}); };
    return row("42", "0") + row("43", "1");
}
}  // namespace objtest
