#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <vector>

#include "d3d8/D3D8.h"
#include "testing/d3d8/pixel_device.h"

using kvtest::PixelDevice;
using kvtest::ScreenVertex;

TEST(D3D8DrawRecorder, RecordsEachDrawWithItsState)
{
    PixelDevice dev(8, 8);
    IDirect3DDevice8* d = dev.Device();
    IDirect3DTexture8* tex = dev.SolidTexture(2, 0xFF112233u);

    // Off: nothing is kept.
    EXPECT_EQ(dev.DrawRect(0, 0, 4, 4, 0xFFFFFFFFu), D3D_OK);
    EXPECT_EQ(D3D8Test_RecordedDrawCount(d), 0u);

    D3D8Test_RecordDraws(d, TRUE);
    D3DMATRIX world{};
    world.m[0][0] = world.m[1][1] = world.m[2][2] = 2.0f;
    world.m[3][3] = 1.0f;
    world.m[3][1] = 7.0f;
    d->SetTransform(D3DTS_WORLD, &world);
    d->SetTexture(1, tex);
    d->SetRenderState(D3DRS_TEXTUREFACTOR, 0x80FF0000u);
    d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
    d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    EXPECT_EQ(dev.DrawRect(1, 2, 5, 6, 0xFF00FF00u), D3D_OK);

    // An indexed draw from a buffer.
    IDirect3DVertexBuffer8* vb = nullptr;
    IDirect3DIndexBuffer8* ib = nullptr;
    ASSERT_EQ(d->CreateVertexBuffer(3 * 12, 0, D3DFVF_XYZ, D3DPOOL_MANAGED, &vb), D3D_OK);
    ASSERT_EQ(d->CreateIndexBuffer(6 * 2, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &ib), D3D_OK);
    BYTE* p = nullptr;
    vb->Lock(0, 0, &p, 0);
    std::memset(p, 0, 36);
    vb->Unlock();
    ib->Lock(0, 0, &p, 0);
    std::memset(p, 0, 12);
    ib->Unlock();
    d->SetVertexShader(D3DFVF_XYZ);
    d->SetStreamSource(0, vb, 12);
    d->SetIndices(ib, 0);
    d->SetTexture(1, nullptr);
    EXPECT_EQ(d->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 3, 3, 1), D3D_OK);
    // A refused draw is not recorded.
    EXPECT_EQ(d->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 3, 3, 5), D3DERR_INVALIDCALL);

    ASSERT_EQ(D3D8Test_RecordedDrawCount(d), 2u);
    const D3D8TestDraw* a = D3D8Test_RecordedDraw(d, 0);
    EXPECT_EQ(a->type, D3DPT_TRIANGLEFAN);
    EXPECT_EQ(a->primitiveCount, 2u);
    EXPECT_FALSE(a->indexed);
    EXPECT_EQ(a->fvf, kvtest::kScreenVertexFvf);
    EXPECT_EQ(a->stream, nullptr);
    EXPECT_EQ(a->textures[1], tex);
    EXPECT_EQ(a->textureFactor, 0x80FF0000u);
    EXPECT_EQ(a->renderStates[D3DRS_SRCBLEND], DWORD(D3DBLEND_ONE));
    EXPECT_EQ(a->stageStates[0][D3DTSS_COLOROP], DWORD(D3DTOP_MODULATE));
    EXPECT_EQ(a->world.m[3][1], 7.0f);
    ASSERT_EQ(a->vertexBytes, 4 * sizeof(ScreenVertex));
    ScreenVertex first;
    std::memcpy(&first, a->vertices, sizeof first);
    EXPECT_EQ(first.x, 1.0f);
    EXPECT_EQ(first.y, 2.0f);
    EXPECT_EQ(first.color, 0xFF00FF00u);

    const D3D8TestDraw* b = D3D8Test_RecordedDraw(d, 1);
    EXPECT_EQ(b->type, D3DPT_TRIANGLELIST);
    EXPECT_TRUE(b->indexed);
    EXPECT_EQ(b->stream, vb);
    EXPECT_EQ(b->stride, 12u);
    EXPECT_EQ(b->start, 3u);
    EXPECT_EQ(b->fvf, DWORD(D3DFVF_XYZ));
    EXPECT_EQ(b->textures[1], nullptr);
    EXPECT_EQ(b->vertexBytes, 0u);
    EXPECT_EQ(D3D8Test_RecordedDraw(d, 2), nullptr);

    // Off forgets; a lost device draws nothing and records nothing.
    D3D8Test_RecordDraws(d, FALSE);
    EXPECT_EQ(D3D8Test_RecordedDrawCount(d), 0u);
    D3D8Test_RecordDraws(d, TRUE);
    D3D8Test_LoseDevice(d);
    EXPECT_EQ(dev.DrawRect(0, 0, 4, 4, 0xFFFFFFFFu), D3D_OK);
    EXPECT_EQ(D3D8Test_RecordedDrawCount(d), 0u);
    d->SetStreamSource(0, nullptr, 0);
    d->SetIndices(nullptr, 0);
    vb->Release();
    ib->Release();
    tex->Release();
}

// The recorded triangles name each triangle's vertices in the draw's winding, whatever the
// primitive kind and wherever the vertices come from.
TEST(D3D8DrawRecorder, RecordsEachDrawAsATriangleList)
{
    PixelDevice dev(8, 8);
    IDirect3DDevice8* d = dev.Device();
    float xs[6];  // vertices told apart by x
    for (int i = 0; i < 6; ++i) xs[i] = float(10 + i);
    ScreenVertex v[6];
    for (int i = 0; i < 6; ++i) v[i] = {xs[i], 0, 0, 1, 0xFFFFFFFFu, 0, 0};
    const uint16_t indices[6] = {5, 3, 4, 0, 2, 1};
    IDirect3DVertexBuffer8* vb = nullptr;
    IDirect3DIndexBuffer8* ib = nullptr;
    ASSERT_EQ(d->CreateVertexBuffer(sizeof v, 0, kvtest::kScreenVertexFvf, D3DPOOL_MANAGED, &vb), D3D_OK);
    ASSERT_EQ(d->CreateIndexBuffer(sizeof indices, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &ib), D3D_OK);
    BYTE* p = nullptr;
    vb->Lock(0, 0, &p, 0);
    std::memcpy(p, v, sizeof v);
    vb->Unlock();
    ib->Lock(0, 0, &p, 0);
    std::memcpy(p, indices, sizeof indices);
    ib->Unlock();
    d->SetVertexShader(kvtest::kScreenVertexFvf);

    D3D8Test_RecordDraws(d, TRUE);
    ASSERT_EQ(d->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 3, v, sizeof(ScreenVertex)), D3D_OK);
    ASSERT_EQ(d->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, v + 1, sizeof(ScreenVertex)), D3D_OK);
    ASSERT_EQ(d->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, 6, 2, indices, D3DFMT_INDEX16, v, sizeof(ScreenVertex)),
              D3D_OK);
    d->SetStreamSource(0, vb, sizeof(ScreenVertex));
    d->SetIndices(ib, 1);
    ASSERT_EQ(d->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 5, 3, 1), D3D_OK);  // indices 0, 2, 1 from vertex 1
    ASSERT_EQ(d->DrawPrimitive(D3DPT_TRIANGLESTRIP, 2, 2), D3D_OK);
    ASSERT_EQ(d->DrawPrimitiveUP(D3DPT_LINELIST, 1, v, sizeof(ScreenVertex)), D3D_OK);

    const struct
    {
        std::vector<int> vertices;  // the expected triangles' vertices, by position in v
    } cases[] = {
        {{0, 1, 2, 2, 1, 3, 2, 3, 4}}, {{1, 2, 3, 1, 3, 4}},
        {{5, 3, 4, 0, 2, 1}},          {{1, 3, 2}},
        {{2, 3, 4, 4, 3, 5}},          {{}},
    };
    ASSERT_EQ(D3D8Test_RecordedDrawCount(d), std::size(cases));
    for (UINT i = 0; i < std::size(cases); ++i)
    {
        UINT bytes = 0;
        const BYTE* tris = D3D8Test_RecordedTriangles(d, i, &bytes);
        ASSERT_EQ(bytes, cases[i].vertices.size() * sizeof(ScreenVertex)) << "draw " << i;
        EXPECT_EQ(tris == nullptr, cases[i].vertices.empty()) << "draw " << i;
        for (size_t k = 0; k < cases[i].vertices.size(); ++k)
        {
            ScreenVertex got;
            std::memcpy(&got, tris + k * sizeof(ScreenVertex), sizeof got);
            EXPECT_EQ(got.x, xs[cases[i].vertices[k]]) << "draw " << i << ", vertex " << k;
        }
    }
    UINT bytes = 1;
    EXPECT_EQ(D3D8Test_RecordedTriangles(d, 6, &bytes), nullptr);
    EXPECT_EQ(bytes, 0u);
    D3D8Test_RecordDraws(d, FALSE);
    d->SetStreamSource(0, nullptr, 0);
    d->SetIndices(nullptr, 0);
    vb->Release();
    ib->Release();
}
