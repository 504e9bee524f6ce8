#include "system/scene/map/GameMap.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "base/log/ErrorReport.h"
#include "base/math/TruncToInt.h"
#include "system/core/SysGlobals.h"
#include "system/env/GameWater.h"
#include "system/scene/ClientScene.h"
#include "system/scene/Scene.h"
#include "system/scene/map/MapFile.h"
#include "system/scene/map/PathSearcher.h"
#include "system/sceneobj/SceneObj.h"
#include "vantor/Frustum.h"

namespace
{
constexpr const char* kMapSource = "Map";

// trunc(a x 200 + 0.5); 0 for what has no 16-bit form.
uint16_t MapAltitudeSample(float a)
{
    const int32_t v = TruncToInt32(static_cast<double>(a) * 200.0 + 0.5);
    return v < 0 || v > 0xFFFF ? 0 : static_cast<uint16_t>(v);
}

// floor(v) as an index in [0, count); -1 outside or not a number.
int64_t MapCellOf(float v, DWORD count)
{
    const float f = std::floor(v);
    if (!(f >= 0.0f) || !(f < static_cast<float>(count))) return -1;
    return static_cast<int64_t>(f);
}

// floor(v) clamped into [0, last]; not a number gives 0.
int64_t ClampedMapCoord(float v, int64_t last)
{
    const float f = std::floor(v);
    if (!(f >= 0.0f)) return 0;
    return f >= static_cast<float>(last) ? last : static_cast<int64_t>(f);
}

template <class T>
std::unique_ptr<T[]> MapAlloc(size_t n)
{
    return std::unique_ptr<T[]>(new (std::nothrow) T[n]());
}
}  // namespace

CGameMap::CGameMap() : VANTORRECT2(0.0f, 1.0f, 1.0f, 0.0f) {}

CGameMap::CGameMap(const SMapPoolPointer& pools) : VANTORRECT2(0.0f, 1.0f, 1.0f, 0.0f), m_Pools(pools) {}

CGameMap::~CGameMap()
{
    Release();
}

const char* CGameMap::MapName() const
{
    return m_Data.m_pScene ? m_Data.m_pScene->GetMapName() : "";
}

HRESULT CGameMap::SetSizes(DWORD blocksPerSide, CScene* scene)
{
    if (blocksPerSide > MAX_MAP_BLOCKS_PER_SIDE) return E_FAIL;
    const DWORD units = blocksPerSide * 4;
    m_Data.Init(scene, units, units);
    const auto side = static_cast<float>(units);
    Set(0.0f, side, side, 0.0f);
    m_Data.m_Rect = *this;
    return S_OK;
}

void CGameMap::TakeBoundTreeRoot()
{
    ReturnBoundTreeRoot();
    CBoundTreeNodePool* pool = m_Pools.pBTNodePool ? m_Pools.pBTNodePool : GetGlb_BoundTreeNodePool();
    m_pBoundTree = pool ? pool->QueryObject(nullptr) : new (std::nothrow) CBoundTreeNode;
}

void CGameMap::ReturnBoundTreeRoot()
{
    if (!m_pBoundTree) return;
    m_pBoundTree->RecycleAll();
    m_pBoundTree->CleanUp();
    CBoundTreeNodePool* pool = m_Pools.pBTNodePool ? m_Pools.pBTNodePool : GetGlb_BoundTreeNodePool();
    if (pool)
        pool->ReturnObject(m_pBoundTree);
    else
        delete m_pBoundTree;
    m_pBoundTree = nullptr;
}

HRESULT CGameMap::AllocBlocks()
{
    const DWORD blocks = GetNumBlocks();
    m_pMBVisible = MapAlloc<uint8_t>(blocks);
    if (!m_pMBVisible) return E_OUTOFMEMORY;
    m_pBlocks.reset(new (std::nothrow) CMapBlock[blocks]);
    if (!m_pBlocks) return E_OUTOFMEMORY;
    return S_OK;
}

HRESULT CGameMap::Build(const SDynamicMapInit* header, IVirtualFile* file, CScene* scene, SLoadingMapInfo* info)
{
    if (!header) return E_FAIL;
    if (m_bBuilt || m_pMUList) Release();
    m_pPathSearcher.reset(new (std::nothrow) CPathSearcher);
    if (!m_pPathSearcher) return E_OUTOFMEMORY;
    if (FAILED(SetSizes(header->GetNumBlocksPerSide(), scene))) return E_FAIL;
    if (!CSceneObj::IsServer())
    {
        const HRESULT hr = m_VisibleMBList.Build(1024, 0, 1024, 1024, 0);
        if (FAILED(hr)) return hr;
    }
    TakeBoundTreeRoot();
    m_SearchUnitResult.Build(128, 0, 128, 128, 0);

    HRESULT hr = ReadUnits(*header, file);
    if (FAILED(hr)) return hr;
    hr = ReadAltitudes(*header, file);
    if (FAILED(hr)) return hr;
    if (GetNumBlocks() != 0)
    {
        hr = AllocBlocks();
        if (FAILED(hr)) return hr;
        hr = ReadBlockRecords(*header, file, info);
        if (FAILED(hr)) return hr;
    }
    if (m_pBoundTree) m_pBoundTree->Init(this);
    m_bBuilt = 1;
    return S_OK;
}

HRESULT CGameMap::ReadUnits(const SDynamicMapInit& header, IVirtualFile* file)
{
    const DWORD count = GetNumUnits();
    if (count == 0) return S_OK;
    m_pMUList.reset(new (std::nothrow) SMapUnitEx[count]);
    if (!m_pMUList) return E_OUTOFMEMORY;
    if (!header.IsPartValid(MAP_FILE_PART_MU)) return S_OK;
    std::vector<uint8_t> bytes;
    if (LoadMapFilePartBytes(file, header, MAP_FILE_PART_MU, bytes) != S_OK) return E_FAIL;
    // Units the part does not cover stay default units.
    if (header.m_dwVersion < 15)
    {
        const size_t n = std::min<size_t>(bytes.size() / sizeof(SMapUnitEx_v14), count);
        for (size_t i = 0; i < n; ++i)
        {
            SMapUnitEx_v14 old;
            std::memcpy(static_cast<void*>(&old), bytes.data() + i * sizeof(old), sizeof(old));
            old.FillV15(m_pMUList[i]);
        }
        return S_OK;
    }
    const size_t n = std::min<size_t>(bytes.size() / 4, count);
    for (size_t i = 0; i < n; ++i)
    {
        const uint8_t* p = bytes.data() + i * 4;
        m_pMUList[i].m_dwData = uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
    }
    return S_OK;
}

HRESULT CGameMap::ReadAltitudes(const SDynamicMapInit& header, IVirtualFile* file)
{
    const DWORD count = m_Data.GetNumVertices();
    m_pAltitudes = MapAlloc<uint16_t>(count);
    if (!m_pAltitudes) return E_OUTOFMEMORY;
    if (!header.IsPartValid(MAP_FILE_PART_ALTITUDE))
    {
        OutputBadlyError(0xE0010030u, kMapSource, 277,
                         "'%s'的地图被发现不包含高度表(MAP_FILE_PART_ALTITUDE),格式非法,请检查地图编辑器!", MapName());
        return E_FAIL;
    }
    std::vector<uint8_t> bytes;
    if (LoadMapFilePartBytes(file, header, MAP_FILE_PART_ALTITUDE, bytes) != S_OK) return E_FAIL;
    if (header.m_dwVersion < 16)
    {
        const size_t n = std::min<size_t>(bytes.size() / 4, count);
        for (size_t i = 0; i < n; ++i)
        {
            float a;
            std::memcpy(&a, bytes.data() + i * 4, 4);
            m_pAltitudes[i] = MapAltitudeSample(a);
        }
        return S_OK;
    }
    const size_t n = std::min<size_t>(bytes.size() / 2, count);
    for (size_t i = 0; i < n; ++i) m_pAltitudes[i] = static_cast<uint16_t>(bytes[i * 2] | bytes[i * 2 + 1] << 8);
    return S_OK;
}

HRESULT CGameMap::ReadBlockRecords(const SDynamicMapInit& header, IVirtualFile* file, SLoadingMapInfo* info)
{
    if (!header.IsPartValid(MAP_FILE_PART_MB))
    {
        if (CSceneObj::IsServer()) return S_OK;
        OutputBadlyError(0xE0010030u, kMapSource, 404,
                         "'%s'的地图被发现不包含MBInit信息(MAP_FILE_PART_MB),格式非法,请检查地图编辑器!", MapName());
        return E_FAIL;
    }
    std::vector<uint8_t> bytes;
    if (LoadMapFilePartBytes(file, header, MAP_FILE_PART_MB, bytes) != S_OK || bytes.size() < 4) return E_FAIL;
    DWORD version;
    std::memcpy(&version, bytes.data(), 4);
    if (version < 6)
    {
        OutputBadlyError(0xE001002Fu, kMapSource, 352,
                         "'%s'的地图(MB version=%u < 6)是过时格式的地图文件,请用MB version 6 以后的地图编辑器重行导出!",
                         MapName(), version);
        return E_FAIL;
    }
    if (info)
    {
        info->m_dwHeaderVersion = header.m_dwVersion;
        info->m_dwMBInitVersion = version;
        info->m_dwMBPartOffset = header.GetPart(MAP_FILE_PART_MB).m_dwOffset;
    }
    const DWORD count = GetNumBlocks();
    m_pMiniMBInit.reset(new (std::nothrow) SMiniMBInit[count]);
    if (!m_pMiniMBInit) return E_OUTOFMEMORY;
    // Records the part does not cover stay empty.
    const uint8_t* data = bytes.data() + 4;
    const size_t left = bytes.size() - 4;
    if (version < 7)
    {
        const size_t n = std::min<size_t>(left / sizeof(SMiniMBInit_v6), count);
        for (size_t i = 0; i < n; ++i)
        {
            SMiniMBInit_v6 old;
            std::memcpy(static_cast<void*>(&old), data + i * sizeof(old), sizeof(old));
            old.FillMiniMBInitV7(m_pMiniMBInit[i]);
        }
        return S_OK;
    }
    const size_t n = std::min<size_t>(left / sizeof(SMiniMBInit), count);
    std::memcpy(static_cast<void*>(m_pMiniMBInit.get()), data, n * sizeof(SMiniMBInit));
    return S_OK;
}

HRESULT CGameMap::BuildBlank(DWORD numBlocksPerSide, CScene* scene)
{
    if (numBlocksPerSide > MAX_MAP_BLOCKS_PER_SIDE) return E_FAIL;
    Release();
    SetSizes(numBlocksPerSide, scene);
    m_pMUList.reset(new (std::nothrow) SMapUnitEx[GetNumUnits()]);
    m_pAltitudes = MapAlloc<uint16_t>(m_Data.GetNumVertices());
    m_pMiniMBInit.reset(new (std::nothrow) SMiniMBInit[GetNumBlocks()]);
    if (!m_pMUList || !m_pAltitudes || !m_pMiniMBInit || FAILED(AllocBlocks())) return E_OUTOFMEMORY;
    m_SearchUnitResult.Build(128, 0, 128, 128, 0);
    TakeBoundTreeRoot();
    if (m_pBoundTree) m_pBoundTree->Init(this);
    m_bBuilt = 1;
    return S_OK;
}

void CGameMap::Release()
{
    if (m_pPathSearcher)
    {
        m_pPathSearcher->Release();
        m_pPathSearcher.reset();
    }
    ReturnBoundTreeRoot();
    m_SearchUnitResult.Release();
    m_SearchMUResult.clear();
    m_pBlocks.reset();
    m_nLoadedBlockCount = 0;
    m_VisibleMBList.Release();
    m_pMUList.reset();
    m_pMBVisible.reset();
    m_pAltitudes.reset();
    m_pMiniMBInit.reset();
    m_bBuilt = 0;
}

// --- units

SMapUnitEx* CGameMap::GetMU(float x, float z) const
{
    return GetMU(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(z)));
}

SMapUnitEx* CGameMap::GetSafeMU(int x, int z) const
{
    if (!m_pMUList || x < 0 || z < 0 || static_cast<DWORD>(x) >= m_Data.m_dwUnitCols ||
        static_cast<DWORD>(z) >= m_Data.m_dwUnitRows)
        return nullptr;
    return GetMU(x, z);
}

SMapUnitEx* CGameMap::GetSafeMU(float x, float z) const
{
    const int64_t ux = MapCellOf(x, m_Data.m_dwUnitCols), uz = MapCellOf(z, m_Data.m_dwUnitRows);
    if (!m_pMUList || ux < 0 || uz < 0) return nullptr;
    return GetMU(static_cast<int>(ux), static_cast<int>(uz));
}

DWORD CGameMap::GetMUIndex(float x, float z) const
{
    return static_cast<DWORD>(static_cast<int>(std::floor(z)) * static_cast<int>(m_Data.m_dwUnitCols) +
                              static_cast<int>(std::floor(x)));
}

DWORD CGameMap::GetSafeMUIndex(float x, float z) const
{
    const auto cols = static_cast<int64_t>(m_Data.m_dwUnitCols), rows = static_cast<int64_t>(m_Data.m_dwUnitRows);
    const float fx = std::floor(x), fz = std::floor(z);
    constexpr float kFar = 1.0e9f;
    if (fx >= 0.0f && fx < kFar && fz >= 0.0f && fz < kFar)
    {
        const int64_t i = static_cast<int64_t>(fz) * cols + static_cast<int64_t>(fx);
        if (i < cols * rows) return static_cast<DWORD>(i);
    }
    const int64_t cx = ClampedMapCoord(x, std::max<int64_t>(cols - 1, 0));
    const int64_t cz = ClampedMapCoord(z, std::max<int64_t>(rows - 1, 0));
    return static_cast<DWORD>(cz * cols + cx);
}

// --- blocks

DWORD CGameMap::GetBlockID(float x, float z) const
{
    return static_cast<DWORD>(static_cast<int>(std::floor(z * 0.25f)) * static_cast<int>(m_Data.m_dwBlockCols) +
                              static_cast<int>(std::floor(x * 0.25f)));
}

DWORD CGameMap::GetBlockID(int unitX, int unitZ) const
{
    if (unitX < 0 || unitZ < 0) return 0xFFFFFFFFu;
    const uint64_t id = uint64_t(unitZ / 4) * m_Data.m_dwBlockCols + uint64_t(unitX / 4);
    return id < GetNumBlocks() ? static_cast<DWORD>(id) : 0xFFFFFFFFu;
}

DWORD CGameMap::GetMBIDByMBxMBz(int bx, int bz) const
{
    if (bx < 0 || bz < 0 || static_cast<DWORD>(bx) >= m_Data.m_dwBlockCols ||
        static_cast<DWORD>(bz) >= m_Data.m_dwBlockRows)
        return 0xFFFFFFFFu;
    return static_cast<DWORD>(bz) * m_Data.m_dwBlockCols + static_cast<DWORD>(bx);
}

DWORD CGameMap::GetSafeBlockID(float x, float z) const
{
    const float fx = std::floor(x * 0.25f);
    const float fz = std::floor(z * 0.25f);
    const auto cols = static_cast<int64_t>(m_Data.m_dwBlockCols);
    const auto rows = static_cast<int64_t>(m_Data.m_dwBlockRows);
    constexpr float kFar = 1.0e9f;
    if (fx >= 0.0f && fz >= 0.0f && fx < kFar && fz < kFar)
    {
        const int64_t id = static_cast<int64_t>(fz) * cols + static_cast<int64_t>(fx);
        if (id < cols * rows) return static_cast<DWORD>(id);
    }
    const int64_t cx = ClampedMapCoord(fx, std::max<int64_t>(cols - 1, 0));
    const int64_t cz = ClampedMapCoord(fz, std::max<int64_t>(rows - 1, 0));
    return static_cast<DWORD>(cz * cols + cx);
}

CMapBlock* CGameMap::GetSafeBlock(float x, float z) const
{
    if (!m_pBlocks || !IsInside(x, z)) return nullptr;
    return GetBlock(GetSafeBlockID(x, z));
}

void CGameMap::SetMBVisible(int bx, int bz, int on)
{
    const DWORD id = GetMBIDByMBxMBz(bx, bz);
    if (id != 0xFFFFFFFFu) SetMBVisible(id, on);
}

void CGameMap::CleanUpAllMBVisible()
{
    if (m_pMBVisible) std::memset(m_pMBVisible.get(), 0, GetNumBlocks());
}

// --- altitudes

void CGameMap::SetVertexAltitude(DWORD index, float a)
{
    m_pAltitudes[index] = MapAltitudeSample(a);
}

void CGameMap::SetVertexAltitude(int x, int z, float a)
{
    SetVertexAltitude(static_cast<DWORD>(z * static_cast<int>(m_Data.m_dwVertexCols) + x), a);
}

void CGameMap::CleanUpAllVertexAltitudes()
{
    if (m_pAltitudes) std::memset(m_pAltitudes.get(), 0, m_Data.GetNumVertices() * sizeof(uint16_t));
}

void CGameMap::GetVertexPos(int x, int z, D3DXVECTOR3* out) const
{
    *out = D3DXVECTOR3(static_cast<float>(x), GetVertexAltitude(x, z), static_cast<float>(z));
}

void CGameMap::GetCloseVertex(float x, float z, int* vx, int* vz) const
{
    auto close = [](float v)
    {
        const float f = std::floor(v);
        return static_cast<int>(f) + (std::fmod(v, 1.0f) > 0.5f ? 1 : 0);
    };
    if (vx) *vx = close(x);
    if (vz) *vz = close(z);
}

void CGameMap::SetMinAltitudeUnderMB(DWORD id, float a)
{
    if (!m_pAltitudes || id >= GetNumBlocks()) return;
    const uint16_t sample = MapAltitudeSample(a);
    const DWORD bz = id / m_Data.m_dwBlockCols, bx = id % m_Data.m_dwBlockCols;
    for (DWORD z = 4 * bz; z < 4 * bz + 4; ++z)
        for (DWORD x = 4 * bx; x < 4 * bx + 4; ++x)
        {
            uint16_t& s = m_pAltitudes[z * m_Data.m_dwVertexCols + x];
            if (s < sample) s = sample;
        }
}

float CGameMap::GetFastTerrainAltitude(float x, float z) const
{
    const int64_t vx = MapCellOf(x + 0.5f, m_Data.m_dwVertexCols), vz = MapCellOf(z + 0.5f, m_Data.m_dwVertexRows);
    if (!m_pAltitudes || vx < 0 || vz < 0) return 0.0f;
    return GetVertexAltitude(static_cast<int>(vx), static_cast<int>(vz));
}

float CGameMap::GetTerrainAltitude(float x, float z) const
{
    const int64_t ux = MapCellOf(x, m_Data.m_dwUnitCols), uz = MapCellOf(z, m_Data.m_dwUnitRows);
    if (!m_pAltitudes || ux < 0 || uz < 0) return 0.0f;
    const DWORD cols = m_Data.m_dwVertexCols;
    float s = 1.0f;
    auto x0 = static_cast<DWORD>(ux), z0 = static_cast<DWORD>(uz);
    if (!CSceneObj::IsServer() && m_pBlocks)
    {
        const DWORD bx = x0 / 4, bz = z0 / 4;
        const uint8_t level = m_pBlocks[bz * m_Data.m_dwBlockCols + bx].GetLODLevel();
        if (level == 1)
        {
            x0 = 4 * bx + (x >= 4.0f * bx + 2.0f ? 2 : 0);
            z0 = 4 * bz + (z >= 4.0f * bz + 2.0f ? 2 : 0);
            s = 2.0f;
        }
        else if (level == 2)
        {
            x0 = 4 * bx;
            z0 = 4 * bz;
            s = 4.0f;
        }
    }
    const auto step = static_cast<DWORD>(s);
    if (uint64_t{z0 + step} * cols + x0 + step >= m_Data.GetNumVertices())
    {
        if (step == 1) return 0.0f;
        x0 = static_cast<DWORD>(ux);
        z0 = static_cast<DWORD>(uz);
        s = 1.0f;
    }
    const DWORD n = static_cast<DWORD>(s);
    auto h = [&](DWORD vx, DWORD vz) { return m_pAltitudes[vz * cols + vx] * 0.005f; };
    const float dx = (x - static_cast<float>(x0)) / s, dz = (z - static_cast<float>(z0)) / s;
    const float h00 = h(x0, z0), h11 = h(x0 + n, z0 + n);
    if (dz > dx)
    {
        const float h01 = h(x0, z0 + n);
        return h00 + (h11 - h01) * dx + (h01 - h00) * dz;
    }
    const float h10 = h(x0 + n, z0);
    return h00 + (h10 - h00) * dx + (h11 - h10) * dz;
}

float CGameMap::AddObjectAltitude(float ground, float x, float z, DWORD flags)
{
    float best = -FLT_MAX;
    if (flags & 6)
    {
        const SMapUnitEx* unit = GetSafeMU(x, z);
        CMapBlock* block = m_pBlocks ? GetBlock(GetBlockID(x, z)) : nullptr;
        if (unit && block && !unit->IsHaveFlagEx(0x20) && unit->IsGridObjGT())
        {
            CSceneObjList::iterator pos;
            for (int more = block->FindFirstCanWalkOnObj(pos); more; more = block->FindNextCanWalkOnObj(pos))
            {
                CSceneObj* obj = *pos;
                const SBoundBox* box = obj->GetBoundBox();
                if (!box || !(box->vMin.x - 0.5f <= x && x <= box->vMax.x + 0.5f && box->vMin.z - 0.5f <= z &&
                              z <= box->vMax.z + 0.5f))
                    continue;
                const float h = obj->GetRelativeAltitude(x, z, flags);
                if (!(h >= -200.0f)) continue;
                const float candidate = h + obj->GetPos()->y;
                best = best < -100.0f ? candidate : std::max(best, candidate);
            }
        }
    }
    return std::max(ground, best);
}

// The surface of the water of the block under (x, z) with flag 1 on the client; -FLT_MAX
// without one.
float CGameMap::GetWaterAltitude(float x, float z, DWORD flags) const
{
    if (!(flags & 1) || g_SysGobals.nRunMode != CODE_WORKMODE_CLIENT || !m_pMiniMBInit) return -FLT_MAX;
    const int64_t ux = MapCellOf(x, m_Data.m_dwUnitCols), uz = MapCellOf(z, m_Data.m_dwUnitRows);
    if (ux < 0 || uz < 0) return -FLT_MAX;
    const int64_t bx = ux / 4, bz = uz / 4;
    if (bx >= static_cast<int64_t>(m_Data.m_dwBlockCols) || bz >= static_cast<int64_t>(m_Data.m_dwBlockRows))
        return -FLT_MAX;
    const uint8_t id = m_pMiniMBInit[bz * m_Data.m_dwBlockCols + bx].m_byWaterID;
    const auto* scene = dynamic_cast<const CClientScene*>(GetScene());
    const CGameWater* water = id != 0xFF && scene ? scene->GetWater(id) : nullptr;
    return water ? water->GetAltitude() : -FLT_MAX;
}

float CGameMap::GetAltitude(float x, float z, DWORD flags)
{
    if (!(x > left && z > bottom && x < right && z < top)) return 100.0f;
    return std::max(AddObjectAltitude(GetTerrainAltitude(x, z), x, z, flags), GetWaterAltitude(x, z, flags));
}

float CGameMap::GetFastAltitude(float x, float z, DWORD flags)
{
    if (!(x > left && z > bottom && x < right && z < top)) return 100.0f;
    return std::max(AddObjectAltitude(GetFastTerrainAltitude(x, z), x, z, flags), GetWaterAltitude(x, z, flags));
}

DWORD CGameMap::GetDiffuse(float x, float z) const
{
    if (!m_pMiniMBInit || !IsInside(x, z)) return 0;
    const int64_t ux = MapCellOf(x, m_Data.m_dwUnitCols), uz = MapCellOf(z, m_Data.m_dwUnitRows);
    if (ux < 0 || uz < 0) return 0;
    const int64_t bx = ux / 4, bz = uz / 4;
    const int lx = std::clamp(static_cast<int>(std::floor(x - 4.0f * static_cast<float>(bx) + 0.5f)), 0, 3);
    const int lz = std::clamp(static_cast<int>(std::floor(z - 4.0f * static_cast<float>(bz) + 0.5f)), 0, 3);
    const SMiniMBInit& record = m_pMiniMBInit[bz * m_Data.m_dwBlockCols + bx];
    return record.GetMUColor(lz * 4 + lx, 1);
}

D3DXVECTOR3* CGameMap::GetPointOfIntersection(D3DXVECTOR3* out, int x, int z, const D3DXVECTOR3* start,
                                              const D3DXVECTOR3* end) const
{
    if (!out || !start || !end || !m_pAltitudes || x < 0 || z < 0 || static_cast<DWORD>(x) >= m_Data.m_dwUnitCols ||
        static_cast<DWORD>(z) >= m_Data.m_dwUnitRows)
        return nullptr;
    const D3DXVECTOR3 d = *end - *start;
    const auto fx = static_cast<float>(x), fz = static_cast<float>(z);
    const D3DXVECTOR3 p00(fx, GetVertexAltitude(x, z), fz), p11(fx + 1, GetVertexAltitude(x + 1, z + 1), fz + 1);
    const D3DXVECTOR3 p10(fx + 1, GetVertexAltitude(x + 1, z), fz), p01(fx, GetVertexAltitude(x, z + 1), fz + 1);
    if (GfxLineIntersectTriangle(nullptr, out, start, &d, nullptr, &p00, &p11, &p10, nullptr, 3, 0.0f)) return out;
    if (GfxLineIntersectTriangle(nullptr, out, start, &d, nullptr, &p00, &p01, &p11, nullptr, 3, 0.0f)) return out;
    return nullptr;
}

// --- objects

HRESULT CGameMap::AttachObject(CSceneObj* obj)
{
    if (!obj || !m_pBlocks) return E_FAIL;
    ++m_dwObjectChanges;
    float x = obj->GetPos()->x, z = obj->GetPos()->z;
    ClipBorder(&x, &z, MOVE_DEST_MAP_BORDER);
    if (!std::isfinite(x) || !std::isfinite(z)) return E_FAIL;
    DWORD bx = static_cast<DWORD>(std::floor(x * 0.25f)), bz = static_cast<DWORD>(std::floor(z * 0.25f));
    CPointerMBInfo<CSceneObj>& links = obj->GetMBInfo();
    links.ResetCount(0);
    const SBoundBox* box = obj->IsUseMultiMapBlock() ? obj->GetBoundBox() : nullptr;
    if (box && !box->IsEmpty())
    {
        float x0 = box->vMin.x + 0.125f, z0 = box->vMin.z + 0.125f;
        float x1 = box->vMax.x - 0.125f, z1 = box->vMax.z - 0.125f;
        ClipBorder(&x0, &z0, MOVE_DEST_MAP_BORDER);
        ClipBorder(&x1, &z1, MOVE_DEST_MAP_BORDER);
        const bool small = z1 - z0 < MIN_CANUSE_MULTIMB_SIZE && x1 - x0 < MIN_CANUSE_MULTIMB_SIZE;
        if (!obj->IsGridObj() && small)
        {
            bx = static_cast<DWORD>(std::floor((x0 + x1) * 0.5f * 0.25f));
            bz = static_cast<DWORD>(std::floor((z0 + z1) * 0.5f * 0.25f));
        }
        else
        {
            const DWORD cols = m_Data.m_dwBlockCols ? m_Data.m_dwBlockCols : 1;
            const DWORD corners[4] = {GetSafeBlockID(x0, z0), GetSafeBlockID(x1, z0), GetSafeBlockID(x0, z1),
                                      GetSafeBlockID(x1, z1)};
            DWORD bx0 = cols, bx1 = 0, bz0 = 0xFFFFFFFFu, bz1 = 0;
            for (DWORD id : corners)
            {
                bx0 = std::min(bx0, id % cols);
                bx1 = std::max(bx1, id % cols);
                bz0 = std::min(bz0, id / cols);
                bz1 = std::max(bz1, id / cols);
            }
            links.ResetCount(static_cast<uint16_t>(std::min<DWORD>((bx1 - bx0 + 1) * (bz1 - bz0 + 1), 0xFFFF)));
            HRESULT hr = E_FAIL;
            DWORD link = 0;
            for (DWORD j = bz0; j <= bz1; ++j)
                for (DWORD i = bx0; i <= bx1; ++i, ++link)
                {
                    const DWORD id = j * cols + i;
                    hr = m_pBlocks[id].AttachObj(obj, id, link);
                }
            obj->SetCurrentMU(GetSafeMU(x, z));
            obj->DecideIsVisible();
            return hr;
        }
    }
    const DWORD id = bz * m_Data.m_dwBlockCols + bx;
    if (id >= GetNumBlocks()) return E_FAIL;
    links.ResetCount(1);
    const HRESULT hr = m_pBlocks[id].AttachObj(obj, id, 0);
    if (FAILED(hr)) return hr;
    obj->SetCurrentMU(GetSafeMU(x, z));
    obj->DecideIsVisible();
    return hr;
}

HRESULT CGameMap::DetachObject(CSceneObj* obj)
{
    if (!obj) return E_FAIL;
    ++m_dwObjectChanges;
    obj->GetMBInfo().ResetCount(0);
    obj->SetCurrentMU(nullptr);
    return S_OK;
}

CTravelAreaMng* CGameMap::GetTravelAreaMng() const
{
    return GetScene() ? GetScene()->GetTravelAreaMng() : nullptr;
}
