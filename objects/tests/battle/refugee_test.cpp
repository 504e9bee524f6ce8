// Refugees and human NPCs: the walk and idle statuses, the hold of human NPCs, their orders,
// brain, attribute file and map records.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../core/game_obj_test_env.h"
#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "objects/battle/Refugee.h"
#include "objects/core/GameObjBuilder.h"
#include "system/actor/BaseBrain.h"
#include "system/command/GameCommand.h"
#include "system/scene/Scene.h"
#include "system/scene/travel/TravelArea.h"
#include "system/scene/travel/TravelAreaMng.h"
#include "testing/bytes.h"
#include "testing/temp_dir.h"
#include "vantor/MeshAni.h"
#include "win32/crt.h"

namespace
{
using objtest::World;

class RefugeeBrain : public CBaseBrain
{
public:
    explicit RefugeeBrain(CCommandReceiver* body) : CBaseBrain(body, 1, 100.0f) {}
};

class RefugeeBrainBuilder : public CBrainBuilder
{
public:
    HRESULT NewBrain(CBaseBrain*& brain, CCommandReceiver* body, int, float) override
    {
        brain = new RefugeeBrain(body);
        ++built;
        return S_OK;
    }
    void DeleteBrain(CBaseBrain* brain) override { delete brain; }
    int built = 0;
};

// A refugee whose current animation the test gives (an unbuilt one is at its end).
class AniRefugee : public CRefugee
{
public:
    CMeshAni* GetCurrentAni() const override { return current; }
    CMeshAni* current = nullptr;
};

std::vector<uint8_t> RefugeeRecord(CRefugee& unit)
{
    CBXMemoryFile file;
    file.Create(1024, 1024);
    {
        CBXArchive out(&file, CBXArchive::store);
        unit.Serialize(out);
    }
    return std::vector<uint8_t>(file.GetBuffer(), file.GetBuffer() + file.GetLength());
}

std::vector<uint8_t> Tail(const std::vector<uint8_t>& bytes, size_t n)
{
    return std::vector<uint8_t>(bytes.end() - static_cast<long>(n), bytes.end());
}

void StepRefugee(World& world, CRefugee& unit, uint64_t ms)
{
    world.Step(ms);
    unit.LogicFrame();
}
}  // namespace

TEST(Refugee, WalksToItsTargetIdlesThreeSecondsAndWalksOn)
{
    World world(4, CODE_WORKMODE_SERVER);
    CRefugee refugee;
    world.Place(&refugee, 8.5f, 8.5f);
    EXPECT_EQ(refugee.GetRefugeeStatus(), REFUGEE_STATUS_WALKING);
    EXPECT_EQ(refugee.GetJampushLevel(), 0);
    // Without a travel area of its id it still moves, to its last target.
    refugee.SetAreaID(5);
    refugee.SetTarget(12.5f, 8.5f);
    StepRefugee(world, refugee, 40);
    ASSERT_TRUE(refugee.IsMoving());
    EXPECT_FLOAT_EQ(refugee.GetDestX(), 12.5f);
    EXPECT_FLOAT_EQ(refugee.GetDestZ(), 8.5f);
    EXPECT_EQ(refugee.GetRefugeeStatus(), REFUGEE_STATUS_WALKING);

    // Within 3.0 of the target it idles at once, 3.0 seconds.
    refugee.AbortMove();
    refugee.SetTarget(10.4f, 8.5f);
    StepRefugee(world, refugee, 40);
    EXPECT_EQ(refugee.GetRefugeeStatus(), REFUGEE_STATUS_IDLING);
    EXPECT_FLOAT_EQ(refugee.GetIdleTimer(), 3.0f);
    for (int i = 0; i < 2; ++i)
    {
        refugee.AbortMove();
        StepRefugee(world, refugee, 1000);
        EXPECT_EQ(refugee.GetRefugeeStatus(), REFUGEE_STATUS_IDLING);
    }
    refugee.AbortMove();
    StepRefugee(world, refugee, 1000);
    EXPECT_EQ(refugee.GetRefugeeStatus(), REFUGEE_STATUS_WALKING);
    EXPECT_TRUE(refugee.IsMoving());
    EXPECT_FLOAT_EQ(refugee.GetDestX(), 10.4f);
    refugee.Release();
}

TEST(Refugee, NextPointIsDrawnFromItsTravelAreaWithJitter)
{
    World world(4, CODE_WORKMODE_SERVER);
    world.Scene().SetTravelAreaMng(std::make_unique<CTravelAreaMng>());
    CTravelAreaMng* areas = world.Scene().GetTravelAreaMng();
    STravelArea* area = areas->GetTravelAreaByIndex(areas->CreateTravelArea(5));
    area->SetType(TRAVELAREA_TYPE_POINT);
    area->AppendTravelPoint(4.5f, 12.5f);
    area->AppendTravelPoint(12.5f, 4.5f);
    CRefugee refugee;
    world.Place(&refugee, 8.5f, 8.5f);
    refugee.SetAreaID(5);
    msvc_srand(3);
    int seen[2] = {0, 0};
    int jittered = 0;
    for (int i = 0; i < 40; ++i)
    {
        refugee.AbortMove();
        refugee.GotoNextPoint(0);
        const float x = refugee.GetTargetX();
        const float z = refugee.GetTargetY();
        const int which = x < 8.5f ? 0 : 1;
        ++seen[which];
        EXPECT_LE(std::fabs(x - (which == 0 ? 4.5f : 12.5f)), 0.5f);
        EXPECT_LE(std::fabs(z - (which == 0 ? 12.5f : 4.5f)), 0.5f);
        jittered += x != 4.5f && x != 12.5f ? 1 : 0;
        ASSERT_TRUE(refugee.IsMoving());
        EXPECT_FLOAT_EQ(refugee.GetDestX(), x);
        EXPECT_FLOAT_EQ(refugee.GetDestZ(), z);
    }
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(jittered, 0);
    // An area id the scene does not have: the last target again.
    refugee.SetAreaID(6);
    refugee.SetTarget(10.5f, 10.5f);
    refugee.AbortMove();
    refugee.GotoNextPoint(0);
    EXPECT_FLOAT_EQ(refugee.GetTargetX(), 10.5f);
    EXPECT_FLOAT_EQ(refugee.GetDestZ(), 10.5f);
    refugee.Release();
}

TEST(Refugee, IdlingAtTheEndOfItsAnimationStepsAboutNowAndThen)
{
    World world(4, CODE_WORKMODE_SERVER);
    AniRefugee refugee;
    world.Place(&refugee, 8.5f, 8.5f);
    refugee.SetTarget(8.5f, 8.5f);
    StepRefugee(world, refugee, 1);
    ASSERT_EQ(refugee.GetRefugeeStatus(), REFUGEE_STATUS_IDLING);
    msvc_srand(21);
    for (int i = 0; i < 200; ++i)  // no current animation: no draw
    {
        refugee.LogicFrame();
        ASSERT_FALSE(refugee.IsMoving());
    }
    CMeshAni ani;
    refugee.current = &ani;
    int steps = 0;
    constexpr int kDraws = 2200;
    for (int i = 0; i < kDraws; ++i)
    {
        refugee.LogicFrame();
        ASSERT_EQ(refugee.GetRefugeeStatus(), REFUGEE_STATUS_IDLING);
        if (!refugee.IsMoving()) continue;
        ++steps;
        EXPECT_LE(std::fabs(refugee.GetDestX() - 8.5f), 4.5f);
        EXPECT_LE(std::fabs(refugee.GetDestZ() - 8.5f), 4.5f);
        refugee.AbortMove();
        refugee.SetPos(8.5f, 8.5f, 1);
    }
    EXPECT_NEAR(steps, kDraws / 11, 60);
    refugee.Release();
}

TEST(Refugee, MapRecordsAddTheTargetStatusTimersAfterTheHumansRecord)
{
    CRefugee refugee;
    refugee.SetTarget(1.5f, -2.0f);
    refugee.SetRefugeeStatus(REFUGEE_STATUS_IDLING);
    const std::vector<uint8_t> bytes = RefugeeRecord(refugee);
    EXPECT_EQ(Tail(bytes, 20), kvtest::Bytes().u32(1).f32(1.5f).f32(-2.0f).u32(2).f32(0.0f).vec());

    CHumanNPC npc;
    npc.SetTarget(1.5f, -2.0f);
    npc.SetRefugeeStatus(REFUGEE_STATUS_HOLDING);
    npc.SetHoldTimer(4.0f);
    const std::vector<uint8_t> npcBytes = RefugeeRecord(npc);
    EXPECT_EQ(Tail(npcBytes, 28), kvtest::Bytes().u32(1).f32(1.5f).f32(-2.0f).u32(3).f32(0.0f).u32(1).f32(4.0f).vec());

    CHumanNPC back;
    CBXMemoryFile in;
    in.CreateOnExternBuffer(npcBytes.data(), static_cast<uint32_t>(npcBytes.size()));
    {
        CBXArchive ar(&in, CBXArchive::load);
        back.Serialize(ar);
    }
    EXPECT_EQ(in.GetPosition(), static_cast<int64_t>(npcBytes.size()));
    EXPECT_EQ(back.GetRefugeeStatus(), REFUGEE_STATUS_HOLDING);
    EXPECT_FLOAT_EQ(back.GetTargetY(), -2.0f);
    EXPECT_FLOAT_EQ(back.GetHoldTimer(), 4.0f);

    // A record cut short stops the archive.
    CHumanNPC cut;
    CBXMemoryFile shortFile;
    shortFile.CreateOnExternBuffer(npcBytes.data(), static_cast<uint32_t>(npcBytes.size() - 2));
    CBXArchive shortAr(&shortFile, CBXArchive::load);
    EXPECT_THROW(cut.Serialize(shortAr), CBXArchiveException);
}

TEST(Refugee, AreaIdInTheAttributeFile)
{
    kvtest::TempDir dir;
    const std::string file = dir.File("refugee.ini");
    CRefugee refugee;
    EXPECT_EQ(refugee.GetAreaID(), 0);
    refugee.SetAreaID(17);
    EXPECT_GE(refugee.SaveAttribs(file.c_str()), 0);
    const std::string text = dir.ReadFile("refugee.ini");
    EXPECT_NE(text.find("AreaID"), std::string::npos);
    EXPECT_NE(text.find("NPC活动的区域ID"), std::string::npos);
    CRefugee back;
    EXPECT_GE(back.LoadAttribs(file.c_str()), 0);
    EXPECT_EQ(back.GetAreaID(), 17);
    dir.WriteFile("none.ini", "[Attrib]\r\n");
    CRefugee none;
    EXPECT_GE(none.LoadAttribs(dir.File("none.ini").c_str()), 0);
    EXPECT_EQ(none.GetAreaID(), -1);
}

TEST(HumanNPC, ObeysOnlyMovesAnswersZeroAndBuildsABrain)
{
    World world(4, CODE_WORKMODE_SERVER);
    RefugeeBrainBuilder brains;
    CHumanNPC npc;
    world.Place(&npc, 8.5f, 8.5f);
    npc.OnKvObjectAttached();
    EXPECT_EQ(brains.built, 1);
    EXPECT_NE(npc.GetBrain(), nullptr);

    SGameCommand attack;
    attack.m_dwCmdID = 202;
    attack.m_dwParam[0] = npc.GetCRID();
    EXPECT_EQ(npc.ReceiveCmd(attack), 0);
    SGameCommand stop;
    stop.m_dwCmdID = 101;
    EXPECT_EQ(npc.ReceiveCmd(stop), 0);
    EXPECT_FALSE(npc.IsMoving());

    SGameCommand move;
    move.m_dwCmdID = 112;
    const float x = 12.5f;
    const float z = 9.5f;
    const float none = -1.0f;
    std::memcpy(&move.m_dwParam[0], &x, 4);
    std::memcpy(&move.m_dwParam[1], &z, 4);
    std::memcpy(&move.m_dwParam[2], &none, 4);
    move.m_dwParam[3] = 1;
    std::memcpy(&move.m_dwParam[6], &none, 4);
    EXPECT_EQ(npc.ReceiveCmd(move), 0);
    EXPECT_TRUE(npc.IsMoving());
    npc.Release();
}

TEST(HumanNPC, HoldEndsWhenItsTimerRunsOutOrTheUnitStands)
{
    World world(4, CODE_WORKMODE_SERVER);
    CHumanNPC npc;
    world.Place(&npc, 8.5f, 8.5f);
    npc.SetTarget(14.5f, 8.5f);
    npc.SetRefugeeStatus(REFUGEE_STATUS_HOLDING);
    npc.SetHoldTimer(1.0f);
    StepRefugee(world, npc, 40);  // standing: the hold ends at once
    EXPECT_EQ(npc.GetRefugeeStatus(), REFUGEE_STATUS_WALKING);
    EXPECT_TRUE(npc.IsMoving());

    npc.SetRefugeeStatus(REFUGEE_STATUS_HOLDING);
    npc.SetHoldTimer(0.5f);
    StepRefugee(world, npc, 200);  // moving: the timer runs
    EXPECT_EQ(npc.GetRefugeeStatus(), REFUGEE_STATUS_HOLDING);
    EXPECT_NEAR(npc.GetHoldTimer(), 0.3f, 0.01f);
    StepRefugee(world, npc, 300);
    EXPECT_EQ(npc.GetRefugeeStatus(), REFUGEE_STATUS_WALKING);

    CGameObjBuilder builder;
    for (int id : {1154, 1156})
    {
        CSceneObj* obj = nullptr;
        ASSERT_EQ(builder.NewObj(obj, id), S_OK) << id;
        EXPECT_EQ(obj->GetObjType(), id);
        EXPECT_EQ(dynamic_cast<CHumanNPC*>(obj) != nullptr, id == 1156);
        EXPECT_NE(dynamic_cast<CRefugee*>(obj), nullptr);
        builder.DeleteObj(obj);
    }
    npc.Release();
}
