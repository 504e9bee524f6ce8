#include "vantor/Bounds.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kBoundsFltMax = 3.4028235e38f;

// Clips the line p + t·d, t in [t0, t1], against the box's slabs; true when some part is left.
bool ClipToBox(const SBoundBox& box, const D3DXVECTOR3& p, const D3DXVECTOR3& d, float t0, float t1)
{
    const float ps[3] = {p.x, p.y, p.z};
    const float ds[3] = {d.x, d.y, d.z};
    const float mn[3] = {box.vMin.x, box.vMin.y, box.vMin.z};
    const float mx[3] = {box.vMax.x, box.vMax.y, box.vMax.z};
    for (int i = 0; i < 3; ++i)
    {
        if (ds[i] == 0.0f)
        {
            if (ps[i] < mn[i] || ps[i] > mx[i]) return false;
            continue;
        }
        float a = (mn[i] - ps[i]) / ds[i];
        float b = (mx[i] - ps[i]) / ds[i];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    return true;
}

// Squared distance from (px, pz) to the piece (ax, az)-(bx, bz).
float DistSqToPiece2D(float px, float pz, float ax, float az, float bx, float bz)
{
    const float dx = bx - ax, dz = bz - az;
    const float len = dx * dx + dz * dz;
    float t = 0.0f;
    if (len > 0.0f) t = std::clamp(((px - ax) * dx + (pz - az) * dz) / len, 0.0f, 1.0f);
    const float ex = ax + t * dx - px, ez = az + t * dz - pz;
    return ex * ex + ez * ez;
}
}  // namespace

void VANTORLINE::Build(const D3DXVECTOR3& from, const D3DXVECTOR3& to)
{
    vStart = from;
    vEnd = to;
}

void VANTORSEGMENT::Build(const D3DXVECTOR3& from, const D3DXVECTOR3& to)
{
    vStart = from;
    vEnd = to;
    const D3DXVECTOR3 d = to - from;
    fLength = D3DXVec3Length(&d);
    vDir = fLength > 0.0f ? d / fLength : D3DXVECTOR3(0, 0, 0);
}

void VANTORSEGMENT::Build(float x1, float y1, float z1, float x2, float y2, float z2)
{
    Build(D3DXVECTOR3(x1, y1, z1), D3DXVECTOR3(x2, y2, z2));
}

void VANTORLINE2::Build(float x1, float z1, float x2, float z2)
{
    const float na = z1 - z2, nb = x2 - x1;
    const float len = std::sqrt(na * na + nb * nb);
    if (len <= 0.0f)
    {
        a = b = c = 0.0f;
        return;
    }
    a = na / len;
    b = nb / len;
    c = -(a * x1 + b * z1);
}

void SBoundBox::Reset()
{
    vMin = D3DXVECTOR3(kBoundsFltMax, kBoundsFltMax, kBoundsFltMax);
    vMax = D3DXVECTOR3(-kBoundsFltMax, -kBoundsFltMax, -kBoundsFltMax);
}

void SBoundBox::AddPoint(const D3DXVECTOR3& p)
{
    D3DXVec3Minimize(&vMin, &vMin, &p);
    D3DXVec3Maximize(&vMax, &vMax, &p);
}

void SBoundBox::Transform(const D3DXMATRIX* m)
{
    if (IsEmpty()) return;
    const SBoundBox old = *this;
    Reset();
    // Each corner placed as D3DXVec3TransformCoord places it and taken in as AddPoint takes it
    // (fmin/fmax: a NaN coordinate is ignored), without a library call per corner.
    const auto lower = [](float a, float b) { return b < a || a != a ? b : a; };
    const auto upper = [](float a, float b) { return b > a || a != a ? b : a; };
    for (int i = 0; i < 8; ++i)
    {
        const float x = (i & 1) ? old.vMax.x : old.vMin.x;
        const float y = (i & 2) ? old.vMax.y : old.vMin.y;
        const float z = (i & 4) ? old.vMax.z : old.vMin.z;
        float r[4];
        for (int c = 0; c < 4; ++c) r[c] = x * m->m[0][c] + y * m->m[1][c] + z * m->m[2][c] + 1.0f * m->m[3][c];
        if (r[3] != 0.0f && r[3] != 1.0f) r[0] /= r[3], r[1] /= r[3], r[2] /= r[3];
        vMin = D3DXVECTOR3(lower(vMin.x, r[0]), lower(vMin.y, r[1]), lower(vMin.z, r[2]));
        vMax = D3DXVECTOR3(upper(vMax.x, r[0]), upper(vMax.y, r[1]), upper(vMax.z, r[2]));
    }
}

int SBoundBox::IsContain(const D3DXVECTOR3& p) const
{
    return p.x >= vMin.x && p.x <= vMax.x && p.y >= vMin.y && p.y <= vMax.y && p.z >= vMin.z && p.z <= vMax.z;
}

int SBoundBox::IsBound(const SBoundBox& box) const
{
    if (IsEmpty() || box.IsEmpty()) return 0;
    return box.vMin.x <= vMax.x && box.vMax.x >= vMin.x && box.vMin.y <= vMax.y && box.vMax.y >= vMin.y &&
           box.vMin.z <= vMax.z && box.vMax.z >= vMin.z;
}

int SBoundBox::IsBound(const VANTORLINE* line) const
{
    if (line == nullptr || IsEmpty()) return 0;
    return ClipToBox(*this, line->vStart, line->vEnd - line->vStart, 0.0f, 1.0f);
}

int SBoundBox::IsBound(const VANTORSEGMENT& seg) const
{
    if (IsEmpty()) return 0;
    return ClipToBox(*this, seg.vStart, seg.vDir, 0.0f, seg.fLength);
}

void SBoundSphere::Reset()
{
    vCenter = D3DXVECTOR3(0, 0, 0);
    fRadius = -1.0f;
    dwCount = 0;
}

void SBoundSphere::AddPoint(const D3DXVECTOR3& p)
{
    ++dwCount;
    if (fRadius < 0.0f)
    {
        vCenter = p;
        fRadius = 0.0f;
        return;
    }
    const D3DXVECTOR3 d = p - vCenter;
    const float dist = D3DXVec3Length(&d);
    if (dist <= fRadius) return;
    // The least sphere around the old one and the point.
    const float r = (fRadius + dist) * 0.5f;
    vCenter += d * ((r - fRadius) / dist);
    fRadius = r;
}

void SBoundSphere::AddSphere(const SBoundSphere& other)
{
    if (other.fRadius < 0.0f) return;
    const uint32_t count = dwCount + other.dwCount;
    if (fRadius < 0.0f)
    {
        *this = other;
        dwCount = count;
        return;
    }
    const D3DXVECTOR3 d = other.vCenter - vCenter;
    const float dist = D3DXVec3Length(&d);
    dwCount = count;
    if (dist + other.fRadius <= fRadius) return;
    if (dist + fRadius <= other.fRadius)
    {
        vCenter = other.vCenter;
        fRadius = other.fRadius;
        return;
    }
    const float r = (dist + fRadius + other.fRadius) * 0.5f;
    vCenter += d * ((r - fRadius) / dist);
    fRadius = r;
}

int SBoundSphere::IsContain(const D3DXVECTOR3& p) const
{
    if (fRadius < 0.0f) return 0;
    const D3DXVECTOR3 d = p - vCenter;
    return D3DXVec3LengthSq(&d) <= fRadius * fRadius ? 1 : 0;
}

int SBoundBox::IntersectSphere(const SBoundSphere& sphere) const
{
    if (IsEmpty() || sphere.fRadius < 0.0f) return -1;
    const D3DXVECTOR3& c = sphere.vCenter;
    const float r = sphere.fRadius;
    float distSq = 0.0f;
    const float lo[3] = {vMin.x, vMin.y, vMin.z}, hi[3] = {vMax.x, vMax.y, vMax.z}, p[3] = {c.x, c.y, c.z};
    bool inside = true;
    for (int i = 0; i < 3; ++i)
    {
        if (p[i] < lo[i])
            distSq += (lo[i] - p[i]) * (lo[i] - p[i]);
        else if (p[i] > hi[i])
            distSq += (p[i] - hi[i]) * (p[i] - hi[i]);
        inside = inside && p[i] - r >= lo[i] && p[i] + r <= hi[i];
    }
    if (!(distSq <= r * r)) return -1;
    return inside ? 1 : 0;
}

void SBoundCircle::Set(float cx, float cz, float radius)
{
    x = cx;
    z = cz;
    fRadius = radius;
    fRadiusSq = radius > 0.0f ? radius * radius : 0.0f;
}

int SBoundCircle::IsBound(const SBoundCircle& other) const
{
    const float dx = other.x - x, dz = other.z - z;
    const float r = fRadius + other.fRadius;
    return r >= 0.0f && dx * dx + dz * dz <= r * r;
}

int SBoundCircle::IsBound(const VantorQuadRangle2D* quad) const
{
    if (quad == nullptr) return 0;
    // Centre inside: every edge sees it on the same side.
    bool pos = false, neg = false;
    for (int i = 0; i < 4; ++i)
    {
        const D3DXVECTOR2& a = quad->v[i];
        const D3DXVECTOR2& b = quad->v[(i + 1) % 4];
        const float cross = (b.x - a.x) * (z - a.y) - (b.y - a.y) * (x - a.x);
        pos = pos || cross > 0.0f;
        neg = neg || cross < 0.0f;
    }
    if (!(pos && neg)) return 1;
    for (int i = 0; i < 4; ++i)
    {
        const D3DXVECTOR2& a = quad->v[i];
        const D3DXVECTOR2& b = quad->v[(i + 1) % 4];
        if (DistSqToPiece2D(x, z, a.x, a.y, b.x, b.y) <= fRadiusSq) return 1;
    }
    return 0;
}

int SBoundColumn::IsBound(const D3DXVECTOR3& p) const
{
    if (p.y < fBottom || p.y > fTop) return 0;
    const float dx = p.x - x, dz = p.z - z;
    return dx * dx + dz * dz <= fRadiusSq;
}

int SBoundColumn::IsBound(const VANTORLINE* line) const
{
    if (line == nullptr || fTop < fBottom) return 0;
    // The part of the line between the bottom and the top, then its distance on the ground.
    D3DXVECTOR3 a = line->vStart, b = line->vEnd;
    const float dy = b.y - a.y;
    if (dy == 0.0f)
    {
        if (a.y < fBottom || a.y > fTop) return 0;
    }
    else
    {
        float t0 = (fBottom - a.y) / dy, t1 = (fTop - a.y) / dy;
        if (t0 > t1) std::swap(t0, t1);
        t0 = std::max(t0, 0.0f);
        t1 = std::min(t1, 1.0f);
        if (t0 > t1) return 0;
        const D3DXVECTOR3 d = b - a;
        b = a + d * t1;
        a = a + d * t0;
    }
    return DistSqToPiece2D(x, z, a.x, a.z, b.x, b.z) <= fRadiusSq;
}

int SBoundColumn::IsBound(const SBoundBox& box) const
{
    if (box.IsEmpty() || box.vMin.y > fTop || box.vMax.y < fBottom) return 0;
    const float cx = std::clamp(x, box.vMin.x, box.vMax.x);
    const float cz = std::clamp(z, box.vMin.z, box.vMax.z);
    const float dx = cx - x, dz = cz - z;
    return dx * dx + dz * dz <= fRadiusSq;
}

int GfxLineClipByBox(D3DXVECTOR3* start, D3DXVECTOR3* end, const SBoundBox* box)
{
    if (!start || !end || !box || box->IsEmpty()) return 0;
    const float a[3] = {start->x, start->y, start->z};
    const float b[3] = {end->x, end->y, end->z};
    const float lo[3] = {box->vMin.x, box->vMin.y, box->vMin.z};
    const float hi[3] = {box->vMax.x, box->vMax.y, box->vMax.z};
    float t0 = 0.0f, t1 = 1.0f;
    for (int i = 0; i < 3; ++i)
    {
        const float d = b[i] - a[i];
        if (d == 0.0f)
        {
            if (a[i] < lo[i] || a[i] > hi[i]) return 0;
            continue;
        }
        float enter = (lo[i] - a[i]) / d, leave = (hi[i] - a[i]) / d;
        if (enter > leave)
        {
            const float x = enter;
            enter = leave;
            leave = x;
        }
        if (enter > t0) t0 = enter;
        if (leave < t1) t1 = leave;
        if (t0 > t1) return 0;
    }
    const D3DXVECTOR3 from = *start, dir = *end - *start;
    if (t0 > 0.0f) *start = from + dir * t0;
    if (t1 < 1.0f) *end = from + dir * t1;
    return 1;
}
