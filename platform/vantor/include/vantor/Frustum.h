#pragma once
// A view frustum: six planes taken from a view and a projection matrix, each facing inwards
// (a point is inside when it is on the positive side of all six), and the eye position.

#include <cstdint>

#include "d3d8/D3DXMath.h"

struct SBoundSphere;

class CFrustum
{
public:
    enum : int
    {
        kNear = 0,
        kFar,
        kLeft,
        kRight,
        kTop,
        kBottom,
        kNumPlanes
    };

    CFrustum() = default;

    // The planes of view x projection (a Direct3D projection: depth 0 at the near plane),
    // normalised; the eye is the view's origin in world space.
    void Build(const D3DXMATRIX* view, const D3DXMATRIX* proj);

    // Non-zero when the point lies inside or on every plane.
    int IsContain(const D3DXVECTOR3& p) const;
    // -1 when the sphere lies wholly outside a plane, 1 when wholly inside all six, else 0.
    int TestSphere(const D3DXVECTOR3& center, float radius) const;
    int TestSphere(const SBoundSphere& sphere) const;
    // The same answer: negative when the sphere lies wholly outside.
    int IntersectSphere(const D3DXVECTOR3& center, float radius) const { return TestSphere(center, radius); }
    int IntersectSphere(const SBoundSphere& sphere) const { return TestSphere(sphere); }

    // A frustum with its apex at the eye through four corner rays, in the order (right, top),
    // (left, top), (left, bottom), (right, bottom); the rays need not be unit. The near plane
    // passes through the eye across the mean ray, the far plane lies `farDist` along it. A
    // plane whose switch (far, left, right, top, bottom) is 0 holds everything.
    void InitByRays(const D3DXVECTOR3& eye, float farDist, const D3DXVECTOR3 rays[4], int bFar, int bLeft, int bRight,
                    int bTop, int bBottom);

    const D3DXVECTOR3& GetEyePos() const { return m_vEye; }
    const D3DXPLANE& GetPlane(int i) const { return m_Planes[i]; }

protected:
    // Moves the side planes outwards by `side` and the top and bottom ones by `vertical`.
    void Widen(float side, float vertical);

private:
    [[maybe_unused]] uint32_t m_dwFlags = 0;
    [[maybe_unused]] uint32_t m_dwReserved = 0;
    D3DXVECTOR3 m_vEye{0.0f, 0.0f, 0.0f};
    D3DXPLANE m_Planes[kNumPlanes];
};

// Where the line start + t·dir (0 <= t <= 1) meets the triangle (a, b, c): non-zero with the
// point in `out` (and t in `dist` when given). `box`, when given, must hold the point. The
// culling is a Direct3D cull mode over the normal cross(b - a, c - a): 3 (counter-clockwise)
// keeps only triangles whose normal points against the direction, 2 only those whose normal
// points along it, any other value keeps both. `normal`, when given, receives the unit normal.
// `epsilon` widens the triangle's edges.
int GfxLineIntersectTriangle(float* dist, D3DXVECTOR3* out, const D3DXVECTOR3* start, const D3DXVECTOR3* dir,
                             const struct SBoundBox* box, const D3DXVECTOR3* a, const D3DXVECTOR3* b,
                             const D3DXVECTOR3* c, D3DXVECTOR3* normal, int cullMode, float epsilon);
