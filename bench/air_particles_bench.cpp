// One display frame of 5000 air particles (CAirObj::FrameMove: movement by speed, growth, the
// root matrix and bound sphere) against a baseline timed in the same run that advances the same
// number of positions by their speeds in a plain array. BM_AirParticlesOverBaseline reports both
// times per frame, their ratio ("ratio": FrameMove / baseline) and the allocations of a
// warmed-up frame ("allocs_per_frame", expected 0).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <vector>

#include "base/time/GameClock.h"
#include "bench_clock.h"
#include "objects/world/AirObj.h"
#include "system/command/CRIDTable.h"
#include "system/core/SysGlobals.h"
#include "win32/clock.h"

namespace
{
std::atomic<long> g_AirBenchAllocs{0};
}  // namespace

// The counting allocator pairs malloc with free; the compiler cannot see that pairing once
// the replaced operators are inlined.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size)
{
    g_AirBenchAllocs.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
#pragma GCC diagnostic pop

namespace
{
constexpr int kParticles = 5000;

struct ParticleWorld
{
    ParticleWorld()
    {
        g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
        g_CRTable.BuildInClient(4);
        plat::FreezeClock();
        clock.StartAppClock(1);
        clock.PassDisplay();
        std::uniform_real_distribution<float> coord(0.0f, 200.0f), speed(-1.0f, 1.0f);
        for (int i = 0; i < kParticles; ++i)
        {
            SAirObjInit init;
            init.m_vPos = D3DXVECTOR3(coord(rng), coord(rng), coord(rng));
            init.m_vSpeed = D3DXVECTOR3(speed(rng), speed(rng), speed(rng));
            init.m_fAirScalingRate = 1.05f;
            particles.push_back(std::make_unique<CAirObj>());
            particles.back()->Init(&init);
            positions.push_back(init.m_vPos);
            speeds.push_back(init.m_vSpeed);
        }
    }
    ~ParticleWorld()
    {
        particles.clear();
        g_CRTable.Release();
        plat::ResetClock();
    }
    void Tick()
    {
        plat::AdvanceClock(16);
        clock.PassDisplay();
    }

    CGameClock clock;
    std::mt19937 rng{11};
    std::vector<std::unique_ptr<CAirObj>> particles;
    std::vector<D3DXVECTOR3> positions, speeds;
};

void BM_AirParticlesOverBaseline(benchmark::State& state)
{
    ParticleWorld world;
    for (int warm = 0; warm < 3; ++warm)
    {
        world.Tick();
        for (auto& p : world.particles)
        {
            p->BeforeDisplayFrame();
            p->FrameMove();
        }
    }
    double moveSeconds = 0.0, baseSeconds = 0.0;
    long allocs = 0;
    int64_t frames = 0;
    for (auto _ : state)
    {
        world.Tick();
        const long before = g_AirBenchAllocs.load(std::memory_order_relaxed);
        const double t0 = BenchNowSeconds();
        for (auto& p : world.particles)
        {
            p->BeforeDisplayFrame();
            p->FrameMove();
        }
        const double t1 = BenchNowSeconds();
        allocs += g_AirBenchAllocs.load(std::memory_order_relaxed) - before;
        const float dt = 0.016f;
        for (size_t i = 0; i < world.positions.size(); ++i) world.positions[i] += world.speeds[i] * dt;
        benchmark::DoNotOptimize(world.positions.data());
        const double t2 = BenchNowSeconds();
        moveSeconds += t1 - t0;
        baseSeconds += t2 - t1;
        ++frames;
    }
    if (frames > 0 && baseSeconds > 0.0)
    {
        state.counters["move_us"] = moveSeconds / frames * 1e6;
        state.counters["base_us"] = baseSeconds / frames * 1e6;
        state.counters["ratio"] = moveSeconds / baseSeconds;
        state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
    }
}
BENCHMARK(BM_AirParticlesOverBaseline)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
