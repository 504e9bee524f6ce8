#include "rules/data/LevelLookups.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "rules/data/formula/FormulaParameter.h"
#include "rules/records/CombatRecords.h"

namespace
{
// Curves 100, 200, ... for players and 1000, 2000, ... for summons; restored afterwards.
class LevelCurves : public ::testing::Test
{
protected:
    LevelCurves()
    {
        std::memcpy(m_player, g_PlayerLevelExp, sizeof(m_player));
        std::memcpy(m_summon, g_SummonLevelExp, sizeof(m_summon));
        for (int i = 0; i < KV_MAX_LEVEL; ++i)
        {
            g_PlayerLevelExp[i] = 100 * int64_t{i + 1};
            g_SummonLevelExp[i] = 1000 * int64_t{i + 1};
        }
    }
    ~LevelCurves() override
    {
        std::memcpy(g_PlayerLevelExp, m_player, sizeof(m_player));
        std::memcpy(g_SummonLevelExp, m_summon, sizeof(m_summon));
    }

    int64_t m_player[KV_MAX_LEVEL];
    int64_t m_summon[KV_MAX_LEVEL];
};

// Keeps the four parameters the random activity changes, and the activity state.
class RandActivity : public ::testing::Test
{
protected:
    RandActivity() : m_saved(Snapshot()) {}
    ~RandActivity() override
    {
        OptRandActivity(RAND_ACTIVITY_NONE);
        gFormulaParaSet.KVF_Attrib_Stimulation.StimulationMaxEndureTime = m_saved.stimulation;
        gFormulaParaSet.MaxWorkingAmuletNumber = m_saved.amulets;
        gFormulaParaSet.CanGetPrivateRewardTaskMaxNumberDuringOneDay = m_saved.rewardTasks;
        gFormulaParaSet.PlayerReliveTime = m_saved.relive;
    }

    struct Values
    {
        int32_t stimulation, amulets, rewardTasks;
        float relive;
        bool operator==(const Values&) const = default;
    };
    static Values Snapshot()
    {
        return {gFormulaParaSet.KVF_Attrib_Stimulation.StimulationMaxEndureTime, gFormulaParaSet.MaxWorkingAmuletNumber,
                gFormulaParaSet.CanGetPrivateRewardTaskMaxNumberDuringOneDay, gFormulaParaSet.PlayerReliveTime};
    }
    static void Set(const Values& v)
    {
        gFormulaParaSet.KVF_Attrib_Stimulation.StimulationMaxEndureTime = v.stimulation;
        gFormulaParaSet.MaxWorkingAmuletNumber = v.amulets;
        gFormulaParaSet.CanGetPrivateRewardTaskMaxNumberDuringOneDay = v.rewardTasks;
        gFormulaParaSet.PlayerReliveTime = v.relive;
    }

    const Values m_saved;
};
}  // namespace

TEST_F(LevelCurves, LevelCountsTheThresholdsReached)
{
    struct Case
    {
        int64_t exp;
        int level;
    };
    for (const Case& c : {Case{500, 5}, Case{499, 4}, Case{-1, 0}, Case{INT64_MIN, 0}, Case{0, 0}, Case{99, 0},
                          Case{100, 1}, Case{25000, 250}, Case{24999, 249}, Case{INT64_MAX, 250}})
    {
        EXPECT_EQ(KVD_GetPersonLevel(c.exp), c.level) << c.exp;
        EXPECT_EQ(KVD_GetPersonLevelEx(c.exp, 1), c.level) << c.exp;
        if (c.exp > INT64_MIN / 10 && c.exp < INT64_MAX / 10)
        {
            EXPECT_EQ(KVD_GetSummonLevel(c.exp * 10), c.level) << c.exp;
        }
    }
    EXPECT_EQ(KVD_GetPersonLevelEx(5000, 0), 5);  // any kind but 1 is a summon
    EXPECT_EQ(KVD_GetPersonLevelEx(5000, 2), 5);

    // A curve that does not rise is searched as it stands.
    g_PlayerLevelExp[2] = 50;
    EXPECT_EQ(KVD_GetPersonLevel(40), 0);
    EXPECT_EQ(KVD_GetPersonLevel(150), 1);  // stops at the first threshold not reached
    EXPECT_EQ(KVD_GetPersonLevel(250), 3);
}

TEST_F(LevelCurves, ExperienceOfALevelClampsTo1Through250)
{
    struct Case
    {
        int level;
        int64_t exp;
    };
    for (const Case& c : {Case{0, 100}, Case{1, 100}, Case{-5, 100}, Case{INT_MIN, 100}, Case{5, 500}, Case{250, 25000},
                          Case{251, 25000}, Case{10000, 25000}, Case{INT_MAX, 25000}})
    {
        EXPECT_EQ(KVD_GetExpByLevel(c.level), c.exp) << c.level;
        EXPECT_EQ(KVD_GetExpByLevelEx(c.level, 1), c.exp) << c.level;
        EXPECT_EQ(KVD_GetSummonExpByLevel(c.level), c.exp * 10) << c.level;
        EXPECT_EQ(KVD_GetExpByLevelEx(c.level, 7), c.exp * 10) << c.level;
    }
}

TEST(StateLookups, FieldsInsideTheArraysElseMinusOneAndNotFound)
{
    DWORD count = 0;
    SSkillStateAttrib* states = GetSkillStateAttribList(&count);
    EXPECT_EQ(count, 256u);
    EXPECT_EQ(GetSkillStateAttribList(nullptr), states);
    SNPCEffectPro* effects = GetNPCEffectProList(&count);
    EXPECT_EQ(count, 128u);
    const SSkillStateAttrib savedState = states[255];
    const SNPCEffectPro savedEffect = effects[127];

    states[255].nCol[18] = 77;
    effects[127].nCol[9] = -2;
    int found = 5;
    EXPECT_EQ(GetStateListIntAttrib(255, 18, &found), 77);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(GetStateListDWordAttrib(255, 17, &found), 0u);  // an empty row's column 17
    EXPECT_EQ(GetNPCEffectDwordPro(127, 9, &found), 0xFFFFFFFEu);
    EXPECT_EQ(GetNPCEffectIntPro(127, 8, &found), -1);  // empty, but found
    EXPECT_EQ(found, 1);
    EXPECT_EQ(GetStateListIntAttrib(255, 18, nullptr), 77);

    struct Case
    {
        DWORD index;
        int field;
    };
    for (const Case& c : {Case{256, 0}, Case{0, 19}, Case{0, -1}, Case{0xFFFFFFFFu, 0}, Case{255, INT_MAX}})
    {
        found = 5;
        EXPECT_EQ(GetStateListIntAttrib(c.index, c.field, &found), -1) << c.index << " " << c.field;
        EXPECT_EQ(found, 0);
        EXPECT_EQ(GetStateListDWordAttrib(c.index, c.field, nullptr), 0xFFFFFFFFu);
    }
    for (const Case& c : {Case{128, 0}, Case{0, 10}, Case{0, -1}, Case{0x80000000u, 0}})
    {
        found = 5;
        EXPECT_EQ(GetNPCEffectIntPro(c.index, c.field, &found), -1) << c.index << " " << c.field;
        EXPECT_EQ(found, 0);
        EXPECT_EQ(GetNPCEffectDwordPro(c.index, c.field, nullptr), 0xFFFFFFFFu);
    }
    states[255] = savedState;
    effects[127] = savedEffect;
}

TEST_F(RandActivity, AppliesAndUndoesEachStateOnItsOwnParameter)
{
    Set({7, 8, 12, 6.0f});
    EXPECT_EQ(OptRandActivity(RAND_ACTIVITY_STIMULATION_TIME), RAND_ACTIVITY_NONE);
    EXPECT_EQ(GetRandActivityState(), RAND_ACTIVITY_STIMULATION_TIME);
    EXPECT_EQ(Snapshot(), (Values{10, 8, 12, 6.0f}));
    EXPECT_EQ(OptRandActivity(RAND_ACTIVITY_STIMULATION_TIME), RAND_ACTIVITY_STIMULATION_TIME);  // no change
    EXPECT_EQ(Snapshot().stimulation, 10);

    EXPECT_EQ(OptRandActivity(RAND_ACTIVITY_AMULET_COUNT), RAND_ACTIVITY_STIMULATION_TIME);
    EXPECT_EQ(Snapshot(), (Values{6, 16, 12, 6.0f}));  // 7 -> 10 -> 6: integer undo

    // 3 -> 4: the amulets are halved first, then the limit is lifted.
    EXPECT_EQ(OptRandActivity(RAND_ACTIVITY_REWARD_TASK), RAND_ACTIVITY_AMULET_COUNT);
    EXPECT_EQ(Snapshot(), (Values{6, 8, -1, 6.0f}));

    EXPECT_EQ(OptRandActivity(RAND_ACTIVITY_RELIVE_TIME), RAND_ACTIVITY_REWARD_TASK);
    EXPECT_EQ(Snapshot(), (Values{6, 8, 12, 6.0f * 0.33333334f}));
    EXPECT_EQ(OptRandActivity(static_cast<ENUM_RAND_ACTIVITY_TYPE>(5)), RAND_ACTIVITY_RELIVE_TIME);
    EXPECT_EQ(Snapshot(), (Values{6, 8, 12, 6.0f * 0.33333334f * 3.0f}));
    EXPECT_EQ(OptRandActivity(RAND_ACTIVITY_NONE), static_cast<ENUM_RAND_ACTIVITY_TYPE>(5));
    EXPECT_EQ(Snapshot(), (Values{6, 8, 12, 6.0f * 0.33333334f * 3.0f}));
}

TEST_F(RandActivity, ExtremeParametersWrapWithoutOverflow)
{
    Set({INT_MAX, INT_MIN + 1, 0, 1.0f});
    OptRandActivity(RAND_ACTIVITY_STIMULATION_TIME);
    EXPECT_EQ(Snapshot().stimulation, static_cast<int32_t>(0xBFFFFFFEu));  // 2147483647 + 1073741823, low bits
    OptRandActivity(RAND_ACTIVITY_AMULET_COUNT);
    EXPECT_EQ(Snapshot().amulets, 2);  // doubled: low bits of 0x1_0000_0002
    Set({0, -2, 0, 1.0f});
    OptRandActivity(RAND_ACTIVITY_NONE);
    EXPECT_EQ(Snapshot().amulets, 0x7FFFFFFF);  // logical shift of -2
}
