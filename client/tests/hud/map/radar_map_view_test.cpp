#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "base/scene/SceneLib.h"
#include "client/common/TableLookups.h"
#include "client/hud/map/RadarMapView.h"
#include "client/tests/support/player_world.h"
#include "objects/playerdata/PlayerDataStruct.h"
#include "system/config/SystemConfig.h"
#include "system/core/SysGlobals.h"
#include "system/scene/SectionItem.h"
#include "system/scene/Stall.h"
#include "system/scene/StallMng.h"
#include "system/scene/map/MapFile.h"
#include "system/scene/map/MapLink.h"
#include "system/tests/core/test_module_mng.h"
#include "system/tests/scene/map/map_file_bytes.h"
#include "system/tests/scene/scene_lib_bytes.h"
#include "testing/temp_dir.h"

namespace
{
// A 1024 x 1024 section seen through a 200 x 100 view at (10, 20), zoom 2, origin (100, 50).
SRadarMapView ZoomedView()
{
    SRadarMapView v;
    v.worldWidth = v.worldHeight = 1024.0f;
    v.SetViewRect(10, 20, 200, 100);
    v.SetZoom(2.0f);
    v.originX = 100.0f;
    v.originY = 50.0f;
    return v;
}

void CoverAll(SRadarMapView& v)
{
    for (auto& row : v.coverage)
        for (int32_t& cell : row) cell = 1;
}
}  // namespace

TEST(RadarMapView, SetZoomRaisesNarrowMapsAndFallsBack)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        float world, z, zoom, inv;
    } cases[] = {
        {1024.0f, 2.0f, 2.0f, 0.5f},
        {1024.0f, 0.1f, 200.0f / 1024.0f, 1024.0f / 200.0f},    // 102.4 wide: raised to the view
        {1024.0f, 0.0005f, 0.0005f, 0.1f},                      // scaled width 0.512: not raised
        {0.0f, 0.001f, 0.001f, 0.1f},                           // no width: not raised
        {1024.0f, 0.001f, 200.0f / 1024.0f, 1024.0f / 200.0f},  // 1.024 wide: above 1.0, raised
        {100.0f, 0.01f, 0.01f, 100.0f},                         // exactly 1.0 wide: not raised
    };
    for (const auto& c : cases)
    {
        SRadarMapView v;
        v.worldWidth = c.world;
        v.SetViewRect(0, 0, 200, 100);
        v.SetZoom(c.z);
        EXPECT_FLOAT_EQ(v.zoom, c.zoom) << c.world << " " << c.z;
        EXPECT_FLOAT_EQ(v.invZoom, c.inv) << c.world << " " << c.z;
    }
    SRadarMapView v;
    v.SetZoom(nan);
    EXPECT_FLOAT_EQ(v.invZoom, 0.1f);
}

TEST(RadarMapView, WorldAndMapTransforms)
{
    const SRadarMapView v = ZoomedView();
    const struct
    {
        float x, z;
        int mx, my;
    } toMap[] = {
        {150.0f, 900.0f, 110, 168},
        {99.6f, 974.0f, 10, 20},  // -0.8 truncates toward zero, not down to -1
        {100.0f, 1024.0f, 10, -80},
        {0.0f, 0.0f, -190, 1968},
    };
    for (const auto& c : toMap)
    {
        int mx = 0, my = 0;
        v.WorldToMap(c.x, c.z, mx, my);
        EXPECT_EQ(mx, c.mx) << c.x;
        EXPECT_EQ(my, c.my) << c.z;
    }
    float x = 0.0f, z = 0.0f;
    v.MapToWorld(x, z, 110, 168);
    EXPECT_FLOAT_EQ(x, 150.0f);
    EXPECT_FLOAT_EQ(z, 900.0f);
    v.MapToWorld(x, z, 9, 19);
    EXPECT_FLOAT_EQ(x, 99.5f);
    EXPECT_FLOAT_EQ(z, 974.5f);
}

TEST(RadarMapView, SetOriginClampsToTheMap)
{
    const struct
    {
        float x, y, ox, oy;
    } cases[] = {
        {-5.0f, -5.0f, 0.0f, 0.0f},
        {300.0f, 400.0f, 300.0f, 400.0f},
        {950.0f, 1000.0f, 924.0f, 974.0f},  // the view spans 100 x 50 world units
    };
    for (const auto& c : cases)
    {
        SRadarMapView v = ZoomedView();
        v.SetOrigin(c.x, c.y);
        EXPECT_FLOAT_EQ(v.originX, c.ox) << c.x;
        EXPECT_FLOAT_EQ(v.originY, c.oy) << c.y;
    }
    // A map narrower than the view: the origin goes negative.
    SRadarMapView v;
    v.worldWidth = v.worldHeight = 64.0f;
    v.SetViewRect(0, 0, 200, 100);
    v.zoom = v.invZoom = 1.0f;
    v.SetOrigin(10.0f, 10.0f);
    EXPECT_FLOAT_EQ(v.originX, -136.0f);
    EXPECT_FLOAT_EQ(v.originY, -36.0f);
}

TEST(RadarMapView, CenteredOriginPutsThePointInTheMiddle)
{
    const struct
    {
        float originX;
        int mx, my;
        float ox, oy;
    } cases[] = {
        {100.0f, 110, 70, 100.0f, 50.0f},
        {100.0f, 10, 20, 50.0f, 25.0f},
        {0.0f, 10, 20, 0.0f, 25.0f},       // x below 0
        {950.0f, 210, 70, 924.0f, 50.0f},  // past the right edge
    };
    for (const auto& c : cases)
    {
        SRadarMapView v = ZoomedView();
        v.originX = c.originX;
        float ox = -1.0f, oy = -1.0f;
        v.GetCenteredOrigin(ox, oy, c.mx, c.my);
        EXPECT_FLOAT_EQ(ox, c.ox) << c.mx;
        EXPECT_FLOAT_EQ(oy, c.oy) << c.my;
        EXPECT_FLOAT_EQ(v.originX, c.originX);  // the view is not changed
    }
}

TEST(RadarMapView, CenterOnPlayerClampsAndSnaps)
{
    SRadarMapView v;
    v.worldWidth = v.worldHeight = 1024.0f;
    v.SetViewRect(0, 0, 200, 100);
    v.SetZoom(1.0f);
    v.CenterOnPlayer();  // no player: nothing
    EXPECT_FLOAT_EQ(v.originX, 0.0f);
    CoverAll(v);
    v.sceneOffsetX = 256.0f;
    v.SetPlayer(100.7f, 300.2f);
    v.CenterOnPlayer();
    EXPECT_FLOAT_EQ(v.originX, 256.0f);
    EXPECT_FLOAT_EQ(v.originY, 674.0f);
    v.sceneOffsetX = 0.0f;
    v.SetPlayer(10.0f, 10.0f);
    v.CenterOnPlayer();
    EXPECT_FLOAT_EQ(v.originX, 0.0f);
    EXPECT_FLOAT_EQ(v.originY, 924.0f);

    // An empty left column moves the view right, by at most its width.
    for (auto& row : v.coverage) row[0] = 0;
    v.SetPlayer(300.0f, 524.0f);
    v.originX = 10.0f;
    v.originY = 450.0f;
    v.SnapToCells();
    EXPECT_FLOAT_EQ(v.originX, 210.0f);
    EXPECT_FLOAT_EQ(v.originY, 450.0f);
}

TEST(RadarMapView, SceneTilesAndCoverage)
{
    SRadarMapView v;
    v.worldWidth = v.worldHeight = 256.0f;
    const uint32_t ids[] = {1, 0xFFFFFFFFu, 3, 4};
    EXPECT_EQ(v.AddSceneTiles(7, 2, ids, 4, 4, 0.0f, 0.0f, 128.0f, 128.0f), 1);
    ASSERT_EQ(v.tiles.size(), 4u);
    const float expect[4][2] = {{0, 128}, {64, 128}, {0, 192}, {64, 192}};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_FLOAT_EQ(v.tiles[i].x, expect[i][0]);
        EXPECT_FLOAT_EQ(v.tiles[i].y, expect[i][1]);
        EXPECT_FLOAT_EQ(v.tiles[i].width, 64.0f);
        EXPECT_EQ(v.tiles[i].sceneId, 7u);
    }
    v.BuildCoverage();
    EXPECT_EQ(v.IsCellCovered(2, 0), 1);
    EXPECT_EQ(v.IsCellCovered(2, 1), 0);  // no texture there
    EXPECT_EQ(v.IsCellCovered(3, 1), 1);
    EXPECT_EQ(v.IsCellCovered(0, 0), 0);
    EXPECT_EQ(v.IsCellCovered(-1, 20), 0);

    // Refused: a grid of 0, fewer ids than cells, 256 textures, no width, no ids.
    EXPECT_EQ(v.AddSceneTiles(7, 0, ids, 4, 4, 0, 0, 128, 128), 0);
    EXPECT_EQ(v.AddSceneTiles(7, 2, ids, 3, 4, 0, 0, 128, 128), 0);
    EXPECT_EQ(v.AddSceneTiles(7, 2, ids, 4, 256, 0, 0, 128, 128), 0);
    EXPECT_EQ(v.AddSceneTiles(7, 2, ids, 4, 4, 0, 0, 0.5f, 128), 0);
    EXPECT_EQ(v.AddSceneTiles(7, 2, nullptr, 4, 4, 0, 0, 128, 128), 0);
    EXPECT_EQ(v.tiles.size(), 4u);

    // A scene wider than the section takes the section's size.
    v.tiles.clear();
    v.worldWidth = v.worldHeight = 100.0f;
    EXPECT_EQ(v.AddSceneTiles(7, 2, ids, 4, 4, 0, 0, 128, 128), 1);
    EXPECT_FLOAT_EQ(v.tiles[3].width, 50.0f);
    EXPECT_FLOAT_EQ(v.tiles[3].y, 50.0f);

    v.ClearScene();
    EXPECT_TRUE(v.tiles.empty());
    EXPECT_FLOAT_EQ(v.sceneWidth, 128.0f);
    EXPECT_EQ(v.sectionId, -1);
}

TEST(RadarMapView, TaskMarksAndHighlights)
{
    SRadarMapView v;
    STaskMarkPositions pos;
    pos.textId = 77;
    for (int i = 0; i < STaskMarkPositions::kMax; ++i)
    {
        pos.x[i] = static_cast<float>(i) + 0.5f;
        pos.y[i] = 10.0f;
        pos.sceneId[i] = 3;
    }
    EXPECT_EQ(v.SetTaskMarks(1, 65, pos), 0);  // above 64: refused
    EXPECT_TRUE(v.taskMarks.empty());
    EXPECT_EQ(v.SetTaskMarks(1, 64, pos), 1);
    EXPECT_EQ(v.SetTaskMarks(2, 2, pos), 1);
    EXPECT_EQ(v.SetTaskMarks(1, 3, pos), 1);  // replaces the marks of key 1
    EXPECT_EQ(v.taskMarks.size(), 5u);
    v.RemoveTaskMarks(2);
    EXPECT_EQ(v.taskMarks.size(), 3u);

    SRadarTaskMark probe{77, 1, 3, 2.9f, 10.2f};  // truncates to (2, 10)
    EXPECT_EQ(v.HighlightTaskMark(probe, 1000), 1);
    EXPECT_EQ(v.IsTaskHighlightLive(2999), 1);
    EXPECT_EQ(v.IsTaskHighlightLive(3000), 0);
    probe.sceneId = 4;
    EXPECT_EQ(v.HighlightTaskMark(probe, 1000), 0);

    // Across the wrap of the tick count.
    v.HighlightTeammate(5, 0xFFFFFF00u);
    EXPECT_EQ(v.IsTeammateHighlightLive(0x00000100u), 1);
    EXPECT_EQ(v.IsTeammateHighlightLive(0x00000C00u), 0);
    EXPECT_EQ(v.highlightMember, -1);
    v.ClearTaskMarks();
    EXPECT_TRUE(v.taskMarks.empty());
}

TEST(RadarMapView, StallBlinkAndFlashExpiry)
{
    SRadarMapView v;
    v.AddStallMark(9, 1, 1);
    v.AddStallMark(3, 2, 2);
    v.AddStallMark(5, 3, 3);
    ASSERT_EQ(v.stalls.size(), 3u);
    EXPECT_EQ(v.stalls[0].key, 3u);
    EXPECT_EQ(v.stalls[2].key, 9u);
    EXPECT_EQ(v.SetStallMarkBlink(5, 1), 1);
    EXPECT_EQ(v.SetStallMarkBlink(42, 1), 1);  // none: nothing
    const SRadarStallMark& blinking = v.stalls[1];
    EXPECT_EQ(v.ShouldDrawStall(blinking, 1000), 1);
    EXPECT_EQ(v.ShouldDrawStall(blinking, 1100), 0);
    EXPECT_EQ(v.ShouldDrawStall(blinking, 1120), 0);
    EXPECT_EQ(v.ShouldDrawStall(blinking, 1121), 1);
    EXPECT_EQ(v.ShouldDrawStall(v.stalls[0], 1122), 1);  // steady
    v.SetStallMarkBlink(5, 0);
    EXPECT_EQ(v.ShouldDrawStall(v.stalls[1], 1123), 1);

    v.SetFlashMark(SRadarMapView::kMoveMark, 1, 2, 5000, 3);
    v.ExpireFlashMarks(5000);
    EXPECT_EQ(v.flash[3].kind, 3);
    v.ExpireFlashMarks(5001);
    EXPECT_EQ(v.flash[3].kind, 0);
}

namespace
{
// Radar data: version, count, pitch, unit width and height, the ids.
std::vector<uint8_t> RadarPart(uint32_t count, uint32_t pitch, uint32_t ids)
{
    std::vector<uint8_t> out;
    auto word = [&out](uint32_t v)
    {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    word(1);
    word(count);
    word(pitch);
    word(0x42000000u);  // 32.0f
    word(0x42000000u);
    for (uint32_t i = 0; i < ids; ++i) word(10 + i);
    return out;
}

std::string WriteMap(kvtest::TempDir& dir, const char* name, const std::string& bytes)
{
    const std::string path = dir.File(name);
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}
}  // namespace

// A map file adds its tiles; a missing, short or lying file, and radar data with a grid of 0
// or fewer ids than cells, add none.
TEST(RadarMapView, SceneMapFilesAndBadRadarData)
{
    kvtest::TempDir dir;
    const SDynamicMapInit header;
    const struct
    {
        const char* what;
        std::string bytes;
        int loaded;
        size_t tiles;
    } cases[] = {
        {"good", maptest::MapFileBytes(header, {{MAP_FILE_PART_RADAR, RadarPart(4, 2, 4)}}), 1, 4},
        {"grid of 0", maptest::MapFileBytes(header, {{MAP_FILE_PART_RADAR, RadarPart(4, 0, 4)}}), 1, 0},
        {"3 ids for 2 x 2", maptest::MapFileBytes(header, {{MAP_FILE_PART_RADAR, RadarPart(3, 2, 3)}}), 1, 0},
        {"ids cut short", maptest::MapFileBytes(header, {{MAP_FILE_PART_RADAR, RadarPart(4, 2, 2)}}), 0, 0},
        {"header cut short", maptest::MapFileBytes(header, {}).substr(0, 12), 0, 0},
    };
    for (const auto& c : cases)
    {
        SRadarMapView v;
        v.worldWidth = v.worldHeight = 256.0f;
        EXPECT_EQ(v.LoadSceneMap(3, WriteMap(dir, "m.map", c.bytes).c_str(), 0, 0, 128, 128, nullptr), c.loaded)
            << c.what;
        EXPECT_EQ(v.tiles.size(), c.tiles) << c.what;
    }
    // A header whose radar part lies past the end of the file.
    std::string lying = maptest::MapFileBytes(header, {{MAP_FILE_PART_RADAR, RadarPart(4, 2, 4)}});
    lying.resize(lying.size() - 8);
    SRadarMapView v;
    EXPECT_EQ(v.LoadSceneMap(3, WriteMap(dir, "l.map", lying).c_str(), 0, 0, 128, 128, nullptr), 0);
    EXPECT_EQ(v.LoadSceneMap(3, dir.File("none.map").c_str(), 0, 0, 128, 128, nullptr), 0);
    EXPECT_TRUE(v.tiles.empty());
}

// A scene change loads the section from the scene library's map files, empties the markers
// and asks for the section's markers; the same scene again does nothing.
TEST(RadarMapView, SceneChangeLoadsTheSection)
{
    systest::TestModuleMng mng;
    const int savedMode = g_SysGobals.nRunMode;
    g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
    mng.EnterState(MODULE_GAME);
    systest::DrainSysMsgQueue();
    kvtest::TempDir root;
    root.WriteFile("maps/c.map",
                   maptest::MapFileBytes(maptest::HeaderOfSide(2), {{MAP_FILE_PART_RADAR, RadarPart(4, 2, 4)}}));
    const std::string idx =
        root.WriteFile("Scene.idx", maptest::SceneIndex({{3, "c", maptest::SceneRecord("c.map", {})}}));
    CSceneLib lib;
    ASSERT_EQ(lib.Load(idx.c_str(), 1, 0, 1, 1), S_OK);
    const std::string folder = root.Path() + "/maps/";
    SSectionItem item;
    item.AddScene(3);
    ASSERT_EQ(item.CalculateAutoMakeCenter(&lib, folder.c_str()), 0);

    SRadarMapView v;
    v.pushpins.resize(2);
    v.ChangeScene(3, 8.0f, 8.0f, 7, &item, &lib, folder.c_str());
    EXPECT_EQ(v.sceneKey, 3);
    EXPECT_EQ(v.sectionId, 7);
    EXPECT_FLOAT_EQ(v.worldWidth, 8.0f);
    EXPECT_EQ(v.tiles.size(), 4u);
    ASSERT_EQ(v.scenes.m_nCount, 1);
    EXPECT_TRUE(v.pushpins.empty());
    auto packs = systest::DrainSysMsgQueue();
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ(packs[0].id, 4532);
    EXPECT_EQ(packs[0].param1, 3);
    EXPECT_EQ(packs[0].param2, 7);
    EXPECT_EQ(packs[0].param3, 0xFFFF);
    EXPECT_TRUE(packs[0].body.empty());
    v.ChangeScene(3, 8.0f, 8.0f, 7, &item, &lib, folder.c_str());
    EXPECT_TRUE(systest::DrainSysMsgQueue().empty());

    // A one-scene section larger than its scene takes the scene's size.
    SRadarMapView small;
    small.ChangeScene(3, 4.0f, 6.0f, 7, &item, &lib, folder.c_str());
    EXPECT_FLOAT_EQ(small.worldWidth, 4.0f);
    EXPECT_FLOAT_EQ(small.worldHeight, 6.0f);
    systest::DrainSysMsgQueue();
    g_SysGobals.nRunMode = savedMode;
}

TEST(RadarMapView, VipSlotsAndHealthBar)
{
    const int slots[][2] = {{-1, -1}, {0, 12},  {1, 1},   {9, 9},   {10, 13},
                            {11, 10}, {12, 11}, {13, 12}, {14, 14}, {15, 12}};
    for (const auto& s : slots) EXPECT_EQ(RadarVipSlot(s[0]), s[1]) << s[0];
    EXPECT_EQ(RadarHpBarWidth(50, 100, 0), 14);
    EXPECT_EQ(RadarHpBarWidth(10, 0, 20), 14);
    EXPECT_EQ(RadarHpBarWidth(5, 0, 0), 0);  // a zero maximum draws no bar
}

// The mark layers in their order, each hide flag taking its own marks away and the hide-all
// flag leaving the flash marks only; marks off the view are culled, task marks become arrows.
TEST(RadarMapView, MarkLayersFollowTheHideFlags)
{
    const SConfigUI saved = g_CfgMirvane.m_UI;
    SRadarMapView v;
    v.worldWidth = v.worldHeight = 1024.0f;
    v.SetViewRect(0, 0, 200, 200);
    v.SetZoom(1.0f);
    v.SetPlayer(100.0f, 924.0f);
    v.AddStallMark(1, 50.0f, 974.0f);
    v.AddStallMark(2, 500.0f, 500.0f);  // off the view
    v.vips.push_back(SRadarVipMark{1, 60.0f, 964.0f, 0, 0, 5, 0});
    v.vips.push_back(SRadarVipMark{1, 70.0f, 954.0f, 0, 0, 18, 0});
    v.territories.push_back(SRadarTerritoryMark{1, 1, 80.0f, 944.0f});
    v.AddSceneEntry(1, 0.0f, 0.0f);
    STaskMarkPositions pos;
    pos.x[0] = 90.0f;
    pos.y[0] = 934.0f;
    pos.sceneId[0] = 1;
    pos.x[1] = 900.0f;
    pos.y[1] = 100.0f;
    pos.sceneId[1] = 1;
    pos.x[2] = 5.0f;
    pos.y[2] = 5.0f;
    pos.sceneId[2] = 9;  // not in the section
    v.SetTaskMarks(1, 3, pos);
    v.SetFlashMark(SRadarMapView::kMoveMark, 10.0f, 1014.0f, 5000, 3);
    SPushpinRecord pin;
    pin.wX = 120;
    pin.wY = 904;
    pin.byIcon = 2;
    v.pushpins.push_back(pin);

    const struct
    {
        BOOL SConfigUI::*flag;
        const char* slots;
    } cases[] = {
        {nullptr, "31 30 28 5 18 26 24 25 -1 36 "},
        {&SConfigUI::ui_HideRadarMark, "-1 "},
        {&SConfigUI::ui_HidePushpinMark, "31 30 28 5 18 26 24 25 -1 "},
        {&SConfigUI::ui_HideNPCRadarMark, "31 30 28 18 26 24 25 -1 36 "},
        {&SConfigUI::ui_HideMonsterRadarMark, "31 30 28 5 26 24 25 -1 36 "},
    };
    for (const auto& c : cases)
    {
        g_CfgMirvane.m_UI = saved;
        g_CfgMirvane.m_UI.ui_HideRadarMark = g_CfgMirvane.m_UI.ui_HidePushpinMark = 0;
        g_CfgMirvane.m_UI.ui_HideNPCRadarMark = g_CfgMirvane.m_UI.ui_HideMonsterRadarMark = 0;
        if (c.flag) g_CfgMirvane.m_UI.*c.flag = 1;
        std::vector<SRadarDrawnMark> marks;
        v.CollectMarks(marks, 1000);
        std::string slots;
        for (const SRadarDrawnMark& m : marks) slots += std::to_string(m.slot) + " ";
        EXPECT_EQ(slots, c.slots);
        if (!c.flag)
        {
            EXPECT_EQ(marks[2].x, 50);  // the stall at its point
            EXPECT_EQ(marks[2].y, 50);
            EXPECT_EQ(marks[7].x, 192);  // the far task mark: an arrow in the bottom-right corner
            EXPECT_EQ(marks[7].y, 192);
        }
    }
    g_CfgMirvane.m_UI = saved;
}

TEST(RadarMapView, StallMarksFromTheScene)
{
    CStallMng mng;
    for (int key : {7, 2})
    {
        SStallEx* stall = mng.GetStall(mng.CreateStall());
        ASSERT_NE(stall, nullptr);
        stall->nIndex = key;
        stall->x = 10.0f * static_cast<float>(key);
        stall->z = 1.0f;
    }
    SRadarMapView v;
    v.sceneOffsetX = 100.0f;
    v.sceneOffsetZ = 50.0f;
    v.RebuildStalls(&mng);
    ASSERT_EQ(v.stalls.size(), 2u);
    EXPECT_EQ(v.stalls[0].key, 2u);
    EXPECT_FLOAT_EQ(v.stalls[0].x, 120.0f);
    EXPECT_FLOAT_EQ(v.stalls[1].y, 51.0f);
    v.RebuildStalls(nullptr);
    EXPECT_TRUE(v.stalls.empty());
}

TEST(RadarMapView, TeammatesInsideOutsideAndHighlighted)
{
    SRadarMapView v;
    v.worldWidth = v.worldHeight = 1024.0f;
    v.SetViewRect(0, 0, 200, 200);
    v.SetZoom(1.0f);
    v.SetPlayer(100.0f, 924.0f);  // screen (100, 100)
    v.AddSceneEntry(1, 0.0f, 0.0f);
    auto member = [](int idCard, int scene, float x, float z)
    {
        SComradeInArmsInfoEx m;
        m.nGlobleID = idCard;
        m.nSceneID = scene;
        std::memcpy(&m.nPosX, &x, sizeof(x));
        std::memcpy(&m.nPosZ, &z, sizeof(z));
        m.SetName(u"mate");
        return m;
    };
    const SComradeInArmsInfoEx near = member(77, 1, 50.0f, 974.0f);  // screen (50, 50)
    const SComradeInArmsInfoEx far = member(78, 1, 600.0f, 924.0f);  // right of the view
    const SComradeInArmsInfoEx away = member(79, 9, 5.0f, 5.0f);     // not in the section
    const SComradeInArmsInfoEx* list[] = {&near, &far, &away};
    v.HighlightTeammate(77, 1000);
    std::vector<SRadarDrawnMark> marks;
    EXPECT_EQ(v.CollectTeammates(marks, list, 3, 1500, 16), 1);  // recorded points were used
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ(marks[0].slot, 21);
    EXPECT_EQ(marks[0].x, 42);  // centred
    EXPECT_EQ(marks[0].tip, u"mate");
    EXPECT_EQ(marks[1].slot, -1);  // the highlight flashes at the member's point
    EXPECT_EQ(marks[1].x, 50);
    EXPECT_EQ(marks[2].slot, 20);  // the edge arrow, clamped and turned towards the member
    EXPECT_EQ(marks[2].x, 192);
    EXPECT_EQ(marks[2].y, 92);
    EXPECT_EQ(marks[2].rotate, 3);
    EXPECT_NEAR(marks[2].angle, 0.0f, 1e-5f);
    marks.clear();
    v.CollectTeammates(marks, list, 3, 1000 + 3000, 16);  // the highlight has ended
    EXPECT_EQ(marks.size(), 2u);
    EXPECT_EQ(v.highlightMember, -1);
}

TEST(RadarMapView, SceneLinksOfPortalsOnly)
{
    SRadarMapView v;
    v.worldWidth = v.worldHeight = 1024.0f;
    v.SetViewRect(0, 0, 200, 200);
    v.SetZoom(1.0f);
    CMapLinkMng mng;
    SceneLink portal, direct, flagged;
    portal.m_dwRemoteSceneID = direct.m_dwRemoteSceneID = flagged.m_dwRemoteSceneID = 5;
    direct.m_nLinkType = 0;
    flagged.m_nFlag = 1;
    SceneLink none;  // no target
    const struct
    {
        int cellX, cellZ;
        SceneLink* target;
        int enabled;
    } cases[] = {
        {10, 250, &portal, 1},  // (42, 1002): screen (42, 22)
        {49, 200, &portal, 1},  // (198, 802): sticks out on the right and bottom
        {10, 250, &direct, 1}, {10, 250, &flagged, 1}, {10, 250, &none, 1},
        {10, 250, &portal, 0}, {10, 250, nullptr, 1},
    };
    for (const auto& c : cases)
    {
        auto* link = dynamic_cast<SMapLinkInfoEx*>(mng.CreateLinkInfo());
        ASSERT_NE(link, nullptr);
        link->m_nX = c.cellX;
        link->m_nZ = c.cellZ;
        link->m_bDirEnable[2] = c.enabled;
        link->m_pCurSceneLink = c.target;
    }
    std::vector<SRadarDrawnMark> marks;
    v.CollectSceneLinks(marks, &mng, 16);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0].slot, 27);
    EXPECT_EQ(marks[0].x, 42);
    EXPECT_EQ(marks[0].y, 22);
    EXPECT_EQ(marks[1].x, 184);  // moved back inside the view
    EXPECT_EQ(marks[1].y, 184);
    EXPECT_EQ(marks[0].tip.substr(marks[0].tip.size() - 2), u"->");  // no scene library: no name
}

namespace
{
class RadarUnit : public playertest::TestUnit
{
public:
    RadarUnit(int side, int kind, int country = 0) : m_nCountry(country)
    {
        SetGameSide(side);
        m_nRadarIconType = kind;
    }
    int GetCountry() const override { return m_nCountry; }

private:
    int m_nCountry;
};

// Units reach the scene's lists only through the scene: with the receiver table built (the
// player world leaves it unbuilt, so its objects have no CRID), each object is registered,
// positioned and attached, and the lists' pending inserts applied.
class RadarUnitsWorld : public playertest::PlayerWorld
{
protected:
    RadarUnitsWorld()
    {
        g_CRTable.Release();
        EXPECT_EQ(g_CRTable.BuildInClient(4), S_OK);
        EXPECT_EQ(g_CRTable.AddCmdReceiverWithSpecifiedID(&m_player, 100), S_OK);
        m_checker.SetCurrentPlayerCRID(m_player.GetCRID());
    }
    ~RadarUnitsWorld() override
    {
        g_CRTable.RemoveCmdReceiver(m_player.GetCRID());
        g_CRTable.Release();
    }
    // Before the test's objects go.
    void LeaveAll()
    {
        for (CSceneObj* obj : m_entered)
        {
            m_world.Scene().DetachObj(obj->GetCRID());
            g_CRTable.RemoveCmdReceiver(obj->GetCRID());
        }
        m_world.Scene().ApplyInsertAndRemoveInMng();
        m_entered.clear();
    }
    void Enter(CSceneObj* obj, float x, float z)
    {
        ASSERT_EQ(g_CRTable.AddCmdReceiverWithSpecifiedID(obj, 101 + static_cast<DWORD>(m_entered.size())), S_OK);
        obj->SetPos(x, z, 1);
        ASSERT_EQ(m_world.Scene().AttachObj(obj->GetCRID(), static_cast<ECurrentState>(2)), S_OK);
        m_world.Scene().ApplyInsertAndRemoveInMng();
        m_entered.push_back(obj);
    }
    std::vector<CSceneObj*> m_entered;
};
}  // namespace

TEST_F(RadarUnitsWorld, UnitLayerBySideKindAndRelation)
{
    const SConfigUI saved = g_CfgMirvane.m_UI;
    g_CfgMirvane.m_UI.ui_HidePlayerRadarMark = g_CfgMirvane.m_UI.ui_HideNPCRadarMark = 0;
    g_CfgMirvane.m_UI.ui_HideMonsterRadarMark = 0;
    RadarUnit monster(-1, 0), npc(0, 11), other(0, 0), hidden(0, -1), dead(-1, 0), far(-1, 0);
    playertest::TestSoldier pal;
    pal.SetFriendRelation(1);
    Enter(&monster, 4.0f, 28.0f);  // screen (8, 8)
    Enter(&npc, 8.0f, 28.0f);
    Enter(&other, 6.0f, 28.0f);
    Enter(&hidden, 9.0f, 28.0f);
    Enter(&pal, 12.0f, 28.0f);
    Enter(&far, 30.0f, 2.0f);  // screen (60, 60), off the 40 x 40 view
    Enter(&dead, 5.0f, 28.0f);
    dead.SetLiving(0);

    SRadarMapView v;
    v.worldWidth = v.worldHeight = 32.0f;
    v.SetViewRect(0, 0, 40, 40);
    v.SetZoom(2.0f);
    std::vector<SRadarDrawnMark> marks;
    v.CollectUnits(marks, 16);
    std::string slots;
    for (const SRadarDrawnMark& m : marks) slots += std::to_string(m.slot) + " ";
    // The scene's list order is by CRID, the order of entering; a monster whose NPC row has a
    // boss frame is special.
    const int monsterSlot = GetExcelTable10Column94(monster.GetActorID()) != -1 ? 14 : 13;
    EXPECT_EQ(slots, std::to_string(monsterSlot) + " 10 12 19 ");
    ASSERT_FALSE(marks.empty());
    EXPECT_EQ(marks[0].x, 0);  // centred on (8, 8)
    EXPECT_EQ(marks[0].crid, monster.GetCRID());
    g_CfgMirvane.m_UI.ui_HideMonsterRadarMark = 1;
    marks.clear();
    v.CollectUnits(marks, 16);
    EXPECT_EQ(marks.size(), 3u);
    LeaveAll();
    g_CfgMirvane.m_UI = saved;
}

// An NPC of another kind in a camp hostile to the player's (the scene's camp table holds 2)
// takes slot 16, else 12.
TEST_F(RadarUnitsWorld, HostileCampNpcsTakeTheirOwnSlot)
{
    const SConfigUI saved = g_CfgMirvane.m_UI;
    g_CfgMirvane.m_UI.ui_HideNPCRadarMark = 0;
    const int mine = m_player.GetCountry();
    ASSERT_TRUE(mine >= 0 && mine < 3);
    const int theirs = (mine + 1) % 3;
    const SRoomCountryRelation savedRelation = m_world.Scene().GetRoomCountryRelation();
    SRoomCountryRelation relation = savedRelation;
    relation.m_Relation[mine][theirs] = RELATION_ENEMY;
    relation.m_Relation[mine][mine] = RELATION_FRIEND;
    m_world.Scene().SetRoomCountryRelation(relation);
    RadarUnit same(0, 0, mine), hostile(0, 0, theirs), known(0, 3, theirs);
    Enter(&same, 4.0f, 28.0f);
    Enter(&hostile, 8.0f, 28.0f);
    Enter(&known, 6.0f, 28.0f);
    SRadarMapView v;
    v.worldWidth = v.worldHeight = 32.0f;
    v.SetViewRect(0, 0, 40, 40);
    v.SetZoom(2.0f);
    std::vector<SRadarDrawnMark> marks;
    v.CollectUnits(marks, 16);
    std::string slots;
    for (const SRadarDrawnMark& m : marks) slots += std::to_string(m.slot) + " ";
    EXPECT_EQ(slots, "12 16 3 ");  // a listed kind keeps its slot
    LeaveAll();
    m_world.Scene().SetRoomCountryRelation(savedRelation);
    g_CfgMirvane.m_UI = saved;
}

TEST(RadarMapView, VipCaptionsOnlyWithFunctionNpcsShown)
{
    const SConfigUI saved = g_CfgMirvane.m_UI;
    g_CfgMirvane.m_UI.ui_HideRadarMark = g_CfgMirvane.m_UI.ui_HideNPCRadarMark = 0;
    SRadarMapView v;
    v.worldWidth = v.worldHeight = 1024.0f;
    v.SetViewRect(0, 0, 200, 200);
    v.SetZoom(1.0f);
    v.vips.push_back(SRadarVipMark{1, 60.0f, 964.0f, 0, 0xFFFFFFF0u, 5, 0});   // screen (60, 60)
    v.vips.push_back(SRadarVipMark{1, 600.0f, 964.0f, 0, 0xFFFFFFF1u, 5, 0});  // off the view
    std::vector<SRadarDrawnMark> marks;
    v.CollectMarks(marks, 1000);
    EXPECT_TRUE(v.captions.empty());
    v.showFuncNpcs = 1;
    v.CollectMarks(marks, 1000);
    ASSERT_EQ(v.captions.size(), 1u);
    const SRadarCaption& c = v.captions[0];
    EXPECT_EQ(c.width, v.vips[0].captionWidth + 4);
    EXPECT_EQ(c.x, 60 + 2 - c.width / 2);
    EXPECT_EQ(c.y, 45);
    g_CfgMirvane.m_UI = saved;
}
