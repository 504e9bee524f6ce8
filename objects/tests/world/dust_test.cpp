#include "objects/world/Dust.h"

#include <gtest/gtest.h>

#include "../core/game_obj_test_env.h"
#include "testing/base/record_bytes.h"
#include "testing/bytes.h"

namespace
{
// A surface object whose bound box lies off its position.
class BoxedSurface : public CSurfaceObj
{
public:
    void UpdateBoundBox() override
    {
        m_BoundBox = SBoundBox(m_vPos + D3DXVECTOR3(0.0f, 0.0f, 0.0f), m_vPos + D3DXVECTOR3(1.0f, 2.0f, 3.0f));
    }
};

TEST(Dust, FollowsTheCentreOfItsObjectAndStaysWhenItIsGone)
{
    objtest::World world;
    BoxedSurface walker;
    g_CRTable.AddCmdReceiver_TypeClient_GenID(&walker);
    walker.SetPos(6.5f, 0.0f, 7.5f, 1);
    walker.UpdateBoundBox();
    const D3DXVECTOR3 centre = walker.GetBoundBox()->GetCenter();
    ASSERT_FLOAT_EQ(centre.z, 9.0f);

    CDust dust;
    g_CRTable.AddCmdReceiver_TypeClient_GenID(&dust);
    SDustInit init;
    init.m_vPos = D3DXVECTOR3(1.0f, 0.25f, 1.0f);
    init.m_dwFollowedCRID = walker.GetCRID();
    ASSERT_EQ(dust.Init(&init), S_OK);
    EXPECT_EQ(dust.GetFollowedCRID(), walker.GetCRID());
    dust.FrameMove();
    EXPECT_FLOAT_EQ(dust.GetPos()->x, centre.x);
    EXPECT_FLOAT_EQ(dust.GetPos()->z, centre.z);
    EXPECT_FLOAT_EQ(dust.GetPos()->y, 0.25f);

    // The record: the surface part, version 1 and the followed id.
    const auto surface = kvtest::Store(
        [&](CBXArchive& ar)
        {
            dust.CSurfaceObj::Serialize(ar);
            return 0;
        });
    const auto bytes = kvtest::Store(
        [&](CBXArchive& ar)
        {
            dust.Serialize(ar);
            return 0;
        });
    kvtest::Bytes want;
    want.raw(surface.data(), surface.size()).u32(1).u32(walker.GetCRID());
    EXPECT_EQ(kvtest::Hex(bytes), kvtest::Hex(want));

    g_CRTable.RemoveCmdReceiver(walker.GetCRID());
    world.StepDisplay(16);
    dust.SetFrameMoved(0);
    dust.FrameMove();
    EXPECT_FLOAT_EQ(dust.GetPos()->x, centre.x);
    EXPECT_FLOAT_EQ(dust.GetPos()->z, centre.z);

    CDust plain;
    plain.Init(nullptr);
    EXPECT_EQ(plain.GetFollowedCRID(), 0xFFFFFFFFu);
    g_CRTable.RemoveCmdReceiver(dust.GetCRID());
}
}  // namespace
