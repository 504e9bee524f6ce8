// The online player table and the global-ID table.
#include "rules/services/PlayerTableMng.h"

#include <gtest/gtest.h>

#include <vector>

#include "rules/services/GlobleIDTable.h"
#include "testing/bytes.h"

namespace
{
// Any table's end clears the table pointer: each test puts the library's table back.
class PlayerTableMngTest : public testing::Test
{
protected:
    ~PlayerTableMngTest() override { CPlayerTableMng::m_pPlayerTableMng = &g_PlayerTableMng; }
};

std::vector<int32_t> CharacterIDs(const CPlayerTableMng& table)
{
    std::vector<int32_t> ids;
    for (size_t i = 0; i < table.GetCount(); ++i) ids.push_back(table.GetAt(i).nCharacterID);
    return ids;
}

TEST_F(PlayerTableMngTest, EntryIsTwelvePackedBytes)
{
    const SPlayerOnlineInfo fresh;
    EXPECT_EQ(fresh.nCharacterID, -1);
    EXPECT_EQ(fresh.nGlobleID, -1);
    EXPECT_EQ(fresh.nOnlineType, 0);
    const SPlayerOnlineInfo info{0x01020304, -2, 7};
    EXPECT_EQ(kvtest::HexOf(info), kvtest::Hex(kvtest::Bytes().u32(0x01020304).i32(-2).i32(7)));
}

TEST_F(PlayerTableMngTest, OnlineTwiceKeepsTheFirstAndOfflineRemovesInOrder)
{
    CPlayerTableMng table;
    EXPECT_EQ(table.UpdatePlayerInfo(1, 100, 7, 1), 1);
    EXPECT_EQ(table.UpdatePlayerInfo(2, 200, 8, 5), 1);
    EXPECT_EQ(table.UpdatePlayerInfo(3, 300, 9, -1), 1);
    // Reported again with other values: the entry stays as it was.
    EXPECT_EQ(table.UpdatePlayerInfo(2, 999, 4, 1), 1);
    EXPECT_EQ(table.GetCount(), 3u);
    EXPECT_EQ(table.GetInfoIndexByGlobleID(999), CPlayerTableMng::NOT_FOUND);
    EXPECT_EQ(table.GetInfoIndexByGlobleID(200), 1u);
    EXPECT_EQ(table.GetOnlineTypeByCharacterID(2), 8);

    // The middle one goes; the later one moves up.
    EXPECT_EQ(table.UpdatePlayerInfo(2, 0, 0, 0), 1);
    EXPECT_EQ(CharacterIDs(table), (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(table.GetInfoIndexByCharacterID(3), 1u);
    EXPECT_EQ(table.UpdatePlayerInfo(2, 0, 0, 0), 0);
    EXPECT_EQ(table.RemovePlayerInfoByCharacterID(42), 0);
    EXPECT_EQ(table.RemovePlayerInfoByCharacterID(1), 1);
    EXPECT_EQ(table.RemovePlayerInfoByCharacterID(3), 1);
    EXPECT_EQ(table.RemovePlayerInfoByCharacterID(3), 0);
    EXPECT_EQ(table.GetCount(), 0u);
}

TEST_F(PlayerTableMngTest, LookUpsTakeTheFirstMatch)
{
    CPlayerTableMng table;
    for (int32_t id : {-1, 0, 5})
    {
        EXPECT_EQ(table.GetInfoIndexByCharacterID(id), 0xFFFFFFFFu) << id;
        EXPECT_EQ(table.GetInfoIndexByGlobleID(id), 0xFFFFFFFFu) << id;
        EXPECT_EQ(table.GetOnlineTypeByCharacterID(id), -1) << id;
        EXPECT_EQ(table.GetOnlineTypeByGlobleID(id), -1) << id;
    }
    // Two characters under one global ID: the earlier answers.
    table.UpdatePlayerInfo(10, 50, 1, 1);
    table.UpdatePlayerInfo(11, 50, 2, 1);
    table.UpdatePlayerInfo(12, 60, 3, 1);
    struct Case
    {
        int32_t globleID;
        uint32_t index;
        int32_t type;
    };
    for (const Case& c : {Case{50, 0, 1}, Case{60, 2, 3}, Case{70, 0xFFFFFFFFu, -1}})
    {
        EXPECT_EQ(table.GetInfoIndexByGlobleID(c.globleID), c.index) << c.globleID;
        EXPECT_EQ(table.GetOnlineTypeByGlobleID(c.globleID), c.type) << c.globleID;
    }
    EXPECT_EQ(table.GetOnlineTypeByCharacterID(11), 2);
    EXPECT_EQ(table.GetInfoIndexByCharacterID(12), 2u);
}

TEST_F(PlayerTableMngTest, CopiesHoldEveryEntryAndTheSingletonStays)
{
    CPlayerTableMng* const global = &g_PlayerTableMng;
    CPlayerTableMng::m_pPlayerTableMng = global;
    {
        CPlayerTableMng table;
        table.UpdatePlayerInfo(1, 10, 1, 1);
        table.UpdatePlayerInfo(2, 20, 2, 1);
        CPlayerTableMng copy(table);
        CPlayerTableMng assigned;
        assigned.UpdatePlayerInfo(9, 90, 9, 1);
        assigned = table;
        table.UpdatePlayerInfo(3, 30, 3, 1);
        EXPECT_EQ(CharacterIDs(copy), (std::vector<int32_t>{1, 2}));
        EXPECT_EQ(CharacterIDs(assigned), (std::vector<int32_t>{1, 2}));
        EXPECT_EQ(assigned.GetOnlineTypeByGlobleID(20), 2);
        // Later tables do not take the pointer.
        EXPECT_EQ(CPlayerTableMng::m_pPlayerTableMng, global);
    }
    EXPECT_EQ(CPlayerTableMng::m_pPlayerTableMng, nullptr);
}

TEST(GlobleIDTable, FirstTableIsReachedAndItsEndClearsThePointer)
{
    CGlobleIDTable::m_pGlobleIDTable = nullptr;
    {
        CGlobleIDTable first;
        CGlobleIDTable second;
        EXPECT_EQ(CGlobleIDTable::m_pGlobleIDTable, &first);
        second = first;
    }
    EXPECT_EQ(CGlobleIDTable::m_pGlobleIDTable, nullptr);
    CGlobleIDTable::m_pGlobleIDTable = &g_GlobleIDTable;
}
}  // namespace
