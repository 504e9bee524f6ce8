// Block streaming of a client scene: the player walks block by block across a 64 x 64-block map
// (east along its middle row, then back) and every step runs a clip pass of radius 24 around
// him, which hands the blocks that come into range to the terrain (ClipScene, AttachBlock,
// FillTBInit and the terrain's attach). BM_ClipWalk reports the time per attached block and,
// as the baseline of the same run, the time of a memcpy of that block's records (its 46-byte
// map record and 308-byte terrain record), with their ratio.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/scene/SceneLib.h"
#include "bench_clock.h"
#include "bench_scene_files.h"
#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "system/core/PathMng.h"
#include "system/core/SysGlobals.h"
#include "system/scene/ClientScene.h"
#include "system/scene/ClientSceneMng.h"
#include "system/scene/map/MapFile.h"
#include "testing/bytes.h"
#include "testing/temp_dir.h"

namespace
{
constexpr uint32_t kWalkSide = 64;
constexpr float kWalkRadius = 24.0f;

void BM_ClipWalk(benchmark::State& state)
{
    kvtest::TempDir root;
    const CPathMng savedPaths = g_PathMng;
    const SMirvaneSysGobals savedGlobals = g_SysGobals;
    g_PathMng.Init(root.Path().c_str(), "System");
    g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
    root.WriteFile("Map/walk.map", benchscene::BenchMapBytes(kWalkSide));
    CSceneLib lib;
    if (FAILED(lib.Load(root.WriteFile("Scene.idx", benchscene::BenchSceneIndex("walk")).c_str(), 1, 0, 1, 1)))
    {
        state.SkipWithError("scene library");
        return;
    }
    g_SysGobals.pSceneLib = &lib;
    CClientSceneMng::SetSettlePause(0);
    {
        CClientSceneMng mng;
        mng.Build(2);
        SLoadingMapInfo info;
        auto* scene = new CClientScene();
        scene->Init(nullptr, mng.GetTerrainPoolSet());
        if (FAILED(scene->Build(mng.GetMapPoolPointer(), 1, 0xFF, &info)))
        {
            delete scene;
            state.SkipWithError("map build");
            return;
        }
        float x = 2.0f, z = 2.0f;
        mng.AttachLoadedScene(scene, 1, &x, &z, 0xFFFFFFFFu, ENUM_ENTERROOM_FROM_MODE{});
        double streamed = 0.0, copied = 0.0;
        uint64_t blocks = 0;
        std::vector<uint8_t> from(46 + 308, 7), to(46 + 308);
        const float middle = 4.0f * kWalkSide * 0.5f + 2.0f;
        for (auto _ : state)
        {
            for (int pass = 0; pass < 2; ++pass)
                for (uint32_t step = 0; step < kWalkSide; ++step)
                {
                    const uint32_t bx = pass == 0 ? step : kWalkSide - 1 - step;
                    const size_t before = mng.GetQueryTerrainTextures().size();
                    const double t0 = BenchNowSeconds();
                    scene->ForceClipScene(4.0f * static_cast<float>(bx) + 2.0f, middle, kWalkRadius);
                    streamed += BenchNowSeconds() - t0;
                    const size_t attached = mng.GetQueryTerrainTextures().size() - before;
                    blocks += attached;
                    const double t1 = BenchNowSeconds();
                    for (size_t i = 0; i < attached; ++i)
                    {
                        from[i % from.size()] = static_cast<uint8_t>(i);
                        std::memcpy(to.data(), from.data(), from.size());
                        benchmark::DoNotOptimize(to.data());
                    }
                    copied += BenchNowSeconds() - t1;
                }
            mng.DealWithLoadResult();  // lets the texture requests go
        }
        const double n = blocks ? static_cast<double>(blocks) : 1.0;
        state.counters["blocks"] = static_cast<double>(blocks);
        state.counters["ns_per_block"] = streamed / n * 1e9;
        state.counters["memcpy_ns_per_block"] = copied / n * 1e9;
        state.counters["ratio"] = copied > 0.0 ? streamed / copied : 0.0;
        mng.Release();
    }
    CClientSceneMng::SetSettlePause(1000);
    g_SysGobals = savedGlobals;
    g_PathMng = savedPaths;
}
BENCHMARK(BM_ClipWalk)->Unit(benchmark::kMillisecond)->Iterations(3);
}  // namespace
