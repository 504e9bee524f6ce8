// Splitting a stream of data packets into game packs (the receive worker's split) and
// dispatching them through the character channel's receive step, as a ratio to a memcpy of the same bytes timed in
// the same run (x_memcpy).
#include <benchmark/benchmark.h>
#include <time.h>

#include <cstring>
#include <vector>

#include "base/packs/ConnectPack.h"
#include "bench_clock.h"
#include "netclient/NewNetClient.h"

namespace
{
// 64 packets' data, each a run of packs of mixed sizes (10 to 488 bytes).
std::vector<std::vector<uint8_t>> MakePacketData()
{
    std::vector<std::vector<uint8_t>> packets;
    uint32_t seed = 12345;
    for (int p = 0; p < 64; ++p)
    {
        std::vector<uint8_t> data;
        while (data.size() < 3000)
        {
            seed = seed * 1103515245u + 12345u;
            const uint16_t len = static_cast<uint16_t>(10 + (seed >> 16) % 479);
            const uint16_t id = static_cast<uint16_t>(13000 + (seed >> 8) % 500);
            const uint8_t header[10] = {static_cast<uint8_t>(len),
                                        static_cast<uint8_t>(len >> 8),
                                        static_cast<uint8_t>(id),
                                        static_cast<uint8_t>(id >> 8),
                                        0,
                                        0,
                                        0,
                                        0,
                                        0,
                                        0};
            data.insert(data.end(), header, header + 10);
            data.insert(data.end(), len - 10u, static_cast<uint8_t>(p));
        }
        packets.push_back(std::move(data));
    }
    return packets;
}

size_t CountPacks(const std::vector<std::vector<uint8_t>>& packets)
{
    size_t n = 0;
    for (const auto& data : packets)
        for (size_t at = 0; at + 2 <= data.size(); ++n) at += static_cast<size_t>(data[at] | data[at + 1] << 8);
    return n;
}

double MemcpySecondsPerStream(const std::vector<std::vector<uint8_t>>& packets)
{
    std::vector<uint8_t> dst(4096);
    const int reps = 2000;
    const double start = BenchNowSeconds();
    for (int r = 0; r < reps; ++r)
    {
        for (const auto& data : packets)
        {
            std::memcpy(dst.data(), data.data(), data.size());
            benchmark::DoNotOptimize(dst.data());
            benchmark::ClobberMemory();
        }
    }
    return (BenchNowSeconds() - start) / reps;
}
}  // namespace

static void BM_SplitAndDispatch(benchmark::State& state)
{
    AdjustClientSwitchHPackPoolLimit();
    const auto packets = MakePacketData();
    size_t bytes = 0;
    for (const auto& data : packets) bytes += data.size();
    CNewNetClient client;
    CClientCharacter& channel = client.GetClientCharacter();
    size_t packs = 0;
    const size_t packCount = CountPacks(packets);
    const double start = BenchNowSeconds();
    for (auto _ : state)
    {
        for (const auto& data : packets)
            client.ExplainDataMsg(const_cast<uint8_t*>(data.data()), static_cast<int>(data.size()));
        channel.ReceiveLogic();
        packs += packCount;
    }
    const double perStream = (BenchNowSeconds() - start) / static_cast<double>(state.iterations());
    state.counters["x_memcpy"] = perStream / MemcpySecondsPerStream(packets);
    state.counters["packs"] = static_cast<double>(packs) / static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_SplitAndDispatch);
