// One interface frame through the UI driver: a few hundred batched pictures over several
// textures, some fills and the closing flush; and the same quads drawn straight through the
// device (one DrawPrimitiveUP per texture). Run headless:
//   SDL_VIDEODRIVER=offscreen LIBGL_ALWAYS_SOFTWARE=1 build/release/bin/kv_bench_ui_frame
// BM_DriverOverDirect reports the ratio of the two in one run.

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "bench_clock.h"
#include "system/core/SysGlobals.h"
#include "testing/temp_dir.h"
#include "ui/render/UIDriver_DX8.h"
#include "ui_bench_server.h"
#include "vantor/Texture.h"
#include "vantor/TextureMng.h"
#include "vantor/Vantor.h"
#include "vantor_fixtures/FixtureFile.h"
#include "vantor_fixtures/TextureFixture.h"

namespace
{
constexpr int kTextures = 4;
constexpr int kPictures = 320;  // in runs of 16 of one texture
constexpr int kRun = 16;
constexpr int kFills = 12;

struct UIFrameScene
{
    kvtest::TempDir dir;
    CTextureMng mng;
    std::unique_ptr<CUIDriver> driver;
    DWORD pics[kTextures] = {};
    struct Quad
    {
        int tex, x, y;
    };
    std::vector<Quad> quads;

    UIFrameScene()
    {
        BuildHeadlessDevice();
        std::vector<vfix::IndexEntry> entries;
        for (int t = 0; t < kTextures; ++t)
        {
            std::vector<uint32_t> pixels(256 * 256, 0xFF000000u | uint32_t(t * 60) << 16 | 0x8080u);
            entries.push_back({uint32_t(100 + t), "T" + std::to_string(t) + ".png", vfix::PngOf(256, 256, pixels)});
        }
        vfix::WriteFixtureFile(dir.Path(), "UIBench.idx", vfix::IndexLibFile(entries));
        mng.Load(dir.File("UIBench.idx").c_str(), 0, 1, 1, 1);
        g_SysGobals.pUITexMng = &mng;
        driver = std::make_unique<CUIDriver>();
        SBUILDUIDRIVER build{Vantor_GetDevice(), nullptr, nullptr};
        driver->uidrvBuildUIDriver(&build);
        driver->SetRenderPicState();
        for (int t = 0; t < kTextures; ++t) pics[t] = driver->BuildPic(100 + t, &mng, 0, 0, 24, 24, 256, 256);
        for (int i = 0; i < kPictures; ++i) quads.push_back({(i / kRun) % kTextures, (i * 37) % 760, (i * 53) % 560});
    }
};

UIFrameScene& TheUIScene()
{
    static UIFrameScene scene;
    return scene;
}

void DriverFrame(UIFrameScene& s)
{
    for (const auto& q : s.quads) s.driver->DrawPic(s.pics[q.tex], q.x, q.y);
    for (int f = 0; f < kFills; ++f) s.driver->FillScreen(f * 60, 580, 50, 16, 0x80204060u, 0.0f);
    s.driver->EndBatch();
}

void DirectFrame(UIFrameScene& s)
{
    IDirect3DDevice8* dev = Vantor_GetDevice();
    std::vector<SUIPicVertex> list;
    dev->SetVertexShader(kUIPicVertexFvf);
    for (int t = 0; t < kTextures; ++t)
    {
        list.clear();
        const __PICTILE_INFO* tile = s.driver->FastGetPicInfo(s.pics[t]);
        for (const auto& q : s.quads)
        {
            if (q.tex != t) continue;
            const float l = float(q.x), top = float(q.y), r = l + 24, b = top + 24;
            const SUIPicVertex bl{l, b, 0, 1, 0xFFFFFFFFu, tile->Vertex[0].tu, tile->Vertex[0].tv};
            const SUIPicVertex tl{l, top, 0, 1, 0xFFFFFFFFu, tile->Vertex[1].tu, tile->Vertex[1].tv};
            const SUIPicVertex br{r, b, 0, 1, 0xFFFFFFFFu, tile->Vertex[2].tu, tile->Vertex[2].tv};
            const SUIPicVertex tr{r, top, 0, 1, 0xFFFFFFFFu, tile->Vertex[3].tu, tile->Vertex[3].tv};
            const SUIPicVertex two[6] = {bl, tl, tr, tr, br, bl};
            list.insert(list.end(), two, two + 6);
        }
        dev->SetTexture(0, tile->pTexture->GetD3DTexture());
        dev->DrawPrimitiveUP(D3DPT_TRIANGLELIST, UINT(list.size() / 3), list.data(), sizeof(SUIPicVertex));
    }
    struct FillVertex
    {
        float x, y, z, rhw;
        DWORD color;
    };
    dev->SetTexture(0, nullptr);
    dev->SetVertexShader(0x44);
    for (int f = 0; f < kFills; ++f)
    {
        const float l = float(f * 60), t = 580, r = l + 50, b = t + 16;
        const FillVertex quad[4] = {
            {l, b, 0, 1, 0x80204060u}, {l, t, 0, 1, 0x80204060u}, {r, b, 0, 1, 0x80204060u}, {r, t, 0, 1, 0x80204060u}};
        dev->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(FillVertex));
    }
}

void BM_DriverFrame(benchmark::State& state)
{
    UIFrameScene& s = TheUIScene();
    for (auto _ : state)
    {
        DriverFrame(s);
        glFinish();
    }
}
BENCHMARK(BM_DriverFrame)->Unit(benchmark::kMillisecond);

void BM_DirectFrame(benchmark::State& state)
{
    UIFrameScene& s = TheUIScene();
    for (auto _ : state)
    {
        DirectFrame(s);
        glFinish();
    }
}
BENCHMARK(BM_DirectFrame)->Unit(benchmark::kMillisecond);

void BM_DriverOverDirect(benchmark::State& state)
{
    UIFrameScene& s = TheUIScene();
    double driver = 0, direct = 0;
    for (auto _ : state)
    {
        glFinish();
        const double t0 = BenchNowSeconds();
        DriverFrame(s);
        glFinish();
        const double t1 = BenchNowSeconds();
        DirectFrame(s);
        glFinish();
        const double t2 = BenchNowSeconds();
        driver += t1 - t0;
        direct += t2 - t1;
    }
    state.counters["ratio"] = direct > 0 ? driver / direct : 0;
}
BENCHMARK(BM_DriverOverDirect)->Unit(benchmark::kMillisecond)->Iterations(20);

// The memcpy baseline: the frame's vertex bytes copied once.
void BM_FrameMemcpyBaseline(benchmark::State& state)
{
    std::vector<SUIPicVertex> src(kPictures * 4), dst(kPictures * 4);
    for (auto _ : state)
    {
        std::memcpy(dst.data(), src.data(), src.size() * sizeof(SUIPicVertex));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FrameMemcpyBaseline);
}  // namespace
