#include "vantor/BillboardMng.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "testing/d3d8/pixel_device.h"
#include "vantor/BBRect.h"
#include "vantor/BBVertical.h"
#include "vantor/Texture.h"

namespace
{
SBillboard Board(float x, float y, float z, int kind = BBK_FACE_ME, float w = 2.0f, float h = 4.0f)
{
    SBillboard b;
    b.vPos = D3DXVECTOR3(x, y, z);
    b.fWidth = w;
    b.fHeight = h;
    b.nKind = kind;
    return b;
}

void ExpectNear(const D3DXVECTOR3& a, const D3DXVECTOR3& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST(BillboardMng, AddRefusesBadBillboardsAndHoldsTheCapacity)
{
    CBillboardMng m;
    EXPECT_EQ(m.Add(Board(0, 0, 0, BBK_FACE_ME, 0.0f)), E_INVALIDARG);
    EXPECT_EQ(m.Add(Board(0, 0, 0, BBK_FACE_ME, 1.0f, NAN)), E_INVALIDARG);
    EXPECT_EQ(m.Add(Board(0, 0, 0, 7)), E_INVALIDARG);
    m.SetCapacity(2);
    EXPECT_EQ(m.Add(Board(0, 0, 0)), S_OK);
    EXPECT_EQ(m.Add(Board(1, 0, 0)), S_OK);
    EXPECT_EQ(m.Add(Board(2, 0, 0)), E_OUTOFMEMORY);
    EXPECT_EQ(m.GetNum(), 2u);
    EXPECT_EQ(m.Get(2), nullptr);
    m.Clear();
    EXPECT_EQ(m.GetNum(), 0u);
}

TEST(BillboardMng, SortsFarToNearKeepingTies)
{
    CBillboardMng m;
    for (float z : {5.0f, 20.0f, -5.0f, 10.0f}) ASSERT_EQ(m.Add(Board(0, 0, z)), S_OK);
    m.SortBackToFront(D3DXVECTOR3(0, 0, 0));
    // 20, 10, then 5 and -5 (equally far) in the order added.
    const float want[] = {20.0f, 10.0f, 5.0f, -5.0f};
    for (DWORD i = 0; i < 4; ++i) EXPECT_EQ(m.Get(i)->vPos.z, want[i]) << i;
}

TEST(BillboardMng, CornersFaceTheEye)
{
    CBillboardMng m;
    ASSERT_EQ(m.Add(Board(0, 1, 10)), S_OK);
    ASSERT_EQ(m.Add(Board(0, 1, 10, BBK_VERTICAL)), S_OK);
    D3DXVECTOR3 c[4];
    // Eye due south, level: both kinds span x to the eye's right and y upward.
    for (DWORD i : {0u, 1u})
    {
        ASSERT_EQ(m.GetCorners(i, D3DXVECTOR3(0, 1, 0), c), 1);
        ExpectNear(c[0], D3DXVECTOR3(-1, -1, 10));
        ExpectNear(c[1], D3DXVECTOR3(-1, 3, 10));
        ExpectNear(c[2], D3DXVECTOR3(1, 3, 10));
        ExpectNear(c[3], D3DXVECTOR3(1, -1, 10));
    }
    // Eye high above and to the south: the face-me quad tilts toward it, the upright one
    // stays vertical.
    ASSERT_EQ(m.GetCorners(0, D3DXVECTOR3(0, 11, 0), c), 1);
    EXPECT_GT(c[1].z, 10.0f);  // its top leans away from the eye
    ASSERT_EQ(m.GetCorners(1, D3DXVECTOR3(0, 11, 0), c), 1);
    ExpectNear(c[1], D3DXVECTOR3(-1, 3, 10));
    // Eye due east: the quad lies along z.
    ASSERT_EQ(m.GetCorners(1, D3DXVECTOR3(10, 1, 10), c), 1);
    EXPECT_NEAR(c[0].x, 0.0f, 1e-5f);
    EXPECT_NEAR(std::fabs(c[2].z - c[0].z), 2.0f, 1e-5f);
    // An eye on the centre still gives a quad; an index out of range gives none.
    ASSERT_EQ(m.GetCorners(0, D3DXVECTOR3(0, 1, 10), c), 1);
    ExpectNear(c[2], D3DXVECTOR3(1, 3, 10));
    EXPECT_EQ(m.GetCorners(2, D3DXVECTOR3(0, 0, 0), c), 0);
}
// A 32 x 32 target seeing world x and y from -16 to 16 one unit a pixel (y up), looking along
// +z from z = -10.
void SetBillboardCamera(IDirect3DDevice8* d)
{
    D3DXMATRIX view, proj;
    const D3DXVECTOR3 eye(0, 0, -10), at(0, 0, 0), up(0, 1, 0);
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    D3DXMatrixOrthoLH(&proj, 32, 32, 1, 100);
    d->SetTransform(D3DTS_VIEW, &view);
    d->SetTransform(D3DTS_PROJECTION, &proj);
}

struct SLitBox
{
    int n = 0, x0 = 99, y0 = 99, x1 = -1, y1 = -1;
};

SLitBox LitBox(const kvtest::PixelDevice& dev, uint32_t color)
{
    SLitBox b;
    const std::vector<uint32_t> px = dev.ReadBack();
    for (int y = 0; y < int(dev.Height()); ++y)
        for (int x = 0; x < int(dev.Width()); ++x)
        {
            if (!kvtest::ColorNear(px[size_t(y) * dev.Width() + x], color, 2)) continue;
            ++b.n;
            b.x0 = std::min(b.x0, x);
            b.y0 = std::min(b.y0, y);
            b.x1 = std::max(b.x1, x);
            b.y1 = std::max(b.y1, y);
        }
    return b;
}

TEST(BillboardDraw, UprightAndFacingBillboardsDrawThroughTheDevice)
{
    kvtest::PixelDevice dev(32, 32);
    IDirect3DDevice8* d = dev.Device();
    SetBillboardCamera(d);
    D3DXMATRIX world;
    D3DXMatrixTranslation(&world, 100, 0, 0);
    d->SetTransform(D3DTS_WORLD, &world);
    d->SetRenderState(D3DRS_LIGHTING, TRUE);

    CBBVertical upright;
    CBBRect facing;
    EXPECT_EQ(upright.Render(d, D3DXVECTOR3(0, 0, -10)), E_FAIL);  // not built
    EXPECT_EQ(facing.Render(d, D3DXVECTOR3(0, 0, -10)), E_FAIL);
    SBBVerticalInit vi;
    vi.fWidth = 8.0f;
    vi.fHeight = 12.0f;
    vi.dwColor = 0xFFFF0000u;
    ASSERT_EQ(upright.Build(&vi), S_OK);
    SBBRectInit ri;
    ri.fWidth = 8.0f;
    ri.fHeight = 12.0f;
    ri.dwColor = 0xFFFF0000u;
    ASSERT_EQ(facing.Build(&ri), S_OK);
    EXPECT_EQ(upright.Render(nullptr, D3DXVECTOR3(0, 0, -10)), E_INVALIDARG);

    // Seen level, both cover 8 x 12 pixels round the centre (x 12-19, y 10-21).
    // Seen from 45 degrees above, the upright one keeps its height, the facing one leans back
    // toward that eye and its height shrinks to 12 x cos 45 (about 8.5) on this camera.
    struct Case
    {
        const char* name;
        bool upright;
        D3DXVECTOR3 eye;
        int minRows, maxRows;
    } cases[] = {
        {"upright, level", true, {0, 0, -10}, 12, 12},
        {"facing, level", false, {0, 0, -10}, 12, 12},
        {"upright, from above", true, {0, 10, -10}, 12, 12},
        {"facing, from above", false, {0, 10, -10}, 8, 9},
    };
    for (const Case& c : cases)
    {
        dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
        ASSERT_EQ(c.upright ? upright.Render(d, c.eye) : facing.Render(d, c.eye), S_OK) << c.name;
        const SLitBox b = LitBox(dev, 0xFFFF0000u);
        EXPECT_EQ(b.x0, 12) << c.name;
        EXPECT_EQ(b.x1, 19) << c.name;
        EXPECT_GE(b.y1 - b.y0 + 1, c.minRows) << c.name;
        EXPECT_LE(b.y1 - b.y0 + 1, c.maxRows) << c.name;
        EXPECT_EQ(b.n, (b.x1 - b.x0 + 1) * (b.y1 - b.y0 + 1)) << c.name;  // solid
    }

    // The caller's world transform and lighting are put back.
    D3DXMATRIX now;
    d->GetTransform(D3DTS_WORLD, &now);
    EXPECT_EQ(D3DXMATRIX(now), world);
    DWORD v = 0;
    d->GetRenderState(D3DRS_LIGHTING, &v);
    EXPECT_EQ(v, DWORD(TRUE));
}

TEST(BillboardDraw, TextureIsModulatedByTheColourAndBlended)
{
    kvtest::PixelDevice dev(32, 32);
    IDirect3DDevice8* d = dev.Device();
    SetBillboardCamera(d);
    CTexture tex;
    ASSERT_EQ(tex.Build(d, 4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, 1, 0), S_OK);
    ASSERT_EQ(tex.LockSurface(nullptr, 0, 0), S_OK);
    const DBUF& buf = tex.GetBuf();
    for (UINT y = 0; y < buf.uHeight; ++y)
        for (UINT x = 0; x < buf.uWidth; ++x)
        {
            const uint32_t texel = 0xFF00FF00u;  // green
            std::memcpy(static_cast<char*>(buf.pBits) + y * buf.nPitch + x * 4, &texel, 4);
        }
    ASSERT_EQ(tex.UnlockSurface(0), S_OK);

    CBBVertical flame;
    SBBVerticalInit vi;
    vi.fWidth = 8.0f;
    vi.fHeight = 8.0f;
    vi.dwColor = 0x80FFFFFFu;  // half transparent white
    vi.pTexture = &tex;
    ASSERT_EQ(flame.Build(&vi), S_OK);
    dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF0000FFu, 1.0f, 0);
    ASSERT_EQ(flame.Render(d, D3DXVECTOR3(0, 0, -10)), S_OK);
    EXPECT_TRUE(kvtest::ColorNear(dev.Pixel(16, 16), 0xBF008080u, 3));  // half green over blue (alpha blends too)
    EXPECT_TRUE(kvtest::ColorNear(dev.Pixel(2, 2), 0xFF0000FFu, 0));    // outside: untouched

    // Behind a nearer surface in the depth buffer, nothing shows.
    dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF0000FFu, 0.0f, 0);
    ASSERT_EQ(flame.Render(d, D3DXVECTOR3(0, 0, -10)), S_OK);
    EXPECT_TRUE(kvtest::ColorNear(dev.Pixel(16, 16), 0xFF0000FFu, 0));
}
}  // namespace
