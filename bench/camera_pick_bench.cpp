// The game camera and the checker's frustum pick: one camera frame (with the eye raised over
// hills) and one pick over 500 units, each reported beside a baseline of the same run (the
// same number of frustum containment tests over plain points: the counter "vs_points" is one
// frame or pick over the time of 500 such tests). The counter "allocs" is the number of heap
// allocations after warm-up, which must stay 0; "in_frustum" is how many units the pick
// frustum holds.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <vector>

#include "bench_clock.h"
#include "system/actor/ActorAttrib.h"
#include "system/camera/GameEye.h"
#include "system/command/CRIDTable.h"
#include "system/config/SystemConfig.h"
#include "system/core/SysGlobals.h"
#include "system/input/Checker.h"
#include "system/scene/Scene.h"
#include "system/scene/map/GameMap.h"
#include "system/scene/map/SearchUnitPara.h"
#include "system/sceneobj/SceneObj.h"
#include "vantor/Bounds.h"
#include "vantor/Frustum.h"

namespace
{
std::atomic<long> g_BenchAllocs{0};
}  // namespace

// The counting allocator pairs malloc with free; the compiler cannot see that pairing once
// the replaced operators are inlined.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size)
{
    g_BenchAllocs.fetch_add(1, std::memory_order_relaxed);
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
constexpr int kPickUnits = 500;
constexpr int kContainRounds = 64;

// Rolling hills.
class HillMap : public CGameMap
{
public:
    HillMap() { BuildBlank(32, nullptr); }
    float GetAltitude(float x, float z, DWORD) override
    {
        return 3.0f * std::sin(x * 0.3f) * std::cos(z * 0.2f) + 3.0f;
    }
};

// A unit standing in a box on the map and in its search tree.
class BenchUnit : public CSceneObj
{
public:
    explicit BenchUnit(const D3DXVECTOR3& at)
    {
        m_nObjType = 1100;
        SetPos(at.x, at.y, at.z, 0);
        SBoundBox box;
        box.AddPoint(at - D3DXVECTOR3(0.5f, 0.0f, 0.5f));
        box.AddPoint(at + D3DXVECTOR3(0.5f, 2.0f, 0.5f));
        m_box = box;
        m_Attrib.SetFlag(ACTOR_FLAG_SELECTABLE | ACTOR_FLAG_HIGHLIGHT, 1);
        m_pAttrib = &m_Attrib;
    }
    ~BenchUnit() override { m_pAttrib = nullptr; }
    BenchUnit(const BenchUnit&) = delete;
    BenchUnit& operator=(const BenchUnit&) = delete;
    int IsHitMe(const VANTORSEGMENT& seg) const override { return m_box.IsBound(seg); }
    using CSceneObj::IsHitMe;
    const SBoundBox* GetBoundBox() const override { return &m_box; }
    void* GetBTLeaf() const override { return m_pLeaf; }
    void SetBTLeaf(void* leaf) override { m_pLeaf = static_cast<CBoundTreeLeaf*>(leaf); }
    void DetachFromBoundTree() override
    {
        if (m_pLeaf) m_pLeaf->DetachUnit(this);
        m_pLeaf = nullptr;
    }

private:
    SBoundBox m_box;
    SActorAttrib m_Attrib;
    CBoundTreeLeaf* m_pLeaf = nullptr;
};

class BenchChecker : public CChecker
{
public:
    HRESULT StartChangeRoomLoading() override { return S_OK; }
    HRESULT StopChangeRoomLoading() override { return S_OK; }
    int IsChangeRoomLoading() override { return 0; }
    using CChecker::SelectColumnObj;
};

struct CameraWorld
{
    CameraWorld()
    {
        g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
        g_CRTable.BuildInClient(4);
        scene.SetIdentity(7, &map);
        eye.SetScene(&scene);
        const D3DXVECTOR3 look(64.0f, 4.0f, 64.0f);
        eye.InitLookAtPos(&look);
        eye.PitchTo(0.3f);
        eye.ZoomTo(15.0f);
        std::mt19937 rng(5);
        std::uniform_real_distribution<float> coord(34.0f, 94.0f);
        for (int i = 0; i < kPickUnits; ++i)
        {
            units.push_back(std::make_unique<BenchUnit>(D3DXVECTOR3(coord(rng), 0.0f, coord(rng))));
            BenchUnit& u = *units.back();
            const DWORD bases[] = {0u, CCRIDTable::kSceneBase, CCRIDTable::kClientBase};
            g_CRTable.AddCmdReceiverWithSpecifiedID(&u, bases[GetCRTypeByObjType(1100)] + 2000 + static_cast<DWORD>(i));
            u.SetScene(&scene);
            u.PutToMap(&map, static_cast<ECurrentState>(2));
            map.GetBoundTree()->AttachUnit(&u, &map);
            u.SetVisibled(1);
        }
        checker.SetCurrentPlayerCRID(units.front()->GetCRID());
        eye.FrameMove();
        points.resize(kPickUnits * kContainRounds);
        for (auto& p : points) p = D3DXVECTOR3(coord(rng), 1.0f, coord(rng));
    }
    ~CameraWorld()
    {
        for (auto& u : units)
        {
            u->DetachFromBoundTree();
            u->OutFromMap(&map);
        }
        g_CRTable.Release();
    }
    HillMap map;
    CScene scene;
    CGameEye eye;
    BenchChecker checker;
    std::vector<std::unique_ptr<BenchUnit>> units;
    std::vector<D3DXVECTOR3> points;
};

CameraWorld& World()
{
    static CameraWorld world;
    return world;
}

// Seconds per containment test of the plain points.
double SecondsPerContain(const CFrustum& frustum)
{
    const std::vector<D3DXVECTOR3>& points = World().points;
    const double start = BenchNowSeconds();
    int in = 0;
    for (const D3DXVECTOR3& p : points) in += frustum.IsContain(p) ? 1 : 0;
    benchmark::DoNotOptimize(in);
    return (BenchNowSeconds() - start) / static_cast<double>(points.size());
}

void ReportVsPoints(benchmark::State& state, double seconds, double containsPerRun, long allocs)
{
    CFrustum frustum;
    frustum.Build(&World().eye.GetViewMatrix(), &World().eye.GetProjMatrix());
    const double perContain = SecondsPerContain(frustum);
    const double perRun = seconds / static_cast<double>(state.iterations() ? state.iterations() : 1);
    state.counters["vs_points"] = perContain > 0.0 ? perRun / (perContain * containsPerRun) : 0.0;
    state.counters["allocs"] = static_cast<double>(allocs);
}

void BM_CameraFrameMoveOverHills(benchmark::State& state)
{
    CGameEye& eye = World().eye;
    float yaw = 0.0f;
    auto frame = [&]()
    {
        yaw += 0.01f;
        eye.YawTo(yaw);
        D3DXVECTOR3 at, dir;
        benchmark::DoNotOptimize(eye.RiseEye(at, dir));
        benchmark::DoNotOptimize(eye.FrameMove());
    };
    for (int i = 0; i < 16; ++i) frame();  // warm-up
    const long before = g_BenchAllocs.load();
    const double start = BenchNowSeconds();
    for (auto _ : state) frame();
    const double took = BenchNowSeconds() - start;
    ReportVsPoints(state, took, kPickUnits, g_BenchAllocs.load() - before);
}
BENCHMARK(BM_CameraFrameMoveOverHills);

void BM_FrustumPickOver500Units(benchmark::State& state)
{
    CameraWorld& world = World();
    float w = 0.0f, h = 0.0f;
    CGameEye::GetScreenSize(w, h);
    world.checker.SetMousePos(static_cast<int>(w) / 2, static_cast<int>(h) / 2);
    CFrustum frustum;
    CChecker::BuildPickFrustum(&frustum, &world.eye, w / 2 - 100, w / 2 + 100, h / 2 - 100, h / 2 + 100);
    SSearchUnitPara para;
    para.InitByFrustum(&frustum);
    para.m_dwContainJudge = 0;
    state.counters["in_frustum"] = static_cast<double>(world.map.SearchUnits(para));
    for (int i = 0; i < 4; ++i) benchmark::DoNotOptimize(world.checker.SelectColumnObj(&frustum));  // warm-up
    const long before = g_BenchAllocs.load();
    const double start = BenchNowSeconds();
    for (auto _ : state) benchmark::DoNotOptimize(world.checker.SelectColumnObj(&frustum));
    const double took = BenchNowSeconds() - start;
    ReportVsPoints(state, took, kPickUnits, g_BenchAllocs.load() - before);
}
BENCHMARK(BM_FrustumPickOver500Units);
}  // namespace

BENCHMARK_MAIN();
