#pragma once
// The project's source tree, for tests that read the sources: the first folder above the working folder (or the
// test program) that holds the client's sources and the client kit's text table; empty when there is none.

#include <filesystem>
#include <system_error>

namespace kvtest
{
inline std::filesystem::path SourceTree()
{
    namespace fs = std::filesystem;
    std::error_code error;
    for (fs::path start : {fs::current_path(error), fs::read_symlink("/proc/self/exe", error).parent_path()})
        for (fs::path at = start; !at.empty(); at = at.parent_path())
        {
            if (fs::exists(at / "tools/datakit/client/ClientKitTexts.cpp", error) && fs::is_directory(at / "client"))
                return at;
            if (at == at.parent_path()) break;
        }
    return {};
}
}  // namespace kvtest
