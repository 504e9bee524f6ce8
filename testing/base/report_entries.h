#pragma once
// What a report decides of each error-log entry line: message, code, level, file and line
// joined with "|", the time and the accepted count left out.
//
//   kvtest::ErrorLogCapture capture;
//   OutputWarning(0x50010002u, "Foo", 12, "bad");
//   EXPECT_THAT(kvtest::ReportEntries(capture), testing::ElementsAre("Warning： bad|0x2|2|Foo|12"));

#include <string>
#include <vector>

#include "testing/base/error_log_capture.h"

namespace kvtest
{
inline std::vector<std::string> ReportEntries(ErrorLogCapture& capture)
{
    constexpr size_t kTimeColumn = 1;
    constexpr size_t kCountColumn = 4;
    std::vector<std::string> entries;
    for (const std::string& line : capture.Lines())
    {
        const std::vector<std::string> columns = SplitColumns(line);
        std::string entry;
        for (size_t i = 0; i < columns.size(); ++i)
        {
            if (i == kTimeColumn || i == kCountColumn) continue;
            if (!entry.empty()) entry += '|';
            entry += columns[i];
        }
        entries.push_back(entry);
    }
    return entries;
}
}  // namespace kvtest
