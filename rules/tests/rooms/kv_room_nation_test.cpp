// The nation room: its commands, the periodic nation log file, reading it back after a
// restart, and damaged or oversized files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "recording_host.h"
#include "rules/front/KVCore.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/rooms/KVRoom.h"
#include "testing/base/error_log_capture.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"
#include "win32/clock.h"

namespace
{
constexpr int kNationMission = 3100;
const std::string kNationStars(81, '*');

class NationLogTest : public testing::Test
{
protected:
    NationLogTest()
    {
        CORE_Init();
        m_clock.SetTime(1'765'500'000);
        m_room->SetLgcNation(60, kNationMission, 2);
    }
    CKVPlayer* Fighter(int net, int globalID, const char16_t* name, int nation, int kills)
    {
        CKVPlayer* player = m_world.Player(net, globalID, m_room);
        player->SetName(name);
        player->SetInt(135, nation);
        player->SetIDUser(static_cast<DWORD>(9000 + net));
        player->NewMission(kNationMission, kills, 0, 0, 0);
        return player;
    }
    std::string Head(int flag) const
    {
        std::tm date = {};
        plat::LocalTime(plat::Time(), &date);
        return kNationStars + "\r\n[Header]\r\nDate=" + std::to_string(date.tm_year) + ":" +
               std::to_string(date.tm_mon) + ":" + std::to_string(date.tm_mday) + "\r\nFlag=" + std::to_string(flag) +
               "\r\n" + kNationStars + "\r\n[Content]\r\n\tUserID\tGlobalID\tName\tNationID\tKillNumber\r\n";
    }
    std::string File() const { return m_log.Dir().ReadFile("data/PlayerNation.txt"); }

    plat::TestClock m_clock;
    kvtest::TypeTablesGuard m_types;
    kvtest::ErrorLogCapture m_log;
    kvtest::TestWorld m_world;
    kvtest::RecordingHost m_host;
    CKVRoom* m_room = m_world.Room(60);
};
}  // namespace

TEST_F(NationLogTest, CommandsActOnTheFirstIdInOrderAndOnlyInTheNationRoom)
{
    const struct
    {
        const char* command;
        int lgc;
    } cases[] = {{"mission id05 id03", 1}, {"id04", 0}, {"x id05", 0}, {"nothing", 0}, {"id02", 1}};
    for (const auto& c : cases)
    {
        m_room->ParseCommand(c.command);
        EXPECT_EQ(m_room->GetNationIsOpenToLgc(), c.lgc) << c.command;
    }
    EXPECT_EQ(m_room->GetNationLog().nNationFlag, 1);
    m_room->ParseCommand("id05");
    EXPECT_EQ(m_room->GetNationLog().nNationFlag, 2);

    CKVRoom* other = m_world.Room(61);
    other->SetLgcNation(60, kNationMission, 2);
    other->ParseCommand("id01");
    EXPECT_EQ(other->GetNationIsOpenToLgc(), 0);
    CKVRoom* unset = m_world.Room(62);
    unset->SetLgcNation(62, 0xFFFFFFFFu, 2);
    unset->ParseCommand("id01");
    EXPECT_EQ(unset->GetNationLog().nNationFlag, 0);
    if (CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng)
    {
        EXPECT_EQ(mng->GetNationSceneID(), 62u);
    }
}

TEST_F(NationLogTest, LogIsWrittenEveryPeriodSortedByKills)
{
    m_log.Dir().WriteFile("data/keep", "");
    Fighter(1, 501, u"甲", 1, 5);
    Fighter(2, 502, u"乙", 0, 9);
    Fighter(3, 503, u"丙", 2, 100000);  // too many kills for a new record
    Fighter(4, 504, u"丁", 5, 7);       // unknown nation: 0 for a new record
    m_room->ParseCommand("id00");
    m_room->PrintNationLog();
    EXPECT_FALSE(m_log.Dir().Exists("data/PlayerNation.txt"));  // not yet: period 2
    m_room->PrintNationLog();
    EXPECT_EQ(File(), Head(1) + "\t9002\t502\t乙\t魏国\t9\r\n\t9004\t504\t丁\t魏国\t7\r\n\t9001\t501\t甲\t蜀国\t5\r\n");
    EXPECT_EQ(m_room->GetNationLog().nCounter, 0);
    EXPECT_TRUE(m_room->GetNationLog().CurrentPlayers.empty());

    // The end writes one final log with flag 0.
    m_room->ParseCommand("id05");
    m_room->PrintNationLog();
    m_room->PrintNationLog();
    EXPECT_EQ(File().substr(0, Head(0).size()), Head(0));
    EXPECT_EQ(m_room->GetNationLog().nNationFlag, 0);
}

TEST_F(NationLogTest, RunningFileIsReadBackAndPlayersWhoLeftStay)
{
    m_log.Dir().WriteFile("data/PlayerNation.txt", Head(1) +
                                                       "\t8001\t700\t老兵\t吴国\t40\r\n"
                                                       "\t9001\t501\t甲\t蜀国\t3\r\n");
    Fighter(1, 501, u"甲", 5, 12);  // known: takes the new kills and the nation 5 (left out)
    Fighter(2, 502, u"乙", 1, 2);
    m_room->ParseCommand("id01");
    m_room->PrintNationLog();
    m_room->PrintNationLog();
    EXPECT_EQ(File(), Head(1) + "\t8001\t700\t老兵\t吴国\t40\r\n\t9002\t502\t乙\t蜀国\t2\r\n");
}

TEST_F(NationLogTest, EmptyRoomWritesNothingAndTheCounterStillReturns)
{
    m_log.Dir().WriteFile("data/keep", "");
    m_room->ParseCommand("id03");
    m_room->PrintNationLog();
    m_room->PrintNationLog();
    EXPECT_EQ(File(), "");  // made empty by the flag check, nothing written
    EXPECT_EQ(m_room->GetNationLog().nCounter, 0);
}

TEST_F(NationLogTest, DamagedOrOversizedFilesAreReadSafely)
{
    std::string big(9000, 'x');
    big += "Flag=1\r\nKillNumber\r\n1 2 a 魏国 3\r\n";
    m_log.Dir().WriteFile("data/PlayerNation.txt", big);
    Fighter(1, 501, u"甲", 0, 1);
    m_room->ParseCommand("id01");
    m_room->PrintNationLog();
    m_room->PrintNationLog();
    EXPECT_EQ(File(), Head(1) + "\t9001\t501\t甲\t魏国\t1\r\n");  // the flag lay past 8500 bytes

    const struct
    {
        const char* text;
        int rows;
    } damaged[] = {{"", 0},
                   {"no title\r\n1 2 a b 3", 0},
                   {"KillNumber\r\n1 2 a 魏国 3\r\n4 x b 蜀国 5\r\n6 7 c 吴国 8", 1},
                   {"KillNumber\r\n-1 2 a b 3", 0},
                   {"KillNumber\r\n1 2 a b 99999999999", 0},
                   {"KillNumber\r\n1 2 a 蜀国", 0},
                   {"KillNumber\r\n1 2 a 未知 3\r\n1 2 b 蜀国 4", 2}};
    for (const auto& d : damaged)
    {
        NationPlayerMap rows;
        EXPECT_EQ(ReadNationLogRows(d.text, rows), d.rows) << d.text;
    }
    NationPlayerMap rows;
    ReadNationLogRows("KillNumber\r\n1 2 a 未知 3\r\n1 2 b 蜀国 4", rows);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[2].strName, "a");  // the first record of a key stays
    EXPECT_EQ(rows[2].nNationID, -1);
}
