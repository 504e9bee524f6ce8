#include "system/env/LightColorControl.h"

#include <gtest/gtest.h>

#include <cstring>

#include "system/tests/env/sky/sky_test_fixture.h"

namespace
{
IDirect3DTexture8* MakeLightTexture(IDirect3DDevice8* d, UINT w, UINT h)
{
    IDirect3DTexture8* t = nullptr;
    if (FAILED(d->CreateTexture(w, h, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t))) return nullptr;
    D3DLOCKED_RECT lr{};
    t->LockRect(0, &lr, nullptr, 0);
    for (UINT y = 0; y < h; ++y)
        for (UINT x = 0; x < w; ++x)
        {
            const uint32_t v = skytest::LightTexel(int(y), int(x));
            std::memcpy(static_cast<uint8_t*>(lr.pBits) + y * UINT(lr.Pitch) + x * 4, &v, 4);
        }
    t->UnlockRect(0);
    return t;
}

class LightColorControlTest : public ::testing::Test
{
protected:
    void SetUp() override { texture = MakeLightTexture(vantor.Device(), 256, 64); }
    void TearDown() override
    {
        if (texture) texture->Release();
    }
    kvtest::HeadlessVantor vantor;
    IDirect3DTexture8* texture = nullptr;
};

TEST_F(LightColorControlTest, CurvesSampleTheRowOverTheDay)
{
    CColorInterpolatorFormTex curve;
    EXPECT_EQ(curve.LoadFromTexture(nullptr, 0), 1);
    ASSERT_EQ(curve.LoadFromTexture(texture, 3), 0);
    const float step = 86400.0f / 239.0f;
    struct Case
    {
        float t;
        float green;  // in texels
    };
    const Case cases[] = {{0, 0}, {86400, 239}, {step * 10, 10}, {step * 10.5f, 10.5f}, {90000, 239}, {-5, 0}};
    for (const Case& c : cases)
    {
        D3DXCOLOR color;
        curve.GetColor(&color, c.t, 0);
        EXPECT_NEAR(color.g * 255.0f, c.green, 1e-3f) << c.t;
        EXPECT_NEAR(color.r * 255.0f, 4.0f, 1e-4f);
    }
    D3DXCOLOR nearest;
    curve.GetNearestColor(&nearest, step * 10.9f);
    EXPECT_NEAR(nearest.g * 255.0f, 10.0f, 1e-4f);
}

TEST_F(LightColorControlTest, LoadNeedsAWideEnoughTextureAndTwentySixRows)
{
    IDirect3DTexture8* narrow = MakeLightTexture(vantor.Device(), 240, 64);
    IDirect3DTexture8* wide = MakeLightTexture(vantor.Device(), 241, 64);
    struct Case
    {
        IDirect3DTexture8* tex;
        int base;
        int loaded;
    };
    const Case cases[] = {{nullptr, 0, 0},  {texture, -1, 0}, {narrow, 0, 0}, {wide, 0, 1},
                          {texture, 38, 0}, {texture, 37, 1}, {texture, 0, 1}};
    for (const Case& c : cases)
    {
        CLightColorControl control;
        EXPECT_EQ(control.LoadFromTexture(c.tex, c.base), c.loaded) << c.base;
        EXPECT_EQ(control.IsLoaded(), c.loaded);
    }
    narrow->Release();
    wide->Release();
}

TEST_F(LightColorControlTest, ClearAndBadWeatherColoursAndTheBlend)
{
    CLightColorControl control;
    // Unloaded: white, fog start 1.0, wind 0.005.
    control.LogicFrame(0);
    EXPECT_EQ(control.GetDomeColor(), 0xFFFFFFFFu);
    EXPECT_EQ(control.GetFogStart(), 1.0f);
    EXPECT_EQ(control.GetWindSpeed(), 0.005f);

    ASSERT_EQ(control.LoadFromTexture(texture, 0), 1);
    control.LogicFrame(0);
    EXPECT_EQ(control.GetDomeColor(), 0xFF010000u);
    EXPECT_EQ(control.GetSunColor(), 0xFF030000u);
    EXPECT_EQ(control.GetMoonColor(), 0xFF040000u);
    EXPECT_EQ(control.GetCloudColor(), 0xFF050000u);
    EXPECT_EQ(control.GetFogColor(), 0xFF070000u);
    EXPECT_EQ(control.GetTerrainLightColor(), 0x80090000u);
    EXPECT_EQ(control.GetUnitLightColor(), 0xFF0B0000u);
    EXPECT_EQ(control.GetLayerColor(0), 0xFF0F0000u);
    EXPECT_EQ(control.GetLayerColor(5), 0xFF190000u);
    EXPECT_EQ(control.GetTerrainLightAlpha(), 128);
    EXPECT_NEAR(control.GetUnitLightAlpha(), 128.0f / 255.0f, 1e-6f);
    EXPECT_NEAR(control.GetFogStart(), 0x40 / 255.0f * 1.0625f, 1e-6f);
    EXPECT_EQ(control.GetWindSpeed(), 0.005f);

    // The same weather changes nothing.
    control.ChangeWeather(1);
    EXPECT_EQ(control.GetWeatherTransition(), 0);

    // Towards bad: without a game clock the blend ends in one frame, at its far end.
    control.ChangeWeather(2);
    EXPECT_EQ(control.GetWeatherTransition(), 2);
    EXPECT_EQ(control.GetCurrentWeather(), 1);
    control.LogicFrame(0);
    EXPECT_EQ(control.GetWeatherTransition(), 0);
    EXPECT_EQ(control.GetCurrentWeather(), 2);
    EXPECT_EQ(control.IsSomber(), 1);
    EXPECT_EQ(control.GetDomeColor(), 0xFF020000u);
    EXPECT_EQ(control.GetCloudColor(), 0xFF060000u);  // alpha k = 1
    EXPECT_EQ(control.GetSunColor(), 0u);
    EXPECT_EQ(control.GetMoonColor(), 0u);
    EXPECT_EQ(control.GetFogStart(), 0.8f);  // 1.0625 clamped
    EXPECT_NEAR(control.GetWindSpeed(), 0.005f, 1e-7f);
    control.LogicFrame(0);
    EXPECT_EQ(control.GetWindSpeed(), 0.003f);
    EXPECT_EQ(control.GetLayerColor(0), 0xFF100000u);

    // Back to clear: somber clears at once; the cloud alpha falls to 0.
    control.ChangeWeather(1);
    EXPECT_EQ(control.IsSomber(), 0);
    control.LogicFrame(0);
    EXPECT_EQ(control.GetCurrentWeather(), 1);
    EXPECT_EQ(control.GetCloudColor(), 0x00050000u);
    EXPECT_EQ(control.GetSunColor(), 0xFF030000u);
    EXPECT_NEAR(control.GetWindSpeed(), 0.003f, 1e-7f);

    // Layer table and its bounds.
    EXPECT_EQ(control.GetLayerTextureID(1), 183u);
    EXPECT_EQ(control.GetLayerHeight(0), 280.0f);
    EXPECT_EQ(control.GetLayerOffset(2), -10.0f);
    EXPECT_EQ(control.SetLayerHeight(6, 1.0f), 0);
    EXPECT_EQ(control.GetLayerColor(-1), 0u);
}
}  // namespace
