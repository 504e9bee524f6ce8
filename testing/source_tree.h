#pragma once
// The project's source tree, for tests that read the sources: the folder the build was configured from, wherever
// the build folder and the working folder lie.

#include <filesystem>

namespace kvtest
{
std::filesystem::path SourceTree();
}  // namespace kvtest
