#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "base/records/CharacterRecords.h"
#include "base/records/TeamRecords.h"
#include "base/records/TravelRecords.h"
#include "base/scene/SceneAttrib.h"
#include "testing/base/serialize_adapter.h"
#include "testing/bytes.h"

using namespace std::string_literals;

namespace
{
template <class T>
std::vector<uint8_t> Image(const T& record)
{
    std::vector<uint8_t> bytes(sizeof(T));
    std::memcpy(bytes.data(), static_cast<const void*>(&record), sizeof(T));
    return bytes;
}

template <class T>
std::function<std::vector<uint8_t>()> Fresh()
{
    return [] { return Image(T()); };
}

kvtest::Bytes& Minus1(kvtest::Bytes& b, int n)
{
    for (int i = 0; i < n; ++i) b.i32(-1);
    return b;
}

kvtest::Bytes CoreDefaults()
{
    kvtest::Bytes b;
    b.u16(275).fill(0, 40).fill(0, 34).fill(0, 3).u8(0).u16(0xFFFF).u16(0).u8(0).u32(0).u32(0).i32(-1).i32(-1);
    return b.fill(0, 14).fill(0, 32).fill(0, 128);
}

kvtest::Bytes SoldierDefaults()
{
    kvtest::Bytes b;
    return b.i32(-1).i32(3).fill(0, 32);
}

kvtest::Bytes TeamDefaults()
{
    kvtest::Bytes b;
    b.i32(0);
    return Minus1(b, 16).i32(0);
}

struct ImageCase
{
    const char* name;
    std::function<std::vector<uint8_t>()> image;
    kvtest::Bytes expected;
};

std::vector<ImageCase> Cases()
{
    std::vector<ImageCase> cases;
    kvtest::Bytes b;
    cases.push_back({"SShortcutData", Fresh<SShortcutData>(), Minus1(b = {}, 7)});
    b = {};
    b.u8(0).u8(0).u16(0).fill(0, 4).u32(0).u16(0).u16(0).u16(0).u16(0).u16(2).u8(0);
    Minus1(b, 6).i32(0).fill(0, 31).u8(2).u32(0);
    cases.push_back({"SChaExtraInfo", Fresh<SChaExtraInfo>(), b});
    cases.push_back({"SEnterGameCoreInfo", Fresh<SEnterGameCoreInfo>(), CoreDefaults()});
    b = {};
    const kvtest::Bytes core = CoreDefaults();
    b.u16(286).raw(core.data(), core.size()).u8(0).u32(0).u32(0);
    cases.push_back({"SEnterGameExtraInfo", Fresh<SEnterGameExtraInfo>(), b});
    cases.push_back({"SSoldierMoveToOtherScene", Fresh<SSoldierMoveToOtherScene>(), SoldierDefaults()});
    cases.push_back({"SGoToSceneInAnotherTeamInfo", Fresh<SGoToSceneInAnotherTeamInfo>(), TeamDefaults()});
    b = {};
    const kvtest::Bytes soldier = SoldierDefaults(), team = TeamDefaults();
    b.u32(391).raw(core.data(), core.size()).raw(soldier.data(), soldier.size()).raw(team.data(), team.size());
    cases.push_back({"SGoToSceneInAnotherGameServerInfo", Fresh<SGoToSceneInAnotherGameServerInfo>(), b});
    b = {};
    b.fill(0, 16).i32(-1).i32(-1).fill(0, 12).fill(0, 40).i32(-1).fill(0, 24).i32(-1).i32(0).i32(0).i32(-1);
    cases.push_back({"SComradeInArmsInfo", Fresh<SComradeInArmsInfo>(), b});
    b = {};
    Minus1(b, 3).u8(0).u8(0).u8(255).fill(0, 40);
    cases.push_back({"SSToCFriendInfo", Fresh<SSToCFriendInfo>(), b});
    b = {};
    b.i32(-1).f32(0).f32(0).u32(0xFFFFFFFF).i32(0);
    cases.push_back({"SRadarVipInfo", Fresh<SRadarVipInfo>(), b});
    b = {};
    b.i32(1);
    Minus1(b, 3).u8(255).u8(255).u16(0xFFFF).fill(0, 40);
    cases.push_back({"SSTOCTeamMember", Fresh<SSTOCTeamMember>(), b});
    b = {};
    b.i32(-1).u32(0).u32(0);
    cases.push_back({"STeamMemberPos", Fresh<STeamMemberPos>(), b});
    b = {};
    Minus1(b, 2).fill(0, 40).fill(0, 64).u8(0).u8(0).u8(0);
    cases.push_back({"STOCTeamBaseInfo", Fresh<STOCTeamBaseInfo>(), b});
    b = {};
    Minus1(b, 3).u16(0).fill(0, 38);
    cases.push_back({"SActionSToCInfo", Fresh<SActionSToCInfo>(), b});
    b = {};
    Minus1(b, 6).u8(255).u8(255).u8(255).u16(0xFFFF).i32(-1).i32(-1).u8(1).i32(-1).i32(-1);
    cases.push_back({"SOnlineUserInfoBase", Fresh<SOnlineUserInfoBase>(), b});
    b = {};
    Minus1(b, 3).f32(-1.0f).f32(-1.0f).i32(-1).i32(0).i32(0);
    cases.push_back({"SGSSaveInfo", Fresh<SGSSaveInfo>(), b});
    b = {};
    b.i32(-1).i32(0).i32(0).i32(-1).i32(0);
    cases.push_back({"SceneLink", Fresh<SceneLink>(), b});
    cases.push_back({"SOnlineUserInfoUpdate", Fresh<SOnlineUserInfoUpdate>(), kvtest::Bytes().fill(0, 16)});
    cases.push_back({"STaskInfo", Fresh<STaskInfo>(), kvtest::Bytes().fill(0, 76)});
    cases.push_back({"SSplitPack", Fresh<SSplitPack>(), kvtest::Bytes().fill(0, 8)});
    return cases;
}

template <class T>
std::u16string Name(const T& record)
{
    char16_t name[21] = {};
    std::memcpy(name, reinterpret_cast<const uint8_t*>(&record) + offsetof(T, szName), 40);
    return name;
}
}  // namespace

TEST(CharacterRecords, ConstructedImagesMatchTheLayouts)
{
    for (const ImageCase& c : Cases())
    {
        EXPECT_EQ(kvtest::Hex(c.image()), kvtest::Hex(c.expected.vec())) << c.name;
    }
}

TEST(CharacterRecords, ClearAndResetRestoreTheDefaults)
{
    SShortcutData shortcut;
    shortcut.nLinkValue = 5;
    shortcut.Clear();
    EXPECT_EQ(Image(shortcut), Image(SShortcutData()));
    SSoldierMoveToOtherScene soldier;
    soldier.nValue4 = 9;
    soldier.byValue8[3] = 1;
    soldier.Reset();
    EXPECT_EQ(Image(soldier), Image(SSoldierMoveToOtherScene()));
    STOCTeamBaseInfo team;
    team.byMode = 3;
    team.szTeamName[0] = u'x';
    team.Clear();
    EXPECT_EQ(Image(team), Image(STOCTeamBaseInfo()));

    // CleanUp keeps the position.
    SRadarVipInfo radar;
    radar.nID = 4;
    radar.fX = 1.5f;
    radar.fY = 2.5f;
    radar.dwValue12 = 3;
    radar.nValue16 = 7;
    radar.CleanUp();
    EXPECT_EQ(kvtest::Hex(Image(radar)), kvtest::Hex(kvtest::Bytes().i32(-1).f32(1.5f).f32(2.5f).i32(-1).i32(0).vec()));
}

TEST(CharacterRecords, FlagOperations)
{
    const struct
    {
        uint32_t start;
        std::function<void(SChaExtraInfo&)> op;
        uint32_t result;
    } cases[] = {
        {0, [](SChaExtraInfo& r) { r.ModifyFlag(0x5, 0x4); }, 0x1},
        {0xF0, [](SChaExtraInfo& r) { r.ModifyFlag(0, 0x30); }, 0xC0},
        {0x1, [](SChaExtraInfo& r) { r.ModifyFlag(0x6, 0); }, 0x7},
        {0xFF, [](SChaExtraInfo& r) { r.SetFlag(0x8, 0); }, 0xF7},
        {0x0, [](SChaExtraInfo& r) { r.SetFlag(0x8, 1); }, 0x8},
    };
    for (const auto& c : cases)
    {
        SChaExtraInfo r;
        r.dwFlag = c.start;
        c.op(r);
        EXPECT_EQ(uint32_t{r.dwFlag}, c.result) << c.start;
    }
    SChaExtraInfo r;
    r.dwFlag = 0x10;
    EXPECT_TRUE(r.IsHaveFlag(0x11));
    EXPECT_FALSE(r.IsHaveFlag(0x01));
}

TEST(CharacterRecords, ShortcutValidityAndTeamSizes)
{
    const struct
    {
        int32_t panel, bar;
        int valid;
    } shortcuts[] = {{0, 7, 1}, {0, -1, 0}, {-1, 7, 0}, {3, 0, 1}};
    for (const auto& c : shortcuts)
    {
        SShortcutData s;
        s.nLinkPanel = c.panel;
        s.nBar = c.bar;
        EXPECT_EQ(s.IsValid(), c.valid) << c.panel << " " << c.bar;
    }

    // Counts outside 0 to 16 never give more bytes than the id array holds.
    const struct
    {
        int32_t count, size;
    } teams[] = {{3, 12}, {0, 0}, {16, 64}, {17, 64}, {-1, 0}, {0x7FFFFFFF, 64}};
    for (const auto& c : teams)
    {
        SGoToSceneInAnotherTeamInfo t;
        t.nMemberNum = c.count;
        EXPECT_EQ(t.GetSize(), c.size) << c.count;
    }
}

TEST(CharacterRecords, SetNameCopiesATerminatedName)
{
    const std::u16string longName(25, u'n');
    SSTOCTeamMember member;
    member.SetName(u"Lea");
    EXPECT_EQ(Name(member), u"Lea");
    member.SetName(nullptr);
    EXPECT_EQ(Name(member), u"Lea") << "null keeps the team member's name";
    member.SetName(longName.c_str());
    EXPECT_EQ(Name(member), std::u16string(19, u'n'));
    member.Clear();
    EXPECT_EQ(Name(member), u"");

    SSToCFriendInfo friendInfo;
    friendInfo.SetName(u"Bo");
    EXPECT_EQ(Name(friendInfo), u"Bo");
    friendInfo.SetName(nullptr);
    EXPECT_EQ(Name(friendInfo), u"") << "null empties the friend's name";

    SComradeInArmsInfo comrade;
    comrade.SetName(longName.c_str());
    EXPECT_EQ(Name(comrade), std::u16string(19, u'n'));
    comrade.SetName(nullptr);
    EXPECT_EQ(Name(comrade), u"");
    EXPECT_EQ(int32_t{comrade.nLevel}, -1) << "the name stays inside its 40 bytes";
}

TEST(CharacterRecords, RadarVipInfoSerializesItsFiveFields)
{
    CSerializeAdapter<SRadarVipInfo> radar;
    radar.value.nID = 12;
    radar.value.fX = 1.25f;
    radar.value.fY = -3.0f;
    radar.value.dwValue12 = 0x80000000u;
    radar.value.nValue16 = 5;
    const kvtest::Bytes expected = kvtest::Bytes().i32(12).f32(1.25f).f32(-3.0f).u32(0x80000000u).i32(5).u16(22);
    EXPECT_EQ(kvtest::Hex(SavedBytes(radar)), kvtest::Hex(expected.vec()));

    CSerializeAdapter<SRadarVipInfo> back;
    ASSERT_EQ(back.LoadFromBuffer(expected.data(), static_cast<unsigned>(expected.size())), 22);
    EXPECT_EQ(Image(back.value), Image(radar.value));
}

TEST(CharacterRecords, OnlineUserCopiesCarryTheName)
{
    SOnlineUserInfo user;
    user.nGlobleID = 42;
    user.strName = u"Kai"s;
    SOnlineUserInfo copy(user);
    SOnlineUserInfo assigned;
    assigned = user;
    for (const SOnlineUserInfo* p : {&copy, &assigned})
    {
        EXPECT_EQ(int32_t{p->nGlobleID}, 42);
        EXPECT_EQ(std::u16string(p->strName.c_str()), u"Kai");
    }
}

// Each named field of the base character record lands at its offset, little-endian, and
// reads back; nothing else of the record changes.
TEST(CharacterRecords, BaseCharacterFieldsSitAtTheirOffsets)
{
    const struct
    {
        const char* name;
        std::function<void(SBaseCharacterInfo&)> set;
        size_t offset;
        std::vector<uint8_t> bytes;
        std::function<bool(const SBaseCharacterInfo&)> check;
    } cases[] = {
        {"password",
         [](SBaseCharacterInfo& r) { r.SetPassword("pw"); },
         42,
         {'p', 'w'},
         [](const SBaseCharacterInfo& r) { return std::string(r.Password()) == "pw"; }},
        {"hasPassword",
         [](SBaseCharacterInfo& r) { r.SetHasPassword(1); },
         76,
         {1},
         [](const SBaseCharacterInfo& r) { return r.HasPassword() == 1; }},
        {"bodyKind",
         [](SBaseCharacterInfo& r) { r.SetBodyKind(1); },
         84,
         {1},
         [](const SBaseCharacterInfo& r) { return r.BodyKind() == 1; }},
        {"look1",
         [](SBaseCharacterInfo& r) { r.SetLook1(7); },
         147,
         {7},
         [](const SBaseCharacterInfo& r) { return r.Look1() == 7; }},
        {"look2",
         [](SBaseCharacterInfo& r) { r.SetLook2(8); },
         148,
         {8},
         [](const SBaseCharacterInfo& r) { return r.Look2() == 8; }},
        {"value149",
         [](SBaseCharacterInfo& r) { r.SetValue149(0xFFFF); },
         149,
         {0xFF, 0xFF},
         [](const SBaseCharacterInfo& r) { return r.Value149() == 0xFFFF; }},
        {"bonus3",
         [](SBaseCharacterInfo& r) { r.SetBonus(3, 5); },
         154,
         {5},
         [](const SBaseCharacterInfo& r) { return r.Bonus(3) == 5 && r.Bonus(4) == 0; }},
        {"flags",
         [](SBaseCharacterInfo& r) { r.SetFlags(0x01020304); },
         155,
         {4, 3, 2, 1},
         [](const SBaseCharacterInfo& r) { return r.Flags() == 0x01020304u; }},
        {"attr4",
         [](SBaseCharacterInfo& r) { r.SetAttr(3, 0x1234); },
         165,
         {0x34, 0x12},
         [](const SBaseCharacterInfo& r) { return r.Attr(3) == 0x1234 && r.Attr(0) == 0; }},
        {"value169",
         [](SBaseCharacterInfo& r) { r.SetValue169(12); },
         169,
         {12},
         [](const SBaseCharacterInfo& r) { return r.Value169() == 12; }},
        {"equipment5",
         [](SBaseCharacterInfo& r) { r.SetEquipment(5, 0xAABBCCDD); },
         190,
         {0xDD, 0xCC, 0xBB, 0xAA},
         [](const SBaseCharacterInfo& r) { return r.Equipment(5) == 0xAABBCCDDu && r.Equipment(6) == 0xFFFFFFFFu; }},
        {"value194",
         [](SBaseCharacterInfo& r) { r.SetValue194(1.0f); },
         194,
         {0, 0, 0x80, 0x3F},
         [](const SBaseCharacterInfo& r) { return r.Value194() == 1.0f; }},
        {"group",
         [](SBaseCharacterInfo& r) { r.SetGroup(0xFFFFFFFF); },
         206,
         {0xFF, 0xFF, 0xFF, 0xFF},
         [](const SBaseCharacterInfo& r) { return r.Group() == 0xFFFFFFFFu; }},
        {"extraText",
         [](SBaseCharacterInfo& r) { r.SetExtraText(u"abcdefghij"); },
         210,
         {'a', 0, 'b', 0, 'c', 0, 'd', 0, 'e', 0, 'f', 0, 'g', 0, 'h', 0, 0, 0},
         [](const SBaseCharacterInfo& r)
         {
             char16_t out[9];
             r.GetExtraText(out);
             return std::u16string(out) == u"abcdefgh";
         }},
        {"extraByte",
         [](SBaseCharacterInfo& r) { r.SetExtraByte(9); },
         228,
         {9},
         [](const SBaseCharacterInfo& r) { return r.ExtraByte() == 9; }},
        {"extraKind",
         [](SBaseCharacterInfo& r) { r.SetExtraKind(2); },
         229,
         {2},
         [](const SBaseCharacterInfo& r) { return r.ExtraKind() == 2; }},
    };
    for (const auto& c : cases)
    {
        SBaseCharacterInfo record;
        std::vector<uint8_t> expected = Image(SBaseCharacterInfo());
        std::copy(c.bytes.begin(), c.bytes.end(), expected.begin() + std::ptrdiff_t(c.offset));
        c.set(record);
        EXPECT_EQ(kvtest::Hex(Image(record)), kvtest::Hex(expected)) << c.name;
        EXPECT_TRUE(c.check(record)) << c.name;
    }
}

// A long password keeps 31 bytes and its zero; wiping clears it and its flag.
TEST(CharacterRecords, PasswordIsBoundedAndWiped)
{
    SBaseCharacterInfo record;
    record.SetPassword(std::string(40, 'x').c_str());
    record.SetHasPassword(1);
    EXPECT_EQ(std::string(record.Password()), std::string(31, 'x'));
    record.WipePassword();
    EXPECT_EQ(Image(record), Image(SBaseCharacterInfo()));
}
