#include "system/scene/TeamForm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace
{
std::vector<DWORD> Counts(const CTeamForm& form)
{
    std::vector<DWORD> counts;
    for (DWORD i = 0; i < form.GetNumEntries(); ++i) counts.push_back(form.GetEntry(i)->m_dwCount);
    return counts;
}

TEST(TeamFormManager, BuildsTheFiveFormsForAHundred)
{
    CTeamFormManager mng;
    EXPECT_EQ(CTeamFormManager::GetTeamFormManager(), &mng);
    ASSERT_EQ(mng.Build(100), S_OK);
    EXPECT_EQ(mng.IsBuilt(), 1);
    const struct
    {
        DWORD levels, places, largest;
    } expected[5] = {{9, 100, 100}, {5, 100, 100}, {5, 100, 100}, {7, 127, 127}, {51, 7651, 7651}};
    for (int i = 0; i < 5; ++i)
    {
        const CTeamForm& form = *mng.GetForm(i);
        EXPECT_EQ(form.GetType(), i);
        EXPECT_EQ(form.GetNumEntries(), expected[i].levels) << i;
        EXPECT_EQ(form.GetNumPositions(), expected[i].places) << i;
        EXPECT_EQ(form.GetEntry(form.GetNumEntries() - 1)->m_dwCount, expected[i].largest) << i;
        EXPECT_EQ(form.GetClearance(), 2.0f);
    }
    EXPECT_EQ(Counts(*mng.GetForm(0)), (std::vector<DWORD>{4, 9, 16, 25, 36, 49, 64, 81, 100}));
    EXPECT_EQ(Counts(*mng.GetForm(3)), (std::vector<DWORD>{1, 7, 19, 37, 61, 91, 127}));
    EXPECT_EQ(mng.GetForm(4)->IsSkirmisherForm(), 1);
    // Every level lists distinct places.
    for (int i = 0; i < 5; ++i)
    {
        const CTeamForm& form = *mng.GetForm(i);
        for (DWORD e = 0; e < form.GetNumEntries(); ++e)
        {
            const SFormPosEntry& entry = *form.GetEntry(e);
            std::set<DWORD> seen;
            for (DWORD s = 0; s < entry.m_dwCount; ++s)
            {
                ASSERT_LT(entry.GetIndex(s), form.GetNumPositions());
                seen.insert(entry.GetIndex(s));
            }
            EXPECT_EQ(seen.size(), entry.m_dwCount) << i << " " << e;
        }
    }
    // Slot 1 of the ring lies one clearance straight ahead.
    ASSERT_EQ(mng.FormInit(4, 10.0f, 20.0f, 0.0f, 2), S_OK);
    float x = 0, y = 0;
    mng.FormGetPos(4, &x, &y, 1);
    EXPECT_FLOAT_EQ(x, 10.0f);
    EXPECT_FLOAT_EQ(y, 22.0f);
    ASSERT_EQ(mng.Build(0), S_OK);
    EXPECT_EQ(mng.GetBuildSize(), 100u);
}

TEST(TeamForm, SquareSideGrowsPastAHundred)
{
    CTeamForm form;
    ASSERT_EQ(form.Build(0, 101, -1.0f), S_OK);
    EXPECT_EQ(form.GetNumEntries(), 10u);
    EXPECT_EQ(form.GetEntry(9)->m_dwCount, 121u);
    ASSERT_EQ(form.Build(7, 10000, 3.0f), S_OK);  // any other type is a square, at most side 17
    EXPECT_EQ(form.GetType(), 7);
    EXPECT_EQ(form.GetNumPositions(), 289u);
    EXPECT_EQ(form.GetClearance(), 3.0f);
}

TEST(TeamForm, WideBlockForFive)
{
    CTeamForm form;
    ASSERT_EQ(form.Build(1, 5, -1.0f), S_OK);
    ASSERT_EQ(form.GetNumEntries(), 2u);
    ASSERT_EQ(form.GetNumPositions(), 16u);
    EXPECT_EQ(form.GetLocalPos(0).x, -3.0f);
    EXPECT_EQ(form.GetLocalPos(7).x, 4.0f);
    EXPECT_EQ(form.GetLocalPos(7).z, 0.0f);
    EXPECT_EQ(form.GetLocalPos(8).z, -1.0f);
    const SFormPosEntry& first = *form.GetEntry(0);
    ASSERT_EQ(first.m_dwCount, 4u);
    const float xs[4] = {0.0f, 1.0f, -1.0f, 2.0f};
    for (DWORD s = 0; s < 4; ++s)
    {
        EXPECT_EQ(form.GetLocalPos(first.GetIndex(s)).x, xs[s]) << s;
        EXPECT_EQ(form.GetLocalPos(first.GetIndex(s)).z, 0.0f);
    }
    EXPECT_EQ(first.m_nRows, 1);
    EXPECT_EQ(first.m_nCols, 4);
    EXPECT_EQ(form.GetEntry(1)->m_nCols, 8);
}

TEST(TeamForm, DeepColumnFillsFromTheFront)
{
    CTeamForm form;
    ASSERT_EQ(form.Build(2, 5, -1.0f), S_OK);  // k = 2: 8 rows of 2
    ASSERT_EQ(form.GetNumPositions(), 16u);
    const SFormPosEntry& first = *form.GetEntry(0);
    ASSERT_EQ(first.m_dwCount, 4u);
    EXPECT_EQ(first.m_nRows, 4);
    EXPECT_EQ(first.m_nCols, 1);
    for (DWORD s = 0; s < 4; ++s)
    {
        EXPECT_EQ(form.GetLocalPos(first.GetIndex(s)).x, 0.0f);
        EXPECT_EQ(form.GetLocalPos(first.GetIndex(s)).z, -static_cast<float>(s));
    }
    EXPECT_EQ(form.GetLocalPos(first.GetIndex(0)).z, 0.0f);
}

TEST(TeamForm, RingForSeven)
{
    CTeamForm form;
    ASSERT_EQ(form.Build(3, 7, -1.0f), S_OK);
    EXPECT_EQ(Counts(form), (std::vector<DWORD>{1, 7}));
    for (DWORD i = 1; i < 7; ++i)
    {
        const D3DXVECTOR3& p = form.GetLocalPos(i);
        EXPECT_NEAR(std::hypot(p.x, p.z), 1.0f, 1e-5f);
    }
    EXPECT_NEAR(form.GetLocalPos(2).x, std::sin(6.2831855f / 6), 1e-5f);  // clockwise from ahead
    EXPECT_EQ(form.GetEntry(1)->m_nRows, 3);
}

TEST(TeamForm, PlacesSlotsWithDirectionClearanceAndClamp)
{
    CTeamForm form;
    ASSERT_EQ(form.Build(0, 4, -1.0f), S_OK);  // side 2
    ASSERT_EQ(form.Init(10.0f, 20.0f, 0.0f, 4, 2.0f), S_OK);
    float x = 0, y = 0;
    form.GetPos(&x, &y, 0, nullptr);
    EXPECT_FLOAT_EQ(x, 10.0f);
    EXPECT_FLOAT_EQ(y, 20.0f);
    form.GetPos(&x, &y, 1, nullptr);
    EXPECT_FLOAT_EQ(x, 12.0f);
    EXPECT_FLOAT_EQ(y, 20.0f);
    // Facing +x: a place to the right (x 1) moves to -y.
    form.SetDirection(1.5707964f);
    form.GetPos(&x, &y, 1, nullptr);
    EXPECT_NEAR(x, 10.0f, 1e-5f);
    EXPECT_NEAR(y, 18.0f, 1e-5f);
    ASSERT_EQ(form.Init(10.0f, 20.0f, -1.0f, 1, -1.0f), S_OK);  // negative direction kept
    EXPECT_FLOAT_EQ(form.GetDirection(), 1.5707964f);
    form.SetDirection(-2.0f);
    EXPECT_EQ(form.GetDirection(), -2.0f);

    ASSERT_EQ(form.InitToEntry(-3.0f, 12.0f, 0, 0.0f, -1.0f), S_OK);
    const VANTORRECT2 clamp(0.0f, 10.0f, 10.0f, 0.0f);
    form.GetPos(&x, &y, 0, &clamp);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 10.0f);
    x = y = 7.0f;
    form.GetPos(&x, &y, 4, nullptr);  // past the level: nothing written
    EXPECT_EQ(x, 7.0f);
}

TEST(TeamForm, SelectionAndItsFailures)
{
    CTeamForm form;
    EXPECT_EQ(form.Init(0, 0, 0, 1, 1), E_FAIL);
    EXPECT_EQ(form.InitToMaxEntry(0, 0, 0, 1), E_FAIL);
    EXPECT_EQ(form.GetEntryByNum(1), CTeamForm::kNoEntry);
    ASSERT_EQ(form.Build(0, 100, -1.0f), S_OK);
    EXPECT_EQ(form.GetEntryByNum(10), 2u);
    EXPECT_EQ(form.GetEntryByIndex(9), 2u);
    EXPECT_EQ(form.GetEntryStartIndex(0), 0u);
    EXPECT_EQ(form.GetEntryStartIndex(2), 9u);
    EXPECT_EQ(form.GetEntryStartIndex(8), 81u);
    EXPECT_EQ(form.GetEntryStartIndex(9), 100u);
    EXPECT_EQ(form.GetEntryStartIndex(10), 0u);
    EXPECT_EQ(form.GetNextLevelIndex(4), 9u);
    EXPECT_EQ(form.GetNextLevelIndex(100), 0u);
    int rows = 0, cols = 0;
    ASSERT_EQ(form.CalcNumRowsCols(&rows, &cols, 20), S_OK);
    EXPECT_EQ(rows, 5);
    float h = 0, w = 0;
    ASSERT_EQ(form.CalcWidthHeight(&h, &w, 20), S_OK);
    EXPECT_EQ(h, 10.0f);
    EXPECT_EQ(form.Init(0, 0, 0, 101, -1.0f), E_FAIL);
    EXPECT_EQ(form.GetCurrentEntryIndex(), CTeamForm::kNoEntry);
    EXPECT_EQ(form.GetCurrentEntry(), nullptr);
    EXPECT_EQ(form.CalcNumRowsCols(&rows, &cols, 101), E_FAIL);
    EXPECT_EQ(form.InitToEntry(0, 0, 9, 0, -1.0f), E_FAIL);
    ASSERT_EQ(form.InitToMaxEntry(0, 0, 0, -1.0f), S_OK);
    EXPECT_EQ(form.GetCurrentEntryIndex(), 8u);
    form.Release();
    EXPECT_EQ(form.IsBuilt(), 0);
    EXPECT_EQ(form.GetType(), 0);
}
}  // namespace
