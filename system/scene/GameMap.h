#pragma once
// The game map of a scene. For now the unit search by circle over the units put on the map;
// the terrain, blocks and bound tree join with the map's own code.

#include <cstdint>
#include <vector>

#include "brelix/PointerArray.h"
#include "vantor/Bounds.h"
#include "win32/types.h"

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

class CGameMap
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

private:
    std::vector<CSceneObj*> m_arrUnits;
    CPointerArray m_ResultList;
};
