#pragma once
// A client's scene library and map folder for the client scene tests: scene 1 "here.map"
// (8 blocks a side) with a direct link east to scene 2 "far.map" (4 blocks, lying at x 32-48,
// z 0-16 beside it), scene 3 whose map file is missing, scene 4 whose map file is cut short,
// scene 5 "two.map" (8 blocks) with two direct links east, to scene 2 (x 32-48, z 0-16) and to
// scene 6 (x 32-48, z 12-28), scenes 6, 198 and 209 on "far.map" with no links, and scene 7
// "edge.map" (8 blocks) with a direct link west to scene 8 "west.map" (4 blocks, lying at
// x -16-0, z -8-8). Client run mode, the headless 3D device.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/scene/SceneLib.h"
#include "scene_lib_bytes.h"
#include "system/core/PathMng.h"
#include "system/core/SysGlobals.h"
#include "system/scene/map/MapFile.h"
#include "system/tests/scene/map/map_file_bytes.h"
#include "testing/bytes.h"
#include "testing/temp_dir.h"
#include "testing/vantor/headless_vantor.h"

namespace clientscenetest
{
// A version-2 light part whose shadow light points along (dx, dy, dz), no custom light.
inline std::vector<uint8_t> LightPart(float dx, float dy, float dz)
{
    kvtest::Bytes b;
    b.u32(2).u32(1);
    b.u32(0).f32(dx).f32(dy).f32(dz).u32(0xFFC8C8C8).u32(0xFF323232);
    b.u32(0).f32(0).f32(-1).f32(0).u32(0xFFC8C8C8).u32(0xFF323232);
    b.u32(0);
    return b.vec();
}

// Block records (version 7): texture id 100 + i, water id 255 except where given.
inline std::vector<uint8_t> BlockPart(uint32_t side, const std::map<uint32_t, uint8_t>& waters = {})
{
    kvtest::Bytes b;
    b.u32(7);
    for (uint32_t i = 0; i < side * side; ++i)
    {
        auto w = waters.find(i);
        b.u8(w == waters.end() ? 0xFF : w->second).u8(0).u16(static_cast<uint16_t>(100 + i));
        b.fill(0, 46 - 4);
    }
    return b.vec();
}

inline std::string MapBytes(uint32_t side, std::map<int, std::vector<uint8_t>> parts = {})
{
    SDynamicMapInit header = maptest::HeaderOfSide(side);
    if (!parts.count(MAP_FILE_PART_MB)) parts[MAP_FILE_PART_MB] = BlockPart(side);
    if (!parts.count(MAP_FILE_PART_ALTITUDE)) parts[MAP_FILE_PART_ALTITUDE] = kvtest::Bytes().u16(0).vec();
    return maptest::MapFileBytes(header, parts);
}

class Fixture : public testing::Test
{
protected:
    void SetUp() override
    {
        savedPaths = g_PathMng;
        savedGlobals = g_SysGobals;
        g_PathMng.Init(root.Path().c_str(), "System");
        g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
        WriteMap("here.map",
                 MapBytes(8, {{MAP_FILE_PART_LINK, maptest::LinkPart({maptest::LinkRecord(0, 7, 2)}).vec()}}));
        WriteMap("far.map",
                 MapBytes(4, {{MAP_FILE_PART_LINK, maptest::LinkPart({maptest::LinkRecord(5, 0, 2)}).vec()}}));
        WriteMap(
            "two.map",
            MapBytes(8, {{MAP_FILE_PART_LINK,
                          maptest::LinkPart({maptest::LinkRecord(0, 7, 2), maptest::LinkRecord(1, 7, 5)}).vec()}}));
        WriteMap("edge.map",
                 MapBytes(8, {{MAP_FILE_PART_LINK, maptest::LinkPart({maptest::LinkRecord(0, 0, 0)}).vec()}}));
        WriteMap("west.map",
                 MapBytes(4, {{MAP_FILE_PART_LINK, maptest::LinkPart({maptest::LinkRecord(5, 3, 2)}).vec()}}));
        const std::string cut = MapBytes(4);
        WriteMap("cut.map", cut.substr(0, cut.size() / 2));
        const std::string idx = root.WriteFile(
            "Scene.idx", maptest::SceneIndex({
                             {1, "here", maptest::SceneRecord("here.map", {{2, 5, 0, 1, 0}})},
                             {2, "far", maptest::SceneRecord("far.map", {})},
                             {3, "gone", maptest::SceneRecord("gone.map", {})},
                             {4, "cut", maptest::SceneRecord("cut.map", {})},
                             {5, "two", maptest::SceneRecord("two.map", {{2, 5, 0, 1, 0}, {6, 5, 1, 1, 0}})},
                             {6, "far2", maptest::SceneRecord("far.map", {})},
                             {7, "edge", maptest::SceneRecord("edge.map", {{8, 5, 0, 3, 0}})},
                             {8, "west", maptest::SceneRecord("west.map", {})},
                             {198, "bright", maptest::SceneRecord("far.map", {})},
                             {209, "dark", maptest::SceneRecord("far.map", {})},
                         }));
        ASSERT_EQ(lib.Load(idx.c_str(), 1, 0, 1, 1), S_OK);
        g_SysGobals.pSceneLib = &lib;
    }
    void TearDown() override
    {
        g_PathMng = savedPaths;
        g_SysGobals = savedGlobals;
    }
    void WriteMap(const std::string& name, const std::string& bytes) { root.WriteFile("Map/" + name, bytes); }

    kvtest::HeadlessVantor vantor;
    kvtest::TempDir root;
    CSceneLib lib;
    CPathMng savedPaths;
    SMirvaneSysGobals savedGlobals;
};
}  // namespace clientscenetest
