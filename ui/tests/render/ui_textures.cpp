#include "ui_textures.h"

#include <vector>

#include "system/config/SystemConfig.h"
#include "system/core/SysGlobals.h"
#include "vantor_fixtures/FixtureFile.h"
#include "vantor_fixtures/TextureFixture.h"

namespace uitest
{
void UseCjkFontRenderers(SSystemConfig& config)
{
    for (int i = 0; i < 3; ++i)
    {
        config.m_UI.UI_FontName[i] = "simsun";
        config.m_UI.UI_FontHeight[i] = 12;
        config.m_UI.UI_FontRenderHeight[i] = 12;
    }
    config.m_Graphic.r_UseTrueTypeFont = 1;
}

uint32_t UITexel(uint32_t id, uint32_t x, uint32_t y)
{
    return 0xFF000000u | (id & 0xFF) << 16 | (x & 0xFF) << 8 | (y & 0xFF);
}

namespace
{
vfix::Bytes UITexturePng(uint32_t id, uint32_t size)
{
    std::vector<uint32_t> pixels(size_t(size) * size);
    for (uint32_t y = 0; y < size; ++y)
        for (uint32_t x = 0; x < size; ++x) pixels[size_t(y) * size + x] = UITexel(id, x, y);
    return vfix::PngOf(size, size, pixels);
}
}  // namespace

void UITextures::SetUp()
{
    const vfix::Bytes index = vfix::IndexLibFile({{kTex256A, "A.png", UITexturePng(kTex256A, 256)},
                                                  {kTex256B, "B.png", UITexturePng(kTex256B, 256)},
                                                  {kTexFill, "Fill.png", UITexturePng(kTexFill, 256)},
                                                  {kTex128, "Small.png", UITexturePng(kTex128, 128)},
                                                  {kTex8, "Tiny.png", UITexturePng(kTex8, 8)}});
    ASSERT_TRUE(vfix::WriteFixtureFile(dir.Path(), "UITexture.idx", index));
    ASSERT_EQ(mng.Load(dir.File("UITexture.idx").c_str(), 0, 1, 1, 1), S_OK);
    g_SysGobals.pUITexMng = &mng;
}

void UITextures::TearDown()
{
    g_SysGobals.pUITexMng = nullptr;
    mng.CleanUp();
}
}  // namespace uitest
