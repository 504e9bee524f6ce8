#pragma once
// The parameters of the map's searches: the shape of an object search (SSearchUnitMethod),
// its filters and result array (SSearchUnitPara), and those of a unit search
// (SSearchMUPara). The state of the running search lives in static members: searches do not
// nest.

#include <cstdint>
#include <list>

#include "d3d8/D3DXMath.h"
#include "system/scene/map/MapUnit.h"
#include "win32/types.h"

class CFrustum;
class CGameMap;
class CPointerArray;
class CSceneObj;
struct SBoundBox;
struct SBoundCircle;
struct SBoundSphere;
struct VANTORLINE;
struct VANTORLINE2;
struct VANTORPOINT2;
struct VANTORRECT2;

// The shapes of an object search (the method numbers).
enum ENUM_SEARCH_UNIT_METHOD : uint32_t
{
    SUM_ALL = 0,
    SUM_POINT = 1,
    SUM_RECT = 2,
    SUM_CIRCLE = 3,
    SUM_TRIANGLE = 4,
    SUM_QUADRANGLE = 5,
    SUM_CONVEX_POLYGON = 6,
    SUM_LINE = 7,
    SUM_BOX = 8,
    SUM_SPHERE = 9,
    SUM_FRUSTUM = 10,
    SUM_MB_RECT = 11,
};

struct SSearchUnitMethod
{
    uint32_t m_dwMethod = 0;
    float m_fX = 0.0f;
    float m_fZ = 0.0f;
    const void* m_pShape = nullptr;         // by method; kept by pointer
    const VANTORRECT2* m_pRect = nullptr;   // bounding rectangle of methods 3-6, may be null
    const VANTORLINE2* m_pLines = nullptr;  // edge lines of methods 4-6, may be null
    uint32_t m_dwNumPoints = 0;             // method 6
    int32_t m_nMBCenterX = 0;               // method 11
    int32_t m_nMBCenterZ = 0;

    void InitGetAll() { m_dwMethod = SUM_ALL; }
    void InitByPoint(float x, float z)
    {
        m_dwMethod = SUM_POINT;
        m_fX = x;
        m_fZ = z;
    }
    void InitByRect(const VANTORRECT2* rect) { Set(SUM_RECT, rect, nullptr); }
    void InitByCircle(const SBoundCircle* circle, const VANTORRECT2* rect) { Set(SUM_CIRCLE, circle, rect); }
    void InitByTriangle(const VANTORPOINT2* points, const VANTORRECT2* rect) { Set(SUM_TRIANGLE, points, rect); }
    void InitByQuadrangle(const VANTORPOINT2* points, const VANTORRECT2* rect) { Set(SUM_QUADRANGLE, points, rect); }
    void InitByConvexPolygon(const VANTORLINE2* lines, const VANTORPOINT2* points, DWORD count, const VANTORRECT2* rect)
    {
        Set(SUM_CONVEX_POLYGON, points, rect);
        m_pLines = lines;
        m_dwNumPoints = count;
    }
    void InitByLine(const VANTORLINE* line) { Set(SUM_LINE, line, nullptr); }
    void InitByBox(const SBoundBox* box) { Set(SUM_BOX, box, nullptr); }
    void InitBySphere(const SBoundSphere* sphere) { Set(SUM_SPHERE, sphere, nullptr); }
    void InitByFrustum(const CFrustum* frustum) { Set(SUM_FRUSTUM, frustum, nullptr); }
    // A rectangle in world units; also keeps its centre column and row.
    void InitByMBRect(const VANTORRECT2* rect);

    int Is2DSearch() const { return m_dwMethod >= 1 && m_dwMethod <= 6 ? 1 : 0; }
    int Is3DSearch() const { return m_dwMethod >= 7 && m_dwMethod <= 10 ? 1 : 0; }
    int Is2DMBSearch() const { return m_dwMethod == SUM_MB_RECT ? 1 : 0; }

private:
    void Set(uint32_t method, const void* shape, const VANTORRECT2* rect)
    {
        m_dwMethod = method;
        m_pShape = shape;
        m_pRect = rect;
    }
};

struct SSearchUnitPara : SSearchUnitMethod
{
    uint32_t m_bSort = 0;
    uint32_t m_dwContainJudge = 0;  // 1 position, 2 centre, 3 bound box
    uint32_t m_dwObjTypeMask = 0xFFFFFFFFu;
    uint32_t m_dwVisible = 0;   // 1 visible only, 2 invisible only
    uint32_t m_dwGameSide = 0;  // 1 side -1, 2 side 1
    uint32_t m_bStore = 1;
    uint32_t m_dwMaxNumber = 0;  // 0: no maximum
    uint32_t m_bNoSort = 0;
    uint32_t m_bNotify = 0;
    CPointerArray* m_pResultList = nullptr;  // null: the map's own

    int IsSortEnabled() const { return m_bSort && m_bStore ? 1 : 0; }
    int IsContainJudgeEnabled() const { return m_dwContainJudge != 0 ? 1 : 0; }
    // A maximum of 0 means none.
    int IsMaxNumberEnabled() const { return m_dwMaxNumber != 0 && m_dwMaxNumber < 0xFFFFFFFFu ? 1 : 0; }
    int IsObjtypeFilterHaveMartialBuilding() const { return (m_dwObjTypeMask & 0x80000000u) != 0 ? 1 : 0; }

    // Tells the object when asked, counts it and stores it: its index, or 0xFFFFFFFF when
    // results are not stored.
    static DWORD ReportUnit(CSceneObj* obj, SSearchUnitPara* para);
    static DWORD GetResultCount() { return m_dwCount; }
    static const D3DXVECTOR3& GetAreaCenter() { return m_vAreaCenter; }

    static CGameMap* m_pMap;
    static CPointerArray* m_pCurrentResultList;
    static DWORD m_dwCount;
    static D3DXVECTOR3 m_vAreaCenter;
};

// The type-mask bit of an object type; 0 for types without one.
uint32_t GetSearchUnitTypeBit(int objType);

using CMapUnitPosList = std::list<SMapUnitPos>;

struct SSearchMUPara
{
    // 1 when the first unit goes before the second.
    using Compare = int (*)(int x1, int z1, const SMapUnitEx* u1, int x2, int z2, const SMapUnitEx* u2);

    int32_t m_nStartX = 0;
    int32_t m_nEndX = 0;  // excluded
    int32_t m_nStartZ = 0;
    int32_t m_nEndZ = 0;  // excluded
    uint32_t m_bSort = 0;
    uint8_t m_byPassFiat = 1;
    uint32_t m_bStore = 1;
    uint32_t m_dwMaxNumber = 0;  // 0: no maximum
    Compare m_pCompare = nullptr;
    CMapUnitPosList* m_pResultList = nullptr;  // null: the map's own

    int IsSortEnabled() const { return m_bSort && m_bStore ? 1 : 0; }
    int IsMaxNumberEnabled() const { return m_dwMaxNumber != 0 && m_dwMaxNumber < 0xFFFFFFFFu ? 1 : 0; }

    static void ReportMU(int x, int z, SMapUnitEx* unit, SSearchMUPara* para);
    static DWORD GetResultCount() { return m_dwCount; }

    static CMapUnitPosList* m_pCurrentResultList;
    static DWORD m_dwCount;
    static int32_t m_nCenterX;
    static int32_t m_nCenterZ;
};
