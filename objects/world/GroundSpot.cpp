#include "objects/world/GroundSpot.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "base/tables/ArchiveBounds.h"
#include "brelix/BXArchive.h"
#include "system/actor/ActorLib.h"
#include "system/core/SysGlobals.h"
#include "system/env/sky/SkyPlane.h"
#include "system/scene/map/GameMap.h"
#include "vantor/TextureMng.h"

namespace
{
constexpr DWORD kGroundSpotWhite = 0xFFFFFFFFu;

// Multiplies two colours per channel (alpha of the first kept).
D3DCOLOR ModulateRGB(D3DCOLOR a, D3DCOLOR b)
{
    D3DCOLOR out = a & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8)
    {
        const DWORD ca = (a >> shift) & 0xFFu, cb = (b >> shift) & 0xFFu;
        out |= (ca * cb / 255u) << shift;
    }
    return out;
}

bool IndicesWithin(const uint16_t* indices, uint64_t count, uint32_t numVertices)
{
    for (uint64_t i = 0; i < count; ++i)
        if (indices[i] >= numVertices) return false;
    return true;
}

CTextureMng* GroundSpotTextures()
{
    return g_SysGobals.nRunMode == CODE_WORKMODE_SERVER ? nullptr : g_SysGobals.pTerrainTexMng;
}
}  // namespace

CGroundSpot::CGroundSpot()
{
    m_nObjType = 2011;
}

CGroundSpot::~CGroundSpot()
{
    CleanUpGeo();
}

HRESULT CGroundSpot::Build()
{
    if (CActorLib* actors = CActorLib::GetActorLib())
        if (SActorAttrib* attrib = actors->GetActorAttrib(kActorID)) SetAttrib(attrib);
    const HRESULT hr = CSurfaceObj::Build();
    if (FAILED(hr)) return hr;
    if (m_nObjType == 2011) return Init(nullptr);
    return hr;
}

void CGroundSpot::Release()
{
    CleanUpGeo();
    CSurfaceObj::Release();
}

void CGroundSpot::CleanUpGeo()
{
    m_dwNumVertices = m_dwNumTriangles = 0;
    m_pVertices.reset();
    m_pIndices.reset();
    if (m_dwTextureID != 0xFFFFFFFFu)
        if (CTextureMng* textures = GroundSpotTextures(); textures && m_pTexture)
            textures->ReleaseTexture(m_dwTextureID, 1);
    m_pTexture = nullptr;
    m_dwTextureID = 0xFFFFFFFFu;
}

void CGroundSpot::SetGeometry(uint32_t numVertices, std::unique_ptr<SGroundSpotVertex[]> vertices,
                              uint32_t numTriangles, std::unique_ptr<uint16_t[]> indices, uint32_t textureID)
{
    CleanUpGeo();
    m_dwNumVertices = numVertices;
    m_pVertices = std::move(vertices);
    m_dwNumTriangles = numTriangles;
    m_pIndices = std::move(indices);
    m_dwTextureID = textureID;
    if (CTextureMng* textures = GroundSpotTextures(); textures && textureID != 0xFFFFFFFFu)
        m_pTexture = textures->QueryTexture(textureID, 1, textures->GetCfgTexture(), D3DFMT_UNKNOWN, -1, -1,
                                            textures->GetCfgTexture()->dwMipLevels, 4, 4, 0);
}

HRESULT CGroundSpot::Init(SSceneObjInit* init)
{
    CleanUpGeo();
    const HRESULT hr = CSurfaceObj::Init(init);
    if (FAILED(hr)) return hr;
    const auto* spot = dynamic_cast<const SGroundSpotInit*>(init);
    if (!spot || spot->m_dwNumVertices == 0) return hr;
    const uint32_t n = spot->m_dwNumVertices, t = spot->m_dwNumTriangles;
    if (!spot->m_pVertices || (t && !spot->m_pIndices)) return E_FAIL;
    std::unique_ptr<SGroundSpotVertex[]> vertices(new (std::nothrow) SGroundSpotVertex[n]);
    std::unique_ptr<uint16_t[]> indices(t ? new (std::nothrow) uint16_t[uint64_t{t} * 3] : nullptr);
    if (!vertices || (t && !indices)) return E_OUTOFMEMORY;
    std::copy(spot->m_pVertices, spot->m_pVertices + n, vertices.get());
    if (t) std::copy(spot->m_pIndices, spot->m_pIndices + uint64_t{t} * 3, indices.get());
    if (!IndicesWithin(indices.get(), uint64_t{t} * 3, n)) return E_FAIL;
    if (spot->m_bRelative)
        for (uint32_t i = 0; i < n; ++i)
        {
            vertices[i].x += spot->m_vPos.x;
            vertices[i].z += spot->m_vPos.z;
        }
    SetGeometry(n, std::move(vertices), t, std::move(indices), spot->m_dwTextureID);
    UpdateBoundBox();
    return hr;
}

void CGroundSpot::Serialize(CBXArchive& ar)
{
    CSurfaceObj::Serialize(ar);
    if (ar.IsStoring())
    {
        const uint32_t n = m_pVertices ? m_dwNumVertices : 0;
        const uint32_t t = m_pIndices ? m_dwNumTriangles : 0;
        ar << kRecordVersion << n;
        for (uint32_t i = 0; i < n; ++i)
        {
            const SGroundSpotVertex& v = m_pVertices[i];
            ar << v.x << v.y << v.z << v.nx << v.ny << v.nz << v.diffuse << v.u << v.v;
        }
        ar << t;
        for (uint64_t i = 0; i < uint64_t{t} * 3; ++i) ar << m_pIndices[i];
        ar << m_dwTextureID;
        return;
    }
    uint32_t version = 0, n = 0, t = 0, textureID = 0;
    ar >> version >> n;
    ArchiveCheckLeft(ar, n, sizeof(SGroundSpotVertex));
    std::unique_ptr<SGroundSpotVertex[]> vertices(n ? new SGroundSpotVertex[n] : nullptr);
    for (uint32_t i = 0; i < n; ++i)
    {
        SGroundSpotVertex& v = vertices[i];
        ar >> v.x >> v.y >> v.z >> v.nx >> v.ny >> v.nz >> v.diffuse >> v.u >> v.v;
    }
    ar >> t;
    ArchiveCheckLeft(ar, t, 6);
    std::unique_ptr<uint16_t[]> indices(t ? new uint16_t[uint64_t{t} * 3] : nullptr);
    for (uint64_t i = 0; i < uint64_t{t} * 3; ++i) ar >> indices[i];
    ar >> textureID;
    if (!IndicesWithin(indices.get(), uint64_t{t} * 3, n))
    {
        CleanUpGeo();
        return;
    }
    SetGeometry(n, std::move(vertices), t, std::move(indices), textureID);
    UpdateBoundBox();
}

void CGroundSpot::UpdateBoundBox()
{
    if (!m_pVertices || m_dwNumVertices == 0)
    {
        CSurfaceObj::UpdateBoundBox();
        return;
    }
    m_BoundBox.Reset();
    for (uint32_t i = 0; i < m_dwNumVertices; ++i)
        m_BoundBox.AddPoint(D3DXVECTOR3(m_pVertices[i].x, m_pVertices[i].y, m_pVertices[i].z));
}

HRESULT CGroundSpot::FrameMove()
{
    FadeFrameMove();
    return 0;
}

bool CGroundSpot::IsFading() const
{
    return IsFadeIn() || IsFadeOut();
}

D3DCOLOR CGroundSpot::GetTextureFactor() const
{
    D3DCOLOR sky = kGroundSpotWhite;
    if (const CSkyPlane* plane = CSkyPlane::GetSkyPlane()) sky = plane->GetTerrainLightColor();
    D3DCOLOR ground = kGroundSpotWhite;
    if (CGameMap* map = GetGameMap()) ground = map->GetDiffuse(m_vPos.x, m_vPos.z);
    D3DCOLOR factor = ModulateRGB(sky, ground) & 0x00FFFFFFu;
    float alpha = 1.0f;
    if (IsFading())
    {
        alpha = GetFadeAlpha();
        if (!(alpha >= 0.0f)) alpha = 0.0f;
        if (alpha > 1.0f) alpha = 1.0f;
    }
    return factor | (static_cast<DWORD>(alpha * 255.0f) << 24);
}

HRESULT CGroundSpot::RenderEffect(IDirect3DDevice8* device)
{
    const HRESULT hr = CSurfaceObj::RenderEffect(device);
    if (hr == 1 || FAILED(hr)) return hr;
    if (!device || !m_pIndices || m_dwNumTriangles == 0 || !m_pVertices) return hr;
    CTextureMng* textures = GroundSpotTextures();
    IDirect3DTexture8* texture = textures ? textures->GetD3DTexture(m_dwTextureID) : nullptr;
    if (!texture) return hr;

    struct SStage
    {
        DWORD stage;
        D3DTEXTURESTAGESTATETYPE type;
        DWORD value;
        DWORD saved;
    };
    const bool fading = IsFading();
    SStage stages[] = {
        {0, D3DTSS_TEXCOORDINDEX, 0, 0},
        {0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE, 0},
        {0, D3DTSS_COLOROP, D3DTOP_MODULATE, 0},
        {0, D3DTSS_COLORARG1, D3DTA_TEXTURE, 0},
        {0, D3DTSS_COLORARG2, D3DTA_TFACTOR, 0},
        {0, D3DTSS_ALPHAOP, static_cast<DWORD>(fading ? D3DTOP_MODULATE : D3DTOP_SELECTARG1), 0},
        {0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE, 0},
        {0, D3DTSS_ALPHAARG2, D3DTA_TFACTOR, 0},
        {1, D3DTSS_COLOROP, D3DTOP_DISABLE, 0},
    };
    for (SStage& s : stages)
    {
        device->GetTextureStageState(s.stage, s.type, &s.saved);
        device->SetTextureStageState(s.stage, s.type, s.value);
    }
    DWORD zEnable = 0, zWrite = 0, factor = 0, shader = 0;
    device->GetRenderState(D3DRS_ZENABLE, &zEnable);
    device->GetRenderState(D3DRS_ZWRITEENABLE, &zWrite);
    device->GetRenderState(D3DRS_TEXTUREFACTOR, &factor);
    device->GetVertexShader(&shader);
    D3DXMATRIX world, identity;
    device->GetTransform(D3DTS_WORLD, &world);
    D3DXMatrixIdentity(&identity);
    device->SetTransform(D3DTS_WORLD, &identity);
    device->SetTexture(0, texture);
    device->SetTexture(1, nullptr);
    device->SetRenderState(D3DRS_ZENABLE, TRUE);
    device->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    const D3DCOLOR wanted = GetTextureFactor();
    if (wanted != factor) device->SetRenderState(D3DRS_TEXTUREFACTOR, wanted);
    device->SetVertexShader(kVertexFVF);
    const HRESULT drawn =
        device->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, m_dwNumVertices, m_dwNumTriangles, m_pIndices.get(),
                                       D3DFMT_INDEX16, m_pVertices.get(), sizeof(SGroundSpotVertex));
    device->SetVertexShader(shader);
    device->SetRenderState(D3DRS_TEXTUREFACTOR, factor);
    device->SetRenderState(D3DRS_ZWRITEENABLE, zWrite);
    device->SetRenderState(D3DRS_ZENABLE, zEnable);
    device->SetTexture(0, nullptr);
    device->SetTransform(D3DTS_WORLD, &world);
    for (const SStage& s : stages) device->SetTextureStageState(s.stage, s.type, s.saved);
    return FAILED(drawn) ? drawn : hr;
}
