#include "client/app/StatusOverlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/time/GameClock.h"
#include "base/time/ProfileNode.h"
#include "client/app/GameApp.h"
#include "client/tests/app/instance_lock_folder.h"
#include "system/config/SystemConfig.h"
#include "system/core/ModuleMng.h"
#include "system/scene/ClientScene.h"
#include "testing/base/error_log_capture.h"
#include "testing/d3d8/pixel_device.h"
#include "testing/graphics_libraries.h"
#include "testing/vantor/headless_vantor.h"
#include "ui/core/UIServer.h"
#include "ui/render/UIDriver_DX8.h"
#include "vantor/GfxFont.h"
#include "vantor/GfxTextDevice3D.h"
#include "win32/clock.h"

namespace
{
[[maybe_unused]] const bool g_overlayPinned = (kvtest::PinGraphicsLibraries(), true);

std::string Narrow(const std::u16string& text)
{
    std::string out;
    for (char16_t c : text) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

const SStatusOverlayText* FindText(const std::vector<SStatusOverlayText>& texts, const std::u16string& text)
{
    for (const SStatusOverlayText& t : texts)
        if (t.text == text) return &t;
    return nullptr;
}
}  // namespace

TEST(StatusOverlay, DeviceNamesAndSuffixes)
{
    EXPECT_STREQ(StatusFormatName(D3DFMT_X8R8G8B8), "D3DFMT_X8R8G8B8");
    EXPECT_STREQ(StatusFormatName(static_cast<D3DFORMAT>(79)), "D3DFMT_D24X4S4");
    EXPECT_STREQ(StatusFormatName(static_cast<D3DFORMAT>(72)), "not support");
    const struct
    {
        DWORD flags;
        int hal;
        const char* suffix;
    } cases[] = {
        {0x50, 1, " (pure hw vp)"},
        {0x50, 0, " (simulated pure hw vp)"},
        {0x40, 1, " (hw vp)"},
        {0x40, 0, " (simulated hw vp)"},
        {0x80, 0, " (simulated mixed vp)"},
        {0xA0, 1, " (mixed vp)"},
        {0x20, 0, " (sw vp)"},
        {0x10, 1, ""},
    };
    for (const auto& c : cases) EXPECT_STREQ(VertexProcessingSuffix(c.flags, c.hal), c.suffix) << c.flags;
}

TEST(StatusOverlay, FrameRateAndGeometryLines)
{
    EXPECT_EQ(Narrow(FrameRateLine("Display Fps", 30.456f, 0.0f)), "Display Fps:30.46/unlimit");
    EXPECT_EQ(Narrow(FrameRateLine("Display Fps", 30.0f, 0.99f)), "Display Fps:30.00/unlimit");
    EXPECT_EQ(Narrow(FrameRateLine("Logic Fps", 59.0f, 59.6f)), "Logic Fps:59.00/60");

    SStatusGeoCounts c;
    c.dwChaObjs[0] = 2, c.dwChaObjs[1] = 5, c.dwChaFaces[0] = 100, c.dwChaFaces[1] = 300;
    c.dwTreeObjs[0] = 3, c.dwTreeObjs[1] = 4, c.dwTreeFaces[0] = 1000, c.dwTreeFaces[1] = 2000;
    c.dwBuildingObjs[0] = 1, c.dwBuildingObjs[1] = 1, c.dwBuildingFaces[0] = 50, c.dwBuildingFaces[1] = 50;
    c.dwSurfaceObjs[0] = 4, c.dwSurfaceObjs[1] = 6, c.dwSurfaceFaces[0] = 8, c.dwSurfaceFaces[1] = 12;
    c.dwOtherObjs = 7, c.dwOtherFaces = 70;
    c.dwSceneTotalFaces = 5000;
    c.dwVisibleTerrainBlocks = 3;
    c.dwTerrainCols = 10, c.dwTerrainRows = 20;
    c.dwOutlyingFaces[0] = 6, c.dwOutlyingFaces[1] = 40;
    // Visible: 70 + 96 + 2 x 8 + 100 + 50 + 6 (trees left out); total 5000 + 400 + 40.
    EXPECT_EQ(Narrow(GeoFacesLine(c)),
              "TotalFaces:338/5440,Cha:100/300,Tree:1000/2000,Building:50/50,Surface:8/12,Terrain:96/400");
    EXPECT_EQ(Narrow(GeoObjectsLine(c)), "TotalObjs:17/?,Cha:2/5,Tree:3/4,Building:1/1,Surface:4/6");
}

TEST(StatusOverlay, LinesStackFromNinetyAndTheVersionOnlyFullScreen)
{
    SStatusOverlayInput in;
    EXPECT_TRUE(CollectStatusOverlay(in).empty());

    in.bShowVersion = 1;
    in.nWinCx = 1024;
    in.version = u"v1";
    in.caption = u"area";
    for (int i = 0; i < 8; ++i) in.lines[i] = std::u16string(1, static_cast<char16_t>(u'a' + i));
    in.bShowDisplayFps = in.bShowGeoInfo = in.bShowPing = 1;
    std::vector<SStatusOverlayText> texts = CollectStatusOverlay(in);  // windowed: no version
    ASSERT_EQ(texts.size(), 4u);
    const int expectY[4] = {90, 110, 130, 150};
    const char16_t* expectText[4] = {u"a", u"b", u"c", u"f"};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(texts[i].x, 2);
        EXPECT_EQ(texts[i].y, expectY[i]);
        EXPECT_EQ(texts[i].color, 0xFF00FF00u);
        EXPECT_EQ(texts[i].text, expectText[i]);
    }

    in.bWindowed = 0;
    in.bShowDisplayFps = in.bShowGeoInfo = in.bShowPing = 0;
    in.bShowEye = 1;
    texts = CollectStatusOverlay(in);
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[0].x, 1024 - 369);
    EXPECT_EQ(texts[0].y, 2);
    EXPECT_EQ(texts[0].color, 0xFF000000u);
    EXPECT_EQ(texts[1].x, 1024 - 370);
    EXPECT_EQ(texts[1].y, 1);
    EXPECT_EQ(texts[1].color, 0xFFFFFF00u);
    EXPECT_EQ(texts[3].text, u"area");
    EXPECT_EQ(texts[3].y, 21);
    EXPECT_EQ(texts[4].text, u"d");
    EXPECT_EQ(texts[4].y, 90);
}

TEST(StatusOverlay, ProfilerTable)
{
    static const char16_t kRootName[] = u"Root";
    static const char16_t kFrame[] = u"Frame";
    static const char16_t kIdle[] = u"Idle";
    static const char16_t kInner[] = u"Inner";
    CProfileNode root(kRootName, nullptr);
    CProfileNode* idle = root.GetSubNode(kIdle);
    CProfileNode* frame = root.GetSubNode(kFrame);  // newest first: index 0
    frame->GetSubNode(kInner);
    ASSERT_EQ(root.GetSubNode(0), frame);
    ASSERT_EQ(root.GetSubNode(1), idle);

    SStatusOverlayInput in;
    in.bShowProfile = 1;
    in.bShowDisplayFps = 1;
    in.pProfileRoot = &root;
    const std::vector<SStatusOverlayText> texts = CollectStatusOverlay(in);
    const SStatusOverlayText* header = FindText(texts, u"峰值(平均)(毫秒)");
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->x, 577);
    EXPECT_EQ(header->y, 110);
    const SStatusOverlayText* rootIndex = FindText(texts, u"-1");
    ASSERT_NE(rootIndex, nullptr);
    EXPECT_EQ(rootIndex->y, 130);
    const SStatusOverlayText* rule = FindText(texts, std::u16string(83, u'-'));
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->y, 150);
    const SStatusOverlayText* withChildren = FindText(texts, u"+ 0");
    const SStatusOverlayText* leaf = FindText(texts, u"  1");
    ASSERT_NE(withChildren, nullptr);
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(withChildren->y, 170);
    EXPECT_EQ(leaf->y, 190);
    // No calls: the average is 0.00, not a division by zero.
    int zeroAverages = 0;
    for (const SStatusOverlayText& t : texts)
        if (t.text == u"0.00(0.00)" && t.x == 577) ++zeroAverages;
    EXPECT_EQ(zeroAverages, 3);
}

TEST(StatusOverlay, DeviceLinesOfTheHeadlessDevice)
{
    clienttest::InstanceLockFolder lock;
    CGameApp app;
    lock.Leave();
    kvtest::HeadlessVantor vantor;
    app.UpdateDeviceText();
    const std::u16string adapter = app.GetStatusLine(0);
    const std::string device = Narrow(app.GetStatusLine(1));
    EXPECT_EQ(adapter.substr(0, 9), u"Adapter: ");
    const std::string type = Vantor_GetCurrDeviceType() == D3DDEVTYPE_HAL ? "HAL" : "REF";
    EXPECT_EQ(device.rfind("Device Type:" + type + ", Pixel Format:D3DFMT_", 0), 0u) << device;
    EXPECT_NE(device.find("BackBuffer Lockable ="), std::string::npos);
}

namespace
{
// A client scene whose face count a test sets.
class CountedScene : public CClientScene
{
public:
    using CScene::SetFaceNum;
};
}  // namespace

// Totals come from what the scene holds, visible figures from the client scene's counts.
TEST(StatusOverlay, GeometryFiguresOfAClientScene)
{
    CountedScene scene;
    SVisibleCount& held = scene.GetUnitCount();
    held.CountDynamicObj(100);
    held.CountDynamicObj(200);
    held.CountStaticObj(500);
    held.CountGridObj(50);
    held.CountSurfaceObj(6);
    held.CountSurfaceObj(6);
    scene.SetFaceNum(900);
    SVisibleCount& seen = *scene.GetVisibleCount();
    seen.CountDynamicObj(100);
    seen.CountSurfaceObj(6);
    seen.CountAirObj(30);
    seen.m_dwNumMBs = 3;

    const SStatusGeoCounts c = GatherStatusGeoCounts(scene);
    EXPECT_EQ(c.dwChaObjs[0], 1u);
    EXPECT_EQ(c.dwChaObjs[1], 2u);
    EXPECT_EQ(c.dwChaFaces[0], 100u);
    EXPECT_EQ(c.dwChaFaces[1], 300u);
    EXPECT_EQ(c.dwTreeFaces[0], 0u);
    EXPECT_EQ(c.dwTreeFaces[1], 500u);
    EXPECT_EQ(c.dwSurfaceFaces[1], 12u);
    EXPECT_EQ(c.dwOtherFaces, 30u);
    // No map: no terrain cells; 32 faces per visible block.
    EXPECT_EQ(Narrow(GeoFacesLine(c)),
              "TotalFaces:238/900,Cha:100/300,Tree:0/500,Building:0/50,Surface:6/12,Terrain:96/0");
    EXPECT_EQ(Narrow(GeoObjectsLine(c)), "TotalObjs:3/?,Cha:1/2,Tree:0/1,Building:0/1,Surface:1/2");
}

// The overlay drawn on the headless device: with every switch on, green text from (2, 90)
// down; with every switch off, nothing.
TEST(StatusOverlay, HeadlessFrameShowsTheGreenLinesFromNinety)
{
    clienttest::InstanceLockFolder lock;
    CGameApp app;
    lock.Leave();
    kvtest::HeadlessVantor vantor;
    IDirect3DDevice8* device = vantor.Device();
    ASSERT_NE(device, nullptr);
    const SSystemConfig saved = g_CfgMirvane;
    for (int i = 0; i < 3; ++i)
    {
        g_CfgMirvane.m_UI.UI_FontName[i] = "simsun";
        g_CfgMirvane.m_UI.UI_FontHeight[i] = 12;
        g_CfgMirvane.m_UI.UI_FontRenderHeight[i] = 12;
    }
    g_CfgMirvane.m_Graphic.r_UseTrueTypeFont = 1;
    g_CfgMirvane.m_VantorCfg.bWindowed = 1;
    CGfxFont font;
    CGfxTextDevice3D text;
    ASSERT_EQ(font.CreateFromFile(nullptr, 16), S_OK);
    ASSERT_EQ(text.Create(device, &font, 64, 0, 64, 4096), S_OK);
    {
        CUIServer server;
        SBUILDUIDRIVER build{device, &text, &font};
        ASSERT_EQ(server.svrGetUIDriver().uidrvBuildUIDriver(&build), 1);
        server.svrGetUIDriver().SetRenderPicState();
        const auto draw = [&](BOOL on)
        {
            SConfigUI& ui = g_CfgMirvane.m_UI;
            ui.ui_ShowDisplayFps = ui.ui_ShowLogicFps = ui.ui_ShowEyeStatus = ui.ui_ShowGeoInfo = on;
            ui.ui_ShowVersion = ui.ui_ShowPing = ui.ui_ShowChaFrameTimeOff = ui.ui_ShowDynamicVisibleRange = on;
            ui.ui_ShowProfileInfo = on;
            device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
            device->BeginScene();
            EXPECT_EQ(app.DrawStatusOverlay(device), 0);
            device->EndScene();
            // The box of the green pixels.
            const std::vector<uint32_t> px = kvtest::ReadBackBuffer(device);
            int left = 640, top = 480, bottom = -1;
            for (int y = 0; y < 480; ++y)
                for (int x = 0; x < 640; ++x)
                {
                    const uint32_t c = px[size_t(y) * 640 + size_t(x)];
                    if (kvtest::Channel(c, 8) > 150 && kvtest::Channel(c, 16) < 80 && kvtest::Channel(c, 0) < 80)
                    {
                        left = std::min(left, x);
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                    }
                }
            return std::vector<int>{left, top, bottom};
        };
        const std::vector<int> box = draw(1);
        EXPECT_GE(box[0], 2);
        EXPECT_LE(box[0], 4);
        EXPECT_GE(box[1], 90);
        EXPECT_LE(box[1], 96);
        // Eight lines, then the profiler table's header at 250.
        EXPECT_GT(box[2], 250);
        EXPECT_EQ(draw(0)[2], -1) << "no switch on: nothing drawn";
    }
    text.Release();
    font.Release();
    g_CfgMirvane = saved;
}

// The refresh runs at most every 0.5 s of game time; the trace goes to the error log once
// per interval while the game is active.
TEST(StatusOverlay, RefreshEveryHalfSecondAndTraceEveryInterval)
{
    plat::TestClock frozen;
    CGameClock clock;
    if (CGameClock::GetClock() != &clock) GTEST_SKIP() << "another game clock is running";
    clienttest::InstanceLockFolder lock;
    CGameApp app;
    lock.Leave();
    kvtest::ErrorLogCapture capture;
    const SSystemConfig saved = g_CfgMirvane;
    const int savedActive = g_bGameActive;
    g_bGameActive = 1;
    SConfigUI& ui = g_CfgMirvane.m_UI;
    ui.ui_LogFpsPing = 1;
    ui.ui_LogFpsPingInterval = 10.0f;
    ui.ui_ShowDynamicVisibleRange = 1;
    ui.ui_ShowChaFrameTimeOff = 0;
    clock.StartAppClock(1);
    // Far past any refresh or trace an earlier test left behind.
    frozen.Advance(1000000);
    clock.Run();
    const auto traces = [&]
    {
        int n = 0;
        for (const std::string& line : capture.Lines()) n += line.find("Trace Fps:") != std::string::npos;
        return n;
    };
    const auto step = [&](uint64_t ms)
    {
        frozen.Advance(ms);
        clock.Run();
        app.UpdateStatusText();
    };
    step(0);
    EXPECT_EQ(Narrow(app.GetStatusLine(9)).rfind("DynamicVisibleRange: ", 0), 0u);
    EXPECT_EQ(traces(), 1);
    ui.ui_ShowChaFrameTimeOff = 1;
    step(400);  // within the half second: nothing written
    EXPECT_EQ(Narrow(app.GetStatusLine(8)), "ChaFrameTimeOff = ?");
    step(200);
    EXPECT_EQ(Narrow(app.GetStatusLine(8)).rfind("ChaFrameTimeOff: ", 0), 0u);
    g_bGameActive = 0;
    step(10000);  // inactive: no trace, the active-only lines keep their text
    ui.ui_ShowChaFrameTimeOff = 0;
    EXPECT_EQ(traces(), 1);
    g_bGameActive = 1;
    step(10000);
    EXPECT_EQ(traces(), 2);
    g_bGameActive = savedActive;
    g_CfgMirvane = saved;
}
