#include "client/modules/ChangeRoomLoading.h"

#include <gtest/gtest.h>

#include "client/modules/NUILoadingDlg.h"
#include "client/tests/support/room_states.h"

using clienttest::RoomNow;

TEST(ChangeRoomLoading, StartsOnceAndStopsAfterItsGraceTime)
{
    CNUILoadingDlg dlg;
    CChangeRoomLoading loading;
    loading.SetClock(&clienttest::RoomClock);
    RoomNow() = 10.0f;
    loading.Start(180.0f);
    EXPECT_EQ(1, loading.IsActive());
    EXPECT_FLOAT_EQ(190.0f, loading.GetEndTime());
    EXPECT_EQ(1, dlg.IsShown());

    RoomNow() = 15.0f;
    loading.Start(5.0f);  // running: nothing changes
    EXPECT_FLOAT_EQ(180.0f, loading.GetTimeout());
    EXPECT_FLOAT_EQ(190.0f, loading.GetEndTime());

    RoomNow() = 20.0f;
    loading.Stop(0);
    EXPECT_EQ(1, loading.IsStopping());
    EXPECT_FLOAT_EQ(22.0f, loading.GetEndTime());
    RoomNow() = 21.0f;
    loading.Stop(0);  // the end moves only once
    EXPECT_FLOAT_EQ(22.0f, loading.GetEndTime());

    RoomNow() = 21.9f;
    loading.FrameMove();
    EXPECT_EQ(1, loading.IsActive());
    RoomNow() = 22.0f;
    loading.FrameMove();
    EXPECT_EQ(0, loading.IsActive());
    EXPECT_EQ(0, loading.IsStopping());
    EXPECT_EQ(0, dlg.IsShown());
    EXPECT_EQ(1, dlg.GetLoadFinishedCount());

    loading.Stop(1);  // idle: nothing
    EXPECT_EQ(1, dlg.GetLoadFinishedCount());
}

TEST(ChangeRoomLoading, InTheGameWaitsForTheWorldBeyondItsEnd)
{
    clienttest::RoomStates states;
    ASSERT_EQ(&states, CModuleMng::GetModuleMng());
    CChangeRoomLoading loading;
    loading.SetClock(&clienttest::RoomClock);
    RoomNow() = 0.0f;
    loading.Start(1.0f);
    states.Enter(MODULE_GAME);
    RoomNow() = 5.0f;
    loading.FrameMove();  // no checker, player or scene yet
    EXPECT_EQ(1, loading.IsActive());

    states.Enter(MODULE_LOADING);
    loading.FrameMove();
    EXPECT_EQ(0, loading.IsActive());
}
