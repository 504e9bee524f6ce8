// The scene object's animation slots: their meshes taken from and given back to the scene-mesh
// manager, mesh animations and effect players, playing and advancing the current slot, and
// the base attachment points.
#include <cstring>
#include <new>

#include "base/log/ErrorReport.h"
#include "base/time/GameClock.h"
#include "system/actor/ActorFigure.h"
#include "system/actor/ActorLib.h"
#include "system/actor/ActorSkeleton.h"
#include "system/actor/AttackPlayer.h"
#include "system/command/ClientActorLoadMng.h"
#include "system/config/SystemConfig.h"
#include "system/core/MathFunctions.h"
#include "system/core/SysGlobals.h"
#include "system/scene/SceneMng.h"
#include "system/scene/loading/SceneLoadingWorker.h"
#include "system/sceneobj/SceneObj.h"
#include "system/sceneobj/SceneObjDiffuse.h"
#include "tress/TressEffectPlayer.h"
#include "vantor/MeshAniData.h"
#include "vantor/MeshAniMng.h"
#include "vantor/ShaderLight.h"
#include "vantor/SkeletonAni.h"
#include "vantor/Vantor.h"

namespace
{
constexpr DWORD kMeshWarningCode = 0x50010000u;

float AppTime()
{
    const CGameClock* clock = CGameClock::GetClock();
    return clock ? clock->GetAppTime() : 0.0f;
}

bool IsLoadedMesh(const CMeshAniData* data)
{
    return data && data->IsLoaded();
}

// The frame count of a mesh file image (its third 32-bit word); 1 for an image too short.
DWORD ImageFrameCount(const void* image, DWORD size)
{
    if (!image || size < 12) return 1;
    DWORD frames = 0;
    std::memcpy(&frames, static_cast<const uint8_t*>(image) + 8, 4);
    return frames;
}
}  // namespace

HRESULT CSceneObj::NewMeshPointers(uint8_t count)
{
    if (!count) return S_FALSE;
    delete[] m_pAniType;
    m_pAniType = new (std::nothrow) ENUM_ANI_TYPE[count]();
    m_ppMeshAni = new (std::nothrow) CMeshAni*[count]();
    if (!m_ppMeshAni) return E_OUTOFMEMORY;
    for (CMeshAniData**& data : m_ppMeshData)
    {
        data = new (std::nothrow) CMeshAniData*[count]();
        if (!data) return E_OUTOFMEMORY;
    }
    m_ppTressEffectPlayer = new (std::nothrow) CTressEffectPlayer*[count]();
    if (!m_ppTressEffectPlayer) return E_OUTOFMEMORY;
    NewDiffuseInfoPointers(count);
    return S_OK;
}

void CSceneObj::DeleteMeshPointers(uint8_t count)
{
    DeleteDiffuseInfoPointers();
    if (m_ppMeshAni)
    {
        for (int i = 0; i < count; ++i) delete m_ppMeshAni[i];
        delete[] m_ppMeshAni;
        m_ppMeshAni = nullptr;
    }
    for (CMeshAniData**& data : m_ppMeshData)
    {
        delete[] data;
        data = nullptr;
    }
    if (m_ppTressEffectPlayer)
    {
        for (int i = 0; i < count; ++i)
            if (CTressEffectPlayer* player = m_ppTressEffectPlayer[i])
            {
                player->Release(1, static_cast<ENUM_EFFECTLIB_RELEASE_TYPE>(0));
                delete player;
            }
        delete[] m_ppTressEffectPlayer;
        m_ppTressEffectPlayer = nullptr;
    }
}

HRESULT CSceneObj::NewMeshAni(uint8_t slot)
{
    if (slot >= GetNumMeshs()) return E_OUTOFMEMORY;
    switch (static_cast<int>(GetAniType(slot)))
    {
        case 0:
            if (!m_ppMeshAni) return E_OUTOFMEMORY;
            m_ppMeshAni[slot] = new (std::nothrow) CMeshAni;
            return m_ppMeshAni[slot] ? S_OK : E_OUTOFMEMORY;
        case 1:
            return S_OK;
        case 2:
            if (!m_ppTressEffectPlayer) return E_OUTOFMEMORY;
            m_ppTressEffectPlayer[slot] = new (std::nothrow) CTressEffectPlayer;
            return m_ppTressEffectPlayer[slot] ? S_OK : E_OUTOFMEMORY;
        default:
            return E_OUTOFMEMORY;
    }
}

void CSceneObj::DeleteMeshAni(uint8_t slot)
{
    if (slot >= GetNumMeshs()) return;
    if (m_ppMeshAni && m_ppMeshAni[slot])
    {
        m_ppMeshAni[slot]->Release();
        delete m_ppMeshAni[slot];
        m_ppMeshAni[slot] = nullptr;
    }
    if (m_ppTressEffectPlayer && m_ppTressEffectPlayer[slot])
    {
        m_ppTressEffectPlayer[slot]->Release(1, static_cast<ENUM_EFFECTLIB_RELEASE_TYPE>(0));
        delete m_ppTressEffectPlayer[slot];
        m_ppTressEffectPlayer[slot] = nullptr;
    }
}

HRESULT CSceneObj::UpdateMeshAni(uint8_t slot)
{
    CMeshAni* ani = GetMeshAni(slot);
    if (ani && ani->IsBuilt()) ani->Release();
    CMeshAniData* data0 = m_ppMeshData[0] && slot < GetNumMeshs() ? m_ppMeshData[0][slot] : nullptr;
    CMeshAniData* data1 = m_ppMeshData[1] && slot < GetNumMeshs() ? m_ppMeshData[1][slot] : nullptr;
    CMeshAniData* source = IsLoadedMesh(data0) ? data0 : (IsLoadedMesh(data1) ? data1 : nullptr);
    if (source)
    {
        if (source->GetNumFrames() > 1)
        {
            if (!GetMeshAni(slot))
            {
                const HRESULT hr = NewMeshAni(slot);
                if (FAILED(hr)) return hr;
            }
            const HRESULT hr = m_ppMeshAni[slot]->Build(source);
            if (FAILED(hr))
                OutputWarning(kMeshWarningCode, __FILE__, __LINE__,
                              "Failed to Build MeshAni for MeshData TRESS ID = %d (%s)",
                              static_cast<int>(source->GetMeshID()), source->GetName());
            return hr;
        }
    }
    else
    {
        const DWORD id = data0 ? data0->GetMeshID() : (data1 ? data1->GetMeshID() : 0xFFFFFFFFu);
        CMeshAniMng* mng = g_SysGobals.pSceneMeshMng;
        if (id != 0xFFFFFFFFu && mng)
        {
            DWORD size = 0;
            if (void* image = mng->GetItemDataBuffer(id, &size))
            {
                if (ImageFrameCount(image, size) > 1)
                {
                    HRESULT hr = GetMeshAni(slot) ? S_OK : NewMeshAni(slot);
                    if (SUCCEEDED(hr)) hr = m_ppMeshAni[slot]->BuildFromFileInMemory(image, size, id);
                    mng->ReturnItemDataBuffer(image);
                    if (FAILED(hr))
                        OutputWarning(kMeshWarningCode, __FILE__, __LINE__,
                                      "Failed to Build MeshAni for MeshData TRESS ID = %d (unknown filename)",
                                      static_cast<int>(id));
                    return hr;
                }
                mng->ReturnItemDataBuffer(image);
            }
        }
    }
    if (GetMeshAni(slot) || GetTressEffectPlayer(slot)) DeleteMeshAni(slot);
    return S_FALSE;
}

HRESULT CSceneObj::QueryMeshs()
{
    const uint8_t n = GetNumMeshs();
    if (!n) return S_OK;
    HRESULT hr = NewMeshPointers(n);
    if (FAILED(hr)) return hr;
    const DWORD figureID = GetSafeAttrib()->m_dwActorFigureID;
    if (figureID != 0xFFFFFFFFu)
    {
        hr = NewAttackPlayer(figureID, Vantor_GetDevice());
        if (FAILED(hr)) return hr;
    }
    CMeshAniMng* mng = g_SysGobals.pSceneMeshMng;
    TEXTURE_CONFIG config{};
    if (mng) config = *mng->GetTextureConfig();
    const SActorAttrib* attrib = GetSafeAttrib();
    hr = S_OK;
    for (uint8_t i = 0; i < n; ++i)
    {
        if (m_pAttrib) m_pAniType[i] = m_pAttrib->GetAniType(i);
        const int type = static_cast<int>(GetAniType(i));
        const DWORD id0 = attrib->GetMeshID(i, 0), id1 = attrib->GetMeshID(i, 1);
        if (type == 0)
        {
            if (mng && id0 != 0xFFFFFFFFu) m_ppMeshData[0][i] = mng->QueryMesh(id0, 1, nullptr);
            if (mng && id1 != 0xFFFFFFFFu) m_ppMeshData[1][i] = mng->QueryMesh(id1, 1, &config);
            UpdateMeshAni(i);
            if (m_wNumFaces == 0)
            {
                if (const CMeshAniData* d = m_ppMeshData[0][i])
                {
                    m_wNumFaces = static_cast<uint16_t>(d->GetNumFaces(0));
                    m_wNumTextures = static_cast<uint16_t>(d->GetNumTextures(0));
                }
                if (const CMeshAniData* d = m_ppMeshData[1][i])
                {
                    m_wNumFaces = static_cast<uint16_t>(m_wNumFaces + d->GetNumFaces(0));
                    m_wNumTextures = static_cast<uint16_t>(m_wNumTextures + d->GetNumTextures(0));
                }
            }
        }
        else if (type == 2 && id0 != 0xFFFFFFFFu)
        {
            hr = NewMeshAni(i);
            if (SUCCEEDED(hr))
                m_ppTressEffectPlayer[i]->Build(nullptr, id0, 1, nullptr, 0xFFFFFFFFu, Vantor_GetDevice(), nullptr,
                                                0xFFFFFFFFu);
        }
    }
    PlayAni(0, static_cast<ENUM_ANIPLAY_MODE>(1), 1.0f, 0.0f);
    return hr;
}

void CSceneObj::ReleaseMeshs(uint8_t count)
{
    const uint8_t n = count < GetNumMeshs() ? count : GetNumMeshs();
    if (CMeshAniMng* mng = g_SysGobals.pSceneMeshMng)
        for (CMeshAniData** data : m_ppMeshData)
            for (int i = 0; data && i < n; ++i)
                if (data[i])
                {
                    mng->ReleaseMesh(data[i]->GetMeshID(), 0);
                    data[i] = nullptr;
                }
    DeleteMeshPointers(n);
    DeleteAttackPlayer();
    m_byCurrentMeshIndex = 0;
    m_wNumFaces = 0;
    m_wNumTextures = 0;
}

CMeshAniData* CSceneObj::GetMeshAniData(uint8_t slot, ENUM_UNIT_MESHTYPE type, int bSetContainer)
{
    if (slot >= GetNumMeshs()) return nullptr;
    const int t = static_cast<int>(type) == 1 ? 1 : 0;
    CMeshAniData** array = m_ppMeshData[t];
    CMeshAniData* data = array ? array[slot] : nullptr;
    if (data && bSetContainer)
    {
        const SSceneObjDiffuseInfo* set = m_pDiffuseInfo[2 + t];
        const int32_t handle = set && slot < m_byNumDiffuseInfos ? set[slot].m_nMeshContainer : -2;
        data->SetCurrentContainer(static_cast<DWORD>(handle));
    }
    return data;
}

CMeshAniData* CSceneObj::GetCurrentMesh(ENUM_UNIT_MESHTYPE type, int bSetContainer)
{
    return GetMeshAniData(m_byCurrentMeshIndex, type, bSetContainer);
}

void CSceneObj::SetCurrentMeshIndex(uint8_t slot)
{
    if (slot >= GetNumMeshs())
    {
        OutputWarning(0x50010002u, __FILE__, __LINE__,
                      "CSceneObj::SetCurrentMeshIndex(yIndex), Invalid yIndex=%u, GetNumMeshs()=%u",
                      static_cast<unsigned>(slot), static_cast<unsigned>(GetNumMeshs()));
        slot = 0;
    }
    m_byCurrentMeshIndex = slot;
    m_wNumFaces = 0;
    m_wNumTextures = 0;
    if (!GetNumMeshs() || GetCurrentAniType() != 0 || !GetCurrentAni()) return;
    for (CMeshAniData** data : m_ppMeshData)
        if (data && data[slot])
        {
            m_wNumFaces = static_cast<uint16_t>(m_wNumFaces + data[slot]->GetNumFaces(0));
            m_wNumTextures = static_cast<uint16_t>(m_wNumTextures + data[slot]->GetNumTextures(0));
        }
}

void CSceneObj::SetFaceID(DWORD id)
{
    m_byFaceID = static_cast<uint8_t>(id);
    if (m_pAttackPlayer) m_pAttackPlayer->SetFaceID(id);
}

void CSceneObj::SetHairID(DWORD id)
{
    m_byHairID = static_cast<uint8_t>(id);
    if (m_pAttackPlayer) m_pAttackPlayer->SetHairID(id);
}

namespace
{
// The worker's record of the object being taken over: the actor record of the manager's last
// CRID, else the ride record of the ride manager's.
CActorLoadInfo* WorkerLoadInfo()
{
    CActorLoadMng& actors = GetClientActorLoadMng();
    if (CActorLoadInfo* info = actors.FindLoadInfo(actors.m_dwLastCRID)) return info;
    CRideLoadMng& rides = GetClientRideLoadMng();
    return rides.FindLoadInfo(rides.m_dwLastCRID);
}
}  // namespace

HRESULT CSceneObj::NewAttackPlayer(DWORD figureID, IDirect3DDevice8* device)
{
    DeleteAttackPlayer();
    if (!IsServer() && !device) return E_FAIL;
    CActorFigureLib* lib = CActorFigureLib::GetActorFigureLib();
    CActorFigure* figure = lib ? lib->GetSafeActorFigure(figureID) : nullptr;
    if (!figure) return E_FAIL;
    if (!IsMultiThreadLoad())
    {
        m_pAttackPlayer = new (std::nothrow) CAttackPlayer;
        if (!m_pAttackPlayer) return E_OUTOFMEMORY;
        const HRESULT hr = m_pAttackPlayer->Build(figure, device, this);
        if (FAILED(hr))
        {
            DeleteAttackPlayer();
            return hr;
        }
    }
    else
    {
        CActorLoadInfo* info = WorkerLoadInfo();
        if (!info || !info->m_pAttackPlayer) return E_FAIL;
        m_pAttackPlayer = info->m_pAttackPlayer;
        info->m_pAttackPlayer = nullptr;
        m_pAttackPlayer->SetOwnerPtr(this);
    }
    m_pSkeletonAni = m_pAttackPlayer->GetSkeletonAni();
    m_pAttackPlayer->SetShaderLightCntx(m_pShaderLightCntx);
    if (!IsMultiThreadLoad())
    {
        for (DWORD pos = 0; pos < CAttackPlayer::kNumDressPos; ++pos)
            m_pAttackPlayer->SetSkinSetID(pos, figure->GetDefaultSkinSetID(pos), 0);
    }
    else if (CActorLoadInfo* info = WorkerLoadInfo())
    {
        for (int pos = 0; pos < CActorLoadInfo::kNumSkinSlots; ++pos)
        {
            const DWORD id = info->m_dwSkinSetID[pos];
            SSkinSetInfo* set = nullptr;
            if (info->m_pSkinSet[pos]) set = new (std::nothrow) SSkinSetInfo{info->m_pSkinSet[pos], id, 1};
            if (set) info->m_pSkinSet[pos] = nullptr;
            m_pAttackPlayer->SetSkinSetID(static_cast<DWORD>(pos), id, set);
        }
    }
    if (g_SysGobals.nRunMode == CODE_WORKMODE_CLIENT) m_pAttackPlayer->BuildBindEffect(m_pAttrib, device);
    return S_OK;
}

void CSceneObj::DeleteAttackPlayer()
{
    if (CAttackPlayer* player = m_pAttackPlayer)
    {
        player->ReleaseBindEffect();
        GetClientSkinSetLoadMng().RemoveLoadInfo(reinterpret_cast<uintptr_t>(player));
        CSceneMng* scenes = CSceneMng::m_pSceneMng;
        if (IsMultiThreadLoad() && scenes)
        {
            if (player->GetSkeletonAni() && player->GetActorSkeleton()) player->GetActorSkeleton()->RemoveAllAction();
            CSceneLoadingWorker* worker = scenes->GetLoadingWorker();
            auto* task =
                CSceneLoadingWorker::NewTaskOf<SUnloadAttackPlayerDataTask>(SCENE_WORKER_TASK_RELEASE_ATTACK_PLAYER);
            task->m_Key = kSceneTaskNoKey;
            task->m_pAttackPlayer = player;
            worker->PushTask(task, 1);
        }
        else
        {
            // Without a worker to hand it to, the player is released here.
            player->Release();
            delete player;
        }
    }
    m_pAttackPlayer = nullptr;
    m_pSkeletonAni = nullptr;
}

HRESULT CSceneObj::PlayAni(uint8_t slot, ENUM_ANIPLAY_MODE mode, float speed, float)
{
    const int type = static_cast<int>(GetAniType(slot));
    if (slot != m_byCurrentMeshIndex)
    {
        if (GetCurrentAniType() == 0)
            if (CMeshAni* ani = GetCurrentAni()) ani->Stop();
        SetCurrentMeshIndex(slot);
    }
    SetPlayAni(1);
    if (type == 0)
    {
        if (CMeshAni* ani = GetCurrentAni())
        {
            ani->Rewind(1);
            ani->SetSpeed(speed);
            ani->Play(AppTime(), mode, 1, 0.0f);
        }
    }
    else if (type == 1)
    {
        if (m_pAttackPlayer) m_pAttackPlayer->Play(GetActionID(slot), speed, mode, 0.0f, 0xFFFFFFFFu);
    }
    else if (type == 2)
    {
        if (CTressEffectPlayer* player = GetCurrentTressEffectPlayer())
        {
            const float start = GetSafeAttrib()->IsHaveFlag(ACTOR_FLAG_LATE_TRESS) ? 100.0f : AppTime();
            player->Play(start);
            player->FrameMove(start, nullptr);
        }
    }
    return S_OK;
}

HRESULT CSceneObj::AdvanceCurrentSlot(bool reportStops)
{
    const int type = static_cast<int>(GetCurrentAniType());
    if (type == 0)
    {
        if (CMeshAni* ani = GetCurrentAni())
        {
            if (ani->IsPlaying())
            {
                const DWORD before = ani->GetFrameIndex();
                ani->FrameMove(AppTime());
                if (ani->GetFrameIndex() != before) OnAfterChangeFrame(before, ani->GetFrameIndex());
                SetPlayAni(1);
            }
            else if (IsPlayAni())
            {
                SetPlayAni(0);
                if (reportStops) OnMeshAniStoped();
            }
        }
        FadeFrameMove();
    }
    else if (type == 1)
    {
        if (CAttackPlayer* player = m_pAttackPlayer)
        {
            if (player->IsPlaying())
            {
                if (Vantor::CSkeletonAni* ani = player->GetSkeletonAni())
                {
                    const DWORD action = ani->GetCurrentAction(), frame = ani->GetCurrentFrame();
                    player->FrameMoveE(GetClockDisplayElapsedTime());
                    if (reportStops && m_pShaderLightCntx) m_pShaderLightCntx->SetTransform(256, &m_matRoot);
                    if (reportStops && (ani->GetCurrentAction() != action || ani->GetCurrentFrame() != frame))
                        OnAfterChangeFrame(frame, ani->GetCurrentFrame());
                }
                SetPlayAni(1);
            }
            else
            {
                SetPlayAni(0);
                if (reportStops) OnMeshAniStoped();
            }
        }
    }
    else if (type == 2)
    {
        if (CTressEffectPlayer* player = GetCurrentTressEffectPlayer())
        {
            if (player->IsPlaying())
            {
                player->FrameMove(AppTime(), nullptr);
                SetPlayAni(1);
            }
            else if (IsPlayAni())
            {
                SetPlayAni(0);
                if (reportStops) OnMeshAniStoped();
            }
        }
    }
    return S_OK;
}

HRESULT CSceneObj::FrameMove()
{
    if (g_SysGobals.nRunMode != 0 && !m_ppMeshAni &&
        (GetSafeAttrib()->m_dwActorFigureID == 0xFFFFFFFFu || !IsMultiThreadLoad()))
        QueryMeshs();
    AdvanceCurrentSlot(true);
    return S_OK;
}

HRESULT CSceneObj::FrameMoveForUI()
{
    AdvanceCurrentSlot(false);
    return S_OK;
}

void CSceneObj::OnAfterChangeFrame(DWORD, DWORD)
{
    if (g_CfgMirvane.m_Graphic.r_ShadowLevel == 2 && In(1100, 1999)) SetNeedUpdateShadow(1);
    UpdateBoundBox();
}

const D3DXMATRIX* CSceneObj::GetSingPlace(int place) const
{
    static D3DXMATRIX s_place;
    float y = 0.0f;
    if (place >= 0 && place <= 15)
        y = 0.5f * GetHeight();
    else if (place == 16)
        y = 1.1f * GetHeight();
    else if (place == 17)
        y = 0.1f * GetHeight();
    D3DXMatrixTranslation(&s_place, 0.0f, y, 0.0f);
    return &s_place;
}
