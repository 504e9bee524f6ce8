#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "rules/records/FactionRecords.h"
#include "rules/records/TeamMng.h"
#include "testing/bytes.h"

namespace
{
using kvtest::Bytes;
using kvtest::Hex;
using kvtest::HexOf;

}  // namespace

TEST(TeamRecords, ConstructionBytes)
{
    STeamMemberInfo member;
    member.dwKey = 1;
    member.dwCRID = 2;
    member.dwGlobleID = 3;
    EXPECT_EQ(HexOf(member), Hex(Bytes().u32(1).u32(2).u32(3).vec()));
    member.Clear();
    EXPECT_EQ(HexOf(member), Hex(Bytes().i32(-1).i32(-1).i32(-1).vec()));

    STeamInfo info;
    EXPECT_EQ(HexOf(info), Hex(Bytes().i32(-1).i32(-1).i32(1).fill(0, 64).i32(0).vec()));
    info.nPrestige = 9;
    info.nSetting = 0;
    STeamInfo copy;
    copy = info;
    EXPECT_EQ(HexOf(copy), HexOf(info));
    info.Clear();
    EXPECT_EQ(HexOf(info), HexOf(STeamInfo()));

    // Update reset, row cleared, trailing int -1.
    SKVPlayerRewardTaskData task;
    const uint8_t* p = reinterpret_cast<const uint8_t*>(&task);
    EXPECT_EQ(Hex(p, 56), Hex(Bytes().i32(-1).i32(0).i32(0).i32(-1).fill(0, 24).i32(-1).fill(0, 12).vec()));
    Bytes row;
    row.i32(-1).i32(0).i32(0).f32(-1.0f).f32(-1.0f).i32(-1).i32(-1).i32(0).i32(-1).i32(-1);
    for (int k = 0; k < 4; ++k) row.i32(-1).i32(0).i32(0);
    row.f32(-1.0f).i32(-1).i32(-1).f32(-1.0f).i32(-1);
    for (int k = 27; k < 35; ++k) row.i32(-1);
    EXPECT_EQ(Hex(p + 56, 140), Hex(row.vec()));
    EXPECT_EQ(Hex(p + 196, 4), Hex(Bytes().i32(-1).vec()));
}

TEST(TeamRecords, SetNameCutsAtTheLengthOrTheBuffer)
{
    const std::u16string forty(40, u'x');
    struct Case
    {
        int length;
        size_t kept;
    };
    for (const Case& c : {Case{-1, 31}, Case{5, 5}, Case{0, 0}, Case{31, 31}, Case{32, 31}, Case{100, 31}})
    {
        STeamInfo info;
        info.SetName(forty.c_str(), c.length);
        EXPECT_EQ(std::u16string(info.GetName()), forty.substr(0, c.kept)) << c.length;
    }
    STeamInfo shortName;
    shortName.SetName(u"abc", 10);
    EXPECT_EQ(std::u16string(shortName.GetName()), u"abc");
}

TEST(TeamRecords, ChangePrestige)
{
    struct Case
    {
        int start, delta, result;
    };
    for (const Case& c : {Case{4, -10, 0}, Case{0, 0, 0}, Case{1, 0, 1}, Case{5, -4, 1}, Case{5, -5, 0},
                          Case{INT_MAX, 10, INT_MAX}, Case{INT_MIN, -10, 0}, Case{10, INT_MIN, 0}})
    {
        CTeam team;
        team.SetPrestige(c.start);
        team.ChangePrestige(c.delta);
        EXPECT_EQ(team.GetPrestige(), c.result) << c.start << " " << c.delta;
    }
}

TEST(TeamRecords, RewardTaskCreatedOnceAndTrailingIntKept)
{
    CTeam team;
    EXPECT_EQ(team.GetRewardTaskData(), nullptr);
    SKVPlayerRewardTaskData given;
    given.Update.nTaskID = 7;
    given.TableData.nExpPrize = 300;
    given.nTail = 55;
    team.SetRewardTaskData(given);
    SKVPlayerRewardTaskData* task = team.GetRewardTaskData();
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->Update.nTaskID, 7);
    EXPECT_EQ(task->TableData.nExpPrize, 300);
    EXPECT_EQ(task->nTail, -1);

    task->nTail = 3;
    given.Update.nTaskID = 8;
    team.SetRewardTaskData(given);
    EXPECT_EQ(team.GetRewardTaskData(), task);
    EXPECT_EQ(task->Update.nTaskID, 8);
    EXPECT_EQ(task->nTail, 3);

    team.ClearRewardTaskData();
    EXPECT_EQ(team.GetRewardTaskData(), nullptr);
}

TEST(TeamRecords, TeamManagerIsTheTeamList)
{
    const DWORD maxID = CTeamMng::GetMaxTeamID();
    CTeamMng mng;
    CTeam* team = new CTeam;  // owned by the manager
    mng.AddTail(team);
    EXPECT_EQ(&mng.GetTeamList(), static_cast<CDMList<CTeam*>*>(&mng));
    EXPECT_EQ(mng.GetTeamList().GetHead(), team);
    EXPECT_EQ(CTeamMng::GetMaxTeamID(), maxID);
}

TEST(FactionRecords, MemberLayoutNameAndJob)
{
    SFactionMember member;
    EXPECT_EQ(HexOf(member), Hex(Bytes().i32(-1).fill(0, 63).vec()));
    member.SetGlobleID(0x01020304);
    member.SetTrue(1);
    member.SetName(u"\u738b\u4e94");
    member.dwValue = 0xAABBCCDD;
    struct Case
    {
        int job, stored;
    };
    for (const Case& c : {Case{70000, 4464}, Case{65535, 65535}, Case{-1, 65535}, Case{3, 3}})
    {
        member.SetJob(c.job);
        EXPECT_EQ(member.GetJob(), c.stored) << c.job;
    }
    member.SetJob(0x1234);
    EXPECT_EQ(HexOf(member), Hex(Bytes()
                                     .u32(0x01020304)
                                     .u8(1)
                                     .u16(0x738b)
                                     .u16(0x4e94)
                                     .fill(0, 36)
                                     .u16(0x1234)
                                     .fill(0, 12)
                                     .u32(0xAABBCCDD)
                                     .fill(0, 4)
                                     .vec()));
    EXPECT_EQ(member.GetName(), u"\u738b\u4e94");

    // Twenty characters and more keep nineteen and the terminator.
    const std::u16string longName(25, u'n');
    member.SetName(longName.c_str());
    EXPECT_EQ(member.GetName(), longName.substr(0, 19));
    SFactionMember copy;
    copy = member;
    EXPECT_EQ(HexOf(copy), HexOf(member));
}

TEST(FactionRecords, ConstructionBytes)
{
    EXPECT_EQ(HexOf(SFactionHead()), Hex(Bytes().i32(-1).fill(0, 40).i32(-1).fill(0, 56).vec()));
    EXPECT_EQ(HexOf(SFactionNotice()), Hex(Bytes().fill(0, 40).i32(-1).fill(0, 48).vec()));
    EXPECT_EQ(HexOf(SFactionNoticeEx()), Hex(Bytes().fill(0, 52).i32(-1).fill(0, 48).vec()));
    EXPECT_EQ(HexOf(SFactionCreateNotify()), Hex(Bytes().fill(0, 80).i32(-1).i32(-1).i32(-1).i32(-1).vec()));
    EXPECT_EQ(HexOf(SFactionRightsNotice()), Hex(Bytes().fill(0, 100).vec()));

    // The fields the client fills, at their offsets.
    SFactionAppointOffcialRank rank{};
    rank.nRequesterGlobleID = 1;
    rank.nFactionID = 2;
    rank.nMemberGlobleID = 3;
    rank.wMemberJob = 4;
    rank.dwMemberValue = 5;
    rank.dwRankID = 6;
    rank.byKind = 2;
    EXPECT_EQ(HexOf(rank), Hex(Bytes().i32(1).i32(2).i32(3).u16(4).u32(5).u32(6).u8(2).vec()));
}

namespace
{
std::vector<uint8_t> FactionStore(auto& record)
{
    CBXMemoryFile file;
    EXPECT_EQ(file.Create(256, 256), S_OK);
    CBXArchive ar(&file, CBXArchive::store);
    record.Serialize(ar, 0);
    ar.Close();
    return {file.GetBuffer(), file.GetBuffer() + file.GetLength()};
}

void FactionLoad(auto& record, const kvtest::Bytes& bytes)
{
    CBXMemoryFile file;
    ASSERT_EQ(file.CreateOnExternBuffer(bytes.data(), static_cast<uint32_t>(bytes.size())), S_OK);
    CBXArchive ar(&file, CBXArchive::load);
    record.Serialize(ar, 0);
}

kvtest::Bytes& FactionName(kvtest::Bytes& bytes, const std::u16string& name, size_t units = 20)
{
    for (size_t i = 0; i < units; ++i) bytes.u16(i < name.size() ? name[i] : 0);
    return bytes;
}
}  // namespace

TEST(FactionRecords, MemberArchiveVersions)
{
    SFactionMember member;
    member.SetGlobleID(0x01020304);
    member.SetTrue(1);
    member.SetName(u"Kai");
    member.SetJob(7);
    member.dwValue = 0xA0B0C0D0;
    member.byMid[0] = 5;  // values A-C are not stored
    kvtest::Bytes want;
    want.u32(3).u32(0x01020304).u8(1);
    FactionName(want, u"Kai").u16(7).u32(0xA0B0C0D0);
    EXPECT_EQ(kvtest::Hex(FactionStore(member)), kvtest::Hex(want));
    ASSERT_EQ(want.size(), 55u);

    const struct
    {
        uint32_t version;
        int flag, job;
        uint32_t value;
    } cases[] = {{0, 9, 99, 0x99}, {1, 1, 99, 0x99}, {2, 1, 7, 0x99}, {3, 1, 7, 0xA0B0C0D0}};
    for (const auto& c : cases)
    {
        kvtest::Bytes bytes;
        bytes.u32(c.version).u32(42);
        if (c.version >= 1) bytes.u8(1);
        FactionName(bytes, u"Lu");
        if (c.version >= 2) bytes.u16(7);
        if (c.version >= 3) bytes.u32(0xA0B0C0D0);
        SFactionMember loaded;
        loaded.SetTrue(9);
        loaded.SetJob(99);
        loaded.dwValue = 0x99;
        FactionLoad(loaded, bytes);
        EXPECT_EQ(loaded.GetGlobleID(), 42) << c.version;
        EXPECT_EQ(loaded.GetName(), u"Lu") << c.version;
        EXPECT_EQ(loaded.IsTrue(), c.flag) << c.version;
        EXPECT_EQ(loaded.GetJob(), c.job) << c.version;
        EXPECT_EQ(DWORD{loaded.dwValue}, c.value) << c.version;
    }

    kvtest::Bytes full;
    full.u32(0).u32(1);
    FactionName(full, std::u16string(20, u'x'));
    SFactionMember unterminated;
    FactionLoad(unterminated, full);
    EXPECT_EQ(unterminated.GetName(), std::u16string(19, u'x')) << "terminated in its last unit";
}

TEST(FactionRecords, HeadArchiveAndRelease)
{
    SFactionHead head;
    head.nFactionID = 0x11;
    std::u16string name = u"Clan";
    std::copy(name.begin(), name.end(), head.wszFactionName);
    head.nSecondID = 0x22;
    head.wszSecondName[0] = u'S';
    head.n64Value = 0x0807060504030201;
    head.byTail[0] = 3;  // not stored
    kvtest::Bytes want;
    want.u32(1).u32(0x11).u32(0x22);
    FactionName(want, u"Clan");
    FactionName(want, u"S").u64(0x0807060504030201);
    EXPECT_EQ(kvtest::Hex(FactionStore(head)), kvtest::Hex(want));
    ASSERT_EQ(want.size(), 100u);

    SFactionHead loaded;
    FactionLoad(loaded, want);
    EXPECT_EQ(loaded.nFactionID, 0x11);
    EXPECT_EQ(loaded.wszFactionName[3], u'n');
    EXPECT_EQ(loaded.n64Value, 0x0807060504030201);

    loaded.Release();
    const SFactionHead fresh;
    EXPECT_EQ(kvtest::HexOf(loaded), kvtest::HexOf(fresh));
    EXPECT_EQ(static_cast<uint32_t>(fresh.nFactionID), 0xFFFFFFFFu);
}

TEST(FactionRecords, RightsAreMaskBits)
{
    const auto right = static_cast<FACTION_RIGHTS_TABALE>(4);
    EXPECT_EQ(IsHaveGivenFactionRight(0b0110, right), 4);
    EXPECT_EQ(IsHaveGivenFactionRight(0b1011, right), 0);
}
