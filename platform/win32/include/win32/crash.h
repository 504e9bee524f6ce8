#pragma once
// What the crash-dump code and a library's module object need of the platform: the
// application class, the dump types and the exception record a crash handler receives.
//
// On Linux no minidump is written; the types are kept so that the dump interfaces keep
// their shape. A crash handler of this system fills the exception record from a signal:
// ExceptionCode is the Windows code nearest the signal, ExceptionAddress the address the
// kernel gives (si_addr), and the first two parameters the signal number and its si_code;
// ContextRecord points at the signal's ucontext_t.

#include <cstdint>

#include "win32/types.h"

class CWnd;

// The application object. An extension library's object is never run on Linux; a dialog
// program's main() fills m_hInstance and m_lpCmdLine and calls InitInstance. The newest
// application object alive is the one AfxGetApp answers.
class CWinApp
{
public:
    explicit CWinApp(const char* appName = nullptr) : m_pszAppName(appName)
    {
        m_pPrevious = s_pCurrent;
        s_pCurrent = this;
    }
    virtual ~CWinApp()
    {
        if (s_pCurrent == this) s_pCurrent = m_pPrevious;
    }
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance() { return TRUE; }
    virtual int ExitInstance() { return 0; }

    const char* m_pszAppName;
    CWnd* m_pMainWnd = nullptr;
    HINSTANCE m_hInstance = nullptr;
    LPSTR m_lpCmdLine = nullptr;  // the arguments after the program's name

    static CWinApp* Current() { return s_pCurrent; }

private:
    CWinApp* m_pPrevious = nullptr;
    static inline CWinApp* s_pCurrent = nullptr;
};

// The application object; null before it is made.
inline CWinApp* AfxGetApp()
{
    return CWinApp::Current();
}

enum _MINIDUMP_TYPE : int32_t
{
    MiniDumpNormal = 0x0,
    MiniDumpWithDataSegs = 0x1,
    MiniDumpWithFullMemory = 0x2,
    MiniDumpWithHandleData = 0x4,
};
using MINIDUMP_TYPE = _MINIDUMP_TYPE;

inline constexpr DWORD EXCEPTION_MAXIMUM_PARAMETERS = 15;
inline constexpr DWORD EXCEPTION_NONCONTINUABLE = 0x1;

inline constexpr DWORD EXCEPTION_ACCESS_VIOLATION = 0xC0000005u;
inline constexpr DWORD EXCEPTION_DATATYPE_MISALIGNMENT = 0x80000002u;
inline constexpr DWORD EXCEPTION_ILLEGAL_INSTRUCTION = 0xC000001Du;
inline constexpr DWORD EXCEPTION_INT_DIVIDE_BY_ZERO = 0xC0000094u;
inline constexpr DWORD EXCEPTION_FLT_INVALID_OPERATION = 0xC0000090u;
inline constexpr DWORD STATUS_FATAL_APP_EXIT = 0x40000015u;

struct _EXCEPTION_RECORD
{
    DWORD ExceptionCode;
    DWORD ExceptionFlags;
    _EXCEPTION_RECORD* ExceptionRecord;
    void* ExceptionAddress;
    DWORD NumberParameters;
    uintptr_t ExceptionInformation[EXCEPTION_MAXIMUM_PARAMETERS];
};
using EXCEPTION_RECORD = _EXCEPTION_RECORD;

struct _EXCEPTION_POINTERS
{
    _EXCEPTION_RECORD* ExceptionRecord;
    void* ContextRecord;
};
using EXCEPTION_POINTERS = _EXCEPTION_POINTERS;
