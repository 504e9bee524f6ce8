#include "client/data/DeviceData.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "client/data/GlbData.h"
#include "client/data/ScreenSize.h"
#include "client/modules/ChangeRoomLoading.h"
#include "client/player/CheckerEx.h"
#include "system/config/SystemConfig.h"
#include "system/core/PathMng.h"
#include "system/core/RunLog.h"
#include "system/core/SysGlobals.h"
#include "testing/d3d8/pixel_device.h"
#include "testing/temp_dir.h"
#include "tress/TrailResLib.h"
#include "tress/TressEffectDll.h"
#include "tress/TressEffectLib.h"
#include "ui/core/UIServer.h"
#include "vantor/Vantor.h"
#include "vantor_fixtures/EffectFixture.h"
#include "vantor_fixtures/FixtureFile.h"
#include "vantor_fixtures/MeshFixture.h"
#include "vantor_fixtures/TextureFixture.h"
#include "win32/system.h"

namespace
{
// Sets the configured resolution for one test.
class ResolutionScope
{
public:
    explicit ResolutionScope(ENUM_VANTOR_RESOLUTION res) : m_saved(Vantor_GetCfg()->eResolution)
    {
        Vantor_GetCfg()->eResolution = res;
    }
    ~ResolutionScope() { Vantor_GetCfg()->eResolution = m_saved; }
    ResolutionScope(const ResolutionScope&) = delete;
    ResolutionScope& operator=(const ResolutionScope&) = delete;

private:
    ENUM_VANTOR_RESOLUTION m_saved;
};

TEST(DeviceData, ConfirmDeviceWantsAlphaTexturesAndVertexShaders)
{
    const struct
    {
        DWORD textureCaps;
        DWORD vertexShader;
        DWORD behaviour;
        HRESULT result;
    } cases[] = {
        {0x4, 0xFFFE0101u, 0x40, S_OK},    // hardware processing, shaders 1.1
        {0x4, 0xFFFE0200u, 0x40, S_OK},    // newer shaders
        {0x4, 0xFFFE0100u, 0x40, E_FAIL},  // shaders 1.0 in hardware
        {0x4, 0xFFFE0100u, 0x20, S_OK},    // shaders 1.0, software processing
        {0x4, 0, 0x20, S_OK},              // no shaders, software processing
        {0x4, 0xFFFE0101u, 0x50, E_FAIL},  // a pure device
        {0x0, 0xFFFE0101u, 0x40, E_FAIL},  // no alpha textures
        {0x3, 0xFFFE0101u, 0x20, E_FAIL},
    };
    CDeviceData data;
    for (const auto& c : cases)
    {
        D3DCAPS8 caps{};
        caps.TextureCaps = c.textureCaps;
        caps.VertexShaderVersion = c.vertexShader;
        EXPECT_EQ(data.ConfirmDevice(&caps, c.behaviour, D3DFMT_X8R8G8B8), c.result)
            << std::hex << c.textureCaps << " " << c.vertexShader << " " << c.behaviour;
    }
    EXPECT_EQ(data.ConfirmDevice(nullptr, 0x20, D3DFMT_X8R8G8B8), E_FAIL);
}

TEST(DeviceData, BuildWorldMatrixScalesTurnsAndPlaces)
{
    const struct
    {
        D3DXVECTOR3 dir;
        float scale;
        D3DXVECTOR3 pos;
        float expected[16];
    } cases[] = {
        {{0, 0, 1}, 2.0f, {5, 0, 3}, {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 5, 0, 3, 1}},
        {{1, 0, 0}, 3.0f, {-1, 2, 4}, {0, 0, 3, 0, 0, 3, 0, 0, -3, 0, 0, 0, -1, 2, 4, 1}},
    };
    const D3DXVECTOR3 up(0, 1, 0);
    for (const auto& c : cases)
    {
        D3DXMATRIX out;
        EXPECT_EQ(CDeviceData::BuildWorldMatrix(&out, &c.pos, &up, &c.dir, c.scale), &out);
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(out.m[i / 4][i % 4], c.expected[i], 1e-6f) << i;
    }
}

TEST(DeviceData, ScreenSizeOfTheConfiguredResolution)
{
    const struct
    {
        ENUM_VANTOR_RESOLUTION res;
        int cx;
        int cy;
    } cases[] = {
        {VANTOR_RES_1024X768X32, 1024, 768}, {VANTOR_RES_640X480X16, 640, 480}, {VANTOR_RES_1280X720X32, 1280, 720}};
    for (const auto& c : cases)
    {
        ResolutionScope scope(c.res);
        EXPECT_EQ(GetResWinCx(), c.cx);
        EXPECT_EQ(GetResWinCy(), c.cy);
    }
}

TEST(DeviceData, OrthoViewIsScreenSizedAndPutBackExactly)
{
    ResolutionScope scope(VANTOR_RES_1024X768X32);
    kvtest::PixelDevice device;
    D3DXMATRIX view;
    D3DXMATRIX proj;
    for (int i = 0; i < 16; ++i)
    {
        view.m[i / 4][i % 4] = 0.1f * static_cast<float>(i) + 1.0f / 3.0f;
        proj.m[i / 4][i % 4] = -0.7f * static_cast<float>(i) + 1.0f / 7.0f;
    }
    ASSERT_EQ(device->SetTransform(D3DTS_VIEW, &view), S_OK);
    ASSERT_EQ(device->SetTransform(D3DTS_PROJECTION, &proj), S_OK);

    CDeviceData data;
    data.BeginOrtho2D(device.Device());
    D3DXMATRIX orthoView;
    D3DXMATRIX orthoProj;
    device->GetTransform(D3DTS_VIEW, &orthoView);
    device->GetTransform(D3DTS_PROJECTION, &orthoProj);
    // 1024 units across and 768 up fill the viewport; the eye sits 100 units back.
    EXPECT_FLOAT_EQ(orthoProj._11, 2.0f / 1024.0f);
    EXPECT_FLOAT_EQ(orthoProj._22, 2.0f / 768.0f);
    EXPECT_FLOAT_EQ(orthoView._43, 100.0f);
    D3DXVECTOR3 edge(512.0f, -384.0f, 0.0f);
    D3DXVECTOR3 clip;
    D3DXMATRIX both;
    D3DXMatrixMultiply(&both, &orthoView, &orthoProj);
    D3DXVec3TransformCoord(&clip, &edge, &both);
    EXPECT_NEAR(clip.x, 1.0f, 1e-6f);
    EXPECT_NEAR(clip.y, -1.0f, 1e-6f);

    data.EndOrtho2D(device.Device());
    D3DXMATRIX afterView;
    D3DXMATRIX afterProj;
    device->GetTransform(D3DTS_VIEW, &afterView);
    device->GetTransform(D3DTS_PROJECTION, &afterProj);
    EXPECT_EQ(std::memcmp(&afterView, &view, sizeof view), 0);
    EXPECT_EQ(std::memcmp(&afterProj, &proj, sizeof proj), 0);
}
}  // namespace

namespace
{
// A run log of the test root's own, root/log/Run.log (the program taken as root/System/Mirvane):
// test processes running beside this one restart the shared one.
class OwnRunLog
{
public:
    explicit OwnRunLog(const kvtest::TempDir& root) : m_root(root)
    {
        root.WriteFile("System/Mirvane", "");
        std::filesystem::create_directories(root.File("log"));
        plat::SetModuleFileNameForTest(root.File("System/Mirvane").c_str());
        RestartRunLogForTest();
    }
    ~OwnRunLog()
    {
        plat::SetModuleFileNameForTest(nullptr);
        RestartRunLogForTest();
    }
    OwnRunLog(const OwnRunLog&) = delete;
    OwnRunLog& operator=(const OwnRunLog&) = delete;

    bool Has(const std::string& text) const { return m_root.ReadFile("log/Run.log").find(text) != std::string::npos; }

private:
    const kvtest::TempDir& m_root;
};

// The two mesh libraries with their texture libraries; without `effect` the effect meshes
// are missing.
void WriteMeshLibraries(const kvtest::TempDir& root, bool effect)
{
    std::filesystem::create_directories(root.File("Gfx"));
    std::filesystem::create_directories(root.File("Mesh"));
    ASSERT_TRUE(vfix::WriteFixtureFile(root.File("Mesh"), "MeshLib.idx", vfix::MeshIndex()));
    ASSERT_TRUE(vfix::WriteFixtureFile(root.File("Gfx"), "Mesh.idx", vfix::TextureIndex()));
    ASSERT_TRUE(vfix::WriteFixtureFile(root.File("Gfx"), "Effect.idx", vfix::TextureIndex()));
    if (effect)
    {
        ASSERT_TRUE(vfix::WriteFixtureFile(root.File("Mesh"), "EffectTress.idx", vfix::MeshIndex()));
    }
}

// Created with the device, reset, deleted: mesh libraries from the mesh folder and texture
// managers from the graphics folder, the console placed after the reset, a log line for each
// index file that is missing.
TEST(DeviceData, CreatesResetsAndDeletesItsObjectsWithTheDevice)
{
    kvtest::TempDir root;
    const OwnRunLog log(root);
    WriteMeshLibraries(root, true);
    ASSERT_TRUE(vfix::WriteFixtureFile(root.File("Gfx"), "UI.idx", vfix::TextureIndex()));
    ASSERT_TRUE(vfix::WriteFixtureFile(root.File("Gfx"), "SkTextureSet.idx", vfix::IndexLibFile({})));
    g_PathMng.Init((root.Path() + "/").c_str(), nullptr);

    CGlbData glb;  // its font and console, unbuilt, with its effect and trail libraries
    glb.m_pGlbConsole = ComConcreteConsole();
    CTressEffectLib effects;
    CTrailResLib trails;
    glb.m_pTressEffectLib = &effects;
    glb.m_pTrailResLib = &trails;
    g_pGlbData = &glb;
    CDeviceData data;
    VANTOR_CONFIG cfg;
    cfg.eResolution = VANTOR_RES_800X600X32;
    cfg.pDevObjMng = &data;
    ASSERT_EQ(Vantor_Build(&cfg, nullptr), S_OK);
    EXPECT_EQ(data.GetDevice(), Vantor_GetDevice());
    EXPECT_EQ(data.m_UITexMng.IsBuilt(), 1);
    EXPECT_EQ(data.m_RadarTexMng.IsBuilt(), 0);
    EXPECT_EQ(g_bTexFormatSupported, 1);
    EXPECT_EQ(CUIServer::svrGetUIServer(), &data.m_UIServer);
    EXPECT_TRUE(log.Has("\"Falied to Build m_RadarTexMng!\" in DeviceData"));
    EXPECT_FALSE(log.Has("Falied to Build m_UITexMng!"));
    EXPECT_FALSE(log.Has("Falied to Build m_SkeletonTextureSetLib!"));
    EXPECT_EQ(data.m_SkeletonTextureSetLib.IsLoaded(), 1);
    EXPECT_EQ(CSkeletonTextureSetLib::GetSkeletonTextureMng(), &data.m_SkeletonTexMng);
    for (CMeshAniMng* meshes : {&data.m_SceneTressLib, &data.m_EffectTressLib})
    {
        EXPECT_EQ(meshes->IsBuilt(), 1);
        EXPECT_EQ(meshes->IsUsingTextureIndexLib(), 1);
        EXPECT_EQ(meshes->GetVBMode(), 2u);
    }
    CMeshAniData* mesh = data.m_SceneTressLib.QueryMesh(vfix::kTriangleMeshID, 1, nullptr);
    ASSERT_NE(mesh, nullptr);
    EXPECT_NE(mesh->GetTextureList().GetTexture(0), nullptr);
    const STressEffectInit* started = TressEffect_GetInit();
    ASSERT_NE(started, nullptr);
    EXPECT_EQ(started->pMeshMng, &data.m_EffectTressLib);
    EXPECT_EQ(started->pEffectLib, &effects);
    EXPECT_EQ(started->pTrailLib, &trails);
    EXPECT_EQ(started->pTextureMng, data.m_EffectTressLib.GetTextureMng());
    EXPECT_NE(started->pTextureMng, nullptr);
    EXPECT_EQ(g_SysGobals.pEffectTexMng, started->pTextureMng);
    EXPECT_EQ(effects.GetMeshMng(), &data.m_EffectTressLib);
    SMirvaneSysGobals globals;
    data.FillSysGlobals(globals);
    EXPECT_EQ(globals.pTextDevice, &data.m_gfxText);
    // Its lines lie a font height and the interface's line gap apart, as the windows that hold
    // them measure them (message boxes, lists, labels): it adds no spacing of its own.
    EXPECT_EQ(data.m_gfxText.GetLineSpacing(), 0);
    EXPECT_EQ(globals.pDrawTools, &data.m_DrawTools);
    EXPECT_EQ(globals.pRadarTexMng, &data.m_RadarTexMng);
    EXPECT_EQ(globals.pEffectTexMng, nullptr);
    EXPECT_EQ(globals.pPortraitTexMng, &data.m_PortraitTexMng);
    EXPECT_EQ(globals.pUITexMng, &data.m_UITexMng);
    EXPECT_EQ(globals.pShellTexMng, &data.m_ShellTexMng);
    EXPECT_EQ(globals.pTerrainTexMng, &data.m_TerrainTexMng);
    EXPECT_EQ(globals.pSceneMeshMng, &data.m_SceneTressLib);
    EXPECT_EQ(globals.pEffectMeshMng, &data.m_EffectTressLib);

    ASSERT_EQ(Vantor_ChangeDisplayMode(VANTOR_RES_640X480X32, 1), S_OK);
    const RECT board = data.m_ConsoleUI.GetBoard();
    EXPECT_EQ(board.left, 5);
    EXPECT_EQ(board.top, 50);
    EXPECT_EQ(board.right, 635);
    EXPECT_EQ(board.bottom, 50 + 384);
    EXPECT_EQ(data.InvalidateDeviceObjects(), S_OK);
    EXPECT_EQ(data.RestoreDeviceObjects(), S_OK);
    EXPECT_NE(mesh->GetTextureList().GetTexture(0), nullptr);  // survives the reset

    // A cache kept by a mesh library is dropped with the caches.
    data.m_SceneTressLib.EnableCache(1);
    data.m_SceneTressLib.ReleaseMesh(vfix::kTriangleMeshID, 1);
    EXPECT_TRUE(mesh->IsLoaded());
    data.ClearCaches();
    EXPECT_FALSE(mesh->IsLoaded());

    Vantor_Release();
    data.DeleteDeviceObjects();
    EXPECT_EQ(data.GetDevice(), nullptr);
    EXPECT_EQ(data.m_UITexMng.IsBuilt(), 0);
    EXPECT_EQ(data.m_SceneTressLib.IsBuilt(), 0);
    EXPECT_EQ(data.m_EffectTressLib.IsBuilt(), 0);
    EXPECT_EQ(data.m_SkeletonTextureSetLib.IsLoaded(), 0);
    EXPECT_EQ(CSkeletonTextureSetLib::GetSkeletonTextureMng(), nullptr);
    EXPECT_EQ(data.InvalidateDeviceObjects(), S_OK);  // nothing left to invalidate
    EXPECT_FALSE(log.Has("Falied to Invalidate"));
    EXPECT_FALSE(log.Has("Falied to Create"));
    g_pGlbData = nullptr;
    delete glb.m_pGlbConsole;
    glb.m_pGlbConsole = nullptr;
    glb.m_pTressEffectLib = nullptr;
    glb.m_pTrailResLib = nullptr;
}
// Without the effect meshes, missing or broken, the creation stops with that failure, the scene
// meshes built (after the test above: the stopped creation's release logs its objects'
// invalidation).
TEST(DeviceData, MissingOrBrokenEffectMeshesStopTheCreation)
{
    for (const bool broken : {false, true})
    {
        kvtest::TempDir root;
        const OwnRunLog log(root);
        WriteMeshLibraries(root, false);
        if (broken) std::ofstream(root.File("Mesh/EffectTress.idx"), std::ios::binary) << "not an index";
        ASSERT_TRUE(vfix::WriteFixtureFile(root.File("Gfx"), "UI.idx", vfix::TextureIndex()));
        g_PathMng.Init((root.Path() + "/").c_str(), nullptr);
        CGlbData glb;  // unbuilt, with its effect and trail libraries
        CTressEffectLib effects;
        CTrailResLib trails;
        glb.m_pTressEffectLib = &effects;
        glb.m_pTrailResLib = &trails;
        g_pGlbData = &glb;
        CDeviceData data;
        VANTOR_CONFIG cfg;
        cfg.eResolution = VANTOR_RES_800X600X32;
        cfg.pDevObjMng = &data;
        EXPECT_LT(Vantor_Build(&cfg, nullptr), 0) << broken;
        EXPECT_EQ(data.m_UITexMng.IsBuilt(), 0) << broken;
        EXPECT_EQ(data.m_SceneTressLib.IsBuilt(), 1) << broken;
        EXPECT_EQ(data.m_EffectTressLib.IsBuilt(), 0) << broken;
        EXPECT_TRUE(log.Has("\"Falied to Build m_EffectTressLib!\" in DeviceData")) << broken;
        EXPECT_FALSE(log.Has("Falied to Build m_SceneTressLib!")) << broken;
        Vantor_Release();
        glb.m_pTressEffectLib = nullptr;
        glb.m_pTrailResLib = nullptr;
        g_pGlbData = nullptr;
    }
}

// The common effects are the first forty effect ids of the configuration, in key order: the
// start of a room change holds each once per run while the global data is registered, and the
// release gives them back without clearing the run's mark.
TEST(CommonEffectsTest, HeldOncePerRunWhileTheGlobalDataIsRegistered)
{
    constexpr DWORD kEffectID = 5;
    kvtest::TempDir dir;
    ASSERT_TRUE(vfix::WriteFixtureFile(dir.Path(), "TressEffect.idx",
                                       vfix::IndexLibFile({{kEffectID, "a.fx", vfix::FixtureEffectBytes()}})));
    CTressEffectLib effects;
    ASSERT_EQ(effects.Load(dir.File("TressEffect.idx").c_str(), 0, 1, 1, 1), S_OK);
    CMeshAniMng meshes;
    CTextureMng textures;
    D3DXMATRIX faceMe{}, vertical{};
    STressEffectInit init;
    init.pMatFaceMe = &faceMe;
    init.pMatVertical = &vertical;
    init.pMeshMng = &meshes;
    init.pEffectLib = &effects;
    init.pTextureMng = &textures;
    ASSERT_EQ(InitTressEffectDll(&init), S_OK);

    const SConfigGraphic saved = g_CfgMirvane.m_Graphic;
    g_CfgMirvane.m_Graphic.r_TRESSEffect_DieBlood_Red = kEffectID;       // the first
    g_CfgMirvane.m_Graphic.r_TRESSEffect_SelectedItem = kEffectID;       // the fortieth
    g_CfgMirvane.m_Graphic.r_TRESSEffect_ReviveSite_Active = kEffectID;  // not a common one
    CDeviceData::s_bCommonEffectsPreloaded = 0;

    CCheckerEx checker;
    checker.OnStartChangeRoom();  // no global data yet
    EXPECT_EQ(TressEffect_GetEffect3dResRefCount(kEffectID), 0u);
    EXPECT_EQ(CDeviceData::s_bCommonEffectsPreloaded, 0);

    CGlbData glb;
    glb.m_bBuilt = 1;
    g_pGlbData = &glb;
    checker.OnStartChangeRoom();
    EXPECT_EQ(TressEffect_GetEffect3dResRefCount(kEffectID), 2u);
    EXPECT_EQ(CDeviceData::s_bCommonEffectsPreloaded, 1);
    CDeviceData::PreloadCommonEffects();  // once per run
    EXPECT_EQ(TressEffect_GetEffect3dResRefCount(kEffectID), 2u);
    CDeviceData::ReleaseCommonEffects();
    EXPECT_EQ(TressEffect_GetEffect3dResRefCount(kEffectID), 0u);
    EXPECT_EQ(CDeviceData::s_bCommonEffectsPreloaded, 1);
    CDeviceData::PreloadCommonEffects();
    EXPECT_EQ(TressEffect_GetEffect3dResRefCount(kEffectID), 0u);

    // The room changes started here end: other suites' frame steps would wait for them.
    if (CChangeRoomLoading* loading = CChangeRoomLoading::GetChangeRoomLoading()) loading->Stop(1);
    glb.m_bBuilt = 0;
    g_pGlbData = nullptr;
    UnInitTressEffectDll();
    g_CfgMirvane.m_Graphic = saved;
    CDeviceData::s_bCommonEffectsPreloaded = 0;
}
}  // namespace
