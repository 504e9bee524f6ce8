#include "client/hud/system/VideoMemory.h"

#include <cstring>

#include "ddraw/DDraw.h"
#include "win32/module.h"
#include "win32/system.h"

DWORD GetVideoMemoryMB()
{
    (void)plat::DDrawModuleRegistered();
    HMODULE library = LoadLibraryA("ddraw.dll");
    if (!library)
    {
        MessageBoxA(nullptr, "Can not Find d3d7.dll", "", 0);
        return 0;
    }
    using CreateProc = HRESULT (*)(GUID*, LPDIRECTDRAW*, void*);
    auto create = reinterpret_cast<CreateProc>(GetProcAddress(library, "DirectDrawCreate"));
    if (!create)
    {
        FreeLibrary(library);
        return 0;
    }
    DWORD total = 0;
    LPDIRECTDRAW directDraw = nullptr;
    if (create(nullptr, &directDraw, nullptr) == DD_OK && directDraw)
    {
        DDCAPS caps;
        std::memset(&caps, 0, sizeof(caps));
        caps.dwSize = sizeof(caps);
        if (directDraw->GetCaps(&caps, nullptr) == DD_OK) total = caps.dwVidMemTotal;
    }
    if (directDraw) directDraw->Release();
    FreeLibrary(library);
    return total >> 20;
}
