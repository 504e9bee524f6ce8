#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../battle/recording_plates.h"
#include "../core/game_obj_test_env.h"
#include "objects/battle/Soldier.h"
#include "objects/playerdata/PlayerData.h"
#include "testing/bytes.h"

namespace
{
std::vector<int>& FriendNoticeCodes()
{
    static std::vector<int> codes;
    return codes;
}

void RecordFriendNotice(int kind, int a, int, int, const char*, const char16_t*, int)
{
    if (kind == 4) FriendNoticeCodes().push_back(a);
}

// A pack of friend records (55 bytes each) under a header of count p1, replace p2, list p3.
kvtest::Bytes FriendPack(int count, int replace, int list, const std::vector<uint32_t>& globalIDs)
{
    kvtest::Bytes body;
    for (uint32_t id : globalIDs)
    {
        body.u32(id + 1000).u32(id).u32(7).u8(1).u8(0xEE).u8(0xEE);
        for (int k = 0; k < 20; ++k) body.u16(u'F');  // unterminated on purpose
    }
    kvtest::Bytes pack;
    pack.u16(static_cast<uint16_t>(10 + body.size()))
        .u16(13365)
        .u16(static_cast<uint16_t>(count))
        .u16(static_cast<uint16_t>(replace))
        .u16(static_cast<uint16_t>(list));
    pack.raw(body.data(), body.size());
    return pack;
}
}  // namespace

TEST(PlayerDataFriend, ListsMoveEntriesBetweenThem)
{
    CPlayerData data;
    FriendNoticeCodes().clear();
    data.SetUICallBackFunc(&RecordFriendNotice);
    data.AddLayfolk(u"L", 1, 10);
    data.AddEnemy(u"E", 2, 20);
    EXPECT_EQ(data.IsNormal(10), 1);
    data.AddEnemy(u"L", 1, 10);  // a layfolk may also be an enemy
    data.AddFriend(u"L", 1, 10, 5, 1);
    EXPECT_EQ(data.IsNormal(10), 0);
    EXPECT_EQ(data.IsEnemy(10), 0);
    EXPECT_EQ(data.IsFriend(10), 1);
    EXPECT_EQ(data.IsEnemy(20), 1);
    EXPECT_TRUE(FriendNoticeCodes().empty());
    data.AddFriend(u"L", 1, 10, 5, 1);
    EXPECT_EQ(FriendNoticeCodes(), std::vector<int>{42818});
    data.AddLayfolk(u"L", 1, 10);  // a friend never becomes layfolk
    EXPECT_EQ(data.IsNormal(10), 0);
    data.DelFriend(10);
    EXPECT_EQ(data.FindFriendByGlobleID(10), -1);
    const kvtest::Bytes del = kvtest::Bytes().u32(20);
    EXPECT_EQ(data.ReceiveDeleteFriend(1, del.data(), 4), S_OK);
    EXPECT_EQ(data.IsEnemy(20), 0);
    EXPECT_EQ(data.ReceiveDeleteFriend(1, del.data(), 3), E_FAIL);
}

TEST(PlayerDataFriend, WholeListsReadOddSizedRecordsWithinTheBody)
{
    CPlayerData data;
    const kvtest::Bytes friends = FriendPack(2, 1, 0, {31, 32});
    ASSERT_EQ(data.UpdateAllFriend(friends.data(), static_cast<int>(friends.size())), S_OK);
    EXPECT_EQ(data.GetFriendList().m_Friend.dwCount, 2u);
    const SFriendList_Person& second = data.GetFriendList().m_Friend.vecPerson[1];
    EXPECT_EQ(second.dwGlobleID, 32u);
    EXPECT_EQ(second.dwCRID, 1032u);
    EXPECT_EQ(second.dwOnline, 1u);
    EXPECT_EQ(std::u16string(second.szName), std::u16string(19, u'F'));

    // Layfolk records of friends are skipped.
    const kvtest::Bytes layfolk = FriendPack(2, 1, 2, {32, 33});
    ASSERT_EQ(data.UpdateAllFriend(layfolk.data(), static_cast<int>(layfolk.size())), S_OK);
    EXPECT_EQ(data.GetFriendList().m_Layfolk.dwCount, 1u);
    EXPECT_EQ(data.IsNormal(33), 1);

    // More records than the body holds, or a total above the bytes received: nothing changes.
    const kvtest::Bytes over = FriendPack(3, 1, 0, {40, 41});
    EXPECT_EQ(data.UpdateAllFriend(over.data(), static_cast<int>(over.size())), E_FAIL);
    EXPECT_EQ(data.UpdateAllFriend(friends.data(), static_cast<int>(friends.size()) - 1), E_FAIL);
    EXPECT_EQ(data.GetFriendList().m_Friend.dwCount, 2u);
    EXPECT_EQ(data.UpdateAllFriend(nullptr, 0), E_FAIL);
}

TEST(PlayerDataFriend, OnLineNamesStayWithinTheBody)
{
    CPlayerData data;
    data.AddEnemy(u"E", 2, 20);
    kvtest::Bytes body = kvtest::Bytes().u32(20).u16(u'N').u16(u'e');  // the name cut short
    ASSERT_EQ(data.ReceiveFriendOnLine(1, body.data(), static_cast<int>(body.size())), S_OK);
    const SFriendList_Person& enemy = data.GetFriendList().m_Enemy.vecPerson[0];
    EXPECT_EQ(enemy.dwOnline, 1u);
    EXPECT_EQ(std::u16string(enemy.szName), u"Ne");
    EXPECT_EQ(data.ReceiveFriendOnLine(0, body.data(), 3), E_FAIL);
}

namespace
{
// Another player's unit with a global id of its own.
class FriendMarkSoldier : public CSoldier
{
public:
    FriendMarkSoldier() { SetPlayerObj(1); }
    DWORD GetGlobalID() const override { return 50; }
};
}  // namespace

TEST(PlayerDataFriend, RelationsMarkThePlayersUnitAndItsPlate)
{
    objtest::World world{4, CODE_WORKMODE_CLIENT};
    objtest::RecordingPlates plates;
    FriendMarkSoldier other;
    world.Place(&other, 5.5f, 5.5f);
    other.RequestBillboard();
    ASSERT_EQ(other.IsPlayerObj(), 1);
    const int plate = other.GetInfoBillboardIndex();
    ASSERT_GE(plate, 0);
    CPlayerData data;
    const DWORD crid = other.GetCRID();

    struct SCase
    {
        int type;
        int (CSoldier::*relation)() const;
    };
    const SCase cases[] = {{64, &CSoldier::IsFriend},
                           {16, &CSoldier::IsNormal},
                           {128, &CSoldier::IsEnemy},
                           {512, &CSoldier::IsConsort},
                           {2048, &CSoldier::IsComradeInArms}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.type);
        const int before = plates.plates[plate].type;
        EXPECT_EQ(data.ChangeBillboardTypeByCRID(crid, 50, c.type, 1), 1);
        EXPECT_EQ((other.*c.relation)(), 1);
        EXPECT_EQ(plates.plates[plate].type, before | c.type);
        EXPECT_EQ(data.ChangeBillboardTypeByCRID(crid, 50, c.type, 0), 1);
        EXPECT_EQ((other.*c.relation)(), 0);
        EXPECT_EQ(plates.plates[plate].type & c.type, 0);
        EXPECT_EQ(data.ChangeBillboardTypeByCRID(crid, 51, c.type, 1), 0);  // another player's id
        EXPECT_EQ((other.*c.relation)(), 0);
    }

    // A whole enemy list sets the relation and leaves the plate's types.
    const int types = plates.plates[plate].type;
    kvtest::Bytes body;
    body.u32(crid).u32(50).u32(0).u8(1).u8(0).u8(0);
    for (int k = 0; k < 20; ++k) body.u16(0);
    kvtest::Bytes pack;
    pack.u16(static_cast<uint16_t>(10 + body.size())).u16(13347).u16(1).u16(0).u16(1);
    pack.raw(body.data(), body.size());
    ASSERT_EQ(data.UpdateAllFriend(pack.data(), static_cast<int>(pack.size())), S_OK);
    EXPECT_EQ(other.IsEnemy(), 1);
    EXPECT_EQ(plates.plates[plate].type, types);
    other.Release();
}
