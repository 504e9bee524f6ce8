#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../core/game_obj_test_env.h"
#include "objects/core/GameObjBuilder.h"
#include "objects/siege/SiegeBuildings.h"
#include "objects/siege/SiegeEngines.h"
#include "system/actor/ActorAttrib.h"
#include "system/command/CommandCache.h"
#include "testing/base/record_bytes.h"
#include "testing/bytes.h"

namespace
{
using kvtest::Bytes;
using objtest::RunModeScope;
using objtest::World;

// An object builder that keeps what it made.
class SiegeKeepingBuilder : public CGameObjBuilder
{
public:
    HRESULT NewObj(CSceneObj*& obj, int type) override
    {
        const HRESULT hr = CGameObjBuilder::NewObj(obj, type);
        if (SUCCEEDED(hr) && obj) made.push_back(obj);
        return hr;
    }
    int Count(int type) const
    {
        int n = 0;
        for (CSceneObj* obj : made) n += obj->GetType() == type ? 1 : 0;
        return n;
    }
    std::vector<CSceneObj*> made;
};

class TestVehicle : public CVehicle
{
public:
    TestVehicle() { m_nObjType = 1300; }
    void UnitSerialize(CBXArchive& ar) { CBattleUnit::Serialize(ar); }
    const D3DXMATRIX& Root() const { return m_matRoot; }
};

D3DXVECTOR3 Transform(const D3DXMATRIX& m, D3DXVECTOR3 p)
{
    D3DXVECTOR3 out;
    D3DXVec3TransformCoord(&out, &p, &m);
    return out;
}

void ExpectNear(const D3DXVECTOR3& a, const D3DXVECTOR3& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(SiegeEngine, EachEngineTakesItsRowOfTheTable)
{
    RunModeScope mode(CODE_WORKMODE_CLIENT);
    CBumper bumper;
    CLadderCar ladder;
    CTowerCar tower;
    CTank tank;
    // The tank takes its defaults only over a main mesh of id 0.
    SActorAttrib tankLook;
    tankLook.SetMeshID(0, 0, 0);
    tank.SetAttrib(&tankLook);
    CTank otherTank;
    SActorAttrib otherLook;
    otherLook.SetMeshID(0, 0, 5);
    otherTank.SetAttrib(&otherLook);
    ASSERT_EQ(otherTank.Init(nullptr), S_OK);
    EXPECT_EQ(otherTank.GetSpeciality().m_nTrackMeshID, -1);
    EXPECT_EQ(otherTank.GetSpeciality().m_bHaveFirePos, 0);
    EXPECT_FLOAT_EQ(otherTank.GetSpeciality().m_fWheelLength, 0.0f);
    struct Row
    {
        CVehicle* engine;
        D3DXVECTOR3 origin;
        float length, width;
        int expandKind, deployable, track;
        float offset;
    };
    const Row rows[] = {
        {&bumper, {-1.14f, 0.06f, -0.29f}, 2.28f, 0.58f, 2, 1, 0, 2.0f},
        {&ladder, {-1.75f, 0.06f, -0.5f}, 3.5f, 1.0f, 3, 1, 0, 2.0f},
        {&tower, {0.0f, 0.0f, 0.0f}, 0.0f, 0.0f, 4, 1, -1, 0.0f},
        {&tank, {-1.0f, 0.06f, -0.88f}, 1.9f, 1.5f, 0, 0, 0, 0.0f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.engine->GetType());
        ASSERT_EQ(row.engine->Init(nullptr), S_OK);
        const SVehicleSpeciality& s = row.engine->GetSpeciality();
        ExpectNear(s.m_vWheelOrigin, row.origin);
        EXPECT_FLOAT_EQ(s.m_fWheelLength, row.length);
        EXPECT_FLOAT_EQ(s.m_fWheelWidth, row.width);
        EXPECT_EQ(s.m_nExpandKind, row.expandKind);
        EXPECT_EQ(s.m_bCanExpand, row.deployable);
        EXPECT_EQ(s.m_nTrackMeshID, row.track);
        EXPECT_FLOAT_EQ(s.m_fExpandOffset, row.offset);
        // The wheels span the frame: origin, +length, +width, +both.
        const D3DXVECTOR3& o = row.origin;
        ExpectNear(row.engine->GetWheelPos(0), o);
        ExpectNear(row.engine->GetWheelPos(1), {o.x + row.length, o.y, o.z});
        ExpectNear(row.engine->GetWheelPos(2), {o.x, o.y, o.z + row.width});
        ExpectNear(row.engine->GetWheelPos(3), {o.x + row.length, o.y, o.z + row.width});
    }
    // The tank fires from its turret: the offset in its own frame, carried by the root.
    EXPECT_EQ(tank.GetSpeciality().m_bHaveFirePos, 1);
    ExpectNear(tank.GetSpeciality().m_vFirePos, {0.0f, 5.6f, 0.4f});
    tank.SetPos(10.0f, 0.0f, 20.0f, 1);
    tank.SetDir(0.0f, 1);
    ExpectNear(tank.GetFirePos(), {10.0f, 5.6f, 20.4f});
    EXPECT_EQ(bumper.GetJampushLevel(), static_cast<ENUM_JAMPUSH_LEVEL>(4));
}

TEST(SiegeEngine, RootTurnsThenPitchesThenRollsThenScalesThenMoves)
{
    RunModeScope mode(CODE_WORKMODE_CLIENT);
    TestVehicle v;
    ASSERT_EQ(v.Init(nullptr), S_OK);
    v.SetPos(10.0f, 0.0f, 5.0f, 0);
    v.SetKvScaling(2.0f);
    v.SetDir(-1.5707964f, 0);
    v.ApplyRootMatrx();
    EXPECT_NEAR(v.GetDir(), 4.712389f, 1e-5f);  // wrapped into [0, 2 pi)
    // Turned a quarter the other way round: +x goes to +z, doubled, then moved.
    ExpectNear(Transform(v.Root(), {1.0f, 0.0f, 0.0f}), {10.0f, 0.0f, 7.0f});

    // Pitch applies before roll: up tips to +z under pitch, where the roll leaves it.
    v.SetKvScaling(1.0f);
    v.SetDir(0.0f, 0);
    v.SlopeAngle(1.5707964f, 1.5707964f);
    v.ApplyRootMatrx();
    ExpectNear(Transform(v.Root(), {0.0f, 1.0f, 0.0f}), {10.0f, 0.0f, 6.0f});
}

TEST(SiegeEngine, TracksComeEveryFifthStepByChanceAndNeverWithoutAMeshOrOnGroundSix)
{
    World world;
    SiegeKeepingBuilder builder;
    TestVehicle v;
    ASSERT_EQ(v.Init(nullptr), S_OK);
    world.Place(&v, 8.5f, 8.5f);
    v.Speciality().m_vWheelOrigin = D3DXVECTOR3(-1.0f, 0.0f, -0.5f);
    v.Speciality().m_fWheelLength = 2.0f;
    v.CalcFourWheelPos();

    // No track mesh: nothing at all.
    for (int i = 0; i < 50; ++i) v.GenTrack();
    EXPECT_TRUE(builder.made.empty());

    // The counter lays a track on the first change and then on every fifth.
    v.Speciality().m_nTrackMeshID = 7;
    std::vector<int> counters;
    for (int i = 0; i < 6; ++i)
    {
        counters.push_back(v.GetTrackCounter());
        v.ChangePosition(8.5f, 8.5f, 0);
    }
    EXPECT_EQ(counters, (std::vector<int>{0, 1, 2, 3, 4, 0}));

    // Each wheel lays a spot with a chance of 41 in 101, 0.2 above the wheel.
    builder.made.clear();
    for (int i = 0; i < 500; ++i) v.GenTrack();
    const int spots = builder.Count(2000);
    EXPECT_GT(spots, 1000 * 30 / 100);
    EXPECT_LT(spots, 1000 * 52 / 100);
    ASSERT_FALSE(builder.made.empty());
    EXPECT_NEAR(builder.made[0]->GetPos()->y, v.GetPos()->y + 0.2f, 1e-4f);

    // Ground 6 under the second wheel: none.
    world.DeleteBuiltObjs(builder);
    builder.made.clear();
    const D3DXVECTOR3 second = v.GetWheelPos(1) + *v.GetPos();
    world.Map().GetMU(static_cast<int>(second.x), static_cast<int>(second.z))->SetGroundTypeID(6);
    for (int i = 0; i < 50; ++i) v.GenTrack();
    EXPECT_TRUE(builder.made.empty());
    world.DeleteBuiltObjs(builder);
    v.Release();
}

TEST(SiegeEngine, ExpandWithoutAnExpandMeshHandsOverAtOnceAndIgnoresARunningExpansion)
{
    World world;
    SiegeKeepingBuilder builder;
    CBumper bumper;
    ASSERT_EQ(bumper.Init(nullptr), S_OK);
    world.Place(&bumper, 6.5f, 6.5f);
    CBumperBuilding* building = bumper.GetBuilding();
    ASSERT_NE(building, nullptr);
    EXPECT_EQ(building->GetBumper(), &bumper);
    bumper.SetHP(0.0f);

    // A running expansion blocks a second one.
    bumper.InExpanding(1);
    EXPECT_EQ(bumper.Expand(1, 0, 0, 0.0f, nullptr, nullptr), 0);
    bumper.InExpanding(0);

    // No mesh 8: the expansion ends in the same call and the building takes over.
    bumper.StartExpandAction();
    EXPECT_EQ(bumper.Expand(1, 0, 0, 0.0f, nullptr, nullptr), 1);
    EXPECT_EQ(bumper.IsDoingExpandAction(), 0);
    EXPECT_EQ(bumper.IsInExpanding(), 0);
    // The building stands where the ram stood, on the unit corner.
    ExpectNear(*building->GetPos(), {6.0f, bumper.GetPos()->y, 6.0f});
    EXPECT_EQ(building->GetScene(), &world.Scene());
    world.DeleteBuiltObjs(builder);
    bumper.Release();
}

TEST(SiegeEngine, DeployAnglesFaceTheTargetAndATowerCarMovesWithoutCtrl)
{
    EXPECT_FLOAT_EQ(SiegeDeployAngle(GRIDOBJ_DIR_0), 3.1415927f);
    EXPECT_FLOAT_EQ(SiegeDeployAngle(GRIDOBJ_DIR_1), 4.712389f);
    EXPECT_FLOAT_EQ(SiegeDeployAngle(GRIDOBJ_DIR_2), 0.0f);
    EXPECT_FLOAT_EQ(SiegeDeployAngle(GRIDOBJ_DIR_3), 1.5707964f);

    RunModeScope mode(CODE_WORKMODE_CLIENT);
    CTowerCar car;
    ASSERT_EQ(car.Init(nullptr), S_OK);
    SFillDefaultCmdPara para;
    para.fGroundX = 3.0f;
    para.fGroundY = 4.0f;
    SDefaultCommand cmd;
    ASSERT_EQ(car.FillDefaultCommand(cmd, para), 0);
    EXPECT_EQ(cmd.m_dwCmdID, 112u);
    EXPECT_FLOAT_EQ(cmd.GetParamFloat(0), 3.0f);
    EXPECT_FLOAT_EQ(cmd.GetParamFloat(1), 4.0f);
    EXPECT_EQ(cmd.m_dwExecutorCRID, car.GetCRID());
}

TEST(SiegeEngine, TowerCarSnapsToTheUnitCornerAndTheNearestDirection)
{
    World world;
    CTowerCar car;
    ASSERT_EQ(car.Build(), S_OK);
    world.Place(&car, 6.7f, 9.4f);
    car.SetDir(1.3f, 1);
    SGameCommand cmd;
    cmd.m_dwCmdID = 174;
    cmd.m_dwParam[0] = 1;
    cmd.m_dwParam[1] = 0;
    ASSERT_EQ(car.ReceiveCmd(cmd), 0);
    EXPECT_FLOAT_EQ(car.GetSnappedTarget().x, 6.0f);
    EXPECT_FLOAT_EQ(car.GetSnappedTarget().z, 9.0f);
    EXPECT_FLOAT_EQ(cmd.GetParamFloat(3), 1.5707964f);
    EXPECT_FLOAT_EQ(car.GetExpandPara().m_fAngle, 1.5707964f);
    EXPECT_EQ(car.IsDoingExpandAction(), 1);
    ASSERT_NE(car.GetCmdCache(), nullptr);
    EXPECT_EQ(car.GetCmdCache()->GetDoingCmdID(), 174u);
    car.Release();
}

TEST(SiegeEngine, TankIgnoresAnAttackOnItself)
{
    World world;
    CTank tank;
    ASSERT_EQ(tank.Build(), S_OK);
    world.Place(&tank, 4.5f, 4.5f);
    SGameCommand self;
    self.m_dwCmdID = 19;
    self.m_dwParam[0] = tank.GetCRID();
    EXPECT_EQ(tank.ReceiveCmd(self), 0);
    EXPECT_EQ(self.m_dwCmdID, 202u);  // 19 is read as 202 with the second field 1
    EXPECT_EQ(self.m_dwParam[1], 1u);
    ASSERT_NE(tank.GetCmdCache(), nullptr);
    EXPECT_NE(tank.GetCmdCache()->GetDoingCmdID(), 202u);
}

// A tank whose attacks are recorded; the ground test answers as told.
class RecordingTank : public CTank
{
public:
    HRESULT AttackUnit(DWORD target, CGamePath* path, const D3DXVECTOR3*, const D3DXVECTOR3*) override
    {
        unitAttacks.push_back({target, path != nullptr});
        return 0;
    }
    int TryAttackPos(float, float, CGamePath*, float*) override { return groundReachable; }
    HRESULT AttackPos(float x, float z, CGamePath*, float*) override
    {
        groundAttacks.push_back({x, z});
        return 0;
    }
    std::vector<std::pair<DWORD, bool>> unitAttacks;
    std::vector<std::pair<float, float>> groundAttacks;
    int groundReachable = 1;
};

TEST(SiegeEngine, TankAttacksUnitsWithOrWithoutAPathAndGroundItCanReach)
{
    World world;
    RecordingTank tank;
    ASSERT_EQ(tank.Build(), S_OK);
    world.Place(&tank, 4.5f, 4.5f);
    ASSERT_NE(tank.GetCmdCache(), nullptr);

    SGameCommand attack;
    attack.m_dwCmdID = 202;
    attack.m_dwParam[0] = 0x1234;
    EXPECT_EQ(tank.ReceiveCmd(attack), 0);
    attack.m_dwParam[1] = 1;  // with a path: the unit's try-attack test first
    EXPECT_EQ(tank.ReceiveCmd(attack), 0);
    ASSERT_EQ(tank.unitAttacks.size(), 2u);
    EXPECT_EQ(tank.unitAttacks[0], std::make_pair(DWORD{0x1234}, false));
    EXPECT_EQ(tank.unitAttacks[1], std::make_pair(DWORD{0x1234}, true));
    EXPECT_EQ(tank.GetCmdCache()->GetDoingCmdID(), 202u);

    SGameCommand ground;
    ground.m_dwCmdID = 291;
    ground.SetParamFloat(0, 6.5f);
    ground.SetParamFloat(1, 2.5f);
    tank.groundReachable = 0;
    EXPECT_EQ(tank.ReceiveCmd(ground), E_FAIL);
    EXPECT_TRUE(tank.groundAttacks.empty());
    tank.groundReachable = 1;
    EXPECT_EQ(tank.ReceiveCmd(ground), 0);
    ASSERT_EQ(tank.groundAttacks.size(), 1u);
    EXPECT_EQ(tank.groundAttacks[0], std::make_pair(6.5f, 2.5f));
    EXPECT_EQ(tank.GetCmdCache()->GetDoingCmdID(), 291u);
    g_CRTable.RemoveCmdReceiver(tank.GetCRID());
}

TEST(SiegeEngine, VehicleWithoutADeadMeshLeavesNoRemains)
{
    World world;
    SiegeKeepingBuilder builder;
    TestVehicle v;
    world.Place(&v, 4.5f, 4.5f);
    EXPECT_EQ(v.CreateBody(static_cast<ENUM_UNITDEATHMODE>(0)), E_FAIL);
    EXPECT_TRUE(builder.made.empty());
}

class VehicleRecord : public testing::TestWithParam<uint32_t>
{
};

TEST_P(VehicleRecord, ReadsEachVersionAndRebuildsTheWheels)
{
    RunModeScope mode(CODE_WORKMODE_CLIENT);
    const uint32_t version = GetParam();
    TestVehicle source;
    const std::vector<uint8_t> unit = kvtest::Store(
        [&](CBXArchive& ar)
        {
            source.UnitSerialize(ar);
            return 0;
        });
    Bytes rec;
    rec.raw(unit.data(), unit.size()).u32(version);
    if (version >= 2) rec.i32(3).i32(1).i32(1);
    if (version >= 3) rec.u32(9).f32(4.0f).f32(2.0f);

    TestVehicle v;
    v.Speciality().m_vWheelOrigin = D3DXVECTOR3(1.0f, 0.0f, 1.0f);
    const kvtest::SLoadResult r = kvtest::Load(rec.vec(),
                                               [&](CBXArchive& ar)
                                               {
                                                   v.Serialize(ar);
                                                   return 0;
                                               });
    ASSERT_EQ(r.result, 0);
    EXPECT_EQ(r.consumed, static_cast<int64_t>(rec.size()));
    const SVehicleSpeciality& s = v.GetSpeciality();
    EXPECT_EQ(s.m_nExpandKind, version >= 2 ? 3 : 0);
    EXPECT_EQ(s.m_bCanExpand, version >= 2 ? 1 : 0);
    EXPECT_EQ(s.m_nTrackMeshID, version >= 3 ? 9 : -1);
    EXPECT_FLOAT_EQ(s.m_fWheelLength, version >= 3 ? 4.0f : 0.0f);
    ExpectNear(v.GetWheelPos(3), {version >= 3 ? 5.0f : 1.0f, 0.0f, version >= 3 ? 3.0f : 1.0f});

    if (version != CVehicle::kRecordVersion) return;
    const std::vector<uint8_t> again = kvtest::Store(
        [&](CBXArchive& ar)
        {
            v.Serialize(ar);
            return 0;
        });
    const size_t tail = 4 + 12 + 12;
    ASSERT_GE(again.size(), tail);
    EXPECT_EQ(kvtest::Hex(again.data() + again.size() - tail, tail), kvtest::Hex(rec.data() + rec.size() - tail, tail));
}

INSTANTIATE_TEST_SUITE_P(Versions, VehicleRecord, testing::Values(1u, 2u, 3u, 4u));

TEST(SiegeEngine, RamAndLadderCarRecordsKeepTheirWheelFrame)
{
    RunModeScope mode(CODE_WORKMODE_CLIENT);
    CBumper bumper;
    ASSERT_EQ(bumper.Init(nullptr), S_OK);
    bumper.InExpanding(1);
    bumper.Speciality().m_fWheelLength = 9.0f;
    const std::vector<uint8_t> stored = kvtest::Store(
        [&](CBXArchive& ar)
        {
            bumper.Serialize(ar);
            return 0;
        });
    // The record's own tail: version 2, expanding, expand action.
    ASSERT_GE(stored.size(), 12u);
    EXPECT_EQ(kvtest::Hex(stored.data() + stored.size() - 12, 12), kvtest::Hex(Bytes().u32(2).i32(1).i32(0)));
    CBumper read;
    ASSERT_EQ(read.Init(nullptr), S_OK);
    const kvtest::SLoadResult r = kvtest::Load(stored,
                                               [&](CBXArchive& ar)
                                               {
                                                   read.Serialize(ar);
                                                   return 0;
                                               });
    ASSERT_EQ(r.result, 0);
    EXPECT_EQ(read.IsInExpanding(), 1);
    EXPECT_FLOAT_EQ(read.GetSpeciality().m_fWheelLength, 2.28f);
    EXPECT_EQ(read.GetSpeciality().m_nTrackMeshID, 0);
}
}  // namespace
