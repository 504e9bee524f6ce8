#include "system/scene/ClientSceneMng.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/log/ErrorReport.h"
#include "base/time/GameClock.h"
#include "system/actor/ActorSkeleton.h"
#include "system/actor/AttackPlayer.h"
#include "system/actor/GraphicEffectPlayer.h"
#include "system/actor/libs/ActionDataLib.h"
#include "system/camera/GameEye.h"
#include "system/command/CRIDTable.h"
#include "system/command/ClientActorLoadMng.h"
#include "system/command/GameCommand.h"
#include "system/config/SystemConfig.h"
#include "system/core/ModuleMng.h"
#include "system/core/SysGlobals.h"
#include "system/core/SysMessage.h"
#include "system/env/FakeHDRRender.h"
#include "system/env/God.h"
#include "system/input/Checker.h"
#include "system/scene/ClientScene.h"
#include "system/scene/OutlyingTerrain.h"
#include "system/scene/SystemRadar.h"
#include "system/scene/WaterCubeEnv.h"
#include "system/scene/map/MBGroupMng.h"
#include "system/sceneobj/SceneObj.h"
#include "system/sound/LoudSpeakerMng.h"
#include "vantor/Frustum.h"
#include "vantor/MeshAniMng.h"
#include "vantor/ShaderWaterTex.h"
#include "vantor/Texture.h"
#include "vantor/TextureMng.h"
#include "vantor/Vantor.h"
#include "win32/clock.h"
#include "win32/sync.h"

namespace
{
constexpr DWORD kSceneMngError = 0xE0010000u;
constexpr const char* kSceneMngSource = "ClientSceneMng";
constexpr DWORD kSkyPlaneError = 0x50010002u;
constexpr const char* kSceneMngSceneSource = "ClientSceneMng_Scene";

void SettlePause()
{
    const DWORD ms = CClientSceneMng::GetSettlePause();
    if (ms) Sleep(ms);
}

bool IsClientMode()
{
    return g_SysGobals.nRunMode == CODE_WORKMODE_CLIENT;
}

// The managers the worker loads into keep what their last users gave back until a scene
// goes: the terrain and effect textures, the scene meshes' textures, then the scene meshes
// with their own textures.
void ClearLoadCaches()
{
    CMeshAniMng* meshes = g_SysGobals.pSceneMeshMng;
    CTextureMng* const textures[] = {g_SysGobals.pTerrainTexMng, g_SysGobals.pEffectTexMng,
                                     meshes ? meshes->GetTextureMng() : nullptr};
    for (CTextureMng* mng : textures)
        if (mng) mng->ClearCache();
    if (meshes) meshes->ClearCache(1);
}

float AppClockTime()
{
    const CGameClock* clock = CGameClock::GetClock();
    return clock ? clock->GetAppTime() : 0.0f;
}

int FloorGroup(float v)
{
    return ScaledFloorToInt(v);
}

CClientScene* AsClient(CScene* scene)
{
    return dynamic_cast<CClientScene*>(scene);
}
}  // namespace

CClientScene* GetCurrentClientScene()
{
    auto* scenes = dynamic_cast<CClientSceneMng*>(CSceneMng::m_pSceneMng);
    return scenes ? scenes->GetCurrentClientScene() : nullptr;
}

void LoadingWorker_OnDeviceRestored()
{
    if (!IsClientMode() || !CSceneMng::m_pSceneMng) return;
    if (CSceneLoadingWorker* worker = CSceneMng::m_pSceneMng->GetLoadingWorker()) worker->Run(0);
}

CClientSceneMng::CClientSceneMng() : m_pTerrainPoolSet(std::make_unique<STerrainPool>()) {}

CClientSceneMng::~CClientSceneMng()
{
    if (IsBuilt()) Release();
    CSkyPlane::SetLightLevelSink(nullptr);
    delete m_pOutlyingTerrain;
    m_pOutlyingTerrain = nullptr;
    delete m_pOutPortEffect;
    m_pOutPortEffect = nullptr;
    delete m_pFakeHDRRender;
    m_pFakeHDRRender = nullptr;
    ReleaseWaterEnv();
}

int CClientSceneMng::CreateWaterEnv()
{
    if (m_pWaterCubeEnv && m_pShaderWaterTex) return 1;
    IDirect3DDevice8* device = Vantor_GetDevice();
    if (!g_CfgMirvane.m_Graphic.r_EnvMap || !device) return 0;
    auto* cube = new (std::nothrow) CWaterCubeEnv();
    auto* tex = new (std::nothrow) Vantor::CShaderWater_Tex();
    if (!cube || !tex || FAILED(cube->Build(device, CWaterCubeEnv::kFaceSize)) || FAILED(tex->Build(device)))
    {
        delete cube;
        delete tex;
        return 0;
    }
    m_pWaterCubeEnv = cube;
    m_pShaderWaterTex = tex;
    return 1;
}

void CClientSceneMng::ReleaseWaterEnv()
{
    delete m_pWaterCubeEnv;
    m_pWaterCubeEnv = nullptr;
    delete m_pShaderWaterTex;
    m_pShaderWaterTex = nullptr;
}

CClientScene* CClientSceneMng::GetCurrentClientScene() const
{
    return AsClient(GetCurrentScene());
}

void CClientSceneMng::PushQueryTerrainTextureOf(uint16_t id)
{
    if (auto* scenes = dynamic_cast<CClientSceneMng*>(CSceneMng::m_pSceneMng)) scenes->PushQueryTerrainTexture(id);
}

void CClientSceneMng::SendSceneEntered(int ok, ENUM_ENTERROOM_FROM_MODE from, DWORD sceneID)
{
    SYS_Message(kSysMsgSceneEntered, static_cast<WORD>(ok), static_cast<WORD>(from), static_cast<WORD>(sceneID),
                nullptr, 0);
}

void CClientSceneMng::ResetClientLoadMngs()
{
    // A new stamp makes every earlier record invalid.
    ++GetClientActorLoadMng().m_dwStamp;
    ++GetClientRideLoadMng().m_dwStamp;
    ++GetClientSkinSetLoadMng().m_dwStamp;
}

HRESULT CClientSceneMng::Build(uint8_t slotCount)
{
    HRESULT hr = CSceneMng::Build(slotCount);
    if (FAILED(hr)) return hr;
    const SConfigGraphic& g = g_CfgMirvane.m_Graphic;
    if (!m_pOutPortEffect)
    {
        m_pOutPortEffect = new (std::nothrow) CGraphicEffectPlayer();
        if (!m_pOutPortEffect) return E_OUTOFMEMORY;
    }
    SGEPlayerInit init;
    init.m_dwEffectID = g.r_TRESSEffect_OutPort;
    if (SUCCEEDED(m_pOutPortEffect->Build(&init, 1, Vantor_GetDevice()))) m_pOutPortEffect->Play(AppClockTime());
    EnableMaxLoadingResutlTime(0);
    SetCurrentSceneIndex(kNoScene);
    hr = GetLoadingWorker()->Build(slotCount);
    if (m_SkyPlane.Build(Vantor_GetDevice(), 10, 700.0f, 1100.0f, 1.0f, 1.0f) != 0)
        OutputError(kSkyPlaneError, kSceneMngSource, __LINE__, "Failed create sky plane");
    else
        m_SkyPlane.ChangeSkyPara(1, 0);
    CSkyPlane::SetLightLevelSink(&CClientSceneMng::OnSkyLightLevel);
    if (g_CfgMirvane.m_Graphic.r_FakeHDRRenderLevel < 1) g_CfgMirvane.m_Graphic.r_FakeHDRRenderLevel = 1;
    if (!m_pFakeHDRRender)
    {
        m_pFakeHDRRender = new (std::nothrow) CFakeHDRRender();
        if (m_pFakeHDRRender && FAILED(m_pFakeHDRRender->Build(Vantor_GetDevice())))
        {
            delete m_pFakeHDRRender;
            m_pFakeHDRRender = nullptr;
        }
    }
    m_RenderableObjMgr.Init(100);
    CreateWaterEnv();
    if (!m_PlayerPositionMarker.Build(g.r_TRESSEffect_PlayerPositionMarker))
        OutputError(kSceneMngError, kSceneMngSource, __LINE__,
                    "加载主角位置标记特效(GetGraphicCfg()->dwTRESSEffect_PlayerPositionMarker)时失败");
    m_bResultRemain = 0;
    return hr;
}

void CClientSceneMng::Release()
{
    if (!IsBuilt()) return;
    // Units still waiting for a scene go first: their unloads reach the worker below.
    DestroyUnplacedObjs();
    UnloadAllScene();
    SettlePause();
    // The unload results come back from the worker before it stops.
    for (int i = 0; i < 64 && (GetLoadingWorker()->GetNumQueued() > 0 || GetLoadingWorker()->GetNumSharedResults() > 0);
         ++i)
    {
        m_bResultRemain = 1;
        DealWithLoadResult();
        if (GetLoadingWorker()->GetNumQueued() > 0) Sleep(5);
    }
    DealWithLoadResult();
    ResetClientLoadMngs();
    m_bResultRemain = 0;
    m_PlayerPositionMarker.Release();
    if (m_pFakeHDRRender)
    {
        m_pFakeHDRRender->Release();
        delete m_pFakeHDRRender;
        m_pFakeHDRRender = nullptr;
    }
    m_SkyPlane.Release();
    if (m_pOutPortEffect)
    {
        if (m_pOutPortEffect->IsBuilt()) m_pOutPortEffect->Release(1);
        delete m_pOutPortEffect;
        m_pOutPortEffect = nullptr;
    }
    EnableMaxLoadingResutlTime(0);
    // Scenes still in the table (the worker never gave them back) are destroyed here.
    for (uint8_t i = 0; i < GetNumSlots(); ++i)
        if (CScene* scene = GetScene(i))
        {
            SetScene(i, nullptr);
            RemoveScene(scene->GetSceneID());
            delete scene;
        }
    CSceneMng::Release();
    GetLoadingWorker()->Release();
    // Last: the scenes' shader waters point at both.
    ReleaseWaterEnv();
    m_QueryTerrainTextures.clear();
    m_pTerrainPoolSet->m_BlockInfoPool.CleanUp();
    m_pTerrainPoolSet->m_OutlyingBlockPool.CleanUp();
    m_pTerrainPoolSet->m_BlockPool.CleanUp();
    m_pTerrainPoolSet->m_NodePool.CleanUp();
}

HRESULT CClientSceneMng::ClientLoadScene(DWORD sceneID, int bEnter, float* pX, float* pZ, ENUM_ENTERROOM_FROM_MODE from)
{
    if (FindSceneByID(sceneID)) return S_FALSE;
    auto* task = CSceneLoadingWorker::NewTaskOf<SBuildMapTask>(SCENE_WORKER_TASK_BUILD_MAP);
    if (!task) return E_OUTOFMEMORY;
    task->m_dwSceneID = sceneID;
    task->m_bEnter = bEnter;
    task->m_eFromMode = from;
    task->m_pScene = nullptr;
    task->m_fRemoteOffsetX = task->m_fRemoteOffsetZ = 0.0f;
    CClientScene* current = GetCurrentClientScene();
    if (current && current->GetMapLinkMng())
        if (const SMapLinkInfoEx* link = current->GetMapLinkMng()->FindContextLinkByRemotoLink(sceneID))
        {
            task->m_fRemoteOffsetX = link->GetContextRect().left;
            task->m_fRemoteOffsetZ = link->GetContextRect().bottom;
        }
    if (pX && pZ)
    {
        task->m_bHasEntryPos = 1;
        task->m_fEntryX = *pX;
        task->m_fEntryZ = *pZ;
    }
    else
        task->m_bHasEntryPos = 0;
    GetLoadingWorker()->PushTask(task, 1);
    return S_OK;
}

HRESULT CClientSceneMng::PlayerEnterScene(DWORD sceneID, float x, float z, ENUM_ENTERROOM_FROM_MODE from)
{
    if (!IsBuilt() || !IsHaveScene()) return E_FAIL;
    CScene* scene = FindSceneByID(sceneID);
    if (!scene) return ClientLoadScene(sceneID, 1, &x, &z, from);
    const uint8_t slot = scene->GetSceneIndex();
    if (slot >= GetNumSlots())
    {
        SendSceneEntered(0, from, sceneID);
        OutputError(kSceneMngError, kSceneMngSceneSource, __LINE__,
                    "CClientSceneMng::PlayerEnterScene() SceneIndex=%u , GetNumScenes()=%u\r\n\r\n",
                    static_cast<unsigned>(slot), static_cast<unsigned>(GetNumSlots()));
        return E_FAIL;
    }
    CChecker* checker = CChecker::GetChecker();
    CSceneObj* player = checker ? checker->GetCurrentPlayer() : nullptr;
    HRESULT hr = S_OK;
    if (player && player->GetGameMap() && player->GetSceneID() == sceneID)
        hr = S_FALSE;
    else
        SetCurrentScene(slot, &x, &z);
    SendSceneEntered(1, from, sceneID);
    return hr;
}

void CClientSceneMng::PushUnloadSceneTask(CClientScene* scene)
{
    auto* task = CSceneLoadingWorker::NewTaskOf<SNoNeedMapTask>(SCENE_WORKER_TASK_NO_NEED_MAP);
    if (!task) return;
    task->m_dwSlot = scene->GetWorkerIndex();
    task->m_pScene = scene;
    GetLoadingWorker()->PushTask(task, 1);
}

HRESULT CClientSceneMng::AttachLoadedScene(CScene* pScene, int bEnter, float* pX, float* pZ, DWORD replaceID,
                                           ENUM_ENTERROOM_FROM_MODE from)
{
    CClientScene* scene = AsClient(pScene);
    if (!scene || !scene->IsBuilt()) return E_FAIL;
    const DWORD id = scene->GetSceneID();
    if (!IsHaveScene())
    {
        if (bEnter) SendSceneEntered(0, from, id);
        return E_FAIL;
    }
    int slot = -1;
    for (uint8_t i = 0; i < GetNumSlots() && slot < 0; ++i)
        if (GetScene(i) && GetScene(i)->GetSceneID() == id) slot = i;
    if (slot < 0 && replaceID != 0xFFFFFFFFu)
    {
        for (uint8_t i = 0; i < GetNumSlots() && slot < 0; ++i)
            if (CScene* old = GetScene(i); old && old->GetSceneID() == replaceID)
            {
                DetachFromCurrentTerrain(AsClient(old));
                if (old->IsBuilt())
                {
                    old->Invalidate();
                    old->Release();
                }
                RemoveScene(replaceID);
                SetScene(i, nullptr);
                delete old;
                slot = i;
            }
        if (slot < 0)
        {
            OutputBadlyError(kSceneMngError, kSceneMngSceneSource, __LINE__,
                             "CClientSceneMng::AttachLoadedScene() ,Cannot find replace SceneID=%u", replaceID);
            for (uint8_t i = 0; i < GetNumSlots() && slot < 0; ++i)
            {
                CClientScene* old = AsClient(GetScene(i));
                if (!old || old->GetActivePlayers() >= 1 || FindSceneByID(old->GetSceneID()) != old) continue;
                PushUnloadSceneTask(old);
                RemoveScene(old->GetSceneID());
                SetScene(i, nullptr);
                slot = i;
            }
        }
    }
    for (uint8_t i = 0; i < GetNumSlots() && slot < 0; ++i)
        if (!GetScene(i)) slot = i;
    if (slot < 0)
    {
        OutputBadlyError(kSceneMngError, kSceneMngSceneSource, __LINE__,
                         "CClientSceneMng::AttachLoadedScene() ,CClientSceneMng 达到最大 scene数量");
        // The scene goes back to the worker, which frees its slot; the manager deletes it then.
        PushUnloadSceneTask(scene);
        return E_FAIL;
    }
    const auto index = static_cast<uint8_t>(slot);
    SetScene(index, scene);
    scene->SetSceneIndex(index);
    if (!FindSceneByID(id)) AddScene(id, scene);
    CClientScene* current = GetCurrentClientScene();
    if (!bEnter && current && current != scene && current->GetSceneID() != id)
    {
        const SMapLinkInfoEx* link =
            current->GetMapLinkMng() ? current->GetMapLinkMng()->FindContextLinkByRemotoLink(id) : nullptr;
        if (link)
            scene->SetRemoteOffset(link->GetContextRect().left, link->GetContextRect().bottom);
        else
            scene->SetRemoteOffset(0.0f, 0.0f);
        if (pX && pZ) scene->ForceClipScene(*pX, *pZ, -1.0f);
    }
    else
        SetCurrentScene(index, pX, pZ);
    scene->UpdateTerrainLightTex(0.0f);
    if (bEnter) SendSceneEntered(1, from, id);
    const DWORD detail = scene->GetMapInit().m_dwRenderWord;
    if (detail != 0xFFFFFFFFu && g_SysGobals.pTerrainTexMng)
        g_SysGobals.pTerrainTexMng->QueryTexture(detail, 1, g_SysGobals.pTerrainTexMng->GetCfgTexture(), D3DFMT_UNKNOWN,
                                                 -1, -1, 1, 4, 4, 0);
    return S_OK;
}

void CClientSceneMng::ApplyGlowRule(DWORD sceneID)
{
    static int32_t s_nRememberedGlow = g_CfgMirvane.m_Graphic.r_GlowEffect;
    SConfigGraphic& g = g_CfgMirvane.m_Graphic;
    if (sceneID == 198)
    {
        s_nRememberedGlow = g.r_GlowEffect;
        m_pFakeHDRRender->SetLighteness(1.0f);
    }
    else if (sceneID == 209)
    {
        s_nRememberedGlow = g.r_GlowEffect;
        g.r_GlowEffect = 0;
        m_pFakeHDRRender->SetLighteness(g.r_Gamma);
        m_pFakeHDRRender->EnableGlow(0);
    }
    else
    {
        m_pFakeHDRRender->SetLighteness(g.r_Gamma);
        m_pFakeHDRRender->EnableGlow(s_nRememberedGlow);
    }
}

void CClientSceneMng::SetCurrentScene(uint8_t slot, float* pX, float* pZ)
{
    CClientScene* scene = AsClient(GetScene(slot));
    if (!scene)
    {
        SetCurrentSceneIndex(slot);
        EnableMaxLoadingResutlTime(0);
        return;
    }
    CClientScene* old = AsClient(GetScene(GetCurrentSceneIndex()));
    if (slot != GetCurrentSceneIndex())
    {
        if (old) old->SetActive(0);
        SetCurrentSceneIndex(slot);
        GetLoadingWorker()->SetCurrentSlot(scene->GetWorkerIndex());
        ResetClientLoadMngs();
        if (m_pFakeHDRRender) ApplyGlowRule(scene->GetSceneID());
    }
    if (CSystemRadar::m_pSystemRadar) CSystemRadar::m_pSystemRadar->OnCurrentSceneChanged(scene);
    scene->SetRemoteOffset(0.0f, 0.0f);
    scene->SetActive(1);
    if (CGameEye* eye = GetEye()) eye->SetScene(scene);
    scene->SetEye(GetEye());
    const SMapLinkInfoEx* linkToOld = nullptr;
    if (CMapLinkMng* links = scene->GetMapLinkMng())
        for (uint8_t i = 0; i < GetNumSlots(); ++i)
        {
            CClientScene* other = AsClient(GetScene(i));
            if (!other || other == scene) continue;
            const SMapLinkInfoEx* link = links->FindContextLinkByRemotoLink(other->GetSceneID());
            if (link)
                other->SetRemoteOffset(link->GetContextRect().left, link->GetContextRect().bottom);
            else
                other->SetRemoteOffset(0.0f, 0.0f);
            if (other == old) linkToOld = link;
        }
    bool keptOld = false;
    if (old && old != scene && old->GetSceneID() != scene->GetSceneID())
    {
        if (linkToOld && linkToOld->IsDirectlyLink())
            keptOld = true;
        else
        {
            SettlePause();
            if (FindSceneByID(old->GetSceneID()) == old)
            {
                for (uint8_t i = 0; i < GetNumSlots(); ++i)
                    if (GetScene(i) == old) SetScene(i, nullptr);
                RemoveScene(old->GetSceneID());
                PushUnloadSceneTask(old);
            }
            else
                OutputBadlyError(
                    kSceneMngError, kSceneMngSceneSource, __LINE__,
                    "CClientScene.ClipScene():　释放场景（SceneID = %d）时，在SceneMng中点找不到相应场景指针，"
                    "此场景可能已经被释放过了",
                    static_cast<int>(old->GetSceneID()));
        }
    }
    CChecker* checker = CChecker::GetChecker();
    CSceneObj* player = checker ? checker->GetCurrentPlayer() : nullptr;
    if (player && !checker->IsPlayerViewReady()) checker->SetupPlayerView();
    CGameMap* map = scene->GetMap();
    const bool hasPos = pX && pZ && scene->IsBuilt() && map;
    if (hasPos)
    {
        *pX = std::clamp(*pX, scene->left + 0.5f, scene->right - 0.5f);
        *pZ = std::clamp(*pZ, scene->bottom + 0.5f, scene->top - 0.5f);
        const float y = map->GetAltitude(*pX, *pZ, 7) + LOOK_AT_POS_ALT;
        const D3DXVECTOR3 look(*pX, y, *pZ);
        if (CGameEye* eye = GetEye()) eye->InitLookAtPos(&look);
        scene->ForceClipScene(*pX, *pZ, -1.0f);
    }
    else if (player)
    {
        const D3DXVECTOR3& p = *player->GetPos();
        const D3DXVECTOR3 look(p.x, p.y + LOOK_AT_POS_ALT, p.z);
        if (CGameEye* eye = GetEye()) eye->InitLookAtPos(&look);
    }
    if (player && player->GetScene() != scene)
    {
        if (CScene* own = player->GetScene()) own->DetachObj(player->GetCRID());
        if (hasPos) player->SetPos(*pX, map->GetAltitude(*pX, *pZ, 6), *pZ, 1);
        scene->AttachObj(player->GetCRID(), static_cast<ECurrentState>(2));
        player->OnPositionChanged(1, 1);
    }
    // Fog goes to the device once as pixel fog; the configured type is kept for drawing.
    scene->GetFogPara()->nFogType = SFogPara::FT_PIXEL;
    scene->ApplyFog();
    scene->GetFogPara()->nFogType = g_CfgMirvane.m_Graphic.r_FogType;
    UpdateVisibleState(1);
    if (!keptOld && hasPos && scene->GetMBGroupMng())
        scene->GetMBGroupMng()->MakeTask(FloorGroup(*pX), FloorGroup(*pZ), 1);
    UpdateAllMapDynamicLoadObj();
    EnableMaxLoadingResutlTime(0);
}

HRESULT CClientSceneMng::UnloadScene(uint8_t slot)
{
    if (!IsBuilt() || slot >= GetNumSlots()) return E_FAIL;
    CClientScene* scene = AsClient(GetScene(slot));
    if (!scene) return S_OK;
    const DWORD detail = scene->GetMapInit().m_dwRenderWord;
    if (detail != 0xFFFFFFFFu && g_SysGobals.pTerrainTexMng) g_SysGobals.pTerrainTexMng->ReleaseTexture(detail, 1);
    if (FindSceneByID(scene->GetSceneID()) == scene)
    {
        scene->SetActive(0);
        SetScene(slot, nullptr);
        RemoveScene(scene->GetSceneID());
        PushUnloadSceneTask(scene);
        ClearLoadCaches();
        return S_OK;
    }
    OutputBadlyError(kSceneMngError, kSceneMngSceneSource, __LINE__,
                     "CClientSceneMng::UnloadScene():　释放场景（SceneID = %d）时，在SceneMng中点找不到相应场景指针，"
                     "此场景可能已经被释放过了",
                     static_cast<int>(scene->GetSceneID()));
    return S_OK;
}

HRESULT CClientSceneMng::UnloadAllScene()
{
    CSceneLoadingWorker* worker = GetLoadingWorker();
    worker->SubmitTask();
    if (worker->GetAbortLoadEvent()) SetEvent(worker->GetAbortLoadEvent());
    HRESULT all = S_OK;
    for (uint8_t i = 0; i < GetNumSlots(); ++i) all |= UnloadScene(i);
    SetCurrentSceneIndex(kNoScene);
    if (SUCCEEDED(all) && worker->GetAbortLoadEvent()) SetEvent(worker->GetAbortLoadEvent());
    ClearLoadCaches();
    return all;
}

void CClientSceneMng::UnLoadAllScene_Task()
{
    if (auto* task = CSceneLoadingWorker::NewTask(SCENE_WORKER_TASK_NO_NEED_ALL_MAP))
        GetLoadingWorker()->PushTask(task, 1);
}

void CClientSceneMng::LogicFrame()
{
    if (!IsBuilt()) return;
    if (CGod* god = CGod::GetGod()) god->LogicFrame(AppClockTime());
    m_SkyPlane.LogicFrame(SkyTime());
    if (GetLoadingWorker()->IsBuilt()) DealWithLoadResult();
    CModuleMng* module = CModuleMng::GetModuleMng();
    if (module && module->GetModuleState() == static_cast<ENUM_MODULE_STATE>(6))
    {
        CSceneMng::LogicFrame();
        for (uint8_t i = 0; i < GetNumSlots(); ++i)
            if (CClientScene* scene = AsClient(GetScene(i)); scene && scene->IsBuilt()) scene->LogicFrameAllways();
    }
    else
    {
        GetDayTimer().Update();
        DeadObjLogicFrame();
    }
    if (g_SysGobals.pLoudSpeakerMng) g_SysGobals.pLoudSpeakerMng->LogicFrame();
    if (CActionDataLib* actions = CActionDataLib::GetActionDataLib()) actions->LogicFrame();
}

float CClientSceneMng::SkyTime() const
{
    CClientScene* current = GetCurrentClientScene();
    if (current && current->GetMapInit().m_nStallC != 0) return 43200.0f;
    if (IsClientMode() && g_CfgMirvane.m_Graphic.r_ShadowLevel == 0) return 43200.0f;
    return GetDayTimer().GetCurrent();
}

void CClientSceneMng::UpdateSceneTerrainLightTex()
{
    for (uint8_t i = 0; i < GetNumSlots(); ++i)
        if (CClientScene* scene = AsClient(GetScene(i)); scene && scene->IsBuilt() && scene->GetMap())
            scene->UpdateTerrainLightTex(0.0f);
}

void CClientSceneMng::UpdateChaShadowLight(uint8_t level)
{
    for (uint8_t i = 0; i < GetNumSlots(); ++i)
        if (CClientScene* scene = AsClient(GetScene(i)); scene && scene->IsBuilt() && scene->GetMap())
            scene->GetLightMng().UpdateChaShadowLight(level);
}

void CClientSceneMng::OnSkyLightLevel(int level)
{
    auto* scenes = dynamic_cast<CClientSceneMng*>(CSceneMng::m_pSceneMng);
    if (!scenes) return;
    scenes->UpdateSceneTerrainLightTex();
    scenes->UpdateChaShadowLight(static_cast<uint8_t>(std::clamp(level, 0, 255)));
}

void CClientSceneMng::FrameMove(int n)
{
    CClientScene* current = GetCurrentClientScene();
    if (!current || !current->IsBuilt()) return;
    const float now = AppClockTime();
    if (CGod* god = CGod::GetGod()) god->FrameMove(now);
    int moved = 0;
    for (uint8_t i = 0; i < GetNumSlots(); ++i)
    {
        CClientScene* scene = AsClient(GetScene(i));
        if (!scene || !scene->IsBuilt() || !scene->GetMap()) continue;
        if (scene != current && !scene->GetMap()->IsHaveVisibleMB()) continue;
        scene->LocalFrameMove(n);
        moved = 1;
    }
    current->FrameMoveWater();
    if (moved && m_pOutPortEffect && m_pOutPortEffect->IsBuilt())
    {
        m_pOutPortEffect->FrameMove(now, nullptr);
        if (!m_pOutPortEffect->IsPlaying()) m_pOutPortEffect->Play(now);
    }
    if (CChecker* checker = CChecker::GetChecker()) checker->FrameMove();
    CGameEye* eye = GetEye();
    if (eye) eye->FrameMove();
    if ((eye && eye->IsChanged()) || m_bNeedUpdateVisibleState)
    {
        UpdateVisibleState(1);
        m_bNeedUpdateVisibleState = 0;
    }
    m_RenderableObjMgr.Update();
    m_PlayerPositionMarker.FrameMove();
}

void CClientSceneMng::UpdateVisibleState(int bApply)
{
    CClientScene* current = GetCurrentClientScene();
    if (!current) return;
    for (uint8_t i = 0; i < GetNumSlots(); ++i)
        if (CScene* scene = GetScene(i); scene && scene->IsBuilt() && scene->GetMap())
            scene->GetMap()->CleanUpAllMBVisible();
    // The blocks of linked scenes that the current terrain sees become visible in their own maps.
    const SDTExternVisibleBlocks* seen = GetEye() ? current->UpdateTerrainVisibleState(GetEye()) : nullptr;
    CMapLinkMng* links = current->GetMapLinkMng();
    for (DWORD i = 0; seen && links && seen->ppBlocks && i < seen->dwNumBlocks; ++i)
    {
        const CDynamicTerrainBlock* block = seen->ppBlocks[i];
        if (!block) continue;
        const float cx = 4.0f * static_cast<float>(block->GetBlockX()) + 2.0f;
        const float cz = 4.0f * static_cast<float>(block->GetBlockZ()) + 2.0f;
        const SMapLinkInfoEx* link = links->FindContextLinkByCheckPos(cx, cz);
        const SceneLink* real = link ? link->GetRealSceneLink() : nullptr;
        CClientScene* other = real ? AsClient(FindSceneByID(real->m_dwRemoteSceneID)) : nullptr;
        if (!other || !other->IsBuilt() || !other->GetMap()) continue;
        const int bx = block->GetBlockX() - other->GetMBRemoteOffsetX();
        const int bz = block->GetBlockZ() - other->GetMBRemoteOffsetZ();
        const SMapData& data = other->GetMap()->GetData();
        if (bx >= 0 && bz >= 0 && static_cast<DWORD>(bx) < data.m_dwBlockCols &&
            static_cast<DWORD>(bz) < data.m_dwBlockRows)
            other->GetMap()->SetMBVisible(bx, bz, 1);
    }
    for (uint8_t i = 0; i < GetNumSlots(); ++i)
        if (CClientScene* scene = AsClient(GetScene(i)); scene && scene->IsBuilt() && scene->GetMap())
            scene->UpdateLocalVisibleState();
    IDirect3DDevice8* device = Vantor_GetDevice();
    if (bApply && device && GetEye() && SUCCEEDED(device->TestCooperativeLevel()))
    {
        device->SetTransform(D3DTS_VIEW, &GetEye()->GetViewMatrix());
        device->SetTransform(D3DTS_PROJECTION, &GetEye()->GetProjMatrix());
    }
}

void CClientSceneMng::UpdateAllMapDynamicLoadObj()
{
    CChecker* checker = CChecker::GetChecker();
    CSceneObj* player = checker ? checker->GetCurrentPlayer() : nullptr;
    if (!player) return;
    CClientScene* current = GetCurrentClientScene();
    for (uint8_t i = 0; i < GetNumSlots(); ++i)
    {
        CClientScene* scene = AsClient(GetScene(i));
        if (!scene || !scene->IsBuilt() || !scene->GetMBGroupMng()) continue;
        float x = player->GetPos()->x, z = player->GetPos()->z;
        if (scene != current)
        {
            x -= scene->GetRemoteOffsetX();
            z -= scene->GetRemoteOffsetZ();
        }
        scene->GetMBGroupMng()->OnCurrentPlayerChangeMB(FloorGroup(x), FloorGroup(z));
    }
}

int CClientSceneMng::IsCanUpdateDiffuseInfo(DWORD cost)
{
    const DWORD limit = g_CfgMirvane.m_Graphic.dwMaxDiffuseUpdateCost;
    if (m_dwDiffuseUpdateCost > limit) return 0;
    if (m_dwDiffuseUpdateCost == 0)
    {
        m_dwDiffuseUpdateCost = cost;
        return 1;
    }
    m_dwDiffuseUpdateCost += cost;
    return m_dwDiffuseUpdateCost <= limit ? 1 : 0;
}

void CClientSceneMng::UpdateTime(float fTime, float fSpeed, int bWeather, float fDayStart)
{
    if (fDayStart > 0.001f && fDayStart < 39600.0f) g_CfgMirvane.m_Graphic.r_DayStartTime = fDayStart;
    int weather = bWeather;
    if (CClientScene* scene = GetCurrentClientScene())
    {
        const int32_t mode = scene->GetMapInit().m_nTimeWord;
        weather = mode == 0 ? 1 : (mode == 1 ? 0 : bWeather);
        const ENUM_SCENELIGHT_STRATEGY fixed = scene->GetLightMng().GetStrategy();
        if (fixed == SCENELIGHT_STRATEGY_BRIGHT)
        {
            fTime = 43200.0f;
            fSpeed = 0.0001f;
        }
        else if (fixed == SCENELIGHT_STRATEGY_DARK)
        {
            fTime = 0.0f;
            fSpeed = 0.0001f;
        }
    }
    if (g_CfgMirvane.m_Graphic.r_ShadowLevel == 0)
    {
        fTime = 43200.0f;
        fSpeed = 0.0001f;
        weather = 1;
    }
    else
    {
        if (fTime < 0.0f) fTime = 0.0f;
        if (fSpeed < 0.0f) fSpeed = 1.0f;
    }
    GetDayTimer().SetCurrent(fTime);
    GetDayTimer().SetSpeed(fSpeed);
    m_bWeatherOn = weather;
    CGod* god = CGod::GetGod();
    if (weather)
    {
        m_SkyPlane.ChangeWeather(1);
        if (god) god->ChangeToWeather(CGod::kWeatherNone);
    }
    else if (g_CfgMirvane.m_Graphic.r_WeatherControl)
    {
        if (god)
        {
            SGameCommand cmd;
            cmd.m_dwCmdID = CGod::kWeatherCmd;
            cmd.m_dwParam[1] = 1;
            cmd.SetParamFloat(2, 36000.0f);
            cmd.SetParamFloat(3, 150.0f);
            god->ReceiveCmd(cmd);
        }
        m_SkyPlane.ChangeWeather(2);
    }
}

void CClientSceneMng::GetTime(float& fTime, float& fSpeed, int& bWeather) const
{
    const bool noon = IsClientMode() && g_CfgMirvane.m_Graphic.r_ShadowLevel == 0;
    fTime = noon ? 43200.0f : GetDayTimer().GetCurrent();
    fSpeed = GetDayTimer().GetSpeed();
    bWeather = noon ? 0 : (m_SkyPlane.IsSomber() ? 0 : 1);
}

void CClientSceneMng::SetDayNightChangeSpeed(int n)
{
    if (n > 1) GetDayTimer().SetSpeed(static_cast<float>(n));
}

void CClientSceneMng::ShrinkPool(int bAll)
{
    STerrainPool& pools = *m_pTerrainPoolSet;
    if (bAll)
    {
        pools.m_OutlyingBlockPool.CleanUp();
        pools.m_BlockPool.CleanUp();
        pools.m_NodePool.CleanUp();
        pools.m_BlockInfoPool.CleanUp();
    }
    else
    {
        auto shrink = [](auto& pool, DWORD limit)
        {
            if (pool.GetLength() > limit) pool.ResetLength(limit / 2);
        };
        shrink(pools.m_OutlyingBlockPool, 2048);
        shrink(pools.m_BlockPool, 4096);
        shrink(pools.m_NodePool, 1024);
        shrink(pools.m_BlockInfoPool, 2048);
    }
    const SMapPoolPointer* maps = GetMapPoolPointer();
    maps->pMBChainPool->CleanUp();
    maps->pBTNodePool->CleanUp();
    maps->pBTLeafPool->CleanUp();
}

void CClientSceneMng::AddToNotRestoreTextures(CTexture* texture)
{
    if (std::find(m_NotRestoreTextures.begin(), m_NotRestoreTextures.end(), texture) == m_NotRestoreTextures.end())
        m_NotRestoreTextures.push_back(texture);
}

void CClientSceneMng::RemoveFromNotRestoreTextures(CTexture* texture)
{
    m_NotRestoreTextures.remove(texture);
}

HRESULT CClientSceneMng::Invalidate()
{
    if (m_pFakeHDRRender) m_pFakeHDRRender->Invalidate();
    if (GetLoadingWorker()->IsBuilt()) GetLoadingWorker()->Invalidate();
    m_SkyPlane.Invalidate();
    for (CTexture* texture : m_NotRestoreTextures)
        if (texture) texture->Invalidate();
    if (m_pWaterCubeEnv) m_pWaterCubeEnv->Invalidate();
    return CSceneMng::Invalidate();
}

HRESULT CClientSceneMng::Restore()
{
    HRESULT hr = S_OK;
    if (m_pWaterCubeEnv && FAILED(hr = m_pWaterCubeEnv->Restore())) return hr;
    if (m_pFakeHDRRender && FAILED(hr = m_pFakeHDRRender->Restore())) return hr;
    if (GetLoadingWorker()->IsBuilt()) GetLoadingWorker()->Restore();
    m_SkyPlane.Restore();
    if (CClientScene* current = GetCurrentClientScene(); current && current->IsBuilt()) current->ApplyFog();
    for (CTexture* texture : m_NotRestoreTextures)
        if (texture) texture->Restore();
    // The loaded scenes, then the dead objects' device data.
    hr = CSceneMng::Restore();
    if (IsClientMode()) UpdateVisibleState(1);
    return hr;
}
