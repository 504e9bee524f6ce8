#include "base/crash/MarrowDumper.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <ctime>

#include "base/crash/CrashReport.h"
#include "base/crash/SafeText.h"
#include "win32/clock.h"

namespace
{
constexpr const char* DUMP_FOLDER = "MirvaneServerDmp";
constexpr size_t NAME_SIZE = 260;
constexpr size_t MESSAGE_SIZE = 256;  // what the status copy may fill, NUL included
constexpr int CRASH_SIGNALS[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr size_t ALT_STACK_SIZE = 256 * 1024;

char g_szDumpName[NAME_SIZE] = {};
bool g_bHaveName = false;
MINIDUMP_TYPE g_eDumpType = MiniDumpNormal;
std::atomic<long> g_lUtcOffset{0};  // local time minus UTC, seconds
std::atomic<pid_t> g_nCrashThread{0};
alignas(16) char g_altStack[ALT_STACK_SIZE];

struct SDumpTime
{
    int64_t year, month, day, hour, minute, second;
};

void SetName(const char* name)
{
    size_t i = 0;
    for (; name[i] && i < NAME_SIZE - 1; ++i) g_szDumpName[i] = name[i];
    g_szDumpName[i] = '\0';
    g_bHaveName = true;
}

// Local date and time of `t` given the offset, without the C library (days to civil date).
SDumpTime FromOffset(int64_t t, long offset)
{
    t += offset;
    int64_t days = t / 86400;
    int64_t rest = t % 86400;
    if (rest < 0)
    {
        rest += 86400;
        --days;
    }
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t doe = days - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t day = doy - (153 * mp + 2) / 5 + 1;
    const int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    return {year, month, day, rest / 3600, rest / 60 % 60, rest % 60};
}

long CurrentUtcOffset()
{
    std::tm parts{};
    return plat::LocalTime(plat::Time(), &parts) ? parts.tm_gmtoff : 0;
}

LONG WriteDump(_EXCEPTION_POINTERS* exception, char* message, int server, const SDumpTime& when)
{
    SetName(server == 1 ? "MirvaneServer.dmp" : "Mirvane.dmp");
    g_eDumpType = MiniDumpNormal;
    ::mkdir(DUMP_FOLDER, 0777);

    CSafeText<NAME_SIZE + 64> path;
    path.Add(DUMP_FOLDER).Add('/');
    path.AddInt(when.year).Add('-').AddInt(when.month).Add('-').AddInt(when.day).Add(' ');
    path.AddInt(when.hour).Add('_').AddInt(when.minute).Add('_').AddInt(when.second);
    path.Add(g_szDumpName);

    CSafeText<MESSAGE_SIZE + 64> status;
    LONG result = 0;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
    {
        const int error = errno;
        status.Add("Failed to create dump file '").Add(g_szDumpName).Add("' (error ").AddInt(error).Add(")");
    }
    else
    {
        const bool written = WriteCrashReport(fd, exception);
        const int error = errno;
        ::close(fd);
        if (written)
        {
            status.Add("成功生成dmp文件");
            result = 1;
        }
        else
        {
            status.Add("Failed to save dump file to '").Add(g_szDumpName).Add("' (error ").AddInt(error).Add(")");
        }
    }

    if (message)
    {
        size_t i = 0;
        for (; status.c_str()[i] && i < MESSAGE_SIZE - 1; ++i) message[i] = status.c_str()[i];
        message[i] = '\0';
    }
    return result;
}

void RestoreAndRaise(int signal)
{
    struct sigaction action
    {
    };
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
    ::raise(signal);
}

void OnCrashSignal(int signal, siginfo_t* info, void* context)
{
    const int savedErrno = errno;
    const auto self = static_cast<pid_t>(::syscall(SYS_gettid));
    pid_t none = 0;
    if (!g_nCrashThread.compare_exchange_strong(none, self))
    {
        // Another thread is writing its report and will end the process; a crash inside
        // this thread's own report ends it now.
        if (none != self)
        {
            const struct timespec wait = {10, 0};
            ::nanosleep(&wait, nullptr);
        }
        RestoreAndRaise(signal);
        return;
    }

    _EXCEPTION_RECORD record{};
    record.ExceptionCode = ExceptionCodeOfSignal(signal);
    record.ExceptionFlags = EXCEPTION_NONCONTINUABLE;
    record.ExceptionAddress = info ? info->si_addr : nullptr;
    record.NumberParameters = 2;
    record.ExceptionInformation[0] = static_cast<uintptr_t>(signal);
    record.ExceptionInformation[1] = static_cast<uintptr_t>(info ? info->si_code : 0);
    _EXCEPTION_POINTERS pointers{&record, context};

    char message[MESSAGE_SIZE];
    CMarrowDumper::TopLevelFilter(&pointers, message, 1);
    CSafeText<MESSAGE_SIZE + 32> line;
    line.Add(CrashSignalName(signal)).Add(": ").Add(message).Add('\n');
    [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, line.c_str(), line.Length());

    errno = savedErrno;
    RestoreAndRaise(signal);
}

void InstallHandlers()
{
    stack_t stack{};
    stack.ss_sp = g_altStack;
    stack.ss_size = sizeof g_altStack;
    ::sigaltstack(&stack, nullptr);

    struct sigaction action
    {
    };
    action.sa_sigaction = &OnCrashSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigfillset(&action.sa_mask);
    for (const int signal : CRASH_SIGNALS) ::sigaction(signal, &action, nullptr);
}
}  // namespace

void CMarrowDumper::WriteDumpAtCrash(MINIDUMP_TYPE type, const char* name)
{
    g_eDumpType = type;
    if (name) SetName(name);
    ::mkdir(DUMP_FOLDER, 0777);
    g_lUtcOffset.store(CurrentUtcOffset());
    PrepareCrashBacktrace();
    InstallHandlers();
}

LONG CMarrowDumper::TopLevelFilter(_EXCEPTION_POINTERS* exception, char* message, int server)
{
    // Inside the crash handler the C library's local time is off limits (it may lock).
    if (g_nCrashThread.load() == static_cast<pid_t>(::syscall(SYS_gettid)))
        return WriteDump(exception, message, server, FromOffset(plat::Time(), g_lUtcOffset.load()));
    std::tm parts{};
    SDumpTime when{};
    if (plat::LocalTime(plat::Time(), &parts))
        when = {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec};
    else
        when = FromOffset(plat::Time(), 0);
    return WriteDump(exception, message, server, when);
}

const char* CMarrowDumper::GetDumpFolder()
{
    return DUMP_FOLDER;
}

const char* CMarrowDumper::GetDumpFileName()
{
    return g_bHaveName ? g_szDumpName : nullptr;
}

MINIDUMP_TYPE CMarrowDumper::GetDumpType()
{
    return g_eDumpType;
}
