#pragma once
// The streamed terrain of the 3D library: a square grid of N x N blocks (5 x 5 vertices each)
// that the scene hands over block by block. The terrain decides which block positions a clip
// circle wants (blocks to load) and which it lets go (unloaded blocks, with their texture ids),
// keeps every attached block's 308-byte record, water record and light texture, keeps coarse
// outlying blocks (several blocks to a side, four corner heights) around the clip circle, and
// finds the blocks a camera frustum sees. Blocks of neighbouring maps can be attached outside
// the grid (extern blocks). Blocks, outlying blocks, quadtree nodes and block infos come from
// pools that several terrains may share (STerrainPool); docs/dynamic-terrain.md gives the
// choices.

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "brelix/ObjectPool.h"
#include "d3d8/D3D8.h"
#include "d3d8/D3DXMath.h"
#include "vantor/Bounds.h"
#include "vantor/DynamicTerrainInit.h"
#include "vantor/Plane.h"
#include "vantor/Quadtree.h"
#include "win32/types.h"

class CFrustum;
class CShaderLight;
class CTexture;
class CTextureMng;
class CTrigonometricfunctionTable;

// The first word of every terrain-block record: flags, then the texture id. The flags say
// which record follows: DTB_FLAG_NO_DIFFUSE the 308-byte one, else DTB_FLAG_NORMALS the
// 708-byte one, else the 408-byte one.
struct SDynamicTerrainBlockInitHeader
{
    uint16_t wFlags;
    uint16_t wTextureID;
};
static_assert(sizeof(SDynamicTerrainBlockInitHeader) == 4);

// What a block's water looks like (0xFF: no water).
struct SDTBWaterInit
{
    float fVisibleAltitude = 1.0f;
    float fAltitude = 0.0f;
    uint32_t dwColor = 0xFFFFFFFFu;  // ARGB
    int32_t nMode = 0;
    int32_t bWave = 0;
    uint8_t byWaterID = 0xFF;
};

// The camera a new block is tested against, and the answer.
struct STestBlockVisibleContext
{
    const CFrustum* pCamera = nullptr;  // null: the block counts as not seen
    int32_t bVisible = 0;               // set to 1 when the camera sees the block
};

// A block position with the texture id of its record (0xFFFFFFFF: none or not known).
struct SDTBlockInfo
{
    int32_t x = 0;
    int32_t z = 0;
    uint32_t dwTextureID = 0xFFFFFFFFu;
};

// A block position.
struct SDTBlockPos
{
    int32_t x = 0;
    int32_t z = 0;
};

// The corner heights of an outlying block, world units: (x0, z0), (x0, z1), (x1, z1), (x1, z0).
struct SDTOutlyingBlockInit
{
    float fHeights[4] = {};
};

// Called with a block's scene id: that scene's light texture and the shadow matrix its blocks
// are drawn with; 1 when found, else 0 with both set to null.
using PFN_DT_QUERY_LIGHT_TEXTURE = int (*)(DWORD dwSceneID, CTexture** ppTexture, const D3DXMATRIX** ppMatrix);

// Texture set-up: the manager that holds the block textures, switches, and the light-texture
// query.
struct SDTTextureCfg
{
    CTextureMng* pTextureMng = nullptr;
    int32_t bDetailTexture = 0;
    int32_t bLightTexture = 0;
    int32_t bWireFrame = 0;
    int32_t bTextureFilter = 1;
    int32_t bTextureMip = 1;
    PFN_DT_QUERY_LIGHT_TEXTURE pfnQueryLightTexture = nullptr;
};

// Outlying blocks: on or off, the altitude step, the grid's vertex altitudes (u16 values, rows
// of `dwVertexPitch`), blocks per side of one outlying block and the most outlying blocks kept.
struct SDTOutlyingCfg
{
    int32_t bEnable = 0;
    int32_t nReserved = 0;
    float fAltitudeScale = 0.005f;
    const uint16_t* pVertexAltitudes = nullptr;
    DWORD dwVertexPitch = 0;
    int32_t nBlockSizeRate = 2;
    DWORD dwMaxOutlyingBlocks = 6144;
};

// Levels of detail: distance per level and the weight of the height difference.
struct SDTLODCfg
{
    float fDistLOD = 32.0f;
    float fAltLOD = 1.0f;
};

// Six wave values of one water.
struct SDTWaterWave
{
    float fValues[6] = {};
};
static_assert(sizeof(SDTWaterWave) == 24);

// Water waves by water id.
struct SWaterWaveCfg
{
    DWORD dwFlags = 0;
    std::map<uint8_t, SDTWaterWave> mapWave;
};

// One block handed to the terrain, with its own records.
class CDynamicTerrainBlock
{
public:
    CDynamicTerrainBlock() = default;
    virtual ~CDynamicTerrainBlock() = default;
    CDynamicTerrainBlock(const CDynamicTerrainBlock&) = delete;
    CDynamicTerrainBlock& operator=(const CDynamicTerrainBlock&) = delete;

    // Back to the state of construction.
    virtual void Release();

    int GetBlockX() const { return m_nX; }
    int GetBlockZ() const { return m_nZ; }
    // z x N + x for a block of the grid, 0xFFFFFFFF for an extern block.
    DWORD GetMapBlockID() const { return m_dwMapBlockID; }
    int IsExtern() const { return m_dwMapBlockID == 0xFFFFFFFFu ? 1 : 0; }
    // 0 (finest) to 3, set by the visibility pass.
    int GetLODLevel() const { return m_nLODLevel; }
    const SDynamicTerrainBlockInit_NoDiffuse& GetInit() const { return m_Init; }
    // The texture id of the record, 0xFFFFFFFF for none (0xFFFF).
    DWORD GetTextureID() const { return m_Init.wTextureID == 0xFFFF ? 0xFFFFFFFFu : m_Init.wTextureID; }
    // Null when the block has no water.
    const SDTBWaterInit* GetWaterInit() const { return m_bHasWater ? &m_Water : nullptr; }
    CTexture* GetLightTexture() const { return m_pLightTexture; }
    // Null when none was given.
    const D3DXMATRIX* GetShadowMatrix() const { return m_bHasShadowMatrix ? &m_matShadow : nullptr; }
    DWORD GetSceneID() const { return m_dwSceneID; }
    int GetNumFaces() const { return m_nFaces; }
    float GetMinAltitude() const { return m_fMinY; }
    float GetMaxAltitude() const { return m_fMaxY; }
    const SBoundSphere& GetBoundSphere() const { return m_Sphere; }

private:
    friend class CDynamicTerrain;

    int32_t m_nX = 0;
    int32_t m_nZ = 0;
    DWORD m_dwMapBlockID = 0xFFFFFFFFu;
    int32_t m_nLODLevel = 0;
    int32_t m_nFaces = 0;
    SDynamicTerrainBlockInit_NoDiffuse m_Init;
    SDTBWaterInit m_Water;
    int32_t m_bHasWater = 0;
    CTexture* m_pLightTexture = nullptr;
    D3DXMATRIX m_matShadow;
    int32_t m_bHasShadowMatrix = 0;
    DWORD m_dwSceneID = 0xFFFFFFFFu;
    float m_fMinY = 0.0f;
    float m_fMaxY = 0.0f;
    SBoundSphere m_Sphere;
};

// A coarse block of rate x rate blocks with four corner heights.
class CDTOutlyingBlock
{
public:
    CDTOutlyingBlock() = default;
    virtual ~CDTOutlyingBlock() = default;
    CDTOutlyingBlock(const CDTOutlyingBlock&) = delete;
    CDTOutlyingBlock& operator=(const CDTOutlyingBlock&) = delete;

    // Back to the state of construction.
    virtual void Release();

    // Position in outlying blocks: it covers blocks x·rate .. x·rate + rate - 1.
    int GetX() const { return m_nX; }
    int GetZ() const { return m_nZ; }
    const SDTOutlyingBlockInit& GetInit() const { return m_Init; }
    int IsExtern() const { return m_bExtern; }
    int GetNumFaces() const { return m_nFaces; }
    const SBoundSphere& GetBoundSphere() const { return m_Sphere; }

private:
    friend class CDynamicTerrain;

    int32_t m_nX = 0;
    int32_t m_nZ = 0;
    SDTOutlyingBlockInit m_Init;
    int32_t m_bExtern = 0;
    int32_t m_nFaces = 0;
    SBoundSphere m_Sphere;

public:
    // -1 until the terrain places it; 1 until the terrain has looked at it after filling it.
    int32_t m_nPlaced = -1;
    int32_t m_bNeedUpdate = 1;
};

// The pools of the streamed terrain. A block given back is released first; a node handed out
// is cleaned up first.
class CDTOutlyingBlcokPool : public CObjectPool<CDTOutlyingBlock>
{
public:
    ~CDTOutlyingBlcokPool() override { CleanUp(); }
    CDTOutlyingBlock* NewObject() override;
    void ReturnObject(CDTOutlyingBlock* block, void* param = nullptr) override;
};

class CDTBlcokPool : public CObjectPool<CDynamicTerrainBlock>
{
public:
    void ReturnObject(CDynamicTerrainBlock* block, void* param = nullptr) override;
};

class CQTDNodePool : public CObjectPool<CQTDynamicNode>
{
public:
    CQTDynamicNode* QueryObject(void* param = nullptr) override;
};

using CDTBlockInfoPool = CObjectPool<SDTBlockInfo>;

// The pool set shared by the terrains of all client scenes. Not locked: use it from one thread.
struct STerrainPool
{
    STerrainPool() = default;
    // Cleans up the outlying, block, node and block-info pools in that order.
    virtual ~STerrainPool();
    STerrainPool(const STerrainPool&) = delete;
    STerrainPool& operator=(const STerrainPool&) = delete;

    CDTOutlyingBlcokPool m_OutlyingBlockPool;
    CDTBlcokPool m_BlockPool;
    CQTDNodePool m_NodePool;
    CDTBlockInfoPool m_BlockInfoPool;
};

// Pools a terrain takes instead of its own; a null one is replaced by the terrain's own.
struct SDTExternPoolCfg
{
    CDTBlcokPool* pBlockPool = nullptr;
    CQTDNodePool* pNodePool = nullptr;
    CDTBlockInfoPool* pBlockInfoPool = nullptr;
    CDTOutlyingBlcokPool* pOutlyingBlockPool = nullptr;
};

// The visible extern blocks of the last visibility pass.
struct SDTExternVisibleBlocks
{
    CDynamicTerrainBlock* const* ppBlocks = nullptr;
    DWORD dwNumBlocks = 0;
};

class CDynamicTerrain
{
public:
    CDynamicTerrain();
    virtual ~CDynamicTerrain();
    CDynamicTerrain(const CDynamicTerrain&) = delete;
    CDynamicTerrain& operator=(const CDynamicTerrain&) = delete;

    // Takes the grid size and block sizes of `init` and keeps the other records (copied; the
    // altitude list and the block-visible array, N x N bytes, are only pointed to). Touches no
    // pool, so it may run on another thread than the pools' users. A built terrain is released
    // first. S_OK; E_INVALIDARG for a missing init record, N of 0 or above 4096, or block sizes
    // that are not positive.
    HRESULT Build(const SDynamicTerrainInit* init, const SDTTextureCfg* texture, const SDTExternPoolCfg* pools,
                  const SDTOutlyingCfg* outlying, const SWaterWaveCfg* waves, const SDTLODCfg* lod,
                  uint8_t* blockVisible, DWORD dwListReserve, const CTrigonometricfunctionTable* sinTable);
    // Gives every block, outlying block, node and info back to the pools; not built after.
    void Release();
    int IsBuilt() const { return m_bBuilt; }

    DWORD GetNumBlocksPerSide() const { return m_dwN; }
    float GetBlockWidth() const { return m_fBlockWidth; }
    float GetBlockHeight() const { return m_fBlockHeight; }

    // One clip pass. The blocks wanted are those whose centres lie in the circle; positions
    // that enter it are reported once as blocks to load (nearest first), attached blocks that
    // leave it are detached and reported as unloaded. With an outlying range above 0.001 the
    // outlying blocks are placed anew: those whose centres lie within that range of the
    // circle's centre (and inside `rect` when given) and that the circle does not wholly
    // cover; outlying blocks of the grid take their heights from the altitude list, those
    // outside it become extern outlying requests. `faces` is the face count of an outlying
    // block. S_OK; E_FAIL when not built or without a circle.
    HRESULT Clip(const SBoundCircle* circle, int faces, float outlyingRange, const VANTORRECT2* rect);

    // The unloaded blocks of the last Clip, DetachBlock or DetachAllBlock.
    DWORD GetNumUnloadedBlocks() const { return static_cast<DWORD>(m_Unloaded.size()); }
    const SDTBlockInfo* GetUnloadedBlockPos(DWORD i) const { return i < m_Unloaded.size() ? m_Unloaded[i] : nullptr; }
    void ClearUnloadedBlocks();
    // The positions the last Clip asks to be attached (texture id not known: 0xFFFFFFFF).
    DWORD GetNumLoadBlocks() const { return static_cast<DWORD>(m_Load.size()); }
    const SDTBlockInfo* GetLoadBlockPos(DWORD i) const { return i < m_Load.size() ? m_Load[i] : nullptr; }

    // Hands over one block at (x, z) (outside the grid: an extern block). The record is
    // copied whole; a 408- or 708-byte record is cut down to the 308-byte form. `faces` is the
    // block's face count; `context`, when given, gets whether its camera sees the block. A
    // block already at (x, z) is replaced. S_OK; E_FAIL when not built or without a record.
    HRESULT AttachBlock(int x, int z, const SDynamicTerrainBlockInitHeader* init, const SDTBWaterInit* water, int faces,
                        STestBlockVisibleContext* context, CShaderLight* shaderLight, int reserved,
                        CTexture* lightTexture, const D3DXMATRIX* shadowMatrix, DWORD sceneID);
    // Takes the block at (x, z) away and adds it to the unloaded blocks: S_OK, or S_FALSE when
    // there is none.
    HRESULT DetachBlock(int x, int z);
    // Takes every block away; the unloaded blocks are then exactly those blocks.
    void DetachAllBlock();
    // Takes away every block attached with that scene id (a neighbouring scene that goes);
    // the unloaded blocks are then exactly those blocks. The count taken.
    DWORD DetachSceneBlocks(DWORD sceneID);
    DWORD GetNumBlocks() const { return static_cast<DWORD>(m_Blocks.size()); }
    CDynamicTerrainBlock* FindBlock(int x, int z) const;

    // Extern outlying blocks the last outlying pass asks for, and their answers.
    int IsNeedExternOutlyingBlocks() const { return m_ExternRequests.empty() ? 0 : 1; }
    DWORD GetNumExternOutlyingRequests() const { return static_cast<DWORD>(m_ExternRequests.size()); }
    const SDTBlockPos* GetExternOutlyingRequest(DWORD i) const
    {
        return i < m_ExternRequests.size() ? &m_ExternRequests[i] : nullptr;
    }
    // Fills the requested outlying block (x, z) with its corner heights. S_OK; E_INVALIDARG
    // when (x, z) was not requested or `init` is null.
    HRESULT AttachExternOutlyingBlock(int x, int z, const SDTOutlyingBlockInit* init, int faces,
                                      STestBlockVisibleContext* context);
    DWORD GetNumOutlyingBlocks() const { return static_cast<DWORD>(m_Outlying.size()); }
    CDTOutlyingBlock* FindOutlyingBlock(int x, int z) const;

    // Rebuilds the visible lists from the camera: the blocks of the grid (their bytes in the
    // block-visible array set to 1), the extern blocks and, when `outlyingDist` is above 0,
    // the outlying blocks whose centres lie within it of the camera. With `useQuadtree` the
    // grid's blocks are found through the node tree, else one by one (the same set). With
    // `useLOD` each visible block's level of detail comes from its distance, else 0. S_OK;
    // E_FAIL when not built or without a camera.
    HRESULT UpdateVisibleState(const CFrustum* camera, int useQuadtree, int useLOD, float outlyingDist);
    DWORD GetNumVisibleBlocks() const { return static_cast<DWORD>(m_Visible.size()); }
    CDynamicTerrainBlock* GetVisibleBlock(DWORD i) const { return i < m_Visible.size() ? m_Visible[i] : nullptr; }
    int IsHaveExternVisibleBlock() const { return m_ExternVisible.empty() ? 0 : 1; }
    DWORD GetNumExternVisibleBlocks() const { return static_cast<DWORD>(m_ExternVisible.size()); }
    CDynamicTerrainBlock* GetExternVisibleBlock(DWORD i) const
    {
        return i < m_ExternVisible.size() ? m_ExternVisible[i] : nullptr;
    }
    const SDTExternVisibleBlocks* GetExternVisibleBlocks() const { return &m_ExternVisibleRecord; }
    DWORD GetNumVisibleOutlyingBlocks() const { return static_cast<DWORD>(m_VisibleOutlying.size()); }
    CDTOutlyingBlock* GetVisibleOutlyingBlock(DWORD i) const
    {
        return i < m_VisibleOutlying.size() ? m_VisibleOutlying[i] : nullptr;
    }

    // Whether blocks are drawn with their scene's light texture.
    void EnableLightTexture(int on) { m_bLightTexture = on ? 1 : 0; }
    int IsLightTextureEnabled() const { return m_bLightTexture; }
    // The light texture query of the texture set-up; 0 and nulls without one.
    int QueryLightTexture(DWORD sceneID, CTexture** ppTexture, const D3DXMATRIX** ppMatrix) const;

    const SDTTextureCfg& GetTextureCfg() const { return m_TextureCfg; }
    const SDTOutlyingCfg& GetOutlyingCfg() const { return m_OutlyingCfg; }
    const SDTLODCfg& GetLODCfg() const { return m_LODCfg; }
    // Null for a water without waves.
    const SDTWaterWave* GetWaterWave(uint8_t waterID) const;
    const CTrigonometricfunctionTable* GetSinTable() const { return m_pSinTable; }

    // Draws every visible block (grid and extern) as its 5 x 5 height grid, one triangle list
    // per block, with the block's texture from the texture manager on stage 0 and, while light
    // textures are on, its light texture on stage 1 (stages unbound afterwards). Sets the
    // vertex format and, when given, the world matrix; other states are the caller's. S_OK, or
    // the last failed draw's result; E_FAIL when not built or without a device.
    HRESULT Render(IDirect3DDevice8* device, const D3DXMATRIX* world, const void* shader);
    DWORD GetLastRenderedBlocks() const { return m_dwLastRenderedBlocks; }
    // The visible outlying blocks, each a quad over its four corner heights, untextured.
    HRESULT RenderOutlying(IDirect3DDevice8* device, const D3DXMATRIX* world);

    // Water (docs/dynamic-terrain.md): draws, as one triangle list, a quad at the water
    // altitude over every block of the last visibility pass (grid and extern) whose water
    // record names `waterID`, coloured by the record, its corners raised by the wave when the
    // record waves and the terrain holds a wave for the water. Sets the vertex format and, when
    // given, the world matrix; other states are the caller's. A non-null `shader` says a shader
    // water has set the stages (nothing else changes). S_OK, also with nothing to draw; E_FAIL
    // when not built or without a device.
    HRESULT RenderWater(IDirect3DDevice8* device, uint8_t waterID, const D3DXMATRIX* world, const void* shader);
    // The wave under (x, z): the height above the water altitude and its slopes along x and z;
    // all 0 where no waving water lies.
    void InquireWaterWave(float& height, float& slopeX, float& slopeZ, float x, float z) const;
    // The clock of the waves (application seconds).
    void FrameMoveAllWater(float time);
    float GetWaterTime() const { return m_fWaterTime; }
    // Quads of the last RenderWater.
    DWORD GetLastWaterQuads() const { return m_dwLastWaterQuads; }
    // One wave at a time and place: height and slopes. The six values are the wavelengths
    // along x and z, the speeds along x and z and the amplitudes along x and z; a wavelength
    // of 0.001 or less drops its term.
    static void WaveAt(const SDTWaterWave& wave, float time, float x, float z, float* height, float* slopeX,
                       float* slopeZ);

    // Lost device: the device data of the blocks is dropped and made again. S_OK.
    HRESULT Invalidate();
    HRESULT Restore();
    int IsInvalidated() const { return m_bInvalidated; }

private:
    static uint64_t Key(int x, int z)
    {
        return (static_cast<uint64_t>(static_cast<uint32_t>(z)) << 32) | static_cast<uint32_t>(x);
    }
    int IsInGrid(int x, int z) const;
    void ClearLoadList();
    void ClearRequests();
    void RemoveBlock(CDynamicTerrainBlock* block, int report);
    void ReleaseOutlying();
    void FillOutlying(CDTOutlyingBlock* block, int x, int z, const SDTOutlyingBlockInit& init, int isExtern, int faces);
    int OwnOutlyingHeights(int x, int z, SDTOutlyingBlockInit* out) const;
    int TestVisible(const SBoundSphere& sphere, const CFrustum* camera) const;
    void SetLOD(CDynamicTerrainBlock* block, const CFrustum& camera, int useLOD) const;
    // The node tree over the grid's blocks.
    void TreeInsert(CDynamicTerrainBlock* block);
    void TreeRemove(CDynamicTerrainBlock* block);
    void TreeFree(CQuadtree* node);
    void TreeWalk(CQuadtree* node, const CFrustum& camera, int useLOD, int inside);

    int32_t m_bBuilt = 0;
    int32_t m_bInvalidated = 0;
    int32_t m_bLightTexture = 0;
    DWORD m_dwN = 0;
    float m_fBlockWidth = 4.0f;
    float m_fBlockHeight = 4.0f;
    SDynamicTerrainInit m_Init;
    SDTTextureCfg m_TextureCfg;
    SDTOutlyingCfg m_OutlyingCfg;
    SDTLODCfg m_LODCfg;
    SWaterWaveCfg m_Waves;
    uint8_t* m_pBlockVisible = nullptr;
    const CTrigonometricfunctionTable* m_pSinTable = nullptr;

    STerrainPool m_OwnPools;
    CDTBlcokPool* m_pBlockPool;
    CQTDNodePool* m_pNodePool;
    CDTBlockInfoPool* m_pInfoPool;
    CDTOutlyingBlcokPool* m_pOutlyingPool;

    std::unordered_map<uint64_t, CDynamicTerrainBlock*> m_Blocks;
    // Positions of the current clip circle (attached or asked for), with their info records.
    std::unordered_map<uint64_t, SDTBlockInfo*> m_Wanted;
    std::vector<SDTBlockInfo*> m_Load;
    std::vector<SDTBlockInfo*> m_Unloaded;
    std::unordered_map<uint64_t, CDTOutlyingBlock*> m_Outlying;
    std::vector<SDTBlockPos> m_ExternRequests;
    CQTDynamicNode* m_pRoot = nullptr;
    int32_t m_nRootSide = 0;  // blocks per side of the root node, a power of two

    std::vector<CDynamicTerrainBlock*> m_Visible;
    std::vector<CDynamicTerrainBlock*> m_ExternVisible;
    SDTExternVisibleBlocks m_ExternVisibleRecord;
    std::vector<CDTOutlyingBlock*> m_VisibleOutlying;

    float m_fWaterTime = 0.0f;
    DWORD m_dwLastWaterQuads = 0;
    DWORD m_dwLastRenderedBlocks = 0;
};
