#include "rules/drivers/mariadb/MariaDBDriver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/services/DataBaseContainer.h"
#include "rules/services/DataBaseResult.h"
#include "test_server.h"
#include "win32/clock.h"

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace
{
using kvdbtest::DataBaseTest;

std::string Cell(const CDataBaseResultAtom& atom)
{
    return std::string(atom.c_str(), atom.size());
}

// Every column of every row, NULL shown as "<null>".
std::vector<std::vector<std::string>> Rows(const CDataBaseResult& result)
{
    std::vector<std::vector<std::string>> rows;
    for (const CDataBaseResultRow& row : result.GetRows())
    {
        std::vector<std::string> cells;
        for (const CDataBaseResultAtom& atom : row) cells.push_back(atom.null() ? "<null>" : Cell(atom));
        rows.push_back(cells);
    }
    return rows;
}

std::string AllBytes()
{
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    return bytes;
}

// GBK text whose trail bytes are quote and backslash codes, and UTF-16LE text with zero
// bytes and a quote unit: what a naive escaping or a converting connection would spoil.
const std::string kGbk = std::string("\xD6\xD0\xCE\xC4\x95\x5C\xBF\x5C'\x81\x27 ", 13);
const std::string kUtf16 = std::string("\x0D\x54\x57\x5B\x27\x00\x5C\x00\x00\x00", 10);

std::string Escaped(CDataBaseContainer& c, const std::string& raw)
{
    std::string out(raw.size() * 2 + 1, '\0');
    uint32_t written = 0;
    if (!c.GetRealString(out.data(), static_cast<uint32_t>(out.size()), raw.data(), static_cast<uint32_t>(raw.size()),
                         &written))
        return "<refused>";
    out.resize(written);
    return out;
}
}  // namespace

TEST(MariaDBDriver, RefusesCallsWithoutAConnection)
{
    CMariaDBDriver db;
    CDataBaseResult result;
    char dest[16];
    uint32_t written = 7;
    EXPECT_EQ(db.Query("SELECT 1"), -1);
    EXPECT_EQ(db.GetDBErrno(), CMariaDBDriver::LOCAL_ERRNO);
    EXPECT_STREQ(db.GetDBError(), "not connected");
    EXPECT_EQ(db.OpenDB("x"), -1);
    EXPECT_EQ(db.GetStoreResult(&result), -1);
    EXPECT_EQ(db.ListTables(&result), -1);
    EXPECT_EQ(db.ListDataBase(&result), -1);
    EXPECT_EQ(db.AffectedRows(), -1);
    EXPECT_EQ(db.GetRealString(dest, sizeof dest, "a", 1, &written), nullptr);
    EXPECT_EQ(written, 0u);
    EXPECT_EQ(db.CloseDB(), 0);
    EXPECT_EQ(db.CloseDB(), 0);

    // No server behind the socket: the library's refusal is kept.
    EXPECT_EQ(db.ConnectHost("localhost", 0, "root", "", "/tmp/kvdb-no-such-folder/s"), -1);
    EXPECT_EQ(db.GetDBErrno(), 2002);
    EXPECT_THAT(db.GetDBError(), HasSubstr("kvdb-no-such-folder"));
    EXPECT_FALSE(db.IsConnected());
}

TEST_F(DataBaseTest, ConnectionIsLatin1OverTheSocketOnly)
{
    CDataBaseResult result;
    Exec(
        "SELECT @@character_set_client, @@character_set_connection, @@character_set_results, @@skip_networking, "
        "@@collation_database");
    ASSERT_EQ(m_pDB->GetStoreResult(&result), 1);
    EXPECT_EQ(result.GetFieldNum(), 5u);
    EXPECT_THAT(Rows(result), ElementsAre(ElementsAre("latin1", "latin1", "latin1", "1", "latin1_bin")));
}

TEST_F(DataBaseTest, GbkAndUtf16BytesRoundTripThroughEscapedText)
{
    CDataBaseContainer c(m_pDB.get());
    Exec("CREATE TABLE t (id INT PRIMARY KEY, name VARCHAR(64), body TEXT, wide VARCHAR(32), note VARCHAR(8))");
    const std::string all = AllBytes();
    ASSERT_EQ(c.Query("INSERT INTO t VALUES (1, '%s', '%s', '%s', NULL)", Escaped(c, kGbk).c_str(),
                      Escaped(c, all).c_str(), Escaped(c, kUtf16).c_str()),
              0)
        << c.GetError();
    ASSERT_EQ(c.Query("INSERT INTO t VALUES (2, '', '', '', 'x')"), 0);
    EXPECT_EQ(c.AffectedRows(), 1);

    CDataBaseResult result;
    ASSERT_EQ(c.Query("SELECT name, body, wide, note FROM t ORDER BY id"), 0);
    ASSERT_EQ(c.GetStoreResult(&result), 2);
    EXPECT_THAT(Rows(result), ElementsAre(ElementsAre(kGbk, all, kUtf16, "<null>"), ElementsAre("", "", "", "x")));
    EXPECT_EQ(result.GetRows().front()[1].c_str()[256], '\0');
    EXPECT_EQ(result.GetFieldsSize()[0], 64u);

    // Compared as exact bytes: the GBK name finds its row, a neighbour does not.
    ASSERT_EQ(c.Query("SELECT id FROM t WHERE name = '%s'", Escaped(c, kGbk).c_str()), 0);
    ASSERT_EQ(c.GetStoreResult(&result), 1);
    EXPECT_THAT(Rows(result), ElementsAre(ElementsAre("1")));
}

TEST_F(DataBaseTest, EscapingIsTerminatedAndRefusesWhatDoesNotFit)
{
    const std::string raw("a'b\\c\0d\ne\rf\x1ag\"", 14);
    const uint32_t rawLen = static_cast<uint32_t>(raw.size());
    const std::string expected = "a\\'b\\\\c\\0d\\ne\\rf\\Zg\\\"";
    char dest[64];
    uint32_t written = 0;
    ASSERT_EQ(m_pDB->GetRealString(dest, sizeof dest, raw.data(), rawLen, &written), dest);
    EXPECT_EQ(std::string(dest), expected);
    EXPECT_EQ(written, expected.size());

    // Exactly room for the text and its terminator, then one byte less.
    const uint32_t need = static_cast<uint32_t>(expected.size()) + 1;
    std::vector<char> exact(need, '#');
    ASSERT_EQ(m_pDB->GetRealString(exact.data(), need, raw.data(), rawLen, nullptr), exact.data());
    EXPECT_EQ(std::string(exact.data()), expected);
    std::vector<char> small(need - 1, '#');
    EXPECT_EQ(m_pDB->GetRealString(small.data(), need - 1, raw.data(), rawLen, &written), nullptr);
    EXPECT_EQ(written, 0u);
    EXPECT_EQ(std::string(small.begin(), small.end()), std::string(need - 1, '#'));
    EXPECT_EQ(m_pDB->GetRealString(dest, sizeof dest, nullptr, 3, &written), nullptr);

    // An escaped attempt to widen a condition stays a plain value.
    CDataBaseContainer c(m_pDB.get());
    Exec("CREATE TABLE u (name VARCHAR(32))");
    Exec("INSERT INTO u VALUES ('a'), ('b')");
    CDataBaseResult result;
    ASSERT_EQ(c.Query("SELECT COUNT(*) FROM u WHERE name = '%s'", Escaped(c, "x' OR '1'='1").c_str()), 0);
    ASSERT_EQ(c.GetStoreResult(&result), 1);
    EXPECT_THAT(Rows(result), ElementsAre(ElementsAre("0")));
}

TEST_F(DataBaseTest, OneStatementAtATime)
{
    Exec("CREATE TABLE a (x INT)");
    EXPECT_EQ(m_pDB->Query("SELECT 1; DROP TABLE a"), -1);
    EXPECT_EQ(m_pDB->GetDBErrno(), 1064);
    CDataBaseResult tables;
    ASSERT_EQ(m_pDB->ListTables(&tables), 1);
    EXPECT_THAT(Rows(tables), ElementsAre(ElementsAre("a")));
}

TEST_F(DataBaseTest, ResultsErrorsAndListings)
{
    CDataBaseContainer c(m_pDB.get());
    Exec("CREATE TABLE r (id INT, v VARCHAR(20))");
    Exec("INSERT INTO r VALUES (1, 'one'), (2, NULL), (3, 'three')");
    EXPECT_EQ(c.AffectedRows(), 3);

    CDataBaseResult result;
    EXPECT_EQ(c.GetStoreResult(&result), 0);  // an insert has no rows
    EXPECT_EQ(result.GetFieldNum(), 0u);
    // A result nobody stores does not block the next statement.
    ASSERT_EQ(c.Query("SELECT * FROM r"), 0);
    ASSERT_EQ(c.Query("SELECT id, v FROM r WHERE id > %d ORDER BY id", 1), 0);
    ASSERT_EQ(c.GetStoreResult(&result), 2);
    EXPECT_THAT(Rows(result), ElementsAre(ElementsAre("2", "<null>"), ElementsAre("3", "three")));
    EXPECT_EQ(c.GetStoreResult(&result), 0);  // stored already
    EXPECT_EQ(c.GetStoreResult(nullptr), -1);

    EXPECT_EQ(c.Query("SELECT * FROM missing"), -1);
    EXPECT_EQ(c.GetErrno(), 1146);
    EXPECT_THAT(c.GetError(), HasSubstr("missing"));
    EXPECT_EQ(c.OpenDB("%s_%s", "no", "such_db"), -1);
    EXPECT_EQ(c.GetErrno(), 1049);

    Exec("CREATE TABLE q (x INT)");
    ASSERT_EQ(c.ListTables(&result), 2);
    EXPECT_THAT(Rows(result), ElementsAre(ElementsAre("q"), ElementsAre("r")));
    ASSERT_GE(c.ListDataBase(&result), 1);
    EXPECT_THAT(Rows(result), Contains(ElementsAre(m_strDataBase)));
}

TEST_F(DataBaseTest, ReadTimeOutEndsAStuckStatement)
{
    m_pDB->SetTimeouts(5, 1, 1);
    ASSERT_EQ(m_pDB->ConnectHost("localhost", 0, "root", "", kvdbtest::Server().socket.c_str()), 0);
    const ULONGLONG start = GetTickCount64();
    EXPECT_EQ(m_pDB->Query("SELECT SLEEP(30)"), -1);
    EXPECT_LT(GetTickCount64() - start, 15000u);
    EXPECT_EQ(m_pDB->GetDBErrno(), 2013);  // lost the connection while reading
    m_pDB->SetTimeouts(5, 30, 30);
    ASSERT_EQ(m_pDB->ConnectHost("localhost", 0, "root", "", kvdbtest::Server().socket.c_str()), 0);
}
