#include "win32/host_path.h"

#include <gtest/gtest.h>

#include "testing/temp_dir.h"

namespace
{
TEST(HostPath, BackslashesAndCaseFolding)
{
    kvtest::TempDir dir;
    dir.WriteFile("data/item.bin", "x");
    const std::string root = dir.Path() + "\\";
    EXPECT_EQ(plat::HostPath(root + "data\\Item.bin"), dir.Path() + "/data/item.bin");
    EXPECT_EQ(plat::HostPath(root + "DATA\\ITEM.BIN"), dir.Path() + "/data/item.bin");
    EXPECT_TRUE(plat::PathExists(root + "Data\\Item.Bin"));
}

TEST(HostPath, ExactNameWinsWhenBothExist)
{
    kvtest::TempDir dir;
    dir.WriteFile("data/item.bin", "lower");
    dir.WriteFile("data/Item.bin", "exact");
    EXPECT_EQ(plat::HostPath(dir.Path() + "\\data\\Item.bin"), dir.Path() + "/data/Item.bin");
    EXPECT_EQ(plat::HostPath(dir.Path() + "\\data\\item.bin"), dir.Path() + "/data/item.bin");
}

TEST(HostPath, MissingNamesStayAsWrittenAndWindowsPlacesMapUnderWorkingFolder)
{
    kvtest::TempDir dir;
    dir.WriteFile("Log/a.txt", "x");
    EXPECT_EQ(plat::HostPath(dir.Path() + "\\log\\New.log"), dir.Path() + "/Log/New.log");
    EXPECT_EQ(plat::HostPath(dir.Path() + "\\nope\\New.log"), dir.Path() + "/nope/New.log");
    EXPECT_EQ(plat::HostPath("c:\\profile.txt"), "drive_c/profile.txt");
    EXPECT_EQ(plat::HostPath("\\\\server\\share\\x"), "unc/server/share/x");
    EXPECT_EQ(plat::HostPath("..\\data\\"), "../data/");
}
}  // namespace

namespace
{
TEST(HostPath, SecondByteOfGbkCharacterIsNotASeparator)
{
    // 0x81 0x5C is one GBK character whose second byte is a backslash.
    const std::string name =
        "a\x81\x5C"
        "b.txt";
    EXPECT_EQ(plat::HostPath("data\\" + name), "data/" + name);
}
}  // namespace
