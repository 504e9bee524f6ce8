#pragma once
// Kernel objects behind HANDLEs, the table of open handles and the one lock of all waits.

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "win32/types.h"

namespace plat::detail
{
enum class ObjectKind
{
    Event,
    Mutex,
    Thread,
    File,
    Find
};

// Wait state of every waitable object is guarded by WaitLock(); a change that may release a
// waiter calls WaitChanged() while holding it.
std::mutex& WaitLock();
void WaitChanged();
std::condition_variable& WaitCondition();

class KernelObject
{
public:
    explicit KernelObject(ObjectKind kind) : m_kind(kind) {}
    virtual ~KernelObject() = default;
    KernelObject(const KernelObject&) = delete;
    KernelObject& operator=(const KernelObject&) = delete;

    ObjectKind Kind() const { return m_kind; }
    virtual bool Waitable() const { return false; }
    // Under WaitLock(): whether a wait by thread `tid` would be satisfied now, and taking it.
    virtual bool Ready(DWORD /*tid*/) const { return false; }
    virtual void Take(DWORD /*tid*/) {}

private:
    ObjectKind m_kind;
};

// Opens a new handle to `object`.
HANDLE OpenHandle(std::shared_ptr<KernelObject> object);
// The object behind an open handle of the given kind; null (and ERROR_INVALID_HANDLE) when
// the handle is not open or of another kind.
std::shared_ptr<KernelObject> Lookup(HANDLE handle);
template <class T>
std::shared_ptr<T> LookupAs(HANDLE handle, ObjectKind kind)
{
    std::shared_ptr<KernelObject> obj = Lookup(handle);
    if (!obj || obj->Kind() != kind) return nullptr;
    return std::static_pointer_cast<T>(obj);
}
// Closes a handle of one of the kinds allowed; false when it is not open or of another kind.
bool CloseHandleOf(HANDLE handle, bool find);

// Named objects of this process. Finds the live object of that name, or makes one with
// `make` and registers it. `existed` tells which; a name held by another kind gives null.
std::shared_ptr<KernelObject> OpenNamed(const char* name, ObjectKind kind,
                                        const std::function<std::shared_ptr<KernelObject>()>& make, bool& existed);
}  // namespace plat::detail
