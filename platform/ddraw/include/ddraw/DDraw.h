#pragma once
// DirectDraw: the default device and its capabilities (what a settings program asks of it).
//
// The total video memory is the largest "mem_info_vram_total" of the kernel's DRM devices
// (/sys/class/drm/card*/device/), else 256 MiB, the texture memory the Direct3D 8 layer
// reports; a size of 4 GiB or more reads 0xFFFFFFFF (the field has 32 bits).

#include <cstdint>

#include "win32/types.h"

inline constexpr HRESULT DD_OK = 0;
inline constexpr HRESULT DDERR_INVALIDPARAMS = static_cast<HRESULT>(0x80070057u);
inline constexpr HRESULT DDERR_INVALIDDIRECTDRAWGUID = static_cast<HRESULT>(0x88760231u);
inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);

// The DirectX 7 interface of the device: {15E65EC0-3B9C-11D2-B92F-00609797EA5B}.
inline constexpr GUID IID_IDirectDraw7 = {
    0x15E65EC0u, 0x3B9C, 0x11D2, {0xB9, 0x2F, 0x00, 0x60, 0x97, 0x97, 0xEA, 0x5B}};

// The device's capabilities as DirectX 7 lays them out (380 bytes); only the video memory
// is filled, the rest reads 0.
struct DDCAPS
{
    DWORD dwSize;
    DWORD dwCaps;
    DWORD dwCaps2;
    DWORD dwCKeyCaps;
    DWORD dwFXCaps;
    DWORD dwFXAlphaCaps;
    DWORD dwPalCaps;
    DWORD dwSVCaps;
    DWORD dwAlphaBltConstBitDepths;
    DWORD dwAlphaBltPixelBitDepths;
    DWORD dwAlphaBltSurfaceBitDepths;
    DWORD dwAlphaOverlayConstBitDepths;
    DWORD dwAlphaOverlayPixelBitDepths;
    DWORD dwAlphaOverlaySurfaceBitDepths;
    DWORD dwZBufferBitDepths;
    DWORD dwVidMemTotal;
    DWORD dwVidMemFree;
    BYTE reserved[380 - 17 * 4];
};
static_assert(sizeof(DDCAPS) == 380);
using LPDDCAPS = DDCAPS*;

// The surface capabilities GetAvailableVidMem asks about; every kind reads the same memory.
struct DDSCAPS2
{
    DWORD dwCaps;
    DWORD dwCaps2;
    DWORD dwCaps3;
    DWORD dwCaps4;
};
using LPDDSCAPS2 = DDSCAPS2*;

class IDirectDraw7;

class IDirectDraw
{
public:
    IDirectDraw(const IDirectDraw&) = delete;
    IDirectDraw& operator=(const IDirectDraw&) = delete;

    ULONG AddRef();
    ULONG Release();
    // Either record may be null; each given one must have dwSize 380 (else
    // DDERR_INVALIDPARAMS and nothing is written). The emulation layer's record reads 0.
    HRESULT GetCaps(LPDDCAPS driverCaps, LPDDCAPS helCaps);
    // IID_IDirectDraw7 gives a new reference to the device's DirectX 7 interface; any other
    // interface E_NOINTERFACE (`out` null).
    HRESULT QueryInterface(const GUID& iid, void** out);

private:
    friend HRESULT DirectDrawCreate(GUID*, IDirectDraw**, void*);
    IDirectDraw() = default;
    ~IDirectDraw() = default;
    ULONG m_refs = 1;
};
using LPDIRECTDRAW = IDirectDraw*;

// The DirectX 7 interface: the same device, its capabilities and its video memory.
class IDirectDraw7
{
public:
    IDirectDraw7(const IDirectDraw7&) = delete;
    IDirectDraw7& operator=(const IDirectDraw7&) = delete;

    ULONG AddRef();
    ULONG Release();
    // As IDirectDraw::GetCaps (the 380-byte record).
    HRESULT GetCaps(LPDDCAPS driverCaps, LPDDCAPS helCaps);
    // The total and free video memory of the same figure GetCaps gives (nothing is used);
    // DDERR_INVALIDPARAMS for a null capability record or both outputs null.
    HRESULT GetAvailableVidMem(LPDDSCAPS2 caps, DWORD* total, DWORD* free);

private:
    friend class IDirectDraw;
    IDirectDraw7() = default;
    ~IDirectDraw7() = default;
    ULONG m_refs = 1;
};
using LPDIRECTDRAW7 = IDirectDraw7*;

// The default device (guid null) only; another GUID gives DDERR_INVALIDDIRECTDRAWGUID and
// aggregation (outer not null) DDERR_INVALIDPARAMS.
HRESULT DirectDrawCreate(GUID* guid, LPDIRECTDRAW* directDraw, void* outer);

// The file version this layer stands for: "ddraw.dll" 5.1.2600.881.
inline constexpr uint64_t kDDrawFileVersion = (5ull << 48) | (1ull << 32) | (2600ull << 16) | 881ull;

namespace plat
{
// Test hook: the folder that stands for "/sys" (null restores it).
void DDrawTest_SetSysRoot(const char* root);
// The total video memory in bytes as the layer finds it (before the 32-bit cap).
uint64_t DDrawTotalVideoMemory();
// True once "ddraw.dll" is registered as a built-in module (win32/module.h) with
// "DirectDrawCreate"; the layer does so when it loads.
bool DDrawModuleRegistered();
}  // namespace plat
