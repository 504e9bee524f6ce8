#include "system/actor/AttackPlayer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../core/test_module_mng.h"
#include "../sceneobj/test_scene_obj.h"
#include "base/time/GameClock.h"
#include "skin_set_files.h"
#include "system/actor/ActorFigure.h"
#include "system/actor/ActorSkeleton.h"
#include "system/actor/Attack.h"
#include "system/actor/GraphicEffect.h"
#include "system/actor/GraphicEffectPlayer.h"
#include "system/actor/RideAttackPlayer.h"
#include "system/actor/SkinSet.h"
#include "system/actor/libs/ItemShapeLib.h"
#include "system/command/CRIDTable.h"
#include "system/command/ClientActorLoadMng.h"
#include "system/config/SystemConfig.h"
#include "system/env/RenderStateMng.h"
#include "system/env/sky/SkyPlane.h"
#include "system/scene/SceneMng.h"
#include "system/scene/map/GameMap.h"
#include "system/scene/map/MapUnit.h"
#include "testing/base/error_log_capture.h"
#include "testing/bytes.h"
#include "testing/temp_dir.h"
#include "testing/vantor/headless_vantor.h"
#include "tress/TressEffectLib.h"
#include "vantor/Action.h"
#include "vantor/ActionData.h"
#include "vantor/Skeleton.h"
#include "vantor/SkeletonAni.h"
#include "vantor_fixtures/EffectFixture.h"
#include "vantor_fixtures/SkeletonFixture.h"
#include "win32/clock.h"

using systest::SceneRunModeScope;

namespace
{
// An owner that records what the player asks of it.
class PlayerOwner : public systest::TestSceneObj
{
public:
    int ImmediatelyMoveToPos(const D3DXVECTOR3* pos, int a, int b, int c, int e, int f, int apply) override
    {
        moves.push_back(*pos);
        switches.push_back({a, b, c, e, f, apply});
        return 0;
    }
    int SetWinkSkillPos(CSceneObj* target) override
    {
        winks.push_back(target);
        return 1;
    }
    void OnAfterChangeFrame(DWORD o, DWORD n) override { changes.push_back({o, n}); }
    HRESULT PlayMovingSound() override
    {
        ++movingSounds;
        return S_OK;
    }
    HRESULT CreateTressEffect(const SGraphicEffect* effect, float, float) override
    {
        effects.push_back(effect->m_dwEffectID);
        return S_OK;
    }
    int GetShieldSoundType() const override { return shieldType; }
    DWORD GetEquipmentShapeID(int pos) const override
    {
        askedEquipment.push_back(pos);
        return 0xFFFFFFFFu;
    }

    std::vector<D3DXVECTOR3> moves;
    std::vector<std::vector<int>> switches;
    std::vector<CSceneObj*> winks;
    std::vector<std::vector<DWORD>> changes;
    std::vector<DWORD> effects;
    int movingSounds = 0;
    int shieldType = -1;
    mutable std::vector<int> askedEquipment;
};

// A player that records the frames it births (by their frame index) and its extra effects.
class RecordingPlayer : public CAttackPlayer
{
public:
    HRESULT BirthFrameEffect(const SAttackFrame* frame, int bReverse) override
    {
        births.push_back(frame ? frame->GetFrameIndex() : 0xFFFFFFFFu);
        reversed.push_back(bReverse);
        return CAttackPlayer::BirthFrameEffect(frame, bReverse);
    }
    HRESULT OnCreateExternEffect(const SAttackFrame*, void*) override
    {
        ++externEffects;
        return S_OK;
    }
    std::vector<DWORD> births;
    std::vector<int> reversed;
    int externEffects = 0;
};

// A figure whose normal attack 0 has 8 frames of distance 1 (frame i shows action 1, frame i).
void FillEightFrames(CActorFigure& figure)
{
    SAttack attack;
    for (DWORD i = 0; i < 8; ++i)
    {
        SAttackFrame frame;
        frame.SetDistance(1.0f);
        frame.SetActionID(1);
        frame.SetFrameIndex(i);
        attack.InsertAttackFrame(i, &frame);
    }
    figure.SetNormalAttackByIndex(0, &attack);
}

struct PlayerClock
{
    PlayerClock()
    {
        plat::FreezeClock();
        clock.StartAppClock(1);
        clock.Run();
    }
    ~PlayerClock() { plat::ResetClock(); }
    void Advance(uint32_t ms)
    {
        plat::AdvanceClock(ms);
        clock.Run();
    }
    CGameClock clock;
};
}  // namespace

TEST(AttackPlayer, ServerModePlaysAnAttackFrameByFrame)
{
    SceneRunModeScope mode(CODE_WORKMODE_SERVER);
    CActorFigure figure;
    FillEightFrames(figure);
    RecordingPlayer player;
    EXPECT_EQ(player.Build(nullptr, nullptr, nullptr), E_FAIL);
    ASSERT_EQ(player.Build(&figure, nullptr, nullptr), S_OK);
    EXPECT_EQ(player.GetType(), 0);
    EXPECT_EQ(player.GetSkeletonAni(), nullptr);
    EXPECT_EQ(player.NextFrame(), E_FAIL);  // no attack yet
    EXPECT_EQ(player.Play(5, 1.0f, ANIPLAY_ONCE, 0.0f, 0xFFFFFFFFu), E_FAIL);

    ASSERT_EQ(player.Play(0, 1.0f, ANIPLAY_ONCE, 0.0f, 0xFFFFFFFFu), S_OK);
    EXPECT_THAT(player.births, testing::ElementsAre(0u));
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_EQ(player.PrevFrame(), S_FALSE);

    player.births.clear();
    EXPECT_EQ(player.FrameMoveE(2.5f), S_OK);
    EXPECT_EQ(player.GetCurrentFrameIndex(), 2u);
    EXPECT_FLOAT_EQ(player.GetPos(), 0.3125f);
    EXPECT_THAT(player.births, testing::ElementsAre(1u, 2u));
    EXPECT_EQ(player.GetCurrentActionFrameIndex(), 2u);

    EXPECT_EQ(player.FrameMoveE(10.0f), S_OK);
    EXPECT_EQ(player.GetCurrentFrameIndex(), 7u);
    EXPECT_EQ(player.GetPos(), 1.0f);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.NextFrame(), S_FALSE);
    player.births.clear();
    EXPECT_EQ(player.FrameMoveE(1.0f), S_OK);
    EXPECT_TRUE(player.births.empty());
    EXPECT_EQ(player.GetCurrentFrameIndex(), 7u);

    EXPECT_EQ(player.Stop(), S_OK);
    EXPECT_EQ(player.GetAttack(), nullptr);
    EXPECT_EQ(player.GetCurrentActionID(), 0xFFFFFFFFu);
}

TEST(AttackPlayer, FrameWalksBirthEveryFramePassed)
{
    SceneRunModeScope mode(CODE_WORKMODE_SERVER);
    CActorFigure figure;
    FillEightFrames(figure);
    RecordingPlayer player;
    ASSERT_EQ(player.Build(&figure, nullptr, nullptr), S_OK);
    ASSERT_EQ(player.Play(0, 1.0f, ANIPLAY_ONCE, 0.0f, 0xFFFFFFFFu), S_OK);
    struct Case
    {
        DWORD from, to;
        int reverse;
        std::vector<DWORD> births;
    };
    const std::vector<Case> cases = {
        {2, 5, 0, {3, 4, 5}}, {6, 1, 0, {7, 0, 1}},
        {5, 2, 1, {5, 4, 3}}, {0xFFFFFFFFu, 2, 0, {0, 1, 2}},
        {3, 3, 0, {}},        {9, 2, 0, {1, 2}},
        {1, 6, 1, {1, 0, 7}}, {0xFFFFFFFFu, 20, 0, {0, 1, 2, 3, 4, 5, 6, 7}},
    };
    for (const Case& c : cases)
    {
        player.births.clear();
        player.OnAfterFrameIndexChange(c.from, c.to, c.reverse);
        EXPECT_EQ(player.births, c.births) << c.from << " -> " << c.to << " reverse " << c.reverse;
    }
}

TEST(AttackPlayer, LoopingWrapsBirthEachFramePassedOncePerPass)
{
    SceneRunModeScope mode(CODE_WORKMODE_SERVER);
    CActorFigure figure;
    FillEightFrames(figure);
    {
        RecordingPlayer player;
        ASSERT_EQ(player.Build(&figure, nullptr, nullptr), S_OK);
        ASSERT_EQ(player.Play(0, 1.0f, ANIPLAY_LOOP, 0.8f, 0xFFFFFFFFu), S_OK);  // frame 6
        ASSERT_EQ(player.GetCurrentFrameIndex(), 6u);
        player.births.clear();
        // 0.8 + 1.5 passes: 7, a whole cycle, then 0 to 2 (position 0.3).
        ASSERT_EQ(player.FrameMoveE(12.0f), S_OK);
        EXPECT_THAT(player.births, testing::ElementsAre(7u, 0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 0u, 1u, 2u));
        EXPECT_EQ(player.GetCurrentFrameIndex(), 2u);
        EXPECT_NEAR(player.GetPos(), 0.3f, 1e-5f);
        EXPECT_TRUE(player.IsPlaying());
    }
    {
        RecordingPlayer player;
        ASSERT_EQ(player.Build(&figure, nullptr, nullptr), S_OK);
        ASSERT_EQ(player.Play(0, 1.0f, ANIPLAY_LOOP_BACKWARD, 0.3f, 0xFFFFFFFFu), S_OK);  // frame 2
        ASSERT_EQ(player.GetCurrentFrameIndex(), 2u);
        player.births.clear();
        player.reversed.clear();
        // 0.3 - 0.5 = -0.2, wrapping to 0.8 (frame 6): down through 0, then 7 to 7.
        ASSERT_EQ(player.FrameMoveE(4.0f), S_OK);
        EXPECT_THAT(player.births, testing::ElementsAre(2u, 1u, 0u, 7u));
        EXPECT_THAT(player.reversed, testing::Each(1));
        EXPECT_EQ(player.GetCurrentFrameIndex(), 6u);
    }
    {
        RecordingPlayer player;
        ASSERT_EQ(player.Build(&figure, nullptr, nullptr), S_OK);
        ASSERT_EQ(player.Play(0, 2.0f, ANIPLAY_ONCE_BACKWARD, 0.5f, 0xFFFFFFFFu), S_OK);
        ASSERT_EQ(player.FrameMoveE(4.0f), S_OK);
        EXPECT_FALSE(player.IsPlaying());
        EXPECT_EQ(player.GetPos(), 0.0f);
        EXPECT_EQ(player.GetCurrentFrameIndex(), 0u);
    }
}

TEST(AttackPlayer, DisplacementMovesTheOwnerThroughItsRootMatrix)
{
    SceneRunModeScope mode(CODE_WORKMODE_SERVER);
    CActorFigure figure;
    FillEightFrames(figure);
    SAttack* attack = figure.GetNormalAttackByIndex(0);
    const D3DXVECTOR3 step(0.5f, 3.0f, 0.0f), tiny(0.000005f, 4.0f, -0.000005f);
    attack->GetAttackFrame(1)->SetDisplacement(&step);
    attack->GetAttackFrame(1)->SetBlockCheck(0);
    attack->GetAttackFrame(2)->SetDisplacement(&tiny);
    PlayerOwner owner;
    D3DXMATRIX root;
    D3DXMatrixTranslation(&root, 10.0f, 1.0f, 20.0f);
    owner.SetRootMatrix(&root);
    RecordingPlayer player;
    ASSERT_EQ(player.Build(&figure, nullptr, &owner), S_OK);
    ASSERT_EQ(player.Play(0, 1.0f, ANIPLAY_ONCE, 0.0f, 0xFFFFFFFFu), S_OK);
    ASSERT_EQ(player.SetCurrentFrame(2, 0), S_OK);
    ASSERT_EQ(owner.moves.size(), 1u);
    EXPECT_EQ(owner.moves[0], D3DXVECTOR3(10.5f, 1.0f, 20.0f));  // y dropped before the transform
    EXPECT_THAT(owner.switches[0], testing::ElementsAre(1, 0, 0, 1, 1, 1));
    // Backwards the displacement is undone.
    ASSERT_EQ(player.SetCurrentFrame(0, 1), S_OK);
    ASSERT_EQ(owner.moves.size(), 2u);
    EXPECT_EQ(owner.moves[1], D3DXVECTOR3(9.5f, 1.0f, 20.0f));
    EXPECT_EQ(owner.changes.back(), (std::vector<DWORD>{2, 0}));
    // An attack that ignores displacement moves nothing.
    attack->SetFlag_IgnoreDisplacement(1);
    player.SetCurrentFrame(2, 0);
    EXPECT_EQ(owner.moves.size(), 2u);
    EXPECT_EQ(player.ApplyDisplacement(nullptr, 0, 0, 0, 0, 0), E_FAIL);
}

TEST(AttackPlayer, UpdatePositionFramesJumpToALivingTarget)
{
    SceneRunModeScope mode(CODE_WORKMODE_CLIENT);
    CActorFigure figure;
    FillEightFrames(figure);
    figure.GetNormalAttackByIndex(0)->GetAttackFrame(1)->SetUpdatePos(1);
    PlayerOwner owner;
    systest::TestSceneObj target;
    const DWORD crid = CRTable_RegisterClientType(&target);
    ASSERT_NE(crid, 0xFFFFFFFFu);
    // Without a skeleton manager the client build fails; the walk is the same in every mode.
    RecordingPlayer player;
    EXPECT_EQ(player.Build(&figure, nullptr, &owner), E_FAIL);
    g_SysGobals.nRunMode = CODE_WORKMODE_SERVER;
    ASSERT_EQ(player.Build(&figure, nullptr, &owner), S_OK);
    ASSERT_EQ(player.Play(0, 1.0f, ANIPLAY_ONCE, 0.2f, crid), S_OK);
    target.SetLiving(0);
    player.SetCurrentFrame(0, 1);
    player.SetCurrentFrame(1, 0);
    ASSERT_EQ(player.Play(0, 1.0f, ANIPLAY_ONCE, 0.2f, 0x12345678u), S_OK);
    EXPECT_THAT(owner.winks, testing::ElementsAre(&target, nullptr, nullptr, nullptr));
    CRTable_Unregister(&target);
}

TEST(AttackPlayer, EffectsAndSoundsInTheClientOnly)
{
    SceneRunModeScope mode(CODE_WORKMODE_CLIENT);
    PlayerClock clock;
    PlayerOwner owner;
    RecordingPlayer player;
    player.SetOwnerPtr(&owner);
    player.SetType(0);
    SAttackFrame frame;
    SGraphicEffect effect;
    effect.m_dwEffectID = 31;
    frame.InsertTressEffect(&effect);
    frame.SetPlayMovingSound(1);
    frame.SetExtraEffectType(EXTRA_EFFECT_TYPE_VIRTUAL_PHANTOM, 1);
    clock.Advance(1000);
    EXPECT_EQ(player.BirthFrameEffect(&frame, 0), S_OK);
    EXPECT_EQ(player.BirthFrameEffect(&frame, 0), S_OK);
    EXPECT_THAT(owner.effects, testing::ElementsAre(31u, 31u));
    EXPECT_EQ(owner.movingSounds, 1);    // once per 0.1 s
    EXPECT_EQ(player.externEffects, 0);  // no module manager: no display rate above 15
    clock.Advance(150);
    player.BirthFrameEffect(&frame, 0);
    EXPECT_EQ(owner.movingSounds, 2);
    EXPECT_EQ(player.BirthFrameEffect(nullptr, 0), E_FAIL);
    EXPECT_EQ(player.OnCreateTressEffect(nullptr, 0.0f), E_FAIL);

    RecordingPlayer alone;
    EXPECT_EQ(alone.OnPlayWeaponSound(), E_FAIL);
    EXPECT_EQ(alone.OnPlayShieldSound(), E_FAIL);
    owner.shieldType = 2;
    EXPECT_EQ(player.OnPlayShieldSound(), S_OK);
    for (int type : {0, 1, 2, 3}) EXPECT_EQ(CAttackPlayer::GetShieldSoundID(type), 240u + type);
    EXPECT_EQ(CAttackPlayer::GetShieldSoundID(7), 0xFFFFFFFFu);
    EXPECT_EQ(CAttackPlayer::GetShieldSoundID(-1), 0xFFFFFFFFu);

    // The server keeps none of it.
    g_SysGobals.nRunMode = CODE_WORKMODE_SERVER;
    owner.effects.clear();
    clock.Advance(500);
    player.BirthFrameEffect(&frame, 0);
    EXPECT_TRUE(owner.effects.empty());
    EXPECT_EQ(owner.movingSounds, 2);
    EXPECT_EQ(alone.OnPlayShieldSound(), S_OK);
}

TEST(AttackPlayer, CopyIsAFrozenPhantomThatRunsOutOfLife)
{
    SceneRunModeScope mode(CODE_WORKMODE_SERVER);
    CActorFigure figure;
    FillEightFrames(figure);
    const D3DXVECTOR3 step(1.0f, 0, 0);
    figure.GetNormalAttackByIndex(0)->GetAttackFrame(0)->SetDisplacement(&step);
    PlayerOwner owner;
    RecordingPlayer source;
    EXPECT_EQ(source.Copy(nullptr), E_FAIL);
    RecordingPlayer unbuilt;
    EXPECT_EQ(source.Copy(&unbuilt), S_OK);  // nothing to copy yet
    EXPECT_FALSE(unbuilt.IsBuilt());
    ASSERT_EQ(source.Build(&figure, nullptr, &owner), S_OK);
    ASSERT_EQ(source.Play(0, 1.0f, ANIPLAY_ONCE, 0.4f, 0xFFFFFFFFu), S_OK);
    source.SetHairID(0x1203);
    source.SetHideShield(1);
    const size_t moves = owner.moves.size();

    RecordingPlayer copy;
    ASSERT_EQ(source.Copy(&copy), S_OK);
    EXPECT_EQ(copy.GetType(), 1);
    EXPECT_EQ(copy.GetHairID(), 3u);
    EXPECT_TRUE(copy.IsHideShield());
    EXPECT_EQ(copy.GetCurrentFrameIndex(), source.GetCurrentFrameIndex());
    EXPECT_EQ(owner.moves.size(), moves);  // its walk to the position moved nothing
    copy.SetVirtualPhantomParam(2.0f);
    copy.births.clear();
    copy.FrameMoveE(1.5f);
    EXPECT_TRUE(copy.IsPlaying());
    copy.FrameMoveE(0.5f);
    EXPECT_FALSE(copy.IsPlaying());
    EXPECT_TRUE(copy.births.empty());
    EXPECT_EQ(copy.GetCurrentFrameIndex(), source.GetCurrentFrameIndex());
    copy.SetType(5);
    EXPECT_EQ(copy.FrameMoveE(0.5f), E_FAIL);
}

TEST(AttackPlayer, ClientBuildDressesTheSkeletonClone)
{
    SceneRunModeScope mode(CODE_WORKMODE_CLIENT);
    kvtest::HeadlessVantor vantor;
    kvtest::TempDir dir;
    std::filesystem::create_directories(dir.File("Data"));
    std::filesystem::create_directories(dir.File("in"));
    const std::string idx = dir.File("Data/Skeleton.idx");
    {
        CSkeletonMng writer;
        ASSERT_EQ(writer.Create(idx.c_str(), "Skeleton", 0), S_OK);
        DWORD id = 0;
        ASSERT_EQ(writer.Import(vfix::WriteSkeleton(dir.File("in")).c_str(), &id, 6), S_OK);
    }
    CSkeletonMng skeletons;
    ASSERT_EQ(skeletons.Load(idx.c_str(), 0, 1, 0, 0), S_OK);
    CSceneMng scenes;

    CActorFigure figure;
    FillEightFrames(figure);
    figure.SetSkeletonID(6);
    figure.SetDefaultSkinSetID(3, 33);
    const D3DXVECTOR3 lift(0.25f, 0.5f, 0.75f);
    figure.GetNormalAttackByIndex(0)->GetAttackFrame(2)->SetPlayerDisplacement(&lift);
    PlayerOwner owner;
    CAttackPlayer player;
    ASSERT_EQ(player.Build(&figure, vantor.Device(), &owner), S_OK);
    ASSERT_NE(player.GetSkeletonAni(), nullptr);
    ASSERT_NE(player.GetActorSkeleton(), nullptr);
    EXPECT_EQ(player.GetSkeletonAni()->GetSkeleton(), player.GetActorSkeleton());

    // Body places less the current frame's player displacement.
    ASSERT_EQ(player.Play(0, 1.0f, ANIPLAY_ONCE, 0.3f, 0xFFFFFFFFu), S_OK);
    ASSERT_EQ(player.GetCurrentFrameIndex(), 2u);
    const D3DXMATRIX* place = player.GetSingPlace(17, 0);  // a place no skeleton has
    EXPECT_EQ(D3DXVECTOR3(place->_41, place->_42, place->_43), D3DXVECTOR3(-0.25f, -0.5f, -0.75f));
    place = player.GetSingPlace(17, 1);  // strict: identity
    EXPECT_EQ(D3DXVECTOR3(place->_41, place->_42, place->_43), D3DXVECTOR3(0, 0, 0));
    EXPECT_TRUE(player.GetRunningTrails().empty());
    EXPECT_TRUE(owner.askedEquipment.empty());  // the attack has no trails

    // Trail slots ask the owner's equipment at positions 4, 5, 8 and 8; an owner without
    // equipment there gets no trail.
    SAttack* attack = figure.GetNormalAttackByIndex(0);
    attack->SetTrailID(1, 44);
    attack->SetTrailID(3, 45);
    ASSERT_EQ(player.Play(0, 1.0f, ANIPLAY_ONCE, 0.3f, 0xFFFFFFFFu), S_OK);
    EXPECT_THAT(owner.askedEquipment, testing::ElementsAre(5, 8));
    EXPECT_TRUE(player.GetRunningTrails().empty());
    attack->SetTrailID(0, 43);
    owner.askedEquipment.clear();
    EXPECT_EQ(player.CreateTrail(attack, 0.0f), S_OK);
    EXPECT_THAT(owner.askedEquipment, testing::ElementsAre(4, 5, 8));
    EXPECT_EQ(player.CreateTrail(nullptr, 0.0f), E_FAIL);
    CAttackPlayer unbuilt;
    unbuilt.SetOwnerPtr(&owner);
    EXPECT_EQ(unbuilt.CreateTrail(attack, 0.0f), E_FAIL);  // no skeleton

    // Dress: none becomes the figure's default; positions from 17 on are ignored; the other
    // positions go to the loading worker when asked to.
    player.SetSkinSetID(17, 5, 0);
    EXPECT_EQ(player.GetSkinSetID(17), 0xFFFFFFFFu);
    player.SetSkinSetID(3, 0xFFFFFFFFu, 0);  // already none: nothing happens
    EXPECT_EQ(player.GetSkinSetID(3), 0xFFFFFFFFu);
    player.SetSkinSetID(3, 8, 0);
    player.SetSkinSetID(3, 0xFFFFFFFFu, 0);
    EXPECT_EQ(player.GetSkinSetID(3), 33u);
    player.SetSkinSetID(7, 70, 1);
    player.SetSkinSetID(7, 70, 1);  // already recorded: nothing more
    EXPECT_EQ(player.GetSkinSetID(7), 70u);
    ASSERT_EQ(scenes.GetLoadingWorker()->GetNumQueued(), 1u);
    CSceneLoadingWorker::TaskPtr popped = scenes.GetLoadingWorker()->PopTask();
    ASSERT_EQ(popped->GetTaskType(), SCENE_WORKER_TASK_LOAD_SKIN_SET);
    const auto* task = static_cast<const SLoadSkinSetTask*>(popped.get());
    EXPECT_EQ(task->m_Key, reinterpret_cast<uintptr_t>(&player));
    EXPECT_EQ(task->m_dwRequesterID, owner.GetCRID());
    EXPECT_EQ(task->m_dwValue, 7u);
    EXPECT_EQ(task->m_dwSkinSetID, 70u);
    CSkinSetLoadInfo* record = GetClientSkinSetLoadMng().FindLoadInfo(reinterpret_cast<uintptr_t>(&player));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetSkinSet(7), 70u);
    player.SetSkinSetID(5, 50, 1);  // the weapon is dressed at once
    EXPECT_EQ(scenes.GetLoadingWorker()->GetNumQueued(), 0u);
    EXPECT_EQ(player.GetSkinSetID(5), 50u);
    GetClientSkinSetLoadMng().RemoveLoadInfo(reinterpret_cast<uintptr_t>(&player));

    // Bound effects need a figure.
    SActorAttrib attrib;
    attrib.GetBoneNameAndEffectIDArray().push_back({"Bip01", 0xFFFFFFFFu});
    EXPECT_EQ(player.BuildBindEffect(&attrib, vantor.Device()), 1);
    EXPECT_EQ(player.GetNumBindEffect(), 1u);
    EXPECT_EQ(player.GetBindEffect(0), nullptr);  // no such effect: the slot stays empty
    player.ReleaseBindEffect();
    CAttackPlayer bare;
    EXPECT_EQ(bare.BuildBindEffect(&attrib, vantor.Device()), 0);
    EXPECT_EQ(bare.GetNumBindEffect(), 0u);

    EXPECT_EQ(player.Release(), S_OK);
    EXPECT_EQ(player.GetActorSkeleton(), nullptr);
    EXPECT_FALSE(player.IsBuilt());
    EXPECT_EQ(player.GetSkinSetID(3), 0xFFFFFFFFu);
}

namespace
{
// An owner wearing one weapon (item shape `shapeID`) at equipment position 5.
class ArmedOwner : public systest::TestSceneObj
{
public:
    DWORD GetEquipmentShapeID(int pos) const override { return pos == 5 ? shapeID : 0xFFFFFFFFu; }
    DWORD shapeID = 0xFFFFFFFFu;
};

// The libraries a weapon trail needs: a skeleton, a skin set with six frame-outline lists,
// an item shape wearing it and the effect library's fixture effect (id 5).
struct TrailWorld
{
    static constexpr DWORD kSkeleton = 6, kShape = 12, kEffect = 5;

    TrailWorld()
    {
        std::filesystem::create_directories(files.dir.File("Data"));
        const std::string skinIdx = files.dir.File("Data/SkinSet.idx");
        {
            CSkinSetMng writer;
            EXPECT_EQ(writer.Create(skinIdx.c_str(), "SkinSet", 0), S_OK);
            EXPECT_EQ(writer.Import(files.Write("blade.sks", 3, 1, 0xFFFFFFFEu, 6).c_str(), &skinSetID), S_OK);
        }
        EXPECT_EQ(skins.Load(skinIdx.c_str(), 0, 1), S_OK);

        const std::string skeletonIdx = files.dir.File("Data/Skeleton.idx");
        {
            CSkeletonMng writer;
            DWORD id = 0;
            EXPECT_EQ(writer.Create(skeletonIdx.c_str(), "Skeleton", 0), S_OK);
            EXPECT_EQ(writer.Import(vfix::WriteSkeleton(files.dir.File("in")).c_str(), &id, kSkeleton), S_OK);
        }
        EXPECT_EQ(skeletons.Load(skeletonIdx.c_str(), 0, 1, 0, 0), S_OK);

        SItemShape shape;
        shape.SetSkinSetIDByIndex(0, skinSetID);
        shape.SetXmlID(kEffect);
        WriteShape(shape, "blade.shp", kShape);
        SItemShape ex = shape;
        ex.SetIconExID(3);
        WriteShape(ex, "twin.shp", kShape + 1);

        EXPECT_EQ(effects.Create(files.dir.File("fx.idx").c_str(), "", 1), S_OK);
        EXPECT_TRUE(vfix::WriteEffectFile(files.dir.Path(), "fixture.fx", vfix::FixtureEffect()));
        DWORD got = 0;
        EXPECT_EQ(effects.Import(files.dir.File("fixture.fx").c_str(), &got, kEffect), S_OK);
    }
    void WriteShape(SItemShape& shape, const char* name, DWORD id)
    {
        const std::string idx = files.dir.File("Data/ItemShape.idx");
        const std::vector<uint8_t> bytes = kvtest::Store([&](CBXArchive& ar) { return shape.Serialize(ar, 1); });
        const std::string path =
            files.dir.WriteFile(std::string("in/") + name, std::string(bytes.begin(), bytes.end()));
        shapes.reset();
        {
            CItemShapeLib writer;
            if (!std::filesystem::exists(idx))
                EXPECT_EQ(writer.Create(idx.c_str(), "ItemShape", 1), S_OK);
            else
                EXPECT_EQ(writer.Load(idx.c_str(), 0, 1, 1, 0), S_OK);
            DWORD got = 0;
            EXPECT_EQ(writer.Import(path.c_str(), &got, id), S_OK);
        }
        shapes = std::make_unique<CItemShapeLib>();
        EXPECT_EQ(shapes->Load(idx.c_str(), 0, 1, 1, 0), S_OK);
    }

    systest::SkinSetFiles files;
    DWORD skinSetID = 0;
    CSkinSetMng skins;
    CSkeletonMng skeletons;
    std::unique_ptr<CItemShapeLib> shapes;
    CTressEffectLib effects;
};
}  // namespace

TEST(AttackPlayer, TrailsFollowTheWeaponsFirstFourOutlines)
{
    SceneRunModeScope mode(CODE_WORKMODE_CLIENT);
    kvtest::HeadlessVantor vantor;
    PlayerClock clock;
    TrailWorld world;
    CActorFigure figure;
    FillEightFrames(figure);
    figure.SetSkeletonID(TrailWorld::kSkeleton);
    SAttack* attack = figure.GetNormalAttackByIndex(0);
    attack->SetTrailID(1, 44);
    ArmedOwner owner;
    owner.shapeID = TrailWorld::kShape;
    CAttackPlayer player;
    ASSERT_EQ(player.Build(&figure, vantor.Device(), &owner), S_OK);
    player.SetSkinSetID(5, world.skinSetID, 0);  // the weapon, dressed at once
    ASSERT_NE(player.GetActorSkeleton()->GetSkinSet(world.skinSetID), nullptr);

    ASSERT_EQ(player.Play(0, 1.0f, ANIPLAY_LOOP, 0.0f, 0xFFFFFFFFu), S_OK);
    const std::list<CGraphicEffectPlayer*> trails = player.GetRunningTrails();
    ASSERT_EQ(trails.size(), 4u);  // six outline lists, four trails
    for (CGraphicEffectPlayer* trail : trails)
    {
        EXPECT_TRUE(trail->IsBuilt());
        EXPECT_TRUE(trail->IsPlaying());
        EXPECT_EQ(trail->GetEffectID(), TrailWorld::kEffect);
        EXPECT_EQ(trail->GetBuildValue(), 44u);
    }
    // Trails that end leave the running list at the next frame move.
    trails.front()->Stop();
    ASSERT_EQ(player.FrameMoveE(0.1f), S_OK);
    EXPECT_EQ(player.GetRunningTrails().size(), 3u);
    for (CGraphicEffectPlayer* trail : player.GetRunningTrails()) trail->Stop();
    ASSERT_EQ(player.FrameMoveE(0.1f), S_OK);
    EXPECT_TRUE(player.GetRunningTrails().empty());

    // A weapon with an extended icon takes outline o's trail id from slot o.
    owner.shapeID = TrailWorld::kShape + 1;
    attack->SetTrailID(0, 40);
    attack->SetTrailID(3, 46);
    ASSERT_EQ(player.CreateTrail(attack, 0.0f), S_OK);
    std::vector<DWORD> values;
    for (CGraphicEffectPlayer* trail : player.GetRunningTrails()) values.push_back(trail->GetBuildValue());
    EXPECT_THAT(values, testing::ElementsAre(40u, 44u, 46u));
    // Stopping releases the running trails.
    EXPECT_EQ(player.Stop(), S_OK);
    EXPECT_TRUE(player.GetRunningTrails().empty());
    player.Release();
}

TEST(AttackPlayer, ExtraEffectsOnlyAboveFifteenDisplayFramesAndOncePerTenthOfASecond)
{
    SceneRunModeScope mode(CODE_WORKMODE_CLIENT);
    const SSystemConfig savedConfig = g_CfgMirvane;
    g_CfgMirvane.m_VantorCfg.eResolution = VANTOR_RES_640X480X32;
    plat::TestClock clock;
    kvtest::ErrorLogCapture capture;
    BX_InitGlbMsgPool();
    {
        kvtest::HeadlessVantor vantor;
        g_bGameActive = 1;
        g_bGameMinimized = 0;
        systest::TestModuleMng mng;
        ASSERT_EQ(mng.EnterState(MODULE_GAME), S_OK);
        PlayerOwner owner;
        RecordingPlayer player;
        player.SetOwnerPtr(&owner);
        player.SetType(0);
        SAttackFrame frame;
        frame.SetExtraEffectType(EXTRA_EFFECT_TYPE_VIRTUAL_PHANTOM, 1);
        // Two display frames a second: too slow for phantoms.
        for (int i = 0; i < 4; ++i)
        {
            clock.Advance(500);
            mng.Run();
        }
        ASSERT_LT(mng.GetDisplayFPS(), 15.0f);
        player.BirthFrameEffect(&frame, 0);
        EXPECT_EQ(player.externEffects, 0);
        // Fifty a second.
        for (int i = 0; i < 60; ++i)
        {
            clock.Advance(20);
            mng.Run();
        }
        ASSERT_GT(mng.GetDisplayFPS(), 15.0f);
        player.BirthFrameEffect(&frame, 0);
        player.BirthFrameEffect(&frame, 0);
        EXPECT_EQ(player.externEffects, 1);
        for (int i = 0; i < 6; ++i)
        {
            clock.Advance(20);
            mng.Run();
        }
        player.BirthFrameEffect(&frame, 0);
        EXPECT_EQ(player.externEffects, 2);
    }
    g_bGameActive = 0;
    g_bGameMinimized = 1;
    BX_ReleaseGlbMsgPool();
    g_CfgMirvane = savedConfig;
}

namespace
{
// A client player built on the fixture skeleton (id 6) with an owner, its figure's attack 0
// of 8 frames; an action 1 of 30 frames put on its skeleton clone.
struct DrawnPlayer
{
    DrawnPlayer()
    {
        std::filesystem::create_directories(dir.File("Data"));
        std::filesystem::create_directories(dir.File("in"));
        const std::string idx = dir.File("Data/Skeleton.idx");
        {
            CSkeletonMng writer;
            EXPECT_EQ(writer.Create(idx.c_str(), "Skeleton", 0), S_OK);
            DWORD id = 0;
            EXPECT_EQ(writer.Import(vfix::WriteSkeleton(dir.File("in")).c_str(), &id, 6), S_OK);
        }
        EXPECT_EQ(skeletons.Load(idx.c_str(), 0, 1, 0, 0), S_OK);
        FillEightFrames(figure);
        figure.SetSkeletonID(6);
        EXPECT_EQ(player.Build(&figure, vantor.Device(), &owner), S_OK);
        Vantor::CSkeleton* skeleton = player.GetSkeletonAni()->GetSkeleton();
        const DWORD bones = skeleton->GetNumBones();
        std::vector<D3DXMATRIX> matrices(size_t(bones) * 30);
        std::vector<float> times(30);
        for (size_t i = 0; i < matrices.size(); ++i) D3DXMatrixIdentity(&matrices[i]);
        for (size_t i = 0; i < times.size(); ++i) times[i] = float(i) / 30.0f;
        EXPECT_EQ(data.Create(bones, 30, matrices.data(), times.data()), S_OK);
        EXPECT_EQ(skeleton->AddAction(&action), 1u);
    }
    ~DrawnPlayer()
    {
        player.GetSkeletonAni()->GetSkeleton()->RemoveAction(1);
        player.Release();
    }

    SceneRunModeScope mode{CODE_WORKMODE_CLIENT};
    kvtest::HeadlessVantor vantor;
    kvtest::TempDir dir;
    CSkeletonMng skeletons;
    CActorFigure figure;
    PlayerOwner owner;
    CAttackPlayer player;
    Vantor::CActionData data;
    Vantor::CAction action{1, &data};
};
}  // namespace

TEST(AttackPlayerRender, TheModelStandsAtTheFramesPlaceAndScale)
{
    DrawnPlayer d;
    SAttack* attack = d.figure.GetNormalAttackByIndex(0);
    attack->SetOrgRotateAngle(D3DX_PI / 2);
    SAttackFrame* frame = attack->GetAttackFrame(0);
    const D3DXVECTOR3 lift(0.0f, 0.0f, 2.0f);
    frame->SetPlayerDisplacement(&lift);
    frame->SetScalingRef(2.0f);
    EXPECT_EQ(d.player.Render(d.vantor.Device(), nullptr), E_FAIL);  // nothing playing
    ASSERT_EQ(d.player.Play(0, 1.0f, ANIPLAY_ONCE, 0.0f, 0xFFFFFFFFu), S_OK);

    D3DXMATRIX world;
    D3DXMatrixTranslation(&world, 10.0f, 1.0f, 10.0f);
    struct Case
    {
        const D3DXMATRIX* world;
        bool ignore;
        D3DXVECTOR3 at;
    } cases[] = {{nullptr, false, {-2.0f, 0.0f, 0.0f}},
                 {&world, false, {8.0f, 1.0f, 10.0f}},
                 {&world, true, {10.0f, 1.0f, 10.0f}}};
    for (const Case& c : cases)
    {
        attack->SetFlag_IgnoreDisplacement(c.ignore ? 1 : 0);
        EXPECT_EQ(d.player.Render(d.vantor.Device(), c.world), S_OK);
        const D3DXMATRIX* root = d.player.GetRootMatrix();
        EXPECT_NEAR(root->_41, c.at.x, 1e-5f);
        EXPECT_NEAR(root->_42, c.at.y, 1e-5f);
        EXPECT_NEAR(root->_43, c.at.z, 1e-5f);
        EXPECT_NEAR(root->_13, -2.0f, 1e-5f);  // turned a quarter and doubled
    }
    frame->SetHideMask(1);
    EXPECT_EQ(d.player.Render(d.vantor.Device(), &world), E_FAIL);
    SceneRunModeScope server(CODE_WORKMODE_SERVER);
    EXPECT_EQ(d.player.Render(nullptr, &world), S_OK);
}

TEST(AttackPlayerRender, TheShadowTintFadesOverTwoSeconds)
{
    DrawnPlayer d;
    ASSERT_EQ(d.player.Play(0, 1.0f, ANIPLAY_ONCE, 0.0f, 0xFFFFFFFFu), S_OK);
    PlayerClock clock;
    class MapOwner : public PlayerOwner
    {
    public:
        void SetMap(CGameMap* map) { m_pGameMap = map; }
    };
    MapOwner owner;
    CGameMap map;
    owner.SetMap(&map);
    SMapUnitEx shade{}, open{};
    shade.SetFlagEx(0x40);
    owner.SetCurrentMU(&shade);
    d.player.SetOwnerPtr(&owner);
    CSkyPlane sky;
    sky.SetDay(1);
    g_CfgMirvane.m_Graphic.r_ShadowLevel = 1;
    const DWORD day = g_CfgMirvane.m_Graphic.r_ShadowDayDiffuse;
    auto halfway = [](DWORD from, DWORD to)
    {
        DWORD out = 0;
        for (int shift : {24, 16, 8, 0})
        {
            const float a = float((from >> shift) & 0xFF) / 255.0f, b = float((to >> shift) & 0xFF) / 255.0f;
            out |= DWORD((a + (b - a) * 0.5f) * 255.0f + 0.5f) << shift;
        }
        return out;
    };
    DWORD factor = 0;
    d.vantor.Device()->SetRenderState(D3DRS_TEXTUREFACTOR, 0xFFFFFFFFu);
    CRenderStateMng::m_pd3dDevice = d.vantor.Device();
    struct Step
    {
        SMapUnitEx* unit;
        DWORD want;
    };
    const DWORD first = halfway(0xFFFFFFFFu, day);
    const Step steps[] = {{&shade, first}, {&shade, day}, {&open, halfway(day, 0xFFFFFFFFu)}};
    for (const Step& s : steps)
    {
        owner.SetCurrentMU(s.unit);
        clock.Advance(1000);
        clock.clock.PassDisplay();
        d.player.Render(d.vantor.Device(), nullptr);
        for (int shift : {24, 16, 8, 0})
            EXPECT_NEAR(int((d.player.GetCurShadowColor() >> shift) & 0xFF), int((s.want >> shift) & 0xFF), 1);
        d.vantor.Device()->GetRenderState(D3DRS_TEXTUREFACTOR, &factor);
        EXPECT_EQ(factor, 0xFFFFFFFFu);  // the tint lasts for the drawing only
    }
    CRenderStateMng::m_pd3dDevice = nullptr;
    g_CfgMirvane.m_Graphic.r_ShadowLevel = 0;
    d.player.SetOwnerPtr(&d.owner);
}

TEST(AttackPlayerRender, FramesBeyondTheActionDrawFrameZeroAndAreReportedOnChange)
{
    DrawnPlayer d;
    ASSERT_EQ(d.player.Play(0, 1.0f, ANIPLAY_ONCE, 0.0f, 0xFFFFFFFFu), S_OK);
    D3DXMATRIX world;
    D3DXMatrixIdentity(&world);
    IDirect3DDevice8* device = d.vantor.Device();
    EXPECT_EQ(d.player.RenderEx(device, nullptr, 1, 0), E_FAIL);
    EXPECT_EQ(d.player.RenderEx(device, &world, 99, 0), E_FAIL);  // an action nobody has
    kvtest::ErrorLogCapture log;
    d.figure.m_dwID = 41;
    struct Step
    {
        DWORD currentFrame;
        size_t reports;
    } steps[] = {{0, 0}, {0, 0}, {2, 1}, {2, 1}, {3, 2}};
    for (const Step& s : steps)
    {
        d.player.SetCurrentFrame(s.currentFrame, 0);
        EXPECT_EQ(d.player.RenderEx(device, &world, 1, 40), S_OK);
        EXPECT_EQ(d.player.GetSkeletonAni()->GetCurrentFrame(), 0u);
        EXPECT_EQ(log.Lines().size(), s.reports) << s.currentFrame;
    }
    EXPECT_NE(log.Lines()[0].find("外型ID = 41, 招式ID = 0, 帧索引 = 2"), std::string::npos) << log.Lines()[0];
    EXPECT_EQ(d.player.RenderEx(device, &world, 1, 29), S_OK);
    EXPECT_EQ(d.player.GetSkeletonAni()->GetCurrentFrame(), 29u);
}

TEST(AttackPlayerRender, HiddenWeaponAndShieldAreLeftOutOfTheDress)
{
    DrawnPlayer d;
    // Three skin sets of the fixture mesh: body (position 3), shield (4) and weapon (5).
    systest::SkinSetFiles files;
    std::filesystem::create_directories(files.dir.File("Data"));
    const std::string idx = files.dir.File("Data/SkinSet.idx");
    DWORD body = 0, shield = 0, weapon = 0;
    {
        CSkinSetMng writer;
        ASSERT_EQ(writer.Create(idx.c_str(), "SkinSet", 0), S_OK);
        ASSERT_EQ(writer.Import(files.Write("body.sks", 3, 1).c_str(), &body), S_OK);
        ASSERT_EQ(writer.Import(files.Write("shield.sks", 3, 1).c_str(), &shield), S_OK);
        ASSERT_EQ(writer.Import(files.Write("weapon.sks", 3, 1).c_str(), &weapon), S_OK);
    }
    CSkinSetMng skins;
    ASSERT_EQ(skins.Load(idx.c_str(), 0, 1), S_OK);
    d.player.SetSkinSetID(3, body, 0);
    d.player.SetSkinSetID(4, shield, 0);
    d.player.SetSkinSetID(5, weapon, 0);
    CActorSkeleton* skeleton = d.player.GetActorSkeleton();
    for (DWORD id : {body, shield, weapon}) ASSERT_NE(skeleton->GetSkinSet(id), nullptr) << id;
    ASSERT_EQ(d.player.Play(0, 1.0f, ANIPLAY_ONCE, 0.0f, 0xFFFFFFFFu), S_OK);
    auto shown = [&](DWORD id) { return skeleton->GetSkinSet(id)->GetSkin(0)->IsVisible() != 0; };

    const struct
    {
        int hideWeapon, hideShield;
    } cases[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 0}};
    D3DXMATRIX world;
    D3DXMatrixIdentity(&world);
    for (const auto& c : cases)
    {
        d.player.SetHideWeapon(c.hideWeapon);
        d.player.SetHideShield(c.hideShield);
        ASSERT_EQ(d.player.Render(d.vantor.Device(), &world), S_OK);
        const std::string what = std::to_string(c.hideWeapon) + std::to_string(c.hideShield);
        EXPECT_EQ(skeleton->GetActiveSkinSetID(3), body) << what;
        EXPECT_EQ(skeleton->GetActiveSkinSetID(4), c.hideShield ? 0xFFFFFFFFu : shield) << what;
        EXPECT_EQ(skeleton->GetActiveSkinSetID(5), c.hideWeapon ? 0xFFFFFFFFu : weapon) << what;
        EXPECT_TRUE(shown(body)) << what;
        EXPECT_EQ(shown(shield), !c.hideShield) << what;
        EXPECT_EQ(shown(weapon), !c.hideWeapon) << what;
        // The dress is recorded whatever is shown.
        EXPECT_EQ(d.player.GetSkinSetID(4), shield);
        EXPECT_EQ(d.player.GetSkinSetID(5), weapon);
    }
    for (DWORD pos : {3u, 4u, 5u}) d.player.SetSkinSetID(pos, 0xFFFFFFFFu, 0);
    for (DWORD id : {body, shield, weapon}) EXPECT_EQ(skeleton->GetSkinSet(id), nullptr) << id;
}

TEST(RideAttackPlayer, TheMountIsHeldBackByTheRidersDisplacements)
{
    SceneRunModeScope mode(CODE_WORKMODE_SERVER);
    CActorFigure figure;
    FillEightFrames(figure);
    SAttack* attack = figure.GetNormalAttackByIndex(0);
    for (DWORD i = 0; i < 8; ++i)
    {
        const D3DXVECTOR3 step(0.0f, 0.0f, i == 0 ? 0.0f : 1.0f);
        attack->GetAttackFrame(i)->SetDisplacement(&step);
    }
    CAttackPlayer rider;
    ASSERT_EQ(rider.Build(&figure, nullptr, nullptr), S_OK);
    CRideAttackPlayer mount;
    mount.GetFrameDisplacementToOrg(&rider);
    EXPECT_TRUE(mount.GetDisplacementTable().empty());  // the rider plays nothing
    ASSERT_EQ(rider.Play(0, 1.0f, ANIPLAY_ONCE, 0.0f, 0xFFFFFFFFu), S_OK);
    mount.GetFrameDisplacementToOrg(&rider);
    ASSERT_EQ(mount.GetDisplacementTable().size(), 8u);
    EXPECT_EQ(mount.GetDisplacementTable()[3], D3DXVECTOR3(0.0f, 0.0f, 3.0f));
    mount.GetFrameDisplacementToOrg(nullptr);
    EXPECT_TRUE(mount.GetDisplacementTable().empty());
}

TEST(RideAttackPlayer, RenderCorrectsTheWorldMatrixOfTheCurrentFrame)
{
    DrawnPlayer d;
    SAttack* attack = d.figure.GetNormalAttackByIndex(0);
    for (DWORD i = 0; i < 8; ++i)
    {
        const D3DXVECTOR3 step(0.0f, 0.0f, i == 0 ? 0.0f : (i == 3 ? 0.0f : 1.0f));
        attack->GetAttackFrame(i)->SetDisplacement(&step);
    }
    CRideAttackPlayer mount;
    ASSERT_EQ(mount.Build(&d.figure, d.vantor.Device(), &d.owner), S_OK);
    Vantor::CAction mountAction{1, &d.data};
    ASSERT_EQ(mount.GetSkeletonAni()->GetSkeleton()->AddAction(&mountAction), 1u);
    ASSERT_EQ(mount.Play(0, 1.0f, ANIPLAY_ONCE, 0.0f, 0xFFFFFFFFu), S_OK);
    D3DXMATRIX world, move;
    D3DXMatrixRotationY(&world, D3DX_PI / 2);
    D3DXMatrixTranslation(&move, 10.0f, 0.0f, 10.0f);
    D3DXMatrixMultiply(&world, &world, &move);
    // An empty table: the attack player's place.
    ASSERT_EQ(mount.Render(d.vantor.Device(), &world), S_OK);
    EXPECT_NEAR(mount.GetRootMatrix()->_41, 10.0f, 1e-5f);
    ASSERT_EQ(d.player.Play(0, 1.0f, ANIPLAY_ONCE, 0.0f, 0xFFFFFFFFu), S_OK);
    mount.GetFrameDisplacementToOrg(&d.player);  // entry 3: (0, 0, 2)
    mount.SetCurrentFrame(3, 0);
    ASSERT_EQ(mount.Render(d.vantor.Device(), &world), S_OK);
    EXPECT_NEAR(mount.GetRootMatrix()->_41, 8.0f, 1e-5f);
    EXPECT_NEAR(mount.GetRootMatrix()->_43, 10.0f, 1e-5f);
    mount.GetSkeletonAni()->GetSkeleton()->RemoveAction(1);
    mount.Release();
}

TEST(RideAttackPlayer, AsynchronousDressAlwaysGoesToTheWorker)
{
    DrawnPlayer d;
    CSceneMng scenes;
    CRideAttackPlayer mount;
    ASSERT_EQ(mount.Build(&d.figure, d.vantor.Device(), &d.owner), S_OK);
    mount.SetSkinSetID(5, 50, 1);
    mount.SetSkinSetID(5, 50, 1);  // nothing recorded in between: asked again
    EXPECT_EQ(mount.GetSkinSetID(5), 0xFFFFFFFFu);
    ASSERT_EQ(scenes.GetLoadingWorker()->GetNumQueued(), 2u);
    CSceneLoadingWorker::TaskPtr popped = scenes.GetLoadingWorker()->PopTask();
    ASSERT_EQ(popped->GetTaskType(), SCENE_WORKER_TASK_LOAD_SKIN_SET);
    const auto* task = static_cast<const SLoadSkinSetTask*>(popped.get());
    EXPECT_EQ(task->m_dwValue, 5u);
    EXPECT_EQ(task->m_Key, reinterpret_cast<uintptr_t>(&mount));
    scenes.GetLoadingWorker()->PopTask();
    GetClientSkinSetLoadMng().RemoveLoadInfo(reinterpret_cast<uintptr_t>(&mount));
    mount.SetSkinSetID(17, 5, 0);
    EXPECT_EQ(mount.GetSkinSetID(17), 0xFFFFFFFFu);
    mount.Release();
}
