#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "client/notices/RebuyCoolDownTable.h"
#include "client/tests/support/notices_fixture.h"
#include "system/core/PathMng.h"
#include "testing/temp_dir.h"

namespace
{
using noticetest::Words;

uint32_t NpcKey(uint32_t npc, uint32_t count)
{
    return (npc << 14) | count;
}

TEST(RebuyCoolDownTable, MatchesItemAndNpcButNotTheCount)
{
    SRebuyCoolDownTable table;
    const uint32_t first[3] = {60, 100, NpcKey(5, 3)};
    const uint32_t sameNpcOtherItem[3] = {61, 101, NpcKey(5, 3)};
    const uint32_t sameItemOtherCount[3] = {90, 100, NpcKey(5, 0)};
    const uint32_t otherNpc[3] = {62, 100, NpcKey(6, 3)};
    table.SetBuyTime(first);
    table.SetBuyTime(sameNpcOtherItem);
    table.SetBuyTime(sameItemOtherCount);
    table.SetBuyTime(otherNpc);
    ASSERT_EQ(table.entries.size(), 3u);
    EXPECT_EQ(table.entries[0].dwCoolDown, 90u);
    EXPECT_EQ(table.entries[0].GetCount(), 0u);
    const SRebuyCoolDownEntry* found = table.Find(6, 100);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->dwCoolDown, 62u);
    EXPECT_EQ(table.Find(7, 100), nullptr);
}

class FileNotices : public noticetest::NoticeFixture
{
protected:
    void SetUp() override
    {
        NoticeFixture::SetUp();
        UseBaseFolder();
        std::filesystem::create_directories(m_dir.Path() + "/Log");
        GetRebuyCoolDownTable() = SRebuyCoolDownTable();
    }
    std::string KillInfo() const { return m_dir.Path() + "/Log/AutoKillInfo.txt"; }
};

TEST_F(FileNotices, RebuyNoticeFillsTheTable)
{
    std::vector<uint8_t> data = Words({0x40000000u, 30, 500, NpcKey(2, 9), 40, 501, NpcKey(2, 1)});
    Send(13761, 2, 0, 0, data);
    SRebuyCoolDownTable& table = GetRebuyCoolDownTable();
    EXPECT_FLOAT_EQ(table.fFactor, 2.0f);
    ASSERT_EQ(table.entries.size(), 2u);
    EXPECT_EQ(table.entries[1].dwItemID, 501u);

    // A count the data cannot hold changes nothing.
    table = SRebuyCoolDownTable();
    Send(13761, 3, 0, 0, data);
    data.pop_back();
    Send(13761, 2, 0, 0, data);
    EXPECT_TRUE(table.entries.empty());
    EXPECT_FLOAT_EQ(table.fFactor, 0.0f);
}

TEST_F(FileNotices, KillInfoBlocksAreAppendedUnchanged)
{
    Send(13887, 0, 0, 0, {1});
    Send(13887, 0, 0, 0, std::vector<uint8_t>(513, 7));
    EXPECT_FALSE(std::filesystem::exists(KillInfo()));

    const std::vector<uint8_t> first(512, 0xAB);
    const std::vector<uint8_t> second = {0, 1, 2, '\r', '\n'};
    Send(13887, 0, 0, 0, first);
    Send(13887, 0, 0, 0, second);
    std::vector<uint8_t> expected = first;
    expected.insert(expected.end(), second.begin(), second.end());
    EXPECT_EQ(kvtest::ReadWholeFile(KillInfo()), std::string(expected.begin(), expected.end()));
}

// However many blocks a server sends, the file stays under its cap of 64 KiB: the block that
// would pass it starts the file anew, the older blocks kept once in "AutoKillInfo.txt.old".
TEST_F(FileNotices, KillInfoStaysUnderItsCap)
{
    constexpr size_t kCap = 64 * 1024;
    std::vector<uint8_t> block(500, 0);
    for (int i = 0; i < 600; ++i)  // about 4.6 times the cap
    {
        block[0] = static_cast<uint8_t>(i);
        block[1] = static_cast<uint8_t>(i >> 8);
        Send(13887, 0, 0, 0, block);
        ASSERT_LE(std::filesystem::file_size(KillInfo()), kCap) << i;
    }
    const std::string old = KillInfo() + ".old";
    ASSERT_TRUE(std::filesystem::exists(old));
    EXPECT_LE(std::filesystem::file_size(old), kCap);
    // The newest block ends the file; the one before the file's first ends the old one.
    const std::string now = kvtest::ReadWholeFile(KillInfo());
    ASSERT_EQ(now.size() % 500, 0u);
    EXPECT_EQ(static_cast<uint8_t>(now[now.size() - 500]), 599 & 0xFF);
    const int first = static_cast<uint8_t>(now[0]) | static_cast<uint8_t>(now[1]) << 8;
    const std::string before = kvtest::ReadWholeFile(old);
    const int last =
        static_cast<uint8_t>(before[before.size() - 500]) | static_cast<uint8_t>(before[before.size() - 499]) << 8;
    EXPECT_EQ(last + 1, first);
}
}  // namespace
