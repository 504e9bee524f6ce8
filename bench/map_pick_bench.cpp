// Picking the ground under the cursor: GetPickedPoint of a 16 x 16-block map with hills, for
// rays from a camera sweeping across the map, beside a brute-force pick that tests the ray
// against every unit of the map and keeps the nearest hit, in the same run. Both find the same
// point (`mismatches`: the picks more than 0.01 away from the brute force's hit, or a hit on
// one side only, 0); `speedup` is the brute force's time over the pick's, what walking the
// units under the ray saves. Also the time per pick of each and how many rays hit.

#include <benchmark/benchmark.h>

#include <cfloat>
#include <cmath>
#include <vector>

#include "bench_clock.h"
#include "system/config/SystemConfig.h"
#include "system/scene/map/GameMap.h"

namespace
{
constexpr DWORD kPickSide = 16;
constexpr int kPickRays = 256;

struct SPickRay
{
    D3DXVECTOR3 origin, dir;
};

// Rays from above the map's south edge towards points spread over the map.
std::vector<SPickRay> PickRays(float size)
{
    std::vector<SPickRay> rays;
    for (int i = 0; i < kPickRays; ++i)
    {
        const float u = (static_cast<float>(i % 16) + 0.5f) / 16.0f, v = (static_cast<float>(i / 16) + 0.5f) / 16.0f;
        SPickRay ray;
        ray.origin = D3DXVECTOR3(size * u, 45.0f, size * v - 30.0f);
        D3DXVECTOR3 target(size * (1.0f - u) * 0.5f + size * 0.25f, 0.0f, size * v);
        D3DXVECTOR3 dir = target - ray.origin;
        D3DXVec3Normalize(&ray.dir, &dir);
        rays.push_back(ray);
    }
    return rays;
}

// The nearest hit of the segment over every unit of the map.
bool BruteForcePick(const CGameMap& map, const D3DXVECTOR3& start, const D3DXVECTOR3& end, D3DXVECTOR3* out)
{
    const int side = static_cast<int>(4 * kPickSide);
    float best = FLT_MAX;
    for (int z = 0; z < side; ++z)
        for (int x = 0; x < side; ++x)
        {
            D3DXVECTOR3 hit;
            if (!map.GetPointOfIntersection(&hit, x, z, &start, &end)) continue;
            const D3DXVECTOR3 d = hit - start;
            const float dist = D3DXVec3LengthSq(&d);
            if (dist < best)
            {
                best = dist;
                *out = hit;
            }
        }
    return best < FLT_MAX;
}

void BM_MapPick(benchmark::State& state)
{
    CGameMap map;
    if (FAILED(map.BuildBlank(kPickSide, nullptr)))
    {
        state.SkipWithError("map build");
        return;
    }
    const int vertices = static_cast<int>(4 * kPickSide + 1);
    for (int z = 0; z < vertices; ++z)
        for (int x = 0; x < vertices; ++x)
            map.SetVertexAltitude(
                x, z, 6.0f + 5.0f * std::sin(static_cast<float>(x) * 0.3f) * std::cos(static_cast<float>(z) * 0.23f));
    const float size = static_cast<float>(4 * kPickSide);
    const std::vector<SPickRay> rays = PickRays(size);
    const float length = g_CfgMirvane.m_UI.ui_VisibleRange;
    double picked = 0.0, brute = 0.0;
    uint64_t rounds = 0;
    int hits = 0, mismatches = 0;
    for (auto _ : state)
    {
        hits = mismatches = 0;
        std::vector<D3DXVECTOR3> points(rays.size());
        std::vector<int> found(rays.size());
        const double t0 = BenchNowSeconds();
        for (size_t i = 0; i < rays.size(); ++i)
            found[i] = map.GetPickedPoint(&rays[i].origin, &rays[i].dir, &points[i], 0);
        const double t1 = BenchNowSeconds();
        for (size_t i = 0; i < rays.size(); ++i)
        {
            D3DXVECTOR3 nearest;
            const D3DXVECTOR3 end = rays[i].origin + rays[i].dir * length;
            const bool hit = BruteForcePick(map, rays[i].origin, end, &nearest);
            hits += hit ? 1 : 0;
            const D3DXVECTOR3 d = nearest - points[i];
            if (hit != (found[i] != 0) || (hit && D3DXVec3Length(&d) > 0.01f)) ++mismatches;
        }
        const double t2 = BenchNowSeconds();
        picked += t1 - t0;
        brute += t2 - t1;
        ++rounds;
    }
    const double n = rounds ? static_cast<double>(rounds) * kPickRays : 1.0;
    state.counters["rays"] = kPickRays;
    state.counters["hits"] = hits;
    state.counters["mismatches"] = mismatches;
    state.counters["us_per_pick"] = picked / n * 1e6;
    state.counters["brute_us_per_pick"] = brute / n * 1e6;
    state.counters["speedup"] = picked > 0.0 ? brute / picked : 0.0;
}
BENCHMARK(BM_MapPick)->Unit(benchmark::kMillisecond)->Iterations(20);
}  // namespace
