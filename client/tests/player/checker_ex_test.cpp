#include "client/player/CheckerEx.h"

#include <gtest/gtest.h>

#include "client/modules/ChangeRoomLoading.h"
#include "client/tests/support/room_states.h"

TEST(CheckerExRoomChange, StartEndAndTheChangingTest)
{
    clienttest::RoomStates states;
    CChangeRoomLoading* saved = CChangeRoomLoading::GetChangeRoomLoading();
    ASSERT_NE(nullptr, saved);  // the program's one controller
    saved->Stop(1);             // none left running by another suite
    saved->SetClock(&clienttest::RoomClock);
    clienttest::RoomNow() = 100.0f;
    CCheckerEx checker;

    states.Enter(MODULE_GAME);
    EXPECT_EQ(0, checker.IsChangingRoom());
    EXPECT_EQ(E_FAIL, checker.OnEndChangeRoom());  // nothing runs
    EXPECT_EQ(0, checker.OnStartChangeRoom());
    EXPECT_EQ(1, checker.IsChangingRoom());
    EXPECT_FLOAT_EQ(280.0f, saved->GetEndTime());
    EXPECT_EQ(1, checker.OnStartChangeRoom());  // already changing
    EXPECT_EQ(0, checker.OnEndChangeRoom());
    EXPECT_EQ(1, saved->IsStopping());
    saved->Stop(1);
    EXPECT_EQ(0, checker.IsChangingRoom());

    // In the loading state the room is changing, and its end moves on to the game.
    states.Enter(MODULE_LOADING);
    EXPECT_EQ(1, checker.IsChangingRoom());
    EXPECT_EQ(1, checker.OnStartChangeRoom());
    EXPECT_EQ(0, checker.OnEndChangeRoom());
    EXPECT_EQ(MODULE_GAME, states.GetAppNewState());
    saved->SetClock(nullptr);
}
