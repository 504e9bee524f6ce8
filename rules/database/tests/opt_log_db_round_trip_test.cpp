// The operation log against the private server: names with quotes and GBK bytes reach their
// columns unchanged.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "base/async/ServerAsyncTaskManager.h"
#include "rules/database/OptLogDBMng.h"
#include "rules/services/BackgroundThread.h"
#include "rules/services/DataBaseContainer.h"
#include "rules/services/DataBaseResult.h"
#include "test_server.h"
#include "testing/base/async_worker_fence.h"

namespace
{
using ::testing::ElementsAre;

class OptLogDB : public kvdbtest::DataBaseTest
{
};

std::vector<std::vector<std::string>> OptLogRoundTripRows(CDataBaseContainer& c, const std::string& statement)
{
    CDataBaseResult result;
    std::vector<std::vector<std::string>> rows;
    if (c.QueryPrepared(statement.c_str(), nullptr, 0, &result) < 0) return rows;
    for (const CDataBaseResultRow& row : result.GetRows())
    {
        std::vector<std::string> cells;
        for (const CDataBaseResultAtom& atom : row) cells.emplace_back(atom.c_str(), atom.size());
        rows.push_back(cells);
    }
    return rows;
}

TEST_F(OptLogDB, NamesWithQuotesRoundTrip)
{
    CServerAsyncTaskManager tasks;
    ASSERT_EQ(tasks.Build(0, 0), S_OK);
    g_DataBaseBackgroundThread.Start(true, 0);
    COptLogDBMng mng("optlog", m_pDB.get(), 0);
    // "o'k" and a name whose GBK form holds the byte 0x5C ("\x95\x5C").
    EXPECT_EQ(mng.OutputOptLog(40001, 2, 7, u"o'k", 8, u"a'\u661e", "it's 'quoted'"), 0);
    EXPECT_TRUE(kvtest::WaitForAsyncWorker(tasks));
    tasks.LogicFrame();
    g_DataBaseBackgroundThread.Stop(0, 0);

    CDataBaseContainer c(m_pDB.get());
    const std::string table = std::string(mng.GetTablePrefix()) + "optlog";
    EXPECT_THAT(OptLogRoundTripRows(c, "SHOW TABLES"), ElementsAre(ElementsAre(table)));
    EXPECT_THAT(OptLogRoundTripRows(c,
                                    "SELECT nBigType, nSmallType, nActivePlayerID, nPassivePlayerID, strActiveName, "
                                    "strPassiveName, strComment FROM " +
                                        table),
                ElementsAre(ElementsAre("40001", "2", "7", "8", "o'k", "a'\x95\x5C", "it's 'quoted'")));
}
}  // namespace
