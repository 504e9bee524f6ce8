// Heroes: levels by experience, growth by the hero type, commands, the save format.
#include <gtest/gtest.h>

#include <vector>

#include "../core/game_obj_test_env.h"
#include "objects/battle/Hero.h"
#include "system/actor/libs/HeroLib.h"
#include "system/command/GameCommand.h"
#include "testing/base/record_bytes.h"
#include "testing/bytes.h"

namespace
{
using objtest::RunModeScope;

// Type 3 (no hero record) grows every value by 1.2 a level but the maximum HP too.
constexpr float kBalanced = 1.2f;

void ExpectGrown(const CHero& hero, int levels, float hp, float value)
{
    float f = 1.0f;
    for (int i = 0; i < levels; ++i) f *= kBalanced;
    EXPECT_FLOAT_EQ(hero.GetMaxHP(), hp * f);
    EXPECT_FLOAT_EQ(hero.GetLeadership(), value * f);
    EXPECT_FLOAT_EQ(hero.GetForce(), value * f);
    EXPECT_FLOAT_EQ(hero.GetIntelligence(), value * f);
    EXPECT_FLOAT_EQ(hero.GetDefenceRef(), f);
}

TEST(Hero, LevelsRiseByExperienceAndStopAtEight)
{
    RunModeScope mode(CODE_WORKMODE_CLIENT);
    {
        CHero hero;
        hero.SetGrowingValues(1000.0f, 50.0f, 50.0f, 50.0f, 1.0f);
        hero.TakeInExperience(5000);  // thresholds 0 and 5000 reached
        EXPECT_EQ(hero.GetLevel(), 2u);
        EXPECT_EQ(hero.GetExperience(), 5000u);
        ExpectGrown(hero, 2, 1000.0f, 50.0f);
    }
    {
        // 80000 reaches every threshold up to level 8; 100000 is never compared.
        CHero hero;
        hero.TakeInExperience(80000);
        EXPECT_EQ(hero.GetLevel(), 8u);
        EXPECT_EQ(hero.CheckLevel(), 0);
    }
    {
        // Level 7 plus three: one level gained, one round of growth; at 8 nothing more.
        CHero hero;
        hero.LevelUp(7, 0);
        EXPECT_EQ(hero.GetExperience(), 55000u);  // the threshold of level 7
        hero.SetGrowingValues(1000.0f, 50.0f, 50.0f, 50.0f, 1.0f);
        hero.LevelUp(3, 1);
        EXPECT_EQ(hero.GetLevel(), 8u);
        EXPECT_EQ(hero.GetExperience(), 75000u);  // the threshold of level 8
        ExpectGrown(hero, 1, 1000.0f, 50.0f);
        hero.LevelUp(1, 1);
        EXPECT_EQ(hero.GetLevel(), 8u);
        ExpectGrown(hero, 1, 1000.0f, 50.0f);
        EXPECT_EQ(hero.IsDoingLevelUpEffect(), 0);  // no mesh manager: no effect
    }
    {
        // Fresh: level 0 with no experience rises to 1 at the first check (threshold 0).
        CHero hero;
        EXPECT_EQ(hero.CheckLevel(), 1);
        EXPECT_EQ(hero.GetLevel(), 1u);
    }
}

TEST(Hero, DerivedValuesAndInventory)
{
    RunModeScope mode(CODE_WORKMODE_CLIENT);
    CHero hero;
    EXPECT_FLOAT_EQ(hero.GetMaxHP(), STANDARD_MAX_HP_VALUE);
    EXPECT_EQ(hero.GetHeroID(), 0xFFFFFFFFu);
    EXPECT_EQ(hero.GetHeroType(), 3);
    hero.SetGrowingValues(1000.0f, 99.0f, 150.0f, 50.0f, 1.0f);
    EXPECT_EQ(hero.GetLeadSoldierNum(), 7u);  // 7.92
    EXPECT_FLOAT_EQ(hero.GetMoraleRef(), 99.0f * 1.3f);
    EXPECT_FLOAT_EQ(hero.GetForceRef(), 1.5f);
    EXPECT_FLOAT_EQ(hero.GetIntelligenceRef(), 0.5f);
    EXPECT_FLOAT_EQ(hero.GetManaReconvertSpeed(), 0.5f * 0.01f);
    for (int slot : {-1, 3}) EXPECT_EQ(hero.GetInventoryID(slot), 0xFFFFFFFFu) << slot;
    EXPECT_EQ(hero.IsHaveInventory(3), 0);
    EXPECT_EQ(hero.IsHaveAnyInventory(), 0);
    hero.SetInventoryID(2, 41);
    EXPECT_EQ(hero.IsHaveInventory(2), 1);
    EXPECT_EQ(hero.IsHaveAnyInventory(), 1);
}

TEST(Hero, CommandsPickAbilitiesAndAreRefusedOutsideState0)
{
    objtest::World world(4, CODE_WORKMODE_CLIENT);
    CHero hero;
    world.Place(&hero, 5.5f, 5.5f);
    SGameCommand cmd;
    cmd.m_dwCmdID = 14;
    cmd.m_dwParam[0] = 21;
    EXPECT_EQ(hero.ReceiveCmd(cmd), 0);
    EXPECT_EQ(hero.GetCurSkillAbilityID(), 21u);
    cmd.m_dwCmdID = 15;
    cmd.m_dwParam[0] = 22;
    EXPECT_EQ(hero.ReceiveCmd(cmd), 0);
    EXPECT_EQ(hero.GetCurMagicAbilityID(), 22u);
    // No ability library: the soldier refuses, the hero answers 1.
    cmd.m_dwCmdID = 16;
    EXPECT_EQ(hero.ReceiveCmd(cmd), 1);
    EXPECT_EQ(cmd.m_hrResult, 1);
    EXPECT_EQ(hero.DoCurMagic(0, 1.0f, 1.0f, 0, 0.0f), 1);

    hero.SetHeroState(1);
    EXPECT_EQ(hero.GetOldHeroState(), 0);
    cmd.m_dwCmdID = 14;
    cmd.m_dwParam[0] = 30;
    cmd.m_hrResult = 0;
    EXPECT_EQ(hero.ReceiveCmd(cmd), 1);
    EXPECT_EQ(cmd.m_hrResult, 1);
    EXPECT_EQ(hero.GetCurSkillAbilityID(), 21u);
    EXPECT_EQ(hero.Render(nullptr), 0);
}

std::vector<uint8_t> StoreHero(CHero& hero)
{
    return kvtest::Store(
        [&](CBXArchive& ar)
        {
            hero.Serialize(ar);
            return 0;
        });
}

kvtest::SLoadResult LoadHero(CHero& hero, const std::vector<uint8_t>& bytes)
{
    return kvtest::Load(bytes,
                        [&](CBXArchive& ar)
                        {
                            hero.Serialize(ar);
                            return 0;
                        });
}

TEST(Hero, SaveFormatVersions)
{
    RunModeScope mode(CODE_WORKMODE_CLIENT);
    CHero saved;
    saved.SetGrowingValues(1500.0f, 60.0f, 70.0f, 80.0f, 1.3f);
    saved.SetHeroState(1);
    const std::vector<uint8_t> bytes = StoreHero(saved);
    // The hero's own part: version 3, id, state, previous state, five floats.
    kvtest::Bytes own;
    own.u32(3).u32(0xFFFFFFFF).i32(1).i32(0).f32(1500.0f).f32(60.0f).f32(70.0f).f32(80.0f).f32(1.3f);
    ASSERT_GE(bytes.size(), own.size());
    const std::vector<uint8_t> tail(bytes.end() - static_cast<std::ptrdiff_t>(own.size()), bytes.end());
    EXPECT_EQ(tail, own.vec());

    CHero back;
    EXPECT_EQ(LoadHero(back, bytes).consumed, static_cast<int64_t>(bytes.size()));
    EXPECT_EQ(back.GetHeroState(), 1);
    EXPECT_FLOAT_EQ(back.GetMaxHP(), 1500.0f);
    EXPECT_FLOAT_EQ(back.GetIntelligence(), 80.0f);
    EXPECT_FLOAT_EQ(back.GetDefenceRef(), 1.3f);

    const std::vector<uint8_t> soldierPart(bytes.begin(), bytes.end() - static_cast<std::ptrdiff_t>(own.size()));
    struct SCase
    {
        kvtest::Bytes own;
        float hp, force;
    };
    const SCase cases[] = {
        // Version 1: one word skipped, the values untouched.
        {kvtest::Bytes().u32(1).u32(0xFFFFFFFF).i32(0).i32(0).u32(7), STANDARD_MAX_HP_VALUE, 0.0f},
        // Version 2: one float skipped, then the five.
        {kvtest::Bytes()
             .u32(2)
             .u32(0xFFFFFFFF)
             .i32(0)
             .i32(0)
             .f32(9.0f)
             .f32(1200.0f)
             .f32(1.0f)
             .f32(2.0f)
             .f32(3.0f)
             .f32(1.0f),
         1200.0f, 2.0f},
    };
    for (const SCase& c : cases)
    {
        std::vector<uint8_t> old = soldierPart;
        old.insert(old.end(), c.own.vec().begin(), c.own.vec().end());
        CHero read;
        EXPECT_EQ(LoadHero(read, old).consumed, static_cast<int64_t>(old.size()));
        EXPECT_FLOAT_EQ(read.GetMaxHP(), c.hp);
        EXPECT_FLOAT_EQ(read.GetForce(), c.force);
    }
}
}  // namespace
