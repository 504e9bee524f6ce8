#include "win32/cfile.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/temp_dir.h"
#include "win32/last_error.h"

namespace
{
struct OpenCase
{
    const char* name;
    bool exists;  // the file holds "abcdef" before the open
    UINT flags;
    bool opens;
    ULONGLONG lengthAfterOpen;
};

TEST(CFile, OpenModesCreateKeepOrEmpty)
{
    const OpenCase cases[] = {
        {"read missing", false, CFile::modeRead | CFile::typeBinary, false, 0},
        {"write missing", false, CFile::modeWrite, false, 0},
        {"read existing", true, CFile::modeRead | CFile::shareDenyNone, true, 6},
        {"create empties", true, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary, true, 0},
        {"create new", false, CFile::modeCreate | CFile::modeReadWrite, true, 0},
        {"create keeps", true, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite, true, 6},
    };
    for (const OpenCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        kvtest::TempDir dir;
        if (c.exists) dir.WriteFile("f.bin", "abcdef");
        CFile f;
        EXPECT_EQ(f.Open(dir.File("f.bin").c_str(), c.flags), c.opens ? TRUE : FALSE);
        EXPECT_EQ(f.m_hFile != CFile::hFileNull, c.opens);
        EXPECT_EQ(f.GetLength(), c.lengthAfterOpen);
        if (!c.opens)
        {
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
        }
    }
    CFile none;
    EXPECT_FALSE(none.Open(nullptr, CFile::modeRead));
    EXPECT_FALSE(none.Open("", CFile::modeRead));
}

TEST(CFile, ReadWriteSeekThroughAWindowsPath)
{
    kvtest::TempDir dir;
    dir.WriteFile("Data/Seq.bin", "");
    // Backslashes and another letter case reach the same file through the host path.
    const std::string path = dir.Path() + "\\data\\SEQ.BIN";
    {
        CFile f;
        ASSERT_TRUE(f.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
        EXPECT_EQ(f.Write("0123456789", 10), 10u);
        EXPECT_EQ(f.GetPosition(), 10u);
        EXPECT_EQ(f.Seek(2, CFile::begin), 2u);
        EXPECT_EQ(f.Write("AB", 2), 2u);
        EXPECT_EQ(f.SeekToEnd(), 10u);
        f.Flush();
        f.Close();
        EXPECT_EQ(f.m_hFile, CFile::hFileNull);
    }
    EXPECT_EQ(dir.ReadFile("Data/Seq.bin"), "01AB456789");

    CFile f;
    ASSERT_TRUE(f.Open(path.c_str(), CFile::modeRead));
    EXPECT_EQ(f.GetLength(), 10u);
    char buf[16] = {};
    EXPECT_EQ(f.Seek(-3, CFile::end), 7u);
    EXPECT_EQ(f.Read(buf, sizeof buf), 3u);
    EXPECT_EQ(std::string(buf, 3), "789");
    EXPECT_EQ(f.Read(buf, sizeof buf), 0u);
    EXPECT_EQ(f.Seek(-2, CFile::current), 8u);
    // A seek before the start fails and leaves the position alone.
    EXPECT_EQ(f.Seek(-20, CFile::current), ~ULONGLONG{0});
    EXPECT_EQ(f.GetPosition(), 8u);
    EXPECT_EQ(f.SeekToBegin(), 0u);
    EXPECT_EQ(f.Read(buf, 4), 4u);
    EXPECT_EQ(std::string(buf, 4), "01AB");
    // A file opened for reading takes no bytes.
    EXPECT_EQ(f.Write("x", 1), 0u);
}

TEST(CFile, ClosedFileAnswersNothing)
{
    CFile f;
    char c = 0;
    EXPECT_EQ(f.Read(&c, 1), 0u);
    EXPECT_EQ(f.Write(&c, 1), 0u);
    EXPECT_EQ(f.Seek(0, CFile::begin), ~ULONGLONG{0});
    EXPECT_EQ(f.GetLength(), 0u);
    EXPECT_EQ(f.GetPosition(), 0u);
    f.Flush();
    f.Close();
}
}  // namespace
