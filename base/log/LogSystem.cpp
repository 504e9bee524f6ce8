#include "base/log/LogSystem.h"

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>

#include "base/log/ErrorReport.h"
#include "brelix/BXFile.h"
#include "brelix/BXSafeStr.h"
#include "brelix/WinIniFile.h"
#include "ostra/CNFile.h"
#include "win32/clock.h"
#include "win32/file.h"
#include "win32/sync.h"
#include "win32/system.h"
#include "win32/thread.h"

namespace
{
constexpr const char* OVERFLOW_TEXT = "日志系统的缓冲列表超出了最大值：1024个，可能是同一时间输出的日志太多了";
constexpr int EVENT_DATA = 0;
constexpr int EVENT_QUIT = 1;

// "%Y-%m-%d %H:%M:%S" of `t` in local time; empty when it is no date.
void FormatTime(int64_t t, char (&out)[32])
{
    std::tm parts{};
    out[0] = '\0';
    if (plat::LocalTime(static_cast<time_t>(t), &parts)) std::strftime(out, sizeof out, "%Y-%m-%d %H:%M:%S", &parts);
}

bool LocalDate(int64_t t, std::tm& parts)
{
    return plat::LocalTime(static_cast<time_t>(t), &parts) != nullptr;
}

// Holds the log's mutex for one scope.
class MutexHold
{
public:
    explicit MutexHold(HANDLE mutex) : m_hMutex(mutex), m_bHeld(WaitForSingleObject(mutex, INFINITE) == WAIT_OBJECT_0)
    {
    }
    ~MutexHold()
    {
        if (m_bHeld) ReleaseMutex(m_hMutex);
    }
    MutexHold(const MutexHold&) = delete;
    MutexHold& operator=(const MutexHold&) = delete;
    bool Held() const { return m_bHeld; }

private:
    HANDLE m_hMutex;
    bool m_bHeld;
};
}  // namespace

// Lets a test stop the writer before it takes the pending list, and wait for it to finish.
struct CLogSystem::WriterGate
{
    std::mutex lock;
    std::condition_variable changed;
    bool bHeld = false;
    bool bBusy = false;
};

CLogSystem::CLogSystem(const char* section, const char* second)
    : m_strSection(section ? section : ""), m_strSecond(second ? second : ""), m_pGate(std::make_unique<WriterGate>())
{
    m_hMutex = CreateMutexA(nullptr, FALSE, nullptr);
    m_hEvents[EVENT_DATA] = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    m_hEvents[EVENT_QUIT] = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    if (!m_hEvents[EVENT_DATA] || !m_hEvents[EVENT_QUIT])
    {
        if (m_hMutex) CloseHandle(m_hMutex);
        m_hMutex = nullptr;
    }
}

CLogSystem::~CLogSystem()
{
    // Owners call Clean first. A writer that outlived Clean's wait still uses this object:
    // wait for it to end before anything goes.
    if (m_hThread)
    {
        SetEvent(m_hEvents[EVENT_QUIT]);
        WaitForSingleObject(m_hThread, INFINITE);
    }
    CLogSystem::Clean();
}

int CLogSystem::Clean()
{
    if (m_hThread)
    {
        SetEvent(m_hEvents[EVENT_QUIT]);
        if (WaitForSingleObject(m_hThread, m_dwQuitWaitMs) != WAIT_OBJECT_0)
        {
            char text[600];
            std::snprintf(text, sizeof text, "日志系统的写线程在%u毫秒内没有结束，日志保持打开：%s", m_dwQuitWaitMs,
                          m_strSection.c_str());
            OutputDebugStringA(text);
            OutputError(0xE0010000u, text, "LogSystem", __LINE__);
            return 1;
        }
        CloseHandle(m_hThread);
        m_hThread = nullptr;
    }
    m_bFileOpen = false;
    CloseFile();
    m_LogList[0].clear();
    m_LogList[1].clear();
    m_pPendingSplit = nullptr;
    m_pWriteSplit = nullptr;
    for (HANDLE* h : {&m_hMutex, &m_hEvents[EVENT_DATA], &m_hEvents[EVENT_QUIT]})
    {
        if (*h) CloseHandle(*h);
        *h = nullptr;
    }
    return 1;
}

int CLogSystem::Init(const char* path, ENUM_LOGSAVEMODE mode, ENUM_LOGFILETYPE type, const char* configFolder)
{
    if (!path || !*path || !m_hMutex || m_hThread) return 0;
    if (configFolder)
    {
        m_strConfigFolder = configFolder;
        const std::string settings = m_strConfigFolder + "\\para.cfg";
        if (!PathFileExistsA(settings.c_str())) return 0;
        CWinIniFile ini;
        if (FAILED(ini.Init(settings.c_str()))) return 0;
        ReadSettings(ini);
    }
    else if (PathFileExistsA("para.cfg"))
    {
        CWinIniFile ini;
        if (SUCCEEDED(ini.Init("para.cfg"))) ReadSettings(ini);
    }
    m_eSaveMode = mode;
    m_eFileType = type;
    m_strPathTemplate = path;
    if (!CreateFileA()) return 0;
    // The file just opened carries today's date: an entry of a later day starts a new one.
    std::tm today{};
    if (m_eSaveMode == LOGSAVEMODE_DAILY && LocalDate(plat::Time(), today))
    {
        m_nMonth = today.tm_mon + 1;
        m_nDay = today.tm_mday;
    }
    m_hThread = CreateThread(nullptr, 0, &CLogSystem::WriterThread, this, 0, nullptr);
    return 1;
}

void CLogSystem::ReadSettings(const CWinIniFile& ini)
{
    const char* section = m_strSection.c_str();
    char condition[1025];
    ini.LoadProfileString(section, "OutLogCondition", "0", condition, sizeof condition);
    SetOutLogCondition(condition);
    SetBreakCondition(ini.LoadProfileString(section, "BreakCondition", "").c_str());
    m_dwBreakType = ini.LoadProfileDWord(section, "BreakType", 0);
    m_bOutDebug = ini.LoadProfileInt(section, "OutDebugString", 0);
}

int CLogSystem::CheckOutLogCondition(DWORD, DWORD level) const
{
    return level >= m_dwOutLogLevel ? 1 : 0;
}

void CLogSystem::SetOutLogCondition(const char* text)
{
    m_strOutLogCondition = text ? text : "";
    m_dwOutLogLevel = static_cast<DWORD>(std::atoi(m_strOutLogCondition.c_str()));
}

int CLogSystem::SetBreakCondition(const char* text)
{
    m_strBreakCondition = text ? text : "";
    return m_BreakExpress.SetExpress(text);
}

int CLogSystem::WriteLog(DWORD code, DWORD level, const char* text, const char* file, int line, int hasTime, CTime time)
{
    return WriteLog(code, level, text, file, line, 0, 0, hasTime, time);
}

int CLogSystem::WriteLog(DWORD code, DWORD level, const char* text, const char* file, int line, int extra1, int extra2,
                         int hasTime, CTime time)
{
    if (!m_bFileOpen.load()) return -1;
    if (!CheckOutLogCondition(code, level)) return 0;
    const DWORD count = ++m_dwLogCount;
    const int64_t now = plat::Time();

    EntryList entry;
    try
    {
        entry.emplace_back();
    }
    catch (...)
    {
        return 0;
    }
    STableCurrencyLog& rec = entry.front();
    rec.wCode = static_cast<uint16_t>(code);
    rec.dwLevel = level;
    BX_SafeStrCpy(rec.szText, sizeof rec.szText, text);
    rec.dwGlobalID = static_cast<uint32_t>(extra1);
    rec.dwUserID = static_cast<uint32_t>(extra2);
    rec.llTime = hasTime ? time.GetTime() : now;
    rec.nTime32 = static_cast<int32_t>(now);
    if (file)
    {
        BX_SafeStrCpy(rec.szFile, sizeof rec.szFile, file);
        rec.nLine = line;
    }
    const int64_t entryTime = rec.llTime;

    if (Append(entry, now) != 1) return 0;
    if (m_bOutDebug)
    {
        char stamp[32];
        FormatTime(entryTime, stamp);
        char out[2048];
        std::snprintf(out, sizeof out, "%s(%d):%s\t%s\t0x%X\t%u\t%u\r\n", file ? file : "", line, text ? text : "",
                      stamp, code, level, count);
        OutputDebugStringA(out);
    }
    return 1;
}

int CLogSystem::WriteLog(const STableCurrencyLog& record)
{
    if (!m_bFileOpen.load()) return -1;
    if (!CheckOutLogCondition(record.wCode, record.dwLevel)) return 0;
    ++m_dwLogCount;
    const int64_t now = plat::Time();
    EntryList entry;
    try
    {
        entry.push_back(record);
    }
    catch (...)
    {
        return 0;
    }
    STableCurrencyLog& rec = entry.front();
    rec.llTime = now;
    rec.szText[sizeof rec.szText - 1] = '\0';
    rec.szFile[sizeof rec.szFile - 1] = '\0';
    return Append(entry, now);
}

// Moves the one entry of `entry` to the end of the pending list, applying the cap.
int CLogSystem::Append(EntryList& entry, int64_t now)
{
    std::tm today{};
    const bool haveDate = m_eSaveMode == LOGSAVEMODE_DAILY && LocalDate(now, today);
    {
        MutexHold hold(m_hMutex);
        if (!hold.Held()) return 0;
        if (m_pPendingList->size() <= MAX_PENDING)
        {
            m_bOverflow = 0;
        }
        else if (m_bOverflow)
        {
            return 0;
        }
        else
        {
            m_bOverflow = 1;
            BX_SafeStrCpy(entry.front().szText, LOG_TEXT_SIZE, OVERFLOW_TEXT);
        }
        const STableCurrencyLog* added = &entry.front();
        m_pPendingList->splice(m_pPendingList->end(), entry);
        if (haveDate)
        {
            const int month = today.tm_mon + 1;
            if (m_nMonth == 0 && m_nDay == 0)
            {
                m_nMonth = month;
                m_nDay = today.tm_mday;
            }
            if (m_nDay != today.tm_mday || m_nMonth != month)
            {
                m_pPendingSplit = added;
                m_nDay = today.tm_mday;
                m_nMonth = month;
            }
        }
    }
    SetEvent(m_hEvents[EVENT_DATA]);
    return 1;
}

DWORD CLogSystem::WriterThread(LPVOID param)
{
    auto* log = static_cast<CLogSystem*>(param);
    for (;;)
    {
        const DWORD result = WaitForMultipleObjects(2, log->m_hEvents, FALSE, INFINITE);
        if (result == WAIT_OBJECT_0 + EVENT_DATA)
        {
            log->WriterRound();
        }
        else if (result == WAIT_OBJECT_0 + EVENT_QUIT)
        {
            log->WriterRound();
            return 0;
        }
    }
}

void CLogSystem::WriterRound()
{
    WriterGate& gate = *m_pGate;
    {
        std::unique_lock<std::mutex> lock(gate.lock);
        gate.changed.wait(lock, [&] { return !gate.bHeld; });
        gate.bBusy = true;
    }
    if (SwapLogList() == 1) SaveLog();
    {
        std::lock_guard<std::mutex> lock(gate.lock);
        gate.bBusy = false;
    }
    gate.changed.notify_all();
}

int CLogSystem::SwapLogList()
{
    MutexHold hold(m_hMutex);
    if (!hold.Held() || m_pPendingList->empty()) return 0;
    std::swap(m_pPendingList, m_pWriteList);
    m_pWriteSplit = m_pPendingSplit;
    m_pPendingSplit = nullptr;
    return 1;
}

void CLogSystem::SaveLog()
{
    for (;;)
    {
        if (!m_pCurFile)
        {
            m_pWriteList->clear();
            m_pWriteSplit = nullptr;
            return;
        }
        const DWORD count = m_dwLogCount.load();
        auto it = m_pWriteList->begin();
        for (; it != m_pWriteList->end() && &*it != m_pWriteSplit; ++it) WriteEntry(*it, count);
        if (!m_pWriteSplit)
        {
            m_pWriteList->clear();
            return;
        }
        m_pWriteList->erase(m_pWriteList->begin(), it);
        m_pWriteSplit = nullptr;
        if (!CreateFileA()) return;
    }
}

void CLogSystem::WriteEntry(STableCurrencyLog& entry, DWORD count)
{
    if (m_bBinary)
    {
        entry.szText[sizeof entry.szText - 1] = '\0';
        entry.dwRecordLen = static_cast<uint32_t>(std::strlen(entry.szText)) + LOG_RECORD_HEAD;
        m_pCurFile->Write(&entry, entry.dwRecordLen);
    }
    else
    {
        char stamp[32];
        FormatTime(entry.llTime, stamp);
        char line[2048];
        int n;
        if (entry.szFile[0] == '\0' && entry.nLine == 0)
            n = std::snprintf(line, sizeof line, "%s\t%s\t0x%X\t%u\t%u\r\n", entry.szText, stamp,
                              static_cast<unsigned>(entry.wCode), entry.dwLevel, count);
        else
            n = std::snprintf(line, sizeof line, "%s\t%s\t0x%X\t%u\t%u\t%s\t%d\r\n", entry.szText, stamp,
                              static_cast<unsigned>(entry.wCode), entry.dwLevel, count, entry.szFile, entry.nLine);
        if (n > 0) m_pCurFile->Write(line, static_cast<uint32_t>(std::strlen(line)));
    }
    if (m_eFileType == LOGFILETYPE_LOCAL) m_pCurFile->Flush();
}

IVirtualFile* CLogSystem::CreateFileA()
{
    CloseFile();
    std::string name;
    switch (m_eSaveMode)
    {
        case LOGSAVEMODE_APPEND:
        case LOGSAVEMODE_CREATE:
            name = m_strPathTemplate;
            break;
        case LOGSAVEMODE_DAILY:
        {
            char drive[_MAX_DRIVE], dir[_MAX_DIR], fname[_MAX_FNAME], ext[_MAX_EXT];
            _splitpath(m_strPathTemplate.c_str(), drive, dir, fname, ext);
            char prefix[32] = {};
            std::tm today{};
            if (LocalDate(plat::Time(), today)) std::strftime(prefix, sizeof prefix, "%Y_%m_%d_", &today);
            name = m_bBinary ? std::string(prefix) + fname : std::string(drive) + dir + prefix + fname + ext;
            break;
        }
        default:
            break;
    }
    if (name.empty())
    {
        m_bFileOpen = false;
        return nullptr;
    }
    if (name.size() > LOG_FILE_SIZE - 1) name.resize(LOG_FILE_SIZE - 1);

    if (m_eFileType == LOGFILETYPE_LOCAL)
    {
        auto file = std::make_unique<CBXFile>();
        const uint32_t flags = m_eSaveMode == LOGSAVEMODE_CREATE ? 1 : 3;
        if (FAILED(file->Open(name.c_str(), flags)))
        {
            char drive[_MAX_DRIVE], dir[_MAX_DIR];
            _splitpath(name.c_str(), drive, dir, nullptr, nullptr);
            const std::string folder = std::string(drive) + dir;
            if (!CreateDirectoryA(folder.c_str(), nullptr) || FAILED(file->Open(name.c_str(), flags)))
            {
                m_bFileOpen = false;
                return nullptr;
            }
        }
        m_pCurFile = file.release();
        char stamp[32];
        FormatTime(plat::Time(), stamp);
        const std::string bar(39, '=');
        const std::string header = "\r\n" + bar + " " + stamp + " New log started " + bar + "\r\n";
        m_pCurFile->Write(header.data(), static_cast<uint32_t>(header.size()));
        m_pCurFile->Flush();
    }
    else if (m_eFileType == LOGFILETYPE_PACKED)
    {
        auto file = std::make_unique<CNFile>();
        const DWORD flags = m_bBinary ? 256 : (m_eSaveMode == LOGSAVEMODE_CREATE ? 10 : 14);
        if (file->Open(name.c_str(), flags) != 0)
        {
            m_bFileOpen = false;
            return nullptr;
        }
        m_pCurFile = file.release();
    }
    else
    {
        m_bFileOpen = false;
        return nullptr;
    }
    {
        MutexHold hold(m_hMutex);
        BX_SafeStrCpy(m_szCurFileName, sizeof m_szCurFileName, name.c_str());
    }
    m_bFileOpen = true;
    return m_pCurFile;
}

void CLogSystem::CloseFile()
{
    if (!m_pCurFile) return;
    m_pCurFile->Close();
    delete m_pCurFile;
    m_pCurFile = nullptr;
}

void CLogSystem::HoldWriter(bool hold)
{
    {
        std::lock_guard<std::mutex> lock(m_pGate->lock);
        m_pGate->bHeld = hold;
    }
    m_pGate->changed.notify_all();
}

size_t CLogSystem::PendingCount()
{
    MutexHold hold(m_hMutex);
    return hold.Held() ? m_pPendingList->size() : 0;
}

bool CLogSystem::WaitWriterIdle(DWORD ms)
{
    WriterGate& gate = *m_pGate;
    std::unique_lock<std::mutex> lock(gate.lock);
    return gate.changed.wait_for(lock, std::chrono::milliseconds(ms),
                                 [&] { return !gate.bBusy && PendingCount() == 0; });
}
