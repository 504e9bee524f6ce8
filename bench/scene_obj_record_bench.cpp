// Reading 1,000 scene-object map records with LoadSceneObject, against reading the same bytes
// (envelope and body) through the archive alone, timed in the same run.
#include <benchmark/benchmark.h>

#include <vector>

#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "system/command/ObjBuilder.h"
#include "system/core/SysGlobals.h"
#include "system/sceneobj/SceneObj.h"

namespace
{
constexpr int kBenchRecords = 1000;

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

void BM_LoadSceneObjects(benchmark::State& state)
{
    const std::vector<uint8_t>& bytes = RecordBytes();
    BenchBuilder builder;
    g_SysGobals.nRunMode = CODE_WORKMODE_SERVER;
    for (auto _ : state)
    {
        CBXMemoryFile file;
        file.CreateOnExternBuffer(bytes.data(), static_cast<uint32_t>(bytes.size()));
        for (int i = 0; i < kBenchRecords; ++i)
        {
            CSceneObj* obj = nullptr;
            CSceneObj::LoadSceneObject(obj, &file, 13);
            benchmark::DoNotOptimize(obj);
            obj->Release();
            builder.DeleteObj(obj);
        }
    }
}
BENCHMARK(BM_LoadSceneObjects);

// Baseline: the same records read field by field through the archive.
void BM_ReadRecordBytes(benchmark::State& state)
{
    const std::vector<uint8_t>& bytes = RecordBytes();
    std::vector<uint8_t> body;
    for (auto _ : state)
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
}
BENCHMARK(BM_ReadRecordBytes);
}  // namespace

BENCHMARK_MAIN();
