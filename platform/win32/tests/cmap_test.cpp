#include "win32/cmap.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace
{
using DwordMap = CMap<DWORD, DWORD, int, int>;

TEST(CMap, HoldsFindsAndRemovesAcrossBlocksAndBuckets)
{
    DwordMap map(10);
    map.InitHashTable(17);
    EXPECT_EQ(map.GetHashTableSize(), 17u);
    std::map<DWORD, int> model;
    // Keys that share buckets (k and k + 17) and more entries than one block holds.
    for (DWORD k = 0; k < 60; ++k)
    {
        map.SetAt(k * 17 % 101, static_cast<int>(k));
        model[k * 17 % 101] = static_cast<int>(k);
    }
    map[5] = 500;
    model[5] = 500;
    for (DWORD k = 0; k < 101; k += 3)
    {
        EXPECT_EQ(map.RemoveKey(k), model.erase(k) ? TRUE : FALSE) << k;
    }
    // Removed entries are reused.
    map[1000] = 1;
    model[1000] = 1;
    EXPECT_EQ(map.GetCount(), static_cast<INT_PTR>(model.size()));

    for (const auto& [key, value] : model)
    {
        int got = -1;
        EXPECT_TRUE(map.Lookup(key, got)) << key;
        EXPECT_EQ(got, value) << key;
    }
    int untouched = 77;
    EXPECT_FALSE(map.Lookup(3, untouched));
    EXPECT_EQ(untouched, 77);
    EXPECT_EQ(map.PLookup(3), nullptr);
    EXPECT_EQ(map[4242], 0);  // made, value-initialised

    // Iteration visits every entry once.
    std::map<DWORD, int> seen;
    POSITION pos = map.GetStartPosition();
    while (pos)
    {
        DWORD key = 0;
        int value = 0;
        map.GetNextAssoc(pos, key, value);
        EXPECT_TRUE(seen.emplace(key, value).second) << key;
    }
    model[4242] = 0;
    EXPECT_EQ(seen, model);

    map.InitHashTable(3);
    EXPECT_EQ(map.GetCount(), static_cast<INT_PTR>(model.size()));
    for (const auto& [key, value] : model) EXPECT_EQ(*map.PLookup(key), value) << key;

    map.RemoveAll();
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(map.GetStartPosition(), nullptr);
    EXPECT_FALSE(map.RemoveKey(5));
}

TEST(CMap, TextKeysAndOwnedValuesAreReleased)
{
    auto counter = std::make_shared<int>(0);
    {
        CMap<CString, const char*, std::shared_ptr<int>, std::shared_ptr<int>> map(2);
        map.SetAt("alpha", counter);
        map.SetAt("Alpha", counter);
        map["beta"] = counter;
        EXPECT_EQ(counter.use_count(), 4);
        EXPECT_EQ(map.GetCount(), 3);
        EXPECT_TRUE(map.RemoveKey("Alpha"));
        EXPECT_FALSE(map.RemoveKey("ALPHA"));
        EXPECT_EQ(counter.use_count(), 3);
        std::shared_ptr<int> got;
        EXPECT_TRUE(map.Lookup("alpha", got));
        EXPECT_EQ(got, counter);
    }
    EXPECT_EQ(counter.use_count(), 1);
}

TEST(CMap, EmptyingTheMapThroughRemoveKeyStartsAfresh)
{
    CMap<DWORD, DWORD, DWORD, DWORD> map(1);
    map.InitHashTable(1, FALSE);
    map.SetAt(1, 10);
    map.SetAt(2, 20);
    EXPECT_TRUE(map.RemoveKey(1));
    EXPECT_TRUE(map.RemoveKey(2));
    EXPECT_EQ(map.GetStartPosition(), nullptr);
    map.SetAt(3, 30);
    DWORD v = 0;
    EXPECT_TRUE(map.Lookup(3, v));
    EXPECT_EQ(v, 30u);
}
}  // namespace
