// A list box of 2,000 rich rows (colour codes, links, pictures) scrolled one row per frame and drawn, against drawing
// the texts of the same visible rows straight through the driver's text entry with the same settings in the same
// run. Run headless:
//   SDL_VIDEODRIVER=offscreen LIBGL_ALWAYS_SOFTWARE=1 build/release/bin/kv_bench_ui_list_box
// BM_ListScrollOverDirect reports the ratio.

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "bench_clock.h"
#include "system/core/SysGlobals.h"
#include "ui/controls/UICtrlListBox.h"
#include "ui/core/UIServer.h"
#include "ui/render/UIDriver_DX8.h"
#include "vantor/GfxFont.h"
#include "vantor/GfxTextDevice3D.h"
#include "vantor/Vantor.h"

namespace
{
constexpr int kListRows = 2000;

struct UIListScene
{
    CGfxFont font;
    CGfxTextDevice3D text;
    std::unique_ptr<CUIServer> server;
    std::unique_ptr<CUICtrlListBox> list;
    int frame = 0;

    UIListScene()
    {
        VANTOR_CONFIG cfg;
        cfg.eResolution = VANTOR_RES_800X600X32;
        if (FAILED(Vantor_Build(&cfg, nullptr)))
        {
            std::fprintf(stderr, "no headless device\n");
            std::exit(1);
        }
        font.CreateFromFile(nullptr, 16);
        text.Create(Vantor_GetDevice(), &font, 64, 0, 64, 4096);
        g_SysGobals.pTextDevice = &text;
        server = std::make_unique<CUIServer>();
        SBUILDUIDRIVER build{Vantor_GetDevice(), &text, &font};
        server->svrInitializeServer(&build);
        list = std::make_unique<CUICtrlListBox>();
        list->InitCtrl(nullptr, 360, 400);
        list->SetWindowPosition(20, 20);
        list->SetLineGap(2);
        for (int i = 0; i < kListRows; ++i)
        {
            const std::string n = std::to_string(i);
            const std::u16string row = u"&102[" + std::u16string(n.begin(), n.end()) +
                                       u"]&199 Kael: &<0001Sword of Dawn&> for &30160160001 trade, &2255128000gold&199 "
                                       u"and more words to wrap the row";
            list->AddString(row.c_str());
        }
    }

    void Scroll() { list->SetFirstShowLine(++frame % kListRows); }
    void DrawList() { list->Render(0, 0); }
    // The texts of the rows the list shows, drawn one by one through the driver with the list's settings.
    void DrawDirect()
    {
        CUIDriver& drv = server->svrGetUIDriver();
        SGfxTextAttri3D* a = drv.GetFontInfo();
        const SGfxTextAttri3D saved = *a;
        const int X = 20 + list->GetTxtOffsetX(), Y = 20 + list->GetTxtOffsetY();
        a->dwFormat = 0x388;
        a->nCharGap = list->GetCharGap();
        a->nLineGap = list->GetLineGap();
        a->rcClip = RECT{X, Y, X + list->GetTextWidth(), Y + list->GetTextHeight() + 2};
        for (int i = list->GetFirstShowLine(); i < list->GetCount(); ++i)
        {
            const SUIListNode& r = *list->GetRow(i);
            const int top = Y + r.top - list->GetHideHeight();
            a->dwColor = r.dwTxtColor;
            drv.FastShowString(r.strText.GetString(), r.strText.GetLength(), X, top);
            if (top > Y + list->GetTextHeight()) break;
        }
        drv.EndBatch();
        *a = saved;
    }
};

UIListScene& TheListScene()
{
    static UIListScene scene;
    return scene;
}

void BM_ListScroll(benchmark::State& state)
{
    UIListScene& s = TheListScene();
    for (auto _ : state)
    {
        s.Scroll();
        s.DrawList();
        glFinish();
    }
}
BENCHMARK(BM_ListScroll)->Unit(benchmark::kMicrosecond);

void BM_DirectRowTexts(benchmark::State& state)
{
    UIListScene& s = TheListScene();
    for (auto _ : state)
    {
        s.Scroll();
        s.DrawDirect();
        glFinish();
    }
}
BENCHMARK(BM_DirectRowTexts)->Unit(benchmark::kMicrosecond);

void BM_ListScrollOverDirect(benchmark::State& state)
{
    UIListScene& s = TheListScene();
    double mine = 0, direct = 0;
    for (auto _ : state)
    {
        s.Scroll();
        glFinish();
        const double t0 = BenchNowSeconds();
        s.DrawList();
        glFinish();
        const double t1 = BenchNowSeconds();
        s.DrawDirect();
        glFinish();
        const double t2 = BenchNowSeconds();
        mine += t1 - t0;
        direct += t2 - t1;
    }
    state.counters["ratio"] = direct > 0 ? mine / direct : 0;
}
BENCHMARK(BM_ListScrollOverDirect)->Unit(benchmark::kMicrosecond)->Iterations(200);
}  // namespace
