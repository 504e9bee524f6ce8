// Saving and loading a typical message record, against a memcpy of its saved bytes.
#include <benchmark/benchmark.h>

#include <cstring>

#include "base/records/SendInfoBase.h"
#include "base/records/WideText.h"
#include "brelix/BXArchive.h"

namespace
{
// Format byte, eight 32-bit and four 16-bit integers, a 64-bit one, four floats and a
// 20-unit name: 106 body bytes, 108 saved.
class CTypicalRecord : public CSendInfoBase
{
public:
    int32_t nValue[8] = {1, -2, 3, -4, 5, -6, 7, -8};
    uint16_t wValue[4] = {10, 20, 30, 40};
    int64_t llValue = 0x0102030405060708;
    float fValue[4] = {0.5f, 1.5f, -2.5f, 3.25f};
    char16_t szName[20] = u"a name of 19 units.";

    int Serialize(CBXArchive& ar, DWORD) override
    {
        if (ar.IsStoring())
        {
            ar << static_cast<uint8_t>(0);
            for (int32_t v : nValue) ar << v;
            for (uint16_t v : wValue) ar << v;
            ar << llValue;
            for (float v : fValue) ar << v;
            SaveFixedWideText(ar, szName);
        }
        else
        {
            uint8_t format;
            ar >> format;
            for (int32_t& v : nValue) ar >> v;
            for (uint16_t& v : wValue) ar >> v;
            ar >> llValue;
            for (float& v : fValue) ar >> v;
            LoadFixedWideText(ar, szName);
        }
        return 1;
    }
};
}  // namespace

static void BM_RecordSaveToBuffer(benchmark::State& state)
{
    CTypicalRecord record;
    char buffer[512];
    for (auto _ : state)
    {
        int n = record.SaveToBuffer(buffer, sizeof(buffer));
        benchmark::DoNotOptimize(n);
        benchmark::ClobberMemory();
    }
    state.counters["bytes"] = record.GetDataSize();
}
BENCHMARK(BM_RecordSaveToBuffer);

static void BM_RecordLoadFromBuffer(benchmark::State& state)
{
    CTypicalRecord source;
    char buffer[512];
    const int n = source.SaveToBuffer(buffer, sizeof(buffer));
    CTypicalRecord record;
    for (auto _ : state)
    {
        int r = record.LoadFromBuffer(buffer, static_cast<unsigned>(n));
        benchmark::DoNotOptimize(r);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RecordLoadFromBuffer);

// Baseline: a memcpy of the saved form.
static void BM_RecordMemcpyBaseline(benchmark::State& state)
{
    CTypicalRecord source;
    char src[512], dst[512];
    const int n = source.SaveToBuffer(src, sizeof(src));
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(src);
        std::memcpy(dst, src, static_cast<size_t>(n));
        benchmark::DoNotOptimize(dst);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RecordMemcpyBaseline);
