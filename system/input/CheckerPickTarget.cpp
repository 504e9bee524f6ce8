#include "system/input/CheckerPickTarget.h"

#include "system/actor/Attack.h"
#include "system/actor/AttackPlayer.h"
#include "system/env/RenderStateMng.h"
#include "system/env/TextureStageStateMng.h"
#include "system/sceneobj/SceneObj.h"
#include "vantor/SkeletonAni.h"

namespace
{
constexpr int16_t kSoldierType = 1150;
constexpr int kPickSingPlace = 18;

// Binds the scoped state guards to the pick device for the pick's length.
class PickStateDevice
{
public:
    explicit PickStateDevice(IDirect3DDevice8* device)
        : m_pRenderState(CRenderStateMng::m_pd3dDevice), m_pStageState(CTextureStageStateMng::m_pd3dDevice)
    {
        CRenderStateMng::m_pd3dDevice = device;
        CTextureStageStateMng::m_pd3dDevice = device;
    }
    ~PickStateDevice()
    {
        CRenderStateMng::m_pd3dDevice = m_pRenderState;
        CTextureStageStateMng::m_pd3dDevice = m_pStageState;
    }
    PickStateDevice(const PickStateDevice&) = delete;
    PickStateDevice& operator=(const PickStateDevice&) = delete;

private:
    IDirect3DDevice8* m_pRenderState;
    IDirect3DDevice8* m_pStageState;
};

// The saved render target and depth surface, set back and released once.
struct SavedTargets
{
    ~SavedTargets() { Restore(); }
    void Restore()
    {
        if (device && (target || depth)) device->SetRenderTarget(target, depth);
        if (target) target->Release();
        if (depth) depth->Release();
        target = depth = nullptr;
    }
    IDirect3DDevice8* device = nullptr;
    IDirect3DSurface8* target = nullptr;
    IDirect3DSurface8* depth = nullptr;
};

// The object's world matrix for the pick: its root, turned by the attack under way and
// carried by the attachment point of its attack player.
D3DXMATRIX PickWorld(const CSceneObj& obj)
{
    D3DXMATRIX world = *obj.GetRootMatrix();
    const CAttackPlayer* attack = obj.GetAttackPlayer();
    if (!attack) return world;
    if (const SAttack* current = attack->GetAttack())
    {
        D3DXMATRIX turn;
        D3DXMatrixRotationY(&turn, current->GetOrgRotateAngle());
        world = turn * world;
    }
    if (const D3DXMATRIX* place = attack->GetSingPlace(kPickSingPlace, 0)) world = *place * world;
    return world;
}

void DrawPickSkeleton(IDirect3DDevice8* device, Vantor::CSkeletonAni* ani, const D3DXMATRIX& world)
{
    ani->SetWorldMatrix(world);
    ani->Render(device);
}
}  // namespace

HRESULT SCheckerPickTarget::CreateSurfaces()
{
    if (!pDevice || dwDivisor == 0) return D3DERR_INVALIDCALL;
    ReleaseSurfaces();
    D3DVIEWPORT8 vp{};
    HRESULT hr = pDevice->GetViewport(&vp);
    if (FAILED(hr)) return hr;
    const UINT w = vp.Width / dwDivisor, h = vp.Height / dwDivisor;
    hr = pDevice->CreateRenderTarget(w, h, D3DFMT_X8R8G8B8, D3DMULTISAMPLE_NONE, TRUE, &pRenderTarget);
    if (FAILED(hr)) return hr;
    hr = pDevice->CreateDepthStencilSurface(w, h, D3DFMT_D24S8, D3DMULTISAMPLE_NONE, &pDepthStencil);
    if (FAILED(hr))
    {
        pRenderTarget->Release();
        pRenderTarget = nullptr;
    }
    return hr;
}

void SCheckerPickTarget::ReleaseSurfaces()
{
    if (pRenderTarget) pRenderTarget->Release();
    if (pDepthStencil) pDepthStencil->Release();
    pRenderTarget = pDepthStencil = nullptr;
}

int IsPickTargetSupported(IDirect3D8* d3d)
{
    if (!d3d) return 0;
    const DWORD mib = d3d->GetTotalVideoMemory() >> 20;
    if (mib < 112) return 0;
    return SUCCEEDED(d3d->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE,
                                            D3DFMT_D24X8)) &&
                   SUCCEEDED(d3d->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DUSAGE_RENDERTARGET,
                                                    D3DRTYPE_SURFACE, D3DFMT_X8R8G8B8)) &&
                   SUCCEEDED(
                       d3d->CheckDepthStencilMatch(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_D24X8))
               ? 1
               : 0;
}

CSceneObj* SCheckerPickTarget::PickByColour(int x, int y, CSceneObj* const* objs, int count)
{
    if (count <= 0 || !objs || !pDevice || !pRenderTarget || !pDepthStencil || dwDivisor == 0) return nullptr;
    // The pick tells at most 254 objects apart, so red i + 1 stays within a byte.
    if (count > kMaxPickObjs) count = kMaxPickObjs;
    SavedTargets saved;
    D3DVIEWPORT8 oldViewport{};
    if (FAILED(pDevice->GetRenderTarget(&saved.target)) || FAILED(pDevice->GetDepthStencilSurface(&saved.depth)) ||
        FAILED(pDevice->GetViewport(&oldViewport)))
        return nullptr;  // released, nothing was changed
    D3DVIEWPORT8 pickViewport = oldViewport;
    pickViewport.Width /= dwDivisor;
    pickViewport.Height /= dwDivisor;
    if (FAILED(pDevice->SetRenderTarget(pRenderTarget, pDepthStencil))) return nullptr;
    saved.device = pDevice;
    if (FAILED(pDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0xFF000000u, 1.0f, 0)))
        return nullptr;
    {
        PickStateDevice bind(pDevice);
        CRenderStateMng fog(D3DRS_FOGENABLE, FALSE);
        CRenderStateMng zEnable(D3DRS_ZENABLE, TRUE);
        CRenderStateMng zWrite(D3DRS_ZWRITEENABLE, TRUE);
        CRenderStateMng zFunc(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
        CRenderStateMng alphaTest(D3DRS_ALPHATESTENABLE, FALSE);
        CRenderStateMng blend(D3DRS_ALPHABLENDENABLE, FALSE);
        CRenderStateMng factor(D3DRS_TEXTUREFACTOR, 0xFF000000u);
        CTextureStageStateMng colorOp(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
        CTextureStageStateMng colorArg(0, D3DTSS_COLORARG1, D3DTA_TFACTOR);
        CTextureStageStateMng alphaOp(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
        CTextureStageStateMng texIndex(0, D3DTSS_TEXCOORDINDEX, 0);
        CTextureStageStateMng texTransform(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
        CTextureStageStateMng colorOp1(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
        CTextureStageStateMng alphaOp1(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
        DWORD oldShader = 0;
        pDevice->GetPixelShader(&oldShader);
        pDevice->SetPixelShader(0);
        const bool viewportSet = SUCCEEDED(pDevice->SetViewport(&pickViewport));
        for (int i = 0; viewportSet && i < count; ++i)
        {
            const CSceneObj* obj = objs[i];
            Vantor::CSkeletonAni* ani = obj ? obj->GetSkeletonAni() : nullptr;
            if (!ani) continue;
            pDevice->SetRenderState(D3DRS_TEXTUREFACTOR, D3DCOLOR_ARGB(255, i + 1, 0, 0));
            const D3DXMATRIX world = PickWorld(*obj);
            DrawPickSkeleton(pDevice, ani, world);
            if (obj->GetObjType() == kSoldierType)
                if (const CAttackPlayer* ride = obj->GetRideAttackPlayer(); ride && ride->GetSkeletonAni())
                    DrawPickSkeleton(pDevice, ride->GetSkeletonAni(), world);
        }
        pDevice->SetPixelShader(oldShader);
        saved.Restore();
        pDevice->SetViewport(&oldViewport);
        if (!viewportSet) return nullptr;
    }
    const LONG px = x / static_cast<LONG>(dwDivisor), py = y / static_cast<LONG>(dwDivisor);
    if (px < 0 || py < 0 || static_cast<DWORD>(px) >= pickViewport.Width ||
        static_cast<DWORD>(py) >= pickViewport.Height)
        return nullptr;
    const RECT one{px, py, px + 1, py + 1};
    D3DLOCKED_RECT locked{};
    if (FAILED(pRenderTarget->LockRect(&locked, &one, D3DLOCK_READONLY))) return nullptr;
    const int index = static_cast<int>((static_cast<const uint32_t*>(locked.pBits)[0] >> 16) & 0xFF) - 1;
    if (FAILED(pRenderTarget->UnlockRect())) return nullptr;
    return index >= 0 && index < count ? objs[index] : nullptr;
}
