#include "system/env/TextureBlender.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "system/env/RenderStateMng.h"
#include "system/env/TextureStageStateMng.h"
#include "testing/base/error_log_capture.h"
#include "testing/d3d8/pixel_device.h"
#include "testing/temp_dir.h"

using kvtest::ColorNear;

namespace
{
class TextureBlenderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CRenderStateMng::m_pd3dDevice = m_Device.Device();
        CTextureStageStateMng::m_pd3dDevice = m_Device.Device();
    }
    void TearDown() override
    {
        CRenderStateMng::m_pd3dDevice = nullptr;
        CTextureStageStateMng::m_pd3dDevice = nullptr;
        D3D8Test_ResetCaps();
    }
    // A managed 16 x 16 texture of one colour.
    std::unique_ptr<CTexture> Solid(D3DCOLOR color)
    {
        auto t = std::make_unique<CTexture>();
        EXPECT_EQ(t->Build(m_Device.Device(), 16, 16, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, 0xFFFFFFFFu, 0), S_OK);
        D3DLOCKED_RECT lr;
        EXPECT_EQ(t->GetD3DTexture()->LockRect(0, &lr, nullptr, 0), S_OK);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) static_cast<uint32_t*>(lr.pBits)[y * (lr.Pitch / 4) + x] = color;
        t->GetD3DTexture()->UnlockRect(0);
        return t;
    }
    // Every pixel of the blend target.
    static std::vector<uint32_t> Target(CTexture* t)
    {
        std::vector<uint32_t> out;
        D3DLOCKED_RECT lr;
        if (!t || !t->GetD3DTexture() || FAILED(t->GetD3DTexture()->LockRect(0, &lr, nullptr, D3DLOCK_READONLY)))
            return out;
        for (UINT y = 0; y < t->GetHeight(); ++y)
            for (UINT x = 0; x < t->GetWidth(); ++x)
                out.push_back(static_cast<const uint32_t*>(lr.pBits)[y * (lr.Pitch / 4) + x]);
        t->GetD3DTexture()->UnlockRect(0);
        return out;
    }
    static void CapTextures(DWORD side)
    {
        D3DCAPS8 caps = D3D8DefaultCaps();
        caps.MaxTextureWidth = caps.MaxTextureHeight = side;
        D3D8Test_SetCaps(caps);
    }

    kvtest::PixelDevice m_Device{64, 64};
};

TEST_F(TextureBlenderTest, BuildCapsAndHalvesTheTarget)
{
    CTextureBlender blender;
    EXPECT_EQ(blender.Build(nullptr, 64, 64), 1);
    EXPECT_EQ(blender.Build(m_Device.Device(), 8, 100), 1);
    EXPECT_EQ(blender.Build(m_Device.Device(), 100, 8), 1);
    ASSERT_EQ(blender.Build(m_Device.Device(), 300, 100), 0);
    EXPECT_EQ(blender.GetWidth(), 256);
    EXPECT_EQ(blender.GetHeight(), 100);
    EXPECT_EQ(blender.GetBlendTexture()->GetWidth(), 256u);
    ASSERT_NE(blender.GetBlendTexture()->GetD3DTexture(), nullptr);
    EXPECT_EQ(blender.GetQuad()[2].x, 256.0f);
    EXPECT_EQ(blender.GetQuad()[2].y, 100.0f);
    EXPECT_EQ(blender.GetQuad()[1].u1, 0.0f);
    EXPECT_EQ(blender.GetQuad()[3].u0, 1.0f);

    // A device that takes 64 at most: 256 x 100, 128 x 50, then 64 x 25.
    CapTextures(64);
    ASSERT_EQ(blender.Build(m_Device.Device(), 300, 100), 0);
    EXPECT_EQ(blender.GetWidth(), 64);
    EXPECT_EQ(blender.GetHeight(), 25);

    // One that takes nothing useful gives up below 8 with the message.
    CapTextures(4);
    kvtest::ErrorLogCapture capture;
    EXPECT_LT(blender.Build(m_Device.Device(), 300, 100), 0);
    const auto texts = capture.Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find("CTextureBlender::Build()：创建混合纹理时失败"), std::string::npos);
    EXPECT_EQ(blender.GetBlendTexture()->GetD3DTexture(), nullptr);
}

TEST_F(TextureBlenderTest, FactorMixesTheTwoTextures)
{
    CTextureBlender blender;
    ASSERT_EQ(blender.Build(m_Device.Device(), 32, 16), 0);
    auto a = Solid(0xFFC83214u);  // (200, 50, 20)
    auto b = Solid(0xFF1478F0u);  // (20, 120, 240)
    EXPECT_EQ(blender.Blend(nullptr, b.get(), 10), nullptr);
    CTexture empty;
    EXPECT_EQ(blender.Blend(a.get(), &empty, 10), nullptr);

    const struct
    {
        int factor;
        uint32_t expected;
        int tolerance;
    } cases[] = {
        {255, 0xFFC83214u, 2}, {0, 0xFF1478F0u, 2}, {128, 0xFF6E5584u, 3},  // about the mean
    };
    for (const auto& c : cases)
    {
        CTexture* out = blender.Blend(a.get(), b.get(), c.factor);
        ASSERT_EQ(out, blender.GetBlendTexture()) << c.factor;
        const std::vector<uint32_t> pixels = Target(out);
        ASSERT_EQ(pixels.size(), 32u * 16u);
        for (uint32_t p : {pixels.front(), pixels[8 * 32 + 17], pixels.back()})
            EXPECT_TRUE(ColorNear(p & 0x00FFFFFFu, c.expected & 0x00FFFFFFu, c.tolerance)) << c.factor;
    }
}

TEST_F(TextureBlenderTest, DrawsOncePerFactorAndAgainAfterRestore)
{
    IDirect3DDevice8* d = m_Device.Device();
    CTextureBlender blender;
    ASSERT_EQ(blender.Build(d, 16, 16), 0);
    auto a = Solid(0xFFFF0000u);
    auto b = Solid(0xFF0000FFu);

    // The device's target, depth surface and viewport come back after a blend.
    const D3DVIEWPORT8 vp{4, 6, 20, 30, 0.0f, 1.0f};
    ASSERT_EQ(d->SetViewport(&vp), S_OK);
    IDirect3DSurface8* target = nullptr;
    IDirect3DSurface8* depth = nullptr;
    ASSERT_EQ(d->GetRenderTarget(&target), S_OK);
    ASSERT_EQ(d->GetDepthStencilSurface(&depth), S_OK);

    ASSERT_NE(blender.Blend(a.get(), b.get(), 255), nullptr);
    EXPECT_TRUE(ColorNear(Target(blender.GetBlendTexture())[0] & 0xFFFFFF, 0xFF0000, 2));
    IDirect3DSurface8* targetAfter = nullptr;
    IDirect3DSurface8* depthAfter = nullptr;
    ASSERT_EQ(d->GetRenderTarget(&targetAfter), S_OK);
    ASSERT_EQ(d->GetDepthStencilSurface(&depthAfter), S_OK);
    EXPECT_EQ(targetAfter, target);
    EXPECT_EQ(depthAfter, depth);
    D3DVIEWPORT8 vpAfter{};
    ASSERT_EQ(d->GetViewport(&vpAfter), S_OK);
    EXPECT_EQ(std::memcmp(&vpAfter, &vp, sizeof(vp)), 0);
    for (IDirect3DSurface8* s : {target, depth, targetAfter, depthAfter}) s->Release();

    // The same factor draws nothing; another one draws.
    const uint64_t calls = D3D8Test_GlCallCount(d);
    EXPECT_EQ(blender.Blend(a.get(), b.get(), 255), blender.GetBlendTexture());
    EXPECT_EQ(D3D8Test_GlCallCount(d), calls);
    ASSERT_NE(blender.Blend(a.get(), b.get(), 0), nullptr);
    EXPECT_GT(D3D8Test_GlCallCount(d), calls);
    EXPECT_TRUE(ColorNear(Target(blender.GetBlendTexture())[0] & 0xFFFFFF, 0x0000FF, 2));

    // Lost and restored: the target is back, empty, and the last factor draws again.
    EXPECT_EQ(blender.Invalidate(), S_OK);
    EXPECT_EQ(blender.GetBlendTexture()->GetD3DTexture(), nullptr);
    EXPECT_EQ(blender.Blend(a.get(), b.get(), 0), nullptr);
    EXPECT_EQ(blender.Restore(), S_OK);
    ASSERT_NE(blender.GetBlendTexture()->GetD3DTexture(), nullptr);
    const uint64_t before = D3D8Test_GlCallCount(d);
    ASSERT_NE(blender.Blend(a.get(), b.get(), 0), nullptr);
    EXPECT_GT(D3D8Test_GlCallCount(d), before);
    EXPECT_TRUE(ColorNear(Target(blender.GetBlendTexture())[0] & 0xFFFFFF, 0x0000FF, 2));

    // Saved as a picture; a null path is refused.
    kvtest::TempDir dir;
    const std::string path = dir.File("blend.bmp");
    EXPECT_EQ(blender.SaveToDiskFile(nullptr), 1);
    EXPECT_EQ(blender.SaveToDiskFile(path.c_str()), S_OK);
    const std::string bmp = dir.ReadFile("blend.bmp");
    ASSERT_EQ(bmp.size(), 54u + 16u * 16u * 3u);
    EXPECT_EQ(static_cast<uint8_t>(bmp[54]), 0xFF);  // blue, the first pixel's first byte

    blender.Release();
    EXPECT_EQ(blender.GetLastFactor(), -1);
    EXPECT_EQ(blender.Blend(a.get(), b.get(), 3), nullptr);
}
}  // namespace
