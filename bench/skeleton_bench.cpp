// Posing a 60-bone skeleton on one frame of an action (CSkeleton::Transform), against 60
// D3DXMatrixMultiply calls timed as the baseline in the same run. BM_TransformOverMultiply
// reports the ratio of the two (the goal is 3 or less).

#include <benchmark/benchmark.h>

#include <ctime>
#include <string>
#include <vector>

#include "bench_clock.h"
#include "d3d8/D3DXMath.h"
#include "vantor/Action.h"
#include "vantor/ActionData.h"
#include "vantor/Skeleton.h"

namespace
{
constexpr DWORD kBones = 60;
constexpr DWORD kFrames = 30;

// A chain with side branches: bone i hangs under bone (i - 1) / 2.
struct PosedSkeleton
{
    Vantor::CSkeleton skeleton;
    Vantor::CActionData data;
    Vantor::CAction action{1, &data};
    std::vector<D3DXMATRIX> locals;

    PosedSkeleton()
    {
        std::vector<Vantor::SSkeletonBone> bones(kBones);
        for (DWORD i = 0; i < kBones; ++i)
        {
            bones[i].name = "Bone " + std::to_string(i);
            bones[i].parent = i == 0 ? -1 : static_cast<int32_t>((i - 1) / 2);
            D3DXMatrixTranslation(&bones[i].local, 0.1f * i, 1.0f, 0.0f);
        }
        skeleton.Create(bones, nullptr);
        std::vector<D3DXMATRIX> matrices(kBones * kFrames);
        std::vector<float> times(kFrames);
        for (DWORD f = 0; f < kFrames; ++f)
        {
            times[f] = f / 30.0f;
            for (DWORD b = 0; b < kBones; ++b)
            {
                D3DXMATRIX turn, move;
                D3DXMatrixRotationY(&turn, 0.01f * f * b);
                D3DXMatrixTranslation(&move, 0.1f * b, 1.0f, 0.0f);
                matrices[f * kBones + b] = turn * move;
            }
        }
        data.Create(kBones, kFrames, matrices.data(), times.data());
        skeleton.AddAction(&action);
        locals.assign(matrices.begin(), matrices.begin() + kBones);
    }
};

PosedSkeleton& ThePosedSkeleton()
{
    static PosedSkeleton s;
    return s;
}

void Multiply60(std::vector<D3DXMATRIX>& out, const std::vector<D3DXMATRIX>& in)
{
    for (DWORD i = 0; i < kBones; ++i) D3DXMatrixMultiply(&out[i], &in[i], &in[(i + 1) % kBones]);
}

void BM_SkeletonTransform(benchmark::State& state)
{
    PosedSkeleton& s = ThePosedSkeleton();
    DWORD frame = 0;
    for (auto _ : state)
    {
        s.skeleton.Transform(1, frame, nullptr);
        frame = (frame + 1) % kFrames;
        benchmark::DoNotOptimize(s.skeleton.GetBoneMatrix(kBones - 1));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SkeletonTransform);

void BM_MatrixMultiplyBaseline(benchmark::State& state)
{
    PosedSkeleton& s = ThePosedSkeleton();
    std::vector<D3DXMATRIX> out(kBones);
    for (auto _ : state)
    {
        Multiply60(out, s.locals);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MatrixMultiplyBaseline);

void BM_TransformOverMultiply(benchmark::State& state)
{
    PosedSkeleton& s = ThePosedSkeleton();
    std::vector<D3DXMATRIX> out(kBones);
    double transform = 0, multiply = 0;
    constexpr int kRounds = 2000;
    for (auto _ : state)
    {
        auto t0 = BenchNowSeconds();
        for (int r = 0; r < kRounds; ++r)
        {
            s.skeleton.Transform(1, r % kFrames, nullptr);
            benchmark::ClobberMemory();
        }
        auto t1 = BenchNowSeconds();
        for (int r = 0; r < kRounds; ++r)
        {
            Multiply60(out, s.locals);
            benchmark::DoNotOptimize(out.data());
            benchmark::ClobberMemory();
        }
        auto t2 = BenchNowSeconds();
        transform += t1 - t0;
        multiply += t2 - t1;
    }
    state.counters["ratio"] = multiply > 0 ? transform / multiply : 0;
}
BENCHMARK(BM_TransformOverMultiply)->Iterations(20);
}  // namespace
