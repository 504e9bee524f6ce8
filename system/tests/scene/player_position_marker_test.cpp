#include "system/scene/PlayerPositionMarker.h"

#include <gtest/gtest.h>

#include "base/time/GameClock.h"
#include "player_at_origin_fixture.h"
#include "win32/clock.h"

namespace
{
using PositionMarker = scenetest::PlayerAtOrigin;

TEST_F(PositionMarker, HidesAfterHalfASecondOfStandingStill)
{
    plat::TestClock time;
    CGameClock clock;
    clock.StartAppClock(1);
    CPlayerPositionMarker marker;
    EXPECT_EQ(marker.GetAltitude(1.0f, 1.0f, 1, 1), 100.0f);  // no scene in its slot
    const D3DXVECTOR3 at(3.0f, 1.0f, 4.0f);
    EXPECT_EQ(marker.SetMarkerPos(&at), 1);
    EXPECT_EQ(marker.GetMarkerMatrix()._41, 3.0f);
    marker.FrameMove();
    EXPECT_EQ(marker.IsMarkerVisible(), 1);
    // The player walks: the marker stays.
    time.Advance(400);
    clock.Run();
    player.SetPos(1.0f, 0.0f, 0.0f, 0);
    marker.FrameMove();
    time.Advance(400);
    clock.Run();
    marker.FrameMove();
    EXPECT_EQ(marker.IsMarkerVisible(), 1);
    // Standing still for more than half a second hides it.
    time.Advance(200);
    clock.Run();
    marker.FrameMove();
    EXPECT_EQ(marker.IsMarkerVisible(), 0);
    // Without a player it hides at once.
    marker.EnableMarker(1);
    checker.SetCurrentPlayerCRID(0xFFFFFFFFu);
    marker.FrameMove();
    EXPECT_EQ(marker.IsMarkerVisible(), 0);
    EXPECT_EQ(marker.Render(nullptr), S_OK);
}
}  // namespace
