#include "system/env/sky/SkySpriteSet.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sky_test_fixture.h"

namespace
{
TEST(SkySpriteSet, BuildAddFaceAndRender)
{
    skytest::SkyTextures fixture;
    IDirect3DDevice8* d = fixture.vantor.Device();
    CSkySpriteSet set;
    EXPECT_EQ(set.Build(nullptr, &fixture.textures), 0);
    EXPECT_EQ(set.Build(d, nullptr), 0);
    ASSERT_EQ(set.Build(d, &fixture.textures), 1);
    EXPECT_EQ(set.GetNumPrimitives(), 2);
    BYTE* p = nullptr;
    ASSERT_EQ(set.GetQuadBuffer()->Lock(0, 0, &p, D3DLOCK_READONLY), S_OK);
    const float expected[4][5] = {
        {-0.5f, -0.5f, 0, 0, 1}, {-0.5f, 0.5f, 0, 0, 0}, {0.5f, -0.5f, 0, 1, 1}, {0.5f, 0.5f, 0, 1, 0}};
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 5; ++k) EXPECT_EQ(reinterpret_cast<const float*>(p)[i * 5 + k], expected[i][k]);
    set.GetQuadBuffer()->Unlock();

    const D3DXVECTOR3 moon(65, 20, -65), other(0, 0, 10);
    EXPECT_EQ(set.AddSprite(0xFFFFFFFFu, 4, &moon), nullptr);
    EXPECT_EQ(set.GetNumSprites(), 0u);
    const CSkySpriteSet::Handle first = set.AddSprite(166, 4, &moon);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(set.AddSprite(166, 2, &other), first);
    EXPECT_EQ(set.AddSprite(35, 2, &other), first);
    EXPECT_NE(fixture.textures.TryQueryTexture(166), nullptr);

    // Facing the origin, lifted by the extra matrix.
    D3DXMATRIX lift;
    D3DXMatrixTranslation(&lift, 0, 5, 0);
    const D3DXVECTOR3 origin(0, 0, 0);
    set.FaceAll(&origin, nullptr, &lift);
    const D3DXMATRIX& w = first->matWorld;
    D3DXVECTOR3 look(-65, -20, 65);
    D3DXVec3Normalize(&look, &look);
    EXPECT_NEAR(w._31, look.x, 1e-5f);
    EXPECT_NEAR(w._32, look.y, 1e-5f);
    EXPECT_NEAR(w._33, look.z, 1e-5f);
    EXPECT_NEAR(std::sqrt(w._11 * w._11 + w._12 * w._12 + w._13 * w._13), 4.0f, 1e-4f);
    EXPECT_NEAR(w._12, 0.0f, 1e-6f);  // the right vector stays level
    EXPECT_NEAR(w._41, 65.0f, 1e-4f);
    EXPECT_NEAR(w._42, 25.0f, 1e-4f);
    EXPECT_NEAR(w._43, -65.0f, 1e-4f);

    EXPECT_EQ(set.Render(nullptr, first), 0);
    d->SetStreamSource(0, set.GetQuadBuffer(), 20);
    d->SetVertexShader(D3DFVF_XYZ | D3DFVF_TEX1);
    D3D8Test_RecordDraws(d, TRUE);
    EXPECT_EQ(set.Render(d, first), 1);
    EXPECT_EQ(set.Render(d, nullptr), 1);
    ASSERT_EQ(D3D8Test_RecordedDrawCount(d), 4u);
    IDirect3DBaseTexture8* moonTex = fixture.textures.GetD3DTexture(166);
    IDirect3DBaseTexture8* const textures[4] = {moonTex, moonTex, moonTex, fixture.textures.GetD3DTexture(35)};
    for (UINT i = 0; i < 4; ++i)
    {
        const D3D8TestDraw* draw = D3D8Test_RecordedDraw(d, i);
        EXPECT_EQ(draw->type, D3DPT_TRIANGLESTRIP);
        EXPECT_EQ(draw->primitiveCount, 2u);
        EXPECT_EQ(draw->textures[0], textures[i]) << i;
    }
    EXPECT_EQ(D3D8Test_RecordedDraw(d, 2)->world.m[3][2], 10.0f);
    D3D8Test_RecordDraws(d, FALSE);
    d->SetStreamSource(0, nullptr, 0);

    set.Release();
    EXPECT_EQ(set.GetNumSprites(), 0u);
    EXPECT_EQ(set.GetQuadBuffer(), nullptr);
    EXPECT_EQ(fixture.textures.TryQueryTexture(166), nullptr);
    EXPECT_EQ(fixture.textures.TryQueryTexture(35), nullptr);
}
}  // namespace
