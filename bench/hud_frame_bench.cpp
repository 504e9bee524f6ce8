// One HUD frame of the in-game screen: the player state panel, the abnormal-state panel with 16
// kinds, the ground-item layer with Alt held over 16 items and the target display of a selected
// monster, against its baseline timed in the same run: the UI core's frame (its tasks and its
// render pass) with the same dialogs hidden but the target display, whose task would show it
// again at once while the monster is selected (its render pass draws it instead). Also reports
// the operator new calls per frame once the frames are warmed up (0 expected), and both times.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_clock.h"
#include "client/hud/player/NUIKeenMouse.h"
#include "client/hud/player/NUIPlayerAbnormityDlg.h"
#include "client/hud/player/NUIPlayerState.h"
#include "client/hud/player/NUIPropPickUp.h"
#include "client/player/CheckerEx.h"
#include "objects/battle/ItemObj.h"
#include "objects/battle/Soldier.h"
#include "objects/tests/core/game_obj_test_env.h"
#include "system/camera/GameEye.h"
#include "system/config/SystemConfig.h"
#include "system/core/ModuleMng.h"
#include "testing/allocation_counter.h"
#include "testing/temp_dir.h"
#include "testing/ui_layout_writer.h"
#include "ui/core/UICore.h"
#include "ui/core/UIResourceFile.h"
#include "win32/cfile.h"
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

// Layouts of the four windows, label children except where the windows need another kind.
std::unique_ptr<CUIResourceFile> HudBenchLayouts(const std::string& path)
{
    kvtest::LayoutWriter w;
    const uint32_t label = w.AddClass(11);
    const uint32_t button = w.AddClass(1, {0, 0, 0, 0});
    const uint32_t bar = w.AddClass(8, {0, 0, 0});
    const uint32_t pic = w.AddClass(12, {0});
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
    auto layouts = std::make_unique<CUIResourceFile>();
    CFile file;
    if (file.Open(w.Write(path).c_str(), CFile::modeRead)) layouts->ParseUIResourceFile(file);
    return layouts;
}

struct HudBenchWorld
{
    HudBenchWorld()
    {
        layouts = HudBenchLayouts(dir.File("UIResource.dat"));
        g_CfgMirvane.m_UI.ui_LimitView = 0;
        mng.Build();
        mng.SetModuleState(MODULE_GAME);
        mng.Run();
        core.Build(nullptr);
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
    ~HudBenchWorld() { plat::SetKeyDown(18, false); }

    // The HUD's frame: the UI core's tasks, then the windows' drawing and the item layer.
    void Frame()
    {
        core.RenderTask();
        state.Render(0, 0);
        abnormity.Render(0, 0);
        keen.Render(0, 0);
        pick.Render(0, 0);
    }
    // The UI core's frame with the HUD windows hidden but the target display: its tasks and
    // render pass only.
    void Baseline()
    {
        core.RenderTask();
        core.Render();
    }

    kvtest::TempDir dir;
    std::unique_ptr<CUIResourceFile> layouts;
    objtest::World world{16};
    HudBenchMng mng;
    CUICore core;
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

void BM_HudFrameOverHiddenCore(benchmark::State& st)
{
    HudBenchWorld w;
    for (int i = 0; i < 4; ++i) w.Frame();  // warmed up: labels, names and texts built once
    const uint64_t before = kvtest::AllocationCount();
    for (int i = 0; i < 16; ++i) w.Frame();
    const double allocsPerFrame = static_cast<double>(kvtest::AllocationCount() - before) / 16.0;
    double frame = 0.0, baseline = 0.0;
    for (auto _ : st)
    {
        double t0 = BenchNowSeconds();
        w.Frame();
        frame += BenchNowSeconds() - t0;
        st.PauseTiming();
        w.state.ShowWindow(0);
        w.abnormity.ShowWindow(0);
        w.pick.Close();
        t0 = BenchNowSeconds();
        w.Baseline();
        baseline += BenchNowSeconds() - t0;
        w.state.ShowWindow(1);
        w.abnormity.ShowWindow(1);
        w.pick.Open();
        st.ResumeTiming();
    }
    st.counters["frame/baseline"] = baseline > 0.0 ? frame / baseline : 0.0;
    st.counters["frame_ns"] = frame / static_cast<double>(st.iterations()) * 1e9;
    st.counters["baseline_ns"] = baseline / static_cast<double>(st.iterations()) * 1e9;
    st.counters["allocs/frame"] = allocsPerFrame;
    st.counters["labels"] = w.pick.GetLabelCount();
    st.counters["states"] = w.abnormity.GetPanel().count;
}
BENCHMARK(BM_HudFrameOverHiddenCore);
}  // namespace
