#include "vantor/BillboardMng.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
SBillboard Board(float x, float y, float z, int kind = BBK_FACE_ME, float w = 2.0f, float h = 4.0f)
{
    SBillboard b;
    b.vPos = D3DXVECTOR3(x, y, z);
    b.fWidth = w;
    b.fHeight = h;
    b.nKind = kind;
    return b;
}

void ExpectNear(const D3DXVECTOR3& a, const D3DXVECTOR3& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST(BillboardMng, AddRefusesBadBillboardsAndHoldsTheCapacity)
{
    CBillboardMng m;
    EXPECT_EQ(m.Add(Board(0, 0, 0, BBK_FACE_ME, 0.0f)), E_INVALIDARG);
    EXPECT_EQ(m.Add(Board(0, 0, 0, BBK_FACE_ME, 1.0f, NAN)), E_INVALIDARG);
    EXPECT_EQ(m.Add(Board(0, 0, 0, 7)), E_INVALIDARG);
    m.SetCapacity(2);
    EXPECT_EQ(m.Add(Board(0, 0, 0)), S_OK);
    EXPECT_EQ(m.Add(Board(1, 0, 0)), S_OK);
    EXPECT_EQ(m.Add(Board(2, 0, 0)), E_OUTOFMEMORY);
    EXPECT_EQ(m.GetNum(), 2u);
    EXPECT_EQ(m.Get(2), nullptr);
    m.Clear();
    EXPECT_EQ(m.GetNum(), 0u);
}

TEST(BillboardMng, SortsFarToNearKeepingTies)
{
    CBillboardMng m;
    for (float z : {5.0f, 20.0f, -5.0f, 10.0f}) ASSERT_EQ(m.Add(Board(0, 0, z)), S_OK);
    m.SortBackToFront(D3DXVECTOR3(0, 0, 0));
    // 20, 10, then 5 and -5 (equally far) in the order added.
    const float want[] = {20.0f, 10.0f, 5.0f, -5.0f};
    for (DWORD i = 0; i < 4; ++i) EXPECT_EQ(m.Get(i)->vPos.z, want[i]) << i;
}

TEST(BillboardMng, CornersFaceTheEye)
{
    CBillboardMng m;
    ASSERT_EQ(m.Add(Board(0, 1, 10)), S_OK);
    ASSERT_EQ(m.Add(Board(0, 1, 10, BBK_VERTICAL)), S_OK);
    D3DXVECTOR3 c[4];
    // Eye due south, level: both kinds span x to the eye's right and y upward.
    for (DWORD i : {0u, 1u})
    {
        ASSERT_EQ(m.GetCorners(i, D3DXVECTOR3(0, 1, 0), c), 1);
        ExpectNear(c[0], D3DXVECTOR3(-1, -1, 10));
        ExpectNear(c[1], D3DXVECTOR3(-1, 3, 10));
        ExpectNear(c[2], D3DXVECTOR3(1, 3, 10));
        ExpectNear(c[3], D3DXVECTOR3(1, -1, 10));
    }
    // Eye high above and to the south: the face-me quad tilts toward it, the upright one
    // stays vertical.
    ASSERT_EQ(m.GetCorners(0, D3DXVECTOR3(0, 11, 0), c), 1);
    EXPECT_GT(c[1].z, 10.0f);  // its top leans away from the eye
    ASSERT_EQ(m.GetCorners(1, D3DXVECTOR3(0, 11, 0), c), 1);
    ExpectNear(c[1], D3DXVECTOR3(-1, 3, 10));
    // Eye due east: the quad lies along z.
    ASSERT_EQ(m.GetCorners(1, D3DXVECTOR3(10, 1, 10), c), 1);
    EXPECT_NEAR(c[0].x, 0.0f, 1e-5f);
    EXPECT_NEAR(std::fabs(c[2].z - c[0].z), 2.0f, 1e-5f);
    // An eye on the centre still gives a quad; an index out of range gives none.
    ASSERT_EQ(m.GetCorners(0, D3DXVECTOR3(0, 1, 10), c), 1);
    ExpectNear(c[2], D3DXVECTOR3(1, 3, 10));
    EXPECT_EQ(m.GetCorners(2, D3DXVECTOR3(0, 0, 0), c), 0);
}
}  // namespace
