#include "system/env/UnitRoundLight.h"

#include "system/camera/GameEye.h"
#include "system/command/CRIDTable.h"
#include "system/core/SysGlobals.h"
#include "system/sceneobj/SceneObj.h"
#include "vantor/Texture.h"
#include "vantor/TextureMng.h"

IDirect3DTexture8* CUnitRoundLight::GetTexture() const
{
    const CTextureMng* mng = g_SysGobals.pTerrainTexMng;
    const CTexture* texture = mng ? mng->GetTexture(m_dwTextureID) : nullptr;
    return texture ? texture->GetD3DTexture() : nullptr;
}

void CUnitRoundLight::GetMatrix(D3DXMATRIX* out) const
{
    if (!out) return;
    D3DXMATRIX camToWorld;
    D3DXMatrixIdentity(&camToWorld);
    if (const CGameEye* eye = CGameEye::s_pGameEye) camToWorld = eye->GetCameraToWorldMatrix();
    D3DXMatrixMultiply(out, &camToWorld, &m_matTexture);
}

void CUnitRoundLight::UpdateLight(DWORD crid)
{
    if (crid == kNoUnit) return;
    const auto* obj = dynamic_cast<const CSceneObj*>(g_CRTable.GetCmdReceiver(crid));
    if (!obj) return;
    m_vPos = *obj->GetPos();
    D3DXMatrixOrthoLH(&m_matProj, m_fSize, m_fSize, 0.0f, 1.0e10f);
    const D3DXVECTOR3 eye(m_vPos.x - m_fSize / 4.0f, kEyeHeight, m_vPos.z - m_fSize / 4.0f);
    const D3DXVECTOR3 at(eye.x, eye.y - 1.0f, eye.z);
    const D3DXVECTOR3 up(0.0f, 0.0f, 1.0f);
    D3DXMatrixLookAtLH(&m_matView, &eye, &at, &up);
    D3DXMatrixMultiply(&m_matTexture, &m_matView, &m_matProj);
}
