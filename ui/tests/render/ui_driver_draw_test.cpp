#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "testing/base/error_log_capture.h"
#include "testing/d3d8/pixel_device.h"
#include "ui/render/DynamicVertexBufferForFont.h"
#include "ui/render/UIDriver_DX8.h"
#include "ui/tests/render/ui_textures.h"
#include "vantor/Texture.h"

using kvtest::Channel;
using kvtest::ColorNear;

namespace
{
constexpr uint32_t kDrawBlack = 0xFF000000u;

class UIDriverDraw : public uitest::UITextures
{
protected:
    void SetUp() override
    {
        UITextures::SetUp();
        drv = std::make_unique<CUIDriver>();
        SBUILDUIDRIVER build{vantor.Device(), nullptr, nullptr};
        {
            kvtest::ErrorLogCapture quiet;  // the font renderers are not there yet
            ASSERT_EQ(drv->uidrvBuildUIDriver(&build), 1);
        }
        dev = vantor.Device();
        drv->SetRenderPicState();
        Clear();
    }
    void TearDown() override
    {
        drv.reset();
        UITextures::TearDown();
    }
    void Clear(float z = 1.0f) { dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kDrawBlack, z, 0); }
    std::vector<uint32_t> Pixels() const { return kvtest::ReadBackBuffer(dev); }
    uint32_t Pixel(int x, int y) const { return Pixels()[size_t(y) * 640 + x]; }
    DWORD State(D3DRENDERSTATETYPE s) const
    {
        DWORD v = 0;
        dev->GetRenderState(s, &v);
        return v;
    }
    DWORD Stage(DWORD stage, D3DTEXTURESTAGESTATETYPE s) const
    {
        DWORD v = 0;
        dev->GetTextureStageState(stage, s, &v);
        return v;
    }
    // A tile of the 256 x 256 texture 19 at (0, 0): a pixel's green channel is its column in
    // the picture, its blue channel its row.
    DWORD Tile256(int w, int h) { return drv->BuildPic(uitest::kTex256A, &mng, 0, 0, w, h, 256, 256); }

    std::unique_ptr<CUIDriver> drv;
    IDirect3DDevice8* dev = nullptr;
};

TEST_F(UIDriverDraw, BatchedAndImmediatePicturesGiveTheSamePixels)
{
    const DWORD a = Tile256(30, 16), b = drv->BuildPic(uitest::kTex8, &mng, 1, 1, 6, 6, 8, 8);
    auto scene = [&]
    {
        drv->DrawPic(a, 10, 10);
        drv->DrawPic(b, 50, 12);
        drv->DrawPic(a, 30, 20);
        drv->ExtendPic(b, 70, 10, 12, 24, 0);
        drv->EndBatch();
    };
    scene();
    const std::vector<uint32_t> batched = Pixels();
    EXPECT_EQ(Channel(batched[15 * 640 + 15], 8), 5);  // column 5 of the picture
    EXPECT_EQ(Channel(batched[15 * 640 + 15], 0), 5);  // row 5
    Clear();
    drv->SetBatchFlag(0);
    EXPECT_EQ(drv->IsOpenBatchPE(), 0);
    scene();
    EXPECT_EQ(Pixels(), batched);
}

TEST_F(UIDriverDraw, BatchesFlushWhenFullOrOnAnotherTexture)
{
    const DWORD a = Tile256(4, 4), b = drv->BuildPic(uitest::kTex8, &mng, 0, 0, 4, 4, 8, 8);
    for (int i = 0; i < 32; ++i) drv->DrawPic(a, 4 * i, 0);
    EXPECT_EQ(drv->GetBatchVertexCount(), 128u);
    EXPECT_EQ(drv->GetVertexBuffer()->GetOffset(), 0u);
    EXPECT_TRUE(ColorNear(Pixel(1, 1), kDrawBlack, 0));  // nothing drawn yet
    drv->DrawPic(a, 0, 8);                               // the 33rd flushes the first 32
    EXPECT_EQ(drv->GetBatchVertexCount(), 4u);
    EXPECT_EQ(drv->GetVertexBuffer()->GetOffset(), 128u * 28);
    EXPECT_EQ(Channel(Pixel(125, 1), 16), int(uitest::kTex256A));
    drv->DrawPic(b, 20, 8);  // another texture flushes before it
    EXPECT_EQ(drv->GetBatchVertexCount(), 4u);
    EXPECT_EQ(Channel(Pixel(1, 9), 16), int(uitest::kTex256A));
    EXPECT_TRUE(ColorNear(Pixel(21, 9), kDrawBlack, 0));
    drv->EndBatch();
    EXPECT_EQ(drv->GetBatchVertexCount(), 0u);
    EXPECT_EQ(Channel(Pixel(21, 9), 16), int(uitest::kTex8));

    // Off the top or left is not drawn; past the right edge is staged.
    drv->DrawPic(a, -4, 40);
    drv->DrawPic(a, 40, -4);
    EXPECT_EQ(drv->GetBatchVertexCount(), 0u);
    drv->DrawPic(a, 640, 40);
    EXPECT_EQ(drv->GetBatchVertexCount(), 4u);
    drv->DrawPic(0u, 0, 0);
    drv->DrawPic(4201u, 0, 0);
    EXPECT_EQ(drv->GetBatchVertexCount(), 4u);
    drv->SetBatchFlag(0);  // leaving batch mode flushes
    EXPECT_EQ(drv->GetBatchVertexCount(), 0u);
}

TEST_F(UIDriverDraw, TilingStretchingAndCutting)
{
    const DWORD t = Tile256(30, 16);
    const int x = 100, y = 100;
    drv->DrawPic(t, x, y, 100, 40);
    drv->EndBatch();
    // Columns at x, x + 30, x + 60 and x + 70; rows at y, y + 16 and y + 24.
    const struct
    {
        int px, py, col, row;
    } probes[] = {{x + 5, y + 3, 5, 3},  {x + 35, y + 3, 5, 3},  {x + 65, y + 3, 5, 3},
                  {x + 75, y + 3, 5, 3}, {x + 99, y + 3, 29, 3}, {x + 5, y + 20, 5, 4},
                  {x + 5, y + 30, 5, 6}, {x + 75, y + 30, 5, 6}, {x + 99, y + 39, 29, 15}};
    for (const auto& p : probes)
    {
        const uint32_t c = Pixel(p.px, p.py);
        EXPECT_EQ(Channel(c, 8), p.col) << p.px << "," << p.py;
        EXPECT_EQ(Channel(c, 0), p.row) << p.px << "," << p.py;
    }
    EXPECT_TRUE(ColorNear(Pixel(x + 100, y + 5), kDrawBlack, 0));
    EXPECT_TRUE(ColorNear(Pixel(x + 5, y + 40), kDrawBlack, 0));

    // Smaller than the picture: stretched.
    Clear();
    drv->DrawPic(t, 0, 0, 20, 40);
    drv->EndBatch();
    EXPECT_NE(Channel(Pixel(19, 39), 16), 0);
    EXPECT_TRUE(ColorNear(Pixel(20, 10), kDrawBlack, 0));
    EXPECT_GE(Channel(Pixel(19, 5), 8), 27);  // the whole width squeezed into 20 pixels

    // A cut shows part of the picture at its own size.
    Clear();
    drv->CutPic(t, 300, 300, 10, 4, 8, 6);
    drv->EndBatch();
    EXPECT_EQ(Channel(Pixel(300, 300), 8), 10);
    EXPECT_EQ(Channel(Pixel(307, 305), 0), 9);
    EXPECT_TRUE(ColorNear(Pixel(308, 300), kDrawBlack, 0));
}

TEST_F(UIDriverDraw, ClipFormsKeepTheScreenPosition)
{
    const DWORD t = Tile256(30, 16);
    drv->m_rcClip = RECT{110, 0, 640, 480};
    drv->DrawPicClip(t, 100, 100);
    drv->EndBatch();
    EXPECT_TRUE(ColorNear(Pixel(105, 105), kDrawBlack, 0));
    EXPECT_EQ(Channel(Pixel(115, 105), 8), 15);
    EXPECT_EQ(Channel(Pixel(129, 105), 8), 29);

    // A 32 x 32 picture stretched to 64 x 64 with 16 pixels clipped on the left.
    Clear();
    const DWORD s = Tile256(32, 32);
    drv->m_rcClip = RECT{216, 0, 640, 480};
    drv->ExtendPicClip(s, 200, 200, 64, 64);
    drv->EndBatch();
    EXPECT_TRUE(ColorNear(Pixel(215, 210), kDrawBlack, 0));
    EXPECT_EQ(Channel(Pixel(216, 210), 8), 8);
    EXPECT_EQ(Channel(Pixel(263, 210), 8), 31);

    // A fill wider than the clip rectangle on both sides fills its width exactly.
    Clear();
    drv->m_rcClip = RECT{50, 50, 60, 70};
    drv->FillScreenClip(0, 55, 200, 5, 0xFF00FF00u, 0.0f);
    EXPECT_TRUE(ColorNear(Pixel(49, 57), kDrawBlack, 0));
    EXPECT_TRUE(ColorNear(Pixel(50, 57), 0xFF00FF00u, 1));
    EXPECT_TRUE(ColorNear(Pixel(59, 57), 0xFF00FF00u, 1));
    EXPECT_TRUE(ColorNear(Pixel(60, 57), kDrawBlack, 0));
    drv->FillScreenClip(0, 0, 40, 40, 0xFF00FF00u, 0.0f);  // outside
    EXPECT_TRUE(ColorNear(Pixel(20, 20), kDrawBlack, 0));

    // Extreme tile geometry (as a layout file may hold) draws without overflowing.
    __PICTILE_INFO wild = *drv->FastGetPicInfo(t);
    wild.nLeft = INT32_MAX;
    wild.nTop = INT32_MIN;
    wild.dwWidth = 0xFFFFFFF0u;
    drv->m_rcClip = RECT{0, 0, 640, 480};
    drv->DrawPicClip(wild, 100, 100);
    drv->ExtendPicClip(wild, -50, -50, 300, 300);
    drv->CutPic(wild, 10, 10, 5, 5, 4, 4);
    drv->DrawPic(wild, 0, 0, 70000, 20);
    drv->EndBatch();
    EXPECT_EQ(CUIDriver::GetColorAt(wild, INT32_MAX, 0), 0u);
    EXPECT_EQ(drv->BuildPic(t, INT32_MAX, 0, 4, 4), 0u);
}

TEST_F(UIDriverDraw, StripsJoinWithoutGaps)
{
    const DWORD t = Tile256(10, 4);
    drv->DrawPic(t, 600, 0);  // staged, flushed by the strip
    drv->DrawPicV(t, 20, 10, 100);
    EXPECT_EQ(drv->GetBatchVertexCount(), 0u);
    const std::vector<uint32_t> px = Pixels();
    int covered = 0;
    for (int row = 10; row < 410; ++row)
        if (Channel(px[size_t(row) * 640 + 25], 16) == int(uitest::kTex256A)) ++covered;
    EXPECT_EQ(covered, 400);
    EXPECT_TRUE(ColorNear(px[410 * 640 + 25], kDrawBlack, 0));
    EXPECT_EQ(Channel(px[605], 16), int(uitest::kTex256A));
    // Every second copy is mirrored: its second row shows row 3 (pixel centres lie on whole
    // coordinates).
    EXPECT_EQ(Channel(px[11 * 640 + 25], 0), 1);
    EXPECT_EQ(Channel(px[15 * 640 + 25], 0), 3);

    Clear();
    drv->DrawPicH(t, 0, 300, 60);
    const std::vector<uint32_t> row = Pixels();
    int across = 0;
    for (int col = 0; col < 600; ++col)
        if (Channel(row[302 * 640 + col], 16) == int(uitest::kTex256A)) ++across;
    EXPECT_EQ(across, 600);
    EXPECT_EQ(Channel(row[302 * 640 + 2], 8), 2);
    EXPECT_EQ(Channel(row[302 * 640 + 12], 8), 8);  // the second copy runs right to left
}

TEST_F(UIDriverDraw, RotateWrapAndBillboards)
{
    const DWORD t = Tile256(20, 10);
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    drv->RotatePic(t, 100, 100, identity, 5, 3);  // displaced by (5, -3)
    EXPECT_TRUE(ColorNear(Pixel(104, 100), kDrawBlack, 0));
    EXPECT_EQ(Channel(Pixel(105, 97), 8), 0);
    EXPECT_EQ(Channel(Pixel(124, 106), 8), 19);
    EXPECT_TRUE(ColorNear(Pixel(105, 107), kDrawBlack, 0));

    Clear();
    // The whole 8 x 8 texture, u doubled: past u = 1 the texture wraps (u 12/7 reads texel 5;
    // mirroring would read 2, clamping 7).
    __PICTILE_INFO tile = *drv->FastGetPicInfo(drv->BuildPic(uitest::kTex8, &mng, 0, 0, 8, 8, 8, 8));
    const float tu = tile.Vertex[PICTILE_TOP_RIGHT].tu;
    drv->WrapPic(tile, 200, 200, 2, 1);
    EXPECT_EQ(Stage(0, D3DTSS_ADDRESSU), DWORD(D3DTADDRESS_CLAMP));
    EXPECT_FLOAT_EQ(tile.Vertex[PICTILE_TOP_RIGHT].tu, tu);
    EXPECT_EQ(Channel(Pixel(206, 201), 8), 5);

    // Billboards test depth for their own draw only.
    Clear(0.3f);
    const DWORD zBefore = State(D3DRS_ZENABLE);
    drv->DrawBillboard(t, 300, 300, 0.6f);
    EXPECT_TRUE(ColorNear(Pixel(305, 305), kDrawBlack, 0));
    drv->DrawBillboard(t, 300, 300, 0.1f);
    EXPECT_EQ(Channel(Pixel(305, 305), 16), int(uitest::kTex256A));
    EXPECT_EQ(State(D3DRS_ZENABLE), zBefore);
    drv->CutBillboard(t, 400, 300, 4, 2, 6, 3, 0.1f);
    EXPECT_EQ(Channel(Pixel(400, 300), 8), 4);
    EXPECT_TRUE(ColorNear(Pixel(406, 300), kDrawBlack, 0));
}

TEST_F(UIDriverDraw, FillsHonourDepthOnlyAboveTheThreshold)
{
    Clear(0.3f);
    dev->SetRenderState(D3DRS_ZFUNC, D3DCMP_ALWAYS);
    drv->FillScreen(10, 10, 20, 20, 0xFF00FF00u, 0.0f);  // depth test off
    EXPECT_TRUE(ColorNear(Pixel(15, 15), 0xFF00FF00u, 1));
    drv->FillScreen(40, 10, 20, 20, 0xFFFF0000u, 0.5f);  // behind the cleared depth
    EXPECT_TRUE(ColorNear(Pixel(45, 15), kDrawBlack, 0));
    drv->FillScreen(70, 10, 20, 20, 0x80FF0000u, 0.2f);
    EXPECT_TRUE(ColorNear(Pixel(75, 15), 0xFF800000u, 3));  // the back buffer has no alpha
    EXPECT_EQ(State(D3DRS_ZENABLE), DWORD(D3DZB_FALSE));
    EXPECT_EQ(State(D3DRS_ZFUNC), DWORD(D3DCMP_ALWAYS));
    EXPECT_EQ(Stage(0, D3DTSS_COLORARG1), D3DTA_TEXTURE);
    EXPECT_EQ(Stage(1, D3DTSS_COLOROP), DWORD(D3DTOP_DISABLE));
    drv->FillScreen(0, 0, 0, 5, 0xFFFFFFFFu, 0.0f);

    // A gradient: one colour per row, blended from row to row.
    std::vector<DWORD> colors(40);
    for (int k = 0; k < 40; ++k) colors[k] = 0xFF000000u | DWORD(k * 6);
    drv->FillScreen(100, 100, 10, 40, colors.data(), 0.0f);
    const std::vector<uint32_t> px = Pixels();
    for (int k = 0; k < 39; ++k)
    {
        const int blue = Channel(px[size_t(100 + k) * 640 + 105], 0);
        EXPECT_GE(blue, k * 6 - 1) << k;
        EXPECT_LE(blue, k * 6 + 7) << k;
    }
    EXPECT_TRUE(ColorNear(px[140 * 640 + 105], kDrawBlack, 0));
    EXPECT_EQ(Stage(0, D3DTSS_COLORARG1), D3DTA_TEXTURE);
}

TEST_F(UIDriverDraw, EffectsTintHighlightAndFade)
{
    const DWORD t = Tile256(16, 16);
    drv->DrawPic(t, 0, 0);
    drv->EndBatch();
    const uint32_t plain = Pixel(8, 8);

    // A staged quad takes the states of the flush: the colour form shows unbatched.
    Clear();
    drv->SetBatchFlag(0);
    drv->DrawPic(t, 0, 0, 0xFF404040u);  // modulate 2x by a quarter grey: half
    drv->SetBatchFlag(1);
    EXPECT_EQ(Stage(0, D3DTSS_COLOROP), DWORD(D3DTOP_SELECTARG1));
    const uint32_t tinted = Pixel(8, 8);
    EXPECT_NEAR(Channel(tinted, 16), Channel(plain, 16) / 2, 2);
    EXPECT_NEAR(Channel(tinted, 8), Channel(plain, 8) / 2, 2);

    // While batching, the quads staged before a tinted picture keep their own states and the
    // tinted one still shows tinted.
    Clear();
    drv->DrawPic(t, 0, 0);
    drv->DrawPic(t, 20, 0, 0xFF404040u);
    drv->EndBatch();
    EXPECT_EQ(Stage(0, D3DTSS_COLOROP), DWORD(D3DTOP_SELECTARG1));
    EXPECT_TRUE(ColorNear(Pixel(8, 8), plain, 2));
    EXPECT_TRUE(ColorNear(Pixel(28, 8), tinted, 2));

    Clear();
    drv->__Effect_Highlight();
    drv->DrawPic(t, 0, 0);
    drv->EndBatch();
    const int r = Channel(plain, 16);
    EXPECT_NEAR(Channel(Pixel(8, 8), 16), std::min(255, 2 * r * r / 255), 3);
    drv->__Effect_Normal();
    EXPECT_EQ(Stage(0, D3DTSS_COLOROP), DWORD(D3DTOP_SELECTARG1));

    Clear();
    drv->__Effect_Gray();
    EXPECT_EQ(State(D3DRS_TEXTUREFACTOR), 0xFF282828u);
    drv->__Effect_Normal();

    // Batch alpha: the vertex alpha multiplies the texture alpha at the flush.
    drv->__Effect_Set_Alpha(0x80);  // not open: nothing
    EXPECT_EQ(drv->GetBatchColor(), 0xFFFFFFFFu);
    drv->__Effect_Alpha_Open();
    drv->__Effect_Set_Alpha(0x80);
    EXPECT_EQ(drv->GetBatchColor(), 0x80FFFFFFu);
    dev->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
    drv->DrawPic(t, 0, 0);
    drv->__Effect_Alpha_Close();
    EXPECT_EQ(drv->GetBatchColor(), 0xFFFFFFFFu);
    EXPECT_EQ(Stage(0, D3DTSS_ALPHAOP), DWORD(D3DTOP_SELECTARG1));
    EXPECT_EQ(Stage(0, D3DTSS_ALPHAARG2), D3DTA_TFACTOR);  // as the highlight left it
    EXPECT_NEAR(Channel(Pixel(8, 8), 16), Channel(plain, 16) / 2, 2);

    // The batch depth effect.
    drv->__Effect_Set_Zbuffer(0.5f);
    EXPECT_EQ(drv->GetBatchZ(), 0.0f);
    drv->__Effect_Zbuffer_Open();
    drv->__Effect_Set_Zbuffer(0.5f);
    EXPECT_EQ(drv->GetBatchZ(), 0.5f);
    Clear(0.3f);
    drv->DrawPic(t, 100, 100);
    drv->EndBatch();
    EXPECT_TRUE(ColorNear(Pixel(108, 108), kDrawBlack, 0));
    EXPECT_EQ(State(D3DRS_ZENABLE), DWORD(D3DZB_FALSE));
    drv->__Effect_Zbuffer_Close();
    EXPECT_EQ(drv->GetBatchZ(), 0.0f);
}
}  // namespace
