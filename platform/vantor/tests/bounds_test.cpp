#include <gtest/gtest.h>

#include <cmath>

#include "vantor/Bounds.h"

namespace
{
constexpr float kHalfPi = 1.57079633f;

SBoundBox Box(float x0, float y0, float z0, float x1, float y1, float z1)
{
    return SBoundBox(D3DXVECTOR3(x0, y0, z0), D3DXVECTOR3(x1, y1, z1));
}

void ExpectVec(const D3DXVECTOR3& v, float x, float y, float z)
{
    EXPECT_NEAR(v.x, x, 1e-5f);
    EXPECT_NEAR(v.y, y, 1e-5f);
    EXPECT_NEAR(v.z, z, 1e-5f);
}

SBoundColumn Column(float x, float z, float r, float bottom, float top)
{
    SBoundColumn c;
    c.Set(x, z, r);
    c.fBottom = bottom;
    c.fTop = top;
    return c;
}
}  // namespace

TEST(Bounds, BoxStartsEmptyAndGrowsByPoints)
{
    SBoundBox box;
    EXPECT_EQ(box.vMin, D3DXVECTOR3(3.4028235e38f, 3.4028235e38f, 3.4028235e38f));
    EXPECT_EQ(box.vMax, D3DXVECTOR3(-3.4028235e38f, -3.4028235e38f, -3.4028235e38f));
    EXPECT_TRUE(box.IsEmpty());
    EXPECT_FALSE(box.IsContain(D3DXVECTOR3(0, 0, 0)));
    box.AddPoint(D3DXVECTOR3(1, 2, 3));
    EXPECT_EQ(box.vMin, box.vMax);
    box.AddPoint(D3DXVECTOR3(-1, 0, 5));
    EXPECT_EQ(box.vMin, D3DXVECTOR3(-1, 0, 3));
    EXPECT_EQ(box.vMax, D3DXVECTOR3(1, 2, 5));
    static_assert(sizeof(SBoundBox) == 24);
}

TEST(Bounds, TransformBoxesTheEightTurnedCorners)
{
    // A quarter turn about y carries (x, y, z) to (z, y, -x).
    SBoundBox box = Box(0, 0, 0, 1, 2, 3);
    D3DXMATRIX m;
    D3DXMatrixRotationY(&m, kHalfPi);
    box.Transform(&m);
    ExpectVec(box.vMin, 0, 0, -1);
    ExpectVec(box.vMax, 3, 2, 0);

    // An eighth turn: the box widens to take the corners, then moves with the translation.
    box = Box(-1, 0, -1, 1, 1, 1);
    D3DXMATRIX rot, move;
    D3DXMatrixRotationY(&rot, kHalfPi / 2);
    D3DXMatrixTranslation(&move, 10, 0, 0);
    m = rot * move;
    box.Transform(&m);
    const float r = std::sqrt(2.0f);
    ExpectVec(box.vMin, 10 - r, 0, -r);
    ExpectVec(box.vMax, 10 + r, 1, r);

    SBoundBox empty;
    empty.Transform(&m);
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.vMin.x, 3.4028235e38f);
}

TEST(Bounds, TransformIsTheBoxOfTheCornersPlacedOneByOne)
{
    D3DXMATRIX turn, move, scale, project, nan;
    D3DXMatrixRotationYawPitchRoll(&turn, 0.3f, -1.1f, 2.0f);
    D3DXMatrixTranslation(&move, -7.25f, 3.5f, 100.125f);
    D3DXMatrixScaling(&scale, 0.1f, -3.0f, 7.0f);
    D3DXMatrixPerspectiveFovLH(&project, 0.8f, 1.33f, 0.5f, 200.0f);
    D3DXMatrixIdentity(&nan);
    nan._11 = std::nanf("");
    const D3DXMATRIX cases[] = {turn * move, scale * turn, turn * move * project, nan};
    for (const D3DXMATRIX& m : cases)
    {
        const SBoundBox box = Box(-1.5f, 0.25f, 2.0f, 3.0f, 4.5f, 9.75f);
        SBoundBox want;
        want.Reset();
        for (int i = 0; i < 8; ++i)
        {
            const D3DXVECTOR3 corner((i & 1) ? box.vMax.x : box.vMin.x, (i & 2) ? box.vMax.y : box.vMin.y,
                                     (i & 4) ? box.vMax.z : box.vMin.z);
            D3DXVECTOR3 placed;
            D3DXVec3TransformCoord(&placed, &corner, &m);
            want.AddPoint(placed);
        }
        SBoundBox got = box;
        got.Transform(&m);
        EXPECT_EQ(got.vMin, want.vMin);
        EXPECT_EQ(got.vMax, want.vMax);
    }
}

TEST(Bounds, BoxContactTests)
{
    const SBoundBox box = Box(0, 0, 0, 2, 2, 2);
    struct PointCase
    {
        D3DXVECTOR3 p;
        int in;
    };
    for (const PointCase& c : {PointCase{{1, 1, 1}, 1}, PointCase{{2, 2, 2}, 1}, PointCase{{0, 0, 0}, 1},
                               PointCase{{2.01f, 1, 1}, 0}, PointCase{{1, -0.01f, 1}, 0}, PointCase{{1, 1, 3}, 0}})
        EXPECT_EQ(box.IsContain(c.p), c.in) << c.p.x << " " << c.p.y << " " << c.p.z;

    struct BoxCase
    {
        SBoundBox other;
        int hit;
    };
    for (const BoxCase& c :
         {BoxCase{Box(1, 1, 1, 3, 3, 3), 1}, BoxCase{Box(2, 0, 0, 3, 1, 1), 1}, BoxCase{Box(-1, -1, -1, 5, 5, 5), 1},
          BoxCase{Box(2.5f, 0, 0, 3, 1, 1), 0}, BoxCase{Box(0, 3, 0, 1, 4, 1), 0}, BoxCase{SBoundBox(), 0}})
    {
        EXPECT_EQ(box.IsBound(c.other), c.hit) << c.other.vMin.x << " " << c.other.vMin.y;
        EXPECT_EQ(c.other.IsBound(box), c.hit);
    }

    struct LineCase
    {
        D3DXVECTOR3 a, b;
        int hit;
    };
    for (const LineCase& c : {
             LineCase{{-5, 1, 1}, {5, 1, 1}, 1},    // straight through
             LineCase{{1, 1, 1}, {1.5f, 1, 1}, 1},  // wholly inside
             LineCase{{-5, 1, 1}, {-1, 1, 1}, 0},   // stops short
             LineCase{{-1, -1, 0}, {3, 3, 0}, 1},   // through two edges of a face
             LineCase{{-1, 3, 1}, {3, 3, 1}, 0},    // passes above
             LineCase{{3, 0, -1}, {-1, 0, 3}, 1},   // lies in the bottom face
             LineCase{{4, 1, 0}, {0, 1, 4}, 1},     // touches the edge at x = z = 2
             LineCase{{4.1f, 1, 0}, {0, 1, 4.1f}, 0},
         })
    {
        VANTORLINE line;
        line.Build(c.a, c.b);
        EXPECT_EQ(box.IsBound(&line), c.hit) << c.a.x << "," << c.a.y << " -> " << c.b.x << "," << c.b.y;
        VANTORSEGMENT seg;
        seg.Build(c.a, c.b);
        EXPECT_EQ(box.IsBound(seg), c.hit);
    }
    EXPECT_EQ(box.IsBound(static_cast<const VANTORLINE*>(nullptr)), 0);
}

TEST(Bounds, SegmentKeepsStartUnitDirectionEndAndLength)
{
    VANTORSEGMENT seg;
    seg.Build(1, 2, 3, 4, 6, 3);
    ExpectVec(seg.vStart, 1, 2, 3);
    ExpectVec(seg.vDir, 0.6f, 0.8f, 0);
    ExpectVec(seg.vEnd, 4, 6, 3);
    EXPECT_FLOAT_EQ(seg.fLength, 5);

    seg.Build(D3DXVECTOR3(1, 1, 1), D3DXVECTOR3(1, 1, 1));
    EXPECT_EQ(seg.fLength, 0);
    EXPECT_EQ(seg.vDir, D3DXVECTOR3(0, 0, 0));
    EXPECT_EQ(Box(0, 0, 0, 2, 2, 2).IsBound(seg), 1);
    EXPECT_EQ(Box(2, 2, 2, 3, 3, 3).IsBound(seg), 0);
}

TEST(Bounds, GroundLineIsASignedDistance)
{
    VANTORLINE2 line;
    line.Build(0, 0, 4, 0);
    EXPECT_FLOAT_EQ(line.a, 0);
    EXPECT_FLOAT_EQ(line.b, 1);
    EXPECT_FLOAT_EQ(line.Evaluate(7, 2), 2);
    line.Build(1, 1, 4, 5);  // direction (3, 4): normal (-4, 3) / 5
    EXPECT_FLOAT_EQ(line.a, -0.8f);
    EXPECT_FLOAT_EQ(line.b, 0.6f);
    EXPECT_NEAR(line.Evaluate(1, 1), 0, 1e-6f);
    EXPECT_NEAR(line.Evaluate(4, 5), 0, 1e-6f);
    EXPECT_NEAR(line.Evaluate(1 - 4, 1 + 3), 5, 1e-5f);
    line.Build(2, 2, 2, 2);
    EXPECT_EQ(line.Evaluate(9, 9), 0);
}

TEST(Bounds, SphereGrowsToHoldEveryPoint)
{
    SBoundSphere s;
    EXPECT_EQ(s.fRadius, -1.0f);
    EXPECT_EQ(s.dwCount, 0u);
    const D3DXVECTOR3 points[] = {{0, 0, 0}, {2, 0, 0}, {1, 0.5f, 0}, {0, 4, 0}, {-3, -1, 2}};
    s.AddPoint(points[0]);
    ExpectVec(s.vCenter, 0, 0, 0);
    EXPECT_EQ(s.fRadius, 0);
    s.AddPoint(&points[1]);
    ExpectVec(s.vCenter, 1, 0, 0);
    EXPECT_FLOAT_EQ(s.fRadius, 1);
    s.AddPoint(points[2]);  // inside: unchanged
    EXPECT_FLOAT_EQ(s.fRadius, 1);
    s.AddPoint(points[3]);
    s.AddPoint(points[4]);
    EXPECT_EQ(s.dwCount, 5u);
    for (const D3DXVECTOR3& p : points)
    {
        const D3DXVECTOR3 d = p - s.vCenter;
        EXPECT_LE(D3DXVec3Length(&d), s.fRadius * 1.0001f);
    }
    s.Reset();
    EXPECT_EQ(s.fRadius, -1.0f);
}

TEST(Bounds, CircleMeetsCirclesAndQuadrangles)
{
    SBoundCircle c;
    c.Set(0, 0, 1);
    EXPECT_EQ(c.fRadiusSq, 1);
    struct CircleCase
    {
        float x, z, r;
        int hit;
    };
    for (const CircleCase& k : {CircleCase{1.5f, 0, 1, 1}, CircleCase{2, 0, 1, 1}, CircleCase{2.01f, 0, 1, 0},
                                CircleCase{0.1f, 0.1f, 0, 1}, CircleCase{1.4f, 1.4f, 1, 1}, CircleCase{2, 2, 0.5f, 0}})
    {
        SBoundCircle o;
        o.Set(k.x, k.z, k.r);
        EXPECT_EQ(c.IsBound(o), k.hit) << k.x << "," << k.z << " r " << k.r;
    }
    SBoundCircle neg;
    neg.Set(0, 0, -2);
    EXPECT_EQ(neg.fRadiusSq, 0);

    // A unit square at (2..3, -0.5..0.5) in both windings, a diamond around the centre.
    VantorQuadRangle2D square{{{2, -0.5f}, {3, -0.5f}, {3, 0.5f}, {2, 0.5f}}};
    VantorQuadRangle2D squareCw{{{2, 0.5f}, {3, 0.5f}, {3, -0.5f}, {2, -0.5f}}};
    VantorQuadRangle2D around{{{-5, 0}, {0, -5}, {5, 0}, {0, 5}}};
    struct QuadCase
    {
        float x, z, r;
        const VantorQuadRangle2D* q;
        int hit;
    };
    for (const QuadCase& k :
         {QuadCase{0, 0, 1, &square, 0}, QuadCase{1.1f, 0, 1, &square, 1}, QuadCase{1.1f, 0, 1, &squareCw, 1},
          QuadCase{0.9f, 0, 1, &square, 0}, QuadCase{3.5f, 1, 0.75f, &square, 1},
          QuadCase{3.6f, 1.1f, 0.75f, &square, 0}, QuadCase{2.5f, 0, 0.1f, &square, 1},
          QuadCase{0, 0, 0.1f, &around, 1}, QuadCase{9, 0, 0.1f, &around, 0}})
    {
        SBoundCircle o;
        o.Set(k.x, k.z, k.r);
        EXPECT_EQ(o.IsBound(k.q), k.hit) << k.x << "," << k.z << " r " << k.r;
    }
    EXPECT_EQ(c.IsBound(static_cast<const VantorQuadRangle2D*>(nullptr)), 0);
}

TEST(Bounds, ColumnMeetsPointsLinesAndBoxes)
{
    const SBoundColumn col = Column(0, 0, 1, 0, 2);
    struct PointCase
    {
        D3DXVECTOR3 p;
        int hit;
    };
    for (const PointCase& k : {PointCase{{0, 1, 0}, 1}, PointCase{{0.7f, 0, 0.7f}, 1}, PointCase{{0.8f, 1, 0.8f}, 0},
                               PointCase{{0, 2.1f, 0}, 0}, PointCase{{0, -0.1f, 0}, 0}, PointCase{{1, 2, 0}, 1}})
        EXPECT_EQ(col.IsBound(k.p), k.hit) << k.p.x << "," << k.p.y << "," << k.p.z;

    struct LineCase
    {
        D3DXVECTOR3 a, b;
        int hit;
    };
    for (const LineCase& k : {
             LineCase{{-3, 1, 0}, {3, 1, 0}, 1},        // level, through the middle
             LineCase{{-3, 3, 0}, {3, 3, 0}, 0},        // level, above the top
             LineCase{{-3, 1, 1.5f}, {3, 1, 1.5f}, 0},  // level, beside it
             LineCase{{0, 5, 0}, {0, -5, 0}, 1},        // down the axis
             LineCase{{-4, 4, 0}, {0, 0, 0}, 1},        // enters through the side
             LineCase{{-4, 6, 0}, {0, 2.5f, 0}, 0},     // above the top where it is over the circle
             LineCase{{-6, 3, 0}, {-2, -1, 0}, 0},      // in the height range only off the circle
             LineCase{{-3, 1, 0}, {-2, 1, 0}, 0},       // stops short
         })
    {
        VANTORLINE line;
        line.Build(k.a, k.b);
        EXPECT_EQ(col.IsBound(&line), k.hit) << k.a.x << "," << k.a.y << " -> " << k.b.x << "," << k.b.y;
    }

    struct BoxCase
    {
        SBoundBox box;
        int hit;
    };
    for (const BoxCase& k : {BoxCase{Box(0.5f, 0.5f, -0.1f, 3, 1, 0.1f), 1}, BoxCase{Box(0.8f, 0, 0.8f, 2, 1, 2), 0},
                             BoxCase{Box(0.6f, 0, 0.6f, 2, 1, 2), 1}, BoxCase{Box(-5, 2.5f, -5, 5, 3, 5), 0},
                             BoxCase{Box(-5, -3, -5, 5, 0, 5), 1}, BoxCase{SBoundBox(), 0}})
        EXPECT_EQ(col.IsBound(k.box), k.hit) << k.box.vMin.x << "," << k.box.vMin.y << "," << k.box.vMin.z;
}

TEST(Bounds, SpheresMergeAndHoldPoints)
{
    auto sphere = [](float x, float y, float z, float r)
    {
        SBoundSphere s;
        s.vCenter = D3DXVECTOR3(x, y, z);
        s.fRadius = r;
        s.dwCount = 1;
        return s;
    };
    struct Case
    {
        SBoundSphere a, b;
        float cx, r;
    };
    for (const Case& c : {Case{sphere(0, 0, 0, 1), sphere(4, 0, 0, 1), 2, 3},  // apart: the least around both
                          Case{sphere(0, 0, 0, 3), sphere(1, 0, 0, 1), 0, 3},  // inside: unchanged
                          Case{sphere(1, 0, 0, 1), sphere(0, 0, 0, 5), 0, 5},  // around: taken over
                          Case{SBoundSphere{}, sphere(7, 0, 0, 2), 7, 2},      // empty takes the other
                          Case{sphere(7, 0, 0, 2), SBoundSphere{}, 7, 2}})     // the other empty: kept
    {
        SBoundSphere s = c.a;
        s.AddSphere(c.b);
        EXPECT_FLOAT_EQ(s.vCenter.x, c.cx);
        EXPECT_FLOAT_EQ(s.fRadius, c.r);
        EXPECT_EQ(s.dwCount, c.a.dwCount + c.b.dwCount);
    }
    const SBoundSphere s = sphere(1, 1, 1, 2);
    EXPECT_EQ(s.IsContain(D3DXVECTOR3(3, 1, 1)), 1);  // on the surface
    EXPECT_EQ(s.IsContain(D3DXVECTOR3(3.01f, 1, 1)), 0);
    EXPECT_EQ(SBoundSphere{}.IsContain(D3DXVECTOR3(0, 0, 0)), 0);
}

TEST(Bounds, BoxCentreAndSphereIntersection)
{
    const SBoundBox box(D3DXVECTOR3(0, 0, 0), D3DXVECTOR3(4, 2, 6));
    ExpectVec(box.GetCenter(), 2, 1, 3);
    struct Case
    {
        float x, y, z, r;
        int result;
    };
    for (const Case& c : {Case{2, 1, 3, 0.5f, 1}, Case{2, 1, 3, 1.5f, 0}, Case{5, 1, 3, 1, 0}, Case{5, 1, 3, 0.99f, -1},
                          Case{5, 3, 7, 1.8f, 0}, Case{5, 3, 7, 1.7f, -1}, Case{2, 1, 3, -1, -1}})
    {
        SBoundSphere s;
        s.vCenter = D3DXVECTOR3(c.x, c.y, c.z);
        s.fRadius = c.r;
        EXPECT_EQ(box.IntersectSphere(s), c.result) << c.x << "," << c.y << "," << c.z << " r " << c.r;
    }
    SBoundSphere unit;
    unit.vCenter = D3DXVECTOR3(0, 0, 0);
    unit.fRadius = 1;
    EXPECT_EQ(SBoundBox().IntersectSphere(unit), -1);
}

TEST(GfxLineClipByBox, KeepsThePartInsideTheBox)
{
    const SBoundBox box = Box(0, 0, 0, 10, 200, 10);
    struct Case
    {
        D3DXVECTOR3 from, to;
        int hit;
        D3DXVECTOR3 clippedFrom, clippedTo;
    };
    const Case cases[] = {
        // Wholly inside: unchanged.
        {{1, 1, 1}, {9, 9, 9}, 1, {1, 1, 1}, {9, 9, 9}},
        // Across the box along x, from both sides.
        {{-5, 100, 5}, {15, 100, 5}, 1, {0, 100, 5}, {10, 100, 5}},
        {{15, 100, 5}, {-5, 100, 5}, 1, {10, 100, 5}, {0, 100, 5}},
        // Down from above onto the floor.
        {{5, 300, 5}, {5, -100, 5}, 1, {5, 200, 5}, {5, 0, 5}},
        // Touching a face counts.
        {{-5, 100, 10}, {15, 100, 10}, 1, {0, 100, 10}, {10, 100, 10}},
        // Missing: beside the box, short of it, parallel outside.
        {{-5, 100, 11}, {15, 100, 11}, 0, {-5, 100, 11}, {15, 100, 11}},
        {{-9, 100, 5}, {-1, 100, 5}, 0, {-9, 100, 5}, {-1, 100, 5}},
        {{-5, -1, 5}, {15, -1, 5}, 0, {-5, -1, 5}, {15, -1, 5}},
    };
    for (const Case& c : cases)
    {
        D3DXVECTOR3 a = c.from, b = c.to;
        EXPECT_EQ(GfxLineClipByBox(&a, &b, &box), c.hit);
        ExpectVec(a, c.clippedFrom.x, c.clippedFrom.y, c.clippedFrom.z);
        ExpectVec(b, c.clippedTo.x, c.clippedTo.y, c.clippedTo.z);
    }
    D3DXVECTOR3 a(1, 1, 1), b(2, 2, 2);
    const SBoundBox empty;
    EXPECT_EQ(GfxLineClipByBox(&a, &b, &empty), 0);
    EXPECT_EQ(GfxLineClipByBox(&a, &b, nullptr), 0);
}
