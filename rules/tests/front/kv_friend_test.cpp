// The friend records: the friend info layout and the lists.
#include <gtest/gtest.h>

#include "rules/front/KVFriend.h"
#include "testing/bytes.h"

namespace
{
using kvtest::Bytes;
using kvtest::Hex;
using kvtest::HexOf;
}  // namespace

TEST(FriendRecords, FriendInfoAndLists)
{
    SKVFriendInfo info;
    EXPECT_EQ(HexOf(info), Hex(Bytes().i32(-1).i32(-1).fill(0, 45).vec()));
    const SKVFriendInfo built(1, 2, 3, 4, 5, 6.0f);
    EXPECT_EQ(+built.dwGlobleID, 2u);
    EXPECT_EQ(+built.dwUserID, 3u);
    EXPECT_EQ(built.byKind, 5);
    SKVFriendInfo other(9, 2, 99, 9, 9, 9.0f);
    EXPECT_TRUE(other == built);
    other.dwGlobleID = 3;
    EXPECT_FALSE(other == built);

    CKVFriendGroup group;
    EXPECT_EQ(group.GetList(FRIEND_LIST_FRIEND), &group.GetFriendList());
    EXPECT_EQ(group.GetList(FRIEND_LIST_ENEMY), &group.GetEnemyList());
    EXPECT_EQ(group.GetList(FRIEND_LIST_GENERAL), &group.GetGeneralList());
    EXPECT_EQ(group.GetList(FRIEND_LIST_BLACK), &group.GetBlackList());
    for (int t : {-1, 4}) EXPECT_EQ(group.GetList(static_cast<FRIEND_LIST_TYPE>(t)), nullptr);
}
