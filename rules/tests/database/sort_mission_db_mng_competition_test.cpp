// Competition records of the ranking-mission manager over a recording driver: the commands'
// deadlines and refusals, the statements and bound names they queue, the read reaching the
// competition manager only in its finish step, and the week lists' exchange.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "rooms/competition_world.h"
#include "rules/database/SortMissionCommands.h"
#include "rules/database/SortMissionDBMng.h"
#include "sort_mission_queue.h"
#include "testing/time_zone_guard.h"

using competition::SPlayerParticularInfo;
using CompetitionCmd = CSortMissionCmdUpdatePlayerCompetitionInfo;

namespace
{
class CompetitionRecordDB : public CSortMissionDBMng
{
public:
    using CSortMissionDBMng::CSortMissionDBMng;
    using CSortMissionDBMng::SwapCompetitionPlayerInfo;
    using CSortMissionDBMng::SwapCompetitionWeekInfo;
};

// The arena with a ranking-mission manager on a recording driver whose updates change no row.
class CompetitionRecordTest : public testing::Test
{
protected:
    CompetitionRecordTest() { m_journal.preparedAnswer = 0; }
    void Drain() { m_queue.Drain(); }

    kvtest::CompetitionWorld m_arena;
    kvtest::TimeZoneGuard m_zone{"UTC"};
    kvtest::SortMissionQueue<CompetitionRecordDB> m_queue;
    kvtest::DBJournal& m_journal = m_queue.journal;
    CompetitionRecordDB* m_db = m_queue.db;
};

std::string CompetitionNameBytes(std::u16string name)
{
    name.push_back(u'\0');
    return std::string(reinterpret_cast<const char*>(name.data()), 2 * name.size());
}
}  // namespace

TEST(SortMissionCompetitionCommand, DeadlinesByOperationAndRefusals)
{
    plat::TestClock clock;
    clock.SetTickCount(5000);
    CSortMissionDBMng db(nullptr, 0, 0);
    struct Case
    {
        int operation;
        int preset;
        DWORD deadline;
        int result;
    };
    const DWORD unchanged = 5000 + CBackgroundThread::CThreadCommandHandle::DEFAULT_WAIT_MS;
    for (const Case& c :
         {Case{CompetitionCmd::OPT_UPDATE, 0, 105000, 0}, Case{CompetitionCmd::OPT_READ, 0, 6000, 0},
          Case{CompetitionCmd::OPT_WEEK_MARK, 0, 15000, 0}, Case{3, 0, unchanged, 6}, Case{-1, 0, unchanged, 6},
          Case{CompetitionCmd::OPT_READ, 5, unchanged, 5}, Case{3, 5, unchanged, 5}})
    {
        CompetitionCmd command(&g_DataBaseBackgroundThread, &db, 1, 2, c.operation, SPlayerParticularInfo{});
        if (c.preset) command.SetResult(c.preset);
        command.OnPush();
        EXPECT_EQ(command.GetDeadline(), c.deadline) << c.operation;
        EXPECT_EQ(command.GetResult(), c.result) << c.operation;
    }
    // An operation the worker does not know: 8, and no statement.
    CompetitionCmd unknown(&g_DataBaseBackgroundThread, &db, 1, 2, 3, SPlayerParticularInfo{});
    unknown.Execute();
    EXPECT_EQ(unknown.GetResult(), 8);
    // Without a gate the push is refused and nothing waits.
    EXPECT_EQ(db.DoGetPlayerCompetitionInfo(1, 2), CBackgroundThread::RESULT_STOPPED);
    EXPECT_EQ(db.DoUpdateCompetitionWeekData(nullptr, 5), 5);
}

TEST_F(CompetitionRecordTest, UpdatesWriteTotalsOrIncrementsAndInsertTheNameAsStored)
{
    SPlayerParticularInfo record;
    record.info.nPoints = 12;
    record.dwWins = 3;
    record.dwLosses = 2;
    record.dwDraws = 1;
    const char16_t name[] = u"a'\\\u5C5C";
    std::memcpy(record.info.wszName, name, sizeof(name) - 2);
    record.info.SetBits(19, 5, 4);
    ASSERT_EQ(m_db->DoUpdatePlayerCompetitionInfo(77, record), 0);
    record.dwDraws = SPlayerParticularInfo::STORED_MARK | 9;
    record.info.SetBits(19, 5, 31);  // claims more than the name holds: 19 units are stored
    for (int i = 0; i < 20; ++i) record.info.wszName[i] = static_cast<char16_t>(u'A' + i);
    ASSERT_EQ(m_db->DoUpdatePlayerCompetitionInfo(78, record), 0);
    Drain();

    const auto prepared = m_journal.Prepared();
    ASSERT_EQ(prepared.size(), 4u);
    EXPECT_EQ(prepared[0].statement,
              "UPDATE t_competition SET F_Score = F_Score+12, F_WinTimes = F_WinTimes+3, F_LostTimes = F_LostTimes + "
              "2, F_DrawTimes = F_DrawTimes + 1 WHERE F_CharacterID = 77 ;");
    EXPECT_EQ(prepared[1].statement,
              "INSERT INTO t_competition (F_CharacterID,\tF_Name,\tF_Score,F_WinTimes,\tF_LostTimes,F_DrawTimes ) "
              "VALUES (77,\t\t\t?,\t12,\t\t3,\t\t\t2,\t\t\t1);");
    EXPECT_EQ(prepared[1].values, std::vector<std::string>{CompetitionNameBytes(u"a'\\\u5C5C")});
    EXPECT_EQ(prepared[2].statement,
              "UPDATE t_competition SET  F_Score = 12 , F_WinTimes = 3, F_LostTimes = 2, F_DrawTimes = 9  WHERE "
              "F_CharacterID = 78 ;");
    ASSERT_EQ(prepared[3].values.size(), 1u);
    EXPECT_EQ(prepared[3].values[0], CompetitionNameBytes(u"ABCDEFGHIJKLMNOPQRS"));
}

TEST_F(CompetitionRecordTest, WeekMarksGoToTodaysWeekDayWithThePlayersPackedValues)
{
    CKVPlayer* player = m_arena.Player(4, 404, 57);
    player->SetInt(135, 2);
    player->SetInt(137, 5);
    player->SetName(u"Zed'\\");
    plat::SetTime(1772366400);  // a Sunday, noon
    ASSERT_EQ(m_db->DoUpdateCompetitionWeekData(player, 6), 0);
    Drain();
    plat::SetTime(1772452800);     // the Monday after
    m_journal.preparedAnswer = 1;  // the row exists: no insert
    ASSERT_EQ(m_db->DoUpdateCompetitionWeekData(player, -2), 0);
    Drain();

    const auto prepared = m_journal.Prepared();
    ASSERT_EQ(prepared.size(), 3u);
    EXPECT_EQ(prepared[0].statement,
              " UPDATE t_competition_week SET nMark = nMark + 6, nLevel = 57, tTimeStamp = NOW()  WHERE nGlobalID = "
              "404 AND nWeekDay = 0; ");
    EXPECT_EQ(prepared[1].statement,
              " INSERT INTO t_competition_week  (nWeekDay, nGlobalID, nMark, nNation, nLevel, nPro, tTimeStamp, "
              "strName)  VALUES (0,\t404,\t\t6,\t\t2,\t\t57,\t\t5,\t\tNOW(),\t\t?); ");
    EXPECT_EQ(prepared[1].values, std::vector<std::string>{CompetitionNameBytes(u"Zed'\\")});
    EXPECT_EQ(prepared[2].statement,
              " UPDATE t_competition_week SET nMark = nMark + -2, nLevel = 57, tTimeStamp = NOW()  WHERE nGlobalID = "
              "404 AND nWeekDay = 1; ");
}

TEST_F(CompetitionRecordTest, AReadReachesTheCompetitionManagerOnlyInItsFinishStep)
{
    // Entering the hall queues the read; no row: a zeroed record with the stored mark.
    CCompetitionMng::CCompetitionPlayerInfo* record = m_arena.Competitor(1, 101);
    ASSERT_NE(record, nullptr);
    EXPECT_FALSE(record->HasStoredData());
    Drain();
    const auto calls = m_journal.Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(),
              " SELECT F_Score, F_WinTimes, F_LostTimes, F_DrawTimes  FROM t_competition  WHERE F_CharacterID = 101  "
              "LIMIT 1;");
    EXPECT_TRUE(record->HasStoredData());
    EXPECT_EQ(record->GetWins(), 0u);

    // A record read for another character, or a read that failed, changes nothing.
    m_journal.queryAnswer = -1;
    CCompetitionMng::CCompetitionPlayerInfo* other = m_arena.Competitor(2, 102);
    Drain();
    EXPECT_FALSE(other->HasStoredData()) << "the failed read (7) is not handed on";
    SPlayerParticularInfo stored;
    stored.dwWins = 4;
    stored.dwDraws = SPlayerParticularInfo::STORED_MARK;
    m_db->SwapCompetitionPlayerInfo(999, other->GetObjectID(), stored);
    EXPECT_FALSE(other->HasStoredData());
    CompetitionCmd read(&g_DataBaseBackgroundThread, m_db, other->GetObjectID(), 102, CompetitionCmd::OPT_READ, stored);
    read.SetResult(7);
    read.OnFinish();
    EXPECT_FALSE(other->HasStoredData());
    CompetitionCmd good(&g_DataBaseBackgroundThread, m_db, other->GetObjectID(), 102, CompetitionCmd::OPT_READ, stored);
    good.OnFinish();
    EXPECT_TRUE(other->HasStoredData());
    EXPECT_EQ(other->GetWins(), 4u);
}

TEST(SortMissionCompetitionWeek, ListsAreExchangedPerDayAndStamped)
{
    plat::TestClock clock;
    clock.SetTime(1772366400);
    CompetitionRecordDB db(nullptr, 0, 0);
    EXPECT_EQ(db.DoGetCompetitionWeekInfo(), nullptr);
    EXPECT_EQ(db.GetCompetitionWeekTime(), 0);
    std::vector<CSortMissionDBMng::CompetitionEntry> list(2);
    list[1][0] = 9;
    db.SwapCompetitionWeekInfo(7, list);
    EXPECT_EQ(db.DoGetCompetitionWeekInfo(), nullptr) << "no eighth day";
    EXPECT_EQ(list.size(), 2u);
    db.SwapCompetitionWeekInfo(3, list);
    EXPECT_TRUE(list.empty()) << "the previous list comes back";
    ASSERT_NE(db.DoGetCompetitionWeekInfo(), nullptr);
    EXPECT_EQ((*db.DoGetCompetitionWeekInfo())[3].size(), 2u);
    EXPECT_EQ((*db.DoGetCompetitionWeekInfo())[3][1][0], 9);
    EXPECT_EQ(db.GetCompetitionWeekTime(), 1772366400);
}
