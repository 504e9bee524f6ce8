#include "system/actor/ASExpositorBase.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "system/actor/ActionSegment.h"
#include "system/actor/AttackSequence.h"
#include "system/actor/libs/ActionDataLib.h"
#include "system/core/SysGlobals.h"
#include "testing/temp_dir.h"

namespace
{
// An expositor that records its hooks; its position test can halve every step.
class RecordingExpositor : public CASExpositorBase
{
public:
    int IsCanPosAdd(int mode, float dx, float dz, float* outX, float* outZ) override
    {
        checkModes.push_back(mode);
        if (halve)
        {
            *outX = dx / 2;
            *outZ = dz / 2;
        }
        return 1;
    }
    HRESULT InsertTressEffect(const SGraphicEffect* effect, float elapsed) override
    {
        effects.push_back({static_cast<float>(effect->m_dwEffectID), elapsed});
        return 0;
    }
    HRESULT CreateAttackBullet(const SAttackBullet* bullet, float) override
    {
        bullets.push_back(bullet->dwBulletValue1);
        return 0;
    }
    HRESULT PlayActionSeqmentSound(int left, int right) override
    {
        weaponSounds.push_back(left * 10 + right);
        return 0;
    }
    HRESULT PlaySoundA(DWORD sound, float) override
    {
        sounds.push_back(sound);
        return 0;
    }
    HRESULT CreateTrail(const SActionSegmentInfo* info, float) override
    {
        trails.push_back(info->m_dwActionSegmentID);
        return 0;
    }
    void Reset() override
    {
        ++resets;
        CASExpositorBase::Reset();
    }

    bool halve = false;
    std::vector<int> checkModes;
    std::vector<std::vector<float>> effects;
    std::vector<DWORD> bullets;
    std::vector<int> weaponSounds;
    std::vector<DWORD> sounds;
    std::vector<DWORD> trails;
    int resets = 0;
};

class ExpositorWorld
{
public:
    // Segment 1: a forward move key at 1.0 (0, 0, 2), sound 9 at 0.5, an effect key at 0.2,
    // action 21. Segment 2: a quarter turn at 0.5, then a forward move key at 1.0 (0, 0, 2),
    // action 22. The sequence: profession 0, weapon state 0, infos of segments 1 and 2 (one
    // unit each, total 2), attack sets at 0.25 (value 1, bullet 5) and 0.75 (value 0).
    ExpositorWorld()
    {
        std::filesystem::create_directories(dir.File("Data"));
        const std::string idx = dir.File("Data/Segment.idx");
        SActionSegment one;
        one.SetActionID(21);
        const D3DXVECTOR3 forward(0, 0, 2);
        SMoveFrame move(1.0f, 0, 3, 0.0f, &forward);
        one.InsertMoveFrame(0, &move);
        one.SetSoundID(9);
        one.SetStartPlayerSoundTimeRef(0.5f);
        one.SetLeftWeaponSound(1);
        STressEffect key;
        key.Set(0.2f, nullptr);
        key.m_Effect.m_dwEffectID = 70;
        one.InsertTressEffect(0, &key);
        SActionSegment two;
        two.SetActionID(22);
        SMoveFrame turn(0.5f, 0, 1, static_cast<float>(M_PI / 2), nullptr);
        two.InsertMoveFrame(0, &turn);
        two.InsertMoveFrame(1, &move);
        std::filesystem::create_directories(dir.File("in"));
        one.Serialize(dir.File("in/one.seg").c_str(), 1);
        two.Serialize(dir.File("in/two.seg").c_str(), 1);
        {
            CActionSegmentLib writer;
            DWORD id = 0;
            writer.Create(idx.c_str(), "Segment", 0);
            writer.Import(dir.File("in/one.seg").c_str(), &id, 1);
            writer.Import(dir.File("in/two.seg").c_str(), &id, 2);
        }
        segments = std::make_unique<CActionSegmentLib>();
        segments->Load(idx.c_str(), 0, 1, 0, 0);

        SAttackData* data = sequence.GetAttackData(0);
        SActionSegmentInfo info;
        info.m_dwActionSegmentID = 1;
        data->GetActionInfo(0)->InsertActionSegmentInfo(0, &info);
        info.m_dwActionSegmentID = 2;
        data->GetActionInfo(0)->InsertActionSegmentInfo(1, &info);
        SAttackSet set;
        set.dwAttackSetValue = 1;
        SAttackBullet bullet;
        bullet.dwBulletValue1 = 5;
        set.InsertAttack(0, &bullet);
        data->GetAttackInfo(0)->InsertAttackSetByTimeRef(0.25f, &set);
        SAttackSet later;
        data->GetAttackInfo(0)->InsertAttackSetByTimeRef(0.75f, &later);
    }

    kvtest::TempDir dir;
    std::unique_ptr<CActionSegmentLib> segments;
    CActionDataLib actions;
    CAttackSequence sequence;
};

class ExpositorRunMode
{
public:
    explicit ExpositorRunMode(int32_t mode) : m_saved(g_SysGobals.nRunMode) { g_SysGobals.nRunMode = mode; }
    ~ExpositorRunMode() { g_SysGobals.nRunMode = m_saved; }

private:
    int32_t m_saved;
};
}  // namespace

TEST(ASExpositorBase, LogicStepsApplyTheCoveredFractionOfEachMoveFrame)
{
    ExpositorRunMode mode(CODE_WORKMODE_CLIENT);
    ExpositorWorld world;
    RecordingExpositor ex;
    EXPECT_EQ(ex.LogicFrame(0.1f), E_FAIL);  // not built
    EXPECT_EQ(ex.Build(nullptr, nullptr), E_FAIL);
    ASSERT_EQ(ex.Build(world.segments.get(), &world.actions), S_OK);
    EXPECT_EQ(ex.Explain(&world.sequence, 6, 0, 0, 0, 1.0f), E_FAIL);
    ASSERT_EQ(ex.Explain(&world.sequence, 0, 0, 0, 0, 1.0f), S_OK);
    const int resets = ex.resets;
    EXPECT_EQ(ex.GetTotal(), 2.0f);
    EXPECT_EQ(*ex.GetFullDisplacement(), D3DXVECTOR3(0, 0, 4));

    // Half of segment 1's move key, then the other half.
    ASSERT_EQ(ex.LogicFrame(0.5f), S_OK);
    EXPECT_FLOAT_EQ(ex.GetDisplacement()->z, 1.0f);
    ex.PopDisplacement();
    ASSERT_EQ(ex.LogicFrame(0.5f), S_OK);
    EXPECT_FLOAT_EQ(ex.GetDisplacement()->z, 1.0f);
    ex.PopDisplacement();
    EXPECT_THAT(ex.checkModes, testing::ElementsAre(3, 3));
    EXPECT_EQ(*ex.GetDisplacementBalance(), D3DXVECTOR3(0, 0, -2));
    // The quarter turn, then a forward key becomes a sideways step of the same length.
    ASSERT_EQ(ex.LogicFrame(0.5f), S_OK);
    EXPECT_FLOAT_EQ(ex.GetDirection(), static_cast<float>(M_PI / 2));
    EXPECT_EQ(*ex.GetDisplacement(), D3DXVECTOR3(0, 0, 0));
    ASSERT_EQ(ex.LogicFrame(0.5f), S_OK);
    EXPECT_NEAR(ex.GetDisplacement()->x, 2.0f, 1e-5f);
    EXPECT_NEAR(ex.GetDisplacement()->z, 0.0f, 1e-5f);
    EXPECT_THAT(ex.bullets, testing::ElementsAre(5u));
    EXPECT_EQ(ex.resets, resets);
    EXPECT_TRUE(ex.IsRunning());
    // Past the total: clamped, then reset.
    ASSERT_EQ(ex.LogicFrame(0.5f), S_OK);
    EXPECT_EQ(ex.resets, resets + 1);
    EXPECT_FALSE(ex.IsRunning());
    EXPECT_EQ(ex.GetKind(), CASExpositorBase::kKindNone);
}

TEST(ASExpositorBase, PositionTestCorrectionsGoToTheBalanceAndBulletsSetTheStopValue)
{
    ExpositorRunMode mode(CODE_WORKMODE_SERVER);
    ExpositorWorld world;
    RecordingExpositor ex;
    ex.halve = true;
    ASSERT_EQ(ex.Build(world.segments.get(), nullptr), S_OK);
    ASSERT_EQ(ex.Explain(&world.sequence, 0, 0, 0, 0, 1.0f), S_OK);
    ASSERT_EQ(ex.Run(1.0f), S_OK);  // segment 1 whole, set 0.25 reached
    EXPECT_FLOAT_EQ(ex.GetDisplacement()->z, 1.0f);
    EXPECT_FLOAT_EQ(ex.GetDisplacementBalance()->z, -1.0f);
    EXPECT_THAT(ex.bullets, testing::ElementsAre(5u));
    EXPECT_EQ(ex.IsCurrentTimeCanStop(), 0);  // the walk ends at the set of 0.75
    // The server shows and plays nothing.
    EXPECT_TRUE(ex.sounds.empty());
    EXPECT_TRUE(ex.trails.empty());
    EXPECT_TRUE(ex.effects.empty());
    EXPECT_TRUE(ex.weaponSounds.empty());
    EXPECT_EQ(ex.GetCurrentActionID(), 0xFFFFFFFFu);
}

TEST(ASExpositorBase, MoveModeOneScalesForwardMovesToTheDestination)
{
    ExpositorRunMode mode(CODE_WORKMODE_SERVER);
    ExpositorWorld world;
    world.sequence.GetAttackData(0)->dwAttackDataValue2 = 1;
    for (float dest : {4.0f, 8.0f})
    {
        RecordingExpositor ex;
        ASSERT_EQ(ex.Build(world.segments.get(), nullptr), S_OK);
        ASSERT_EQ(ex.Explain(&world.sequence, 0, 0, 0, dest, 1.0f), S_OK);
        ASSERT_EQ(ex.LogicFrame(1.0f), S_OK);
        EXPECT_FLOAT_EQ(ex.GetDisplacement()->z, dest / 2) << dest;
        ASSERT_EQ(ex.LogicFrame(1.0f), S_OK);
        EXPECT_FLOAT_EQ(ex.GetDisplacement()->z, dest) << dest;
        EXPECT_EQ(ex.GetDirection(), 0.0f) << dest;  // mode 1 does not turn
        EXPECT_TRUE(ex.checkModes.empty());
        ex.SetDestPos(1.0f, 1.0f);  // only mode 2 takes a destination
        ASSERT_EQ(ex.SetRunTime(1.0f), S_OK);
        EXPECT_FLOAT_EQ(ex.GetDisplacement()->z, dest / 2) << dest;
    }
}

TEST(ASExpositorBase, DisplayClockDrivesSoundsTrailsEffectsAndTheCurrentAction)
{
    ExpositorRunMode mode(CODE_WORKMODE_CLIENT);
    ExpositorWorld world;
    RecordingExpositor ex;
    ASSERT_EQ(ex.Build(world.segments.get(), &world.actions), S_OK);
    ASSERT_EQ(ex.Explain(&world.sequence, 0, 0, 0, 0, 1.0f), S_OK);
    ASSERT_EQ(ex.FrameMove(0.5f), S_OK);
    EXPECT_THAT(ex.weaponSounds, testing::ElementsAre(10));
    EXPECT_THAT(ex.trails, testing::ElementsAre(1u));
    ASSERT_EQ(ex.effects.size(), 1u);
    EXPECT_EQ(ex.effects[0][0], 70.0f);
    EXPECT_FLOAT_EQ(ex.effects[0][1], 0.3f);
    EXPECT_TRUE(ex.sounds.empty());
    EXPECT_EQ(ex.GetCurrentActionID(), 21u);
    EXPECT_FLOAT_EQ(ex.GetCurrentActionPosRef(), 0.5f);
    ASSERT_EQ(ex.FrameMove(0.5f), S_OK);
    EXPECT_THAT(ex.sounds, testing::ElementsAre(9u));
    EXPECT_EQ(ex.effects.size(), 1u);
    ASSERT_EQ(ex.FrameMove(0.25f), S_OK);
    EXPECT_THAT(ex.trails, testing::ElementsAre(1u, 2u));
    EXPECT_EQ(ex.GetCurrentActionID(), 22u);
    EXPECT_FLOAT_EQ(ex.GetCurrentActionPosRef(), 0.25f);
    // The display clock moves nothing.
    EXPECT_EQ(*ex.GetDisplacement(), D3DXVECTOR3(0, 0, 0));
}

TEST(ASExpositorBase, NextFrameInfoAndSingleActions)
{
    ExpositorRunMode mode(CODE_WORKMODE_SERVER);
    ExpositorWorld world;
    RecordingExpositor ex;
    DWORD action = 0, frame = 0;
    float start = 0;
    EXPECT_EQ(ex.GetNextFrameInfo(0.2f, &action, &frame, &start), E_FAIL);
    ASSERT_EQ(ex.Build(world.segments.get(), nullptr), S_OK);
    ASSERT_EQ(ex.Explain(&world.sequence, 0, 0, 0, 0, 1.0f), S_OK);
    ASSERT_EQ(ex.GetNextFrameInfo(0.2f, &action, &frame, &start), S_OK);
    EXPECT_EQ(action, 22u);
    EXPECT_EQ(start, 1.0f);
    EXPECT_EQ(frame, 0xFFFFFFFFu);  // no such action in the action data library
    EXPECT_EQ(ex.GetNextFrameInfo(1.5f, &action, &frame, &start), E_FAIL);
    float infoStart = 0;
    DWORD index = 0;
    const SActionSegmentInfo* info = ex.GetActionSegmentInfo(1.5f, &infoStart, &index);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->m_dwActionSegmentID, 2u);
    EXPECT_EQ(index, 1u);
    EXPECT_EQ(infoStart, 1.0f);

    // A single action: the whole displacement, no walk, and a reset at its end.
    CActionDataItem item;
    const D3DXVECTOR3 whole(1, 0, 3);
    item.SetDisplacement(&whole);
    EXPECT_EQ(ex.ExplainAction(nullptr, 0, 0, 0), E_FAIL);
    ASSERT_EQ(ex.ExplainAction(&item, 0, 0, 0), S_OK);
    EXPECT_EQ(ex.GetKind(), CASExpositorBase::kKindAction);
    EXPECT_EQ(*ex.GetFullDisplacement(), whole);
    EXPECT_EQ(ex.GetActionSegmentInfo(0.0f, nullptr, nullptr), nullptr);
    EXPECT_EQ(ex.GetNextFrameInfo(0.0f, &action, &frame, &start), E_FAIL);
    const int resets = ex.resets;
    ASSERT_EQ(ex.Run(0.5f), S_OK);  // the action's distance is 0
    EXPECT_EQ(ex.resets, resets + 1);
    EXPECT_EQ(ex.GetKind(), CASExpositorBase::kKindNone);
}
