#include "objects/world/LoudSpeaker.h"

#include <gtest/gtest.h>

#include "../core/game_obj_test_env.h"
#include "testing/base/record_bytes.h"
#include "testing/bytes.h"

namespace
{
TEST(LoudSpeakerObj, UnitBoundBoxMarkerPlaceAndTheRecordAfterTheGhostPart)
{
    objtest::RunModeScope mode(CODE_WORKMODE_CLIENT);
    CLoudSpeaker speaker;
    EXPECT_EQ(speaker.GetObjType(), 2015);
    EXPECT_EQ(speaker.GetMarkerMesh(), nullptr);  // only the editor shows a marker
    SSurfaceObjInit init;
    init.m_vPos = D3DXVECTOR3(3.7f, 2.0f, 8.2f);
    init.m_nSurfaceKind = SURFACE_KIND_TEXT;  // not read: the ghost object's init runs
    ASSERT_EQ(speaker.Init(&init), S_OK);
    EXPECT_EQ(speaker.GetSurfaceKind(), 0);
    const D3DXVECTOR3 marker = speaker.GetMarkerPos();
    EXPECT_FLOAT_EQ(marker.x, 3.5f);
    EXPECT_FLOAT_EQ(marker.y, 2.0f);
    EXPECT_FLOAT_EQ(marker.z, 8.5f);
    const SBoundBox* box = speaker.GetBoundBox();
    EXPECT_NEAR(box->vMin.x, 3.2f, 1e-5f);
    EXPECT_NEAR(box->vMin.y, 2.0f, 1e-5f);
    EXPECT_NEAR(box->vMax.z, 8.7f, 1e-5f);
    EXPECT_NEAR(box->vMax.y, 3.0f, 1e-5f);

    const auto ghost = kvtest::Store(
        [&](CBXArchive& ar)
        {
            speaker.CGhostObj::Serialize(ar);
            return 0;
        });
    const auto bytes = kvtest::Store(
        [&](CBXArchive& ar)
        {
            speaker.Serialize(ar);
            return 0;
        });
    kvtest::Bytes want;
    want.raw(ghost.data(), ghost.size()).u32(1);
    EXPECT_EQ(kvtest::Hex(bytes), kvtest::Hex(want));
}
}  // namespace
