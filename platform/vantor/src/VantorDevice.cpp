// The library's one device: build, loss and reset, display modes and queries.

#include <cstdio>
#include <cstring>
#include <string>

#include "vantor/Vantor.h"
#include "win32/system.h"
#include "win32ui/window.h"

namespace
{
struct VantorState
{
    VANTOR_CONFIG cfg;
    IDirect3D8* d3d = nullptr;
    IDirect3DDevice8* device = nullptr;
    D3DPRESENT_PARAMETERS params{};
    DWORD behaviour = D3DCREATE_SOFTWARE_VERTEXPROCESSING;
    HWND window = nullptr;
};

VantorState& State()
{
    static VantorState state;
    return state;
}

D3DPRESENT_PARAMETERS ParamsFor(const VANTOR_CONFIG& cfg, HWND window)
{
    D3DPRESENT_PARAMETERS pp{};
    bool deep = Vantor_GetColorDepthByRes(cfg.eResolution) == 32;
    pp.BackBufferWidth = static_cast<UINT>(Vantor_GetWinCxByRes(cfg.eResolution));
    pp.BackBufferHeight = static_cast<UINT>(Vantor_GetWinCyByRes(cfg.eResolution));
    pp.BackBufferFormat = deep ? D3DFMT_X8R8G8B8 : D3DFMT_R5G6B5;
    pp.BackBufferCount = 1;
    pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
    pp.hDeviceWindow = window;
    pp.Windowed = cfg.bDeviceWindowed;
    pp.EnableAutoDepthStencil = cfg.bUseDepthBuffer;
    pp.AutoDepthStencilFormat = deep ? D3DFMT_D24S8 : D3DFMT_D16;
    pp.FullScreen_PresentationInterval = cfg.uPresentInterval;
    return pp;
}

HRESULT ResetDevice(VantorState& s, const D3DPRESENT_PARAMETERS& pp)
{
    CVantorDevObjMng* mng = s.cfg.pDevObjMng;
    if (mng) mng->InvalidateDeviceObjects();
    D3DPRESENT_PARAMETERS want = pp;
    HRESULT hr = s.device->Reset(&want);
    if (FAILED(hr))
    {
        VantorSaveLog(0, "Reset failed: %s\n", Vantor_GetErrorString(hr));
        return hr;
    }
    s.params = want;
    if (mng)
    {
        hr = mng->RestoreDeviceObjects();
        if (FAILED(hr)) return hr;
    }
    return D3D_OK;
}
}  // namespace

HRESULT Vantor_Build(VANTOR_CONFIG* cfg, HWND window)
{
    VantorState& s = State();
    if (!cfg) return E_INVALIDARG;
    if (s.device) Vantor_Release();
    s.cfg = *cfg;
    s.window = window;
    // The window shows the configuration's title once it has one (read within its field).
    const std::string title(cfg->szWindowTitle, strnlen(cfg->szWindowTitle, sizeof(cfg->szWindowTitle)));
    if (window && !title.empty()) SetWindowTextA(window, title.c_str());
    s.d3d = Direct3DCreate8(D3D_SDK_VERSION);
    if (!s.d3d) return E_FAIL;
    D3DCAPS8 caps{};
    s.d3d->GetDeviceCaps(0, D3DDEVTYPE_HAL, &caps);
    s.params = ParamsFor(s.cfg, window);
    CVantorDevObjMng* mng = s.cfg.pDevObjMng;
    HRESULT hr = mng ? mng->ConfirmDevice(&caps, s.behaviour, s.params.BackBufferFormat) : S_OK;
    if (FAILED(hr))
    {
        VantorSaveLog(0, "The device-object manager refused the device\n");
        Vantor_Release();
        return hr;
    }
    hr = s.d3d->CreateDevice(0, D3DDEVTYPE_HAL, window, s.behaviour, &s.params, &s.device);
    if (FAILED(hr))
    {
        VantorSaveLog(0, "CreateDevice failed: %s\n", Vantor_GetErrorString(hr));
        Vantor_Release();
        return hr;
    }
    if (mng)
    {
        hr = mng->InitDeviceObjects(s.device);
        if (FAILED(hr))
        {
            Vantor_Release();
            return hr;
        }
        hr = mng->RestoreDeviceObjects();
        if (FAILED(hr))
        {
            Vantor_Release();
            return hr;
        }
    }
    return D3D_OK;
}

void Vantor_Release()
{
    VantorState& s = State();
    if (s.device)
    {
        if (s.cfg.pDevObjMng) s.cfg.pDevObjMng->InvalidateDeviceObjects();
        s.device->Release();
        s.device = nullptr;
    }
    if (s.d3d) s.d3d->Release(), s.d3d = nullptr;
}

IDirect3DDevice8* Vantor_GetDevice()
{
    return State().device;
}

IDirect3D8* Vantor_GetD3D()
{
    return State().d3d;
}

HRESULT Vantor_PrepareForRender()
{
    VantorState& s = State();
    if (!s.device) return E_FAIL;
    HRESULT hr = s.device->TestCooperativeLevel();
    if (hr == D3D_OK) return D3D_OK;
    if (hr != D3DERR_DEVICENOTRESET) return hr;
    return ResetDevice(s, ParamsFor(s.cfg, s.window));
}

HRESULT Vantor_Present()
{
    VantorState& s = State();
    if (!s.device) return E_FAIL;
    return s.device->Present(nullptr, nullptr, nullptr, nullptr);
}

HRESULT Vantor_ChangeDisplayMode(ENUM_VANTOR_RESOLUTION res, BOOL)
{
    VantorState& s = State();
    if (!Vantor_IsValidRes(res)) res = VANTOR_RES_FALLBACK;
    if (!s.device)
    {
        s.cfg.eResolution = res;
        return D3D_OK;
    }
    ENUM_VANTOR_RESOLUTION old = s.cfg.eResolution;
    s.cfg.eResolution = res;
    HRESULT hr = ResetDevice(s, ParamsFor(s.cfg, s.window));
    if (FAILED(hr))
    {
        s.cfg.eResolution = old;
        return hr;
    }
    return D3D_OK;
}

void Vantor_SetWindowed(BOOL windowed)
{
    State().cfg.bWindowed = State().cfg.bDeviceWindowed = windowed ? TRUE : FALSE;
}

int Vantor_MsgProc(HWND, UINT, WPARAM, LPARAM, LRESULT* result)
{
    if (result) *result = 0;
    return 1;
}

VANTOR_CONFIG* Vantor_GetCfg()
{
    return &State().cfg;
}

void Vantor_GetCfg(VANTOR_CONFIG* out)
{
    if (out) *out = State().cfg;
}

D3DDEVTYPE Vantor_GetCurrDeviceType()
{
    return D3DDEVTYPE_HAL;
}

D3DFORMAT Vantor_GetCurrD3dFormat()
{
    return State().params.BackBufferFormat;
}

const char16_t* Vantor_GetAdapterInfoW()
{
    return u"OpenGL (Mesa)";
}

DWORD Vantor_GetCreateFlags()
{
    return State().behaviour;
}

HRESULT Vantor_GetD3dCaps(D3DCAPS8* caps)
{
    if (!caps) return E_INVALIDARG;
    if (State().device) return State().device->GetDeviceCaps(caps);
    *caps = D3D8DefaultCaps();
    return D3D_OK;
}

HRESULT Vantor_GetSDBackBuff(D3DSURFACE_DESC* desc)
{
    VantorState& s = State();
    if (!desc || !s.device) return E_FAIL;
    IDirect3DSurface8* back = nullptr;
    HRESULT hr = s.device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back);
    if (FAILED(hr)) return hr;
    hr = back->GetDesc(desc);
    back->Release();
    return hr;
}

const char* Vantor_GetErrorString(HRESULT hr)
{
    switch (hr)
    {
        case D3D_OK:
            return "S_OK";
        case D3DERR_DEVICELOST:
            return "D3DERR_DEVICELOST";
        case D3DERR_DEVICENOTRESET:
            return "D3DERR_DEVICENOTRESET";
        case D3DERR_INVALIDCALL:
            return "D3DERR_INVALIDCALL";
        case D3DERR_NOTAVAILABLE:
            return "D3DERR_NOTAVAILABLE";
        case D3DERR_OUTOFVIDEOMEMORY:
            return "D3DERR_OUTOFVIDEOMEMORY";
        case E_OUTOFMEMORY:
            return "E_OUTOFMEMORY";
        case E_FAIL:
            return "E_FAIL";
        default:
            return "Unknown error";
    }
}

void Vantor_DisplayErrorMsg(HRESULT hr, int type)
{
    char text[160];
    std::snprintf(text, sizeof text, "%s (0x%08X)%s", Vantor_GetErrorString(hr), static_cast<unsigned>(hr),
                  type == 2 ? ": the program must quit." : "");
    VantorSaveLog(0, "%s\n", text);
    MessageBoxA(nullptr, text, "Vantor", 0);
}
