#include "system/env/sky/SkyPlane.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include "win32/crt.h"

#include "base/log/ErrorReport.h"
#include "base/time/GameClock.h"
#include "system/camera/GameEye.h"
#include "system/config/SystemConfig.h"
#include "system/core/SysGlobals.h"
#include "system/env/RenderStateMng.h"
#include "system/env/TextureStageStateMng.h"
#include "system/input/Checker.h"
#include "system/scene/Scene.h"
#include "system/scene/SceneMng.h"
#include "system/sceneobj/SceneObj.h"
#include "system/sound/LoudSpeakerMng.h"
#include "vantor/TextureMng.h"

CSkyPlane* CSkyPlane::m_pInstance = nullptr;

namespace
{
constexpr float kSkyTwoPi = 6.28318531f;
constexpr DWORD kSkyVertexFvf = D3DFVF_XYZ | D3DFVF_TEX1;
constexpr UINT kSkyVertexSize = 20;
constexpr DWORD kCloudQuadTexture = 151;
constexpr DWORD kMoonTexture = 166;
constexpr DWORD kDefaultLightTexture = 168;
constexpr DWORD kFlareTextures[3] = {35, 4, 1};
constexpr int kNumFlarePieces = 11;

struct SkyVertex
{
    float x, y, z, u, v;
};
static_assert(sizeof(SkyVertex) == kSkyVertexSize);

CTextureMng* SkyTextures()
{
    return g_SysGobals.pEffectTexMng;
}

void LoadSkyTexture(DWORD id)
{
    if (CTextureMng* t = SkyTextures(); t && id != CSkyPlane::kNoTexture)
        t->QueryTexture(id, 1, nullptr, D3DFMT_UNKNOWN, -1, -1, 0, 4, 4, 0);
}

void ReleaseSkyTexture(DWORD id, int flag)
{
    if (CTextureMng* t = SkyTextures(); t && id != CSkyPlane::kNoTexture) t->ReleaseTexture(id, flag);
}

IDirect3DTexture8* SkyD3DTexture(DWORD id)
{
    CTextureMng* t = SkyTextures();
    return t && id != CSkyPlane::kNoTexture ? t->GetD3DTexture(id) : nullptr;
}

template <class T>
void ReleaseSkyBuffer(T*& p)
{
    if (p) p->Release();
    p = nullptr;
}

D3DCOLOR SkyFadeColor(D3DCOLOR from, D3DCOLOR to, float f)
{
    const D3DXCOLOR a = SkyColorToFloats(from), b = SkyColorToFloats(to);
    return SkyColorFromFloats(
        D3DXCOLOR(a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f));
}

// The flare pieces: the sun (0, 1) and nine flares on texture 1's 4 × 4 grid.
void FillSunPieces(SGfxLensflarePiece* pieces, CTextureMng* textures)
{
    const SGfxLensflarePiece sun0{0.0f, textures, 35, 0, 0, 1, 1, 0.08f, 0, 0.13f, 0};
    const SGfxLensflarePiece sun1{0.0f, textures, 4, 0, 0, 1, 1, 0.002f, 0, 0.5f, 0};
    pieces[0] = sun0;
    pieces[1] = sun1;
    static constexpr float kNudge[9] = {-0.05f, 0.1f, 0.0f, 0.02f, 0.01f, 0.0f, 0.0f, 0.0f, 0.0f};
    for (int k = 0; k < 9; ++k)
    {
        SGfxLensflarePiece& p = pieces[2 + k];
        p.fPos = float(k) / 12.0f + 0.1f + kNudge[k];
        p.pTextureMng = textures;
        p.wTextureID = 1;
        p.fLeft = float(k % 4) * 0.25f;
        p.fTop = float(k / 4) * 0.25f;
        p.fRight = p.fLeft + 0.25f;
        p.fBottom = p.fTop + 0.25f;
        p.p1 = p.p3 = 0.15f;
        p.p2 = p.p4 = 0.0f;
    }
}
}  // namespace

CSkyPlane::CSkyPlane()
{
    D3DXMatrixIdentity(&m_matNightTex);
    m_matNightTex._11 = m_matNightTex._22 = 13.0f;
    m_pInstance = this;
}

CSkyPlane::~CSkyPlane()
{
    if (m_pInstance == this) m_pInstance = nullptr;
}

int CSkyPlane::IsSomber() const
{
    if (g_SysGobals.nRunMode == CODE_WORKMODE_CLIENT && g_CfgMirvane.m_Graphic.r_ShadowLevel == 0) return 1;
    return m_bSomber;
}

long CSkyPlane::Build(IDirect3DDevice8* device, int n, float height, float radius, float uRepeat, float vRepeat)
{
    if (!device) return 1;
    CRenderStateMng::m_pd3dDevice = device;
    CTextureStageStateMng::m_pd3dDevice = device;
    if (n < 1 || n > 256 || (n + 1) * (n + 1) > kMaxDomeVertices) return 1;
    Release();
    m_pDevice = device;
    m_nNumDomeVertices = (n + 1) * (n + 1);
    m_nNumDomeTriangles = 2 * n * n;

    BYTE* vbytes = nullptr;
    BYTE* ibytes = nullptr;
    if (FAILED(
            device->CreateVertexBuffer(UINT(m_nNumDomeVertices) * kSkyVertexSize, 0, 0, D3DPOOL_MANAGED, &m_pDomeVB)) ||
        FAILED(device->CreateIndexBuffer(UINT(2 * 6 * n * n), 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &m_pDomeIB)) ||
        FAILED(m_pDomeVB->Lock(0, 0, &vbytes, 0)))
    {
        ReleaseSkyBuffer(m_pDomeVB);
        ReleaseSkyBuffer(m_pDomeIB);
        return 1;
    }
    if (FAILED(m_pDomeIB->Lock(0, 0, &ibytes, 0)))
    {
        m_pDomeVB->Unlock();
        ReleaseSkyBuffer(m_pDomeVB);
        ReleaseSkyBuffer(m_pDomeIB);
        return 1;
    }

    const float size = 2.0f * std::sqrt(radius * radius - height * height);
    const float half = size / 2.0f;
    const float step = size / float(n);
    const int mid = n / 2;
    const float xm = float(mid) * step - half;
    const float top = (xm * xm + half * half) / radius;
    m_fSkySize = size;
    m_fSkyHalfSize = half;
    m_fCloudMoveRadius = half;
    auto domeY = [&](int i, int j)
    {
        const float x = float(j) * step - half, z = float(i) * step - half;
        return top - (x * x + z * z) / radius;
    };
    auto* vertices = reinterpret_cast<SkyVertex*>(vbytes);
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j)
        {
            SkyVertex& v = vertices[i * (n + 1) + j];
            v.x = float(j) * step - half;
            v.z = float(i) * step - half;
            v.y = domeY(i, j);
            v.u = uRepeat * float(j) / float(n);
            v.v = vRepeat * float(i) / float(n);
        }
    auto* indices = reinterpret_cast<uint16_t*>(ibytes);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
        {
            const int k = i * (n + 1) + j;
            const uint16_t tri[6] = {uint16_t(k),     uint16_t(k + 1),     uint16_t(k + n + 1),
                                     uint16_t(k + 1), uint16_t(k + n + 2), uint16_t(k + n + 1)};
            std::memcpy(indices + 6 * (i * n + j), tri, sizeof tri);
        }
    m_fFogRingHeight = domeY(mid, 0) - domeY(0, 0) + 1000.0f;
    CreateFog(half, 0.0f, 0.0f, 10);
    m_pDomeVB->Unlock();
    m_pDomeIB->Unlock();

    BYTE* quad = nullptr;
    if (FAILED(device->CreateVertexBuffer(4 * kSkyVertexSize, 0, kSkyVertexFvf, D3DPOOL_MANAGED, &m_pCloudQuad)) ||
        FAILED(m_pCloudQuad->Lock(0, 0, &quad, 0)))
    {
        ReleaseSkyBuffer(m_pCloudQuad);
        return 1;
    }
    m_pCloudQuad->Unlock();
    FillSkyQuad(m_pCloudQuad);
    m_nCloudQuadPrims = 2;

    LoadSkyTexture(kCloudQuadTexture);
    m_bTexture151 = 1;

    m_OvercastClouds.clear();
    m_OvercastClouds.reserve(50);
    for (int i = 0; i < 50; ++i)
    {
        const float speed = 0.003f + 0.002f * float(msvc_rand()) / 32767.0f;
        const float cloudSize = 750.0f + 100.0f * float(msvc_rand()) / 32767.0f;
        m_OvercastClouds.emplace_back(this, cloudSize, speed);
    }

    if (SkyTextures())
    {
        m_SpriteSet.Build(device, SkyTextures());
        const D3DXVECTOR3 moonPos(65.0f, 20.0f, -65.0f);
        m_hMoon = m_SpriteSet.AddSprite(kMoonTexture, 4.0f, &moonPos);
    }

    for (DWORD id : kFlareTextures) LoadSkyTexture(id);
    m_bFlareTextures = 1;
    SGfxLensflarePiece pieces[kNumFlarePieces];
    FillSunPieces(pieces, SkyTextures());
    SGfxLensflareInit init;
    init.pDevice = device;
    // The flare projects through the device's view, which the camera sets every frame.
    init.pEye = nullptr;
    init.vLightDir = D3DXVECTOR3(1.0f, 0.4f, -1.0f);
    init.pPieces = pieces;
    init.nNumPieces = kNumFlarePieces;
    if (m_Sun.Build(init, 0x787878u) != 0) return 1;

    SetLightTexture(kDefaultLightTexture, 0, 0);
    LoadLayerTextures();
    return 0;
}

void CSkyPlane::CreateFog(float radius, float, float, int segments)
{
    if (!(radius > 10.0f) || segments < 5 || !m_pDevice) return;
    m_nFogRingPrims = 2 * segments;
    const UINT count = UINT(2 * segments + 2);
    if (FAILED(m_pDevice->CreateVertexBuffer(count * kSkyVertexSize, 0, kSkyVertexFvf, D3DPOOL_MANAGED, &m_pFogRingVB)))
    {
        m_pFogRingVB = nullptr;
        return;
    }
    BYTE* bytes = nullptr;
    if (FAILED(m_pFogRingVB->Lock(0, 0, &bytes, 0)))
    {
        ReleaseSkyBuffer(m_pFogRingVB);
        return;
    }
    auto* v = reinterpret_cast<SkyVertex*>(bytes);
    for (int k = 0; k < segments; ++k)
    {
        const float theta = kSkyTwoPi - float(k) * kSkyTwoPi / float(segments);
        const float x = radius * std::cos(theta), z = radius * std::sin(theta);
        const float u = (kSkyTwoPi - theta) / kSkyTwoPi;
        v[2 * k] = {x, 0.0f, z, u, 1.0f};
        v[2 * k + 1] = {x, 1.0f, z, u, 0.0f};
    }
    v[2 * segments] = v[0];
    v[2 * segments + 1] = v[1];
    m_pFogRingVB->Unlock();
    LoadSkyTexture(m_dwFogTexID);
    m_dwRingTexID = m_dwFogTexID;
}

void CSkyPlane::LoadLayerTextures()
{
    for (int i = 0; i < CLightColorControl::kNumLayers; ++i) LoadSkyTexture(m_LightColorControl.GetLayerTextureID(i));
    m_bLayerTextures = 1;
}

void CSkyPlane::ReleaseLayerTextures()
{
    if (!m_bLayerTextures) return;
    for (int i = 0; i < CLightColorControl::kNumLayers; ++i)
        ReleaseSkyTexture(m_LightColorControl.GetLayerTextureID(i), 1);
    m_bLayerTextures = 0;
}

void CSkyPlane::Release()
{
    m_Sun.Release();
    ReleaseLayerTextures();
    if (m_bFlareTextures)
        for (DWORD id : kFlareTextures) ReleaseSkyTexture(id, 1);
    m_bFlareTextures = 0;
    m_SpriteSet.Release();
    m_hMoon = nullptr;
    for (DWORD* id : {&m_dwSkyTexID, &m_dwNightTexID, &m_dwCloudTexID})
    {
        ReleaseSkyTexture(*id, 0);
        *id = kNoTexture;
    }
    m_SkyClouds.clear();
    m_OvercastClouds.clear();
    if (m_bTexture151) ReleaseSkyTexture(kCloudQuadTexture, 1);
    m_bTexture151 = 0;
    ReleaseSkyTexture(m_dwRingTexID, 1);
    m_dwRingTexID = kNoTexture;
    ReleaseSkyBuffer(m_pCloudQuad);
    ReleaseSkyBuffer(m_pDomeVB);
    ReleaseSkyBuffer(m_pDomeIB);
    ReleaseSkyBuffer(m_pFogRingVB);
    m_pDevice = nullptr;
    m_nNumDomeVertices = m_nNumDomeTriangles = 0;
    m_nFogRingPrims = 0;
}

long CSkyPlane::Invalidate()
{
    m_nTerrainLightAlpha = -1;
    return 0;
}

long CSkyPlane::Restore()
{
    m_Sun.Restore();
    return 0;
}

long CSkyPlane::ChangeSkyPara(int day, int somber)
{
    CSkyPara para;
    para.bDay = day;
    para.bSomber = somber;
    para.dwSkyTexID = 148;
    para.dwNightTexID = 165;
    para.dwFogTexID = 149;
    para.dwCloudTexID = 150;
    para.nNumClouds = 50;
    para.fMinCloudSize = 750.0f;
    para.fMaxCloudSize = 850.0f;
    para.fMinCloudSpeed = 0.003f;
    para.fMaxCloudSpeed = 0.005f;
    para.fWindSpeed = somber ? 0.005f : 0.003f;
    m_nCurrentWeather = somber ? 2 : 1;
    return ChangeSkyPara(para);
}

long CSkyPlane::ChangeSkyPara(const CSkyPara& para)
{
    m_bDay = para.bDay;
    m_bSomber = para.bSomber;
    const std::pair<DWORD*, DWORD> ids[] = {{&m_dwSkyTexID, para.dwSkyTexID},
                                            {&m_dwNightTexID, para.dwNightTexID},
                                            {&m_dwFogTexID, para.dwFogTexID},
                                            {&m_dwCloudTexID, para.dwCloudTexID}};
    for (const auto& [held, wanted] : ids)
    {
        if (*held == wanted) continue;
        ReleaseSkyTexture(*held, 1);
        *held = wanted;
        LoadSkyTexture(wanted);
    }
    if (para.nNumClouds > 0)
    {
        m_SkyClouds.clear();
        for (int i = 0; i < para.nNumClouds; ++i)
        {
            const float speed =
                para.fMinCloudSpeed + float(msvc_rand()) * (para.fMaxCloudSpeed - para.fMinCloudSpeed) / 32767.0f;
            const float size =
                para.fMinCloudSize + float(msvc_rand()) * (para.fMaxCloudSize - para.fMinCloudSize) / 32767.0f;
            AddCloud(size, speed);
        }
    }
    m_fWindSpeed = para.fWindSpeed;
    return 0;
}

long CSkyPlane::AddCloud(float size, float speed)
{
    m_SkyClouds.emplace_back(this, size, speed);
    return 0;
}

long CSkyPlane::RenderClouds(float elapsed, const D3DXMATRIX* skyFrame)
{
    if (m_SkyClouds.empty() || !m_bEnableCloud || !m_pDevice) return 0;
    IDirect3DDevice8* d = m_pDevice;
    d->SetStreamSource(0, m_pCloudQuad, kSkyVertexSize);
    d->SetTexture(0, SkyD3DTexture(m_dwCloudTexID));
    for (SSkyCloud& cloud : m_SkyClouds)
    {
        cloud.Render(d, elapsed, skyFrame);
        if (!cloud.IsInLowQuarter()) d->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, UINT(m_nCloudQuadPrims));
    }
    if (m_nWeatherTransition != 0 || m_nCurrentWeather == 2)
    {
        CTextureStageStateMng alphaOp(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
        CTextureStageStateMng alphaArg1(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
        CTextureStageStateMng alphaArg2(0, D3DTSS_ALPHAARG2, D3DTA_TFACTOR);
        for (SSkyCloud& cloud : m_OvercastClouds)
        {
            cloud.Render(d, elapsed, skyFrame);
            d->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, UINT(m_nCloudQuadPrims));
        }
    }
    return 0;
}

int CSkyPlane::IsSunShown() const
{
    if (m_bDay != 1 || m_bSomber != 0) return 0;
    return !(g_SysGobals.nRunMode == CODE_WORKMODE_CLIENT && g_CfgMirvane.m_Graphic.r_ShadowLevel == 0);
}

long CSkyPlane::DrawSun()
{
    if (!IsSunShown() || !m_pDevice) return 1;
    m_Sun.DecideVisibility(m_pDevice);
    return m_Sun.RenderSun(m_pDevice);
}

long CSkyPlane::DrawLensflare()
{
    if (!IsSunShown() || !m_pDevice) return 1;
    m_pDevice->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    m_pDevice->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    return m_Sun.RenderLensflare(m_pDevice);
}

long CSkyPlane::Render(float elapsed, DWORD)
{
    if (!m_pDevice || !CGameEye::s_pGameEye) return 1;
    IDirect3DDevice8* d = m_pDevice;

    D3DXMATRIX W;
    D3DXMatrixIdentity(&W);
    D3DXVECTOR3 player(0.0f, 0.0f, 0.0f);
    if (const CChecker* checker = CChecker::GetChecker())
        if (const CSceneObj* obj = checker->GetCurrentPlayer())
        {
            player = *obj->GetPos();
            W._41 = CGameEye::s_pGameEye->GetEyePos().x;
            W._43 = CGameEye::s_pGameEye->GetEyePos().z;
        }

    CRenderStateMng zTest(D3DRS_ZENABLE, FALSE);
    CRenderStateMng fog(D3DRS_FOGENABLE, FALSE);
    CRenderStateMng zWrite(D3DRS_ZWRITEENABLE, FALSE);
    CRenderStateMng blend(D3DRS_ALPHABLENDENABLE, FALSE);
    CRenderStateMng alphaTest(D3DRS_ALPHATESTENABLE, FALSE);
    CRenderStateMng lighting(D3DRS_LIGHTING, FALSE);
    d->SetTexture(1, nullptr);
    CTextureStageStateMng colorOp(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    CTextureStageStateMng colorArg1(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    CTextureStageStateMng colorArg2(0, D3DTSS_COLORARG2, D3DTA_TFACTOR);
    CRenderStateMng factor(D3DRS_TEXTUREFACTOR, m_dwDomeColor);
    CTextureStageStateMng alphaOp(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    CTextureStageStateMng alphaArg1(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    CTextureStageStateMng colorOp1(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    CTextureStageStateMng alphaOp1(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    d->SetTransform(D3DTS_WORLD, &W);
    d->SetVertexShader(kSkyVertexFvf);
    d->SetStreamSource(0, m_pDomeVB, kSkyVertexSize);
    d->SetIndices(m_pDomeIB, 0);

    const bool night = m_bDay == 0 && m_bSomber == 0;
    if (night)
    {
        CTextureStageStateMng add(0, D3DTSS_COLOROP, D3DTOP_ADD);
        CTextureStageStateMng flags(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
        DWORD addressU = D3DTADDRESS_WRAP, addressV = D3DTADDRESS_WRAP;
        d->GetTextureStageState(0, D3DTSS_ADDRESSU, &addressU);
        d->GetTextureStageState(0, D3DTSS_ADDRESSV, &addressV);
        if (addressU != D3DTADDRESS_WRAP) d->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_WRAP);
        d->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_WRAP);
        d->SetTransform(D3DTS_TEXTURE0, &m_matNightTex);
        d->SetTexture(0, SkyD3DTexture(m_dwNightTexID));
        D3DXMATRIX scaled;
        D3DXMatrixScaling(&scaled, 0.9f, 0.8f, 0.9f);
        D3DXMatrixMultiply(&scaled, &scaled, &W);
        scaled._42 += 10.0f;
        d->SetTransform(D3DTS_WORLD, &scaled);
        d->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, UINT(m_nNumDomeVertices), 0, UINT(m_nNumDomeTriangles));
        d->SetTextureStageState(0, D3DTSS_ADDRESSU, addressU);
        d->SetTextureStageState(0, D3DTSS_ADDRESSV, addressV);
    }
    else
    {
        d->SetTexture(0, nullptr);
        d->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, UINT(m_nNumDomeVertices), 0, UINT(m_nNumDomeTriangles));
    }

    d->SetRenderState(D3DRS_FOGENABLE, FALSE);
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    CRenderStateMng blendOp(D3DRS_BLENDOP, D3DBLENDOP_ADD);
    CRenderStateMng srcBlend(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    CRenderStateMng dstBlend(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);

    if (night)
    {
        CTextureStageStateMng moonOp(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
        CTextureStageStateMng moonArg1(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        CTextureStageStateMng moonAlphaOp(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
        CTextureStageStateMng moonAlphaArg1(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
        CTextureStageStateMng moonAlphaArg2(0, D3DTSS_ALPHAARG2, D3DTA_TFACTOR);
        d->SetRenderState(D3DRS_TEXTUREFACTOR, m_dwMoonColor);
        W._42 = player.y;
        const D3DXVECTOR3 origin(0.0f, 0.0f, 0.0f);
        m_SpriteSet.FaceAll(&origin, nullptr, &W);
        d->SetStreamSource(0, m_SpriteSet.GetQuadBuffer(), kSkyVertexSize);
        m_SpriteSet.Render(d, m_hMoon);
        W._42 = 0.0f;
    }

    DrawSun();

    d->SetVertexShader(kSkyVertexFvf);
    d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    d->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TFACTOR);
    d->SetRenderState(D3DRS_TEXTUREFACTOR, m_dwCloudColor);
    RenderClouds(elapsed, &W);

    if (m_pFogRingVB)
    {
        d->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
        d->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
        d->SetStreamSource(0, m_pFogRingVB, kSkyVertexSize);
        d->SetTexture(0, nullptr);
        d->SetRenderState(D3DRS_TEXTUREFACTOR, m_dwFogColor);
        D3DXMATRIX scale, move, world;
        D3DXMatrixScaling(&scale, 1.0f, m_fFogRingHeight, 1.0f);
        D3DXMatrixTranslation(&move, 0.0f, 89.0f - m_fFogRingHeight, 0.0f);
        D3DXMatrixMultiply(&world, &scale, &move);
        D3DXMatrixMultiply(&world, &world, &W);
        d->SetTransform(D3DTS_WORLD, &world);
        d->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, UINT(m_nFogRingPrims));

        d->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
        for (int i = 0; i < CLightColorControl::kNumLayers; ++i)
        {
            d->SetTexture(0, SkyD3DTexture(m_LightColorControl.GetLayerTextureID(i)));
            d->SetRenderState(D3DRS_TEXTUREFACTOR, m_dwSkyFogColor[i]);
            D3DXMatrixScaling(&world, 1.0f, m_LightColorControl.GetLayerHeight(i), 1.0f);
            world._42 = 70.0f + m_LightColorControl.GetLayerOffset(i);
            D3DXMatrixMultiply(&world, &world, &W);
            d->SetTransform(D3DTS_WORLD, &world);
            d->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, UINT(m_nFogRingPrims));
        }
    }
    d->SetStreamSource(0, nullptr, 0);
    d->SetIndices(nullptr, 0);
    return 0;
}

long CSkyPlane::ChangeWeather(int weather)
{
    if (weather == m_nCurrentWeather) return 0;
    m_LightColorControl.ChangeWeather(weather);
    if (CLoudSpeakerMng* speakers = g_SysGobals.pLoudSpeakerMng) speakers->ChangeWeather(weather);
    return 0;
}

int CSkyPlane::SetLightTexture(DWORD id, int row, int crossFade)
{
    if (row < 0) return 0;
    if (id == kNoTexture)
    {
        if (m_dwLightTexID == kNoTexture) return 0;
        id = m_dwLightTexID;
        row = m_nLightTexRow;
        ReleaseLayerTextures();
        LoadLayerTextures();
    }
    else if (id == m_dwLightTexID && row == m_nLightTexRow)
    {
        return 1;
    }
    CTextureMng* textures = SkyTextures();
    if (!textures) return 0;
    // Field 0 of the configuration is the size limit here: 0 keeps the texture whole.
    TEXTURE_CONFIG cfg;
    cfg.dwMaxSize = 0;
    cfg.dwAddressU = 1;
    cfg.dwAddressV = 3;
    cfg.dwAnisotropy = 1;
    cfg.dwMipLevels = 1;
    cfg.fScale = 1.0f;
    cfg.dwReduce = 0;
    cfg.dwFormat = 0;
    if (!textures->QueryTexture(id, 1, &cfg, D3DFMT_A8R8G8B8, -1, -1, 0, 4, 4, 0)) return 0;
    IDirect3DTexture8* texture = textures->GetD3DTexture(id);
    if (!texture)
    {
        textures->ReleaseTexture(id, 1);
        return 0;
    }
    const int readRow = g_CfgMirvane.m_Graphic.r_GlowEffect ? row + 50 : row;
    if (!m_LightColorControl.LoadFromTexture(texture, readRow))
    {
        OutputBadlyError(0xE0010000u, "SkyPlane", 1122,
                         "CSkyPlane::SetLightTexture()：加载光照纹理失败，请确认光照纹理文件存在及其大小正确(256*256)");
        m_fLightFade = 1.0f;
    }
    else
    {
        m_fLightFade = crossFade ? 0.0f : 1.0f;
    }
    m_dwLightTexID = id;
    m_nLightTexRow = row;
    textures->ReleaseTexture(id, 1);
    return 1;
}

long CSkyPlane::LogicFrame(float t)
{
    const float d = g_CfgMirvane.m_Graphic.r_DayStartTime;
    if (std::fabs(d - 14400.0f) > 0.001f && d > 0.0f && d < 43200.0f)
    {
        if (t < d)
            t = 14400.0f * t / d;
        else if (t >= 86400.0f - d)
            t = 72000.0f + 14400.0f * (t - (86400.0f - d)) / d;
        else
            t = 14400.0f + 57600.0f * (t - d) / (86400.0f - 2.0f * d);
    }
    CLightColorControl& c = m_LightColorControl;
    c.LogicFrame(t);

    if (m_fLightFade < 1.0f)
    {
        m_fUnitLightAlpha = c.GetUnitLightAlpha();
        const CGameClock* clock = CGameClock::GetClock();
        m_fLightFade += (clock ? clock->GetAbsLogicElapsedTime() : FLT_MAX) * 0.2f;
        if (m_fLightFade > 1.0f) m_fLightFade = 1.0f;
        const float f = m_fLightFade;
        m_dwDomeColor = SkyFadeColor(m_dwDomeColor, c.GetDomeColor(), f);
        m_dwCloudColor = SkyFadeColor(m_dwCloudColor, c.GetCloudColor(), f);
        m_dwMoonColor = SkyFadeColor(m_dwMoonColor, c.GetMoonColor(), f);
        m_dwTerrainLightColor = SkyFadeColor(m_dwTerrainLightColor, c.GetTerrainLightColor(), f);
        m_dwUnitLightColor = SkyFadeColor(m_dwUnitLightColor, c.GetUnitLightColor(), f);
        m_dwFogColor = SkyFadeColor(m_dwFogColor, c.GetFogColor(), f);
        for (int i = 0; i < 6; ++i) m_dwSkyFogColor[i] = SkyFadeColor(m_dwSkyFogColor[i], c.GetLayerColor(i), f);
        m_Sun.SetSunColor(SkyFadeColor(m_Sun.GetSunColor(), c.GetSunColor(), f));
        m_fWindSpeed = c.GetWindSpeed();
        m_fFogStart += (c.GetFogStart() - m_fFogStart) * f;
    }
    else
    {
        if (m_nTerrainLightAlpha != c.GetTerrainLightAlpha())
        {
            m_nTerrainLightAlpha = c.GetTerrainLightAlpha();
            if (s_pfnLightLevelSink) s_pfnLightLevelSink(m_nTerrainLightAlpha & 0xFF);
        }
        m_fUnitLightAlpha = c.GetUnitLightAlpha();
        m_dwDomeColor = c.GetDomeColor();
        m_dwCloudColor = c.GetCloudColor();
        m_dwMoonColor = c.GetMoonColor();
        m_dwTerrainLightColor = c.GetTerrainLightColor();
        m_dwUnitLightColor = c.GetUnitLightColor();
        m_dwFogColor = c.GetFogColor();
        for (int i = 0; i < 6; ++i) m_dwSkyFogColor[i] = c.GetLayerColor(i);
        m_Sun.SetSunColor(c.GetSunColor());
        m_fFogStart = c.GetFogStart();
        m_fWindSpeed = c.GetWindSpeed();
    }

    m_nCurrentWeather = c.GetCurrentWeather();
    m_bSomber = c.IsSomber();
    m_nWeatherTransition = c.GetWeatherTransition();

    if (CLoudSpeakerMng* speakers = g_SysGobals.pLoudSpeakerMng)
    {
        const CSceneMng* mng = CSceneMng::GetSceneMng();
        const CScene* scene = mng ? mng->GetCurrentScene() : nullptr;
        if (!scene || scene->GetMapInit().IsUseSky()) speakers->LogicFrameWeather();
    }

    m_bDay = t > 14400.0f && t < 72000.0f ? 1 : 0;
    return 0;
}
