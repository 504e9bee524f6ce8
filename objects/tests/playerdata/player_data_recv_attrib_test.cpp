#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "objects/net/SendObjInitData.h"
#include "objects/playerdata/PlayerData.h"
#include "testing/base/record_bytes.h"
#include "testing/bytes.h"

namespace
{
std::vector<std::string> g_attribNotices;

void RecordAttribNotice(int kind, int a, int b, int c, const char* text, const char16_t*, int)
{
    std::string line =
        std::to_string(kind) + " " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c);
    if (text)
    {
        uint32_t scene;
        std::memcpy(&scene, text, 4);
        line += " scene " + std::to_string(scene);
    }
    g_attribNotices.push_back(line);
}
}  // namespace

TEST(PlayerDataRecvAttrib, TheInitMessageCopiesItsValuesInOrder)
{
    // Every value of the record distinct: the integers 1 to 33 are 101 to 133.
    CPlayerDataInitData init;
    for (int i = 0; i < 4; ++i) init.m_dwValues[i] = 10u + static_cast<uint32_t>(i);
    init.m_qwValues[0] = 0x100000002ull;
    init.m_qwValues[1] = 0x300000004ull;
    for (int i = 0; i < 4; ++i) init.m_fValuesA[i] = 20.5f + static_cast<float>(i);
    init.m_nValuesA[0] = 30;
    init.m_nValuesA[1] = 31;
    for (int i = 0; i < 8; ++i) init.m_fValuesB[i] = 40.5f + static_cast<float>(i);
    for (int i = 0; i < 4; ++i) init.m_nValuesB[i] = 50 + i;
    for (int i = 0; i < 4; ++i) init.m_fValuesC[i] = 60.5f + static_cast<float>(i);
    for (int i = 0; i < 33; ++i) init.m_nValuesC[i] = 101 + i;
    init.m_dwValuesD[0] = 70;
    init.m_dwValuesD[1] = 71;
    init.m_dwValuesD[2] = 2;
    for (int i = 0; i < 3; ++i) init.m_fValuesD[i] = 80.5f + static_cast<float>(i);
    const std::vector<uint8_t> bytes = kvtest::SaveRecord(init);
    ASSERT_FALSE(bytes.empty());

    CPlayerData data;
    data.SetStrWash(-5);
    // A null body or one that does not load changes nothing.
    EXPECT_EQ(data.ReceiveInitPlayerDataMsg(nullptr, 10), E_FAIL);
    EXPECT_EQ(data.ReceiveInitPlayerDataMsg(bytes.data(), static_cast<int>(bytes.size()) - 3), E_FAIL);
    EXPECT_EQ(data.GetStrWash(), -5);
    EXPECT_EQ(data.GetEquip(), 1u);

    ASSERT_EQ(data.ReceiveInitPlayerDataMsg(bytes.data(), static_cast<int>(bytes.size())), S_OK);
    EXPECT_EQ(data.m_nOther[0], 10);
    EXPECT_EQ(data.m_nOtherZero[1], 13);
    EXPECT_EQ(data.GetExp(), 0x100000002ull);
    EXPECT_EQ(data.GetDebtExp(), 0x300000004ull);
    EXPECT_EQ(data.GetStamina(), 20.5f);
    EXPECT_EQ(data.GetHunger(), 23.5f);
    EXPECT_EQ(data.GetLuck0(), 31);
    EXPECT_EQ(data.GetPatk(), 40.5f);
    EXPECT_EQ(data.GetMdef0(), 47.5f);
    EXPECT_EQ(data.GetRateHit(), 50);
    EXPECT_EQ(data.GetRateDog0(), 53);
    EXPECT_EQ(data.GetAmag(), 60.5f);
    EXPECT_EQ(data.GetGbhCus0(), 63.5f);
    EXPECT_EQ(data.IsFightState(), 101);
    EXPECT_EQ(data.IsFightState0(), 102);
    EXPECT_EQ(data.GetIntensStn0(), 104);
    EXPECT_EQ(data.GetIntensFrz0(), 106);
    EXPECT_EQ(data.GetIntensPsn0(), 108);
    EXPECT_EQ(data.GetAntiStn(), 109);
    EXPECT_EQ(data.GetAntiPsn0(), 114);
    EXPECT_EQ(data.GetStr(), 115);
    EXPECT_EQ(data.GetCon0(), 122);
    EXPECT_EQ(data.GetStrWash(), 123);
    EXPECT_EQ(data.GetConWash(), 126);
    EXPECT_EQ(data.GetSex(), 127);
    EXPECT_EQ(data.GetRace(), 128);
    EXPECT_EQ(data.GetPro(), 129);
    EXPECT_EQ(data.GetKind(), 130);
    EXPECT_EQ(data.GetAttribPoint(), 131u);
    EXPECT_EQ(data.GetSkillPoint(), 132u);
    EXPECT_EQ(data.GetSkillPointWash(), 133u);
    EXPECT_EQ(data.GetMoney(), 70u);
    EXPECT_EQ(data.GetDepotMoney(), 71u);
    EXPECT_EQ(data.GetAttack(), 80.5f);
    EXPECT_EQ(data.GetPower(), 82.5f);
    EXPECT_EQ(data.GetEquip(), 2u);
}

TEST(PlayerDataRecvAttrib, TheRelivePointIsStoredOrAnnounced)
{
    CPlayerData data;
    g_attribNotices.clear();
    data.SetUICallBackFunc(RecordAttribNotice);
    data.SetRelevePtNew();
    const std::vector<uint8_t> point = kvtest::Bytes().u32(7).f32(12.5f).f32(30.0f).vec();

    EXPECT_EQ(data.ReceiveRelivePosition(1, 1, point.data(), 11), E_FAIL);  // short body
    EXPECT_EQ(data.IsRelivePtNew(), 1);
    EXPECT_EQ(data.ReceiveRelivePosition(1, 1, point.data(), 12), S_OK);
    EXPECT_EQ(data.IsRelivePtNew(), 0);
    EXPECT_EQ(data.GetReliveSceneID(), 7u);
    EXPECT_EQ(data.GetReliveMuPosX(), 12.5f);
    EXPECT_EQ(data.GetReliveMuPosY(), 30.0f);

    // Another kind: announced only when the point differs from the stored one.
    data.ReceiveRelivePosition(2, 1, point.data(), 12);
    const std::vector<uint8_t> other = kvtest::Bytes().u32(8).f32(12.5f).f32(30.0f).vec();
    data.ReceiveRelivePosition(2, 1, other.data(), 12);
    data.ReceiveRelivePosition(2, 0, nullptr, 0);
    data.ReceiveRelivePosition(2, 2, other.data(), 12);
    EXPECT_EQ(g_attribNotices, (std::vector<std::string>{"2 67 0 0 scene 8", "2 67 1 0"}));
    EXPECT_EQ(data.GetReliveSceneID(), 7u);
}
