#include "system/env/ObjShadow.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "system/actor/Attack.h"
#include "system/actor/AttackPlayer.h"
#include "system/camera/GameEye.h"
#include "system/config/SystemConfig.h"
#include "system/core/MathFunctions.h"
#include "system/core/SysGlobals.h"
#include "system/env/RSMng.h"
#include "system/env/ShadowBrush.h"
#include "system/scene/ClientScene.h"
#include "system/scene/map/GameMap.h"
#include "system/sceneobj/SceneObj.h"
#include "vantor/MeshAniData.h"
#include "vantor/MeshAniMng.h"
#include "vantor/SkeletonAni.h"
#include "vantor/Texture.h"
#include "vantor/Vantor.h"

namespace
{
bool ShadowTypeIn(int type, int lo, int hi)
{
    return type >= lo && type <= hi;
}

bool IsShadowCaster(int t)
{
    return ShadowTypeIn(t, 200, 299) || ShadowTypeIn(t, 1100, 1400) || t == 2005 || t == 2006 || t == 2101 || t == 2102;
}

// The object's box, null when it has none.
const SBoundBox* ShadowBox(const CSceneObj* obj)
{
    const SBoundBox* box = obj->GetBoundBox();
    return box && !box->IsEmpty() ? box : nullptr;
}

// The main mesh's own box, null when there is none.
const SBoundBox* MainMeshBox(CSceneObj* obj)
{
    CMeshAniData* mesh = obj->GetMeshAniData(0, static_cast<ENUM_UNIT_MESHTYPE>(0), 1);
    if (!mesh) return nullptr;
    const SBoundBox* box = mesh->GetBoundBox(0);
    return box && !box->IsEmpty() ? box : nullptr;
}

CMeshAniData* QueryBlobMesh()
{
    return g_SysGobals.pSceneMeshMng ? g_SysGobals.pSceneMeshMng->QueryMesh(CObjShadow::kBlobMeshID, 1, nullptr)
                                     : nullptr;
}

void ReleaseBlobMesh(CMeshAniData*& mesh)
{
    if (mesh && g_SysGobals.pSceneMeshMng) g_SysGobals.pSceneMeshMng->ReleaseMesh(CObjShadow::kBlobMeshID, 1);
    mesh = nullptr;
}

// The sun slope of the object's scene; 0 without a client scene.
float SceneSlope(const CSceneObj* obj)
{
    const auto* scene = dynamic_cast<const CClientScene*>(obj->GetScene());
    return scene ? scene->GetSunLightDirCtanAngle() : 0.0f;
}

// world := scale × root, a flying object's blob laid 0.4 above the ground under it.
void PlaceBlob(CSceneObj* obj, const D3DXMATRIX& scale, D3DXMATRIX& world, bool air)
{
    D3DXMATRIX root = *obj->GetRootMatrix();
    if (air && obj->IsAirObj() && obj->GetGameMap())
        root._42 = obj->GetGameMap()->GetAltitude(root._41, root._43, 7) + CObjShadow::kAirBlobLift;
    D3DXMatrixMultiply(&world, &scale, &root);
    (void)air;
}

bool DeviceReady()
{
    IDirect3DDevice8* device = Vantor_GetDevice();
    return device && device->TestCooperativeLevel() == D3D_OK;
}
}  // namespace

int CObjShadow::ShadowLevel()
{
    return g_CfgMirvane.m_Graphic.r_ShadowLevel;
}

CObjShadow* CObjShadow::CreateObjShadow(IDirect3DDevice8* device, CSceneObj* obj, CTerrShadowReceiver*)
{
    const int level = ShadowLevel();
    if (level == 0 || !obj) return nullptr;
    const int type = obj->GetObjType();
    if (!IsShadowCaster(type)) return nullptr;
    if (ShadowTypeIn(type, 1100, 1399) && level == 2)
    {
        auto* shadow = new (std::nothrow) CObjSkeletonShadow;
        if (shadow && FAILED(shadow->Create(device, obj)))
        {
            delete shadow;
            return nullptr;
        }
        return shadow;
    }
    if (type == 2102 || level == 1)
    {
        auto* shadow = new (std::nothrow) CObjShadowStatic;
        if (shadow && FAILED(shadow->Create(device, obj)))
        {
            delete shadow;
            return nullptr;
        }
        return shadow;
    }
    if (level != 2) return nullptr;
    auto* shadow = new (std::nothrow) CObjShadowDynamic;
    if (shadow && FAILED(shadow->Create(device, obj)))
    {
        delete shadow;
        return nullptr;
    }
    return shadow;
}

// --- static blob

CObjShadowStatic::CObjShadowStatic()
{
    D3DXMatrixIdentity(&m_matWorld);
    D3DXMatrixIdentity(&m_matScale);
}

CObjShadowStatic::~CObjShadowStatic()
{
    ReleaseBlobMesh(m_pMesh);
}

HRESULT CObjShadowStatic::Create(IDirect3DDevice8*, CSceneObj* obj)
{
    m_pObj = obj;
    ReleaseBlobMesh(m_pMesh);
    m_pMesh = QueryBlobMesh();
    if (const SBoundBox* box = obj ? MainMeshBox(obj) : nullptr)
    {
        const D3DXVECTOR3 e = box->vMax - box->vMin;
        D3DXMatrixScaling(&m_matScale, e.x, e.y, e.z);
    }
    return S_OK;
}

// Blobs are placed at every level, level 1 included: nothing else would move them.
HRESULT CObjShadowStatic::UpdateShadow(IDirect3DDevice8*)
{
    if (!m_pObj || m_pObj->IsInDeadLogic()) return S_OK;
    PlaceBlob(m_pObj, m_matScale, m_matWorld, true);
    return S_OK;
}

HRESULT CObjShadowStatic::RenderShadow(IDirect3DDevice8*)
{
    if (!m_pObj || m_pObj->IsInDeadLogic() || !m_pMesh) return S_OK;
    return m_pMesh->Render(0, &m_matWorld);
}

HRESULT CObjShadowStatic::Restore()
{
    if (m_pObj) m_pObj->SetNeedUpdateShadow(1);
    return S_OK;
}

// --- projected kinds

CObjShadowProjected::CObjShadowProjected()
{
    D3DXMatrixIdentity(&m_matBlobWorld);
    D3DXMatrixIdentity(&m_matBlobScale);
    D3DXMatrixIdentity(&m_matProj);
    D3DXMatrixIdentity(&m_matView);
    D3DXMatrixIdentity(&m_matShadow);
}

CObjShadowProjected::~CObjShadowProjected()
{
    ReleaseBlobMesh(m_pMesh);
    DeleteTarget();
}

bool CObjShadowProjected::BuildTarget(IDirect3DDevice8* device)
{
    DeleteTarget();
    m_pRenderTarget = new (std::nothrow) CTexture;
    if (!m_pRenderTarget) return false;
    if (FAILED(m_pRenderTarget->Build(device, kTargetSize, kTargetSize, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8,
                                      D3DPOOL_DEFAULT, 0xFFFFFFFFu, 1)))
    {
        DeleteTarget();
        return false;
    }
    m_nRTWidth = kTargetSize;
    m_nRTHeight = kTargetSize;
    return true;
}

void CObjShadowProjected::DeleteTarget()
{
    if (m_pRenderTarget) m_pRenderTarget->Release();
    delete m_pRenderTarget;
    m_pRenderTarget = nullptr;
}

float CObjShadowProjected::QueryBlob()
{
    ReleaseBlobMesh(m_pMesh);
    m_pMesh = QueryBlobMesh();
    const SBoundBox* box = MainMeshBox(m_pObj);
    if (!box) return -1.0f;
    const D3DXVECTOR3 e = box->vMax - box->vMin;
    if (e.y >= kMinTargetHeight || dynamic_cast<CObjSkeletonShadow*>(this))
        D3DXMatrixScaling(&m_matBlobScale, e.x, e.y, e.z);
    return e.y;
}

HRESULT CObjShadowProjected::Restore()
{
    if (m_pObj) m_pObj->SetNeedUpdateShadow(1);
    if (!m_pRenderTarget) return S_OK;
    const HRESULT hr = m_pRenderTarget->Restore();
    return FAILED(hr) ? hr : S_OK;
}

HRESULT CObjShadowProjected::Invalidate()
{
    if (!m_pRenderTarget) return S_OK;
    const HRESULT hr = m_pRenderTarget->Invalidate();
    return FAILED(hr) ? hr : S_OK;
}

D3DXMATRIX CObjShadowProjected::PlanarShadow(const D3DXVECTOR4& l, const D3DXPLANE& plane)
{
    D3DXPLANE p;
    D3DXPlaneNormalize(&p, &plane);
    const float dot = p.a * l.x + p.b * l.y + p.c * l.z + p.d * l.w;
    const float pv[4] = {p.a, p.b, p.c, p.d};
    const float lv[4] = {l.x, l.y, l.z, l.w};
    D3DXMATRIX m;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) m.m[r][c] = (r == c ? dot : 0.0f) - lv[c] * pv[r];
    return m;
}

D3DXMATRIX CObjShadowProjected::CalcTextureMatrix(const D3DXMATRIX& cameraToWorld) const
{
    D3DXMATRIX bias;
    D3DXMatrixIdentity(&bias);
    bias._11 = 0.5f;
    bias._22 = -0.5f;
    bias._33 = 0.0f;
    bias._41 = 0.5f;
    bias._42 = 0.5f;
    D3DXMATRIX m, t;
    D3DXMatrixMultiply(&m, &cameraToWorld, &m_matView);
    D3DXMatrixMultiply(&t, &m, &m_matProj);
    D3DXMatrixMultiply(&m, &t, &bias);
    return m;
}

void CObjShadowProjected::ClampRect(int& left, int& top, int& width, int& height)
{
    if (left < 0) left = 0;
    if (top < 0) top = 0;
    if (width < 1) width = 1;
    if (height < 1) height = 1;
}

bool CObjShadowProjected::BeginTarget(IDirect3DDevice8* device, IDirect3DSurface8** surface, HRESULT& hr, bool strict)
{
    *surface = nullptr;
    IDirect3DTexture8* tex = m_pRenderTarget->GetD3DTexture();
    hr = tex ? tex->GetSurfaceLevel(0, surface) : E_FAIL;
    if (strict && (FAILED(hr) || !*surface)) return false;
    if (!*surface) return false;
    device->SetRenderTarget(*surface, nullptr);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, kClearColour, 1.0f, 0);
    BuildOrthoMatrixLH(&m_matProj, m_fShadowWidth, m_fShadowHeight, 0.0f, 1.0e10f);
    device->SetTransform(D3DTS_PROJECTION, &m_matProj);
    return true;
}

HRESULT CObjShadowProjected::RenderBlob(IDirect3DDevice8* device)
{
    struct SState
    {
        bool stage;
        DWORD type;
        DWORD wanted;
        DWORD old;
    };
    SState states[] = {
        {true, D3DTSS_TEXCOORDINDEX, 0, 0},
        {true, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE, 0},
        {false, D3DRS_SRCBLEND, D3DBLEND_SRCALPHA, 0},
        {false, D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA, 0},
        {false, D3DRS_TEXTUREFACTOR, kBlobColour, 0},
        {true, D3DTSS_COLOROP, D3DTOP_SELECTARG1, 0},
        {true, D3DTSS_COLORARG1, D3DTA_TFACTOR, 0},
        {true, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1, 0},
        {true, D3DTSS_ALPHAARG1, D3DTA_TEXTURE, 0},
    };
    auto get = [&](SState& s)
    {
        if (s.stage)
            device->GetTextureStageState(0, static_cast<D3DTEXTURESTAGESTATETYPE>(s.type), &s.old);
        else
            device->GetRenderState(static_cast<D3DRENDERSTATETYPE>(s.type), &s.old);
    };
    auto set = [&](const SState& s, DWORD v)
    {
        if (s.stage)
            device->SetTextureStageState(0, static_cast<D3DTEXTURESTAGESTATETYPE>(s.type), v);
        else
            device->SetRenderState(static_cast<D3DRENDERSTATETYPE>(s.type), v);
    };
    for (SState& s : states)
    {
        get(s);
        if (s.old != s.wanted) set(s, s.wanted);
    }
    const HRESULT hr = m_pMesh->Render(0, &m_matBlobWorld);
    for (const SState& s : states)
        if (s.old != s.wanted) set(s, s.old);
    return hr;
}

HRESULT CObjShadowProjected::RenderProjected(IDirect3DDevice8* device)
{
    if (!m_pRenderTarget || !m_pRenderTarget->GetD3DTexture()) return S_OK;
    CGameEye* eye = CGameEye::GetEye();
    D3DXMATRIX camToWorld;
    if (eye)
        camToWorld = eye->GetCameraToWorldMatrix();
    else
        D3DXMatrixIdentity(&camToWorld);
    const D3DXMATRIX tex = CalcTextureMatrix(camToWorld);
    device->SetTransform(D3DTS_TEXTURE0, &tex);
    device->SetTexture(0, m_pRenderTarget->GetD3DTexture());
    CShadowBrush* brush = CShadowBrush::GetShadowBrush();
    if (!brush) return S_OK;
    HRESULT hr = brush->PlaceToMap(m_pObj->GetGameMap(), m_nLeft, m_nTop, m_nWidth, m_nHeight);
    if (FAILED(hr)) return hr;
    hr = brush->Render(device);
    if (SUCCEEDED(hr)) device->SetTexture(0, nullptr);
    return hr;
}

// --- rigid objects

HRESULT CObjShadowDynamic::Create(IDirect3DDevice8* device, CSceneObj* obj)
{
    m_pObj = obj;
    if (!obj) return S_OK;
    if (ShadowTypeIn(obj->GetObjType(), 1100, 1999))
    {
        const float h = QueryBlob();
        if (h >= 0.0f && h < kMinTargetHeight) return S_OK;
    }
    if (!BuildTarget(device)) return S_OK;
    if (FAILED(m_pRenderTarget->Restore())) DeleteTarget();
    obj->SetNeedUpdateShadow(1);
    return S_OK;
}

HRESULT CObjShadowDynamic::CalcShadowSize(float& width, float& height, float k)
{
    const SBoundBox* box = ShadowBox(m_pObj);
    if (!box) return E_FAIL;
    const D3DXVECTOR3 e = box->vMax - box->vMin;
    width = e.x;
    height = e.y * k + e.z;
    if (!(width > kMinSize) || !(height > kMinSize)) return E_FAIL;
    width = std::min(width, kMaxSize);
    height = std::min(height, kMaxSize);
    return S_OK;
}

HRESULT CObjShadowDynamic::LayShadow()
{
    const SBoundBox* box = ShadowBox(m_pObj);
    if (!box) return E_FAIL;
    m_nLeft = static_cast<int>(std::floor(box->vMin.x));
    m_nTop = static_cast<int>(std::floor(box->vMin.z));
    m_nWidth = static_cast<int>(std::floor(box->vMin.x + m_fShadowWidth)) + 1 - m_nLeft;
    m_nHeight = static_cast<int>(std::floor(box->vMin.z + m_fShadowHeight)) + 1 - m_nTop;
    ClampRect(m_nLeft, m_nTop, m_nWidth, m_nHeight);
    return S_OK;
}

HRESULT CObjShadowDynamic::UpdateShadow(IDirect3DDevice8* device)
{
    if (!m_pObj || m_pObj->IsInDeadLogic()) return S_OK;
    // Blobs follow their objects at every level.
    if (m_pMesh) PlaceBlob(m_pObj, m_matBlobScale, m_matBlobWorld, true);
    if (ShadowLevel() == 1 || !m_pObj->IsNeedUpdateShadow()) return S_OK;
    if (!m_pRenderTarget || !device) return S_OK;
    const float k = SceneSlope(m_pObj);
    float w = 0.0f, h = 0.0f;
    if (FAILED(CalcShadowSize(w, h, k)))
    {
        m_pObj->SetNeedUpdateShadow(0);
        return S_OK;
    }
    const SBoundBox* box = ShadowBox(m_pObj);
    m_vCenter = D3DXVECTOR3(box->vMin.x + w / 2.0f, box->vMin.y, box->vMin.z + h / 2.0f);
    m_fShadowWidth = w * static_cast<float>(kTargetSize) / static_cast<float>(kTargetSize - 2);
    m_fShadowHeight = h * static_cast<float>(kTargetSize) / static_cast<float>(kTargetSize - 2);
    IDirect3DSurface8* surface = nullptr;
    HRESULT hr = S_OK;
    if (BeginTarget(device, &surface, hr, false))
    {
        const D3DXVECTOR4 light(0.0f, 1.0f, -k, 0.0f);
        const D3DXPLANE ground(0.0f, 1.0f, 0.0f, -m_vCenter.y);
        m_matShadow = PlanarShadow(light, ground);
        const D3DXVECTOR3 eyePos(m_vCenter.x, box->vMax.y + kEyeLift, m_vCenter.z);
        const D3DXVECTOR3 at(eyePos.x, eyePos.y - 1.0f, eyePos.z);
        // The sun straight overhead leaves (0, 0, k) null: look with +z up then.
        const D3DXVECTOR3 up(0.0f, 0.0f, k != 0.0f ? k : 1.0f);
        D3DXMatrixLookAtLH(&m_matView, &eyePos, &at, &up);
        device->SetTransform(D3DTS_VIEW, &m_matView);
        device->SetTexture(0, nullptr);
        m_pObj->RenderRough(&m_matShadow, 0);
        surface->Release();
    }
    LayShadow();
    m_pObj->SetNeedUpdateShadow(0);
    return S_OK;
}

HRESULT CObjShadowDynamic::RenderShadow(IDirect3DDevice8* device)
{
    if (!m_pObj || m_pObj->IsInDeadLogic()) return S_OK;
    if ((!m_pRenderTarget || ShadowLevel() == 1) && m_pMesh) return RenderBlob(device);
    return RenderProjected(device);
}

// --- skeleton actors

HRESULT CObjSkeletonShadow::Create(IDirect3DDevice8* device, CSceneObj* obj)
{
    m_nHeightCheck = 0;
    m_pObj = obj;
    if (!obj) return S_OK;
    QueryBlob();
    if (!BuildTarget(device)) return S_OK;
    if (DeviceReady())
    {
        if (FAILED(m_pRenderTarget->Restore()))
            DeleteTarget();
        else
            obj->SetNeedUpdateShadow(1);
    }
    return S_OK;
}

HRESULT CObjSkeletonShadow::Restore()
{
    if (m_pObj) m_pObj->SetNeedUpdateShadow(1);
    if (!m_pRenderTarget || !DeviceReady()) return S_OK;
    const HRESULT hr = m_pRenderTarget->Restore();
    return FAILED(hr) ? hr : S_OK;
}

HRESULT CObjSkeletonShadow::CalcShadowSize(float& width, float& height, float k)
{
    const SBoundBox* box = ShadowBox(m_pObj);
    if (!box) return E_FAIL;
    const D3DXVECTOR3 p = *m_pObj->GetPos();
    height = kSkeletonFactor * std::max((box->vMax.y - box->vMin.y) * k + box->vMax.z - p.z, p.z - box->vMin.z);
    width = kSkeletonFactor * std::max(box->vMax.x - p.x, p.x - box->vMin.x);
    if (!(width > kMinSize) || !(height > kMinSize)) return E_FAIL;
    width = std::min(width, kMaxSize);
    height = std::min(height, kMaxSize);
    return S_OK;
}

HRESULT CObjSkeletonShadow::LayShadow()
{
    const D3DXVECTOR3 p = *m_pObj->GetPos();
    m_nLeft = static_cast<int>(std::floor(p.x - m_fShadowWidth / 2.0f));
    m_nTop = static_cast<int>(std::floor(p.z - m_fShadowHeight / 2.0f));
    m_nWidth = static_cast<int>(std::floor(p.x + m_fShadowWidth / 2.0f)) + 1 - m_nLeft;
    m_nHeight = static_cast<int>(std::floor(p.z + m_fShadowHeight / 2.0f)) + 1 - m_nTop;
    ClampRect(m_nLeft, m_nTop, m_nWidth, m_nHeight);
    return S_OK;
}

HRESULT CObjSkeletonShadow::UpdateShadow(IDirect3DDevice8* device)
{
    if (!m_pObj || m_pObj->IsInDeadLogic()) return S_OK;
    if (m_pMesh) PlaceBlob(m_pObj, m_matBlobScale, m_matBlobWorld, false);
    if (ShadowLevel() == 1 || !m_pObj->IsNeedUpdateShadow()) return S_OK;
    if (!m_pRenderTarget || !device || device->TestCooperativeLevel() != D3D_OK) return S_OK;
    Vantor::CSkeletonAni* ani = m_pObj->GetSkeletonAni();
    if (!ani) return 1;
    const float k = SceneSlope(m_pObj);
    float w = 0.0f, h = 0.0f;
    if (FAILED(CalcShadowSize(w, h, k)))
    {
        m_pObj->SetNeedUpdateShadow(0);
        return S_OK;
    }
    const SBoundBox* box = ShadowBox(m_pObj);
    if (m_nHeightCheck == 0)
    {
        if (box->vMax.y - box->vMin.y < kMinTargetHeight)
        {
            DeleteTarget();
            m_nHeightCheck = 2;
            return S_OK;
        }
        m_nHeightCheck = 1;
    }
    m_vCenter = *m_pObj->GetPos();
    m_fShadowWidth = w * static_cast<float>(kTargetSize) / static_cast<float>(kTargetSize - 2);
    m_fShadowHeight = h * static_cast<float>(kTargetSize) / static_cast<float>(kTargetSize - 2);
    IDirect3DSurface8* surface = nullptr;
    HRESULT hr = S_OK;
    if (!BeginTarget(device, &surface, hr, true))
    {
        m_pObj->SetNeedUpdateShadow(0);
        return hr;
    }
    const D3DXVECTOR4 light(0.0f, 1.0f, -k, 0.0f);
    const D3DXPLANE ground(0.0f, 1.0f, 0.0f, -m_vCenter.y);
    m_matShadow = PlanarShadow(light, ground);
    const D3DXVECTOR3 eyePos(m_vCenter.x, box->vMax.y + kEyeLift, m_vCenter.z);
    const D3DXVECTOR3 at(eyePos.x, eyePos.y - 1.0f, eyePos.z);
    const D3DXVECTOR3 up(0.0f, 0.0f, k != 0.0f ? k : 1.0f);
    D3DXMatrixLookAtLH(&m_matView, &eyePos, &at, &up);
    device->SetTransform(D3DTS_VIEW, &m_matView);
    device->SetTexture(0, nullptr);

    D3DXMATRIX m = *m_pObj->GetRootMatrix();
    D3DXMATRIX t;
    if (CAttackPlayer* player = m_pObj->GetAttackPlayer())
    {
        if (const SAttack* attack = player->GetAttack())
        {
            D3DXMATRIX rot;
            D3DXMatrixRotationY(&rot, attack->GetOrgRotateAngle());
            D3DXMatrixMultiply(&t, &rot, &m);
            m = t;
        }
        if (const D3DXMATRIX* place = player->GetSingPlace(18, 0))
        {
            D3DXMatrixMultiply(&t, place, &m);
            m = t;
        }
    }
    D3DXMatrixMultiply(&t, &m, &m_matShadow);
    m = t;
    device->SetPixelShader(0);
    if (m_pObj->GetObjType() == 1150)
        if (CAttackPlayer* ride = m_pObj->GetRideAttackPlayer())
            if (Vantor::CSkeletonAni* rideAni = ride->GetSkeletonAni())
            {
                rideAni->SetWorldMatrix(m);
                rideAni->Render(device);
            }
    ani->SetWorldMatrix(m);
    ani->Render(device);
    CRSMng* rs = CRSMng::GetRSMng();
    if (rs && !(rs->GetD3DCaps()->TextureAddressCaps & D3DPTADDRESSCAPS_BORDER))
    {
        const LONG n = kTargetSize;
        const D3DRECT edges[4] = {{0, 0, n, 1}, {0, n - 1, n, n}, {n - 1, 0, n, n}, {0, 0, 1, n}};
        device->Clear(4, edges, D3DCLEAR_TARGET, kClearColour, 1.0f, 0);
    }
    surface->Release();
    LayShadow();
    m_pObj->SetNeedUpdateShadow(0);
    return S_OK;
}

HRESULT CObjSkeletonShadow::RenderShadow(IDirect3DDevice8* device)
{
    if (!m_pObj || m_pObj->IsInDeadLogic() || m_nHeightCheck == 2)
    {
        if (m_pObj && !m_pObj->IsInDeadLogic() && m_nHeightCheck == 2 && m_pMesh) return RenderBlob(device);
        return S_OK;
    }
    const bool built = m_pRenderTarget && m_pRenderTarget->GetD3DTexture();
    if ((!m_pRenderTarget || ShadowLevel() == 1 || !built) && m_pMesh) return RenderBlob(device);
    return RenderProjected(device);
}
