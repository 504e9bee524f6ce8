#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "../core/game_obj_test_env.h"
#include "datakit/client/ClientKit.h"
#include "datakit/client/ClientKitWorld.h"
#include "objects/battle/Human.h"
#include "objects/battle/Soldier.h"
#include "objects/core/GameObjBuilder.h"
#include "objects/siege/SiegeBuildings.h"
#include "objects/siege/SiegeEngines.h"
#include "system/actor/ActorLib.h"
#include "system/command/GameCommand.h"
#include "system/scene/GridObjFormLib.h"
#include "testing/base/record_bytes.h"
#include "testing/bytes.h"

namespace
{
using objtest::World;

// Form 5: two ladder entries on row 0, two exports 3 high on row 2.
class LadderFormLib
{
public:
    LadderFormLib()
    {
        lib.New();
        SGridObjForm form;
        form.m_dwID = 5;
        form.AddTag(0, 0, 1, MUTAG_CF_LADDERENTRY, 7, -1, 0.0f, 0.0f, 1, 1, -1);
        form.AddTag(1, 0, 1, MUTAG_CF_LADDERENTRY, 7, -1, 0.0f, 0.0f, 1, 1, -1);
        form.AddTag(0, 2, 1, MUTAG_CF_LADDEREXPORT, 7, -1, 3.0f, 3.0f, 1, 1, -1);
        form.AddTag(1, 2, 1, MUTAG_CF_LADDEREXPORT, 7, -1, 3.0f, 3.0f, 1, 1, -1);
        lib.AddForm(&form);
    }
    CGridObjFormLib lib;
};

class TestLadderBuilding : public CBldLadder
{
public:
    TestLadderBuilding()
    {
        SGridObjInit init;
        init.m_byNumFormIDs = 1;
        init.m_dwFormIDs[0] = 5;
        SpecifyForms(&init);
    }
};

// A unit that keeps the commands it is sent.
class Leaver : public CHuman
{
public:
    Leaver() { m_nObjType = 1153; }
    HRESULT ReceiveCmd(SGameCommand& cmd) override
    {
        received.push_back(cmd);
        return 0;
    }
    std::vector<SGameCommand> received;
};

TEST(BldLadder, PlacesFromFormZeroAndEntriesInTurn)
{
    World world;
    LadderFormLib forms;
    TestLadderBuilding bld;
    ASSERT_EQ(bld.Build(), S_OK);
    bld.SetGridObjDir(GRIDOBJ_DIR_0, 1);
    world.Place(&bld, 4.0f, 4.0f);
    ASSERT_EQ(bld.GetNumEntryPlaces(), 2);
    ASSERT_EQ(bld.GetNumExportPlaces(), 2);
    ASSERT_NE(bld.GetLadder(0), nullptr);
    EXPECT_FLOAT_EQ(bld.GetLadder(0)->GetStep().y, 0.06f);
    EXPECT_FLOAT_EQ(bld.GetLadder(1)->GetStep().z, 0.024f);
    EXPECT_EQ(bld.GetLadder(0)->IsStopped(), 1);
    EXPECT_FLOAT_EQ(bld.GetExportPlace(0).y, 3.0f);

    // Two calls on an empty building: the two entry places, each moved to its ladder's foot.
    float x[2], z[2], a = -1.0f;
    for (int i = 0; i < 2; ++i) ASSERT_EQ(bld.GetEntryPos(&x[i], &z[i], &a), 1);
    EXPECT_NE(x[0], x[1]);
    EXPECT_FLOAT_EQ(a, 0.0f);
    // Ladder 0 stands 0.2 right of its unit centre, ladder 1 0.3 left, both 0.8 ahead.
    const SMapUnitPos& p0 = bld.GetEntryPlace(0);
    const SMapUnitPos& p1 = bld.GetEntryPlace(1);
    const float want[2][2] = {{p0.x + 0.7f, p0.z + 1.3f}, {p1.x + 0.2f, p1.z + 1.3f}};
    const int first = std::fabs(x[0] - want[0][0]) < 1e-4f ? 0 : 1;
    EXPECT_NEAR(x[0], want[first][0], 1e-4f);
    EXPECT_NEAR(z[0], want[first][1], 1e-4f);
    EXPECT_NEAR(x[1], want[1 - first][0], 1e-4f);
    EXPECT_NEAR(z[1], want[1 - first][1], 1e-4f);
    EXPECT_EQ(bld.GetEntryPos(nullptr, nullptr, nullptr), 1);
    g_CRTable.RemoveCmdReceiver(bld.GetCRID());
}

TEST(BldLadder, LeavingGoesOnlyToNeighboursInsideTheMap)
{
    World world;
    LadderFormLib forms;
    TestLadderBuilding bld;
    ASSERT_EQ(bld.Build(), S_OK);
    world.Place(&bld, 8.0f, 8.0f);
    Leaver unit;
    world.Place(&unit, 0.5f, 0.5f);
    // Of the corner's three neighbours inside the map only (1, 0) shares a walk level.
    world.Map().GetMU(1, 1)->SetFlag(0);
    world.Map().GetMU(0, 1)->SetFlag(0);
    ASSERT_EQ(bld.TryDemisePosition(&unit), 1);
    ASSERT_EQ(unit.received.size(), 1u);
    const SGameCommand& cmd = unit.received[0];
    EXPECT_EQ(cmd.m_dwCmdID, 112u);
    EXPECT_GE(cmd.GetParamFloat(0), 0.6f);
    EXPECT_LE(cmd.GetParamFloat(0), 2.4f);
    EXPECT_GE(cmd.GetParamFloat(1), -0.4f);
    EXPECT_LE(cmd.GetParamFloat(1), 1.4f);
    EXPECT_FLOAT_EQ(cmd.GetParamFloat(2), -1.0f);

    // No neighbour left: the unit stays.
    world.Map().GetMU(1, 0)->SetFlag(0);
    EXPECT_EQ(bld.TryDemisePosition(&unit), 0);
    EXPECT_EQ(unit.received.size(), 1u);
    EXPECT_EQ(bld.TryDemisePosition(nullptr), 0);
    g_CRTable.RemoveCmdReceiver(unit.GetCRID());
    g_CRTable.RemoveCmdReceiver(bld.GetCRID());
}

// A ladder building on the map at (4, 4) facing 0, with a climber standing at entry 0.
struct ClimbFixture
{
    ClimbFixture()
    {
        bld.Build();
        bld.SetGridObjDir(GRIDOBJ_DIR_0, 1);
        world.Place(&bld, 4.0f, 4.0f);
        // A building is a scene receiver, as the object builder makes it.
        g_CRTable.RemoveCmdReceiver(bld.GetCRID());
        g_CRTable.AddCmdReceiver_TypeGS_GenID(&bld, 0);
        const SMapUnitPos& entry = bld.GetEntryPlace(0);
        world.Place(&unit, entry.x + 0.5f, entry.z + 0.5f);
    }
    ~ClimbFixture()
    {
        bld.Release();
        g_CRTable.RemoveCmdReceiver(unit.GetCRID());
        g_CRTable.RemoveCmdReceiver(bld.GetCRID());
    }
    // Lifts the climber to the height of the wall top.
    void Lift(float y) { unit.SetPos(unit.GetPos()->x, y, unit.GetPos()->z, 1); }

    // Made first: the builder starts the CRID table afresh.
    CGameObjBuilder builder;
    World world;
    LadderFormLib forms;
    TestLadderBuilding bld;
    Leaver unit;
};

TEST(BldLadder, ClimberWaitsWhileTheExitIsHeldAndLeavesOnceItIsFree)
{
    ClimbFixture f;
    ASSERT_EQ(f.bld.AttachGarrisoningUnit(f.unit.GetCRID()), S_OK);
    CLadder* ladder = f.bld.GetLadder(0);
    ASSERT_EQ(ladder->GetNumClimbers(), 1);
    EXPECT_EQ(ladder->IsStopped(), 0);
    EXPECT_TRUE(f.unit.IsGarrisoning());
    EXPECT_EQ(f.unit.IsClimbing(), 1);
    // Set at the foot of ladder 0, facing the building's direction.
    const SMapUnitPos& entry = f.bld.GetEntryPlace(0);
    EXPECT_NEAR(f.unit.GetPos()->x, entry.x + 0.7f, 1e-4f);
    EXPECT_NEAR(f.unit.GetPos()->z, entry.z + 1.3f, 1e-4f);

    // A logic frame moves the climber one step up the ladder.
    const D3DXVECTOR3 before = *f.unit.GetPos();
    f.bld.LogicFrame();
    EXPECT_NEAR(f.unit.GetPos()->y, before.y + 0.06f, 1e-5f);
    EXPECT_NEAR(f.unit.GetPos()->z, before.z + 0.024f, 1e-5f);

    // Below the top nothing arrives.
    f.Lift(2.8f);
    EXPECT_EQ(f.bld.IsArrivedTarget(0), 0);

    // An enemy on the exit: the climber waits on the exit unit, paused, still garrisoned.
    const D3DXVECTOR3 exit = f.bld.GetExportPlace(0);
    objtest::TestDynamicObj enemy(1100);
    f.world.Place(&enemy, std::floor(exit.x) + 0.5f, std::floor(exit.z) + 0.5f);
    f.Lift(3.0f);
    EXPECT_EQ(f.bld.DetectEnemy(0), 1);
    EXPECT_EQ(f.bld.IsArrivedTarget(0), 0);
    EXPECT_EQ(f.unit.HumanAction_Climbing_IsPaused(), 1);
    f.bld.LogicFrame();
    EXPECT_TRUE(f.unit.IsGarrisoning());
    EXPECT_EQ(ladder->GetNumClimbers(), 1);

    // The exit is free: the climber leaves the ladder and is sent to a neighbour unit.
    enemy.OutFromMap(&f.world.Map());
    enemy.DetachFromBoundTree();
    g_CRTable.RemoveCmdReceiver(enemy.GetCRID());
    f.Lift(3.0f);
    f.bld.LogicFrame();
    EXPECT_FALSE(f.unit.IsGarrisoning());
    EXPECT_EQ(ladder->GetNumClimbers(), 0);
    EXPECT_EQ(ladder->IsStopped(), 1);
    EXPECT_EQ(f.bld.GetNumGarrisonUnits(), 0u);
    ASSERT_FALSE(f.unit.received.empty());
    EXPECT_EQ(f.unit.received.back().m_dwCmdID, 112u);
}

TEST(BldLadder, AFullLadderSendsTheNewcomerToTheOther)
{
    ClimbFixture f;
    std::vector<std::unique_ptr<Leaver>> crowd;
    // Four climbers already on ladder 0, spread up the ladder.
    for (int i = 0; i < 4; ++i)
    {
        crowd.push_back(std::make_unique<Leaver>());
        f.world.Place(crowd.back().get(), f.unit.GetPos()->x, f.unit.GetPos()->z);
        ASSERT_EQ(f.bld.GetLadder(0)->AttachClimbingUnit(crowd.back()->GetCRID()), S_OK);
    }
    ASSERT_EQ(f.bld.AttachGarrisoningUnit(f.unit.GetCRID()), S_OK);
    EXPECT_EQ(f.bld.GetLadder(1)->GetNumClimbers(), 1);
    EXPECT_EQ(f.bld.GetLadder(1)->GetUnitByIndex(0), f.unit.GetCRID());
    for (auto& u : crowd) g_CRTable.RemoveCmdReceiver(u->GetCRID());
}

TEST(BldLadder, MoveOrderIsSavedAndFoldsTheBuildingOnlyWhenNobodyClimbs)
{
    ClimbFixture f;
    // A building without its car makes one on its first logic frame.
    f.bld.LogicFrame();
    CLadderCar* car = f.bld.GetLadderCar();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->GetBldLadder(), &f.bld);
    EXPECT_NEAR(car->GetDir(), f.bld.GetDir(), 1e-5f);

    SGameCommand move;
    move.m_dwCmdID = 112;
    move.SetParamFloat(0, 2.5f);
    move.SetParamFloat(1, 2.5f);
    ASSERT_EQ(f.bld.AttachGarrisoningUnit(f.unit.GetCRID()), S_OK);
    EXPECT_EQ(f.bld.ReceiveCmd(move), 0);
    EXPECT_EQ(f.bld.GetSavedCommand().m_dwCmdID, 112u);
    EXPECT_EQ(car->GetScene(), nullptr);  // garrisoned: it stays up

    f.unit.EndGarrisoning();
    ASSERT_EQ(f.bld.DetachGarrisoningUnit(f.unit.GetCRID()), S_OK);
    EXPECT_EQ(f.bld.ReceiveCmd(move), 0);
    EXPECT_EQ(car->GetScene(), &f.world.Scene());
    EXPECT_EQ(f.bld.GetScene(), nullptr);
    EXPECT_TRUE(car->IsLiving());
    EXPECT_FLOAT_EQ(car->GetHP(), f.bld.GetHP());

    // A dead building takes no orders.
    f.bld.SetLiving(0);
    f.bld.ReceiveCmd(move);
}

TEST(BldLadder, FallingClimberDropsBackwardsFromTheLadder)
{
    ClimbFixture f;
    f.unit.SetDir(0.0f, 1);
    float angle = 0.0f;
    D3DXVECTOR3 dir, target;
    ASSERT_EQ(f.bld.GetFallPara(&f.unit, &angle, &dir, &target), 1);
    EXPECT_NEAR(dir.x, 0.0f, 1e-5f);
    EXPECT_NEAR(dir.y, 0.1f, 1e-5f);
    EXPECT_NEAR(dir.z, -0.6f, 1e-5f);
    EXPECT_NEAR(target.z, f.unit.GetPos()->z - 1.8f, 1e-4f);
    EXPECT_NEAR(target.y, f.unit.GetPos()->y + 1.3f, 1e-4f);
    // Between pi/2 and pi/2 + pi * pi.
    EXPECT_GE(angle, 1.5707964f * 3.1415927f);
    EXPECT_LE(angle, (32767.0f * 9.5876727e-05f + 1.5707964f) * 3.1415927f + 1e-3f);
}

TEST(BldLadder, RecordCarriesTheSavedCommandAndBothLadders)
{
    objtest::RunModeScope mode(CODE_WORKMODE_CLIENT);
    TestLadderBuilding source;
    ASSERT_EQ(source.Build(), S_OK);
    source.GetLadder(1)->SetStep(D3DXVECTOR3(0.0f, 0.11f, 0.03f));
    const std::vector<uint8_t> bytes = kvtest::Store(
        [&](CBXArchive& ar)
        {
            source.Serialize(ar);
            return 0;
        });
    TestLadderBuilding read;
    ASSERT_EQ(read.Build(), S_OK);
    const kvtest::SLoadResult r = kvtest::Load(bytes,
                                               [&](CBXArchive& ar)
                                               {
                                                   read.Serialize(ar);
                                                   return 0;
                                               });
    ASSERT_EQ(r.result, 0);
    EXPECT_EQ(r.consumed, static_cast<int64_t>(bytes.size()));
    EXPECT_FLOAT_EQ(read.GetLadder(1)->GetStep().y, 0.11f);
    EXPECT_EQ(read.GetNumEntryPlaces(), 0);  // the places come from the map, not the record
}
}  // namespace

namespace
{
// The kit's soldier climbs the kit's ladder building, both made by the game object builder
// from the kit's actor and form libraries on a 16 x 16 map, driven as a logic frame drives
// them: the scene's unit logic, the building's logic, and on a client the unit's frame move.
// Each frame lifts the climber one step of its ladder until it reaches the top and leaves
// the ladder no longer climbing.
void ClimbTheKitsLadder(ENUM_CODE_WORKMODE mode)
{
    CGameObjBuilder builder;
    World world(4, mode);
    CActorLib actors;
    ASSERT_EQ(actors.Load((datakit::ClientFixtureFolder() + "/Data/Actor.idx").c_str(), 0, 1, 1, 0), S_OK);
    CGridObjFormLib forms;
    ASSERT_EQ(forms.Load((datakit::ClientFixtureFolder() + "/Data/GOForm.gfl").c_str()), S_OK);
    const DWORD sceneIndex = world.Scene().GetSceneIndex();

    CSceneObj* made = nullptr;
    ASSERT_EQ(builder.CreateActor(made, datakit::kClientLadderActorID, sceneIndex), S_OK);
    auto* ladder = dynamic_cast<CBldLadder*>(made);
    ASSERT_NE(ladder, nullptr);
    ladder->SetGridObjDir(GRIDOBJ_DIR_0, 1);
    ladder->SetPos(6.0f, 6.0f, 1);
    ASSERT_EQ(world.Scene().AttachObj(ladder->GetCRID(), static_cast<ECurrentState>(2)), S_OK);
    ASSERT_EQ(ladder->GetNumEntryPlaces(), 2);
    ASSERT_EQ(ladder->GetNumExportPlaces(), 2);

    ASSERT_EQ(builder.CreateActorInClient(made, 4, sceneIndex), S_OK);
    auto* soldier = dynamic_cast<CSoldier*>(made);
    ASSERT_NE(soldier, nullptr);
    const SMapUnitPos& entry = ladder->GetEntryPlace(0);
    soldier->SetPos(entry.x + 0.5f, entry.z + 0.5f, 1);
    ASSERT_EQ(world.Scene().AttachObj(soldier->GetCRID(), static_cast<ECurrentState>(2)), S_OK);
    ASSERT_EQ(ladder->AttachGarrisoningUnit(soldier->GetCRID()), S_OK);
    ASSERT_EQ(soldier->IsClimbing(), 1);
    const CLadder* steps = ladder->GetLadder(0);
    ASSERT_EQ(steps->GetUnitByIndex(0), soldier->GetCRID());
    const D3DXVECTOR3 step = steps->GetStep();
    const float foot = soldier->GetPos()->y;

    int frames = 0;
    while (ladder->GetNumGarrisonUnits() > 0 && frames < 200)
    {
        const D3DXVECTOR3 before = *soldier->GetPos();
        world.Step(100);
        world.Scene().LogicFrame();
        ladder->LogicFrame();
        if (mode == CODE_WORKMODE_CLIENT)
        {
            world.StepDisplay(16);
            soldier->FrameMove();
        }
        ++frames;
        if (ladder->GetNumGarrisonUnits() == 0) break;
        ASSERT_NEAR(soldier->GetPos()->y, before.y + step.y, 1e-4f) << "frame " << frames;
        ASSERT_NEAR(soldier->GetPos()->z, before.z + step.z, 1e-4f) << "frame " << frames;
    }
    // Up to the top of the wall (the exports stand 3 high), then off the ladder.
    EXPECT_GE(frames * step.y, 2.9f - foot - step.y);
    EXPECT_LE(frames * step.y, 2.9f - foot + 2.0f * step.y);
    EXPECT_EQ(steps->GetNumClimbers(), 0);
    EXPECT_FALSE(soldier->IsGarrisoning());
    // The climb is over: the soldier may walk and fight again.
    EXPECT_EQ(soldier->IsClimbing(), 0);
    EXPECT_EQ(soldier->IsCanDoAttackHumanState(), 1);
    ladder->Release();
    world.DeleteBuiltObjs(builder);
}

TEST(BldLadder, TheKitsSoldierClimbsTheKitsLadderOnTheServer)
{
    ClimbTheKitsLadder(CODE_WORKMODE_SERVER);
}

TEST(BldLadder, TheKitsSoldierClimbsTheKitsLadderOnAClient)
{
    ClimbTheKitsLadder(CODE_WORKMODE_CLIENT);
}
}  // namespace
