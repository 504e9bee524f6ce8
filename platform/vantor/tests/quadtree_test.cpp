#include "vantor/Quadtree.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "vantor/Frustum.h"

namespace
{
// A leaf that records the walks reaching it.
class RecordingLeaf : public CQTLeaf
{
public:
    void OnSelect(void* context, int) override { static_cast<std::set<int>*>(context)->insert(id); }
    int id = 0;
};

// A 16 x 16 tree: the root's four children are nodes, each with four leaves whose spheres
// sit on their cells' centres with radius 1.
class QuadtreeWalks : public testing::Test
{
protected:
    QuadtreeWalks()
    {
        root.SetRect(VANTORRECT2(0.0f, 16.0f, 16.0f, 0.0f));
        for (int c = 0; c < BXC_NUM; ++c)
        {
            nodes.push_back(std::make_unique<CQTDynamicNode>());
            CQuadtree* node = nodes.back().get();
            VANTORRECT2 rect;
            root.CalcChildRect(c, &rect);
            node->SetRect(rect);
            node->m_Sphere.vCenter = node->m_vCenter;
            node->m_Sphere.fRadius = 6.0f;
            root.SetChild(c, node);
            for (int k = 0; k < BXC_NUM; ++k)
            {
                leaves.push_back(std::make_unique<RecordingLeaf>());
                RecordingLeaf* leaf = leaves.back().get();
                leaf->id = c * 4 + k;
                node->CalcChildRect(k, &rect);
                leaf->SetRect(rect);
                leaf->m_Sphere.vCenter = leaf->m_vCenter;
                leaf->m_Sphere.fRadius = 1.0f;
                node->SetChild(k, leaf);
            }
        }
    }
    CQTDynamicNode root;
    std::vector<std::unique_ptr<CQTDynamicNode>> nodes;
    std::vector<std::unique_ptr<RecordingLeaf>> leaves;
};

TEST_F(QuadtreeWalks, RectanglesCornersAndChildren)
{
    EXPECT_EQ(root.m_vCenter.x, 8.0f);
    EXPECT_EQ(root.m_vCorner[2].x, 16.0f);  // C: right, top
    EXPECT_EQ(root.m_vCorner[2].z, 16.0f);
    EXPECT_EQ(root.m_vCorner[1].z, 0.0f);  // B: right, bottom
    struct Case
    {
        int corner;
        VANTORRECT2 rect;
    };
    for (const Case& c :
         {Case{0, {0, 8, 8, 0}}, Case{1, {8, 8, 16, 0}}, Case{2, {8, 16, 16, 8}}, Case{3, {0, 16, 8, 8}}})
    {
        VANTORRECT2 r;
        root.CalcChildRect(c.corner, &r);
        EXPECT_EQ(r.left, c.rect.left);
        EXPECT_EQ(r.top, c.rect.top);
        EXPECT_EQ(r.right, c.rect.right);
        EXPECT_EQ(r.bottom, c.rect.bottom);
        EXPECT_EQ(root.GetChild(c.corner)->GetParent(), &root);
        EXPECT_EQ(root.GetChild(c.corner)->GetCornerInParent(), c.corner);
    }
    EXPECT_EQ(root.GetChild(4), nullptr);
    // Leaf 0 sits at (2, 2), leaf 2 at (6, 6), leaf 4 (node 1, lower left) at (10, 2).
    EXPECT_EQ(leaves[2]->m_vCenter.x, 6.0f);
    EXPECT_EQ(leaves[4]->m_vCenter.x, 10.0f);
}

TEST_F(QuadtreeWalks, EachShapeReachesTheLeavesItsSpheresMeet)
{
    auto walk = [](auto&& fn)
    {
        std::set<int> hit;
        fn(&hit);
        return hit;
    };
    EXPECT_EQ(walk([&](void* c) { root.SelectAll(c); }).size(), 16u);
    EXPECT_EQ(walk([&](void* c) { root.SelectSubTreeByPoint(2.5f, 2.5f, c); }), (std::set<int>{0}));
    EXPECT_EQ(walk([&](void* c) { root.SelectSubTreeByRect(VANTORRECT2(1.5f, 3.0f, 10.5f, 1.5f), c); }),
              (std::set<int>{0, 1, 4}));
    SBoundCircle circle;
    circle.Set(8.0f, 8.0f, 1.9f);
    EXPECT_EQ(walk([&](void* c) { root.SelectSubTreeByCircle(circle, c); }), (std::set<int>{2, 7, 8, 13}));
    const VANTORPOINT2 tri[3] = {{0.0f, 0.0f}, {12.0f, 0.0f}, {0.0f, 12.0f}};
    const std::set<int> inTriangle = walk([&](void* c) { root.SelectSubTreeByTriangle(tri, nullptr, nullptr, c); });
    EXPECT_TRUE(inTriangle.count(0) && inTriangle.count(2) && inTriangle.count(4) && inTriangle.count(12));
    EXPECT_FALSE(inTriangle.count(10));  // (14, 14)
    const VANTORPOINT2 quad[4] = {{9.0f, 9.0f}, {15.0f, 9.0f}, {15.0f, 15.0f}, {9.0f, 15.0f}};
    EXPECT_EQ(walk([&](void* c) { root.SelectSubTreeByQuadrangle(quad, nullptr, nullptr, c); }),
              (std::set<int>{8, 9, 10, 11}));
    EXPECT_EQ(walk([&](void* c) { root.SelectSubTreeByConvexPolygon(nullptr, quad, 4, nullptr, c); }),
              (std::set<int>{8, 9, 10, 11}));
    VANTORLINE line;
    line.Build(D3DXVECTOR3(0.0f, 0.0f, 2.0f), D3DXVECTOR3(16.0f, 0.0f, 2.0f));
    EXPECT_EQ(walk([&](void* c) { root.SelectSubTreeByLine(line, c); }), (std::set<int>{0, 1, 4, 5}));
    const SBoundBox box(D3DXVECTOR3(5.5f, -1.0f, 5.5f), D3DXVECTOR3(6.5f, 1.0f, 6.5f));
    EXPECT_EQ(walk([&](void* c) { root.SelectSubTreeByBox(box, c); }), (std::set<int>{2}));
    SBoundSphere sphere;
    sphere.vCenter = D3DXVECTOR3(14.0f, 0.0f, 2.0f);
    sphere.fRadius = 0.5f;
    EXPECT_EQ(walk([&](void* c) { root.SelectSubTreeBySphere(sphere, c); }), (std::set<int>{5}));
    // A subtree whose sphere misses is skipped even when a leaf's own sphere would meet.
    nodes[1]->m_Sphere.fRadius = 0.1f;
    EXPECT_TRUE(walk([&](void* c) { root.SelectSubTreeBySphere(sphere, c); }).empty());
}

TEST_F(QuadtreeWalks, AFrustumReachesTheLeavesInView)
{
    CFrustum frustum;
    D3DXMATRIX view, proj;
    // Looking down onto (2, 2) from above with a narrow view.
    const D3DXVECTOR3 eye(2.0f, 10.0f, 2.01f), at(2.0f, 0.0f, 2.0f), up(0.0f, 1.0f, 0.0f);
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    D3DXMatrixPerspectiveFovLH(&proj, 0.2f, 1.0f, 1.0f, 50.0f);
    frustum.Build(&view, &proj);
    std::set<int> hit;
    root.SelectSubTreeByFrustum(frustum, &hit);
    EXPECT_EQ(hit, (std::set<int>{0}));
}

TEST(Frustum, PlanesFromViewAndProjection)
{
    CFrustum frustum;
    D3DXMATRIX view, proj;
    const D3DXVECTOR3 eye(0.0f, 0.0f, -10.0f), at(0.0f, 0.0f, 0.0f), up(0.0f, 1.0f, 0.0f);
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    D3DXMatrixPerspectiveFovLH(&proj, D3DX_PI / 2, 1.0f, 1.0f, 100.0f);  // 45 degrees each side
    frustum.Build(&view, &proj);
    EXPECT_NEAR(frustum.GetEyePos().z, -10.0f, 1e-4f);
    struct Case
    {
        D3DXVECTOR3 p;
        float r;
        int contains, sphere;
    };
    for (const Case& c : {Case{{0, 0, 0}, 1, 1, 1}, Case{{0, 0, -9.5f}, 0.1f, 0, -1},   // before the near plane
                          Case{{0, 0, 95}, 10, 0, 0},                                   // across the far plane
                          Case{{9, 0, 0}, 0.5f, 1, 1}, Case{{9.8f, 0, 0}, 0.5f, 1, 0},  // at the right edge
                          Case{{10.3f, 0, 0}, 0.5f, 0, 0}, Case{{0, 12, 0}, 1, 0, -1}})
    {
        EXPECT_EQ(frustum.IsContain(c.p), c.contains) << c.p.x << "," << c.p.y << "," << c.p.z;
        EXPECT_EQ(frustum.TestSphere(c.p, c.r), c.sphere) << c.p.x << "," << c.p.y << "," << c.p.z;
    }
}

TEST(Frustum, LinesMeetTrianglesWithTheCullingAsked)
{
    const D3DXVECTOR3 a(0, 0, 0), b(1, 0, 1), c(1, 0, 0);  // normal up
    const D3DXVECTOR3 down(0, -2, 0), up(0, 2, 0);
    const D3DXVECTOR3 above(0.75f, 1, 0.25f), below(0.75f, -1, 0.25f), beside(2, 1, 0.25f);
    struct Case
    {
        const D3DXVECTOR3* start;
        const D3DXVECTOR3* dir;
        int cull;
        int hit;
    };
    for (const Case& k : {Case{&above, &down, 3, 1}, Case{&below, &up, 3, 0}, Case{&below, &up, 2, 1},
                          Case{&above, &down, 2, 0}, Case{&below, &up, 1, 1}, Case{&beside, &down, 1, 0}})
    {
        D3DXVECTOR3 out(9, 9, 9), normal;
        float t = -1;
        EXPECT_EQ(GfxLineIntersectTriangle(&t, &out, k.start, k.dir, nullptr, &a, &b, &c, &normal, k.cull, 0.0f),
                  k.hit);
        if (k.hit)
        {
            EXPECT_NEAR(out.y, 0.0f, 1e-6f);
            EXPECT_NEAR(t, 0.5f, 1e-6f);
            EXPECT_NEAR(normal.y, 1.0f, 1e-6f);
        }
    }
    // Too short to reach, or outside the given box.
    const D3DXVECTOR3 shortDown(0, -0.5f, 0);
    EXPECT_EQ(GfxLineIntersectTriangle(nullptr, nullptr, &above, &shortDown, nullptr, &a, &b, &c, nullptr, 3, 0.0f), 0);
    const SBoundBox box(D3DXVECTOR3(5, -1, 5), D3DXVECTOR3(6, 1, 6));
    EXPECT_EQ(GfxLineIntersectTriangle(nullptr, nullptr, &above, &down, &box, &a, &b, &c, nullptr, 3, 0.0f), 0);
}
}  // namespace
