#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/time/TimeMonitor.h"
#include "rules/services/BackgroundThread.h"
#include "rules/services/DataBaseContainer.h"
#include "rules/services/DataBaseResult.h"
#include "rules/services/VirtualDB.h"
#include "testing/base/error_log_capture.h"
#include "win32/clock.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

namespace
{
// A driver that records what reaches it and answers with set values.
class FakeDB : public CVirtualDB
{
public:
    explicit FakeDB(bool* deleted = nullptr) : m_pDeleted(deleted) {}
    ~FakeDB() override
    {
        if (m_pDeleted) *m_pDeleted = true;
    }

    int ConnectHost(const char* host, int port, const char* user, const char* password, const char* extra) override
    {
        calls.push_back("connect " + std::string(host) + ":" + std::to_string(port) + " " + user + " " + password +
                        " " + (extra ? extra : "(null)"));
        return answer;
    }
    int OpenDB(const char* name) override
    {
        calls.push_back("open " + std::string(name));
        return answer;
    }
    int Query(const char* statement) override
    {
        calls.push_back(statement);
        if (queryMs) plat::AdvanceClock(queryMs);
        return answer;
    }
    int CloseDB() override { return answer + 1; }
    int GetStoreResult(CDataBaseResult*) override { return answer + 2; }
    int AffectedRows() override { return answer + 3; }
    int ListTables(CDataBaseResult*) override { return answer + 4; }
    int ListDataBase(CDataBaseResult*) override { return answer + 5; }
    DWORD GetFlag() override { return flags; }
    void ResetFlag(DWORD f) override { flags = f; }
    void SetFlag(DWORD f) override { flags |= f; }
    void ClrFlag(DWORD f) override { flags &= ~f; }
    int GetDBErrno() const override
    {
        ++asked;
        return 1146;
    }
    const char* GetDBError() const override
    {
        ++asked;
        return "driver says no";
    }

    std::vector<std::string> calls;
    int answer = 0;
    DWORD flags = 0;
    DWORD queryMs = 0;
    mutable int asked = 0;

private:
    bool* m_pDeleted;
};
}  // namespace

TEST(DataBaseContainer, WithoutDriverAnswersAsTabled)
{
    CDataBaseContainer c;
    CDataBaseResult result;
    char buf[8] = "x";
    EXPECT_EQ(c.ConnectHost("h", 1, "u", "p", nullptr), -1);
    EXPECT_EQ(c.OpenDB("db%d", 1), -1);
    EXPECT_EQ(c.QueryPure("SELECT 1"), -1);
    EXPECT_EQ(c.Query("SELECT %d", 1), -1);
    EXPECT_EQ(c.CloseDB(), -1);
    EXPECT_EQ(c.AffectedRows(), -1);
    EXPECT_EQ(c.GetStoreResult(&result), -1);
    EXPECT_EQ(c.ListTables(&result), -1);
    EXPECT_EQ(c.ListDataBase(&result), -1);
    EXPECT_EQ(c.QueryPrepared("SELECT ?", nullptr, 0), -1);
    EXPECT_EQ(c.GetRealString(buf, sizeof buf, "ab", 2, nullptr), nullptr);
    EXPECT_STREQ(buf, "x");
    EXPECT_EQ(c.GetFlag(), 0u);
    c.SetFlag(4);
    c.ResetFlag(4);
    c.ClrFlag(4);
    EXPECT_EQ(c.GetUnSupportFlag(0), 0xFFFFFFFFu);
    EXPECT_EQ(c.SetErrors(7, "x"), 0);
    EXPECT_EQ(c.SetErrno(7), 0);
    EXPECT_STREQ(c.SetErrors("x"), "");
    c.ClearError();
    EXPECT_EQ(c.GetErrno(), 0);
    EXPECT_STREQ(c.GetError(), "Null DataBase Impl");
}

TEST(DataBaseContainer, ForwardsFormattedTextsAndDriverAnswers)
{
    FakeDB db;
    CDataBaseContainer c(&db, 0x10);
    db.answer = 20;
    EXPECT_EQ(c.ConnectHost("host", 3306, "user", "pw", "/tmp/s.sock"), 20);
    EXPECT_EQ(c.OpenDB("game_%s_%02d", "log", 7), 20);
    EXPECT_EQ(c.Query("SELECT %d, '%s'", 5, "a%b"), 20);
    EXPECT_EQ(c.QueryPure("SELECT '100%d'"), 20);  // unformatted
    EXPECT_THAT(db.calls, ElementsAre("connect host:3306 user pw /tmp/s.sock", "open game_log_07", "SELECT 5, 'a%b'",
                                      "SELECT '100%d'"));
    CDataBaseResult result;
    EXPECT_EQ(c.CloseDB(), 21);
    EXPECT_EQ(c.GetStoreResult(&result), 22);
    EXPECT_EQ(c.AffectedRows(), 23);
    EXPECT_EQ(c.ListTables(&result), 24);
    EXPECT_EQ(c.ListDataBase(&result), 25);

    c.ResetFlag(0x10000000);
    c.SetFlag(3);
    c.ClrFlag(1);
    EXPECT_EQ(c.GetFlag(), 0x10000002u);
    EXPECT_EQ(c.GetUnSupportFlag(0x30), 0x30u);  // the base driver supports no flag

    // The default escaping copies min(size, length) bytes unchanged.
    char dest[4] = {'.', '.', '.', '.'};
    uint32_t written = 99;
    EXPECT_EQ(c.GetRealString(dest, 3, "a'bcd", 5, &written), dest);
    EXPECT_EQ(written, 3u);
    EXPECT_EQ(std::string(dest, 4), "a'b.");
    EXPECT_EQ(c.GetRealString(nullptr, 3, "a", 1, &written), nullptr);
    EXPECT_EQ(c.GetRealString(dest, 3, nullptr, 1, &written), dest);
    EXPECT_EQ(written, 3u);

    // The base driver has no prepared statements: refused with the error stored.
    EXPECT_EQ(c.QueryPrepared("SELECT ?", nullptr, 0), -1);
    EXPECT_EQ(c.GetErrno(), -1);
    EXPECT_EQ(c.GetContainerFlag(), 0x10u);
    c.SetContainerFlag(0x3);
    c.ClrContainerFlag(0x11);
    EXPECT_EQ(c.GetContainerFlag(), 0x2u);
    c.ResetContainerFlag(0x40);
    EXPECT_EQ(c.GetContainerFlag(), 0x40u);
}

TEST(DataBaseContainer, OverlongStatementIsRefusedNeverCut)
{
    FakeDB db;
    CDataBaseContainer c(&db);
    const std::string fits(4095 - 7, 'x');
    EXPECT_EQ(c.Query("SELECT %s", fits.c_str()), 0);
    ASSERT_EQ(db.calls.size(), 1u);
    EXPECT_EQ(db.calls[0].size(), 4095u);
    EXPECT_EQ(c.GetErrno(), 1146);  // no error stored: the driver's

    const std::string over(4095 - 6, 'x');
    EXPECT_EQ(c.Query("SELECT %s", over.c_str()), -1);
    EXPECT_EQ(c.OpenDB("%s", std::string(5000, 'd').c_str()), -1);
    EXPECT_EQ(db.calls.size(), 1u);  // nothing cut reached the driver
    EXPECT_EQ(c.GetErrno(), -1);
    EXPECT_STREQ(c.GetError(), "statement longer than 4095 characters refused");
    c.ClearError();
    EXPECT_EQ(c.GetErrno(), 1146);
}

TEST(DataBaseContainer, StoredErrorWinsUntilCleared)
{
    FakeDB db;
    CDataBaseContainer c(&db);
    EXPECT_EQ(c.GetErrno(), 1146);
    EXPECT_STREQ(c.GetError(), "driver says no");
    EXPECT_EQ(db.asked, 2);

    EXPECT_EQ(c.SetErrno(5), 5);
    EXPECT_EQ(c.GetErrno(), 5);
    EXPECT_STREQ(c.GetError(), "");  // stored text, still empty
    EXPECT_STREQ(c.SetErrors("broken"), "broken");
    EXPECT_EQ(c.GetErrno(), 5);  // the number stays
    EXPECT_EQ(c.SetErrors(9, "other"), 9);
    EXPECT_STREQ(c.GetError(), "other");
    EXPECT_EQ(db.asked, 2);

    const CVirtualDB& constDb = db;  // the store works on a const driver
    constDb.ClearError();
    EXPECT_EQ(c.GetErrno(), 1146);
    EXPECT_STREQ(c.GetError(), "driver says no");
    EXPECT_EQ(db.asked, 4);
}

TEST(DataBaseContainer, Bit31DecidesWhoDeletesTheDriver)
{
    bool firstGone = false, secondGone = false;
    {
        auto* first = new FakeDB(&firstGone);
        CDataBaseContainer owner(first, CDataBaseContainer::OWNS_DRIVER);
        EXPECT_EQ(owner.SetNewDBPtr(first), nullptr);  // the same driver again: kept alive
        EXPECT_FALSE(firstGone);
        EXPECT_EQ(owner.SetNewDBPtr(new FakeDB(&secondGone)), nullptr);
        EXPECT_TRUE(firstGone);
        EXPECT_FALSE(secondGone);
    }
    EXPECT_TRUE(secondGone);

    bool gone = false;
    FakeDB kept(&gone);
    {
        CDataBaseContainer user(&kept, 0x7FFFFFFF);
        EXPECT_EQ(user.SetNewDBPtr(nullptr), &kept);
        EXPECT_EQ(user.SetNewDBPtr(&kept), nullptr);
    }
    EXPECT_FALSE(gone);
}

TEST(DataBaseContainer, QueriesAreTimedAgainst240Ms)
{
    kvtest::ErrorLogCapture capture;
    plat::TestClock clock;
    FakeDB db;
    CDataBaseContainer c(&db);
    auto& count = CTimeMonitor::m_aTimeNode[TMT_DB_QUERY_TOTAL].dwCount;
    const DWORD before = count.load();
    db.queryMs = 240;
    EXPECT_EQ(c.Query("SELECT 1"), 0);
    EXPECT_EQ(c.QueryPure("SELECT 2"), 0);  // not timed
    EXPECT_EQ(count.load(), before + 1);
    EXPECT_THAT(capture.Texts(), IsEmpty());
    db.queryMs = 241;
    EXPECT_EQ(c.Query("SELECT 3"), 0);
    EXPECT_EQ(count.load(), before + 2);
    const auto texts = capture.Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_THAT(texts[0], StartsWith("Error： 单次记录(0:数据库 Query 累计)超时报警(241/240)"));
}

TEST(DataBaseContainer, PointsAtTheLibraryGate)
{
    struct Probe : CDataBaseContainer
    {
        CBackgroundThread* Gate() const { return GetThreadHandle(); }
    } probe;
    EXPECT_EQ(probe.Gate(), &g_DataBaseBackgroundThread);
}

TEST(DataBaseResult, KeepsSizesAndExactCells)
{
    const uint32_t sizes[] = {11, 255, 0};
    CDataBaseResult result(3, sizes);
    EXPECT_EQ(result.GetFieldNum(), 3u);
    EXPECT_THAT(std::vector<uint32_t>(result.GetFieldsSize(), result.GetFieldsSize() + 3), ElementsAre(11, 255, 0));
    EXPECT_EQ(result.GetRowNum(), 0u);

    const char bytes[] = {'a', '\0', '\xD6', '\xD0'};
    result.AddRow({CDataBaseResultAtom(bytes, 4), CDataBaseResultAtom(), CDataBaseResultAtom("", 0)});
    const CDataBaseResultRow& row = result.GetRows().front();
    EXPECT_FALSE(row[0].null());
    EXPECT_EQ(std::string(row[0].c_str(), row[0].size()), std::string(bytes, 4));
    EXPECT_EQ(row[0].c_str()[4], '\0');
    EXPECT_TRUE(row[1].null());
    EXPECT_EQ(row[1].size(), 0u);
    EXPECT_STREQ(row[1].c_str(), "");
    EXPECT_FALSE(row[2].null());
    EXPECT_EQ(row[2].size(), 0u);

    result.Reset(1, nullptr);
    EXPECT_EQ(result.GetRowNum(), 0u);
    EXPECT_EQ(result.GetFieldsSize()[0], 0u);
    result.Reset(0, nullptr);
    EXPECT_EQ(result.GetFieldsSize(), nullptr);
}
