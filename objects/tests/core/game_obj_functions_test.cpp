#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>

#include "base/time/GameClock.h"
#include "objects/core/GameObjFunctions.h"
#include "rules/data/schemas/TaskTables.h"
#include "rules/records/RuleHelpers.h"
#include "system/core/MathFunctions.h"
#include "system/input/Checker.h"
#include "system/tests/input/test_checker.h"
#include "testing/base/table_load.h"
#include "testing/rules/rand_seed.h"

namespace
{
constexpr float kFuncPi = 3.14159265f;

TEST(GameObjFunctions, HeadingsGrowFromPlusZTowardsPlusX)
{
    struct Case
    {
        float dx, dz, dir;
    } cases[] = {
        {0, 1, 0},           {1, 0, kFuncPi / 2},        {0, -1, kFuncPi},         {-1, 0, -kFuncPi / 2}, {0, 0, 0},
        {1, 1, kFuncPi / 4}, {-1, -1, -3 * kFuncPi / 4}, {1, -1, 3 * kFuncPi / 4}, {0, -0.0001f, kFuncPi}};
    for (const Case& c : cases) EXPECT_NEAR(GetDirByOffset(c.dx, c.dz), c.dir, 1e-6) << c.dx << "," << c.dz;

    EXPECT_NEAR(GetPitchAngle(1, 1, 0), -kFuncPi / 4, 1e-6);
    EXPECT_NEAR(GetPitchAngle(0, 3, 0), -kFuncPi / 2, 1e-6);
    EXPECT_NEAR(GetPitchAngle(0, 0, 0), -kFuncPi / 2, 1e-6);
    EXPECT_NEAR(GetPitchAngle(0, -2, 0), kFuncPi / 2, 1e-6);
    EXPECT_NEAR(GetPitchOfVector(D3DXVECTOR3(0, -1, 1)), kFuncPi / 4, 1e-6);
}

TEST(GameObjFunctions, ClockReadsWithoutAClock)
{
    ASSERT_EQ(CGameClock::m_pClock, nullptr);
    EXPECT_EQ(GetClockAppTime(), 0.0f);
    EXPECT_EQ(GetClockDisplayElapsedTime(), 3.4028235e38f);
    EXPECT_EQ(GetClockLogicElapsedTime(), 3.4028235e38f);
    CGameClock clock;
    EXPECT_EQ(GetClockLogicElapsedTime(), clock.GetAbsLogicElapsedTime());
}

TEST(GameObjFunctions, GridDirectionsMapCellsAndRandomFloats)
{
    struct Case
    {
        float angle;
        ENUM_GRIDOBJ_DIR dir;
    } cases[] = {
        {0, GRIDOBJ_DIR_0},     {0.78f, GRIDOBJ_DIR_0}, {0.79f, GRIDOBJ_DIR_1},        {kFuncPi, GRIDOBJ_DIR_2},
        {5.49f, GRIDOBJ_DIR_3}, {5.50f, GRIDOBJ_DIR_0}, {-kFuncPi / 2, GRIDOBJ_DIR_3}, {7 * kFuncPi, GRIDOBJ_DIR_2}};
    for (const Case& c : cases) EXPECT_EQ(AngleToGridDir(c.angle), c.dir) << c.angle;
    EXPECT_FLOAT_EQ(GridDirToAngle(GRIDOBJ_DIR_1), kFuncPi / 2);
    EXPECT_FLOAT_EQ(GridDirToAngle(GRIDOBJ_DIR_3), 3 * kFuncPi / 2);
    EXPECT_EQ(GridDirToAngle(static_cast<ENUM_GRIDOBJ_DIR>(7)), 0.0f);

    EXPECT_EQ(WorldToMapPos(3.99f), 3);
    EXPECT_EQ(WorldToMapPos(-0.5f), -1);
    EXPECT_EQ(WorldToMapPos(NAN), INT32_MIN);

    kvtest::SeedNextRand(32767);
    EXPECT_FLOAT_EQ(RandFloatBetween(1.5f, 2.5f), 2.5f);
    kvtest::SeedNextRand(0);
    EXPECT_FLOAT_EQ(RandFloatBetween(1.5f, 2.5f), 1.5f);

    EXPECT_FALSE(IsCurrentPlayerCRID(5));
    systest::TestChecker checker;
    checker.SetCurrentPlayerCRID(5);
    EXPECT_TRUE(IsCurrentPlayerCRID(5));
    EXPECT_FALSE(IsCurrentPlayerCRID(6));
}
}  // namespace

namespace
{
// Rows by id, a cell by column: 1 and the cell, or 0 with the out value untouched.
TEST(GameObjFunctions, TableCellsByRowID)
{
    kvtest::ScopedTableLoad<CTeamSystemTable> load(
        g_TeamSystemTable,
        kvtest::TableRow(8, {{0, "1"}, {1, "500"}, {2, "7"}}) + kvtest::TableRow(8, {{0, "2"}, {1, "600"}}));
    int out = 99;
    EXPECT_EQ(GetExcelTableFloatByID(ETT_TEAM_SYSTEM, 500, 2, &out), 1);
    EXPECT_EQ(out, 7);
    out = 99;
    EXPECT_EQ(GetExcelTableFloatByID(ETT_TEAM_SYSTEM, 500, 40, &out), 1);  // no such column
    EXPECT_EQ(out, -1);
    out = 99;
    EXPECT_EQ(GetExcelTableFloatByID(ETT_TEAM_SYSTEM, 501, 2, &out), 0);  // no such row
    EXPECT_EQ(out, 99);
    EXPECT_EQ(GetExcelTableFloatByID(static_cast<ENUM_EXCELTEXTTABLETYPE>(-1), 500, 2, &out), 0);  // no table
    EXPECT_EQ(out, 99);
}
}  // namespace
