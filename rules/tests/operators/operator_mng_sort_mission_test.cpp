#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "base/records/TeamRecords.h"
#include "quillet/ResBuilder.h"
#include "quillet/TextRes.h"
#include "rules/chat/KVChatCtrl.h"
#include "rules/data/TableRowLookups.h"
#include "rules/data/schemas/TaskTables.h"
#include "rules/database/SortMissionDBMng.h"
#include "rules/operators/DoSendSortMissionPraiseMsg.h"
#include "rules/records/CommandToGSInfoBody.h"
#include "rules/records/TeamMng.h"
#include "testing/base/table_load.h"
#include "testing/temp_dir.h"
#include "trade_world.h"
#include "win32/clock.h"

namespace
{
constexpr int kSortMonster = 555;

// Cells: 0 ID, 2 name text, 4-5 levels, 6 time, 8 monster, 9-14 prize factors, 15 last rank.
std::string SortRow(int id, int highest, int time, int lastRank)
{
    return kvtest::TableRow(16, {{0, std::to_string(id)},
                                 {2, "900"},
                                 {4, "10"},
                                 {5, std::to_string(highest)},
                                 {6, std::to_string(time)},
                                 {8, std::to_string(kSortMonster)},
                                 {9, "2"},
                                 {10, "3"},
                                 {11, "0.5"},
                                 {12, "2"},
                                 {13, "1"},
                                 {14, "1"},
                                 {15, std::to_string(lastRank)}});
}

std::string PrizeRow(int rank, const char* money, const char* exp, const char* prestige)
{
    return kvtest::TableRow(7, {{0, std::to_string(rank)}, {1, money}, {2, exp}, {3, prestige}});
}

class SortMissionTest : public testing::Test
{
protected:
    SortMissionTest()
        : rows(g_SortTaskTable, SortRow(11001, 50, 30, 0) + SortRow(12002, 50, 2, 5)),
          prizes(g_SortTaskPrizeTable,
                 PrizeRow(0, "100", "10", "40") + PrizeRow(1, "0", "10", "40") + PrizeRow(10, "100", "10", "40"))
    {
        if (const char* zone = std::getenv("TZ")) m_savedZone = zone;
        setenv("TZ", "UTC", 1);
        tzset();
        gFormulaParaSet.g_CustomVersion = 9;
        monster = w.world.Person(w.room, kSortMonster);
        w.a->SetInt(3, 20);
        w.a->SetName(u"Ann");
        std::string error;
        EXPECT_TRUE(quillet::WriteRes(m_dir.File("texts.bin").c_str(),
                                      {{900, u"Hunt"},
                                       {26431, u"soon &001 h"},
                                       {26432, u"gone &001"},
                                       {26433, u"&001 won &002 at &003 (&004-&005) &006"},
                                       {26434, u"global &002 &003 &004-&005"},
                                       {26435, u"week &002 &003 &004-&005"},
                                       {18563, u"mid"}},
                                      error))
            << error;
        EXPECT_GT(Quillet_LoadRes(m_dir.File("texts.bin").c_str()), 0);
        w.host.answers[1058] = [this](const std::vector<int>& words)
        {
            CKVPlayer* player = CKVOperatorMng::GetPlayerByGlobalID(words[0]);
            if (!player) return;
            SOnlineUserInfo& info = m_online[words[0]];
            info.nGlobleID = player->IDGlobal();
            info.nNetID = player->IDNet();
            info.strName = player->GetName();
            *kvtest::RecordingHost::Address<SOnlineUserInfo*>(words, 1) = &info;
        };
        w.host.answers[1031] = [this](const std::vector<int>& words)
        {
            const auto* record = kvtest::RecordingHost::Address<SCommandToGSInfo>(words, 0);
            m_toServers.push_back({record->Body.byUserBuf, record->Body.byUserBuf + record->Body.GetUserBufLen()});
            const auto command = record->Body.nCommandID;
            m_toServerCommands.push_back(command);
        };
        w.host.answers[1080] = [this](const std::vector<int>& words)
        {
            const char16_t* text = kvtest::RecordingHost::Address<const char16_t>(words, 2);
            m_left.emplace_back(text, text + words[4] / 2);
        };
    }
    ~SortMissionTest() override
    {
        Quillet_UnloadRes();
        if (m_savedZone.empty())
            unsetenv("TZ");
        else
            setenv("TZ", m_savedZone.c_str(), 1);
        tzset();
    }

    int Send(CKVPlayer* from, WORD id, WORD p1, WORD p2, std::vector<uint32_t> body)
    {
        std::vector<uint8_t> pack(10 + 4 * body.size());
        const WORD header[5] = {static_cast<WORD>(pack.size()), id, p1, p2, 0};
        std::memcpy(pack.data(), header, sizeof(header));
        if (!body.empty()) std::memcpy(pack.data() + 10, body.data(), 4 * body.size());
        return w.mng.ExplainClientMsg(pack.data(), static_cast<int>(pack.size()), from);
    }
    SSTOCSortTaskUpdate Held(CKVPlayer* player)
    {
        const SKVPlayerSortTaskData* data = player->GetNowSortTask();
        return data ? data->Update : SSTOCSortTaskUpdate();
    }
    void Kill(CKVPlayer* killer)
    {
        int err = 0;
        EXPECT_EQ(w.mng.DoChangeSortMissionByKillNPC(killer, monster, err), 1);
    }
    // The UTF-16 text of a 13372 note (count with terminator, then the text).
    static std::u16string NoteText(const kvtest::RecordingHost::ClientPack& pack)
    {
        uint32_t units = 0;
        std::memcpy(&units, pack.body.data(), 4);
        std::u16string text(units - 1, u'\0');
        std::memcpy(text.data(), pack.body.data() + 4, text.size() * 2);
        return text;
    }
    bool LogHas(const char* fragment)
    {
        for (const std::string& line : w.NewLogTexts())
            if (line.find(fragment) != std::string::npos) return true;
        return false;
    }

    kvtest::TradeWorld w;
    kvtest::TempDir m_dir;
    kvtest::ScopedTableLoad<CSortTaskTable> rows;
    kvtest::ScopedTableLoad<CSortTaskPrizeTable> prizes;
    CKVPerson* monster = nullptr;
    std::map<int, SOnlineUserInfo> m_online;
    std::vector<std::vector<uint8_t>> m_toServers;
    std::vector<int> m_toServerCommands;
    std::vector<std::u16string> m_left;
    std::string m_savedZone;
};

TEST_F(SortMissionTest, TakingAnswersItsCodes)
{
    struct Case
    {
        int version;
        uint32_t mission;
        int level;
        bool holding;
        int attr210;
        int err;  // -1: taken
    };
    const Case cases[] = {
        {2, 11001, 20, false, 0, 0},  {9, 99999, 20, false, 0, 2}, {9, 11001, 9, false, 0, 4},
        {9, 11001, 51, false, 0, 4},  {9, 11001, 20, true, 0, 3},  {9, 11001, 20, false, 2, 1},
        {9, 11001, 50, false, 0, -1},
    };
    for (const Case& c : cases)
    {
        gFormulaParaSet.g_CustomVersion = c.version;
        w.a->GetSortMissionList().clear();
        w.a->SetInt(3, c.level);
        w.a->SetInt(210, 0);
        if (c.holding)
        {
            ASSERT_EQ(Send(w.a, 4365, 0, 0, {12002}), 1);
        }
        w.a->SetInt(210, c.attr210);
        w.a->SetInt(209, 3);
        w.host.clientPacks.clear();
        EXPECT_EQ(Send(w.a, 4365, 0, 0, {c.mission}), 1);
        const auto taken = w.Packs(13565, w.a);
        ASSERT_EQ(taken.size(), 1u) << c.err;
        if (c.err < 0)
        {
            EXPECT_EQ(taken[0].p1, 1);
            const SSTOCSortTaskUpdate u = Held(w.a);
            EXPECT_EQ(u.nTaskID, 11001);
            EXPECT_EQ(u.nValue2, -1);
            EXPECT_EQ(u.nValue4, 0);
            const auto state = w.Packs(13569, w.a);
            ASSERT_EQ(state.size(), 1u);
            EXPECT_EQ(state[0].p1, 1);
            EXPECT_EQ(state[0].p2, 4);
            EXPECT_EQ(state[0].body.size(), 28u);
        }
        else
        {
            EXPECT_EQ(taken[0].p1, 0) << c.err;
            EXPECT_EQ(taken[0].p2, c.err) << c.version << " " << c.level;
            EXPECT_EQ(taken[0].p3, c.version < 3 ? 30 : 1);  // the values untouched below version 3
            EXPECT_EQ(Held(w.a).nTaskID, c.holding ? 12002 : -1);
        }
    }
}

TEST_F(SortMissionTest, KillsStartTheClockAndTimeEndsTheMission)
{
    ASSERT_EQ(Send(w.a, 4365, 0, 0, {11001}), 1);
    CKVPerson* other = w.world.Person(w.room, kSortMonster + 1);
    int err = 0;
    EXPECT_EQ(w.mng.DoChangeSortMissionByKillNPC(w.a, other, err), 1);
    EXPECT_EQ(Held(w.a).nValue3, 0);
    // No time counts before the first kill.
    EXPECT_EQ(w.mng.DoChangeSortMissionByTime(w.a, err), 1);
    EXPECT_EQ(Held(w.a).nValue2, -1);
    w.host.clientPacks.clear();
    Kill(w.a);
    Kill(w.a);
    EXPECT_EQ(Held(w.a).nValue3, 2);
    EXPECT_EQ(Held(w.a).nValue4, 1);
    EXPECT_EQ(Held(w.a).nValue2, 31);
    const auto kills = w.Packs(13569, w.a);
    ASSERT_EQ(kills.size(), 2u);
    EXPECT_EQ(kills[0].p2, 4);
    EXPECT_EQ(kills[1].p2, 2);
    // Column 6 = 30 runs 31 units.
    for (int i = 0; i < 30; ++i) EXPECT_EQ(w.mng.DoChangeSortMissionByTime(w.a, err), 1);
    EXPECT_EQ(Held(w.a).nValue2, 1);
    w.host.clientPacks.clear();
    EXPECT_EQ(w.mng.DoChangeSortMissionByTime(w.a, err), 1);
    EXPECT_EQ(w.a->GetNowSortTask(), nullptr);
    const auto end = w.Packs(13569, w.a);
    ASSERT_EQ(end.size(), 1u);
    SSTOCSortTaskUpdate sent;
    std::memcpy(&sent, end[0].body.data(), sizeof(sent));
    EXPECT_EQ(sent.nValue4, 2);
    EXPECT_NE(sent.dwEndDate, 0u);
    EXPECT_EQ(w.mng.DoChangeSortMissionByTime(nullptr, err), -1);
    EXPECT_EQ(err, -1);
}

TEST_F(SortMissionTest, AFirstKillAboveTheBandEndsAtOnceAndDeletionTellsTheClient)
{
    ASSERT_EQ(Send(w.a, 4365, 0, 0, {11001}), 1);
    w.a->SetInt(3, 51);
    Kill(w.a);
    EXPECT_EQ(Held(w.a).nValue4, 2);
    EXPECT_EQ(Held(w.a).nValue2, -1);
    // An ended mission counts no more kills.
    Kill(w.a);
    EXPECT_EQ(Held(w.a).nValue3, 1);
    EXPECT_EQ(Send(w.a, 4362, 0, 0, {}), 1);
    const auto removed = w.Packs(13568, w.a);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0].p1, 1);
    EXPECT_EQ(w.a->GetNowSortTask(), nullptr);
}

TEST_F(SortMissionTest, PrizesByRankAndKind)
{
    struct Case
    {
        int mission;
        int rank;
        int kind;
        bool granted;
        int money;
        double prestige;
    };
    const Case cases[] = {
        {11001, 0, 1, true, 200, 20.0},  // 2 x 100 + 0.5, 0.5 x 40
        {11001, 1, 1, true, 0, 20.0},    // prize column 1 = 0: no money
        {11001, 11, 1, false, 0, 0.0},   // rank 11 never
        {12002, 10, 1, false, 0, 0.0},   // beyond column 15 = 5
        {11001, 5, 1, false, 0, 0.0},    // no prize row
        {11001, 0, 3, false, 0, 0.0},    // kind
        {-1, 0, 1, false, 0, 0.0},
    };
    for (const Case& c : cases)
    {
        w.a->SetInt(156, 0);
        w.a->SetPrestige(0.0);
        int values[4] = {c.rank, 0, 0, 0};
        EXPECT_EQ(w.mng.DoSortMissionPrize(w.a, c.mission, values, c.kind), c.granted ? 1 : 0) << c.rank;
        EXPECT_EQ(w.a->GetInt(156), c.money) << c.rank;
        EXPECT_DOUBLE_EQ(w.a->GetPrestige(), c.prestige) << c.rank;
    }
    // The global prize: the formula's value times the mission's factor; with values {1, 0, 10,
    // 4} the formula gives 10 x (10 x C1 - 4) x C2.
    auto& global = gFormulaParaSet.KVF_Attrib_GetSortMissionGlobalPrize;
    global.C_1[0] = 2;
    global.C_2[0] = 0.5f;
    global.C_1[2] = 1;
    global.C_2[2] = 1;
    int values[4] = {1, 0, 10, 4};
    int out[3] = {};
    ASSERT_TRUE(GetSortMissionPrize(11001, values, out, 2));
    EXPECT_EQ(out[0], 160);  // 80 x column 12 = 2
    EXPECT_EQ(out[2], 60);
    EXPECT_FALSE(GetSortMissionPrize(99999, values, out, 2));
}

TEST_F(SortMissionTest, PrizeNotesReachOnlineAndOfflinePlayers)
{
    CKVChatCtrl chat;
    w.mng.CreateSortMissionDBMng(nullptr, 0, 1);
    SMissionPrizeInfoForReturn notice;
    notice.nPrizeKind = SORT_PRIZE_GLOBAL;
    notice.nMissionID = 11001;
    notice.nGlobalID = w.a->IDGlobal();
    notice.nUserID = static_cast<int>(w.a->IDUser());
    notice.nNewLevel = 3;
    CDoSendSortMissionPraiseMsg receiver(&w.mng);
    receiver.OnEnterTopLevel(notice);
    const auto notes = w.Packs(13372, w.a);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].p1, 17);
    EXPECT_EQ(notes[0].p2, 5);
    EXPECT_EQ(NoteText(notes[0]), u"global Hunt 3 10-50");
    // The announcement to every server: 0, band 1, global ID, byte length, text.
    ASSERT_EQ(m_toServerCommands, std::vector<int>{4905});
    const std::u16string announce = u"Ann won Hunt at 3 (10-50) mid";
    uint32_t head[4] = {};
    ASSERT_EQ(m_toServers[0].size(), 16 + announce.size() * 2);
    std::memcpy(head, m_toServers[0].data(), 16);
    EXPECT_EQ(head[0], 0u);
    EXPECT_EQ(head[1], 1u);
    EXPECT_EQ(head[2], static_cast<uint32_t>(w.a->IDGlobal()));
    EXPECT_EQ(head[3], announce.size() * 2);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(m_toServers[0].data() + 16), announce.size()), announce);
    // Activity notices are not announced; an offline player's note is left for him.
    notice.nPrizeKind = SORT_PRIZE_ACTIVITY;
    receiver.OnEnterTopLevel(notice);
    EXPECT_EQ(w.Packs(13372, w.a).size(), 1u);
    notice.nPrizeKind = SORT_PRIZE_LAST_WEEK;
    notice.nGlobalID = 4242;
    receiver.OnEnterTopLevel(notice);
    ASSERT_EQ(m_left.size(), 1u);
    EXPECT_EQ(m_left[0], u"week Hunt 3 10-50");
}

TEST_F(SortMissionTest, ExpiryNotesCountTheHoursLeft)
{
    plat::TestClock clock;
    const time_t now = 1700000000;  // 22:13:20 UTC
    clock.SetTime(now);
    SMissionPrizeInfoForReturn notices[2];
    for (SMissionPrizeInfoForReturn& n : notices)
    {
        n.nGlobalID = w.a->IDGlobal();
        const time_t granted = now - 86400 - 1800;
        std::tm local{};
        plat::LocalTime(granted, &local);
        std::strftime(n.szTime, sizeof(n.szTime), "%Y-%m-%d %H:%M:%S", &local);
    }
    // Without a database manager nothing is sent.
    w.mng.SendNote_TheSortMissionPrizeIsTooOld(notices, 2, 1);
    EXPECT_TRUE(w.Packs(13372, w.a).empty());
    w.mng.CreateSortMissionDBMng(nullptr, 0, 1);
    w.mng.SendNote_TheSortMissionPrizeIsTooOld(notices, 1, 1);
    w.mng.SendNote_TheSortMissionPrizeIsTooOld(notices, 1, 0);
    w.mng.SendNote_TheSortMissionPrizeIsTooOld(notices, 0, 0);
    const auto notes = w.Packs(13372, w.a);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(NoteText(notes[0]), u"soon 239 h");
    EXPECT_EQ(NoteText(notes[1]), u"gone 10");
    // Offline players are left their note only in the margin after midnight.
    EXPECT_FALSE(CKVOperatorMng::IsSortNoteLeaveWindow(now));
    EXPECT_TRUE(CKVOperatorMng::IsSortNoteLeaveWindow(now - 22 * 3600));
    EXPECT_FALSE(CKVOperatorMng::IsSortNoteLeaveWindow(now - 19 * 3600));
}

TEST_F(SortMissionTest, PrizeRequestsCheckViewDatabaseAndTime)
{
    plat::TestClock clock;
    const time_t now = 1700000000;
    clock.SetTime(now);
    const auto claim = [this](int64_t when)
    {
        w.NewLogTexts();
        return Send(w.a, 4363, 1, 1,
                    {11001, static_cast<uint32_t>(when), static_cast<uint32_t>(static_cast<uint64_t>(when) >> 32)});
    };
    EXPECT_EQ(claim(now - 10), 1);
    EXPECT_TRUE(LogHas("非察看个人成绩"));
    w.a->SetInt(98, 6);
    EXPECT_EQ(claim(now - 10), 1);
    EXPECT_TRUE(LogHas("数据库句柄为空?"));
    w.mng.CreateSortMissionDBMng(nullptr, 0, 1);
    EXPECT_EQ(claim(now), 1);
    EXPECT_TRUE(LogHas("时间有误"));
    EXPECT_EQ(claim(now - 950400000), 1);
    EXPECT_FALSE(LogHas("时间有误"));
    EXPECT_EQ(claim(now - 950400001), 1);
    EXPECT_TRUE(LogHas("时间有误"));
    // The results request needs no view.
    EXPECT_EQ(Send(w.a, 4386, 1, 3, {11001}), 1);
}

TEST_F(SortMissionTest, TheDatabaseManagerIsCreatedOnceAndRebound)
{
    EXPECT_EQ(w.mng.CreateSortMissionDBMng(nullptr, 0, 2), nullptr);
    CSortMissionDBMng* first = w.mng.m_pSortMissionDBMng;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetDayForUpdate(), 2);
    EXPECT_EQ(w.mng.CreateSortMissionDBMng(nullptr, 0, 5), nullptr);
    EXPECT_EQ(w.mng.m_pSortMissionDBMng, first);
    EXPECT_EQ(first->GetDayForUpdate(), 5);
}
}  // namespace
