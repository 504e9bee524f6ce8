// BM_CoreOverBatch's ratio: a full interface frame of twenty open windows of buttons, labels, frames and pictures
// drawn through the UI core (the server's logic and render steps), over the same drawing issued straight through the
// driver without the window tree: the same picture tiles, button captions and label texts, at the same places and in
// the same order, with the labels' text attributes. What the ratio adds above 1 is the window tree's own work.
// `px_apart` counts the pixels that differ between the two frames on a cleared target (0), `px_drawn` those the
// frame draws on it. Run headless:
//   SDL_VIDEODRIVER=offscreen LIBGL_ALWAYS_SOFTWARE=1 build/release/bin/kv_bench_ui_controls

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bench_clock.h"
#include "testing/d3d8/pixel_device.h"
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

// One draw of the frame, for the batch without the window tree: a picture tile, a button's
// caption or a label's text.
struct BatchDraw
{
    enum Kind
    {
        kTile,
        kCaption,
        kLabel
    } kind;
    DWORD pic;
    int x, y, w, h;  // a tile's w = 0: at the picture's own size
    const char16_t* text = nullptr;
    int length = 0;
    DWORD color = 0, backColor = 0;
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
    std::vector<BatchDraw> draws;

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
                draws.push_back(
                    {BatchDraw::kTile, frame.dwPic[e], px + edge, py + e * (200 - edge), 300 - 2 * edge + 1, edge});
            for (int e = 2; e < 4; ++e)
                draws.push_back({BatchDraw::kTile, frame.dwPic[e], px + (e - 2) * (300 - edge), py + edge, edge,
                                 200 - 2 * edge + 1});
            for (int c = 4; c < 8; ++c)
                draws.push_back({BatchDraw::kTile, frame.dwPic[c], px + (c >= 6 ? 300 - corner : 0),
                                 py + (c % 2 ? 200 - corner : 0), 0, 0});
            panel->controls.push_back(std::move(f));
            for (int b = 0; b < kButtons; ++b)
            {
                auto btn = std::make_unique<CUICtrlButton>();
                SCTRLCLASS_INITBUTTON rec{{button, button, button, button}};
                btn->InitCtrl(&rec, 60, 24);
                btn->SetWndStyle(1);
                btn->SetWindowPosition(10 + (b % 3) * 70, 150 + (b / 3) * 26);
                btn->SetCaption(u"OK");
                const int bx = px + 10 + (b % 3) * 70, by = py + 150 + (b / 3) * 26;
                draws.push_back({BatchDraw::kTile, button, bx, by, 0, 0});
                draws.push_back({BatchDraw::kCaption, 0, bx + btn->GetCaptionX(), by + btn->GetCaptionY(), 0, 0,
                                 btn->GetCaption(),
                                 static_cast<int>(std::char_traits<char16_t>::length(btn->GetCaption())),
                                 btn->GetCaptionColor(), 0});
                panel->controls.push_back(std::move(btn));
            }
            for (int l = 0; l < kLabels; ++l)
            {
                auto label = std::make_unique<CUICtrlLabel>();
                label->InitCtrl(nullptr, 120, 18);
                label->SetWindowPosition(10, 10 + l * 20);
                label->SetLabelString(u"Label text");
                draws.push_back({BatchDraw::kLabel, 0, px + 10 + label->GetTextX(),
                                 py + 10 + l * 20 + label->GetTextY(), 0, 0, label->GetCaption(),
                                 label->GetLabelString().GetLength(), label->GetTextColor(), label->GetTextBkColor()});
                panel->controls.push_back(std::move(label));
            }
            for (int p = 0; p < kPics; ++p)
            {
                auto pic = std::make_unique<CUICtrlPic>();
                SCTRLCLASS_INITPIC rec{icon};
                pic->InitCtrl(&rec, 32, 32);
                pic->SetWindowPosition(140 + (p % 3) * 36, 10 + (p / 3) * 36);
                draws.push_back({BatchDraw::kTile, icon, px + 140 + (p % 3) * 36, py + 10 + (p / 3) * 36, 0, 0});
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
    SGfxTextAttri3D* attr = drv.GetFontInfo();
    for (const BatchDraw& d : s.draws)
    {
        switch (d.kind)
        {
            case BatchDraw::kTile:
                if (d.w)
                    drv.ExtendPic(d.pic, d.x, d.y, DWORD(d.w), DWORD(d.h), 0);
                else
                    drv.DrawPic(d.pic, d.x, d.y);
                break;
            case BatchDraw::kCaption:
                drv.ShowString(d.text, d.length, d.x, d.y, d.color, d.backColor, 2, 0);
                break;
            case BatchDraw::kLabel:
            {
                // The one-line label's text attributes, as the label sets them.
                const SGfxTextAttri3D saved = *attr;
                attr->dwColor = d.color;
                attr->dwBkColor = d.backColor;
                attr->nCharGap = drv.IsTrueTypeFontEnable() ? 0 : 2;
                attr->nLineGap = CUIDriver::s_nDefLineGap;
                attr->fScaleX = attr->fScaleY = 1.0f;
                attr->dwFontIndex = 0;
                attr->bShadow = 0;
                attr->bColorCtrl = 1;
                attr->dwFormat = 6;
                attr->rcClip = RECT{0, 0, 0, 0};
                drv.FastShowString(d.text, d.length, d.x, d.y);
                *attr = saved;
                break;
            }
        }
    }
    drv.EndBatch();
}

// The target's pixels after one frame of either kind on a cleared target.
std::vector<uint32_t> FramePixels(UIControlsScene& s, void (*frame)(UIControlsScene&))
{
    IDirect3DDevice8* device = Vantor_GetDevice();
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    frame(s);
    return kvtest::ReadBackBuffer(device);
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
    const std::vector<uint32_t> corePixels = FramePixels(s, CoreFrame), batchPixels = FramePixels(s, BatchFrame);
    size_t apart = std::max(corePixels.size(), batchPixels.size()) - std::min(corePixels.size(), batchPixels.size());
    for (size_t i = 0; i < std::min(corePixels.size(), batchPixels.size()); ++i)
        apart += corePixels[i] != batchPixels[i];
    const size_t drawn = static_cast<size_t>(
        std::count_if(corePixels.begin(), corePixels.end(), [](uint32_t px) { return px != 0xFF000000u; }));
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
    state.counters["px_apart"] = static_cast<double>(apart);
    state.counters["px_drawn"] = static_cast<double>(drawn);
    state.counters["batch_draws"] = static_cast<double>(s.draws.size());
}
BENCHMARK(BM_CoreOverBatch)->Unit(benchmark::kMillisecond)->Iterations(20);
}  // namespace
