#include <dirent.h>

#include <cstring>
#include <fstream>
#include <mutex>
#include <string>

#include "ddraw/DDraw.h"
#include "win32/module.h"

namespace
{
constexpr uint64_t kDefaultVideoMemory = 256ull << 20;

std::mutex g_sysRootLock;
std::string g_sysRoot = "/sys";

std::string SysRoot()
{
    std::lock_guard<std::mutex> guard(g_sysRootLock);
    return g_sysRoot;
}

// A decimal byte count on the file's first line; 0 when unreadable.
uint64_t ReadVramBytes(const std::string& path)
{
    std::ifstream in(path);
    std::string line;
    if (!in || !std::getline(in, line)) return 0;
    uint64_t value = 0;
    size_t i = 0;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i)
    {
        const uint64_t digit = static_cast<uint64_t>(line[i] - '0');
        if (value > (UINT64_MAX - digit) / 10) return UINT64_MAX;
        value = value * 10 + digit;
    }
    return i == 0 ? 0 : value;
}
}  // namespace

namespace plat
{
void DDrawTest_SetSysRoot(const char* root)
{
    std::lock_guard<std::mutex> guard(g_sysRootLock);
    g_sysRoot = root ? root : "/sys";
}

uint64_t DDrawTotalVideoMemory()
{
    const std::string drm = SysRoot() + "/class/drm";
    uint64_t largest = 0;
    if (DIR* dir = opendir(drm.c_str()))
    {
        while (const dirent* entry = readdir(dir))
        {
            // "card0", "card1", ...; not the connectors ("card0-DP-1").
            const char* name = entry->d_name;
            if (std::strncmp(name, "card", 4) != 0 || !name[4] ||
                std::strspn(name + 4, "0123456789") != std::strlen(name + 4))
                continue;
            const uint64_t bytes = ReadVramBytes(drm + "/" + name + "/device/mem_info_vram_total");
            if (bytes > largest) largest = bytes;
        }
        closedir(dir);
    }
    return largest ? largest : kDefaultVideoMemory;
}
}  // namespace plat

ULONG IDirectDraw::AddRef()
{
    return ++m_refs;
}

ULONG IDirectDraw::Release()
{
    const ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
}

namespace
{
DWORD CappedVideoMemory()
{
    const uint64_t total = plat::DDrawTotalVideoMemory();
    return total >= (1ull << 32) ? 0xFFFFFFFFu : static_cast<DWORD>(total);
}

HRESULT FillDeviceCaps(LPDDCAPS driverCaps, LPDDCAPS helCaps)
{
    if ((driverCaps && driverCaps->dwSize != sizeof(DDCAPS)) || (helCaps && helCaps->dwSize != sizeof(DDCAPS)))
        return DDERR_INVALIDPARAMS;
    if (!driverCaps && !helCaps) return DDERR_INVALIDPARAMS;
    if (driverCaps)
    {
        *driverCaps = DDCAPS{};
        driverCaps->dwSize = sizeof(DDCAPS);
        const DWORD capped = CappedVideoMemory();
        driverCaps->dwVidMemTotal = capped;
        driverCaps->dwVidMemFree = capped;
    }
    if (helCaps)
    {
        *helCaps = DDCAPS{};
        helCaps->dwSize = sizeof(DDCAPS);
    }
    return DD_OK;
}
}  // namespace

HRESULT IDirectDraw::GetCaps(LPDDCAPS driverCaps, LPDDCAPS helCaps)
{
    return FillDeviceCaps(driverCaps, helCaps);
}

HRESULT IDirectDraw::QueryInterface(const GUID& iid, void** out)
{
    if (!out) return DDERR_INVALIDPARAMS;
    *out = nullptr;
    if (iid != IID_IDirectDraw7) return E_NOINTERFACE;
    *out = new IDirectDraw7();
    return DD_OK;
}

ULONG IDirectDraw7::AddRef()
{
    return ++m_refs;
}

ULONG IDirectDraw7::Release()
{
    const ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
}

HRESULT IDirectDraw7::GetCaps(LPDDCAPS driverCaps, LPDDCAPS helCaps)
{
    return FillDeviceCaps(driverCaps, helCaps);
}

HRESULT IDirectDraw7::GetAvailableVidMem(LPDDSCAPS2 caps, DWORD* total, DWORD* free)
{
    if (!caps || (!total && !free)) return DDERR_INVALIDPARAMS;
    const DWORD memory = CappedVideoMemory();
    if (total) *total = memory;
    if (free) *free = memory;
    return DD_OK;
}

HRESULT DirectDrawCreate(GUID* guid, LPDIRECTDRAW* directDraw, void* outer)
{
    if (!directDraw) return DDERR_INVALIDPARAMS;
    *directDraw = nullptr;
    if (outer) return DDERR_INVALIDPARAMS;
    if (guid) return DDERR_INVALIDDIRECTDRAWGUID;
    *directDraw = new IDirectDraw();
    return DD_OK;
}

namespace
{
const bool kDDrawModuleRegistered = []
{
    plat::RegisterBuiltinModule("ddraw.dll", {{"DirectDrawCreate", reinterpret_cast<FARPROC>(&DirectDrawCreate)}});
    return true;
}();
}  // namespace

namespace plat
{
bool DDrawModuleRegistered()
{
    return kDDrawModuleRegistered;
}
}  // namespace plat
