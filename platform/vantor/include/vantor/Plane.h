#pragma once
// Plane types of the 3D library on the ground plane (x east, z north): a float rectangle
// whose top is the larger z, and a point.

#include <cmath>

// A rectangle {left, top, right, bottom}; top is the larger z.
struct VANTORRECT2
{
    float left = 0.0f, top = 1.0f, right = 1.0f, bottom = 0.0f;

    VANTORRECT2() = default;
    VANTORRECT2(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}

    void Set(float l, float t, float r, float b)
    {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    float GetWidth() const { return right - left; }
    float GetHeight() const { return top - bottom; }
    // left <= x < right and bottom <= z < top.
    int IsInside(float x, float z) const { return x >= left && x < right && z >= bottom && z < top ? 1 : 0; }
    // Clamps (x, z) into the rectangle shrunk by `margin` on every side: x into
    // [left + margin, right - margin], z into [bottom + margin, top - margin] (the low bound
    // first). Non-zero when a value moved.
    int ClipBorder(float* x, float* z, float margin) const
    {
        int moved = 0;
        if (x)
        {
            const float v = *x;
            if (*x < left + margin) *x = left + margin;
            if (*x > right - margin) *x = right - margin;
            moved |= *x != v;
        }
        if (z)
        {
            const float v = *z;
            if (*z < bottom + margin) *z = bottom + margin;
            if (*z > top - margin) *z = top - margin;
            moved |= *z != v;
        }
        return moved;
    }
    // Non-zero when the two rectangles overlap; touching edges count.
    int IsIntersect(const VANTORRECT2& o) const
    {
        return left <= o.right && o.left <= right && bottom <= o.top && o.bottom <= top ? 1 : 0;
    }
};

// A point (x, z) on the ground plane.
struct VANTORPOINT2
{
    float x = 0.0f, z = 0.0f;

    VANTORPOINT2() = default;
    VANTORPOINT2(float px, float pz) : x(px), z(pz) {}

    float GetDistSq(const VANTORPOINT2& o) const { return (x - o.x) * (x - o.x) + (z - o.z) * (z - o.z); }
    float GetDist(const VANTORPOINT2& o) const { return std::sqrt(GetDistSq(o)); }
    // |dx| + |dz|.
    float GetDistFast(const VANTORPOINT2& o) const { return std::fabs(x - o.x) + std::fabs(z - o.z); }
};

static_assert(sizeof(VANTORRECT2) == 16 && sizeof(VANTORPOINT2) == 8);
