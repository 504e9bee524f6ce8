#include "bugtrap/BugTrap.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "testing/temp_dir.h"
#include "win32/screen.h"

extern char** environ;

namespace
{
std::string CrasherPath()
{
    char self[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", self, sizeof(self) - 1);
    return std::filesystem::path(std::string(self, n > 0 ? static_cast<size_t>(n) : 0)).parent_path() /
           "bugtrap_crasher";
}

// Runs the crasher; the signal that ended it (0 when it exited).
int RunCrasher(const std::string& folder, const char* mode, pid_t* pid)
{
    const std::string exe = CrasherPath();
    char* const args[] = {const_cast<char*>(exe.c_str()), const_cast<char*>(folder.c_str()), const_cast<char*>(mode),
                          nullptr};
    if (posix_spawn(pid, exe.c_str(), nullptr, nullptr, args, environ) != 0) return -1;
    int status = 0;
    waitpid(*pid, &status, 0);
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

bool WaitForFile(const std::string& path)
{
    for (int i = 0; i < 500; ++i)
    {
        if (std::filesystem::exists(path)) return true;
        usleep(10000);
    }
    return false;
}
}  // namespace

TEST(BugTrap, ACrashWritesTheReportAndRunsThePostErrorWorkInAFreshProcess)
{
    const struct
    {
        const char* mode;
        int signal;
        const char* code;
    } cases[] = {
        {"segv", SIGSEGV, "code=\"0xC0000005\""},
        {"abort", SIGABRT, "code=\"0x40000015\""},
        {"fpe", SIGFPE, "code=\"0xC0000090\""},
    };
    for (const auto& c : cases)
    {
        kvtest::TempDir dir;
        pid_t pid = 0;
        EXPECT_EQ(RunCrasher(dir.Path(), c.mode, &pid), c.signal) << c.mode;
        const std::string name = "Crash<Test>_" + std::to_string(pid) + ".xml";
        const std::string xml = dir.ReadFile(name);
        EXPECT_NE(xml.find("<application name=\"Crash&lt;Test&gt;\""), std::string::npos) << xml;
        EXPECT_NE(xml.find(c.code), std::string::npos) << xml;
        EXPECT_NE(xml.find("signal=\"" + std::to_string(c.signal) + "\""), std::string::npos) << xml;
        EXPECT_NE(xml.find("<flags>0x25</flags>"), std::string::npos);
        ASSERT_TRUE(WaitForFile(dir.File(name + ".post"))) << c.mode;
        EXPECT_EQ(dir.ReadFile(name + ".post"), "param=7");
    }
}

TEST(BugTrap, TheScreenCaptureIsTheLastShownFrameBesideTheReport)
{
    kvtest::TempDir dir;
    pid_t pid = 0;
    EXPECT_EQ(RunCrasher(dir.Path(), "shown", &pid), SIGSEGV);
    const std::string bmp = dir.ReadFile("Crash<Test>_" + std::to_string(pid) + ".bmp");
    // 54-byte header, rows of 3 x 3 bytes padded to 12, bottom row first.
    ASSERT_EQ(bmp.size(), 54u + 2u * 12u);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_EQ(static_cast<uint8_t>(bmp[18]), 3);
    EXPECT_EQ(static_cast<uint8_t>(bmp[22]), 2);
    EXPECT_EQ(static_cast<uint8_t>(bmp[28]), 24);
    EXPECT_EQ(bmp.substr(54, 3), std::string("\xC0\xB0\xA0", 3));       // (0, 1)
    EXPECT_EQ(bmp.substr(54 + 6, 3), std::string("\x03\x02\x01", 3));   // (2, 1)
    EXPECT_EQ(bmp.substr(54 + 12, 3), std::string("\x30\x20\x10", 3));  // (0, 0)
    EXPECT_TRUE(WaitForFile(dir.File("Crash<Test>_" + std::to_string(pid) + ".xml.post")));

    // Without a frame shown there is no capture; without the flag none is kept.
    kvtest::TempDir none;
    EXPECT_EQ(RunCrasher(none.Path(), "segv", &pid), SIGSEGV);
    EXPECT_FALSE(std::filesystem::exists(none.File("Crash<Test>_" + std::to_string(pid) + ".bmp")));
    EXPECT_TRUE(WaitForFile(none.File("Crash<Test>_" + std::to_string(pid) + ".xml.post")));
    BT_SetFlags(0x25);
    EXPECT_TRUE(plat::ScreenCopyWanted());
    BT_SetFlags(BTF_DETAILEDMODE);
    EXPECT_FALSE(plat::ScreenCopyWanted());
}

TEST(BugTrap, OnlyTheCrashSwitchRunsThePostErrorHandler)
{
    static int calls = 0;
    static INT_PTR seen = 0;
    BT_SetPostErrHandler([](INT_PTR p) { ++calls, seen = p; }, 5);
    const char* plain[] = {"prog", "-x"};
    EXPECT_EQ(BT_RunCrashProcess(2, plain), 0);
    EXPECT_EQ(BT_RunCrashProcessForCommandLine("-window 1"), 0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(BT_RunCrashProcessForCommandLine("--bt-crash-report /tmp/r.xml"), 1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, 5);
    EXPECT_STREQ(BT_GetCrashReportFile(), "/tmp/r.xml");
    BT_SetPostErrHandler(nullptr, 0);
}
