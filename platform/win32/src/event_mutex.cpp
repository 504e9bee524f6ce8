// Events, mutexes and the waits on them.

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "kernel_object.h"
#include "win32/host_path.h"
#include "win32/last_error.h"
#include "win32/sync.h"
#include "win32/system.h"
#include "win32/thread.h"

namespace plat::detail
{
namespace
{
class EventObject : public KernelObject
{
public:
    EventObject(bool manual, bool set) : KernelObject(ObjectKind::Event), m_manual(manual), m_set(set) {}
    bool Waitable() const override { return true; }
    bool Ready(DWORD) const override { return m_set; }
    void Take(DWORD) override
    {
        if (!m_manual) m_set = false;
    }
    void Set(bool set) { m_set = set; }

private:
    bool m_manual;
    bool m_set;
};

class MutexObject : public KernelObject
{
public:
    explicit MutexObject(DWORD owner) : KernelObject(ObjectKind::Mutex), m_owner(owner), m_count(owner ? 1 : 0) {}
    ~MutexObject() override
    {
        if (m_lockFile >= 0) close(m_lockFile);
    }
    MutexObject(const MutexObject&) = delete;
    MutexObject& operator=(const MutexObject&) = delete;
    // Keeps the lock file that shows the name to other processes.
    void KeepLockFile(int fd) { m_lockFile = fd; }
    bool Waitable() const override { return true; }
    bool Ready(DWORD tid) const override { return m_owner == 0 || m_owner == tid; }
    void Take(DWORD tid) override
    {
        m_owner = tid;
        ++m_count;
    }
    bool Release(DWORD tid)
    {
        if (m_owner != tid) return false;
        if (--m_count == 0) m_owner = 0;
        return true;
    }

private:
    DWORD m_owner;
    uint32_t m_count;
    int m_lockFile = -1;
};

// A named mutex is seen by the other processes of the same program through a lock file
// beside the program, "<name>.mutex-lock" (characters other than letters, digits, '-' and
// '_' become '_'). Returns the open file, or -1 when it cannot be made; `heldElsewhere`
// tells that another process holds the lock.
int LockMutexName(const char* name, bool& heldElsewhere)
{
    heldElsewhere = false;
    char self[1024] = {};
    const DWORD n = GetModuleFileNameA(nullptr, self, sizeof self);
    std::string path(self, n < sizeof self ? n : 0);
    const size_t cut = path.find_last_of("/\\");
    path.resize(cut == std::string::npos ? 0 : cut + 1);
    std::string file;
    for (const char* p = name; *p && file.size() < 128; ++p)
    {
        const auto c = static_cast<unsigned char>(*p);
        const bool plain = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
        file += plain ? static_cast<char>(c) : '_';
    }
    path += file + ".mutex-lock";
    const int fd = open(plat::HostPath(path).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) heldElsewhere = errno == EWOULDBLOCK;
    return fd;
}

// Creates or opens a named object and gives it a new handle, setting the last error as
// Windows does.
HANDLE CreateNamed(const char* name, ObjectKind kind, const std::function<std::shared_ptr<KernelObject>()>& make)
{
    bool existed = false;
    std::shared_ptr<KernelObject> obj = OpenNamed(name, kind, make, existed);
    if (!obj)
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    HANDLE handle = OpenHandle(std::move(obj));
    SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return handle;
}

bool SetEventState(HANDLE handle, bool set)
{
    auto ev = LookupAs<EventObject>(handle, ObjectKind::Event);
    if (!ev)
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    std::lock_guard<std::mutex> guard(WaitLock());
    ev->Set(set);
    if (set) WaitChanged();
    return true;
}
}  // namespace
}  // namespace plat::detail

using namespace plat::detail;

HANDLE CreateEventA(LPSECURITY_ATTRIBUTES, BOOL manualReset, BOOL initialState, LPCSTR name)
{
    return CreateNamed(name, ObjectKind::Event,
                       [&] { return std::make_shared<EventObject>(manualReset != FALSE, initialState != FALSE); });
}

BOOL SetEvent(HANDLE event)
{
    return SetEventState(event, true) ? TRUE : FALSE;
}
BOOL ResetEvent(HANDLE event)
{
    return SetEventState(event, false) ? TRUE : FALSE;
}

HANDLE CreateMutexA(LPSECURITY_ATTRIBUTES, BOOL initialOwner, LPCSTR name)
{
    // An existing mutex is opened without taking it, as on Windows.
    const DWORD me = GetCurrentThreadId();
    bool heldElsewhere = false;
    HANDLE handle = CreateNamed(name, ObjectKind::Mutex,
                                [&]
                                {
                                    auto mutex = std::make_shared<MutexObject>(initialOwner ? me : 0);
                                    if (name && *name) mutex->KeepLockFile(LockMutexName(name, heldElsewhere));
                                    return mutex;
                                });
    if (handle && heldElsewhere) SetLastError(ERROR_ALREADY_EXISTS);
    return handle;
}

BOOL ReleaseMutex(HANDLE mutex)
{
    auto m = LookupAs<MutexObject>(mutex, ObjectKind::Mutex);
    if (!m)
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    std::lock_guard<std::mutex> guard(WaitLock());
    if (!m->Release(GetCurrentThreadId()))
    {
        SetLastError(ERROR_NOT_OWNER);
        return FALSE;
    }
    WaitChanged();
    return TRUE;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD ms)
{
    return WaitForMultipleObjects(1, &handle, FALSE, ms);
}

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD ms)
{
    if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || !handles)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    std::vector<std::shared_ptr<KernelObject>> objects;
    objects.reserve(count);
    for (DWORD i = 0; i < count; ++i)
    {
        std::shared_ptr<KernelObject> obj = Lookup(handles[i]);
        if (!obj || !obj->Waitable())
        {
            SetLastError(ERROR_INVALID_HANDLE);
            return WAIT_FAILED;
        }
        if (waitAll)
        {
            for (const auto& seen : objects)
            {
                if (seen == obj)
                {
                    SetLastError(ERROR_INVALID_PARAMETER);
                    return WAIT_FAILED;
                }
            }
        }
        objects.push_back(std::move(obj));
    }

    const DWORD me = GetCurrentThreadId();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    std::unique_lock<std::mutex> lock(WaitLock());
    for (;;)
    {
        if (waitAll)
        {
            bool all = true;
            for (const auto& obj : objects) all = all && obj->Ready(me);
            if (all)
            {
                for (const auto& obj : objects) obj->Take(me);
                return WAIT_OBJECT_0;
            }
        }
        else
        {
            for (DWORD i = 0; i < count; ++i)
            {
                if (objects[i]->Ready(me))
                {
                    objects[i]->Take(me);
                    return WAIT_OBJECT_0 + i;
                }
            }
        }
        if (ms == 0) return WAIT_TIMEOUT;
        if (ms == INFINITE)
            WaitCondition().wait(lock);
        else if (WaitCondition().wait_until(lock, deadline) == std::cv_status::timeout)
            ms = 0;  // one last look, then time out
    }
}
