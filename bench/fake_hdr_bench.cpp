// One frame of the scene post effect with glow on a 1024 x 768 headless target, against a
// plain copy of a render-target texture of the same size onto the back buffer. Run headless:
//   SDL_VIDEODRIVER=offscreen LIBGL_ALWAYS_SOFTWARE=1 build/release/bin/kv_bench_fake_hdr
// BM_GlowFrameOverCopy reports the ratio of the two in one run.

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "bench_clock.h"
#include "system/config/SystemConfig.h"
#include "system/env/FakeHDRRender.h"
#include "system/env/RenderStateMng.h"
#include "system/env/TextureStageStateMng.h"
#include "vantor/Vantor.h"

namespace
{
struct Setup
{
    IDirect3DDevice8* dev = nullptr;
    CFakeHDRRender hdr;
    IDirect3DTexture8* copySource = nullptr;
    CFakeHDRRender::SScreenVertex quad[4] = {{-0.5f, -0.5f, 0.5f, 1.0f, 0.0f, 0.0f},
                                             {1023.5f, -0.5f, 0.5f, 1.0f, 1.0f, 0.0f},
                                             {-0.5f, 767.5f, 0.5f, 1.0f, 0.0f, 1.0f},
                                             {1023.5f, 767.5f, 0.5f, 1.0f, 1.0f, 1.0f}};

    Setup()
    {
        VANTOR_CONFIG cfg;
        cfg.eResolution = VANTOR_RES_1024X768X32;
        if (FAILED(Vantor_Build(&cfg, nullptr)) || !(dev = Vantor_GetDevice()))
        {
            std::fprintf(stderr, "no headless device\n");
            std::exit(1);
        }
        CRenderStateMng::m_pd3dDevice = dev;
        CTextureStageStateMng::m_pd3dDevice = dev;
        g_CfgMirvane.m_Graphic.r_GlowEffect = 0;
        if (FAILED(hdr.Build(dev)) || FAILED(hdr.EnableGlow(1)) ||
            FAILED(
                dev->CreateTexture(1024, 768, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &copySource)))
        {
            std::fprintf(stderr, "no post effect\n");
            std::exit(1);
        }
    }

    // The frame: a cleared scene through the effect.
    void GlowFrame()
    {
        hdr.BeginRender();
        dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF808080u, 1.0f, 0);
        hdr.EndRender();
        glFinish();
    }

    // The baseline: one textured screen quad from a render target of the same size.
    void PlainCopy()
    {
        IDirect3DSurface8* back = nullptr;
        IDirect3DSurface8* level = nullptr;
        dev->GetRenderTarget(&back);
        copySource->GetSurfaceLevel(0, &level);
        dev->SetRenderTarget(level, nullptr);
        dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF808080u, 1.0f, 0);
        dev->SetRenderTarget(back, nullptr);
        level->Release();
        back->Release();
        dev->SetVertexShader(CFakeHDRRender::kScreenFVF);
        dev->SetTexture(0, copySource);
        dev->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof quad[0]);
        dev->SetTexture(0, nullptr);
        glFinish();
    }
};

Setup& TheSetup()
{
    static Setup* s = new Setup();
    return *s;
}

void BM_GlowFrame(benchmark::State& state)
{
    Setup& s = TheSetup();
    s.GlowFrame();
    for (auto _ : state) s.GlowFrame();
}
BENCHMARK(BM_GlowFrame)->Unit(benchmark::kMillisecond);

void BM_PlainTargetCopy(benchmark::State& state)
{
    Setup& s = TheSetup();
    s.PlainCopy();
    for (auto _ : state) s.PlainCopy();
}
BENCHMARK(BM_PlainTargetCopy)->Unit(benchmark::kMillisecond);

void BM_GlowFrameOverCopy(benchmark::State& state)
{
    Setup& s = TheSetup();
    double glow = 0, copy = 0;
    for (auto _ : state)
    {
        auto t0 = BenchNowSeconds();
        s.GlowFrame();
        auto t1 = BenchNowSeconds();
        s.PlainCopy();
        auto t2 = BenchNowSeconds();
        glow += t1 - t0;
        copy += t2 - t1;
    }
    state.counters["ratio"] = copy > 0 ? glow / copy : 0;
}
BENCHMARK(BM_GlowFrameOverCopy)->Unit(benchmark::kMillisecond)->Iterations(10);
}  // namespace

BENCHMARK_MAIN();
