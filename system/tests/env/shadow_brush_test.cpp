#include "system/env/ShadowBrush.h"

#include <gtest/gtest.h>

#include <vector>

#include "system/scene/map/GameMap.h"
#include "testing/d3d8/pixel_device.h"

namespace
{
// A ground whose height tells where it was sampled: x × 10 + z × 1000.
class SampledGround : public CGameMap
{
public:
    float GetAltitude(float x, float z, DWORD flags) override
    {
        m_flags = flags;
        return x * 10.0f + z * 1000.0f;
    }
    DWORD m_flags = 0;
};

std::vector<float> BrushVertices(const CShadowBrush& brush)
{
    D3DVERTEXBUFFER_DESC desc{};
    brush.GetVB()->GetDesc(&desc);
    BYTE* p = nullptr;
    EXPECT_EQ(brush.GetVB()->Lock(0, 0, &p, D3DLOCK_READONLY), S_OK);
    std::vector<float> out(reinterpret_cast<float*>(p), reinterpret_cast<float*>(p + desc.Size));
    brush.GetVB()->Unlock();
    return out;
}

std::vector<uint16_t> BrushIndices(const CShadowBrush& brush, UINT count)
{
    BYTE* p = nullptr;
    EXPECT_EQ(brush.GetIB()->Lock(0, 0, &p, D3DLOCK_READONLY), S_OK);
    std::vector<uint16_t> out(reinterpret_cast<uint16_t*>(p), reinterpret_cast<uint16_t*>(p) + count);
    brush.GetIB()->Unlock();
    return out;
}

TEST(ShadowBrush, BuildsTheGridAtItsStartingHeight)
{
    kvtest::PixelDevice dev(4, 4);
    CShadowBrush brush;
    EXPECT_EQ(CShadowBrush::GetShadowBrush(), &brush);
    EXPECT_EQ(brush.IsBuilt(), 0);
    ASSERT_EQ(brush.Build(dev.Device(), 64, 64), S_OK);
    EXPECT_EQ(brush.IsBuilt(), 1);
    D3DVERTEXBUFFER_DESC vb{};
    brush.GetVB()->GetDesc(&vb);
    EXPECT_EQ(vb.Size, 12u * 65 * 65);
    EXPECT_EQ(vb.FVF, D3DFVF_XYZ);
    D3DINDEXBUFFER_DESC ib{};
    brush.GetIB()->GetDesc(&ib);
    EXPECT_EQ(ib.Format, D3DFMT_INDEX16);
    EXPECT_EQ(ib.Size, 64u * 64 * 6 * 2);
    const std::vector<float> v = BrushVertices(brush);
    const size_t last = (64 * 65 + 64) * 3;
    EXPECT_EQ(v[last], 64.0f);
    EXPECT_EQ(v[last + 1], 200.0f);
    EXPECT_EQ(v[last + 2], 64.0f);
    EXPECT_EQ(v[(1 * 65 + 2) * 3], 2.0f);  // row 1, column 2
    EXPECT_EQ(v[(1 * 65 + 2) * 3 + 2], 1.0f);

    // Grids whose corners 16-bit indices cannot reach, or a missing device, build nothing.
    CShadowBrush other;
    EXPECT_EQ(CShadowBrush::GetShadowBrush(), &brush);
    EXPECT_NE(other.Build(dev.Device(), 300, 300), S_OK);
    EXPECT_NE(other.Build(nullptr, 4, 4), S_OK);
    EXPECT_EQ(other.IsBuilt(), 0);
}

TEST(ShadowBrush, PlacementCutsTheRectangleToBrushAndMap)
{
    kvtest::PixelDevice dev(4, 4);
    SampledGround map;
    ASSERT_EQ(map.BuildBlank(2, nullptr), S_OK);  // 8 × 8 units
    CShadowBrush brush;
    ASSERT_EQ(brush.Build(dev.Device(), 4, 4), S_OK);
    EXPECT_EQ(brush.Render(dev.Device()), 0);  // never placed: nothing drawn

    struct Case
    {
        int x0, z0, w, h;
        int wantX0, wantZ0, wantW, wantH;
    };
    const Case cases[] = {
        {1, 1, 2, 3, 1, 1, 2, 3},  {-3, 0, 10, 2, 0, 0, 4, 2},  // cut to the brush, moved onto the map
        {6, 6, 4, 4, 6, 6, 1, 1},                               // shortened at the far edge
        {9, 2, 0, -1, 6, 2, 1, 1},                              // nothing becomes one cell
        {0, 0, 4, 4, 0, 0, 4, 4},                               // the whole brush
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x0 << "," << c.z0 << " " << c.w << "x" << c.h);
        ASSERT_EQ(brush.PlaceToMap(&map, c.x0, c.z0, c.w, c.h), S_OK);
        EXPECT_EQ(brush.GetWorldMatrix()._41, static_cast<float>(c.wantX0));
        EXPECT_EQ(brush.GetWorldMatrix()._43, static_cast<float>(c.wantZ0));
        EXPECT_EQ(brush.GetNumVertices(), static_cast<UINT>(5 * c.wantH + c.wantW + 1));
        EXPECT_EQ(brush.GetPrimitiveCount(), static_cast<UINT>(2 * c.wantW * c.wantH));
        EXPECT_EQ(map.m_flags, 6u);

        // Heights sampled 0.01 toward the centre: the first column from inside on the right,
        // the last from inside on the left.
        const std::vector<float> v = BrushVertices(brush);
        const auto height = [&](int i, int j) { return v[(j * 5 + i) * 3 + 1]; };
        const float x0 = static_cast<float>(c.wantX0), z0 = static_cast<float>(c.wantZ0);
        EXPECT_NEAR(height(0, 0), (x0 + 0.01f) * 10 + (z0 + 0.01f) * 1000 + 0.08f, 0.01f);
        EXPECT_NEAR(height(c.wantW, c.wantH), (x0 + c.wantW - 0.01f) * 10 + (z0 + c.wantH - 0.01f) * 1000 + 0.08f,
                    0.01f);
        const std::vector<uint16_t> idx = BrushIndices(brush, 6);
        EXPECT_EQ(idx, (std::vector<uint16_t>{0, 5, 6, 0, 6, 1}));
    }

    // The whole grid: the last cell's triangles end on the last vertex.
    const std::vector<uint16_t> idx = BrushIndices(brush, 96);
    EXPECT_EQ(std::vector<uint16_t>(idx.end() - 6, idx.end()), (std::vector<uint16_t>{18, 23, 24, 18, 24, 19}));

    const uint64_t before = D3D8Test_GlCallCount(dev.Device());
    EXPECT_EQ(brush.Render(nullptr), S_OK);
    EXPECT_GT(D3D8Test_GlCallCount(dev.Device()), before);
    IDirect3DVertexBuffer8* stream = nullptr;
    UINT stride = 0;
    dev->GetStreamSource(0, &stream, &stride);
    EXPECT_EQ(stream, brush.GetVB());
    EXPECT_EQ(stride, 12u);
    if (stream) stream->Release();
    DWORD fvf = 0;
    dev->GetVertexShader(&fvf);
    EXPECT_EQ(fvf, D3DFVF_XYZ);

    brush.Release();
    EXPECT_EQ(brush.IsBuilt(), 0);
    EXPECT_EQ(brush.PlaceToMap(&map, 0, 0, 2, 2), E_FAIL);
    EXPECT_EQ(brush.Render(nullptr), 0);
}

TEST(ShadowBrush, RegistrationEndsWithTheBrush)
{
    {
        CShadowBrush brush;
        EXPECT_EQ(CShadowBrush::GetShadowBrush(), &brush);
    }
    EXPECT_EQ(CShadowBrush::GetShadowBrush(), nullptr);
}
}  // namespace
