#pragma once
// A database driver for tests of the database managers: it records what reaches it (from any
// thread) into a journal that outlives it, and answers with the journal's set values.

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "rules/services/DataBaseResult.h"
#include "rules/services/VirtualDB.h"

namespace kvtest
{
struct DBJournal
{
    struct Bound
    {
        std::string statement;
        std::vector<std::string> values;  // texts as bound, numbers in decimal
    };

    std::mutex lock;
    std::vector<std::string> calls;
    std::vector<Bound> prepared;
    int connectAnswer = 0;
    int queryAnswer = 0;
    int preparedAnswer = 1;
    DWORD flags = 0;
    bool deleted = false;
    // When set, ConnectHost waits until the test opens this gate.
    bool holdConnect = false;
    std::condition_variable released;
    bool release = false;

    std::vector<std::string> Calls()
    {
        std::lock_guard<std::mutex> guard(lock);
        return calls;
    }
    std::vector<Bound> Prepared()
    {
        std::lock_guard<std::mutex> guard(lock);
        return prepared;
    }
};

class RecordingDB : public CVirtualDB
{
public:
    explicit RecordingDB(DBJournal& journal) : m_Journal(journal) {}
    ~RecordingDB() override { m_Journal.deleted = true; }

    int ConnectHost(const char* host, int port, const char* user, const char* password, const char*) override
    {
        std::unique_lock<std::mutex> guard(m_Journal.lock);
        m_Journal.calls.push_back("connect " + std::string(host ? host : "") + ":" + std::to_string(port) + " " +
                                  (user ? user : "") + " " + (password ? password : ""));
        if (m_Journal.holdConnect) m_Journal.released.wait(guard, [this] { return m_Journal.release; });
        if (m_Journal.connectAnswer != 0) SetErrors(m_Journal.connectAnswer, "no such host");
        return m_Journal.connectAnswer;
    }
    int OpenDB(const char* name) override { return Record("open " + std::string(name ? name : ""), 0); }
    int Query(const char* statement) override { return Record(statement, m_Journal.queryAnswer); }
    int CloseDB() override { return 0; }
    int GetStoreResult(CDataBaseResult* result) override
    {
        if (result) result->Reset(1, nullptr);
        return 0;
    }
    int AffectedRows() override { return 0; }
    int ListTables(CDataBaseResult*) override { return 0; }
    int ListDataBase(CDataBaseResult*) override { return 0; }
    void ResetFlag(DWORD f) override { m_Journal.flags = f; }
    void SetFlag(DWORD f) override { m_Journal.flags |= f; }
    int GetDBErrno() const override { return 0; }
    const char* GetDBError() const override { return ""; }
    int QueryPrepared(const char* statement, const SDBParam* params, uint32_t count, CDataBaseResult*) override
    {
        DBJournal::Bound bound{statement, {}};
        for (uint32_t i = 0; i < count; ++i)
        {
            const SDBParam& p = params[i];
            bound.values.push_back(p.eType == SDBParam::DBP_BYTES ? std::string(p.pData, p.nSize)
                                                                  : std::to_string(p.nValue));
        }
        std::lock_guard<std::mutex> guard(m_Journal.lock);
        m_Journal.prepared.push_back(std::move(bound));
        return m_Journal.preparedAnswer;
    }

private:
    int Record(std::string call, int answer)
    {
        std::lock_guard<std::mutex> guard(m_Journal.lock);
        m_Journal.calls.push_back(std::move(call));
        return answer;
    }

    DBJournal& m_Journal;
};
}  // namespace kvtest
