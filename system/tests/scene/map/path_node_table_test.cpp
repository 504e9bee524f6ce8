#include "system/scene/map/PathNodeTable.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "system/scene/map/PathPools.h"
#include "system/scene/map/PathUnit.h"

namespace
{
TEST(PathNodeTable, CapacityRefusesWithoutMarking)
{
    SPathUnit units[3];
    CPathNodeTable table;
    table.Init(2, 2);
    EXPECT_EQ(table.InUnit(&units[0]), 1);
    EXPECT_EQ(table.InUnit(&units[1]), 1);
    EXPECT_EQ(units[1].m_byTableMark, 2);
    EXPECT_EQ(table.InUnit(&units[2]), 0);
    EXPECT_EQ(units[2].m_byTableMark, 0);
    EXPECT_EQ(table.GetCount(), 2u);

    table.SetMaxNumber(0);  // unlimited
    EXPECT_EQ(table.InUnit(&units[2]), 1);
    table.OutUnit(&units[1]);
    EXPECT_EQ(units[1].m_byTableMark, 0);
    EXPECT_EQ(table.GetCount(), 2u);
    table.OutUnit(&units[0]);
    table.OutUnit(&units[2]);
    EXPECT_EQ(table.IsEmpty(), 1);
}

TEST(PathNodeTable, MinimumTakesTheEarliestOnTies)
{
    struct Case
    {
        int f[4];
        int g[4];
        bool byH;
        int expected[4];  // order of removal, as indexes
    };
    const Case cases[] = {
        {{5, 3, 3, 9}, {0, 0, 0, 0}, false, {1, 2, 0, 3}},
        {{5, 3, 3, 9}, {4, 0, 1, 9}, true, {3, 0, 2, 1}},  // f - g: 1, 3, 2, 0
        {{7, 7, 7, 7}, {0, 0, 0, 0}, false, {0, 1, 2, 3}},
    };
    for (const Case& c : cases)
    {
        SPathUnit units[4];
        CPathNodeTable table;
        for (int i = 0; i < 4; ++i)
        {
            units[i].m_nF = c.f[i];
            units[i].m_nG = c.g[i];
            table.InUnit(&units[i]);
        }
        for (int i = 0; i < 4; ++i)
        {
            SPathUnit* u = c.byH ? table.OutUnitOfMinH() : table.OutUnitOfMinF();
            EXPECT_EQ(u, &units[c.expected[i]]) << i;
            EXPECT_EQ(u->m_byTableMark, 0);
        }
        EXPECT_EQ(table.OutUnitOfMinF(), nullptr);
    }
}

// Random entries, changes of f, removals and minimums, in tables kept in order and not, against
// a list in order of entry whose minimum is found by a scan that keeps the first of equal keys.
TEST(PathNodeTable, TakesUnitsInTheOrderOfAScanOverTheEntries)
{
    std::mt19937 rng(7);
    for (int round = 0; round < 40; ++round)
    {
        SCOPED_TRACE(round);
        SPathUnit units[48];
        CPathNodeTable table(round % 2 == 0);
        table.Init(1, 0);
        std::vector<SPathUnit*> list;
        auto takeFirstMin = [&list](bool byH) -> SPathUnit*
        {
            if (list.empty()) return nullptr;
            size_t best = 0;
            for (size_t i = 1; i < list.size(); ++i)
            {
                const int key = byH ? list[i]->GetSavedH() : list[i]->m_nF;
                const int bestKey = byH ? list[best]->GetSavedH() : list[best]->m_nF;
                if (key < bestKey) best = i;
            }
            SPathUnit* u = list[best];
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(best));
            return u;
        };
        for (int step = 0; step < 600; ++step)
        {
            SPathUnit* u = &units[rng() % 48];
            const bool held = u->m_byTableMark != 0;
            switch (rng() % 6)
            {
                case 0:
                case 1:
                    if (held) break;
                    u->m_nG = static_cast<int>(rng() % 4);
                    u->m_nF = u->m_nG + static_cast<int>(rng() % 6);
                    ASSERT_EQ(table.InUnit(u), 1);
                    list.push_back(u);
                    break;
                case 2:
                    if (!held) break;
                    u->m_nF += static_cast<int>(rng() % 5) - 3;
                    table.UpdateUnit(u);
                    break;
                case 3:
                    if (!held) break;
                    table.OutUnit(u);
                    EXPECT_EQ(u->m_byTableMark, 0);
                    std::erase(list, u);
                    break;
                default:
                {
                    const bool byH = rng() % 4 == 0;
                    SPathUnit* expected = takeFirstMin(byH);
                    ASSERT_EQ(byH ? table.OutUnitOfMinH() : table.OutUnitOfMinF(), expected) << step;
                    if (expected)
                    {
                        EXPECT_EQ(expected->m_byTableMark, 0);
                    }
                }
            }
            ASSERT_EQ(table.GetCount(), list.size());
        }
        while (!list.empty()) ASSERT_EQ(table.OutUnitOfMinF(), takeFirstMin(false));
        EXPECT_EQ(table.IsEmpty(), 1);
    }
}

TEST(PathNodeTable, CleanUpHandsUnitsToTheGlobalPool)
{
    const DWORD before = g_PathUnitPool.GetLength();
    CPathNodeTable table;
    table.Init(1, 0);
    for (int i = 0; i < 3; ++i) table.InUnit(g_PathUnitPool.QueryUnit(i, 0, nullptr));
    EXPECT_EQ(g_PathUnitPool.GetLength(), before - 3);
    table.Init(2, 5);  // a table with units empties itself first
    EXPECT_EQ(g_PathUnitPool.GetLength(), before);
    EXPECT_EQ(table.GetMark(), 2);
    EXPECT_EQ(table.GetMaxNumber(), 5u);
    table.InUnit(g_PathUnitPool.QueryUnit(0, 0, nullptr));
    table.CleanUP();
    EXPECT_EQ(table.IsEmpty(), 1);
    EXPECT_EQ(table.GetMaxNumber(), 5u);
    EXPECT_EQ(g_PathUnitPool.GetLength(), before);
}
}  // namespace
