#pragma once
// A temporary folder that a test owns; removed with everything in it at the end.

#include <string>
#include <string_view>

namespace kvtest
{
// The bytes of a whole file; empty when it cannot be read.
std::string ReadWholeFile(const std::string& path);

class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Absolute path, without a trailing slash.
    const std::string& Path() const { return m_path; }
    // Path of a file inside the folder, given with slashes.
    std::string File(std::string_view rel) const;
    // Writes bytes to a file inside the folder, creating its folders.
    std::string WriteFile(std::string_view rel, std::string_view bytes) const;
    // Reads a whole file inside the folder; empty when it is missing.
    std::string ReadFile(std::string_view rel) const;
    bool Exists(std::string_view rel) const;

private:
    std::string m_path;
};
}  // namespace kvtest
