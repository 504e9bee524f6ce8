#pragma once
// Captures what a test reports through the error log.
//
// The constructor makes a program folder "<tmp>/bin" with a program "test", points the
// module file name at it, writes "<tmp>/data/para.cfg" with an [ErrorLog] section
// (OutLogCondition 0) plus any extra sections the test gives, and calls
// InitErrorLogSystem("capture"). The log file is then "<tmp>/log/<date>_ErrorLog_test_capture.log".
// The destructor releases the error log and restores the module file name.
//
//   kvtest::ErrorLogCapture capture;
//   OutputError(0xE0010000, "Foo", 12, "bad %d", 3);
//   EXPECT_THAT(capture.Texts(), testing::ElementsAre("Error： bad 3"));
//
// Texts are GBK, as the log writes them; compare them with literals of the same build.

#include <string>
#include <string_view>
#include <vector>

#include "testing/temp_dir.h"

namespace kvtest
{
class ErrorLogCapture
{
public:
    explicit ErrorLogCapture(std::string_view extraIni = {});
    ~ErrorLogCapture();
    ErrorLogCapture(const ErrorLogCapture&) = delete;
    ErrorLogCapture& operator=(const ErrorLogCapture&) = delete;

    // Result of InitErrorLogSystem.
    int InitResult() const { return m_nInit; }

    // Entry lines of the error log so far, without their line ends; the "New log started"
    // headers and blank lines left out. Waits for the writer to write what is pending.
    std::vector<std::string> Lines();
    // The first column (the message) of each entry line.
    std::vector<std::string> Texts();

    // Entry lines of the first file in the log folder whose name contains `namePart` (for
    // the other log kinds: release the log first, so that its writer has written).
    std::vector<std::string> LinesOf(std::string_view namePart) const;

    const TempDir& Dir() const { return m_dir; }
    // "<tmp>/bin/test", the module file name the logs see.
    std::string ModulePath() const { return m_dir.File("bin/test"); }

private:
    TempDir m_dir;
    int m_nInit = 0;
};

// Splits log bytes into entry lines: CRLF line ends, header and blank lines dropped.
std::vector<std::string> SplitLogLines(const std::string& bytes);
// Splits one line at its tabs.
std::vector<std::string> SplitColumns(const std::string& line);
}  // namespace kvtest
