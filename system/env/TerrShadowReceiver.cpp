#include "system/env/TerrShadowReceiver.h"

#include <cmath>

#include "system/camera/GameEye.h"
#include "system/config/SystemConfig.h"
#include "system/core/MathFunctions.h"
#include "system/scene/ClientScene.h"
#include "system/scene/map/GameMap.h"
#include "vantor/Texture.h"

namespace
{
constexpr float kTerrShadowEyeHeight = 200.0f;
constexpr float kTerrShadowFar = 1.0e10f;
constexpr float kTerrDetailSize = 4.0f;

// Clip x, y in −1..1 to u = 0.5 x + 0.5, v = −0.5 y + 0.5; z to 0.
D3DXMATRIX TerrTextureBias()
{
    D3DXMATRIX b;
    D3DXMatrixIdentity(&b);
    b._11 = 0.5f;
    b._22 = -0.5f;
    b._33 = 0.0f;
    b._41 = 0.5f;
    b._42 = 0.5f;
    return b;
}

// Looking straight down from `height` above (x, y, z), up along +z.
void TerrLookDown(D3DXMATRIX* out, float x, float y, float z)
{
    const D3DXVECTOR3 eye(x, y + kTerrShadowEyeHeight, z);
    const D3DXVECTOR3 at(eye.x, eye.y - 1.0f, eye.z);
    const D3DXVECTOR3 up(0.0f, 0.0f, 1.0f);
    D3DXMatrixLookAtLH(out, &eye, &at, &up);
}

D3DXMATRIX TerrCameraMatrix()
{
    if (const CGameEye* eye = CGameEye::s_pGameEye) return eye->GetCameraToWorldMatrix();
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    return identity;
}
}  // namespace

CTerrShadowReceiver::CTerrShadowReceiver()
{
    for (D3DXMATRIX* m : {&m_matProj, &m_matLightView, &m_matTexture, &m_matFinal, &m_matDetailProj, &m_matDetailView,
                          &m_matDetailTexture, &m_matDetailFinal})
        D3DXMatrixIdentity(m);
}

CTerrShadowReceiver::~CTerrShadowReceiver()
{
    delete m_pShadowTex;
}

HRESULT CTerrShadowReceiver::Create(IDirect3DDevice8* device, CClientScene* scene)
{
    m_pDevice = device;
    m_pScene = scene;
    CGameMap* map = scene ? scene->GetMap() : nullptr;
    const VANTORRECT2 rect = map ? static_cast<const VANTORRECT2&>(*map) : VANTORRECT2{};
    m_vMapCenter.x = (rect.right + rect.left) * 0.5f;
    m_vMapCenter.z = (rect.bottom + rect.top) * 0.5f;
    m_vMapCenter.y = map ? map->GetAltitude(m_vMapCenter.x, m_vMapCenter.z, 0) : 0.0f;

    const D3DXMATRIX bias = TerrTextureBias();
    BuildOrthoMatrixLH(&m_matProj, rect.right - rect.left, rect.top - rect.bottom, 0.0f, kTerrShadowFar);
    TerrLookDown(&m_matLightView, m_vMapCenter.x, m_vMapCenter.y, m_vMapCenter.z);
    D3DXMatrixMultiply(&m_matTexture, &m_matLightView, &m_matProj);
    D3DXMatrixMultiply(&m_matTexture, &m_matTexture, &bias);

    BuildOrthoMatrixLH(&m_matDetailProj, kTerrDetailSize, kTerrDetailSize, 0.0f, kTerrShadowFar);
    TerrLookDown(&m_matDetailView, kTerrDetailSize * 0.5f, 0.0f, kTerrDetailSize * 0.5f);
    D3DXMatrixMultiply(&m_matDetailTexture, &m_matDetailView, &m_matDetailProj);
    D3DXMatrixMultiply(&m_matDetailTexture, &m_matDetailTexture, &bias);
    return S_OK;
}

void CTerrShadowReceiver::CalcFinalMatrix(const VANTORPOINT2* origin)
{
    D3DXMATRIX camera = TerrCameraMatrix();
    if (origin)
    {
        camera._41 -= origin->x;
        camera._43 -= origin->z;
    }
    D3DXMatrixMultiply(&m_matFinal, &camera, &m_matTexture);
    if (g_CfgMirvane.m_Graphic.r_TerrainDetail) D3DXMatrixMultiply(&m_matDetailFinal, &camera, &m_matDetailTexture);
}

void CTerrShadowReceiver::GetTexMatrix(D3DXMATRIX* out) const
{
    if (!out) return;
    const D3DXMATRIX camera = TerrCameraMatrix();
    D3DXMatrixMultiply(out, &camera, &m_matTexture);
}

HRESULT CTerrShadowReceiver::SetShadow(CTexture* texture, std::vector<uint8_t> bitmap, float scaleX, float scaleZ)
{
    if (!texture || bitmap.size() != uint64_t{texture->GetWidth()} * texture->GetHeight()) return E_INVALIDARG;
    if (texture != m_pShadowTex) delete m_pShadowTex;
    m_pShadowTex = texture;
    m_ShadowBitmap = std::move(bitmap);
    m_fBitmapScaleX = scaleX;
    m_fBitmapScaleZ = scaleZ;
    return S_OK;
}

int CTerrShadowReceiver::IsInShadow(float x, float z) const
{
    if (!m_pShadowTex || m_ShadowBitmap.empty()) return 0;
    const double column = std::trunc(static_cast<double>(x) * m_fBitmapScaleX);
    const double row = std::trunc(static_cast<double>(z) * m_fBitmapScaleZ);
    const double width = m_pShadowTex->GetWidth(), height = m_pShadowTex->GetHeight();
    // Compared as doubles: a far or non-finite point never reaches the integer conversion.
    if (!(column >= 0.0 && column < width && row >= 0.0 && row < height)) return 0;
    const auto w = static_cast<uint64_t>(width), h = static_cast<uint64_t>(height);
    const auto c = static_cast<uint64_t>(column), r = static_cast<uint64_t>(row);
    return m_ShadowBitmap[(h - 1 - r) * w + c] ? 1 : 0;
}

HRESULT CTerrShadowCaster::Create(IDirect3DDevice8*, CSceneObj* obj, CTerrShadowReceiver* receiver)
{
    m_pReceiver = receiver;
    m_pObj = obj;
    return S_OK;
}
