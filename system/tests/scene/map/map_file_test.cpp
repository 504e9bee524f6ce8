#include "system/scene/map/MapFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "brelix/BXMemoryFile.h"
#include "system/tests/scene/map/map_file_bytes.h"
#include "testing/base/record_bytes.h"
#include "testing/bytes.h"

namespace
{
std::vector<uint8_t> StoreHeader(SDynamicMapInit& header)
{
    return kvtest::Store(
        [&](CBXArchive& ar)
        {
            header.Serialize(ar);
            return 0;
        });
}

uint32_t U32At(const std::vector<uint8_t>& b, size_t at)
{
    uint32_t v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

float F32At(const std::vector<uint8_t>& b, size_t at)
{
    float v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

// A header of version v laid out field by field, with values unlike the defaults.
kvtest::Bytes HeaderOfVersion(uint32_t v, int32_t stallC)
{
    kvtest::Bytes b;
    b.u32(v).u32(0x11).u32(0xA1).u32(0xB1);
    b.u32(0).u32(8).fill(0, 264);  // terrain record: 8 blocks a side
    if (v <= 17) b.fill(0xEE, 28);
    b.u32(0xC1);
    if (v >= 10) b.i32(77);
    b.u32(0xC2).i32(5).i32(6).i32(stallC);
    if (v >= 2) b.i32(1).f32(0.9f).f32(-0.4f);
    if (v >= 7) b.i32(1).f32(20.0f).f32(5.0f);
    if (v >= 3) b.u32(0x31).u32(0x32);
    if (v >= 11) b.u32(200).i32(3);
    if (v >= 12) b.u32(0x41).i32(1);
    if (v == 4) b.u32(0x51);
    if (v >= 5) b.u32(2).u32(0).u32(0x61).u32(3).u32(0).u32(0x62).u32(0);
    if (v >= 17) b.i32(0);
    for (uint32_t i = 0; i < 32; ++i) b.u32(i * 100).u32(i % 3);
    return b;
}

HRESULT LoadHeaderFrom(const std::vector<uint8_t>& bytes, SDynamicMapInit& header)
{
    CBXMemoryFile file;
    if (!bytes.empty()) file.CreateOnExternBuffer(bytes.data(), static_cast<uint32_t>(bytes.size()));
    return LoadMapFileHeader(bytes.empty() ? nullptr : &file, header);
}

TEST(MapFileHeader, FreshHeaderStoresVersion18WithItsDefaultsAtTheirOffsets)
{
    SDynamicMapInit header;
    const std::vector<uint8_t> bytes = StoreHeader(header);
    ASSERT_EQ(bytes.size(), 624u);
    EXPECT_EQ(U32At(bytes, 0), 18u);
    EXPECT_EQ(U32At(bytes, 8), 0xFFFFFFFFu);
    EXPECT_EQ(F32At(bytes, 16 + 8), 4.0f);  // terrain record's third and fourth words
    EXPECT_EQ(F32At(bytes, 16 + 12), 4.0f);
    EXPECT_EQ(U32At(bytes, 288), 0xFFFFFFFFu);  // client build word A
    EXPECT_EQ(F32At(bytes, 316), 1.0471976f);
    EXPECT_EQ(F32At(bytes, 320), -0.5235988f);
    EXPECT_EQ(F32At(bytes, 328), 18.0f);
    EXPECT_EQ(F32At(bytes, 332), 6.0f);
    EXPECT_EQ(U32At(bytes, 344), 168u);
    EXPECT_EQ(U32At(bytes, 356), 0xFFFFFFFFu);  // weather mode -1
    EXPECT_EQ(U32At(bytes, 360), 0u);           // no music
    EXPECT_EQ(U32At(bytes, 364), 1u);           // sky
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 368, bytes.end()), std::vector<uint8_t>(256, 0));
    for (int i = 0; i < MAP_FILE_NUM_PARTS; ++i) EXPECT_EQ(header.IsPartValid(i), 0);
}

TEST(MapFileHeader, StoringWritesAtMostEightMusicsAndForcesTheVersion)
{
    SDynamicMapInit header;
    header.m_dwVersion = 3;
    header.m_TerrainInit.fBlockWidth = 9.0f;
    header.m_dwNumMusics = 10;
    for (uint32_t i = 0; i < SDynamicMapInit::kMaxMusics; ++i) header.m_aMusics[i].m_dwMusicID = 100 + i;
    const std::vector<uint8_t> bytes = StoreHeader(header);
    ASSERT_EQ(bytes.size(), 624u + 8 * 12);
    EXPECT_EQ(U32At(bytes, 0), 18u);
    EXPECT_EQ(F32At(bytes, 24), 4.0f);
    EXPECT_EQ(U32At(bytes, 360), 8u);
    EXPECT_EQ(kvtest::Hex(bytes.data() + 364, 12), kvtest::Hex(kvtest::Bytes().u32(0).u32(100).u32(1)));
    EXPECT_EQ(U32At(bytes, 364 + 7 * 12 + 4), 107u);
}

TEST(MapFileHeader, LoadsEveryVersionWithTheDefaultsOfWhatItLacks)
{
    for (uint32_t v = 1; v <= 18; ++v)
    {
        SCOPED_TRACE(v);
        const kvtest::Bytes bytes = HeaderOfVersion(v, 0);
        SDynamicMapInit h;
        const kvtest::SLoadResult r = kvtest::Load(bytes.vec(),
                                                   [&](CBXArchive& ar)
                                                   {
                                                       h.Serialize(ar);
                                                       return 0;
                                                   });
        ASSERT_EQ(r.result, 0);
        EXPECT_EQ(r.consumed, static_cast<int64_t>(bytes.size()));
        EXPECT_EQ(h.m_dwVersion, v);
        EXPECT_EQ(h.m_dwTerrainLightB, 0xB1u);
        EXPECT_EQ(h.GetHeightInMBs(), 8u);
        EXPECT_EQ(h.m_dwClientBuildA, 0xC1u);
        EXPECT_EQ(h.m_nReservedValue, v >= 10 ? 77 : 0);
        EXPECT_EQ(h.m_dwRadarBKID, 0xC2u);
        EXPECT_EQ(h.m_nStallB, 6);
        EXPECT_EQ(h.m_bPitchLimit, v >= 2 ? 1 : 0);
        EXPECT_EQ(h.m_fMaxPitch, v >= 2 ? 0.9f : 1.0471976f);
        EXPECT_EQ(h.m_fMinPitch, v >= 2 ? -0.4f : -0.5235988f);
        EXPECT_EQ(h.m_bZoomLimit, v >= 7 ? 1 : 0);
        EXPECT_EQ(h.m_fMaxZoom, v >= 7 ? 20.0f : 18.0f);
        EXPECT_EQ(h.m_fMinZoom, v >= 7 ? 5.0f : 6.0f);
        EXPECT_EQ(h.m_dwLightTextureB, v >= 3 ? 0x32u : 0xFFFFFFFFu);
        EXPECT_EQ(h.m_dwLightMapA, v >= 11 ? 200u : 168u);
        EXPECT_EQ(h.m_nLightMapB, v >= 11 ? 3 : 0);
        EXPECT_EQ(h.m_dwRenderWord, v >= 12 ? 0x41u : 0xFFFFFFFFu);
        EXPECT_EQ(h.m_nTimeWord, v >= 12 ? 1 : -1);
        const uint32_t musics = v == 4 ? 1 : (v >= 5 ? 2 : 0);
        ASSERT_EQ(h.m_dwNumMusics, musics);
        if (v == 4)
        {
            EXPECT_EQ(h.m_aMusics[0].m_dwMusicID, 0x51u);
            EXPECT_EQ(h.m_aMusics[0].m_dwLoopCount, 1u);
        }
        if (v >= 5)
        {
            EXPECT_EQ(h.m_aMusics[0].m_dwMusicID, 0x61u);
            EXPECT_EQ(h.m_aMusics[0].m_dwLoopCount, 3u);
            EXPECT_EQ(h.m_aMusics[1].IsEnabled(), 0);
        }
        EXPECT_EQ(h.IsUseSky(), v >= 17 ? 0 : 1);  // stall value C is 0
        EXPECT_EQ(h.GetPart(31).m_dwOffset, 3100u);
        EXPECT_EQ(h.IsPartValid(3), 0);
        EXPECT_EQ(h.IsPartValid(4), 1);
    }
}

TEST(MapFileHeader, OldHeadersTakeTheSkyFlagFromStallValueC)
{
    EXPECT_EQ(HeaderOfVersion(1, 0).size(), 592u);
    for (uint32_t v : {1u, 16u})
    {
        for (int32_t stallC : {0, 1, 2})
        {
            SDynamicMapInit h;
            ASSERT_EQ(LoadHeaderFrom(HeaderOfVersion(v, stallC).vec(), h), S_OK);
            EXPECT_EQ(h.IsUseSky(), stallC == 0 ? 1 : 0) << v << " " << stallC;
        }
    }
}

TEST(MapFileHeader, KeepsTheStoredMusicCountButOnlyEightEntries)
{
    kvtest::Bytes b = HeaderOfVersion(18, 0);
    std::vector<uint8_t> bytes = b.vec();
    // Replace the two records by ten.
    const size_t at = 360;
    kvtest::Bytes musics;
    musics.u32(10);
    for (uint32_t i = 0; i < 10; ++i) musics.u32(0).u32(500 + i).u32(1);
    bytes.erase(bytes.begin() + at, bytes.begin() + at + 4 + 24);
    bytes.insert(bytes.begin() + at, musics.vec().begin(), musics.vec().end());
    SDynamicMapInit h;
    ASSERT_EQ(LoadHeaderFrom(bytes, h), S_OK);
    EXPECT_EQ(h.m_dwNumMusics, 10u);
    EXPECT_EQ(h.GetNumHeldMusics(), 8u);
    EXPECT_EQ(h.m_aMusics[7].m_dwMusicID, 507u);
    EXPECT_EQ(h.GetPart(1).m_dwOffset, 100u);  // the records past the eighth were read
}

TEST(MapFileHeader, ShortOrOversizedHeadersAreRefusedAndLeaveTheDefaults)
{
    const std::vector<uint8_t> full = HeaderOfVersion(18, 1).vec();
    for (size_t cut = 0; cut < full.size(); cut += (cut < 300 ? 37 : 1))
    {
        SDynamicMapInit h;
        h.m_nStallA = 9;
        const std::vector<uint8_t> part(full.begin(), full.begin() + static_cast<long>(cut));
        ASSERT_EQ(LoadHeaderFrom(part, h), E_FAIL) << cut;
        EXPECT_EQ(h.m_nStallA, 0);
        EXPECT_EQ(h.m_dwVersion, 18u);
        EXPECT_EQ(h.IsUseSky(), 1);
    }
    std::vector<uint8_t> huge = full;
    huge[360] = 0xFF, huge[361] = 0xFF, huge[362] = 0xFF, huge[363] = 0x7F;
    SDynamicMapInit h;
    EXPECT_EQ(LoadHeaderFrom(huge, h), E_FAIL);
    EXPECT_EQ(h.m_dwNumMusics, 0u);
    EXPECT_EQ(LoadHeaderFrom(full, h), S_OK);  // reusable
    EXPECT_EQ(h.m_nStallC, 1);
}

TEST(MapFileHeader, SizesComeFromTheBlocksPerSide)
{
    SDynamicMapInit h = maptest::HeaderOfSide(8);
    EXPECT_EQ(h.GetHeightInMBs(), 8u);
    EXPECT_EQ(h.GetWidthInMUs(), 32u);
    EXPECT_EQ(h.GetMapUnitStride(), 32u);
    EXPECT_EQ(h.GetHeight(), 32.0f);
    DWORD a = 0;
    int32_t b = 5;
    EXPECT_EQ(h.GetLightMap(-3.0f, 1e9f, &a, &b), 1);
    EXPECT_EQ(a, 168u);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(h.IsPartValid(-1), 0);
    EXPECT_EQ(h.IsPartValid(32), 0);
}

TEST(MapFilePart, ReadsAPartFromItsOwnBytesOnly)
{
    const std::string file = maptest::MapFileBytes(
        maptest::HeaderOfSide(2), {{5, kvtest::Bytes().u32(7).u32(9).vec()}, {6, kvtest::Bytes().u32(0xAB).vec()}});
    CBXMemoryFile mem;
    mem.CreateOnExternBuffer(file.data(), static_cast<uint32_t>(file.size()));
    SDynamicMapInit h;
    ASSERT_EQ(LoadMapFileHeader(&mem, h), S_OK);
    uint32_t a = 0, b = 0;
    EXPECT_EQ(ReadMapFilePart(&mem, h, 5, [&](CBXArchive& ar) { ar >> a >> b; }), S_OK);
    EXPECT_EQ(a, 7u);
    EXPECT_EQ(b, 9u);
    // The next part's bytes are not reachable.
    EXPECT_EQ(ReadMapFilePart(&mem, h, 5, [&](CBXArchive& ar) { ar >> a >> b >> a; }), E_FAIL);
    bool called = false;
    EXPECT_EQ(ReadMapFilePart(&mem, h, 7, [&](CBXArchive&) { called = true; }), S_FALSE);
    EXPECT_FALSE(called);
    EXPECT_EQ(ReadMapFilePart(&mem, h, 32, [&](CBXArchive&) {}), E_FAIL);
    h.m_aParts[6].Reset(h.GetPart(6).m_dwOffset, 5);  // past the end of the file
    EXPECT_EQ(ReadMapFilePart(&mem, h, 6, [&](CBXArchive&) { called = true; }), E_FAIL);
    h.m_aParts[6].Reset(0xFFFFFFF0u, 0x20);
    EXPECT_EQ(ReadMapFilePart(&mem, h, 6, [&](CBXArchive&) { called = true; }), E_FAIL);
    EXPECT_FALSE(called);
}

TEST(LoadingMapInfo, ResetAndBlockOffsetsByRecordVersion)
{
    SLoadingMapInfo info;
    EXPECT_EQ(info.m_dwSceneID, 0xFFFFFFFFu);
    EXPECT_EQ(info.m_dwMBInitVersion, 7u);
    info.m_dwMBPartOffset = 1000;
    EXPECT_EQ(info.GetAbsBLockOffset(0), 1004u);
    EXPECT_EQ(info.GetAbsBLockOffset(3), 1004u + 3 * 46);
    info.m_dwMBInitVersion = 6;
    EXPECT_EQ(info.GetAbsBLockOffset(3), 1004u + 3 * 96);
    info.m_dwSceneID = 4;
    info.m_dwHeaderVersion = 18;
    info.m_pSceneObjBuffer.reset(new uint8_t[8]());
    info.m_SceneObjFile.CreateOnExternBuffer(info.m_pSceneObjBuffer.get(), 8);
    info.Reset();
    EXPECT_EQ(info.m_dwSceneID, 0xFFFFFFFFu);
    EXPECT_EQ(info.m_dwMBInitVersion, 7u);
    EXPECT_EQ(info.m_dwMBPartOffset, 0u);
    EXPECT_EQ(info.m_dwHeaderVersion, 0u);
    EXPECT_FALSE(info.m_SceneObjFile.IsCreated());
    EXPECT_EQ(info.m_pSceneObjBuffer, nullptr);
}

class TestTerrainInfo : public CEditorTerrainInfo
{
public:
    float GetTerrainAltitude(float, float) override { return 1.0f; }
};

TEST(EditorTerrainInfo, TheLastBuiltIsRegisteredUntilItGoes)
{
    EXPECT_EQ(GetEditorTerrainInfo(), nullptr);
    {
        TestTerrainInfo info;
        EXPECT_EQ(GetEditorTerrainInfo(), &info);
    }
    EXPECT_EQ(GetEditorTerrainInfo(), nullptr);
}
}  // namespace
