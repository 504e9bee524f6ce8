#include "system/scene/Scene.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/scene/SceneLib.h"
#include "brelix/BXMemoryFile.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/schemas/TaskTables.h"
#include "system/config/SystemConfig.h"
#include "system/core/PathMng.h"
#include "system/scene/map/MapPools.h"
#include "system/tests/env/shadow_level_scope.h"
#include "system/tests/scene/map/map_file_bytes.h"
#include "system/tests/scene/scene_lib_bytes.h"
#include "system/tests/sceneobj/test_scene_obj.h"
#include "testing/base/table_load.h"
#include "testing/temp_dir.h"

namespace
{
using systest::SceneRunModeScope;
using systest::ShadowLevelScope;
using systest::TestSceneObj;

// A blank map of 4 x 4 blocks (16 units a side) whose ground lies at 2.
class FlatGroundMap : public CGameMap
{
public:
    FlatGroundMap() { EXPECT_EQ(BuildBlank(4, nullptr), S_OK); }
    float GetAltitude(float, float, DWORD) override { return 2.0f; }
};

// The scene's protected build steps, opened for the tests.
class BuildScene : public CScene
{
public:
    using CScene::BaseBuild;
    using CScene::LoadMap;
    using CScene::SetBuilt;
};

class SceneObjects : public testing::Test
{
protected:
    SceneObjects() : mode(CODE_WORKMODE_CLIENT) { scene.SetIdentity(12, &map); }
    ~SceneObjects() override
    {
        for (auto& obj : objects)
            if (obj->GetScene()) obj->GetScene()->DetachObj(obj->GetCRID());
    }

    TestSceneObj& Obj(int16_t type, float x, float y, float z, WORD faces = 10, int active = 1)
    {
        auto obj = std::make_unique<TestSceneObj>(type);
        // Each kind registers in its own id range.
        const DWORD base[] = {0u, CCRIDTable::kSceneBase, CCRIDTable::kClientBase};
        const DWORD crid = base[GetCRTypeByObjType(type)] + 100 + static_cast<DWORD>(objects.size());
        EXPECT_EQ(g_CRTable.AddCmdReceiverWithSpecifiedID(obj.get(), crid), S_OK);
        obj->SetPos(x, y, z, 0);
        obj->SetNumFaces(faces);
        obj->SetActived(active);
        objects.push_back(std::move(obj));
        return *objects.back();
    }
    HRESULT Attach(TestSceneObj& obj, CScene& to) { return to.AttachObj(obj.GetCRID(), static_cast<ECurrentState>(2)); }
    static bool Holds(CSceneObjPtrMng& mng, const TestSceneObj& obj)
    {
        auto it = mng.GetMap().find(obj.GetCRID());
        return it != mng.GetMap().end() && it->second == &obj;
    }

    SceneRunModeScope mode;
    FlatGroundMap map;
    CScene scene;
    std::vector<std::unique_ptr<TestSceneObj>> objects;
};

TEST_F(SceneObjects, AttachingPutsObjectsOnTheMapAndUnitsOnTheGround)
{
    struct Case
    {
        int16_t type;
        D3DXVECTOR3 from, to;
    };
    const Case cases[] = {
        {1100, {-5.0f, 9.0f, 20.0f}, {0.01f, 2.0f, 15.99f}},  // outside: on the border, on the ground
        {1100, {3.0f, 2.05f, 4.0f}, {3.0f, 2.05f, 4.0f}},     // within 0.1 of the ground
        {1100, {3.0f, 2.5f, 4.0f}, {3.0f, 2.0f, 4.0f}},       // above it
        {1100, {16.0f, 2.0f, 0.0f}, {15.99f, 2.0f, 0.01f}},   // the right and bottom edges are outside
        {1000, {20.0f, 7.0f, 3.0f}, {15.99f, 7.0f, 3.0f}},    // static: its height stays
        {1000, {3.0f, 7.0f, 3.0f}, {3.0f, 7.0f, 3.0f}},      {2000, {-1.0f, 7.0f, -1.0f}, {0.01f, 7.0f, 0.01f}},
    };
    for (const Case& c : cases)
    {
        TestSceneObj& obj = Obj(c.type, c.from.x, c.from.y, c.from.z);
        ASSERT_EQ(Attach(obj, scene), S_OK);
        EXPECT_EQ(obj.GetScene(), &scene);
        EXPECT_NEAR(obj.GetPos()->x, c.to.x, 1e-5f) << c.type << " " << c.from.x;
        EXPECT_NEAR(obj.GetPos()->y, c.to.y, 1e-5f) << c.type << " " << c.from.x;
        EXPECT_NEAR(obj.GetPos()->z, c.to.z, 1e-5f) << c.type << " " << c.from.x;
        // Out again, so the bound tree never moves the next object aside from this one.
        EXPECT_EQ(scene.DetachObj(obj.GetCRID()), S_OK);
    }
}

TEST_F(SceneObjects, KindsGoToTheirManagersAndCountTheirFaces)
{
    struct Case
    {
        int16_t type;
        int active;
        int32_t shadow;
        CSceneObjPtrMng& (CScene::*mng)();
        uint32_t SVisibleCount::*count;
        uint32_t SVisibleCount::*faces;
        DWORD counted;
    };
    const Case cases[] = {
        {1100, 1, 0, &CScene::GetDynamicObjMng, &SVisibleCount::m_dwNumDynamicObjs, &SVisibleCount::m_dwNumDynamicFaces,
         10},
        {1100, 1, 1, &CScene::GetDynamicObjMng, &SVisibleCount::m_dwNumDynamicObjs, &SVisibleCount::m_dwNumDynamicFaces,
         12},
        {1100, 0, 2, &CScene::GetInactivedObjMng, &SVisibleCount::m_dwNumDynamicObjs,
         &SVisibleCount::m_dwNumDynamicFaces, 20},
        {1000, 1, 2, &CScene::GetStaticObjMng, &SVisibleCount::m_dwNumStaticObjs, &SVisibleCount::m_dwNumStaticFaces,
         10},
        {500, 1, 2, &CScene::GetGridObjMng, &SVisibleCount::m_dwNumGridObjs, &SVisibleCount::m_dwNumGridFaces, 10},
        {2200, 1, 2, &CScene::GetAirObjMng, &SVisibleCount::m_dwNumAirObjs, &SVisibleCount::m_dwNumAirFaces, 10},
        {2012, 1, 2, &CScene::GetSurfaceObjMng, &SVisibleCount::m_dwNumSurfaceObjs, &SVisibleCount::m_dwNumSurfaceFaces,
         10},
    };
    for (const Case& c : cases)
    {
        ShadowLevelScope shadow(c.shadow);
        TestSceneObj& obj = Obj(c.type, 3.0f, 2.0f, 3.0f, 10, c.active);
        ASSERT_TRUE(SUCCEEDED(Attach(obj, scene))) << c.type;  // the blocks do not keep air objects: S_FALSE
        EXPECT_TRUE(Holds((scene.*c.mng)(), obj)) << c.type;
        EXPECT_EQ(scene.GetUnitCount().*c.count, 1u) << c.type;
        EXPECT_EQ(scene.GetUnitCount().*c.faces, c.counted) << c.type << " level " << c.shadow;
        EXPECT_EQ(scene.GetFaceNum(), c.counted);
        EXPECT_EQ(scene.GetUnitCount().GetNumTotolObjs(), 1u);

        // Detaching takes back what attaching added, active or not.
        ASSERT_EQ(scene.DetachObj(obj.GetCRID()), S_OK);
        EXPECT_EQ(obj.GetScene(), nullptr);
        EXPECT_FALSE(Holds((scene.*c.mng)(), obj));
        EXPECT_EQ(scene.GetUnitCount().GetNumTotolObjs(), 0u);
        EXPECT_EQ(scene.GetUnitCount().GetNumTotolFaces(), 0u);
        EXPECT_EQ(scene.GetFaceNum(), 0u);
    }

    // A surface object that stops logic has a manager of its own.
    TestSceneObj& still = Obj(2000, 3.0f, 2.0f, 3.0f);
    still.SetStopLogic(1);
    ASSERT_EQ(Attach(still, scene), S_OK);
    EXPECT_TRUE(Holds(scene.GetStopLogicSurfaceObjMng(), still));
    EXPECT_FALSE(Holds(scene.GetSurfaceObjMng(), still));
}

TEST_F(SceneObjects, AttachingMovesAnObjectOutOfItsOldScene)
{
    FlatGroundMap otherMap;
    CScene other;
    other.SetIdentity(13, &otherMap);
    TestSceneObj& obj = Obj(1100, 3.0f, 2.0f, 3.0f);
    ASSERT_EQ(Attach(obj, other), S_OK);
    EXPECT_EQ(other.GetFaceNum(), 10u);
    ASSERT_EQ(Attach(obj, scene), S_OK);
    EXPECT_EQ(obj.GetScene(), &scene);
    EXPECT_EQ(other.GetFaceNum(), 0u);
    EXPECT_EQ(other.GetUnitCount().m_dwNumDynamicObjs, 0u);
    EXPECT_FALSE(Holds(other.GetDynamicObjMng(), obj));
    EXPECT_TRUE(Holds(scene.GetDynamicObjMng(), obj));
}

TEST_F(SceneObjects, RefusedObjectsChangeNothing)
{
    TestSceneObj& dead = Obj(1100, 3.0f, 2.0f, 3.0f);
    dead.SetLiving(0);
    CScene mapless;
    TestSceneObj& live = Obj(1100, 3.0f, 2.0f, 3.0f);
    EXPECT_EQ(Attach(dead, scene), E_FAIL);
    EXPECT_EQ(scene.AttachObj(0xFFFFFFF0u, static_cast<ECurrentState>(2)), E_FAIL);
    EXPECT_EQ(Attach(live, mapless), E_FAIL);
    EXPECT_EQ(mapless.DetachObj(live.GetCRID()), E_FAIL);
    EXPECT_EQ(scene.ActiveObj(dead.GetCRID(), 1), E_FAIL);
    EXPECT_EQ(scene.GetFaceNum(), 0u);
    EXPECT_EQ(dead.GetScene(), nullptr);
    EXPECT_EQ(live.GetScene(), nullptr);
}

TEST_F(SceneObjects, ActivationMovesUnitsAndItemsToAndFromTheInactiveManager)
{
    TestSceneObj& unit = Obj(1100, 3.0f, 2.0f, 3.0f);
    TestSceneObj& item = Obj(2012, 3.0f, 2.0f, 3.0f);
    ASSERT_EQ(Attach(unit, scene), S_OK);
    ASSERT_EQ(Attach(item, scene), S_OK);
    for (int round = 0; round < 2; ++round)
    {
        EXPECT_EQ(scene.ActiveObj(unit.GetCRID(), 0), S_OK);
        EXPECT_EQ(scene.ActiveObj(item.GetCRID(), 0), S_OK);
        EXPECT_FALSE(unit.IsActived());
        EXPECT_TRUE(Holds(scene.GetInactivedObjMng(), unit));
        EXPECT_TRUE(Holds(scene.GetInactivedObjMng(), item));
        EXPECT_FALSE(Holds(scene.GetDynamicObjMng(), unit));
        EXPECT_FALSE(Holds(scene.GetSurfaceObjMng(), item));

        EXPECT_EQ(scene.ActiveObj(unit.GetCRID(), 1), S_OK);
        EXPECT_EQ(scene.ActiveObj(item.GetCRID(), 1), S_OK);
        EXPECT_TRUE(unit.IsActived());
        EXPECT_TRUE(Holds(scene.GetDynamicObjMng(), unit));
        EXPECT_TRUE(Holds(scene.GetSurfaceObjMng(), item));
        EXPECT_TRUE(scene.GetInactivedObjMng().GetMap().empty());
    }
    EXPECT_EQ(scene.GetUnitCount().m_dwNumDynamicObjs, 1u);  // activation does not count
}

TEST_F(SceneObjects, PlayersOnAServerMakeTheSceneActive)
{
    struct ActiveScene : CScene
    {
        void OnActive(int b) override { calls.push_back(b); }
        std::vector<int> calls;
    };
    ActiveScene server;
    server.SetIdentity(14, &map);
    g_SysGobals.nRunMode = CODE_WORKMODE_SERVER;
    TestSceneObj& player = Obj(1150, 3.0f, 2.0f, 3.0f);
    player.MarkPlayer();
    ASSERT_EQ(Attach(player, server), S_OK);
    EXPECT_EQ(server.IsActive(), 1);
    ASSERT_EQ(server.DetachObj(player.GetCRID()), S_OK);
    EXPECT_EQ(server.IsActive(), 0);
    server.SubPlayer();  // none left: nothing
    EXPECT_EQ(server.calls, (std::vector<int>{1, 0}));
    server.SetActive(1);
    server.SetActive(0);
    EXPECT_EQ(server.calls, (std::vector<int>{1, 0, 1, 0}));
    g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
}

TEST(SceneIdentity, PlayerLimitGrowsWithTheMapAndSpecialScenesHaveTheirOwn)
{
    SFormulaParameter saved = gFormulaParaSet;
    gFormulaParaSet.GeneralSceneOverLine = 50;
    gFormulaParaSet.NewPlayerSceneOverLine = 7;
    gFormulaParaSet.BirthScene = {30};
    struct Case
    {
        DWORD sceneID;
        DWORD blocks;
        int limit;
    };
    for (const Case& c : {Case{12, 63, 50}, Case{12, 64, 50}, Case{12, 150, 200}, Case{12, 256, 800}, Case{30, 256, 7}})
    {
        CGameMap map;
        ASSERT_EQ(map.BuildBlank(c.blocks, nullptr), S_OK);
        CScene scene;
        scene.SetIdentity(c.sceneID, &map);
        EXPECT_EQ(scene.GetMaxPlayerCount(), c.limit) << c.blocks;
        EXPECT_EQ(scene.IsCanAddPlayer(), 1);
        for (int i = 0; i < c.limit; ++i) scene.AddPlayer();
        EXPECT_EQ(scene.IsCanAddPlayer(), 0);
    }
    gFormulaParaSet.GeneralSceneOverLine = 0;
    CScene open;
    open.SetIdentity(12, nullptr);
    EXPECT_EQ(open.GetMaxPlayerCount(), 0);
    EXPECT_EQ(open.IsCanAddPlayer(), 1);
    gFormulaParaSet = saved;
}

TEST(SceneIdentity, NamesAreForbiddenInThreeScenes)
{
    CScene none;
    EXPECT_EQ(none.GetSceneID(), 0xFFFFFFFFu);
    EXPECT_EQ(none.GetFuBenSceneID(), 0xFFFFFFFFu);
    EXPECT_EQ(none.IsForbidPlayerName(), 0);
    for (DWORD id : {280u, 281u, 282u, 283u, 284u})
    {
        CScene scene;
        scene.SetIdentity(id, nullptr);
        EXPECT_EQ(scene.IsForbidPlayerName(), id >= 281 && id <= 283 ? 1 : 0) << id;
    }
}

// A client's scene library and map folder: scene 1 "here.map" (8 blocks a side) with links
// to scene 2 "far.map" (16 blocks, its pin 5 at block (3, 4)).
class SceneBuild : public testing::Test
{
protected:
    void SetUp() override
    {
        savedPaths = g_PathMng;
        savedGlobals = g_SysGobals;
        g_PathMng.Init(root.Path().c_str(), "System");
        g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
        root.WriteFile(
            "Map/far.map",
            maptest::MapFileBytes(maptest::HeaderOfSide(16),
                                  {{MAP_FILE_PART_LINK, maptest::LinkPart({maptest::LinkRecord(5, 3, 4)}).vec()}}));
        // Local pins: 0 a direct link, 6 and 7 portals, 9 a disabled portal.
        const std::string idx = root.WriteFile(
            "Scene.idx", maptest::SceneIndex({
                             {1, "here",
                              maptest::SceneRecord(
                                  "here.map", {{2, 5, 0, 1, 0}, {2, 5, 6, -1, 0}, {2, 5, 7, -1, 0}, {2, 5, 9, -1, 1}})},
                             {2, "far", maptest::SceneRecord("far.map", {})},
                         }));
        ASSERT_EQ(lib.Load(idx.c_str(), 1, 0, 1, 1), S_OK);
        g_SysGobals.pSceneLib = &lib;
        pools.pMBChainPool = &chains;
        pools.pBTNodePool = &nodes;
        pools.pBTLeafPool = &leaves;
    }
    void TearDown() override
    {
        g_PathMng = savedPaths;
        g_SysGobals = savedGlobals;
    }

    // The map file of scene 1 with the given link and zone parts (absent when empty).
    std::string HereMap(const kvtest::Bytes& links, const kvtest::Bytes& zones,
                        const std::map<int, std::vector<uint8_t>>& more = {})
    {
        SDynamicMapInit header = maptest::HeaderOfSide(8);
        header.m_dwNumMusics = 2;
        header.m_aMusics[0].m_dwMusicID = 41;
        header.m_aMusics[0].m_dwLoopCount = 3;
        header.m_aMusics[1].m_dwMusicID = 42;
        std::map<int, std::vector<uint8_t>> parts;
        // A client map needs its block records (version 7, 46 bytes each) and altitudes.
        parts[MAP_FILE_PART_MB] = kvtest::Bytes().u32(7).fill(0, 8 * 8 * 46).vec();
        parts[MAP_FILE_PART_ALTITUDE] = kvtest::Bytes().u16(0).vec();
        if (!links.vec().empty()) parts[MAP_FILE_PART_LINK] = links.vec();
        if (!zones.vec().empty()) parts[MAP_FILE_PART_ZONE] = zones.vec();
        for (const auto& part : more) parts[part.first] = part.second;
        return maptest::MapFileBytes(header, parts);
    }
    HRESULT Build(BuildScene& scene, const std::string& bytes, DWORD copySceneID = 0)
    {
        CBXMemoryFile file;
        EXPECT_EQ(file.CreateOnExternBuffer(const_cast<char*>(bytes.data()), static_cast<uint32_t>(bytes.size())),
                  S_OK);
        const HRESULT hr = scene.BaseBuild(&pools, 1, copySceneID, 3, &file);
        if (FAILED(hr)) return hr;
        return scene.LoadMap(&file, &info);
    }
    static kvtest::Bytes OneZone()
    {
        kvtest::Bytes b;
        b.u32(0).u32(1);
        b.u32(1).u32(4).i32(0).i32(2).i32(2).i32(0).u32(0).u32(0).u32(0).u32(0).i32(0);
        b.i32(0).i32(0).i32(0).i32(0).i32(0);
        return b;
    }

    kvtest::TempDir root;
    CSceneLib lib;
    CPathMng savedPaths;
    SMirvaneSysGobals savedGlobals;
    CMBChainPool chains;
    CBoundTreeNodePool nodes;
    CBoundTreeLeafPool leaves;
    SMapPoolPointer pools;
    SLoadingMapInfo info;
};

TEST_F(SceneBuild, TheMapLinksAndZonesComeFromTheMapFile)
{
    const kvtest::Bytes links = maptest::LinkPart({
        maptest::LinkRecord(0, 1, 1),                            // direct: not marked
        maptest::LinkRecord(6, 2, 3),                            // portal: its block
        maptest::LinkRecord(7, 0, 0, {{5, 5}, {6, 5}, {9, 1}}),  // portal: its positions on the map
        maptest::LinkRecord(9, 4, 4),                            // disabled: not marked
    });
    BuildScene scene;
    ASSERT_EQ(Build(scene, HereMap(links, OneZone()), 1500), S_OK);
    scene.SetBuilt(1, 1);
    EXPECT_EQ(scene.GetSceneID(), 1u);
    EXPECT_EQ(scene.GetFuBenSceneID(), 1500u);
    EXPECT_EQ(scene.GetPhyClientSceneID(), 1500u);
    EXPECT_EQ(scene.GetSceneIndex(), 3);
    EXPECT_EQ(scene.GetBlockNum(), 64u);
    EXPECT_EQ(scene.GetMUNum(), 1024u);
    EXPECT_EQ(scene.right, 32.0f);
    EXPECT_EQ(scene.top, 32.0f);
    EXPECT_EQ(info.m_dwHeaderVersion, SDynamicMapInit::kVersion);

    std::vector<DWORD> marked;
    for (DWORD id = 0; id < scene.GetBlockNum(); ++id)
        if (scene.GetMap()->GetBlock(id)->IsHaveJumpLink()) marked.push_back(id);
    EXPECT_EQ(marked, (std::vector<DWORD>{3 * 8 + 2, 5 * 8 + 5, 5 * 8 + 6}));
    ASSERT_NE(scene.GetZoneMng(), nullptr);
    EXPECT_EQ(scene.GetZoneMng()->GetNumZones(), 1u);
    ASSERT_NE(scene.GetScriptObjMng(), nullptr);

    int x = 0, z = 0;
    EXPECT_EQ(scene.GetEntryPos(x, z, 2, 0), S_OK);
    EXPECT_EQ(x, 1);  // the first valid link into scene 2
    EXPECT_EQ(scene.GetEntryPos(x, z, 3, 0), E_FAIL);

    // Musics: entries past the count answer -1 and a loop count of 1.
    EXPECT_EQ(scene.GetNumDefaultMusics(), 2u);
    EXPECT_EQ(scene.GetDefaultMusicID(0), 41u);
    EXPECT_EQ(scene.GetDefaultMusicLoopCount(0), 3u);
    EXPECT_EQ(scene.GetDefaultMusicID(2), 0xFFFFFFFFu);
    EXPECT_EQ(scene.GetDefaultMusicLoopCount(2), 1u);

    scene.Release();
    EXPECT_EQ(scene.IsBuilt(), 0);
    EXPECT_EQ(scene.GetMap(), nullptr);
    EXPECT_EQ(scene.GetMapLinkMng(), nullptr);
    EXPECT_EQ(scene.GetSceneIndex(), 0xFF);
}

TEST_F(SceneBuild, TravelAreasAndTerritoriesOnlyWhereWanted)
{
    const std::vector<uint8_t> areas =
        kvtest::Bytes().u32(0).u32(1).u32(4).i32(9).i32(0).i32(0).i32(1).u32(1).f32(5).f32(5).vec();
    const std::vector<uint8_t> territories = kvtest::Bytes().u32(1).u32(1001).u32(3).i32(1).i32(2).f32(2).vec();
    const std::string bytes =
        HereMap({}, {}, {{MAP_FILE_PART_TRAVEL_AREA, areas}, {MAP_FILE_PART_TERRITORY, territories}});
    const BOOL saved = g_CfgMirvane.m_Game.g_ClientHaveTravelArea;
    for (BOOL clientHasAreas : {0, 1})
    {
        g_CfgMirvane.m_Game.g_ClientHaveTravelArea = clientHasAreas;
        BuildScene scene;
        ASSERT_EQ(Build(scene, bytes), S_OK);
        if (!clientHasAreas)
        {
            EXPECT_EQ(scene.GetTravelAreaMng(), nullptr);
            EXPECT_EQ(scene.GetTerritoryMng(), nullptr);
            continue;
        }
        ASSERT_NE(scene.GetTravelAreaMng(), nullptr);
        ASSERT_NE(scene.GetTravelAreaMng()->GetTravelArea(9), nullptr);
        ASSERT_NE(scene.GetTerritoryMng(), nullptr);
        EXPECT_NE(scene.GetTerritoryMng()->GetTerritoryByID(3), nullptr);
        scene.SetBuilt(1, 1);
        scene.Release();
        EXPECT_EQ(scene.GetTravelAreaMng(), nullptr);
        EXPECT_EQ(scene.GetTerritoryMng(), nullptr);
    }
    // A travel-area count past the part's bytes fails the load.
    g_CfgMirvane.m_Game.g_ClientHaveTravelArea = 1;
    BuildScene bad;
    EXPECT_EQ(Build(bad, HereMap({}, {}, {{MAP_FILE_PART_TRAVEL_AREA, kvtest::Bytes().u32(0).u32(99999).vec()}})),
              E_FAIL);
    g_CfgMirvane.m_Game.g_ClientHaveTravelArea = saved;
}

TEST_F(SceneBuild, StallPlacesComeFromTheMapFileAndOutliveRelease)
{
    const std::vector<uint8_t> stalls =
        kvtest::Bytes().u32(0).i32(1).u32(2).f32(0).f32(40.0f).f32(3.5f).f32(0).f32(0).i32(0).vec();
    BuildScene scene;
    EXPECT_EQ(scene.IsHaveStall(), 0);
    ASSERT_EQ(Build(scene, HereMap({}, {}, {{MAP_FILE_PART_STALL, stalls}})), S_OK);
    EXPECT_EQ(scene.IsHaveStall(), 1);
    const SStallEx* stall = scene.GetStallMng()->GetStall(0);
    EXPECT_EQ(stall->x, 31.0f);  // placed 1.0 inside the map's edge
    EXPECT_EQ(stall->dwBlockIndex, 7u);
    scene.SetBuilt(1, 1);
    scene.Release();
    EXPECT_EQ(scene.IsHaveStall(), 1);
    EXPECT_EQ(scene.GetStallMng()->GetStall(31, 3, nullptr), nullptr);  // no map left to look on

    BuildScene empty;
    ASSERT_EQ(Build(empty, HereMap({}, {}, {{MAP_FILE_PART_STALL, kvtest::Bytes().u32(0).i32(0).vec()}})), S_OK);
    EXPECT_EQ(empty.IsHaveStall(), 0);
    BuildScene bad;
    EXPECT_EQ(Build(bad, HereMap({}, {}, {{MAP_FILE_PART_STALL, kvtest::Bytes().u32(0).i32(500).vec()}})), E_FAIL);
}

TEST_F(SceneBuild, BadFilesAndUnknownScenesAreRefused)
{
    BuildScene scene;
    CBXMemoryFile empty;
    EXPECT_EQ(scene.BaseBuild(&pools, 1, 0, 0, nullptr), E_FAIL);
    const std::string ok = HereMap({}, {});
    {
        CBXMemoryFile file;
        ASSERT_EQ(file.CreateOnExternBuffer(const_cast<char*>(ok.data()), static_cast<uint32_t>(ok.size())), S_OK);
        BuildScene unknown;
        EXPECT_EQ(unknown.BaseBuild(&pools, 77, 0, 0, &file), E_FAIL);
    }
    EXPECT_EQ(Build(scene, ok.substr(0, 40)), E_FAIL);  // the header ends early
    kvtest::Bytes shortLinks;
    shortLinks.u32(0).u32(3);  // three links promised, none there
    BuildScene links;
    EXPECT_EQ(Build(links, HereMap(shortLinks, {})), E_FAIL);
    kvtest::Bytes shortZones;
    shortZones.u32(0).u32(1000000);
    BuildScene zones;
    EXPECT_EQ(Build(zones, HereMap({}, shortZones)), E_FAIL);
    BuildScene plain;
    EXPECT_EQ(Build(plain, ok), S_OK);
    EXPECT_EQ(plain.GetMapLinkMng(), nullptr);
    EXPECT_EQ(plain.GetZoneMng(), nullptr);
}

TEST_F(SceneBuild, CopyScenesAnswerTheirCopySceneID)
{
    kvtest::ScopedTableLoad<CCopySceneDataTable> table(
        g_CopySceneDataTable, kvtest::TableRow(8, {{0, "1"}, {1, "31"}, {2, "20"}, {3, "1"}, {5, "5"}, {6, "6"}}));
    struct Case
    {
        DWORD sceneID, copySceneID;
        DWORD id, fuBen;
    };
    for (const Case& c : {Case{31, 1500, 1500, 1500}, Case{32, 1500, 32, 1500}, Case{31, 999, 0, 31}})
    {
        BuildScene scene;
        scene.SetIdentity(c.sceneID, nullptr);  // attributes of its own: kept by the build
        ASSERT_EQ(Build(scene, HereMap({}, {}), c.copySceneID), S_OK);
        EXPECT_EQ(scene.GetPhySceneID(), c.sceneID);
        EXPECT_EQ(scene.GetSceneID(), c.id) << c.sceneID << " " << c.copySceneID;
        EXPECT_EQ(scene.GetFuBenSceneID(), c.fuBen) << c.sceneID << " " << c.copySceneID;
    }
}

TEST(SceneCounts, CountItemSumsStopAtZero)
{
    SCountItem item;
    item.CountDynamicObj(5, 7);
    item.SubDynamicObj(9, 2);
    EXPECT_EQ(item.m_dwCount, 0u);
    EXPECT_EQ(item.m_dwSumA, 0u);
    EXPECT_EQ(item.m_dwSumB, 5u);
    SVisibleCount counts;
    counts.CountDynamicObj(3);
    counts.CountStaticObj(4);
    counts.CountAirObj(5);
    counts.CountSurfaceObj(6);
    counts.CountGridObj(7);
    counts.m_dwNumMBs = 2;
    EXPECT_EQ(counts.GetNumColumnObjFaces(), 7u);
    EXPECT_EQ(counts.GetNumGhostObjFaces(), 11u);
    EXPECT_EQ(counts.GetNumTotolFaces(), 25u);
    EXPECT_EQ(counts.GetNumTotolObjs(), 5u);
    EXPECT_EQ(counts.GetNumMUs(), 32u);
    counts.CleanUp();
    EXPECT_EQ(counts.GetNumTotolObjs(), 0u);
}
}  // namespace

TEST(SceneGround, LinesMeetTheGroundOfTheScenesMap)
{
    CScene none;
    const D3DXVECTOR3 start(3.25f, 10.0f, 4.5f);
    const D3DXVECTOR3 end(3.25f, -10.0f, 4.5f);
    D3DXVECTOR3 out;
    EXPECT_EQ(none.GetPointOfIntersection(&out, 3, 4, &start, &end), nullptr);

    CGameMap map;
    ASSERT_EQ(map.BuildBlank(4, nullptr), S_OK);
    CScene scene;
    scene.SetIdentity(7, &map);
    ASSERT_EQ(scene.GetPointOfIntersection(&out, 3, 4, &start, &end), &out);
    EXPECT_NEAR(out.x, 3.25f, 1e-5f);
    EXPECT_NEAR(out.y, 0.0f, 1e-5f);
    EXPECT_NEAR(out.z, 4.5f, 1e-5f);
    EXPECT_EQ(scene.GetPointOfIntersection(&out, 5, 4, &start, &end), nullptr);  // another unit
}
