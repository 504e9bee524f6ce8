// BM_LayerOverDirect's ratio: 100 draws of a 10,000-triangle indexed mesh with two texture
// stages through the Direct3D 8 layer, over the same draws issued directly in OpenGL on the
// layer's context with the same projection (the layer's depth and pixel-centre mapping), so
// both sides cover the same pixels at the same depths: what the layer adds to the drawing
// (goal: 1.3 or less). Each side starts on a cleared target and depth buffer; the counters
// `layer_samples` and `direct_samples` (an occlusion query over one side's draws, untimed)
// show that both draw every pixel of every draw, and `px_apart` counts the pixels of one draw
// that differ between the two sides (0). Run headless:
//   SDL_VIDEODRIVER=offscreen LIBGL_ALWAYS_SOFTWARE=1 build/release/bin/kv_bench_d3d8_draw
// BM_RedundantStateSets reports the OpenGL calls of state sets that change nothing (0).

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "bench_clock.h"
#include "d3d8/D3D8.h"
#include "d3d8/D3DXMath.h"

namespace
{
constexpr int kColumns = 100, kRows = 50;  // 100 x 50 quads: 10,000 triangles
constexpr int kDraws = 100;
constexpr UINT kSize = 256;

struct Vertex
{
    float x, y, z;
    D3DCOLOR color;
    float u0, v0, u1, v1;
};
constexpr DWORD kFvf = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX2;

struct Scene
{
    IDirect3D8* d3d = nullptr;
    IDirect3DDevice8* dev = nullptr;
    IDirect3DVertexBuffer8* vb = nullptr;
    IDirect3DIndexBuffer8* ib = nullptr;
    IDirect3DTexture8* tex[2] = {};
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;
    // The direct OpenGL copies.
    GLuint glVb = 0, glIb = 0, glTex[2] = {};

    Scene()
    {
        d3d = Direct3DCreate8(D3D_SDK_VERSION);
        D3DPRESENT_PARAMETERS pp{};
        pp.BackBufferWidth = pp.BackBufferHeight = kSize;
        pp.BackBufferFormat = D3DFMT_A8R8G8B8;
        pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
        pp.Windowed = TRUE;
        pp.EnableAutoDepthStencil = TRUE;
        pp.AutoDepthStencilFormat = D3DFMT_D24S8;
        if (FAILED(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, 0, &pp, &dev)))
        {
            std::fprintf(stderr, "no headless device\n");
            std::exit(1);
        }
        for (int y = 0; y <= kRows; ++y)
            for (int x = 0; x <= kColumns; ++x)
            {
                float fx = static_cast<float>(x) / kColumns, fy = static_cast<float>(y) / kRows;
                vertices.push_back(Vertex{fx * 2 - 1, fy * 2 - 1, 0.5f + 0.3f * fx, 0xFFFFFFFFu, fx, fy, fy, fx});
            }
        for (int y = 0; y < kRows; ++y)
            for (int x = 0; x < kColumns; ++x)
            {
                auto at = [](int cx, int cy) { return static_cast<uint16_t>(cy * (kColumns + 1) + cx); };
                uint16_t q[6] = {at(x, y), at(x, y + 1), at(x + 1, y + 1), at(x, y), at(x + 1, y + 1), at(x + 1, y)};
                indices.insert(indices.end(), q, q + 6);
            }
        BYTE* p = nullptr;
        UINT vbBytes = static_cast<UINT>(vertices.size() * sizeof(Vertex));
        UINT ibBytes = static_cast<UINT>(indices.size() * 2);
        dev->CreateVertexBuffer(vbBytes, D3DUSAGE_WRITEONLY, kFvf, D3DPOOL_MANAGED, &vb);
        vb->Lock(0, 0, &p, 0);
        std::memcpy(p, vertices.data(), vbBytes);
        vb->Unlock();
        dev->CreateIndexBuffer(ibBytes, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED, &ib);
        ib->Lock(0, 0, &p, 0);
        std::memcpy(p, indices.data(), ibBytes);
        ib->Unlock();
        std::vector<uint32_t> texels(64 * 64);
        for (int t = 0; t < 2; ++t)
        {
            for (size_t i = 0; i < texels.size(); ++i)
                texels[i] = ((i / 8 + i / 512 + t) & 1) ? 0xFFFFFFFFu : 0xFF808080u;
            dev->CreateTexture(64, 64, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &tex[t]);
            D3DLOCKED_RECT lr;
            tex[t]->LockRect(0, &lr, nullptr, 0);
            std::memcpy(lr.pBits, texels.data(), texels.size() * 4);
            tex[t]->UnlockRect(0);
        }
        dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
        // The layer's context is current from here on.
        glGenBuffers(1, &glVb);
        glBindBuffer(GL_ARRAY_BUFFER, glVb);
        glBufferData(GL_ARRAY_BUFFER, vbBytes, vertices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &glIb);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, glIb);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, ibBytes, indices.data(), GL_STATIC_DRAW);
        glGenTextures(2, glTex);
        for (int t = 0; t < 2; ++t)
        {
            for (size_t i = 0; i < texels.size(); ++i)
                texels[i] = ((i / 8 + i / 512 + t) & 1) ? 0xFFFFFFFFu : 0xFF808080u;
            glBindTexture(GL_TEXTURE_2D, glTex[t]);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 64, 64, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, texels.data());
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        }
    }
};

Scene& TheScene()
{
    static Scene scene;
    return scene;
}

void LayerState(Scene& s)
{
    IDirect3DDevice8* d = s.dev;
    D3DXMATRIX id;
    D3DXMatrixIdentity(&id);
    d->SetTransform(D3DTS_WORLD, &id);
    d->SetTransform(D3DTS_VIEW, &id);
    d->SetTransform(D3DTS_PROJECTION, &id);
    d->SetRenderState(D3DRS_LIGHTING, FALSE);
    d->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    for (DWORD stage = 0; stage < 2; ++stage)
    {
        d->SetTexture(stage, s.tex[stage]);
        d->SetTextureStageState(stage, D3DTSS_COLOROP, D3DTOP_MODULATE);
        d->SetTextureStageState(stage, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        d->SetTextureStageState(stage, D3DTSS_COLORARG2, stage == 0 ? D3DTA_DIFFUSE : D3DTA_CURRENT);
        d->SetTextureStageState(stage, D3DTSS_TEXCOORDINDEX, stage);
    }
    d->SetVertexShader(kFvf);
    d->SetStreamSource(0, s.vb, sizeof(Vertex));
    d->SetIndices(s.ib, 0);
}

void LayerDraws(Scene& s)
{
    UINT vertexCount = static_cast<UINT>(s.vertices.size());
    UINT triangles = static_cast<UINT>(s.indices.size() / 3);
    for (int i = 0; i < kDraws; ++i) s.dev->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, vertexCount, 0, triangles);
    glFinish();
}

void DirectState(Scene& s)
{
    // The same pipeline set directly: two modulating units, depth test, no lighting, and the
    // projection the layer loads for identity transforms (z from [0, 1] to [-1, 1], y turned,
    // pixel centres moved by half a pixel), so that both sides draw the same pixels and depths.
    D3D8Test_ForgetGlState(s.dev);
    const GLfloat projection[16] = {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 2, 0, 1.0f / kSize, 1.0f / kSize, -1, 1};
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(projection);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glBindBuffer(GL_ARRAY_BUFFER, s.glVb);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.glIb);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, sizeof(Vertex), nullptr);
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, sizeof(Vertex), reinterpret_cast<void*>(12));
    for (int t = 0; t < 2; ++t)
    {
        glActiveTexture(GL_TEXTURE0 + t);
        glClientActiveTexture(GL_TEXTURE0 + t);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, s.glTex[t]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), reinterpret_cast<void*>(16 + 8 * t));
    }
    for (int t = 2; t < 8; ++t)
    {
        glActiveTexture(GL_TEXTURE0 + t);
        glDisable(GL_TEXTURE_2D);
        glClientActiveTexture(GL_TEXTURE0 + t);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    glActiveTexture(GL_TEXTURE0);
}

void DirectDraws(Scene& s)
{
    GLsizei count = static_cast<GLsizei>(s.indices.size());
    for (int i = 0; i < kDraws; ++i) glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_SHORT, nullptr);
    glFinish();
}

void ClearTarget(Scene& s)
{
    s.dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
}

// The samples that pass the depth test over one side's draws, on a cleared target.
GLuint SamplesDrawn(Scene& s, bool layer)
{
    D3D8Test_ForgetGlState(s.dev);
    ClearTarget(s);
    if (layer)
        LayerState(s);
    else
        DirectState(s);
    GLuint query = 0, samples = 0;
    glGenQueries(1, &query);
    glBeginQuery(GL_SAMPLES_PASSED, query);
    if (layer)
        LayerDraws(s);
    else
        DirectDraws(s);
    glEndQuery(GL_SAMPLES_PASSED);
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &samples);
    glDeleteQueries(1, &query);
    return samples;
}

// The target's pixels after one draw of one side on a cleared target.
std::vector<uint32_t> OneDrawPixels(Scene& s, bool layer)
{
    D3D8Test_ForgetGlState(s.dev);
    ClearTarget(s);
    const GLsizei count = static_cast<GLsizei>(s.indices.size());
    if (layer)
    {
        LayerState(s);
        s.dev->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, static_cast<UINT>(s.vertices.size()), 0,
                                    static_cast<UINT>(count / 3));
    }
    else
    {
        DirectState(s);
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_SHORT, nullptr);
    }
    std::vector<uint32_t> pixels(kSize * kSize);
    glReadPixels(0, 0, kSize, kSize, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels.data());
    return pixels;
}

void BM_LayerDraws(benchmark::State& state)
{
    Scene& s = TheScene();
    D3D8Test_ForgetGlState(s.dev);
    ClearTarget(s);
    LayerState(s);
    // The first draws compile the pipeline's programs: not part of the figure.
    LayerDraws(s);
    for (auto _ : state) LayerDraws(s);
}
BENCHMARK(BM_LayerDraws)->Unit(benchmark::kMillisecond);

void BM_DirectGlDraws(benchmark::State& state)
{
    Scene& s = TheScene();
    ClearTarget(s);
    DirectState(s);
    DirectDraws(s);
    for (auto _ : state) DirectDraws(s);
}
BENCHMARK(BM_DirectGlDraws)->Unit(benchmark::kMillisecond);

void BM_LayerOverDirect(benchmark::State& state)
{
    Scene& s = TheScene();
    // The first draws upload the layer's textures and compile the pipeline's programs.
    D3D8Test_ForgetGlState(s.dev);
    LayerState(s);
    LayerDraws(s);
    const std::vector<uint32_t> layerPixels = OneDrawPixels(s, true), directPixels = OneDrawPixels(s, false);
    double apart = 0;
    for (size_t i = 0; i < layerPixels.size(); ++i) apart += layerPixels[i] != directPixels[i] ? 1 : 0;
    const double layerSamples = SamplesDrawn(s, true), directSamples = SamplesDrawn(s, false);
    double layer = 0, direct = 0;
    for (auto _ : state)
    {
        D3D8Test_ForgetGlState(s.dev);
        ClearTarget(s);
        LayerState(s);
        s.dev->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 3, 0, 1);
        glFinish();
        auto t0 = BenchNowSeconds();
        LayerDraws(s);
        auto t1 = BenchNowSeconds();
        ClearTarget(s);
        DirectState(s);
        glFinish();
        auto t2 = BenchNowSeconds();
        DirectDraws(s);
        auto t3 = BenchNowSeconds();
        layer += t1 - t0;
        direct += t3 - t2;
    }
    state.counters["ratio"] = direct > 0 ? layer / direct : 0;
    state.counters["layer_samples"] = layerSamples;
    state.counters["direct_samples"] = directSamples;
    state.counters["px_apart"] = apart;
}
BENCHMARK(BM_LayerOverDirect)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RedundantStateSets(benchmark::State& state)
{
    Scene& s = TheScene();
    D3D8Test_ForgetGlState(s.dev);
    LayerState(s);
    LayerDraws(s);
    uint64_t before = D3D8Test_GlCallCount(s.dev);
    for (auto _ : state)
    {
        LayerState(s);
        s.dev->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
        s.dev->SetRenderState(D3DRS_TEXTUREFACTOR, 0xFFFFFFFFu);
    }
    state.counters["gl_calls"] = static_cast<double>(D3D8Test_GlCallCount(s.dev) - before);
}
BENCHMARK(BM_RedundantStateSets);

// Baseline: a memcpy of the mesh's vertices, once per draw.
void BM_MeshMemcpyBaseline(benchmark::State& state)
{
    Scene& s = TheScene();
    std::vector<Vertex> copy(s.vertices.size());
    for (auto _ : state)
    {
        for (int i = 0; i < kDraws; ++i) std::memcpy(copy.data(), s.vertices.data(), copy.size() * sizeof(Vertex));
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MeshMemcpyBaseline);
}  // namespace
