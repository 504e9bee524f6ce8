// The attack sequence expositor of a unit: where the owner may step, the position and
// direction in the scene, the trail players and the weapon sounds.
#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

#include "../core/game_obj_test_env.h"
#include "objects/battle/AttackSequenceExpositor.h"
#include "objects/battle/BattleUnit.h"
#include "sorrel/SorrelStream.h"
#include "system/actor/ActionSegment.h"
#include "system/actor/AttackSequence.h"
#include "system/actor/GraphicEffectPlayer.h"
#include "system/config/SystemConfig.h"
#include "system/core/ModuleMng.h"

namespace
{
using objtest::World;

// A copy would share the trail players.
static_assert(!std::is_copy_constructible_v<CAttackSequenceExpositor>);
static_assert(!std::is_copy_assignable_v<CAttackSequenceExpositor>);

class SoundingUnit : public CBattleUnit
{
public:
    SoundingUnit() { m_nObjType = 1100; }
    ~SoundingUnit() override { m_pAttrib = nullptr; }
    int GetWeaponSoundType() const override { return weapon; }
    int GetShieldSoundType() const override { return shield; }
    float GetCanBeHitRadius() const override { return 0.5f; }
    int weapon = 3;
    int shield = 2;
};

TEST(AttackSequenceExpositor, StepsTooShortOffTheMapOrIntoAUnitAreRefused)
{
    World world(4, CODE_WORKMODE_CLIENT);
    SoundingUnit owner, other;
    world.Place(&owner, 5.5f, 5.5f);
    CActionSegmentLib segments;
    CAttackSequenceExpositor expositor;
    ASSERT_EQ(expositor.Build(owner.GetCRID(), &segments, nullptr), S_OK);

    float ox = 0.0f, oz = 0.0f;
    EXPECT_EQ(expositor.IsCanPosAdd(0, 0.02f, 0.02f, &ox, &oz), 0);  // 0.04 < 0.05
    EXPECT_EQ(ox, 0.0f);
    EXPECT_EQ(expositor.IsCanPosAdd(0, 2.0f, 1.0f, &ox, &oz), 1);
    EXPECT_FLOAT_EQ(ox, 2.0f);
    EXPECT_FLOAT_EQ(oz, 1.0f);
    EXPECT_EQ(expositor.IsCanPosAdd(0, -9.0f, 0.0f, &ox, &oz), 0);  // off the map
    EXPECT_EQ(ox, 3.4028235e38f);

    // A unit 2.0 ahead: the step stops where the two radii touch.
    world.Place(&other, 7.5f, 5.5f);
    EXPECT_EQ(expositor.IsCanPosAdd(1, 3.0f, 0.0f, &ox, &oz), 1);
    EXPECT_FLOAT_EQ(ox, 1.0f);
    EXPECT_FLOAT_EQ(oz, 0.0f);
    EXPECT_EQ(expositor.IsCanPosAdd(1, 3.0f, 0.0f, nullptr, nullptr), 0);
    // Already overlapping: refused.
    other.SetPos(6.0f, 5.5f, 1);
    EXPECT_EQ(expositor.IsCanPosAdd(1, 3.0f, 0.0f, &ox, &oz), 0);

    // Without an owner nothing may move.
    CAttackSequenceExpositor lonely;
    EXPECT_EQ(lonely.IsCanPosAdd(0, 2.0f, 1.0f, &ox, &oz), 0);
}

TEST(AttackSequenceExpositor, PositionAndDirectionInTheScene)
{
    CAttackSequenceExpositor expositor;
    const D3DXVECTOR3 saved(10.0f, 7.0f, 20.0f);
    expositor.SetSavePos(&saved);
    expositor.SetSavePos(nullptr);
    expositor.SetSaveDir(1.5707964f);
    const D3DXVECTOR3 step(0.0f, 2.0f, 3.0f);
    expositor.SetDisplacement(&step);
    const D3DXVECTOR3 pos = *expositor.CalcPos();
    EXPECT_FLOAT_EQ(pos.x, 13.0f);
    EXPECT_NEAR(pos.z, 20.0f, 1e-5f);
    EXPECT_FLOAT_EQ(pos.y, 2.0f);  // the displacement's height alone
    expositor.SetSaveDir(-1.0f);
    EXPECT_NEAR(expositor.CalcDir(), 6.2831855f - 1.0f, 1e-5f);
    expositor.SetSaveDir(7.0f);
    EXPECT_NEAR(expositor.CalcDir(), 7.0f - 6.2831855f, 1e-5f);
}

TEST(AttackSequenceExpositor, TrailPlayersLiveFromBuildToRelease)
{
    World world(4, CODE_WORKMODE_CLIENT);
    SoundingUnit owner;
    world.Place(&owner, 5.5f, 5.5f);
    owner.SetDir(1.0f, 1);
    CActionSegmentLib segments;
    CAttackSequenceExpositor expositor;
    EXPECT_EQ(expositor.GetTrailPlayer(0, 0), nullptr);
    ASSERT_EQ(expositor.Build(owner.GetCRID(), &segments, nullptr), S_OK);
    for (int g = 0; g < 4; ++g)
        for (int i = 0; i < 4; ++i) EXPECT_NE(expositor.GetTrailPlayer(g, i), nullptr) << g << i;
    EXPECT_EQ(expositor.GetTrailPlayer(4, 0), nullptr);
    expositor.Reset();
    EXPECT_NE(expositor.GetTrailPlayer(3, 3), nullptr);

    // -1 is refused before anything is saved; any other id saves the owner's place.
    EXPECT_EQ(expositor.Explain(0xFFFFFFFFu, 0, 0, 0.0f, 0.0f, 1.0f, 5, 6), E_FAIL);
    EXPECT_EQ(expositor.GetExplainValue1(), 0);
    expositor.Explain(3, 0, 0, 0.0f, 0.0f, 1.0f, 5, 6);
    EXPECT_EQ(expositor.GetExplainValue1(), 5);
    EXPECT_EQ(expositor.GetExplainValue2(), 6);
    EXPECT_FLOAT_EQ(expositor.GetSavePos()->x, 5.5f);
    EXPECT_FLOAT_EQ(expositor.GetSaveDir(), owner.GetDir());

    // No segment: no trail.
    SActionSegmentInfo info;
    EXPECT_EQ(expositor.CreateTrail(nullptr, 0.0f), E_FAIL);
    EXPECT_EQ(expositor.CreateTrail(&info, 0.0f), E_FAIL);
    EXPECT_EQ(expositor.RenderTressEffect(nullptr), 0);

    expositor.Release();
    EXPECT_EQ(expositor.GetTrailPlayer(0, 0), nullptr);
    EXPECT_EQ(expositor.GetOwnerCRID(), 0xFFFFFFFFu);
}

// The game screen, doing nothing.
class ExpositorGameModule : public CModule
{
public:
    HRESULT Release() override { return S_OK; }
    HRESULT Build() override { return S_OK; }
    ENUM_MODULE_STATE GetState() override { return MODULE_GAME; }
};

class ExpositorModules : public CModuleMng
{
public:
    CModule* GetModule(ENUM_MODULE_STATE state) override { return state == MODULE_GAME ? &game : nullptr; }
    ExpositorGameModule game;
};

bool ExpositorPlayed(DWORD sound)
{
    sorrel::SSoundState state;
    return sorrel::GetStreamSoundState(sound, state);
}

TEST(AttackSequenceExpositor, WeaponAndShieldSounds)
{
    World world(4, CODE_WORKMODE_CLIENT);
    const SConfigAudio savedAudio = g_CfgMirvane.m_Audio;
    g_CfgMirvane.m_Audio.a_Mute = 0;
    ExpositorModules modules;
    modules.SetModuleState(MODULE_GAME);
    modules.Run();
    SoundingUnit owner;
    world.Place(&owner, 5.5f, 5.5f);
    CActionSegmentLib segments;
    CAttackSequenceExpositor expositor;
    ASSERT_EQ(expositor.Build(owner.GetCRID(), &segments, nullptr), S_OK);

    struct SCase
    {
        int weaponFlag, shieldFlag, weapon, shield;
        bool weaponSound, shieldSound;
    };
    const SCase cases[] = {
        {0, 1, 3, 2, false, false}, {1, 0, 3, 2, true, false},    {1, 1, 3, 2, true, true},
        {1, 1, 8, 4, false, false}, {1, 1, -1, -1, false, false},
    };
    for (const SCase& c : cases)
    {
        Sorrel_AUDIO_Release();
        owner.weapon = c.weapon;
        owner.shield = c.shield;
        EXPECT_EQ(expositor.PlayActionSeqmentSound(c.weaponFlag, c.shieldFlag), 0);
        for (DWORD id = 232; id <= 244; ++id)
        {
            const bool want = (c.weaponSound && id == static_cast<DWORD>(232 + c.weapon)) ||
                              (c.shieldSound && id == static_cast<DWORD>(240 + c.shield));
            EXPECT_EQ(ExpositorPlayed(id), want) << id << " flags " << c.weaponFlag << c.shieldFlag;
        }
    }
    Sorrel_AUDIO_Release();
    g_CfgMirvane.m_Audio = savedAudio;
}
}  // namespace
