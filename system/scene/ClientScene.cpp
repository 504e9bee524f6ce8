#include "system/scene/ClientScene.h"

#include <cmath>
#include <cstring>
#include <new>
#include <string>

#include "base/log/ErrorReport.h"
#include "base/scene/SceneAttrib.h"
#include "base/scene/SceneLib.h"
#include "brelix/BXArchive.h"
#include "brelix/BXArchiveException.h"
#include "brelix/BXFile.h"
#include "brelix/TrigTable.h"
#include "system/config/SystemConfig.h"
#include "system/core/PathMng.h"
#include "system/core/SysGlobals.h"
#include "system/env/GameWater.h"
#include "system/env/OrnamentalObjGroup.h"
#include "system/env/ShatterMng.h"
#include "system/env/TerrShadowReceiver.h"
#include "system/env/sky/SpindriftMng.h"
#include "system/game/FreeFireMngBase.h"
#include "system/game/FreeFireMngBuilderBase.h"
#include "system/scene/OrnamentalObjMng.h"
#include "system/scene/SceneMng.h"
#include "system/scene/SceneRadarMng.h"
#include "system/scene/map/MBGroupMng.h"
#include "system/scene/map/MapFile.h"
#include "vantor/Texture.h"
#include "vantor/TextureMng.h"

namespace
{
constexpr DWORD kClientSceneError = 0xE0010000u;
constexpr const char* kClientSceneSerialize = "ClientScene_Serialize";

void HoldLightTexture(DWORD id)
{
    if (id == 0xFFFFFFFFu || !g_SysGobals.pTerrainTexMng) return;
    CTextureMng* mng = g_SysGobals.pTerrainTexMng;
    mng->QueryTexture(id, 1, mng->GetCfgTexture(), D3DFMT_UNKNOWN, -1, -1, 1, 4, 4, 0);
}
}  // namespace

CClientScene::CClientScene()
{
    m_pTerrain = new (std::nothrow) CDynamicTerrain();
    SetRemoteOffset(0.0f, 0.0f);
}

CClientScene::~CClientScene()
{
    if (IsBuilt()) Release();
    ReleaseBuilt();
    delete m_pTerrain;
    m_pTerrain = nullptr;
}

void CClientScene::Init(IDirect3DDevice8* device, STerrainPool* pools)
{
    m_pDevice = device;
    m_pTerrainPoolSet = pools;
}

void CClientScene::SetRemoteOffset(float x, float z)
{
    m_RemoteOffset = VANTORPOINT2(x, z);
    const double fx = std::floor(static_cast<double>(x)), fz = std::floor(static_cast<double>(z));
    auto toInt = [](double v) { return v >= -2147483648.0 && v <= 2147483647.0 ? static_cast<int32_t>(v) : INT32_MIN; };
    m_nMURemoteOffsetX = toInt(fx);
    m_nMURemoteOffsetZ = toInt(fz);
    m_nMBRemoteOffsetX = m_nMURemoteOffsetX / 4;
    m_nMBRemoteOffsetZ = m_nMURemoteOffsetZ / 4;
}

CTexture* CClientScene::GetTerrainLightTex()
{
    return m_TextureBlender.GetBlendTexture();
}

CGameWater* CClientScene::GetWater(uint8_t id) const
{
    if (!m_ppWaters) return nullptr;
    for (int i = 0; i < m_yNumWaters; ++i)
        if (m_ppWaters[i] && m_ppWaters[i]->GetID() == id) return m_ppWaters[i];
    return nullptr;
}

void CClientScene::CreateShadow()
{
    DeleteShadow();
    auto* receiver = new (std::nothrow) CTerrShadowReceiver();
    if (!receiver) return;
    receiver->Create(m_pDevice, this);
    m_pTerrShadowReceiver = receiver;
}

void CClientScene::DeleteShadow()
{
    delete m_pTerrShadowReceiver;
    m_pTerrShadowReceiver = nullptr;
}

int CClientScene::QueryTerrainLightTexture(DWORD sceneID, CTexture** texture, const D3DXMATRIX** matrix)
{
    if (texture) *texture = nullptr;
    if (matrix) *matrix = nullptr;
    CSceneMng* scenes = CSceneMng::m_pSceneMng;
    auto* scene = scenes ? dynamic_cast<CClientScene*>(scenes->FindSceneByID(sceneID)) : nullptr;
    if (!scene || !scene->IsBuilt() || !scene->m_pTerrShadowReceiver) return 0;
    if (texture) *texture = scene->GetTerrainLightTex();
    if (matrix) *matrix = &scene->m_pTerrShadowReceiver->GetTexMatrix();
    return 1;
}

template <class Reader>
HRESULT CClientScene::ReadPart(IVirtualFile* file, int part, Reader&& reader)
{
    return ReadMapFilePart(file, GetMapInit(), part, reader);
}

HRESULT CClientScene::BuildTerrain(const SLoadingMapInfo*)
{
    const SDynamicMapInit& header = GetMapInit();
    const SConfigGraphic& g = g_CfgMirvane.m_Graphic;
    CGameMap* map = GetMap();
    SDTTextureCfg texture;
    texture.pTextureMng = g_SysGobals.pTerrainTexMng;
    texture.bDetailTexture = 0;
    texture.bLightTexture = g.r_ShadowLevel != 0 ? 1 : 0;
    texture.bWireFrame = 0;
    texture.bTextureFilter = 1;
    texture.bTextureMip = 1;
    texture.pfnQueryLightTexture = &CClientScene::QueryTerrainLightTexture;
    SDTExternPoolCfg pools;
    if (m_pTerrainPoolSet)
    {
        pools.pBlockPool = &m_pTerrainPoolSet->m_BlockPool;
        pools.pNodePool = &m_pTerrainPoolSet->m_NodePool;
        pools.pBlockInfoPool = &m_pTerrainPoolSet->m_BlockInfoPool;
        pools.pOutlyingBlockPool = &m_pTerrainPoolSet->m_OutlyingBlockPool;
    }
    SDTOutlyingCfg outlying;
    outlying.bEnable = g.r_OutlyingEnable ? 1 : 0;
    outlying.nReserved = 0;
    outlying.fAltitudeScale = 0.005f;
    outlying.pVertexAltitudes = map ? map->GetVertexAltitudeList() : nullptr;
    outlying.dwVertexPitch = map ? map->GetData().m_dwVertexCols : 0;
    outlying.nBlockSizeRate = g.r_OutlyingBlockSizeRate;
    outlying.dwMaxOutlyingBlocks = 6144;
    // Every waving water's six wave values, by water id.
    SWaterWaveCfg waves;
    waves.dwFlags = 0;
    for (int i = 0; i < m_yNumWaters; ++i)
    {
        const CGameWater* water = m_ppWaters ? m_ppWaters[i] : nullptr;
        const SWaterLibItem* item = water ? water->GetWaterAttrib() : nullptr;
        if (!item || !item->IsWaterWave()) continue;
        SDTWaterWave wave;
        static_assert(sizeof(wave.fValues) == sizeof(*item->GetWavePara()));
        std::memcpy(wave.fValues, item->GetWavePara(), sizeof(wave.fValues));
        waves.mapWave[water->GetID()] = wave;
    }
    SDTLODCfg lod;
    lod.fDistLOD = g.r_TerrainDistLOD;
    lod.fAltLOD = g.r_TerrainAltLOD;
    return m_pTerrain->Build(&header.m_TerrainInit, &texture, &pools, &outlying, &waves, &lod,
                             map ? map->GetMBVisibleArray() : nullptr, 1024, &g_SinTable);
}

HRESULT CClientScene::BuildWaters(IVirtualFile* file)
{
    const SDynamicMapInit& header = GetMapInit();
    if (!header.IsPartValid(MAP_FILE_PART_WATER)) return S_OK;
    // A count the part's bytes cannot hold is refused before anything is made.
    const uint32_t partSize = header.GetPart(MAP_FILE_PART_WATER).m_dwSize;
    HRESULT built = S_OK;
    const HRESULT hr = ReadPart(
        file, MAP_FILE_PART_WATER,
        [&](CBXArchive& ar)
        {
            uint8_t count = 0;
            ar >> count;
            if (1u + count * SGameWaterInit::kRecordSize > partSize)
            {
                OutputError(kClientSceneError, kClientSceneSerialize, __LINE__,
                            "CClientScene::Build()：水的个数超出了水数据的长度(m_yNumWaters = %d)",
                            static_cast<int>(count));
                built = E_FAIL;
                return;
            }
            m_yNumWaters = count;
            if (count == 0) return;
            m_ppWaters = new (std::nothrow) CGameWater*[count]();
            if (!m_ppWaters)
            {
                OutputError(kClientSceneError, kClientSceneSerialize, __LINE__,
                            "CClientScene::Build()：为水分配空间时失败(m_yNumWaters = %d)", static_cast<int>(count));
                m_yNumWaters = 0;
                built = E_OUTOFMEMORY;
                return;
            }
            SGameWaterInit record;
            for (int i = 0; i < count; ++i)
            {
                record.Serialize(ar);
                m_ppWaters[i] = new (std::nothrow) CGameWater();
                if (!m_ppWaters[i])
                {
                    built = E_OUTOFMEMORY;
                    return;
                }
                const HRESULT one = m_ppWaters[i]->Build(&record);
                if (FAILED(one))
                {
                    OutputError(kClientSceneError, kClientSceneSerialize, __LINE__,
                                "CClientScene::Build()：创建水时失败");
                    built = one;
                    return;
                }
                record.CleanUp();
            }
        });
    return FAILED(hr) ? hr : built;
}

template <class Group>
HRESULT CClientScene::ReadGroups(IVirtualFile* file, int part, COrnamentalObjMng<Group>*& groups)
{
    if (!GetMapInit().IsPartValid(part)) return S_OK;
    groups = new (std::nothrow) COrnamentalObjMng<Group>();
    if (!groups) return E_OUTOFMEMORY;
    return ReadPart(file, part, [&](CBXArchive& ar) { groups->Serialize(ar); });
}

HRESULT CClientScene::Build(const SMapPoolPointer* pools, DWORD sceneID, uint8_t sceneIndex, SLoadingMapInfo* info)
{
    if (IsBuilt()) Release();
    SetRemoteOffset(0.0f, 0.0f);
    if (!m_pTerrain)
    {
        OutputError(kClientSceneError, kClientSceneSerialize, __LINE__,
                    "CClientScene::Build()：m_pTerrain 为NULL，(SceneID = %d, SceneIndex = %d)",
                    static_cast<int>(sceneID), static_cast<int>(sceneIndex));
        return E_OUTOFMEMORY;
    }
    const SSceneAttrib* attrib = g_SysGobals.pSceneLib ? g_SysGobals.pSceneLib->GetSceneAttrib(sceneID) : nullptr;
    if (!attrib)
    {
        OutputError(kClientSceneError, kClientSceneSerialize, __LINE__,
                    "CClientScene::Build()：场景(SceneID = %d)在场景库中不存在", static_cast<int>(sceneID));
        return E_FAIL;
    }
    SetAttrib(attrib);
    const std::string path = std::string(g_PathMng.GetMapPath()) + attrib->GetMapFileName();
    CBXFile file;
    const HRESULT opened = file.Open(path.c_str(), CBXFile::modeRead);
    if (FAILED(opened))
    {
        OutputError(0xE001001Du, kClientSceneSerialize, __LINE__,
                    "Error: Cannot find map file '%s',(m_pAttrib->m_strMapFileName = %s)", path.c_str(),
                    attrib->GetMapFileName());
        return opened;
    }
    HRESULT hr = BaseBuild(pools, sceneID, sceneID, sceneIndex, &file);
    if (FAILED(hr))
    {
        OutputError(kClientSceneError, kClientSceneSerialize, __LINE__,
                    "Error: CScene::BaseBuild() failed to build scene(ID=%u)!\r\n", sceneID);
        return FailBuild(hr);
    }
    const SDynamicMapInit& header = GetMapInit();
    if (info) info->m_dwMapSizeInMBs = header.m_TerrainInit.dwNumBlocksPerSide;
    hr = BuildWaters(&file);
    if (FAILED(hr)) return FailBuild(hr);
    hr = LoadMap(&file, info);
    if (FAILED(hr))
    {
        OutputError(kClientSceneError, kClientSceneSerialize, __LINE__,
                    "CClientScene::Build()：LoadMap()加载地图时失败(strPathName = %s)", path.c_str());
        return FailBuild(hr);
    }
    hr = BuildTerrain(info);
    if (FAILED(hr))
    {
        OutputError(kClientSceneError, kClientSceneSerialize, __LINE__,
                    "CClientScene::Build()：m_pTerrain->Build()加载地形时失败");
        return FailBuild(hr);
    }
    m_dwHeldLightTextures[0] = header.m_dwLightTextureA;
    m_dwHeldLightTextures[1] = header.m_dwLightTextureB;
    for (DWORD id : m_dwHeldLightTextures) HoldLightTexture(id);
    const int side = static_cast<int>(2.0f * static_cast<float>(header.m_TerrainInit.dwNumBlocksPerSide));
    if (m_TextureBlender.Build(m_pDevice, side, side) != S_OK)
        m_pTerrain->EnableLightTexture(0);
    else
        m_pTerrain->EnableLightTexture(g_CfgMirvane.m_Graphic.r_ShadowLevel != 0 ? 1 : 0);

    // The parts read below are bounded by their own bytes; a part that does not read whole
    // fails the build.
    hr = ReadPart(&file, MAP_FILE_PART_LIGHT, [&](CBXArchive& ar) { m_LightMng.Serialize(ar, GetMap()); });
    if (FAILED(hr))
    {
        return FailBuild(hr);
    }
    if (header.IsPartValid(MAP_FILE_PART_LIGHT))
    {
        const D3DVECTOR& dir = m_LightMng.GetConstShadowLight().Direction;
        float cot = 1.0f;
        if (dir.y != 0.0f) cot = std::fabs(std::sqrt(dir.x * dir.x + dir.z * dir.z) / dir.y);
        if (!(cot <= 1.0f)) cot = 1.0f;  // 1 / tan(pi / 4)
        m_fSunLightDirCtanAngle = cot;
    }
    if (header.IsPartValid(MAP_FILE_PART_NPC_TRAVEL_AREA))
    {
        m_pClientNPCTravelAreaMng = new (std::nothrow) CTravelAreaMng();
        if (!m_pClientNPCTravelAreaMng) return FailBuild(E_OUTOFMEMORY);
        hr = ReadPart(&file, MAP_FILE_PART_NPC_TRAVEL_AREA,
                      [&](CBXArchive& ar) { m_pClientNPCTravelAreaMng->Serialize(ar); });
        if (FAILED(hr)) return FailBuild(hr);
    }
    if (header.IsPartValid(MAP_FILE_PART_SPINDRIFT))
    {
        m_pSpindriftMng = new (std::nothrow) CSpindriftMng();
        if (!m_pSpindriftMng) return FailBuild(E_OUTOFMEMORY);
        m_pSpindriftMng->Build();
        hr = ReadPart(&file, MAP_FILE_PART_SPINDRIFT, [&](CBXArchive& ar) { m_pSpindriftMng->Serialize(ar); });
        if (FAILED(hr)) return FailBuild(hr);
    }
    if (header.IsPartValid(MAP_FILE_PART_SHATTER))
    {
        m_pShatterMng = new (std::nothrow) CShatterMng(this);
        if (!m_pShatterMng) return FailBuild(E_OUTOFMEMORY);
        m_pShatterMng->Build();
        hr = ReadPart(&file, MAP_FILE_PART_SHATTER, [&](CBXArchive& ar) { m_pShatterMng->Serialize(ar); });
        if (FAILED(hr)) return FailBuild(hr);
    }
    if (header.IsPartValid(MAP_FILE_PART_FREE_FIRE))
        if (CFreeFireMngBuilderBase* builder = CFreeFireMngBuilderBase::GetFFMBuilder())
        {
            m_pFreeFireMng = builder->CreateFreeFireMng();
            if (m_pFreeFireMng)
            {
                m_pFreeFireMng->SetScene(this);
                m_pFreeFireMng->Build();
                hr = ReadPart(&file, MAP_FILE_PART_FREE_FIRE, [&](CBXArchive& ar) { m_pFreeFireMng->Serialize(ar); });
                if (FAILED(hr)) return FailBuild(hr);
            }
        }
    if (header.IsPartValid(MAP_FILE_PART_RADAR))
    {
        m_pRadarMapMng = new (std::nothrow) CSceneRadarMng();
        if (!m_pRadarMapMng)
        {
            return FailBuild(E_OUTOFMEMORY);
        }
        hr = ReadPart(&file, MAP_FILE_PART_RADAR, [&](CBXArchive& ar) { m_pRadarMapMng->Serialize(ar); });
        if (FAILED(hr))
        {
            return FailBuild(hr);
        }
    }
    hr = ReadGroups(&file, MAP_FILE_PART_BIRD, m_pBirdsGroupMng);
    if (FAILED(hr)) return FailBuild(hr);
    hr = ReadGroups(&file, MAP_FILE_PART_FISH, m_pFishGroupMng);
    if (FAILED(hr)) return FailBuild(hr);
    delete m_pMBGroupMng;
    m_pMBGroupMng = nullptr;
    if (header.IsPartValid(MAP_FILE_PART_MB_GROUP))
    {
        m_pMBGroupMng = new (std::nothrow) CMBGroupMng();
        if (!m_pMBGroupMng)
        {
            return FailBuild(E_OUTOFMEMORY);
        }
        ReadPart(&file, MAP_FILE_PART_MB_GROUP, [&](CBXArchive& ar) { m_pMBGroupMng->Load(GetMap(), ar); });
    }
    file.Close();
    m_FogPara = header.m_FogPara;
    m_dwRadarBKID = header.m_dwRadarBKID;
    CreateShadow();
    CGameMap* map = GetMap();
    SetFaceNum(2 * map->GetNumUnits());
    map->InitPathSearcher();
    m_nLastClipX = m_nLastClipZ = -1000;
    m_bOutOfFrustumMode = 0;
    m_nSvrPlayerCount = -1;
    SetBuilt(1, 1);
    return S_OK;
}

void CClientScene::ReleaseBuilt()
{
    if (m_pTerrain)
    {
        CSceneMng* scenes = CSceneMng::m_pSceneMng;
        if (scenes && scenes->GetLoadingWorker()->IsBuilt() && m_pTerrain->IsBuilt())
        {
            m_pTerrain->DetachAllBlock();
            CTextureMng* textures = g_SysGobals.pTerrainTexMng;
            const DWORD n = m_pTerrain->GetNumUnloadedBlocks();
            for (DWORD i = 0; i < n; ++i)
            {
                const SDTBlockInfo* block = m_pTerrain->GetUnloadedBlockPos(i);
                if (block && block->dwTextureID != 0xFFFFFFFFu && textures)
                    textures->ReleaseTexture(block->dwTextureID, 1);
            }
            m_pTerrain->ClearUnloadedBlocks();
            scenes->GetLoadingWorker()->SubmitTask();
        }
        if (m_pTerrain->IsBuilt()) m_pTerrain->Release();
    }
    if (m_ppWaters)
    {
        for (int i = 0; i < m_yNumWaters; ++i) delete m_ppWaters[i];
        delete[] m_ppWaters;
        m_ppWaters = nullptr;
    }
    m_yNumWaters = 0;
    if (m_pSpindriftMng) m_pSpindriftMng->Release();
    delete m_pSpindriftMng;
    m_pSpindriftMng = nullptr;
    if (m_pShatterMng) m_pShatterMng->Release();
    delete m_pShatterMng;
    m_pShatterMng = nullptr;
    m_LightMng.DestoryAllCustomLights();
    for (DWORD& id : m_dwHeldLightTextures)
    {
        if (id != 0xFFFFFFFFu && g_SysGobals.pTerrainTexMng) g_SysGobals.pTerrainTexMng->ReleaseTexture(id, 1);
        id = 0xFFFFFFFFu;
    }
    m_bOutOfFrustumMode = 0;
    DeleteShadow();
    m_TextureBlender.Release();
    m_nLastClipX = m_nLastClipZ = -1000;
    SetRemoteOffset(0.0f, 0.0f);
    delete m_pClientNPCTravelAreaMng;
    m_pClientNPCTravelAreaMng = nullptr;
    delete m_pRadarMapMng;
    m_pRadarMapMng = nullptr;
    if (m_pFreeFireMng)
    {
        m_pFreeFireMng->Release();
        if (CFreeFireMngBuilderBase* builder = CFreeFireMngBuilderBase::GetFFMBuilder())
            builder->DestoryFreeFireMng(m_pFreeFireMng);
        m_pFreeFireMng = nullptr;
    }
    if (m_pMBGroupMng) m_pMBGroupMng->CleanUp();
    delete m_pMBGroupMng;
    m_pMBGroupMng = nullptr;
    if (m_pBirdsGroupMng) m_pBirdsGroupMng->RemoveAll();
    delete m_pBirdsGroupMng;
    m_pBirdsGroupMng = nullptr;
    if (m_pFishGroupMng) m_pFishGroupMng->RemoveAll();
    delete m_pFishGroupMng;
    m_pFishGroupMng = nullptr;
    m_nSvrPlayerCount = -1;
    m_fSunLightDirCtanAngle = kDefaultSunLightDirCtanAngle;
}

HRESULT CClientScene::FailBuild(HRESULT hr)
{
    // What the build made goes, the scene part too, so that the scene is as constructed.
    ReleaseBuilt();
    SetBuilt(1, 0);
    CScene::Release();
    return hr;
}

void CClientScene::Release()
{
    if (!IsBuilt()) return;
    ReleaseBuilt();
    CScene::Release();
}
