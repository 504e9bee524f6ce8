#pragma once
// CLogFileEx: a text log whose file name carries the month and day of its opening
// ("<name>_Log_MM_DD.log"); the first line written on a new day closes the file and
// opens the new day's one. Lines carry a time stamp and the writing thread's id and end
// in CR LF. Modes: 0 nothing, 1 each line at once, 2 queued and written in batches of
// more than cap lines, 3 only the newest cap lines kept and written at Close.
//
// Write may be called from any thread; Open and Close by one thread at a time.

#include <deque>
#include <string>

#include "win32/handle.h"
#include "win32/sync.h"
#include "win32/types.h"

class CLogFileEx
{
public:
    CLogFileEx();
    ~CLogFileEx();
    CLogFileEx(const CLogFileEx&) = delete;
    CLogFileEx& operator=(const CLogFileEx&) = delete;

    // Mode 0 changes nothing. Otherwise closes the current file and opens (appending)
    // "<name>_Log_MM_DD.log" for today, writing a header line. A file that cannot be
    // opened is tried again at the next Write.
    virtual void Open(int nMode, int nCap, const char* szName);
    virtual void Write(const char* szText);
    // Writes what is queued and the footer, then closes the file; nothing when closed.
    virtual void Close();
    virtual int SetMode(int nMode);
    virtual int GetMode();

    // Writes the queued lines (modes 2 and 3 only), oldest first.
    void Flush();

    // The full file name built at the last Open (empty before).
    const char* GetFileName() const { return m_strFileName.c_str(); }
    int IsOpen() const { return m_hFile != INVALID_HANDLE_VALUE ? 1 : 0; }

private:
    void WriteRaw(const char* text, size_t length);

    SYSTEMTIME m_OpenTime;
    HANDLE m_hFile;
    std::deque<std::string> m_Queue;
    CRITICAL_SECTION m_csQueue;
    CRITICAL_SECTION m_csFile;
    int m_nMode;
    int m_nCap;
    std::string m_strName;
    std::string m_strFileName;
};

class CNormalLogFile : public CLogFileEx
{
};

// The lock monitor's log; open while the library is loaded, closed at unload.
extern CNormalLogFile g_LockMonitorLog;
