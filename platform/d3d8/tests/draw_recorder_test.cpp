#include <gtest/gtest.h>

#include <cstring>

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
