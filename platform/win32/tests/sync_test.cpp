#include "win32/sync.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <thread>
#include <vector>

#include "testing/temp_dir.h"
#include "win32/handle.h"
#include "win32/last_error.h"
#include "win32/system.h"

namespace
{
bool TryFromOtherThread(CRITICAL_SECTION& cs)
{
    bool got = false;
    std::thread(
        [&]
        {
            got = TryEnterCriticalSection(&cs) != FALSE;
            if (got) LeaveCriticalSection(&cs);
        })
        .join();
    return got;
}

TEST(CriticalSection, IsRecursiveAndOnlyItsOwnerLeaves)
{
    CRITICAL_SECTION cs;
    ASSERT_TRUE(InitializeCriticalSectionAndSpinCount(&cs, 128));
    EnterCriticalSection(&cs);
    EXPECT_TRUE(TryEnterCriticalSection(&cs));
    EXPECT_EQ(cs.RecursionCount, 2);
    EXPECT_FALSE(TryFromOtherThread(cs));

    std::thread([&] { LeaveCriticalSection(&cs); }).join();  // not the owner: ignored
    LeaveCriticalSection(&cs);
    EXPECT_FALSE(TryFromOtherThread(cs));
    LeaveCriticalSection(&cs);
    EXPECT_TRUE(TryFromOtherThread(cs));
    DeleteCriticalSection(&cs);
}

TEST(CriticalSection, ExcludesConcurrentWriters)
{
    CRITICAL_SECTION cs;
    InitializeCriticalSection(&cs);
    int counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(
            [&]
            {
                for (int i = 0; i < 20000; ++i)
                {
                    plat::CriticalSectionGuard outer(cs);
                    plat::CriticalSectionGuard inner(cs);
                    counter = counter + 1;
                }
            });
    for (auto& t : threads) t.join();
    EXPECT_EQ(counter, 80000);
    DeleteCriticalSection(&cs);
}

TEST(Event, ManualAndAutoResetWithTimeouts)
{
    HANDLE manual = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE autoReset = CreateEventA(nullptr, FALSE, TRUE, nullptr);
    ASSERT_NE(manual, nullptr);
    ASSERT_NE(autoReset, nullptr);

    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_TIMEOUT);
    EXPECT_EQ(WaitForSingleObject(manual, 5), WAIT_TIMEOUT);
    SetEvent(manual);
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(manual, INFINITE), WAIT_OBJECT_0);
    ResetEvent(manual);
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_TIMEOUT);

    // Set before anyone waits: taken by exactly one wait.
    EXPECT_EQ(WaitForSingleObject(autoReset, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(autoReset, 0), WAIT_TIMEOUT);
    SetEvent(autoReset);
    SetEvent(autoReset);  // an event is set or not; it does not count
    EXPECT_EQ(WaitForSingleObject(autoReset, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(autoReset, 0), WAIT_TIMEOUT);

    EXPECT_TRUE(CloseHandle(manual));
    EXPECT_TRUE(CloseHandle(autoReset));
}

TEST(Event, WaitForMultiplePicksLowestIndexAndWaitAllTakesAllOrNone)
{
    HANDLE ev[4];
    for (HANDLE& h : ev) h = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    EXPECT_EQ(WaitForMultipleObjects(4, ev, FALSE, 0), WAIT_TIMEOUT);
    SetEvent(ev[3]);
    SetEvent(ev[2]);
    EXPECT_EQ(WaitForMultipleObjects(4, ev, FALSE, 0), WAIT_OBJECT_0 + 2);
    EXPECT_EQ(WaitForMultipleObjects(4, ev, FALSE, 0), WAIT_OBJECT_0 + 3);
    EXPECT_EQ(WaitForMultipleObjects(4, ev, FALSE, 0), WAIT_TIMEOUT);

    SetEvent(ev[0]);
    EXPECT_EQ(WaitForMultipleObjects(2, ev, TRUE, 0), WAIT_TIMEOUT);
    EXPECT_EQ(WaitForSingleObject(ev[0], 0), WAIT_OBJECT_0);  // left set by the failed wait-all
    SetEvent(ev[0]);
    SetEvent(ev[1]);
    EXPECT_EQ(WaitForMultipleObjects(2, ev, TRUE, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForMultipleObjects(2, ev, FALSE, 0), WAIT_TIMEOUT);

    // A wait-all completes only when the last one is set by another thread.
    SetEvent(ev[0]);
    std::thread setter([&] { SetEvent(ev[1]); });
    EXPECT_EQ(WaitForMultipleObjects(2, ev, TRUE, 5000), WAIT_OBJECT_0);
    setter.join();

    for (HANDLE h : ev) CloseHandle(h);
}

TEST(Event, PingPongLosesNoWakeUp)
{
    HANDLE ping = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    HANDLE pong = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    constexpr int kRounds = 5000;
    std::atomic<int> answered{0};
    std::thread peer(
        [&]
        {
            for (int i = 0; i < kRounds; ++i)
            {
                if (WaitForSingleObject(ping, 5000) != WAIT_OBJECT_0) return;
                ++answered;
                SetEvent(pong);
            }
        });
    int rounds = 0;
    for (; rounds < kRounds; ++rounds)
    {
        SetEvent(ping);
        if (WaitForSingleObject(pong, 5000) != WAIT_OBJECT_0) break;
    }
    peer.join();
    EXPECT_EQ(rounds, kRounds);
    EXPECT_EQ(answered.load(), kRounds);
    CloseHandle(ping);
    CloseHandle(pong);
}

TEST(Event, OneSetReleasesExactlyOneOfTwoWaiters)
{
    HANDLE ev = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    HANDLE done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::atomic<int> woken{0};
    auto waiter = [&]
    {
        WaitForSingleObject(ev, INFINITE);
        ++woken;
        SetEvent(done);
    };
    std::thread a(waiter), b(waiter);
    SetEvent(ev);
    ASSERT_EQ(WaitForSingleObject(done, 5000), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(ev, 20), WAIT_TIMEOUT);  // consumed, and by one only
    EXPECT_EQ(woken.load(), 1);
    SetEvent(ev);
    a.join();
    b.join();
    EXPECT_EQ(woken.load(), 2);
    CloseHandle(ev);
    CloseHandle(done);
}

TEST(Mutex, OwnershipRecursionAndNames)
{
    HANDLE m = CreateMutexA(nullptr, TRUE, "kvtest-mutex");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    HANDLE again = CreateMutexA(nullptr, FALSE, "kvtest-mutex");
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_EQ(CreateEventA(nullptr, FALSE, FALSE, "kvtest-mutex"), nullptr);

    EXPECT_EQ(WaitForSingleObject(again, 0), WAIT_OBJECT_0);  // owner takes it again
    DWORD otherWait = 0;
    BOOL otherRelease = TRUE;
    std::thread(
        [&]
        {
            otherWait = WaitForSingleObject(m, 0);
            otherRelease = ReleaseMutex(m);
        })
        .join();
    EXPECT_EQ(otherWait, WAIT_TIMEOUT);
    EXPECT_FALSE(otherRelease);

    std::atomic<bool> acquired{false};
    std::thread waiter(
        [&]
        {
            if (WaitForSingleObject(m, 5000) == WAIT_OBJECT_0)
            {
                acquired = true;
                ReleaseMutex(m);
            }
        });
    EXPECT_TRUE(ReleaseMutex(m));
    EXPECT_FALSE(acquired.load());  // still held once
    EXPECT_TRUE(ReleaseMutex(again));
    waiter.join();
    EXPECT_TRUE(acquired.load());
    EXPECT_FALSE(ReleaseMutex(m));
    EXPECT_EQ(GetLastError(), ERROR_NOT_OWNER);

    CloseHandle(m);
    CloseHandle(again);
    // Last handle closed: the name is free again.
    HANDLE fresh = CreateMutexA(nullptr, FALSE, "kvtest-mutex");
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    CloseHandle(fresh);
}

TEST(Handles, BadHandlesFailCleanly)
{
    HANDLE ev = CreateEventA(nullptr, TRUE, TRUE, nullptr);
    HANDLE m = CreateMutexA(nullptr, FALSE, nullptr);
    EXPECT_FALSE(SetEvent(m));
    EXPECT_FALSE(ReleaseMutex(ev));
    EXPECT_TRUE(CloseHandle(ev));
    EXPECT_FALSE(CloseHandle(ev));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(WaitForSingleObject(ev, 0), WAIT_FAILED);
    EXPECT_EQ(WaitForSingleObject(nullptr, 0), WAIT_FAILED);
    EXPECT_EQ(WaitForSingleObject(INVALID_HANDLE_VALUE, 0), WAIT_FAILED);
    HANDLE twice[2] = {m, m};
    EXPECT_EQ(WaitForMultipleObjects(2, twice, TRUE, 0), WAIT_FAILED);
    EXPECT_EQ(WaitForMultipleObjects(0, twice, FALSE, 0), WAIT_FAILED);
    CloseHandle(m);
}
}  // namespace

namespace
{
// Whether a second process of the same program finds the named mutex taken.
bool SeenByAnotherProcess(const char* name)
{
    const pid_t child = fork();
    if (child == 0)
    {
        HANDLE m = CreateMutexA(nullptr, TRUE, name);
        _exit(m && GetLastError() == ERROR_ALREADY_EXISTS ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 1;
}
}  // namespace

TEST(Mutex, NamesAreSeenByTheProgramsOtherProcesses)
{
    kvtest::TempDir dir;
    plat::SetModuleFileNameForTest(dir.File("bin/Mirvane.exe").c_str());
    dir.WriteFile("bin/Mirvane.exe", "");

    EXPECT_FALSE(SeenByAnotherProcess("Quv/Online"));
    HANDLE m = CreateMutexA(nullptr, TRUE, "Quv/Online");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    EXPECT_TRUE(SeenByAnotherProcess("Quv/Online"));
    EXPECT_FALSE(SeenByAnotherProcess("QuvOffline"));
    // The lock file stays beside the program, its name kept inside the folder.
    EXPECT_TRUE(std::filesystem::exists(dir.File("bin/Quv_Online.mutex-lock")));
    HANDLE again = CreateMutexA(nullptr, FALSE, "Quv/Online");
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);  // in this process, as before
    EXPECT_TRUE(CloseHandle(again));
    EXPECT_TRUE(CloseHandle(m));
    EXPECT_FALSE(SeenByAnotherProcess("Quv/Online"));
    plat::SetModuleFileNameForTest(nullptr);
}
