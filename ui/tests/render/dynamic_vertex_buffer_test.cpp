#include "ui/render/DynamicVertexBuffer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "testing/base/error_log_capture.h"
#include "testing/d3d8/pixel_device.h"
#include "ui/render/DynamicVertexBufferForFont.h"
#include "ui/render/DynamicVertexBufferWithTexture.h"

using kvtest::ColorNear;
using kvtest::PixelDevice;
using kvtest::ScreenVertex;

namespace
{
constexpr unsigned kVbStride = sizeof(ScreenVertex);

// Two triangles (a list) covering the rectangle, in one colour.
std::vector<ScreenVertex> QuadList(float l, float t, float r, float b, D3DCOLOR c)
{
    return {{l, b, 0.5f, 1, c, 0, 1}, {l, t, 0.5f, 1, c, 0, 0}, {r, t, 0.5f, 1, c, 1, 0},
            {l, b, 0.5f, 1, c, 0, 1}, {r, t, 0.5f, 1, c, 1, 0}, {r, b, 0.5f, 1, c, 1, 1}};
}

// The four corners of a quad for the font buffer: bottom-left, top-left, top-right,
// bottom-right.
std::vector<ScreenVertex> QuadCorners(float l, float t, float r, float b, D3DCOLOR c)
{
    return {{l, b, 0.5f, 1, c, 0, 1}, {l, t, 0.5f, 1, c, 0, 0}, {r, t, 0.5f, 1, c, 1, 0}, {r, b, 0.5f, 1, c, 1, 1}};
}

const unsigned char* Bytes(const std::vector<ScreenVertex>& v)
{
    return reinterpret_cast<const unsigned char*>(v.data());
}
unsigned ByteCount(const std::vector<ScreenVertex>& v)
{
    return static_cast<unsigned>(v.size() * kVbStride);
}

void DiffuseOnly(PixelDevice& dev)
{
    dev->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    dev->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
}

TEST(DynamicVertexBuffer, InitNeedsTenVertices)
{
    PixelDevice dev(8, 8);
    CDynamicVertexBuffer small(D3DPT_TRIANGLELIST, 0);
    EXPECT_EQ(small.Init(dev.Device(), 270, kvtest::kScreenVertexFvf, 28), 0);
    CDynamicVertexBuffer vb(D3DPT_TRIANGLELIST, 0);
    EXPECT_EQ(vb.Init(dev.Device(), 280, kvtest::kScreenVertexFvf, 28), 1);
    EXPECT_EQ(vb.Init(dev.Device(), 560, kvtest::kScreenVertexFvf, 28), 0);  // once only
    EXPECT_EQ(vb.GetSize(), 280u);
    EXPECT_EQ(vb.BeginBatchRender(), 0);  // no batch buffer
    const auto quad = QuadList(0, 0, 4, 4, 0xFFFFFFFFu);
    EXPECT_EQ(vb.RenderVertex(Bytes(quad), ByteCount(quad), 2), E_FAIL);  // no device buffer yet
    CDynamicVertexBuffer none(D3DPT_TRIANGLELIST, 0);
    EXPECT_EQ(none.OnResetDevice(), E_FAIL);
}

TEST(DynamicVertexBuffer, StreamsAndRestartsAtTheFrontWhenFull)
{
    PixelDevice dev(16, 16);
    DiffuseOnly(dev);
    CDynamicVertexBuffer vb(D3DPT_TRIANGLELIST, 0);
    ASSERT_EQ(vb.Init(dev.Device(), 10 * kVbStride, kvtest::kScreenVertexFvf, kVbStride), 1);
    ASSERT_EQ(vb.OnResetDevice(), S_OK);

    const auto red = QuadList(0, 0, 8, 8, 0xFFFF0000u);
    const auto green = QuadList(8, 8, 16, 16, 0xFF00FF00u);
    ASSERT_EQ(vb.RenderVertex(Bytes(red), ByteCount(red), 2), S_OK);
    EXPECT_EQ(vb.GetOffset(), 6 * kVbStride);
    // Six more vertices do not fit behind the first six: the buffer starts over.
    ASSERT_EQ(vb.RenderVertex(Bytes(green), ByteCount(green), 2), S_OK);
    EXPECT_EQ(vb.GetOffset(), 6 * kVbStride);
    EXPECT_TRUE(ColorNear(dev.Pixel(3, 3), 0xFFFF0000u, 2));
    EXPECT_TRUE(ColorNear(dev.Pixel(12, 12), 0xFF00FF00u, 2));
    EXPECT_TRUE(ColorNear(dev.Pixel(12, 3), 0xFF000000u, 2));

    std::vector<ScreenVertex> tooMany(11, ScreenVertex{});
    EXPECT_EQ(vb.RenderVertex(Bytes(tooMany), ByteCount(tooMany), 3), E_FAIL);
}

TEST(DynamicVertexBuffer, BatchCollectsAndDrawsWhenItCannotTakeMore)
{
    PixelDevice dev(16, 16);
    DiffuseOnly(dev);
    CDynamicVertexBuffer vb(D3DPT_TRIANGLELIST, 1);
    ASSERT_EQ(vb.Init(dev.Device(), 12 * kVbStride, kvtest::kScreenVertexFvf, kVbStride), 1);
    ASSERT_EQ(vb.OnResetDevice(), S_OK);
    ASSERT_EQ(vb.BeginBatchRender(), 1);
    const auto a = QuadList(0, 0, 8, 8, 0xFFFF0000u);
    const auto b = QuadList(8, 0, 16, 8, 0xFF00FF00u);
    const auto c = QuadList(0, 8, 8, 16, 0xFF0000FFu);
    ASSERT_EQ(vb.BatchRenderVertex(Bytes(a), ByteCount(a), 2), S_OK);
    ASSERT_EQ(vb.BatchRenderVertex(Bytes(b), ByteCount(b), 2), S_OK);
    EXPECT_EQ(vb.GetBatchBytes(), 12 * kVbStride);
    EXPECT_EQ(vb.GetBatchPrims(), 4u);
    EXPECT_TRUE(ColorNear(dev.Pixel(3, 3), 0xFF000000u, 2));  // nothing drawn yet
    EXPECT_TRUE(vb.IsRealNeedToRenderVertex(ByteCount(c)));
    EXPECT_TRUE(vb.IsRealNeedToRenderVertex(0));
    ASSERT_EQ(vb.BatchRenderVertex(Bytes(c), ByteCount(c), 2), S_OK);  // the first two are drawn
    EXPECT_TRUE(ColorNear(dev.Pixel(3, 3), 0xFFFF0000u, 2));
    EXPECT_TRUE(ColorNear(dev.Pixel(12, 3), 0xFF00FF00u, 2));
    EXPECT_TRUE(ColorNear(dev.Pixel(3, 12), 0xFF000000u, 2));
    EXPECT_EQ(vb.GetBatchPrims(), 2u);
    EXPECT_EQ(vb.EndBatchRender(), 1);
    EXPECT_TRUE(ColorNear(dev.Pixel(3, 12), 0xFF0000FFu, 2));
    EXPECT_FALSE(vb.IsRealNeedToRenderVertex(0));
}

TEST(DynamicVertexBuffer, TexturedBatchDrawsEachRunWithItsTexture)
{
    PixelDevice dev(24, 8);
    DiffuseOnly(dev);
    dev->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    IDirect3DTexture8* red = dev.SolidTexture(4, 0xFFFF0000u);
    IDirect3DTexture8* green = dev.SolidTexture(4, 0xFF00FF00u);
    CDynamicVertexBufferWithTexture vb(D3DPT_TRIANGLELIST, 1);
    ASSERT_EQ(vb.Init(dev.Device(), 60 * kVbStride, kvtest::kScreenVertexFvf, kVbStride), 1);
    ASSERT_EQ(vb.OnResetDevice(), S_OK);
    ASSERT_EQ(vb.BeginBatchRender(), 1);
    const auto q0 = QuadList(0, 0, 8, 8, 0xFFFFFFFFu);
    const auto q1 = QuadList(8, 0, 16, 8, 0xFFFFFFFFu);
    const auto q2 = QuadList(16, 0, 24, 8, 0xFFFFFFFFu);
    EXPECT_EQ(vb.BatchRenderVertex(Bytes(q0), ByteCount(q0), 2), E_FAIL);  // needs a texture
    ASSERT_EQ(vb.BatchRenderVertex(Bytes(q0), ByteCount(q0), 2, red), S_OK);
    ASSERT_EQ(vb.BatchRenderVertex(Bytes(q1), ByteCount(q1), 2, green), S_OK);
    EXPECT_EQ(vb.GetCurTexture(), green);
    ASSERT_EQ(vb.BatchRenderVertex(Bytes(q2), ByteCount(q2), 2, red), S_OK);
    EXPECT_EQ(vb.EndBatchRender(), 1);
    EXPECT_EQ(vb.GetCurTexture(), nullptr);
    EXPECT_TRUE(ColorNear(dev.Pixel(4, 4), 0xFFFF0000u, 2));
    EXPECT_TRUE(ColorNear(dev.Pixel(12, 4), 0xFF00FF00u, 2));
    EXPECT_TRUE(ColorNear(dev.Pixel(20, 4), 0xFFFF0000u, 2));
    dev->SetTexture(0, nullptr);
    vb.Release();
    red->Release();
    green->Release();
}

TEST(DynamicVertexBufferForFont, IndexBufferSizesAndQuadOrder)
{
    PixelDevice dev(16, 16);
    const struct
    {
        unsigned size;
        DWORD indices;
        HRESULT reset;
    } cases[] = {{3584, 198, S_OK}, {2128, 120, S_OK}, {2100, 114, E_FAIL}};
    for (const auto& c : cases)
    {
        CDynamicVertexBufferForFont vb(0);
        ASSERT_EQ(vb.Init(dev.Device(), c.size, kvtest::kScreenVertexFvf, 28), 1);
        EXPECT_EQ(vb.IndexCount(), c.indices) << c.size;
        EXPECT_EQ(vb.OnResetDevice(), c.reset) << c.size;
        EXPECT_EQ(vb.GetIB() != nullptr, c.reset == S_OK);
    }

    CDynamicVertexBufferForFont vb(0);
    ASSERT_EQ(vb.Init(dev.Device(), 3584, kvtest::kScreenVertexFvf, 28), 1);
    ASSERT_EQ(vb.OnResetDevice(), S_OK);
    BYTE* bytes = nullptr;
    ASSERT_EQ(vb.GetIB()->Lock(0, 0, &bytes, D3DLOCK_READONLY), D3D_OK);
    const auto* idx = reinterpret_cast<const WORD*>(bytes);
    EXPECT_EQ(std::vector<WORD>(idx, idx + 12), (std::vector<WORD>{0, 1, 2, 3, 0, 2, 4, 5, 6, 7, 4, 6}));
    EXPECT_EQ(idx[197], 130);  // quad 32: 128, 129, 130, 131, 128, 130
    vb.GetIB()->Unlock();

    DiffuseOnly(dev);
    auto quads = QuadCorners(0, 0, 8, 8, 0xFFFF0000u);
    const auto second = QuadCorners(8, 8, 16, 16, 0xFF00FF00u);
    quads.insert(quads.end(), second.begin(), second.end());
    ASSERT_EQ(vb.RenderVertex(Bytes(quads), ByteCount(quads), 4), S_OK);
    EXPECT_TRUE(ColorNear(dev.Pixel(2, 6), 0xFFFF0000u, 2));
    EXPECT_TRUE(ColorNear(dev.Pixel(6, 2), 0xFFFF0000u, 2));
    EXPECT_TRUE(ColorNear(dev.Pixel(13, 13), 0xFF00FF00u, 2));
    EXPECT_TRUE(ColorNear(dev.Pixel(12, 3), 0xFF000000u, 2));
    // A second draw goes behind the first, with its base vertex.
    ASSERT_EQ(vb.RenderVertex(Bytes(second), ByteCount(second), 2), S_OK);
    EXPECT_EQ(vb.GetOffset(), 12u * 28);
    EXPECT_EQ(vb.RenderVertex(Bytes(quads), ByteCount(quads), 200), E_FAIL);
}

TEST(DynamicVertexBufferForFont, ComesBackAfterADeviceLoss)
{
    PixelDevice dev(16, 16);
    CDynamicVertexBufferForFont vb(1);
    ASSERT_EQ(vb.Init(dev.Device(), 3584, kvtest::kScreenVertexFvf, 28), 1);
    ASSERT_EQ(vb.OnResetDevice(), S_OK);
    D3D8Test_LoseDevice(dev.Device());
    vb.OnLostDevice();
    EXPECT_EQ(vb.GetVB(), nullptr);
    EXPECT_EQ(vb.GetIB(), nullptr);
    EXPECT_EQ(vb.BeginBatchRender(), 1);  // the batch survives
    D3D8Test_AllowReset(dev.Device());
    D3DPRESENT_PARAMETERS pp{};
    pp.BackBufferWidth = 16;
    pp.BackBufferHeight = 16;
    pp.BackBufferFormat = D3DFMT_A8R8G8B8;
    pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
    pp.Windowed = TRUE;
    pp.EnableAutoDepthStencil = TRUE;
    pp.AutoDepthStencilFormat = D3DFMT_D24S8;
    ASSERT_EQ(dev->Reset(&pp), D3D_OK);  // nothing of the default pool is left
    ASSERT_EQ(vb.OnResetDevice(), S_OK);
    DiffuseOnly(dev);
    const auto quad = QuadCorners(0, 0, 16, 16, 0xFF0000FFu);
    ASSERT_EQ(vb.BatchRenderVertex(Bytes(quad), ByteCount(quad), 2), S_OK);
    vb.EndBatchRender();
    EXPECT_TRUE(ColorNear(dev.Pixel(8, 8), 0xFF0000FFu, 2));
}

TEST(DynamicVertexBuffer, CreationFailuresAreLogged)
{
    kvtest::ErrorLogCapture capture;
    PixelDevice dev(8, 8);
    CDynamicVertexBuffer vb(D3DPT_TRIANGLELIST, 0);
    ASSERT_EQ(vb.Init(dev.Device(), 300u << 20, kvtest::kScreenVertexFvf, 28), 1);
    EXPECT_EQ(vb.OnResetDevice(), E_FAIL);
    CDynamicVertexBufferForFont font(0);
    ASSERT_EQ(font.Init(dev.Device(), 3000000000u, kvtest::kScreenVertexFvf, 28), 1);
    EXPECT_EQ(font.OnResetDevice(), E_FAIL);
    const auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(kvtest::SplitColumns(lines[0]).front(), "Error： 创建用于渲染多边形的顶点缓冲失败");
    EXPECT_EQ(kvtest::SplitColumns(lines[1]).front(), "Error： 创建用于渲染多边形的顶点索引缓冲失败");
    for (const auto& line : lines)
    {
        EXPECT_EQ(kvtest::SplitColumns(line).at(5), "UIFont");
    }
}
}  // namespace
