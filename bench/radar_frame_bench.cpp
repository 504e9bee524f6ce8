// One radar frame with 500 point marks (stalls standing in for unit marks), 64 task marks and
// 30 VIP marks, and one large-map frame of the same section (its own view, origin and zoom),
// each reported as its ratio to the baseline timed in the same run: the map view's frame with
// every mark layer hidden.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench_clock.h"
#include "client/hud/map/RadarMapView.h"
#include "system/config/SystemConfig.h"

namespace
{
// A 1024 x 1024 section of 16 x 16 tiles with every mark list filled.
SRadarMapView BenchRadarView()
{
    SRadarMapView v;
    v.worldWidth = v.worldHeight = 1024.0f;
    std::vector<uint32_t> ids(256);
    for (uint32_t i = 0; i < ids.size(); ++i) ids[i] = i;
    v.AddSceneTiles(1, 16, ids.data(), 256, 255, 0.0f, 0.0f, 1024.0f, 1024.0f);
    v.BuildCoverage();
    v.AddSceneEntry(1, 0.0f, 0.0f);
    v.SetPlayer(512.0f, 512.0f);
    for (uint32_t i = 0; i < 500; ++i)
        v.AddStallMark(i, static_cast<float>((i * 37) % 1024), static_cast<float>((i * 91) % 1024));
    STaskMarkPositions pos;
    for (int i = 0; i < STaskMarkPositions::kMax; ++i)
    {
        pos.x[i] = static_cast<float>(i * 16);
        pos.y[i] = static_cast<float>(1024 - i * 16);
        pos.sceneId[i] = 1;
    }
    v.SetTaskMarks(1, STaskMarkPositions::kMax, pos);
    for (int i = 0; i < 30; ++i)
        v.vips.push_back(SRadarVipMark{1, static_cast<float>(i * 30), static_cast<float>(i * 20), 0, 0, 1 + i % 12, 0});
    return v;
}

double BenchFrameSeconds(SRadarMapView& v, std::vector<SRadarDrawnMark>& marks, int hideAll, DWORD now)
{
    g_CfgMirvane.m_UI.ui_HideRadarMark = hideAll;
    const double t0 = BenchNowSeconds();
    marks.clear();
    v.CenterOnPlayer();
    v.CollectMarks(marks, now);
    benchmark::DoNotOptimize(marks.data());
    return BenchNowSeconds() - t0;
}

void BM_RadarFrameOverHiddenMarks(benchmark::State& state)
{
    SRadarMapView v = BenchRadarView();
    v.SetViewRect(800, 20, 200, 200);
    v.SetZoom(2.0f);
    std::vector<SRadarDrawnMark> marks;
    double frame = 0.0, baseline = 0.0;
    DWORD now = 0;
    for (auto _ : state)
    {
        frame += BenchFrameSeconds(v, marks, 0, now += 16);
        state.PauseTiming();
        baseline += BenchFrameSeconds(v, marks, 1, now += 16);
        state.ResumeTiming();
    }
    state.counters["frame/baseline"] = baseline > 0.0 ? frame / baseline : 0.0;
}
BENCHMARK(BM_RadarFrameOverHiddenMarks);

void BM_BigMapFrameOverHiddenMarks(benchmark::State& state)
{
    SRadarMapView v = BenchRadarView();
    v.SetViewRect(40, 60, 800, 500);
    v.SetZoom(1.0f);
    std::vector<SRadarDrawnMark> marks;
    double frame = 0.0, baseline = 0.0;
    DWORD now = 0;
    for (auto _ : state)
    {
        v.SetOrigin(100.0f, 200.0f);
        double t0 = BenchNowSeconds();
        g_CfgMirvane.m_UI.ui_HideRadarMark = 0;
        marks.clear();
        v.CollectMarks(marks, now += 16);
        benchmark::DoNotOptimize(marks.data());
        frame += BenchNowSeconds() - t0;
        state.PauseTiming();
        baseline += BenchFrameSeconds(v, marks, 1, now += 16);
        state.ResumeTiming();
    }
    state.counters["frame/baseline"] = baseline > 0.0 ? frame / baseline : 0.0;
}
BENCHMARK(BM_BigMapFrameOverHiddenMarks);
}  // namespace
