#include "system/scene/map/BoundTree.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "d3d8/D3D8.h"
#include "system/scene/Scene.h"
#include "system/scene/map/GameMap.h"
#include "system/tests/sceneobj/test_scene_obj.h"
#include "testing/d3d8/pixel_device.h"

namespace
{
using systest::SceneRunModeScope;
using systest::TestSceneObj;

// A blank map of n x n blocks over pools of its own, with objects made by the test.
class BoundTree : public testing::Test
{
protected:
    BoundTree() { InitGlb_BoundTreePool(&nodes, &leaves); }
    ~BoundTree() override
    {
        map.Release();
        InitGlb_BoundTreePool(nullptr, nullptr);
    }
    void Build(DWORD blocks) { ASSERT_EQ(map.BuildBlank(blocks, nullptr), S_OK); }
    TestSceneObj& Obj(float x, float z)
    {
        objs.push_back(std::make_unique<TestSceneObj>());
        objs.back()->SetPos(x, 0.0f, z, 0);
        objs.back()->treeMap = &map;
        return *objs.back();
    }
    CBoundTreeNode* Root() { return map.GetBoundTree(); }
    // Every idle-or-in-use node and leaf is idle again.
    void ExpectPoolsIdle()
    {
        EXPECT_EQ(nodes.GetLength() + 1, static_cast<DWORD>(nodes.GetObjectCount()));  // the root is in use
        EXPECT_EQ(leaves.GetLength(), static_cast<DWORD>(leaves.GetObjectCount()));
    }
    // The unit counts of a subtree agree with its leaves; the number of leaves.
    DWORD CheckCounts(const CQuadtree* q)
    {
        if (q->IsLeaf()) return 1;
        DWORD sum = 0;
        for (int i = 0; i < 4; ++i)
            if (const CQuadtree* child = q->GetChild(i))
            {
                EXPECT_EQ(child->GetParent(), q);
                EXPECT_EQ(child->GetCornerInParent(), i);
                sum += CheckCounts(child);
            }
        EXPECT_EQ(static_cast<const CBoundTreeNode*>(q)->GetNumUnits(), sum);
        return sum;
    }

    SceneRunModeScope mode{CODE_WORKMODE_SERVER};
    CBoundTreeNodePool nodes;
    CBoundTreeLeafPool leaves;
    CMBChainPool chains;
    CGameMap map{SMapPoolPointer{&chains, &nodes, &leaves}};
    std::vector<std::unique_ptr<TestSceneObj>> objs;
};

TEST_F(BoundTree, TheFirstObjectTakesTheQuadrantOfItsPosition)
{
    Build(1);  // 4 x 4 units, centre (2, 2)
    struct Case
    {
        float x, z;
        int corner;
    };
    for (const Case& c : {Case{1.0f, 1.0f, 0}, Case{3.0f, 1.0f, 1}, Case{3.0f, 3.0f, 2}, Case{1.0f, 3.0f, 3},
                          Case{2.0f, 2.0f, 0}, Case{2.0f, 2.5f, 3}, Case{2.5f, 2.0f, 1}})
    {
        TestSceneObj& obj = Obj(c.x, c.z);
        CBoundTreeLeaf* leaf = Root()->AttachUnit(&obj, &map);
        ASSERT_NE(leaf, nullptr);
        EXPECT_EQ(obj.btLeaf, leaf);
        EXPECT_EQ(leaf->GetParent(), Root());
        EXPECT_EQ(leaf->GetCornerInParent(), c.corner) << c.x << "," << c.z;
        EXPECT_EQ(leaf->GetUnit(), &obj);
        EXPECT_EQ(Root()->GetNumUnits(), 1u);
        obj.DetachFromBoundTree();
        EXPECT_EQ(obj.btLeaf, nullptr);
        EXPECT_EQ(Root()->GetChild(c.corner), nullptr);
    }
    ExpectPoolsIdle();
}

TEST_F(BoundTree, AnOccupiedLeafSplitsAndAFullSmallestCellNudgesTheNewcomer)
{
    Build(1);
    TestSceneObj& a = Obj(0.5f, 0.5f);
    TestSceneObj& b = Obj(1.5f, 0.5f);
    ASSERT_NE(Root()->AttachUnit(&a, &map), nullptr);
    ASSERT_NE(Root()->AttachUnit(&b, &map), nullptr);
    // The 2.0-wide leaf became a node; a and b sit in its lower quadrants.
    const CQuadtree* node = Root()->GetChild(0);
    ASSERT_FALSE(node->IsLeaf());
    EXPECT_EQ(a.btLeaf->GetParent(), node);
    EXPECT_EQ(a.btLeaf->GetCornerInParent(), 0);
    EXPECT_EQ(b.btLeaf->GetCornerInParent(), 1);
    EXPECT_EQ(Root()->GetNumUnits(), 2u);

    // Two objects in one smallest cell: the second moves past the centre of a free quadrant.
    TestSceneObj& c = Obj(3.01f, 3.01f);
    TestSceneObj& d = Obj(3.02f, 3.02f);
    ASSERT_NE(Root()->AttachUnit(&c, &map), nullptr);
    CBoundTreeLeaf* leaf = Root()->AttachUnit(&d, &map);
    ASSERT_NE(leaf, nullptr);
    EXPECT_LE(c.btLeaf->GetRect().GetWidth(), MIN_BOUNDTREE_SIZE_EX);
    EXPECT_EQ(leaf->GetParent(), c.btLeaf->GetParent());
    EXPECT_NE(leaf, c.btLeaf);
    const VANTORRECT2& r = leaf->GetRect();
    EXPECT_FLOAT_EQ(d.GetPos()->x, (r.left + r.right) * 0.5f + 0.0001f);
    EXPECT_FLOAT_EQ(d.GetPos()->z, (r.top + r.bottom) * 0.5f + 0.0001f);
    EXPECT_EQ(CheckCounts(Root()), 4u);
}

TEST_F(BoundTree, AFullSmallestNodeSendsTheObjectToABrotherCell)
{
    Build(1);
    // Six objects at one point: four fill the smallest node, the rest go to its brothers.
    for (int i = 0; i < 6; ++i)
    {
        TestSceneObj& o = Obj(1.0f, 1.0f);
        CBoundTreeLeaf* leaf = Root()->AttachUnit(&o, &map);
        ASSERT_NE(leaf, nullptr) << i;
        EXPECT_TRUE(leaf->GetRect().IsInside(o.GetPos()->x, o.GetPos()->z))
            << i << ": " << o.GetPos()->x << "," << o.GetPos()->z << " in " << leaf->GetRect().left << ","
            << leaf->GetRect().bottom << " w " << leaf->GetRect().GetWidth();
    }
    EXPECT_EQ(CheckCounts(Root()), 6u);
    // The fifth left the full node: it was moved out of the smallest node holding the first four.
    const CQuadtree* full = objs[0]->btLeaf->GetParent();
    EXPECT_EQ(static_cast<const CBoundTreeNode*>(full)->GetNumUnits(), 4u);
    EXPECT_NE(objs[4]->btLeaf->GetParent(), full);
    EXPECT_FALSE(full->GetRect().IsInside(objs[4]->GetPos()->x, objs[4]->GetPos()->z));
    for (auto& o : objs) o->DetachFromBoundTree();
    EXPECT_EQ(Root()->GetNumUnits(), 0u);
    ExpectPoolsIdle();
}

TEST_F(BoundTree, RadiiAndFullness)
{
    Build(1);
    CBoundTreeNode node;
    node.CleanUp();
    node.SetRect(VANTORRECT2(0.0f, 4.0f, 4.0f, 0.0f));
    node.CalcVirtualRadius();
    EXPECT_NEAR(node.GetVirtualR(), 2.828427f, 1e-5f);
    node.m_vCorner[2].y = 1.5f;
    node.m_vCenter.y = -0.5f;
    node.CalcVirtualRadius();
    EXPECT_NEAR(node.GetVirtualR(), 2.828427f + 2.0f, 1e-5f);

    node.SetRect(VANTORRECT2(0.0f, 1.0f, 1.0f, 0.0f));
    struct Case
    {
        DWORD units;
        int full;
    };
    CBoundTreeNode counted;
    counted.SetRect(VANTORRECT2(0.0f, 1.0f, 1.0f, 0.0f));
    CBoundTreeLeaf leaf;
    for (const Case& c : {Case{255, 0}, Case{256, 1}})
    {
        while (counted.GetNumUnits() < c.units)
        {
            TestSceneObj& o = Obj(0.5f, 0.5f);
            counted.OnUnitCounted(&leaf, &o);
        }
        EXPECT_EQ(counted.IsFullUnits(), c.full) << c.units;
    }
    // The root's sphere covers the map; altitudes are read inside its edges.
    EXPECT_NEAR(Root()->m_Sphere.fRadius, (4.0f + 4.0f) * 1.4142135f * 0.25f, 1e-5f);
    EXPECT_EQ(Root()->m_vCenter.x, 2.0f);
    // Children's heights on the map's edge are the ground's, not the outside value 100.
    TestSceneObj& edge = Obj(0.5f, 0.5f);
    CBoundTreeLeaf* edgeLeaf = Root()->AttachUnit(&edge, &map);
    ASSERT_NE(edgeLeaf, nullptr);
    EXPECT_EQ(edgeLeaf->m_vCorner[3].y, 0.0f);  // (left, cz)
    EXPECT_EQ(edgeLeaf->m_vCorner[1].y, 0.0f);  // (cx, bottom)
    EXPECT_NEAR(edgeLeaf->GetVirtualR(), 2.0f * 0.70710677f, 1e-5f);
    edge.DetachFromBoundTree();
}

TEST_F(BoundTree, MovingObjectsStayInTheirLeafOrAreInsertedAgain)
{
    Build(2);
    TestSceneObj& a = Obj(1.0f, 1.0f);
    TestSceneObj& b = Obj(6.0f, 6.0f);
    ASSERT_NE(Root()->AttachUnit(&a, &map), nullptr);
    ASSERT_NE(Root()->AttachUnit(&b, &map), nullptr);
    CBoundTreeLeaf* leaf = a.btLeaf;
    a.SetPos(1.5f, 0.0f, 1.5f, 0);
    leaf->MoveUnit(&a);
    EXPECT_EQ(a.btLeaf, leaf);
    a.SetPos(7.0f, 0.0f, 1.0f, 0);
    leaf->MoveUnit(&a);
    ASSERT_NE(a.btLeaf, nullptr);
    EXPECT_TRUE(a.btLeaf->GetRect().IsInside(7.0f, 1.0f));
    a.SetPos(20.0f, 0.0f, 1.0f, 0);  // off the map: out of the tree
    a.btLeaf->MoveUnit(&a);
    EXPECT_EQ(a.btLeaf, nullptr);
    EXPECT_EQ(CheckCounts(Root()), 1u);
    // Not a number: not attached.
    TestSceneObj& bad = Obj(std::numeric_limits<float>::quiet_NaN(), 1.0f);
    EXPECT_EQ(Root()->AttachUnit(&bad, &map), nullptr);
}

TEST_F(BoundTree, AnyRunThatEmptiesTheTreeReturnsEveryNodeAndLeaf)
{
    Build(4);  // 16 x 16 units
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> coord(0.0f, 16.0f);
    std::uniform_int_distribution<int> pick(0, 63);
    for (int i = 0; i < 64; ++i) Obj(coord(rng), coord(rng));
    // Crowd a few into one spot.
    for (int i = 0; i < 8; ++i) objs[static_cast<size_t>(i)]->SetPos(5.0f, 0.0f, 5.0f, 0);
    DWORD attached = 0;
    for (int step = 0; step < 2000; ++step)
    {
        TestSceneObj& o = *objs[static_cast<size_t>(pick(rng))];
        if (!o.btLeaf)
        {
            if (Root()->AttachUnit(&o, &map)) ++attached;
        }
        else if (step % 3 == 0)
        {
            o.SetPos(coord(rng), 0.0f, coord(rng), 0);
            o.btLeaf->MoveUnit(&o);
            if (!o.btLeaf) --attached;
        }
        else
        {
            o.DetachFromBoundTree();
            --attached;
        }
        if (step % 100 == 0)
        {
            EXPECT_EQ(CheckCounts(Root()), attached);
        }
    }
    for (auto& o : objs) o->DetachFromBoundTree();
    EXPECT_EQ(Root()->GetNumUnits(), 0u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Root()->GetChild(i), nullptr);
    ExpectPoolsIdle();
}

TEST_F(BoundTree, DebugDrawingWritesEachLeafsSquareInRed)
{
    Build(1);
    TestSceneObj& a = Obj(1.0f, 1.0f);
    ASSERT_NE(Root()->AttachUnit(&a, &map), nullptr);
    kvtest::PixelDevice dev(4, 4);
    IDirect3DVertexBuffer8* vb = nullptr;
    ASSERT_EQ(dev->CreateVertexBuffer(4 * sizeof(D3DXVECTOR3), 0, D3DFVF_XYZ, D3DPOOL_MANAGED, &vb), S_OK);
    EXPECT_EQ(Root()->Render(dev.Device(), vb), S_OK);
    DWORD factor = 0;
    dev->GetRenderState(D3DRS_TEXTUREFACTOR, &factor);
    EXPECT_EQ(factor, 0xFFFF0000u);
    BYTE* data = nullptr;
    ASSERT_EQ(vb->Lock(0, 0, &data, 0), S_OK);
    D3DXVECTOR3 points[4];
    std::memcpy(points, data, sizeof(points));
    vb->Unlock();
    // The lower-left leaf (0, 2, 2, 0): A, D, C, B each 0.2 inside.
    const float expected[4][2] = {{0.2f, 0.2f}, {0.2f, 1.8f}, {1.8f, 1.8f}, {1.8f, 0.2f}};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_FLOAT_EQ(points[i].x, expected[i][0]) << i;
        EXPECT_FLOAT_EQ(points[i].z, expected[i][1]) << i;
    }
    EXPECT_EQ(Root()->Render(dev.Device(), nullptr), E_FAIL);
    vb->Release();
}

// An object that keeps its leaf and otherwise uses the scene object's own tree operations.
class KeepsLeaf : public CSceneObj
{
public:
    void* GetBTLeaf() const override { return leaf; }
    void SetBTLeaf(void* l) override { leaf = l; }
    void* leaf = nullptr;
};

TEST_F(BoundTree, SceneObjectsJoinTheirMapsTreeOnlyWhenTheyKeepTheLeaf)
{
    Build(1);
    CScene scene;
    scene.SetIdentity(3, &map);
    KeepsLeaf keeps;
    CSceneObj plain;
    EXPECT_EQ(keeps.AttachToBoundTree(), E_FAIL);  // no scene, no map
    for (CSceneObj* obj : {static_cast<CSceneObj*>(&keeps), &plain})
    {
        obj->SetScene(&scene);
        obj->SetPos(1.0f, 0.0f, 1.0f, 0);
    }
    EXPECT_EQ(keeps.AttachToBoundTree(), S_OK);
    ASSERT_NE(keeps.leaf, nullptr);
    EXPECT_EQ(plain.AttachToBoundTree(), 1);
    EXPECT_EQ(Root()->GetNumUnits(), 1u);
    keeps.DetachFromBoundTree();
    EXPECT_EQ(keeps.leaf, nullptr);
    plain.DetachFromBoundTree();
    EXPECT_EQ(Root()->GetNumUnits(), 0u);
    ExpectPoolsIdle();
    for (CSceneObj* obj : {static_cast<CSceneObj*>(&keeps), &plain}) obj->SetScene(nullptr);
}
}  // namespace
