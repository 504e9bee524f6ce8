#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "recording_host.h"
#include "rules/front/KVPaths.h"
#include "rules/front/person/PersonStack.h"
#include "rules/rooms/CityBattleMng.h"
#include "rules/services/UserLogon.h"
#include "testing/bytes.h"
#include "testing/rules/test_world.h"
#include "testing/temp_dir.h"
#include "testing/time_zone_guard.h"
#include "win32/clock.h"

namespace
{
// Sunday 2023-06-11 00:00 UTC and Tuesday 2023-06-13 20:00 UTC.
constexpr time_t kCitySunday = 1686441600;
constexpr time_t kCityTuesday8pm = 1686686400;
// Tuesday 20:00 as a minute of the week.
constexpr int kCityTuesdayMinute = 2 * 1440 + 20 * 60;

class CityBattleTest : public ::testing::Test
{
protected:
    CityBattleTest()
    {
        m_zoneGuard.Set("UTC");
        m_clock.SetTime(kCitySunday);
        std::string exec = m_dir.Path() + "/";
        KV_SetExecPath(exec.c_str());
        m_dir.WriteFile("KVData/.keep", "");
    }
    ~CityBattleTest() override { KV_SetExecPath(""); }

    void WriteConfig(const std::string& text, const char* name = "KVData/CityBattle.cfg")
    {
        m_dir.WriteFile(name, text);
    }
    std::string ReadFileText(const char* name) { return m_dir.ReadFile(name); }
    // A manager loaded from the text.
    void Load(CCityBattleMng& manager, const std::string& text)
    {
        WriteConfig(text);
        ASSERT_TRUE(manager.Load(nullptr));
    }
    CKVPlayer* Member(int net, int global, int faction, int country, CKVRoom* room = nullptr)
    {
        CKVPlayer* player = m_world.Player(net, global, room);
        player->SetIndex("player");  // an empty index string would count as a city NPC type
        player->SetInt(136, faction);
        player->SetInt(135, country);
        return player;
    }

    plat::TestClock m_clock;
    kvtest::TempDir m_dir;
    kvtest::TestWorld m_world;
    kvtest::RecordingHost m_host;
    kvtest::TimeZoneGuard m_zoneGuard;
};

const char* const kCityConfig =
    "[System]\r\nNewFile=0\r\n"
    "[Ward]\r\nFactionID=10\r\nCountry=1\r\nGlobalPlayerID=100\r\n"
    "[Challenger]\r\nCount=3\r\nMaxCount=5\r\nTokenDay=06\r\n"
    "[Challenger0]\r\nFactionID=20\r\nCountry=2\r\nGlobalPlayerID=200\r\n"
    "[Challenger1]\r\nFactionID=-1\r\nCountry=0\r\nGlobalPlayerID=300\r\n"
    "[Challenger2]\r\nFactionID=30\r\nCountry=0\r\nGlobalPlayerID=400\r\n"
    "[Time]\r\nCount=5\r\nTime0=4200-4260\r\nTime1=100-50\r\nTime2=60-120\r\nTime3=junk\r\nTime4=-5-10\r\n";

TEST(CityBattleInfo, IsAPackedRecordWithAnEmptyValue)
{
    static_assert(sizeof(SCityBattleInfo) == 8);
    const SCityBattleInfo empty;
    EXPECT_EQ(kvtest::HexOf(empty), "ff ff ff ff ff ff fe ff");
    SCityBattleInfo info;
    info.Set(7, 235, 1, 2);
    EXPECT_EQ(kvtest::HexOf(info), "07 00 00 00 eb 00 05 00");

    PopDuringCityBattleMng(0);
    EXPECT_EQ(FindDuringCityBattleInfo(235), nullptr);
    SCityBattleInfo other;
    other.Set(7, 236, 1, 2);
    PushDuringCityBattleMng(other);
    EXPECT_EQ(FindDuringCityBattleInfo(235), nullptr);
    PushDuringCityBattleMng(info);
    ASSERT_NE(FindDuringCityBattleInfo(235), nullptr);
    EXPECT_EQ(FindDuringCityBattleInfo(235)->nFactionID, 7);
    EXPECT_EQ(FindDuringCityBattleInfo(236), nullptr);
    PopDuringCityBattleMng(0);
    EXPECT_EQ(FindDuringCityBattleInfo(235), nullptr);
}

TEST_F(CityBattleTest, BadOrMissingFilesLoadTheDefaults)
{
    for (const std::string& text : {std::string(), std::string("[Ward]\r\nFactio"), std::string("\xFF\x00\x01[[[=", 7)})
    {
        CCityBattleMng manager;
        if (!text.empty()) WriteConfig(text);
        ASSERT_TRUE(manager.Load(nullptr));
        EXPECT_EQ(manager.GetWard().FactionID, -1);
        EXPECT_EQ(manager.GetChallenger().FactionID, -1);
        EXPECT_EQ(manager.GetChallengerCount(), 0u);
        EXPECT_EQ(manager.GetMaxChallengerCount(), 0xFFFFFFFFu);
        EXPECT_STREQ(manager.GetTokenDay(), "?");
        EXPECT_TRUE(manager.GetBattleTimes().empty());
        EXPECT_FALSE(manager.IsCanAddChallenger(0));
        int weeks = 0, start = 0, end = 0;
        EXPECT_FALSE(manager.GetBattleTime(0, weeks, start, end));
    }
}

TEST_F(CityBattleTest, LoadReadsWardQueueWindowsAndBackup)
{
    CCityBattleMng manager;
    Load(manager, kCityConfig);
    EXPECT_EQ(manager.GetWard().FactionID, 10);
    EXPECT_EQ(manager.GetWard().GlobalPlayerID, 100);
    ASSERT_EQ(manager.GetChallengerCount(), 2u);
    EXPECT_EQ(manager.GetChallengers()[1].FactionID, 30);
    EXPECT_EQ(manager.GetChallenger().FactionID, 20);
    EXPECT_EQ(manager.GetMaxChallengerCount(), 5u);
    ASSERT_EQ(manager.GetBattleTimes().size(), 2u);
    EXPECT_EQ(manager.GetBattleTimes()[0].nStart, 60);
    EXPECT_EQ(manager.GetBattleTimes()[1].nStart, 4200);
    EXPECT_EQ(manager.GetPanelVersion(), 2u);
    for (int day = 0; day < 7; ++day) EXPECT_EQ(manager.IsCanAddChallenger(day), day == 0 || day == 6) << day;

    // NewFile other than 0 (or missing) reads the backup when it exists.
    WriteConfig("[Ward]\r\nFactionID=77\r\n", "KVData/CityBattle.cfg.sav");
    WriteConfig("[Ward]\r\nFactionID=55\r\n");
    CCityBattleMng fromBackup;
    ASSERT_TRUE(fromBackup.Load(nullptr));
    EXPECT_EQ(fromBackup.GetWard().FactionID, 77);
    WriteConfig("[System]\r\nNewFile=0\r\n[Ward]\r\nFactionID=55\r\n");
    ASSERT_TRUE(fromBackup.Load(nullptr));
    EXPECT_EQ(fromBackup.GetWard().FactionID, 55);
}

TEST_F(CityBattleTest, SavesWriteOnlyTheirKeysAndTheBackup)
{
    CCityBattleMng manager;
    Load(manager,
         "[Ward]\r\nFactionID=10\r\nCountry=1\r\nGlobalPlayerID=100\r\n[Challenger]\r\nCount=1\r\nMaxCount=9\r\n"
         "[Challenger0]\r\nFactionID=20\r\nCountry=2\r\nGlobalPlayerID=200\r\n[System]\r\nNewFile=0\r\n");
    std::remove(m_dir.File("KVData/CityBattle.cfg").c_str());
    ASSERT_TRUE(manager.Save(nullptr));
    CCityBattleMng reread;
    ASSERT_TRUE(reread.Load(nullptr));
    EXPECT_EQ(reread.GetWard().FactionID, 10);
    EXPECT_EQ(reread.GetChallenger().FactionID, 20);
    const std::string saved = ReadFileText("KVData/CityBattle.cfg");
    EXPECT_EQ(saved.find("MaxCount"), std::string::npos);
    EXPECT_EQ(saved.find("TokenDay"), std::string::npos);
    EXPECT_EQ(saved.find("Time"), std::string::npos);
    EXPECT_EQ(ReadFileText("KVData/CityBattle.cfg.sav"), saved);

    std::remove(m_dir.File("KVData/CityBattle.cfg").c_str());
    manager.SaveBattle();
    const std::string battle = ReadFileText("KVData/CityBattle.cfg");
    EXPECT_NE(battle.find("NewFile=1"), std::string::npos);
    EXPECT_NE(battle.find("[Challenger0]"), std::string::npos);
    EXPECT_EQ(battle.find("[Challenger]"), std::string::npos);
    EXPECT_EQ(ReadFileText("KVData/CityBattle.cfg.sav"), battle);
}

TEST_F(CityBattleTest, RegistrationAnswers)
{
    CCityBattleMng manager;
    Load(manager, "[Challenger]\r\nMaxCount=2\r\n[Time]\r\nCount=1\r\nTime0=100-200\r\n");
    CKVPlayer* first = Member(1, 100, 10, 1);
    EXPECT_EQ(manager.AddChallenger(first), 2);  // no ward: becomes the ward
    EXPECT_EQ(manager.GetTrueFactionID(), 10);
    EXPECT_EQ(manager.AddChallenger(first), 1);
    EXPECT_EQ(manager.AddChallenger(Member(2, 100, 11, 1)), 1);  // the ward's registrant elsewhere
    EXPECT_EQ(manager.AddChallenger(Member(3, 300, 30, 2)), 3);
    EXPECT_EQ(manager.GetChallenger().FactionID, 30);
    EXPECT_EQ(manager.AddChallenger(Member(4, 400, 30, 2)), 1);  // same faction queued
    EXPECT_EQ(manager.AddChallenger(Member(5, 300, 50, 2)), 1);  // same registrant queued
    EXPECT_EQ(manager.AddChallenger(Member(6, 600, 60, 0)), 3);
    EXPECT_EQ(manager.AddChallenger(Member(7, 700, 70, 0)), 0);  // queue full

    CCityBattleMng noWindows;
    Load(noWindows, "[Ward]\r\nFactionID=10\r\n");
    EXPECT_EQ(noWindows.AddChallenger(Member(8, 800, 80, 0)), -1);
}

TEST_F(CityBattleTest, RelationsAndComingWindows)
{
    CCityBattleMng manager;
    Load(manager, "[Ward]\r\nFactionID=10\r\n[Time]\r\nCount=2\r\nTime0=1000-1100\r\nTime1=5000-5100\r\n");
    struct Case
    {
        int a, b;
        ENUM_RELATION relation;
    };
    const Case cases[] = {{0, 10, RELATION_FRIEND}, {10, 0, RELATION_FRIEND}, {10, 10, RELATION_FRIEND},
                          {10, 20, RELATION_ENEMY}, {20, 10, RELATION_ENEMY}, {20, 30, RELATION_FRIEND}};
    for (const Case& c : cases)
        EXPECT_EQ(manager.GetTowFactionRelationOnServer(c.a, c.b), c.relation) << c.a << "," << c.b;

    int weeks = -1, start = 0, end = 0;
    ASSERT_TRUE(manager.GetBattleTime(0, weeks, start, end));  // Sunday 00:00
    EXPECT_EQ(std::vector<int>({weeks, start, end}), (std::vector<int>{0, 1000, 1100}));
    ASSERT_TRUE(manager.GetBattleTime(2, weeks, start, end));
    EXPECT_EQ(std::vector<int>({weeks, start, end}), (std::vector<int>{1, 1000, 1100}));
    m_clock.SetTime(kCitySunday + 6 * 86400);  // Saturday, after the last window
    ASSERT_TRUE(manager.GetBattleTime(0, weeks, start, end));
    EXPECT_EQ(std::vector<int>({weeks, start, end}), (std::vector<int>{1, 1000, 1100}));
}

TEST_F(CityBattleTest, ABattleStartsWithAQueueAndEndsWithTheWindow)
{
    CKVRoom* city = m_world.Room(235);
    CKVPlayer* wardMember = Member(1, 100, 10, 1, city);
    CKVPlayer* challenger = Member(2, 200, 20, 2, city);
    m_host.answers[1047] = [](const std::vector<int>& words)
    {
        *kvtest::RecordingHost::Address<int32_t>(words, 2) = 1;
        *kvtest::RecordingHost::Address<float>(words, 4) = 10.0f + static_cast<float>(words[1]);
    };
    const std::string window = std::to_string(kCityTuesdayMinute) + "-" + std::to_string(kCityTuesdayMinute + 60);
    CCityBattleMng manager;
    Load(manager, "[Ward]\r\nFactionID=10\r\nCountry=1\r\n[Time]\r\nCount=1\r\nTime0=" + window + "\r\n");
    CCityBattleMng* previous = CCityBattleMng::SetNewCityBattleMng(&manager);

    // Inside the window with an empty queue: every pass tries again, nothing starts.
    m_clock.SetTime(kCityTuesday8pm);
    manager.OnLogic();
    manager.OnLogic();
    EXPECT_EQ(manager.GetState(), CITY_STATE_NONE);
    EXPECT_TRUE(m_host.allClientPacks.empty());

    Load(manager,
         "[Ward]\r\nFactionID=10\r\nCountry=1\r\n[Challenger]\r\nCount=1\r\n[Challenger0]\r\nFactionID=20\r\n"
         "Country=2\r\n[Time]\r\nCount=1\r\nTime0=" +
             window + "\r\n");
    manager.OnLogic();
    EXPECT_EQ(manager.GetState(), CITY_STATE_BATTLE);
    EXPECT_EQ(city->GetLockPKType(), 2);
    EXPECT_EQ(wardMember->GetInt(203), 0);
    // The three city points, then the revive points of both sides' players.
    EXPECT_EQ(m_host.Sent(1047).size(), 5u);
    EXPECT_EQ(manager.GetCityPoint(1).nFlag, 1);
    EXPECT_FLOAT_EQ(manager.GetCityPoint(1).fX, 11.0f);
    ASSERT_EQ(m_host.allClientPacks.size(), 1u);
    const auto& start = m_host.allClientPacks[0].bytes;
    ASSERT_EQ(start.size(), 18u);
    EXPECT_EQ(kvtest::Hex(start.data() + 2, 16), "c3 35 01 00 ff ff ff ff 0a 00 00 00 eb 00 03 00");

    // The challenger takes the flag, then the window closes.
    const CCityBattleMng::SCorpsInfo taker = manager.GetChallenger();
    manager.SetFlagAs(&taker);
    EXPECT_EQ(manager.GetWard().FactionID, 20);
    EXPECT_EQ(challenger->GetMainPraiseIndex(), 52);
    m_clock.SetTime(kCityTuesday8pm + 3600);
    manager.OnLogic();
    EXPECT_EQ(manager.GetState(), CITY_STATE_NONE);
    ASSERT_EQ(m_host.allClientPacks.size(), 2u);
    const auto& end = m_host.allClientPacks[1].bytes;
    EXPECT_EQ(kvtest::Hex(end.data() + 2, 16), "c3 35 02 00 01 00 ff ff 14 00 00 00 eb 00 04 00");
    EXPECT_EQ(manager.GetChallengerCount(), 0u);
    EXPECT_EQ(manager.GetChallenger().FactionID, -1);
    EXPECT_EQ(city->GetLockPKType(), ROOM_LOCK_PK_NONE);

    EXPECT_EQ(CCityBattleMng::SetNewCityBattleMng(previous), &manager);
}

TEST_F(CityBattleTest, PlayersOfNeitherSideAreWarnedAndSentHomeBeforeAWindow)
{
    struct Move
    {
        DWORD scene;
        float x, y;
    };
    static std::vector<Move> moves;
    moves.clear();
    const SUserLogonSteps saved = USER_Steps();
    USER_Steps().pfnRoomOfScene = [](DWORD) -> const char* { return "room"; };
    USER_Steps().pfnChangeRoom = [](CKVPlayer*, const char*, int, int, const int32_t* block, int, int,
                                    int scene) -> HRESULT
    {
        moves.push_back({static_cast<DWORD>(scene), std::bit_cast<float>(block[0]), std::bit_cast<float>(block[1])});
        return 0;
    };
    CKVRoom* city = m_world.Room(235);
    CKVPlayer* neutral = Member(1, 100, 99, 1, city);
    Member(2, 200, 10, 0, city);  // the ward's
    Member(3, 300, 20, 2, city);  // the head challenger's
    CKVPlayer* away = Member(4, 400, 99, 1, m_world.Room(19));
    CCityBattleMng manager;
    Load(manager,
         "[Ward]\r\nFactionID=10\r\nCountry=0\r\n[Challenger]\r\nCount=1\r\n[Challenger0]\r\nFactionID=20\r\n"
         "Country=2\r\n[Time]\r\nCount=1\r\nTime0=" +
             std::to_string(kCityTuesdayMinute) + "-" + std::to_string(kCityTuesdayMinute + 60) + "\r\n");
    const struct
    {
        int before;
        size_t rolls;  // to the neutral player
        bool readied;
        bool moved;
    } steps[] = {{31, 0, false, false}, {30, 2, true, false}, {25, 1, false, false},
                 {20, 2, true, false},  {15, 0, false, true}, {10, 1, false, false}};
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.before);
        m_host.clientPacks.clear();
        moves.clear();
        neutral->SetReadyChangeRoom(SPlayerReadyChangeRoom{});
        const time_t now = kCityTuesday8pm - step.before * 60;
        m_clock.SetTime(now);
        manager.OnLogic();
        size_t rolls = 0;
        for (const auto& pack : m_host.PacksOf(13372))
        {
            EXPECT_EQ(pack.netID, neutral->IDNet());
            ++rolls;
        }
        EXPECT_EQ(rolls, step.rolls);
        const SPlayerReadyChangeRoom* ready = neutral->GetReadyChangeRoom();
        ASSERT_NE(ready, nullptr);
        if (step.readied)
        {
            // The home point of kind 4 for country 1.
            EXPECT_EQ(ready->dwSceneID, 22u);
            EXPECT_EQ(ready->fX, 296.0f);
            EXPECT_EQ(ready->fY, 254.0f);
            EXPECT_EQ(ready->fZ, 3.0f);
            EXPECT_EQ(ready->nExpireTime, static_cast<int32_t>(now + 600));
        }
        else
            EXPECT_EQ(ready->dwSceneID, 0xFFFFFFFFu);
        ASSERT_EQ(moves.size(), step.moved ? 1u : 0u);
        if (step.moved)
        {
            EXPECT_EQ(moves[0].scene, 22u);
            EXPECT_EQ(moves[0].x, 296.0f);
            EXPECT_EQ(moves[0].y, 254.0f);
        }
    }
    EXPECT_EQ(away->GetReadyChangeRoom()->dwSceneID, 0xFFFFFFFFu);
    USER_Steps() = saved;
}

TEST_F(CityBattleTest, FlagBuildingFollowsTheCountryAndPraise)
{
    CKVRoom* city = m_world.Room(235);
    CKVPlayer* member = Member(1, 100, 10, 1, city);
    CKVPlayer* outsider = Member(2, 200, 99, 1, city);
    CCityBattleMng manager;
    Load(manager, "[Ward]\r\nFactionID=10\r\nCountry=1\r\n");
    const int countries[] = {0, 1, 2, 3, -1};
    const int states[] = {0, 2, 3, 1, 1};
    // The building command: scene, kind 0, the block {building, version, state, value, length}.
    std::vector<uint8_t> block;
    m_host.answers[1083] = [&block](const std::vector<int>& w)
    {
        const auto* at = kvtest::RecordingHost::Address<const uint8_t>(w, 2);
        block.assign(at, at + w[4]);
    };
    for (int i = 0; i < 5; ++i)
    {
        const CCityBattleMng::SCorpsInfo corps{100, 10, countries[i]};
        manager.SetFlagAs(&corps);
        const auto sent = m_host.SentWords(1083);
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.back()[0], 235);
        EXPECT_EQ(sent.back()[1], 0);
        ASSERT_EQ(block.size(), 15u);
        int32_t words[3] = {};
        std::memcpy(&words[0], block.data(), 4);
        std::memcpy(&words[1], block.data() + 5, 8);
        EXPECT_EQ(words[0], 4) << countries[i];
        EXPECT_EQ(words[1], states[i]) << countries[i];
        EXPECT_EQ(words[2], 1) << countries[i];
    }
    EXPECT_EQ(member->IsHavePraise(52), 1);
    EXPECT_EQ(member->GetMainPraiseIndex(), 52);
    EXPECT_EQ(outsider->IsHavePraise(52), 0);
    EXPECT_EQ(outsider->GetMainPraiseIndex(), -1);
}

TEST_F(CityBattleTest, PanelSendsItsDataOnlyToAnOlderVersion)
{
    CCityBattleMng manager;
    Load(manager,
         "[Ward]\r\nFactionID=10\r\n[Challenger]\r\nCount=2\r\n[Challenger0]\r\nFactionID=20\r\n"
         "[Challenger1]\r\nFactionID=30\r\n[Time]\r\nCount=1\r\nTime0=1-2\r\n");
    CKVPlayer* player = Member(1, 100, 10, 1);
    manager.OpenPanelForPlayer(player);
    manager.OpenPanelForPlayer(player);
    const auto packs = m_host.PacksOf(13763);
    std::vector<int> kinds;
    for (const auto& pack : packs) kinds.push_back(pack.p1);
    EXPECT_EQ(kinds, (std::vector<int>{6, 3, 4, 5, 6}));
    EXPECT_EQ(packs[2].p2, 2);  // the first challenger, then every other queued one
    EXPECT_EQ(kvtest::Hex(packs[2].body), "14 00 00 00 00 00 00 00 1e 00 00 00 00 00 00 00");
    EXPECT_EQ(kvtest::Hex(packs[3].body), "01 00 00 00 02 00 00 00");
}
}  // namespace
