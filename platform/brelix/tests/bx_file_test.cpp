#include "brelix/BXFile.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/temp_dir.h"

namespace
{
std::string ReadAll(CBXFile& f)
{
    std::string s(static_cast<size_t>(f.GetLength()), '\0');
    f.Seek(0, BX_SEEK_BEGIN);
    s.resize(f.Read(s.data(), static_cast<uint32_t>(s.size())));
    return s;
}

TEST(BXFile, OpensWindowsPathsAndHonoursTheModes)
{
    kvtest::TempDir dir;
    dir.WriteFile("data/x.bin", "abc");
    const std::string path = dir.Path() + "\\data\\X.bin";  // other case, backslashes
    CBXFile f;

    ASSERT_EQ(f.Open(path.c_str(), CBXFile::modeRead), S_OK);
    EXPECT_EQ(f.GetLength(), 3);
    EXPECT_EQ(f.GetPosition(), 0);
    EXPECT_EQ(ReadAll(f), "abc");
    EXPECT_EQ(f.Write("z", 1), 0u);  // read-only

    // Mode 3 keeps the contents and appends behind them.
    ASSERT_EQ(f.Open(path.c_str(), CBXFile::modeAppend), S_OK);
    EXPECT_EQ(f.GetPosition(), 3);
    EXPECT_EQ(f.Write("de", 2), 2u);
    f.Close();
    EXPECT_EQ(dir.ReadFile("data/x.bin"), "abcde");

    // Mode 1 empties the file; binary bytes pass unchanged.
    ASSERT_EQ(f.Open(path.c_str(), CBXFile::modeWrite), S_OK);
    EXPECT_EQ(f.GetLength(), 0);
    EXPECT_EQ(f.Write("\r\n\0\x1a", 4), 4u);
    EXPECT_EQ(f.Seek(1, BX_SEEK_BEGIN), 1);
    EXPECT_EQ(f.Seek(-1, BX_SEEK_END), 3);
    f.Close();
    EXPECT_EQ(dir.ReadFile("data/x.bin"), std::string("\r\n\0\x1a", 4));

    // Mode 3 creates a missing file.
    const std::string fresh = dir.Path() + "\\data\\New.log";
    ASSERT_EQ(f.Open(fresh.c_str(), 3), S_OK);
    EXPECT_EQ(f.Write("x", 1), 1u);
    f.Close();
    EXPECT_EQ(dir.ReadFile("data/New.log"), "x");
}

TEST(BXFile, FailuresAreNegative)
{
    kvtest::TempDir dir;
    CBXFile f;
    EXPECT_LT(f.Open((dir.Path() + "\\missing.bin").c_str(), CBXFile::modeRead), 0);
    EXPECT_LT(f.Open((dir.Path() + "\\nofolder\\a.log").c_str(), CBXFile::modeAppend), 0);
    EXPECT_LT(f.Open(dir.Path().c_str(), CBXFile::modeRead), 0);  // a folder
    EXPECT_LT(f.Open("", CBXFile::modeRead), 0);
    EXPECT_LT(f.Open(nullptr, CBXFile::modeRead), 0);
    EXPECT_FALSE(f.IsOpen());
    char c;
    EXPECT_EQ(f.Read(&c, 1), 0u);
    EXPECT_EQ(f.GetPosition(), -1);
}

TEST(BXFile, ReadOpensTakeTheExactNameFirstAndKeepTheLengthAtOpen)
{
    kvtest::TempDir dir;
    dir.WriteFile("Data/a.bin", "lower");
    dir.WriteFile("Data/A.bin", "UPPER!");
    dir.WriteFile("Data/b.bin", "b");
    const struct
    {
        const char* path;
        const char* contents;
    } found[] = {
        {"\\Data\\a.bin", "lower"},
        {"\\Data\\A.bin", "UPPER!"},
        {"\\data\\B.BIN", "b"},
        {"/Data/b.bin", "b"},
    };
    CBXFile f;
    EXPECT_EQ(f.GetLengthAtOpen(), -1);
    for (const auto& c : found)
    {
        ASSERT_EQ(f.Open((dir.Path() + c.path).c_str(), CBXFile::modeRead), S_OK) << c.path;
        EXPECT_EQ(f.GetLengthAtOpen(), static_cast<int64_t>(std::string(c.contents).size())) << c.path;
        EXPECT_EQ(ReadAll(f), c.contents) << c.path;
    }
    // The length at open stays when the file grows; closing forgets it.
    ASSERT_EQ(f.Open((dir.Path() + "\\Data\\b.bin").c_str(), CBXFile::modeRead), S_OK);
    dir.WriteFile("Data/b.bin", "bigger");
    EXPECT_EQ(f.GetLengthAtOpen(), 1);
    EXPECT_EQ(f.GetLength(), 6);
    f.Close();
    EXPECT_EQ(f.GetLengthAtOpen(), -1);

    const struct
    {
        const char* path;
        HRESULT hr;
    } missing[] = {
        {"\\Data\\c.bin", static_cast<HRESULT>(0x80070002u)},
        {"\\Nowhere\\a.bin", static_cast<HRESULT>(0x80070002u)},
        {"\\Data\\a.bin\\x", static_cast<HRESULT>(0x80070003u)},
        {"\\Data", static_cast<HRESULT>(0x80070005u)},
    };
    for (const auto& c : missing) EXPECT_EQ(f.Open((dir.Path() + c.path).c_str(), CBXFile::modeRead), c.hr) << c.path;
}
}  // namespace
