#include "rules/database/CorpsMng.h"

#include <ctime>
#include <new>

#include "base/async/ServerAsyncTaskManager.h"
#include "base/log/ErrorReport.h"
#include "rules/services/DataBaseResult.h"
#include "win32/clock.h"

namespace
{
constexpr const char* kCorpsSource = "CorpsMng";
constexpr DWORD kCorpsDBErrorCode = 0xE001002Eu;

constexpr const char* kCorpsFactionTable =
    " CREATE TABLE IF NOT EXISTS %s(  F_FactionID int not null,  F_HostID int not null,  F_NationID Int not null,  "
    "F_IconID int not null,  F_FactionName char(64) not null,  F_HostName char(64) not null,  F_CreateTime DATETIME "
    "not null,  F_Desc char(64),  F_Version int,  F_Money INT UNSIGNED NOT NULL, F_CityID INT UNSIGNED NOT NULL,  "
    "F_CityGlory INT UNSIGNED NOT NULL,  F_Announce TEXT,  PRIMARY KEY(F_FactionID),  UNIQUE KEY(F_HostID)  ); ";
constexpr const char* kCorpsMemberTable =
    " CREATE TABLE IF NOT EXISTS %s(  F_FactionID int not null,  F_MemberID INT NOT NULL,  F_Level INT NOT NULL,  "
    "F_Profession INT NOT NULL,  F_NationID INT NOT NULL,  F_Duty INT NOT NULL,  F_IsMember INT NOT NULL,  F_Name "
    "CHAR(64) NOT NULL,  F_Desc CHAR(64),  F_ID INT NOT NULL AUTO_INCREMENT, F_Introducer INT UNSIGNED NOT NULL,  "
    "F_MemberGlory INT UNSIGNED NOT NULL,  F_Rights INT UNSIGNED NOT NULL,  F_LoginTime DATETIME NOT NULL DEFAULT "
    "'%d-%d-%d %d:%d:%d',  F_RankNameIndex INT NOT NULL DEFAULT -1,  PRIMARY KEY(F_MemberID),  KEY(F_FactionID),  "
    "INDEX (F_ID) ); ";
constexpr const char* kCorpsRankNameTable =
    " CREATE TABLE IF NOT EXISTS %s(  F_ID INT NOT NULL AUTO_INCREMENT, F_FactionID int not null,  F_RankName "
    "CHAR(20) NOT NULL,  KEY(F_FactionID),  INDEX (F_ID) ); ";

// Worker side of a creation: looks up the host's faction; the copy goes to the finish step.
const void* CorpsCreateRun(const void* data)
{
    auto* given = static_cast<CCorpsMng::SCreateCorps*>(const_cast<void*>(data));
    auto* request = new (std::nothrow) CCorpsMng::SCreateCorps(*given);
    delete given;
    if (!request) return nullptr;
    CCorpsMng* mng = GetCorpsMng();
    if (mng->Query("select F_FactionID from t_faction where F_HostID = %d", static_cast<int>(request->dwHostID)) == 0)
    {
        CDataBaseResult result;
        mng->GetStoreResult(&result);
    }
    return request;
}

void CorpsCreateFinish(const void* result)
{
    delete static_cast<const CCorpsMng::SCreateCorps*>(result);
}
}  // namespace

CCorpsMng::CCorpsMng() : CDataBaseContainer(nullptr, OWNS_DRIVER) {}

CCorpsMng::~CCorpsMng() = default;

bool CCorpsMng::InitDatabase(CVirtualDB* pDB, const char* host, int port, const char* user, const char* password,
                             const char* dbName)
{
    SetNewDBPtr(pDB);
    SetFlag(INIT_DRIVER_FLAG);
    if (ConnectHost(host, port, user, password, nullptr) != 0 || OpenDB("%s", dbName ? dbName : "") != 0)
    {
        OutputError(kCorpsDBErrorCode, kCorpsSource, __LINE__, "%s:%d", GetError(), GetErrno());
        return false;
    }
    // Today's local time without leading zeros is the members' default login time.
    int stamp[6] = {0, 0, 0, -1, -1, -1};
    const std::time_t now = plat::Time();
    std::tm local{};
    if (now != static_cast<std::time_t>(-1) && localtime_r(&now, &local))
    {
        stamp[0] = local.tm_year + 1900;
        stamp[1] = local.tm_mon + 1;
        stamp[2] = local.tm_mday;
        stamp[3] = local.tm_hour;
        stamp[4] = local.tm_min;
        stamp[5] = local.tm_sec;
    }
    Query(kCorpsFactionTable, "t_faction");
    Query(kCorpsMemberTable, "t_member", stamp[0], stamp[1], stamp[2], stamp[3], stamp[4], stamp[5]);
    Query(kCorpsRankNameTable, "t_rankname");
    return true;
}

CCorps* CCorpsMng::GetCorps(DWORD corpsID)
{
    auto held = m_Corps.find(corpsID);
    if (held != m_Corps.end() && held->second) return held->second.get();
    auto record = m_CorpsInfo.find(corpsID);
    if (record == m_CorpsInfo.end()) return nullptr;
    auto corps = std::make_unique<CCorps>();
    corps->SetCorpsInfo(record->second);
    CCorps* made = corps.get();
    m_Corps[corpsID] = std::move(corps);
    return made;
}

corps::EOperateResult CCorpsMng::BeginCreateCorps(DWORD hostID, const char16_t* name)
{
    auto* request = new (std::nothrow) SCreateCorps;
    if (!request) return corps::OPERATE_NO_MEMORY;
    request->dwHostID = hostID;
    if (name) request->strName = name;
    CServerAsyncTaskManager* tasks = CServerAsyncTaskManager::GetMng();
    const SSrvAsyncTask task{0, &CorpsCreateRun, request, &CorpsCreateFinish};
    if (!tasks || tasks->PushTask(task, 1) != S_OK)
    {
        delete request;
        return corps::OPERATE_REFUSED;
    }
    return corps::OPERATE_QUEUED;
}

CCorpsMng* GetCorpsMng()
{
    static CCorpsMng manager;
    return &manager;
}
