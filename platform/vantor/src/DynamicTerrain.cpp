#include "vantor/DynamicTerrain.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>

#include "vantor/Frustum.h"

namespace
{
// Blocks per side of a node of the tree whose blocks are looked at one by one.
constexpr int kDtLeafSide = 4;
// A clip circle or an outlying range reaches at most this many blocks from its centre.
constexpr int kDtMaxReach = 256;
// Outlying blocks lie this many block widths below the blocks they stand for.
constexpr float kDtOutlyingDrop = 3.0f;

// The sphere around the box [x0, x1] x [y0, y1] x [z0, z1].
SBoundSphere DtBoxSphere(float x0, float x1, float y0, float y1, float z0, float z1)
{
    SBoundSphere s;
    s.vCenter = D3DXVECTOR3((x0 + x1) * 0.5f, (y0 + y1) * 0.5f, (z0 + z1) * 0.5f);
    const float dx = x1 - x0, dy = y1 - y0, dz = z1 - z0;
    s.fRadius = 0.5f * std::sqrt(dx * dx + dy * dy + dz * dz);
    s.dwCount = 1;
    return s;
}

// The range of cells n whose centres (n + 0.5)·size lie within `reach` of `c`, clamped to
// kDtMaxReach cells around c; false when empty or not a number.
bool DtCellRange(float c, float reach, float size, int* lo, int* hi)
{
    if (!std::isfinite(c) || std::isnan(reach) || reach < 0.0f) return false;
    const double r = std::min(static_cast<double>(reach), (kDtMaxReach + 1.0) * size);
    const double centre = std::floor(static_cast<double>(c) / size);
    const double a = std::max(std::ceil((static_cast<double>(c) - r) / size - 0.5), centre - kDtMaxReach);
    const double b = std::min(std::floor((static_cast<double>(c) + r) / size - 0.5), centre + kDtMaxReach);
    if (a > b || a < -2147483647.0 || b > 2147483647.0) return false;
    *lo = static_cast<int>(a);
    *hi = static_cast<int>(b);
    return true;
}

template <class Block>
bool DtBlockByPos(const Block* a, const Block* b)
{
    return std::make_tuple(a->GetBlockZ(), a->GetBlockX()) < std::make_tuple(b->GetBlockZ(), b->GetBlockX());
}
}  // namespace

// Blocks and pools.

void CDynamicTerrainBlock::Release()
{
    m_nX = m_nZ = 0;
    m_dwMapBlockID = 0xFFFFFFFFu;
    m_nLODLevel = 0;
    m_nFaces = 0;
    m_Init = SDynamicTerrainBlockInit_NoDiffuse();
    m_Water = SDTBWaterInit();
    m_bHasWater = 0;
    m_pLightTexture = nullptr;
    m_matShadow = D3DXMATRIX();
    m_bHasShadowMatrix = 0;
    m_dwSceneID = 0xFFFFFFFFu;
    m_fMinY = m_fMaxY = 0.0f;
    m_Sphere = SBoundSphere();
}

void CDTOutlyingBlock::Release()
{
    m_nX = m_nZ = 0;
    m_Init = SDTOutlyingBlockInit();
    m_bExtern = 0;
    m_nFaces = 0;
    m_Sphere = SBoundSphere();
    m_nPlaced = -1;
    m_bNeedUpdate = 1;
}

CDTOutlyingBlock* CDTOutlyingBlcokPool::NewObject()
{
    CDTOutlyingBlock* block = CObjectPool<CDTOutlyingBlock>::NewObject();
    if (block)
    {
        block->m_nPlaced = -1;
        block->m_bNeedUpdate = 1;
    }
    return block;
}

void CDTOutlyingBlcokPool::ReturnObject(CDTOutlyingBlock* block, void* param)
{
    if (!block) return;
    block->Release();
    CObjectPool<CDTOutlyingBlock>::ReturnObject(block, param);
}

void CDTBlcokPool::ReturnObject(CDynamicTerrainBlock* block, void* param)
{
    if (!block) return;
    block->Release();
    CObjectPool<CDynamicTerrainBlock>::ReturnObject(block, param);
}

CQTDynamicNode* CQTDNodePool::QueryObject(void* param)
{
    CQTDynamicNode* node = CObjectPool<CQTDynamicNode>::QueryObject(param);
    if (node) node->CleanUp();
    return node;
}

STerrainPool::~STerrainPool()
{
    m_OutlyingBlockPool.CleanUp();
    m_BlockPool.CleanUp();
    m_NodePool.CleanUp();
    m_BlockInfoPool.CleanUp();
}

// The terrain.

CDynamicTerrain::CDynamicTerrain()
    : m_pBlockPool(&m_OwnPools.m_BlockPool),
      m_pNodePool(&m_OwnPools.m_NodePool),
      m_pInfoPool(&m_OwnPools.m_BlockInfoPool),
      m_pOutlyingPool(&m_OwnPools.m_OutlyingBlockPool)
{
}

CDynamicTerrain::~CDynamicTerrain()
{
    Release();
}

HRESULT CDynamicTerrain::Build(const SDynamicTerrainInit* init, const SDTTextureCfg* texture,
                               const SDTExternPoolCfg* pools, const SDTOutlyingCfg* outlying,
                               const SWaterWaveCfg* waves, const SDTLODCfg* lod, uint8_t* blockVisible,
                               DWORD dwListReserve, const CTrigonometricfunctionTable* sinTable)
{
    if (m_bBuilt) Release();
    if (!init || init->dwNumBlocksPerSide == 0 || init->dwNumBlocksPerSide > 4096) return E_INVALIDARG;
    if (!(init->fBlockWidth > 0.0f) || !(init->fBlockHeight > 0.0f) || !std::isfinite(init->fBlockWidth) ||
        !std::isfinite(init->fBlockHeight))
        return E_INVALIDARG;

    m_Init = *init;
    m_dwN = init->dwNumBlocksPerSide;
    m_fBlockWidth = init->fBlockWidth;
    m_fBlockHeight = init->fBlockHeight;
    m_TextureCfg = texture ? *texture : SDTTextureCfg();
    m_OutlyingCfg = outlying ? *outlying : SDTOutlyingCfg();
    if (m_OutlyingCfg.nBlockSizeRate < 1) m_OutlyingCfg.nBlockSizeRate = 1;
    m_LODCfg = lod ? *lod : SDTLODCfg();
    m_Waves = waves ? *waves : SWaterWaveCfg();
    m_pBlockVisible = blockVisible;
    m_pSinTable = sinTable;
    m_bLightTexture = m_TextureCfg.bLightTexture ? 1 : 0;

    const SDTExternPoolCfg p = pools ? *pools : SDTExternPoolCfg();
    m_pBlockPool = p.pBlockPool ? p.pBlockPool : &m_OwnPools.m_BlockPool;
    m_pNodePool = p.pNodePool ? p.pNodePool : &m_OwnPools.m_NodePool;
    m_pInfoPool = p.pBlockInfoPool ? p.pBlockInfoPool : &m_OwnPools.m_BlockInfoPool;
    m_pOutlyingPool = p.pOutlyingBlockPool ? p.pOutlyingBlockPool : &m_OwnPools.m_OutlyingBlockPool;

    m_nRootSide = kDtLeafSide;
    while (static_cast<DWORD>(m_nRootSide) < m_dwN) m_nRootSide *= 2;

    const size_t reserve = std::min<size_t>(dwListReserve, 65536);
    m_Blocks.reserve(reserve);
    m_Visible.reserve(reserve);
    m_bInvalidated = 0;
    m_bBuilt = 1;
    return S_OK;
}

void CDynamicTerrain::Release()
{
    m_Visible.clear();
    m_ExternVisible.clear();
    m_VisibleOutlying.clear();
    m_ExternVisibleRecord = SDTExternVisibleBlocks();
    for (auto& [key, block] : m_Blocks) m_pBlockPool->ReturnObject(block);
    m_Blocks.clear();
    TreeFree(m_pRoot);
    m_pRoot = nullptr;
    for (auto& [key, info] : m_Wanted) m_pInfoPool->ReturnObject(info);
    m_Wanted.clear();
    ClearLoadList();
    ClearUnloadedBlocks();
    ReleaseOutlying();
    ClearRequests();
    m_bBuilt = 0;
    m_bInvalidated = 0;
    m_dwN = 0;
    m_pBlockVisible = nullptr;
    m_Waves.mapWave.clear();
}

int CDynamicTerrain::IsInGrid(int x, int z) const
{
    return x >= 0 && z >= 0 && static_cast<DWORD>(x) < m_dwN && static_cast<DWORD>(z) < m_dwN ? 1 : 0;
}

void CDynamicTerrain::ClearLoadList()
{
    for (SDTBlockInfo* info : m_Load) m_pInfoPool->ReturnObject(info);
    m_Load.clear();
}

void CDynamicTerrain::ClearUnloadedBlocks()
{
    for (SDTBlockInfo* info : m_Unloaded) m_pInfoPool->ReturnObject(info);
    m_Unloaded.clear();
}

void CDynamicTerrain::ClearRequests()
{
    m_ExternRequests.clear();
}

void CDynamicTerrain::ReleaseOutlying()
{
    for (auto& [key, block] : m_Outlying) m_pOutlyingPool->ReturnObject(block);
    m_Outlying.clear();
    m_VisibleOutlying.clear();
}

CDynamicTerrainBlock* CDynamicTerrain::FindBlock(int x, int z) const
{
    const auto it = m_Blocks.find(Key(x, z));
    return it == m_Blocks.end() ? nullptr : it->second;
}

CDTOutlyingBlock* CDynamicTerrain::FindOutlyingBlock(int x, int z) const
{
    const auto it = m_Outlying.find(Key(x, z));
    return it == m_Outlying.end() ? nullptr : it->second;
}

const SDTWaterWave* CDynamicTerrain::GetWaterWave(uint8_t waterID) const
{
    const auto it = m_Waves.mapWave.find(waterID);
    return it == m_Waves.mapWave.end() ? nullptr : &it->second;
}

int CDynamicTerrain::QueryLightTexture(DWORD sceneID, CTexture** ppTexture, const D3DXMATRIX** ppMatrix) const
{
    if (ppTexture) *ppTexture = nullptr;
    if (ppMatrix) *ppMatrix = nullptr;
    if (!m_TextureCfg.pfnQueryLightTexture || !ppTexture || !ppMatrix) return 0;
    return m_TextureCfg.pfnQueryLightTexture(sceneID, ppTexture, ppMatrix);
}

int CDynamicTerrain::TestVisible(const SBoundSphere& sphere, const CFrustum* camera) const
{
    return camera && camera->TestSphere(sphere) >= 0 ? 1 : 0;
}

// Removing a block: out of the tree and the visible lists, its position no longer wanted,
// reported as unloaded when asked, back to the pool.
void CDynamicTerrain::RemoveBlock(CDynamicTerrainBlock* block, int report)
{
    const uint64_t key = Key(block->m_nX, block->m_nZ);
    if (!block->IsExtern()) TreeRemove(block);
    std::erase(m_Visible, block);
    std::erase(m_ExternVisible, block);
    m_ExternVisibleRecord = {m_ExternVisible.data(), static_cast<DWORD>(m_ExternVisible.size())};
    if (report)
    {
        if (SDTBlockInfo* info = m_pInfoPool->QueryObject())
        {
            info->x = block->m_nX;
            info->z = block->m_nZ;
            info->dwTextureID = block->GetTextureID();
            m_Unloaded.push_back(info);
        }
    }
    if (auto it = m_Wanted.find(key); it != m_Wanted.end())
    {
        m_pInfoPool->ReturnObject(it->second);
        m_Wanted.erase(it);
    }
    m_Blocks.erase(key);
    m_pBlockPool->ReturnObject(block);
}

HRESULT CDynamicTerrain::DetachBlock(int x, int z)
{
    CDynamicTerrainBlock* block = FindBlock(x, z);
    if (!block) return S_FALSE;
    RemoveBlock(block, 1);
    return S_OK;
}

void CDynamicTerrain::DetachAllBlock()
{
    ClearUnloadedBlocks();
    std::vector<CDynamicTerrainBlock*> blocks;
    blocks.reserve(m_Blocks.size());
    for (auto& [key, block] : m_Blocks) blocks.push_back(block);
    std::sort(blocks.begin(), blocks.end(), DtBlockByPos<CDynamicTerrainBlock>);
    for (CDynamicTerrainBlock* block : blocks) RemoveBlock(block, 1);
    for (auto& [key, info] : m_Wanted) m_pInfoPool->ReturnObject(info);
    m_Wanted.clear();
    ClearLoadList();
}

DWORD CDynamicTerrain::DetachSceneBlocks(DWORD sceneID)
{
    ClearUnloadedBlocks();
    std::vector<CDynamicTerrainBlock*> blocks;
    for (auto& [key, block] : m_Blocks)
        if (block->m_dwSceneID == sceneID) blocks.push_back(block);
    std::sort(blocks.begin(), blocks.end(), DtBlockByPos<CDynamicTerrainBlock>);
    for (CDynamicTerrainBlock* block : blocks) RemoveBlock(block, 1);
    return static_cast<DWORD>(blocks.size());
}

HRESULT CDynamicTerrain::AttachBlock(int x, int z, const SDynamicTerrainBlockInitHeader* init,
                                     const SDTBWaterInit* water, int faces, STestBlockVisibleContext* context,
                                     CShaderLight*, int, CTexture* lightTexture, const D3DXMATRIX* shadowMatrix,
                                     DWORD sceneID)
{
    if (context) context->bVisible = 0;
    if (!m_bBuilt || !init) return E_FAIL;

    SDynamicTerrainBlockInit_NoDiffuse record;
    if (init->wFlags & DTB_FLAG_NO_DIFFUSE)
    {
        std::memcpy(static_cast<void*>(&record), init, sizeof(record));
    }
    else
    {
        // The diffuse forms begin alike; colours and normals are dropped.
        SDynamicTerrainBlockInit full;
        std::memcpy(static_cast<void*>(&full), init, sizeof(full));
        record.wFlags = static_cast<uint16_t>((full.wFlags & 0xFFF7u) | DTB_FLAG_NO_DIFFUSE);
        record.wTextureID = full.wTextureID;
        std::memcpy(record.fHeights, full.fHeights, sizeof(record.fHeights));
        for (int i = 0; i < 25; ++i)
        {
            record.aTexCoords[i].u = full.aVertices[i].u;
            record.aTexCoords[i].v = full.aVertices[i].v;
        }
        record.fMinAltitude = full.fMinAltitude;
    }

    CDynamicTerrainBlock* block = FindBlock(x, z);
    if (block)
    {
        if (!block->IsExtern()) TreeRemove(block);
        block->Release();
    }
    else
    {
        block = m_pBlockPool->QueryObject();
        if (!block) return E_OUTOFMEMORY;
        m_Blocks.emplace(Key(x, z), block);
    }

    block->m_nX = x;
    block->m_nZ = z;
    block->m_dwMapBlockID = IsInGrid(x, z) ? static_cast<DWORD>(z) * m_dwN + static_cast<DWORD>(x) : 0xFFFFFFFFu;
    block->m_nFaces = faces;
    block->m_Init = record;
    if (water)
    {
        block->m_Water = *water;
        block->m_bHasWater = 1;
    }
    block->m_pLightTexture = lightTexture;
    if (shadowMatrix)
    {
        block->m_matShadow = *shadowMatrix;
        block->m_bHasShadowMatrix = 1;
    }
    block->m_dwSceneID = sceneID;
    float lo = record.fHeights[0], hi = record.fHeights[0];
    for (float h : record.fHeights)
    {
        lo = std::min(lo, h);
        hi = std::max(hi, h);
    }
    block->m_fMinY = lo;
    block->m_fMaxY = hi;
    const float x0 = static_cast<float>(x) * m_fBlockWidth, z0 = static_cast<float>(z) * m_fBlockHeight;
    block->m_Sphere = DtBoxSphere(x0, x0 + m_fBlockWidth, lo, hi, z0, z0 + m_fBlockHeight);

    const uint64_t key = Key(x, z);
    auto it = m_Wanted.find(key);
    if (it == m_Wanted.end())
    {
        SDTBlockInfo* info = m_pInfoPool->QueryObject();
        if (info) it = m_Wanted.emplace(key, info).first;
    }
    if (it != m_Wanted.end())
    {
        it->second->x = x;
        it->second->z = z;
        it->second->dwTextureID = block->GetTextureID();
    }
    if (!block->IsExtern()) TreeInsert(block);
    if (context) context->bVisible = TestVisible(block->m_Sphere, context->pCamera);
    return S_OK;
}

HRESULT CDynamicTerrain::Clip(const SBoundCircle* circle, int faces, float outlyingRange, const VANTORRECT2* rect)
{
    if (!m_bBuilt || !circle) return E_FAIL;
    ClearLoadList();
    ClearUnloadedBlocks();

    const float cx = circle->x, cz = circle->z;
    const float rsq = circle->fRadiusSq > 0.0f ? circle->fRadiusSq : 0.0f;
    const float r = std::sqrt(rsq);
    const auto inCircle = [&](int bx, int bz, float* dsq)
    {
        const float dx = (static_cast<float>(bx) + 0.5f) * m_fBlockWidth - cx;
        const float dz = (static_cast<float>(bz) + 0.5f) * m_fBlockHeight - cz;
        *dsq = dx * dx + dz * dz;
        return *dsq <= rsq;
    };

    // Wanted positions that left the circle.
    std::vector<uint64_t> gone;
    for (const auto& [key, info] : m_Wanted)
    {
        float dsq = 0.0f;
        if (!inCircle(info->x, info->z, &dsq)) gone.push_back(key);
    }
    std::vector<CDynamicTerrainBlock*> leaving;
    for (uint64_t key : gone)
    {
        if (auto b = m_Blocks.find(key); b != m_Blocks.end())
        {
            leaving.push_back(b->second);
        }
        else
        {
            auto it = m_Wanted.find(key);
            m_pInfoPool->ReturnObject(it->second);
            m_Wanted.erase(it);
        }
    }
    std::sort(leaving.begin(), leaving.end(), DtBlockByPos<CDynamicTerrainBlock>);
    for (CDynamicTerrainBlock* block : leaving) RemoveBlock(block, 1);

    // Positions that entered it, nearest first.
    int x0 = 0, x1 = -1, z0 = 0, z1 = -1;
    if (DtCellRange(cx, r, m_fBlockWidth, &x0, &x1) && DtCellRange(cz, r, m_fBlockHeight, &z0, &z1))
    {
        std::vector<std::tuple<float, int, int>> fresh;
        for (int bz = z0; bz <= z1; ++bz)
            for (int bx = x0; bx <= x1; ++bx)
            {
                float dsq = 0.0f;
                if (inCircle(bx, bz, &dsq) && !m_Wanted.count(Key(bx, bz))) fresh.emplace_back(dsq, bz, bx);
            }
        std::sort(fresh.begin(), fresh.end());
        for (const auto& [dsq, bz, bx] : fresh)
        {
            SDTBlockInfo* wanted = m_pInfoPool->QueryObject();
            SDTBlockInfo* load = m_pInfoPool->QueryObject();
            if (!wanted || !load)
            {
                m_pInfoPool->ReturnObject(wanted);
                m_pInfoPool->ReturnObject(load);
                break;
            }
            *wanted = SDTBlockInfo{bx, bz, 0xFFFFFFFFu};
            *load = *wanted;
            m_Wanted.emplace(Key(bx, bz), wanted);
            m_Load.push_back(load);
        }
    }

    if (!(outlyingRange > 0.001f) || !m_OutlyingCfg.bEnable) return S_OK;

    // Outlying blocks anew.
    ClearRequests();
    const int rate = m_OutlyingCfg.nBlockSizeRate;
    const float ow = m_fBlockWidth * static_cast<float>(rate), oh = m_fBlockHeight * static_cast<float>(rate);
    std::vector<std::tuple<float, int, int>> cells;
    int ox0 = 0, ox1 = -1, oz0 = 0, oz1 = -1;
    if (DtCellRange(cx, outlyingRange, ow, &ox0, &ox1) && DtCellRange(cz, outlyingRange, oh, &oz0, &oz1))
    {
        const float orsq = outlyingRange * outlyingRange;
        for (int oz = oz0; oz <= oz1; ++oz)
            for (int ox = ox0; ox <= ox1; ++ox)
            {
                const float mx = (static_cast<float>(ox) + 0.5f) * ow, mz = (static_cast<float>(oz) + 0.5f) * oh;
                const float dsq = (mx - cx) * (mx - cx) + (mz - cz) * (mz - cz);
                if (dsq > orsq) continue;
                if (rect && !rect->IsInside(mx, mz)) continue;
                // Wholly inside the circle: the blocks stand there.
                const float fx = std::max(std::fabs(static_cast<float>(ox) * ow - cx),
                                          std::fabs(static_cast<float>(ox + 1) * ow - cx));
                const float fz = std::max(std::fabs(static_cast<float>(oz) * oh - cz),
                                          std::fabs(static_cast<float>(oz + 1) * oh - cz));
                if (fx * fx + fz * fz <= rsq) continue;
                cells.emplace_back(dsq, oz, ox);
            }
    }
    std::sort(cells.begin(), cells.end());
    if (cells.size() > m_OutlyingCfg.dwMaxOutlyingBlocks) cells.resize(m_OutlyingCfg.dwMaxOutlyingBlocks);

    std::unordered_map<uint64_t, CDTOutlyingBlock*> kept;
    kept.reserve(cells.size());
    for (const auto& [dsq, oz, ox] : cells)
    {
        const uint64_t key = Key(ox, oz);
        if (auto it = m_Outlying.find(key); it != m_Outlying.end())
        {
            kept.emplace(key, it->second);
            m_Outlying.erase(it);
            continue;
        }
        const int bx = ox * rate, bz = oz * rate;
        if (!IsInGrid(bx, bz))
        {
            m_ExternRequests.push_back(SDTBlockPos{ox, oz});
            continue;
        }
        SDTOutlyingBlockInit heights;
        if (!OwnOutlyingHeights(ox, oz, &heights)) continue;
        CDTOutlyingBlock* block = m_pOutlyingPool->QueryObject();
        if (!block) break;
        FillOutlying(block, ox, oz, heights, 0, faces);
        kept.emplace(key, block);
    }
    for (auto& [key, block] : m_Outlying)
    {
        std::erase(m_VisibleOutlying, block);
        m_pOutlyingPool->ReturnObject(block);
    }
    m_Outlying = std::move(kept);
    return S_OK;
}

int CDynamicTerrain::OwnOutlyingHeights(int x, int z, SDTOutlyingBlockInit* out) const
{
    const uint16_t* alt = m_OutlyingCfg.pVertexAltitudes;
    const DWORD pitch = m_OutlyingCfg.dwVertexPitch;
    if (!alt || pitch == 0) return 0;
    // Four vertices to a block side; the grid has 4N + 1 of them.
    const int64_t last = std::min<int64_t>(static_cast<int64_t>(m_dwN) * 4, static_cast<int64_t>(pitch) - 1);
    const int64_t n = static_cast<int64_t>(m_OutlyingCfg.nBlockSizeRate) * 4;
    const int64_t vx = static_cast<int64_t>(x) * n, vz = static_cast<int64_t>(z) * n;
    const auto at = [&](int64_t px, int64_t pz)
    {
        px = std::clamp<int64_t>(px, 0, last);
        pz = std::clamp<int64_t>(pz, 0, last);
        return static_cast<float>(alt[pz * static_cast<int64_t>(pitch) + px]) * m_OutlyingCfg.fAltitudeScale -
               kDtOutlyingDrop * m_fBlockWidth;
    };
    out->fHeights[0] = at(vx, vz);
    out->fHeights[1] = at(vx, vz + n);
    out->fHeights[2] = at(vx + n, vz + n);
    out->fHeights[3] = at(vx + n, vz);
    return 1;
}

void CDynamicTerrain::FillOutlying(CDTOutlyingBlock* block, int x, int z, const SDTOutlyingBlockInit& init,
                                   int isExtern, int faces)
{
    block->m_nX = x;
    block->m_nZ = z;
    block->m_Init = init;
    block->m_bExtern = isExtern;
    block->m_nFaces = faces;
    block->m_nPlaced = 1;
    block->m_bNeedUpdate = 1;
    float lo = init.fHeights[0], hi = init.fHeights[0];
    for (float h : init.fHeights)
    {
        lo = std::min(lo, h);
        hi = std::max(hi, h);
    }
    const float rate = static_cast<float>(m_OutlyingCfg.nBlockSizeRate);
    const float x0 = static_cast<float>(x) * rate * m_fBlockWidth, z0 = static_cast<float>(z) * rate * m_fBlockHeight;
    block->m_Sphere = DtBoxSphere(x0, x0 + rate * m_fBlockWidth, lo, hi, z0, z0 + rate * m_fBlockHeight);
}

HRESULT CDynamicTerrain::AttachExternOutlyingBlock(int x, int z, const SDTOutlyingBlockInit* init, int faces,
                                                   STestBlockVisibleContext* context)
{
    if (context) context->bVisible = 0;
    if (!m_bBuilt || !init) return E_INVALIDARG;
    const auto it = std::find_if(m_ExternRequests.begin(), m_ExternRequests.end(),
                                 [&](const SDTBlockPos& p) { return p.x == x && p.z == z; });
    if (it == m_ExternRequests.end()) return E_INVALIDARG;
    CDTOutlyingBlock* block = m_pOutlyingPool->QueryObject();
    if (!block) return E_OUTOFMEMORY;
    m_ExternRequests.erase(it);
    FillOutlying(block, x, z, *init, 1, faces);
    m_Outlying.emplace(Key(x, z), block);
    if (context) context->bVisible = TestVisible(block->m_Sphere, context->pCamera);
    return S_OK;
}

// The node tree. A node's sphere holds the spheres of every block put below it since the
// node was made (it never shrinks), so a node the camera misses hides all its blocks and a node
// wholly inside shows them all; the sphere's count is the number of blocks below.

void CDynamicTerrain::TreeInsert(CDynamicTerrainBlock* block)
{
    if (!m_pRoot)
    {
        m_pRoot = m_pNodePool->QueryObject();
        if (!m_pRoot) return;
        m_pRoot->SetRect(VANTORRECT2(0.0f, static_cast<float>(m_nRootSide) * m_fBlockHeight,
                                     static_cast<float>(m_nRootSide) * m_fBlockWidth, 0.0f));
        m_pRoot->m_Sphere.Reset();
        m_pRoot->m_Sphere.dwCount = 0;
    }
    CQuadtree* node = m_pRoot;
    int ox = 0, oz = 0, side = m_nRootSide;
    for (;;)
    {
        const DWORD count = node->m_Sphere.dwCount;
        node->m_Sphere.AddSphere(block->m_Sphere);
        node->m_Sphere.dwCount = count + 1;
        if (side <= kDtLeafSide) return;
        const int half = side / 2;
        const int right = block->m_nX >= ox + half ? 1 : 0, upper = block->m_nZ >= oz + half ? 1 : 0;
        const int corner = upper ? (right ? BXC_UPPERRIGHT : BXC_UPPERLEFT) : (right ? BXC_LOWERRIGHT : BXC_LOWERLEFT);
        CQuadtree* child = node->GetChild(corner);
        if (!child)
        {
            CQTDynamicNode* made = m_pNodePool->QueryObject();
            if (!made) return;
            VANTORRECT2 r;
            node->CalcChildRect(corner, &r);
            made->SetRect(r);
            made->m_Sphere.Reset();
            made->m_Sphere.dwCount = 0;
            node->SetChild(corner, made);
            child = made;
        }
        node = child;
        ox += right * half;
        oz += upper * half;
        side = half;
    }
}

void CDynamicTerrain::TreeRemove(CDynamicTerrainBlock* block)
{
    CQuadtree* node = m_pRoot;
    int ox = 0, oz = 0, side = m_nRootSide;
    CQuadtree* parent = nullptr;
    int parentCorner = 0;
    while (node)
    {
        if (node->m_Sphere.dwCount > 0) --node->m_Sphere.dwCount;
        if (node->m_Sphere.dwCount == 0)
        {
            if (parent)
                parent->SetChild(parentCorner, nullptr);
            else
                m_pRoot = nullptr;
            TreeFree(node);
            return;
        }
        if (side <= kDtLeafSide) return;
        const int half = side / 2;
        const int right = block->m_nX >= ox + half ? 1 : 0, upper = block->m_nZ >= oz + half ? 1 : 0;
        const int corner = upper ? (right ? BXC_UPPERRIGHT : BXC_UPPERLEFT) : (right ? BXC_LOWERRIGHT : BXC_LOWERLEFT);
        parent = node;
        parentCorner = corner;
        node = node->GetChild(corner);
        ox += right * half;
        oz += upper * half;
        side = half;
    }
}

void CDynamicTerrain::TreeFree(CQuadtree* node)
{
    if (!node) return;
    for (int c = 0; c < BXC_NUM; ++c) TreeFree(node->GetChild(c));
    node->CleanUp();
    m_pNodePool->ReturnObject(static_cast<CQTDynamicNode*>(node));
}

void CDynamicTerrain::SetLOD(CDynamicTerrainBlock* block, const CFrustum& camera, int useLOD) const
{
    if (!useLOD || !(m_LODCfg.fDistLOD > 0.0f))
    {
        block->m_nLODLevel = 0;
        return;
    }
    const D3DXVECTOR3 d = block->m_Sphere.vCenter - camera.GetEyePos();
    const float dy = d.y * m_LODCfg.fAltLOD;
    const float dist = std::sqrt(d.x * d.x + dy * dy + d.z * d.z);
    const float level = std::floor(dist / m_LODCfg.fDistLOD);
    block->m_nLODLevel = level >= 3.0f ? 3 : (level > 0.0f ? static_cast<int>(level) : 0);
}

void CDynamicTerrain::TreeWalk(CQuadtree* node, const CFrustum& camera, int useLOD, int inside)
{
    if (!node) return;
    if (!inside)
    {
        const int t = camera.TestSphere(node->m_Sphere);
        if (t < 0) return;
        inside = t > 0 ? 1 : 0;
    }
    int hasChild = 0;
    for (int c = 0; c < BXC_NUM; ++c)
        if (CQuadtree* child = node->GetChild(c))
        {
            hasChild = 1;
            TreeWalk(child, camera, useLOD, inside);
        }
    if (hasChild) return;
    // A leaf node: its blocks one by one.
    const VANTORRECT2& r = node->GetRect();
    const int bx0 = static_cast<int>(std::lround(r.left / m_fBlockWidth));
    const int bz0 = static_cast<int>(std::lround(r.bottom / m_fBlockHeight));
    const int side = static_cast<int>(std::lround(r.GetWidth() / m_fBlockWidth));
    for (int bz = bz0; bz < bz0 + side; ++bz)
        for (int bx = bx0; bx < bx0 + side; ++bx)
        {
            CDynamicTerrainBlock* block = FindBlock(bx, bz);
            if (!block || block->IsExtern()) continue;
            if (!inside && camera.TestSphere(block->m_Sphere) < 0) continue;
            SetLOD(block, camera, useLOD);
            m_Visible.push_back(block);
        }
}

HRESULT CDynamicTerrain::UpdateVisibleState(const CFrustum* camera, int useQuadtree, int useLOD, float outlyingDist)
{
    m_Visible.clear();
    m_ExternVisible.clear();
    m_VisibleOutlying.clear();
    m_ExternVisibleRecord = SDTExternVisibleBlocks();
    if (!m_bBuilt || !camera) return E_FAIL;

    if (useQuadtree) TreeWalk(m_pRoot, *camera, useLOD, 0);
    for (auto& [key, block] : m_Blocks)
    {
        if (!useQuadtree && !block->IsExtern() && camera->TestSphere(block->m_Sphere) >= 0)
        {
            SetLOD(block, *camera, useLOD);
            m_Visible.push_back(block);
        }
        if (block->IsExtern() && camera->TestSphere(block->m_Sphere) >= 0)
        {
            SetLOD(block, *camera, useLOD);
            m_ExternVisible.push_back(block);
        }
    }
    std::sort(m_Visible.begin(), m_Visible.end(),
              [](const CDynamicTerrainBlock* a, const CDynamicTerrainBlock* b)
              { return a->GetMapBlockID() < b->GetMapBlockID(); });
    std::sort(m_ExternVisible.begin(), m_ExternVisible.end(), DtBlockByPos<CDynamicTerrainBlock>);
    m_ExternVisibleRecord = {m_ExternVisible.data(), static_cast<DWORD>(m_ExternVisible.size())};
    if (m_pBlockVisible)
        for (const CDynamicTerrainBlock* block : m_Visible) m_pBlockVisible[block->GetMapBlockID()] = 1;

    if (outlyingDist > 0.0f)
    {
        const D3DXVECTOR3& eye = camera->GetEyePos();
        const float dsqMax = outlyingDist * outlyingDist;
        for (auto& [key, block] : m_Outlying)
        {
            const float dx = block->m_Sphere.vCenter.x - eye.x, dz = block->m_Sphere.vCenter.z - eye.z;
            if (dx * dx + dz * dz > dsqMax || camera->TestSphere(block->m_Sphere) < 0) continue;
            block->m_bNeedUpdate = 0;
            m_VisibleOutlying.push_back(block);
        }
        std::sort(m_VisibleOutlying.begin(), m_VisibleOutlying.end(),
                  [](const CDTOutlyingBlock* a, const CDTOutlyingBlock* b)
                  { return std::make_tuple(a->GetZ(), a->GetX()) < std::make_tuple(b->GetZ(), b->GetX()); });
    }
    return S_OK;
}

HRESULT CDynamicTerrain::Invalidate()
{
    m_bInvalidated = 1;
    return S_OK;
}

HRESULT CDynamicTerrain::Restore()
{
    m_bInvalidated = 0;
    return S_OK;
}
