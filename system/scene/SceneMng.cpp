#include "system/scene/SceneMng.h"

#include <algorithm>
#include <ctime>
#include <new>
#include <utility>

#include "base/log/ErrorReport.h"
#include "base/time/TimeMonitor.h"
#include "rules/data/formula/FormulaParameter.h"
#include "system/camera/GameEye.h"
#include "system/command/CRIDTable.h"
#include "system/core/SysGlobals.h"
#include "system/scene/Scene.h"
#include "system/scene/ServerScene.h"
#include "system/sceneobj/SceneObj.h"
#include "win32/clock.h"

namespace
{
constexpr DWORD kMapPoolIdleLimit = 1024;
constexpr DWORD kMaxServerSceneID = 1000000000u;

bool SceneMngIsServer()
{
    return g_SysGobals.nRunMode == CODE_WORKMODE_SERVER;
}

bool SceneMngIsClient()
{
    return g_SysGobals.nRunMode == CODE_WORKMODE_CLIENT;
}

// Seconds since midnight of the local time; a part that cannot be read counts as -1.
int32_t LocalSecondOfDay()
{
    std::tm tm{};
    if (!plat::LocalTime(plat::Time(), &tm)) return -3600 - 60 - 1;
    return tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec;
}
}  // namespace

CSceneMng* CSceneMng::m_pSceneMng = nullptr;

CSceneMng::CSceneMng()
{
    if (!m_pSceneMng) m_pSceneMng = this;
    m_MapPools.pMBChainPool = &m_MBChainPool;
    m_MapPools.pBTNodePool = &m_BTNodePool;
    m_MapPools.pBTLeafPool = &m_BTLeafPool;
    m_BTNodePool.ResetLength(512);
    m_BTLeafPool.ResetLength(512);
    m_MBChainPool.ResetLength(1024);
    InitGlb_BoundTreePool(&m_BTNodePool, &m_BTLeafPool);
}

CSceneMng::~CSceneMng()
{
    if (m_bBuilt) CSceneMng::Release();
    DestroyUnplacedObjs();
    if (GetGlb_BoundTreeNodePool() == &m_BTNodePool) InitGlb_BoundTreePool(nullptr, nullptr);
    for (CSceneObj* obj : m_listDeadObjs)
        if (obj) obj->Destroy();
    m_listDeadObjs.clear();
    m_setDeadObjs.clear();
    if (m_pSceneMng == this) m_pSceneMng = nullptr;
}

CScene* CSceneMng::GetScene(uint8_t index) const
{
    return index < m_byNumSlots && index < m_arrScenes.size() ? m_arrScenes[index] : nullptr;
}

HRESULT CSceneMng::SetScene(uint8_t index, CScene* scene)
{
    if (index >= m_byNumSlots || index >= m_arrScenes.size()) return E_FAIL;
    m_arrScenes[index] = scene;
    return S_OK;
}

CScene* CSceneMng::GetCurrentScene() const
{
    CScene* scene = GetCurrentSceneUnsafe();
    return scene && scene->IsBuilt() ? scene : nullptr;
}

CScene* CSceneMng::FindSceneByID(DWORD sceneID) const
{
    auto it = m_mapScenes.find(sceneID);
    return it == m_mapScenes.end() ? nullptr : it->second;
}

void CSceneMng::SetShortcutToScene(DWORD sceneID, CScene* scene)
{
    m_mapScenes.emplace(sceneID, scene);
}

void CSceneMng::DestroyOwnedScene(CScene* scene)
{
    auto it = std::find_if(m_arrOwnedScenes.begin(), m_arrOwnedScenes.end(),
                           [scene](const std::unique_ptr<CScene>& p) { return p.get() == scene; });
    if (it == m_arrOwnedScenes.end()) return;
    for (CScene*& slot : m_arrScenes)
        if (slot == scene) slot = nullptr;
    m_arrOwnedScenes.erase(it);
}

void CSceneMng::DeleteScene(DWORD sceneID)
{
    auto it = m_mapScenes.find(sceneID);
    if (it == m_mapScenes.end()) return;
    CScene* scene = it->second;
    m_mapScenes.erase(it);
    if (scene) DestroyOwnedScene(scene);
}

HRESULT CSceneMng::ReliveObj(CSceneObj* obj)
{
    if (!obj) return E_FAIL;
    obj->SetLiving(1);
    return S_OK;
}

HRESULT CSceneMng::Build(uint8_t slotCount)
{
    if (m_bBuilt) Release();
    if (SceneMngIsClient())
    {
        m_pEye = CGameEye::s_pGameEye;
        if (m_pEye) m_pEye->ApplyViewingFrustumSettings();
    }
    // Every run mode gets its slots: the server loads need them as much as the client.
    m_arrScenes.assign(slotCount, nullptr);
    m_byNumSlots = slotCount;
    m_byCurrentIndex = kNoScene;

    auto seconds = static_cast<uint32_t>(LocalSecondOfDay());
    const DWORD factor = gFormulaParaSet.GameTimeSpeed;
    if (factor == 0)
    {
        m_DayTimer.SetSpeed(1.0f);
    }
    else
    {
        seconds *= factor;
        m_DayTimer.SetSpeed(static_cast<float>(factor));
    }
    m_DayTimer.Start(static_cast<float>(kDayLength), 1);
    m_DayTimer.SetCurrent(static_cast<float>(static_cast<int32_t>(seconds)));
    m_bBuilt = 1;
    return S_OK;
}

void CSceneMng::DestroyUnplacedObjs()
{
    const std::set<DWORD> crids = std::move(m_setUnplacedObjs);
    m_setUnplacedObjs.clear();
    for (DWORD crid : crids)
        if (auto* obj = dynamic_cast<CSceneObj*>(g_CRTable.GetCmdReceiver(crid)); obj && !obj->GetScene())
            obj->Destroy();
}

void CSceneMng::Release()
{
    DestroyUnplacedObjs();
    for (CSceneObj* obj : m_listDeadObjs)
        if (obj) obj->Destroy();
    m_listDeadObjs.clear();
    m_setDeadObjs.clear();
    m_mapScenes.clear();
    m_arrScenes.clear();
    m_byNumSlots = 0;
    m_byCurrentIndex = kNoScene;
    m_MBChainPool.CleanUp();
    m_BTNodePool.CleanUp();
    m_BTLeafPool.CleanUp();
    m_pEye = nullptr;
    m_bBuilt = 0;
}

void CSceneMng::LogicFrame()
{
    CTimeMonitor monitor(static_cast<ENUM_TIME_MONITOR_TYPE>(9), 0, 0xFFFFFFFFu);
    for (CScene*& scene : m_arrScenes)
    {
        if (!scene) continue;
        if (!scene->IsBuilt())
            scene = nullptr;
        else if (scene->IsActive())
            scene->LogicFrame();
    }
    m_DayTimer.Update();
    DeadObjLogicFrame();
}

void CSceneMng::Server_LogicFrame()
{
    CTimeMonitor monitor(static_cast<ENUM_TIME_MONITOR_TYPE>(9), 0, 0xFFFFFFFFu);
    std::vector<DWORD> ids;
    ids.reserve(m_mapScenes.size());
    for (const auto& entry : m_mapScenes) ids.push_back(entry.first);
    for (DWORD id : ids)
    {
        auto it = m_mapScenes.find(id);
        if (it == m_mapScenes.end() || !it->second) continue;
        CScene* scene = it->second;
        if (scene->IsBuilt())
        {
            if (scene->IsActive()) scene->LogicFrame();
            continue;
        }
        m_mapScenes.erase(it);
        m_mapScenes.emplace(scene->GetSceneID(), nullptr);
    }
    m_DayTimer.Update();
    DeadObjLogicFrame();
}

void CSceneMng::TrimMapPools()
{
    if (m_MBChainPool.GetLength() > kMapPoolIdleLimit) m_MBChainPool.CleanUp();
    if (m_BTNodePool.GetLength() > kMapPoolIdleLimit) m_BTNodePool.CleanUp();
    if (m_BTLeafPool.GetLength() > kMapPoolIdleLimit) m_BTLeafPool.CleanUp();
}

void CSceneMng::AttachObjToDeadObjMng(CSceneObj* obj)
{
    if (obj && m_setDeadObjs.insert(obj).second)
    {
        m_listDeadObjs.push_back(obj);
        CRTable_Unregister(obj);
    }
    TrimMapPools();
}

void CSceneMng::DeadObjLogicFrame()
{
    if (m_listDeadObjs.empty()) return;
    CSceneLoadingWorker* worker = SceneMngIsClient() && m_Worker.IsBuilt() ? &m_Worker : nullptr;
    bool queued = false;
    for (auto it = m_listDeadObjs.begin(); it != m_listDeadObjs.end();)
    {
        CSceneObj* obj = *it;
        if (obj && !obj->DeadLogicTest())
        {
            ++it;
            continue;
        }
        it = m_listDeadObjs.erase(it);
        if (!obj) continue;
        m_setDeadObjs.erase(obj);
        if (worker && !obj->IsDynamicCreated())
        {
            if (auto* task = static_cast<SUnloadObjTask*>(worker->NewTask(SCENE_WORKER_TASK_UNLOAD_OBJ)))
            {
                task->m_pObj = obj;
                task->m_dwSceneID = obj->GetSceneID();
                worker->PushTask(task, 0);
                queued = true;
                continue;
            }
        }
        const DWORD excelID = obj->GetExcelID();
        try
        {
            obj->Destroy();
        }
        catch (...)
        {
            OutputError(
                0xE0010000u, "SceneMng", 672,
                "CSceneMng::DeadObjLogicFrame()： 删除死亡列表中的对象时出错(ExcelID = %u)，这有可能会造成内存泄漏",
                excelID);
        }
    }
    if (queued) worker->SubmitTask();
}

CScene* CSceneMng::NewServerScene()
{
    return new (std::nothrow) CServerScene();
}

HRESULT CSceneMng::BuildServerScene(CScene* scene, DWORD sceneID, DWORD copySceneID, uint8_t index)
{
    auto* server = dynamic_cast<CServerScene*>(scene);
    return server ? server->Build(&m_MapPools, sceneID, copySceneID, index) : E_FAIL;
}

CScene* CSceneMng::MakeServerScene()
{
    CScene* scene = NewServerScene();
    if (scene) m_arrOwnedScenes.emplace_back(scene);
    return scene;
}

HRESULT CSceneMng::LoadServerSceneInSlot(uint8_t index, DWORD sceneID, DWORD copySceneID, DWORD registerID)
{
    m_dwLoadingSceneID = sceneID;
    if (!m_arrScenes[index]) m_arrScenes[index] = MakeServerScene();
    CScene* scene = m_arrScenes[index];
    if (!scene)
    {
        m_dwLoadingSceneID = 0xFFFFFFFFu;
        return E_OUTOFMEMORY;
    }
    m_mapScenes[registerID] = scene;
    const HRESULT hr = BuildServerScene(scene, sceneID, copySceneID, index);
    m_dwLoadingSceneID = 0xFFFFFFFFu;
    return FAILED(hr) ? hr : S_OK;
}

HRESULT CSceneMng::ServerLoadScene(uint8_t index, DWORD sceneID)
{
    if (!SceneMngIsServer() || !m_bBuilt || index >= m_byNumSlots || sceneID > kMaxServerSceneID) return E_FAIL;
    UnloadScene(index, 0);
    return LoadServerSceneInSlot(index, sceneID, sceneID, sceneID);
}

HRESULT CSceneMng::ServerLoadScene(DWORD sceneID, DWORD copySceneID, uint8_t* outIndex)
{
    if (!SceneMngIsServer() || !m_bBuilt) return E_FAIL;
    DWORD slot = m_byNumSlots;
    for (DWORD i = 0; i < m_byNumSlots; ++i)
        if (!m_arrScenes[i] || !m_arrScenes[i]->IsBuilt())
        {
            slot = i;
            break;
        }
    if (slot >= m_byNumSlots || slot == kNoScene)
    {
        OutputError(0xE0010000u, "SceneMng", 381,
                    "Error: CSceneMng::ServerLoadScene(), not enough index to assign for Scene(ID=%u)!\r\n", sceneID);
        return E_FAIL;
    }
    const auto index = static_cast<uint8_t>(slot);
    if (outIndex) *outIndex = index;
    return LoadServerSceneInSlot(index, sceneID, copySceneID, copySceneID >= 1000 ? copySceneID : sceneID);
}

HRESULT CSceneMng::NewServerLoadScene(DWORD copySceneID, DWORD sceneID)
{
    if (!SceneMngIsServer() || !m_bBuilt || FindSceneByID(sceneID)) return E_FAIL;
    m_dwLoadingSceneID = sceneID;
    m_dwLoadingCopySceneID = copySceneID;
    CScene* scene = MakeServerScene();
    HRESULT hr = E_OUTOFMEMORY;
    if (scene)
    {
        SetShortcutToScene(copySceneID, scene);
        hr = BuildServerScene(scene, copySceneID, copySceneID, static_cast<uint8_t>(copySceneID & 0xFF));
    }
    m_dwLoadingSceneID = 0xFFFFFFFFu;
    m_dwLoadingCopySceneID = 0xFFFFFFFFu;
    if (SUCCEEDED(hr)) return S_OK;
    // A failed build leaves nothing behind: no entry names the destroyed scene.
    if (scene)
    {
        for (auto it = m_mapScenes.begin(); it != m_mapScenes.end();)
            it = it->second == scene ? m_mapScenes.erase(it) : std::next(it);
        DestroyOwnedScene(scene);
    }
    return hr;
}

HRESULT CSceneMng::UnloadServerScene(DWORD sceneID, DWORD)
{
    auto it = m_mapScenes.find(sceneID);
    if (it == m_mapScenes.end()) return S_OK;
    CScene* scene = it->second;
    m_mapScenes.erase(it);
    if (scene)
    {
        scene->Release();
        DestroyOwnedScene(scene);
    }
    return S_OK;
}

HRESULT CSceneMng::UnloadScene(uint8_t index, DWORD copySceneID)
{
    if (copySceneID > 1000)
        if (CScene* scene = FindSceneByID(copySceneID))
            if (scene->GetSceneIndex() < m_byNumSlots && m_arrScenes[scene->GetSceneIndex()] == scene)
                index = scene->GetSceneIndex();
    if (!m_bBuilt || index >= m_byNumSlots) return E_FAIL;
    CScene* scene = m_arrScenes[index];
    if (!scene) return S_OK;
    if (SceneMngIsServer())
    {
        scene->Release();
        return S_OK;
    }
    scene->Invalidate();
    m_mapScenes.erase(index);
    scene->Release();
    return S_OK;
}

HRESULT CSceneMng::UnloadAllScene()
{
    HRESULT all = S_OK;
    for (DWORD i = 0; i < m_byNumSlots; ++i) all |= UnloadScene(static_cast<uint8_t>(i), 0);
    if (FAILED(all)) return all;
    m_byCurrentIndex = kNoScene;
    return all;
}

HRESULT CSceneMng::UnloadAllServerScene()
{
    for (const auto& entry : m_mapScenes)
        if (entry.second) entry.second->Release();
    m_mapScenes.clear();
    m_byCurrentIndex = kNoScene;
    return S_OK;
}

HRESULT CSceneMng::UnloadAllCliendScene()
{
    return UnloadAllServerScene();
}

HRESULT CSceneMng::Invalidate()
{
    if (!SceneMngIsClient()) return S_OK;
    HRESULT all = S_OK;
    for (CScene* scene : m_arrScenes)
        if (scene) all |= scene->Invalidate();
    for (CSceneObj* obj : m_listDeadObjs)
        if (obj) obj->InvalidatePrivateDevData();
    return all;
}

HRESULT CSceneMng::Restore()
{
    if (!SceneMngIsClient()) return S_OK;
    HRESULT all = S_OK;
    for (CScene* scene : m_arrScenes)
        if (scene) all |= scene->Restore();
    for (CSceneObj* obj : m_listDeadObjs)
        if (obj) obj->RestorePrivateDevData();
    return all;
}
