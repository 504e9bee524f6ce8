#include <gtest/gtest.h>

#include <vector>

#include "../core/game_obj_test_env.h"
#include "objects/battle/Horse.h"
#include "objects/battle/Human.h"
#include "system/command/CommandCache.h"
#include "testing/base/record_bytes.h"

namespace
{
using objtest::World;

class Man : public CHuman
{
public:
    Man() { m_nObjType = 1153; }
    using CHuman::FrameMove_Falling;
    using CHuman::m_nHumanState;
    void Kill() { SetLiving(0); }
};

class Mare : public CHorse
{
public:
    void Kill() { SetLiving(0); }
};

SGameCommand Command(DWORD id, std::initializer_list<DWORD> words)
{
    SGameCommand cmd;
    cmd.m_dwCmdID = id;
    DWORD i = 0;
    for (DWORD w : words) cmd.m_dwParam[i++] = w;
    return cmd;
}

TEST(Human, CommandsPassByHumanState)
{
    // Off any scene the battle unit answers 1 to what it is passed; a dropped command gives 0.
    Man man;
    struct SCase
    {
        int state;
        int paused;
        DWORD cmd;
        HRESULT want;
    };
    const SCase cases[] = {
        {0, 0, 103, 1}, {0, 0, 104, 1}, {0, 0, 112, 1}, {0, 0, 202, 1}, {0, 0, 291, 1},
        {1, 0, 112, 0}, {1, 0, 103, 0}, {1, 0, 202, 0}, {1, 1, 202, 1}, {1, 1, 291, 1},
        {1, 1, 104, 0}, {2, 0, 291, 0}, {4, 0, 202, 0}, {5, 0, 112, 0}, {2, 0, 24, 1},
    };
    for (const SCase& c : cases)
    {
        man.m_nHumanState = c.state;
        man.HumanAction_Climbing_Pause(c.paused);
        SGameCommand cmd = Command(c.cmd, {});
        EXPECT_EQ(man.ReceiveCmd(cmd), c.want) << c.state << " " << c.paused << " " << c.cmd;
    }
    // Dismounting enters state 6 at once and goes on to the battle unit.
    man.m_nHumanState = 0;
    SGameCommand off = Command(137, {0xFFFFFFFFu, 1});
    EXPECT_EQ(man.ReceiveCmd(off), 1);
    EXPECT_EQ(man.GetHumanState(), 6);
    // Mounting a horse that does not exist is dropped.
    man.m_nHumanState = 0;
    SGameCommand on = Command(137, {0x4444u, 0});
    EXPECT_EQ(man.ReceiveCmd(on), 0);
    EXPECT_EQ(man.GetHumanState(), 0);
    EXPECT_EQ(man.IsDoingMountAction(), 0);
}

TEST(Human, HorseWoundsStatesAndClimbing)
{
    struct SWound
    {
        float damage;
        int below;
    };
    for (const SWound& w : {SWound{1000.5f, 1}, SWound{1000.0f, 0}})
    {
        Man man;
        EXPECT_EQ(man.HorseBeWounded(w.damage), w.below) << w.damage;
    }
    Man man;
    man.m_nHumanState = 4;
    EXPECT_FALSE(man.IsCanBeAttacked());
    man.BeKilled(0, 0);
    EXPECT_FALSE(man.IsDead());
    man.m_nHumanState = 2;
    EXPECT_FALSE(man.IsCanBeAttacked());
    EXPECT_EQ(man.CreateBody(static_cast<ENUM_UNITDEATHMODE>(3)), 0);

    // Climbing: from state 0 only; a second start turns; other states answer 1.
    man.m_nHumanState = 0;
    EXPECT_EQ(man.HumanAction_Climbing_Start(0, 1), 0);
    EXPECT_EQ(man.GetHumanState(), 1);
    EXPECT_EQ(man.HumanAction_Climbing_IsUpwards(), 0);
    EXPECT_EQ(man.HumanAction_Climbing_IsPaused(), 1);
    EXPECT_EQ(man.HumanAction_Climbing_Start(1, 0), 0);
    EXPECT_EQ(man.HumanAction_Climbing_IsUpwards(), 1);
    // Stopping ends the climb once: state 0, the climbing values reset.
    EXPECT_EQ(man.HumanAction_Climbing_Stop(), 0);
    EXPECT_EQ(man.GetHumanState(), 0);
    EXPECT_EQ(man.HumanAction_Climbing_IsPaused(), 0);
    EXPECT_EQ(man.HumanAction_Climbing_Stop(), E_FAIL);
    man.m_nHumanState = 5;
    EXPECT_EQ(man.HumanAction_Climbing_Start(1, 0), 1);
    EXPECT_EQ(man.HumanAction_Climbing_SetDir(0), E_FAIL);
    man.Kill();
    EXPECT_EQ(man.HumanAction_Climbing_Start(1, 0), E_FAIL);
}

TEST(Human, AFallBouncesOnceThenLands)
{
    World world(4, CODE_WORKMODE_CLIENT);
    Man man;
    world.Place(&man, 5.5f, 5.5f);
    const float ground = world.Map().GetAltitude(5.5f, 5.5f, 6);
    man.SetPos(5.5f, ground + 0.45f, 5.5f, 1);
    man.m_nHumanState = 2;
    man.GetFallingPara()->m_fValue[1] = -1.0f;
    world.Step(100);
    man.FrameMove_Falling();  // 0.35 above the ground: the first bounce
    EXPECT_NEAR(man.GetPos()->y, ground + 0.5f, 1e-4f);
    EXPECT_NEAR(man.GetFallingPara()->m_fValue[1], 0.5f, 1e-5f);
    EXPECT_FALSE(man.GetFallingPara()->IsHaveLanded());
    man.FrameMove_Falling();  // up in the air: gravity
    EXPECT_NEAR(man.GetPos()->y, ground + 0.55f, 1e-4f);
    // The step is a difference of float seconds of the process's clock: its rounding grows with
    // the time the earlier tests ran.
    EXPECT_NEAR(man.GetFallingPara()->m_fValue[1], 0.5f - 0.7f, 1e-4f);
    man.GetFallingPara()->m_fValue[1] = -3.0f;
    man.FrameMove_Falling();  // the second contact lands where it stands
    EXPECT_TRUE(man.GetFallingPara()->IsHaveLanded());
    EXPECT_NEAR(man.GetPos()->y, ground + 0.55f, 1e-4f);
}

TEST(Horse, RidePlacesOnBothFlanks)
{
    Mare horse;
    horse.SetPos(10.0f, 0.0f, 20.0f, 1);
    horse.SetDir(0.0f, 1);
    D3DXVECTOR3 p;
    float dir = 0.0f;
    horse.GetCanRideMePos(1, &p, &dir);
    EXPECT_NEAR(p.x, 10.88f, 1e-4f);
    EXPECT_NEAR(p.z, 20.0f, 1e-4f);
    EXPECT_NEAR(dir, 4.712389f, 1e-5f);
    horse.GetCanRideMePos(0, &p, &dir);
    EXPECT_NEAR(p.x, 9.12f, 1e-4f);
    EXPECT_NEAR(dir, 1.5707964f, 1e-5f);
    // Saved and loaded again the horse keeps only its version word.
    SHorseInit init;
    init.m_nColor = 3;
    ASSERT_GE(horse.Init(&init), 0);
    EXPECT_EQ(horse.GetHorseColor(), 3u);
    SSceneObjInit plain;
    horse.Init(&plain);
    EXPECT_EQ(horse.GetHorseColor(), 0u);
}

TEST(Human, MountChoosesTheNearerSideAndEndsWithTheHorse)
{
    World world(4, CODE_WORKMODE_SERVER);
    Man man;
    man.Build();
    world.Place(&man, 5.5f, 5.5f);
    Mare horse;
    world.Place(&horse, 5.5f, 9.5f);  // heading 0: both flanks equally far
    SGameCommand tie = Command(137, {horse.GetCRID(), 0, 7});
    EXPECT_EQ(man.ReceiveCmd(tie), 0);
    EXPECT_EQ(tie.m_dwParam[2], 1u);
    EXPECT_EQ(man.IsDoingMountAction(), 1);
    EXPECT_TRUE(man.IsMoving());
    ASSERT_NE(man.GetCmdCache(), nullptr);
    EXPECT_EQ(man.GetCmdCache()->m_dwCmdID, 137u);

    // Turned three quarters, side 0 lies nearer.
    man.AbortMove();
    horse.SetDir(4.712389f, 1);
    SGameCommand nearer = Command(137, {horse.GetCRID(), 0, 1});
    man.ReceiveCmd(nearer);
    EXPECT_EQ(nearer.m_dwParam[2], 0u);

    // The horse dies on the way: the mount ends quietly.
    man.AbortMove();
    horse.Kill();
    EXPECT_EQ(man.DoingMount(), 0);
    EXPECT_EQ(man.IsDoingMountAction(), 0);
    EXPECT_NE(man.GetCmdCache()->GetDoingCmdID(), 137u);
    man.Release();
}

TEST(Human, SaveFormatVersionFive)
{
    Man man;
    man.m_nHumanState = 2;
    man.GetFallingPara()->m_fValue[0] = 1.5f;
    man.GetFallingPara()->m_cState = 1;
    const std::vector<uint8_t> bytes = kvtest::Store(
        [&](CBXArchive& ar)
        {
            man.Serialize(ar);
            return 0;
        });
    Man back;
    const kvtest::SLoadResult loaded = kvtest::Load(bytes,
                                                    [&](CBXArchive& ar)
                                                    {
                                                        back.Serialize(ar);
                                                        return 0;
                                                    });
    EXPECT_EQ(loaded.consumed, static_cast<int64_t>(bytes.size()));
    EXPECT_EQ(back.GetHumanState(), 2);
    EXPECT_EQ(back.GetFallingPara()->m_fValue[0], 1.5f);
    EXPECT_EQ(back.GetFallingPara()->m_cState, 1);

    // Versions 3 and 4 carry words that are read and dropped; version 1 has no state.
    Man plain;
    std::vector<uint8_t> base = kvtest::Store(
        [&](CBXArchive& ar)
        {
            plain.Serialize(ar);
            return 0;
        });
    const size_t versionAt = base.size() - 8;
    struct SCase
    {
        uint8_t version;
        size_t extra;
        bool withState;
    };
    for (const SCase& c : {SCase{3, 16, true}, SCase{4, 8, true}, SCase{1, 0, false}})
    {
        std::vector<uint8_t> b(base.begin(), base.begin() + static_cast<std::ptrdiff_t>(versionAt));
        kvtest::Bytes tail;
        tail.u32(c.version);
        if (c.withState) tail.i32(0);
        tail.fill(0, c.extra);
        b.insert(b.end(), tail.vec().begin(), tail.vec().end());
        Man read;
        read.m_nHumanState = 4;
        const kvtest::SLoadResult r = kvtest::Load(b,
                                                   [&](CBXArchive& ar)
                                                   {
                                                       read.Serialize(ar);
                                                       return 0;
                                                   });
        EXPECT_EQ(r.result, 0) << int(c.version);
        EXPECT_EQ(r.consumed, static_cast<int64_t>(b.size())) << int(c.version);
        EXPECT_EQ(read.GetHumanState(), c.withState ? 0 : 4) << int(c.version);
    }
    // Cut short: nothing of the human part changes.
    Man cut;
    cut.m_nHumanState = 4;
    std::vector<uint8_t> shortBytes(bytes.begin(), bytes.end() - 3);
    EXPECT_EQ(kvtest::Load(shortBytes,
                           [&](CBXArchive& ar)
                           {
                               cut.Serialize(ar);
                               return 0;
                           })
                  .result,
              -2);
    EXPECT_EQ(cut.GetHumanState(), 4);
}
}  // namespace
