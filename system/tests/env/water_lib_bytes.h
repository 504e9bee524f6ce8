#pragma once
// Water-library items for the tests: the item record bytes and a library written from them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brelix/IndexLib.h"
#include "system/env/WaterLib.h"
#include "testing/bytes.h"
#include "testing/temp_dir.h"

namespace watertest
{
// A water item record: transparent and reflecting as asked, `pairs` texture pairs (100 + i,
// 200 + i), waving when asked, in the colour given.
inline kvtest::Bytes GameWaterItem(int transparent, int reflection, uint32_t pairs, float fps, int wave = 0,
                                   uint32_t color = 0xFF102030u)
{
    kvtest::Bytes b;
    b.u32(1006).f32(12).f32(13).f32(1).f32(2).f32(0.2f).f32(0.15f).f32(fps);
    b.u32(color).f32(1.0f).i32(wave).i32(transparent);
    std::string intro = "lake";
    intro.resize(SWaterLibItem::kIntroSize, '\0');
    b.str(intro);
    b.i32(reflection).u32(pairs);
    for (uint32_t i = 0; i < pairs; ++i) b.u32(100 + i).u32(200 + i);
    return b;
}

// Writes the items as ids 1, 2, ... into "water.idx" of the folder and loads the library.
inline void LoadWaterLib(kvtest::TempDir& dir, CWaterLib& lib, const std::vector<kvtest::Bytes>& items)
{
    const std::string idx = dir.File("water.idx");
    {
        CIndexLib maker;
        ASSERT_EQ(maker.Create(idx.c_str(), "", 1), S_OK);
        for (DWORD i = 0; i < items.size(); ++i)
        {
            const std::string file = dir.WriteFile("w" + std::to_string(i) + ".wat",
                                                   std::string(items[i].vec().begin(), items[i].vec().end()));
            DWORD id = 0;
            ASSERT_EQ(maker.Import(file.c_str(), &id, i + 1), S_OK);
        }
    }
    ASSERT_EQ(lib.Load(idx.c_str(), 1, 1, 1, 1), S_OK);
}
}  // namespace watertest
