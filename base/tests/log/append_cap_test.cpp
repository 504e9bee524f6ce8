#include "base/log/AppendCap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "testing/temp_dir.h"

namespace
{
// Before an append that would take a file past its cap the file moves to "<name>.old"
// (replacing the one there); a missing or empty file, or an append that fits, leaves it.
TEST(AppendCap, AFileThatWouldPassItsCapMovesAside)
{
    kvtest::TempDir dir;
    const std::string file = dir.File("kills.txt");
    const std::string old = file + ".old";
    EXPECT_FALSE(MakeRoomToAppend(file.c_str(), 500, 100));  // no file yet
    dir.WriteFile("kills.txt", "");
    EXPECT_FALSE(MakeRoomToAppend(file.c_str(), 500, 100));  // an empty file takes a long first block
    dir.WriteFile("kills.txt", std::string(60, 'a'));
    EXPECT_FALSE(MakeRoomToAppend(file.c_str(), 40, 100));  // exactly the cap
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_TRUE(MakeRoomToAppend(file.c_str(), 41, 100));
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(dir.ReadFile("kills.txt.old"), std::string(60, 'a'));

    dir.WriteFile("kills.txt", std::string(90, 'b'));
    EXPECT_TRUE(MakeRoomToAppend(file.c_str(), 20, 100));
    EXPECT_EQ(dir.ReadFile("kills.txt.old"), std::string(90, 'b'));  // the older one replaced
    EXPECT_FALSE(MakeRoomToAppend(nullptr, 1, 0));
    EXPECT_FALSE(MakeRoomToAppend("", 1, 0));

    // The program's Windows-form names find the file.
    dir.WriteFile("kills.txt", std::string(90, 'c'));
    std::string windows = file;
    for (char& c : windows)
        if (c == '/') c = '\\';
    EXPECT_TRUE(MakeRoomToAppend(windows.c_str(), 20, 100));
    EXPECT_EQ(dir.ReadFile("kills.txt.old"), std::string(90, 'c'));
}
}  // namespace
