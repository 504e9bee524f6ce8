#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "objects/net/SendObjInitData.h"
#include "objects/net/WireEncoding.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/record_bytes.h"
#include "testing/loopback_peer.h"

namespace
{
using kvtest::Bytes;
using kvtest::LoadRecord;
using kvtest::Saved;
using kvtest::SaveRecord;
using ::testing::HasSubstr;

Bytes& InitName(Bytes& b, uint8_t length, const std::u16string& units)
{
    b.u8(length);
    for (char16_t c : units) b.u16(c);
    return b;
}

// Facing 1.0, x 1, z 2, scene 7.
Bytes& ChaBytes(Bytes& b)
{
    return b.u8(0).u8(40).u16(20).u16(40).u32(7);
}

// Game side -1, destination (3, 4), scaling 1.5.
Bytes& DynamicBytes(Bytes& b)
{
    return ChaBytes(b).u8(0).u8(0xFF).u16(60).u16(80).f32(1.5f);
}

Bytes& MonsterBytes(Bytes& b, uint8_t v)
{
    DynamicBytes(b).u8(v).u8(2).u8(1).u8(0xFE).f32(1).f32(2).f32(3).f32(100).f32(50);
    if (v > 2) b.i32(3);
    for (uint64_t i = 0; i < 8; ++i) b.u64(((2 * i + 1) << 32) | (2 * i));
    b.f32(1.25f).f32(30).f32(20).u16(250);
    if (v > 3) b.u8(2).u8(1).u8(2).u32(500).u8(3).u8(4).u32(600);
    b.u32(88);
    if (v > 5) b.u32(99);
    return b;
}

void ExpectChaAndDynamic(const CDynamicInitDataBase& r)
{
    EXPECT_FLOAT_EQ(r.m_fDir, 40 * objwire::kTurnStep);
    EXPECT_FLOAT_EQ(r.m_fX, 1.0f);
    EXPECT_FLOAT_EQ(r.m_fZ, 2.0f);
    EXPECT_EQ(r.m_dwSceneID, 7u);
    EXPECT_EQ(r.m_nGameSide, -1);
    EXPECT_FLOAT_EQ(r.m_fDestX, 3.0f);
    EXPECT_FLOAT_EQ(r.m_fDestZ, 4.0f);
    EXPECT_FLOAT_EQ(r.m_fScaling, 1.5f);
}

class MonsterInitDataVersions : public ::testing::TestWithParam<int>
{
};

TEST_P(MonsterInitDataVersions, ReadsWhatItsVersionCarries)
{
    const uint8_t v = static_cast<uint8_t>(GetParam());
    Bytes body;
    const std::vector<uint8_t> bytes = Saved(MonsterBytes(body, v)).vec();
    CMonsterInitData r;
    ASSERT_EQ(LoadRecord(r, bytes), static_cast<int>(bytes.size()));
    ExpectChaAndDynamic(r);
    EXPECT_EQ(r.m_byMoveMode, 2);
    EXPECT_EQ(r.m_bRadarVip, 1);
    EXPECT_EQ(r.m_nRadarIconType, -2);
    EXPECT_FLOAT_EQ(r.m_fPedestal[2], 3.0f);
    EXPECT_FLOAT_EQ(r.m_fHP, 50.0f);
    EXPECT_EQ(r.m_nCountry, v > 2 ? 3 : 0);
    EXPECT_EQ(r.m_dwRulesValues[0], 0u);
    EXPECT_EQ(r.m_dwRulesValues[1], 1u);
    EXPECT_EQ(r.m_dwRulesValues[15], 15u);
    EXPECT_EQ(r.GetRulesQWord(7), (15ull << 32) | 14);
    EXPECT_FLOAT_EQ(r.m_fWeaponAttackRange, 2.5f);
    EXPECT_EQ(r.m_ScriptEffects[0].m_dwEffectID, v > 3 ? 500u : 0xFFFFFFFFu);
    EXPECT_EQ(r.m_ScriptEffects[1].m_byLevel, v > 3 ? 4 : 0);
    EXPECT_EQ(r.m_ScriptEffects[2].m_dwEffectID, 0xFFFFFFFFu);
    EXPECT_EQ(r.m_dwFollowCRID, 88u);
    EXPECT_EQ(r.m_dwFactionID, v > 5 ? 99u : 0xFFFFFFFFu);
    if (v == 6)
    {
        EXPECT_EQ(SaveRecord(r), bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(Versions, MonsterInitDataVersions, ::testing::Range(0, 7));

TEST(MonsterInitData, DefaultsAndAnOversizedEntryCount)
{
    CMonsterInitData r;
    EXPECT_EQ(r.m_dwSceneID, 0xFFFFFFFFu);
    EXPECT_EQ(r.m_dwFollowCRID, 0xFFFFFFFFu);
    EXPECT_EQ(r.m_dwFactionID, 0xFFFFFFFFu);
    EXPECT_EQ(r.m_ScriptEffects[7].m_dwEffectID, 0xFFFFFFFFu);
    // Only the slots in use travel, packed from the front.
    r.m_ScriptEffects[3] = {9, 8, 77};
    CMonsterInitData back;
    ASSERT_GT(LoadRecord(back, SaveRecord(r)), 0);
    EXPECT_EQ(back.m_ScriptEffects[0].m_dwEffectID, 77u);
    EXPECT_EQ(back.m_ScriptEffects[0].m_byKind, 9);
    EXPECT_EQ(back.m_ScriptEffects[1].m_dwEffectID, 0xFFFFFFFFu);

    // A count of 12 reads eight entries.
    Bytes b;
    DynamicBytes(b).u8(6).u8(0).u8(0).u8(0).fill(0, 20).i32(0).fill(0, 64).fill(0, 12).u16(0).u8(12);
    for (uint32_t i = 0; i < 8; ++i) b.u8(1).u8(1).u32(100 + i);
    b.u32(5).u32(6);
    CMonsterInitData capped;
    ASSERT_EQ(LoadRecord(capped, Saved(b).vec()), static_cast<int>(b.size() + 2));
    EXPECT_EQ(capped.m_ScriptEffects[7].m_dwEffectID, 107u);
    EXPECT_EQ(capped.m_dwFollowCRID, 5u);
    EXPECT_EQ(capped.m_dwFactionID, 6u);
}

class FuncNPCInitDataVersions : public ::testing::TestWithParam<int>
{
};

TEST_P(FuncNPCInitDataVersions, ReadsWhatItsVersionCarries)
{
    const uint8_t v = static_cast<uint8_t>(GetParam());
    Bytes b;
    DynamicBytes(b).u8(v).u8(1).u8(3).u8(1).u8(5).u8(6).u32(42);
    if (v > 2) b.u32(1234);
    if (v > 3) b.f32(10).f32(20).f32(5).f32(6);
    const std::vector<uint8_t> bytes = Saved(b).vec();
    CFuncNPCInitData r;
    ASSERT_EQ(LoadRecord(r, bytes), static_cast<int>(bytes.size()));
    ExpectChaAndDynamic(r);
    EXPECT_EQ(r.m_nRadarIconType, 3);
    EXPECT_EQ(r.m_ScriptEffects[0].m_dwEffectID, 42u);
    EXPECT_EQ(r.m_dwHirerCRID, v > 2 ? 1234u : 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(r.m_fMaxMana, v > 3 ? 20.0f : 0.0f);
    if (v == 4)
    {
        EXPECT_EQ(SaveRecord(r), bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(Versions, FuncNPCInitDataVersions, ::testing::Range(2, 5));

// Hand-made soldier bytes of one version; `dropped` adds table slots beyond the tables.
Bytes SoldierBytes(uint8_t v, bool dropped)
{
    Bytes b;
    MonsterBytes(b, 6).u8(v).u8(3).u8(4).u8(2).u8(30).u8(9).u8(1).u8(1);
    if (v < 4) b.i32(555);
    b.u32(12).f32(200).f32(80).u32(1234).u8(3).u8(4).u8(1).u8(2).u32(7001).f32(1.5f).u32(21).i32(2).u32(5).i32(1);
    if (v < 2)
    {
        b.u16(0x0021).u32(1000).u32(1005);
        b.u16(0x0100).u32(2008);
    }
    else
    {
        b.u8(dropped ? 3 : 2).u8(0).u32(1000).u8(5).u32(1005);
        if (dropped) b.u8(17).u32(1017);
        b.u8(dropped ? 2 : 1).u8(8).u32(2008);
        if (dropped) b.u8(9).u32(2009);
    }
    InitName(b, 3, u"Ann");
    InitName(b, 2, u"Tm");
    b.u8(1).u32(11).u32(12);
    if (v > 11) b.u32(13);
    if (v >= 1) b.u8(1).u16(300).u32(66);
    if (v > 2) b.u8(1);
    if (v > 4) b.u8(5);
    if (v > 5) b.u8(1);
    if (v > 6) InitName(b, 2, u"Al").u8(9);
    b.u32(77);
    if (v > 8) b.i32(211).u32(1);
    if (v > 9) b.u32(10);
    if (v > 10) b.i32(215);
    if (v >= 13) b.u32(13).i32(-13).i32(131);
    if (v >= 14) b.i32(14).i32(141);
    if (v >= 15) b.i32(15).i32(151);
    return b;
}

class SlodierInitDataVersions : public ::testing::TestWithParam<int>
{
};

TEST_P(SlodierInitDataVersions, ReadsWhatItsVersionCarries)
{
    const uint8_t v = static_cast<uint8_t>(GetParam());
    const std::vector<uint8_t> bytes = Saved(SoldierBytes(v, v >= 2)).vec();
    CSlodierInitData r;
    ASSERT_EQ(LoadRecord(r, bytes), static_cast<int>(bytes.size()));
    ExpectChaAndDynamic(r);
    EXPECT_EQ(r.m_dwFactionID, 99u);
    EXPECT_EQ(r.m_nProfession, 4);
    EXPECT_EQ(r.m_byLevel, 9);
    EXPECT_EQ(r.m_dwPortraitID, 12u);
    EXPECT_EQ(r.m_nCountryMemberLevel, 1);
    EXPECT_EQ(r.m_dwEquipLook[0], 1000u);
    EXPECT_EQ(r.m_dwEquipLook[5], 1005u);
    EXPECT_EQ(r.m_dwEquipLook[16], 0xFFFFFFFFu);
    EXPECT_EQ(r.m_dwRideEquipLook[8], 2008u);
    EXPECT_EQ(r.m_dwRideEquipLook[0], 0xFFFFFFFFu);
    EXPECT_EQ(std::u16string(r.m_wszPlayerName), u"Ann");
    EXPECT_EQ(std::u16string(r.m_wszTeamName), u"Tm");
    EXPECT_EQ(r.m_dwPraiseValue[1], 12u);
    EXPECT_EQ(r.m_dwPraiseValue[2], v > 11 ? 13u : 0xFFFFFFFFu);
    EXPECT_EQ(r.m_nDoActionIndex, v >= 1 ? 300 : -1);
    EXPECT_EQ(r.m_dwDoActionTargetCRID, v >= 1 ? 66u : 0xFFFFFFFFu);
    EXPECT_EQ(r.m_bApplyPlayerDoAction, v >= 1 ? 1 : 0);
    EXPECT_EQ(r.m_byRulesTimerFlag, v > 2 ? 1 : 0);
    EXPECT_EQ(r.m_byFightState, v > 4 ? 5 : 0);
    EXPECT_EQ(r.m_byMining, v > 5 ? 1 : 0);
    EXPECT_EQ(std::u16string(r.m_wszAliasName), v > 6 ? u"Al" : u"");
    EXPECT_EQ(r.m_dwFootballCRID, 77u);
    EXPECT_EQ(r.m_nSoldierValue211, v > 8 ? 211 : 0);
    EXPECT_EQ(r.m_dwPlayerValue10, v > 9 ? 10u : 0u);
    EXPECT_EQ(r.m_nSoldierValue215, v > 10 ? 215 : 0);
    EXPECT_EQ(r.m_nPlayerValue13[0], v >= 13 ? -13 : 0);
    EXPECT_EQ(r.m_nPlayerValue14[1], v >= 14 ? 141 : 0);
    EXPECT_EQ(r.m_nPlayerValue15[1], v >= 15 ? 151 : 0);
    if (v == 15)
    {
        EXPECT_EQ(SaveRecord(r), Saved(SoldierBytes(15, false)).vec());
    }
}

INSTANTIATE_TEST_SUITE_P(Versions, SlodierInitDataVersions, ::testing::Range(0, 16));

// The soldier bytes up to the player name (version 15, no dropped slots).
Bytes SoldierHead()
{
    Bytes b;
    MonsterBytes(b, 6).u8(15).u8(3).u8(4).u8(2).u8(30).u8(9).u8(1).u8(1);
    b.u32(12).f32(200).f32(80).u32(1234).u8(3).u8(4).u8(1).u8(2).u32(7001).f32(1.5f).u32(21).i32(2).u32(5).i32(1);
    return b.u8(0).u8(0);
}

TEST(SlodierInitData, OverLongNamesAreReportedAndClampedInStep)
{
    kvtest::ErrorLogCapture capture;
    // Read: a player name of 25 written as 19 units, a team name of 40 written as 31, a praise
    // name of 20 as 19, an alias of 200 as 19 (not reported).
    const std::u16string n19(19, u'a');
    const std::u16string n31(31, u'b');
    Bytes b = SoldierHead();
    InitName(b, 25, n19);
    InitName(b, 40, n31);
    InitName(b.u8(6), 20, n19);
    b.u8(0).u8(0).u8(0).u8(0);
    InitName(b, 200, n19).u8(4);
    b.u32(77).i32(0).u32(0).u32(0).i32(0).u32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(9);
    const std::vector<uint8_t> bytes = Saved(b).vec();
    CSlodierInitData r;
    ASSERT_EQ(LoadRecord(r, bytes), static_cast<int>(bytes.size()));
    EXPECT_EQ(std::u16string(r.m_wszPlayerName), n19);
    EXPECT_EQ(std::u16string(r.m_wszTeamName), n31);
    EXPECT_EQ(std::u16string(r.m_wcsPraiseName), n19);
    EXPECT_EQ(std::u16string(r.m_wszAliasName), n19);
    EXPECT_EQ(r.m_byAliasFlag, 4);
    EXPECT_EQ(r.m_dwFootballCRID, 77u);
    EXPECT_EQ(r.m_nPlayerValue15[1], 9);

    // Write: names that fill their members have no terminator inside them.
    CSlodierInitData full;
    std::fill(std::begin(full.m_wszPlayerName), std::end(full.m_wszPlayerName), u'x');
    std::fill(std::begin(full.m_wszTeamName), std::end(full.m_wszTeamName), u'y');
    full.m_byPraiseKind = 0;
    std::fill(std::begin(full.m_wcsPraiseName), std::end(full.m_wcsPraiseName), u'z');
    CSlodierInitData back;
    ASSERT_GT(LoadRecord(back, SaveRecord(full)), 0);
    EXPECT_EQ(std::u16string(back.m_wszPlayerName), std::u16string(19, u'x'));
    EXPECT_EQ(std::u16string(back.m_wszTeamName), std::u16string(31, u'y'));
    EXPECT_EQ(std::u16string(back.m_wcsPraiseName), std::u16string(19, u'z'));

    // Reading the saved record reports the three lengths again.
    const auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 9u);
    const char* expected[] = {
        "loading, length of m_wszPlayerName overflow (=25)", "loading, length of m_wszTeamName overflow (=40)",
        "loading, length of m_wcsPraiseName overflow (=20)", "Saving, length of m_wszPlayerName overflow (=20)",
        "Saving, length of m_wszTeamName overflow (=32)",    "Saving, length of m_wcsPraiseName overflow (=20)",
    };
    const char* lineNumbers[] = {"942", "957", "977", "684", "698", "717"};
    for (size_t i = 0; i < 6; ++i)
    {
        EXPECT_THAT(lines[i], HasSubstr(expected[i]));
        EXPECT_THAT(lines[i], HasSubstr("SendObjInitData"));
        EXPECT_THAT(lines[i], HasSubstr(lineNumbers[i]));
    }
}

TEST(ItemInitData, ItemAndBoxRecordsOverTheirVersions)
{
    kvtest::ErrorLogCapture capture;
    for (uint8_t v : {0, 1})
    {
        SCOPED_TRACE(static_cast<int>(v));
        Bytes b;
        ChaBytes(b).u8(v).u8(2).u32(66).u32(1000).i32(-3).u32(5);
        if (v >= 1) b.u32(6).f32(2.5f);
        InitName(b, 2, u"Bo");
        CItemObjInitData item;
        ASSERT_EQ(LoadRecord(item, Saved(b).vec()), static_cast<int>(b.size() + 2));
        EXPECT_EQ(item.m_bMoney, 1);
        EXPECT_EQ(item.m_nContain, -3);
        EXPECT_EQ(item.m_dwOwnerGlobalID, v >= 1 ? 6u : 0xFFFFFFFFu);
        EXPECT_EQ(std::u16string(item.m_wszName), u"Bo");
        if (v == 1)
        {
            b = Bytes();
            ChaBytes(b).u8(1).u8(1).u32(66).u32(1000).i32(-3).u32(5).u32(6).f32(2.5f);
            InitName(b, 2, u"Bo");
            EXPECT_EQ(SaveRecord(item), Saved(b).vec());
        }

        Bytes box;
        ChaBytes(box).u8(v).u8(0xFF);
        if (v != 0) box.u32(321);
        CItemBoxInitData boxRecord;
        ASSERT_EQ(LoadRecord(boxRecord, Saved(box).vec()), static_cast<int>(box.size() + 2));
        EXPECT_EQ(boxRecord.m_nBoxState, -1);
        EXPECT_EQ(boxRecord.m_dwNameTextID, v != 0 ? 321u : 0xFFFFFFFFu);
    }
    EXPECT_TRUE(capture.Lines().empty());

    // An over-long item name is clamped and reported like the soldier's, the reader in step.
    Bytes b;
    ChaBytes(b).u8(1).u8(0).u32(0).u32(0).i32(0).u32(0).u32(0).f32(0);
    InitName(b, 255, std::u16string(19, u'q'));
    CItemObjInitData item;
    ASSERT_EQ(LoadRecord(item, Saved(b).vec()), static_cast<int>(b.size() + 2));
    EXPECT_EQ(std::u16string(item.m_wszName), std::u16string(19, u'q'));
    std::fill(std::begin(item.m_wszName), std::end(item.m_wszName), u'r');
    CItemObjInitData back;
    ASSERT_GT(LoadRecord(back, SaveRecord(item)), 0);
    EXPECT_EQ(std::u16string(back.m_wszName), std::u16string(19, u'r'));
    const auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_THAT(lines[0], HasSubstr("CItemObjInitData::Serialize loading, length of m_wszName overflow (=255)"));
    EXPECT_THAT(lines[1], HasSubstr("CItemObjInitData::Serialize Saving, length of m_wszName overflow (=20)"));
}

TEST(PlayerDataInitData, SavesItsThreeHundredAndTwoBytes)
{
    CPlayerDataInitData r;
    const std::vector<uint8_t> bytes = SaveRecord(r);
    ASSERT_EQ(bytes.size(), 302u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 8), Bytes().u32(1000).u32(0xFFFFFFFF).vec());
    EXPECT_EQ(bytes[300], 46);  // the trailing length, 302
    EXPECT_EQ(bytes[301], 1);

    r.m_nValuesC[32] = -5;
    r.m_llValue = -2;
    r.m_qwValues[1] = 0x0102030405060708ull;
    CPlayerDataInitData back;
    ASSERT_EQ(LoadRecord(back, SaveRecord(r)), 302);
    EXPECT_EQ(back.m_nValuesC[32], -5);
    EXPECT_EQ(back.m_llValue, -2);
    EXPECT_EQ(back.m_qwValues[1], 0x0102030405060708ull);
}

TEST(InitData, EveryCutOfASoldierRecordIsRefused)
{
    kvtest::ErrorLogCapture capture;
    const std::vector<uint8_t> bytes = Saved(SoldierBytes(15, false)).vec();
    for (size_t n = 0; n < bytes.size(); ++n)
    {
        CSlodierInitData r;
        ASSERT_EQ(LoadRecord(r, std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(n))), -1) << n;
    }
}

// The test peer's soldier record reads whole and saves back to the same bytes.
TEST(InitData, ThePeersSoldierRecordReadsAndSavesBackTheSame)
{
    const std::vector<uint8_t> bytes = kvtest::PeerSoldierRecord();
    CSlodierInitData r;
    ASSERT_EQ(LoadRecord(r, bytes), static_cast<int>(bytes.size()));
    EXPECT_EQ(r.m_dwSceneID, 1u);
    EXPECT_EQ(r.m_nProfession, 0);
    EXPECT_EQ(r.m_byLevel, 10);
    EXPECT_EQ(r.m_byRideState, 0);
    EXPECT_EQ(r.m_byMoveMode, 1);
    // HP and mana 100 of 100: the maximums the unit shows add the head's to the soldier part's.
    EXPECT_FLOAT_EQ(r.m_fHP, 100.0f);
    EXPECT_FLOAT_EQ(r.m_fMaxHP0 + r.m_fMaxHP, 100.0f);
    EXPECT_FLOAT_EQ(r.m_fMana, 100.0f);
    EXPECT_FLOAT_EQ(r.m_fMaxMana0 + r.m_fMaxMana, 100.0f);
    EXPECT_EQ(std::u16string(r.m_wszPlayerName), u"Peer0");
    EXPECT_EQ(SaveRecord(r), bytes);
}

// The test peer's monster record reads whole, stands where the peer puts it in the camp opposed
// to the player's unit, and saves back to the same bytes.
TEST(InitData, ThePeersMonsterRecordReadsAndSavesBackTheSame)
{
    const std::vector<uint8_t> bytes = kvtest::PeerMonsterRecord(40.0f);
    CMonsterInitData r;
    ASSERT_EQ(LoadRecord(r, bytes), static_cast<int>(bytes.size()));
    EXPECT_EQ(r.m_dwSceneID, 1u);
    EXPECT_FLOAT_EQ(r.m_fX, kvtest::kPeerMonsterX);
    EXPECT_FLOAT_EQ(r.m_fDestX, kvtest::kPeerMonsterX);
    EXPECT_EQ(r.m_nGameSide, -1);
    EXPECT_FLOAT_EQ(r.m_fHP, 40.0f);
    EXPECT_EQ(SaveRecord(r), bytes);
    CSlodierInitData player;
    ASSERT_EQ(LoadRecord(player, kvtest::PeerSoldierRecord()), static_cast<int>(kvtest::PeerSoldierRecord().size()));
    EXPECT_EQ(player.m_nGameSide, 1);
}
}  // namespace
