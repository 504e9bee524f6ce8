#include "win32/system.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <set>
#include <thread>

#include "testing/bytes.h"

namespace
{
TEST(System, ModuleFileNameIsTheProgramOrTheTestOverride)
{
    char real[PATH_MAX] = {};
    ASSERT_GT(::readlink("/proc/self/exe", real, sizeof real - 1), 0);
    char buffer[PATH_MAX];
    EXPECT_EQ(GetModuleFileNameA(nullptr, buffer, sizeof buffer), std::strlen(real));
    EXPECT_STREQ(buffer, real);

    plat::SetModuleFileNameForTest("C:\\Game\\bin\\Mirvane.exe");
    EXPECT_EQ(GetModuleFileNameA(nullptr, buffer, sizeof buffer), 23u);
    EXPECT_STREQ(buffer, "C:\\Game\\bin\\Mirvane.exe");
    char small[5];
    EXPECT_EQ(GetModuleFileNameA(nullptr, small, sizeof small), 5u);
    EXPECT_STREQ(small, "C:\\G");
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    plat::SetModuleFileNameForTest(nullptr);
    GetModuleFileNameA(nullptr, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, real);

    // A default stands in for the real path; an override still comes first.
    plat::SetDefaultModuleFileNameForTest("/tmp/root/bin/test");
    GetModuleFileNameA(nullptr, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "/tmp/root/bin/test");
    plat::SetModuleFileNameForTest("/game/bin/Mirvane");
    GetModuleFileNameA(nullptr, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "/game/bin/Mirvane");
    plat::SetModuleFileNameForTest(nullptr);
    GetModuleFileNameA(nullptr, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "/tmp/root/bin/test");
    plat::SetDefaultModuleFileNameForTest(nullptr);
    GetModuleFileNameA(nullptr, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, real);
}

TEST(System, ComputerNameIsTheHostName)
{
    char host[256] = {};
    ASSERT_EQ(::gethostname(host, sizeof host - 1), 0);
    char name[256];
    DWORD size = sizeof name;
    ASSERT_TRUE(GetComputerNameA(name, &size));
    EXPECT_STREQ(name, host);
    EXPECT_EQ(size, std::strlen(host));
    char tiny[1];
    size = sizeof tiny;
    EXPECT_FALSE(GetComputerNameA(tiny, &size));
    EXPECT_EQ(GetLastError(), ERROR_BUFFER_OVERFLOW);
    EXPECT_EQ(size, std::strlen(host) + 1);

    plat::SetHostNameForTest("bench-7");
    size = sizeof name;
    ASSERT_TRUE(GetComputerNameA(name, &size));
    EXPECT_STREQ(name, "bench-7");
    plat::SetHostNameForTest("");
    size = sizeof name;
    EXPECT_FALSE(GetComputerNameA(name, &size));
    EXPECT_EQ(GetLastError(), ERROR_GEN_FAILURE);
    plat::SetHostNameForTest(nullptr);
    size = sizeof name;
    ASSERT_TRUE(GetComputerNameA(name, &size));
    EXPECT_STREQ(name, host);
}

TEST(System, DebugOutputKeepsTheLastLines)
{
    plat::ClearDebugOutput();
    for (int i = 0; i < 300; ++i) OutputDebugStringA(std::to_string(i).c_str());
    const auto lines = plat::DebugOutput();
    ASSERT_EQ(lines.size(), 256u);
    EXPECT_EQ(lines.front(), "44");
    EXPECT_EQ(lines.back(), "299");
    plat::ClearDebugOutput();
    EXPECT_TRUE(plat::DebugOutput().empty());
}

TEST(System, MessageBoxesAreLoggedAndAnsweredByScript)
{
    plat::ResetMessageBoxes();
    EXPECT_EQ(MessageBoxA(nullptr, "客户端异常退出!", "Error", MB_OK | MB_ICONERROR), IDOK);
    EXPECT_EQ(MessageBoxA(nullptr, "Quit?", nullptr, MB_YESNO), IDYES);
    plat::PushMessageBoxAnswer(IDNO);
    plat::PushMessageBoxAnswer(IDCANCEL);
    plat::SetMessageBoxAnswer(IDRETRY);
    EXPECT_EQ(MessageBoxA(nullptr, "a", "c", MB_YESNO), IDNO);
    EXPECT_EQ(MessageBoxA(nullptr, "b", "c", MB_YESNOCANCEL), IDCANCEL);
    EXPECT_EQ(MessageBoxA(nullptr, "c", "c", MB_OK), IDRETRY);

    const auto calls = plat::MessageBoxCalls();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].text, "客户端异常退出!");
    EXPECT_EQ(calls[0].caption, "Error");
    EXPECT_EQ(calls[0].type, MB_OK | MB_ICONERROR);
    EXPECT_EQ(calls[1].caption, "");
    EXPECT_EQ(calls[3].answer, IDCANCEL);
    plat::ResetMessageBoxes();
    EXPECT_EQ(MessageBoxA(nullptr, "d", "c", MB_OK), IDOK);
    EXPECT_EQ(plat::MessageBoxCalls().size(), 1u);
    plat::ResetMessageBoxes();

    // A presenter answers when nothing is scripted; a scripted answer still comes first.
    static std::vector<std::string> shown;
    shown.clear();
    auto presenter = [](HWND, LPCSTR text, LPCSTR, UINT) -> int
    {
        shown.push_back(text);
        return text[0] == 'q' ? IDNO : 0;  // 0: could not show, the default stands
    };
    EXPECT_EQ(plat::SetMessageBoxPresenter(presenter), nullptr);
    EXPECT_EQ(MessageBoxA(nullptr, "quit?", "c", MB_YESNO), IDNO);
    EXPECT_EQ(MessageBoxA(nullptr, "hidden", "c", MB_YESNO), IDYES);
    plat::PushMessageBoxAnswer(IDOK);
    EXPECT_EQ(MessageBoxA(nullptr, "scripted", "c", MB_OKCANCEL), IDOK);
    EXPECT_EQ(shown, (std::vector<std::string>{"quit?", "hidden"}));
    EXPECT_EQ(plat::MessageBoxCalls().size(), 3u);
    EXPECT_EQ(plat::SetMessageBoxPresenter(nullptr), presenter);
    plat::ResetMessageBoxes();
    EXPECT_EQ(MB_ICONERROR, 0x10u);
    EXPECT_EQ(IDNO, 7);
}

TEST(Guid, WindowsMemoryOrderAndTextForms)
{
    const GUID g{0x00112233, 0x4455, 0x6677, {0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF}};
    const auto expected = kvtest::Bytes()
                              .u32(0x00112233)
                              .u16(0x4455)
                              .u16(0x6677)
                              .u8(0x88)
                              .u8(0x99)
                              .u8(0xAA)
                              .u8(0xBB)
                              .u8(0xCC)
                              .u8(0xDD)
                              .u8(0xEE)
                              .u8(0xFF);
    EXPECT_EQ(std::memcmp(&g, expected.data(), 16), 0);

    EXPECT_EQ(plat::GuidToString(g), "{00112233-4455-6677-8899-AABBCCDDEEFF}");
    char16_t wide[39];
    EXPECT_EQ(StringFromGUID2(g, wide, 38), 0);
    EXPECT_EQ(StringFromGUID2(g, wide, 39), 39);
    EXPECT_EQ(std::u16string(wide), u"{00112233-4455-6677-8899-AABBCCDDEEFF}");

    RPC_CSTR text = nullptr;
    ASSERT_EQ(UuidToStringA(&g, &text), RPC_S_OK);
    EXPECT_STREQ(reinterpret_cast<char*>(text), "00112233-4455-6677-8899-aabbccddeeff");
    RpcStringFreeA(&text);
    EXPECT_EQ(text, nullptr);
}

TEST(Guid, NewGuidsAreVersionFourAndDistinct)
{
    std::set<std::string> seen;
    for (int i = 0; i < 64; ++i)
    {
        GUID g;
        ASSERT_EQ(CoCreateGuid(&g), S_OK);
        EXPECT_EQ(g.Data3 >> 12, 4);
        EXPECT_EQ(g.Data4[0] & 0xC0, 0x80);
        const std::string text = plat::GuidToString(g);
        EXPECT_EQ(text[15], '4');
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 64u);
    EXPECT_EQ(CoCreateGuid(nullptr), E_INVALIDARG);
}

// GUIDs come from random bytes drawn a block at a time: a forked child must not hand out the
// bytes its parent still holds, nor two threads the same ones.
TEST(Guid, ForkedChildrenAndThreadsDrawTheirOwnBytes)
{
    GUID first;
    ASSERT_EQ(CoCreateGuid(&first), S_OK);  // the parent now holds a drawn block
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        GUID g{};
        CoCreateGuid(&g);
        const ssize_t written = ::write(fds[1], &g, sizeof g);
        ::_exit(written == static_cast<ssize_t>(sizeof g) ? 0 : 1);
    }
    GUID fromChild{};
    ASSERT_EQ(::read(fds[0], &fromChild, sizeof fromChild), static_cast<ssize_t>(sizeof fromChild));
    ::close(fds[0]);
    ::close(fds[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    GUID next;
    ASSERT_EQ(CoCreateGuid(&next), S_OK);
    EXPECT_NE(plat::GuidToString(fromChild), plat::GuidToString(next));

    std::string other;
    std::thread(
        [&other]
        {
            GUID g;
            CoCreateGuid(&g);
            other = plat::GuidToString(g);
        })
        .join();
    GUID mine;
    ASSERT_EQ(CoCreateGuid(&mine), S_OK);
    EXPECT_NE(other, plat::GuidToString(mine));
}

TEST(System, LastErrorIsPerThread)
{
    SetLastError(ERROR_ACCESS_DENIED);
    DWORD seen = 1;
    std::thread(
        [&]
        {
            seen = GetLastError();
            SetLastError(ERROR_INVALID_HANDLE);
        })
        .join();
    EXPECT_EQ(seen, ERROR_SUCCESS);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_EQ(GetCurrentProcessId(), static_cast<DWORD>(::getpid()));
}

TEST(System, SystemInfoCountsTheProcessorsWeMayUse)
{
    SYSTEM_INFO info;
    std::memset(&info, 0xCC, sizeof(info));
    GetSystemInfo(&info);
    cpu_set_t set;
    ASSERT_EQ(sched_getaffinity(0, sizeof(set), &set), 0);
    EXPECT_EQ(info.dwNumberOfProcessors, static_cast<DWORD>(CPU_COUNT(&set)));
    EXPECT_EQ(info.dwPageSize, static_cast<DWORD>(sysconf(_SC_PAGESIZE)));
    EXPECT_EQ(info.wReserved, 0);
}

TEST(System, UserNameFitsOrAsksForMore)
{
    plat::SetUserNameForTest("gm_tester");
    char name[32];
    DWORD size = sizeof name;
    ASSERT_TRUE(GetUserNameA(name, &size));
    EXPECT_STREQ(name, "gm_tester");
    EXPECT_EQ(size, 10u);
    char tiny[9];
    size = sizeof tiny;
    EXPECT_FALSE(GetUserNameA(tiny, &size));
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(size, 10u);
    EXPECT_FALSE(GetUserNameA(name, nullptr));
    plat::SetUserNameForTest(nullptr);
    size = sizeof name;
    ASSERT_TRUE(GetUserNameA(name, &size));
    EXPECT_GT(std::strlen(name), 0u);
}
}  // namespace
