#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

#include "base/records/TeamRecords.h"
#include "recording_host.h"
#include "rules/front/KVCore.h"
#include "rules/operators/HostMessages.h"
#include "rules/rooms/HonorMission.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"

namespace
{
class HonorMissionTest : public testing::Test
{
protected:
    HonorMissionTest()
    {
        CORE_Init();
        m_host.answers[KV_MSG_MAX_CHARACTER_ID] = [this](const std::vector<int>& w)
        { *kvtest::RecordingHost::Address<int>(w, 0) = m_nMaxNet; };
        m_host.answers[KV_MSG_ONLINE_BY_NET] = [this](const std::vector<int>& w)
        {
            auto it = m_Online.find(w[0]);
            if (it != m_Online.end()) *kvtest::RecordingHost::Address<SOnlineUserInfo*>(w, 1) = &it->second;
        };
    }

    // An online player with the honour value (no mission for a negative value).
    CKVPlayer* Ranked(int net, int global, int value, int country = 1)
    {
        CKVPlayer* player = m_world.Player(net, global);
        player->SetIDUser(static_cast<DWORD>(500 + net));
        player->SetInt(135, country);
        if (value >= 0) player->NewMission(CHonorMission::HONOR_MISSION_ID, value, 0, 0, 0);
        SOnlineUserInfo& user = m_Online[net];
        user.nGlobleID = global;
        user.nNetID = net;
        m_nMaxNet = std::max(m_nMaxNet, net);
        return player;
    }
    static void SetHonor(CKVPlayer* player, int value)
    {
        for (POSITION pos = player->GetHeadPosMission(0); pos;)
        {
            CKVAttributeMission& mission = player->GetNextMission(pos, 0);
            if (mission.GetID() == CHonorMission::HONOR_MISSION_ID) mission.SetValue(value);
        }
    }
    // The top table of the last 13809 sent to the net ID.
    std::vector<SMissionInfoForHornorReturn> LastTable(int net) const
    {
        std::vector<SMissionInfoForHornorReturn> out;
        for (const auto& pack : m_host.PacksOf(CHonorMission::PACK_HONOR_TOP))
        {
            if (pack.netID != net) continue;
            EXPECT_EQ(pack.p1, 10);
            EXPECT_EQ(pack.p2, 0xFFFF);
            EXPECT_EQ(pack.body.size(), 600u);
            out.assign(10, {});
            std::memcpy(out.data(), pack.body.data(), std::min<size_t>(600, pack.body.size()));
        }
        return out;
    }

    kvtest::TypeTablesGuard m_types;
    kvtest::RecordingHost m_host;
    kvtest::TestWorld m_world;
    std::map<int, SOnlineUserInfo> m_Online;
    int m_nMaxNet = -1;
    CHonorMission m_Honor;
};
}  // namespace

TEST_F(HonorMissionTest, RanksByValueThenGlobalIDAndSendsTheTopTen)
{
    ASSERT_EQ(CHonorMission::m_sHonorMission, &m_Honor);
    CKVPlayer* a = Ranked(1, 7, 50);
    CKVPlayer* b = Ranked(2, 3, 80);
    CKVPlayer* c = Ranked(3, 9, 50, 2);
    Ranked(4, 11, 10);
    for (CKVPlayer* p : {a, b, c}) EXPECT_FALSE(m_Honor.CheckHonorData(p));
    const std::vector<SMissionInfoForHornorReturn> list = m_Honor.GetHonorVC();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].uGlobID, 3);
    EXPECT_EQ(list[1].uGlobID, 9);
    EXPECT_EQ(list[2].uGlobID, 7);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(list[i].uNoID, i + 1);
    EXPECT_EQ(list[1].uNationalID, 2);
    EXPECT_EQ(list[1].uUserID, 503);
    // Every online player has the new table; slots 4-10 are empty with rank 0.
    for (int net = 1; net <= 4; ++net)
    {
        const auto table = LastTable(net);
        ASSERT_EQ(table.size(), 10u) << net;
        EXPECT_EQ(table[0].nHonorValue, 80);
        EXPECT_EQ(table[2].uGlobID, 7);
        EXPECT_EQ(table[3].uNoID, 0);
        EXPECT_EQ(table[3].uGlobID, -1);
        EXPECT_EQ(table[3].uUserID, -1);
        EXPECT_EQ(table[9].nHonorValue, 0);
    }
    // A value that falls to 0 removes the player; the rest are ranked again.
    SetHonor(b, 0);
    m_Honor.CheckHonorData(b);
    const auto table = LastTable(2);
    EXPECT_EQ(table[0].uGlobID, 9);
    EXPECT_EQ(table[0].uNoID, 1);
    EXPECT_EQ(table[2].uGlobID, -1);
    EXPECT_EQ(m_Honor.GetHonorVC().size(), 2u);
}

TEST_F(HonorMissionTest, APlayerWithoutTheMissionChangesNothing)
{
    CKVPlayer* none = Ranked(1, 5, -1);
    EXPECT_FALSE(m_Honor.CheckHonorData(none));
    EXPECT_FALSE(m_Honor.CheckHonorData(nullptr));
    EXPECT_TRUE(m_Honor.GetHonorVC().empty());
    EXPECT_TRUE(m_host.PacksOf(CHonorMission::PACK_HONOR_TOP).empty());
    // The table on request; nothing to net ID -1.
    m_Honor.SendHonorValue2PlayerByNetID(-1);
    EXPECT_TRUE(m_host.PacksOf(CHonorMission::PACK_HONOR_TOP).empty());
    m_Honor.SendHonorValue2PlayerByNetID(4);
    const auto table = LastTable(4);
    ASSERT_EQ(table.size(), 10u);
    EXPECT_EQ(table[0].uNoID, -1);  // cleared, never checked
}

TEST_F(HonorMissionTest, StoredTopTenSkipsUnknownAndWorthlessRecords)
{
    SMissionInfoForHornorReturn stored[10];
    for (int i = 0; i < 10; ++i)
    {
        stored[i].uNoID = i + 1;
        stored[i].uUserID = 600 + i;
        stored[i].uGlobID = 20 + i;
        stored[i].nHonorValue = 100 - i;
    }
    stored[1].uUserID = -1;
    stored[2].nHonorValue = 0;
    stored[3].uUserID = -2;  // not a user: kept as the table stores it
    stored[4].nHonorValue = -2;
    m_Honor.FillHonorMission(stored);
    const auto list = m_Honor.GetHonorVC();
    ASSERT_EQ(list.size(), 7u);
    EXPECT_EQ(list[0].uGlobID, 20);
    EXPECT_EQ(list[1].uGlobID, 23);
    // Skipped records still show in the table until the first check.
    EXPECT_EQ(m_Honor.GetTop()[1].uUserID, -1);
    EXPECT_EQ(m_Honor.GetTop()[1].uGlobID, 21);
    m_Honor.FillHonorMission(nullptr);
    EXPECT_EQ(m_Honor.GetHonorVC().size(), 7u);
    m_Honor.HonorClear();
    EXPECT_TRUE(m_Honor.GetHonorVC().empty());
    EXPECT_EQ(m_Honor.GetTop()[0].uNoID, -1);
    EXPECT_EQ(m_Honor.GetTop()[0].nHonorValue, 0);
}
