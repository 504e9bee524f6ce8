// Members of the rules player declared with the class: VIP state bits, equipment changes, reinforce levels, file flags,
// mission lists.
#include <gtest/gtest.h>

#include <climits>

#include "rules/front/player/KVPlayer.h"

TEST(PlayerMembers, VipStateBitsAndEquipChangePos)
{
    CKVPlayer player;
    struct Vip
    {
        uint8_t byte;
        int vip;
    };
    for (const Vip& v : {Vip{17, 0}, Vip{18, 1}, Vip{19, 0}, Vip{0, 0}, Vip{255, 0}})
    {
        player.SetVIPUser(v.byte);
        EXPECT_EQ(player.IsVIP(), v.vip) << int(v.byte);
    }

    struct Bit
    {
        void (*set)(CKVPlayer&, int);
        int (*get)(const CKVPlayer&);
    };
    const Bit bits[] = {
        {[](CKVPlayer& p, int v) { p.SetPKState(v); }, [](const CKVPlayer& p) { return p.GetPKState(); }},
        {[](CKVPlayer& p, int v) { p.SetTradeState(v); }, [](const CKVPlayer& p) { return p.GetTradeState(); }},
        {[](CKVPlayer& p, int v) { p.SetFriendState(v); }, [](const CKVPlayer& p) { return p.GetFriendState(); }},
        {[](CKVPlayer& p, int v) { p.SetTeamState(v); }, [](const CKVPlayer& p) { return p.GetTeamState(); }},
        {[](CKVPlayer& p, int v) { p.SetReliveState(v); }, [](const CKVPlayer& p) { return p.GetReliveState(); }},
    };
    for (size_t i = 0; i < 5; ++i)
    {
        CKVPlayer p;
        for (const Bit& b : bits) EXPECT_EQ(b.get(p), 1);  // all five set at construction
        bits[i].set(p, 2);                                 // bit 0 of 2 is 0
        for (size_t j = 0; j < 5; ++j) EXPECT_EQ(bits[j].get(p), j == i ? 0 : 1) << i << " " << j;
        bits[i].set(p, 3);
        EXPECT_EQ(bits[i].get(p), 1) << i;
    }

    EXPECT_EQ(player.GetEquipChangePos(), -1);
    struct Pos
    {
        int set, stored;
    };
    for (const Pos& p : {Pos{3, -1}, Pos{1, 1}, Pos{0, 1}, Pos{-1, 1}, Pos{2, 2}, Pos{3, 2}})
    {
        player.SetEquipChangePos(p.set);
        EXPECT_EQ(player.GetEquipChangePos(), p.stored) << p.set;
    }
}

TEST(PlayerMembers, ReinforceLevelTimeFileFlagsAndMissionLists)
{
    CKVPlayer player;
    player.SetReinforce(1.5f, REINFORCE_KIND_1);
    player.SetReinforce(2.5f, REINFORCE_KIND_2);
    player.SetReinforce(9.0f, static_cast<ENUM_REINFORCE>(3));
    player.SetReinforce(9.0f, REINFORCE_NONE);
    EXPECT_EQ(player.GetReinforce(REINFORCE_KIND_1), 1.5f);
    EXPECT_EQ(player.GetReinforce(REINFORCE_KIND_2), 2.5f);
    EXPECT_EQ(player.GetReinforce(static_cast<ENUM_REINFORCE>(3)), 0.0f);
    EXPECT_EQ(player.GetReinforce(REINFORCE_NONE), 0.0f);

    player.GetLevelTimeList() = {5, 6, 7};
    struct Level
    {
        int level;
        DWORD time;
    };
    for (const Level& l : {Level{-1, 0}, Level{0, 5}, Level{2, 7}, Level{3, 0}, Level{INT_MAX, 0}})
        EXPECT_EQ(player.GetLevelTime(l.level), l.time) << l.level;

    struct File
    {
        int loaded, valid, bad;
    };
    for (const File& f : {File{0, 0, 1}, File{1, 0, 1}, File{0, 1, 1}, File{1, 1, 0}})
    {
        player.SetLoadFile(f.loaded);
        player.SetPlayerFileValid(f.valid);
        EXPECT_EQ(player.IsBadPlayerFile(), f.bad) << f.loaded << f.valid;
    }

    CKVPlayer::MissionList* current = &player.GetMissionList(0);
    EXPECT_NE(current, &player.GetMissionList(1));
    EXPECT_EQ(&player.GetMissionList(-1), &player.GetMissionList(1));

    player.SetPrestige(2.5);
    EXPECT_EQ(player.GetPrestigeValue(), 3);
    for (int i = 0; i < 128; ++i) player.AddBirthSceneMsgNum();
    EXPECT_EQ(player.GetBirthSceneMsgNum(), -128);  // a signed 8-bit counter
}
