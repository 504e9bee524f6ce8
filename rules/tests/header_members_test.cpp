#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>

#include "rules/front/KVFriend.h"
#include "rules/front/KVItem.h"
#include "rules/front/KVItemTime.h"
#include "rules/front/KVPerson.h"
#include "rules/front/KVPlayer.h"
#include "rules/front/KVQuest.h"
#include "rules/records/CombatRecords.h"
#include "rules/services/UserChaInfo.h"
#include "testing/bytes.h"

namespace
{
using kvtest::Bytes;
using kvtest::Hex;
using kvtest::HexOf;

}  // namespace

TEST(PersonMembers, EffectTempReplaceAndHPMPTransfer)
{
    struct Case
    {
        float value, stored;
        int have;
    };
    for (const Case& c :
         {Case{1.0f, 0.0f, 0}, Case{1.01f, 1.01f, 1}, Case{0.9f, 0.0f, 0}, Case{-3.0f, 0.0f, 0}, Case{7.5f, 7.5f, 1}})
    {
        CKVPerson person;
        person.SetEffectTempReplace(EFFECT_TEMP_ATT_MAGIC_DEFENCE, c.value);
        EXPECT_EQ(person.GetEffectTempReplace(EFFECT_TEMP_ATT_MAGIC_DEFENCE), c.stored) << c.value;
        EXPECT_EQ(person.IsHaveEffectTempReplace(EFFECT_TEMP_ATT_MAGIC_DEFENCE), c.have) << c.value;
        EXPECT_EQ(person.GetEffectTempReplace(EFFECT_TEMP_ATT_PHY_ATTACK), 0.0f);
    }
    CKVPerson person;
    for (int bad : {-1, 4})
    {
        person.SetEffectTempReplace(static_cast<ENUM_EFFECT_TEMP_ATT_TYPE>(bad), 9.0f);
        EXPECT_EQ(person.GetEffectTempReplace(static_cast<ENUM_EFFECT_TEMP_ATT_TYPE>(bad)), 0.0f);
    }

    struct Transfer
    {
        int value, stored;
    };
    for (const Transfer& t : {Transfer{300, 44}, Transfer{255, 255}, Transfer{256, 0}, Transfer{-1, 255}})
    {
        person.SetHPMPTransfer(t.value);
        EXPECT_EQ(person.GetHPMPTransfer(), t.stored) << t.value;
    }
}

TEST(PersonMembers, StatesKindsPanelsAndZones)
{
    CKVPerson person;
    person.SetInt(CKVPerson::ATTR_STATE, 0);
    EXPECT_EQ(person.IsState(PERSON_STATE_IDLE), 1);
    person.SetHaveKill(1);
    EXPECT_EQ(person.IsDead(), 1);
    EXPECT_EQ(person.IsState(PERSON_STATE_IDLE), 0);
    person.SetInt(CKVPerson::ATTR_STATE, PERSON_STATE_DEPOT);
    EXPECT_EQ(person.IsState(PERSON_STATE_DEPOT), 1);
    EXPECT_EQ(person.IsState(PERSON_STATE_NPC_TRADE), 0);

    struct Kind
    {
        int type, summon, hireling, noHit;
    };
    for (const Kind& k : {Kind{2, 0, 0, 0}, Kind{3, 1, 0, 0}, Kind{4, 1, 0, 0}, Kind{5, 1, 0, 0}, Kind{6, 0, 0, 0},
                          Kind{7, 1, 0, 1}, Kind{8, 0, 1, 0}})
    {
        person.SetPersonType(k.type);
        EXPECT_EQ(person.IsPersonSummon(), k.summon) << k.type;
        EXPECT_EQ(person.IsHireling(), k.hireling) << k.type;
        EXPECT_EQ(person.IsPersonSummonNoHit(), k.noHit) << k.type;
    }
    EXPECT_EQ(CKVPerson().GetPersonType(), 2);

    for (int panel : {-1, 0, 51, 52, INT_MAX}) EXPECT_EQ(person.GetItemPanelStatus(panel), 0) << panel;

    struct Zone
    {
        DWORD flags;
        int safe, discard;
    };
    for (const Zone& z : {Zone{0, 0, 0}, Zone{0x100, 1, 0}, Zone{0x10, 0, 1}, Zone{0x110, 1, 1}, Zone{0xFF, 0, 1}})
    {
        person.GetSceneZone().dwZoneFlags = z.flags;
        EXPECT_EQ(person.IsInSafeZone(), z.safe) << z.flags;
        EXPECT_EQ(person.IsInDiscardForbiddenZone(), z.discard) << z.flags;
        EXPECT_EQ(person.IsInPKNoPunishZone(), 0);
    }
}

TEST(PersonMembers, SpecialStatesNeverLoweredAndOnlyFive)
{
    CKVPerson person;
    for (int s = 0; s < 5; ++s)
    {
        EXPECT_EQ(person.GetSpecialStateTime(s), -1) << s;
        EXPECT_EQ(person.GetSpecialStatePersonCRID(s), 0xFFFFFFFFu) << s;
        EXPECT_EQ(person.IsSpecialState(s), 0) << s;
    }
    person.SetSpecialStateTime(2, 30);
    person.SetSpecialStateTime(2, 10);
    EXPECT_EQ(person.GetSpecialStateTime(2), 30);
    EXPECT_EQ(person.IsSpecialState(2), 1);
    person.SetSpecialStateTime(4, 0);
    EXPECT_EQ(person.GetSpecialStateTime(4), 0);
    EXPECT_EQ(person.IsSpecialState(4), 0);
    person.SetSpecialStateTime(4, 1);
    EXPECT_EQ(person.IsSpecialState(4), 1);
    person.SetSpecialStatePersonCRID(1, 77);
    EXPECT_EQ(person.GetSpecialStatePersonCRID(1), 77u);

    // States outside 0-4 have no entry: setters are refused, getters give -1.
    for (int s : {-1, 5, 1000, INT_MIN})
    {
        person.SetSpecialStateTime(s, 50);
        person.SetSpecialStatePersonCRID(s, 9);
        EXPECT_EQ(person.GetSpecialStateTime(s), -1) << s;
        EXPECT_EQ(person.GetSpecialStatePersonCRID(s), 0xFFFFFFFFu) << s;
        EXPECT_EQ(person.IsSpecialState(s), 0) << s;
    }
    for (int s = 0; s < 5; ++s) EXPECT_NE(person.GetSpecialStatePersonCRID(s), 9u) << s;
}

TEST(PersonMembers, FindSkillIndexOverSlots0To23)
{
    CKVPerson person;
    SSkillData& skills = person.GetSkillData();
    skills.SetSkillID(5, 700);
    skills.SetSkillID(23, 800);
    skills.SetSkillID(24, 900);
    skills.SetSkillID(7, 700);
    struct Case
    {
        int id, slot;
    };
    for (const Case& c : {Case{700, 5}, Case{800, 23}, Case{900, -1}, Case{-1, 0}, Case{123, -1}})
        EXPECT_EQ(person.FindSkillIndex(c.id), c.slot) << c.id;
    EXPECT_EQ(CKVPerson().FindSkillIndex(700), -1);
}

TEST(CombatRecords, SkillSlotsAndStatusFlags)
{
    SSkillData skills;
    skills.SetSkillID(5, 700);
    for (DWORD s = 0; s < 5; ++s) EXPECT_EQ(skills.GetSkillID(s), -1);
    EXPECT_EQ(skills.GetSkillID(5), 700);
    EXPECT_EQ(skills.GetSkillID(6), -1);
    EXPECT_EQ(skills.GetSkillCoolDown(0), 0.0f);
    skills.SetSkillLv(2, 3);
    skills.SetSkillCoolDown(1, 4.5f);
    skills.ClearSkillCoolDown();
    EXPECT_EQ(skills.GetSkillCoolDown(1), 0.0f);
    EXPECT_EQ(skills.GetSkillLv(2), 3);
    EXPECT_EQ(skills.GetSkillID(5), 700);

    SSubeffectStatus status;
    for (int f : {-1, 256}) EXPECT_EQ(status.IsHaveFlag(f), 0);
    EXPECT_EQ(status.SetFlag(130, 1, 1, 5, 2.0f, -3, 1), 1);
    EXPECT_EQ(status.m_Bits[4], 4u);  // flag 130: third set, bit 2
    EXPECT_EQ(status.m_Bits[6], 4u);  // and its marked bit
    EXPECT_EQ(status.IsHaveFlag(130), 1);
    EXPECT_EQ(status.GetFlagLv(130), 5);
    EXPECT_EQ(status.GetFlagPKValue(130), -3);
    status.SetFlag(130, 0, 0, 9, 9.0f, 9, 9);
    EXPECT_EQ(status.IsHaveFlag(130), 0);
    EXPECT_EQ(status.m_Bits[6], 0u);
    EXPECT_EQ(status.GetFlagTime(130), 0.0f);
    EXPECT_EQ(status.SetFlag(256, 1, 0, 1, 1.0f, 0, 0), 0);

    SSubeffectStatus lv;
    lv.SetFlagLv(10, 3);
    EXPECT_EQ(lv.m_FlagLv.size(), 11u);
    EXPECT_EQ(lv.GetFlagLv(10), 0);  // on bit clear
    EXPECT_EQ(lv.GetFlagTime(200), 0.0f);
}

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

TEST(ItemMembers, HirelingRecordAndComposeCounts)
{
    CKVItem item;
    EXPECT_EQ(item.GetItemHirelInfo(), nullptr);
    EXPECT_EQ(item.GetComposeSuccedNumb(), 0);
    EXPECT_EQ(item.GetComposeTotalNumb(), 0);
    SKVItemHirelInfo info;
    EXPECT_EQ(info.symbolValue, 0xFFFFFFFFu);
    EXPECT_EQ(info.fuseReady, 1);
    info.compoundCount = 3;
    info.compoundTimes = 8;
    item.SetItemHirelInfo(&info);
    const SKVItemHirelInfo* held = item.GetItemHirelInfo();
    ASSERT_NE(held, nullptr);
    info.compoundCount = 4;
    item.SetItemHirelInfo(&info);
    EXPECT_EQ(item.GetItemHirelInfo(), held);
    EXPECT_EQ(item.GetComposeSuccedNumb(), 4);
    EXPECT_EQ(item.GetComposeTotalNumb(), 8);
}

TEST(ItemTime, WrappingSpansAndUse)
{
    CKVItemTime time;
    EXPECT_EQ(HexOf(time), Hex(Bytes().fill(0, 48).vec()));

    struct Use
    {
        int span, time, canUse;
    };
    for (const Use& u : {Use{100, 100, 1}, Use{100, 101, 0}, Use{100, -5, 1}, Use{INT_MIN, INT_MAX, 1},
                         Use{1, INT_MIN, 0}, Use{-1, INT_MAX, 1}})
    {
        time.SetSpaceTime(u.span);
        EXPECT_EQ(time.IsCanUse(u.time), u.canUse) << u.span << " " << u.time;
    }

    time.SetBeginTime(0x7FFFFFF0);
    time.SetEndTime(static_cast<int>(0x80000010u));
    EXPECT_EQ(time.GetSpaceTime(), 0x20);
    time.SetBeginTime64(INT64_MAX);
    time.SetEndTime64(INT64_MIN);
    EXPECT_EQ(time.GetSpaceTime64(), 1);
    CKVItemTime copy;
    copy = time;
    EXPECT_EQ(HexOf(copy), HexOf(time));
}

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

TEST(UserChaInfo, BoundedFileNamesAndWholeCopy)
{
    CUserChaInfo info;
    EXPECT_EQ(info.GetListIndex(), -1);
    EXPECT_EQ(info.m_nSlotNet, -1);
    EXPECT_EQ(info.m_dwIDGlobal, 0xFFFFFFFFu);
    EXPECT_STREQ(info.GetSaveFileNameA(), "");

    const std::string longName(600, 'a');
    info.SetSaveFileName(longName.c_str());
    EXPECT_EQ(std::string(info.GetSaveFileNameA()), longName.substr(0, 519));
    EXPECT_STREQ(info.GetSaveFriendListFileName(), "");  // the neighbour is untouched
    info.SetSaveFriendListFileName(std::string(600, 'b').c_str());
    EXPECT_EQ(std::string(info.GetSaveFriendListFileName()), std::string(519, 'b'));
    EXPECT_EQ(std::string(info.GetSaveFileNameA()), longName.substr(0, 519));
    EXPECT_EQ(info.m_wszName[0], 0);

    info.SetOnlineTime(42);
    info.SetNew(1);
    CUserChaInfo copy;
    copy = info;
    EXPECT_EQ(std::memcmp(&copy, &info, sizeof(info)), 0);
    copy.Clear();
    EXPECT_EQ(copy.GetOnlineTime(), 42);
    EXPECT_EQ(copy.IsNew(), 0);
    EXPECT_STREQ(copy.GetSaveFileNameA(), "");
}

TEST(QuestMembers, TypeBeginAndIdleDestroy)
{
    CKVQuest quest;
    EXPECT_EQ(quest.GetType(), 108);
    EXPECT_EQ(quest.OnBegin(), 1);
    quest.SetParent(4);
    quest.AddChild(9);
    quest.Destroy();  // does nothing: the object part keeps its links
    EXPECT_EQ(quest.GetParent(), 4);
    EXPECT_EQ(quest.ChildCount(), 1);
}
