// A full interface frame of twenty open windows of buttons, labels, frames and pictures drawn through the UI core
// (the server's render step), against the same picture tiles drawn as one batch straight through the driver,
// without the window tree. Run headless:
//   SDL_VIDEODRIVER=offscreen LIBGL_ALWAYS_SOFTWARE=1 build/release/bin/kv_bench_ui_controls
// BM_CoreOverBatch reports the ratio of the two in one run.

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench_clock.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlFrame.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlPic.h"
#include "ui_bench_server.h"

namespace
{
constexpr int kWindows = 20;
constexpr int kButtons = 6;
constexpr int kLabels = 4;
constexpr int kPics = 6;

// One picture-tile draw of the frame, for the batch without the window tree.
struct TileDraw
{
    DWORD pic;
    int x, y, w, h;  // w = 0: at the picture's own size
};

// An open window holding its controls; it draws them and the frame around them.
class CBenchPanel : public CUIWndBase
{
public:
    int InitCtrl(void*, DWORD w, DWORD h) override
    {
        RegistryWindow();
        SetWindowSize(w, h);
        return 1;
    }
    void Render(LONG x, LONG y) override
    {
        for (auto& c : controls) c->Render(x + m_nX, y + m_nY);
    }
    void DestroyWindow() override {}
    void ShowWindow(int show) override
    {
        CUIWndBase::ShowWindow(show);
        if (show)
            AddToLayer();
        else
            DelFromLayer();
    }
    std::vector<std::unique_ptr<CUIWndBase>> controls;
};

struct UIControlsScene
{
    HeadlessUIServer ui{19, 70, 72};
    CUIServer* server = &ui.Start();
    std::vector<std::unique_ptr<CBenchPanel>> panels;
    std::vector<TileDraw> tiles;

    UIControlsScene()
    {
        CUIDriver& drv = server->svrGetUIDriver();
        const DWORD button = drv.BuildPic(19, &ui.mng, 0, 0, 60, 24, 256, 256);
        const DWORD icon = drv.BuildPic(72, &ui.mng, 0, 0, 32, 32, 256, 256);
        const SCTRLCLASS_INITFRAME& frame = server->GetInitFrame();
        const int edge = static_cast<int>(drv.GetPicWidth(frame.dwPic[3]));
        const int corner = static_cast<int>(drv.GetPicWidth(frame.dwPic[5]));
        for (int w = 0; w < kWindows; ++w)
        {
            auto panel = std::make_unique<CBenchPanel>();
            panel->InitCtrl(nullptr, 300, 200);
            const int px = (w % 5) * 150, py = (w / 5) * 140;
            panel->SetWindowPosition(px, py);
            auto f = std::make_unique<CUICtrlFrame>();
            f->InitCtrl(const_cast<SCTRLCLASS_INITFRAME*>(&frame), 300, 200);
            for (int e = 0; e < 2; ++e)
                tiles.push_back({frame.dwPic[e], px + edge, py + e * (200 - edge), 300 - 2 * edge + 1, edge});
            for (int e = 2; e < 4; ++e)
                tiles.push_back({frame.dwPic[e], px + (e - 2) * (300 - edge), py + edge, edge, 200 - 2 * edge + 1});
            for (int c = 4; c < 8; ++c)
                tiles.push_back(
                    {frame.dwPic[c], px + (c >= 6 ? 300 - corner : 0), py + (c % 2 ? 200 - corner : 0), 0, 0});
            panel->controls.push_back(std::move(f));
            for (int b = 0; b < kButtons; ++b)
            {
                auto btn = std::make_unique<CUICtrlButton>();
                SCTRLCLASS_INITBUTTON rec{{button, button, button, button}};
                btn->InitCtrl(&rec, 60, 24);
                btn->SetWndStyle(1);
                btn->SetWindowPosition(10 + (b % 3) * 70, 150 + (b / 3) * 26);
                btn->SetCaption(u"OK");
                tiles.push_back({button, px + 10 + (b % 3) * 70, py + 150 + (b / 3) * 26, 0, 0});
                panel->controls.push_back(std::move(btn));
            }
            for (int l = 0; l < kLabels; ++l)
            {
                auto label = std::make_unique<CUICtrlLabel>();
                label->InitCtrl(nullptr, 120, 18);
                label->SetWindowPosition(10, 10 + l * 20);
                label->SetLabelString(u"Label text");
                panel->controls.push_back(std::move(label));
            }
            for (int p = 0; p < kPics; ++p)
            {
                auto pic = std::make_unique<CUICtrlPic>();
                SCTRLCLASS_INITPIC rec{icon};
                pic->InitCtrl(&rec, 32, 32);
                pic->SetWindowPosition(140 + (p % 3) * 36, 10 + (p / 3) * 36);
                tiles.push_back({icon, px + 140 + (p % 3) * 36, py + 10 + (p / 3) * 36, 0, 0});
                panel->controls.push_back(std::move(pic));
            }
            panel->ShowWindow(1);
            panels.push_back(std::move(panel));
        }
    }
};

UIControlsScene& TheControlsScene()
{
    static UIControlsScene scene;
    return scene;
}

void CoreFrame(UIControlsScene& s)
{
    s.server->svrLogicUI();
    s.server->svrRenderUI();
}

void BatchFrame(UIControlsScene& s)
{
    CUIDriver& drv = s.server->svrGetUIDriver();
    for (const TileDraw& t : s.tiles)
    {
        if (t.w)
            drv.ExtendPic(t.pic, t.x, t.y, DWORD(t.w), DWORD(t.h), 0);
        else
            drv.DrawPic(t.pic, t.x, t.y);
    }
    drv.EndBatch();
}

void BM_CoreFrame(benchmark::State& state)
{
    UIControlsScene& s = TheControlsScene();
    for (auto _ : state)
    {
        CoreFrame(s);
        glFinish();
    }
}
BENCHMARK(BM_CoreFrame)->Unit(benchmark::kMillisecond);

void BM_BatchFrame(benchmark::State& state)
{
    UIControlsScene& s = TheControlsScene();
    for (auto _ : state)
    {
        BatchFrame(s);
        glFinish();
    }
}
BENCHMARK(BM_BatchFrame)->Unit(benchmark::kMillisecond);

void BM_CoreOverBatch(benchmark::State& state)
{
    UIControlsScene& s = TheControlsScene();
    double core = 0, batch = 0;
    for (auto _ : state)
    {
        glFinish();
        const double t0 = BenchNowSeconds();
        CoreFrame(s);
        glFinish();
        const double t1 = BenchNowSeconds();
        BatchFrame(s);
        glFinish();
        const double t2 = BenchNowSeconds();
        core += t1 - t0;
        batch += t2 - t1;
    }
    state.counters["ratio"] = batch > 0 ? core / batch : 0;
}
BENCHMARK(BM_CoreOverBatch)->Unit(benchmark::kMillisecond)->Iterations(20);
}  // namespace
