#include "system/actor/GraphicEffectPlayer.h"

#include <cmath>

#include "system/actor/ActorSkeleton.h"
#include "system/camera/GameEye.h"
#include "system/command/CRIDTable.h"
#include "system/config/SystemConfig.h"
#include "system/core/SysGlobals.h"
#include "system/scene/Scene.h"
#include "system/scene/SceneMng.h"
#include "system/scene/loading/SceneLoadingWorker.h"
#include "system/scene/map/GameMap.h"
#include "system/sceneobj/SceneObj.h"
#include "system/sound/SceneSound.h"
#include "vantor/MeshAniMng.h"
#include "vantor/SkeletonAni.h"
#include "vantor/TextureMng.h"

namespace
{
constexpr DWORD kNoCRID = 0xFFFFFFFFu;
constexpr int32_t kEffectClientMode = 2;

// Turn about y by the parent's direction (when asked), its scaling reference and its place.
D3DXMATRIX ParentPlacement(const CSceneObj& parent, bool withYaw)
{
    D3DXMATRIX turn, scale, move, out;
    if (withYaw)
        D3DXMatrixRotationY(&turn, parent.GetDir());
    else
        D3DXMatrixIdentity(&turn);
    const float s = parent.GetScalingRef();
    D3DXMatrixScaling(&scale, s, s, s);
    const D3DXVECTOR3* pos = parent.GetPos();
    D3DXMatrixTranslation(&move, pos->x, pos->y, pos->z);
    D3DXMatrixMultiply(&out, &turn, &scale);
    D3DXMatrixMultiply(&out, &out, &move);
    return out;
}
}  // namespace

CGraphicEffectPlayer::CGraphicEffectPlayer()
{
    D3DXMatrixIdentity(&m_matRoot);
}

CGraphicEffectPlayer::~CGraphicEffectPlayer()
{
    if (IsBuilt()) CTressEffectPlayer::Release(1, static_cast<ENUM_EFFECTLIB_RELEASE_TYPE>(0));
}

void CGraphicEffectPlayer::Release(int bRelease)
{
    CTressEffectPlayer::Release(bRelease, static_cast<ENUM_EFFECTLIB_RELEASE_TYPE>(0));
}

void CGraphicEffectPlayer::ResetPlayer()
{
    m_nLinkType = 0;
    m_bInceptYaw = 0;
    m_fParentYaw = 0.0f;
    m_nSingPlace = -1;
    m_dwParentCRID = kNoCRID;
    D3DXMatrixIdentity(&m_matRoot);
    m_fDelay = 0.0f;
    m_bDelayed = 0;
    m_bStopped = 1;
}

CSceneObj* CGraphicEffectPlayer::GetParent() const
{
    if (m_dwParentCRID == kNoCRID) return nullptr;
    return dynamic_cast<CSceneObj*>(CRTable_GetCmdReceiver(m_dwParentCRID));
}

DWORD CGraphicEffectPlayer::AttachKindOfSingPlace(int place)
{
    if (place == 4 || place == 6) return 2;
    if (place == 5 || place == 7) return 3;
    if ((place >= 0 && place <= 3) || (place >= 8 && place <= 18)) return 1;
    return 0xFFFFFFFFu;
}

HRESULT CGraphicEffectPlayer::Build(const SGEPlayerInit* init, int, IDirect3DDevice8* device)
{
    if (!init)
    {
        ResetPlayer();
        return E_FAIL;
    }
    m_nLinkType = init->m_nLinkType;
    m_nSingPlace = init->m_nSingPlace;
    m_dwParentCRID = init->m_dwParentCRID;
    m_bInceptYaw = init->m_bInceptYaw;
    m_fParentYaw = init->m_fParentYaw;

    CSceneObj* parent = GetParent();
    Vantor::CSkeletonAni* ani = parent ? parent->GetSkeletonAni() : nullptr;
    m_matRoot = init->m_matRoot;
    if (m_nLinkType != 0 && parent)
    {
        const D3DXMATRIX* place = parent->GetSingPlace(m_nSingPlace);
        D3DXMATRIX m;
        if (place)
            m = *place;
        else
            D3DXMatrixIdentity(&m);
        const D3DXMATRIX base = m_bInceptYaw ? *parent->GetRootMatrix() : ParentPlacement(*parent, false);
        D3DXMatrixMultiply(&m_matRoot, &m, &base);
    }
    m_fDelay = init->m_fDelay;
    m_bDelayed = m_fDelay > 0.0f ? 1 : 0;
    m_bStopped = 0;

    SEffectPlayerResToLoad res;
    const HRESULT hr = CTressEffectPlayer::Build(&res, init->m_dwEffectID, 1, ani, init->m_dwBuildValue, device,
                                                 init->m_pAssociate, AttachKindOfSingPlace(m_nSingPlace));
    if (SUCCEEDED(hr) && g_SysGobals.nRunMode == kEffectClientMode && CSceneMng::m_pSceneMng)
    {
        CSceneLoadingWorker* worker = CSceneMng::m_pSceneMng->GetLoadingWorker();
        bool queued = false;
        if (CTextureMng* textures = g_SysGobals.pEffectTexMng)
            for (DWORD id : res.m_arrTextureID)
                if (!textures->TryQueryTexture(id))
                    queued |= SUCCEEDED(worker->PushLoadTextureTask(id, SCENE_WORKER_TEX_MNG_ID_1, 0));
        if (CMeshAniMng* meshes = g_SysGobals.pEffectMeshMng)
            for (DWORD id : res.m_arrMeshID)
                if (!meshes->TryQueryTress(id))
                    queued |= SUCCEEDED(worker->PushLoadTressTask(id, SCENE_WORKER_TRESS_MNG_ID_0, 0));
        if (queued) worker->SubmitTask();
    }
    return hr;
}

HRESULT CGraphicEffectPlayer::BuildE(const SGEPlayerInit* init, Vantor::CSkeletonAni* ani, int flag,
                                     IDirect3DDevice8* device)
{
    if (!init)
    {
        ResetPlayer();
        return E_FAIL;
    }
    m_nLinkType = init->m_nLinkType;
    m_nSingPlace = init->m_nSingPlace;
    m_dwParentCRID = init->m_dwParentCRID;
    m_bInceptYaw = init->m_bInceptYaw;
    m_fParentYaw = init->m_fParentYaw;
    m_matRoot = init->m_matRoot;
    if (m_nLinkType != 0 && ani)
        if (const D3DXMATRIX* place = GetSkeletonSingPlace(m_nSingPlace, ani->GetSkeleton()))
            D3DXMatrixMultiply(&m_matRoot, place, &init->m_matRoot);
    m_fDelay = init->m_fDelay;
    m_bDelayed = m_fDelay > 0.0f ? 1 : 0;
    m_bStopped = 0;
    return CTressEffectPlayer::Build(nullptr, init->m_dwEffectID, flag, ani, init->m_dwBuildValue, device, nullptr,
                                     0xFFFFFFFFu);
}

void CGraphicEffectPlayer::FrameMove(float time)
{
    if (m_bDelayed)
    {
        if (time - GetStartTime() > m_fDelay)
        {
            m_bDelayed = 0;
            SetStartTime(time);
        }
        return;
    }
    m_bStopped = IsPlaying() ? 0 : 1;
    if (m_nLinkType == 1)
    {
        if (CSceneObj* parent = GetParent())
        {
            const D3DXMATRIX* place = parent->GetSingPlace(m_nSingPlace);
            D3DXMATRIX m;
            if (place)
                m = *place;
            else
                D3DXMatrixIdentity(&m);
            const D3DXMATRIX base = ParentPlacement(*parent, m_bInceptYaw != 0);
            D3DXMatrixMultiply(&m_matRoot, &m, &base);
        }
    }
    CTressEffectPlayer::FrameMove(time, nullptr);
}

HRESULT CGraphicEffectPlayer::Render(IDirect3DDevice8* device, const D3DXMATRIX* world, const D3DXMATRIX* extra)
{
    if (m_bStopped || m_bDelayed) return 0;
    const bool draw = g_CfgMirvane.m_Graphic.r_RenderEffect != 0;
    if (world) return draw ? CTressEffectPlayer::Render(device, world, nullptr, nullptr, extra) : 0;
    if (m_nLinkType == 1)
    {
        if (CSceneObj* parent = GetParent())
        {
            m_matRoot = *parent->GetRootMatrix();
            if (parent->GetSkeletonAni())
                if (const D3DXMATRIX* place = parent->GetSingPlace(m_nSingPlace))
                    D3DXMatrixMultiply(&m_matRoot, place, &m_matRoot);
            D3DXMATRIX turn;
            if (std::fabs(m_fParentYaw) > 0.01f)
            {
                D3DXMatrixRotationY(&turn, m_fParentYaw);
                D3DXMatrixMultiply(&m_matRoot, &turn, &m_matRoot);
            }
            if (std::fabs(m_fOffsetDir) > 0.01f)
            {
                D3DXMatrixRotationY(&turn, m_fOffsetDir);
                D3DXMatrixMultiply(&m_matRoot, &turn, &m_matRoot);
            }
        }
    }
    return draw ? CTressEffectPlayer::Render(device, &m_matRoot, nullptr, nullptr, extra) : 0;
}

HRESULT CGraphicEffectPlayer::RenderE(IDirect3DDevice8* device, const D3DXMATRIX* world, const void* skeleton, float*,
                                      DWORD, DWORD)
{
    if (m_bStopped || m_bDelayed || !IsBuilt() || !IsPlaying()) return 0;
    if (m_nLinkType == 1)
    {
        if (world)
        {
            m_matRoot = *world;
            const auto* sk = static_cast<const Vantor::CSkeleton*>(skeleton);
            if (const D3DXMATRIX* place = GetSkeletonSingPlace(m_nSingPlace, sk))
                D3DXMatrixMultiply(&m_matRoot, place, &m_matRoot);
        }
        return CTressEffectPlayer::Render(device, &m_matRoot, nullptr, nullptr, nullptr);
    }
    if (m_nLinkType == 2) return CTressEffectPlayer::Render(device, &m_matRoot, nullptr, nullptr, nullptr);
    return CTressEffectPlayer::Render(device, world, nullptr, nullptr, nullptr);
}

float CGraphicEffectPlayer::GetAltitude(float x, float z, int a, int b)
{
    DWORD flags = a ? 6u : 0u;
    if (b) flags |= 1u;
    CGameMap* map = nullptr;
    if (CSceneObj* parent = GetParent()) map = parent->GetGameMap();
    if (!map && CSceneMng::m_pSceneMng)
        if (CScene* scene = CSceneMng::m_pSceneMng->GetCurrentScene()) map = scene->GetMap();
    return map ? map->GetAltitude(x, z, flags) : m_matRoot._42;
}

int CGraphicEffectPlayer::PlayEffectSound(DWORD dwSoundID, int)
{
    const D3DXVECTOR3 pos(m_matRoot._41, m_matRoot._42, m_matRoot._43);
    PlaySoundInCurrentScene(&pos, dwSoundID, 0, SORREL_PLAYMODE_ONCE);
    return 1;
}

void CGraphicEffectPlayer::MakeEarthQuake(float a, float b, float c, float)
{
    if (g_SysGobals.nRunMode == kEffectClientMode && CGameEye::s_pGameEye) CGameEye::s_pGameEye->Shock(a, c, b);
}
