#include "client/modules/ChangeRoomLoading.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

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

// The program's controller is the one callers reach however many others come and go: a later
// one never takes its place, and the end of another never clears it.
TEST(ChangeRoomLoading, TheProgramsControllerStaysTheOneReached)
{
    struct SCase
    {
        const char* name;
        int made;
        std::vector<int> endOrder;  // indexes of the others, in the order they end
    };
    const SCase cases[] = {
        {"one other", 1, {0}},
        {"others ended as made", 3, {0, 1, 2}},
        {"the latest ended first", 3, {2, 1, 0}},
        {"the middle ended first", 3, {1, 0, 2}},
    };
    for (const SCase& c : cases)
    {
        std::vector<std::unique_ptr<CChangeRoomLoading>> others;
        for (int i = 0; i < c.made; ++i)
        {
            others.push_back(std::make_unique<CChangeRoomLoading>());
            EXPECT_EQ(CChangeRoomLoading::GetChangeRoomLoading(), &g_ChangeRoomLoading) << c.name << " made " << i;
        }
        for (const int i : c.endOrder)
        {
            others[i].reset();
            EXPECT_EQ(CChangeRoomLoading::GetChangeRoomLoading(), &g_ChangeRoomLoading) << c.name << " ended " << i;
        }
    }
}
