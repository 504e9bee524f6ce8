#include "rules/services/LogFileEx.h"

#include <cstdio>
#include <utility>

#include "win32/clock.h"
#include "win32/file.h"
#include "win32/thread.h"

CNormalLogFile g_LockMonitorLog;

namespace
{
constexpr size_t kMaxLine = 1023;  // a formatted line or file name is cut to this

// Formats into a std::string cut to kMaxLine characters (a cut line loses its line end).
template <class... Args>
std::string LogFileExFormat(const char* format, Args... args)
{
    char buf[kMaxLine + 1];
    const int n = std::snprintf(buf, sizeof(buf), format, args...);
    if (n <= 0) return {};
    return std::string(buf, static_cast<size_t>(n) < kMaxLine ? static_cast<size_t>(n) : kMaxLine);
}

// "[date time]:[thread id]:" + text + end, as one line cut to kMaxLine characters.
std::string Stamped(const SYSTEMTIME& t, const char* text, const char* end)
{
    return LogFileExFormat("[%04d-%02d-%02d %02d:%02d:%02d]:[%d]:%s%s", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
                           t.wSecond, static_cast<int>(GetCurrentThreadId()), text, end);
}
}  // namespace

CLogFileEx::CLogFileEx() : m_OpenTime{}, m_hFile(INVALID_HANDLE_VALUE), m_nMode(1), m_nCap(10000)
{
    InitializeCriticalSectionAndSpinCount(&m_csQueue, 128);
    InitializeCriticalSectionAndSpinCount(&m_csFile, 128);
}

CLogFileEx::~CLogFileEx()
{
    if (m_nMode != 0) Close();
    DeleteCriticalSection(&m_csQueue);
    DeleteCriticalSection(&m_csFile);
}

void CLogFileEx::Open(int nMode, int nCap, const char* szName)
{
    if (nMode == 0) return;
    Close();
    m_strName = szName ? szName : "";
    SYSTEMTIME now;
    GetLocalTime(&now);
    m_strFileName = LogFileExFormat("%s_Log_%02d_%02d.log", m_strName.c_str(), now.wMonth, now.wDay);
    m_nCap = nCap;
    m_OpenTime = now;
    m_nMode = nMode;

    plat::CriticalSectionGuard guard(m_csFile);
    if (m_hFile == INVALID_HANDLE_VALUE)
    {
        const char* path = m_strFileName.c_str();
        m_hFile =
            CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        if (m_hFile != INVALID_HANDLE_VALUE)
            SetFilePointer(m_hFile, 0, nullptr, FILE_END);
        else
            m_hFile = CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS, 0,
                                  nullptr);
    }
    const std::string header = Stamped(m_OpenTime, "[ObjectHeader]", "\r\n");
    WriteRaw(header.data(), header.size());
}

void CLogFileEx::Write(const char* szText)
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    if (m_hFile == INVALID_HANDLE_VALUE || now.wDay != m_OpenTime.wDay || now.wMonth != m_OpenTime.wMonth)
        Open(m_nMode, m_nCap, m_strName.c_str());

    std::string line = Stamped(now, szText ? szText : "", "\r\n");

    switch (m_nMode)
    {
        case 1:
            WriteRaw(line.data(), line.size());
            break;
        case 2:
        {
            bool full;
            {
                plat::CriticalSectionGuard guard(m_csQueue);
                m_Queue.push_back(std::move(line));
                full = m_Queue.size() > static_cast<size_t>(m_nCap < 0 ? 0 : m_nCap);
            }
            if (full) Flush();
            break;
        }
        case 3:
        {
            plat::CriticalSectionGuard guard(m_csQueue);
            m_Queue.push_back(std::move(line));
            if (m_Queue.size() > static_cast<size_t>(m_nCap < 0 ? 0 : m_nCap)) m_Queue.pop_front();
            break;
        }
        default:
            break;
    }
}

void CLogFileEx::Close()
{
    if (m_hFile == INVALID_HANDLE_VALUE) return;
    Flush();
    plat::CriticalSectionGuard guard(m_csFile);
    const std::string footer = Stamped(m_OpenTime, "[ObjectLoggedEnd]", "\r\n\r\n");
    WriteRaw(footer.data(), footer.size());
    CloseHandle(m_hFile);
    m_hFile = INVALID_HANDLE_VALUE;
}

int CLogFileEx::SetMode(int nMode)
{
    m_nMode = nMode;
    return m_nMode;
}

int CLogFileEx::GetMode()
{
    return m_nMode;
}

void CLogFileEx::Flush()
{
    if (m_nMode != 2 && m_nMode != 3) return;
    // The queue is taken whole under its lock, inside the file lock: lines appended
    // meanwhile stay queued for the next batch, and batches reach the file in order.
    plat::CriticalSectionGuard fileGuard(m_csFile);
    std::deque<std::string> lines;
    {
        plat::CriticalSectionGuard queueGuard(m_csQueue);
        lines.swap(m_Queue);
    }
    for (const std::string& line : lines) WriteRaw(line.data(), line.size());
}

void CLogFileEx::WriteRaw(const char* text, size_t length)
{
    plat::CriticalSectionGuard guard(m_csFile);
    if (m_hFile == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(m_hFile, text, static_cast<DWORD>(length), &written, nullptr);
}
