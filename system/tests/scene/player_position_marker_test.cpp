#include "system/scene/PlayerPositionMarker.h"

#include <gtest/gtest.h>

#include "base/time/GameClock.h"
#include "player_at_origin_fixture.h"
#include "system/env/RSMng.h"
#include "win32/clock.h"
#include "win32/keyboard.h"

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

TEST_F(PositionMarker, AHeldLeftButtonSkipsTheDrawAndKeepsTheMarker)
{
    CRSMng rs;
    CPlayerPositionMarker marker;
    const D3DXVECTOR3 at(3.0f, 1.0f, 4.0f);
    marker.SetMarkerPos(&at);
    plat::ClearKeyboardState();
    plat::SetKeyDown(0x01, true);
    EXPECT_EQ(marker.Render(nullptr), S_OK);
    EXPECT_NE(rs.GetState(), static_cast<ENUM_RS_STATE>(8));
    EXPECT_EQ(marker.IsMarkerVisible(), 1);
    // Released: the draw goes on to the effect (which refuses the missing device).
    plat::SetKeyDown(0x01, false);
    EXPECT_EQ(marker.Render(nullptr), E_FAIL);
    EXPECT_EQ(rs.GetState(), static_cast<ENUM_RS_STATE>(8));
    // Hidden: no draw at all.
    rs.SetState(static_cast<ENUM_RS_STATE>(0), 0);
    marker.EnableMarker(0);
    EXPECT_EQ(marker.Render(nullptr), S_OK);
    EXPECT_EQ(rs.GetState(), static_cast<ENUM_RS_STATE>(0));
}
}  // namespace
