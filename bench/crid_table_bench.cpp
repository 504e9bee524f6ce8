// CRID lookups through the table: client, Kv and scene CRIDs, against an index into a plain
// array of the same receivers (client, Kv) and a std::map find of the same scene index
// (scene), each baseline timed in the same run.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <vector>

#include "system/command/CRIDTable.h"
#include "system/command/CommandReceiver.h"

namespace
{
constexpr int kBenchReceivers = 4096;

class BenchReceiver : public CCommandReceiver
{
public:
    explicit BenchReceiver(int16_t type) { m_nObjType = type; }
};

struct Registered
{
    explicit Registered(int16_t type)
    {
        g_CRTable.BuildInClient(1);
        for (int i = 0; i < kBenchReceivers; ++i)
        {
            receivers.push_back(std::make_unique<BenchReceiver>(type));
            BenchReceiver* r = receivers.back().get();
            if (type == 1400)
                g_CRTable.AddCmdReceiver_TypeKv_GenID(r, i);
            else if (type == 2000)
                g_CRTable.AddCmdReceiver_TypeClient_GenID(r);
            else
                g_CRTable.AddCmdReceiver_TypeGS_GenID(r, static_cast<DWORD>(i % 64));
            crids.push_back(r->GetCRID());
            plain.push_back(r);
        }
    }
    ~Registered()
    {
        receivers.clear();
        g_CRTable.Release();
    }
    std::vector<std::unique_ptr<BenchReceiver>> receivers;
    std::vector<DWORD> crids;
    std::vector<CCommandReceiver*> plain;
};

void LookUp(benchmark::State& state, int16_t type)
{
    Registered reg(type);
    size_t i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(g_CRTable.GetSafeCmdReceiver(reg.crids[i]));
        i = (i + 1) & (kBenchReceivers - 1);
    }
}
}  // namespace

static void BM_CRIDClient(benchmark::State& state)
{
    LookUp(state, 2000);
}
BENCHMARK(BM_CRIDClient);

static void BM_CRIDKv(benchmark::State& state)
{
    LookUp(state, 1400);
}
BENCHMARK(BM_CRIDKv);

static void BM_CRIDScene(benchmark::State& state)
{
    LookUp(state, 0);
}
BENCHMARK(BM_CRIDScene);

// Baselines.
static void BM_PlainArrayIndex(benchmark::State& state)
{
    Registered reg(2000);
    size_t i = 0;
    for (auto _ : state)
    {
        const DWORD index = reg.crids[i] - CCRIDTable::kClientBase - 0x40000u;
        benchmark::DoNotOptimize(index < reg.plain.size() ? reg.plain[index] : nullptr);
        i = (i + 1) & (kBenchReceivers - 1);
    }
}
BENCHMARK(BM_PlainArrayIndex);

static void BM_SceneMapFind(benchmark::State& state)
{
    Registered reg(0);
    std::map<uint32_t, CCommandReceiver*> scenes;
    for (int i = 0; i < 64; ++i) scenes[static_cast<uint32_t>(i)] = reg.plain[static_cast<size_t>(i)];
    size_t i = 0;
    for (auto _ : state)
    {
        const auto it = scenes.find((reg.crids[i] - CCRIDTable::kSceneBase) / CCRIDTable::kSceneSlots);
        benchmark::DoNotOptimize(it == scenes.end() ? nullptr : it->second);
        i = (i + 1) & (kBenchReceivers - 1);
    }
}
BENCHMARK(BM_SceneMapFind);

BENCHMARK_MAIN();
