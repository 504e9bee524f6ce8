#include "rules/data/TextArena.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
TEST(TextArena, TextsKeepTheirBytesAndAddresses)
{
    CTextArena arena;
    EXPECT_EQ(arena.Size(), 0);
    EXPECT_EQ(arena.Get(0), nullptr);
    EXPECT_EQ(arena.Add("first", 5), 0);
    EXPECT_EQ(arena.Add(std::string("a\0b", 3).data(), 3), 1);
    EXPECT_EQ(arena.Add(nullptr, 0), 2);
    const char* first = arena.Get(0);

    // Many texts and one longer than a block: earlier addresses stay where they were.
    std::vector<std::string> added;
    for (int i = 0; i < 3000; ++i) added.push_back(std::to_string(i) + std::string(static_cast<size_t>(i % 40), 'z'));
    added.push_back(std::string(100000, 'L'));
    for (const std::string& s : added) arena.Add(s.data(), s.size());

    EXPECT_EQ(arena.Get(0), first);
    EXPECT_STREQ(arena.Get(0), "first");
    EXPECT_EQ(std::string(arena.Get(1), arena.Length(1)), std::string("a\0b", 3));
    EXPECT_STREQ(arena.Get(1), "a");
    EXPECT_STREQ(arena.Get(2), "");
    EXPECT_EQ(arena.Length(2), 0u);
    ASSERT_EQ(arena.Size(), 3 + static_cast<int>(added.size()));
    for (size_t i = 0; i < added.size(); ++i)
    {
        const int index = 3 + static_cast<int>(i);
        ASSERT_EQ(std::string(arena.Get(index), arena.Length(index)), added[i]) << i;
        ASSERT_EQ(arena.Get(index)[added[i].size()], '\0') << i;
    }
    EXPECT_EQ(arena.Get(-1), nullptr);
    EXPECT_EQ(arena.Length(arena.Size()), 0u);

    arena.Clear();
    EXPECT_EQ(arena.Size(), 0);
    EXPECT_EQ(arena.Get(0), nullptr);
    EXPECT_EQ(arena.Add("again", 5), 0);
    EXPECT_STREQ(arena.Get(0), "again");
}

TEST(TextArena, AppendLeavesRoomToFill)
{
    CTextArena arena;
    char* room = arena.Append(4);
    room[0] = 'a';
    room[1] = 'b';
    room[2] = 'c';
    room[3] = 'd';
    EXPECT_STREQ(arena.Get(0), "abcd");
    EXPECT_EQ(arena.Length(0), 4u);
}
}  // namespace
