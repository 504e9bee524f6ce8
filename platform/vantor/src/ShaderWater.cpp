#include "vantor/ShaderWater.h"

#include <cmath>

#include "vantor/CubeEnv.h"
#include "vantor/ShaderWaterTex.h"

namespace Vantor
{
CShaderWater::~CShaderWater()
{
    Release();
}

void CShaderWater::Release()
{
    if (m_bBegun) EndRender();
    m_pDevice = nullptr;
    m_pCubeEnv = nullptr;
    m_pTexture = nullptr;
    m_fTime = 0.0f;
}

HRESULT CShaderWater::Init(IDirect3DDevice8* device, CCubeEnv* cubeEnv, CShaderWater_Tex* texture)
{
    Release();
    if (!device || !cubeEnv || !cubeEnv->IsBuilt() || !texture || !texture->IsBuilt()) return E_INVALIDARG;
    m_pDevice = device;
    m_pCubeEnv = cubeEnv;
    m_pTexture = texture;
    return S_OK;
}

void CShaderWater::ScrollAt(float time, float* u, float* v)
{
    const double t = time;
    *u = static_cast<float>(t * kScrollU - std::floor(t * kScrollU));
    *v = static_cast<float>(t * kScrollV - std::floor(t * kScrollV));
}

HRESULT CShaderWater::FrameMove(float elapsed, const D3DXVECTOR3& eye, const D3DXVECTOR3& lookAt)
{
    if (!m_pDevice) return E_FAIL;
    if (std::isfinite(elapsed) && elapsed > 0.0f && elapsed <= kMaxStep)
    {
        m_fTime += elapsed;
        // One period of both scrolls is a whole number of seconds apart: keep the clock short.
        if (m_fTime > 100000.0f) m_fTime = std::fmod(m_fTime, 1000.0f);
    }
    m_vEye = eye;
    m_vLookAt = lookAt;
    // The water mirrors the view: the reflected ray climbs where the view falls.
    const D3DXVECTOR3 reflected(lookAt.x - eye.x, eye.y - lookAt.y, lookAt.z - eye.z);
    m_nReflectionFace = CCubeEnv::FaceOfDirection(reflected);
    return m_pCubeEnv->UpdateNextFace();
}

HRESULT CShaderWater::Invalidate()
{
    return S_OK;
}

HRESULT CShaderWater::Restore()
{
    return S_OK;
}

void CShaderWater::SetRS(D3DRENDERSTATETYPE state, DWORD value)
{
    DWORD old = 0;
    m_pDevice->GetRenderState(state, &old);
    if (old == value) return;
    m_SavedRS.push_back({state, old});
    m_pDevice->SetRenderState(state, value);
}

void CShaderWater::SetTSS(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value)
{
    DWORD old = 0;
    m_pDevice->GetTextureStageState(stage, type, &old);
    if (old == value) return;
    m_SavedTSS.push_back({stage, type, old});
    m_pDevice->SetTextureStageState(stage, type, value);
}

void CShaderWater::SetStageTexture(DWORD stage, IDirect3DBaseTexture8* texture)
{
    IDirect3DBaseTexture8* old = nullptr;
    m_pDevice->GetTexture(stage, &old);
    m_pSavedTextures[stage] = old;  // the reference GetTexture added is kept until EndRender
    m_bSavedTexture[stage] = 1;
    m_pDevice->SetTexture(stage, texture);
}

HRESULT CShaderWater::BeginRender()
{
    if (!m_pDevice) return E_FAIL;
    if (m_bBegun) return S_FALSE;
    m_bBegun = 1;
    SetRS(D3DRS_ALPHABLENDENABLE, TRUE);
    SetRS(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    SetRS(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    SetRS(D3DRS_ALPHATESTENABLE, FALSE);
    SetRS(D3DRS_ZWRITEENABLE, FALSE);
    SetRS(D3DRS_TEXTUREFACTOR, kReflectionAlpha << 24 | 0x00FFFFFFu);

    SetStageTexture(0, m_pTexture->GetTexture());
    SetTSS(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    SetTSS(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    SetTSS(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    SetTSS(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    SetTSS(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
    SetTSS(0, D3DTSS_TEXCOORDINDEX, 1);
    SetTSS(0, D3DTSS_ADDRESSU, D3DTADDRESS_WRAP);
    SetTSS(0, D3DTSS_ADDRESSV, D3DTADDRESS_WRAP);
    SetTSS(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
    m_pDevice->GetTransform(D3DTS_TEXTURE0, &m_SavedTexTransform);
    D3DXMATRIX scroll;
    D3DXMatrixIdentity(&scroll);
    ScrollAt(m_fTime, &scroll._31, &scroll._32);
    m_pDevice->SetTransform(D3DTS_TEXTURE0, &scroll);

    SetStageTexture(1, m_pCubeEnv->GetFaceTexture(m_nReflectionFace));
    SetTSS(1, D3DTSS_COLOROP, D3DTOP_BLENDFACTORALPHA);
    SetTSS(1, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    SetTSS(1, D3DTSS_COLORARG2, D3DTA_CURRENT);
    SetTSS(1, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    SetTSS(1, D3DTSS_ALPHAARG1, D3DTA_CURRENT);
    SetTSS(1, D3DTSS_TEXCOORDINDEX, 0);
    SetTSS(1, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
    SetTSS(1, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP);
    SetTSS(2, D3DTSS_COLOROP, D3DTOP_DISABLE);
    SetTSS(2, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    return S_OK;
}

HRESULT CShaderWater::EndRender()
{
    if (!m_bBegun) return S_FALSE;
    m_bBegun = 0;
    if (!m_pDevice) return S_FALSE;
    for (auto it = m_SavedTSS.rbegin(); it != m_SavedTSS.rend(); ++it)
        m_pDevice->SetTextureStageState(it->stage, it->type, it->value);
    for (auto it = m_SavedRS.rbegin(); it != m_SavedRS.rend(); ++it) m_pDevice->SetRenderState(it->state, it->value);
    m_SavedTSS.clear();
    m_SavedRS.clear();
    m_pDevice->SetTransform(D3DTS_TEXTURE0, &m_SavedTexTransform);
    for (DWORD stage = 0; stage < 2; ++stage)
    {
        if (!m_bSavedTexture[stage]) continue;
        m_pDevice->SetTexture(stage, m_pSavedTextures[stage]);
        if (m_pSavedTextures[stage]) m_pSavedTextures[stage]->Release();
        m_pSavedTextures[stage] = nullptr;
        m_bSavedTexture[stage] = 0;
    }
    return S_OK;
}
}  // namespace Vantor
