// One HUD frame of the in-game screen drawn headless through the UI server, as the client's
// frame runs it (the UI core's tasks, its render pass over the window layers, the ground-item
// layer, the driver's closing flush, then glFinish): the player state panel, the abnormal-state
// panel with 16 kinds, the ground-item layer with Alt held over 16 items and the target display
// of a selected monster.
// BM_HudFrameOverDirect's ratio `frame/direct` is the one to read: the frame over the same
// triangles drawn straight through the device in the same run (the frame's draws recorded
// once and drawn again with the same textures, states, rectangles and order, runs of like
// draws joined), so what it adds above 1 is the HUD's own work (window logic, layout, staging,
// state changes and draw calls). It also reports the pixels that differ between the two on a
// cleared target (0), the pixels the frame draws, those it leaves as they were and those a
// later opaque pixel covers, and the operator new calls per frame once the frames are warmed
// up (0 expected).
// BM_HudFrameOverTargetOnly's `frame/baseline` weighs the frame against far less drawing: the
// same server frame with the state and abnormal-state panels hidden and the item layer closed,
// the target display alone (which its task keeps shown while the monster is selected).
// Run headless:
//   SDL_VIDEODRIVER=offscreen LIBGL_ALWAYS_SOFTWARE=1 build/release/bin/kv_bench_hud_frame

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bench_clock.h"
#include "client/hud/player/NUIKeenMouse.h"
#include "client/hud/player/NUIPlayerAbnormityDlg.h"
#include "client/hud/player/NUIPlayerState.h"
#include "client/hud/player/NUIPropPickUp.h"
#include "client/player/CheckerEx.h"
#include "objects/battle/ItemObj.h"
#include "objects/battle/Soldier.h"
#include "objects/tests/core/game_obj_test_env.h"
#include "recorded_frame.h"
#include "system/camera/GameEye.h"
#include "system/config/SystemConfig.h"
#include "system/core/ModuleMng.h"
#include "system/core/PathMng.h"
#include "testing/allocation_counter.h"
#include "testing/d3d8/pixel_device.h"
#include "testing/ui_layout_writer.h"
#include "ui/core/UICore.h"
#include "ui_bench_server.h"
#include "win32/keyboard.h"

namespace
{
class HudBenchMng : public CModuleMng
{
public:
    CModule* GetModule(ENUM_MODULE_STATE) override { return nullptr; }
};

class HudBenchPlayer : public CSoldier
{
public:
    HudBenchPlayer()
    {
        m_nObjType = 1150;
        SetPlayerObj(1);
    }
};

class HudBenchUnit : public CBattleUnit
{
public:
    HudBenchUnit() { m_nObjType = 1100; }
    int IsCanBeSelected() const override { return 1; }
};

class HudBenchItem : public CItemObj
{
public:
    HudBenchItem()
    {
        m_nObjType = 2012;
        SetTootips(u"Item");
    }
};

// Layouts of the four windows, label children except where the windows need another kind;
// pictures, bars and buttons draw tiles of the interface textures.
std::vector<uint8_t> HudBenchLayouts()
{
    kvtest::LayoutWriter w;
    w.AddTile(72, 0, 0, 32, 32);
    w.AddTile(19, 0, 0, 60, 24);
    w.AddTile(70, 0, 0, 100, 8);
    const uint32_t label = w.AddClass(11);
    const uint32_t button = w.AddClass(1, {2, 2, 2, 2});
    const uint32_t bar = w.AddClass(8, {3, 3, 3});
    const uint32_t pic = w.AddClass(12, {1});
    kvtest::LayoutDialog state;
    state.name = "NUI_PLAYERSTATE";
    state.width = 300;
    state.height = 100;
    for (int i = 0; i < 48; ++i)
    {
        const uint32_t kind = (i >= 4 && i <= 9)                                       ? bar
                              : (i == 0 || (i >= 10 && i <= 37) || i == 45 || i == 46) ? pic
                              : (i == 41 || i == 42 || i == 47)                        ? button
                                                                                       : label;
        state.ctrls.push_back({kind, 20, 10, 0, 0, 4 * i, 4, "s" + std::to_string(i)});
    }
    w.AddDialog(state);
    for (const char* name : {"KeenBlood", "KeenBloodBoss"})
    {
        kvtest::LayoutDialog keen;
        keen.name = name;
        keen.width = 200;
        keen.height = 40;
        for (int i = 0; i < 13; ++i)
            keen.ctrls.push_back({i == 5 || i == 6 ? bar
                                  : i == 7         ? label
                                                   : pic,
                                  20, 10, 0, 0, 0, 0, "k" + std::to_string(i)});
        w.AddDialog(keen);
    }
    return w.Bytes();
}

struct HudBenchWorld
{
    HudBenchWorld()
    {
        const std::vector<uint8_t> layouts = HudBenchLayouts();
        ui.dir.WriteFile("Profile/UIResource.dat",
                         std::string_view(reinterpret_cast<const char*>(layouts.data()), layouts.size()));
        g_PathMng.Init(ui.dir.Path().c_str(), "System");
        ui.Start();
        ui.server->svrLogicUI();  // the interface clock starts before the states' timers
        g_CfgMirvane.m_UI.ui_LimitView = 0;
        mng.Build();
        mng.SetModuleState(MODULE_GAME);
        mng.Run();
        world.Place(&player, 20.5f, 20.5f);
        checker.SetCurrentPlayerCRID(player.GetCRID());
        player.OnNewObjAttrib();
        player.SetHP(400.0f);
        player.SetMaxHP(1000.0f);
        player.SetMana(100.0f);
        player.SetMaxMana(200.0f);
        player.SetLevel(40);
        checker.SetStaminaMax(100.0f);
        checker.SetStamina(50.0f);
        for (int i = 0; i < 16; ++i)
            world.Place(&items[i], 14.5f + static_cast<float>(i % 4) * 4.0f, 14.5f + static_cast<float>(i / 4) * 4.0f);
        world.Place(&monster, 24.5f, 24.5f);
        monster.OnNewObjAttrib();
        monster.SetHP(50.0f);
        monster.SetMaxHP(100.0f);
        monster.SetLevel(45);
        checker.SetBeSelectUnitCRID(monster.GetCRID());
        const D3DXVECTOR3 look(20.5f, 0.0f, 20.5f);
        eye.ApplyViewingFrustumSettings();
        eye.InitLookAtPos(&look);
        eye.PitchTo(0.8f);
        eye.ZoomTo(30.0f);
        eye.FrameMove();

        for (int k = 0; k < kAbnormityKindCount; ++k) abnormity.GetKindTables().picture[k] = static_cast<DWORD>(k + 1);
        abnormity.Create();
        SAbnormityPayload body{};
        for (int k = 0; k < 16; ++k) abnormity.OnAbnormity(static_cast<uint16_t>(10 + k), 600, 0, &body);
        state.Create();
        keen.Create();
        pick.Open();
        plat::SetKeyDown(18, true);
        mng.GetKBMng()->Refresh();
    }
    ~HudBenchWorld()
    {
        plat::SetKeyDown(18, false);
        g_PathMng = savedPaths;
    }

    // The client's interface frame: the server's logic and render steps, drawn to the end.
    void Frame()
    {
        ui.server->svrLogicUI();
        ui.server->svrRenderUI();
        glFinish();
    }
    // The HUD's windows shown or hidden but the target display.
    void ShowHud(int show)
    {
        state.ShowWindow(show);
        abnormity.ShowWindow(show);
        if (show)
            pick.Open();
        else
            pick.Close();
    }

    const CPathMng savedPaths = g_PathMng;
    HeadlessUIServer ui{19, 20, 70, 72};
    objtest::World world{16};
    HudBenchMng mng;
    HudBenchPlayer player;
    CCheckerEx checker;
    HudBenchItem items[16];
    HudBenchUnit monster;
    CGameEye eye;
    CNUIPlayerState state;
    CNUIPlayerAbnormityDlg abnormity;
    CNUIKeenMouse keen;
    CNUIPropPickUp pick;
};

void BM_HudFrameOverDirect(benchmark::State& st)
{
    HudBenchWorld w;
    for (int i = 0; i < 4; ++i) w.Frame();  // warmed up: labels, names and texts built once
    const uint64_t before = kvtest::AllocationCount();
    for (int i = 0; i < 16; ++i) w.Frame();
    const double allocsPerFrame = static_cast<double>(kvtest::AllocationCount() - before) / 16.0;
    // The frame's draws kept, and the frame's pixels on a cleared target.
    IDirect3DDevice8* device = Vantor_GetDevice();
    auto clear = [&] { device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0); };
    clear();
    D3D8Test_RecordDraws(device, TRUE);
    w.Frame();
    RecordedFrame direct(device);
    const UINT frameDraws = D3D8Test_RecordedDrawCount(device);
    const std::vector<uint32_t> framePixels = kvtest::ReadBackBuffer(device);
    D3D8Test_RecordDraws(device, FALSE);
    // The direct draws give the frame's pixels (the pixels that differ, 0).
    clear();
    direct.Prepare(device);
    direct.Draw(device);
    direct.Restore(device);
    const std::vector<uint32_t> directPixels = kvtest::ReadBackBuffer(device);
    size_t pixelsApart =
        std::max(framePixels.size(), directPixels.size()) - std::min(framePixels.size(), directPixels.size());
    for (size_t i = 0; i < std::min(framePixels.size(), directPixels.size()); ++i)
        pixelsApart += framePixels[i] != directPixels[i];
    const RecordedFrame::Pixels pixels = direct.Count(800, 600);
    double frame = 0.0, directTime = 0.0;
    for (auto _ : st)
    {
        glFinish();
        double t0 = BenchNowSeconds();
        w.Frame();
        frame += BenchNowSeconds() - t0;
        st.PauseTiming();
        direct.Prepare(device);
        glFinish();
        t0 = BenchNowSeconds();
        direct.Draw(device);
        glFinish();
        directTime += BenchNowSeconds() - t0;
        direct.Restore(device);
        st.ResumeTiming();
    }
    const double n = static_cast<double>(st.iterations());
    st.counters["frame/direct"] = directTime > 0.0 ? frame / directTime : 0.0;
    st.counters["frame_ns"] = frame / n * 1e9;
    st.counters["direct_ns"] = directTime / n * 1e9;
    st.counters["direct_draws"] = static_cast<double>(direct.Calls());
    st.counters["direct_px_apart"] = static_cast<double>(pixelsApart);
    st.counters["px_drawn"] = static_cast<double>(pixels.drawn);
    st.counters["px_clear"] = static_cast<double>(pixels.clear);
    st.counters["px_hidden"] = static_cast<double>(pixels.hidden);
    st.counters["allocs/frame"] = allocsPerFrame;
    st.counters["draws"] = frameDraws;
}
BENCHMARK(BM_HudFrameOverDirect);

void BM_HudFrameOverTargetOnly(benchmark::State& st)
{
    HudBenchWorld w;
    for (int i = 0; i < 4; ++i) w.Frame();  // warmed up: labels, names and texts built once
    // Draw calls of one frame of each kind, outside the timing.
    IDirect3DDevice8* device = Vantor_GetDevice();
    D3D8Test_RecordDraws(device, TRUE);
    w.ShowHud(0);
    w.Frame();
    const UINT baselineDraws = D3D8Test_RecordedDrawCount(device);
    w.ShowHud(1);
    D3D8Test_RecordDraws(device, TRUE);
    w.Frame();
    const UINT frameDraws = D3D8Test_RecordedDrawCount(device);
    D3D8Test_RecordDraws(device, FALSE);
    double frame = 0.0, baseline = 0.0;
    for (auto _ : st)
    {
        glFinish();
        double t0 = BenchNowSeconds();
        w.Frame();
        frame += BenchNowSeconds() - t0;
        st.PauseTiming();
        w.ShowHud(0);
        glFinish();
        t0 = BenchNowSeconds();
        w.Frame();
        baseline += BenchNowSeconds() - t0;
        w.ShowHud(1);
        st.ResumeTiming();
    }
    const double n = static_cast<double>(st.iterations());
    st.counters["frame/baseline"] = baseline > 0.0 ? frame / baseline : 0.0;
    st.counters["frame_ns"] = frame / n * 1e9;
    st.counters["baseline_ns"] = baseline / n * 1e9;
    st.counters["draws"] = frameDraws;
    st.counters["baseline_draws"] = baselineDraws;
    st.counters["labels"] = w.pick.GetLabelCount();
    st.counters["states"] = w.abnormity.GetPanel().count;
}
BENCHMARK(BM_HudFrameOverTargetOnly);
}  // namespace
