#include "system/scene/ClientScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client_scene_fixture.h"
#include "system/scene/MBGroupMng.h"
#include "system/scene/MapPools.h"
#include "system/scene/PathSearcher.h"
#include "system/scene/SceneRadarMng.h"
#include "testing/base/error_log_capture.h"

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
    WriteMap("here.map", clientscenetest::MapBytes(8, {{MAP_FILE_PART_LIGHT, clientscenetest::LightPart(0, -1, 0)},
                                                       {MAP_FILE_PART_RADAR, radar.vec()},
                                                       {MAP_FILE_PART_MB_GROUP, groups.vec()}}));
    CClientScene scene;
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
