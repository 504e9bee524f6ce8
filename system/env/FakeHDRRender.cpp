#include "system/env/FakeHDRRender.h"

#include <cstring>
#include <memory>
#include <vector>

#include "base/log/ErrorReport.h"
#include "d3d8/D3DXShader.h"
#include "system/config/SystemConfig.h"
#include "system/core/MathFunctions.h"
#include "system/env/RenderStateMng.h"
#include "system/env/TextureStageStateMng.h"
#include "system/env/sky/SkyPlane.h"
#include "vantor/Vantor.h"

namespace
{
// 42 characters.
constexpr char kLightenessShader[] =
    "ps.1.1\t\t\t\n"
    "tex t0\t\t\t\n"
    "mad r0, t0, c0, t0\t\t\t\n";

static_assert(sizeof kLightenessShader - 1 == 42);

// 77 characters.
constexpr char kDeadEffectShader[] =
    "ps.1.1\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\n"
    "tex t0\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\n"
    "lrp r0,c0.w,c0,t0\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\n";

static_assert(sizeof kDeadEffectShader - 1 == 77);

// 117 characters.
constexpr char kBrightShader[] =
    "ps.1.1\t\t\t\t\t\t\n"
    "def c0, 0.6, 0.6, 0.6, 0.6\t\t\t\t\t\n"
    "tex t0\t\t\t\t\t\n"
    "mul r0, t0, t0\t\t\t\t\t\n"
    "mul r0, r0, t0\t\t\t\t\t\n"
    "mul r0, r0, c0\t\t\t\t\t\n";

static_assert(sizeof kBrightShader - 1 == 117);

// 36 characters.
constexpr char kCopyShader[] =
    "ps.1.1\t\t\t\t\n"
    "tex t0\t\t\t\t\n"
    "mov r0, t0\t\t\t\n";

static_assert(sizeof kCopyShader - 1 == 36);

// 426 characters.
constexpr char kBlurShader[] =
    "ps.1.1\t\t\t\t\t\t\t\t\n"
    "def c0, 0.300000012, 0.300000012, 0.300000012, 0\t\t\t\t\t\t\t\t\n"
    "def c1, 0.100000001, 0.100000001, 0.100000001, 0\t\t\t\t\t\t\t\t\n"
    "def c2, 0.400000006, 0.400000006, 0.400000006, 0\t\t\t\t\t\t\t\t\n"
    "def c3, 0.25, 0.25, 0.25, 1\t\t\t\t\t\t\t\t\n"
    "tex t0\t\t\t\t\t\t\t\t\n"
    "tex t1\t\t\t\t\t\t\t\t\n"
    "tex t2\t\t\t\t\t\t\t\t\n"
    "tex t3\t\t\t\t\t\t\t\t\n"
    "mul r0.xyz, t1, c0\t\t\t\t\t\t\t\t\n"
    "mad r0.xyz, t0, c1, r0\t\t\t\t\t\t\t\t\n"
    "mad r0.xyz, t2, c2, r0\t\t\t\t\t\t\t\t\n"
    "mad r0.xyz, t3, c3, r0\t\t\t\t\t\t\t\t\n"
    "+ mov r0.w, c3.w\t\t\t\t\t\t\t\n";

static_assert(sizeof kBlurShader - 1 == 426);

constexpr DWORD kPixelShader11 = 0xFFFF0101u;

// Assembles a shader text and creates it on the device.
HRESULT MakePixelShader(IDirect3DDevice8* device, const char* text, UINT length, DWORD* handle)
{
    ID3DXBuffer* code = nullptr;
    HRESULT hr = D3DXAssembleShader(text, length, 0, nullptr, &code, nullptr);
    if (FAILED(hr)) return hr;
    hr = device->CreatePixelShader(static_cast<const DWORD*>(code->GetBufferPointer()), handle);
    code->Release();
    return hr;
}

template <size_t N>
HRESULT MakePixelShader(IDirect3DDevice8* device, const char (&text)[N], DWORD* handle)
{
    return MakePixelShader(device, text, N - 1, handle);
}

void DeleteShader(IDirect3DDevice8* device, DWORD* handle)
{
    if (*handle && device) device->DeletePixelShader(*handle);
    *handle = 0;
}

template <typename T>
void ReleaseOf(T** p)
{
    if (*p) (*p)->Release();
    *p = nullptr;
}

// A texture factor's byte of a float.
DWORD FactorByte(float f)
{
    if (f >= 1.0f) return 255;
    if (f <= 0.0f) return 0;
    return static_cast<DWORD>(f * 255.0f + 0.5f);
}

void RefreshSkyLight()
{
    if (CSkyPlane::m_pInstance) CSkyPlane::m_pInstance->SetLightTexture(0xFFFFFFFFu, 0, 1);
}

struct SGlowVertex
{
    float x, y, z, rhw;
    float uv[4][2];
};
static_assert(sizeof(SGlowVertex) == 48);

// Scoped texture-stage states, restored last made first.
class CStageStates
{
public:
    void Set(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value)
    {
        m_States.push_back(std::make_unique<CTextureStageStateMng>(stage, type, value));
    }
    ~CStageStates()
    {
        while (!m_States.empty()) m_States.pop_back();
    }

private:
    std::vector<std::unique_ptr<CTextureStageStateMng>> m_States;
};
}  // namespace

// ---- CGlowEffect ----

HRESULT CGlowEffect::Init(IDirect3DDevice8* device)
{
    m_pDevice = device;
    if (!device) return E_FAIL;
    return device->CreateVertexBuffer(kQuadBufferBytes, D3DUSAGE_WRITEONLY, kQuadFVF, D3DPOOL_MANAGED, &m_pQuadVB);
}

HRESULT CGlowEffect::OnResetDevice()
{
    if (m_pTexA || m_pTexB || !m_pQuadVB) return S_OK;
    D3DSURFACE_DESC back{};
    Vantor_GetSDBackBuff(&back);
    UINT w = back.Width >> 2, h = back.Height >> 2;
    HRESULT hr = m_pDevice->CreateTexture(w, h, 1, D3DUSAGE_RENDERTARGET, back.Format, D3DPOOL_DEFAULT, &m_pTexA);
    if (FAILED(hr)) return hr;
    hr = m_pDevice->CreateTexture(w, h, 1, D3DUSAGE_RENDERTARGET, back.Format, D3DPOOL_DEFAULT, &m_pTexB);
    if (FAILED(hr))
    {
        ReleaseOf(&m_pTexA);
        return hr;
    }
    D3DSURFACE_DESC full{};
    IDirect3DSurface8* target = nullptr;
    if (SUCCEEDED(m_pDevice->GetRenderTarget(&target)))
    {
        target->GetDesc(&full);
        target->Release();
    }
    BYTE* data = nullptr;
    hr = m_pQuadVB->Lock(0, 0, &data, 0);
    if (FAILED(hr)) return hr;
    SGlowVertex quads[24] = {};
    const float d = 1.0f / static_cast<float>(w);
    const float qw = static_cast<float>(w), qh = static_cast<float>(h);
    const float fw = static_cast<float>(full.Width), fh = static_cast<float>(full.Height);
    // Tap offsets of quads 0-3: direction (0 u, 1 v) and sign.
    const struct
    {
        int axis;
        float sign;
    } blur[4] = {{0, -1.0f}, {1, -1.0f}, {0, 1.0f}, {1, 1.0f}};
    for (int q = 0; q < 6; ++q)
    {
        float right = q == 4 ? fw : qw, bottom = q == 4 ? fh : qh;
        for (int c = 0; c < 4; ++c)
        {
            SGlowVertex& v = quads[q * 4 + c];
            float cu = static_cast<float>(c & 1), cv = static_cast<float>(c >> 1);
            v.x = (c & 1) ? right - 0.5f : -0.5f;
            v.y = (c >> 1) ? bottom - 0.5f : -0.5f;
            v.z = 0.5f;
            v.rhw = 1.0f;
            for (int t = 0; t < 4; ++t)
            {
                v.uv[t][0] = cu;
                v.uv[t][1] = cv;
                if (q < 4) v.uv[t][blur[q].axis] += blur[q].sign * static_cast<float>(3 - t) * d;
            }
        }
    }
    std::memcpy(data, quads, sizeof quads);
    m_pQuadVB->Unlock();
    hr = MakePixelShader(m_pDevice, kBrightShader, &m_dwBrightShader);
    if (FAILED(hr)) return hr;
    hr = MakePixelShader(m_pDevice, kCopyShader, &m_dwCopyShader);
    if (FAILED(hr)) return hr;
    return MakePixelShader(m_pDevice, kBlurShader, &m_dwBlurShader);
}

HRESULT CGlowEffect::OnLostDevice()
{
    ReleaseOf(&m_pTexA);
    ReleaseOf(&m_pTexB);
    DeleteShader(m_pDevice, &m_dwBlurShader);
    DeleteShader(m_pDevice, &m_dwCopyShader);
    DeleteShader(m_pDevice, &m_dwBrightShader);
    return S_OK;
}

void CGlowEffect::Release()
{
    OnLostDevice();
    ReleaseOf(&m_pQuadVB);
}

HRESULT CGlowEffect::RenderGlowEffect(IDirect3DTexture8* scene)
{
    if (!m_dwBlurShader) return E_FAIL;
    CRenderStateMng cull(D3DRS_CULLMODE, D3DCULL_NONE);
    CRenderStateMng lighting(D3DRS_LIGHTING, FALSE);
    CRenderStateMng fog(D3DRS_FOGENABLE, FALSE);
    CRenderStateMng z(D3DRS_ZENABLE, FALSE);
    CRenderStateMng zWrite(D3DRS_ZWRITEENABLE, FALSE);
    CRenderStateMng alphaTest(D3DRS_ALPHATESTENABLE, FALSE);
    CRenderStateMng blend(D3DRS_ALPHABLENDENABLE, FALSE);
    CRenderStateMng blendOp(D3DRS_BLENDOP, D3DBLENDOP_ADD);
    CRenderStateMng src(D3DRS_SRCBLEND, D3DBLEND_ONE);
    CRenderStateMng dst(D3DRS_DESTBLEND, D3DBLEND_ONE);
    CStageStates stages;
    for (DWORD s = 0; s < 4; ++s)
    {
        stages.Set(s, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
        stages.Set(s, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
    }
    m_pDevice->SetVertexShader(kQuadFVF);
    m_pDevice->SetStreamSource(0, m_pQuadVB, sizeof(SGlowVertex));
    IDirect3DSurface8* keptTarget = nullptr;
    IDirect3DSurface8* keptDepth = nullptr;
    m_pDevice->GetRenderTarget(&keptTarget);
    m_pDevice->GetDepthStencilSurface(&keptDepth);

    auto pass = [&](DWORD shader, IDirect3DTexture8* source, int taps, IDirect3DTexture8* target, UINT first)
    {
        IDirect3DSurface8* surface = nullptr;
        target->GetSurfaceLevel(0, &surface);
        m_pDevice->SetRenderTarget(surface, keptDepth);
        if (surface) surface->Release();
        if (target == m_pTexA && source == scene) m_pDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
        for (int s = 0; s < taps; ++s) m_pDevice->SetTexture(static_cast<DWORD>(s), source);
        m_pDevice->SetPixelShader(shader);
        m_pDevice->DrawPrimitive(D3DPT_TRIANGLESTRIP, first, 2);
    };
    pass(m_dwBrightShader, scene, 1, m_pTexA, 20);
    pass(m_dwBlurShader, m_pTexA, 4, m_pTexB, 0);
    pass(m_dwBlurShader, m_pTexB, 4, m_pTexA, 4);
    pass(m_dwBlurShader, m_pTexA, 4, m_pTexB, 8);
    pass(m_dwBlurShader, m_pTexB, 4, m_pTexA, 12);
    m_pDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    pass(m_dwCopyShader, m_pTexA, 1, scene, 16);

    m_pDevice->SetRenderTarget(keptTarget, keptDepth);
    ReleaseOf(&keptTarget);
    ReleaseOf(&keptDepth);
    m_pDevice->SetPixelShader(0);
    return S_OK;
}

// ---- CFakeHDRRender ----

HRESULT CFakeHDRRender::Build(IDirect3DDevice8* device)
{
    if (!device) return E_FAIL;
    m_pDevice = device;
    IDirect3DSurface8* target = nullptr;
    D3DSURFACE_DESC desc{};
    if (SUCCEEDED(device->GetRenderTarget(&target)))
    {
        target->GetDesc(&desc);
        target->Release();
    }
    const float w = static_cast<float>(desc.Width), h = static_cast<float>(desc.Height);
    m_Quad[0] = {-0.5f, -0.5f, 0.5f, 1.0f, 0.0f, 0.0f};
    m_Quad[1] = {w - 0.5f, -0.5f, 0.5f, 1.0f, 1.0f, 0.0f};
    m_Quad[2] = {-0.5f, h - 0.5f, 0.5f, 1.0f, 0.0f, 1.0f};
    m_Quad[3] = {w - 0.5f, h - 0.5f, 0.5f, 1.0f, 1.0f, 1.0f};
    HRESULT hr = CreateDeviceData();
    if (FAILED(hr))
    {
        Release();
        return hr;
    }
    m_eQualityLevel = QL_AUTO;
    if (g_CfgMirvane.m_Graphic.r_GlowEffect) EnableGlow(1);
    return S_OK;
}

HRESULT CFakeHDRRender::CreateDeviceData()
{
    if (!m_pDevice) return E_FAIL;
    if (IsGlowCanUse())
    {
        HRESULT hr = MakePixelShader(m_pDevice, kLightenessShader, &m_dwLightenessShader);
        if (FAILED(hr)) return hr;
    }
    ReleaseOf(&m_pSceneTex);
    D3DSURFACE_DESC back{};
    Vantor_GetSDBackBuff(&back);
    HRESULT hr = m_pDevice->CreateTexture(back.Width, back.Height, 1, D3DUSAGE_RENDERTARGET, back.Format,
                                          D3DPOOL_DEFAULT, &m_pSceneTex);
    if (FAILED(hr))
    {
        OutputInformation(0x60010000, "CFakeHDRRender::CreateDeviceData()：Failed create TexRender", "FakeHDRRender",
                          __LINE__);
        return hr;
    }
    return S_OK;
}

HRESULT CFakeHDRRender::CreateDeadEffect()
{
    if (m_dwDeadEffectShader) return E_FAIL;
    return MakePixelShader(m_pDevice, kDeadEffectShader, &m_dwDeadEffectShader);
}

void CFakeHDRRender::Release()
{
    if (m_pGlow)
    {
        m_pGlow->Release();
        delete m_pGlow;
        m_pGlow = nullptr;
    }
    ReleaseOf(&m_pSceneSurface);
    ReleaseOf(&m_pSavedTarget);
    ReleaseOf(&m_pSceneTex);
    ReleaseOf(&m_pDepth);
    if (m_pDevice)
    {
        DeleteShader(m_pDevice, &m_dwLightenessShader);
        DeleteShader(m_pDevice, &m_dwDeadEffectShader);
    }
    m_pDevice = nullptr;
}

HRESULT CFakeHDRRender::Invalidate()
{
    if (m_pGlow) m_pGlow->OnLostDevice();
    if (m_pDevice)
    {
        ReleaseOf(&m_pDepth);
        DeleteShader(m_pDevice, &m_dwLightenessShader);
        DeleteShader(m_pDevice, &m_dwDeadEffectShader);
        ReleaseOf(&m_pSceneSurface);
        ReleaseOf(&m_pSavedTarget);
        ReleaseOf(&m_pSceneTex);
    }
    return S_OK;
}

HRESULT CFakeHDRRender::Restore()
{
    if (!m_pDevice) return S_OK;
    if (m_pGlow && FAILED(m_pGlow->OnResetDevice()))
    {
        m_pGlow->Release();
        delete m_pGlow;
        m_pGlow = nullptr;
    }
    if (m_bDeadEffect) CreateDeadEffect();
    return CreateDeviceData();
}

int CFakeHDRRender::SetQualityLevel(ENUM_QUALITYLEVEL level)
{
    if (level != QL_OFF && level != QL_AUTO && level != QL_LOWEST) return 0;
    m_eQualityLevel = level;
    return 1;
}

int CFakeHDRRender::SetLighteness(float value)
{
    if (g_CfgMirvane.m_Graphic.r_GlowEffect == 1) value -= 0.1f;
    if (value < 0.0f) value = 0.0f;
    if (value > 2.0f) value = 2.0f;
    m_fLighteness = value;
    return 1;
}

int CFakeHDRRender::IsGlowCanUse()
{
    if (!m_pDevice) return 0;
    D3DCAPS8 caps{};
    m_pDevice->GetDeviceCaps(&caps);
    return caps.PixelShaderVersion >= kPixelShader11 ? 1 : 0;
}

HRESULT CFakeHDRRender::EnableGlow(int enable)
{
    if (!IsGlowCanUse()) return E_FAIL;
    if (enable)
    {
        if (m_pGlow) return S_OK;
        m_pGlow = new CGlowEffect;
        HRESULT hr = m_pGlow->Init(m_pDevice);
        if (SUCCEEDED(hr)) hr = m_pGlow->OnResetDevice();
        if (FAILED(hr))
        {
            m_pGlow->Release();
            delete m_pGlow;
            m_pGlow = nullptr;
        }
        RefreshSkyLight();
        return hr;
    }
    if (!m_pGlow) return S_OK;
    m_pGlow->Release();
    delete m_pGlow;
    m_pGlow = nullptr;
    RefreshSkyLight();
    return S_OK;
}

HRESULT CFakeHDRRender::EnableDeadEffect(int enable)
{
    if (!IsDeadEffectCanUse()) return E_FAIL;
    m_bDeadEffect = enable;
    if (enable)
    {
        m_fDeadEffectTime = 0.0f;
        return CreateDeadEffect();
    }
    DeleteShader(m_pDevice, &m_dwDeadEffectShader);
    return S_OK;
}

HRESULT CFakeHDRRender::BeginRender()
{
    if (!m_pDevice || m_eQualityLevel == QL_OFF || m_bInRender) return S_OK;
    m_bInRender = 1;
    m_pDevice->GetRenderTarget(&m_pSavedTarget);
    if (m_pSceneTex) m_pSceneTex->GetSurfaceLevel(0, &m_pSceneSurface);
    m_pDevice->GetDepthStencilSurface(&m_pDepth);
    m_pDevice->SetRenderTarget(m_pSceneSurface, m_pDepth);
    m_pDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0x00000000, 1.0f, 0);
    return S_OK;
}

void CFakeHDRRender::DrawQuad()
{
    m_pDevice->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, m_Quad, sizeof(SScreenVertex));
}

HRESULT CFakeHDRRender::EndRender()
{
    if (!m_pDevice || m_eQualityLevel == QL_OFF || !m_bInRender) return S_OK;
    m_bInRender = 0;
    m_pDevice->SetRenderTarget(m_pSavedTarget, m_pDepth);
    ReleaseOf(&m_pDepth);
    ReleaseOf(&m_pSceneSurface);
    ReleaseOf(&m_pSavedTarget);
    if (m_pGlow) m_pGlow->RenderGlowEffect(m_pSceneTex);

    DWORD mag = D3DTEXF_POINT, min = D3DTEXF_POINT;
    m_pDevice->GetTextureStageState(0, D3DTSS_MAGFILTER, &mag);
    m_pDevice->GetTextureStageState(0, D3DTSS_MINFILTER, &min);
    if (mag != D3DTEXF_POINT) m_pDevice->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_POINT);
    if (min != D3DTEXF_POINT) m_pDevice->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_POINT);
    {
        CRenderStateMng blend(D3DRS_ALPHABLENDENABLE, FALSE);
        CRenderStateMng z(D3DRS_ZENABLE, FALSE);
        CRenderStateMng alphaTest(D3DRS_ALPHATESTENABLE, FALSE);
        CRenderStateMng fog(D3DRS_FOGENABLE, FALSE);
        CRenderStateMng lighting(D3DRS_LIGHTING, FALSE);
        CRenderStateMng zWrite(D3DRS_ZWRITEENABLE, FALSE);
        m_pDevice->SetVertexShader(kScreenFVF);
        m_pDevice->SetTexture(0, m_pSceneTex);
        const auto& g = g_CfgMirvane.m_Graphic;
        if (m_bDeadEffect)
        {
            if (m_fDeadEffectTime < 0.5f) m_fDeadEffectTime += GetClockDisplayElapsedTime() * 0.25f;
        }
        if (m_bDeadEffect && m_dwDeadEffectShader)
        {
            const float c0[4] = {g.r_DeadEffectColorR, g.r_DeadEffectColorG, g.r_DeadEffectColorB, m_fDeadEffectTime};
            m_pDevice->SetPixelShaderConstant(0, c0, 1);
            m_pDevice->SetPixelShader(m_dwDeadEffectShader);
            DrawQuad();
        }
        else if (m_bDeadEffect)
        {
            CStageStates stages;
            stages.Set(0, D3DTSS_COLOROP, D3DTOP_BLENDFACTORALPHA);
            stages.Set(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
            stages.Set(0, D3DTSS_COLORARG2, D3DTA_TFACTOR);
            stages.Set(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
            stages.Set(0, D3DTSS_ALPHAARG1, D3DTA_CURRENT);
            stages.Set(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
            stages.Set(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
            DWORD factor = FactorByte(1.0f - m_fDeadEffectTime) << 24 | FactorByte(g.r_DeadEffectColorR) << 16 |
                           FactorByte(g.r_DeadEffectColorG) << 8 | FactorByte(g.r_DeadEffectColorB);
            CRenderStateMng tf(D3DRS_TEXTUREFACTOR, factor);
            DrawQuad();
        }
        else if (m_dwLightenessShader)
        {
            const float l = m_fLighteness - 1.0f;
            const float c0[4] = {l, l, l, 1.0f};
            m_pDevice->SetPixelShaderConstant(0, c0, 1);
            m_pDevice->SetPixelShader(m_dwLightenessShader);
            DrawQuad();
        }
        else if (m_fLighteness - 1.0f > 0.001f)
        {
            m_pDevice->SetTexture(1, m_pSceneTex);
            {
                CStageStates stages;
                stages.Set(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
                stages.Set(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
                stages.Set(0, D3DTSS_COLORARG2, D3DTA_TFACTOR);
                stages.Set(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
                stages.Set(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
                stages.Set(1, D3DTSS_COLOROP, D3DTOP_ADD);
                stages.Set(1, D3DTSS_COLORARG1, D3DTA_TEXTURE);
                stages.Set(1, D3DTSS_COLORARG2, D3DTA_CURRENT);
                stages.Set(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
                DWORD b = FactorByte(m_fLighteness - 1.0f);
                CRenderStateMng tf(D3DRS_TEXTUREFACTOR, 0xFF000000u | b << 16 | b << 8 | b);
                DrawQuad();
            }
            m_pDevice->SetTexture(1, nullptr);
        }
        else if (m_fLighteness - 1.0f < -0.001f)
        {
            CStageStates stages;
            stages.Set(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
            stages.Set(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
            stages.Set(0, D3DTSS_COLORARG2, D3DTA_TFACTOR);
            stages.Set(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
            stages.Set(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
            stages.Set(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
            stages.Set(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
            DWORD b = FactorByte(m_fLighteness);
            CRenderStateMng tf(D3DRS_TEXTUREFACTOR, 0xFF000000u | b << 16 | b << 8 | b);
            DrawQuad();
        }
        else
        {
            CStageStates stages;
            stages.Set(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
            stages.Set(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
            stages.Set(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
            stages.Set(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
            stages.Set(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
            stages.Set(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
            DrawQuad();
        }
        m_pDevice->SetPixelShader(0);
        m_pDevice->SetTexture(0, nullptr);
        if (mag != D3DTEXF_POINT) m_pDevice->SetTextureStageState(0, D3DTSS_MAGFILTER, mag);
        if (min != D3DTEXF_POINT) m_pDevice->SetTextureStageState(0, D3DTSS_MINFILTER, min);
    }
    return S_OK;
}
