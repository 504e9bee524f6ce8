#include <gtest/gtest.h>

#include <vector>

#include "vantor/BBVertical.h"
#include "vantor/GfxFirePhysical.h"

namespace
{
class RecordingFire : public CGfxFirePhysical
{
public:
    int NotifyTileBurned(int row, int col, float& burnTime) override
    {
        lit.push_back(row * 100 + col);
        burnTime = givenBurnTime;
        return 1;
    }
    std::vector<int> lit;
    float givenBurnTime = -1.0f;
};

TEST(GfxFirePhysical, SpreadsToNeighboursOnceAndGoesOut)
{
    RecordingFire fire;
    SFirePhysicalInit init;
    init.nRows = 3;
    init.nCols = 3;
    init.fSpreadTime = 0.5f;
    init.fBurnTime = 1.0f;
    EXPECT_EQ(fire.Build(nullptr), E_INVALIDARG);
    SFirePhysicalInit bad = init;
    bad.nCols = 0;
    EXPECT_EQ(fire.Build(&bad), E_INVALIDARG);
    ASSERT_EQ(fire.Build(&init), S_OK);
    EXPECT_EQ(fire.Ignite(3, 0), 0);
    ASSERT_EQ(fire.Ignite(1, 1), 1);
    EXPECT_EQ(fire.Ignite(1, 1), 0);  // burns once
    fire.Logic(0.4f);
    EXPECT_EQ(fire.lit.size(), 1u);
    fire.Logic(0.1f);  // the spread time: the four neighbours
    EXPECT_EQ(fire.lit, (std::vector<int>{101, 1, 201, 100, 102}));
    EXPECT_EQ(fire.GetNumBurning(), 5);
    fire.Logic(0.5f);  // the centre has burnt its second
    EXPECT_EQ(fire.GetTileState(1, 1), CGfxFirePhysical::TILE_BURNT);
    fire.Logic(0.5f);  // the corners catch from the edges
    EXPECT_EQ(fire.lit.size(), 9u);
    for (int i = 0; i < 10; ++i) fire.Logic(0.5f);
    EXPECT_EQ(fire.GetNumBurning(), 0);
    EXPECT_EQ(fire.GetTileState(0, 0), CGfxFirePhysical::TILE_BURNT);

    // A burn time from the notification holds the tile longer.
    RecordingFire slow;
    slow.givenBurnTime = 4.0f;
    ASSERT_EQ(slow.Build(&init), S_OK);
    slow.Ignite(0, 0);
    slow.Logic(3.0f);
    EXPECT_EQ(slow.GetTileState(0, 0), CGfxFirePhysical::TILE_BURNING);
    slow.Logic(1.0f);
    EXPECT_EQ(slow.GetTileState(0, 0), CGfxFirePhysical::TILE_BURNT);
}

TEST(BBVertical, BuildsUprightBillboardsForTheManager)
{
    CBBVertical bb;
    CBillboardMng mng;
    EXPECT_EQ(bb.AddTo(mng), E_FAIL);
    SBBVerticalInit init;
    init.fWidth = 0.0f;
    EXPECT_EQ(bb.Build(&init), E_INVALIDARG);
    init.fWidth = 2.0f;
    init.fHeight = 3.0f;
    ASSERT_EQ(bb.Build(&init), S_OK);
    bb.MoveTo(D3DXVECTOR3(1.0f, 2.0f, 3.0f));
    ASSERT_EQ(bb.AddTo(mng), S_OK);
    ASSERT_EQ(mng.GetNum(), 1u);
    EXPECT_EQ(mng.Get(0)->nKind, BBK_VERTICAL);
    EXPECT_FLOAT_EQ(mng.Get(0)->vPos.z, 3.0f);
    EXPECT_FLOAT_EQ(mng.Get(0)->fHeight, 3.0f);
}
}  // namespace
