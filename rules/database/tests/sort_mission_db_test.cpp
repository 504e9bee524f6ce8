// The ranking-mission manager against the test database server: initialisation, time
// stamps and locks, the weekly rotation and the server configuration table.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "base/async/ServerAsyncTaskManager.h"
#include "rules/data/formula/FormulaParamGlobals.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/items/SellItemTradePackage.h"
#include "rules/database/SortMissionCommands.h"
#include "rules/database/SortMissionDBMng.h"
#include "rules/drivers/mariadb/MariaDBDriver.h"
#include "rules/rooms/CityBattleMng.h"
#include "rules/services/BackgroundThread.h"
#include "rules/services/DataBaseResult.h"
#include "test_server.h"
#include "testing/base/async_worker_fence.h"
#include "testing/base/error_log_capture.h"
#include "testing/time_zone_guard.h"
#include "win32/clock.h"

using ::testing::Contains;
using ::testing::HasSubstr;

namespace
{
using kvdbtest::DataBaseTest;

// The initialisation connects with the client library's default socket: point it at the
// test server before the library starts.
const bool g_SortMissionSocketSet = []
{
    if (const char* state = std::getenv("KVDB_STATE"))
    {
        std::ifstream in(std::string(state) + "/socket");
        std::string socket;
        std::getline(in, socket);
        if (!socket.empty()) setenv("MYSQL_UNIX_PORT", socket.c_str(), 1);
    }
    return true;
}();

const char* const kSortMissionTables[CSortMissionDBMng::TABLE_COUNT] = {
    "t_week",     "t_last_week",        "t_global",  "t_prize", "t_stamp",
    "t_activity", "t_competition",      "t_counter", "t_rand",  "t_cfg",
    "t_special",  "t_competition_week", "t_honor"};

class SortMissionDB : public DataBaseTest
{
protected:
    void SetUp() override
    {
        DataBaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The server's clock in the zone of the tests, as the game server and its database share one.
        Exec("SET time_zone = '+08:00'");
        m_pMng = std::make_unique<CSortMissionDBMng>(m_pDB.get(), 0, 0);
        m_pMng->SetTableNames(m_strDataBase.c_str(), kSortMissionTables);
        for (int t = CSortMissionDBMng::TABLE_COUNT; t >= 1; --t)
            ASSERT_EQ(m_pMng->CreateDBTable(static_cast<CSortMissionDBMng::ENUM_TABLE>(t)), 0) << m_pDB->GetDBError();
    }
    void TearDown() override
    {
        m_pMng.reset();
        DataBaseTest::TearDown();
    }
    // The single text of a query, "<none>" without a row.
    std::string One(const std::string& statement)
    {
        EXPECT_EQ(m_pDB->Query(statement.c_str()), 0) << statement << ": " << m_pDB->GetDBError();
        CDataBaseResult result;
        if (m_pDB->GetStoreResult(&result) < 1) return "<none>";
        const CDataBaseResultAtom& cell = result.GetRows().front()[0];
        return cell.null() ? "<null>" : std::string(cell.c_str(), cell.size());
    }
    // Moves a stamp row's time back by `seconds`.
    void Age(const std::string& table, const std::string& where, int seconds)
    {
        Exec("UPDATE " + table + " SET tTimeStamp = NOW() - INTERVAL " + std::to_string(seconds) + " SECOND WHERE " +
             where);
    }

    std::unique_ptr<CSortMissionDBMng> m_pMng;
};
}  // namespace

TEST_F(SortMissionDB, StampsAndLockNamesAreBoundAndRoundTrip)
{
    // Quotes, a backslash and a GBK character whose second byte is 0x5C.
    const std::string name = "a'b\\c\x95\x5C\"d";
    std::tm when{};
    when.tm_year = 126;
    when.tm_mon = 1;
    when.tm_mday = 3;
    when.tm_hour = 4;
    when.tm_min = 5;
    when.tm_sec = 6;
    const int data = 42;
    ASSERT_EQ(m_pMng->SetTimeStampData(name.c_str(), &when, &data), 0) << m_pDB->GetDBError();
    const int data2 = 43;
    ASSERT_EQ(m_pMng->SetTimeStampData(name.c_str(), &when, &data2), 0) << "the second write updates";
    std::tm back{};
    int backData = 0;
    ASSERT_EQ(m_pMng->GetTimeStampData(name.c_str(), &back, &backData), 0);
    EXPECT_EQ(backData, 43);
    EXPECT_EQ(back.tm_year, 126);
    EXPECT_EQ(back.tm_sec, 6);
    EXPECT_EQ(One("SELECT COUNT(*) FROM t_stamp"), "1");
    EXPECT_EQ(One("SELECT HEX(strDBName) FROM t_stamp"), "6127625C63955C2264");
    EXPECT_EQ(m_pMng->GetTimeStampData("x' OR '1'='1", &back, &backData), 1) << "no row: the text stays a value";
    EXPECT_EQ(m_pMng->SetTimeStampData("", nullptr, nullptr), -1);

    // The real server: a duplicate key insert fails, an update of a missing row changes 0.
    EXPECT_EQ(m_pDB->Query("INSERT INTO t_stamp (strDBName, tTimeStamp) VALUES ('dup', NOW())"), 0);
    EXPECT_NE(m_pDB->Query("INSERT INTO t_stamp (strDBName, tTimeStamp) VALUES ('dup', NOW())"), 0);
    const SDBParam missing[1] = {SDBParam::Text("missing")};
    EXPECT_EQ(m_pMng->RunPrepared(nullptr, missing, 1, "UPDATE %s SET nData = 1 WHERE strDBName = ?;", "t_stamp"), 0);
}

TEST_F(SortMissionDB, LocksAreTakenHeldAndRetakenAfterExpiry)
{
    const char* lock = "lock_o'x";
    EXPECT_EQ(m_pMng->SetLock(lock, 0), 0);
    EXPECT_EQ(m_pMng->SetLock(lock, 60), 60);
    Age("t_stamp", "strDBName = 'lock_o''x'", 20);
    const int held = m_pMng->SetLock(lock, 60);
    EXPECT_TRUE(held >= -41 && held <= -39) << held;
    Age("t_stamp", "strDBName = 'lock_o''x'", 61);
    EXPECT_EQ(m_pMng->SetLock(lock, 30), 30) << "an expired lock is deleted and taken";
    EXPECT_EQ(One("SELECT nData FROM t_stamp WHERE strDBName = 'lock_o''x'"), "30");
    m_pMng->ClrLock(lock);
    EXPECT_EQ(One("SELECT COUNT(*) FROM t_stamp"), "0");
}

TEST_F(SortMissionDB, WeeklyRotationMovesTheWeekAndItsStamp)
{
    const int today = [&]
    {
        std::tm local{};
        plat::LocalTime(plat::Time(), &local);
        return local.tm_wday;
    }();
    m_pMng->SetDayForUpdate((today + 2) % 7);
    bool unused = false;

    // No stamp yet: it is written, nothing rotates; the answer reaches 01:00 in two days (up
    // to 49 hours away when the local clock stands between 00:00 and 01:00).
    Exec("INSERT INTO t_week VALUES (7, 50, 1, 1, 10, 0, 1, 'n', NOW())");
    const int first = m_pMng->UpdateDataBase(false, &unused);
    EXPECT_GT(first, 23 * 60);
    EXPECT_LE(first, 49 * 60);
    EXPECT_EQ(One("SELECT COUNT(*) FROM t_stamp WHERE strDBName = 't_last_week'"), "1");
    EXPECT_EQ(One("SELECT COUNT(*) FROM t_week"), "1");

    // Seven days: not on another day than the update day; eight days rotate.
    Age("t_stamp", "strDBName = 't_last_week'", 7 * 86400);
    m_pMng->UpdateDataBase(false, &unused);
    EXPECT_EQ(One("SELECT COUNT(*) FROM t_week"), "1");
    Age("t_stamp", "strDBName = 't_last_week'", 8 * 86400);
    const int rotated = m_pMng->UpdateDataBase(false, &unused);
    EXPECT_GT(rotated, 0);
    EXPECT_EQ(One("SELECT COUNT(*) FROM t_week"), "0");
    EXPECT_EQ(One("SELECT COUNT(*) FROM t_last_week"), "1");
    EXPECT_EQ(One("SELECT TIMESTAMPDIFF(DAY, tTimeStamp, NOW()) FROM t_stamp WHERE strDBName = 't_last_week'"), "0");

    // A failed rename keeps the stamp, so the next check tries again.
    Age("t_stamp", "strDBName = 't_last_week'", 9 * 86400);
    Exec("DROP TABLE t_week");
    m_pMng->UpdateDataBase(false, &unused);
    EXPECT_EQ(One("SELECT TIMESTAMPDIFF(DAY, tTimeStamp, NOW()) FROM t_stamp WHERE strDBName = 't_last_week'"), "9");
    ASSERT_EQ(m_pMng->CreateDBTable(CSortMissionDBMng::TABLE_SORT_WEEK), 0);

    // A forced rotation moves the stamp 9 days back and rotates at once.
    Exec("INSERT INTO t_week VALUES (8, 50, 1, 1, 10, 0, 1, 'n', NOW())");
    Exec("UPDATE t_stamp SET tTimeStamp = NOW()");
    EXPECT_GT(m_pMng->UpdateDataBase(true, &unused), 90);
    EXPECT_EQ(One("SELECT nTaskID FROM t_last_week"), "8");

    // The rotation lock of another server: empty twice (8, then dropped: 5), fresh (10),
    // more than an hour old (dropped: 5).
    Exec("CREATE TABLE tmp_timestamp (nIndex INT NOT NULL, tTimeStamp DATETIME NOT NULL, PRIMARY KEY(nIndex))");
    EXPECT_EQ(m_pMng->UpdateDataBase(false, &unused), 8);
    EXPECT_EQ(m_pMng->UpdateDataBase(false, &unused), 5);
    Exec("CREATE TABLE tmp_timestamp (nIndex INT NOT NULL, tTimeStamp DATETIME NOT NULL, PRIMARY KEY(nIndex))");
    Exec("INSERT INTO tmp_timestamp VALUES (1, NOW())");
    EXPECT_EQ(m_pMng->UpdateDataBase(false, &unused), 10);
    Age("tmp_timestamp", "nIndex = 1", 3601 + 60);
    EXPECT_EQ(m_pMng->UpdateDataBase(false, &unused), 5);
    EXPECT_EQ(One("SHOW TABLES LIKE 'tmp_timestamp'"), "<none>");
}

TEST_F(SortMissionDB, ConfigurationValuesAndTheFullLoad)
{
    // Single values: insert, then update; a missing section is "null_space".
    const char* name = "na'me\\\x95\x5C";
    EXPECT_EQ(m_pMng->SaveServerCfg(name, "sec'", "v1"), 0);
    EXPECT_EQ(m_pMng->SaveServerCfg(name, "sec'", "v2"), 0);
    char buffer[128];
    ASSERT_NE(m_pMng->LoadServerCfg(buffer, name, "sec'"), nullptr);
    EXPECT_STREQ(buffer, "v2");
    EXPECT_EQ(m_pMng->SaveServerCfg("plain", nullptr, "7"), 0);
    EXPECT_EQ(One("SELECT strSection FROM t_cfg WHERE strName = 'plain'"), "null_space");
    EXPECT_EQ(m_pMng->LoadServerCfg(buffer, "absent", nullptr), nullptr);
    Exec("INSERT INTO t_cfg VALUES ('empty', 'null_space', ''), ('nul', 'null_space', NULL)");
    EXPECT_EQ(m_pMng->LoadServerCfg(buffer, "empty", nullptr), nullptr);
    EXPECT_EQ(m_pMng->LoadServerCfg(buffer, "nul", nullptr), nullptr);
    const std::string full(128, 'x');
    EXPECT_EQ(m_pMng->SaveServerCfg("long", "s", full.c_str()), 0);
    ASSERT_NE(m_pMng->LoadServerCfg(buffer, "long", "s"), nullptr);
    EXPECT_EQ(std::string(buffer), full.substr(0, 127)) << "127 bytes and the terminator";

    // The full load reads on the worker's side; nothing changes until it is applied.
    Exec(
        "INSERT INTO t_cfg VALUES ('RandActivityBeginTime', 'null_space', '24'), ('MaxLevel', "
        "'TuvikLingActivity', '20'), ('1', 'National_Strength', '1.5'), (':5:100:101', 'game_shop', "
        "'\"pk\"10:20:0:0:0'), ('77', 'game_string', 'hello')");
    Exec("CREATE TABLE server_cfg_table_fx (strName VARCHAR(80), strSection VARCHAR(40), strData VARCHAR(128))");
    Exec(
        "INSERT INTO server_cfg_table_fx VALUES ('bNeedRead', 'this', '1'), ('RandActivityEndTime', "
        "'null_space', '30'), ('it''s', 'null_space', 'a\\\\b')");
    const SFormulaParameter saved = gFormulaParaSet;
    SServerCfgValues values;
    ASSERT_EQ(m_pMng->LoadServerCfgTable(values), 0);
    EXPECT_EQ(m_pMng->GetRandActivityBeginTime(), 12);
    EXPECT_EQ(gFormulaParaSet.m_ServerCfg.TuvikLingMaxLevel, saved.m_ServerCfg.TuvikLingMaxLevel);
    EXPECT_EQ(One("SELECT strData FROM t_cfg WHERE strName = 'it''s'"), "a\\b") << "the overlay row was copied";
    EXPECT_EQ(One("SELECT strData FROM server_cfg_table_fx WHERE strName = 'bNeedRead'"), "0");

    m_pMng->ApplyServerCfg(values);
    EXPECT_EQ(m_pMng->GetRandActivityBeginTime(), 12) << "24 becomes 12";
    EXPECT_EQ(m_pMng->GetRandActivityEndTime(), 24) << "30 becomes 24";
    EXPECT_EQ(gFormulaParaSet.m_ServerCfg.TuvikLingMaxLevel, 30);
    EXPECT_FLOAT_EQ(sFormulaParamenter_CountryPower[1], 1.5f);
    ASSERT_NE(m_pMng->GetSellItemPackageInfo(5), nullptr);
    EXPECT_EQ(m_pMng->GetSellItemPackageInfo(5)->GetEntryCount(), 2u);
    ASSERT_NE(m_pMng->GetGameStringByID(77), nullptr);
    EXPECT_EQ(std::u16string(m_pMng->GetGameStringByID(77)), u"hello");
    gFormulaParaSet = saved;
    sFormulaParamenter_CountryPower.clear();
}

TEST(SortMissionDBInit, InitialisationCreatesTheTablesOrLogsItsFailure)
{
    const kvdbtest::ServerInfo& server = kvdbtest::Server();
    if (!server.skipReason.empty()) GTEST_SKIP() << server.skipReason;
    if (!std::getenv("KVDB_STATE")) GTEST_SKIP() << "needs the ctest fixture's server";
    kvtest::ErrorLogCapture capture;
    CServerAsyncTaskManager tasks;
    ASSERT_EQ(tasks.Build(0, 0), S_OK);
    InitDataBaseBackgroundThread();
    const std::string dbName = "kvt_sort_mission_init";
    {
        CSortMissionDBMng mng(new CMariaDBDriver(), 0x80000000u, 0);
        ASSERT_EQ(
            mng.InitDataBase("localhost", 0, "root", "", dbName.c_str(), kSortMissionTables[8], kSortMissionTables[0],
                             kSortMissionTables[1], kSortMissionTables[3], kSortMissionTables[2], kSortMissionTables[4],
                             kSortMissionTables[6], kSortMissionTables[5], kSortMissionTables[7], kSortMissionTables[9],
                             kSortMissionTables[10], kSortMissionTables[11], kSortMissionTables[12]),
            0);
        EXPECT_STREQ(mng.GetTableNameByEnum(CSortMissionDBMng::TABLE_RAND_ACTIVITY), "t_rand");
        EXPECT_STREQ(mng.GetTableNameByEnum(CSortMissionDBMng::TABLE_HONOR), "t_honor");
        // Let the work the initialisation queued on the worker end: the configuration load,
        // whose last step installs the city-battle state it loaded, and the honour list's
        // read, queued before that load ran. Until then the worker uses the connection that
        // the query below takes.
        for (int i = 0; i < 20 && !CCityBattleMng::GetCityBattleMng(); ++i)
        {
            ASSERT_TRUE(kvtest::WaitForAsyncWorker(tasks));
            tasks.LogicFrame();
        }
        ASSERT_TRUE(kvtest::WaitForAsyncWorker(tasks));
        tasks.LogicFrame();
        EXPECT_NE(CCityBattleMng::GetCityBattleMng(), nullptr);
        delete CCityBattleMng::SetNewCityBattleMng(nullptr);
        CDataBaseResult tables;
        ASSERT_EQ(mng.Query("SHOW TABLES;"), 0);
        EXPECT_EQ(mng.GetStoreResult(&tables), 13);
        mng.Query("DROP DATABASE %s ;", dbName.c_str());

        // No server behind the login: still 0, and the failure is logged with 7.
        CSortMissionDBMng broken(new CMariaDBDriver(), 0x80000000u, 0);
        EXPECT_EQ(broken.InitDataBase("localhost", 0, "no_such_user", "x", "kvt_never", kSortMissionTables[8],
                                      kSortMissionTables[0], kSortMissionTables[1], kSortMissionTables[3],
                                      kSortMissionTables[2], kSortMissionTables[4], kSortMissionTables[6],
                                      kSortMissionTables[5], kSortMissionTables[7], kSortMissionTables[9],
                                      kSortMissionTables[10], kSortMissionTables[11], kSortMissionTables[12]),
                  0);
        // The failure is logged when its result comes back from the worker.
        ASSERT_TRUE(kvtest::WaitForAsyncWorker(tasks));
        tasks.LogicFrame();
    }
    tasks.Release();
    EXPECT_THAT(capture.Texts(), Contains(HasSubstr("排行任务用数据库初始化失败(7)")));
}

TEST_F(SortMissionDB, HonourSaveReplacesTheListOrKeepsItWhole)
{
    auto entry = [](int glob, int honor, const char16_t* name)
    {
        SMissionInfoForHornorReturn e;
        e.uGlobID = glob;
        e.uUserID = glob + 1;
        e.uNationalID = 1;
        e.nHonorValue = honor;
        for (int i = 0; name[i] && i < 19; ++i) e.szName[i] = name[i];
        return e;
    };
    EXPECT_EQ(m_pMng->SaveHonorInfo({entry(10, 50, u"甲'"), entry(11, 40, u"乙\\")}), 0);
    EXPECT_EQ(One("SELECT COUNT(*) FROM t_honor"), "2");
    SMissionInfoForHornorReturn read[10];
    ASSERT_EQ(m_pMng->ReadHonorInfo(read), 2);
    EXPECT_EQ(read[0].uGlobID, 10);
    EXPECT_EQ(std::u16string(read[0].szName), u"甲'");
    EXPECT_EQ(std::u16string(read[1].szName), u"乙\\");

    // The second insert of this save fails: the previous list stays whole.
    Exec("ALTER TABLE t_honor ADD CONSTRAINT no_999 CHECK (uGlobID <> 999)");
    EXPECT_EQ(m_pMng->SaveHonorInfo({entry(12, 70, u"丙"), entry(999, 60, u"丁")}), 7);
    EXPECT_EQ(One("SELECT GROUP_CONCAT(uGlobID ORDER BY uGlobID) FROM t_honor"), "10,11");
    EXPECT_EQ(m_pMng->SaveHonorInfo({}), 0) << "an empty list leaves the table";
    EXPECT_EQ(One("SELECT COUNT(*) FROM t_honor"), "2");
}

TEST_F(SortMissionDB, WeeklyPrizesGoToLastWeeksTopOfMissionsWithPrizes)
{
    Exec("INSERT INTO t_prize VALUES (2, 7, 1, 1, NOW(), 1, 0, 0, 0)");
    Exec("INSERT INTO t_stamp (strDBName, tTimeStamp) VALUES ('t_last_week', '2026-03-01 01:00:00')");
    Exec(
        "INSERT INTO t_last_week VALUES (7, 90, 21, 31, 10, 0, 1, 'a', NOW()), (7, 80, 22, 32, 10, 0, 1, 'b', "
        "NOW()), (7, 70, 23, 33, 10, 0, 1, 'c', NOW()), (8, 99, 24, 34, 10, 0, 1, 'd', NOW())");
    CSortMissionCmdAddPrizeFromWeekTable command(&g_DataBaseBackgroundThread, m_pMng.get());
    command.Execute();
    EXPECT_EQ(One("SELECT GROUP_CONCAT(CONCAT(nGlobalID, ':', nUsrID, ':', nNewLevel) ORDER BY nNewLevel) FROM t_prize "
                  "WHERE nTaskType = 1 AND tTimeStamp = '2026-03-01 01:00:00'"),
              "21:31:1,22:32:2,23:33:3");
    EXPECT_EQ(One("SELECT COUNT(*) FROM t_prize WHERE nTaskID = 8"), "0") << "mission 8 has no prize rows";
    SMissionPrizeInfoForReturn early[2];
    EXPECT_EQ(m_pMng->GetPrizeEarlyTheTime(early, 2, 0, 0, 0, 0), 4) << "the total, more than the room";
    EXPECT_EQ(m_pMng->GetPrizeEarlyTheTime(early, 2, 1000, 0, 0, 0), 0);
}

namespace
{
class SortMissionNotices : public CSortMissionDBMng::CCallBackWhenEnterTopLevel
{
public:
    void OnEnterTopLevel(const SMissionPrizeInfoForReturn& info) override
    {
        kinds.push_back(info.nPrizeKind);
        ranks.push_back(info.nNewLevel);
    }
    std::vector<int> kinds;
    std::vector<int> ranks;
};
}  // namespace

TEST_F(SortMissionDB, AchievementsRankRecordPrizesAndTrim)
{
    SortMissionNotices notices;
    m_pMng->SetNewCallBackPtr(&notices, false);
    auto achieve = [&](int globalID, int kills, int level, const char16_t* name)
    {
        CSortMissionCmdAchieve command(&g_DataBaseBackgroundThread, m_pMng.get());
        command.Set(7, kills, globalID, globalID + 1000, level, 1, 2, name);
        command.Execute();
        command.OnFinish();
        return command.GetResult();
    };
    EXPECT_EQ(m_pMng->DoAchieveMission(7, 29, 1, 1, 1, 1, 1, u"x"), 0) << "below 30 kills nothing is queued";

    EXPECT_EQ(achieve(1, 30, 10, u"名'\\"), 0);
    EXPECT_EQ(One("SELECT COUNT(*) FROM t_week"), "1");
    EXPECT_EQ(One("SELECT COUNT(*) FROM t_global"), "1");
    EXPECT_EQ(One("SELECT HEX(strPlayerName) FROM t_week"),
              "0D542700"
              "5C00" +
                  std::string(68, '0'));
    EXPECT_EQ(One("SELECT CONCAT(nTaskType, ':', nNewLevel) FROM t_prize"), "2:1");
    EXPECT_EQ(notices.kinds, (std::vector<int>{0, 2})) << "the week notice first";

    // An equal result at a lower level changes nothing; at a higher level it replaces the row.
    notices.kinds.clear();
    EXPECT_EQ(achieve(1, 30, 9, u"n"), 0);
    EXPECT_EQ(One("SELECT nPlayerLevel FROM t_global"), "10");
    EXPECT_EQ(achieve(1, 30, 11, u"n"), 0);
    EXPECT_EQ(One("SELECT nPlayerLevel FROM t_global"), "11");

    // 101 rows of a mission are cut to its 20 best.
    std::string rows;
    for (int g = 100; g < 200; ++g)
        rows += (rows.empty() ? "" : ",") + std::string("(7, ") + std::to_string(g) + ", " + std::to_string(g) +
                ", 1, 10, 0, 1, 'r', NOW())";
    Exec("INSERT INTO t_week VALUES " + rows);
    EXPECT_EQ(achieve(5, 31, 10, u"late"), 0);
    EXPECT_EQ(One("SELECT COUNT(*) FROM t_week WHERE nTaskID = 7"), "20");
    EXPECT_EQ(One("SELECT MIN(nKillCount) FROM t_week WHERE nTaskID = 7"), "180");
    m_pMng->SetNewCallBackPtr(nullptr, false);
}

TEST_F(SortMissionDB, LogicCountersAreOneRowPerNameAsGiven)
{
    using Cmd = CSortMissionCmdIncLGCCounter;
    auto run = [&](int operation, const std::string& name, int value)
    {
        Cmd command(&g_DataBaseBackgroundThread, m_pMng.get(), operation, name, value);
        command.Execute();
        return command.GetResult();
    };
    // A quote, and a GBK character whose second byte is a backslash.
    const std::string quoted = "o'k";
    const std::string gbk = "\x95\x5C'x";
    EXPECT_EQ(run(Cmd::OPT_ADD, quoted, 5), 0) << "the add of a missing counter creates its row";
    EXPECT_EQ(run(Cmd::OPT_ADD, quoted, 2), 0);
    EXPECT_EQ(One("SELECT CONCAT(HEX(strLGCIndex), ':', nLGCCount) FROM t_counter"), "6F276B:7");
    EXPECT_EQ(run(Cmd::OPT_SET, gbk, 40), 0);
    EXPECT_EQ(run(Cmd::OPT_SET, gbk, 41), 0) << "a set of an existing counter updates it";
    EXPECT_EQ(One("SELECT COUNT(*) FROM t_counter"), "2");
    EXPECT_EQ(One("SELECT nLGCCount FROM t_counter WHERE HEX(strLGCIndex) = '955C2778'"), "41");
    for (const char* table : kSortMissionTables)
    {
        if (std::string(table) != "t_counter")
        {
            EXPECT_EQ(One(std::string("SELECT COUNT(*) FROM ") + table), "0") << table;
        }
    }

    // The read hands the row to the cache in its finish step; a missing row reads as 0, 0.
    m_pMng->DoGetLgcCounterInfo(gbk.c_str(), false);
    Cmd read(&g_DataBaseBackgroundThread, m_pMng.get(), Cmd::OPT_READ, gbk, 0);
    read.Execute();
    ASSERT_EQ(read.GetResult(), 0);
    EXPECT_EQ(read.GetValue(), 41);
    EXPECT_NEAR(read.GetChangeTime(), static_cast<double>(std::time(nullptr)), 15 * 3600.0);
    read.OnFinish();
    EXPECT_EQ(m_pMng->DoGetLgcCounterInfo(gbk.c_str(), false).nState, 2);
    EXPECT_EQ(m_pMng->DoGetLgcCounterInfo(gbk.c_str(), false).nCount, 41);
    Cmd none(&g_DataBaseBackgroundThread, m_pMng.get(), Cmd::OPT_READ, "x' OR '1'='1", 0);
    none.Execute();
    EXPECT_EQ(none.GetResult(), 0);
    EXPECT_EQ(none.GetValue(), 0);
    EXPECT_EQ(none.GetChangeTime(), 0);
}

namespace
{
// The hex of a name's units and terminator as a row stores them.
std::string SortMissionStoredNameHex(const std::u16string& name)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (char16_t unit : name + u'\0')
        for (const int byte : {unit & 0xFF, unit >> 8})
        {
            hex += digits[byte >> 4];
            hex += digits[byte & 15];
        }
    return hex;
}

class SortMissionHonorReader : public CSortMissionDBMng
{
public:
    using CSortMissionDBMng::CSortMissionDBMng;
    using CSortMissionDBMng::GetHonorResult;
};
}  // namespace

TEST_F(SortMissionDB, CompetitionRowsTotalsIncrementsRanksAndWeekMarks)
{
    using competition::SPlayerParticularInfo;
    using CompetitionCommand = CSortMissionCmdUpdatePlayerCompetitionInfo;
    auto run = [&](int globalID, int operation, const SPlayerParticularInfo& record)
    {
        CompetitionCommand command(&g_DataBaseBackgroundThread, m_pMng.get(), -1, globalID, operation, record);
        command.Execute();
        EXPECT_EQ(command.GetResult(), 0) << globalID;
        return command.GetRecord();
    };
    auto row = [&](int globalID)
    {
        return One(
            "SELECT CONCAT_WS(',', F_Score, F_WinTimes, F_LostTimes, F_DrawTimes) FROM t_competition WHERE "
            "F_CharacterID = " +
            std::to_string(globalID));
    };
    const std::u16string name = u"名'\\";
    SPlayerParticularInfo record;
    record.info.nPoints = 10;
    record.dwWins = 2;
    record.dwLosses = 1;
    record.dwDraws = 3;
    std::memcpy(record.info.wszName, name.data(), 2 * name.size());
    record.info.SetBits(19, 5, static_cast<uint32_t>(name.size()));

    // Increments for a character without a row become its first totals; then they add.
    run(5, CompetitionCommand::OPT_UPDATE, record);
    EXPECT_EQ(row(5), "10,2,1,3");
    EXPECT_EQ(One("SELECT HEX(F_Name) FROM t_competition WHERE F_CharacterID = 5"), SortMissionStoredNameHex(name));
    run(5, CompetitionCommand::OPT_UPDATE, record);
    EXPECT_EQ(row(5), "20,4,2,6");
    // Totals overwrite.
    record.info.nPoints = 50;
    record.dwDraws = SPlayerParticularInfo::STORED_MARK | 7;
    run(5, CompetitionCommand::OPT_UPDATE, record);
    EXPECT_EQ(row(5), "50,2,1,7");
    run(6, CompetitionCommand::OPT_UPDATE, record);
    record.info.nPoints = 10;
    run(7, CompetitionCommand::OPT_UPDATE, record);
    EXPECT_EQ(One("SELECT COUNT(*) FROM t_competition"), "3");

    // A read: the stored values, the place by score (equal best scores both read 2) and
    // bit 30; no row gives a zeroed record with bit 30.
    struct Case
    {
        int globalID;
        int score;
        int rank;
        uint32_t draws;
    };
    for (const Case& c : {Case{5, 50, 2, 7}, Case{6, 50, 2, 7}, Case{7, 10, 3, 7}, Case{99, 0, 0, 0}})
    {
        const SPlayerParticularInfo read = run(c.globalID, CompetitionCommand::OPT_READ, SPlayerParticularInfo{});
        EXPECT_EQ(read.info.nPoints, c.score) << c.globalID;
        EXPECT_EQ(read.info.nStoredValue, c.rank) << c.globalID;
        EXPECT_EQ(read.dwDraws, SPlayerParticularInfo::STORED_MARK | c.draws) << c.globalID;
        EXPECT_EQ(read.dwWins, c.draws ? 2u : 0u) << c.globalID;
    }

    // Week marks go to the server's week day; a second mark of the day adds.
    kvtest::TimeZoneGuard zone("UTC");
    plat::TestClock clock;
    clock.SetTime(1772366400);  // a Sunday
    SPlayerParticularInfo mark = record;
    mark.info.nPoints = 6;
    mark.info.SetBits(0, 8, 57);
    mark.info.SetBits(8, 2, 2);
    mark.info.SetBits(16, 3, 5);
    run(404, CompetitionCommand::OPT_WEEK_MARK, mark);
    mark.info.nPoints = 3;
    mark.info.SetBits(0, 8, 58);
    run(404, CompetitionCommand::OPT_WEEK_MARK, mark);
    EXPECT_EQ(One("SELECT CONCAT_WS(',', nWeekDay, nGlobalID, nMark, nNation, nLevel, nPro) FROM t_competition_week"),
              "0,404,9,2,58,5");
    EXPECT_EQ(One("SELECT HEX(strName) FROM t_competition_week"), SortMissionStoredNameHex(name));

    // A read whose query fails: 7.
    Exec("DROP TABLE t_competition");
    CompetitionCommand failed(&g_DataBaseBackgroundThread, m_pMng.get(), -1, 5, CompetitionCommand::OPT_READ,
                              SPlayerParticularInfo{});
    failed.Execute();
    EXPECT_EQ(failed.GetResult(), 7);
}

TEST_F(SortMissionDB, HonourRowsReadWithTheirStoredNameUnits)
{
    SortMissionHonorReader reader(m_pDB.get(), 0, 0);
    reader.SetTableNames(m_strDataBase.c_str(), kSortMissionTables);
    std::string rows;
    for (int i = 1; i <= 11; ++i)
        rows += std::string(rows.empty() ? "" : ",") + "(" + std::to_string(i) + ", " + std::to_string(100 + i) + ", " +
                std::to_string(200 + i) + ", X'41000D5400', 1, " + std::to_string(i * 10) + ")";
    Exec("INSERT INTO t_honor VALUES " + rows);
    SMissionInfoForHornorReturn out[10];
    EXPECT_EQ(reader.GetHonorResult(out, 0, 12, 0), 11) << "the stored rows; at most ten are read";
    EXPECT_EQ(out[0].nHonorValue, 110);
    EXPECT_EQ(out[0].uGlobID, 111);
    EXPECT_EQ(out[0].uUserID, 211);
    EXPECT_EQ(out[9].nHonorValue, 20);
    EXPECT_EQ(std::u16string(out[0].szName), u"A名") << "the bytes as 16-bit units; the odd byte is left out";
    SMissionInfoForHornorReturn two[3];
    EXPECT_EQ(reader.GetHonorResult(two, 0, 2, 0), 11);
    EXPECT_EQ(two[2].uGlobID, -1) << "only `count` entries are filled";
    Exec("DROP TABLE t_honor");
    EXPECT_EQ(reader.GetHonorResult(out, 0, 10, 0), -1);
}
