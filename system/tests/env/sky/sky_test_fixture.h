#pragma once
// A texture manager for the sky's tests, registered as the scene texture manager: the light
// texture 168 (256 × 64: texel i of row r is alpha A, red r + 1, green i, with the terrain
// light rows at alpha 0x80 and the fog start rows at alpha 0x40 (clear) and 0xFF (bad)), a
// narrow light texture 169 (240 × 64) and small solid textures for the sun, moon and clouds.

#include <gtest/gtest.h>

#include <vector>

#include "system/core/SysGlobals.h"
#include "testing/temp_dir.h"
#include "testing/vantor/headless_vantor.h"
#include "vantor/TextureMng.h"
#include "vantor_fixtures/TextureFixture.h"

namespace skytest
{
constexpr DWORD kLightTex = 168;
constexpr DWORD kNarrowLightTex = 169;
constexpr DWORD kSunTexel = 0xFF80C0FFu;

inline uint32_t LightTexel(int row, int i)
{
    uint32_t alpha = 0xFF;
    const int r = row % 50;
    if (r == 8 || r == 9) alpha = 0x80;
    if (r == 12) alpha = 0x40;
    return (alpha << 24) | (uint32_t(row + 1) << 16) | (uint32_t(i & 0xFF) << 8);
}

inline vfix::Bytes LightPng(uint32_t width, uint32_t height)
{
    std::vector<uint32_t> pixels(size_t(width) * height);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) pixels[y * width + x] = LightTexel(int(y), int(x));
    return vfix::PngOf(width, height, pixels);
}

class SkyTextures
{
public:
    SkyTextures()
    {
        auto solid = [](uint32_t c) { return vfix::PngOf(2, 2, {c, c, c, c}); };
        const vfix::Bytes index = vfix::IndexLibFile({{35, "Sun.png", solid(kSunTexel)},
                                                      {150, "Cloud.png", solid(0x80FFFFFFu)},
                                                      {166, "Moon.png", solid(0xFFFFFFFFu)},
                                                      {kLightTex, "Light.png", LightPng(256, 128)},
                                                      {kNarrowLightTex, "Narrow.png", LightPng(240, 64)}});
        EXPECT_TRUE(vfix::WriteFixtureFile(dir.Path(), vfix::kTextureIndexName, index));
        EXPECT_EQ(textures.Load(dir.File(vfix::kTextureIndexName).c_str(), 0, 1, 1, 1), S_OK);
        saved = g_SysGobals.pEffectTexMng;
        g_SysGobals.pEffectTexMng = &textures;
    }
    ~SkyTextures()
    {
        g_SysGobals.pEffectTexMng = saved;
        textures.CleanUp();
    }
    SkyTextures(const SkyTextures&) = delete;
    SkyTextures& operator=(const SkyTextures&) = delete;

    kvtest::HeadlessVantor vantor;
    kvtest::TempDir dir;
    CTextureMng textures;
    CTextureMng* saved = nullptr;
};
}  // namespace skytest
