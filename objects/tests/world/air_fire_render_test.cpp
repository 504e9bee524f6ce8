#include <gtest/gtest.h>

#include "brelix/PointerArray.h"
#include "objects/world/AirFireRender.h"
#include "testing/rules/rand_seed.h"

namespace
{
class RefusingFire : public CAirFireRender
{
public:
    int AdjustPos(D3DXVECTOR3*) override { return 0; }
};

TEST(AirFireRender, OneFlameOnEachBurningTileAtItsPlace)
{
    CPointerArray list;
    list.Build(4, 1, 4, 0, 0);
    {
        CAirFireGround ground;
        SFireRenderInit init;
        init.Physical.nRows = 4;
        init.Physical.nCols = 5;
        init.pBBList = &list;
        init.fOrigin[0] = 100.0f;
        init.fOrigin[2] = 200.0f;
        init.fTileWidth = 2.0f;
        init.fTileDepth = 3.0f;
        init.fBBSize = 1.5f;
        ASSERT_EQ(ground.Build(&init), S_OK);
        EXPECT_EQ(ground.GetCentreCol(), 2);
        EXPECT_EQ(ground.GetCentreRow(), 2);

        // Draws of 0 and 32767 put the flame at the tile's low and high edges.
        kvtest::SeedNextRand(0);
        float out = 0.0f;
        ASSERT_EQ(ground.NotifyTileBurned(0, 4, out), 1);
        EXPECT_FLOAT_EQ(out, 5.0f);
        const CBBVertical* flame = ground.GetFlame(0, 4);
        ASSERT_NE(flame, nullptr);
        EXPECT_FLOAT_EQ(flame->GetPos().x, 100.0f + 2 * 2.0f - 1.0f);
        EXPECT_GE(flame->GetPos().z, 200.0f - 2 * 3.0f - 1.5f);
        EXPECT_LE(flame->GetPos().z, 200.0f - 2 * 3.0f + 1.5f);
        EXPECT_FLOAT_EQ(flame->GetBillboard().fWidth, 1.5f);
        EXPECT_EQ(list.GetNumber(), 1u);

        // A tile that burns twice keeps its one flame.
        out = 0.0f;
        EXPECT_EQ(ground.NotifyTileBurned(0, 4, out), 0);
        EXPECT_FLOAT_EQ(out, 0.0f);
        EXPECT_EQ(list.GetNumber(), 1u);

        // Through the simulation: the lit tile and its neighbours.
        ASSERT_EQ(ground.Ignite(2, 2), 1);
        ground.Logic(0.6f);
        EXPECT_EQ(list.GetNumber(), 6u);
        EXPECT_NE(ground.GetFlame(1, 2), nullptr);

        RefusingFire refusing;
        ASSERT_EQ(refusing.Build(&init), S_OK);
        EXPECT_EQ(refusing.NotifyTileBurned(1, 1, out), 0);
        EXPECT_EQ(refusing.GetFlame(1, 1), nullptr);
    }
    // The flames leave the list with their fire.
    EXPECT_EQ(list.GetNumber(), 0u);
    list.Release();
}
}  // namespace
