// Reading 1,000 scene-object map records with LoadSceneObject, against reading the same bytes
// (envelope and body) through the archive alone, timed in the same run; and making the same
// objects without reading, to show how much of the loading time is the objects themselves.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <vector>

#include "bench_clock.h"
#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "system/actor/ActorLib.h"
#include "system/command/ObjBuilder.h"
#include "system/core/SysGlobals.h"
#include "system/sceneobj/SceneObj.h"

namespace
{
constexpr int kBenchRecords = 1000;

// The passes free their 1,000 objects between timings. The C library would give the top of
// the heap back to the system after each teardown and grow it again, page by page, in the
// next pass (over 25 ms a pass here); a game loading a map keeps its objects and never does
// that, so the heap top is kept.
[[maybe_unused]] const int g_keepHeapTop = mallopt(M_TRIM_THRESHOLD, 256 << 20);

class BenchSceneObj : public CSceneObj
{
public:
    explicit BenchSceneObj(int type) { m_nObjType = static_cast<int16_t>(type); }
};

class BenchBuilder : public CObjBuilder
{
public:
    void DeleteObj(CSceneObj* obj) override { delete obj; }
    HRESULT NewObj(CSceneObj*& obj, int type) override
    {
        obj = new BenchSceneObj(type);
        return S_OK;
    }
    HRESULT NewHero(CSceneObj*& obj, SHeroAttrib*, int) override
    {
        obj = nullptr;
        return E_FAIL;
    }
};

const std::vector<uint8_t>& RecordBytes()
{
    static const std::vector<uint8_t> bytes = []
    {
        g_SysGobals.nRunMode = CODE_WORKMODE_SERVER;
        CBXMemoryFile file;
        file.Create(1 << 20, 1 << 20);
        for (int i = 0; i < kBenchRecords; ++i)
        {
            BenchSceneObj obj(1000);
            obj.Build();
            obj.SetPos(static_cast<float>(i % 100), 1.0f, static_cast<float>(i / 100), 0);
            obj.SetDir(0.01f * static_cast<float>(i), 1);
            CSceneObj::SaveSceneObject(&obj, &file, 13, CODE_WORKMODE_SERVER);
            obj.Release();
        }
        return std::vector<uint8_t>(file.GetBuffer(), file.GetBuffer() + file.GetLength());
    }();
    return bytes;
}

// The objects of one pass, released and deleted after the pass (outside the timing).
void ReleaseAll(std::vector<CSceneObj*>& objects, BenchBuilder& builder)
{
    for (CSceneObj* obj : objects)
    {
        if (!obj) continue;
        obj->Release();
        builder.DeleteObj(obj);
    }
    objects.clear();
}

// One pass of LoadSceneObject over the 1,000 records; the objects are kept in `out`.
void LoadAll(const std::vector<uint8_t>& bytes, std::vector<CSceneObj*>& out)
{
    CBXMemoryFile file;
    file.CreateOnExternBuffer(bytes.data(), static_cast<uint32_t>(bytes.size()));
    for (int i = 0; i < kBenchRecords; ++i)
    {
        CSceneObj* obj = nullptr;
        CSceneObj::LoadSceneObject(obj, &file, 13);
        out.push_back(obj);
    }
}

// The same bytes read field by field through the archive: the baseline.
void ReadAll(const std::vector<uint8_t>& bytes, std::vector<uint8_t>& body)
{
    CBXMemoryFile file;
    file.CreateOnExternBuffer(bytes.data(), static_cast<uint32_t>(bytes.size()));
    CBXArchive ar(&file, CBXArchive::load);
    for (int i = 0; i < kBenchRecords; ++i)
    {
        int32_t type = 0;
        uint32_t length = 0;
        ar >> type >> length;
        body.resize(length);
        ar.Read(body.data(), length);
        benchmark::DoNotOptimize(body.data());
    }
}

// What every loaded object needs whatever its bytes, without reading: the builder's new
// object, Build, the actor description, the scaling applied (root matrix and bound box) and
// the root matrix applied again at the end of the body.
void MakeAll(BenchBuilder& builder, std::vector<CSceneObj*>& out)
{
    for (int i = 0; i < kBenchRecords; ++i)
    {
        CSceneObj* obj = nullptr;
        builder.NewObj(obj, 1000);
        obj->Build();
        obj->SetAttrib(CActorLib::GetDefaultAttib());
        obj->ApplyRealScaling(1.0f, 1);
        obj->ApplyRootMatrx();
        out.push_back(obj);
    }
}

void BM_LoadSceneObjects(benchmark::State& state)
{
    const std::vector<uint8_t>& bytes = RecordBytes();
    BenchBuilder builder;
    g_SysGobals.nRunMode = CODE_WORKMODE_SERVER;
    std::vector<CSceneObj*> objects;
    objects.reserve(kBenchRecords);
    for (auto _ : state)
    {
        LoadAll(bytes, objects);
        state.PauseTiming();
        ReleaseAll(objects, builder);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadSceneObjects);

void BM_ReadRecordBytes(benchmark::State& state)
{
    const std::vector<uint8_t>& bytes = RecordBytes();
    std::vector<uint8_t> body;
    for (auto _ : state) ReadAll(bytes, body);
}
BENCHMARK(BM_ReadRecordBytes);

void BM_MakeObjects(benchmark::State& state)
{
    BenchBuilder builder;
    g_SysGobals.nRunMode = CODE_WORKMODE_SERVER;
    std::vector<CSceneObj*> objects;
    objects.reserve(kBenchRecords);
    for (auto _ : state)
    {
        MakeAll(builder, objects);
        state.PauseTiming();
        ReleaseAll(objects, builder);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MakeObjects);

// The three timed in the same iterations. ratio: loading over the archive baseline (the goal
// is 4 or less); make_share: the part of the loading time that making the objects takes;
// read_ratio: what loading adds beyond making the objects, over the baseline.
void BM_LoadOverArchive(benchmark::State& state)
{
    const std::vector<uint8_t>& bytes = RecordBytes();
    BenchBuilder builder;
    g_SysGobals.nRunMode = CODE_WORKMODE_SERVER;
    std::vector<CSceneObj*> objects;
    objects.reserve(kBenchRecords);
    std::vector<uint8_t> body;
    double load = 0, archive = 0, make = 0;
    for (auto _ : state)
    {
        const double t0 = BenchNowSeconds();
        LoadAll(bytes, objects);
        const double t1 = BenchNowSeconds();
        ReleaseAll(objects, builder);
        const double t2 = BenchNowSeconds();
        ReadAll(bytes, body);
        const double t3 = BenchNowSeconds();
        MakeAll(builder, objects);
        const double t4 = BenchNowSeconds();
        ReleaseAll(objects, builder);
        load += t1 - t0;
        archive += t3 - t2;
        make += t4 - t3;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["load_us"] = load / n * 1e6;
    state.counters["archive_us"] = archive / n * 1e6;
    state.counters["make_us"] = make / n * 1e6;
    state.counters["ratio"] = archive > 0 ? load / archive : 0;
    state.counters["make_share"] = load > 0 ? make / load : 0;
    state.counters["read_ratio"] = archive > 0 ? (load - make) / archive : 0;
}
BENCHMARK(BM_LoadOverArchive)->Unit(benchmark::kMillisecond)->Iterations(200);
}  // namespace

BENCHMARK_MAIN();
