// Interface text: laying out and drawing a 60-character line of mixed Chinese and Latin text
// through a font renderer, the first draw (layout and vertices) and a cached draw (moved
// vertices only), each against drawing the same glyph quads straight through the device in
// the same run; and the driver's string width on the font-object path against a plain loop
// over the font's character widths. Run headless:
//   SDL_VIDEODRIVER=offscreen LIBGL_ALWAYS_SOFTWARE=1 build/release/bin/kv_bench_ui_text
// BM_FirstDrawOverDirect, BM_CachedDrawOverDirect and BM_StringWidthOverLoop report ratios.

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "bench_clock.h"
#include "ui/render/FontRender.h"
#include "ui/render/UIDriver_DX8.h"
#include "vantor/GfxFont.h"
#include "vantor/GfxTextDevice3D.h"
#include "vantor/Vantor.h"

namespace
{
// 60 characters: Chinese, Latin letters, digits and spaces.
const char16_t kBenchLine[] = u"队伍 Team 集合于北门 at 20:30，请带好药水 and 卷轴。Boss 掉落 Sword x2 归属队长好的!";

struct UITextScene
{
    CFontRender font;
    CGfxFont gfxFont;
    CGfxTextDevice3D textDevice;
    std::unique_ptr<CUIDriver> driver;
    std::u16string line = kBenchLine;
    std::vector<std::vector<SUIPicVertex>> direct;  // per page, the quads as triangle lists
    unsigned serial = 0;

    UITextScene()
    {
        VANTOR_CONFIG cfg;
        cfg.eResolution = VANTOR_RES_800X600X32;
        if (FAILED(Vantor_Build(&cfg, nullptr)))
        {
            std::fprintf(stderr, "no headless device\n");
            std::exit(1);
        }

        if (!font.Init(Vantor_GetDevice(), "simsun", 12, 12, nullptr, 0, 512))
        {
            std::fprintf(stderr, "no font\n");
            std::exit(1);
        }
        gfxFont.CreateFromFile(nullptr, 16);
        textDevice.Create(Vantor_GetDevice(), &gfxFont, 64, 0, 64, 4096);
        driver = std::make_unique<CUIDriver>();
        SBUILDUIDRIVER build{Vantor_GetDevice(), &textDevice, &gfxFont};
        driver->uidrvBuildUIDriver(&build);
        // The glyph quads of the line, as the renderer laid them out.
        font.DrawTextA(line.c_str(), 10, 10, 0xFFFFFFFFu, nullptr);
        const CFontVertexBufferCache* c = font.GetCachedText(0);
        direct.resize(static_cast<size_t>(c->nPageCount));
        for (int p = 0; p < c->nPageCount; ++p)
            for (int q = 0; q < c->Triangles[p] / 2; ++q)
            {
                const SUIPicVertex* v = c->Vertices[p] + 4 * q;
                const SUIPicVertex tri[6] = {v[0], v[1], v[2], v[3], v[0], v[2]};
                direct[static_cast<size_t>(p)].insert(direct[static_cast<size_t>(p)].end(), tri, tri + 6);
            }
    }

    // A line no draw has seen: its last six characters count the draws.
    void FirstDraw()
    {
        unsigned n = ++serial;
        for (int k = 59; k >= 54; --k, n /= 10) line[static_cast<size_t>(k)] = static_cast<char16_t>(u'0' + n % 10);
        font.DrawTextA(line.c_str(), 10, 10, 0xFFFFFFFFu, nullptr);
    }
    void CachedDraw() { font.DrawTextA(kBenchLine, 10 + static_cast<int>(++serial & 7), 40, 0xFFFFFFFFu, nullptr); }
    // Trims the texts drawn before (not timed).
    void Trim()
    {
        for (int i = 0; i < 5; ++i) font.FrameMove();
    }
    void DirectDraw()
    {
        IDirect3DDevice8* dev = Vantor_GetDevice();
        dev->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
        dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        dev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_BLENDDIFFUSEALPHA);
        dev->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
        dev->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TFACTOR);
        dev->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
        dev->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
        dev->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_TFACTOR);
        dev->SetRenderState(D3DRS_TEXTUREFACTOR, 0xFFFFFFFFu);
        dev->SetVertexShader(kUIPicVertexFvf);
        for (size_t p = 0; p < direct.size(); ++p)
        {
            if (direct[p].empty()) continue;
            dev->SetTexture(0, font.GetPage(static_cast<int>(p))->pTexture);
            dev->DrawPrimitiveUP(D3DPT_TRIANGLELIST, static_cast<UINT>(direct[p].size() / 3), direct[p].data(),
                                 sizeof(SUIPicVertex));
        }
    }
    int WidthLoop()
    {
        int sum = 0;
        for (char16_t c : std::u16string(kBenchLine)) sum += gfxFont.GetCxFont(c, 2);
        return sum - 2;
    }
};

UITextScene& TheTextScene()
{
    static UITextScene scene;
    return scene;
}

void BM_FirstDraw(benchmark::State& state)
{
    UITextScene& s = TheTextScene();
    for (auto _ : state)
    {
        s.FirstDraw();
        glFinish();
        state.PauseTiming();
        s.Trim();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstDraw)->Unit(benchmark::kMicrosecond);

void BM_CachedDraw(benchmark::State& state)
{
    UITextScene& s = TheTextScene();
    for (auto _ : state)
    {
        s.CachedDraw();
        glFinish();
    }
}
BENCHMARK(BM_CachedDraw)->Unit(benchmark::kMicrosecond);

void BM_DirectGlyphQuads(benchmark::State& state)
{
    UITextScene& s = TheTextScene();
    for (auto _ : state)
    {
        s.DirectDraw();
        glFinish();
    }
}
BENCHMARK(BM_DirectGlyphQuads)->Unit(benchmark::kMicrosecond);

template <class Draw>
void RatioToDirect(benchmark::State& state, Draw draw)
{
    UITextScene& s = TheTextScene();
    double mine = 0, direct = 0;
    for (auto _ : state)
    {
        glFinish();
        const double t0 = BenchNowSeconds();
        draw(s);
        glFinish();
        const double t1 = BenchNowSeconds();
        s.DirectDraw();
        glFinish();
        const double t2 = BenchNowSeconds();
        mine += t1 - t0;
        direct += t2 - t1;
        s.Trim();
    }
    state.counters["ratio"] = direct > 0 ? mine / direct : 0;
}

void BM_FirstDrawOverDirect(benchmark::State& state)
{
    RatioToDirect(state, [](UITextScene& s) { s.FirstDraw(); });
}
BENCHMARK(BM_FirstDrawOverDirect)->Unit(benchmark::kMicrosecond)->Iterations(200);

void BM_CachedDrawOverDirect(benchmark::State& state)
{
    RatioToDirect(state, [](UITextScene& s) { s.CachedDraw(); });
}
BENCHMARK(BM_CachedDrawOverDirect)->Unit(benchmark::kMicrosecond)->Iterations(200);

void BM_StringWidth(benchmark::State& state)
{
    UITextScene& s = TheTextScene();
    for (auto _ : state) benchmark::DoNotOptimize(s.driver->GetStringWidth(kBenchLine, 2, 1));
}
BENCHMARK(BM_StringWidth);

void BM_StringWidthLoop(benchmark::State& state)
{
    UITextScene& s = TheTextScene();
    for (auto _ : state) benchmark::DoNotOptimize(s.WidthLoop());
}
BENCHMARK(BM_StringWidthLoop);

void BM_StringWidthOverLoop(benchmark::State& state)
{
    UITextScene& s = TheTextScene();
    double mine = 0, loop = 0;
    int sink = 0;
    for (auto _ : state)
    {
        const double t0 = BenchNowSeconds();
        for (int i = 0; i < 1000; ++i) sink += s.driver->GetStringWidth(kBenchLine, 2, 1);
        const double t1 = BenchNowSeconds();
        for (int i = 0; i < 1000; ++i) sink += s.WidthLoop();
        const double t2 = BenchNowSeconds();
        mine += t1 - t0;
        loop += t2 - t1;
    }
    benchmark::DoNotOptimize(sink);
    state.counters["ratio"] = loop > 0 ? mine / loop : 0;
}
BENCHMARK(BM_StringWidthOverLoop)->Iterations(50);

// The memcpy baseline: the line's vertex bytes copied once.
void BM_TextMemcpyBaseline(benchmark::State& state)
{
    std::vector<SUIPicVertex> src(60 * 8), dst(60 * 8);
    for (auto _ : state)
    {
        std::memcpy(dst.data(), src.data(), src.size() * sizeof(SUIPicVertex));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TextMemcpyBaseline);
}  // namespace
