#pragma once
// CLogSystem: one log file fed by any thread and written by a writer thread of its own.
//
// WriteLog builds a fixed-size entry, appends it to the pending list under the log's mutex
// and wakes the writer; the writer takes the whole pending list at once and writes it as
// text lines (or binary records) while callers go on filling the other list. Settings come
// from a section of "para.cfg"; entries below the minimum level are refused; the pending
// list is capped so that a burst cannot exhaust memory; a daily log starts a new file at the
// first entry of a new day.
//
// Clean asks the writer to stop and waits for it; a writer that does not end within the
// wait is reported and left running with everything it uses (nothing is freed under it,
// and HasWriterThread stays true). The destructor waits for such a writer without limit.

#include <atomic>
#include <list>
#include <memory>
#include <string>

#include "base/log/LogRecord.h"
#include "base/log/LogicExpression.h"
#include "kelmor/TaggedAllocator.h"
#include "win32/ctime.h"
#include "win32/types.h"

class IVirtualFile;
class CWinIniFile;

class CLogSystem
{
public:
    // Entries queued beyond this many mark an overflow (see WriteLog).
    static constexpr size_t MAX_PENDING = 1024;
    // How long Clean waits for the writer thread, in ms.
    static constexpr DWORD QUIT_WAIT_MS = 8000;

    // A null name leaves that name empty.
    CLogSystem(const char* section, const char* second);
    virtual ~CLogSystem();
    CLogSystem(const CLogSystem&) = delete;
    CLogSystem& operator=(const CLogSystem&) = delete;

    // Stops the writer (pending entries are written by its last round), closes the file and
    // frees the lists and handles. Always 1.
    virtual int Clean();

    // Reads the settings, opens the file and starts the writer. 1 on success, 0 for an empty
    // path, a missing "para.cfg" in a given folder, a file that cannot be opened, or a log
    // that is already running.
    int Init(const char* path, ENUM_LOGSAVEMODE mode, ENUM_LOGFILETYPE type, const char* configFolder);

    // 1 accepted, 0 below the minimum level or dropped by the cap, -1 without an open file.
    int WriteLog(DWORD code, DWORD level, const char* text, const char* file, int line, int hasTime, CTime time);
    // The same; the first extra value goes to offset 12 of the entry, the second to offset 8.
    int WriteLog(DWORD code, DWORD level, const char* text, const char* file, int line, int extra1, int extra2,
                 int hasTime, CTime time);
    // Queues a record the caller has filled; only its entry time is set (and its text and
    // file name are cut to their fields).
    int WriteLog(const STableCurrencyLog& record);

    // The writer thread's two steps.
    int SwapLogList();
    void SaveLog();

    int CheckOutLogCondition(DWORD code, DWORD level) const;
    void SetOutLogCondition(const char* text);
    int SetBreakCondition(const char* text);
    void CheckBreakCondition(DWORD, DWORD, DWORD) {}
    void EnableOutDebug(int on) { m_bOutDebug = on; }
    // 1 makes the log write binary records; set before Init.
    void EnableBinary(int on) { m_bBinary = on; }
    const char* GetCurrentLogFileName() const { return m_szCurFileName; }
    // True while a writer thread has been started and not seen to end.
    bool HasWriterThread() const { return m_hThread != nullptr; }

private:
    KM_TAG_ALLOCATOR(LogAllocator, "__ALLOC__LOG_SYSTEM_EX__H__");
    using EntryList = std::list<STableCurrencyLog, LogAllocator<STableCurrencyLog>>;
    struct WriterGate;
    friend class CLogSystemTestAccess;

    static DWORD WriterThread(LPVOID param);
    void WriterRound();
    int Append(EntryList& entry, int64_t now);
    void WriteEntry(STableCurrencyLog& entry, DWORD count);
    void ReadSettings(const CWinIniFile& ini);
    IVirtualFile* CreateFileA();
    void CloseFile();
    void OutputLog() {}

    // Test seam (CLogSystemTestAccess): hold the writer before it takes the pending list,
    // wait until it has written everything, shorten Clean's wait.
    void HoldWriter(bool hold);
    bool WaitWriterIdle(DWORD ms);
    size_t PendingCount();

    std::string m_strSection;
    std::string m_strSecond;
    std::string m_strConfigFolder;
    int m_nMonth = 0;
    int m_nDay = 0;
    std::string m_strPathTemplate;
    char m_szCurFileName[LOG_FILE_SIZE] = {};
    std::string m_strOutLogCondition = "0";
    DWORD m_dwOutLogLevel = 0;
    std::string m_strBreakCondition;
    DWORD m_dwBreakType = 0;
    DWORD m_dwReserved = 1;
    ENUM_LOGSAVEMODE m_eSaveMode = LOGSAVEMODE_CREATE;
    std::atomic<DWORD> m_dwLogCount{0};
    int m_bOutDebug = 0;
    CLogicExpression m_BreakExpress;
    IVirtualFile* m_pCurFile = nullptr;    // used by the writer thread (and Init, Clean)
    std::atomic<bool> m_bFileOpen{false};  // what callers see of m_pCurFile
    ENUM_LOGFILETYPE m_eFileType = LOGFILETYPE_LOCAL;
    int m_bOverflow = 0;
    EntryList m_LogList[2];
    EntryList* m_pPendingList = &m_LogList[0];
    EntryList* m_pWriteList = &m_LogList[1];
    const STableCurrencyLog* m_pPendingSplit = nullptr;
    const STableCurrencyLog* m_pWriteSplit = nullptr;
    HANDLE m_hThread = nullptr;
    HANDLE m_hMutex = nullptr;
    HANDLE m_hEvents[2] = {nullptr, nullptr};  // data ready, quit
    int m_bBinary = 0;
    DWORD m_dwQuitWaitMs = QUIT_WAIT_MS;
    std::unique_ptr<WriterGate> m_pGate;
};
