#include "system/scene/map/GameMap.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "brelix/BXMemoryFile.h"
#include "system/config/SystemConfig.h"
#include "system/scene/Scene.h"
#include "system/scene/TeamForm.h"
#include "system/scene/map/MapFile.h"
#include "system/scene/map/PathSearcher.h"
#include "system/tests/scene/map/map_file_bytes.h"
#include "system/tests/sceneobj/test_scene_obj.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/report_entries.h"
#include "testing/bytes.h"

namespace
{
using systest::SceneRunModeScope;

// A map file of n x n blocks at a header version, with the given parts, built into `map`.
struct MapFileBuild
{
    MapFileBuild(uint32_t blocks, uint32_t version, const std::map<int, std::vector<uint8_t>>& parts)
        : bytes(maptest::MapFileBytes(maptest::HeaderOfSide(blocks), parts))
    {
        header.m_TerrainInit.dwNumBlocksPerSide = blocks;
        file.CreateOnExternBuffer(bytes.data(), static_cast<uint32_t>(bytes.size()));
        EXPECT_EQ(LoadMapFileHeader(&file, header), S_OK);
        // The version the parts were written for (the header itself is stored at its latest).
        header.m_dwVersion = version;
    }
    HRESULT Build(SLoadingMapInfo* info = nullptr) { return map.Build(&header, &file, nullptr, info); }

    std::string bytes;
    SDynamicMapInit header;
    CBXMemoryFile file;
    CGameMap map;
};

std::vector<uint8_t> Altitudes16(const std::vector<uint16_t>& samples)
{
    kvtest::Bytes b;
    for (uint16_t s : samples) b.u16(s);
    return b.vec();
}

std::vector<uint8_t> BlockPart(uint32_t version, uint32_t records, size_t recordSize, uint8_t fill)
{
    kvtest::Bytes b;
    b.u32(version).fill(fill, records * recordSize);
    return b.vec();
}

TEST(GameMapBuild, ReadsUnitsAltitudesAndBlockRecordsOfEachVersion)
{
    SceneRunModeScope mode(CODE_WORKMODE_CLIENT);
    // Version 18: three 32-bit unit words (the other units stay default), 16-bit altitudes,
    // 46-byte block records.
    MapFileBuild v18(2, 18,
                     {{MAP_FILE_PART_MU, kvtest::Bytes().u32(0x11000001).u32(0x22000002).u32(0x33000003).vec()},
                      {MAP_FILE_PART_MB, BlockPart(7, 4, 46, 0x05)},
                      {MAP_FILE_PART_ALTITUDE, Altitudes16({200, 400, 600})}});
    SLoadingMapInfo info;
    ASSERT_EQ(v18.Build(&info), S_OK);
    CGameMap& map = v18.map;
    EXPECT_EQ(map.IsBuilt(), 1);
    EXPECT_EQ(map.GetData().m_dwUnitCols, 8u);
    EXPECT_EQ(map.GetData().m_dwBlockRows, 2u);
    EXPECT_EQ(map.GetData().m_dwVertexCols, 9u);
    EXPECT_EQ(map.GetData().GetNumVertices(), 81u);
    EXPECT_EQ(map.left, 0.0f);
    EXPECT_EQ(map.top, 8.0f);
    EXPECT_EQ(map.right, 8.0f);
    EXPECT_EQ(map.bottom, 0.0f);
    EXPECT_EQ(map.GetMU(DWORD{2})->m_dwData, 0x33000003u);
    EXPECT_EQ(map.GetMU(DWORD{3})->m_dwData, SMapUnitEx::kDefault);  // not covered by the part
    EXPECT_FLOAT_EQ(map.GetVertexAltitude(DWORD{1}), 2.0f);
    EXPECT_EQ(map.GetVertexAltitude(DWORD{3}), 0.0f);
    EXPECT_EQ(map.GetMiniMBInit(3)->m_wTextureID, 0x0505);
    EXPECT_EQ(info.m_dwMBInitVersion, 7u);
    EXPECT_EQ(info.m_dwHeaderVersion, 18u);
    EXPECT_EQ(info.m_dwMBPartOffset, v18.header.GetPart(MAP_FILE_PART_MB).m_dwOffset);
    ASSERT_NE(map.GetBoundTree(), nullptr);
    EXPECT_EQ(map.GetBoundTree()->GetRect().right, 8.0f);
    EXPECT_EQ(map.GetNumBlocks(), 4u);
    EXPECT_EQ(map.GetVisibleMBList().IsBuilt(), TRUE);

    // Version 14: ten-byte units and float altitudes, block records of version 6.
    kvtest::Bytes oldUnit;
    oldUnit.u8(0x20).u8(0x53).fill(0, 6).u16(0x0102);
    MapFileBuild v14(1, 14,
                     {{MAP_FILE_PART_MU, oldUnit.vec()},
                      {MAP_FILE_PART_MB, kvtest::Bytes().u32(6).fill(0, 28).f32(1.5f).fill(0, 64).vec()},
                      {MAP_FILE_PART_ALTITUDE, kvtest::Bytes().f32(1.5f).f32(-3.0f).f32(0.25f).vec()}});
    ASSERT_EQ(v14.Build(), S_OK);
    const SMapUnitEx* unit = v14.map.GetMU(DWORD{0});
    EXPECT_EQ(unit->GetFlagEx(), 0x20);
    EXPECT_EQ(unit->GetPassFiat(), 3);
    EXPECT_EQ(unit->GetGroundTypeID(), 5);
    EXPECT_EQ(unit->GetFlag(), 0x0102);
    EXPECT_EQ(v14.map.GetVertexAltitudeList()[0], 300);
    EXPECT_EQ(v14.map.GetVertexAltitudeList()[1], 0);  // no 16-bit form
    EXPECT_EQ(v14.map.GetVertexAltitudeList()[2], 50);
    EXPECT_EQ(v14.map.GetMiniMBInit(0)->m_wMinAltitude, 300);

    // Built again: released first, the path searcher takes its limit.
    ASSERT_EQ(v14.Build(), S_OK);
    EXPECT_EQ(v14.map.InitPathSearcher(), S_OK);
    EXPECT_EQ(v14.map.GetPathSearcher()->GetMaxNumSearchMUs(), 512);
    CGameMap wide;
    ASSERT_EQ(wide.BuildBlank(128, nullptr), S_OK);
    EXPECT_EQ(wide.InitPathSearcher(), S_OK);
    EXPECT_EQ(wide.GetPathSearcher()->GetMaxNumSearchMUs(), 1024);
}

TEST(GameMapBuild, MissingOrOldPartsAreReportedAndRefused)
{
    kvtest::ErrorLogCapture capture;
    const auto alt = Altitudes16({0});
    struct Case
    {
        int runMode;
        std::map<int, std::vector<uint8_t>> parts;
        HRESULT result;
        const char* report;  // the entry's text and columns, or null
    };
    const Case cases[] = {
        {CODE_WORKMODE_CLIENT,
         {{MAP_FILE_PART_MB, BlockPart(7, 1, 46, 0)}},
         E_FAIL,
         "BadlyError： ''的地图被发现不包含高度表(MAP_FILE_PART_ALTITUDE),格式非法,请检查地图编辑器!|0x30|"},
        {CODE_WORKMODE_CLIENT,
         {{MAP_FILE_PART_MB, BlockPart(5, 1, 96, 0)}, {MAP_FILE_PART_ALTITUDE, alt}},
         E_FAIL,
         "BadlyError： ''的地图(MB version=5 < 6)是过时格式的地图文件,请用MB version 6 "
         "以后的地图编辑器重行导出!|0x2F|"},
        {CODE_WORKMODE_CLIENT,
         {{MAP_FILE_PART_ALTITUDE, alt}},
         E_FAIL,
         "BadlyError： ''的地图被发现不包含MBInit信息(MAP_FILE_PART_MB),格式非法,请检查地图编辑器!|0x30|"},
        {CODE_WORKMODE_SERVER, {{MAP_FILE_PART_ALTITUDE, alt}}, S_OK, nullptr},
        // A block part too short for its version word.
        {CODE_WORKMODE_CLIENT, {{MAP_FILE_PART_MB, {1, 2}}, {MAP_FILE_PART_ALTITUDE, alt}}, E_FAIL, nullptr},
    };
    const int lines[] = {277, 352, 404};
    int reported = 0;
    for (const Case& c : cases)
    {
        SceneRunModeScope mode(static_cast<ENUM_CODE_WORKMODE>(c.runMode));
        MapFileBuild build(1, 18, c.parts);
        EXPECT_EQ(build.Build(), c.result) << c.runMode;
        EXPECT_EQ(build.map.IsBuilt(), c.result == S_OK ? 1 : 0);
        const std::vector<std::string> entries = kvtest::ReportEntries(capture);
        if (!c.report)
        {
            EXPECT_EQ(entries.size(), static_cast<size_t>(reported));
            continue;
        }
        ASSERT_EQ(entries.size(), static_cast<size_t>(reported + 1));
        EXPECT_THAT(entries.back(), testing::StartsWith(c.report));
        EXPECT_THAT(entries.back(), testing::EndsWith("|Map|" + std::to_string(lines[reported])));
        ++reported;
    }
}

TEST(GameMapBuild, HostileSizesAndPartsFailWithoutReadingPastThem)
{
    SceneRunModeScope mode(CODE_WORKMODE_SERVER);
    // A part index entry that lies past the file's end.
    MapFileBuild past(1, 18, {{MAP_FILE_PART_ALTITUDE, Altitudes16({0})}});
    past.header.m_aParts[MAP_FILE_PART_MU].Reset(16, 0x7FFFFFFF);
    EXPECT_EQ(past.Build(), E_FAIL);
    // Sides whose unit and vertex counts overflow, or beyond the largest map.
    for (uint32_t side : {0x40000000u, 16384u, MAX_MAP_BLOCKS_PER_SIDE + 1})
    {
        MapFileBuild big(1, 18, {{MAP_FILE_PART_ALTITUDE, Altitudes16({0})}});
        big.header.m_TerrainInit.dwNumBlocksPerSide = side;
        EXPECT_EQ(big.Build(), E_FAIL) << side;
    }
    CGameMap map;
    EXPECT_EQ(map.Build(nullptr, nullptr, nullptr, nullptr), E_FAIL);
}

TEST(GameMapBuild, ReleaseGivesTheRootAndEveryNodeBackToThePools)
{
    CBoundTreeNodePool nodes;
    CBoundTreeLeafPool leaves;
    CMBChainPool chains;
    InitGlb_BoundTreePool(&nodes, &leaves);
    {
        CGameMap map(SMapPoolPointer{&chains, &nodes, &leaves});
        ASSERT_EQ(map.BuildBlank(4, nullptr), S_OK);
        EXPECT_EQ(nodes.GetObjectCount(), 1);
        std::vector<std::unique_ptr<systest::TestSceneObj>> objs;
        for (int i = 0; i < 20; ++i)
        {
            objs.push_back(std::make_unique<systest::TestSceneObj>());
            objs.back()->SetPos(static_cast<float>(i % 16), static_cast<float>(i / 2), 0);
            ASSERT_NE(map.GetBoundTree()->AttachUnit(objs.back().get(), &map), nullptr);
        }
        EXPECT_GT(nodes.GetObjectCount(), 1);
        map.Release();
        EXPECT_EQ(map.IsBuilt(), 0);
        EXPECT_EQ(map.GetBoundTree(), nullptr);
        EXPECT_EQ(nodes.GetLength(), static_cast<DWORD>(nodes.GetObjectCount()));
        EXPECT_EQ(leaves.GetLength(), static_cast<DWORD>(leaves.GetObjectCount()));
        for (const auto& obj : objs) EXPECT_EQ(obj->btLeaf, nullptr);
    }
    InitGlb_BoundTreePool(nullptr, nullptr);
}

// A flat blank map of 2 x 2 blocks (8 units a side) with altitudes set by the test.
struct FlatMap
{
    FlatMap() { EXPECT_EQ(map.BuildBlank(2, nullptr), S_OK); }
    CGameMap map;
};

TEST(GameMapQuery, TerrainAltitudeFollowsTheDiagonalSplitAndTheBlockLevel)
{
    SceneRunModeScope mode(CODE_WORKMODE_CLIENT);
    FlatMap f;
    CGameMap& map = f.map;
    map.SetVertexAltitude(1, 0, 1.0f);
    map.SetVertexAltitude(1, 1, 1.0f);
    EXPECT_FLOAT_EQ(map.GetTerrainAltitude(0.75f, 0.25f), 0.75f);
    EXPECT_FLOAT_EQ(map.GetTerrainAltitude(0.25f, 0.75f), 0.25f);
    // Block 1 (units 4-7, 0-3): a bump inside the block shows on unit cells only.
    map.SetVertexAltitude(6, 2, 4.0f);
    map.SetVertexAltitude(8, 4, 2.0f);
    EXPECT_FLOAT_EQ(map.GetTerrainAltitude(6.0f, 2.0f), 4.0f);
    map.GetBlock(DWORD{1})->SetLODLevel(2);
    EXPECT_FLOAT_EQ(map.GetTerrainAltitude(6.0f, 2.0f), 1.0f);  // half way along the block's diagonal
    map.GetBlock(DWORD{1})->SetLODLevel(1);
    EXPECT_FLOAT_EQ(map.GetTerrainAltitude(5.0f, 1.0f), 2.0f);  // cell (4, 0)-(6, 2)
    {
        SceneRunModeScope server(CODE_WORKMODE_SERVER);
        EXPECT_FLOAT_EQ(map.GetTerrainAltitude(5.0f, 1.0f), 0.0f);  // levels are a client matter
    }
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        float x, z, fast, full;
    };
    // Outside the open rectangle (edges included) and for values that are not numbers: 100.
    for (const Case& c : {Case{0.0f, 3.0f, 100, 100}, Case{8.0f, 3.0f, 100, 100}, Case{3.0f, 0.0f, 100, 100},
                          Case{nan, 3.0f, 100, 100}, Case{3.0f, 1e30f, 100, 100}, Case{6.4f, 2.4f, 4.0f, 3.6f}})
    {
        EXPECT_FLOAT_EQ(map.GetFastAltitude(c.x, c.z, 6), c.fast) << c.x << "," << c.z;
        EXPECT_FLOAT_EQ(map.GetAltitude(c.x, c.z, 6), c.full) << c.x << "," << c.z;
    }
    EXPECT_NE(map.GetSafeMU(0.0f, 3.0f), nullptr);
}

// An object one can walk on, standing at a height with a relative altitude.
class WalkOnObj : public systest::TestSceneObj
{
public:
    WalkOnObj() : systest::TestSceneObj(500) {}
    int IsCanWalkOn() const override { return 1; }
    float GetRelativeAltitude(float, float, DWORD) override { return relative; }
    float relative = 1.0f;
};

TEST(GameMapQuery, WalkableObjectsRaiseTheAltitudeOnGridObjectUnits)
{
    SceneRunModeScope mode(CODE_WORKMODE_SERVER);
    FlatMap f;
    CGameMap& map = f.map;
    WalkOnObj bridge;
    bridge.SetPos(2.0f, 3.0f, 2.0f, 0);
    SBoundBox box(D3DXVECTOR3(1.0f, 0.0f, 1.0f), D3DXVECTOR3(3.0f, 1.0f, 3.0f));
    bridge.SetBoundBoxForTest(box);
    ASSERT_EQ(map.AttachObject(&bridge), S_OK);
    SMapUnitEx* unit = map.GetMU(3, 3);
    struct Case
    {
        uint8_t ground;
        uint8_t flagEx;
        DWORD flags;
        float relative;
        float x;
        float expected;
    };
    for (const Case& c : {Case{5, 0, 6, 1.0f, 3.4f, 4.0f},      // grid-object ground, inside the margin
                          Case{5, 0, 6, 1.0f, 3.6f, 0.0f},      // beyond the 0.5 margin
                          Case{6, 0, 2, -0.5f, 3.4f, 2.5f},     // flag 2 is enough
                          Case{8, 0x20, 6, 1.0f, 3.4f, 0.0f},   // extra flag 0x20: ignored
                          Case{4, 0, 6, 1.0f, 3.4f, 0.0f},      // not a grid-object unit
                          Case{5, 0, 1, 1.0f, 3.4f, 0.0f},      // objects not asked for
                          Case{5, 0, 6, -300.0f, 3.4f, 0.0f}})  // below -200: ignored
    {
        unit->SetGroundTypeID(c.ground);
        unit->SetFlagEx(c.flagEx);
        bridge.relative = c.relative;
        EXPECT_FLOAT_EQ(map.GetAltitude(c.x, 3.5f, c.flags), c.expected) << int(c.ground) << " " << c.x;
        EXPECT_FLOAT_EQ(map.GetFastAltitude(c.x, 3.5f, c.flags), c.expected) << int(c.ground) << " " << c.x;
    }
    map.DetachObject(&bridge);
}

TEST(GameMapQuery, VerticesUnitsAndBlocksByCoordinates)
{
    FlatMap f;
    CGameMap& map = f.map;
    int vx = 0, vz = 0;
    map.GetCloseVertex(2.5f, 3.6f, &vx, &vz);
    EXPECT_EQ(vx, 2);
    EXPECT_EQ(vz, 4);
    EXPECT_EQ(map.GetBlockID(-1, 0), 0xFFFFFFFFu);
    EXPECT_EQ(map.GetBlockID(7, 5), 3u);
    EXPECT_EQ(map.GetBlockID(8, 0), 2u);  // past the right edge the id runs into the next row
    EXPECT_EQ(map.GetBlockID(0, 8), 0xFFFFFFFFu);
    EXPECT_EQ(map.GetMBIDByMBxMBz(1, 1), 3u);
    EXPECT_EQ(map.GetMBIDByMBxMBz(2, 0), 0xFFFFFFFFu);
    struct Case
    {
        float x, z;
        DWORD index;  // GetSafeMUIndex
        bool safe;    // GetSafeMU
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Case& c : {Case{-3.0f, 2.0f, 16, false}, Case{3.5f, 2.5f, 19, true}, Case{9.0f, 9.0f, 63, false},
                          Case{nan, 1.0f, 8, false}, Case{7.99f, 0.0f, 7, true}, Case{1e20f, -1e20f, 7, false}})
    {
        EXPECT_EQ(map.GetSafeMUIndex(c.x, c.z), c.index) << c.x << "," << c.z;
        EXPECT_EQ(map.GetSafeMU(c.x, c.z) != nullptr, c.safe) << c.x << "," << c.z;
    }
    EXPECT_EQ(map.GetSafeMU(DWORD{64}), nullptr);
    EXPECT_EQ(map.GetSafeMU(7, 7), map.GetMU(DWORD{63}));
    EXPECT_EQ(map.GetSafeMU(8, 0), nullptr);

    // Raising under block 0 of a map at 1.0: its 4 x 4 vertices, not the far edges.
    for (DWORD i = 0; i < map.GetData().GetNumVertices(); ++i) map.SetVertexAltitude(i, 1.0f);
    map.SetMinAltitudeUnderMB(0, 2.0f);
    EXPECT_FLOAT_EQ(map.GetVertexAltitude(3, 3), 2.0f);
    EXPECT_FLOAT_EQ(map.GetVertexAltitude(0, 0), 2.0f);
    EXPECT_FLOAT_EQ(map.GetVertexAltitude(4, 0), 1.0f);
    EXPECT_FLOAT_EQ(map.GetVertexAltitude(0, 4), 1.0f);
    map.SetMinAltitudeUnderMB(0, 0.5f);  // never lowers
    EXPECT_FLOAT_EQ(map.GetVertexAltitude(1, 1), 2.0f);

    // The line through a unit's triangles.
    D3DXVECTOR3 hit;
    const D3DXVECTOR3 from(0.25f, 5.0f, 0.75f), to(0.25f, -5.0f, 0.75f);
    ASSERT_EQ(map.GetPointOfIntersection(&hit, 0, 0, &from, &to), &hit);
    EXPECT_FLOAT_EQ(hit.y, 2.0f);
    EXPECT_EQ(map.GetPointOfIntersection(&hit, 0, 0, &to, &from), nullptr);  // from below: culled
    EXPECT_EQ(map.GetPointOfIntersection(&hit, 8, 0, &from, &to), nullptr);
}

TEST(GameMapQuery, DiffuseIsTheNearestVertexShadingOfItsBlock)
{
    FlatMap f;
    SMiniMBInit* record = f.map.GetMiniMBInit(1);  // block (1, 0)
    record->m_byShading[1 * 4 + 2] = 0x3F;         // vertex (2, 1): day level 15
    EXPECT_EQ(f.map.GetDiffuse(6.4f, 1.2f), record->GetMUColor(6, 1));
    EXPECT_EQ(f.map.GetDiffuse(6.4f, 1.2f), GetMUGreyColor(15));
    EXPECT_EQ(f.map.GetDiffuse(7.9f, 3.9f), GetMUGreyColor(0));  // clamped to vertex (3, 3)
    EXPECT_EQ(f.map.GetDiffuse(8.0f, 1.0f), 0u);
    EXPECT_EQ(f.map.GetDiffuse(-0.1f, 1.0f), 0u);
}

// Units of a 8 x 8 map from a picture: '.' passable, '#' blocked (no pass bits).
void PaintUnits(CGameMap& map, const std::vector<std::string>& rows)
{
    for (size_t z = 0; z < rows.size(); ++z)
        for (size_t x = 0; x < rows[z].size(); ++x)
            map.GetMU(static_cast<int>(x), static_cast<int>(z))->SetPassFiat(rows[z][x] == '#' ? 0 : 7);
}

TEST(GameMapMove, StraightWalksStepOverColumnsOrRows)
{
    FlatMap f;
    CGameMap& map = f.map;
    PaintUnits(map, {"........", "........", "...#....", "...#....", "........", "........", "........", "........"});
    struct Case
    {
        float fx, fz, tx, tz;
        int result;
    };
    for (const Case& c : {Case{0.5f, 0.5f, 0.7f, 0.9f, 1},   // one unit
                          Case{0.5f, 0.5f, 9.0f, 0.5f, 1},   // the goal off the map
                          Case{0.5f, 2.5f, 6.5f, 2.5f, 0},   // over the wall
                          Case{0.5f, 2.5f, 2.5f, 2.5f, 1},   // up to it
                          Case{3.5f, 0.5f, 3.5f, 5.5f, 0},   // rows through it
                          Case{0.5f, 0.5f, 7.5f, 1.5f, 1},   // beside it
                          Case{6.5f, 3.5f, 0.5f, 3.4f, 0}})  // walking left
    {
        EXPECT_EQ(map.IsCanDirectlyMoveTo(c.fx, c.fz, c.tx, c.tz, 1), c.result)
            << c.fx << "," << c.fz << " -> " << c.tx << "," << c.tz;
    }
    EXPECT_EQ(map.IsCanDirectlyMoveTo(0, 2, 6, 2, 1), 0);
    EXPECT_EQ(map.IsCanDirectlyMoveTo(0.5f, 0.5f, 7.5f, 1.5f, 8), 0);  // kinds without a pass bit
}

TEST(GameMapMove, BlockedDestinationsMoveAlongTheLineOrToAFormationPlace)
{
    FlatMap f;
    CGameMap& map = f.map;
    PaintUnits(map, {"........", "........", "........", "........", "....###.", "....###.", "....###.", "........"});
    struct Case
    {
        float dx, dz, fx, fz;
        int type;
        int result;
        float ox, oz;
    };
    for (const Case& c : {Case{1.2f, 1.7f, 0.5f, 0.5f, 0, 1, 1.2f, 1.7f},   // passable: kept
                          Case{9.0f, 1.0f, 0.5f, 0.5f, 0, 1, 9.0f, 1.0f},   // off the map: kept
                          Case{5.5f, 5.5f, 0.5f, 5.5f, 0, 1, 3.5f, 5.5f},   // columns: the unit before the wall
                          Case{5.5f, 5.5f, 5.5f, 0.5f, 0, 1, 5.5f, 3.5f},   // rows
                          Case{5.5f, 5.5f, 5.2f, 5.9f, 0, 0, 5.5f, 5.5f},   // one unit: refused
                          Case{5.5f, 5.5f, 4.5f, 4.5f, 0, 0, 5.5f, 5.5f}})  // never out of the wall
    {
        float x = c.dx, z = c.dz;
        EXPECT_EQ(map.AdjustDestPos(&x, &z, c.fx, c.fz, 1, 0x3FF, static_cast<ENUM_ADJUST_DEST_TYPE>(c.type)), c.result)
            << c.dx << "," << c.dz << " from " << c.fx << "," << c.fz;
        EXPECT_FLOAT_EQ(x, c.ox);
        EXPECT_FLOAT_EQ(z, c.oz);
    }

    CTeamFormManager forms;
    ASSERT_EQ(forms.Build(0), S_OK);
    float x = 5.5f, z = 5.5f;
    ASSERT_EQ(map.AdjustDestPos(&x, &z, 0.5f, 0.5f, 1, 0x3FF, ADT_FORMATION), 1);
    // The centre of a passable unit (not the blocked destination's).
    EXPECT_EQ(x - std::floor(x), 0.5f);
    EXPECT_EQ(z - std::floor(z), 0.5f);
    EXPECT_TRUE(map.GetSafeMU(x, z)->IsPassFiatToMe(1));
}
}  // namespace

namespace
{
// A 16 x 16-unit map with its ground at 1.0, a hill of 10.0 at vertex (8, 8), and a walkable
// grid object of its scene that reports a fixed hit.
class GameMapPick : public testing::Test
{
protected:
    class Floor : public systest::TestSceneObj
    {
    public:
        int IsCanWalkOn() const override { return 1; }
        int GetPickedPoint(D3DXVECTOR3* out, const VANTORSEGMENT*) const override
        {
            if (hits) *out = hit;
            return hits;
        }
        int hits = 0;
        D3DXVECTOR3 hit;
    };

    GameMapPick() : mode(CODE_WORKMODE_CLIENT), savedRange(g_CfgMirvane.m_UI.ui_VisibleRange)
    {
        EXPECT_EQ(map.BuildBlank(4, &scene), S_OK);
        scene.SetIdentity(12, &map);
        for (int z = 0; z <= 16; ++z)
            for (int x = 0; x <= 16; ++x) map.SetVertexAltitude(x, z, 1.0f);
        map.SetVertexAltitude(8, 8, 10.0f);
        g_CfgMirvane.m_UI.ui_VisibleRange = 120.0f;
        floor.SetVisibled(1);
        EXPECT_TRUE(scene.GetGridObjMng().Insert(77, &floor));
    }
    ~GameMapPick() override
    {
        scene.GetGridObjMng().Remove(77);
        g_CfgMirvane.m_UI.ui_VisibleRange = savedRange;
    }

    systest::SceneRunModeScope mode;
    float savedRange;
    CScene scene;
    CGameMap map;
    Floor floor;
};

TEST_F(GameMapPick, TheRayMeetsTheGroundAlongItsMajorAxis)
{
    struct Case
    {
        D3DXVECTOR3 start, ray, hit;
    };
    // Ground at 1.0: x-major, z-major and both directions of each.
    const Case cases[] = {
        {{2.3f, 10.0f, 3.7f}, {0.5f, -1.0f, 0.2f}, {6.8f, 1.0f, 5.5f}},
        {{12.3f, 10.0f, 3.7f}, {-0.5f, -1.0f, 0.2f}, {7.8f, 1.0f, 5.5f}},
        {{3.2f, 10.0f, 2.4f}, {0.1f, -1.0f, 0.6f}, {4.1f, 1.0f, 7.8f}},
        {{3.2f, 10.0f, 14.4f}, {0.1f, -1.0f, -0.6f}, {4.1f, 1.0f, 9.0f}},
    };
    for (const Case& c : cases)
    {
        D3DXVECTOR3 out(-1, -1, -1);
        ASSERT_EQ(map.GetPickedPoint(&c.start, &c.ray, &out, 0), 1) << c.start.x << " " << c.start.z;
        EXPECT_NEAR(out.x, c.hit.x, 1e-3f);
        EXPECT_NEAR(out.y, c.hit.y, 1e-3f);
        EXPECT_NEAR(out.z, c.hit.z, 1e-3f);
    }
    // Straight down never meets the terrain; the default plane (100.0) lies above the start.
    const D3DXVECTOR3 start(5.5f, 10.0f, 5.5f), down(0.0f, -1.0f, 0.0f);
    D3DXVECTOR3 out;
    EXPECT_EQ(map.GetPickedPoint(&start, &down, &out, 0), 0);
    EXPECT_EQ(map.GetPickedPoint(&start, &down, &out, 1), 0);
    const D3DXVECTOR3 high(5.5f, 150.0f, 5.5f);
    EXPECT_EQ(map.GetPickedPoint(&high, &down, &out, 1), 1);
    EXPECT_EQ(out.y, 100.0f);
    // A ray off the map: only the default plane.
    const D3DXVECTOR3 away(-50.0f, 150.0f, 5.5f), left(-1.0f, -1.0f, 0.0f);
    EXPECT_EQ(map.GetPickedPoint(&away, &left, &out, 0), 0);
}

// The nearest hit of the segment over every unit of the map.
bool NearestUnitHit(const CGameMap& map, const D3DXVECTOR3& start, const D3DXVECTOR3& ray, D3DXVECTOR3* out)
{
    const D3DXVECTOR3 end = start + ray * g_CfgMirvane.m_UI.ui_VisibleRange;
    float best = FLT_MAX;
    for (int z = 0; z < 16; ++z)
        for (int x = 0; x < 16; ++x)
        {
            D3DXVECTOR3 hit;
            if (!map.GetPointOfIntersection(&hit, x, z, &start, &end)) continue;
            const D3DXVECTOR3 d = hit - start;
            if (D3DXVec3LengthSq(&d) < best)
            {
                best = D3DXVec3LengthSq(&d);
                *out = hit;
            }
        }
    return best < FLT_MAX;
}

TEST_F(GameMapPick, TheNearestGroundIsFoundOnSlopesAndBackwardWalks)
{
    struct Case
    {
        D3DXVECTOR3 start, ray;
        const char* what;
    };
    const Case cases[] = {
        // The hill's near face, in units whose low corner lies far below the ray: the walk once
        // passed over them and picked the ground behind the hill.
        {{2.5f, 6.0f, 7.6f}, {1.0f, -0.05f, 0.0f}, "x-major into the hill"},
        {{7.6f, 6.0f, 14.5f}, {0.0f, -0.05f, -1.0f}, "z-major into the hill"},
        // Walking towards -x, the unit the ray enters a column by when it changes rows in that
        // column: the walk once tested the row it leaves by only and missed the ground.
        {{12.4f, 10.0f, 4.15f}, {-0.5f, -1.0f, 0.2f}, "-x, the ground before a row change"},
        {{4.15f, 10.0f, 12.4f}, {0.2f, -1.0f, -0.5f}, "-z, the ground before a column change"},
    };
    for (const Case& c : cases)
    {
        D3DXVECTOR3 expected, out(-1, -1, -1);
        ASSERT_TRUE(NearestUnitHit(map, c.start, c.ray, &expected)) << c.what;
        EXPECT_EQ(map.GetPickedPoint(&c.start, &c.ray, &out, 0), 1) << c.what;
        EXPECT_NEAR(out.x, expected.x, 1e-3f) << c.what;
        EXPECT_NEAR(out.y, expected.y, 1e-3f) << c.what;
        EXPECT_NEAR(out.z, expected.z, 1e-3f) << c.what;
        const D3DXVECTOR3 delta = c.ray * g_CfgMirvane.m_UI.ui_VisibleRange;
        EXPECT_EQ(map.IsIntesectLine(c.start, delta), 1) << c.what;
    }
    // On the hill's face, above the flat ground.
    D3DXVECTOR3 out;
    ASSERT_EQ(map.GetPickedPoint(&cases[0].start, &cases[0].ray, &out, 0), 1);
    EXPECT_GT(out.y, 1.5f);
    EXPECT_LT(out.x, 8.0f);
}

TEST_F(GameMapPick, AnObjectWinsOnlyWhenNearerThanTheGround)
{
    const D3DXVECTOR3 start(0.0f, 10.0f, 3.7f), ray(0.5f, -1.0f, 0.2f);
    D3DXVECTOR3 ground;
    ASSERT_EQ(map.GetPickedPoint(&start, &ray, &ground, 0), 1);
    EXPECT_NEAR(ground.x, 4.5f, 1e-3f);
    D3DXVECTOR3 out;
    floor.hits = 1;
    floor.hit = D3DXVECTOR3(3.0f, 2.0f, 5.0f);  // nearer
    ASSERT_EQ(map.GetPickedPoint(&start, &ray, &out, 0), 1);
    EXPECT_EQ(out, floor.hit);
    floor.hit = D3DXVECTOR3(-ground.x, ground.y, ground.z);  // exactly as far: the ground
    ASSERT_EQ(map.GetPickedPoint(&start, &ray, &out, 0), 1);
    EXPECT_EQ(out, ground);
    // Invisible objects are not asked; an object is the answer where the ground is missed.
    floor.hit = D3DXVECTOR3(3.0f, 2.0f, 5.0f);
    floor.SetVisibled(0);
    ASSERT_EQ(map.GetPickedPoint(&start, &ray, &out, 0), 1);
    EXPECT_EQ(out, ground);
    floor.SetVisibled(1);
    const D3DXVECTOR3 up(0.5f, 1.0f, 0.2f);
    ASSERT_EQ(map.GetPickedPoint(&start, &up, &out, 0), 1);
    EXPECT_EQ(out, floor.hit);
}

TEST_F(GameMapPick, TheDefaultPlaneIsHitOnlyBetweenTheEnds)
{
    struct Case
    {
        float height;
        D3DXVECTOR3 start, ray;
        int hit;
        float y;
    };
    const Case cases[] = {
        {0.0f, {0, 150, 0}, {0, -1, 0}, 1, 100.0f},  // 0 and below: the plane at 100
        {-5.0f, {0, 50, 0}, {0, -1, 0}, 0, 100.0f},  // behind the start
        {20.0f, {0, 150, 0}, {0, -1, 0}, 0, 20.0f},  // beyond the end (150 - 120)
        {40.0f, {0, 150, 0}, {0, -1, 0}, 1, 40.0f},
    };
    for (const Case& c : cases)
    {
        D3DXVECTOR3 out(0, -1, 0);
        EXPECT_EQ(map.GetDefaultPlanePickedPoint(c.height, &c.start, &c.ray, &out), c.hit) << c.height;
        EXPECT_EQ(out.y, c.y) << c.height;
    }
    const D3DXVECTOR3 start(0, 150, 0), flat(1, 0, 0);
    D3DXVECTOR3 out;
    EXPECT_EQ(map.GetDefaultPlanePickedPoint(40.0f, &start, &flat, &out), 0);
}

TEST_F(GameMapPick, LinesAreCutByTheGroundAndSightByTheHill)
{
    EXPECT_EQ(map.IsIntesectLine({2.5f, 12.0f, 8.2f}, {12.0f, 0.0f, 0.0f}), 0);
    EXPECT_EQ(map.IsIntesectLine({2.5f, 3.0f, 8.2f}, {0.0f, -5.0f, 0.0f}), 0);   // vertical
    EXPECT_EQ(map.IsIntesectLine({2.5f, 3.0f, 2.2f}, {12.0f, -4.0f, 0.0f}), 1);  // into the ground

    EXPECT_EQ(map.IsVisibleEachOther({2.5f, 2.0f, 8.5f}, {13.5f, 2.0f, 8.5f}), 0);
    EXPECT_EQ(map.IsVisibleEachOther({8.5f, 2.0f, 2.5f}, {8.5f, 2.0f, 13.5f}), 0);
    EXPECT_EQ(map.IsVisibleEachOther({2.5f, 20.0f, 8.5f}, {13.5f, 20.0f, 8.5f}), 1);
    EXPECT_EQ(map.IsVisibleEachOther({2.5f, 2.0f, 3.5f}, {13.5f, 2.0f, 3.5f}), 1);
    EXPECT_EQ(map.IsVisibleEachOther({7.5f, 0.0f, 8.5f}, {8.9f, 0.0f, 8.5f}), 1);    // adjacent: no samples
    EXPECT_EQ(map.IsVisibleEachOther({-1.0f, 2.0f, 8.5f}, {13.5f, 2.0f, 8.5f}), 0);  // off the map
}
}  // namespace
