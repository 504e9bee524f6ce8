#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effect_lib_files.h"
#include "game_obj_test_env.h"
#include "objects/core/GameObjBuilder.h"
#include "objects/world/SurfaceObj.h"
#include "sorrel/SorrelStream.h"
#include "system/actor/GraphicEffectPlayer.h"
#include "system/config/SystemConfig.h"
#include "testing/temp_dir.h"
#include "tress/TressEffectLib.h"
#include "vantor_fixtures/EffectFixture.h"

namespace
{
using objtest::World;

constexpr DWORD kSplashEffectID = 40;
constexpr DWORD kFootprintEffectID = 41;

// A mover whose shoes and armour sound types the test picks.
class SoundingObj : public objtest::TestDynamicObj
{
public:
    int GetShoesSoundType() const override { return shoes; }
    int GetArmorSoundType() const override { return armour; }
    int shoes = 0;
    int armour = 0;
};

// An object builder that keeps what it made.
class KeepingBuilder : public CGameObjBuilder
{
public:
    HRESULT NewObj(CSceneObj*& obj, int type) override
    {
        const HRESULT hr = CGameObjBuilder::NewObj(obj, type);
        if (SUCCEEDED(hr) && obj) made.push_back(obj);
        return hr;
    }
    std::vector<CSceneObj*> made;
};

// The sound layer was asked to play the id (cleared by Sorrel_AUDIO_Release).
bool Played(DWORD id)
{
    sorrel::SSoundState st;
    return sorrel::GetStreamSoundState(id, st);
}

// The ground kind of the unit at (x, z).
void SetGround(World& world, float x, float z, uint8_t kind)
{
    world.Map().GetMU(static_cast<int>(x), static_cast<int>(z))->SetGroundTypeID(kind);
}

TEST(DynamicObjEffect, StepAndArmourSoundsByGroundShoesAndArmour)
{
    struct StepCase
    {
        int ground, walking, shoes;
        DWORD id;
    };
    for (const StepCase& c :
         {StepCase{3, 0, 2, 184}, StepCase{5, 1, 0, 0}, StepCase{0, 0, 0, 18}, StepCase{1, 1, 8, 17},
          StepCase{2, 0, 1, 28}, StepCase{4, 1, 0, 128}, StepCase{4, 0, 0, 173}, StepCase{7, 1, 3, 122},
          StepCase{7, 0, 0, 164}, StepCase{8, 1, 0, 110}, StepCase{8, 0, 8, 163}, StepCase{3, 1, 9, 0xFFFFFFFFu},
          StepCase{3, 1, -1, 0xFFFFFFFFu}})
        EXPECT_EQ(CDynamicObj::GetStepSoundID(c.ground, c.walking, c.shoes), c.id)
            << c.ground << " " << c.walking << " " << c.shoes;
    struct ArmourCase
    {
        int type, walking;
        DWORD id;
    };
    for (const ArmourCase& c : {ArmourCase{1, 1, 388}, ArmourCase{7, 1, 394}, ArmourCase{1, 0, 395},
                                ArmourCase{7, 0, 401}, ArmourCase{0, 1, 0xFFFFFFFFu}, ArmourCase{8, 0, 0xFFFFFFFFu}})
        EXPECT_EQ(CDynamicObj::GetArmorSoundID(c.type, c.walking), c.id) << c.type << " " << c.walking;

    // Played where the object stands (flat: the editor has no camera here).
    World world;
    const int32_t savedMode = g_SysGobals.nRunMode;
    SoundingObj obj;
    world.Place(&obj, 5.5f, 5.5f);
    SetGround(world, 5.5f, 5.5f, 3);
    obj.SetRunning(1);
    obj.shoes = 2;
    obj.armour = 3;
    g_SysGobals.nRunMode = CODE_WORKMODE_EDITOR;
    EXPECT_EQ(obj.PlayMovingSound(), 0);
    EXPECT_TRUE(Played(184));
    EXPECT_TRUE(Played(397));
    Sorrel_AUDIO_Release();
    // Odd shoes: no step, the armour still sounds; without a unit only the armour.
    obj.shoes = 9;
    obj.PlayMovingSound();
    EXPECT_FALSE(Played(191));
    EXPECT_TRUE(Played(397));
    Sorrel_AUDIO_Release();
    obj.shoes = 0;
    obj.SetCurrentMU(nullptr);
    obj.PlayMovingSound();
    EXPECT_FALSE(Played(182));
    EXPECT_TRUE(Played(397));
    g_SysGobals.nRunMode = savedMode;
    Sorrel_AUDIO_Release();
    g_CRTable.RemoveCmdReceiver(obj.GetCRID());
}

// An effect library with the splash, moving-water and footprint effects, and the graphic
// options that name them.
class DynamicObjEffectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        saved = g_CfgMirvane.m_Graphic;
        g_CfgMirvane.m_Graphic.r_TRESSEffect_SpraySplash = kSplashEffectID;
        g_CfgMirvane.m_Graphic.r_TRESSEffect_Dust = kFootprintEffectID;
        g_CfgMirvane.m_Graphic.r_Footprint = 1;
    }
    void TearDown() override { g_CfgMirvane.m_Graphic = saved; }

    objtest::EffectLibFiles effects{{{kSplashEffectID, vfix::FixtureEffect()},
                                     {kFootprintEffectID, vfix::FixtureEffect()},
                                     {DWORD{2082}, vfix::FixtureEffect()}}};
    SConfigGraphic saved;
};

TEST_F(DynamicObjEffectTest, WaterEffectsSwapWithTheStateAndStopOnDryGround)
{
    World world;
    objtest::TestDynamicObj obj;
    world.Place(&obj, 5.5f, 5.5f);
    obj.SetVisibled(1);
    obj.OnPositionChanged(1, 0);  // dry ground: nothing built
    EXPECT_EQ(obj.GetStandEffectInWater(), nullptr);

    SetGround(world, 5.5f, 5.5f, 4);
    world.StepDisplay(100);
    obj.OnPositionChanged(1, 0);
    ASSERT_NE(obj.GetStandEffectInWater(), nullptr);
    ASSERT_NE(obj.GetMoveEffectInWater(), nullptr);
    EXPECT_EQ(obj.GetStandEffectInWater()->GetEffectID(), kSplashEffectID);
    EXPECT_EQ(obj.GetMoveEffectInWater()->GetEffectID(), 2082u);
    EXPECT_TRUE(obj.GetStandEffectInWater()->IsPlaying());
    EXPECT_FALSE(obj.GetMoveEffectInWater()->IsPlaying());

    // Setting off swaps them; the moving one is placed under the object on the ground.
    ASSERT_EQ(obj.MoveTo(9.5f, 5.5f, -1.0f, nullptr, nullptr, 0), 0);
    EXPECT_FALSE(obj.GetStandEffectInWater()->IsPlaying());
    EXPECT_TRUE(obj.GetMoveEffectInWater()->IsPlaying());
    obj.FrameMove();
    const D3DXMATRIX* root = obj.GetMoveEffectInWater()->GetRootMatrix();
    EXPECT_FLOAT_EQ(root->_41, obj.GetPos()->x);
    EXPECT_FLOAT_EQ(root->_42, world.Map().GetAltitude(obj.GetPos()->x, obj.GetPos()->z, 1));
    EXPECT_FLOAT_EQ(root->_43, obj.GetPos()->z);

    // Out of water both stop; hidden objects count as dry.
    SetGround(world, 5.5f, 5.5f, 0);
    obj.OnPositionChanged(1, 0);
    EXPECT_FALSE(obj.GetStandEffectInWater()->IsPlaying());
    EXPECT_FALSE(obj.GetMoveEffectInWater()->IsPlaying());
    SetGround(world, 5.5f, 5.5f, 4);
    obj.SetVisibled(0);
    obj.OnPositionChanged(1, 0);
    EXPECT_FALSE(obj.GetMoveEffectInWater()->IsPlaying());

    // A splash the library lacks: the build fails and nothing is kept.
    g_CfgMirvane.m_Graphic.r_TRESSEffect_SpraySplash = 999;
    EXPECT_EQ(obj.BuildMoveEffectInWater(), 0);
    EXPECT_EQ(obj.GetStandEffectInWater(), nullptr);
    EXPECT_EQ(obj.GetMoveEffectInWater(), nullptr);
    g_CRTable.RemoveCmdReceiver(obj.GetCRID());
}

TEST_F(DynamicObjEffectTest, FootprintsOnlyWhileRunningOnFootprintGroundAndNotTooOften)
{
    World world;
    KeepingBuilder builder;
    objtest::TestDynamicObj obj;
    world.Place(&obj, 5.5f, 5.5f);
    obj.SetVisibled(1);
    obj.SetDir(1.0f, 1);
    SetGround(world, 5.5f, 5.5f, 7);
    ASSERT_EQ(obj.MoveTo(12.5f, 5.5f, -1.0f, nullptr, nullptr, 0), 0);
    world.StepDisplay(1000);

    obj.SetRunning(0);  // walking: none
    obj.FrameMove_MovingEffect();
    EXPECT_TRUE(builder.made.empty());
    obj.SetRunning(1);
    obj.FrameMove_MovingEffect();
    ASSERT_EQ(builder.made.size(), 1u);
    auto* print = dynamic_cast<CSurfaceObj*>(builder.made[0]);
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(print->GetObjType(), 2000);
    EXPECT_EQ(print->GetSurfaceKind(), SURFACE_KIND_EFFECT);
    EXPECT_EQ(print->GetEffectID(), kFootprintEffectID);
    EXPECT_FLOAT_EQ(print->GetPos()->y, obj.GetPos()->y + 0.2f);
    EXPECT_EQ(print->GetScene(), &world.Scene());

    // The app time is a float of seconds since the clock first ran, so the test keeps clear
    // of the 0.3-s edge itself.
    world.StepDisplay(280);  // under 0.3 s: none
    obj.FrameMove_MovingEffect();
    EXPECT_EQ(builder.made.size(), 1u);
    world.StepDisplay(40);
    obj.FrameMove_MovingEffect();
    EXPECT_EQ(builder.made.size(), 2u);
    world.StepDisplay(1000);
    SetGround(world, 5.5f, 5.5f, 3);  // other ground: none
    obj.FrameMove_MovingEffect();
    EXPECT_EQ(builder.made.size(), 2u);

    for (CSceneObj* made : builder.made)
    {
        world.Scene().DetachObj(made->GetCRID());
        g_CRTable.RemoveCmdReceiver(made->GetCRID());
        builder.DeleteObj(made);
    }
    g_CRTable.RemoveCmdReceiver(obj.GetCRID());
}
}  // namespace
