#include "client/modules/ChangeRoomLoading.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "client/modules/NUILoadingDlg.h"
#include "client/tests/support/room_states.h"
#include "netclient/NewNetClient.h"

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

namespace
{
struct SRoomBox
{
    ctrlMessageBoxEvent* event;
    int style;
};
std::vector<SRoomBox>& RoomBoxes()
{
    static std::vector<SRoomBox> boxes;
    return boxes;
}
void RecordRoomBox(ctrlMessageBoxEvent* event, const char16_t*, int style, CMessageBase* onOK)
{
    delete onOK;
    RoomBoxes().push_back({event, style});
}
}  // namespace

// In the game the screen waits for the world no longer than 180 s from its start (or its own
// time-out when that is longer): then it goes without reporting a loaded scene, and a box says
// the server did not answer, whose OK quits.
TEST(ChangeRoomLoading, InTheGameGivesUpOnTheWorldAtItsBound)
{
    clienttest::RoomStates states;
    CNUILoadingDlg dlg;
    CChangeRoomLoading loading;
    loading.SetClock(&clienttest::RoomClock);
    RoomBoxes().clear();
    SetNetMessageBoxSink(&RecordRoomBox);
    states.Enter(MODULE_GAME);
    const struct
    {
        float start, timeout, bound;
    } cases[] = {{10.0f, 3.0f, 190.0f}, {10.0f, 180.0f, 190.0f}, {10.0f, 500.0f, 510.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.timeout);
        RoomBoxes().clear();
        RoomNow() = c.start;
        loading.Start(c.timeout);
        EXPECT_FLOAT_EQ(loading.GetWorldWaitEnd(), c.bound);
        loading.Stop(0);  // stopping changes no bound
        RoomNow() = c.bound - 0.1f;
        loading.FrameMove();
        EXPECT_EQ(1, loading.IsActive());
        EXPECT_TRUE(RoomBoxes().empty());
        RoomNow() = c.bound;
        loading.FrameMove();
        EXPECT_EQ(0, loading.IsActive());
        EXPECT_EQ(0, dlg.IsShown());
        EXPECT_EQ(0, dlg.GetLoadFinishedCount());
        ASSERT_EQ(RoomBoxes().size(), 1u);
        EXPECT_EQ(RoomBoxes()[0].event, &CNewNetClient::s_EventExit);
        EXPECT_EQ(RoomBoxes()[0].style, 1);
    }
    SetNetMessageBoxSink(nullptr);
    RoomBoxes()[0].event->OnMessageBoxOK(nullptr);
    EXPECT_EQ(states.GetAppNewState(), MODULE_QUIT);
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
