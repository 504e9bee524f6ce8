#include "win32/thread.h"

#include <gtest/gtest.h>

#include <atomic>

#include "win32/sync.h"
#include "win32/system.h"

namespace
{
struct Probe
{
    std::atomic<int> ran{0};
    std::atomic<DWORD> tid{0};
};

DWORD Record(LPVOID param)
{
    auto* probe = static_cast<Probe*>(param);
    probe->tid = GetCurrentThreadId();
    ++probe->ran;
    return 42;
}

TEST(Thread, SuspendedUntilResumedThenSignalledWithItsExitCode)
{
    Probe probe;
    DWORD id = 0;
    HANDLE h = CreateThread(nullptr, 0, Record, &probe, CREATE_SUSPENDED, &id);
    ASSERT_NE(h, nullptr);
    EXPECT_NE(id, 0u);
    EXPECT_NE(id, GetCurrentThreadId());

    EXPECT_EQ(WaitForSingleObject(h, 10), WAIT_TIMEOUT);
    EXPECT_EQ(probe.ran.load(), 0);
    DWORD code = 0;
    ASSERT_TRUE(GetExitCodeThread(h, &code));
    EXPECT_EQ(code, STILL_ACTIVE);

    EXPECT_EQ(ResumeThread(h), 1u);
    EXPECT_EQ(ResumeThread(h), 0u);
    ASSERT_EQ(WaitForSingleObject(h, 5000), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(h, 0), WAIT_OBJECT_0);  // stays signalled
    EXPECT_EQ(probe.ran.load(), 1);
    EXPECT_EQ(probe.tid.load(), id);
    ASSERT_TRUE(GetExitCodeThread(h, &code));
    EXPECT_EQ(code, 42u);
    EXPECT_TRUE(CloseHandle(h));
    EXPECT_EQ(ResumeThread(h), 0xFFFFFFFFu);
}

TEST(Thread, IdsAreTheOperatingSystemsAndWaitAllJoinsThreads)
{
    EXPECT_EQ(GetCurrentThreadId(), GetCurrentProcessId());  // the main thread's id is the process id
    Probe probes[3];
    HANDLE threads[3];
    for (int i = 0; i < 3; ++i) threads[i] = CreateThread(nullptr, 0, Record, &probes[i], 0, nullptr);
    ASSERT_EQ(WaitForMultipleObjects(3, threads, TRUE, 5000), WAIT_OBJECT_0);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(probes[i].ran.load(), 1);
        CloseHandle(threads[i]);
    }
    EXPECT_EQ(CreateThread(nullptr, 0, nullptr, nullptr, 0, nullptr), nullptr);
}

struct Gate
{
    HANDLE go;
    HANDLE done;
};

DWORD WaitForGate(LPVOID param)
{
    auto* gate = static_cast<Gate*>(param);
    WaitForSingleObject(gate->go, INFINITE);
    SetEvent(gate->done);
    return 0;
}

TEST(Thread, HandleClosedWhileTheThreadRuns)
{
    Gate gate{CreateEventA(nullptr, FALSE, FALSE, nullptr), CreateEventA(nullptr, TRUE, FALSE, nullptr)};
    HANDLE h = CreateThread(nullptr, 0, WaitForGate, &gate, 0, nullptr);
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(CloseHandle(h));
    SetEvent(gate.go);
    EXPECT_EQ(WaitForSingleObject(gate.done, 5000), WAIT_OBJECT_0);
    CloseHandle(gate.go);
    CloseHandle(gate.done);
}

TEST(Thread, PriorityIsAcceptedOnThePseudoHandle)
{
    HANDLE self = GetCurrentThread();
    EXPECT_EQ(self, reinterpret_cast<HANDLE>(static_cast<intptr_t>(-2)));
    EXPECT_TRUE(SetThreadPriority(self, THREAD_PRIORITY_NORMAL));
    EXPECT_TRUE(SetThreadPriority(self, THREAD_PRIORITY_HIGHEST));
}
}  // namespace

namespace
{
struct SelfSuspendProbe
{
    HANDLE self = nullptr;
    HANDLE go = nullptr;
    HANDLE firstReturned = nullptr;
    std::atomic<DWORD> first{7};
    std::atomic<DWORD> second{7};
};

DWORD SuspendTwice(LPVOID param)
{
    auto* probe = static_cast<SelfSuspendProbe*>(param);
    WaitForSingleObject(probe->go, 5000);
    probe->first = SuspendSelf(probe->self);  // the resume came first: returns at once
    SetEvent(probe->firstReturned);
    probe->second = SuspendSelf(probe->self);  // waits for the next resume
    return 0;
}
}  // namespace

TEST(Thread, SelfSuspensionKeepsAResumeThatCameFirst)
{
    SelfSuspendProbe probe;
    probe.go = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    probe.firstReturned = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE h = CreateThread(nullptr, 0, SuspendTwice, &probe, CREATE_SUSPENDED, nullptr);
    ASSERT_NE(h, nullptr);
    probe.self = h;
    EXPECT_EQ(ResumeThread(h), 1u);
    EXPECT_EQ(ResumeThread(h), 0u);  // running: remembered for the next suspension
    SetEvent(probe.go);
    ASSERT_EQ(WaitForSingleObject(probe.firstReturned, 5000), WAIT_OBJECT_0);
    EXPECT_EQ(probe.first.load(), 0u);
    EXPECT_EQ(WaitForSingleObject(h, 20), WAIT_TIMEOUT);  // the second suspension holds
    EXPECT_LE(ResumeThread(h), 1u);                       // wakes the second suspension, or ends it before it waits
    ASSERT_EQ(WaitForSingleObject(h, 5000), WAIT_OBJECT_0);
    EXPECT_EQ(probe.second.load(), 0u);
    EXPECT_EQ(SuspendSelf(h), 0xFFFFFFFFu);  // not the caller's own handle
    CloseHandle(h);
    CloseHandle(probe.go);
    CloseHandle(probe.firstReturned);
}
