#include <gtest/gtest.h>

#include <string>

#include "objects/playerdata/PlayerData.h"
#include "testing/bytes.h"

namespace
{
kvtest::Bytes ReplyName(kvtest::Bytes b, const std::u16string& name, int claimed = -1)
{
    b.u32(static_cast<uint32_t>(claimed < 0 ? static_cast<int>(name.size() * 2) : claimed));
    for (char16_t c : name) b.u16(c);
    return b;
}
}  // namespace

TEST(PlayerDataRecvPlayer, SummaryValuesFollowTheirBitsWithinTheBody)
{
    CPlayerData data;
    EXPECT_EQ(data.ReceiveGetOtherPlayerData(61, 0, nullptr, 0), 1);

    // Bits 0 (name), 22 (portrait) and 29 (title index and 16 bytes).
    kvtest::Bytes b =
        ReplyName(kvtest::Bytes().u32(1u | (1u << 22) | (1u << 29)).u32(9).u32(0), u"ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    b.u32(77).u32(25);
    for (char16_t c : std::u16string(u"TitleXYZ")) b.u16(c);
    ASSERT_EQ(data.ReceiveGetOtherPlayerData(61, 0, b.data(), static_cast<int>(b.size())), 0);
    const SOtherPlayerInfo& info = data.GetOtherPlayerInfo();
    EXPECT_EQ(std::u16string(info.szName), u"ABCDEFGHIJKLMNOPQRS");
    EXPECT_EQ(info.dwPortraitID, 77u);
    EXPECT_EQ(info.dwMonickerIndex, 19u);
    EXPECT_EQ(std::u16string(info.szMonicker), u"TitleXYZ");

    // A name length past the body is not read; the values after it keep their defaults.
    const kvtest::Bytes bad = ReplyName(kvtest::Bytes().u32(1u | (1u << 22)).u32(9).u32(0), u"AB", 4000);
    ASSERT_EQ(data.ReceiveGetOtherPlayerData(61, 0, bad.data(), static_cast<int>(bad.size())), 0);
    EXPECT_EQ(data.GetOtherPlayerInfo().szName[0], 0);
    EXPECT_EQ(data.GetOtherPlayerInfo().dwPortraitID, 0xFFFFFFFFu);
}

TEST(PlayerDataRecvPlayer, TeammateDetailsOnlyForAHeldTeammate)
{
    CPlayerData data;
    SComradeInArmsInfoEx mate;
    mate.nInUse = 1;
    mate.nCRID = 5;
    mate.nGlobleID = 15;
    data.AddTeammate(&mate);
    const kvtest::Bytes other = kvtest::Bytes().u32(1u << 24).u32(6).u32(0).u32(40);
    ASSERT_EQ(data.ReceiveGetOtherPlayerData(62, 0, other.data(), static_cast<int>(other.size())), 0);
    EXPECT_EQ(data.GetComrade(0)->nLevel, -1);
    const kvtest::Bytes mine =
        kvtest::Bytes().u32((1u << 24) | (1u << 20)).u32(5).u32(0).f32(50).f32(80).f32(70).u32(40);
    ASSERT_EQ(data.ReceiveGetOtherPlayerData(62, 0, mine.data(), static_cast<int>(mine.size())), 0);
    EXPECT_EQ(data.GetComrade(0)->nLevel, 40);
    EXPECT_FLOAT_EQ(data.GetComrade(0)->fMaxHP, 80.0f);
    EXPECT_EQ(data.GetComrade(0)->nDetailReceived, 1);
    // Cut inside the HP values: what lies past the end is not read.
    ASSERT_EQ(data.ReceiveGetOtherPlayerData(62, 0, mine.data(), 18), 0);
    EXPECT_FLOAT_EQ(data.GetComrade(0)->fMaxHP, 80.0f);
}
