#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "base/crash/KVBaseApp.h"
#include "base/crash/MarrowDumper.h"
#include "testing/temp_dir.h"
#include "win32/clock.h"
#include "win32/ctime.h"

using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace
{
// A temporary current directory and a frozen clock at 2021-01-07 10:24:11.
class CrashDumpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(::getcwd(m_szOldCwd, sizeof m_szOldCwd), nullptr);
        ASSERT_EQ(::chdir(m_dir.Path().c_str()), 0);
        m_clock.SetTime(CTime(2021, 1, 7, 10, 24, 11).GetTime());
    }
    void TearDown() override { ASSERT_EQ(::chdir(m_szOldCwd), 0); }

    size_t DumpCount() const
    {
        size_t n = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(m_dir.File("MirvaneServerDmp")))
            ++n;
        return n;
    }

    kvtest::TempDir m_dir;
    plat::TestClock m_clock;
    char m_szOldCwd[PATH_MAX] = {};
};

TEST_F(CrashDumpTest, TopLevelFilterWritesTheReportUnderTheDumpFolder)
{
    EXCEPTION_RECORD record{};
    record.ExceptionCode = EXCEPTION_ACCESS_VIOLATION;
    record.ExceptionAddress = reinterpret_cast<void*>(0x10);
    EXCEPTION_POINTERS pointers{&record, nullptr};
    const struct
    {
        EXCEPTION_POINTERS* exception;
        int server;
        const char* file;
        const char* head;
    } cases[] = {
        {nullptr, 1, "2021-1-7 10_24_11MirvaneServer.dmp", "Crash report\nexception: none\nthread: "},
        {&pointers, 0, "2021-1-7 10_24_11Mirvane.dmp",
         "Crash report\nexception code: 0xC0000005\naddress: 0x0000000000000010\nthread: "},
        {nullptr, 2, "2021-1-7 10_24_11Mirvane.dmp", "Crash report\nexception: none\nthread: "},
    };
    for (const auto& c : cases)
    {
        char message[300];
        std::memset(message, 'x', sizeof message);
        EXPECT_EQ(CMarrowDumper::TopLevelFilter(c.exception, message, c.server), 1) << c.file;
        EXPECT_STREQ(message, "成功生成dmp文件");
        EXPECT_EQ(message[std::strlen(message) + 1], 'x');  // nothing past the status
        EXPECT_STREQ(CMarrowDumper::GetDumpFileName(), c.server == 1 ? "MirvaneServer.dmp" : "Mirvane.dmp");
        EXPECT_EQ(CMarrowDumper::GetDumpType(), MiniDumpNormal);
        const std::string report = m_dir.ReadFile(std::string("MirvaneServerDmp/") + c.file);
        EXPECT_THAT(report, StartsWith(c.head)) << c.file;
        EXPECT_THAT(report, HasSubstr("\nthread: " + std::to_string(::getpid()) + "\nbacktrace:\n"));
        EXPECT_THAT(report, HasSubstr("\nmemory map:\n"));
        EXPECT_THAT(report, HasSubstr("[stack]"));
    }
    // Two reports in the same second share one file.
    EXPECT_EQ(DumpCount(), 2u);
    EXPECT_EQ(CMarrowDumper::TopLevelFilter(nullptr, nullptr, 1), 1);
    EXPECT_EQ(DumpCount(), 2u);
}

TEST_F(CrashDumpTest, FailuresEndInAStatusTextAndZero)
{
    const struct
    {
        const char* what;
        void (*prepare)(const std::string& path);
        const char* status;
    } cases[] = {
        {"the name is taken by a folder", [](const std::string& path) { ::mkdir(path.c_str(), 0777); },
         "Failed to create dump file 'Mirvane.dmp' (error 21)"},
        {"the disk is full",
         [](const std::string& path) { [[maybe_unused]] int r = ::symlink("/dev/full", path.c_str()); },
         "Failed to save dump file to 'Mirvane.dmp' (error 28)"},
    };
    for (const auto& c : cases)
    {
        std::filesystem::remove_all(m_dir.File("MirvaneServerDmp"));
        ::mkdir("MirvaneServerDmp", 0777);
        c.prepare(m_dir.File("MirvaneServerDmp/2021-1-7 10_24_11Mirvane.dmp"));
        char message[256];
        EXPECT_EQ(CMarrowDumper::TopLevelFilter(nullptr, message, 0), 0) << c.what;
        EXPECT_STREQ(message, c.status) << c.what;
    }
}

constexpr const char* CHILD_DIR_ENV = "KV_CRASH_CHILD_DIR";
constexpr const char* CHILD_SIGNAL_ENV = "KV_CRASH_CHILD_SIGNAL";

// How a child crashes: raise() after fork; or in this program started again with the sanitizers
// told to leave the fault signals to the program (they claim SIGSEGV, SIGBUS and SIGFPE),
// by raise() or by a write through a bad pointer.
enum class ECrash
{
    Raise,
    RaiseAfterExec,
    FaultAfterExec,
};

// In a child: no core file, the given current directory, the crash handlers installed.
void PrepareCrashingChild(const char* dir)
{
    const struct rlimit noCore = {0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    if (::chdir(dir) != 0) ::_exit(2);
    CMarrowDumper::WriteDumpAtCrash(MiniDumpWithFullMemory, "Child.dmp");
    const char* name = CMarrowDumper::GetDumpFileName();
    if (!name || std::strcmp(name, "Child.dmp") != 0 || CMarrowDumper::GetDumpType() != MiniDumpWithFullMemory)
        ::_exit(3);
}

// Crashes a child as `how` says; returns its wait status.
int RunCrashingChild(const std::string& dir, int signal, ECrash how)
{
    const pid_t pid = ::fork();
    if (pid == 0)
    {
        if (how == ECrash::Raise)
        {
            PrepareCrashingChild(dir.c_str());
            ::raise(signal);
            ::_exit(4);
        }
        const char* asan = std::getenv("ASAN_OPTIONS");
        const std::string options = std::string(asan ? asan : "") + ":handle_segv=0:handle_sigbus=0:handle_sigfpe=0";
        ::setenv("ASAN_OPTIONS", options.c_str(), 1);
        ::setenv(CHILD_DIR_ENV, dir.c_str(), 1);
        ::setenv(CHILD_SIGNAL_ENV, how == ECrash::FaultAfterExec ? "0" : std::to_string(signal).c_str(), 1);
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDOUT_FILENO);
        char* const argv[] = {const_cast<char*>("KVBase_tests"), nullptr};
        ::execv("/proc/self/exe", argv);
        ::_exit(5);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

// This program started again by RunCrashingChild crashes before any test runs.
[[maybe_unused]] const bool g_bCrashChild = []
{
    const char* dir = std::getenv(CHILD_DIR_ENV);
    const char* signal = std::getenv(CHILD_SIGNAL_ENV);
    if (!dir || !signal) return false;
    plat::TestClock clock;
    clock.SetTime(CTime(2021, 1, 7, 10, 24, 11).GetTime());
    PrepareCrashingChild(dir);
    // The bad address is read at run time, so the compiler does not see the write coming.
    volatile uintptr_t badAddress = 16;
    if (std::atoi(signal) == 0)
        *reinterpret_cast<volatile int*>(badAddress) = 1;
    else
        ::raise(std::atoi(signal));
    ::_exit(4);
}();

TEST_F(CrashDumpTest, CrashHandlersWriteTheReportThenDieByTheSignal)
{
    const struct
    {
        int signal;
        ECrash how;
        const char* head;
    } cases[] = {
        {SIGABRT, ECrash::Raise, "Crash report\nsignal: 6 (SIGABRT)\nsignal code: -6\nexception code: 0x40000015\n"},
        {SIGILL, ECrash::Raise, "Crash report\nsignal: 4 (SIGILL)\nsignal code: -6\nexception code: 0xC000001D\n"},
        {SIGFPE, ECrash::RaiseAfterExec,
         "Crash report\nsignal: 8 (SIGFPE)\nsignal code: -6\nexception code: 0xC0000094\n"},
        {SIGBUS, ECrash::RaiseAfterExec,
         "Crash report\nsignal: 7 (SIGBUS)\nsignal code: -6\nexception code: 0x80000002\n"},
        {SIGSEGV, ECrash::FaultAfterExec,
         "Crash report\nsignal: 11 (SIGSEGV)\nsignal code: 1\nexception code: 0xC0000005\n"
         "address: 0x0000000000000010\n"},
    };
    for (const auto& c : cases)
    {
        std::filesystem::remove_all(m_dir.File("MirvaneServerDmp"));
        const int status = RunCrashingChild(m_dir.Path(), c.signal, c.how);
        ASSERT_TRUE(WIFSIGNALED(status)) << c.signal << " exit " << WEXITSTATUS(status);
        EXPECT_EQ(WTERMSIG(status), c.signal);
        const std::string report = m_dir.ReadFile("MirvaneServerDmp/2021-1-7 10_24_11MirvaneServer.dmp");
        EXPECT_THAT(report, StartsWith(c.head)) << c.signal;
        for (const char* part : {"\nthread: ", "\nbacktrace:\n", "\nmemory map:\n", "[stack]"})
            EXPECT_THAT(report, HasSubstr(part)) << c.signal;
    }
}

TEST(KVBaseApp, IsAnApplicationObjectWithoutAName)
{
    CKVBaseApp app;
    EXPECT_EQ(app.m_pszAppName, nullptr);
    EXPECT_EQ(app.InitInstance(), TRUE);
}
}  // namespace
