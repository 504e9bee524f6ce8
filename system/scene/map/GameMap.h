#pragma once
// The terrain map of one scene: a square grid of map units with one altitude sample per unit
// corner, grouped into map blocks of 4 x 4 units. It answers which unit or block lies under a
// point, how high the ground (or a walkable object) is there, whether a mover may walk
// straight between two points and where a blocked destination should move to; it keeps the
// blocks with their object chains, the bound tree of its objects and the results of the
// object and unit searches.

#include <cstdint>
#include <memory>

#include "brelix/PointerArray.h"
#include "system/scene/map/MapBlock.h"
#include "system/scene/map/MapBlockInit.h"
#include "system/scene/map/MapPools.h"
#include "system/scene/map/MapUnit.h"
#include "system/scene/map/SearchUnitPara.h"
#include "vantor/Bounds.h"
#include "vantor/Plane.h"
#include "win32/types.h"

class CGamePath;
class CPathSearcher;
class CScene;
class CSceneObj;
class CTravelAreaMng;
class IVirtualFile;
struct SDynamicMapInit;
struct SLoadingMapInfo;

// The state an object enters a map with (2: active).
enum ECurrentState : int32_t
{
};

// How AdjustDestPos looks for a free unit: 1 around the destination, else along the line.
enum ENUM_ADJUST_DEST_TYPE : int32_t
{
    ADT_STRAIGHT_LINE = 0,
    ADT_FORMATION = 1,
};

// Objects are kept this far inside the map's edges.
constexpr float MOVE_DEST_MAP_BORDER = 0.01f;
// Objects narrower than this on both sides take one block.
constexpr float MIN_CANUSE_MULTIMB_SIZE = 4.0f;
// The largest map side in blocks that Build takes.
constexpr DWORD MAX_MAP_BLOCKS_PER_SIDE = 1024;

// The rectangle is the map's world rectangle: (0, 1, 1, 0) until built, (0, 4N, 4N, 0) for a
// map of N x N blocks (top is the larger z).
class CGameMap : public VANTORRECT2
{
public:
    CGameMap();
    explicit CGameMap(const SMapPoolPointer& pools);
    virtual ~CGameMap();
    CGameMap(const CGameMap&) = delete;
    CGameMap& operator=(const CGameMap&) = delete;

    // --- life
    // Builds from the map file: units, altitudes, blocks and their records, the bound tree.
    // E_FAIL (reported where the file lacks a part it must have) or E_OUTOFMEMORY.
    HRESULT Build(const SDynamicMapInit* header, IVirtualFile* file, CScene* scene, SLoadingMapInfo* info);
    // A map of N x N blocks made without a map file: default units, flat ground, empty
    // blocks, the bound tree. E_FAIL for more than MAX_MAP_BLOCKS_PER_SIDE blocks a side.
    HRESULT BuildBlank(DWORD numBlocksPerSide, CScene* scene);
    void Release();
    int IsBuilt() const { return m_bBuilt; }
    int IsBuild() const { return m_pMUList ? 1 : 0; }

    // --- sizes and raw access
    const SMapData& GetData() const { return m_Data; }
    DWORD GetNumUnits() const { return m_Data.GetNumUnits(); }
    DWORD GetNumBlocks() const { return m_Data.GetNumBlocks(); }
    DWORD GetDWBlockPitchX() const { return m_Data.m_dwBlockCols; }
    CScene* GetScene() const { return m_Data.m_pScene; }
    // The owning scene's travel areas; null without a scene.
    CTravelAreaMng* GetTravelAreaMng() const;
    SMapUnitEx* GetMUList() const { return m_pMUList.get(); }
    SMiniMBInit* GetMiniMBInitArray() const { return m_pMiniMBInit.get(); }
    SMiniMBInit* GetMiniMBInit(DWORD id) const { return &m_pMiniMBInit[id]; }
    uint16_t* GetVertexAltitudeList() const { return m_pAltitudes.get(); }
    uint8_t* GetMBVisibleArray() const { return m_pMBVisible.get(); }
    CPointerArray& GetVisibleMBList() { return m_VisibleMBList; }
    CPointerArray& GetSearchUnitResultList() { return m_SearchUnitResult; }
    CPointerArray& GetResultList() { return m_SearchUnitResult; }
    CMapUnitPosList& GetSearchMUResultList() { return m_SearchMUResult; }
    CBoundTreeNode* GetBoundTree() const { return m_pBoundTree; }
    CBoundTreeNodePool* GetBoundTreeNodePool() const { return m_Pools.pBTNodePool; }
    CBoundTreeLeafPool* GetBoundTreeLeafPool() const { return m_Pools.pBTLeafPool; }
    CMBChainPool* GetMBChainPool() const { return m_Pools.pMBChainPool; }
    CPathSearcher* GetPathSearcher() const { return m_pPathSearcher.get(); }
    int GetLoadedBlockCount() const { return m_nLoadedBlockCount; }
    int IsHaveLoadedBlockCount() const { return m_nLoadedBlockCount > 0 ? 1 : 0; }

    // --- units (world floats floor to unit coordinates)
    SMapUnitEx* GetMU(DWORD index) const { return &m_pMUList[index]; }
    SMapUnitEx* GetMU(int x, int z) const { return &m_pMUList[z * static_cast<int>(m_Data.m_dwUnitCols) + x]; }
    SMapUnitEx* GetMU(float x, float z) const;
    // Null outside the grid (and for coordinates that are not numbers).
    SMapUnitEx* GetSafeMU(DWORD index) const { return index < GetNumUnits() ? &m_pMUList[index] : nullptr; }
    SMapUnitEx* GetSafeMU(int x, int z) const;
    SMapUnitEx* GetSafeMU(float x, float z) const;
    DWORD GetMUIndex(float x, float z) const;
    // The index of the unit under (x, z), or of the unit with both coordinates clamped into
    // the grid.
    DWORD GetSafeMUIndex(float x, float z) const;

    // --- blocks (world floats: floor of a quarter)
    // Null past the last block.
    CMapBlock* GetBlock(DWORD id) const { return m_pBlocks && id < GetNumBlocks() ? &m_pBlocks[id] : nullptr; }
    CMapBlock* GetBlock(float x, float z) const { return &m_pBlocks[GetBlockID(x, z)]; }
    DWORD GetBlockID(float x, float z) const;
    // Unit coordinates: 0xFFFFFFFF for negative ones or an id past the last block.
    DWORD GetBlockID(int unitX, int unitZ) const;
    DWORD GetMBIDByMBxMBz(int bx, int bz) const;
    // The id of the block under (x, z) when below the block count, else of the block whose
    // coordinates are clamped into the grid.
    DWORD GetSafeBlockID(float x, float z) const;
    // Null outside [left, right) x [bottom, top) and without blocks; else the block of
    // GetSafeBlockID.
    CMapBlock* GetSafeBlock(float x, float z) const;

    // --- block visibility
    int IsHaveVisibleMB() const { return m_VisibleMBList.GetNumber() > 0 ? 1 : 0; }
    int IsMBVisible(DWORD id) const { return m_pMBVisible && id < GetNumBlocks() && m_pMBVisible[id] ? 1 : 0; }
    void SetMBVisible(DWORD id, int on)
    {
        if (m_pMBVisible && id < GetNumBlocks()) m_pMBVisible[id] = on ? 1 : 0;
    }
    void SetMBVisible(int bx, int bz, int on);
    void CleanUpAllMBVisible();
    // The visible blocks from the current client scene's terrain: its own visible blocks for
    // the current scene's map, the extern ones (less this scene's block offset) for another.
    void UpdateVisibleMBList();

    // --- altitudes
    float GetVertexAltitude(DWORD index) const { return m_pAltitudes[index] * 0.005f; }
    float GetVertexAltitude(int x, int z) const
    {
        return m_pAltitudes[z * static_cast<int>(m_Data.m_dwVertexCols) + x] * 0.005f;
    }
    float GetMUMaxAltitude(int x, int z) const { return GetVertexAltitude(x, z); }
    void SetVertexAltitude(DWORD index, float a);
    void SetVertexAltitude(int x, int z, float a);
    void CleanUpAllVertexAltitudes();
    void GetVertexPos(int x, int z, D3DXVECTOR3* out) const;
    void GetCloseVertex(float x, float z, int* vx, int* vz) const;
    // Raises the block's 4 x 4 vertices (not those of its far edges) to at least `a`.
    void SetMinAltitudeUnderMB(DWORD id, float a);
    float GetFastTerrainAltitude(float x, float z) const;
    // The ground on the diagonal split of the unit (or, on the client, of the block's level of
    // detail cell).
    float GetTerrainAltitude(float x, float z) const;
    // What a mover stands on: 100.0 outside the open rectangle; flags 2 and 4 add objects one
    // can walk on, flag 1 the water (not yet kept by the map).
    virtual float GetAltitude(float x, float z, DWORD flags);
    float GetWaterAltitude(float x, float z, DWORD flags) const;
    float GetFastAltitude(float x, float z, DWORD flags);
    float GetAltitudeByMU(int x, int z, DWORD flags) { return GetAltitude(x + 0.5f, z + 0.5f, flags); }
    // The ground shading (ARGB) of the nearest vertex in its block; 0 outside the map.
    DWORD GetDiffuse(float x, float z) const;
    // Where the line from start towards end meets one of the unit's two triangles, or null.
    D3DXVECTOR3* GetPointOfIntersection(D3DXVECTOR3* out, int x, int z, const D3DXVECTOR3* start,
                                        const D3DXVECTOR3* end) const;

    // --- objects
    // Lists the object in the block under it (or in every block of a large object's box), sets
    // its unit and decides its visibility: the last block's AttachObj status; E_FAIL without
    // an object or blocks.
    HRESULT AttachObject(CSceneObj* obj);
    // Takes the object out of every block list; E_FAIL for null.
    HRESULT DetachObject(CSceneObj* obj);
    // Counts the objects attached and detached so far: unchanged, the block lists hold no
    // object they did not hold before.
    DWORD GetObjectChanges() const { return m_dwObjectChanges; }

    // --- movement
    int IsCanDirectlyMoveTo(float fromX, float fromZ, float toX, float toZ, DWORD kinds) const;
    int IsCanDirectlyMoveTo(int fromX, int fromZ, int toX, int toZ, DWORD kinds) const;
    // 1 when the destination may stay or was moved to a reachable unit, 0 when none was found.
    int AdjustDestPos(float* destX, float* destZ, float fromX, float fromZ, DWORD kinds, DWORD layers,
                      ENUM_ADJUST_DEST_TYPE type) const;
    HRESULT InitPathSearcher();
    CGamePath* SearchPathA(CGamePath* path, int fromX, int fromZ, int toX, int toZ, uint8_t kinds, int mode,
                           int nearest, int unused);

    // --- searches
    // The objects inside the shape that pass the filters; the number reported.
    DWORD SearchUnits(SSearchUnitPara* para);
    DWORD SearchUnits(SSearchUnitPara& para) { return SearchUnits(&para); }
    // Filters one object found by a walk and reports it: 1 when a maximum is set and an object
    // has been reported.
    int SearchUnit_OnSelectUnit(CSceneObj* obj, SSearchUnitPara* para);
    // The passable units of a rectangle: the number reported.
    DWORD SearchMUs(SSearchMUPara* para);
    // The units under a segment, one a unit of length, into the array: its count.
    DWORD SearchMUs(const VANTORSEGMENT* segment, CPointerArray* result);

    // --- picking and line tests
    // Where the ray from origin over the visible range ("ui_VisibleRange") first meets the
    // terrain or a visible object one can walk on (the terrain wins ties); without either the
    // default plane when `flag` is set. Non-zero with the point in `out` (when given).
    virtual int GetPickedPoint(const D3DXVECTOR3* origin, const D3DXVECTOR3* ray, D3DXVECTOR3* out, int flag);
    // Where the ray's segment over the visible range meets the horizontal plane at `height`
    // (at 100.0 for a height of 0 or below): the point in `out`, 1 only strictly between the
    // segment's ends.
    int GetDefaultPlanePickedPoint(float height, const D3DXVECTOR3* origin, const D3DXVECTOR3* ray,
                                   D3DXVECTOR3* out) const;
    // 1 when the segment from start to start + delta cuts the terrain.
    int IsIntesectLine(const D3DXVECTOR3& start, const D3DXVECTOR3& delta) const;
    // 1 when no vertex strictly between the two points (both on the map) rises above the line.
    int IsVisibleEachOther(const D3DXVECTOR3& a, const D3DXVECTOR3& b) const;

    // Debug drawing (GameMapDebug.cpp): every unit of the visible blocks as a quad coloured by
    // its flag word (red where the current player may not pass); the last draw's result.
    HRESULT RenderMU(IDirect3DDevice8* device);
    // One unit with a post per pass bit, one block; 0 for one outside the map, else the
    // quad's draw result.
    HRESULT RenderSingleMU(IDirect3DDevice8* device, int x, int z);
    HRESULT RenderSingleMB(IDirect3DDevice8* device, int x, int z);
    // Clears the unit's transient mark (bit 15), then its colour.
    static D3DCOLOR GetMUDebugColour(SMapUnitEx& unit, const CSceneObj* player);

private:
    // The walk of the clipped segment p0-p1 along its major axis, one vertex step at a time,
    // testing the units under it against the segment start-end: 1 at the first hit.
    int WalkTerrainLine(const D3DXVECTOR3& p0, const D3DXVECTOR3& p1, const D3DXVECTOR3& start, const D3DXVECTOR3& end,
                        D3DXVECTOR3* out) const;
    HRESULT ReadUnits(const SDynamicMapInit& header, IVirtualFile* file);
    HRESULT ReadAltitudes(const SDynamicMapInit& header, IVirtualFile* file);
    HRESULT ReadBlockRecords(const SDynamicMapInit& header, IVirtualFile* file, SLoadingMapInfo* info);
    HRESULT SetSizes(DWORD blocksPerSide, CScene* scene);
    HRESULT AllocBlocks();
    void TakeBoundTreeRoot();
    void ReturnBoundTreeRoot();
    const char* MapName() const;
    void SearchUnitByMB(SSearchUnitPara* para);
    int SearchMU_OnSelectMu(int x, int z, SMapUnitEx* unit, SSearchMUPara* para);
    float AddObjectAltitude(float ground, float x, float z, DWORD flags);

    SMapPoolPointer m_Pools;
    std::unique_ptr<CPathSearcher> m_pPathSearcher;
    std::unique_ptr<SMapUnitEx[]> m_pMUList;
    std::unique_ptr<CMapBlock[]> m_pBlocks;
    std::unique_ptr<SMiniMBInit[]> m_pMiniMBInit;
    SMapData m_Data;
    std::unique_ptr<uint8_t[]> m_pMBVisible;
    CPointerArray m_VisibleMBList;
    std::unique_ptr<uint16_t[]> m_pAltitudes;
    int32_t m_bBuilt = 0;
    CMapUnitPosList m_SearchMUResult;
    CPointerArray m_SearchUnitResult;
    CBoundTreeNode* m_pBoundTree = nullptr;
    int32_t m_nLoadedBlockCount = 0;
    DWORD m_dwObjectChanges = 0;
};
