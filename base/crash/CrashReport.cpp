#include "base/crash/CrashReport.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

#include "base/crash/SafeText.h"

namespace
{
constexpr int MAX_FRAMES = 64;

bool WriteAll(int fd, const char* data, size_t length)
{
    while (length > 0)
    {
        const ssize_t n = ::write(fd, data, length);
        if (n < 0)
        {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        length -= static_cast<size_t>(n);
    }
    return true;
}

template <size_t N>
bool WriteText(int fd, const CSafeText<N>& text)
{
    return WriteAll(fd, text.c_str(), text.Length());
}

bool CopyMemoryMap(int fd)
{
    const int maps = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (maps < 0) return WriteText(fd, CSafeText<32>().Add("unavailable\n"));
    char buffer[4096];
    bool ok = true;
    for (;;)
    {
        const ssize_t n = ::read(maps, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        if (!WriteAll(fd, buffer, static_cast<size_t>(n)))
        {
            ok = false;
            break;
        }
    }
    const int saved = errno;
    ::close(maps);
    errno = saved;
    return ok;
}
}  // namespace

DWORD ExceptionCodeOfSignal(int signal)
{
    switch (signal)
    {
        case SIGSEGV:
            return EXCEPTION_ACCESS_VIOLATION;
        case SIGBUS:
            return EXCEPTION_DATATYPE_MISALIGNMENT;
        case SIGFPE:
            return EXCEPTION_INT_DIVIDE_BY_ZERO;
        case SIGILL:
            return EXCEPTION_ILLEGAL_INSTRUCTION;
        default:
            return STATUS_FATAL_APP_EXIT;
    }
}

const char* CrashSignalName(int signal)
{
    switch (signal)
    {
        case SIGSEGV:
            return "SIGSEGV";
        case SIGBUS:
            return "SIGBUS";
        case SIGFPE:
            return "SIGFPE";
        case SIGILL:
            return "SIGILL";
        case SIGABRT:
            return "SIGABRT";
        default:
            return "signal";
    }
}

void PrepareCrashBacktrace()
{
    void* frame[1];
    ::backtrace(frame, 1);
}

bool WriteCrashReport(int fd, const _EXCEPTION_POINTERS* exception)
{
    CSafeText<512> head;
    head.Add("Crash report\n");
    const _EXCEPTION_RECORD* record = exception ? exception->ExceptionRecord : nullptr;
    if (record)
    {
        if (record->NumberParameters >= 2)
        {
            const int signal = static_cast<int>(record->ExceptionInformation[0]);
            head.Add("signal: ").AddInt(signal).Add(" (").Add(CrashSignalName(signal)).Add(")\n");
            head.Add("signal code: ").AddInt(static_cast<int>(record->ExceptionInformation[1])).Add('\n');
        }
        head.Add("exception code: ").AddHex(record->ExceptionCode, 8).Add('\n');
        head.Add("address: ").AddHex(reinterpret_cast<uintptr_t>(record->ExceptionAddress), 16).Add('\n');
    }
    else
    {
        head.Add("exception: none\n");
    }
    head.Add("thread: ").AddInt(static_cast<int64_t>(::syscall(SYS_gettid))).Add('\n');
    head.Add("backtrace:\n");
    if (!WriteText(fd, head)) return false;

    void* frames[MAX_FRAMES];
    const int count = ::backtrace(frames, MAX_FRAMES);
    ::backtrace_symbols_fd(frames, count, fd);

    if (!WriteText(fd, CSafeText<32>().Add("memory map:\n"))) return false;
    return CopyMemoryMap(fd);
}
