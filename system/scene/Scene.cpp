#include "system/scene/Scene.h"

#include <cmath>

#include "base/log/LogOutputHelp.h"
#include "base/scene/SceneAttrib.h"
#include "base/scene/SceneLib.h"
#include "base/time/ServerBase.h"
#include "brelix/IVirtualFile.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/functions/KVFunc_SceneEntry.h"
#include "system/command/CRIDTable.h"
#include "system/config/SystemConfig.h"
#include "system/core/ScriptObjectMng.h"
#include "system/core/SysGlobals.h"
#include "system/scene/map/MapPools.h"
#include "system/sceneobj/SceneObj.h"

namespace
{
constexpr float kSceneMoveDestMapBorder = 0.01f;
constexpr DWORD kDynamicObjHeightFlags = 6;

CSceneObj* SceneObjOfCRID(DWORD crid)
{
    return dynamic_cast<CSceneObj*>(g_CRTable.GetSafeCmdReceiver(crid));
}

bool SceneIsServer()
{
    return g_SysGobals.nRunMode == CODE_WORKMODE_SERVER;
}

void TryServerFastLogic()
{
    if (IServerBase* server = IServerBase::GetServer()) server->TryFastLogic();
}

bool MngHolds(const CSceneObjPtrMng& mng, DWORD crid)
{
    const auto it = mng.GetMap().find(crid);
    return it != mng.GetMap().end() && it->second;
}
}  // namespace

CScene::CScene() = default;

// The derived scenes release a built scene in their destructors; what is left of an owned
// map goes here.
CScene::~CScene()
{
    m_pZoneMng.reset();
    m_pStallMng.reset();
    m_dwCopySceneID = 0;
    m_pMapLinkMng.reset();
    if (m_bOwnMap && m_pMap)
    {
        m_pMap->Release();
        delete m_pMap;
    }
    m_pMap = nullptr;
}

void CScene::SetIdentity(DWORD sceneID, CGameMap* map)
{
    m_pOwnAttrib = std::make_unique<SSceneAttrib>();
    m_pOwnAttrib->m_dwID = sceneID;
    m_pAttrib = m_pOwnAttrib.get();
    if (m_bOwnMap) delete m_pMap;
    m_pMap = map;
    m_bOwnMap = 0;
    if (map) static_cast<VANTORRECT2&>(*this) = *map;
    m_bBuilt = 1;
    m_bReady = 1;
}

DWORD CScene::GetPhySceneID() const
{
    return m_pAttrib ? m_pAttrib->GetID() : 0xFFFFFFFFu;
}

DWORD CScene::GetSceneID() const
{
    if (!m_pAttrib) return 0xFFFFFFFFu;
    const DWORD id = m_pAttrib->GetID();
    return IsCopyScene(id) ? m_dwCopySceneID : id;
}

DWORD CScene::GetFuBenSceneID() const
{
    if (!m_pAttrib) return 0xFFFFFFFFu;
    return m_dwCopySceneID >= 1000 ? m_dwCopySceneID : m_pAttrib->GetID();
}

const char* CScene::GetMapName() const
{
    return m_pAttrib ? m_pAttrib->GetMapFileName() : "";
}

DWORD CScene::GetBlockNum() const
{
    return m_pMap ? m_pMap->GetData().m_dwBlockCols * m_pMap->GetData().m_dwBlockRows : 0;
}

DWORD CScene::GetMUNum() const
{
    return m_pMap ? m_pMap->GetData().m_dwUnitCols * m_pMap->GetData().m_dwUnitRows : 0;
}

DWORD CScene::GetDefaultMusicID(DWORD i) const
{
    return i < m_MapInit.GetNumHeldMusics() ? m_MapInit.m_aMusics[i].m_dwMusicID : 0xFFFFFFFFu;
}

DWORD CScene::GetDefaultMusicLoopCount(DWORD i) const
{
    return i < m_MapInit.GetNumHeldMusics() ? m_MapInit.m_aMusics[i].m_dwLoopCount : 1u;
}

int CScene::IsForbidPlayerName() const
{
    if (!m_pAttrib) return 0;
    const DWORD id = GetSceneID();
    return id >= 281 && id <= 283 ? 1 : 0;
}

HRESULT CScene::GetEntryPos(int& x, int& z, DWORD remoteSceneID, DWORD) const
{
    if (!m_pMapLinkMng || m_pMapLinkMng->GetNumLinks() == 0) return E_FAIL;
    const SMapLinkInfoEx* link = m_pMapLinkMng->FindContextLinkByRemotoLink(remoteSceneID);
    if (!link) return E_FAIL;
    x = link->m_nX;
    z = link->m_nZ;
    return S_OK;
}

void CScene::AddPlayer()
{
    ++m_nActivePlayers;
    OnActive(1);
}

void CScene::SubPlayer()
{
    if (m_nActivePlayers <= 0) return;
    if (--m_nActivePlayers == 0) OnActive(0);
}

void CScene::SetActive(int b)
{
    if (b)
    {
        m_nActivePlayers = 1;
        OnActive(1);
    }
    else
    {
        OnActive(0);
        m_nActivePlayers = 0;
    }
}

int CScene::GetMaxPlayerCount() const
{
    const DWORD base = gFormulaParaSet.GeneralSceneOverLine;
    if (base == 0) return 0;
    if (IsNewPlayerBirthScene(GetSceneID())) return static_cast<int>(gFormulaParaSet.NewPlayerSceneOverLine);
    const auto side = static_cast<int64_t>(right - left + 0.5f);
    if (side < 256) return static_cast<int>(base);
    const int64_t n = side / 256;
    return static_cast<int>(static_cast<int64_t>(base) * n * n);
}

int CScene::IsCanAddPlayer() const
{
    const int limit = GetMaxPlayerCount();
    return limit < 1 || m_nActivePlayers < limit ? 1 : 0;
}

DWORD CScene::CountedFaces(const CSceneObj* obj)
{
    DWORD faces = obj->GetNumFaces();
    if (!obj->IsDynamicObj()) return faces;
    const int32_t level = g_CfgMirvane.m_Graphic.r_ShadowLevel;
    if (level == 2) return faces * 2;
    if (level == 1) return faces + 2;
    return faces;
}

HRESULT CScene::AttachObj(DWORD crid, ECurrentState state)
{
    CSceneObj* obj = SceneObjOfCRID(crid);
    if (!obj || !m_pMap || obj->IsDead()) return E_FAIL;
    if (CScene* old = obj->GetScene())
    {
        const HRESULT hr = old->DetachObj(crid);
        if (FAILED(hr)) return hr;
    }

    const D3DXVECTOR3 pos = *obj->GetPos();
    float x = pos.x;
    float z = pos.z;
    const bool outside = x <= left || z <= bottom || x >= right || z >= top;
    if (outside) ClipBorder(&x, &z, kSceneMoveDestMapBorder);
    if (obj->IsDynamicObj())
    {
        const float ground = m_pMap->GetAltitude(x, z, kDynamicObjHeightFlags);
        if (outside || std::fabs(pos.y - ground) > 0.1f) obj->SetPos(x, ground, z, 1);
    }
    else if (outside)
    {
        obj->SetPos(x, pos.y, z, 1);
    }

    obj->SetScene(this);
    const HRESULT hr = obj->PutToMap(m_pMap, state);
    if (FAILED(hr)) return hr;

    const DWORD faces = CountedFaces(obj);
    if (obj->IsDynamicObj())
    {
        if (obj->IsActived())
        {
            m_mngDynamic.Insert(crid, obj);
            obj->AttachToBoundTree();
        }
        else
        {
            m_mngInactive.Insert(crid, obj);
        }
        m_VisibleCount.CountDynamicObj(faces);
    }
    else if (obj->IsStaticObj())
    {
        m_mngStatic.Insert(crid, obj);
        obj->AttachToBoundTree();
        m_VisibleCount.CountStaticObj(faces);
    }
    else if (obj->IsGridObj())
    {
        m_VisibleCount.CountGridObj(faces);
        m_mngGrid.Insert(crid, obj);
    }
    else if (obj->IsAirObj())
    {
        m_VisibleCount.CountAirObj(faces);
        m_mngAir.Insert(crid, obj);
    }
    else
    {
        m_VisibleCount.CountSurfaceObj(faces);
        (obj->IsStopLogic() ? m_mngStopLogicSurface : m_mngSurface).Insert(crid, obj);
    }
    m_dwFaceNum += faces;

    if (SceneIsServer() && obj->IsPlayerObj()) AddPlayer();
    obj->CleanUpUnloadCount();
    obj->OnAttachToScene();
    return hr;
}

HRESULT CScene::DetachObj(DWORD crid)
{
    CSceneObj* obj = SceneObjOfCRID(crid);
    if (!obj || !m_pMap) return E_FAIL;
    if (SceneIsServer() && obj->IsPlayerObj()) SubPlayer();

    obj->OnDetachFromScene();
    const HRESULT hr = obj->OutFromMap(m_pMap);

    // Whatever the object's state, its kind's count and faces go as attaching added them.
    const DWORD faces = CountedFaces(obj);
    if (MngHolds(m_mngInactive, crid)) m_mngInactive.Remove(crid);
    if (obj->IsDynamicObj())
    {
        if (MngHolds(m_mngDynamic, crid)) m_mngDynamic.Remove(crid);
        obj->DetachFromBoundTree();
        m_VisibleCount.SubDynamicObj(faces);
    }
    else if (obj->IsStaticObj())
    {
        if (MngHolds(m_mngStatic, crid)) m_mngStatic.Remove(crid);
        obj->DetachFromBoundTree();
        m_VisibleCount.SubStaticObj(faces);
    }
    else if (obj->IsGridObj())
    {
        if (MngHolds(m_mngGrid, crid)) m_mngGrid.Remove(crid);
        m_VisibleCount.SubGridObj(faces);
    }
    else if (obj->IsAirObj())
    {
        if (MngHolds(m_mngAir, crid)) m_mngAir.Remove(crid);
        m_VisibleCount.SubAirObj(faces);
    }
    else
    {
        if (MngHolds(m_mngSurface, crid)) m_mngSurface.Remove(crid);
        if (MngHolds(m_mngStopLogicSurface, crid)) m_mngStopLogicSurface.Remove(crid);
        m_VisibleCount.SubSurfaceObj(faces);
    }

    obj->SetScene(nullptr);
    m_dwFaceNum -= faces;
    return hr;
}

HRESULT CScene::ActiveObj(DWORD crid, int bActive)
{
    CSceneObj* obj = SceneObjOfCRID(crid);
    if (!obj || obj->IsDead() || !m_pMap) return E_FAIL;
    if (bActive)
    {
        m_mngInactive.Remove(crid);
        if (obj->IsDynamicObj())
        {
            if (obj->GetBTLeaf()) obj->DetachFromBoundTree();
            if (m_mngDynamic.Insert(crid, obj)) obj->AttachToBoundTree();
        }
        else if (obj->IsItemObj())
        {
            m_mngSurface.Insert(crid, obj);
        }
    }
    else
    {
        if (obj->IsDynamicObj())
        {
            m_mngDynamic.Remove(crid);
            obj->DetachFromBoundTree();
        }
        else if (obj->IsItemObj())
        {
            m_mngSurface.Remove(crid);
        }
        m_mngInactive.Insert(crid, obj);
    }
    obj->SetActived(bActive);
    return S_OK;
}

void CScene::ApplyInsertAndRemoveInMng()
{
    for (CSceneObjPtrMng* mng :
         {&m_mngDynamic, &m_mngStatic, &m_mngGrid, &m_mngSurface, &m_mngStopLogicSurface, &m_mngAir, &m_mngInactive})
        mng->ApplyInsertAndRemove();
}

void CScene::LogicFrame()
{
    const bool server = SceneIsServer();
    for (CSceneObjPtrMng* mng : {&m_mngDynamic, &m_mngSurface, &m_mngAir})
    {
        MngLogicFrame(*mng);
        if (server) TryServerFastLogic();
    }
}

void CScene::MngLogicFrame(CSceneObjPtrMng& mng)
{
    const bool server = SceneIsServer();
    mng.EnableImmediate(0);
    DWORD n = 0;
    for (const auto& entry : mng.GetMap())
    {
        if (server && n++ >= 512) TryServerFastLogic();
        CSceneObj* obj = entry.second;
        if (!obj) continue;
        if (server)
            obj->ServerLogic();
        else
            obj->ClientLogic();
    }
    mng.EnableImmediate(1);
}

void CScene::MngDetachObj(CSceneObjPtrMng& mng)
{
    mng.EnableImmediate(0);
    for (const auto& entry : mng.GetMap())
        if (entry.second) DetachObj(entry.first);
    mng.EnableImmediate(1);
}

void CScene::MngRelease(CSceneObjPtrMng& mng)
{
    mng.EnableImmediate(0);
    for (const auto& [crid, stored] : mng.GetMap())
    {
        CSceneObj* obj = SceneObjOfCRID(crid);
        if (!obj || obj != stored)
            log_help::CLogOutputHelp()
                .SetFilePos(2, "Scene_Serialize", 88)
                .ShowLog(0xE0010000u,
                         "在释放对象链表时出错，存储的指针与当前根本CRID取出的指针不同(CRID = %u, pObj = %p)", crid,
                         static_cast<void*>(stored));
        if (!obj) continue;
        obj->Die(static_cast<ENUM_UNITDEATHMODE>(3), 2);
        if (SceneIsServer() && gbQuitGameServer) obj->Destroy();
    }
    mng.EnableImmediate(1);
}

void CScene::Release()
{
    if (!m_bBuilt) return;
    m_bBuilt = 0;
    m_bReady = 0;
    for (CSceneObjPtrMng* mng :
         {&m_mngDynamic, &m_mngStatic, &m_mngAir, &m_mngSurface, &m_mngStopLogicSurface, &m_mngGrid, &m_mngInactive})
        MngRelease(*mng);
    for (CSceneObjPtrMng* mng :
         {&m_mngDynamic, &m_mngStatic, &m_mngGrid, &m_mngSurface, &m_mngStopLogicSurface, &m_mngAir, &m_mngInactive})
        *mng = CSceneObjPtrMng();
    if (m_pTerritoryMng)
    {
        m_pTerritoryMng->Release();
        m_pTerritoryMng.reset();
    }
    if (m_pTravelAreaMng)
    {
        m_pTravelAreaMng->RemoveAllTravelArea();
        m_pTravelAreaMng.reset();
    }
    if (m_pMapLinkMng)
    {
        m_pMapLinkMng->DestoryAllLinkInfo();
        m_pMapLinkMng.reset();
    }
    m_pZoneMng.reset();
    // The stalls stay until the next map load, but not pointing at the map released here.
    if (m_pStallMng) m_pStallMng->Init(nullptr);
    if (m_pMap && m_bOwnMap)
    {
        m_pMap->Release();
        delete m_pMap;
    }
    m_pMap = nullptr;
    m_bOwnMap = 0;
    m_nActivePlayers = 0;
    m_bySceneIndex = 0xFF;
    m_pScriptObjMng.reset();
}

HRESULT CScene::BaseBuild(const SMapPoolPointer* pools, DWORD sceneID, DWORD copySceneID, uint8_t sceneIndex,
                          IVirtualFile* file)
{
    if (!file) return E_FAIL;
    if (m_bBuilt) Release();
    if (!m_pAttrib && g_SysGobals.pSceneLib) m_pAttrib = g_SysGobals.pSceneLib->GetSceneAttrib(sceneID);
    if (!m_pAttrib) return E_FAIL;
    if (copySceneID >= 1000) m_dwCopySceneID = copySceneID;
    m_bReady = 0;

    auto* map = new (std::nothrow) CGameMap(pools ? *pools : SMapPoolPointer());
    if (!map) return E_OUTOFMEMORY;
    if (m_bOwnMap) delete m_pMap;
    m_pMap = map;
    m_bOwnMap = 1;
    m_bySceneIndex = sceneIndex;
    // A header that does not read whole leaves nothing to build on.
    if (FAILED(LoadMapFileHeader(file, m_MapInit)))
    {
        delete m_pMap;
        m_pMap = nullptr;
        m_bOwnMap = 0;
        return E_FAIL;
    }

    m_nActivePlayers = 0;
    m_pScriptObjMng.reset(new (std::nothrow) CScriptObjectMng(GetSceneID()));
    return S_OK;
}

HRESULT CScene::LoadMap(IVirtualFile* file, SLoadingMapInfo* info)
{
    if (!m_pMap) return E_FAIL;
    if (info)
    {
        info->m_dwHeaderVersion = m_MapInit.m_dwVersion;
        info->m_dwMBPartOffset = m_MapInit.GetPart(MAP_FILE_PART_MB).m_dwOffset;
        info->m_dwSceneObjPartOffset = m_MapInit.GetPart(MAP_FILE_PART_SCENE_OBJ).m_dwOffset;
    }
    const HRESULT hr = m_pMap->Build(&m_MapInit, file, this, info);
    if (FAILED(hr)) return hr;
    static_cast<VANTORRECT2&>(*this) = *m_pMap;

    if (m_MapInit.IsPartValid(MAP_FILE_PART_LINK))
    {
        m_pMapLinkMng = std::make_unique<CMapLinkMng>();
        if (ReadMapFilePart(file, m_MapInit, MAP_FILE_PART_LINK,
                            [&](CBXArchive& ar) { m_pMapLinkMng->Serialize(ar); }) != S_OK)
            return E_FAIL;
        // The scene library's records are read only; the links keep pointers to them.
        m_pMapLinkMng->UpdateAllLinkInfoExs(const_cast<SSceneAttrib*>(m_pAttrib));
        MarkLinkBlocks();
    }

    m_pZoneMng.reset();
    if (m_MapInit.IsPartValid(MAP_FILE_PART_ZONE))
    {
        m_pZoneMng.reset(new (std::nothrow) CSceneZoneMng());
        if (!m_pZoneMng) return E_OUTOFMEMORY;
        if (ReadMapFilePart(file, m_MapInit, MAP_FILE_PART_ZONE, [&](CBXArchive& ar) { m_pZoneMng->Serialize(ar); }) !=
            S_OK)
            return E_FAIL;
    }

    m_pStallMng.reset();
    if (m_MapInit.IsPartValid(MAP_FILE_PART_STALL))
    {
        m_pStallMng.reset(new (std::nothrow) CStallMng());
        if (!m_pStallMng) return E_OUTOFMEMORY;
        m_pStallMng->LoadTRESS(m_MapInit.m_nStallB, m_MapInit.m_nStallA, m_MapInit.m_nStallC);
        if (ReadMapFilePart(file, m_MapInit, MAP_FILE_PART_STALL,
                            [&](CBXArchive& ar) { m_pStallMng->Serialize(ar); }) != S_OK)
            return E_FAIL;
        m_pStallMng->Init(m_pMap);
    }

    // Territories and travel areas: not on a client unless its configuration asks for them.
    const bool wantAreas = g_SysGobals.nRunMode != CODE_WORKMODE_CLIENT || g_CfgMirvane.m_Game.g_ClientHaveTravelArea;
    m_pTerritoryMng.reset();
    if (wantAreas && m_MapInit.IsPartValid(MAP_FILE_PART_TERRITORY))
    {
        m_pTerritoryMng.reset(new (std::nothrow) CTerritoryMng());
        if (!m_pTerritoryMng) return E_OUTOFMEMORY;
        if (ReadMapFilePart(file, m_MapInit, MAP_FILE_PART_TERRITORY,
                            [&](CBXArchive& ar) { m_pTerritoryMng->Serialize(ar); }) != S_OK)
            return E_FAIL;
    }
    m_pTravelAreaMng.reset();
    if (wantAreas && m_MapInit.IsPartValid(MAP_FILE_PART_TRAVEL_AREA))
    {
        m_pTravelAreaMng.reset(new (std::nothrow) CTravelAreaMng());
        if (!m_pTravelAreaMng) return E_OUTOFMEMORY;
        if (ReadMapFilePart(file, m_MapInit, MAP_FILE_PART_TRAVEL_AREA,
                            [&](CBXArchive& ar) { m_pTravelAreaMng->Serialize(ar); }) != S_OK)
            return E_FAIL;
    }
    return hr;
}

void CScene::MarkLinkBlocks()
{
    const SMapData& data = m_pMap->GetData();
    auto mark = [&](int32_t x, int32_t z)
    {
        if (x < 0 || z < 0 || static_cast<uint32_t>(x) >= data.m_dwBlockCols ||
            static_cast<uint32_t>(z) >= data.m_dwBlockRows)
            return;
        if (CMapBlock* block = m_pMap->GetBlock(static_cast<DWORD>(z) * data.m_dwBlockCols + static_cast<DWORD>(x)))
            block->ModifyFlag(CMapBlock::kJumpLinkFlag, 0);
    };
    for (SMapLinkInfo* base = m_pMapLinkMng->FirstLink(); base; base = m_pMapLinkMng->NextLink())
    {
        const auto* link = static_cast<const SMapLinkInfoEx*>(base);
        if (!link->IsValid() || link->GetRealSceneLink()->m_nFlag != 0 || link->IsDirectlyLink()) continue;
        if (!link->IsMutiLink())
        {
            mark(link->m_nX, link->m_nZ);
            continue;
        }
        for (DWORD i = 0; i < link->GetMutiLinkCount(); ++i)
            mark(link->GetMutiLinkPosX(static_cast<int>(i)), link->GetMutiLinkPosY(static_cast<int>(i)));
    }
}

D3DXVECTOR3* CScene::GetPointOfIntersection(D3DXVECTOR3* out, int x, int z, const D3DXVECTOR3* start,
                                            const D3DXVECTOR3* end) const
{
    return m_pMap ? m_pMap->GetPointOfIntersection(out, x, z, start, end) : nullptr;
}
