#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/drivers/mariadb/MariaDBDriver.h"
#include "rules/services/DataBaseContainer.h"
#include "rules/services/DataBaseResult.h"
#include "test_server.h"

using ::testing::ElementsAre;

namespace
{
using kvdbtest::DataBaseTest;

std::vector<std::vector<std::string>> PreparedQueryRows(const CDataBaseResult& result)
{
    std::vector<std::vector<std::string>> rows;
    for (const CDataBaseResultRow& row : result.GetRows())
    {
        std::vector<std::string> cells;
        for (const CDataBaseResultAtom& atom : row)
            cells.push_back(atom.null() ? "<null>" : std::string(atom.c_str(), atom.size()));
        rows.push_back(cells);
    }
    return rows;
}
}  // namespace

TEST_F(DataBaseTest, PreparedParametersTravelApartFromTheStatement)
{
    CDataBaseContainer c(m_pDB.get());
    Exec("CREATE TABLE p (id BIGINT, f DOUBLE, name VARCHAR(200), data BLOB, note VARCHAR(10))");
    const std::string gbk("\xD6\xD0'\x95\x5C\0 ", 8);
    std::string data;  // longer than the first read of a cell
    for (int i = 0; i < 512; ++i) data += static_cast<char>(i * 7);

    const SDBParam row1[] = {SDBParam::Int(-5000000000LL), SDBParam::Double(2.25), SDBParam::Bytes(gbk.data(), 8),
                             SDBParam::Bytes(data.data(), 512), SDBParam::Null()};
    EXPECT_EQ(c.QueryPrepared("INSERT INTO p VALUES (?, ?, ?, ?, ?)", row1, 5), 1);
    const SDBParam row2[] = {SDBParam::Int(7), SDBParam::Null(), SDBParam::Bytes(nullptr, 0), SDBParam::Text("x"),
                             SDBParam::Text(nullptr)};
    EXPECT_EQ(c.QueryPrepared("INSERT INTO p VALUES (?, ?, ?, ?, ?)", row2, 5), 1);

    CDataBaseResult result;
    const SDBParam byName[] = {SDBParam::Bytes(gbk.data(), 8)};
    ASSERT_EQ(c.QueryPrepared("SELECT id, f, name, data, note FROM p WHERE name = ?", byName, 1, &result), 1)
        << c.GetError();
    EXPECT_EQ(result.GetFieldNum(), 5u);
    EXPECT_THAT(PreparedQueryRows(result), ElementsAre(ElementsAre("-5000000000", "2.25", gbk, data, "<null>")));

    const SDBParam widen[] = {SDBParam::Text("x' OR '1'='1")};
    EXPECT_EQ(c.QueryPrepared("SELECT id FROM p WHERE name = ?", widen, 1, &result), 0);
    EXPECT_EQ(c.QueryPrepared("SELECT id, name, f FROM p WHERE id = ?", row2, 1, &result), 1);
    EXPECT_THAT(PreparedQueryRows(result), ElementsAre(ElementsAre("7", "", "<null>")));
    EXPECT_EQ(c.QueryPrepared("SELECT id FROM p", nullptr, 0), 2);  // rows counted, none kept
    const SDBParam seven[] = {SDBParam::Int(7)};
    EXPECT_EQ(c.QueryPrepared("DELETE FROM p WHERE id = ?", seven, 1, &result), 1);
    EXPECT_EQ(result.GetFieldNum(), 0u);
}

TEST_F(DataBaseTest, PreparedStatementsRefuseBadInput)
{
    CDataBaseContainer c(m_pDB.get());
    Exec("CREATE TABLE b (x INT)");
    const SDBParam one[] = {SDBParam::Int(1)};
    const struct
    {
        const char* name;
        const char* statement;
        const SDBParam* params;
        uint32_t count;
        int errnoSeen;
    } cases[] = {
        {"too few parameters", "INSERT INTO b VALUES (?)", nullptr, 0, CMariaDBDriver::LOCAL_ERRNO},
        {"too many parameters", "INSERT INTO b VALUES (1)", one, 1, CMariaDBDriver::LOCAL_ERRNO},
        {"a count without parameters", "INSERT INTO b VALUES (?)", nullptr, 1, CMariaDBDriver::LOCAL_ERRNO},
        {"no statement", nullptr, nullptr, 0, CMariaDBDriver::LOCAL_ERRNO},
        {"bad syntax", "INSERT INTO b VALUE (?", one, 1, 1064},
        {"two statements", "INSERT INTO b VALUES (?); DROP TABLE b", one, 1, 1064},
    };
    for (const auto& t : cases)
    {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(c.QueryPrepared(t.statement, t.params, t.count), -1);
        EXPECT_EQ(c.GetErrno(), t.errnoSeen);
    }
    const SDBParam missingBytes[] = {SDBParam::Bytes(nullptr, 4)};
    EXPECT_EQ(c.QueryPrepared("INSERT INTO b VALUES (?)", missingBytes, 1), -1);
    SDBParam unknown = SDBParam::Int(1);
    unknown.eType = static_cast<SDBParam::EType>(99);
    EXPECT_EQ(c.QueryPrepared("INSERT INTO b VALUES (?)", &unknown, 1), -1);

    CDataBaseResult tables;
    ASSERT_EQ(c.ListTables(&tables), 1);  // still there
    ASSERT_EQ(c.Query("SELECT COUNT(*) FROM b"), 0);
    ASSERT_EQ(c.GetStoreResult(&tables), 1);
    EXPECT_THAT(PreparedQueryRows(tables), ElementsAre(ElementsAre("0")));
}
