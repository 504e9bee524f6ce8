#include "bugtrap/BugTrap.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

#include "win32/host_path.h"
#include "win32/screen.h"

extern char** environ;

namespace
{
constexpr int kTrapSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr size_t kTrapSignalCount = sizeof(kTrapSignals) / sizeof(kTrapSignals[0]);
constexpr size_t kTrapPathSize = 4096;
constexpr size_t kTrapAltStackSize = 1 << 16;

// Everything the handler reads is prepared here beforehand: it allocates nothing.
struct STrapState
{
    char szAppXml[256] = "Application";   // XML-escaped
    char szAppFile[128] = "Application";  // safe for a file name
    char szReportDir[kTrapPathSize] = ".";
    char szExe[kTrapPathSize] = {};
    int nFormat = BTRF_XML;
    DWORD dwFlags = 0;
    int nActivity = BTA_SAVEREPORT;
    BT_ErrHandler pfnPostErr = nullptr;
    INT_PTR nPostErrParam = 0;
    bool bInstalled = false;
    struct sigaction oldActions[kTrapSignalCount];
    EXCEPTION_RECORD lastRecord{};
    std::string strCrashReport;
};
STrapState g_Trap;
alignas(16) char g_TrapAltStack[kTrapAltStackSize];
// One row of the screen capture (24-bit, padded to 4 bytes) for the widest copy kept.
constexpr size_t kTrapRowSize = 16384 * 3 + 4;
uint8_t g_TrapRow[kTrapRowSize];

// Appends text within the buffer; async-signal-safe.
void TrapAppend(char* out, size_t size, size_t& at, const char* text)
{
    for (; *text && at + 1 < size; ++text) out[at++] = *text;
    out[at] = '\0';
}

void TrapAppendNumber(char* out, size_t size, size_t& at, uint64_t value, int hex)
{
    char digits[24];
    int n = 0;
    const unsigned base = hex ? 16u : 10u;
    do
    {
        digits[n++] = "0123456789ABCDEF"[value % base];
        value /= base;
    } while (value && n < 24);
    char text[32];
    int t = 0;
    if (hex)
    {
        text[t++] = '0';
        text[t++] = 'x';
    }
    while (n) text[t++] = digits[--n];
    text[t] = '\0';
    TrapAppend(out, size, at, text);
}

DWORD TrapCodeOf(int sig, int code)
{
    switch (sig)
    {
        case SIGSEGV:
            return EXCEPTION_ACCESS_VIOLATION;
        case SIGBUS:
            return EXCEPTION_DATATYPE_MISALIGNMENT;
        case SIGILL:
            return EXCEPTION_ILLEGAL_INSTRUCTION;
        case SIGFPE:
            return code == FPE_INTDIV ? EXCEPTION_INT_DIVIDE_BY_ZERO : EXCEPTION_FLT_INVALID_OPERATION;
        default:
            return STATUS_FATAL_APP_EXIT;
    }
}

void TrapWriteAll(int fd, const char* text, size_t length)
{
    while (length > 0)
    {
        const ssize_t n = write(fd, text, length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        text += n;
        length -= static_cast<size_t>(n);
    }
}

void TrapPut32(uint8_t* at, uint32_t value)
{
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

// The kept copy of the last presented frame as a 24-bit bottom-up BMP file; async-signal-safe.
void TrapWriteScreenCapture(const char* file)
{
    const uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    if (!plat::ScreenLastCopy(&pixels, &width, &height) || !pixels || width <= 0 || height <= 0) return;
    const size_t rowBytes = (static_cast<size_t>(width) * 3 + 3) & ~size_t(3);
    if (rowBytes > kTrapRowSize) return;
    const uint64_t imageBytes = static_cast<uint64_t>(rowBytes) * static_cast<uint64_t>(height);
    if (imageBytes + 54 > 0xFFFFFFFFu) return;
    uint8_t header[54] = {'B', 'M'};
    TrapPut32(header + 2, static_cast<uint32_t>(imageBytes + 54));
    TrapPut32(header + 10, 54);
    TrapPut32(header + 14, 40);
    TrapPut32(header + 18, static_cast<uint32_t>(width));
    TrapPut32(header + 22, static_cast<uint32_t>(height));
    header[26] = 1;
    header[28] = 24;
    TrapPut32(header + 34, static_cast<uint32_t>(imageBytes));
    const int fd = open(file, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    TrapWriteAll(fd, reinterpret_cast<const char*>(header), sizeof(header));
    for (int y = height - 1; y >= 0; --y)
    {
        const uint32_t* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(width);
        for (size_t i = 0; i < rowBytes; ++i) g_TrapRow[i] = 0;
        for (int x = 0; x < width; ++x)
        {
            g_TrapRow[x * 3 + 0] = static_cast<uint8_t>(row[x]);
            g_TrapRow[x * 3 + 1] = static_cast<uint8_t>(row[x] >> 8);
            g_TrapRow[x * 3 + 2] = static_cast<uint8_t>(row[x] >> 16);
        }
        TrapWriteAll(fd, reinterpret_cast<const char*>(g_TrapRow), rowBytes);
    }
    close(fd);
}

void TrapHandler(int sig, siginfo_t* info, void* context)
{
    const int savedErrno = errno;
    EXCEPTION_RECORD& record = g_Trap.lastRecord;
    record = EXCEPTION_RECORD{};
    record.ExceptionCode = TrapCodeOf(sig, info ? info->si_code : 0);
    record.ExceptionFlags = EXCEPTION_NONCONTINUABLE;
    record.ExceptionAddress = info ? info->si_addr : nullptr;
    record.NumberParameters = 2;
    record.ExceptionInformation[0] = static_cast<uintptr_t>(sig);
    record.ExceptionInformation[1] = static_cast<uintptr_t>(info ? info->si_code : 0);
    (void)context;

    char file[kTrapPathSize + 160];
    size_t at = 0;
    TrapAppend(file, sizeof(file), at, g_Trap.szReportDir);
    TrapAppend(file, sizeof(file), at, "/");
    TrapAppend(file, sizeof(file), at, g_Trap.szAppFile);
    TrapAppend(file, sizeof(file), at, "_");
    TrapAppendNumber(file, sizeof(file), at, static_cast<uint64_t>(getpid()), 0);
    TrapAppend(file, sizeof(file), at, ".xml");

    char xml[2048];
    size_t x = 0;
    TrapAppend(xml, sizeof(xml), x, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<report>\n  <application name=\"");
    TrapAppend(xml, sizeof(xml), x, g_Trap.szAppXml);
    TrapAppend(xml, sizeof(xml), x, "\" pid=\"");
    TrapAppendNumber(xml, sizeof(xml), x, static_cast<uint64_t>(getpid()), 0);
    TrapAppend(xml, sizeof(xml), x, "\"/>\n  <exception code=\"");
    TrapAppendNumber(xml, sizeof(xml), x, record.ExceptionCode, 1);
    TrapAppend(xml, sizeof(xml), x, "\" address=\"");
    TrapAppendNumber(xml, sizeof(xml), x, reinterpret_cast<uintptr_t>(record.ExceptionAddress), 1);
    TrapAppend(xml, sizeof(xml), x, "\" signal=\"");
    TrapAppendNumber(xml, sizeof(xml), x, static_cast<uint64_t>(sig), 0);
    TrapAppend(xml, sizeof(xml), x, "\" code=\"");
    TrapAppendNumber(xml, sizeof(xml), x, static_cast<uint64_t>(static_cast<uint32_t>(info ? info->si_code : 0)), 0);
    TrapAppend(xml, sizeof(xml), x, "\"/>\n  <flags>");
    TrapAppendNumber(xml, sizeof(xml), x, g_Trap.dwFlags, 1);
    TrapAppend(xml, sizeof(xml), x, "</flags>\n</report>\n");

    const int fd = open(file, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0)
    {
        TrapWriteAll(fd, xml, x);
        close(fd);
    }
    if (g_Trap.dwFlags & BTF_SCREENCAPTURE)
    {
        // The report's name with ".bmp" for ".xml".
        char capture[sizeof(file)];
        size_t c = 0;
        TrapAppend(capture, sizeof(capture), c, file);
        if (c >= 4)
        {
            c -= 4;
            capture[c] = '\0';
            TrapAppend(capture, sizeof(capture), c, ".bmp");
            TrapWriteScreenCapture(capture);
        }
    }

    if (g_Trap.pfnPostErr && g_Trap.szExe[0])
    {
        const pid_t child = fork();
        if (child == 0)
        {
            char* const args[] = {g_Trap.szExe, const_cast<char*>(BT_CRASH_SWITCH), file, nullptr};
            execve(g_Trap.szExe, args, environ);
            _exit(127);
        }
    }
    errno = savedErrno;
    // The handler was reset to the default one on entry: the signal ends the process.
    raise(sig);
}

void CopyTrapText(char* out, size_t size, const std::string& text)
{
    const size_t n = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
}
}  // namespace

void BT_InstallSehFilter()
{
    const ssize_t n = readlink("/proc/self/exe", g_Trap.szExe, sizeof(g_Trap.szExe) - 1);
    g_Trap.szExe[n > 0 ? n : 0] = '\0';
    if (g_Trap.bInstalled) return;
    stack_t stack{};
    stack.ss_sp = g_TrapAltStack;
    stack.ss_size = sizeof(g_TrapAltStack);
    sigaltstack(&stack, nullptr);
    for (size_t i = 0; i < kTrapSignalCount; ++i)
    {
        struct sigaction action
        {
        };
        action.sa_sigaction = TrapHandler;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
        sigemptyset(&action.sa_mask);
        sigaction(kTrapSignals[i], &action, &g_Trap.oldActions[i]);
    }
    g_Trap.bInstalled = true;
}

void BT_UninstallSehFilter()
{
    if (!g_Trap.bInstalled) return;
    for (size_t i = 0; i < kTrapSignalCount; ++i) sigaction(kTrapSignals[i], &g_Trap.oldActions[i], nullptr);
    stack_t stack{};
    stack.ss_flags = SS_DISABLE;
    sigaltstack(&stack, nullptr);
    g_Trap.bInstalled = false;
}

void BT_SetAppName(const char* name)
{
    std::string xml, file;
    for (const char* p = name ? name : ""; *p; ++p)
    {
        switch (*p)
        {
            case '&':
                xml += "&amp;";
                break;
            case '<':
                xml += "&lt;";
                break;
            case '>':
                xml += "&gt;";
                break;
            case '"':
                xml += "&quot;";
                break;
            default:
                xml += *p;
        }
        const auto c = static_cast<unsigned char>(*p);
        file += (c < 0x20 || c == '/' || c == '\\' || c == '.' || c == ':') ? '_' : *p;
    }
    if (file.empty()) file = "Application";
    CopyTrapText(g_Trap.szAppXml, sizeof(g_Trap.szAppXml), xml);
    CopyTrapText(g_Trap.szAppFile, sizeof(g_Trap.szAppFile), file);
}

void BT_SetReportFormat(int format)
{
    g_Trap.nFormat = format;
}

void BT_SetFlags(DWORD flags)
{
    g_Trap.dwFlags = flags;
    // The capture is the last presented frame: its owner keeps a copy from now on.
    plat::ScreenKeepCopy((flags & BTF_SCREENCAPTURE) != 0);
}

void BT_SetActivityType(int type)
{
    g_Trap.nActivity = type;
}

void BT_SetReportFilePath(const char* path)
{
    std::string host = plat::HostPath(path ? path : ".");
    if (!host.empty() && host.front() != '/')
    {
        char current[kTrapPathSize] = {};
        if (getcwd(current, sizeof(current))) host = std::string(current) + "/" + host;
    }
    while (host.size() > 1 && host.back() == '/') host.pop_back();
    CopyTrapText(g_Trap.szReportDir, sizeof(g_Trap.szReportDir), host);
}

void BT_SetPostErrHandler(BT_ErrHandler handler, INT_PTR param)
{
    g_Trap.pfnPostErr = handler;
    g_Trap.nPostErrParam = param;
}

int BT_RunCrashProcess(int argc, const char* const* argv)
{
    for (int i = 1; argv && i < argc; ++i)
    {
        if (!argv[i] || std::strcmp(argv[i], BT_CRASH_SWITCH) != 0) continue;
        g_Trap.strCrashReport = i + 1 < argc && argv[i + 1] ? argv[i + 1] : "";
        if (g_Trap.pfnPostErr) g_Trap.pfnPostErr(g_Trap.nPostErrParam);
        return 1;
    }
    return 0;
}

int BT_RunCrashProcessForCommandLine(const char* commandLine)
{
    if (!commandLine) return 0;
    const char* at = std::strstr(commandLine, BT_CRASH_SWITCH);
    if (!at) return 0;
    const char* rest = at + std::strlen(BT_CRASH_SWITCH);
    while (*rest == ' ') ++rest;
    const std::string report(rest);
    const char* args[] = {"", BT_CRASH_SWITCH, report.c_str()};
    return BT_RunCrashProcess(3, args);
}

const char* BT_GetCrashReportFile()
{
    return g_Trap.strCrashReport.c_str();
}

const EXCEPTION_RECORD* BT_GetLastExceptionRecord()
{
    return &g_Trap.lastRecord;
}
