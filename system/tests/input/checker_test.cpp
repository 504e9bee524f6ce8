#include "system/input/Checker.h"

#include <gtest/gtest.h>

#include <memory>

#include "../sceneobj/test_scene_obj.h"
#include "base/time/GameClock.h"
#include "system/actor/GraphicEffectPlayer.h"
#include "system/tests/input/test_checker.h"
#include "win32/clock.h"

namespace
{
using systest::TestChecker;
using systest::TestSceneObj;

// A unit whose selectability, attackability and life the test sets.
class CheckedUnit : public TestSceneObj
{
public:
    explicit CheckedUnit(int16_t type = 1100) : TestSceneObj(type)
    {
        EXPECT_NE(g_CRTable.AddCmdReceiver_TypeClient_GenID(this), 0xFFFFFFFFu);
    }
    int IsCanBeSelected() const override { return selectable; }
    int IsCanBeAttacked() const override { return attackable; }
    void Kill() { SetFlagBit(0, 2, 1); }
    int selectable = 1;
    int attackable = 1;
};

struct CheckerClock
{
    CheckerClock()
    {
        plat::FreezeClock();
        CGameClock::RestartTimeBaseForTest();  // times from 0 whatever ran before
        clock.StartAppClock(1);
        clock.Run();
    }
    ~CheckerClock() { plat::ResetClock(); }
    CheckerClock(const CheckerClock&) = delete;
    CheckerClock& operator=(const CheckerClock&) = delete;
    void Step(uint64_t ms)
    {
        plat::AdvanceClock(ms);
        clock.Run();
    }
    CGameClock clock;
};

TEST(Checker, TheFirstCheckerIsRegisteredUntilItIsDestroyed)
{
    systest::SceneRunModeScope mode(CODE_WORKMODE_CLIENT);
    auto first = std::make_unique<TestChecker>();
    TestChecker second;
    EXPECT_EQ(CChecker::GetChecker(), first.get());
    EXPECT_EQ(first->GetCurrentPlayer(), nullptr);
    {
        TestSceneObj player(1153);
        ASSERT_NE(g_CRTable.AddCmdReceiver_TypeClient_GenID(&player), 0xFFFFFFFFu);
        first->SetCurrentPlayerCRID(player.GetCRID());
        EXPECT_EQ(first->GetCurrentPlayer(), &player);
        EXPECT_EQ(GetCheckerCurrentPlayer(), &player);
        CRTable_Unregister(&player);
        EXPECT_EQ(first->GetCurrentPlayer(), nullptr);  // the CRID names no object now
    }
    first.reset();
    EXPECT_EQ(CChecker::GetChecker(), nullptr);  // never left pointing at a destroyed checker
    EXPECT_EQ(GetCheckerCurrentPlayer(), nullptr);
}

TEST(Checker, HoverLastsATenthOfASecondAfterItWasLastSet)
{
    systest::SceneRunModeScope mode(CODE_WORKMODE_CLIENT);
    CheckerClock time;
    TestChecker checker;
    CheckedUnit a, b, chosen;
    checker.SetBeActiveUnitCRID(a.GetCRID());
    EXPECT_EQ(a.IsHighLight(), 1);
    time.Step(60);
    checker.SetBeActiveUnitCRID(CChecker::kNone);  // never clears
    checker.FrameMove();
    EXPECT_EQ(checker.GetBeActiveUnitCRID(), a.GetCRID());
    time.Step(50);
    checker.FrameMove();
    EXPECT_EQ(checker.GetBeActiveUnitCRID(), CChecker::kNone);
    EXPECT_EQ(a.IsHighLight(), 0);

    // Hovering the selected unit and moving away leaves the selection highlighted.
    checker.SetBeSelectUnitCRID(chosen.GetCRID());
    checker.SetBeActiveUnitCRID(chosen.GetCRID());
    checker.SetBeActiveUnitCRID(b.GetCRID());
    EXPECT_EQ(chosen.IsHighLight(), 1);
    EXPECT_EQ(b.IsHighLight(), 1);
    // Moving the selection away from the hovered unit clears its highlight although it
    // stays hovered.
    checker.SetBeSelectUnitCRID(b.GetCRID());
    checker.SetBeSelectUnitCRID(a.GetCRID());
    EXPECT_EQ(checker.GetBeActiveUnitCRID(), b.GetCRID());
    EXPECT_EQ(b.IsHighLight(), 0);

    // The interface override is stored in place of every new id.
    checker.SetUIBeActiveUnitCRID(chosen.GetCRID());
    checker.SetBeActiveUnitCRID(a.GetCRID());
    EXPECT_EQ(checker.GetBeActiveUnitCRID(), chosen.GetCRID());
}

TEST(Checker, SelectionAndItsChecks)
{
    systest::SceneRunModeScope mode(CODE_WORKMODE_CLIENT);
    TestChecker checker;
    CheckedUnit a, shy, dead;
    shy.selectable = 0;
    dead.Kill();
    checker.SetBeSelectUnitCRID(a.GetCRID());
    EXPECT_EQ(checker.attackNotices, 1);
    checker.SetBeSelectUnitCRID(a.GetCRID());  // the same: nothing
    EXPECT_EQ(checker.attackNotices, 1);
    checker.SetBeSelectUnitCRID(shy.GetCRID());
    EXPECT_EQ(checker.attackNotices, 2);  // told before the refusal
    EXPECT_EQ(checker.GetBeSelectUnitCRID(), a.GetCRID());
    EXPECT_EQ(a.IsHighLight(), 1);
    checker.SetBeSelectUnitCRID(0x00ABCDEFu);  // names no object: accepted
    EXPECT_EQ(checker.GetBeSelectUnitCRID(), 0x00ABCDEFu);
    EXPECT_EQ(a.IsHighLight(), 0);

    EXPECT_EQ(checker.SelectUnit(CChecker::kNone), E_FAIL);
    EXPECT_EQ(checker.SelectUnit(0x00ABCDEFu), E_FAIL);
    EXPECT_EQ(checker.SelectUnit(dead.GetCRID()), E_FAIL);
    EXPECT_EQ(checker.SelectUnit(a.GetCRID()), S_OK);
    EXPECT_EQ(checker.GetBeSelectUnitCRID(), a.GetCRID());
    EXPECT_EQ(checker.LostUnit(dead.GetCRID()), E_FAIL);
    a.attackable = 0;
    EXPECT_EQ(checker.LostUnit(a.GetCRID()), E_FAIL);
    a.attackable = 1;
    EXPECT_EQ(checker.LostUnit(a.GetCRID()), S_OK);
    EXPECT_EQ(checker.GetBeLostUnitCRID(), CChecker::kNone);  // stores nothing
}

TEST(Checker, MarkerEffectsByKindAndRelation)
{
    systest::SceneRunModeScope mode(CODE_WORKMODE_CLIENT);
    TestChecker checker;
    CheckedUnit item(2012), unit(1100), grid(500);
    EXPECT_EQ(checker.SetActiveObjEffect(11, 12, CChecker::kNone, 14), S_OK);
    EXPECT_EQ(checker.GetActiveObjEffectID(3), 14u);
    CGraphicEffectPlayer* player = nullptr;
    EXPECT_EQ(checker.BuildActiveObjEffect(CChecker::kNone, &player), E_FAIL);
    EXPECT_EQ(checker.BuildActiveObjEffect(unit.GetCRID(), nullptr), E_FAIL);
    EXPECT_EQ(checker.BuildActiveObjEffect(0x00ABCDEFu, &player), E_FAIL);
    EXPECT_EQ(checker.BuildActiveObjEffect(grid.GetCRID(), &player), E_FAIL);
    // An item on the ground is highlighted instead.
    EXPECT_EQ(checker.BuildActiveObjEffect(item.GetCRID(), &player), S_OK);
    EXPECT_EQ(player, nullptr);
    EXPECT_EQ(item.IsHighLight(), 1);
    // Hostile (2) takes the third id, which is none here; an unknown relation fails too.
    checker.relation = 2;
    EXPECT_EQ(checker.BuildActiveObjEffect(unit.GetCRID(), &player), E_FAIL);
    checker.relation = 3;
    EXPECT_EQ(checker.BuildActiveObjEffect(unit.GetCRID(), &player), E_FAIL);
    EXPECT_EQ(player, nullptr);
}

TEST(Checker, ReleaseResetsExactlyItsMembers)
{
    systest::SceneRunModeScope mode(CODE_WORKMODE_CLIENT);
    TestChecker checker;
    CheckedUnit a;
    checker.SetCurrentPlayerCRID(a.GetCRID());
    checker.SetBeActiveUnitCRID(a.GetCRID());
    checker.SetBeSelectUnitCRID(a.GetCRID());
    checker.SetUIBeSelectUnitCRID(7);
    checker.SetActiveObjEffect(1, 2, 3, 4);
    checker.SetMousePos(30, 40);
    checker.GetCmdSlot(0).cmd.m_dwCmdID = 112;
    checker.GetCmdSlot(1).cmd.m_dwCmdID = 34;
    checker.Release();
    EXPECT_EQ(checker.GetCurrentPlayerCRID(), CChecker::kNone);
    EXPECT_EQ(checker.GetBeActiveUnitCRID(), CChecker::kNone);
    EXPECT_EQ(checker.GetBeSelectUnitCRID(), CChecker::kNone);
    EXPECT_EQ(checker.GetUIBeSelectUnitCRID(), 7u);  // the overrides stay
    EXPECT_EQ(checker.GetActiveObjEffectID(2), 3u);
    EXPECT_EQ(checker.GetCmdSlot(0).cmd.m_dwCmdID, 0u);
    EXPECT_EQ(checker.GetCmdSlot(0).cmd.m_dwExecutorCRID, CChecker::kNone);
    EXPECT_EQ(checker.GetCmdSlot(1).cmd.m_dwCmdID, 34u);
    EXPECT_EQ(checker.Build(), S_OK);
}
}  // namespace
