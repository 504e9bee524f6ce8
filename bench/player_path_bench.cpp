// The local player's automatic path: the A* search of the path searcher across a 512 x 512
// maze against a breadth-first flood of the same maze (8 directions, same walkable cells),
// and a submit-to-finish round trip through the game task worker against a plain
// std::condition_variable hand-off between two threads. Each reports its ratio to the
// baseline timed in the same run; a memcpy of the walk map is every benchmark's baseline.
// The worker sleeps 100 ms between passes by design, so its round trip shows that sleep.

#include <benchmark/benchmark.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "bench_clock.h"
#include "client/tasks/AutoPathSearcher.h"
#include "client/tasks/GameTaskMng.h"

namespace
{
constexpr int kMazeSide = 512;

// A maze of rooms at odd cells joined by a randomised depth-first walk, stored as the
// searcher's walk map (x * side + y).
struct Maze
{
    std::vector<uint8_t> walk;
    Maze() : walk(static_cast<size_t>(kMazeSide * kMazeSide), 0)
    {
        uint32_t seed = 0x9E3779B9u;
        auto next = [&seed]
        {
            seed = seed * 1664525u + 1013904223u;
            return seed >> 8;
        };
        auto open = [this](int x, int y) { walk[static_cast<size_t>(x * kMazeSide + y)] = 1; };
        auto isOpen = [this](int x, int y) { return walk[static_cast<size_t>(x * kMazeSide + y)] != 0; };
        std::vector<std::pair<int, int>> stack{{1, 1}};
        open(1, 1);
        const int dx[4] = {2, -2, 0, 0}, dy[4] = {0, 0, 2, -2};
        while (!stack.empty())
        {
            const auto [x, y] = stack.back();
            int choices[4], n = 0;
            for (int d = 0; d < 4; ++d)
            {
                const int nx = x + dx[d], ny = y + dy[d];
                if (nx > 0 && ny > 0 && nx < kMazeSide - 1 && ny < kMazeSide - 1 && !isOpen(nx, ny)) choices[n++] = d;
            }
            if (n == 0)
            {
                stack.pop_back();
                continue;
            }
            const int d = choices[next() % static_cast<uint32_t>(n)];
            open(x + dx[d] / 2, y + dy[d] / 2);
            open(x + dx[d], y + dy[d]);
            stack.emplace_back(x + dx[d], y + dy[d]);
        }
    }
};

const Maze& TheMaze()
{
    static const Maze maze;
    return maze;
}

constexpr int kGoal = kMazeSide - 3;

// Cells the flood reached before the goal (the goal included).
int FloodMaze(const std::vector<uint8_t>& walk, std::vector<uint32_t>& seen, uint32_t stamp)
{
    std::vector<int> queue;
    queue.reserve(walk.size());
    queue.push_back(1 * kMazeSide + 1);
    seen[static_cast<size_t>(queue[0])] = stamp;
    for (size_t head = 0; head < queue.size(); ++head)
    {
        const int cell = queue[head];
        const int x = cell / kMazeSide, y = cell % kMazeSide;
        if (x == kGoal && y == kGoal) return static_cast<int>(head + 1);
        for (int d = 0; d < 8; ++d)
        {
            const int nx = x + g_AStarStepX[d], ny = y + g_AStarStepY[d];
            if (nx < 0 || ny < 0 || nx >= kMazeSide || ny >= kMazeSide) continue;
            const int n = nx * kMazeSide + ny;
            if (!walk[static_cast<size_t>(n)] || seen[static_cast<size_t>(n)] == stamp) continue;
            seen[static_cast<size_t>(n)] = stamp;
            queue.push_back(n);
        }
    }
    return 0;
}

void BM_AStarOverFlood(benchmark::State& state)
{
    CAutoPathSearcher searcher;
    searcher.m_nSide = kMazeSide;
    searcher.m_WalkMap = TheMaze().walk;
    searcher.m_nStartX = searcher.m_nStartY = 1;
    searcher.m_nGoalX = searcher.m_nGoalY = kGoal;
    std::vector<uint32_t> seen(searcher.m_WalkMap.size(), 0);
    uint32_t stamp = 0;
    double searchSeconds = 0.0, floodSeconds = 0.0;
    int found = 0, flooded = 0;
    for (auto _ : state)
    {
        double t0 = BenchNowSeconds();
        found = searcher.FindPath(nullptr);
        searchSeconds += BenchNowSeconds() - t0;
        state.PauseTiming();
        t0 = BenchNowSeconds();
        flooded = FloodMaze(searcher.m_WalkMap, seen, ++stamp);
        floodSeconds += BenchNowSeconds() - t0;
        state.ResumeTiming();
    }
    state.counters["found"] = found;
    state.counters["path_points"] = static_cast<double>(searcher.m_Path.size());
    state.counters["flood_cells"] = flooded;
    state.counters["astar/flood"] = floodSeconds > 0.0 ? searchSeconds / floodSeconds : 0.0;
}
BENCHMARK(BM_AStarOverFlood)->Unit(benchmark::kMillisecond);

struct FlagTask : SGameTaskEvent
{
    explicit FlagTask(int* done) : done(done) {}
    void OnFinished() override { *done = 1; }
    int* done;
};

class BenchTaskMng : public CGameTaskBaseMng
{
public:
    ~BenchTaskMng() override { StopAndDrain(); }
    void ReleaseTask(SGameTaskEvent* task) override { delete task; }
};

// One job handed to a waiting thread and its answer waited for.
struct HandOff
{
    std::mutex lock;
    std::condition_variable wake;
    int job = 0, answer = 0;
    bool quit = false;
    std::thread worker;
    HandOff()
        : worker(
              [this]
              {
                  std::unique_lock<std::mutex> hold(lock);
                  for (;;)
                  {
                      wake.wait(hold, [this] { return quit || job != answer; });
                      if (quit) return;
                      answer = job;
                      wake.notify_all();
                  }
              })
    {
    }
    ~HandOff()
    {
        {
            std::lock_guard<std::mutex> hold(lock);
            quit = true;
        }
        wake.notify_all();
        worker.join();
    }
    void RoundTrip()
    {
        std::unique_lock<std::mutex> hold(lock);
        ++job;
        wake.notify_all();
        wake.wait(hold, [this] { return answer == job; });
    }
};

void BM_WorkerOverHandOff(benchmark::State& state)
{
    BenchTaskMng mng;
    HandOff handOff;
    double workerSeconds = 0.0, handOffSeconds = 0.0;
    for (auto _ : state)
    {
        int done = 0;
        double t0 = BenchNowSeconds();
        mng.Submit(new FlagTask(&done), 0, 1);
        while (!done)
        {
            mng.Pump(1);
            if (!done) std::this_thread::yield();
        }
        workerSeconds += BenchNowSeconds() - t0;
        state.PauseTiming();
        t0 = BenchNowSeconds();
        handOff.RoundTrip();
        handOffSeconds += BenchNowSeconds() - t0;
        state.ResumeTiming();
    }
    state.counters["worker/handoff"] = handOffSeconds > 0.0 ? workerSeconds / handOffSeconds : 0.0;
}
BENCHMARK(BM_WorkerOverHandOff)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_MemcpyWalkMap(benchmark::State& state)
{
    const std::vector<uint8_t>& walk = TheMaze().walk;
    std::vector<uint8_t> copy(walk.size());
    for (auto _ : state)
    {
        std::memcpy(copy.data(), walk.data(), walk.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(walk.size()));
}
BENCHMARK(BM_MemcpyWalkMap);
}  // namespace

BENCHMARK_MAIN();
