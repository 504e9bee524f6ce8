#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ostra/CNFile.h"
#include "ostra/NFileSystem.h"
#include "testing/temp_dir.h"

namespace
{
class NFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::string ini = dir.WriteFile("data/gameserver.ini", "[Ostra]\r\nRoot=" + dir.Path() + "\\store\r\n");
        ASSERT_EQ(NFile_Init(ini.c_str()), 0);
    }
    void TearDown() override { NFile_Close(); }

    std::string Read(const char* path)
    {
        CNFile f;
        if (f.Open(path, NFILE_READ) != 0) return "<missing>";
        char buf[64];
        const uint32_t n = f.Read(buf, sizeof buf);
        return std::string(buf, n);
    }

    kvtest::TempDir dir;
};

TEST_F(NFile, FlagTable)
{
    const struct
    {
        DWORD flags;
        int missingResult;
        const char* afterWrite;  // contents after writing "new" to an existing "older", or null when read-only
    } cases[] = {
        {1, NFILE_E_NOTFOUND, nullptr},     {10, 0, "new"}, {14, 0, "oldernew"},  {33, NFILE_E_NOTFOUND, nullptr},
        {36, NFILE_E_NOTFOUND, "oldernew"}, {42, 0, "new"}, {256, 0, "oldernew"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.flags);
        dir.WriteFile("store/f.bin", "older");
        std::filesystem::remove(dir.File("store/g.bin"));
        CNFile missing;
        EXPECT_EQ(missing.Open("g.bin", c.flags), c.missingResult);
        if (c.missingResult == 0)
        {
            EXPECT_EQ(Read("g.bin"), "");
        }

        CNFile f;
        ASSERT_EQ(f.Open("F.BIN", c.flags), 0);
        EXPECT_EQ(f.Open("f.bin", c.flags), NFILE_E_ARG);  // already open
        char buf[8];
        if (!c.afterWrite)
        {
            EXPECT_EQ(f.Write("new", 3), 0u);
            EXPECT_EQ(f.Read(buf, sizeof buf), 5u);
            f.Close();
            EXPECT_EQ(Read("f.bin"), "older");
            continue;
        }
        if (!(c.flags & NFILE_READ))
        {
            EXPECT_EQ(f.Read(buf, sizeof buf), 0u);
        }
        EXPECT_EQ(f.Seek(0, 0), 0);  // append modes still write at the end
        EXPECT_EQ(f.Write("new", 3), 3u);
        EXPECT_EQ(f.GetLength(), static_cast<int64_t>(std::string(c.afterWrite).size()));
        f.Close();
        EXPECT_EQ(Read("f.bin"), c.afterWrite);
    }

    CNFile f;
    for (DWORD bad : {0u, 16u, 32u, 512u, 1u | 64u}) EXPECT_EQ(f.Open("f.bin", bad), NFILE_E_ARG) << bad;
    EXPECT_EQ(f.Open(nullptr, 1), NFILE_E_ARG);
}

TEST_F(NFile, SeekPositionAndLength)
{
    CNFile f;
    ASSERT_EQ(f.Open("pos.bin", 42), 0);
    EXPECT_EQ(f.Write("0123456789", 10), 10u);
    EXPECT_EQ(f.GetPosition(), 10);
    f.Close();
    EXPECT_EQ(f.GetPosition(), -1);

    ASSERT_EQ(f.Open("pos.bin", 33), 0);
    EXPECT_EQ(f.GetLength(), 10);
    EXPECT_EQ(f.Seek(-3, 2), 7);
    char buf[8] = {};
    EXPECT_EQ(f.Read(buf, 8), 3u);
    EXPECT_STREQ(buf, "789");
    EXPECT_EQ(f.Read(buf, 8), 0u);
    EXPECT_EQ(f.Seek(2, 0), 2);
    EXPECT_EQ(f.Seek(3, 1), 5);
    EXPECT_EQ(f.GetPosition(), 5);
    EXPECT_LT(f.Seek(-1, 0), 0);
    EXPECT_EQ(f.Seek(0, 3), -1);
    EXPECT_EQ(f.Flush(), S_OK);
    EXPECT_EQ(f.Sync(), S_OK);
    f.Close();
    EXPECT_EQ(f.Sync(), E_FAIL);
}

TEST_F(NFile, RootComesFromTheSettingsFile)
{
    // Section and key names fold case; other sections and comments are skipped.
    const std::string ini =
        dir.WriteFile("other.ini", "[Other]\nRoot=" + dir.Path() + "/wrong\n; Root=x\n[ostra]\n root = \"" +
                                       dir.Path() + "\\Custom\" \n");
    ASSERT_EQ(NFile_Init(ini.c_str()), 0);
    EXPECT_TRUE(dir.Exists("Custom"));
    CNFile f;
    ASSERT_EQ(f.Open("UserSave\\QuvOnline.quv", 42), 0);
    f.Close();
    EXPECT_TRUE(dir.Exists("Custom/UserSave/QuvOnline.quv"));
    EXPECT_FALSE(dir.Exists("wrong"));

    // Missing settings: "OstraStore" under the working folder.
    const std::string before = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    EXPECT_EQ(NFile_Init((dir.Path() + "/none.ini").c_str()), 0);
    const int opened = f.Open("a\\b.txt", 10);
    f.Close();
    std::filesystem::current_path(before);
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(dir.Exists("OstraStore/a/b.txt"));

    NFile_Close();
    EXPECT_EQ(f.Open("a\\b.txt", 1), NFILE_E_NOTINIT);
    EXPECT_EQ(CNFile::Remove("a\\b.txt"), NFILE_E_NOTINIT);
}

TEST_F(NFile, PathsNeverLeaveTheRoot)
{
    dir.WriteFile("outside.txt", "secret");
    dir.WriteFile("store/in/x.txt", "x");
    for (const char* path : {"..\\outside.txt", "in\\..\\..\\outside.txt", "in\\..\\x.txt", "\\outside.txt",
                             "/outside.txt", "C:\\outside.txt", "\\\\srv\\share\\x", "in\\", "", "a:b"})
    {
        CNFile f;
        EXPECT_EQ(f.Open(path, 1), NFILE_E_PATH) << path;
        EXPECT_EQ(f.Open(path, 42), NFILE_E_PATH) << path;
        EXPECT_EQ(CNFile::Remove(path), NFILE_E_PATH) << path;
    }
    EXPECT_EQ(dir.ReadFile("outside.txt"), "secret");

    // "." and doubled separators are harmless; slashes work as well as backslashes.
    EXPECT_EQ(Read("in\\.\\x.txt"), "x");
    EXPECT_EQ(Read("IN//X.TXT"), "x");
}

TEST_F(NFile, CreatingMakesFoldersAndRemoveDeletes)
{
    CNFile f;
    EXPECT_EQ(f.Open("Deep\\er\\file.log", 36), NFILE_E_NOTFOUND);  // append alone creates nothing
    EXPECT_FALSE(dir.Exists("store/Deep"));
    ASSERT_EQ(f.Open("Deep\\er\\file.log", 256), 0);
    EXPECT_EQ(f.Write("line\r\n", 6), 6);
    f.Close();
    EXPECT_EQ(dir.ReadFile("store/Deep/er/file.log"), "line\r\n");

    EXPECT_EQ(f.Open("Deep\\er", 1), NFILE_E_NOTFOUND);  // a folder is no file
    EXPECT_EQ(CNFile::Remove("Deep\\er"), NFILE_E_NOTFOUND);
    EXPECT_EQ(CNFile::Remove("deep\\ER\\FILE.log"), 0);
    EXPECT_FALSE(dir.Exists("store/Deep/er/file.log"));
    EXPECT_EQ(CNFile::Remove("Deep\\er\\file.log"), NFILE_E_NOTFOUND);
}

TEST_F(NFile, RenameReplacesTheTargetInOneStep)
{
    dir.WriteFile("store/a.tmp", "new");
    dir.WriteFile("store/Save/b.sav", "old");
    EXPECT_EQ(CNFile::Rename("a.tmp", "save\\B.SAV"), 0);
    EXPECT_EQ(dir.ReadFile("store/Save/b.sav"), "new");
    EXPECT_FALSE(dir.Exists("store/a.tmp"));
    EXPECT_EQ(CNFile::Rename("a.tmp", "c.sav"), NFILE_E_NOTFOUND);
    EXPECT_EQ(CNFile::Rename("Save", "c.sav"), NFILE_E_NOTFOUND);  // a folder is no file
    dir.WriteFile("store/d.tmp", "d");
    EXPECT_EQ(CNFile::Rename("d.tmp", "Save"), NFILE_E_ARG);
    EXPECT_EQ(CNFile::Rename("d.tmp", "..\\outside"), NFILE_E_PATH);
    EXPECT_EQ(CNFile::Rename("d.tmp", "New\\Folder\\d.sav"), 0);
    EXPECT_EQ(dir.ReadFile("store/New/Folder/d.sav"), "d");
}
}  // namespace
