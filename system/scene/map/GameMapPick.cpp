// Ray and line questions against the map's terrain: picking, segment cuts and sight lines.

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "system/command/SceneObjPtrMng.h"
#include "system/config/SystemConfig.h"
#include "system/core/MathFunctions.h"
#include "system/scene/Scene.h"
#include "system/scene/map/GameMap.h"
#include "system/sceneobj/SceneObj.h"
#include "vantor/Bounds.h"

namespace
{
bool PickFinite(const D3DXVECTOR3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

float PickRayLength()
{
    return g_CfgMirvane.m_UI.ui_VisibleRange;
}
}  // namespace

int CGameMap::WalkTerrainLine(const D3DXVECTOR3& p0, const D3DXVECTOR3& p1, const D3DXVECTOR3& start,
                              const D3DXVECTOR3& end, D3DXVECTOR3* out) const
{
    const D3DXVECTOR3 d = p1 - p0;
    if (!m_pAltitudes || !PickFinite(p0) || !PickFinite(p1) || (d.x == 0.0f && d.z == 0.0f)) return 0;
    const bool xMajor = d.x != 0.0f && std::fabs(d.z / d.x) < 1.0f;
    auto major = [xMajor](const D3DXVECTOR3& v) { return xMajor ? v.x : v.z; };
    auto minor = [xMajor](const D3DXVECTOR3& v) { return xMajor ? v.z : v.x; };
    const float dm = major(d);
    const D3DXVECTOR3 step = d / std::fabs(dm);
    const D3DXVECTOR3 last = p1 + step;
    const float first = std::trunc(major(p0)) + (dm > 0.0f ? 0.0f : 1.0f);
    D3DXVECTOR3 p = p0 + (d / dm) * (first - major(p0));
    D3DXVECTOR3 scratch;
    D3DXVECTOR3* hit = out ? out : &scratch;
    // Unit (a, b) on the major and minor axes, tested unless the segment passes above its
    // highest corner: the unit's two triangles lie between its corners' altitudes.
    auto test = [&](int a, int b, float low)
    {
        const int col = xMajor ? a : b, row = xMajor ? b : a;
        if (col < 0 || row < 0 || static_cast<DWORD>(col) >= m_Data.m_dwUnitCols ||
            static_cast<DWORD>(row) >= m_Data.m_dwUnitRows)
            return false;
        const float high = std::max(std::max(GetVertexAltitude(col, row), GetVertexAltitude(col + 1, row)),
                                    std::max(GetVertexAltitude(col, row + 1), GetVertexAltitude(col + 1, row + 1)));
        if (high < low) return false;
        return GetPointOfIntersection(hit, col, row, &start, &end) != nullptr;
    };
    // The clipped segment lies on the map: its steps are bounded by the map's side.
    const int steps = static_cast<int>(std::fabs(major(last) - major(p))) + 2;
    for (int i = 0; i < steps; ++i)
    {
        // The units between this vertex line and the next, in the order the segment crosses
        // them: the row it enters by, then the row it leaves by when that is another.
        const D3DXVECTOR3 next = p + step;
        const int a = static_cast<int>(std::trunc(std::min(major(p), major(next)) + 0.5f));
        const int b = static_cast<int>(std::trunc(minor(p)));
        const int nb = static_cast<int>(std::trunc(minor(next)));
        const float low = std::min(p.y, next.y);
        if (test(a, b, low)) return 1;
        if (nb != b && test(a, nb, low)) return 1;
        p = next;
        if (dm > 0.0f ? major(p) > major(last) : major(p) < major(last)) break;
    }
    return 0;
}

int CGameMap::GetPickedPoint(const D3DXVECTOR3* origin, const D3DXVECTOR3* ray, D3DXVECTOR3* out, int flag)
{
    if (!origin || !ray) return 0;
    const D3DXVECTOR3 start = *origin;
    const D3DXVECTOR3 end = start + *ray * PickRayLength();
    bool objectHit = false;
    D3DXVECTOR3 objectPoint;
    if (CScene* scene = GetScene())
    {
        VANTORSEGMENT segment;
        segment.vStart = start;
        segment.vEnd = end;
        segment.vDir = end - start;
        segment.fLength = D3DXVec3Length(&segment.vDir);
        if (segment.fLength > 0.0f) segment.vDir /= segment.fLength;
        CSceneObjPtrMng& grid = scene->GetGridObjMng();
        grid.EnableImmediate(0);
        for (const auto& entry : grid.GetMap())
        {
            CSceneObj* obj = entry.second;
            D3DXVECTOR3 point;
            if (obj && obj->IsVisibled() && obj->IsCanWalkOn() && obj->GetPickedPoint(&point, &segment))
            {
                objectHit = true;
                objectPoint = point;
            }
        }
        grid.EnableImmediate(1);
    }
    D3DXVECTOR3 p0 = start, p1 = end;
    const SBoundBox box(D3DXVECTOR3(left, 0.0f, bottom), D3DXVECTOR3(right, 200.0f, top));
    D3DXVECTOR3 terrain;
    if (PickFinite(start) && PickFinite(end) && GfxLineClipByBox(&p0, &p1, &box) &&
        WalkTerrainLine(p0, p1, start, end, &terrain))
    {
        const D3DXVECTOR3 toObject = objectPoint - start, toTerrain = terrain - start;
        const bool objectNearer = objectHit && D3DXVec3LengthSq(&toObject) < D3DXVec3LengthSq(&toTerrain);
        if (out) *out = objectNearer ? objectPoint : terrain;
        return 1;
    }
    if (objectHit)
    {
        if (out) *out = objectPoint;
        return 1;
    }
    return flag ? GetDefaultPlanePickedPoint(-FLT_MAX, origin, ray, out) : 0;
}

int CGameMap::GetDefaultPlanePickedPoint(float height, const D3DXVECTOR3* origin, const D3DXVECTOR3* ray,
                                         D3DXVECTOR3* out) const
{
    if (!origin || !ray) return 0;
    const float plane = height > 0.0f ? height : 100.0f;
    const D3DXVECTOR3 start = *origin;
    const D3DXVECTOR3 end = start + *ray * PickRayLength();
    const D3DXVECTOR3 d = end - start;
    if (d.y == 0.0f) return 0;
    const float t = (plane - start.y) / d.y;
    if (!std::isfinite(t)) return 0;
    const D3DXVECTOR3 hit = start + d * t;
    if (out) *out = hit;
    const D3DXVECTOR3 a = start - hit, b = end - hit;
    return D3DXVec3Dot(&a, &b) < 0.0f ? 1 : 0;
}

int CGameMap::IsIntesectLine(const D3DXVECTOR3& start, const D3DXVECTOR3& delta) const
{
    if (delta.x == 0.0f && delta.z == 0.0f) return 0;
    const D3DXVECTOR3 end = start + delta;
    if (!PickFinite(start) || !PickFinite(end)) return 0;
    D3DXVECTOR3 p0 = start, p1 = end;
    const SBoundBox box(D3DXVECTOR3(0.0f, 0.0f, 0.0f), D3DXVECTOR3(static_cast<float>(m_Data.m_dwUnitCols), FLT_MAX,
                                                                   static_cast<float>(m_Data.m_dwUnitRows)));
    if (!GfxLineClipByBox(&p0, &p1, &box)) return 0;
    return WalkTerrainLine(p0, p1, start, end, nullptr);
}

int CGameMap::IsVisibleEachOther(const D3DXVECTOR3& a, const D3DXVECTOR3& b) const
{
    if (!m_pAltitudes || !PickFinite(a) || !PickFinite(b)) return 0;
    auto onMap = [this](const D3DXVECTOR3& v) { return v.x >= left && v.x < right && v.z >= bottom && v.z < top; };
    if (!onMap(a) || !onMap(b)) return 0;
    const int ax = FloorToInt(a.x), az = FloorToInt(a.z), bx = FloorToInt(b.x), bz = FloorToInt(b.z);
    // Vertex (c, r) above the line height h.
    auto above = [this](int c, int r, float h)
    {
        if (c < 0 || r < 0 || static_cast<DWORD>(c) >= m_Data.m_dwVertexCols ||
            static_cast<DWORD>(r) > m_Data.m_dwUnitRows)
            return false;
        return GetVertexAltitude(c, r) > h;
    };
    float h = b.y;
    if (std::fabs(b.x - a.x) <= std::fabs(b.z - a.z))
    {
        const float rise = (a.y - b.y) / (std::fabs(b.z - a.z) - 1.0f);
        const float s = (b.x - a.x) / (b.z - a.z);
        const float x0 = b.x - s * b.z;
        const int dir = b.z <= a.z ? 1 : -1;
        for (int r = bz + dir; dir > 0 ? r < az : r > az; r += dir)
        {
            if (above(FloorToInt((static_cast<float>(r) + 0.5f) * s + x0), r, h)) return 0;
            h += rise;
        }
        return 1;
    }
    const float rise = (a.y - b.y) / (std::fabs(b.x - a.x) - 1.0f);
    const float s = (b.z - a.z) / (b.x - a.x);
    const float z0 = b.z - s * b.x;
    const int dir = b.x <= a.x ? 1 : -1;
    for (int c = bx + dir; dir > 0 ? c < ax : c > ax; c += dir)
    {
        if (above(c, FloorToInt((static_cast<float>(c) + 0.5f) * s + z0), h)) return 0;
        h += rise;
    }
    return 1;
}
