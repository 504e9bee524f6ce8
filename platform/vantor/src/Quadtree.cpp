#include "vantor/Quadtree.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "vantor/Frustum.h"

namespace
{
float QtRadius(const SBoundSphere& s)
{
    return s.fRadius > 0.0f ? s.fRadius : 0.0f;
}

float QtDistSqToRect(float x, float z, const VANTORRECT2& r)
{
    const float lo = std::min(r.bottom, r.top), hi = std::max(r.bottom, r.top);
    const float cx = std::clamp(x, std::min(r.left, r.right), std::max(r.left, r.right));
    const float cz = std::clamp(z, lo, hi);
    return (x - cx) * (x - cx) + (z - cz) * (z - cz);
}

// A convex polygon on the ground: unit edge lines signed so that the inside is positive,
// and its bounding rectangle.
struct QtPolygon
{
    std::vector<VANTORLINE2> lines;
    VANTORRECT2 rect;

    QtPolygon(const VANTORPOINT2* pts, const VANTORLINE2* given, DWORD n, const VANTORRECT2* bound)
    {
        float mx = 0.0f, mz = 0.0f;
        rect.Set(pts[0].x, pts[0].z, pts[0].x, pts[0].z);
        for (DWORD i = 0; i < n; ++i)
        {
            mx += pts[i].x;
            mz += pts[i].z;
            rect.left = std::min(rect.left, pts[i].x);
            rect.right = std::max(rect.right, pts[i].x);
            rect.bottom = std::min(rect.bottom, pts[i].z);
            rect.top = std::max(rect.top, pts[i].z);
        }
        if (bound) rect = *bound;
        mx /= static_cast<float>(n);
        mz /= static_cast<float>(n);
        lines.resize(n);
        for (DWORD i = 0; i < n; ++i)
        {
            VANTORLINE2 l;
            if (given)
                l = given[i];
            else
                l.Build(pts[i].x, pts[i].z, pts[(i + 1) % n].x, pts[(i + 1) % n].z);
            if (l.Evaluate(mx, mz) < 0.0f) l = VANTORLINE2{-l.a, -l.b, -l.c};
            lines[i] = l;
        }
    }
    bool Meets(float x, float z, float r) const
    {
        if (QtDistSqToRect(x, z, rect) > r * r) return false;
        for (const VANTORLINE2& l : lines)
            if (l.Evaluate(x, z) < -r) return false;
        return true;
    }
};
}  // namespace

void CQuadtree::CleanUp()
{
    for (CQuadtree*& child : m_pChild) child = nullptr;
    for (D3DXVECTOR3& v : m_vCorner) v = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    m_vCenter = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    m_Sphere.vCenter = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    m_Sphere.fRadius = 0.0f;
    m_Sphere.dwCount = 0;
    m_pParent = nullptr;
    m_nCorner = 0;
}

void CQuadtree::SetRect(const VANTORRECT2& rect)
{
    m_Rect = rect;
    m_vCorner[0].x = rect.left;
    m_vCorner[0].z = rect.bottom;
    m_vCorner[1].x = rect.right;
    m_vCorner[1].z = rect.bottom;
    m_vCorner[2].x = rect.right;
    m_vCorner[2].z = rect.top;
    m_vCorner[3].x = rect.left;
    m_vCorner[3].z = rect.top;
    m_vCenter.x = (rect.left + rect.right) * 0.5f;
    m_vCenter.z = (rect.top + rect.bottom) * 0.5f;
}

void CQuadtree::CalcChildRect(int corner, VANTORRECT2* out) const
{
    if (!out) return;
    const float cx = (m_Rect.left + m_Rect.right) * 0.5f, cz = (m_Rect.top + m_Rect.bottom) * 0.5f;
    switch (corner)
    {
        case BXC_LOWERLEFT:
            out->Set(m_Rect.left, cz, cx, m_Rect.bottom);
            break;
        case BXC_LOWERRIGHT:
            out->Set(cx, cz, m_Rect.right, m_Rect.bottom);
            break;
        case BXC_UPPERRIGHT:
            out->Set(cx, m_Rect.top, m_Rect.right, cz);
            break;
        default:
            out->Set(m_Rect.left, m_Rect.top, cx, cz);
            break;
    }
}

void CQuadtree::SetChild(int corner, CQuadtree* child)
{
    if (corner < 0 || corner >= BXC_NUM) return;
    m_pChild[corner] = child;
    if (child) child->SetParent(this, corner);
}

template <class Test>
void CQuadtree::Walk(const Test& test, void* context)
{
    for (CQuadtree* child : m_pChild)
    {
        if (!child || !test(child->m_Sphere)) continue;
        if (child->IsLeaf())
            child->OnSelect(context, 0);
        else
            child->Walk(test, context);
    }
}

void CQuadtree::SelectAll(void* context)
{
    Walk([](const SBoundSphere&) { return true; }, context);
}

void CQuadtree::SelectSubTreeByPoint(float x, float z, void* context)
{
    Walk(
        [x, z](const SBoundSphere& s)
        {
            const float dx = x - s.vCenter.x, dz = z - s.vCenter.z, r = QtRadius(s);
            return dx * dx + dz * dz <= r * r;
        },
        context);
}

void CQuadtree::SelectSubTreeByRect(const VANTORRECT2& rect, void* context)
{
    Walk(
        [&rect](const SBoundSphere& s)
        {
            const float r = QtRadius(s);
            return QtDistSqToRect(s.vCenter.x, s.vCenter.z, rect) <= r * r;
        },
        context);
}

void CQuadtree::SelectSubTreeByCircle(const SBoundCircle& circle, void* context)
{
    Walk(
        [&circle](const SBoundSphere& s)
        {
            const float dx = circle.x - s.vCenter.x, dz = circle.z - s.vCenter.z;
            const float r = QtRadius(s) + std::max(circle.fRadius, 0.0f);
            return dx * dx + dz * dz <= r * r;
        },
        context);
}

void CQuadtree::SelectSubTreeByTriangle(const VANTORPOINT2* points, const VANTORLINE2* lines, const VANTORRECT2* rect,
                                        void* context)
{
    SelectSubTreeByConvexPolygon(lines, points, 3, rect, context);
}

void CQuadtree::SelectSubTreeByQuadrangle(const VANTORPOINT2* points, const VANTORLINE2* lines, const VANTORRECT2* rect,
                                          void* context)
{
    SelectSubTreeByConvexPolygon(lines, points, 4, rect, context);
}

void CQuadtree::SelectSubTreeByConvexPolygon(const VANTORLINE2* lines, const VANTORPOINT2* points, DWORD count,
                                             const VANTORRECT2* rect, void* context)
{
    if (!points || count < 3) return;
    const QtPolygon polygon(points, lines, count, rect);
    Walk([&polygon](const SBoundSphere& s) { return polygon.Meets(s.vCenter.x, s.vCenter.z, QtRadius(s)); }, context);
}

void CQuadtree::SelectSubTreeByLine(const VANTORLINE& line, void* context)
{
    const D3DXVECTOR3 d = line.vEnd - line.vStart;
    const float lenSq = D3DXVec3LengthSq(&d);
    Walk(
        [&line, &d, lenSq](const SBoundSphere& s)
        {
            const D3DXVECTOR3 w = s.vCenter - line.vStart;
            float t = lenSq > 0.0f ? D3DXVec3Dot(&w, &d) / lenSq : 0.0f;
            t = std::clamp(t, 0.0f, 1.0f);
            const D3DXVECTOR3 off = w - d * t;
            const float r = QtRadius(s);
            return D3DXVec3LengthSq(&off) <= r * r;
        },
        context);
}

void CQuadtree::SelectSubTreeByBox(const SBoundBox& box, void* context)
{
    Walk(
        [&box](const SBoundSphere& s)
        {
            SBoundSphere t = s;
            t.fRadius = QtRadius(s);
            return box.IntersectSphere(t) >= 0;
        },
        context);
}

void CQuadtree::SelectSubTreeBySphere(const SBoundSphere& sphere, void* context)
{
    Walk(
        [&sphere](const SBoundSphere& s)
        {
            const D3DXVECTOR3 d = s.vCenter - sphere.vCenter;
            const float r = QtRadius(s) + QtRadius(sphere);
            return sphere.fRadius >= 0.0f && D3DXVec3LengthSq(&d) <= r * r;
        },
        context);
}

void CQuadtree::SelectSubTreeByFrustum(const CFrustum& frustum, void* context)
{
    Walk([&frustum](const SBoundSphere& s) { return frustum.TestSphere(s.vCenter, QtRadius(s)) >= 0; }, context);
}
