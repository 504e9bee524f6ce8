#pragma once
// The faction database manager: creates the faction tables, keeps the loaded factions, hands
// out faction objects and starts the creation of a faction on the task worker.

#include <memory>
#include <string>
#include <unordered_map>

#include "rules/records/CorpsRecords.h"
#include "rules/services/DataBaseContainer.h"
#include "win32/types.h"

namespace corps
{
enum EOperateResult : int
{
    OPERATE_QUEUED = 0,  // the request was queued
    OPERATE_NO_MEMORY = 1,
    OPERATE_REFUSED = 2,  // the background task was refused
};
}  // namespace corps

// One faction object; nothing in this system fills its two maps.
class CCorps
{
public:
    CCorps() = default;
    explicit CCorps(const corps::SCorpsInfo& info) : m_Info(info) {}

    // Copies the record's values, name and list.
    void SetCorpsInfo(const corps::SCorpsInfo& info) { m_Info = info; }
    const corps::SCorpsInfo& GetCorpsInfo() const { return m_Info; }

private:
    std::unordered_map<uint32_t, corps::SApplyMemberInfo> m_ApplyMembers;
    std::unordered_map<uint32_t, corps::SAppellationInfo> m_Appellations;
    std::u16string m_strText;
    corps::SCorpsInfo m_Info;
};

class CCorpsMng : public CDataBaseContainer
{
public:
    // A creation request: the creator's global ID, the faction name and two values.
    struct SCreateCorps
    {
        DWORD dwHostID = 0;
        std::u16string strName;
        int32_t nValue0 = 0;
        int32_t nValue1 = 0;
    };

    static constexpr DWORD INIT_DRIVER_FLAG = 28;

    // No driver yet; the manager owns the one it is given.
    CCorpsMng();
    ~CCorpsMng() override;

    // Attaches the driver, connects and opens the database (false, logged, on failure) and
    // creates the three faction tables: true.
    bool InitDatabase(CVirtualDB* pDB, const char* host, int port, const char* user, const char* password,
                      const char* dbName);
    CDataBaseContainer* GetDatabase() { return this; }
    // The object of a held faction record (made once); null for a faction not held.
    CCorps* GetCorps(DWORD corpsID);
    // Queues the creation of a faction for the host on the task worker (the worker only looks
    // up the host's faction).
    corps::EOperateResult BeginCreateCorps(DWORD hostID, const char16_t* name);
    void FinishCreateCorps(SCreateCorps*) {}
    // Reads nothing: true.
    bool ReadCorpsList() { return true; }

    // The faction records (nothing reads them from the database here).
    std::unordered_map<DWORD, corps::SCorpsInfo>& GetCorpsInfoMap() { return m_CorpsInfo; }

private:
    std::unordered_map<DWORD, corps::SCorpsInfo> m_CorpsInfo;
    // Made by GetCorps; they live as long as the manager, which lives to the end of the process.
    std::unordered_map<DWORD, std::unique_ptr<CCorps>> m_Corps;
};

// The process-wide manager, made at the first call.
CCorpsMng* GetCorpsMng();
