#include "testing/base/error_log_capture.h"

#include <filesystem>

#include "base/log/LogKinds.h"
#include "testing/base/log_test_access.h"
#include "win32/host_path.h"
#include "win32/system.h"

namespace kvtest
{
ErrorLogCapture::ErrorLogCapture(std::string_view extraIni)
{
    m_dir.WriteFile("bin/test", "");
    std::string ini = "[ErrorLog]\r\nOutLogCondition=0\r\n";
    ini += extraIni;
    m_dir.WriteFile("data/para.cfg", ini);
    plat::SetModuleFileNameForTest(ModulePath().c_str());
    m_nInit = InitErrorLogSystem("capture");
}

ErrorLogCapture::~ErrorLogCapture()
{
    ReleaseErrorLogSystem();
    plat::SetModuleFileNameForTest(nullptr);
}

std::vector<std::string> ErrorLogCapture::Lines()
{
    CErrorLogSystem* log = GetErrorLogSystem();
    if (!log) return LinesOf("ErrorLog_test_capture");
    CLogSystemTestAccess::WaitWriterIdle(*log);
    return SplitLogLines(ReadWholeFile(plat::HostPath(log->GetCurrentLogFileName())));
}

std::vector<std::string> ErrorLogCapture::Texts()
{
    std::vector<std::string> texts;
    for (const std::string& line : Lines()) texts.push_back(SplitColumns(line).front());
    return texts;
}

std::vector<std::string> ErrorLogCapture::LinesOf(std::string_view namePart) const
{
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(m_dir.File("log"), ec))
    {
        if (entry.path().filename().string().find(namePart) != std::string::npos)
            return SplitLogLines(ReadWholeFile(entry.path().string()));
    }
    return {};
}

std::vector<std::string> SplitLogLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size())
    {
        size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        start = end + 2;
        if (line.empty() || line.find(" New log started ") != std::string::npos) continue;
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<std::string> SplitColumns(const std::string& line)
{
    std::vector<std::string> columns;
    size_t start = 0;
    for (;;)
    {
        const size_t tab = line.find('\t', start);
        columns.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) return columns;
        start = tab + 1;
    }
}
}  // namespace kvtest
