#include <gtest/gtest.h>

#include "../core/game_obj_test_env.h"
#include "objects/battle/Human.h"
#include "objects/core/GameObjBuilder.h"
#include "objects/core/GameObjFunctions.h"
#include "objects/siege/SiegeBuildings.h"
#include "objects/siege/SiegeEngines.h"
#include "system/command/GameCommand.h"
#include "system/scene/GridObjFormLib.h"

namespace
{
using objtest::World;

// Form 6: the ladder's foot at tag (0, 0), its top 4 high at tag (0, 1).
class TowerFormLib
{
public:
    TowerFormLib()
    {
        lib.New();
        SGridObjForm form;
        form.m_dwID = 6;
        form.AddTag(0, 0, 1, MUTAG_CF_LADDERENTRY, 7, -1, 0.0f, 0.0f, 1, 1, -1);
        form.AddTag(0, 1, 1, MUTAG_CF_LADDEREXPORT, 7, -1, 4.0f, 4.0f, 1, 1, -1);
        lib.AddForm(&form);
    }
    CGridObjFormLib lib;
};

class TestTower : public CBldTower
{
public:
    TestTower()
    {
        SGridObjInit init;
        init.m_byNumFormIDs = 1;
        init.m_dwFormIDs[0] = 6;
        SpecifyForms(&init);
    }
};

class TowerClimber : public CHuman
{
public:
    TowerClimber() { m_nObjType = 1153; }
};

// A tower at (4, 4) facing `dir`, registered as the object builder would, and a soldier.
struct TowerFixture
{
    explicit TowerFixture(ENUM_GRIDOBJ_DIR dir = GRIDOBJ_DIR_0)
    {
        tower.Build();
        tower.SetGridObjDir(dir, 1);
        world.Place(&tower, 4.0f, 4.0f);
        g_CRTable.RemoveCmdReceiver(tower.GetCRID());
        g_CRTable.AddCmdReceiver_TypeGS_GenID(&tower, 0);
        world.Place(&unit, 4.5f, 4.5f);
        world.Place(&second, 4.5f, 4.5f);
    }
    ~TowerFixture()
    {
        tower.Release();
        g_CRTable.RemoveCmdReceiver(unit.GetCRID());
        g_CRTable.RemoveCmdReceiver(second.GetCRID());
        g_CRTable.RemoveCmdReceiver(tower.GetCRID());
    }
    void SetHeight(CHuman& who, float y) { who.SetPos(who.GetPos()->x, y, who.GetPos()->z, 1); }

    CGameObjBuilder builder;
    World world;
    TowerFormLib forms;
    TestTower tower;
    TowerClimber unit;
    TowerClimber second;
};

TEST(BldTower, EntryByDirectionAndLadderStep)
{
    struct Row
    {
        ENUM_GRIDOBJ_DIR dir;
        float dx, dz;
        D3DXVECTOR3 step;
    };
    const Row rows[] = {
        {GRIDOBJ_DIR_0, 1.0f, 0.75f, {0.0f, 0.11f, 0.03f}},
        {GRIDOBJ_DIR_1, 0.8f, 0.0f, {0.03f, 0.11f, 0.0f}},
        {GRIDOBJ_DIR_2, 0.0f, 0.2f, {0.0f, 0.11f, -0.03f}},
        {GRIDOBJ_DIR_3, 0.2f, 1.0f, {-0.03f, 0.11f, 0.0f}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(static_cast<int>(row.dir));
        TowerFixture f(row.dir);
        ASSERT_EQ(f.tower.GetNumEntryPlaces(), 1);
        ASSERT_EQ(f.tower.GetNumExportPlaces(), 1);
        int ex = 0, ez = 0;
        MUTAG_TagPosToMapPos(ex, ez, 0, 0, 1, 1, row.dir, f.tower.GetMapPosX(), f.tower.GetMapPosZ());
        float x = 0.0f, z = 0.0f, angle = -1.0f;
        ASSERT_EQ(f.tower.GetEntryPos(&x, &z, &angle), 1);
        EXPECT_NEAR(x, static_cast<float>(ex) + row.dx, 1e-4f);
        EXPECT_NEAR(z, static_cast<float>(ez) + row.dz, 1e-4f);
        EXPECT_FLOAT_EQ(angle, GridDirToAngle(row.dir));
        const D3DXVECTOR3& step = f.tower.GetLadder()->GetStep();
        EXPECT_FLOAT_EQ(step.x, row.step.x);
        EXPECT_FLOAT_EQ(step.y, row.step.y);
        EXPECT_FLOAT_EQ(step.z, row.step.z);
    }
}

TEST(BldTower, OneClimberUpAndAMoveOrderBringsItDownBeforeTheTowerFolds)
{
    TowerFixture f;
    f.tower.LogicFrame();  // makes the tower's car
    CTowerCar* car = f.tower.GetTowerCar();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->GetBldTower(), &f.tower);

    EXPECT_EQ(f.tower.CanEnterToMe(&f.unit), 1);
    ASSERT_EQ(f.tower.AttachGarrisoningUnit(f.unit.GetCRID()), S_OK);
    EXPECT_EQ(f.unit.IsClimbing(), 1);
    // One at a time.
    EXPECT_EQ(f.tower.CanEnterToMe(&f.second), 0);
    EXPECT_EQ(f.tower.GetEntryPos(nullptr, nullptr, nullptr), 0);

    // At the top the ladder stops and the place is kept.
    f.SetHeight(f.unit, 4.5f);
    f.tower.LogicFrame();
    EXPECT_EQ(f.tower.GetLadder()->IsStopped(), 1);
    EXPECT_FLOAT_EQ(f.tower.GetClimbedTopPos().y, 4.5f);

    // A move order: the climber comes down first, the order waits.
    SGameCommand move;
    move.m_dwCmdID = 112;
    move.SetParamFloat(0, 1.5f);
    move.SetParamFloat(1, 1.5f);
    EXPECT_EQ(f.tower.ReceiveCmd(move), 0);
    EXPECT_EQ(f.tower.IsReleasing(), 1);
    EXPECT_EQ(f.tower.GetSavedCommand().m_dwCmdID, 112u);
    EXPECT_FLOAT_EQ(f.tower.GetLadder()->GetStep().y, -0.11f);
    EXPECT_EQ(f.tower.GetLadder()->IsStopped(), 0);
    EXPECT_EQ(car->GetScene(), nullptr);
    EXPECT_TRUE(f.unit.IsGarrisoning());

    // Back on the ground: the unit leaves and the car takes the tower's place.
    f.SetHeight(f.unit, 0.0f);
    f.tower.LogicFrame();
    EXPECT_FALSE(f.unit.IsGarrisoning());
    EXPECT_EQ(f.tower.IsReleasing(), 0);
    EXPECT_EQ(f.tower.GetNumGarrisonUnits(), 0u);
    EXPECT_EQ(car->GetScene(), &f.world.Scene());
    EXPECT_EQ(f.tower.GetScene(), nullptr);
}

TEST(BldTower, FallingClimberFacesAwayWhileTheLadderRuns)
{
    TowerFixture f;
    f.unit.SetDir(1.5707964f, 1);
    float angle = 0.0f;
    D3DXVECTOR3 dir, target;
    f.tower.GetLadder()->StopLogic();
    ASSERT_EQ(f.tower.GetFallPara(&f.unit, &angle, &dir, &target), 1);
    EXPECT_FLOAT_EQ(angle, 1.5707964f);
    EXPECT_NEAR(dir.x, 0.5f, 1e-5f);
    EXPECT_NEAR(target.x, f.unit.GetPos()->x + 1.0f, 1e-4f);
    EXPECT_NEAR(target.y, f.unit.GetPos()->y + 1.2f, 1e-4f);
    f.tower.GetLadder()->StartLogic();
    ASSERT_EQ(f.tower.GetFallPara(&f.unit, &angle, &dir, &target), 1);
    EXPECT_FLOAT_EQ(angle, -1.5707964f);
}
}  // namespace
