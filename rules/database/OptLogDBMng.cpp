#include "rules/database/OptLogDBMng.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>

#include "base/log/ErrorReport.h"
#include "base/time/TimeMonitor.h"
#include "quillet/Convert.h"
#include "rules/services/BackgroundThread.h"
#include "win32/clock.h"
#include "win32/handle.h"
#include "win32/sync.h"

namespace
{
constexpr const char* kOptLogSource = "OptLogDBMng";
constexpr DWORD kOptLogDBErrorCode = 0xE001002Eu;
constexpr DWORD kOptLogErrorCode = 0xE0010000u;
constexpr int kOptLogNameBytes = 40;
constexpr int kOptLogNameEscaped = 128;
constexpr int kOptLogCommentEscaped = 401;

constexpr const char* kOptLogCreate =
    " CREATE TABLE IF NOT EXISTS %s%s (  nIndex\t\t\t\tINT NOT NULL AUTO_INCREMENT,  nBigType\t\t\t\tINT NOT NULL,  "
    "nSmallType\t\t\tINT NOT NULL,  nActivePlayerID\t\tINT NOT NULL,  nPassivePlayerID\t\tINT NOT NULL,  "
    "strActiveName\t\t\tCHAR(40)\tNOT NULL,  strPassiveName\t\tCHAR(40)\tNOT NULL,  strComment\t\t\tCHAR(200)\tNOT "
    "NULL,  tTimeStamp\t\t\tDATETIME NOT NULL,  PRIMARY KEY ( nIndex )  ); ";
// The record's values are bound to the placeholders; only the table name is written in.
constexpr const char* kOptLogInsert =
    " INSERT INTO %s%s  (nBigType, nSmallType, nActivePlayerID, nPassivePlayerID, strActiveName, strPassiveName, "
    "strComment, tTimeStamp) VALUES  (?,\t\t?,\t\t\t?,\t\t\t\t\t?,\t\t\t\t?,\t\t?,\t\t\t?,\t\tNOW()\t\t)  ; ";
constexpr const char* kOptLogInsertFailed =
    " INSERT INTO %s%s  (nBigType, nSmallType, nActivePlayerID, nPassivePlayerID, strActiveName, strPassiveName, "
    "strComment, tTimeStamp) VALUES  (%d,\t\t%d,\t\t\t%d,\t\t\t\t\t%d,\t\t\t\t'%s',\t\t'%s',\t\t\t'%s',\t\tNOW()\t\t)  "
    "; ";

// The event IniOptDBMng waits on: shared by the waiter and the command, so that it stays open
// until both are done with it, whichever is first.
using OptLogEvent = std::shared_ptr<void>;

OptLogEvent OptLogMakeEvent()
{
    HANDLE event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    if (!event) return nullptr;
    return OptLogEvent(event, [](void* handle) { CloseHandle(handle); });
}

void OptLogCopyName(char16_t (&to)[COptLogDBMng::NAME_CHARS], const char16_t* from)
{
    int i = 0;
    for (; from && i < COptLogDBMng::NAME_CHARS - 1 && from[i]; ++i) to[i] = from[i];
    to[i] = 0;
}
}  // namespace

// Connects, creates and opens the log database on the worker; signals the waiter on success.
class CInitOptDBMng : public CBackgroundThread::CThreadCommandHandle
{
public:
    CInitOptDBMng(CBackgroundThread* gate, const char* host, const char* user, const char* password, const char* dbName,
                  int port, COptLogDBMng* mng, OptLogEvent event)
        : CThreadCommandHandle(gate, 10000000, 1000),
          m_strHost(host ? host : ""),
          m_strUser(user ? user : ""),
          m_strPassword(password ? password : ""),
          m_strDataBase(dbName ? dbName : ""),
          m_nPort(port),
          m_pMng(mng),
          m_Event(std::move(event))
    {
    }

    void OnPush() override { SetDeadline(GetTickCount() + COptLogDBMng::INIT_WAIT_MS); }
    void Execute() override
    {
        m_nStatus = m_pMng->ConnectHost(m_strHost.c_str(), m_nPort, m_strUser.c_str(), m_strPassword.c_str(), nullptr);
        if (m_nStatus == 0) m_nStatus = m_pMng->Query(" CREATE DATABASE IF NOT EXISTS %s; ", m_strDataBase.c_str());
        if (m_nStatus == 0) m_nStatus = m_pMng->OpenDB("%s", m_strDataBase.c_str());
        if (m_nStatus == 0)
        {
            SetEvent(m_Event.get());
            if (GetResult() != 0)
                OutputError(kOptLogErrorCode, kOptLogSource, __LINE__, "初始化日志数据库后台请求发送失败(%d)",
                            GetResult());
            return;
        }
        const char* error = m_pMng->GetError();
        OutputError(kOptLogDBErrorCode, kOptLogSource, __LINE__, "连接数据库操作失败[%d:](%s)", m_pMng->GetErrno(),
                    error ? error : "");
    }

private:
    std::string m_strHost;
    std::string m_strUser;
    std::string m_strPassword;
    std::string m_strDataBase;
    int m_nPort;
    COptLogDBMng* m_pMng;
    OptLogEvent m_Event;
    int m_nStatus = 0;
};

// One record for the day's table.
class COutputOptLog : public CBackgroundThread::CThreadCommandHandle
{
public:
    COutputOptLog(CBackgroundThread* gate, int bigType, int smallType, DWORD activeID, const char16_t* activeName,
                  DWORD passiveID, const char16_t* passiveName, const char* comment, COptLogDBMng* mng)
        : CThreadCommandHandle(gate, 10000001, 1000),
          m_nBigType(bigType),
          m_nSmallType(smallType),
          m_dwActiveID(activeID),
          m_dwPassiveID(passiveID),
          m_pMng(mng)
    {
        OptLogCopyName(m_szActiveName, activeName);
        OptLogCopyName(m_szPassiveName, passiveName);
        if (comment) std::strncpy(m_szComment, comment, COptLogDBMng::COMMENT_BYTES - 1);
        m_szComment[COptLogDBMng::COMMENT_BYTES - 1] = 0;
    }

    // A record waits for the worker however long it takes.
    void OnPush() override { SetDeadline(NEVER_EXPIRES); }
    void Execute() override { m_nStatus = Write(); }
    void OnFinish() override
    {
        if (m_nStatus != 0) OutputError(kOptLogDBErrorCode, kOptLogSource, __LINE__, "记录日志失败(%d)", m_nStatus);
        if (GetResult() != 0)
            OutputError(kOptLogErrorCode, kOptLogSource, __LINE__, "塞入另外一个线程的请求失败了(%d)", GetResult());
    }

private:
    int Write()
    {
        COptLogDBMng& mng = *m_pMng;
        const std::time_t now = plat::Time();
        std::tm local{};
        localtime_r(&now, &local);
        RecordTimeMonitor_DB_Param1(m_nBigType);
        RecordTimeMonitor_DB_Param2(m_nSmallType);
        if (local.tm_mday != mng.m_nDay)
        {
            mng.m_nDay = local.tm_mday;
            std::strftime(mng.m_szPrefix, sizeof(mng.m_szPrefix), "%Y_%m_%d_", &local);
            if (mng.CreateTable(mng.m_szPrefix) != 0) return -1;
        }
        char active[kOptLogNameBytes] = {};
        char passive[kOptLogNameBytes] = {};
        quillet::WcsToMbcs(m_szActiveName, active, sizeof(active));
        quillet::WcsToMbcs(m_szPassiveName, passive, sizeof(passive));
        char escaped[kOptLogNameEscaped];
        char escapedComment[kOptLogCommentEscaped];
        if (!mng.GetRealString(escaped, sizeof(escaped), active, static_cast<uint32_t>(std::strlen(active)), nullptr) ||
            !mng.GetRealString(escaped, sizeof(escaped), passive, static_cast<uint32_t>(std::strlen(passive)),
                               nullptr) ||
            !mng.GetRealString(escapedComment, sizeof(escapedComment), m_szComment,
                               static_cast<uint32_t>(std::strlen(m_szComment) + 1), nullptr))
        {
            char text[128];
            std::snprintf(text, sizeof(text), "日志(%d)需要记录的对象名字太长， 忽略这次日志记录", m_nBigType);
            mng.SetErrors(-1, text);
            return -1;
        }
        char statement[1024];
        std::snprintf(statement, sizeof(statement), kOptLogInsert, mng.m_szPrefix, mng.GetTableBaseName());
        const SDBParam params[7] = {SDBParam::Int(m_nBigType),
                                    SDBParam::Int(m_nSmallType),
                                    SDBParam::Int(static_cast<int32_t>(m_dwActiveID)),
                                    SDBParam::Int(static_cast<int32_t>(m_dwPassiveID)),
                                    SDBParam::Bytes(active, static_cast<uint32_t>(std::strlen(active))),
                                    SDBParam::Bytes(passive, static_cast<uint32_t>(std::strlen(passive))),
                                    SDBParam::Bytes(m_szComment, static_cast<uint32_t>(std::strlen(m_szComment)))};
        const int result = mng.QueryPrepared(statement, params, 7);
        if (result >= 0) return 0;
        OutputError(kOptLogDBErrorCode, kOptLogSource, __LINE__, kOptLogInsertFailed, mng.m_szPrefix,
                    mng.GetTableBaseName(), m_nBigType, m_nSmallType, static_cast<int>(m_dwActiveID),
                    static_cast<int>(m_dwPassiveID), active, passive, m_szComment);
        return result;
    }

    int m_nBigType;
    int m_nSmallType;
    DWORD m_dwActiveID;
    DWORD m_dwPassiveID;
    char16_t m_szActiveName[COptLogDBMng::NAME_CHARS] = {};
    char16_t m_szPassiveName[COptLogDBMng::NAME_CHARS] = {};
    char m_szComment[COptLogDBMng::COMMENT_BYTES] = {};
    COptLogDBMng* m_pMng;
    int m_nStatus = 0;
};

COptLogDBMng::COptLogDBMng(const char* baseName, CVirtualDB* pDB, DWORD dwFlag)
    : CDataBaseContainer(pDB, dwFlag), m_strBaseName(baseName ? baseName : "")
{
}

COptLogDBMng::COptLogDBMng(const std::string& baseName, CVirtualDB* pDB, DWORD dwFlag)
    : CDataBaseContainer(pDB, dwFlag), m_strBaseName(baseName)
{
}

COptLogDBMng::~COptLogDBMng() = default;

void COptLogDBMng::SetTableBaseName(const char* baseName)
{
    if (baseName) m_strBaseName = baseName;
}

unsigned int COptLogDBMng::ChangeTimeFormat(const char* text)
{
    if (!text) return 0;
    static constexpr int kParts[3][2] = {{0, 4}, {5, 2}, {8, 2}};
    const size_t length = std::strlen(text);
    std::string joined;
    for (const auto& part : kParts)
    {
        for (int i = 0; i < part[1]; ++i)
            if (static_cast<size_t>(part[0] + i) < length) joined.push_back(text[part[0] + i]);
        joined.push_back('_');
    }
    return static_cast<unsigned int>(std::atoi(joined.c_str()));
}

int COptLogDBMng::CreateTable(const char* prefix)
{
    return Query(kOptLogCreate, prefix, m_strBaseName.c_str());
}

int COptLogDBMng::IniOptDBMng(const char* host, int port, const char* user, const char* password, const char* dbName)
{
    OptLogEvent event = OptLogMakeEvent();
    RecordTimeMonitor_DB(1);
    CBackgroundThread* gate = GetThreadHandle();
    CBackgroundThread::CCommandPtr holder(gate);
    holder.New<CInitOptDBMng>(host, user, password, dbName, port, this, event);
    if (!event || !gate || gate->PushCommand(holder) != 0)
    {
        SetErrors(-1, "初始化日志数据库失败， 提交后台任务的时候失败");
        return -1;
    }
    if (WaitForSingleObject(event.get(), INIT_WAIT_MS) == WAIT_OBJECT_0) return 0;
    SetErrors(2, "日志数据库初始化失败， 等待后台返回时候超时");
    return 2;
}

int COptLogDBMng::OutputOptLog(int bigType, int smallType, DWORD activeID, const char16_t* activeName, DWORD passiveID,
                               const char16_t* passiveName, const char* comment)
{
    RecordTimeMonitor_DB(2);
    CBackgroundThread* gate = GetThreadHandle();
    if (!gate) return CBackgroundThread::RESULT_STOPPED;
    CBackgroundThread::CCommandPtr holder(gate);
    holder.New<COutputOptLog>(bigType, smallType, activeID, activeName, passiveID, passiveName, comment, this);
    return gate->PushCommand(holder);
}
