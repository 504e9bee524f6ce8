#include "win32/file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "testing/temp_dir.h"
#include "win32/last_error.h"

namespace
{
struct SplitCase
{
    const char* path;
    const char* drive;
    const char* dir;
    const char* fname;
    const char* ext;
};

TEST(SplitPath, Table)
{
    // "乗" is 0x81 0x5C in GBK: its second byte is a backslash that separates nothing.
    ASSERT_EQ(std::string("乗"), std::string("\x81\x5C"));
    const SplitCase cases[] = {
        {"C:\\game\\data\\Item.bin", "C:", "\\game\\data\\", "Item", ".bin"},
        {"/usr/games/bin/Mirvane", "", "/usr/games/bin/", "Mirvane", ""},
        {"..\\log\\a.b.txt", "", "..\\log\\", "a.b", ".txt"},
        {"data/sub\\x", "", "data/sub\\", "x", ""},
        {"dir.d\\file", "", "dir.d\\", "file", ""},
        {"name", "", "", "name", ""},
        {".cfg", "", "", "", ".cfg"},
        {"log\\", "", "log\\", "", ""},
        {"数据\\乗.bin", "", "数据\\", "乗", ".bin"},
        {"", "", "", "", ""},
    };
    for (const SplitCase& c : cases)
    {
        char drive[_MAX_DRIVE], dir[_MAX_DIR], fname[_MAX_FNAME], ext[_MAX_EXT];
        _splitpath(c.path, drive, dir, fname, ext);
        EXPECT_STREQ(drive, c.drive) << c.path;
        EXPECT_STREQ(dir, c.dir) << c.path;
        EXPECT_STREQ(fname, c.fname) << c.path;
        EXPECT_STREQ(ext, c.ext) << c.path;
    }

    char fname[_MAX_FNAME];
    _splitpath(nullptr, nullptr, nullptr, fname, nullptr);
    EXPECT_STREQ(fname, "");
    const std::string longName(400, 'n');
    _splitpath(("d\\" + longName + ".x").c_str(), nullptr, nullptr, fname, nullptr);
    EXPECT_EQ(std::string(fname), longName.substr(0, _MAX_FNAME - 1));
}

TEST(MakePath, AddsTheMissingSeparators)
{
    char path[_MAX_PATH];
    _makepath(path, "c", "\\game\\data", "Item", "bin");
    EXPECT_STREQ(path, "c:\\game\\data\\Item.bin");
    _makepath(path, nullptr, "log/", "a", ".txt");
    EXPECT_STREQ(path, "log/a.txt");
    _makepath(path, "", "数据\\", "乗", nullptr);
    EXPECT_STREQ(path, "数据\\乗");
    _makepath(path, "", "乗", "x", "");  // ends in a double-byte character, not a separator
    EXPECT_STREQ(path, "乗\\x");
    const std::string longName(400, 'n');
    _makepath(path, nullptr, nullptr, longName.c_str(), nullptr);
    EXPECT_EQ(std::string(path).size(), static_cast<size_t>(_MAX_PATH - 1));
}

TEST(Files, FoldersAttributesAndExistence)
{
    kvtest::TempDir dir;
    const std::string root = dir.Path() + "\\";
    ASSERT_TRUE(CreateDirectoryA((root + "Log").c_str(), nullptr));
    EXPECT_FALSE(CreateDirectoryA((root + "log\\").c_str(), nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_FALSE(CreateDirectoryA((root + "none\\deeper").c_str(), nullptr));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);

    dir.WriteFile("Log/a.txt", "12345");
    EXPECT_TRUE(GetFileAttributesA((root + "LOG").c_str()) & FILE_ATTRIBUTE_DIRECTORY);
    const DWORD fileAttrs = GetFileAttributesA((root + "log\\A.TXT").c_str());
    EXPECT_NE(fileAttrs, INVALID_FILE_ATTRIBUTES);
    EXPECT_FALSE(fileAttrs & FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(GetFileAttributesA((root + "log\\b.txt").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(PathFileExistsA((root + "Log\\a.txt").c_str()));
    EXPECT_EQ(_access((root + "Log\\a.txt").c_str(), 0), 0);
    EXPECT_EQ(_access((root + "Log\\b.txt").c_str(), 0), -1);
    EXPECT_EQ(plat::FileSize((root + "log\\a.TXT").c_str()), 5);
    EXPECT_EQ(plat::FileSize((root + "log").c_str()), -1);

    EXPECT_TRUE(CopyFileA((root + "Log\\a.txt").c_str(), (root + "Log\\c.txt").c_str(), TRUE));
    EXPECT_FALSE(CopyFileA((root + "Log\\a.txt").c_str(), (root + "Log\\c.txt").c_str(), TRUE));
    EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
    EXPECT_EQ(dir.ReadFile("Log/c.txt"), "12345");

    EXPECT_FALSE(DeleteFileA((root + "Log").c_str()));
    EXPECT_TRUE(DeleteFileA((root + "Log\\a.txt").c_str()));
    EXPECT_FALSE(DeleteFileA((root + "Log\\a.txt").c_str()));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(RemoveDirectoryA((root + "Log").c_str()));
    EXPECT_TRUE(DeleteFileA((root + "Log\\c.txt").c_str()));
    EXPECT_TRUE(RemoveDirectoryA((root + "Log").c_str()));
}

std::string ReadAll(const std::string& path)
{
    HANDLE f = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return "<missing>";
    std::string text(64, '\0');
    DWORD read = 0;
    ReadFile(f, text.data(), static_cast<DWORD>(text.size()), &read, nullptr);
    CloseHandle(f);
    text.resize(read);
    return text;
}

TEST(Files, HandlesOpenAppendAndRefuse)
{
    kvtest::TempDir dir;
    const std::string path = dir.Path() + "\\x_Log_01_07.log";
    const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE;
    EXPECT_EQ(CreateFileA(path.c_str(), GENERIC_WRITE, share, nullptr, OPEN_EXISTING, 0, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);

    HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, share, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    EXPECT_TRUE(WriteFile(f, "ab\r\n", 4, &written, nullptr));
    EXPECT_EQ(written, 4u);
    CloseHandle(f);

    // Reopened, moved to its end, appended to.
    f = CreateFileA(path.c_str(), GENERIC_WRITE, share, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    EXPECT_EQ(SetFilePointer(f, 0, nullptr, FILE_END), 4u);
    EXPECT_TRUE(WriteFile(f, "cd", 2, &written, nullptr));
    DWORD high = 7;
    EXPECT_EQ(GetFileSize(f, &high), 6u);
    EXPECT_EQ(high, 0u);
    EXPECT_EQ(SetFilePointer(f, -10, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), ERROR_NEGATIVE_SEEK);
    EXPECT_EQ(SetFilePointer(f, 2, nullptr, FILE_BEGIN), 2u);
    EXPECT_TRUE(SetEndOfFile(f));
    EXPECT_TRUE(FlushFileBuffers(f));
    CloseHandle(f);
    EXPECT_EQ(ReadAll(path), "ab");

    EXPECT_EQ(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
    EXPECT_EQ(CreateFileA(dir.Path().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_FALSE(WriteFile(f, "x", 1, &written, nullptr));  // closed
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

std::vector<std::string> FindAll(const std::string& pattern, std::vector<DWORD>* attrs = nullptr)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA(pattern.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return names;
    do
    {
        names.emplace_back(data.cFileName);
        if (attrs) attrs->push_back(data.dwFileAttributes);
    } while (FindNextFileA(find, &data));
    EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
    EXPECT_FALSE(CloseHandle(find));  // searches close with FindClose only
    EXPECT_TRUE(FindClose(find));
    return names;
}

TEST(FindFile, WildcardsInTheLastComponent)
{
    kvtest::TempDir dir;
    for (const char* name : {"a.txt", "B.TXT", "ab.txt", "c.log", "readme"}) dir.WriteFile(name, "1234567");
    dir.WriteFile("Sub/inner.txt", "");
    const std::string root = dir.Path() + "\\";

    using Names = std::vector<std::string>;
    EXPECT_EQ(FindAll(root + "*.txt"), (Names{"a.txt", "ab.txt", "B.TXT"}));
    EXPECT_EQ(FindAll(root + "?.TXT"), (Names{"a.txt", "B.TXT"}));
    EXPECT_EQ(FindAll(root + "*b*"), (Names{"ab.txt", "B.TXT", "Sub"}));
    EXPECT_EQ(FindAll(root + "sub\\*"), (Names{".", "..", "inner.txt"}));
    EXPECT_EQ(FindAll(root + "README"), (Names{"readme"}));

    std::vector<DWORD> attrs;
    EXPECT_EQ(FindAll(root + "*.*", &attrs), (Names{".", "..", "a.txt", "ab.txt", "B.TXT", "c.log", "readme", "Sub"}));
    ASSERT_EQ(attrs.size(), 8u);
    EXPECT_TRUE(attrs[0] & FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_FALSE(attrs[2] & FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_TRUE(attrs[7] & FILE_ATTRIBUTE_DIRECTORY);

    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA((root + "c.*").c_str(), &data);
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
    EXPECT_EQ(data.nFileSizeLow, 7u);
    EXPECT_EQ(data.nFileSizeHigh, 0u);
    EXPECT_NE(data.ftLastWriteTime.dwHighDateTime, 0u);
    FindClose(find);

    EXPECT_EQ(FindFirstFileA((root + "*.bin").c_str(), &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(FindFirstFileA((root + "none\\*.*").c_str(), &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST(Files, CurrentDirectory)
{
    char cwd[4096];
    ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
    const DWORD length = static_cast<DWORD>(std::string(cwd).size());
    char small[2];
    EXPECT_EQ(GetCurrentDirectoryA(sizeof small, small), length + 1);
    std::string buffer(length + 1, 'x');
    EXPECT_EQ(GetCurrentDirectoryA(length + 1, buffer.data()), length);
    EXPECT_STREQ(buffer.c_str(), cwd);
}

TEST(Files, ShortPathIsThePathWhenItExists)
{
    kvtest::TempDir dir;
    const std::string file = dir.WriteFile("Long Name.txt", "x");
    char buf[512];
    EXPECT_EQ(GetShortPathNameA(file.c_str(), buf, sizeof(buf)), file.size());
    EXPECT_EQ(std::string(buf), file);
    EXPECT_EQ(GetShortPathNameA(file.c_str(), buf, 3), file.size() + 1);
    EXPECT_EQ(GetShortPathNameA(dir.File("missing").c_str(), buf, sizeof(buf)), 0u);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST(Files, TempFilesAreDistinctPrivateAndExist)
{
    char folder[MAX_PATH];
    DWORD len = GetTempPathA(sizeof(folder), folder);
    ASSERT_GT(len, 0u);
    EXPECT_EQ(folder[len - 1], '/');
    struct stat st
    {
    };
    ASSERT_EQ(stat(folder, &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(GetTempPathA(2, folder), len + 1);

    char a[MAX_PATH], b[MAX_PATH];
    EXPECT_NE(GetTempFileNameA(folder, "kvtmp", 0, a), 0u);
    EXPECT_NE(GetTempFileNameA(folder, "kvtmp", 0, b), 0u);
    EXPECT_STRNE(a, b);
    for (const char* name : {a, b})
    {
        std::string s = name;
        EXPECT_EQ(s.rfind(std::string(folder) + "kvt", 0), 0u) << s;
        EXPECT_EQ(s.substr(s.size() - 4), ".tmp");
        ASSERT_EQ(stat(name, &st), 0) << s;
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        EXPECT_TRUE(DeleteFileA(name));
    }
    EXPECT_EQ(GetTempFileNameA(folder, "ab", 0x1F, a), 0x1Fu);  // a given number only forms the name
    EXPECT_EQ(std::string(a), std::string(folder) + "ab1F.tmp");
    EXPECT_FALSE(PathFileExistsA(a));
    EXPECT_EQ(GetTempFileNameA("/no/such/folder", "x", 0, a), 0u);
}
}  // namespace
