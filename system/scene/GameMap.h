#pragma once
// The game map of a scene. For now the unit search by circle over the units put on the map,
// the map rectangle, the unit and block arrays of a blank map; the terrain, the map file's
// build and the bound tree join with the map's own code.

#include <cstdint>
#include <memory>
#include <vector>

#include "brelix/PointerArray.h"
#include "system/scene/MapBlock.h"
#include "system/scene/MapBlockInit.h"
#include "system/scene/MapUnit.h"
#include "vantor/Bounds.h"
#include "vantor/Plane.h"
#include "win32/types.h"

class CScene;
class CSceneObj;

// The state an object enters a map with (2: active).
enum ECurrentState : int32_t
{
};

// The shape of an object search.
struct SSearchUnitMethod
{
    uint32_t m_dwMethod = 0;
    float m_fX = 0.0f;
    float m_fZ = 0.0f;
    const void* m_pShape = nullptr;
    const void* m_pRect = nullptr;

    // Method 3: the circle (kept by pointer) and its bounding rectangle (may be null).
    void InitByCircle(const SBoundCircle* circle, const void* rect)
    {
        m_dwMethod = 3;
        m_pShape = circle;
        m_pRect = rect;
    }
};

struct SSearchUnitPara : SSearchUnitMethod
{
    uint32_t m_bSort = 0;
    uint32_t m_dwContainJudge = 0;
    uint32_t m_dwObjTypeMask = 0xFFFFFFFFu;  // bit 0x1: type 1150
    uint32_t m_dwVisible = 0;
    uint32_t m_dwGameSide = 0;
    uint32_t m_bStore = 1;
    uint32_t m_dwMaxNumber = 0;
    uint32_t m_bNoSort = 0;
    uint32_t m_bNotify = 0;
    CPointerArray* m_pResultList = nullptr;  // null: the map's own
};

// The rectangle is the map's world rectangle: (0, 1, 1, 0) until built, (0, 4N, 4N, 0) for a
// map of N x N blocks (top is the larger z).
class CGameMap : public VANTORRECT2
{
public:
    CGameMap();
    virtual ~CGameMap() = default;
    CGameMap(const CGameMap&) = delete;
    CGameMap& operator=(const CGameMap&) = delete;

    // The units a search can find.
    void AttachUnit(CSceneObj* obj);
    void DetachUnit(CSceneObj* obj);

    // Fills the result list (the parameters' or the map's own) with the units inside the
    // circle of a method-3 search that pass the type mask; the count found.
    DWORD SearchUnits(SSearchUnitPara& para);
    // The ground height at (x, z); `flags` pick what counts as ground. No altitude table is
    // read yet: 0.
    virtual float GetAltitude(float x, float z, DWORD flags);
    CPointerArray& GetResultList() { return m_ResultList; }

    // A map of N x N blocks made without a map file: default units, empty blocks and the
    // rectangle (0, 4N, 4N, 0). E_FAIL for more than 1024 blocks a side.
    HRESULT BuildBlank(DWORD numBlocksPerSide, CScene* scene);
    const SMapData& GetData() const { return m_Data; }
    SMapUnitEx* GetMUList() const { return m_pMUList.get(); }
    // The unit at unit (x, z) or under world (x, z) (floor of each); unchecked.
    SMapUnitEx* GetMU(int x, int z) const { return &m_pMUList[z * static_cast<int>(m_Data.m_dwUnitCols) + x]; }
    SMapUnitEx* GetMU(float x, float z) const;
    // The block of that id; null past the last one.
    CMapBlock* GetBlock(DWORD id) const { return m_pBlocks && id < m_Data.GetNumBlocks() ? &m_pBlocks[id] : nullptr; }
    // The id of the block under (x, z) when below the block count, else of the block whose
    // coordinates are clamped into the grid.
    DWORD GetSafeBlockID(float x, float z) const;
    // Null outside [left, right) x [bottom, top) and without blocks; else the block of
    // GetSafeBlockID.
    CMapBlock* GetSafeBlock(float x, float z) const;

    DWORD GetNumUnits() const { return m_Data.GetNumUnits(); }
    DWORD GetNumBlocks() const { return m_Data.GetNumBlocks(); }
    // Block visibility of this frame: 0 without the flag array.
    int IsMBVisible(DWORD id) const { return m_pMBVisible && id < GetNumBlocks() && m_pMBVisible[id] ? 1 : 0; }
    void SetMBVisible(DWORD id, int on)
    {
        if (m_pMBVisible && id < GetNumBlocks()) m_pMBVisible[id] = on ? 1 : 0;
    }
    // Lists the object in the blocks under it (several for a large object that uses several
    // blocks), sets its map unit and decides its visibility: the last block's AttachObj
    // status; E_FAIL without an object. Either way the unit joins the searches (a map made
    // without blocks only keeps it for them: S_OK).
    HRESULT AttachObject(CSceneObj* obj);
    // Takes the object out of every block list and the searches; E_FAIL for null.
    HRESULT DetachObject(CSceneObj* obj);

    // (Least form for the scene objects' drawing.) The terrain colour under (x, z).
    DWORD GetDiffuse(float x, float z) const;

private:
    std::vector<CSceneObj*> m_arrUnits;
    CPointerArray m_ResultList;
    SMapData m_Data;
    std::unique_ptr<SMapUnitEx[]> m_pMUList;
    std::unique_ptr<CMapBlock[]> m_pBlocks;
    std::unique_ptr<uint8_t[]> m_pMBVisible;
};
