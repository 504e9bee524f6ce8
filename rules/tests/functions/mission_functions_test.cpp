// The mission look-ups and the value change of the rule functions.
#include "rules/functions/KVFunc_Mission.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "recording_host.h"
#include "rules/front/KVCore.h"
#include "testing/base/error_log_capture.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"
#include "win32/clock.h"

namespace
{
class MissionFunctionsTest : public testing::Test
{
protected:
    MissionFunctionsTest() { CORE_Init(); }

    kvtest::TypeTablesGuard m_types;
    kvtest::TestWorld m_world;
};

TEST_F(MissionFunctionsTest, LookupsAnswerForPlayersOnly)
{
    CKVPlayer& player = *m_world.Player(1, 101);
    CKVPerson* person = m_world.Person();
    player.NewMission(5, 50, 0, 0, 0);
    player.NewMission(0, 9, 0, 0, 0);
    player.NewMission(8, 80, 0, 0, 1);
    struct Have
    {
        int from, to, result;
    };
    for (const Have& h :
         {Have{5, 5, 1}, Have{8, 8, 1}, Have{0, 0, 0}, Have{6, 7, 0}, Have{6, 8, 1}, Have{100, 99, 0}, Have{-5, 4, 0}})
        EXPECT_EQ(IsHaveMission(&player, h.from, h.to), h.result) << h.from << ".." << h.to;
    EXPECT_EQ(IsHaveMission(&player, 5), 1);
    EXPECT_EQ(IsHaveMission(&player, 0), 0);
    EXPECT_EQ(IsHaveMission(person, 5), 0);
    EXPECT_EQ(IsHaveMission(nullptr, 5), 0);

    EXPECT_EQ(GetPersonMissionValue(&player, 5, 0), 50);
    EXPECT_EQ(GetPersonMissionValue(&player, 8, 1), 80);
    EXPECT_EQ(GetPersonMissionValue(&player, 8, 0), -1);
    EXPECT_EQ(GetPersonMissionValue(person, 5, 0), -1);

    EXPECT_EQ(EditMissionValue(&player, 5, -2, 77, 0), 1);
    EXPECT_EQ(player.GetMissionValue(5, 0), 50);
    EXPECT_EQ(player.GetMissionInfoID(5, 0), 77u);
    EXPECT_EQ(EditMissionValue(&player, 8, 3, -2, 0), 1);  // finished records stay
    EXPECT_EQ(player.GetMissionValue(8, 1), 80);
    EXPECT_EQ(EditMissionValue(person, 5, 1, 1, 0), -1);
}

// A player whose display values are set by the test.
class MissionValuesPlayer : public CKVPlayer
{
public:
    void GetMissionPlaceholderValue(int, int, int& n, int* values, int* done) override
    {
        n = count;
        for (int i = 0; i < 32; ++i)
        {
            values[i] = 100 + i;
            done[i] = i % 2;
        }
    }
    int count = 0;
};

class MissionPackTest : public MissionFunctionsTest
{
protected:
    MissionPackTest()
    {
        m_player = m_world.List(new MissionValuesPlayer);
        m_player->SetIDNet(31);
    }
    std::vector<std::vector<uint32_t>> Packs() const
    {
        std::vector<std::vector<uint32_t>> out;
        for (const auto& pack : m_host.PacksOf(13364))
        {
            std::vector<uint32_t> words(pack.body.size() / 4);
            std::memcpy(words.data(), pack.body.data(), words.size() * 4);
            out.push_back(words);
        }
        return out;
    }
    static DWORD Today()
    {
        SYSTEMTIME now = {};
        GetLocalTime(&now);
        return PackMissionDate(now.wYear, static_cast<BYTE>(now.wMonth), static_cast<BYTE>(now.wDay));
    }

    kvtest::RecordingHost m_host;
    MissionValuesPlayer* m_player = nullptr;
};

TEST_F(MissionPackTest, UpdatePackCarriesNineWordsAndTheDisplayValues)
{
    m_player->count = 3;
    EXPECT_EQ(AddMission(m_player, 40, 400, 401, 7, 1), 1);
    ASSERT_EQ(m_host.PacksOf(13364).size(), 1u);
    const auto pack = m_host.PacksOf(13364)[0];
    EXPECT_EQ(pack.netID, 31);
    EXPECT_EQ(pack.p1, 1);
    EXPECT_EQ(pack.p2, 0xFFFF);
    EXPECT_EQ(pack.p3, 0xFFFF);
    EXPECT_THAT(Packs()[0], testing::ElementsAre(0u, 40u, 400u, 401u, 0u, Today(), 0u, 3u, 0b010u, 100u, 101u, 102u));
    EXPECT_EQ(m_player->GetMissionValue(40, 0), 7);

    // n outside 0-16 goes as 0; 16 is sent whole; a quiet change has p2 0.
    struct Case
    {
        int n;
        size_t words;
    };
    for (const Case c : {Case{20, 9}, Case{-1, 9}, Case{16, 25}, Case{17, 9}, Case{0, 9}})
    {
        SCOPED_TRACE(c.n);
        m_host.clientPacks.clear();
        m_player->count = c.n;
        EXPECT_EQ(EditMissionValue(m_player, 40, 8, -2, 0), 1);
        ASSERT_EQ(Packs().size(), 1u);
        EXPECT_EQ(Packs()[0].size(), c.words);
        EXPECT_EQ(m_host.PacksOf(13364)[0].p2, 0);
    }
    // A mission never shown sends nothing.
    m_host.clientPacks.clear();
    EXPECT_EQ(AddMission(m_player, 41, -1, 0, 0, 1), 1);
    EXPECT_TRUE(Packs().empty());
    EXPECT_EQ(IsHaveMission(m_player, 41), 1);
}

TEST_F(MissionPackTest, AddDeleteAndCompleteAnnounceEachChange)
{
    EXPECT_EQ(AddMission(m_player, 50, 500, 0, 1, 1), 1);
    EXPECT_EQ(SetMissionUserDel(m_player, 50, 1), 1);
    m_host.clientPacks.clear();
    // Adding it again deletes the held record first.
    EXPECT_EQ(AddMission(m_player, 50, 500, 0, 2, 1), 1);
    auto packs = Packs();
    ASSERT_EQ(packs.size(), 2u);
    EXPECT_EQ(packs[0][0], 0x10001u);  // deleted, user-deletable
    EXPECT_EQ(packs[1][0], 0u);
    EXPECT_EQ(m_player->GetMissionList(0).GetCount(), 1);
    EXPECT_EQ(GetCurMissonValue(m_player, 50), 2);

    EXPECT_EQ(DelMission(m_player, 50, 1, 4, 0), -1);
    EXPECT_EQ(DelMission(m_player, 50, 1, 1, 1), 0);  // the new record is not user-deletable
    EXPECT_EQ(IsCanMissionUserDel(m_player, 50), 0);
    EXPECT_EQ(CompleteMission(m_player, 50, -2, 1), 1);
    EXPECT_EQ(IsMissionComplete(m_player, 50), 1);
    EXPECT_EQ(m_player->GetMissionList(0).GetCount(), 0);
    EXPECT_EQ(m_player->GetMissionList(1).GetCount(), 1);
    EXPECT_EQ(Packs().back()[6], Today());
    EXPECT_EQ(DelMission(m_player, 50, 1, 2, 0), -1);
    EXPECT_EQ(DelMission(m_player, 50, 1, 3, 0), 1);
    EXPECT_EQ(IsHaveMission(m_player, 50), 0);
    EXPECT_EQ(DelMission(m_player, 50, 1, 1, 0), -1);

    const int types[3] = {900, -1, 901};
    const int counts[3] = {2, 5, 0};
    EXPECT_EQ(AddMission(m_player, 60, 600, 0, 0, 0), 1);
    EXPECT_EQ(EditToItemMission(m_player, 60, types, counts, 3, 0), 1);
    EXPECT_EQ(m_player->GetMissionList(0).GetHead().GetItemNumber(900), 2);
    EXPECT_EQ(m_player->GetMissionList(0).GetHead().GetItemTypeNumber(), 1);
    EXPECT_EQ(GetMissionNumber(m_player), 1);
    EXPECT_EQ(AddMission(m_world.Person(), 60, 0, 0, 0, 0), -1);
}

TEST_F(MissionPackTest, PrizeListOnlyWhileViewingOrTalking)
{
    kvtest::ErrorLogCapture capture;
    m_player->SetIDGlobal(3031);
    EXPECT_EQ(GetPlayerMissionPrizeList(m_player, nullptr), -1);
    EXPECT_EQ(GetPlayerMissionPrizeList(nullptr, nullptr), -1);
    EXPECT_THAT(capture.Texts(),
                testing::ElementsAre("Error： 玩家(3031)试图在非察看或对话状态下查询可以领取的任务奖励",
                                     "Error： 玩家(-1)试图在非察看或对话状态下查询可以领取的任务奖励"));
    m_player->SetInt(98, 1);
    EXPECT_EQ(GetPlayerMissionPrizeList(m_player, nullptr), 1);
    EXPECT_EQ(m_player->GetInt(98), 6);

    EXPECT_EQ(OpenRewardMissionPanel(m_player, 1, 2, 3, 4, 5), 1);
    ASSERT_EQ(m_host.PacksOf(13545).size(), 1u);
    EXPECT_EQ(m_host.PacksOf(13545)[0].body.size(), 20u);
}
}  // namespace
