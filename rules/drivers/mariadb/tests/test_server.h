#pragma once
// The test run's private database server and a fixture that gives each test its own
// database on it.
//
// Under ctest a fixture test has started the server and KVDB_STATE names its state folder;
// run by hand, the tests start a server of their own for the process. Where the server
// programs are absent the database tests skip with the reason; a server that should be
// there and is not fails them.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "rules/drivers/mariadb/MariaDBDriver.h"

namespace kvdbtest
{
struct ServerInfo
{
    std::string socket;      // the Unix socket, when the server runs
    std::string skipReason;  // why there is no server, when its programs are absent
    std::string error;       // what went wrong otherwise
};

const ServerInfo& Server();

// A connected driver on a fresh database named after the running test (dropped at the end).
class DataBaseTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Connects a new driver to the server (no database selected); null after a failure.
    std::unique_ptr<CMariaDBDriver> Connect();
    // Runs a statement that must succeed.
    void Exec(const std::string& statement);

    std::unique_ptr<CMariaDBDriver> m_pDB;
    std::string m_strDataBase;
};
}  // namespace kvdbtest
