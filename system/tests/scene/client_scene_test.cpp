#include "system/scene/ClientScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../input/test_checker.h"
#include "../sceneobj/test_scene_obj.h"
#include "client_scene_fixture.h"
#include "rules/data/formula/FormulaParameter.h"
#include "system/config/SystemConfig.h"
#include "system/scene/SceneRadarMng.h"
#include "system/scene/map/MBGroupMng.h"
#include "system/scene/map/MapPools.h"
#include "system/scene/map/PathSearcher.h"
#include "testing/base/error_log_capture.h"
#include "vantor/ShaderLight.h"

namespace
{
class ClientSceneBuild : public clientscenetest::Fixture
{
protected:
    ClientSceneBuild()
    {
        pools.pMBChainPool = &chains;
        pools.pBTNodePool = &nodes;
        pools.pBTLeafPool = &leaves;
    }
    HRESULT Build(CClientScene& scene, DWORD id) { return scene.Build(&pools, id, 0xFF, &info); }

    CMBChainPool chains;
    CBoundTreeNodePool nodes;
    CBoundTreeLeafPool leaves;
    SMapPoolPointer pools;
    SLoadingMapInfo info;
};

bool HasText(const std::vector<std::string>& texts, const std::string& part)
{
    for (const std::string& t : texts)
        if (t.find(part) != std::string::npos) return true;
    return false;
}

TEST_F(ClientSceneBuild, UnknownScenesAndMissingFilesFail)
{
    kvtest::ErrorLogCapture capture;
    CClientScene scene;
    EXPECT_EQ(Build(scene, 77), E_FAIL);
    EXPECT_EQ(scene.GetAttrib(), nullptr);  // refused before any file was looked at
    const HRESULT missing = Build(scene, 3);
    EXPECT_LT(missing, 0);
    EXPECT_EQ(scene.IsBuilt(), 0);
    const std::vector<std::string> lines = capture.Lines();
    EXPECT_TRUE(HasText(lines, "CClientScene::Build()：场景(SceneID = 77)在场景库中不存在"));
    const std::string path = std::string(g_PathMng.GetMapPath()) + "gone.map";
    const std::string text = "Error: Cannot find map file '" + path + "',(m_pAttrib->m_strMapFileName = gone.map)";
    ASSERT_TRUE(HasText(lines, text));
    for (const std::string& line : lines)
    {
        if (line.find(text) != std::string::npos)
        {
            EXPECT_NE(line.find("\t0x1D\t"), std::string::npos) << line;  // code 0xE001001D
        }
    }
}

TEST_F(ClientSceneBuild, ShadowLightGivesTheCotangentOfItsElevation)
{
    struct Case
    {
        bool light;
        float dx, dy, dz;
        float expected;
    };
    const Case cases[] = {
        {false, 0, 0, 0, 1.1301100f},  // no light part
        {true, 0, -1, 0, 0.0f},        // straight down
        {true, 1, 0, 0, 1.0f},         // horizontal
        {true, 0.3f, -0.9f, 0.4f, 0.5f / 0.9f},
        {true, 3, -0.5f, 4, 1.0f},  // low: at most 1
    };
    for (const Case& c : cases)
    {
        std::map<int, std::vector<uint8_t>> parts;
        if (c.light) parts[MAP_FILE_PART_LIGHT] = clientscenetest::LightPart(c.dx, c.dy, c.dz);
        WriteMap("here.map", clientscenetest::MapBytes(8, parts));
        CClientScene scene;
        ASSERT_EQ(Build(scene, 1), S_OK);
        EXPECT_NEAR(scene.GetSunLightDirCtanAngle(), c.expected, 1e-5f) << c.dx << " " << c.dy << " " << c.dz;
    }
}

TEST_F(ClientSceneBuild, BuildsReleasesToTheConstructedStateAndBuildsAgain)
{
    kvtest::Bytes groups;
    groups.u32(1).u32(1).fill(0, 24);
    kvtest::Bytes radar;
    radar.u32(3).u32(4).u32(2).f32(8.0f).f32(8.0f).u32(1).u32(2).u32(3).u32(4);
    kvtest::Bytes areas;  // one area of id 9 with one point
    areas.u32(0).u32(1).u32(4).i32(9).i32(0).i32(0).i32(1).u32(1).f32(5).f32(5);
    WriteMap("here.map", clientscenetest::MapBytes(8, {{MAP_FILE_PART_LIGHT, clientscenetest::LightPart(0, -1, 0)},
                                                       {MAP_FILE_PART_RADAR, radar.vec()},
                                                       {MAP_FILE_PART_NPC_TRAVEL_AREA, areas.vec()},
                                                       {MAP_FILE_PART_MB_GROUP, groups.vec()}}));
    CClientScene scene;
    EXPECT_EQ(scene.GetScreenFX(), nullptr);
    for (int round = 0; round < 2; ++round)
    {
        ASSERT_EQ(Build(scene, 1), S_OK) << round;
        EXPECT_EQ(scene.IsBuilt(), 1);
        EXPECT_EQ(scene.IsReady(), 1);
        EXPECT_EQ(scene.GetFaceNum(), 2u * 32 * 32);
        ASSERT_NE(scene.GetMap(), nullptr);
        EXPECT_NE(scene.GetMap()->GetPathSearcher(), nullptr);
        EXPECT_EQ(info.m_dwMapSizeInMBs, 8u);
        ASSERT_NE(scene.GetTerrain(), nullptr);
        EXPECT_EQ(scene.GetTerrain()->IsBuilt(), 1);
        EXPECT_EQ(scene.GetTerrain()->GetNumBlocksPerSide(), 8u);
        ASSERT_NE(scene.GetRadarMapMng(), nullptr);
        EXPECT_EQ(scene.GetRadarMapMng()->GetRadarMapID(1, 1), 4u);
        ASSERT_NE(scene.GetMBGroupMng(), nullptr);
        EXPECT_EQ(scene.GetMBGroupMng()->GetMBGPitch(), 1);
        ASSERT_NE(scene.GetClientNPCTravelAreaMng(), nullptr);
        EXPECT_NE(scene.GetClientNPCTravelAreaMng()->GetTravelArea(9), nullptr);
        EXPECT_NE(scene.GetTerrShadowReceiver(), nullptr);
        EXPECT_EQ(scene.GetLastClipX(), -1000);
        EXPECT_EQ(scene.GetSvrPlayerCount(), -1);
        EXPECT_EQ(scene.GetSunLightDirCtanAngle(), 0.0f);

        scene.SetRemoteOffset(8.0f, 4.0f);
        scene.Release();
        EXPECT_EQ(scene.IsBuilt(), 0);
        EXPECT_EQ(scene.GetMap(), nullptr);
        EXPECT_EQ(scene.GetTerrain()->IsBuilt(), 0);
        EXPECT_EQ(scene.GetRadarMapMng(), nullptr);
        EXPECT_EQ(scene.GetMBGroupMng(), nullptr);
        EXPECT_EQ(scene.GetClientNPCTravelAreaMng(), nullptr);
        EXPECT_EQ(scene.GetTerrShadowReceiver(), nullptr);
        EXPECT_EQ(scene.GetRemoteOffsetX(), 0.0f);
        EXPECT_EQ(scene.GetMBRemoteOffsetX(), 0);
        EXPECT_EQ(scene.GetSunLightDirCtanAngle(), CClientScene::kDefaultSunLightDirCtanAngle);
    }
}

TEST_F(ClientSceneBuild, AFailedBuildLeavesTheSceneAsConstructed)
{
    kvtest::ErrorLogCapture capture;
    CClientScene scene;
    EXPECT_LT(Build(scene, 4), 0);  // the map file is cut short
    EXPECT_EQ(scene.IsBuilt(), 0);
    EXPECT_EQ(scene.GetMap(), nullptr);
    EXPECT_EQ(scene.GetTerrain()->IsBuilt(), 0);
    EXPECT_EQ(scene.GetTerrShadowReceiver(), nullptr);
    EXPECT_EQ(Build(scene, 2), S_OK);
}

TEST(ClientSceneOffset, UnitOffsetFloorsAndBlockOffsetTruncates)
{
    struct Case
    {
        float x, z;
        int mux, muz, mbx, mbz;
    };
    const Case cases[] = {
        {5.5f, 9.0f, 5, 9, 1, 2},
        {-3.2f, -7.9f, -4, -8, -1, -2},
        {-3.0f, 32.0f, -3, 32, 0, 8},
        {-0.5f, 0.0f, -1, 0, 0, 0},
    };
    CClientScene scene;
    for (const Case& c : cases)
    {
        scene.SetRemoteOffset(c.x, c.z);
        EXPECT_EQ(scene.GetRemoteOffsetX(), c.x);
        EXPECT_EQ(scene.GetMURemoteOffsetX(), c.mux) << c.x;
        EXPECT_EQ(scene.GetMURemoteOffsetZ(), c.muz) << c.z;
        EXPECT_EQ(scene.GetMBRemoteOffsetX(), c.mbx) << c.x;
        EXPECT_EQ(scene.GetMBRemoteOffsetZ(), c.mbz) << c.z;
    }
}
}  // namespace

namespace
{
// An object whose visibility, face count and shadow calls the frame tests see.
class FrameObj : public systest::TestSceneObj
{
public:
    int DecideIsVisible() override { return visible; }
    WORD GetNumFaces() const override { return faces; }
    HRESULT CreateShadow(IDirect3DDevice8*) override
    {
        ++created;
        return 0;
    }
    HRESULT DeleteShadow() override
    {
        ++deleted;
        return 0;
    }
    HRESULT Die(ENUM_UNITDEATHMODE mode, uint8_t frames) override
    {
        ++deaths;
        deathMode = static_cast<int>(mode);
        deathFrames = frames;
        return 0;
    }
    int visible = 1;
    WORD faces = 10;
    int created = 0;
    int deleted = 0;
    int deaths = 0;
    int deathMode = -1;
    int deathFrames = -1;
};

// A client scene over a blank map of 2 x 2 blocks (8 units a side), objects put straight into
// its managers and taken out again before the scene goes.
class ClientSceneFrame : public testing::Test
{
protected:
    ClientSceneFrame() : mode(CODE_WORKMODE_CLIENT), saved(g_CfgMirvane)
    {
        EXPECT_EQ(map.BuildBlank(2, nullptr), S_OK);
        scene.SetIdentity(12, &map);
    }
    ~ClientSceneFrame() override
    {
        for (auto& [mng, crid] : inserted) mng->Remove(crid);
        g_CfgMirvane = saved;
    }
    FrameObj& Put(CSceneObjPtrMng& mng, WORD faces, int16_t type = 1100)
    {
        objects.push_back(std::make_unique<FrameObj>());
        objects.back()->SetObjType(type);
        objects.back()->faces = faces;
        const DWORD crid = 1000 + static_cast<DWORD>(objects.size());
        objects.back()->SetCRID(crid);
        EXPECT_TRUE(mng.Insert(crid, objects.back().get()));
        inserted.emplace_back(&mng, crid);
        return *objects.back();
    }

    systest::SceneRunModeScope mode;
    SSystemConfig saved;
    CGameMap map;
    CClientScene scene;
    std::vector<std::unique_ptr<FrameObj>> objects;
    std::vector<std::pair<CSceneObjPtrMng*, DWORD>> inserted;
};

TEST_F(ClientSceneFrame, PlayersMayBeAddedWhileSixteenPlacesRemain)
{
    const DWORD savedLimit = gFormulaParaSet.GeneralSceneOverLine;
    struct Case
    {
        DWORD limit;
        int count;
        int can;
    };
    const Case cases[] = {{100, 0, 1}, {100, -1, 1}, {100, 83, 1}, {100, 84, 0}, {0, 500, 1}};
    for (const Case& c : cases)
    {
        gFormulaParaSet.GeneralSceneOverLine = c.limit;
        scene.SetSvrPlayerCount(c.count);
        EXPECT_EQ(scene.IsCanAddPlayer(), c.can) << c.limit << " " << c.count;
    }
    gFormulaParaSet.GeneralSceneOverLine = savedLimit;
}

TEST_F(ClientSceneFrame, SunShadowIsTheUnitBitInsideTheMapAndLightsFollowIt)
{
    map.GetMU(0, 0)->SetFlagEx(0x40);
    map.GetMU(7, 7)->SetFlagEx(0x40);
    struct Case
    {
        float x, z;
        int shadow;
    };
    // The bottom and left edges belong to the map, the right and top ones do not.
    const Case cases[] = {{0.5f, 0.0f, 1}, {0.0f, 0.5f, 1},  {7.5f, 7.9f, 1}, {8.0f, 7.5f, 0},
                          {7.5f, 8.0f, 0}, {-0.1f, 0.5f, 0}, {1.5f, 0.5f, 0}};
    for (const Case& c : cases) EXPECT_EQ(scene.IsInSunShadow(c.x, c.z), c.shadow) << c.x << " " << c.z;
    // No water array: no water anywhere.
    EXPECT_EQ(scene.GetWater(0.5f, 0.5f), nullptr);
    EXPECT_EQ(scene.GetWaterAltitude(3), 0.0f);

    EXPECT_EQ(scene.UpdateShaderLightCntx(nullptr, 0, 0, 0), E_FAIL);
    CShaderLight context;
    EXPECT_EQ(scene.UpdateShaderLightCntx(&context, 0.5f, 0.5f, 0), 0);
    ASSERT_EQ(context.GetNumLights(), 1);
    const D3DLIGHT8& inShadow = scene.GetLightMng().GetChaShadowLightInShadow();
    EXPECT_EQ(std::memcmp(context.GetLight(0), &inShadow, sizeof(D3DLIGHT8)), 0);
    // Light 0 is replaced only while the switch is on.
    gbForceUpdateShadowLight = 0;
    scene.UpdateShaderLightCntx(&context, 1.5f, 0.5f, 0);
    EXPECT_EQ(std::memcmp(context.GetLight(0), &inShadow, sizeof(D3DLIGHT8)), 0);
    gbForceUpdateShadowLight = 1;
    scene.UpdateShaderLightCntx(&context, 1.5f, 0.5f, 0);
    const D3DLIGHT8& lit = scene.GetLightMng().GetChaShadowLightEx();
    EXPECT_EQ(std::memcmp(context.GetLight(0), &lit, sizeof(D3DLIGHT8)), 0);
    EXPECT_EQ(context.GetNumLights(), 1);
}

TEST_F(ClientSceneFrame, VisibilityCountsByTheSwitchesOnlyWhileGeoInfoIsShown)
{
    SConfigGraphic& g = g_CfgMirvane.m_Graphic;
    g.r_RenderUnit = g.r_RenderCha = g.r_RenderSurface = g.r_RenderBuilding = 1;
    g.r_RenderTree = 0;
    g_CfgMirvane.m_UI.ui_ShowGeoInfo = 1;
    Put(scene.GetDynamicObjMng(), 10);
    Put(scene.GetDynamicObjMng(), 20).visible = 0;
    Put(scene.GetGridObjMng(), 100);
    Put(scene.GetAirObjMng(), 1000);
    Put(scene.GetSurfaceObjMng(), 3);
    Put(scene.GetStopLogicSurfaceObjMng(), 4);
    Put(scene.GetStaticObjMng(), 50);  // trees are off

    scene.UpdateLocalVisibleState();
    const SVisibleCount& c = *scene.GetVisibleCount();
    EXPECT_EQ(c.m_dwNumDynamicObjs, 1u);
    EXPECT_EQ(c.m_dwNumDynamicFaces, 10u);
    EXPECT_EQ(c.m_dwNumGridFaces, 100u);
    EXPECT_EQ(c.m_dwNumAirObjs, 1u);
    EXPECT_EQ(c.m_dwNumSurfaceObjs, 2u);
    EXPECT_EQ(c.m_dwNumSurfaceFaces, 7u);
    EXPECT_EQ(c.m_dwNumStaticObjs, 0u);
    EXPECT_EQ(scene.GetVisibleFaceNum(), 10u + 100u + 1000u + 2u * 7u);

    // Without the statistics the counters keep their last values.
    g_CfgMirvane.m_UI.ui_ShowGeoInfo = 0;
    objects[0]->visible = 0;
    scene.UpdateLocalVisibleState();
    EXPECT_EQ(scene.GetVisibleCount()->m_dwNumDynamicObjs, 1u);
}

TEST_F(ClientSceneFrame, AChangedShadowLevelRebuildsEveryShadowOnce)
{
    std::vector<FrameObj*> objs = {&Put(scene.GetDynamicObjMng(), 1), &Put(scene.GetStaticObjMng(), 1),
                                   &Put(scene.GetGridObjMng(), 1), &Put(scene.GetAirObjMng(), 1)};
    FrameObj& surface = Put(scene.GetSurfaceObjMng(), 1);
    g_CfgMirvane.m_Graphic.r_ShadowLevel = 1;
    scene.LocalFrameMove(0);  // the level is seen (or changed from an earlier test's)
    for (FrameObj* obj : objs) obj->created = obj->deleted = 0;
    scene.LocalFrameMove(0);
    g_CfgMirvane.m_Graphic.r_ShadowLevel = 7;  // reads as 2
    scene.LocalFrameMove(0);
    scene.LocalFrameMove(0);
    for (FrameObj* obj : objs)
    {
        EXPECT_EQ(obj->deleted, 1);
        EXPECT_EQ(obj->created, 1);
    }
    EXPECT_EQ(surface.created, 0);
    EXPECT_EQ(CClientScene::GetSeenShadowLevel(), 2);
}

TEST_F(ClientSceneFrame, LeavingTheSceneKillsOrdinaryObjectsOnlyWhenTheSwitchIsSet)
{
    systest::TestChecker checker;
    FrameObj& player = Put(scene.GetDynamicObjMng(), 1);
    checker.SetCurrentPlayerCRID(player.GetCRID());
    FrameObj& ordinary = Put(scene.GetDynamicObjMng(), 1);
    FrameObj& kept = Put(scene.GetDynamicObjMng(), 1, 1152);
    FrameObj& clientOnly = Put(scene.GetDynamicObjMng(), 1, 1153);
    FrameObj& gsDynamic = Put(scene.GetDynamicObjMng(), 1, 1200);
    FrameObj& surface = Put(scene.GetSurfaceObjMng(), 1, 2012);
    FrameObj& clientSurface = Put(scene.GetSurfaceObjMng(), 1, 2000);
    FrameObj& staticObj = Put(scene.GetStaticObjMng(), 1);

    const int32_t savedSwitch = gFormulaParaSet.m_bKillObjOnSceneDeactive;
    gFormulaParaSet.m_bKillObjOnSceneDeactive = 0;
    scene.OnActive(0);
    gFormulaParaSet.m_bKillObjOnSceneDeactive = 1;
    scene.OnActive(1);
    for (const auto& obj : objects) EXPECT_EQ(obj->deaths, 0);

    scene.OnActive(0);
    gFormulaParaSet.m_bKillObjOnSceneDeactive = savedSwitch;
    const struct
    {
        const FrameObj* obj;
        int deaths;
    } cases[] = {{&player, 0},    {&ordinary, 1}, {&kept, 0},          {&clientOnly, 0},
                 {&gsDynamic, 0}, {&surface, 1},  {&clientSurface, 0}, {&staticObj, 0}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.obj->deaths, c.deaths) << c.obj->GetType();
        if (c.deaths)
        {
            EXPECT_EQ(c.obj->deathMode, 3);
            EXPECT_EQ(c.obj->deathFrames, 3);
        }
    }
}

TEST_F(ClientSceneFrame, DeactivatingPastTheInactiveCapKillsTheObjectsNotActivated)
{
    g_CfgMirvane.m_Game.g_MaxClientInactiveCha = 2;
    FrameObj& awake = Put(scene.GetInactivedObjMng(), 1);
    awake.SetActived(1);
    FrameObj* units[2] = {&Put(scene.GetDynamicObjMng(), 1), &Put(scene.GetDynamicObjMng(), 1)};
    for (FrameObj* unit : units) ASSERT_EQ(g_CRTable.AddCmdReceiverWithSpecifiedID(unit, unit->GetCRID()), S_OK);

    // Two inactive objects: not above the cap.
    EXPECT_EQ(scene.ActiveObj(units[0]->GetCRID(), 0), S_OK);
    EXPECT_EQ(units[0]->deaths, 0);
    // Three: the two not activated die, the activated one stays.
    EXPECT_EQ(scene.ActiveObj(units[1]->GetCRID(), 0), S_OK);
    EXPECT_EQ(units[0]->deaths, 1);
    EXPECT_EQ(units[1]->deaths, 1);
    EXPECT_EQ(awake.deaths, 0);
    EXPECT_EQ(units[0]->deathMode, 3);
    // Activating never kills.
    EXPECT_EQ(scene.ActiveObj(units[0]->GetCRID(), 1), S_OK);
    EXPECT_EQ(units[1]->deaths, 1);
    for (FrameObj* unit : units)
    {
        scene.GetInactivedObjMng().Remove(unit->GetCRID());
        g_CRTable.RemoveCmdReceiver(unit->GetCRID());
    }
}
}  // namespace
