#include "rules/services/KVAttribute.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(KVAttributeInt, SavesAndLoadsFourLittleEndianBytes)
{
    CKVAttributeInt a;
    EXPECT_EQ(a.GetValue(), -1);
    a.SetValue(0x11223344);
    EXPECT_EQ(a.GetSaveSize(), 4);

    char buf[6] = {};
    char* cursor = buf;
    EXPECT_EQ(a.Save(&cursor, 3), -1);  // too little room: nothing written
    EXPECT_EQ(cursor, buf);
    EXPECT_EQ(a.Save(&cursor, 6), 4);
    EXPECT_EQ(cursor, buf + 4);
    EXPECT_EQ(std::memcmp(buf, "\x44\x33\x22\x11", 4), 0);

    CKVAttributeInt b(a);
    b.Clear();
    EXPECT_EQ(b.GetValue(), -1);
    const char* in = buf;
    EXPECT_EQ(b.Load(&in, 3), -1);
    EXPECT_EQ(b.GetValue(), -1);
    EXPECT_EQ(b.Load(&in, 4), 4);
    EXPECT_EQ(in, buf + 4);
    EXPECT_EQ(b.GetValue(), 0x11223344);
}

TEST(KVAttributeMission, FieldsDatesAndClear)
{
    CKVAttributeMission m;
    EXPECT_EQ(m.GetID(), -1);
    EXPECT_EQ(m.GetValue(), 0);
    EXPECT_EQ(m.GetInfoID(), 0xFFFFFFFFu);
    EXPECT_EQ(m.IsComplete(), 0);
    EXPECT_EQ(m.GetBeginTime(), 0u);
    EXPECT_EQ(m.GetUserDelType(), MISSION_DEL_FORBID);
    EXPECT_EQ(m.IsItemMission(), 0);

    m.SetBeginTime(2008, 7, 15);
    EXPECT_EQ(m.GetBeginTime(), 0x07D8070Fu);
    m.SetEndTime(0x07D9010Au);
    EXPECT_EQ(m.GetEndTime(), 0x07D9010Au);
    m.SetUserDelType(1);
    EXPECT_EQ(m.IsCanUserDel(), 1);
    m.SetUserDelType(2);
    EXPECT_EQ(m.IsCanUserDel(), 0);

    m.SetID(2500);
    m.SetValue(3);
    m.SetNameID(77);
    m.SetInfoID(88);
    m.SetComplete(1);
    m.SetMissionType(4);
    m.AddItemType(1001, 2);
    CKVAttributeMission copy(m);
    EXPECT_EQ(copy.GetItemNumber(1001), 2);
    EXPECT_EQ(copy.GetMissionType(), 4);

    m.Clear();
    EXPECT_EQ(m.GetNameID(), 77u);  // kept
    EXPECT_EQ(m.GetID(), -1);
    EXPECT_EQ(m.GetValue(), 0);
    EXPECT_EQ(m.GetInfoID(), 0xFFFFFFFFu);
    EXPECT_EQ(m.IsComplete(), 0);
    EXPECT_EQ(m.GetBeginTime(), 0u);
    EXPECT_EQ(m.GetEndTime(), 0u);
    EXPECT_EQ(m.GetUserDelType(), 0);
    EXPECT_EQ(m.GetMissionType(), 0);
    EXPECT_EQ(m.GetItemTypeNumber(), 0);
    EXPECT_EQ(copy.GetID(), 2500);
}

TEST(KVAttributeMission, ItemListHoldsEightDistinctTypes)
{
    CKVAttributeMission m;
    for (DWORD t = 1; t <= 8; ++t) EXPECT_EQ(m.AddItemType(t * 10, static_cast<int>(t)), 1);
    EXPECT_EQ(m.AddItemType(999, 1), 0);  // full
    EXPECT_EQ(m.GetItemTypeNumber(), 8);
    EXPECT_EQ(m.GetItemNumber(999), 0);

    EXPECT_EQ(m.AddItemType(30, 0), 1);  // present: only its number changes
    EXPECT_EQ(m.GetItemTypeNumber(), 8);
    EXPECT_EQ(m.GetMissionItemList()[2].dwItemType, 30u);
    EXPECT_EQ(m.GetMissionItemList()[2].nNumber, 0);

    EXPECT_EQ(m.IsHaveItemType(30), 0);  // listed, number 0
    EXPECT_EQ(m.ModifyItemType(40, -1), 1);
    EXPECT_EQ(m.IsHaveItemType(40), 0);
    EXPECT_EQ(m.GetItemNumber(40), -1);
    EXPECT_EQ(m.IsHaveItemType(50), 1);
    EXPECT_EQ(m.ModifyItemType(999, 1), 0);

    EXPECT_EQ(m.DelItemType(10), 1);
    EXPECT_EQ(m.DelItemType(10), 0);
    EXPECT_EQ(m.AddItemType(999, 1), 1);  // room again, appended at the end
    EXPECT_EQ(m.GetMissionItemList().back().dwItemType, 999u);
    EXPECT_EQ(m.GetMissionItemList().front().dwItemType, 20u);
    EXPECT_EQ(m.ClearItemList(), 1);
    EXPECT_EQ(m.IsItemMission(), 0);
}

TEST(KVAttributeMission, UserDeletableMissionIDs)
{
    const std::pair<DWORD, int> cases[] = {{0, 0},    {2000, 0}, {2001, 1},       {3500, 1},
                                           {5000, 1}, {5001, 0}, {0xFFFFFFFFu, 0}};
    for (const auto& [id, expected] : cases) EXPECT_EQ(IsCanUserDelMissionID(id), expected) << id;
}
