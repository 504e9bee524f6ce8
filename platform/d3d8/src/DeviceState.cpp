// The device's kept state: set, read back, defaults, loss and reset.

#include <cstring>

#include "DeviceCore.h"

using namespace d3d8impl;

namespace
{
D3DMATRIX Identity()
{
    D3DMATRIX m{};
    m._11 = m._22 = m._33 = m._44 = 1.0f;
    return m;
}

bool SameBytes(const void* a, const void* b, size_t n)
{
    return std::memcmp(a, b, n) == 0;
}
}  // namespace

namespace d3d8impl
{
HRESULT DeviceCore::Init(IDirect3D8* owner, SDL_Window* window, D3DPRESENT_PARAMETERS* pp, std::string* error)
{
    if (window && (pp->BackBufferWidth == 0 || pp->BackBufferHeight == 0))
    {
        // A windowed device without a size takes the window's drawable.
        if (!gl.Create(window, error)) return D3DERR_NOTAVAILABLE;
        int w = 0, h = 0;
        gl.DrawableSize(&w, &h);
        pp->BackBufferWidth = static_cast<UINT>(w);
        pp->BackBufferHeight = static_cast<UINT>(h);
    }
    if (pp->BackBufferFormat == D3DFMT_UNKNOWN) pp->BackBufferFormat = D3DFMT_X8R8G8B8;
    if (pp->BackBufferWidth == 0 || pp->BackBufferHeight == 0 || pp->BackBufferWidth > kMaxTextureSize ||
        pp->BackBufferHeight > kMaxTextureSize || !IsColorFormat(pp->BackBufferFormat))
        return D3DERR_INVALIDCALL;
    if (pp->EnableAutoDepthStencil && !IsDepthFormat(pp->AutoDepthStencilFormat)) return D3DERR_INVALIDCALL;
    if (!gl.Window() && !gl.Create(window, error)) return D3DERR_NOTAVAILABLE;
    d3d = owner;
    d3d->AddRef();
    params = *pp;
    InitGl();
    HRESULT hr = MakeBackBuffer();
    if (FAILED(hr)) return hr;
    ResetState();
    return D3D_OK;
}

HRESULT DeviceCore::MakeBackBuffer()
{
    HRESULT hr = self->CreateTexture(params.BackBufferWidth, params.BackBufferHeight, 1, D3DUSAGE_RENDERTARGET,
                                     params.BackBufferFormat, D3DPOOL_DEFAULT, &backTexture);
    if (FAILED(hr)) return hr;
    // The back buffer is the device's own and survives a reset.
    backTexture->Data()->counted = false;
    --shared->defaultPoolResources;
    backTexture->GetSurfaceLevel(0, &backBuffer);
    if (params.EnableAutoDepthStencil)
    {
        hr = self->CreateDepthStencilSurface(params.BackBufferWidth, params.BackBufferHeight,
                                             params.AutoDepthStencilFormat, D3DMULTISAMPLE_NONE, &autoDepth);
        if (FAILED(hr)) return hr;
    }
    target = backBuffer;
    target->AddRef();
    depth = autoDepth;
    if (depth) depth->AddRef();
    return D3D_OK;
}

void DeviceCore::ReleaseBackBuffer()
{
    for (IDirect3DSurface8** s : {&target, &depth, &backBuffer, &autoDepth})
        if (*s) (*s)->Release(), *s = nullptr;
    if (backTexture) backTexture->Release(), backTexture = nullptr;
    boundColor = boundDepth = 0xFFFFFFFFu;
}

void DeviceCore::ResetState()
{
    rs = Defaults().render;
    rs[D3DRS_ZENABLE] = params.EnableAutoDepthStencil ? D3DZB_TRUE : D3DZB_FALSE;
    tss = Defaults().stage;
    for (auto& m : world) m = Identity();
    view = projection = Identity();
    for (auto& m : texMatrix) m = Identity();
    lights.clear();
    lightOn.clear();
    material = D3DMATERIAL8{};
    viewport = D3DVIEWPORT8{0, 0, params.BackBufferWidth, params.BackBufferHeight, 0.0f, 1.0f};
    for (auto*& t : textures)
        if (t) t->Release(), t = nullptr;
    if (stream) stream->Release(), stream = nullptr;
    if (indices) indices->Release(), indices = nullptr;
    streamStride = baseVertex = 0;
    fvf = 0;
    pixelShader = 0;
    pixelConstants = {};
    dirtyPixelShader = true;
    dirtyBlend = dirtyDepth = dirtyRaster = dirtyFog = dirtyLighting = dirtyLights = dirtyMaterial = dirtyTransforms =
        dirtyViewport = true;
    dirtyStage.fill(true);
    dirtyTexMatrix.fill(true);
    lastPretransformed = -1;
    lastColorMaterial = 0xFFFFFFFFu;
    lastArraySource = nullptr;
    lastArrayFvf = 0xFFFFFFFFu;
}

void DeviceCore::Shutdown()
{
    for (auto*& t : textures)
        if (t) t->Release(), t = nullptr;
    if (stream) stream->Release(), stream = nullptr;
    if (indices) indices->Release(), indices = nullptr;
    ReleaseBackBuffer();
    ReleaseFront();
    if (glReady)
    {
        Current();
        CollectGarbage();
        ReleasePixelPrograms();
    }
    if (d3d) d3d->Release(), d3d = nullptr;
}
}  // namespace d3d8impl

IDirect3DDevice8::~IDirect3DDevice8()
{
    m_core->Shutdown();
    delete m_core;
}

HRESULT IDirect3DDevice8::TestCooperativeLevel()
{
    if (!m_core->lost) return D3D_OK;
    return m_core->resetAllowed ? D3DERR_DEVICENOTRESET : D3DERR_DEVICELOST;
}

HRESULT IDirect3DDevice8::Reset(D3DPRESENT_PARAMETERS* params)
{
    if (!params) return D3DERR_INVALIDCALL;
    if (m_core->lost && !m_core->resetAllowed) return D3DERR_DEVICELOST;
    // Every default-pool resource must have been released before a reset.
    if (m_core->shared->defaultPoolResources.load() > 0) return D3DERR_INVALIDCALL;
    D3DPRESENT_PARAMETERS pp = *params;
    if (pp.BackBufferFormat == D3DFMT_UNKNOWN) pp.BackBufferFormat = D3DFMT_X8R8G8B8;
    if (pp.BackBufferWidth == 0 || pp.BackBufferHeight == 0 || pp.BackBufferWidth > kMaxTextureSize ||
        pp.BackBufferHeight > kMaxTextureSize || !IsColorFormat(pp.BackBufferFormat) ||
        (pp.EnableAutoDepthStencil && !IsDepthFormat(pp.AutoDepthStencilFormat)))
        return D3DERR_INVALIDCALL;
    m_core->Current();
    m_core->ReleaseBackBuffer();
    m_core->params = pp;
    *params = pp;
    HRESULT hr = m_core->MakeBackBuffer();
    if (FAILED(hr)) return hr;
    m_core->ResetState();
    m_core->lost = false;
    m_core->resetAllowed = false;
    return D3D_OK;
}

HRESULT IDirect3DDevice8::GetDeviceCaps(D3DCAPS8* caps)
{
    if (!caps) return D3DERR_INVALIDCALL;
    *caps = CurrentCaps();
    return D3D_OK;
}

void IDirect3DDevice8::SetGammaRamp(DWORD flags, const D3DGAMMARAMP* ramp)
{
    if (!ramp) return;
    m_core->gammaRamp = *ramp;
    m_core->gammaFlags = flags;
}

void IDirect3DDevice8::GetGammaRamp(D3DGAMMARAMP* ramp)
{
    if (ramp) *ramp = m_core->gammaRamp;
}

DWORD IDirect3DDevice8::GetGammaRampFlags()
{
    return m_core->gammaFlags;
}

HRESULT IDirect3DDevice8::GetDirect3D(IDirect3D8** d3d)
{
    if (!d3d) return D3DERR_INVALIDCALL;
    m_core->d3d->AddRef();
    *d3d = m_core->d3d;
    return D3D_OK;
}

HRESULT IDirect3DDevice8::GetDisplayMode(D3DDISPLAYMODE* mode)
{
    if (!mode) return D3DERR_INVALIDCALL;
    *mode = D3DDISPLAYMODE{m_core->params.BackBufferWidth, m_core->params.BackBufferHeight, 60,
                           m_core->params.BackBufferFormat};
    return D3D_OK;
}

UINT IDirect3DDevice8::GetAvailableTextureMem()
{
    return 256u << 20;
}

HRESULT IDirect3DDevice8::GetBackBuffer(UINT index, D3DBACKBUFFER_TYPE, IDirect3DSurface8** surface)
{
    if (!surface) return D3DERR_INVALIDCALL;
    *surface = nullptr;
    if (index != 0 || !m_core->backBuffer) return D3DERR_INVALIDCALL;
    m_core->backBuffer->AddRef();
    *surface = m_core->backBuffer;
    return D3D_OK;
}

HRESULT IDirect3DDevice8::SetRenderTarget(IDirect3DSurface8* target, IDirect3DSurface8* depth)
{
    if (target && (target->Data()->depth || !(target->Data()->texture->Data()->usage & D3DUSAGE_RENDERTARGET)))
        return D3DERR_INVALIDCALL;
    if (depth && !depth->Data()->depth) return D3DERR_INVALIDCALL;
    if (target)
    {
        target->AddRef();
        m_core->target->Release();
        m_core->target = target;
    }
    if (depth) depth->AddRef();
    if (m_core->depth) m_core->depth->Release();
    m_core->depth = depth;
    m_core->viewport = D3DVIEWPORT8{0, 0, m_core->target->Data()->width, m_core->target->Data()->height, 0.0f, 1.0f};
    m_core->dirtyViewport = m_core->dirtyTransforms = true;
    return D3D_OK;
}

HRESULT IDirect3DDevice8::GetRenderTarget(IDirect3DSurface8** target)
{
    if (!target) return D3DERR_INVALIDCALL;
    m_core->target->AddRef();
    *target = m_core->target;
    return D3D_OK;
}

HRESULT IDirect3DDevice8::GetDepthStencilSurface(IDirect3DSurface8** depth)
{
    if (!depth) return D3DERR_INVALIDCALL;
    *depth = m_core->depth;
    if (!m_core->depth) return D3DERR_NOTFOUND;
    m_core->depth->AddRef();
    return D3D_OK;
}

HRESULT IDirect3DDevice8::BeginScene()
{
    return D3D_OK;
}

HRESULT IDirect3DDevice8::EndScene()
{
    return D3D_OK;
}

namespace
{
D3DMATRIX* TransformSlot(DeviceCore* c, D3DTRANSFORMSTATETYPE state, int* stage)
{
    *stage = -1;
    if (state == D3DTS_VIEW) return &c->view;
    if (state == D3DTS_PROJECTION) return &c->projection;
    if (state >= D3DTS_TEXTURE0 && state <= D3DTS_TEXTURE7)
    {
        *stage = state - D3DTS_TEXTURE0;
        return &c->texMatrix[*stage];
    }
    if (state >= 256 && state <= 511) return &c->world[state - 256];
    return nullptr;
}
}  // namespace

HRESULT IDirect3DDevice8::SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix)
{
    int stage;
    D3DMATRIX* slot = TransformSlot(m_core, state, &stage);
    if (!slot || !matrix) return D3DERR_INVALIDCALL;
    if (SameBytes(slot, matrix, sizeof *slot)) return D3D_OK;
    *slot = *matrix;
    if (stage >= 0)
        m_core->dirtyTexMatrix[stage] = true;
    else if (state == D3DTS_VIEW)
        m_core->dirtyTransforms = m_core->dirtyLights = true;
    else if (state == D3DTS_PROJECTION || state == D3DTS_WORLD)
        m_core->dirtyTransforms = true;
    return D3D_OK;
}

HRESULT IDirect3DDevice8::GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix)
{
    int stage;
    D3DMATRIX* slot = TransformSlot(m_core, state, &stage);
    if (!slot || !matrix) return D3DERR_INVALIDCALL;
    *matrix = *slot;
    return D3D_OK;
}

HRESULT IDirect3DDevice8::MultiplyTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix)
{
    int stage;
    D3DMATRIX* slot = TransformSlot(m_core, state, &stage);
    if (!slot || !matrix) return D3DERR_INVALIDCALL;
    D3DMATRIX r{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 4; ++k) r.m[i][j] += matrix->m[i][k] * slot->m[k][j];
    return SetTransform(state, &r);
}

HRESULT IDirect3DDevice8::SetViewport(const D3DVIEWPORT8* viewport)
{
    if (!viewport) return D3DERR_INVALIDCALL;
    const SurfaceData* t = m_core->target->Data();
    if (viewport->Width == 0 || viewport->Height == 0 || viewport->X + viewport->Width > t->width ||
        viewport->Y + viewport->Height > t->height || viewport->X > t->width || viewport->Y > t->height)
        return D3DERR_INVALIDCALL;
    if (SameBytes(&m_core->viewport, viewport, sizeof *viewport)) return D3D_OK;
    m_core->viewport = *viewport;
    m_core->dirtyViewport = m_core->dirtyTransforms = true;
    return D3D_OK;
}

HRESULT IDirect3DDevice8::GetViewport(D3DVIEWPORT8* viewport)
{
    if (!viewport) return D3DERR_INVALIDCALL;
    *viewport = m_core->viewport;
    return D3D_OK;
}

HRESULT IDirect3DDevice8::SetMaterial(const D3DMATERIAL8* material)
{
    if (!material) return D3DERR_INVALIDCALL;
    if (SameBytes(&m_core->material, material, sizeof *material)) return D3D_OK;
    m_core->material = *material;
    m_core->dirtyMaterial = true;
    return D3D_OK;
}

HRESULT IDirect3DDevice8::GetMaterial(D3DMATERIAL8* material)
{
    if (!material) return D3DERR_INVALIDCALL;
    *material = m_core->material;
    return D3D_OK;
}

HRESULT IDirect3DDevice8::SetLight(DWORD index, const D3DLIGHT8* light)
{
    if (!light || light->Type < D3DLIGHT_POINT || light->Type > D3DLIGHT_DIRECTIONAL) return D3DERR_INVALIDCALL;
    auto it = m_core->lights.find(index);
    if (it != m_core->lights.end() && SameBytes(&it->second, light, sizeof *light)) return D3D_OK;
    m_core->lights[index] = *light;
    m_core->lightOn.emplace(index, false);
    m_core->dirtyLights = true;
    return D3D_OK;
}

HRESULT IDirect3DDevice8::GetLight(DWORD index, D3DLIGHT8* light)
{
    auto it = m_core->lights.find(index);
    if (!light || it == m_core->lights.end()) return D3DERR_INVALIDCALL;
    *light = it->second;
    return D3D_OK;
}

HRESULT IDirect3DDevice8::LightEnable(DWORD index, BOOL enable)
{
    if (m_core->lights.find(index) == m_core->lights.end())
    {
        // Enabling a light never set gives the default: a white directional light along +z.
        D3DLIGHT8 l{};
        l.Type = D3DLIGHT_DIRECTIONAL;
        l.Diffuse = D3DCOLORVALUE{1, 1, 1, 0};
        l.Direction = D3DVECTOR{0, 0, 1};
        m_core->lights[index] = l;
    }
    bool on = enable != 0;
    bool& slot = m_core->lightOn[index];
    if (slot == on) return D3D_OK;
    slot = on;
    m_core->dirtyLights = true;
    return D3D_OK;
}

HRESULT IDirect3DDevice8::GetLightEnable(DWORD index, BOOL* enable)
{
    auto it = m_core->lightOn.find(index);
    if (!enable || it == m_core->lightOn.end()) return D3DERR_INVALIDCALL;
    *enable = it->second ? TRUE : FALSE;
    return D3D_OK;
}

HRESULT IDirect3DDevice8::SetRenderState(D3DRENDERSTATETYPE state, DWORD value)
{
    if (state < 0 || state >= kRenderStates) return D3DERR_INVALIDCALL;
    DWORD& slot = m_core->rs[state];
    if (slot == value) return D3D_OK;
    slot = value;
    DeviceCore& c = *m_core;
    switch (state)
    {
        case D3DRS_ALPHATESTENABLE:
        case D3DRS_ALPHAREF:
        case D3DRS_ALPHAFUNC:
        case D3DRS_ALPHABLENDENABLE:
        case D3DRS_SRCBLEND:
        case D3DRS_DESTBLEND:
        case D3DRS_BLENDOP:
        case D3DRS_COLORWRITEENABLE:
            c.dirtyBlend = true;
            break;
        case D3DRS_ZENABLE:
        case D3DRS_ZWRITEENABLE:
        case D3DRS_ZFUNC:
        case D3DRS_STENCILENABLE:
        case D3DRS_STENCILFAIL:
        case D3DRS_STENCILZFAIL:
        case D3DRS_STENCILPASS:
        case D3DRS_STENCILFUNC:
        case D3DRS_STENCILREF:
        case D3DRS_STENCILMASK:
        case D3DRS_STENCILWRITEMASK:
        case D3DRS_ZBIAS:
            c.dirtyDepth = true;
            break;
        case D3DRS_FILLMODE:
        case D3DRS_SHADEMODE:
        case D3DRS_CULLMODE:
        case D3DRS_POINTSIZE:
            c.dirtyRaster = true;
            break;
        case D3DRS_FOGENABLE:
        case D3DRS_FOGCOLOR:
        case D3DRS_FOGTABLEMODE:
        case D3DRS_FOGVERTEXMODE:
        case D3DRS_FOGSTART:
        case D3DRS_FOGEND:
        case D3DRS_FOGDENSITY:
        case D3DRS_RANGEFOGENABLE:
            c.dirtyFog = true;
            break;
        case D3DRS_LIGHTING:
        case D3DRS_AMBIENT:
        case D3DRS_SPECULARENABLE:
        case D3DRS_LOCALVIEWER:
        case D3DRS_NORMALIZENORMALS:
            c.dirtyLighting = c.dirtyMaterial = true;
            break;
        case D3DRS_COLORVERTEX:
        case D3DRS_DIFFUSEMATERIALSOURCE:
        case D3DRS_AMBIENTMATERIALSOURCE:
        case D3DRS_SPECULARMATERIALSOURCE:
        case D3DRS_EMISSIVEMATERIALSOURCE:
            c.lastColorMaterial = 0xFFFFFFFFu;
            break;
        case D3DRS_TEXTUREFACTOR:
            c.dirtyStage.fill(true);
            break;
        default:
            break;
    }
    return D3D_OK;
}

HRESULT IDirect3DDevice8::GetRenderState(D3DRENDERSTATETYPE state, DWORD* value)
{
    if (state < 0 || state >= kRenderStates || !value) return D3DERR_INVALIDCALL;
    *value = m_core->rs[state];
    return D3D_OK;
}

HRESULT IDirect3DDevice8::SetTexture(DWORD stage, IDirect3DBaseTexture8* texture)
{
    if (stage >= static_cast<DWORD>(kStages)) return D3DERR_INVALIDCALL;
    IDirect3DBaseTexture8*& slot = m_core->textures[stage];
    if (slot == texture) return D3D_OK;
    if (texture) texture->AddRef();
    if (slot) slot->Release();
    slot = texture;
    m_core->dirtyStage[stage] = true;
    return D3D_OK;
}

HRESULT IDirect3DDevice8::GetTexture(DWORD stage, IDirect3DBaseTexture8** texture)
{
    if (stage >= static_cast<DWORD>(kStages) || !texture) return D3DERR_INVALIDCALL;
    *texture = m_core->textures[stage];
    if (*texture) (*texture)->AddRef();
    return D3D_OK;
}

HRESULT IDirect3DDevice8::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value)
{
    if (stage >= static_cast<DWORD>(kStages) || type <= 0 || type >= kStageStates) return D3DERR_INVALIDCALL;
    DWORD& slot = m_core->tss[stage][type];
    if (slot == value) return D3D_OK;
    slot = value;
    // A stage's operation decides whether the stages after it run.
    if (type == D3DTSS_COLOROP)
        for (int s = static_cast<int>(stage); s < kStages; ++s) m_core->dirtyStage[s] = true;
    else
        m_core->dirtyStage[stage] = true;
    if (type == D3DTSS_TEXTURETRANSFORMFLAGS) m_core->dirtyTexMatrix[stage] = true;
    if (type == D3DTSS_TEXCOORDINDEX)
    {
        m_core->lastArrayFvf = 0xFFFFFFFFu;
        m_core->dirtyTexMatrix[stage] = true;
    }
    return D3D_OK;
}

HRESULT IDirect3DDevice8::GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value)
{
    if (stage >= static_cast<DWORD>(kStages) || type <= 0 || type >= kStageStates || !value) return D3DERR_INVALIDCALL;
    *value = m_core->tss[stage][type];
    return D3D_OK;
}

HRESULT IDirect3DDevice8::SetVertexShader(DWORD handle)
{
    if (FvfVertexSize(handle) == 0) return D3DERR_INVALIDCALL;
    m_core->fvf = handle;
    return D3D_OK;
}

HRESULT IDirect3DDevice8::GetVertexShader(DWORD* handle)
{
    if (!handle) return D3DERR_INVALIDCALL;
    *handle = m_core->fvf;
    return D3D_OK;
}

HRESULT IDirect3DDevice8::GetPixelShader(DWORD* handle)
{
    if (!handle) return D3DERR_INVALIDCALL;
    *handle = m_core->pixelShader;
    return D3D_OK;
}

HRESULT IDirect3DDevice8::SetStreamSource(UINT stream, IDirect3DVertexBuffer8* vb, UINT stride)
{
    if (stream != 0) return D3DERR_INVALIDCALL;
    if (vb != m_core->stream)
    {
        if (vb) vb->AddRef();
        if (m_core->stream) m_core->stream->Release();
        m_core->stream = vb;
    }
    m_core->streamStride = stride;
    return D3D_OK;
}

HRESULT IDirect3DDevice8::GetStreamSource(UINT stream, IDirect3DVertexBuffer8** vb, UINT* stride)
{
    if (stream != 0 || !vb || !stride) return D3DERR_INVALIDCALL;
    *vb = m_core->stream;
    if (*vb) (*vb)->AddRef();
    *stride = m_core->streamStride;
    return D3D_OK;
}

HRESULT IDirect3DDevice8::SetIndices(IDirect3DIndexBuffer8* ib, UINT baseVertexIndex)
{
    if (ib != m_core->indices)
    {
        if (ib) ib->AddRef();
        if (m_core->indices) m_core->indices->Release();
        m_core->indices = ib;
    }
    m_core->baseVertex = baseVertexIndex;
    return D3D_OK;
}

HRESULT IDirect3DDevice8::GetIndices(IDirect3DIndexBuffer8** ib, UINT* baseVertexIndex)
{
    if (!ib || !baseVertexIndex) return D3DERR_INVALIDCALL;
    *ib = m_core->indices;
    if (*ib) (*ib)->AddRef();
    *baseVertexIndex = m_core->baseVertex;
    return D3D_OK;
}

void D3D8Test_LoseDevice(IDirect3DDevice8* device)
{
    device->Core()->lost = true;
    device->Core()->resetAllowed = false;
}

void D3D8Test_AllowReset(IDirect3DDevice8* device)
{
    if (device->Core()->lost) device->Core()->resetAllowed = true;
}

uint64_t D3D8Test_GlCallCount(IDirect3DDevice8* device)
{
    return device->Core()->glCalls;
}

void D3D8Test_RecordDraws(IDirect3DDevice8* device, BOOL on)
{
    device->Core()->recording = on != FALSE;
    device->Core()->recorded.clear();
    device->Core()->recordedTriangles.clear();
}

UINT D3D8Test_RecordedDrawCount(IDirect3DDevice8* device)
{
    return static_cast<UINT>(device->Core()->recorded.size());
}

const D3D8TestDraw* D3D8Test_RecordedDraw(IDirect3DDevice8* device, UINT index)
{
    const auto& r = device->Core()->recorded;
    return index < r.size() ? &r[index] : nullptr;
}

const BYTE* D3D8Test_RecordedTriangles(IDirect3DDevice8* device, UINT index, UINT* bytes)
{
    const auto& r = device->Core()->recordedTriangles;
    if (bytes) *bytes = index < r.size() ? static_cast<UINT>(r[index].size()) : 0;
    return index < r.size() && !r[index].empty() ? r[index].data() : nullptr;
}

void D3D8Test_ForgetGlState(IDirect3DDevice8* device)
{
    DeviceCore& c = *device->Core();
    c.dirtyBlend = c.dirtyDepth = c.dirtyRaster = c.dirtyFog = c.dirtyLighting = c.dirtyLights = c.dirtyMaterial =
        c.dirtyTransforms = c.dirtyViewport = true;
    c.dirtyStage.fill(true);
    c.dirtyTexMatrix.fill(true);
    c.dirtyPixelShader = true;
    c.lastPretransformed = -1;
    c.lastColorMaterial = 0xFFFFFFFFu;
    c.lastArraySource = nullptr;
    c.lastArrayFvf = 0xFFFFFFFFu;
    c.arraysOn = 0xFFFFFFFFu;
    c.glBoundTexture.fill(0xFFFFFFFFu);
    // A unit's texturing is not known: it is switched off, so that the next draw switches on
    // the units it uses.
    c.DisableGlUnits();
    c.glTexGen.fill(0xFFFFFFFFu);
    c.activeUnit = c.clientUnit = -1;
    c.boundColor = c.boundDepth = 0xFFFFFFFFu;
}
