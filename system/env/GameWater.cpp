#include "system/env/GameWater.h"

#include <cfloat>
#include <new>

#include "base/log/ErrorReport.h"
#include "brelix/BXArchive.h"
#include "system/core/SysGlobals.h"
#include "system/scene/ClientSceneMng.h"
#include "system/scene/WaterCubeEnv.h"
#include "vantor/ShaderWater.h"
#include "vantor/Texture.h"
#include "vantor/TextureConfig.h"
#include "vantor/TextureMng.h"
#include "vantor/Vantor.h"

namespace
{
constexpr const char* kGameWaterSource = "GameWater";

CTextureMng* WaterTextureMng()
{
    return g_SysGobals.pEffectTexMng;
}

IDirect3DBaseTexture8* D3DTextureOf(CTexture* const* array, DWORD count, DWORD frame)
{
    if (!array || frame >= count || !array[frame]) return nullptr;
    return array[frame]->GetD3DTexture();
}

void ReleaseWaterTextures(CTexture**& array, DWORD count)
{
    if (!array) return;
    CTextureMng* mng = WaterTextureMng();
    for (DWORD i = 0; i < count; ++i)
        if (array[i] && mng) mng->ReleaseTexture(array[i]->GetID(), 1);
    delete[] array;
    array = nullptr;
}
}  // namespace

void SGameWaterInit::Serialize(CBXArchive& ar)
{
    if (ar.IsLoading())
    {
        CleanUp();
        uint32_t version = 0;
        ar >> version >> m_byWaterID >> m_dwWaterLibID >> m_fAltitude >> m_lMode;
        m_lMode %= 4;
        if (m_lMode < 0) m_lMode += 4;
    }
    else
    {
        ar << uint32_t{0} << m_byWaterID << m_dwWaterLibID << m_fAltitude << m_lMode;
    }
}

CGameWater::~CGameWater()
{
    if (m_bBuilt) Release();
}

HRESULT CGameWater::Build(const SGameWaterInit* init)
{
    if (!init) return E_FAIL;
    if (m_bBuilt) Release();
    m_byID = init->m_byWaterID;
    m_fAltitude = init->m_fAltitude;
    m_lMode = init->m_lMode;
    m_pWaterAttrib = CWaterLib::m_pWaterLib ? CWaterLib::m_pWaterLib->GetWaterItem(init->m_dwWaterLibID) : nullptr;
    if (!m_pWaterAttrib)
    {
        OutputError(kErrorCode, kGameWaterSource, __LINE__,
                    "CGameWater::Build()：水库中找不到水的属性(pInit->m_dwWaterLibID = %d)",
                    static_cast<int>(init->m_dwWaterLibID));
        return E_FAIL;
    }
    const HRESULT hr = BuildTextures();
    if (FAILED(hr))
    {
        OutputError(kErrorCode, kGameWaterSource, __LINE__,
                    "CGameWater::Build()：创建水需要的纹理时失败(pInit->m_dwWaterLibID = %d)",
                    static_cast<int>(init->m_dwWaterLibID));
        return hr;
    }
    m_bBuilt = 1;
    auto* scenes = dynamic_cast<CClientSceneMng*>(CSceneMng::m_pSceneMng);
    if (scenes && scenes->GetWaterCubeEnv())
    {
        m_pShaderWater = new (std::nothrow) Vantor::CShaderWater();
        if (m_pShaderWater &&
            FAILED(m_pShaderWater->Init(Vantor_GetDevice(), scenes->GetWaterCubeEnv(), scenes->GetShaderWaterTex())))
        {
            delete m_pShaderWater;
            m_pShaderWater = nullptr;
        }
    }
    return hr;
}

HRESULT CGameWater::BuildTextures()
{
    CTextureMng* mng = WaterTextureMng();
    if (!mng) return E_FAIL;
    if (m_pWaterAttrib)
    {
        m_fFrameInterval = 1.0f / m_pWaterAttrib->GetAniFps();
        m_dwNumTextures = m_pWaterAttrib->GetNumWaterTexs();
        TEXTURE_CONFIG cfg = *mng->GetCfgTexture();
        cfg.dwMaxSize = 0;
        cfg.dwMipLevels = 5;
        if (m_dwNumTextures > 0)
        {
            auto fill = [&](CTexture**& array, bool reflection) -> HRESULT
            {
                array = new (std::nothrow) CTexture*[m_dwNumTextures]();
                if (!array) return E_OUTOFMEMORY;
                for (DWORD i = 0; i < m_dwNumTextures; ++i)
                {
                    const DWORD id = reflection ? m_pWaterAttrib->GetWaterReflectionTexID(i)
                                                : m_pWaterAttrib->GetWaterTextureByIndex(i);
                    array[i] = mng->QueryTexture(id, 1, &cfg, D3DFMT_UNKNOWN, -1, -1, 0, 4, 4, 0);
                }
                return S_OK;
            };
            HRESULT hr = fill(m_ppTextures, false);
            if (FAILED(hr)) return hr;
            if (m_pWaterAttrib->IsWaterReflection())
            {
                hr = fill(m_ppReflections, true);
                if (FAILED(hr)) return hr;
            }
        }
    }
    m_dwCurFrame = 0;
    m_fLastFrameTime = -FLT_MAX;
    return S_OK;
}

void CGameWater::Release()
{
    ReleaseWaterTextures(m_ppTextures, m_dwNumTextures);
    ReleaseWaterTextures(m_ppReflections, m_dwNumTextures);
    if (m_pShaderWater)
    {
        m_pShaderWater->Release();
        delete m_pShaderWater;
        m_pShaderWater = nullptr;
    }
    m_dwCurFrame = 0;
    m_dwNumTextures = 0;
    m_fFrameInterval = 0.0f;
    m_bBuilt = 0;
    m_fAltitude = 100.0f;
}

void CGameWater::UpdateFrame(float time)
{
    if (m_dwNumTextures == 0 || !m_ppTextures) return;
    if (time - m_fLastFrameTime > m_fFrameInterval)
    {
        ++m_dwCurFrame;
        m_fLastFrameTime = time;
        if (m_dwCurFrame >= m_dwNumTextures) m_dwCurFrame = 0;
    }
}

HRESULT CGameWater::FrameShaderWater(float time, const D3DXVECTOR3& a, const D3DXVECTOR3& b)
{
    return m_pShaderWater ? m_pShaderWater->FrameMove(time, a, b) : 0;
}

int CGameWater::GetRSState() const
{
    if (!m_pWaterAttrib) return 13;
    const bool transparent = m_pWaterAttrib->IsWaterTransparent() != 0;
    const bool reflection = m_pWaterAttrib->IsWaterReflection() != 0;
    if (transparent && reflection) return 16;
    if (reflection) return 15;
    if (transparent) return 14;
    return 13;
}

IDirect3DBaseTexture8* CGameWater::GetCurrentD3DTexture() const
{
    return D3DTextureOf(m_ppTextures, m_dwNumTextures, m_dwCurFrame);
}

IDirect3DBaseTexture8* CGameWater::GetCurrentReflectionD3DTexture() const
{
    return D3DTextureOf(m_ppReflections, m_dwNumTextures, m_dwCurFrame);
}
