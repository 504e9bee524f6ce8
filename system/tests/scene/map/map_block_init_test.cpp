#include "system/scene/map/MapBlockInit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "testing/base/carchive_bytes.h"
#include "testing/bytes.h"
#include "testing/temp_dir.h"

namespace
{
template <class T>
T FromBytes(const kvtest::Bytes& b)
{
    T out;
    EXPECT_EQ(b.size(), sizeof(T));
    std::memcpy(static_cast<void*>(&out), b.data(), sizeof(T));
    return out;
}

TEST(MiniMBInit, RecordLayoutFromBytes)
{
    kvtest::Bytes b;
    b.u8(3).u8(0x1A).u16(0x0102);
    b.f32(0.5f).f32(0.25f).f32(0.1f).f32(0.0f).f32(0.0f).f32(0.2f);
    b.u16(247);
    for (int i = 0; i < 16; ++i) b.u8(static_cast<uint8_t>(i * 0x11));
    const auto mb = FromBytes<SMiniMBInit>(b);
    EXPECT_EQ(mb.m_byWaterID, 3);
    EXPECT_EQ(mb.IsHaveFlag(0x02), 1);
    EXPECT_EQ(mb.m_wTextureID, 0x0102);
    EXPECT_EQ(mb.m_fTexMap[5], 0.2f);
    EXPECT_FLOAT_EQ(mb.GetMinAltitude(), 1.235f);
    EXPECT_EQ(mb.GetMUColor(15, 1), 0xFFFFFFFFu);
    EXPECT_EQ(mb.GetMUColor(1, 0), 0xFF171717u);
    EXPECT_EQ(kvtest::HexOf(mb), kvtest::Hex(b));
}

TEST(MiniMBInit, AltitudeAndShading)
{
    SMiniMBInit mb;
    mb.SetMinAltitude(1.2345f);
    EXPECT_EQ(mb.m_wMinAltitude, 247);
    EXPECT_FLOAT_EQ(mb.GetMinAltitude(), 1.235f);
    mb.SetMinAltitude(-3.0f);
    EXPECT_EQ(mb.m_wMinAltitude, 0);
    mb.SetMUColor(4, 0xFFFFFFFF, 0xFF000000);
    EXPECT_EQ(mb.m_byShading[4], 0x0F);
    EXPECT_EQ(mb.GetMUColor(4, 1), 0xFFFFFFFFu);
    EXPECT_EQ(mb.GetMUColor(4, 0), 0xFF000000u);
    mb.SetMUColor(5, 0x00302010, 0x80FF0000);  // (48 + 32 + 16) / 48 = 2, 255 / 48 = 5
    EXPECT_EQ(mb.m_byShading[5], 0x52);
    EXPECT_EQ(mb.GetMUColor(5, 1), 0xFF2F2F2Fu);
    EXPECT_EQ(mb.GetMUColor(5, 0), 0xFF5F5F5Fu);
    const uint8_t before[16] = {};
    std::memcpy(mb.m_byShading, before, 16);
    mb.SetMUColor(16, 0xFFFFFFFF, 0xFFFFFFFF);
    mb.SetMUColor(-1, 0xFFFFFFFF, 0xFFFFFFFF);
    EXPECT_EQ(std::memcmp(mb.m_byShading, before, 16), 0);
    const DWORD palette[16] = {0x00, 0x17, 0x2F, 0x3F, 0x4F, 0x5F, 0x6F, 0x7F,
                               0x8F, 0x9F, 0xAF, 0xBF, 0xCF, 0xDF, 0xEF, 0xFF};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(GetMUGreyColor(i), 0xFF000000u | palette[i] * 0x010101u);
}

TEST(MiniMBInit, FillsTheTerrainBlockRecord)
{
    SMiniMBInit mb;
    mb.m_byFlags = 0x0F;
    mb.m_wTextureID = 77;
    const float map[6] = {1.0f, 2.0f, 0.25f, 0.5f, 0.125f, 0.0625f};
    std::memcpy(mb.m_fTexMap, map, sizeof(map));
    mb.m_wMinAltitude = 400;
    // Vertex rows of pitch 9 (a map of 2 x 2 blocks); sample (x, z) holds z * 100 + x.
    std::vector<uint16_t> alt(9 * 9);
    for (int z = 0; z < 9; ++z)
        for (int x = 0; x < 9; ++x) alt[z * 9 + x] = static_cast<uint16_t>(z * 100 + x);
    SDynamicTerrainBlockInit_NoDiffuse tb;
    mb.FillTBInit(tb, 1, 1, alt.data(), 9);
    EXPECT_EQ(tb.wFlags, 0x17);
    EXPECT_EQ(tb.wTextureID, 77);
    EXPECT_FLOAT_EQ(tb.fHeights[0], (4 * 100 + 4) * 0.005f);
    EXPECT_FLOAT_EQ(tb.fHeights[7], (5 * 100 + 6) * 0.005f);  // row 1, column 2
    EXPECT_FLOAT_EQ(tb.fHeights[24], (8 * 100 + 8) * 0.005f);
    EXPECT_FLOAT_EQ(tb.fMinAltitude, 2.0f);
    EXPECT_FLOAT_EQ(tb.aTexCoords[7].u, 1.0f + 2 * 0.25f + 1 * 0.125f);
    EXPECT_FLOAT_EQ(tb.aTexCoords[7].v, 2.0f + 2 * 0.5f + 1 * 0.0625f);
    SDynamicTerrainBlockInit_NoDiffuse keep;
    keep.fHeights[3] = 9.0f;
    mb.FillTBInit(keep, 0, 0, nullptr, 9);
    EXPECT_EQ(keep.fHeights[3], 9.0f);
}

TEST(MiniMBInit, Version6RecordConverts)
{
    kvtest::Bytes b;
    b.u8(255).u8(0x02).u16(12).f32(1).f32(2).f32(3).f32(4).f32(5).f32(6).f32(1.2345f);
    for (int i = 0; i < 16; ++i) b.u16(i == 0 ? 0x7FFF : static_cast<uint16_t>(i));  // day
    for (int i = 0; i < 16; ++i) b.u16(i == 0 ? 0x0000 : static_cast<uint16_t>((6 << 10) | (6 << 5) | 6));
    const auto v6 = FromBytes<SMiniMBInit_v6>(b);
    SMiniMBInit v7;
    v6.FillMiniMBInitV7(v7);
    EXPECT_EQ(kvtest::Hex(&v7, 28), kvtest::Hex(b.data(), 28));
    EXPECT_EQ(v7.m_wMinAltitude, 247);
    EXPECT_EQ(v7.m_byShading[0], 0x0F);  // white day, black night
    EXPECT_EQ(v7.m_byShading[7], 0x31);  // day blue 7: 7 / 6 = 1; night 18 / 6 = 3
}

// One editor block record with recognisable values.
SMapBlockInit SampleBlock()
{
    SMapBlockInit mb;
    mb.m_TBInit.wFlags = 0x12;
    mb.m_TBInit.wTextureID = 9;
    for (int i = 0; i < 25; ++i)
    {
        mb.m_TBInit.fHeights[i] = static_cast<float>(i);
        mb.m_TBInit.aTexCoords[i].u = i * 0.5f;
        mb.m_TBInit.aTexCoords[i].v = i * 0.25f;
    }
    mb.m_TBInit.fMinAltitude = 0.5f;
    mb.m_byData[0] = 1;
    mb.m_byBlockByte = 4;
    mb.m_dwMBGroupIndex = 0x01020304;
    return mb;
}

TEST(MapBlockInit, DefaultsAndStoredSizesOfEveryVersion)
{
    SMapBlockInit mb;
    EXPECT_EQ(SMapBlockInit::GetSerializeSize(), 441u);
    EXPECT_EQ(mb.m_byBlockByte, 0xFF);
    EXPECT_EQ(mb.GetMBGroupIndex(), 0xFFFFFFFFu);
    EXPECT_EQ(mb.m_byData[127], 0xFF);
    EXPECT_EQ(mb.IsHaveWater(), 0);
    kvtest::TempDir dir;
    const size_t sizes[8] = {408 + 1 + 4, 708 + 1 + 4, 308 + 128 + 1 + 4, 441, 441, 441, 441, 441};
    for (DWORD v = 0; v <= 7; ++v)
    {
        SMapBlockInit sample = SampleBlock();
        const auto bytes = kvtest::StoreOverCArchive(dir, [&](CArchive& ar) { sample.Serialize(ar, v); });
        EXPECT_EQ(bytes.size(), sizes[v]) << v;
        SMapBlockInit back;
        ASSERT_TRUE(kvtest::LoadOverCArchive(dir, bytes, [&](CArchive& ar) { back.Serialize(ar, v); })) << v;
        EXPECT_EQ(back.m_TBInit.wFlags, 0x12) << v;
        EXPECT_EQ(back.m_TBInit.fHeights[24], 24.0f);
        EXPECT_EQ(back.m_TBInit.aTexCoords[3].v, 0.75f);
        EXPECT_EQ(back.m_TBInit.fMinAltitude, 0.5f);
        EXPECT_EQ(back.m_byData[0], v >= 2 ? 1 : 0xFF);
        EXPECT_EQ(back.m_byBlockByte, 4);
        EXPECT_EQ(back.GetMBGroupIndex(), v >= 5 ? 0x01020304u : 0xFFFFFFFFu);
    }
    // Version 7 is the 308-byte record as it lies in memory, the data, the byte, the index.
    SMapBlockInit sample = SampleBlock();
    const auto bytes = kvtest::StoreOverCArchive(dir, [&](CArchive& ar) { sample.Serialize(ar, 7); });
    EXPECT_EQ(kvtest::Hex(bytes.data(), 308), kvtest::HexOf(sample.m_TBInit));
    EXPECT_EQ(kvtest::Hex(bytes.data() + 436, 5), "04 04 03 02 01");
}

TEST(MapBlockInit, OldTerrainRecordsAndGroupListsConvert)
{
    kvtest::TempDir dir;
    // Version 1: a 708-byte record with diffuse colours and normals, then a group list.
    kvtest::Bytes v1;
    v1.u16(0x0A).u16(5);
    for (int i = 0; i < 25; ++i) v1.f32(static_cast<float>(i));
    for (int i = 0; i < 25; ++i) v1.u32(0x11223344).f32(1.0f).f32(2.0f);
    v1.f32(3.0f);
    for (int i = 0; i < 25; ++i) v1.f32(0).f32(1).f32(0);
    v1.u8(7).u32(2).u32(1).u32(2).u32(3).u32(4);
    SMapBlockInit mb;
    ASSERT_TRUE(kvtest::LoadOverCArchive(dir, v1.vec(), [&](CArchive& ar) { mb.Serialize(ar, 1); }));
    EXPECT_EQ(mb.m_TBInit.wFlags, 0x12);  // normals bit dropped, no-diffuse bit set
    EXPECT_EQ(mb.m_TBInit.wTextureID, 5);
    EXPECT_EQ(mb.m_TBInit.aTexCoords[4].v, 2.0f);
    EXPECT_EQ(mb.m_TBInit.fMinAltitude, 3.0f);
    EXPECT_EQ(mb.m_byBlockByte, 7);
    // Version 0: a 408-byte record, no block data, group entries of eight bytes.
    SMapBlockInit mb3;
    kvtest::Bytes v0;
    v0.u16(0x0102).u16(6).fill(0, 400).f32(1.5f).u8(1).u32(1).u32(8).u32(9);
    ASSERT_TRUE(kvtest::LoadOverCArchive(dir, v0.vec(), [&](CArchive& ar) { mb3.Serialize(ar, 0); }));
    EXPECT_EQ(mb3.m_TBInit.wFlags, 0x0112);
    EXPECT_EQ(mb3.m_TBInit.fMinAltitude, 1.5f);
    // Version 3 group entries carry a byte more; a count past the data is a short read.
    kvtest::Bytes v3ok;
    v3ok.fill(0, 308).fill(0, 128).u8(1).u32(2).u32(1).u32(2).u8(3).u32(4).u32(5).u8(6);
    EXPECT_TRUE(kvtest::LoadOverCArchive(dir, v3ok.vec(), [&](CArchive& ar) { mb3.Serialize(ar, 3); }));
    kvtest::Bytes v3bad;
    v3bad.fill(0, 308).fill(0, 128).u8(1).u32(0x7FFFFFFF).u32(1).u32(2).u8(3);
    EXPECT_FALSE(kvtest::LoadOverCArchive(dir, v3bad.vec(), [&](CArchive& ar) { mb3.Serialize(ar, 3); }));
}

TEST(SceneObjectBatchIndices, StoresFirstAndIdsOnlyWhenNotEmpty)
{
    kvtest::TempDir dir;
    SSceneObjectBatchIndices batch;
    batch.m_dwFirst = 9;
    EXPECT_EQ(kvtest::Hex(kvtest::StoreOverCArchive(dir, [&](CArchive& ar) { batch.Serialize(ar, 0); })),
              "00 00 00 00");
    batch.m_listIDs = {5, 6};
    const auto bytes = kvtest::StoreOverCArchive(dir, [&](CArchive& ar) { batch.Serialize(ar, 0); });
    EXPECT_EQ(kvtest::Hex(bytes), kvtest::Hex(kvtest::Bytes().u32(2).u32(9).u32(5).u32(6)));
    SSceneObjectBatchIndices back;
    ASSERT_TRUE(kvtest::LoadOverCArchive(dir, bytes, [&](CArchive& ar) { back.Serialize(ar, 1); }));
    EXPECT_EQ(back.m_dwFirst, 9u);
    EXPECT_EQ(back.m_listIDs, (std::list<uint32_t>{5, 6}));
    EXPECT_TRUE(
        kvtest::LoadOverCArchive(dir, kvtest::Bytes().u32(0).vec(), [&](CArchive& ar) { back.Serialize(ar, 0); }));
    EXPECT_EQ(back.m_dwFirst, 0u);
    EXPECT_TRUE(back.m_listIDs.empty());
    EXPECT_FALSE(kvtest::LoadOverCArchive(dir, kvtest::Bytes().u32(100).u32(1).u32(2).vec(),
                                          [&](CArchive& ar) { back.Serialize(ar, 0); }));
    EXPECT_TRUE(back.m_listIDs.empty());
}

TEST(MapData, CountsFromTheUnits)
{
    SMapData data;
    EXPECT_EQ(data.m_Rect.top, 1.0f);
    EXPECT_EQ(data.m_Rect.right, 1.0f);
    data.Init(nullptr, 32, 16);
    EXPECT_EQ(data.GetNumUnits(), 512u);
    EXPECT_EQ(data.GetNumBlocks(), 32u);
    EXPECT_EQ(data.GetNumVertices(), 33u * 17u);
    SSceneObjectIndex index;
    index.Reset(1, 2, 3);
    EXPECT_EQ(index.b, 2u);
}
}  // namespace
