// Frame moves of 500 server-mode attack players over a looping 8-frame attack, against a
// baseline loop that only advances 500 positions and looks each one's frame up
// (SAttack::FindFrameIndexByPos), timed in the same run. BM_FrameMoveOverBaseline reports the
// ratio of the two (the goal is 4 or less).

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <vector>

#include "bench_clock.h"
#include "system/actor/ActorFigure.h"
#include "system/actor/Attack.h"
#include "system/actor/AttackPlayer.h"
#include "system/core/SysGlobals.h"

namespace
{
constexpr int kPlayers = 500;
constexpr float kStep = 1.0f / 30.0f;

struct PlayerCrowd
{
    CActorFigure figure;
    std::vector<std::unique_ptr<CAttackPlayer>> players;
    std::vector<float> positions;

    PlayerCrowd()
    {
        g_SysGobals.nRunMode = CODE_WORKMODE_SERVER;
        SAttack attack;
        for (DWORD i = 0; i < 8; ++i)
        {
            SAttackFrame frame;
            frame.SetDistance(1.0f);
            frame.SetActionID(1);
            frame.SetFrameIndex(i);
            attack.InsertAttackFrame(i, &frame);
        }
        figure.SetNormalAttackByIndex(0, &attack);
        for (int i = 0; i < kPlayers; ++i)
        {
            players.push_back(std::make_unique<CAttackPlayer>());
            players.back()->Build(&figure, nullptr, nullptr);
            players.back()->Play(0, 1.0f + 0.001f * i, ANIPLAY_LOOP, 0.0f, 0xFFFFFFFFu);
            positions.push_back(0.0f);
        }
    }

    void FrameMoveAll()
    {
        for (auto& p : players) p->FrameMoveE(kStep);
    }

    DWORD AdvanceBaseline()
    {
        const SAttack* attack = figure.GetConstAttack(0);
        DWORD sum = 0;
        for (int i = 0; i < kPlayers; ++i)
        {
            float p = positions[i] + kStep * (1.0f + 0.001f * i) / attack->GetDistance();
            while (p >= 1.0f) p -= 1.0f;
            positions[i] = p;
            sum += attack->FindFrameIndexByPos(p);
        }
        return sum;
    }
};

PlayerCrowd& TheCrowd()
{
    static PlayerCrowd crowd;
    return crowd;
}

void BM_FrameMove500Players(benchmark::State& state)
{
    PlayerCrowd& crowd = TheCrowd();
    for (auto _ : state)
    {
        crowd.FrameMoveAll();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FrameMove500Players);

void BM_AdvancePositionsBaseline(benchmark::State& state)
{
    PlayerCrowd& crowd = TheCrowd();
    for (auto _ : state) benchmark::DoNotOptimize(crowd.AdvanceBaseline());
}
BENCHMARK(BM_AdvancePositionsBaseline);

void BM_FrameMoveOverBaseline(benchmark::State& state)
{
    PlayerCrowd& crowd = TheCrowd();
    double moves = 0, baseline = 0;
    constexpr int kRounds = 200;
    for (auto _ : state)
    {
        const double t0 = BenchNowSeconds();
        for (int r = 0; r < kRounds; ++r)
        {
            crowd.FrameMoveAll();
            benchmark::ClobberMemory();
        }
        const double t1 = BenchNowSeconds();
        for (int r = 0; r < kRounds; ++r) benchmark::DoNotOptimize(crowd.AdvanceBaseline());
        const double t2 = BenchNowSeconds();
        moves += t1 - t0;
        baseline += t2 - t1;
    }
    state.counters["ratio"] = baseline > 0 ? moves / baseline : 0;
}
BENCHMARK(BM_FrameMoveOverBaseline)->Iterations(10);
}  // namespace
