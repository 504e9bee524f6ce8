#include "test_server.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace kvdbtest
{
namespace
{
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    if (!in) return {};
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
}

bool Exists(const std::string& path)
{
    return std::ifstream(path).good();
}

std::string Quoted(const std::string& s)
{
    return "'" + s + "'";
}

// Run by hand: one server for the process, stopped when the tests end.
class OwnServer : public ::testing::Environment
{
public:
    void SetUp() override
    {
        if (std::getenv("KVDB_STATE")) return;
        const std::string command = "bash " + Quoted(KVDB_SERVER_SCRIPT) + " start " + Quoted(KVDB_OWN_STATE) + " >&2";
        m_bStarted = true;
        if (std::system(command.c_str()) != 0) m_strFailure = "the test server script failed: " + command;
    }
    void TearDown() override
    {
        if (!m_bStarted) return;
        const std::string command = "bash " + Quoted(KVDB_SERVER_SCRIPT) + " stop " + Quoted(KVDB_OWN_STATE);
        if (std::system(command.c_str()) != 0) ADD_FAILURE() << "stopping the test server failed";
    }
    const std::string& Failure() const { return m_strFailure; }

private:
    bool m_bStarted = false;
    std::string m_strFailure;
};

OwnServer* const g_OwnServer = static_cast<OwnServer*>(::testing::AddGlobalTestEnvironment(new OwnServer));

ServerInfo FindServer()
{
    ServerInfo info;
    const char* env = std::getenv("KVDB_STATE");
    const std::string state = env ? env : KVDB_OWN_STATE;
    if (!env && !g_OwnServer->Failure().empty())
    {
        info.error = g_OwnServer->Failure();
        return info;
    }
    if (Exists(state + "/absent"))
    {
        info.skipReason = "no database server: " + ReadFile(state + "/absent");
        return info;
    }
    info.socket = ReadFile(state + "/socket");
    if (info.socket.empty()) info.error = "the test database server is not running (no socket named in " + state + ")";
    return info;
}

// A database name from the test's names: lower-case letters, digits and '_'.
std::string DataBaseName()
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("kvt_") + test->test_suite_name() + "_" + test->name();
    for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(c)) : '_';
    return name.substr(0, 64);
}
}  // namespace

const ServerInfo& Server()
{
    static const ServerInfo info = FindServer();
    return info;
}

std::unique_ptr<CMariaDBDriver> DataBaseTest::Connect()
{
    auto db = std::make_unique<CMariaDBDriver>();
    if (db->ConnectHost("localhost", 0, "root", "", Server().socket.c_str()) != 0)
    {
        ADD_FAILURE() << "connect: " << db->GetDBErrno() << " " << db->GetDBError();
        return nullptr;
    }
    return db;
}

void DataBaseTest::Exec(const std::string& statement)
{
    ASSERT_EQ(m_pDB->Query(statement.c_str()), 0) << statement << ": " << m_pDB->GetDBError();
}

void DataBaseTest::SetUp()
{
    const ServerInfo& server = Server();
    if (!server.skipReason.empty()) GTEST_SKIP() << server.skipReason;
    ASSERT_TRUE(server.error.empty()) << server.error;
    m_pDB = Connect();
    ASSERT_TRUE(m_pDB);
    m_strDataBase = DataBaseName();
    Exec("DROP DATABASE IF EXISTS " + m_strDataBase);
    Exec("CREATE DATABASE " + m_strDataBase);
    ASSERT_EQ(m_pDB->OpenDB(m_strDataBase.c_str()), 0) << m_pDB->GetDBError();
}

void DataBaseTest::TearDown()
{
    if (m_pDB && !m_strDataBase.empty())
    {
        if (!m_pDB->IsConnected()) m_pDB = Connect();
        if (m_pDB) m_pDB->Query(("DROP DATABASE IF EXISTS " + m_strDataBase).c_str());
    }
    m_pDB.reset();
}
}  // namespace kvdbtest
