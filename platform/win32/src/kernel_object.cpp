#include "kernel_object.h"

#include <unordered_map>

#include "win32/handle.h"
#include "win32/last_error.h"

namespace plat::detail
{
namespace
{
struct HandleEntry
{
    std::shared_ptr<KernelObject> object;
};

struct Registry
{
    std::mutex lock;
    std::unordered_map<const void*, std::unique_ptr<HandleEntry>> handles;
    std::unordered_map<std::string, std::weak_ptr<KernelObject>> names;
};

// Never destroyed: detached threads may still close or signal objects while the process
// ends.
Registry& Handles()
{
    static Registry* registry = new Registry;
    return *registry;
}

struct WaitState
{
    std::mutex lock;
    std::condition_variable changed;
};

WaitState& Waits()
{
    static WaitState* state = new WaitState;
    return *state;
}
}  // namespace

std::mutex& WaitLock()
{
    return Waits().lock;
}
std::condition_variable& WaitCondition()
{
    return Waits().changed;
}
void WaitChanged()
{
    Waits().changed.notify_all();
}

HANDLE OpenHandle(std::shared_ptr<KernelObject> object)
{
    auto entry = std::make_unique<HandleEntry>();
    entry->object = std::move(object);
    HANDLE handle = entry.get();
    Registry& r = Handles();
    std::lock_guard<std::mutex> guard(r.lock);
    r.handles.emplace(handle, std::move(entry));
    return handle;
}

std::shared_ptr<KernelObject> Lookup(HANDLE handle)
{
    Registry& r = Handles();
    std::lock_guard<std::mutex> guard(r.lock);
    auto it = r.handles.find(handle);
    if (it == r.handles.end())
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return it->second->object;
}

bool CloseHandleOf(HANDLE handle, bool find)
{
    std::unique_ptr<HandleEntry> entry;
    {
        Registry& r = Handles();
        std::lock_guard<std::mutex> guard(r.lock);
        auto it = r.handles.find(handle);
        if (it == r.handles.end() || (it->second->object->Kind() == ObjectKind::Find) != find)
        {
            SetLastError(ERROR_INVALID_HANDLE);
            return false;
        }
        entry = std::move(it->second);
        r.handles.erase(it);
    }
    // The object may go here, outside the registry lock.
    entry.reset();
    return true;
}

std::shared_ptr<KernelObject> OpenNamed(const char* name, ObjectKind kind,
                                        const std::function<std::shared_ptr<KernelObject>()>& make, bool& existed)
{
    existed = false;
    if (!name) return make();
    Registry& r = Handles();
    std::lock_guard<std::mutex> guard(r.lock);
    auto it = r.names.find(name);
    if (it != r.names.end())
    {
        if (std::shared_ptr<KernelObject> live = it->second.lock())
        {
            existed = true;
            return live->Kind() == kind ? live : nullptr;
        }
    }
    std::shared_ptr<KernelObject> made = make();
    r.names[name] = made;
    return made;
}
}  // namespace plat::detail

BOOL CloseHandle(HANDLE handle)
{
    return plat::detail::CloseHandleOf(handle, false) ? TRUE : FALSE;
}
