// The soldier's network properties: the ids it registers, what the server fills from the
// rules object and what a client applies from hand-made value bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../core/game_obj_test_env.h"
#include "objects/battle/Soldier.h"
#include "objects/playerdata/PlayerData.h"
#include "rules/front/person/KVPerson.h"
#include "rules/front/player/KVPlayer.h"
#include "system/command/NetUpdateRecords.h"
#include "system/input/Checker.h"
#include "testing/bytes.h"
#include "testing/rules/test_world.h"

namespace
{
using objtest::World;

class PropSoldier : public CSoldier
{
public:
    using CSoldier::m_nBillboardIndex;
};

SNetUpdatePropInfo FillSoldierProp(CSoldier& soldier, int id)
{
    SNetUpdatePropInfo info;
    info.m_wPropID = static_cast<uint16_t>(id);
    std::memset(info.m_Value, 0xAB, sizeof(info.m_Value));
    EXPECT_EQ(soldier.FillPropValue(&info), 1) << id;
    return info;
}

std::vector<uint8_t> SoldierValue(const SNetUpdatePropInfo& info)
{
    const DWORD n = GetPropValueSize(info.m_wPropID);
    return std::vector<uint8_t>(info.m_Value, info.m_Value + n);
}

// The id, then exactly the value bytes the size table allows (a read past them is caught).
int ReceiveSoldierProp(CSoldier& soldier, uint16_t id, const kvtest::Bytes& value)
{
    kvtest::Bytes b;
    b.u16(id).raw(value.data(), value.size());
    std::vector<uint8_t> exact(b.data(), b.data() + b.size());
    exact.resize(2 + GetPropValueSize(id));
    return soldier.ReceivePropValue(reinterpret_cast<const SNetUpdatePropHeader*>(exact.data()));
}

TEST(SoldierSync, TheSoldierRegistersItsProperties)
{
    World world(4, CODE_WORKMODE_SERVER);
    CSoldier soldier;
    world.Place(&soldier, 5.5f, 5.5f);
    ASSERT_EQ(soldier.Build(), S_OK);
    std::vector<int> want = {118, 7, 102, 103, 133, 134, 161, 162, 163, 173, 137};
    for (int id = 119; id <= 132; ++id) want.push_back(id);
    for (int id = 150; id <= 158; ++id) want.push_back(id);
    for (int id : want) EXPECT_NE(soldier.GetPropInfo(id), nullptr) << id;
    for (int id : {138, 139, 140}) EXPECT_EQ(soldier.GetPropInfo(id), nullptr) << id;
}

TEST(SoldierSync, TheServerFillsFromTheRulesObject)
{
    World world(4, CODE_WORKMODE_SERVER);
    kvtest::TestWorld rules;
    CSoldier soldier;
    world.Place(&soldier, 5.5f, 5.5f);
    // A person fills 103 but not 102 (nor the player-only 131).
    CKVPerson* person = rules.Person();
    soldier.SetKVObject(person);
    person->GetPKData().fPKValue = 16.5f;
    person->SetInt(203, 2);
    person->SetInt(164, 5);
    EXPECT_EQ(SoldierValue(FillSoldierProp(soldier, 103)), kvtest::Bytes().f32(16.5f).vec());
    EXPECT_EQ(SoldierValue(FillSoldierProp(soldier, 102)), kvtest::Bytes().u8(0xAB).vec());
    EXPECT_EQ(SoldierValue(FillSoldierProp(soldier, 131)), kvtest::Bytes().u32(0xABABABAB).vec());

    CKVPlayer* player = rules.Player(7, 1007);
    soldier.SetKVObject(player);
    soldier.SetIDCard(1007);
    player->SetInt(203, 3);
    player->SetInt(157, 41);
    player->SetInt(63, 12);
    player->SetInt(137, 4);
    player->SetInt(164, 6);
    player->SetInt(182, 9);
    player->SetInt(136, 55);
    player->GetPKData().fBlueNameTime = 0.5f;
    struct SCase
    {
        int id;
        kvtest::Bytes value;
    };
    const SCase cases[] = {
        {7, kvtest::Bytes().u32(1007)}, {102, kvtest::Bytes().u8(3)},   {119, kvtest::Bytes().i32(41)},
        {126, kvtest::Bytes().i32(12)}, {128, kvtest::Bytes().u8(4)},   {131, kvtest::Bytes().i32(6)},
        {134, kvtest::Bytes().i32(1)},  {137, kvtest::Bytes().i32(55)}, {156, kvtest::Bytes().i32(9)},
        {151, kvtest::Bytes().u8(0)},   {161, kvtest::Bytes().u8(0)},
    };
    for (const SCase& c : cases) EXPECT_EQ(SoldierValue(FillSoldierProp(soldier, c.id)), c.value.vec()) << c.id;
    EXPECT_EQ(soldier.GetPKType(), 3);
    // The team name without a team: empty.
    EXPECT_EQ(SoldierValue(FillSoldierProp(soldier, 150)), std::vector<uint8_t>(64, 0));
}

std::vector<std::vector<int>> g_soldierNotices;

void RecordSoldierNotice(int kind, int a, int, int, const char*, const char16_t*, int)
{
    g_soldierNotices.push_back({kind, a});
}

class SyncChecker : public CChecker
{
public:
    HRESULT StartChangeRoomLoading() override { return 0; }
    HRESULT StopChangeRoomLoading() override { return 0; }
    int IsChangeRoomLoading() override { return 0; }
};

TEST(SoldierSync, PKValueNoticesGoOnlyToTheLocalPlayer)
{
    World world(4, CODE_WORKMODE_CLIENT);
    SyncChecker checker;
    CPlayerData data;
    data.SetUICallBackFunc(&RecordSoldierNotice);
    CSoldier me;
    CSoldier other;
    world.Place(&me, 5.5f, 5.5f);
    world.Place(&other, 8.5f, 5.5f);
    me.SetIDCard(1);
    other.SetIDCard(2);
    checker.SetCurrentPlayerCRID(me.GetCRID());
    ASSERT_EQ(me.IsLocalPlayer(), 1);
    ASSERT_EQ(other.IsLocalPlayer(), 0);

    struct SCase
    {
        float from;
        float to;
        size_t notices;  // 19856 + 19754; 19855; 19854; 19857; none
    };
    const SCase cases[] = {{3.7f, 16.2f, 2}, {3.0f, 9.0f, 1}, {16.9f, 14.0f, 1},
                           {1.5f, 0.9f, 1},  {9.0f, 8.2f, 1}, {5.2f, 5.9f, 0}};
    for (const SCase& c : cases)
    {
        me.SetPKValue(c.from);
        other.SetPKValue(c.from);
        g_soldierNotices.clear();
        EXPECT_EQ(ReceiveSoldierProp(other, 103, kvtest::Bytes().f32(c.to)), 1);
        EXPECT_TRUE(g_soldierNotices.empty()) << c.from << " -> " << c.to;
        EXPECT_EQ(ReceiveSoldierProp(me, 103, kvtest::Bytes().f32(c.to)), 1);
        EXPECT_EQ(g_soldierNotices.size(), c.notices) << c.from << " -> " << c.to;
        for (const auto& n : g_soldierNotices) EXPECT_EQ(n[0], 6);  // system messages
        EXPECT_FLOAT_EQ(me.GetPKValue(), c.to);
    }
    // A value that is no number stores and tells nothing out of the ordinary.
    me.SetPKValue(2.0f);
    g_soldierNotices.clear();
    EXPECT_EQ(ReceiveSoldierProp(me, 103, kvtest::Bytes().u32(0x7FC00000)), 1);
    EXPECT_EQ(g_soldierNotices.size(), 1u);

    // Rights: only the local player's panels 5, 6, 7, 8 and 4 are refreshed, in this order.
    g_soldierNotices.clear();
    EXPECT_EQ(ReceiveSoldierProp(other, 161, kvtest::Bytes().u8(1)), 1);
    EXPECT_TRUE(g_soldierNotices.empty());
    EXPECT_EQ(ReceiveSoldierProp(me, 161, kvtest::Bytes().u8(1)), 1);
    EXPECT_EQ(g_soldierNotices, (std::vector<std::vector<int>>{{3, 5}, {3, 6}, {3, 7}, {3, 8}, {3, 4}}));
    EXPECT_EQ(me.IsGM(), 1);
}

TEST(SoldierSync, TheClientKeepsNamesWithinTheirBuffers)
{
    World world(4, CODE_WORKMODE_CLIENT);
    PropSoldier soldier;
    world.Place(&soldier, 5.5f, 5.5f);

    // 150: 32 units without a terminator end within the name.
    kvtest::Bytes team;
    for (int i = 0; i < 32; ++i) team.u16('A');
    EXPECT_EQ(ReceiveSoldierProp(soldier, 150, team), 1);
    EXPECT_EQ(std::u16string(soldier.GetTeamNameText()), std::u16string(31, u'A'));

    // 163: nine units of the alias; the rest keeps what it held.
    soldier.SetMonicker(u"abcdefghijklmnopqrs");
    kvtest::Bytes alias;
    for (int i = 0; i < 9; ++i) alias.u16('Z');
    EXPECT_EQ(ReceiveSoldierProp(soldier, 163, alias), 1);
    EXPECT_EQ(std::u16string(soldier.GetMonicker()), u"ZZZZZZZZZjklmnopqrs");

    // Byte and word values without a name plate.
    struct SCase
    {
        uint16_t id;
        kvtest::Bytes value;
    };
    const SCase cases[] = {{7, kvtest::Bytes().u32(77)},  {102, kvtest::Bytes().u8(2)}, {133, kvtest::Bytes().u8(1)},
                           {134, kvtest::Bytes().i32(1)}, {151, kvtest::Bytes().u8(1)}, {161, kvtest::Bytes().u8(5)},
                           {162, kvtest::Bytes().u8(2)},  {165, kvtest::Bytes().i32(3)}};
    for (const SCase& c : cases) EXPECT_EQ(ReceiveSoldierProp(soldier, c.id, c.value), 1) << c.id;
    EXPECT_EQ(soldier.GetIDCard(), 77u);
    EXPECT_EQ(soldier.GetPKType(), 2);
    EXPECT_EQ(soldier.GetProtectedState(), 1);
    EXPECT_EQ(soldier.IsBlueName(), 1);
    EXPECT_EQ(soldier.IsTeamLeader(), 1);
    EXPECT_EQ(soldier.GetPlayerRights(), 5);
    EXPECT_EQ(soldier.GetNameSpacePos(), 2);
    EXPECT_EQ(soldier.GetProLevel(), 3);
}

TEST(SoldierSync, TheClientWritesThePlayersOwnValuesIntoThePlayerData)
{
    World world(4, CODE_WORKMODE_CLIENT);
    CPlayerData data;
    PropSoldier soldier;
    world.Place(&soldier, 5.5f, 5.5f);
    ReceiveSoldierProp(soldier, 4, kvtest::Bytes().u64(0x0102030405060708ull));
    ReceiveSoldierProp(soldier, 5, kvtest::Bytes().u64(9));
    for (uint16_t id = 119; id <= 126; ++id) ReceiveSoldierProp(soldier, id, kvtest::Bytes().i32(id));
    for (uint16_t id : {127, 129, 130}) ReceiveSoldierProp(soldier, id, kvtest::Bytes().u8(static_cast<uint8_t>(id)));
    for (uint16_t id : {131, 132, 138, 139, 140}) ReceiveSoldierProp(soldier, id, kvtest::Bytes().i32(id));
    for (uint16_t id = 152; id <= 156; ++id) ReceiveSoldierProp(soldier, id, kvtest::Bytes().i32(id));
    EXPECT_EQ(data.GetExp(), 0x0102030405060708ull);
    EXPECT_EQ(data.GetDebtExp(), 9u);
    EXPECT_EQ(data.GetStr(), 119);
    EXPECT_EQ(data.GetStr0(), 120);
    EXPECT_EQ(data.GetWisdom(), 121);
    EXPECT_EQ(data.GetWisdom0(), 122);
    EXPECT_EQ(data.GetDex(), 123);
    EXPECT_EQ(data.GetDex0(), 124);
    EXPECT_EQ(data.GetCon(), 125);
    EXPECT_EQ(data.GetCon0(), 126);
    EXPECT_EQ(data.GetSex(), 127);
    EXPECT_EQ(data.GetRace(), 129);
    EXPECT_EQ(data.GetKind(), 130);
    EXPECT_EQ(data.GetAttribPoint(), 131u);
    EXPECT_EQ(data.GetSkillPoint(), 132u);
    EXPECT_EQ(soldier.GetFactionMemberLevel(), 138);
    EXPECT_EQ(soldier.GetFactionID(), 139u);
    EXPECT_EQ(soldier.GetCountryMemberLevel(), 140);
    EXPECT_EQ(data.GetStrWash(), 152);
    EXPECT_EQ(data.GetWisdomWash(), 153);
    EXPECT_EQ(data.GetDexWash(), 154);
    EXPECT_EQ(data.GetConWash(), 155);
    EXPECT_EQ(data.GetSkillPointWash(), 156u);
}

TEST(SoldierSync, TheTitleBlockTravelsAndEndsWithinItsBuffer)
{
    {
        World world(4, CODE_WORKMODE_SERVER);
        kvtest::TestWorld rules;
        CSoldier soldier;
        world.Place(&soldier, 5.5f, 5.5f);
        CKVPlayer* player = rules.Player(31, 41);
        soldier.SetKVObject(player);
        SPraiseInfo praise;
        praise.dwPraiseID = 12;
        praise.dwTextID = 500;
        praise.dwInfoID = 600;
        player->GetPraiseList().push_back(praise);
        player->GetUserPraiseList().push_back(SUserPraiseInfo{10010, u"Hero"});
        ASSERT_GE(player->SetMainPraiseIndex(12), 0);
        EXPECT_EQ(SoldierValue(FillSoldierProp(soldier, 157)),
                  kvtest::Bytes().i32(1).u32(500).u32(600).u32(12).fill(0, 28).vec());
        ASSERT_GE(player->SetMainPraiseIndex(10010), 0);
        kvtest::Bytes user;
        user.i32(6).u16('H').u16('e').u16('r').u16('o').fill(0, 32);
        EXPECT_EQ(SoldierValue(FillSoldierProp(soldier, 157)), user.vec());
        soldier.SetKVObject(nullptr);
    }
    World world(4, CODE_WORKMODE_CLIENT);
    PropSoldier soldier;
    world.Place(&soldier, 5.5f, 5.5f);
    kvtest::Bytes text;
    text.i32(0);
    for (int i = 0; i < 20; ++i) text.u16('T');
    EXPECT_EQ(ReceiveSoldierProp(soldier, 157, text), 1);
    EXPECT_EQ(soldier.GetPraiseType(), 0);
    EXPECT_EQ(std::u16string(soldier.GetPraiseUserName()), std::u16string(19, u'T'));
    EXPECT_EQ(ReceiveSoldierProp(soldier, 157, kvtest::Bytes().i32(1).u32(7).u32(8).u32(9).fill(0, 28)), 1);
    EXPECT_EQ(soldier.GetPraiseSysNameID(), 7u);
    EXPECT_EQ(soldier.GetPraiseSysInfoID(), 8u);
    EXPECT_EQ(soldier.GetPraiseIndex(), 9u);
    EXPECT_EQ(ReceiveSoldierProp(soldier, 157, kvtest::Bytes().i32(3).fill(0, 40)), 1);  // unknown: stored only
    EXPECT_EQ(soldier.GetPraiseType(), 3);
}
}  // namespace
