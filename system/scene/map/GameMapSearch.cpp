#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>

#include "base/log/ErrorReport.h"
#include "system/scene/map/GameMap.h"
#include "system/sceneobj/SceneObj.h"
#include "vantor/Frustum.h"

CGameMap* SSearchUnitPara::m_pMap = nullptr;
CPointerArray* SSearchUnitPara::m_pCurrentResultList = nullptr;
DWORD SSearchUnitPara::m_dwCount = 0;
D3DXVECTOR3 SSearchUnitPara::m_vAreaCenter{0.0f, 0.0f, 0.0f};
CMapUnitPosList* SSearchMUPara::m_pCurrentResultList = nullptr;
DWORD SSearchMUPara::m_dwCount = 0;
int32_t SSearchMUPara::m_nCenterX = 0;
int32_t SSearchMUPara::m_nCenterZ = 0;

namespace
{
constexpr const char* kSearchSource = "Map_SearchUnits";
constexpr int kSearchFaultLines[11] = {316, 336, 354, 373, 406, 439, 473, 491, 506, 521, 536};

int CompareSearch2D(const void* a, const void* b)
{
    const D3DXVECTOR3& c = SSearchUnitPara::GetAreaCenter();
    const D3DXVECTOR3* p = (*static_cast<CSceneObj* const*>(a))->GetPos();
    const D3DXVECTOR3* q = (*static_cast<CSceneObj* const*>(b))->GetPos();
    const float d = ((p->x - c.x) * (p->x - c.x) + (p->z - c.z) * (p->z - c.z)) -
                    ((q->x - c.x) * (q->x - c.x) + (q->z - c.z) * (q->z - c.z));
    return d < 0.0f ? -1 : (d > 0.0f ? 1 : 0);
}

int CompareSearch3D(const void* a, const void* b)
{
    const D3DXVECTOR3& c = SSearchUnitPara::GetAreaCenter();
    const float d =
        (*static_cast<CSceneObj* const*>(a))->GetDistSq(&c) - (*static_cast<CSceneObj* const*>(b))->GetDistSq(&c);
    return d < -0.125f ? -1 : (d > 0.125f ? 1 : 0);
}

// The centre of a polygon search: its bounding rectangle's, or the mean of its points.
D3DXVECTOR3 PolygonCenter(const SSearchUnitPara& para, DWORD count)
{
    if (para.m_pRect)
        return D3DXVECTOR3((para.m_pRect->left + para.m_pRect->right) / 2, 0.0f,
                           (para.m_pRect->top + para.m_pRect->bottom) / 2);
    const auto* pts = static_cast<const VANTORPOINT2*>(para.m_pShape);
    D3DXVECTOR3 c(0.0f, 0.0f, 0.0f);
    if (!pts || count == 0) return c;
    for (DWORD i = 0; i < count; ++i)
    {
        c.x += pts[i].x;
        c.z += pts[i].z;
    }
    c.x /= static_cast<float>(count);
    c.z /= static_cast<float>(count);
    return c;
}

// Position inside the search shape (the tests of containment 1 and 2).
bool SearchShapeHolds(const SSearchUnitPara& para, const D3DXVECTOR3& p)
{
    switch (para.m_dwMethod)
    {
        case SUM_RECT:
        {
            const auto* r = static_cast<const VANTORRECT2*>(para.m_pShape);
            return r->left <= p.x && p.x < r->right && r->bottom <= p.z && p.z < r->top;
        }
        case SUM_CIRCLE:
        {
            const auto* c = static_cast<const SBoundCircle*>(para.m_pShape);
            return (p.x - c->x) * (p.x - c->x) + (p.z - c->z) * (p.z - c->z) < c->fRadiusSq;
        }
        case SUM_BOX:
        {
            const auto* b = static_cast<const SBoundBox*>(para.m_pShape);
            return b->vMin.x < p.x && p.x < b->vMax.x && b->vMin.y < p.y && p.y < b->vMax.y && b->vMin.z < p.z &&
                   p.z < b->vMax.z;
        }
        case SUM_SPHERE:
            return static_cast<const SBoundSphere*>(para.m_pShape)->IsContain(p) != 0;
        case SUM_FRUSTUM:
            return static_cast<const CFrustum*>(para.m_pShape)->IsContain(p) != 0;
        default:
            return true;
    }
}

// The object's bound box against the shape (containment 3).
bool SearchBoxHolds(const SSearchUnitPara& para, const SBoundBox& box)
{
    switch (para.m_dwMethod)
    {
        case SUM_POINT:
            return box.vMin.x <= para.m_fX && para.m_fX < box.vMax.x && box.vMin.z <= para.m_fZ &&
                   para.m_fZ < box.vMax.z;
        case SUM_RECT:
        {
            const auto* r = static_cast<const VANTORRECT2*>(para.m_pShape);
            return box.vMin.x >= r->left && box.vMin.z >= r->bottom && box.vMax.x < r->right && box.vMax.z < r->top;
        }
        case SUM_LINE:
            return box.IsBound(static_cast<const VANTORLINE*>(para.m_pShape)) != 0;
        case SUM_BOX:
        {
            const auto* s = static_cast<const SBoundBox*>(para.m_pShape);
            return s->vMin.x < box.vMax.x && s->vMax.x > box.vMin.x && s->vMin.y < box.vMax.y &&
                   s->vMax.y > box.vMin.y && s->vMin.z < box.vMax.z && s->vMax.z > box.vMin.z;
        }
        case SUM_SPHERE:
            return box.IntersectSphere(*static_cast<const SBoundSphere*>(para.m_pShape)) >= 0;
        default:
            return true;
    }
}

bool SearchNeedsShape(DWORD method)
{
    return method >= SUM_RECT && method <= SUM_MB_RECT;
}
}  // namespace

uint32_t GetSearchUnitTypeBit(int objType)
{
    switch (objType)
    {
        case 1150:
            return 0x1;
        case 1151:
            return 0x2;
        case 1100:
        case 1101:
            return 0x4;
        case 1102:
        case 1152:
            return 0x8;
        case 2012:
            return 0x10;
        case 1400:
            return 0x20;
        case 1000:
            return 0x40;
        case 1155:
            return 0x80;
        case 1200:
            return 0x100;
        case 1301:
            return 0x400;
        case 1302:
            return 0x800;
        case 1300:
            return 0x1000;
        case 1158:
            return 0x20000;
        default:
            return 0;
    }
}

void SSearchUnitMethod::InitByMBRect(const VANTORRECT2* rect)
{
    Set(SUM_MB_RECT, rect, nullptr);
    if (!rect) return;
    const float cx = std::floor((rect->left + rect->right) * 0.5f), cz = std::floor((rect->top + rect->bottom) * 0.5f);
    m_nMBCenterX = cx > -2.0e9f && cx < 2.0e9f ? static_cast<int32_t>(cx) : 0;
    m_nMBCenterZ = cz > -2.0e9f && cz < 2.0e9f ? static_cast<int32_t>(cz) : 0;
}

DWORD SSearchUnitPara::ReportUnit(CSceneObj* obj, SSearchUnitPara* para)
{
    if (para->m_bNotify) obj->OnBeFound(para);
    ++m_dwCount;
    if (!para->m_bStore || !m_pCurrentResultList) return 0xFFFFFFFFu;
    return m_pCurrentResultList->InsertPointerGrow(obj, 1);
}

void SSearchMUPara::ReportMU(int x, int z, SMapUnitEx* unit, SSearchMUPara* para)
{
    ++m_dwCount;
    if (para->m_bStore && m_pCurrentResultList) m_pCurrentResultList->emplace_back(x, z, unit);
}

DWORD CGameMap::SearchUnits(SSearchUnitPara* para)
{
    if (!para) return 0;
    SSearchUnitPara::m_dwCount = 0;
    SSearchUnitPara::m_pMap = this;
    SSearchUnitPara::m_pCurrentResultList = nullptr;
    if (para->m_bStore)
    {
        CPointerArray* list = para->m_pResultList ? para->m_pResultList : &m_SearchUnitResult;
        if (!list->IsBuilt()) list->Build(128, 0, 128, 128, 0);
        list->RemoveAllPointer();
        SSearchUnitPara::m_pCurrentResultList = list;
    }
    const DWORD method = para->m_dwMethod;
    if (method > SUM_MB_RECT || (SearchNeedsShape(method) && !para->m_pShape)) return 0;
    if (para->IsSortEnabled())
    {
        D3DXVECTOR3& c = SSearchUnitPara::m_vAreaCenter;
        switch (method)
        {
            case SUM_ALL:
                c = D3DXVECTOR3((left + right) / 2, 0.0f, (top + bottom) / 2);
                break;
            case SUM_POINT:
                c = D3DXVECTOR3(para->m_fX, 0.0f, para->m_fZ);
                break;
            case SUM_RECT:
            {
                const auto* r = static_cast<const VANTORRECT2*>(para->m_pShape);
                c = D3DXVECTOR3((r->left + r->right) / 2, 0.0f, (r->top + r->bottom) / 2);
                break;
            }
            case SUM_CIRCLE:
            {
                const auto* circle = static_cast<const SBoundCircle*>(para->m_pShape);
                c = D3DXVECTOR3(circle->x, 0.0f, circle->z);
                break;
            }
            case SUM_TRIANGLE:
                c = PolygonCenter(*para, 3);
                break;
            case SUM_QUADRANGLE:
                c = PolygonCenter(*para, 4);
                break;
            case SUM_CONVEX_POLYGON:
                c = PolygonCenter(*para, para->m_dwNumPoints);
                break;
            case SUM_LINE:
                c = static_cast<const VANTORLINE*>(para->m_pShape)->vStart;
                break;
            case SUM_BOX:
                c = static_cast<const SBoundBox*>(para->m_pShape)->GetCenter();
                break;
            case SUM_SPHERE:
                c = static_cast<const SBoundSphere*>(para->m_pShape)->vCenter;
                break;
            case SUM_FRUSTUM:
                c = static_cast<const CFrustum*>(para->m_pShape)->GetEyePos();
                break;
            default:
                c = D3DXVECTOR3(static_cast<float>(para->m_nMBCenterX) + 0.5f, 0.0f,
                                static_cast<float>(para->m_nMBCenterZ) + 0.5f);
                break;
        }
    }

    if (method == SUM_MB_RECT)
        SearchUnitByMB(para);
    else if (m_pBoundTree)
    {
        try
        {
            CBoundTreeNode* root = m_pBoundTree;
            switch (method)
            {
                case SUM_ALL:
                    root->SelectAll(para);
                    break;
                case SUM_POINT:
                    root->SelectSubTreeByPoint(para->m_fX, para->m_fZ, para);
                    break;
                case SUM_RECT:
                    root->SelectSubTreeByRect(*static_cast<const VANTORRECT2*>(para->m_pShape), para);
                    break;
                case SUM_CIRCLE:
                    root->SelectSubTreeByCircle(*static_cast<const SBoundCircle*>(para->m_pShape), para);
                    break;
                case SUM_TRIANGLE:
                    root->SelectSubTreeByTriangle(static_cast<const VANTORPOINT2*>(para->m_pShape), para->m_pLines,
                                                  para->m_pRect, para);
                    break;
                case SUM_QUADRANGLE:
                    root->SelectSubTreeByQuadrangle(static_cast<const VANTORPOINT2*>(para->m_pShape), para->m_pLines,
                                                    para->m_pRect, para);
                    break;
                case SUM_CONVEX_POLYGON:
                    root->SelectSubTreeByConvexPolygon(para->m_pLines, static_cast<const VANTORPOINT2*>(para->m_pShape),
                                                       para->m_dwNumPoints, para->m_pRect, para);
                    break;
                case SUM_LINE:
                    root->SelectSubTreeByLine(*static_cast<const VANTORLINE*>(para->m_pShape), para);
                    break;
                case SUM_BOX:
                    root->SelectSubTreeByBox(*static_cast<const SBoundBox*>(para->m_pShape), para);
                    break;
                case SUM_SPHERE:
                    root->SelectSubTreeBySphere(*static_cast<const SBoundSphere*>(para->m_pShape), para);
                    break;
                default:
                    root->SelectSubTreeByFrustum(*static_cast<const CFrustum*>(para->m_pShape), para);
                    break;
            }
        }
        catch (const std::exception&)
        {
            OutputError(0xE0010000u, kSearchSource, kSearchFaultLines[method],
                        "Error: Found Crash in BoundTree Select, Method=%d\n", static_cast<int>(method));
            return 0;
        }
    }

    CPointerArray* list = SSearchUnitPara::m_pCurrentResultList;
    if (para->m_bSort && para->m_bStore && !para->m_bNoSort && list && list->GetNumber() >= 2)
    {
        std::vector<void*> items;
        items.reserve(list->GetNumber());
        for (DWORD i = 0; i < list->GetLength(); ++i)
            if (void* p = list->GetPointer(i)) items.push_back(p);
        // A merge sort: the 3D order's band of equal distances is not transitive, which a
        // quicksort may not be given.
        int (*compare)(const void*, const void*) = para->Is2DSearch() ? CompareSearch2D : CompareSearch3D;
        std::stable_sort(items.begin(), items.end(), [compare](void* a, void* b) { return compare(&a, &b) < 0; });
        list->RemoveAllPointer();
        for (void* p : items) list->InsertPointerGrow(p, 1);
    }
    return SSearchUnitPara::m_dwCount;
}

int CGameMap::SearchUnit_OnSelectUnit(CSceneObj* obj, SSearchUnitPara* para)
{
    if (!obj || !para) return 0;
    if (para->m_dwGameSide == 1 && obj->GetGameSide() != -1) return 0;
    if (para->m_dwGameSide == 2 && obj->GetGameSide() != 1) return 0;
    if (para->m_dwVisible == 1 && !obj->IsVisibled()) return 0;
    if (para->m_dwVisible == 2 && obj->IsVisibled()) return 0;
    if (para->m_dwObjTypeMask != 0xFFFFFFFFu && !(GetSearchUnitTypeBit(obj->GetObjType()) & para->m_dwObjTypeMask))
        return 0;
    if (para->m_dwContainJudge == 1 && !SearchShapeHolds(*para, *obj->GetPos())) return 0;
    if (para->m_dwContainJudge == 2 && !SearchShapeHolds(*para, *obj->GetCenterPos())) return 0;
    if (para->m_dwContainJudge == 3)
    {
        const SBoundBox* box = obj->GetBoundBox();
        if (!box || !SearchBoxHolds(*para, *box)) return 0;
    }
    SSearchUnitPara::ReportUnit(obj, para);
    return para->IsMaxNumberEnabled() && SSearchUnitPara::m_dwCount > 0 ? 1 : 0;
}

void CGameMap::SearchUnitByMB(SSearchUnitPara* para)
{
    if (!m_pBlocks) return;
    const auto* r = static_cast<const VANTORRECT2*>(para->m_pShape);
    const float cols = static_cast<float>(m_Data.m_dwUnitCols), rows = static_cast<float>(m_Data.m_dwUnitRows);
    const float x0 = std::max(r->left, 0.0f), x1 = std::min(r->right, cols);
    const float z0 = std::max(std::min(r->top, r->bottom), 0.0f), z1 = std::min(std::max(r->top, r->bottom), rows);
    if (!(x0 < x1) || !(z0 < z1)) return;
    const uint32_t m = para->m_dwObjTypeMask;
    for (float z = z0; z < z1; z += 4.0f)
        for (float x = x0; x < x1; x += 4.0f)
        {
            CMapBlock* block = GetBlock(GetBlockID(x, z));
            if (!block) continue;
            for (CSceneObj* obj : block->GetObjChain())
            {
                const int type = obj->GetObjType();
                bool take;
                if ((type == 2012 && (m & 0x10)) || (type == 1158 && (m & 0x20000)))
                    take = true;
                else if (type >= 1100 && type <= 1999)
                    take = (m & 0x31F1F) != 0;
                else if (type >= 1000 && type <= 1099)
                    take = (m & 0x40) != 0;
                else if (type >= 0 && type <= 999)
                    take = (m & 0x80000000u) != 0;
                else
                    take = false;
                if (take) SearchUnit_OnSelectUnit(obj, para);
            }
        }
}

int CGameMap::SearchMU_OnSelectMu(int x, int z, SMapUnitEx* unit, SSearchMUPara* para)
{
    if (!unit || !(unit->GetPassFiat() & para->m_byPassFiat & 15) || !(unit->GetFlag() & SMapUnitEx::kLayerMask))
        return 0;
    SSearchMUPara::ReportMU(x, z, unit, para);
    return para->IsMaxNumberEnabled() && SSearchMUPara::m_dwCount > para->m_dwMaxNumber ? 1 : 0;
}

DWORD CGameMap::SearchMUs(SSearchMUPara* para)
{
    if (!para) return 0;
    SSearchMUPara::m_dwCount = 0;
    SSearchMUPara::m_pCurrentResultList = nullptr;
    if (para->m_bStore)
    {
        CMapUnitPosList* list = para->m_pResultList ? para->m_pResultList : &m_SearchMUResult;
        list->clear();
        SSearchMUPara::m_pCurrentResultList = list;
    }
    if (!m_pMUList) return 0;
    const int x0 = std::max(para->m_nStartX, 0), z0 = std::max(para->m_nStartZ, 0);
    const int x1 = static_cast<int>(std::min<int64_t>(para->m_nEndX, m_Data.m_dwUnitCols));
    const int z1 = static_cast<int>(std::min<int64_t>(para->m_nEndZ, m_Data.m_dwUnitRows));
    bool stop = false;
    for (int z = z0; z < z1 && !stop; ++z)
        for (int x = x0; x < x1 && !stop; ++x) stop = SearchMU_OnSelectMu(x, z, GetMU(x, z), para) != 0;

    CMapUnitPosList* list = SSearchMUPara::m_pCurrentResultList;
    if (para->IsSortEnabled() && list && list->size() >= 2)
    {
        if (SSearchMUPara::Compare compare = para->m_pCompare)
            list->sort([compare](const SMapUnitPos& a, const SMapUnitPos& b)
                       { return compare(a.x, a.z, a.pUnit, b.x, b.z, b.pUnit) != 0; });
        else
        {
            const int64_t cx = SSearchMUPara::m_nCenterX, cz = SSearchMUPara::m_nCenterZ;
            auto dist = [cx, cz](const SMapUnitPos& p) { return (p.x - cx) * (p.x - cx) + (p.z - cz) * (p.z - cz); };
            list->sort([&dist](const SMapUnitPos& a, const SMapUnitPos& b) { return dist(a) < dist(b); });
        }
    }
    return SSearchMUPara::m_dwCount;
}

DWORD CGameMap::SearchMUs(const VANTORSEGMENT* segment, CPointerArray* result)
{
    if (!result) return 0;
    if (segment && m_pMUList && std::isfinite(segment->fLength))
    {
        const float length = std::min(segment->fLength, 1.0e6f);
        for (float t = 0.0f; t < length; t += 1.0f)
        {
            SMapUnitEx* unit =
                GetSafeMU(segment->vStart.x + t * segment->vDir.x, segment->vStart.z + t * segment->vDir.z);
            if (unit) result->InsertPointer(unit, 0);
        }
    }
    return result->GetNumber();
}
