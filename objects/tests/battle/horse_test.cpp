// The horse: its idle and wander steps, the mounting places and its map record.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "../core/game_obj_test_env.h"
#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "objects/battle/BattleUnitInit.h"
#include "objects/battle/Horse.h"
#include "win32/crt.h"

namespace
{
using objtest::World;
}  // namespace

TEST(Horse, StandingHorseWandersNowAndThenAndAMovingOneKeepsItsWay)
{
    World world(4, CODE_WORKMODE_SERVER);
    CHorse horse;
    world.Place(&horse, 8.5f, 8.5f);
    msvc_srand(11);
    int wanders = 0;
    constexpr int kDraws = 2200;
    for (int i = 0; i < kDraws; ++i)
    {
        ASSERT_FALSE(horse.IsMoving());
        horse.LogicFrame();
        if (!horse.IsMoving()) continue;
        ++wanders;
        EXPECT_LE(std::fabs(horse.GetDestX() - 8.5f), 4.5f);
        EXPECT_LE(std::fabs(horse.GetDestZ() - 8.5f), 4.5f);
        if (wanders == 1)
        {
            // While it walks no draw starts anything new.
            const float destX = horse.GetDestX();
            const float destZ = horse.GetDestZ();
            for (int j = 0; j < 200 && horse.IsMoving(); ++j)
            {
                world.Step(1);
                horse.LogicFrame();
                EXPECT_EQ(horse.GetDestX(), destX);
                EXPECT_EQ(horse.GetDestZ(), destZ);
            }
        }
        horse.AbortMove();
        horse.SetPos(8.5f, 8.5f, 1);
    }
    EXPECT_NEAR(wanders, kDraws / 11, 60);
    horse.Release();
}

TEST(Horse, RecordKeepsOnlyTheVersion)
{
    CHorse horse;
    SHorseInit init;
    init.m_nColor = 5;
    init.m_fHorseValue = 2.0f;
    ASSERT_GE(horse.Init(&init), 0);
    EXPECT_EQ(horse.GetHorseColor(), 5u);
    CBXMemoryFile file;
    file.Create(256, 256);
    {
        CBXArchive out(&file, CBXArchive::store);
        horse.Serialize(out);
    }
    const size_t n = static_cast<size_t>(file.GetLength());
    ASSERT_GE(n, 4u);
    uint32_t version = 0;
    std::memcpy(&version, file.GetBuffer() + n - 4, 4);
    EXPECT_EQ(version, 1u);
    CHorse back;
    CBXMemoryFile in;
    in.CreateOnExternBuffer(file.GetBuffer(), static_cast<uint32_t>(n));
    CBXArchive ar(&in, CBXArchive::load);
    back.Serialize(ar);
    EXPECT_EQ(in.GetPosition(), static_cast<int64_t>(n));
    EXPECT_EQ(back.GetHorseColor(), 0u);
    ASSERT_GE(back.Init(nullptr), 0);
    EXPECT_EQ(back.GetHorseColor(), 0u);
}
