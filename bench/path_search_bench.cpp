// BM_SearchOverReference's `time_ratio`: the map's path searcher (greedy best-first, weighted
// estimate, bounded tables) over a plain A* on the same grid (8-connected, step cost 1, the
// admissible estimate max(|dx|, |dy|)), over the same start-goal pairs of a fixed 256 x 256 map
// with obstacles: the cost of finding the same routes each way. Each side is timed alone and
// the same way: one untimed pass over the pairs, then 20 passes over them in the same order,
// the searcher's first and then the reference's, on the thread's processor time (`wall_ratio`
// is the same on the wall clock, which other work on a shared machine moves). The
// searcher is bounded as the map builds it (512 open and 1024 closed units for a map of this
// width) and gives up on a pair whose route needs more; of the 8 pairs it gives up on one
// ((30, 100) to (90, 110): its 512 open units are full after 783 expansions) that the unbounded
// A* solves, so only the pairs both solve are timed
// (`pairs_timed`, 7 of `pairs`). It also reports expansions per second and the mean path length
// of both and their ratios (searcher / reference), and how many of all 8 pairs each solves
// (`search_found`, `ref_found`), and each side's processor time for one pass over the timed
// pairs (`search_us`, `ref_us`). BM_PathSearcher and BM_ReferenceAStar time the timed pairs
// apart; BM_MemcpyUnits is a memcpy of the unit array.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <queue>
#include <utility>
#include <vector>

#include "bench_clock.h"
#include "system/scene/map/GamePath.h"
#include "system/scene/map/PathSearcher.h"

namespace
{
constexpr int kBenchSide = 256;

struct BenchPair
{
    int sx, sy, gx, gy;
};

// Scattered blocked units (about 1 in 6), three long walls with gaps and a box with one
// door; the pairs start and end on open units.
struct BenchMap
{
    std::vector<SMapUnitEx> units;
    std::vector<uint8_t> open;     // 1 for a unit a mover of pass 1 may enter
    std::vector<BenchPair> pairs;  // all of them
    std::vector<BenchPair> timed;  // those both searches solve
    CPathSearcher searcher;

    BenchMap() : units(static_cast<size_t>(kBenchSide * kBenchSide)), open(units.size(), 1)
    {
        uint32_t seed = 0x2545F491u;
        auto next = [&seed]
        {
            seed = seed * 1664525u + 1013904223u;
            return seed >> 8;
        };
        auto block = [this](int x, int y)
        {
            if (x < 0 || y < 0 || x >= kBenchSide || y >= kBenchSide) return;
            units[static_cast<size_t>(y * kBenchSide + x)].SetPassFiat(0);
            open[static_cast<size_t>(y * kBenchSide + x)] = 0;
        };
        for (int i = 0; i < kBenchSide * kBenchSide / 6; ++i)
            block(static_cast<int>(next() % kBenchSide), static_cast<int>(next() % kBenchSide));
        for (int y = 0; y < 200; ++y)
            if (y % 50 != 25) block(64, y);
        for (int y = 56; y < kBenchSide; ++y)
            if (y % 60 != 10) block(160, y);
        for (int x = 20; x < 236; ++x)
            if (x % 70 != 5) block(x, 128);
        for (int i = 90; i <= 120; ++i)
        {
            block(i, 180);
            block(i, 210);
            block(90, 180 + (i - 90));
            if (i != 105) block(120, 180 + (i - 90));  // the door
        }
        const BenchPair wanted[] = {
            {10, 10, 40, 30},   {5, 240, 50, 200},    {100, 20, 140, 90},   {200, 30, 250, 60},
            {30, 100, 90, 110}, {180, 200, 230, 150}, {130, 140, 150, 170}, {70, 60, 120, 40},
        };
        for (BenchPair p : wanted)
        {
            for (int* c : {&p.sx, &p.sy, &p.gx, &p.gy}) *c = std::clamp(*c, 0, kBenchSide - 1);
            auto clear = [this](int x, int y)
            {
                units[static_cast<size_t>(y * kBenchSide + x)].SetPassFiat(7);
                open[static_cast<size_t>(y * kBenchSide + x)] = 1;
            };
            clear(p.sx, p.sy);
            clear(p.gx, p.gy);
            pairs.push_back(p);
        }
        searcher.Build(units.data(), kBenchSide, 512, 1024);
    }
};

struct SearchFigures
{
    uint64_t expansions = 0;
    std::vector<int> nodes;  // per pair, -1 when no path was found
    int found = 0;
};

SearchFigures RunSearcher(BenchMap& map, const std::vector<BenchPair>& pairs);
SearchFigures RunReference(BenchMap& map, const std::vector<BenchPair>& pairs);

// The map with its timed pairs: those both the searcher and the reference solve.
BenchMap& TheBenchMap()
{
    static BenchMap map;
    if (map.timed.empty())
    {
        const SearchFigures s = RunSearcher(map, map.pairs), r = RunReference(map, map.pairs);
        for (size_t i = 0; i < map.pairs.size(); ++i)
            if (s.nodes[i] >= 0 && r.nodes[i] >= 0) map.timed.push_back(map.pairs[i]);
    }
    return map;
}

// Mean path length over the pairs both searches found.
double MeanNodes(const SearchFigures& f, const SearchFigures& other)
{
    double sum = 0;
    int count = 0;
    for (size_t i = 0; i < f.nodes.size() && i < other.nodes.size(); ++i)
        if (f.nodes[i] >= 0 && other.nodes[i] >= 0)
        {
            sum += f.nodes[i];
            ++count;
        }
    return count ? sum / count : 0.0;
}

SearchFigures RunSearcher(BenchMap& map, const std::vector<BenchPair>& pairs)
{
    SearchFigures f;
    for (const BenchPair& p : pairs)
    {
        CGamePath path;
        const bool found = map.searcher.Search(&path, p.sx, p.sy, p.gx, p.gy, 1, 1, 0) == &path;
        f.found += found ? 1 : 0;
        f.nodes.push_back(found ? path.GetCount() : -1);
        f.expansions += map.searcher.GetNumExpansions();
    }
    return f;
}

// Plain A*: a binary heap of (f, cell), best g and parent per cell, cells stamped with the
// search that touched them so that nothing is cleared between searches.
struct ReferenceState
{
    std::vector<int> bestG, parent;
    std::vector<uint32_t> seen, closed;
    uint32_t stamp = 0;
    explicit ReferenceState(size_t cells) : bestG(cells), parent(cells), seen(cells), closed(cells) {}
};

SearchFigures RunReference(BenchMap& map, const std::vector<BenchPair>& pairs)
{
    SearchFigures f;
    static ReferenceState st(map.open.size());
    std::vector<int>& bestG = st.bestG;
    std::vector<int>& parent = st.parent;
    using Entry = std::pair<int, int>;  // f, cell
    for (const BenchPair& p : pairs)
    {
        const uint32_t stamp = ++st.stamp;
        auto g0 = [&](int c)
        { return st.seen[static_cast<size_t>(c)] == stamp ? bestG[static_cast<size_t>(c)] : INT32_MAX; };
        std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> heap;
        auto h = [&p](int x, int y) { return std::max(std::abs(x - p.gx), std::abs(y - p.gy)); };
        const int start = p.sy * kBenchSide + p.sx;
        const int goal = p.gy * kBenchSide + p.gx;
        bestG[static_cast<size_t>(start)] = 0;
        st.seen[static_cast<size_t>(start)] = stamp;
        parent[static_cast<size_t>(start)] = -1;
        int length = -1;
        heap.emplace(h(p.sx, p.sy), start);
        while (!heap.empty())
        {
            const int cell = heap.top().second;
            heap.pop();
            if (st.closed[static_cast<size_t>(cell)] == stamp) continue;
            st.closed[static_cast<size_t>(cell)] = stamp;
            ++f.expansions;
            if (cell == goal)
            {
                ++f.found;
                length = 0;
                for (int c = goal; c != start; c = parent[static_cast<size_t>(c)]) ++length;
                break;
            }
            const int x = cell % kBenchSide, y = cell / kBenchSide;
            const int g = bestG[static_cast<size_t>(cell)] + 1;
            for (int d = 0; d < 8; ++d)
            {
                const int nx = x + kDirOffsetX[d], ny = y + kDirOffsetY[d];
                if (nx < 0 || ny < 0 || nx >= kBenchSide || ny >= kBenchSide) continue;
                const int n = ny * kBenchSide + nx;
                if (!map.open[static_cast<size_t>(n)] || g >= g0(n)) continue;
                bestG[static_cast<size_t>(n)] = g;
                st.seen[static_cast<size_t>(n)] = stamp;
                parent[static_cast<size_t>(n)] = cell;
                heap.emplace(g + h(nx, ny), n);
            }
        }
        f.nodes.push_back(length);
    }
    return f;
}

void ReportFigures(benchmark::State& state, const SearchFigures& f)
{
    state.counters["expansions/s"] = benchmark::Counter(
        static_cast<double>(f.expansions) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["found"] = f.found;
    state.counters["mean_nodes"] = MeanNodes(f, f);
}

void BM_PathSearcher(benchmark::State& state)
{
    BenchMap& map = TheBenchMap();
    SearchFigures f;
    for (auto _ : state) f = RunSearcher(map, map.timed);
    ReportFigures(state, f);
}
BENCHMARK(BM_PathSearcher);

void BM_ReferenceAStar(benchmark::State& state)
{
    BenchMap& map = TheBenchMap();
    SearchFigures f;
    for (auto _ : state) f = RunReference(map, map.timed);
    ReportFigures(state, f);
}
BENCHMARK(BM_ReferenceAStar);

void BM_MemcpyUnits(benchmark::State& state)
{
    BenchMap& map = TheBenchMap();
    std::vector<SMapUnitEx> copy(map.units.size());
    const size_t bytes = map.units.size() * sizeof(SMapUnitEx);
    for (auto _ : state)
    {
        std::memcpy(copy.data(), map.units.data(), bytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_MemcpyUnits);

double ThreadSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

struct SideTimes
{
    double cpu = 0, wall = 0;
};

// One side alone: an untimed pass over the timed pairs, then kSideRounds passes in the same order.
constexpr int kSideRounds = 20;
template <typename Run>
void TimeSideAlone(Run run, SearchFigures& figures, SideTimes& times)
{
    figures = run();
    const double cpu0 = ThreadSeconds(), wall0 = BenchNowSeconds();
    for (int i = 0; i < kSideRounds; ++i) figures = run();
    times.cpu += ThreadSeconds() - cpu0;
    times.wall += BenchNowSeconds() - wall0;
}

void BM_SearchOverReference(benchmark::State& state)
{
    BenchMap& map = TheBenchMap();
    SideTimes search, reference;
    SearchFigures s, r;
    for (auto _ : state)
    {
        TimeSideAlone([&] { return RunSearcher(map, map.timed); }, s, search);
        TimeSideAlone([&] { return RunReference(map, map.timed); }, r, reference);
    }
    const double rounds = static_cast<double>(state.iterations()) * kSideRounds;
    const double searchRate = search.cpu > 0 ? static_cast<double>(s.expansions) * rounds / search.cpu : 0;
    const double referenceRate = reference.cpu > 0 ? static_cast<double>(r.expansions) * rounds / reference.cpu : 0;
    const double searchNodes = MeanNodes(s, r);
    const double referenceNodes = MeanNodes(r, s);
    state.counters["search_exp/s"] = searchRate;
    state.counters["ref_exp/s"] = referenceRate;
    state.counters["exp/s_ratio"] = referenceRate > 0 ? searchRate / referenceRate : 0;
    state.counters["search_nodes"] = searchNodes;
    state.counters["ref_nodes"] = referenceNodes;
    state.counters["nodes_ratio"] = referenceNodes > 0 ? searchNodes / referenceNodes : 0;
    state.counters["search_us"] = search.cpu / rounds * 1e6;
    state.counters["ref_us"] = reference.cpu / rounds * 1e6;
    state.counters["time_ratio"] = reference.cpu > 0 ? search.cpu / reference.cpu : 0;
    state.counters["wall_ratio"] = reference.wall > 0 ? search.wall / reference.wall : 0;
    state.counters["search_found"] = RunSearcher(map, map.pairs).found;
    state.counters["ref_found"] = RunReference(map, map.pairs).found;
    state.counters["pairs"] = static_cast<double>(map.pairs.size());
    state.counters["pairs_timed"] = static_cast<double>(map.timed.size());
}
BENCHMARK(BM_SearchOverReference)->Iterations(20);
}  // namespace
