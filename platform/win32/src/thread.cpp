#include "win32/thread.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <system_error>
#include <thread>

#include "kernel_object.h"
#include "win32/last_error.h"

namespace plat::detail
{
namespace
{
class ThreadObject : public KernelObject
{
public:
    ThreadObject() : KernelObject(ObjectKind::Thread) {}
    bool Waitable() const override { return true; }
    bool Ready(DWORD) const override { return ended; }

    // All under WaitLock().
    DWORD tid = 0;
    DWORD suspendCount = 0;
    bool pendingResume = false;  // a resume that found the thread running
    DWORD exitCode = STILL_ACTIVE;
    bool ended = false;
};

void RunThread(std::shared_ptr<ThreadObject> self, LPTHREAD_START_ROUTINE start, LPVOID param)
{
    {
        std::unique_lock<std::mutex> lock(WaitLock());
        self->tid = GetCurrentThreadId();
        WaitChanged();
        WaitCondition().wait(lock, [&] { return self->suspendCount == 0; });
    }
    const DWORD code = start(param);
    std::lock_guard<std::mutex> guard(WaitLock());
    self->exitCode = code;
    self->ended = true;
    WaitChanged();
}
}  // namespace
}  // namespace plat::detail

using namespace plat::detail;

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, size_t, LPTHREAD_START_ROUTINE start, LPVOID param, DWORD flags,
                    DWORD* threadId)
{
    if (!start)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto obj = std::make_shared<ThreadObject>();
    obj->suspendCount = (flags & CREATE_SUSPENDED) ? 1 : 0;
    try
    {
        std::thread(RunThread, obj, start, param).detach();
    }
    catch (const std::system_error&)
    {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    DWORD tid = 0;
    {
        std::unique_lock<std::mutex> lock(WaitLock());
        WaitCondition().wait(lock, [&] { return obj->tid != 0; });
        tid = obj->tid;
    }
    if (threadId) *threadId = tid;
    return OpenHandle(std::move(obj));
}

DWORD ResumeThread(HANDLE thread)
{
    auto obj = LookupAs<ThreadObject>(thread, ObjectKind::Thread);
    if (!obj)
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0xFFFFFFFFu;
    }
    std::lock_guard<std::mutex> guard(WaitLock());
    const DWORD before = obj->suspendCount;
    if (before > 0 && --obj->suspendCount == 0) WaitChanged();
    if (before == 0 && !obj->ended) obj->pendingResume = true;
    return before;
}

DWORD SuspendSelf(HANDLE self)
{
    auto obj = LookupAs<ThreadObject>(self, ObjectKind::Thread);
    if (!obj)
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0xFFFFFFFFu;
    }
    std::unique_lock<std::mutex> lock(WaitLock());
    if (obj->tid != GetCurrentThreadId())
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0xFFFFFFFFu;
    }
    if (obj->pendingResume)
    {
        obj->pendingResume = false;
        return 0;
    }
    obj->suspendCount = 1;
    WaitCondition().wait(lock, [&] { return obj->suspendCount == 0; });
    obj->pendingResume = false;
    return 0;
}

BOOL GetExitCodeThread(HANDLE thread, DWORD* exitCode)
{
    auto obj = LookupAs<ThreadObject>(thread, ObjectKind::Thread);
    if (!obj || !exitCode)
    {
        SetLastError(obj ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return FALSE;
    }
    std::lock_guard<std::mutex> guard(WaitLock());
    *exitCode = obj->exitCode;
    return TRUE;
}

namespace
{
// The calling thread's id, 0 until first asked: plain data of the library's static TLS, so that
// reading it is one load (critical sections ask for it on every enter and leave).
[[gnu::tls_model("initial-exec")]] thread_local DWORD t_dwThreadId = 0;
}  // namespace

DWORD GetCurrentThreadId()
{
    if (t_dwThreadId == 0) t_dwThreadId = static_cast<DWORD>(::syscall(SYS_gettid));
    return t_dwThreadId;
}

HANDLE GetCurrentThread()
{
    return reinterpret_cast<HANDLE>(static_cast<intptr_t>(-2));
}

BOOL SetThreadPriority(HANDLE, int)
{
    return TRUE;
}
