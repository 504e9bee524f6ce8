// The option window's ShowPanel, which reloads its three pages, and a loading screen's Begin
// to End around an empty load, each against its baseline timed in the same run: building
// the same layouts alone.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "client/hud/system/NUIOptionWnd.h"
#include "client/modules/NUILoadingDlg.h"
#include "system/core/PathMng.h"
#include "testing/temp_dir.h"
#include "testing/ui_layout_writer.h"
#include "ui/core/MouseInput.h"
#include "ui/core/UIResourceFile.h"
#include "win32/cfile.h"

namespace
{
constexpr const char* kOptionLayouts[] = {"NUI_HOTKEY", "NUI_VOICE", "NUI_INDIV"};
constexpr const char* kLoadingLayouts[] = {"LoadingDlg", "LoadingFrame"};

// The five layouts of label children in a temporary layout file.
struct OptionBenchLayouts
{
    OptionBenchLayouts()
    {
        g_PathMng.Init((dir.Path() + "/").c_str(), nullptr);
        kvtest::LayoutWriter writer;
        const uint32_t label = writer.AddClass(11);
        const std::pair<const char*, int> dialogs[] = {
            {"NUI_HOTKEY", 90}, {"NUI_VOICE", 100}, {"NUI_INDIV", 120}, {"LoadingDlg", 3}, {"LoadingFrame", 3}};
        for (const auto& [name, count] : dialogs)
        {
            kvtest::LayoutDialog d;
            d.name = name;
            for (int i = 0; i < count; ++i) d.ctrls.push_back({label, 20, 10, 0, 0, i, i, "c" + std::to_string(i)});
            writer.AddDialog(d);
        }
        CFile file;
        if (file.Open(writer.Write(dir.File("UIResource.dat")).c_str(), CFile::modeRead))
            layouts.ParseUIResourceFile(file);
    }
    kvtest::TempDir dir;
    CUIResourceFile layouts;
};

OptionBenchLayouts& BenchLayouts()
{
    static OptionBenchLayouts layouts;
    return layouts;
}

void BM_OptionLayoutsAlone(benchmark::State& state)
{
    BenchLayouts();
    for (auto _ : state)
        for (const char* name : kOptionLayouts)
        {
            CUIWndDialog page;
            benchmark::DoNotOptimize(page.InitUIWindow(name));
        }
}
BENCHMARK(BM_OptionLayoutsAlone);

void BM_OptionShowPanel(benchmark::State& state)
{
    BenchLayouts();
    CMouseInput mouse;
    for (auto _ : state)
    {
        CNUIOptionWnd wnd;
        CNUIControl::Init();
        CNUIControl::ShowPanel(1);
        benchmark::DoNotOptimize(CNUIControl::IsCurTabShown());
        CNUIControl::ShowPanel(0);
    }
}
BENCHMARK(BM_OptionShowPanel);

void BM_LoadingLayoutsAlone(benchmark::State& state)
{
    BenchLayouts();
    for (auto _ : state)
        for (const char* name : kLoadingLayouts)
        {
            CUIWndDialog dlg;
            benchmark::DoNotOptimize(dlg.InitUIWindow(name));
        }
}
BENCHMARK(BM_LoadingLayoutsAlone);

void BM_LoadingBeginEnd(benchmark::State& state)
{
    BenchLayouts();
    for (auto _ : state)
    {
        CNUILoadingDlg dlg;
        dlg.Begin();
        dlg.End();
        benchmark::DoNotOptimize(dlg.GetLoadCount());
    }
}
BENCHMARK(BM_LoadingBeginEnd);
}  // namespace
