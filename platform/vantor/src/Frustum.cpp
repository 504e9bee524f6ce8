#include "vantor/Frustum.h"

#include <cmath>

#include "vantor/Bounds.h"

void CFrustum::Build(const D3DXMATRIX* view, const D3DXMATRIX* proj)
{
    D3DXMATRIX m;
    D3DXMatrixMultiply(&m, view, proj);
    // Rows of the combined matrix as columns of the clip equations.
    const D3DXPLANE planes[kNumPlanes] = {
        {m._13, m._23, m._33, m._43},                                  // near: z >= 0
        {m._14 - m._13, m._24 - m._23, m._34 - m._33, m._44 - m._43},  // far: z <= w
        {m._14 + m._11, m._24 + m._21, m._34 + m._31, m._44 + m._41},  // left: x >= -w
        {m._14 - m._11, m._24 - m._21, m._34 - m._31, m._44 - m._41},  // right: x <= w
        {m._14 - m._12, m._24 - m._22, m._34 - m._32, m._44 - m._42},  // top: y <= w
        {m._14 + m._12, m._24 + m._22, m._34 + m._32, m._44 + m._42},  // bottom: y >= -w
    };
    for (int i = 0; i < kNumPlanes; ++i) D3DXPlaneNormalize(&m_Planes[i], &planes[i]);
    D3DXMATRIX inv;
    if (D3DXMatrixInverse(&inv, nullptr, view)) m_vEye = D3DXVECTOR3(inv._41, inv._42, inv._43);
}

int CFrustum::IsContain(const D3DXVECTOR3& p) const
{
    for (const D3DXPLANE& plane : m_Planes)
        if (!(D3DXPlaneDotCoord(&plane, &p) >= 0.0f)) return 0;
    return 1;
}

int CFrustum::TestSphere(const D3DXVECTOR3& center, float radius) const
{
    const float r = radius > 0.0f ? radius : 0.0f;
    int inside = 1;
    for (const D3DXPLANE& plane : m_Planes)
    {
        const float d = D3DXPlaneDotCoord(&plane, &center);
        if (!(d >= -r)) return -1;
        if (d < r) inside = 0;
    }
    return inside;
}

int CFrustum::TestSphere(const SBoundSphere& sphere) const
{
    return TestSphere(sphere.vCenter, sphere.fRadius);
}

namespace
{
// The plane through the eye holding rays a and b, turned so that `inside` lies on its
// positive side; one that holds everything when the rays are parallel.
D3DXPLANE RayPlane(const D3DXVECTOR3& eye, const D3DXVECTOR3& a, const D3DXVECTOR3& b, const D3DXVECTOR3& inside)
{
    D3DXVECTOR3 n;
    D3DXVec3Cross(&n, &a, &b);
    if (D3DXVec3Dot(&n, &inside) < 0.0f) n = -n;
    const float len = D3DXVec3Length(&n);
    if (!(len > 0.0f)) return D3DXPLANE(0.0f, 0.0f, 0.0f, 1.0f);
    n /= len;
    return D3DXPLANE(n.x, n.y, n.z, -D3DXVec3Dot(&n, &eye));
}
}  // namespace

void CFrustum::InitByRays(const D3DXVECTOR3& eye, float farDist, const D3DXVECTOR3 rays[4], int bFar, int bLeft,
                          int bRight, int bTop, int bBottom)
{
    const D3DXPLANE all(0.0f, 0.0f, 0.0f, 1.0f);
    D3DXVECTOR3 unit[4];
    D3DXVECTOR3 mean(0.0f, 0.0f, 0.0f);
    for (int i = 0; i < 4; ++i)
    {
        D3DXVec3Normalize(&unit[i], &rays[i]);
        mean += unit[i];
    }
    D3DXVec3Normalize(&mean, &mean);
    m_vEye = eye;
    m_Planes[kNear] = D3DXPLANE(mean.x, mean.y, mean.z, -D3DXVec3Dot(&mean, &eye));
    const D3DXVECTOR3 farPoint = eye + mean * farDist;
    m_Planes[kFar] = bFar ? D3DXPLANE(-mean.x, -mean.y, -mean.z, D3DXVec3Dot(&mean, &farPoint)) : all;
    m_Planes[kLeft] = bLeft ? RayPlane(eye, unit[1], unit[2], unit[0] + unit[3]) : all;
    m_Planes[kRight] = bRight ? RayPlane(eye, unit[0], unit[3], unit[1] + unit[2]) : all;
    m_Planes[kTop] = bTop ? RayPlane(eye, unit[0], unit[1], unit[2] + unit[3]) : all;
    m_Planes[kBottom] = bBottom ? RayPlane(eye, unit[2], unit[3], unit[0] + unit[1]) : all;
}

void CFrustum::Widen(float side, float vertical)
{
    m_Planes[kLeft].d += side;
    m_Planes[kRight].d += side;
    m_Planes[kTop].d += vertical;
    m_Planes[kBottom].d += vertical;
}

int GfxLineIntersectTriangle(float* dist, D3DXVECTOR3* out, const D3DXVECTOR3* start, const D3DXVECTOR3* dir,
                             const SBoundBox* box, const D3DXVECTOR3* a, const D3DXVECTOR3* b, const D3DXVECTOR3* c,
                             D3DXVECTOR3* normal, int cullMode, float epsilon)
{
    if (!start || !dir || !a || !b || !c) return 0;
    const D3DXVECTOR3 e1 = *b - *a, e2 = *c - *a;
    D3DXVECTOR3 pv;
    D3DXVec3Cross(&pv, dir, &e2);
    const float det = D3DXVec3Dot(&e1, &pv);
    if (det == 0.0f || !std::isfinite(det)) return 0;
    if (cullMode == 3 && det < 0.0f) return 0;
    if (cullMode == 2 && det > 0.0f) return 0;
    const float inv = 1.0f / det;
    const D3DXVECTOR3 tv = *start - *a;
    const float u = D3DXVec3Dot(&tv, &pv) * inv;
    if (u < -epsilon || u > 1.0f + epsilon) return 0;
    D3DXVECTOR3 qv;
    D3DXVec3Cross(&qv, &tv, &e1);
    const float v = D3DXVec3Dot(dir, &qv) * inv;
    if (v < -epsilon || u + v > 1.0f + epsilon) return 0;
    const float t = D3DXVec3Dot(&e2, &qv) * inv;
    if (!(t >= 0.0f && t <= 1.0f)) return 0;
    const D3DXVECTOR3 hit = *start + *dir * t;
    if (box && !box->IsContain(hit)) return 0;
    if (out) *out = hit;
    if (dist) *dist = t;
    if (normal)
    {
        D3DXVECTOR3 n;
        D3DXVec3Cross(&n, &e1, &e2);
        D3DXVec3Normalize(normal, &n);
    }
    return 1;
}
