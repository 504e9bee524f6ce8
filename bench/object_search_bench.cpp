// Object search on a game map of 256 x 256 units holding 4096 objects: circle and rectangle
// searches through the bound tree, each reported beside a linear scan of the same objects
// for the same shapes (the counter "vs_linear": how many times faster the tree is), and a
// memcpy baseline in the same run.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "system/core/SysGlobals.h"
#include "system/scene/map/GameMap.h"
#include "system/sceneobj/SceneObj.h"

namespace
{
constexpr int kSearchObjects = 4096;
constexpr int kSearchShapes = 256;

class BenchTreeObj : public CSceneObj
{
public:
    void* GetBTLeaf() const override { return m_pLeaf; }
    void SetBTLeaf(void* leaf) override { m_pLeaf = static_cast<CBoundTreeLeaf*>(leaf); }
    void DetachFromBoundTree() override
    {
        if (m_pLeaf) m_pLeaf->DetachUnit(this);
        m_pLeaf = nullptr;
    }

private:
    CBoundTreeLeaf* m_pLeaf = nullptr;
};

struct SearchWorld
{
    SearchWorld()
    {
        g_SysGobals.nRunMode = CODE_WORKMODE_SERVER;
        map.BuildBlank(64, nullptr);
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> coord(0.0f, 256.0f);
        for (int i = 0; i < kSearchObjects; ++i)
        {
            objs.push_back(std::make_unique<BenchTreeObj>());
            objs.back()->SetPos(coord(rng), 0.0f, coord(rng), 0);
            map.GetBoundTree()->AttachUnit(objs.back().get(), &map);
        }
        std::uniform_real_distribution<float> at(10.0f, 246.0f);
        for (int i = 0; i < kSearchShapes; ++i)
        {
            const float x = at(rng), z = at(rng);
            SBoundCircle c;
            c.Set(x, z, 8.0f);
            circles.push_back(c);
            rects.push_back(VANTORRECT2(x - 8.0f, z + 6.0f, x + 8.0f, z - 6.0f));
        }
    }
    ~SearchWorld()
    {
        for (auto& o : objs) o->DetachFromBoundTree();
    }
    CGameMap map;
    std::vector<std::unique_ptr<BenchTreeObj>> objs;
    std::vector<SBoundCircle> circles;
    std::vector<VANTORRECT2> rects;
};

SearchWorld& World()
{
    static SearchWorld world;
    return world;
}

// Nanoseconds a query of `fn` over every shape index takes, timed over a few rounds.
template <class Fn>
double NanosPerQuery(Fn&& fn)
{
    constexpr int kRounds = 8;
    timespec start{}, end{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    for (int r = 0; r < kRounds; ++r)
        for (int i = 0; i < kSearchShapes; ++i) benchmark::DoNotOptimize(fn(i));
    clock_gettime(CLOCK_MONOTONIC, &end);
    const double took =
        static_cast<double>(end.tv_sec - start.tv_sec) * 1e9 + static_cast<double>(end.tv_nsec - start.tv_nsec);
    return took / (kRounds * kSearchShapes);
}

size_t LinearCircle(int i)
{
    const SBoundCircle& c = World().circles[static_cast<size_t>(i)];
    size_t n = 0;
    for (const auto& o : World().objs)
    {
        const D3DXVECTOR3* p = o->GetPos();
        n += (p->x - c.x) * (p->x - c.x) + (p->z - c.z) * (p->z - c.z) < c.fRadiusSq ? 1 : 0;
    }
    return n;
}

size_t LinearRect(int i)
{
    const VANTORRECT2& r = World().rects[static_cast<size_t>(i)];
    size_t n = 0;
    for (const auto& o : World().objs) n += r.IsInside(o->GetPos()->x, o->GetPos()->z) ? 1 : 0;
    return n;
}

DWORD TreeSearch(SSearchUnitPara& para)
{
    para.m_dwContainJudge = 1;
    return World().map.SearchUnits(para);
}

DWORD TreeCircle(int i)
{
    SSearchUnitPara para;
    para.InitByCircle(&World().circles[static_cast<size_t>(i)], nullptr);
    return TreeSearch(para);
}

DWORD TreeRect(int i)
{
    SSearchUnitPara para;
    para.InitByRect(&World().rects[static_cast<size_t>(i)]);
    return TreeSearch(para);
}

template <class Tree, class Linear>
void RunSearch(benchmark::State& state, Tree tree, Linear linear)
{
    for (int i = 0; i < kSearchShapes; ++i)
        if (tree(i) != linear(i)) state.SkipWithError("the tree and the scan disagree");
    const double linearNs = NanosPerQuery(linear);
    int i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(tree(i));
        i = (i + 1) % kSearchShapes;
    }
    const double treeNs = NanosPerQuery(tree);
    state.counters["linear_ns"] = linearNs;
    state.counters["vs_linear"] = treeNs > 0.0 ? linearNs / treeNs : 0.0;
}
}  // namespace

static void BM_ObjectSearchCircle(benchmark::State& state)
{
    RunSearch(state, TreeCircle, LinearCircle);
}
BENCHMARK(BM_ObjectSearchCircle);

static void BM_ObjectSearchRect(benchmark::State& state)
{
    RunSearch(state, TreeRect, LinearRect);
}
BENCHMARK(BM_ObjectSearchRect);

// Baseline: copying the objects' positions once.
static void BM_MemcpyPositions(benchmark::State& state)
{
    std::vector<D3DXVECTOR3> from(kSearchObjects), to(kSearchObjects);
    for (auto _ : state)
    {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(D3DXVECTOR3));
        benchmark::DoNotOptimize(to.data());
    }
}
BENCHMARK(BM_MemcpyPositions);

BENCHMARK_MAIN();
