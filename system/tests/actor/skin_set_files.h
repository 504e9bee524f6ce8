#pragma once
// Skin-set test files: the sample frame-outline list and its record, material-set records,
// and the fixture mesh file in a skeleton-msd library with skin-set files beside it.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "system/actor/ActorSkeleton.h"
#include "system/actor/SkMaterialData.h"
#include "system/actor/SkinSet.h"
#include "testing/bytes.h"
#include "testing/temp_dir.h"
#include "vantor_fixtures/MsdFixture.h"

namespace systest
{
inline SFrameOutLine SampleOutLine(uint32_t seed)
{
    SFrameOutLine o{};
    uint32_t values[11];
    for (uint32_t i = 0; i < 11; ++i) values[i] = seed * 100 + i + 1;
    std::memcpy(&o, values, sizeof(o));
    return o;
}

inline SFrameOutLineList SampleList()
{
    SFrameOutLineList list;
    std::memcpy(list.m_key, "tr1\0", 4);
    const SFrameOutLine a = SampleOutLine(1), b = SampleOutLine(2);
    EXPECT_EQ(list.InsertOutLine(0, &b), 1u);
    EXPECT_EQ(list.InsertOutLine(0, &a), 1u);
    EXPECT_EQ(list.InsertOutLine(3, &a), 0u);
    EXPECT_EQ(list.InsertOutLine(0, nullptr), 0u);
    return list;
}

// The outline-list record of SampleList, written by hand.
inline kvtest::Bytes& PutSampleList(kvtest::Bytes& b)
{
    b.u32(1001).raw("tr1\0", 4).u32(0xFFFFFFFFu).u32(2);
    for (uint32_t seed : {1u, 2u})
        for (uint32_t value : {10u, 11u, 7u, 8u, 9u, 1u, 2u, 3u, 4u, 5u, 6u}) b.u32(seed * 100 + value);
    return b;
}

// An empty material set record and one of `n` default materials.
inline kvtest::Bytes& PutMaterials(kvtest::Bytes& b, uint32_t n)
{
    b.u32(0).u32(n);
    const CSkMaterialData m;
    for (uint32_t i = 0; i < n; ++i)
    {
        b.i32(0);
        b.u32(2).u32(0xFFFFFFFFu).u32(0).f32(1.0f).f32(0).f32(0).f32(0).f32(0).i32(0);
        b.raw(&m.m_d3dMaterial, sizeof(m.m_d3dMaterial)).u32(0xFFFFFFFFu);
    }
    return b;
}

// The fixture mesh file in a skeleton-msd library, and skin-set files beside it.
class SkinSetFiles
{
public:
    SkinSetFiles()
    {
        std::filesystem::create_directories(dir.File("in"));
        const std::string msd = vfix::WriteMsd(dir.File("in"), "body.msd");
        const std::string idx = dir.File("SkMsd.idx");
        {
            CIndexLib writer;
            EXPECT_EQ(writer.Create(idx.c_str(), "Msd", 0), S_OK);
            EXPECT_EQ(writer.Import(msd.c_str(), &msdID), S_OK);
        }
        EXPECT_EQ(msdLib.Load(idx.c_str(), 0, 1, 1, 0), S_OK);
    }
    // A skin-set file of the given version with `stored` material sets of two materials and
    // (version 3) `lists` copies of the sample outline list.
    std::string Write(const std::string& name, uint32_t version, uint32_t stored, DWORD msd = 0xFFFFFFFEu,
                      uint32_t lists = 1)
    {
        kvtest::Bytes b;
        b.u32(version).u32(msd == 0xFFFFFFFEu ? msdID : msd).u32(stored);
        for (uint32_t i = 0; i < stored; ++i) PutMaterials(b, 2);
        if (version >= 2) b.u32(77);
        if (version >= 3)
        {
            b.u32(lists);
            for (uint32_t i = 0; i < lists; ++i) PutSampleList(b);
        }
        bytes = b.vec();
        return dir.WriteFile("in/" + name, std::string(bytes.begin(), bytes.end()));
    }

    kvtest::TempDir dir;
    CSkeletonMsdLib msdLib;
    DWORD msdID = 0;
    std::vector<uint8_t> bytes;
};
}  // namespace systest
