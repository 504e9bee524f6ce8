#pragma once
// Bounds and plane geometry of the 3D library: boxes, spheres, circles on the ground,
// vertical columns, lines, segments, quadrangles and float rectangles. Every test answers
// non-zero on contact (touching counts). World space is y-up; the ground is the x-z plane.

#include <cstdint>

#include "d3d8/D3DXMath.h"

struct VANTORLINE;
struct VANTORSEGMENT;
struct VantorQuadRangle2D;
struct SBoundSphere;

// A float rectangle in screen pixels.
struct FRECT
{
    float left = 0, top = 0, right = 0, bottom = 0;
};

// A 3D line piece from `vStart` to `vEnd`.
struct VANTORLINE
{
    D3DXVECTOR3 vStart;
    D3DXVECTOR3 vEnd;

    void Build(const D3DXVECTOR3& from, const D3DXVECTOR3& to);
};

// A 3D segment: start, unit direction, end and length. A segment of zero length keeps
// the direction (0, 0, 0).
struct VANTORSEGMENT
{
    D3DXVECTOR3 vStart;
    D3DXVECTOR3 vDir;
    D3DXVECTOR3 vEnd;
    float fLength = 0;

    void Build(const D3DXVECTOR3& from, const D3DXVECTOR3& to);
    void Build(float x1, float y1, float z1, float x2, float y2, float z2);
};

// A line on the ground through two points: a·x + b·z + c = 0 with (a, b) the unit normal
// along (z1 - z2, x2 - x1), so that a·x + b·z + c is the signed distance of (x, z). Two equal
// points give a = b = c = 0.
struct VANTORLINE2
{
    float a = 0, b = 0, c = 0;

    void Build(float x1, float z1, float x2, float z2);
    float Evaluate(float x, float z) const { return a * x + b * z + c; }
};

// A quadrangle on the ground: four corners (x, z) in order around it, either winding.
struct VantorQuadRangle2D
{
    D3DXVECTOR2 v[4];
};

// A box along the axes: minimum then maximum corner. A new box is empty: its minimum is
// +3.4028235e38 and its maximum -3.4028235e38 on every axis.
struct SBoundBox
{
    D3DXVECTOR3 vMin;
    D3DXVECTOR3 vMax;

    SBoundBox() { Reset(); }
    SBoundBox(const D3DXVECTOR3& mn, const D3DXVECTOR3& mx) : vMin(mn), vMax(mx) {}

    void Reset();
    bool IsEmpty() const { return vMax.x < vMin.x || vMax.y < vMin.y || vMax.z < vMin.z; }
    void AddPoint(const D3DXVECTOR3& p);
    void AddPoint(const D3DXVECTOR3* p) { AddPoint(*p); }
    // The box around the eight corners carried by the matrix; an empty box stays empty.
    void Transform(const D3DXMATRIX* m);

    int IsContain(const D3DXVECTOR3& p) const;
    // The middle of the box.
    D3DXVECTOR3 GetCenter() const { return (vMin + vMax) * 0.5f; }
    // -1 when the sphere misses the box, 1 when the box holds the whole sphere, 0 when they
    // only overlap. An empty box or sphere misses.
    int IntersectSphere(const SBoundSphere& sphere) const;
    int IsBound(const SBoundBox& box) const;
    int IsBound(const VANTORLINE* line) const;
    int IsBound(const VANTORSEGMENT& seg) const;
};

// A sphere that grows to take points: centre, radius (-1 while empty) and the count of
// points taken.
struct SBoundSphere
{
    D3DXVECTOR3 vCenter;
    float fRadius = -1.0f;
    uint32_t dwCount = 0;

    void Reset();
    void AddPoint(const D3DXVECTOR3& p);
    void AddPoint(const D3DXVECTOR3* p) { AddPoint(*p); }
    // Grows to the least sphere around itself and `other`; an empty sphere takes `other`,
    // an empty `other` changes nothing. The counts add up.
    void AddSphere(const SBoundSphere& other);
    // Non-zero when the point lies inside or on the sphere; an empty sphere holds nothing.
    int IsContain(const D3DXVECTOR3& p) const;
};

// A circle on the ground: centre (x, z), radius and radius squared.
struct SBoundCircle
{
    float x = 0, z = 0;
    float fRadius = 0;
    float fRadiusSq = 0;

    void Set(float cx, float cz, float radius);
    int IsBound(const SBoundCircle& other) const;
    int IsBound(const VantorQuadRangle2D* quad) const;
};

// An upright column: a ground circle between a bottom and a top height.
struct SBoundColumn : SBoundCircle
{
    float fTop = 0;
    float fBottom = 0;

    int IsBound(const D3DXVECTOR3& p) const;
    int IsBound(const VANTORLINE* line) const;
    int IsBound(const SBoundBox& box) const;
    using SBoundCircle::IsBound;
};

// Clips the segment from *start to *end to the box (touching counts): non-zero with both
// ends moved onto the part inside, 0 (ends unchanged) when no part lies in it or the box is
// empty.
int GfxLineClipByBox(D3DXVECTOR3* start, D3DXVECTOR3* end, const SBoundBox* box);

static_assert(sizeof(FRECT) == 16 && sizeof(SBoundBox) == 24 && sizeof(SBoundSphere) == 20);
static_assert(sizeof(SBoundCircle) == 16 && sizeof(SBoundColumn) == 24 && sizeof(VANTORSEGMENT) == 40);
