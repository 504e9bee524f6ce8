#include "vantor/CubeEnv.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "testing/d3d8/pixel_device.h"

namespace
{
constexpr D3DCOLOR kCubeFaceColors[6] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFF00u, 0xFF00FFFFu, 0xFFFF00FFu};

// Fills each face with its own colour and notes the faces it was asked for.
class ColorCube : public Vantor::CCubeEnv
{
public:
    explicit ColorCube(const kvtest::PixelDevice& dev) : m_dev(dev) {}
    HRESULT RenderCubeFace(int face) override
    {
        faces.push_back(face);
        D3DVIEWPORT8 vp{};
        m_dev->GetViewport(&vp);
        viewportWidths.push_back(vp.Width);
        return m_dev.DrawRect(0, 0, static_cast<float>(GetSize()), static_cast<float>(GetSize()),
                              kCubeFaceColors[face]);
    }
    std::vector<int> faces;
    std::vector<DWORD> viewportWidths;

private:
    const kvtest::PixelDevice& m_dev;
};

uint32_t FacePixel(const Vantor::CCubeEnv& cube, int face)
{
    IDirect3DSurface8* s = nullptr;
    if (FAILED(cube.GetFaceTexture(face)->GetSurfaceLevel(0, &s))) return 0;
    D3DLOCKED_RECT r{};
    uint32_t px = 0;
    if (SUCCEEDED(s->LockRect(&r, nullptr, D3DLOCK_READONLY)))
    {
        std::memcpy(&px, r.pBits, 4);
        s->UnlockRect();
    }
    s->Release();
    return px;
}

void PrepareFlatDraw(const kvtest::PixelDevice& dev)
{
    dev->SetRenderState(D3DRS_ZENABLE, FALSE);
    dev->SetRenderState(D3DRS_LIGHTING, FALSE);
    dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    dev->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
}
}  // namespace

TEST(CubeEnv, DrawsEveryFaceIntoItsOwnTargetAndPutsTheDeviceBack)
{
    kvtest::PixelDevice dev(32, 32);
    PrepareFlatDraw(dev);
    ColorCube cube(dev);
    EXPECT_EQ(cube.Build(nullptr, 16), E_INVALIDARG);
    EXPECT_EQ(cube.Build(dev.Device(), 0), E_INVALIDARG);
    EXPECT_EQ(cube.UpdateFace(0), E_FAIL);
    ASSERT_EQ(cube.Build(dev.Device(), 16), S_OK);
    EXPECT_EQ(cube.UpdateFace(6), E_INVALIDARG);
    EXPECT_EQ(cube.GetDirtyFaces(), 0x3Fu);

    D3DXMATRIX view;
    D3DXMatrixTranslation(&view, 1.0f, 2.0f, 3.0f);
    dev->SetTransform(D3DTS_VIEW, &view);
    IDirect3DSurface8* before = nullptr;
    dev->GetRenderTarget(&before);
    ASSERT_EQ(cube.Update(), S_OK);

    EXPECT_EQ(cube.faces, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(cube.viewportWidths, std::vector<DWORD>(6, 16u));
    for (int face = 0; face < 6; ++face)
        EXPECT_TRUE(kvtest::ColorNear(FacePixel(cube, face), kCubeFaceColors[face], 2)) << face;
    EXPECT_EQ(cube.GetDirtyFaces(), 0u);
    IDirect3DSurface8* after = nullptr;
    dev->GetRenderTarget(&after);
    EXPECT_EQ(after, before);
    D3DVIEWPORT8 vp{};
    dev->GetViewport(&vp);
    EXPECT_EQ(vp.Width, 32u);
    D3DMATRIX back{};
    dev->GetTransform(D3DTS_VIEW, &back);
    EXPECT_EQ(std::memcmp(&back, &view, sizeof back), 0);
    // The back buffer was not drawn on.
    EXPECT_EQ(dev.Pixel(8, 8) & 0xFFFFFFu, 0u);
    before->Release();
    after->Release();
}

TEST(CubeEnv, NextFaceTakesTurnsUntilTheCentreMoves)
{
    kvtest::PixelDevice dev(32, 32);
    PrepareFlatDraw(dev);
    ColorCube cube(dev);
    ASSERT_EQ(cube.Build(dev.Device(), 8), S_OK);
    ASSERT_EQ(cube.UpdateNextFace(), S_OK);  // first all six
    EXPECT_EQ(cube.faces.size(), 6u);
    cube.faces.clear();
    for (int i = 0; i < 7; ++i) ASSERT_EQ(cube.UpdateNextFace(), S_OK);
    EXPECT_EQ(cube.faces, (std::vector<int>{0, 1, 2, 3, 4, 5, 0}));
    cube.SetCenter(D3DXVECTOR3(0, 0, 0));  // not a move
    EXPECT_EQ(cube.GetDirtyFaces(), 0u);
    cube.SetCenter(D3DXVECTOR3(5, 1, 2));
    EXPECT_EQ(cube.GetDirtyFaces(), 0x3Fu);
    cube.faces.clear();
    ASSERT_EQ(cube.UpdateNextFace(), S_OK);
    EXPECT_EQ(cube.faces.size(), 6u);
}

TEST(CubeEnv, FaceViewsLookAlongTheirAxes)
{
    const D3DXVECTOR3 c(10, 20, 30);
    const D3DXVECTOR3 dirs[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int face = 0; face < 6; ++face)
    {
        D3DXMATRIX v;
        Vantor::CCubeEnv::GetFaceView(face, c, &v);
        // A point one unit along the face's axis lands straight ahead (0, 0, 1) in view space.
        const D3DXVECTOR3 p(c.x + dirs[face].x, c.y + dirs[face].y, c.z + dirs[face].z);
        D3DXVECTOR3 out;
        D3DXVec3TransformCoord(&out, &p, &v);
        EXPECT_NEAR(out.x, 0.0f, 1e-4f) << face;
        EXPECT_NEAR(out.y, 0.0f, 1e-4f) << face;
        EXPECT_NEAR(out.z, 1.0f, 1e-4f) << face;
        EXPECT_EQ(Vantor::CCubeEnv::FaceOfDirection(dirs[face]), face);
    }
    EXPECT_EQ(Vantor::CCubeEnv::FaceOfDirection(D3DXVECTOR3(0, 0, 0)), 2);
    EXPECT_EQ(Vantor::CCubeEnv::FaceOfDirection(D3DXVECTOR3(1, 1, 0)), 0);  // ties go to x
}
