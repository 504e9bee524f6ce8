#include <atomic>
#include <mutex>
#include <optional>

#include "DeviceCore.h"
#include "d3d8/D3D8.h"

namespace
{
std::atomic<D3D8WindowResolver> g_resolver{nullptr};
std::mutex g_capsLock;
std::optional<D3DCAPS8> g_testCaps;
}  // namespace

ULONG D3D8Unknown::AddRef()
{
    return ++m_refs;
}

ULONG D3D8Unknown::Release()
{
    ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
}

IDirect3D8* Direct3DCreate8(UINT sdkVersion)
{
    if (sdkVersion != D3D_SDK_VERSION) return nullptr;
    return new IDirect3D8();
}

UINT IDirect3D8::GetAdapterCount()
{
    return 1;
}

HRESULT IDirect3D8::GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode)
{
    if (adapter != 0 || !mode) return D3DERR_INVALIDCALL;
    *mode = D3DDISPLAYMODE{1024, 768, 60, D3DFMT_X8R8G8B8};
    return D3D_OK;
}

HRESULT IDirect3D8::GetDeviceCaps(UINT adapter, D3DDEVTYPE, D3DCAPS8* caps)
{
    if (adapter != 0 || !caps) return D3DERR_INVALIDCALL;
    *caps = d3d8impl::CurrentCaps();
    return D3D_OK;
}

HRESULT IDirect3D8::CheckDeviceFormat(UINT adapter, D3DDEVTYPE, D3DFORMAT, DWORD usage, D3DRESOURCETYPE,
                                      D3DFORMAT format)
{
    if (adapter != 0) return D3DERR_INVALIDCALL;
    if (usage & D3DUSAGE_DEPTHSTENCIL) return d3d8impl::IsDepthFormat(format) ? D3D_OK : D3DERR_NOTAVAILABLE;
    return d3d8impl::IsColorFormat(format) ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT IDirect3D8::CheckDepthStencilMatch(UINT adapter, D3DDEVTYPE, D3DFORMAT, D3DFORMAT renderTargetFormat,
                                           D3DFORMAT depthStencilFormat)
{
    if (adapter != 0) return D3DERR_INVALIDCALL;
    return d3d8impl::IsColorFormat(renderTargetFormat) && d3d8impl::IsDepthFormat(depthStencilFormat)
               ? D3D_OK
               : D3DERR_NOTAVAILABLE;
}

namespace
{
std::atomic<DWORD> g_testVideoMemory{0};
}  // namespace

DWORD IDirect3D8::GetTotalVideoMemory()
{
    const DWORD set = g_testVideoMemory.load();
    return set ? set : 256u << 20;
}

void D3D8Test_SetTotalVideoMemory(DWORD bytes)
{
    g_testVideoMemory.store(bytes);
}

HRESULT IDirect3D8::CreateDevice(UINT adapter, D3DDEVTYPE, HWND focusWindow, DWORD behaviour,
                                 D3DPRESENT_PARAMETERS* params, IDirect3DDevice8** device)
{
    if (!device) return D3DERR_INVALIDCALL;
    *device = nullptr;
    if (adapter != 0 || !params) return D3DERR_INVALIDCALL;
    HWND window = params->hDeviceWindow ? params->hDeviceWindow : focusWindow;
    D3D8WindowResolver resolver = g_resolver.load();
    SDL_Window* sdl = (resolver && window) ? resolver(window) : nullptr;
    auto* core = new d3d8impl::DeviceCore();
    auto* dev = new IDirect3DDevice8(core);
    core->self = dev;
    core->behaviour = behaviour;
    std::string error;
    HRESULT hr = core->Init(this, sdl, params, &error);
    if (FAILED(hr))
    {
        dev->Release();
        return hr;
    }
    *device = dev;
    return D3D_OK;
}

void D3D8_SetWindowResolver(D3D8WindowResolver resolver)
{
    g_resolver.store(resolver);
}

void D3D8Test_SetCaps(const D3DCAPS8& caps)
{
    std::lock_guard<std::mutex> guard(g_capsLock);
    g_testCaps = caps;
}

void D3D8Test_ResetCaps()
{
    std::lock_guard<std::mutex> guard(g_capsLock);
    g_testCaps.reset();
}

D3DCAPS8 D3D8DefaultCaps()
{
    D3DCAPS8 c{};
    c.DeviceType = D3DDEVTYPE_HAL;
    c.Caps2 = 0x20000000;  // dynamic textures
    c.PresentationIntervals = 0x80000001;
    c.DevCaps = 0x10 | 0x40 | 0x80 | 0x10000 | 0x80000;
    c.PrimitiveMiscCaps = 0x2 | 0x10 | 0x20 | 0x40 | 0x80 | 0x100;
    c.RasterCaps = 0x10 | 0x80 | 0x100 | 0x4000 | 0x10000;
    c.ZCmpCaps = c.AlphaCmpCaps = 0xFF;
    c.SrcBlendCaps = c.DestBlendCaps = 0x1FFF;
    c.ShadeCaps = 0x8 | 0x200 | 0x4000 | 0x80000;
    c.TextureCaps = 0x1 | 0x4 | 0x40 | 0x4000;
    c.TextureFilterCaps = 0x100 | 0x200 | 0x10000 | 0x20000 | 0x1000000 | 0x2000000;
    c.CubeTextureFilterCaps = c.TextureFilterCaps;
    c.TextureAddressCaps = 0x1 | 0x2 | 0x4 | 0x8;
    c.LineCaps = 0x1 | 0x2 | 0x4 | 0x8 | 0x10;
    c.MaxTextureWidth = c.MaxTextureHeight = d3d8impl::kMaxTextureSize;
    c.MaxTextureRepeat = 8192;
    c.MaxTextureAspectRatio = d3d8impl::kMaxTextureSize;
    c.MaxAnisotropy = 1;
    c.MaxVertexW = 1e10f;
    c.GuardBandLeft = c.GuardBandTop = -8192.0f;
    c.GuardBandRight = c.GuardBandBottom = 8192.0f;
    c.StencilCaps = 0xFF;
    c.FVFCaps = d3d8impl::kStages;
    c.TextureOpCaps = D3DTEXOPCAPS_DISABLE | D3DTEXOPCAPS_SELECTARG1 | D3DTEXOPCAPS_SELECTARG2 | D3DTEXOPCAPS_MODULATE |
                      D3DTEXOPCAPS_MODULATE2X | D3DTEXOPCAPS_MODULATE4X | D3DTEXOPCAPS_ADD | D3DTEXOPCAPS_ADDSIGNED |
                      D3DTEXOPCAPS_ADDSIGNED2X | D3DTEXOPCAPS_SUBTRACT | D3DTEXOPCAPS_ADDSMOOTH |
                      D3DTEXOPCAPS_BLENDDIFFUSEALPHA | D3DTEXOPCAPS_BLENDTEXTUREALPHA | D3DTEXOPCAPS_BLENDFACTORALPHA |
                      D3DTEXOPCAPS_BLENDCURRENTALPHA | D3DTEXOPCAPS_DOTPRODUCT3 | D3DTEXOPCAPS_MULTIPLYADD |
                      D3DTEXOPCAPS_LERP;
    c.MaxTextureBlendStages = c.MaxSimultaneousTextures = d3d8impl::kStages;
    c.VertexProcessingCaps = 0x1 | 0x8 | 0x10 | 0x20;
    c.MaxActiveLights = d3d8impl::kMaxGlLights;
    c.MaxPointSize = 64.0f;
    c.MaxPrimitiveCount = 0xFFFFF;
    c.MaxVertexIndex = 0xFFFFFF;
    c.MaxStreams = 1;
    c.MaxStreamStride = 255;
    c.VertexShaderVersion = 0;
    c.PixelShaderVersion = 0xFFFF0101u;
    c.MaxPixelShaderValue = 1.0f;
    return c;
}

namespace d3d8impl
{
D3DCAPS8 CurrentCaps()
{
    std::lock_guard<std::mutex> guard(g_capsLock);
    return g_testCaps ? *g_testCaps : D3D8DefaultCaps();
}

UINT BytesPerPixel(D3DFORMAT format)
{
    switch (format)
    {
        case D3DFMT_A8R8G8B8:
        case D3DFMT_X8R8G8B8:
        case D3DFMT_D32:
        case D3DFMT_D24S8:
        case D3DFMT_D24X8:
            return 4;
        case D3DFMT_R5G6B5:
        case D3DFMT_X1R5G5B5:
        case D3DFMT_A1R5G5B5:
        case D3DFMT_A4R4G4B4:
        case D3DFMT_X4R4G4B4:
        case D3DFMT_A8L8:
        case D3DFMT_D16:
            return 2;
        case D3DFMT_A8:
        case D3DFMT_L8:
            return 1;
        default:
            return 0;
    }
}

bool IsColorFormat(D3DFORMAT format)
{
    return BytesPerPixel(format) != 0 && !IsDepthFormat(format);
}

bool IsDepthFormat(D3DFORMAT format)
{
    return format == D3DFMT_D16 || format == D3DFMT_D24S8 || format == D3DFMT_D24X8 || format == D3DFMT_D32;
}

UINT FvfVertexSize(DWORD fvf)
{
    const DWORD known = D3DFVF_POSITION_MASK | D3DFVF_NORMAL | D3DFVF_PSIZE | D3DFVF_DIFFUSE | D3DFVF_SPECULAR |
                        D3DFVF_TEXCOUNT_MASK | D3DFVF_LASTBETA_UBYTE4 | 0xFFFF0000u;
    if (fvf & ~known) return 0;
    DWORD pos = fvf & D3DFVF_POSITION_MASK;
    if (pos == 0) return 0;
    UINT texCount = (fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT;
    if (texCount > 8) return 0;
    if (pos == D3DFVF_XYZRHW && (fvf & D3DFVF_NORMAL)) return 0;
    UINT size = pos == D3DFVF_XYZRHW ? 16 : 12 + 4 * ((pos - D3DFVF_XYZ) / 2);
    if (fvf & D3DFVF_NORMAL) size += 12;
    if (fvf & D3DFVF_PSIZE) size += 4;
    if (fvf & D3DFVF_DIFFUSE) size += 4;
    if (fvf & D3DFVF_SPECULAR) size += 4;
    for (UINT i = 0; i < texCount; ++i)
    {
        static const UINT kFloats[4] = {2, 3, 4, 1};
        size += 4 * kFloats[(fvf >> (16 + 2 * i)) & 3];
    }
    return size;
}

UINT VerticesFor(D3DPRIMITIVETYPE type, UINT count)
{
    switch (type)
    {
        case D3DPT_POINTLIST:
            return count;
        case D3DPT_LINELIST:
            return count * 2;
        case D3DPT_LINESTRIP:
            return count + 1;
        case D3DPT_TRIANGLELIST:
            return count * 3;
        case D3DPT_TRIANGLESTRIP:
        case D3DPT_TRIANGLEFAN:
            return count + 2;
        default:
            return 0;
    }
}

namespace
{
DWORD F(float f)
{
    DWORD d;
    static_assert(sizeof d == sizeof f);
    __builtin_memcpy(&d, &f, sizeof d);
    return d;
}

StateDefaults MakeDefaults()
{
    StateDefaults d;
    auto& r = d.render;
    r[D3DRS_ZENABLE] = D3DZB_TRUE;
    r[D3DRS_FILLMODE] = D3DFILL_SOLID;
    r[D3DRS_SHADEMODE] = D3DSHADE_GOURAUD;
    r[D3DRS_ZWRITEENABLE] = TRUE;
    r[D3DRS_LASTPIXEL] = TRUE;
    r[D3DRS_SRCBLEND] = D3DBLEND_ONE;
    r[D3DRS_DESTBLEND] = D3DBLEND_ZERO;
    r[D3DRS_CULLMODE] = D3DCULL_CCW;
    r[D3DRS_ZFUNC] = D3DCMP_LESSEQUAL;
    r[D3DRS_ALPHAFUNC] = D3DCMP_ALWAYS;
    r[D3DRS_FOGSTART] = F(0.0f);
    r[D3DRS_FOGEND] = F(1.0f);
    r[D3DRS_FOGDENSITY] = F(1.0f);
    r[D3DRS_STENCILFAIL] = D3DSTENCILOP_KEEP;
    r[D3DRS_STENCILZFAIL] = D3DSTENCILOP_KEEP;
    r[D3DRS_STENCILPASS] = D3DSTENCILOP_KEEP;
    r[D3DRS_STENCILFUNC] = D3DCMP_ALWAYS;
    r[D3DRS_STENCILMASK] = 0xFFFFFFFFu;
    r[D3DRS_STENCILWRITEMASK] = 0xFFFFFFFFu;
    r[D3DRS_TEXTUREFACTOR] = 0xFFFFFFFFu;
    r[D3DRS_CLIPPING] = TRUE;
    r[D3DRS_LIGHTING] = TRUE;
    r[D3DRS_COLORVERTEX] = TRUE;
    r[D3DRS_LOCALVIEWER] = TRUE;
    r[D3DRS_DIFFUSEMATERIALSOURCE] = D3DMCS_COLOR1;
    r[D3DRS_SPECULARMATERIALSOURCE] = D3DMCS_COLOR2;
    r[D3DRS_AMBIENTMATERIALSOURCE] = D3DMCS_MATERIAL;
    r[D3DRS_EMISSIVEMATERIALSOURCE] = D3DMCS_MATERIAL;
    r[D3DRS_POINTSIZE] = F(1.0f);
    r[D3DRS_POINTSIZE_MIN] = F(0.0f);
    r[D3DRS_POINTSCALE_A] = F(1.0f);
    r[D3DRS_POINTSCALE_B] = F(0.0f);
    r[D3DRS_POINTSCALE_C] = F(0.0f);
    r[D3DRS_MULTISAMPLEANTIALIAS] = TRUE;
    r[D3DRS_MULTISAMPLEMASK] = 0xFFFFFFFFu;
    r[D3DRS_PATCHSEGMENTS] = F(1.0f);
    r[D3DRS_DEBUGMONITORTOKEN] = 0xF;  // enable
    r[D3DRS_POINTSIZE_MAX] = F(64.0f);
    r[D3DRS_COLORWRITEENABLE] = 0xF;
    r[D3DRS_TWEENFACTOR] = F(0.0f);
    r[D3DRS_BLENDOP] = D3DBLENDOP_ADD;
    r[D3DRS_POSITIONORDER] = 3;  // cubic
    r[D3DRS_NORMALORDER] = 1;    // linear
    for (int s = 0; s < kStages; ++s)
    {
        auto& t = d.stage[s];
        t[D3DTSS_COLOROP] = s == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
        t[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
        t[D3DTSS_COLORARG2] = D3DTA_CURRENT;
        t[D3DTSS_ALPHAOP] = s == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
        t[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
        t[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
        t[D3DTSS_TEXCOORDINDEX] = static_cast<DWORD>(s);
        t[D3DTSS_ADDRESSU] = t[D3DTSS_ADDRESSV] = t[D3DTSS_ADDRESSW] = D3DTADDRESS_WRAP;
        t[D3DTSS_MAGFILTER] = D3DTEXF_POINT;
        t[D3DTSS_MINFILTER] = D3DTEXF_POINT;
        t[D3DTSS_MIPFILTER] = D3DTEXF_NONE;
        t[D3DTSS_MAXANISOTROPY] = 1;
        t[D3DTSS_COLORARG0] = D3DTA_CURRENT;
        t[D3DTSS_ALPHAARG0] = D3DTA_CURRENT;
        t[D3DTSS_RESULTARG] = D3DTA_CURRENT;
    }
    return d;
}
}  // namespace

const StateDefaults& Defaults()
{
    static const StateDefaults d = MakeDefaults();
    return d;
}
}  // namespace d3d8impl
