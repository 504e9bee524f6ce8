#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "air_bullet_test_env.h"
#include "objects/world/SurfaceObj.h"
#include "ride_sound_rows.h"
#include "rules/data/schemas/ItemTables.h"
#include "sorrel/SorrelStream.h"
#include "system/config/SystemConfig.h"
#include "system/core/ModuleMng.h"
#include "system/env/RandIntBetween.h"
#include "testing/base/table_load.h"
#include "win32/crt.h"

namespace
{
using namespace missiletest;

// The game screen, doing nothing.
class QuietGameModule : public CModule
{
public:
    HRESULT Release() override { return S_OK; }
    HRESULT Build() override { return S_OK; }
    ENUM_MODULE_STATE GetState() override { return MODULE_GAME; }
};

class GameRunning : public CModuleMng
{
public:
    CModule* GetModule(ENUM_MODULE_STATE state) override { return state == MODULE_GAME ? &game : nullptr; }
    QuietGameModule game;
};

// The game module running, sound on: world sounds reach the media layer, whose state the
// tests read.
class AirBulletEffectTest : public AirBulletTest
{
protected:
    AirBulletEffectTest()
    {
        m_savedAudio = g_CfgMirvane.m_Audio;
        g_CfgMirvane.m_Audio.a_Mute = 0;
        m_modules.SetModuleState(MODULE_GAME);
        m_modules.Run();
    }
    ~AirBulletEffectTest() override
    {
        Sorrel_AUDIO_Release();
        g_CfgMirvane.m_Audio = m_savedAudio;
    }
    void SetUp() override
    {
        ASSERT_EQ(CModuleMng::GetModuleMng(), &m_modules);
        ASSERT_EQ(m_modules.GetModuleState(), MODULE_GAME);
    }
    static bool Played(DWORD sound)
    {
        sorrel::SSoundState state;
        return sorrel::GetStreamSoundState(sound, state);
    }
    // A list of five effects 11 to 15, split after two.
    static void FillFive(SBullet& b, int kind, int link)
    {
        for (DWORD id = 11; id <= 15; ++id)
        {
            SGraphicEffect e;
            e.m_dwEffectID = id;
            e.m_nLinkType = link;
            b.InsertGraphicEffect(kind, &e, -1);
        }
        b.GetBulletEffectList(kind)->m_nSplitCount = 2;
    }

    GameRunning m_modules;
    SConfigAudio m_savedAudio;
};

TEST_F(AirBulletEffectTest, HitSoundsComeFromTheThreeTablesAndTheVictimsOwn)
{
    struct Case
    {
        int soundKind, weapon, shield, armour;
        std::vector<DWORD> sounds;
    } const cases[] = {
        {13, -1, -1, 7, {387}},                         // 276 + 13 + 98
        {0, -1, -1, 4, {360}},                          // 276 + 0 + 84
        {-1, 7, -1, 7, {231}},                          // 224 + 7
        {-1, 0, -1, 5, {200}},  {-1, -1, 2, 0, {405}},  // 402 + 3
        {-1, -1, 1, 6, {422}},                          // 422 + 0
        {13, 7, 3, -1, {}},                             // no armour type: none of the tables
        {14, 8, 4, 3, {}},                              // out of every table
    };
    MissileUnit victim;
    m_world.Place(&victim, 5.0f, 5.0f);
    for (const Case& c : cases)
    {
        SBullet b = Course();
        b.m_nSoundType = c.soundKind;
        b.m_bHitSound2 = c.weapon >= 0;
        b.m_bHitSound3 = c.shield >= 0;
        SAirBulletInit init = InitOf(&b, kHostileDamage);
        init.m_nWeaponSoundType = c.weapon;
        init.m_nShieldSoundType = c.shield;
        victim.armour = c.armour;
        CAirBullet* m = Fire(init);
        Sorrel_AUDIO_Release();
        EXPECT_EQ(m->PlayHitUnitSound(victim.GetCRID()), 0);
        for (DWORD id = 0; id < 500; ++id)
        {
            const bool want = std::find(c.sounds.begin(), c.sounds.end(), id) != c.sounds.end();
            EXPECT_EQ(Played(id), want) << id << " for kind " << c.soundKind << " armour " << c.armour;
        }
    }
}

// A hit rider (or a unit mounting or dismounting) makes its mount cry out (455, at the rider)
// on a 0-100 roll above 90, unless its ride row is missing or marks the mount silent.
TEST_F(AirBulletEffectTest, AHitRidersMountCriesOutWhenItsRideRowAllows)
{
    class Rider : public MissileSoldier
    {
    public:
        using MissileSoldier::m_nBattleUnitState;
        using MissileSoldier::m_nRideState;
    };
    kvtest::ScopedTableLoad<CRideItemExtraAttribTable> rides(g_RideItemExtraAttribTable, objtest::RideSoundRows());
    // Seeds whose first roll is above 90 and at most 90.
    const auto firstRoll = [](unsigned seed)
    {
        msvc_srand(seed);
        return RandIntBetween(0, 100);
    };
    unsigned high = 1, low = 1;
    while (firstRoll(high) <= 90) ++high;
    while (firstRoll(low) > 90) ++low;

    Rider rider;
    m_world.Place(&rider, 5.0f, 5.0f);
    struct Case
    {
        int rideState, unitState;
        DWORD rideID;
        bool highRoll, played;
    } const cases[] = {
        {1, BUS_IDLE, 0xFFFFFFFFu, true, true},  // no ride id
        {1, BUS_IDLE, 42, true, true},
        {1, BUS_IDLE, 42, false, false},
        {1, BUS_IDLE, 43, true, false},
        {1, BUS_IDLE, 44, true, false},  // no row
        {0, 17, 42, true, true},
        {0, 18, 42, true, true},
        {0, BUS_IDLE, 42, true, false},
    };
    SBullet b = Course();
    CAirBullet* m = Fire(InitOf(&b, kHostileDamage));
    for (const Case& c : cases)
    {
        rider.m_nRideState = c.rideState;
        rider.m_nBattleUnitState = static_cast<ENUM_BATTLEUNIT_STATE>(c.unitState);
        rider.SetRideExcelID(c.rideID);
        Sorrel_AUDIO_Release();
        msvc_srand(c.highRoll ? high : low);
        EXPECT_EQ(m->PlayHitUnitSound(rider.GetCRID()), 0);
        EXPECT_EQ(Played(455), c.played) << c.rideState << " " << c.unitState << " " << c.rideID << " " << c.highRoll;
    }
    rider.m_nRideState = 0;
    rider.m_nBattleUnitState = BUS_IDLE;
}

TEST_F(AirBulletEffectTest, AFlyingMissilePlaysItsMovingSound)
{
    for (int kind : {0, 13, 14, -1})
    {
        SBullet b = Course();
        b.m_nSoundType = kind;
        Sorrel_AUDIO_Release();
        Fire(InitOf(&b, kHostileDamage));
        for (DWORD id = 60; id < 90; ++id)
            EXPECT_EQ(Played(id), kind >= 0 && kind <= 13 && id == static_cast<DWORD>(68 + kind)) << kind << " " << id;
    }
}

TEST_F(AirBulletEffectTest, HitEffectKindZeroSuppressesSoundReactionAndEffect)
{
    SBullet b = Course();
    b.m_nSoundType = 5;
    MissileUnit victim;
    victim.armour = 0;
    m_world.Place(&victim, 5.0f, 5.0f);
    CAirBullet* silent = Fire(InitOf(&b, kSilentDamage));
    Sorrel_AUDIO_Release();
    EXPECT_EQ(silent->BirthHitUnitEffect(victim.GetCRID()), 0);
    EXPECT_FALSE(Played(281));
    EXPECT_TRUE(victim.beHits.empty());

    CAirBullet* loud = Fire(InitOf(&b, kHostileDamage));
    EXPECT_EQ(loud->BirthHitUnitEffect(victim.GetCRID()), 0);
    EXPECT_TRUE(Played(281));
    ASSERT_EQ(victim.beHits.size(), 1u);
    EXPECT_EQ(victim.beHits[0], (std::vector<DWORD>{1, m_shooter.GetCRID(), 4, 0}));  // the row's be-hit action

    // Nobody reacts to a hit in scene 295.
    victim.beHits.clear();
    m_world.Scene().SetIdentity(295, &m_world.Map());
    EXPECT_EQ(Fire(InitOf(&b, kHostileDamage))->BirthHitUnitEffect(victim.GetCRID()), 0);
    EXPECT_TRUE(victim.beHits.empty());
    EXPECT_EQ(loud->BirthHitUnitEffect(0xFFFFFFFFu), 0);
}

TEST_F(AirBulletEffectTest, TheShootersProfessionLevelPicksTheEffects)
{
    SBullet b = Course();
    FillFive(b, 1, 1);
    MissileUnit victim;
    m_world.Place(&victim, 5.0f, 5.0f);
    struct Case
    {
        int level;
        std::vector<DWORD> shown;
    } const cases[] = {{0, {11, 12}}, {1, {13, 14, 15}}, {2, {11, 12, 13, 14, 15}}};
    for (const Case& c : cases)
    {
        m_shooter.SetProLevel(c.level);
        CAirBullet* m = Fire(InitOf(&b, kHostileDamage));
        victim.effects.clear();
        m->HitUnit(&victim);
        EXPECT_EQ(victim.effects, c.shown) << c.level;
        // Turned against the missile: the victim faces +z, the missile +x.
        for (float angle : victim.angles) EXPECT_NEAR(angle, -1.5707964f, 1e-4f);
        victim.angles.clear();
    }
    // Any other shooter gets them all.
    MissileUnit monster;
    m_world.Place(&monster, 2.5f, 6.5f);
    SAirBulletInit init = InitOf(&b, kHostileDamage);
    init.m_dwShooterCRID = monster.GetCRID();
    CAirBullet* m = Fire(init);
    victim.effects.clear();
    m->HitUnit(&victim);
    EXPECT_EQ(victim.effects, (std::vector<DWORD>{11, 12, 13, 14, 15}));
}

TEST_F(AirBulletEffectTest, EndEffectsTakeTheListOfTheDieTypeAndTheMissileEnds)
{
    m_shooter.SetProLevel(2);  // every effect of a list
    SBullet b = Course();
    for (int kind = 2; kind <= 5; ++kind)
    {
        SGraphicEffect e;
        e.m_dwEffectID = static_cast<DWORD>(100 + kind);
        b.InsertGraphicEffect(kind, &e, -1);
    }
    struct Case
    {
        ENUM_BULLET_DIE_TYPE die;
        DWORD effect;
    } const cases[] = {
        {BULLET_DIE_ON_UNIT, 103}, {BULLET_DIE_ON_GROUND, 102}, {BULLET_DIE_ON_MAPUNIT, 104}, {BULLET_DIE_IN_AIR, 105}};
    for (const Case& c : cases)
    {
        CAirBullet* m = Fire(InitOf(&b, kHostileDamage));
        m->SetDieType(c.die);
        m_world.Scene().ApplyInsertAndRemoveInMng();
        std::vector<DWORD> before;
        m_world.Scene().ForEachObj([&](CSceneObj* obj) { before.push_back(obj->GetCRID()); });
        m->SetBulletState(BULLET_STATE_END);
        EXPECT_TRUE(m->IsDead()) << c.die;
        m_world.Scene().ApplyInsertAndRemoveInMng();
        std::vector<DWORD> shown;
        m_world.Scene().ForEachObj(
            [&](CSceneObj* obj)
            {
                if (obj->GetObjType() == 2000 &&
                    std::find(before.begin(), before.end(), obj->GetCRID()) == before.end())
                    shown.push_back(static_cast<CSurfaceObj*>(obj)->GetEffectID());
            });
        EXPECT_EQ(shown, std::vector<DWORD>{c.effect}) << c.die;
    }
}
}  // namespace
