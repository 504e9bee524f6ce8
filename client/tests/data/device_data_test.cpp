#include "client/data/DeviceData.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "client/data/GlbData.h"
#include "client/data/ScreenSize.h"
#include "system/core/ExeFolder.h"
#include "system/core/PathMng.h"
#include "testing/d3d8/pixel_device.h"
#include "testing/temp_dir.h"
#include "ui/core/UIServer.h"
#include "vantor/Vantor.h"
#include "vantor_fixtures/TextureFixture.h"
#include "win32/host_path.h"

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
// The run log beside the test program's folder (its folder made when missing).
std::string RunLogPath()
{
    char folder[520] = {};
    GetExeFolder(folder, sizeof folder);
    std::filesystem::create_directories(plat::HostPath(std::string(folder) + "..\\log"));
    return plat::HostPath(std::string(folder) + "..\\log\\Run.log");
}

bool RunLogHas(const std::string& text)
{
    std::ifstream in(RunLogPath());
    std::stringstream all;
    all << in.rdbuf();
    return all.str().find(text) != std::string::npos;
}

// Created with the device, reset, deleted: texture managers from the graphics folder, the
// console placed after the reset, a log line for each index file that is missing.
TEST(DeviceData, CreatesResetsAndDeletesItsObjectsWithTheDevice)
{
    RunLogPath();
    kvtest::TempDir root;
    std::filesystem::create_directories(root.File("Gfx"));
    ASSERT_TRUE(vfix::WriteFixtureFile(root.File("Gfx"), "UI.idx", vfix::TextureIndex()));
    g_PathMng.Init((root.Path() + "/").c_str(), nullptr);

    CGlbData glb;  // its font and console, unbuilt
    glb.m_pGlbConsole = ComConcreteConsole();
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
    EXPECT_TRUE(RunLogHas("\"Falied to Build m_RadarTexMng!\" in DeviceData"));
    EXPECT_FALSE(RunLogHas("Falied to Build m_UITexMng!"));

    ASSERT_EQ(Vantor_ChangeDisplayMode(VANTOR_RES_640X480X32, 1), S_OK);
    const RECT board = data.m_ConsoleUI.GetBoard();
    EXPECT_EQ(board.left, 5);
    EXPECT_EQ(board.top, 50);
    EXPECT_EQ(board.right, 635);
    EXPECT_EQ(board.bottom, 50 + 384);
    EXPECT_EQ(data.InvalidateDeviceObjects(), S_OK);
    EXPECT_EQ(data.RestoreDeviceObjects(), S_OK);

    Vantor_Release();
    data.DeleteDeviceObjects();
    EXPECT_EQ(data.GetDevice(), nullptr);
    EXPECT_EQ(data.m_UITexMng.IsBuilt(), 0);
    EXPECT_EQ(data.InvalidateDeviceObjects(), S_OK);  // nothing left to invalidate
    EXPECT_FALSE(RunLogHas("Falied to Invalidate"));
    EXPECT_FALSE(RunLogHas("Falied to Create"));
    g_pGlbData = nullptr;
    delete glb.m_pGlbConsole;
    glb.m_pGlbConsole = nullptr;
}
}  // namespace
