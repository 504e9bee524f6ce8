// The radar's mark collection over the same marks placed directly. One radar frame with 500
// point marks (stalls standing in for unit marks), 64 task marks and 30 VIP marks, and one
// large-map frame of the same section (its own view, origin and zoom). Each reports
// `frame/direct`: the view's frame (centring on the player for the radar, then
// `CollectMarks`) over a plain loop timed in the same run that does the same drawing work on
// the same view: the same centring, each mark's point by the view's transform, the same culling
// against the view, the same hover texts and the same list of placed marks, without the view's
// layers, per-mark lookups and checks. `marks_apart` counts the marks on which the two lists
// differ (0) and `marks` the marks of one frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/math/TruncToInt.h"
#include "bench_clock.h"
#include "client/hud/map/RadarMapView.h"
#include "quillet/TextRes.h"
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

std::u16string DirectText(uint32_t id)
{
    const char16_t* text = Quillet_GetStringW(id);
    return text ? text : u"";
}

// The marks of the bench's view placed directly: the player, the stalls, the VIP marks and the
// task marks (the bench has no units, teammates, scene links, territories, flash marks or
// pushpins, and no interface driver, so every icon is 16 pixels square).
void DirectMarks(const SRadarMapView& v, std::vector<SRadarDrawnMark>& out)
{
    const SConfigUI& ui = g_CfgMirvane.m_UI;
    constexpr int kIcon = 16;
    const int left = v.viewLeft, top = v.viewTop, right = left + v.viewWidth, bottom = top + v.viewHeight;
    const float ox = v.originX, oy = v.originY, zoom = v.zoom, height = v.worldHeight;
    auto place = [&](float x, float z, int& mx, int& my)
    {
        mx = TruncToInt32((x - ox) * zoom) + left;
        my = TruncToInt32(((height - z) - oy) * zoom) + top;
    };
    auto inView = [&](int x, int y) { return x + kIcon >= left && x <= right && y + kIcon >= top && y <= bottom; };
    int mx = 0, my = 0;
    place(v.sceneOffsetX + v.playerX, v.sceneOffsetZ + v.playerZ, mx, my);
    out.push_back(SRadarDrawnMark{31, mx, my, {}, 2});
    out.push_back(SRadarDrawnMark{30, mx, my, {}, 1});
    int index = 0;
    for (const SRadarStallMark& s : v.stalls)
    {
        ++index;
        place(s.x, s.y, mx, my);
        if (!inView(mx, my)) continue;
        const std::string number = std::to_string(index);
        out.push_back(SRadarDrawnMark{28, mx, my, DirectText(18491) + std::u16string(number.begin(), number.end()), 0});
    }
    for (const SRadarVipMark& m : v.vips)
    {
        if (m.slot <= 0 || m.slot >= SRadarMapView::kIcons) continue;
        if (m.slot != 18 ? ui.ui_HideNPCRadarMark : ui.ui_HideMonsterRadarMark) continue;
        place(m.x, m.y, mx, my);
        if (inView(mx, my)) out.push_back(SRadarDrawnMark{m.slot, mx, my, DirectText(m.textId), 0});
    }
    for (const SRadarTaskMark& t : v.taskMarks)
    {
        const SRadarSceneEntry* entry = v.FindSceneEntry(t.sceneId);
        if (!entry) continue;
        place(t.x + entry->offsetX, t.y + entry->offsetY, mx, my);
        std::u16string tip = t.textId >= 0 ? DirectText(static_cast<uint32_t>(t.textId)) : u"";
        if (mx >= left && mx <= right && my >= top && my <= bottom)
            out.push_back(SRadarDrawnMark{24, mx - kIcon / 2, my - kIcon / 2, std::move(tip), 0});
        else
            out.push_back(SRadarDrawnMark{25, std::clamp(mx, left, right) - kIcon / 2,
                                          std::clamp(my, top, bottom) - kIcon / 2, std::move(tip), 0});
    }
}

size_t MarksApart(const std::vector<SRadarDrawnMark>& a, const std::vector<SRadarDrawnMark>& b)
{
    size_t apart = std::max(a.size(), b.size()) - std::min(a.size(), b.size());
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        apart += a[i].slot != b[i].slot || a[i].x != b[i].x || a[i].y != b[i].y || a[i].tip != b[i].tip ||
                 a[i].rotate != b[i].rotate;
    return apart;
}

// The view's frame and the direct one on the same view; `centre` centres both on the player
// (the radar), else the origin stays where the large map put it.
void RunFrames(benchmark::State& state, SRadarMapView& v, bool centre)
{
    g_CfgMirvane.m_UI.ui_HideRadarMark = 0;
    std::vector<SRadarDrawnMark> marks, direct;
    DWORD now = 0;
    double frame = 0.0, directTime = 0.0;
    for (auto _ : state)
    {
        marks.clear();
        double t0 = BenchNowSeconds();
        if (centre) v.CenterOnPlayer();
        v.CollectMarks(marks, now += 16);
        benchmark::DoNotOptimize(marks.data());
        frame += BenchNowSeconds() - t0;
        state.PauseTiming();
        direct.clear();
        t0 = BenchNowSeconds();
        if (centre) v.CenterOnPlayer();
        DirectMarks(v, direct);
        benchmark::DoNotOptimize(direct.data());
        directTime += BenchNowSeconds() - t0;
        state.ResumeTiming();
    }
    state.counters["frame/direct"] = directTime > 0.0 ? frame / directTime : 0.0;
    state.counters["marks"] = static_cast<double>(marks.size());
    state.counters["marks_apart"] = static_cast<double>(MarksApart(marks, direct));
}

void BM_RadarFrameOverDirect(benchmark::State& state)
{
    SRadarMapView v = BenchRadarView();
    v.SetViewRect(800, 20, 200, 200);
    v.SetZoom(2.0f);
    RunFrames(state, v, true);
}
BENCHMARK(BM_RadarFrameOverDirect);

void BM_BigMapFrameOverDirect(benchmark::State& state)
{
    SRadarMapView v = BenchRadarView();
    v.SetViewRect(40, 60, 800, 500);
    v.SetZoom(1.0f);
    v.SetOrigin(100.0f, 200.0f);
    RunFrames(state, v, false);
}
BENCHMARK(BM_BigMapFrameOverDirect);
}  // namespace
