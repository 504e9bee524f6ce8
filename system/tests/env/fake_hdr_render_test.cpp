#include "system/env/FakeHDRRender.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>

#include "base/time/GameClock.h"
#include "system/config/SystemConfig.h"
#include "system/env/RenderStateMng.h"
#include "system/env/TextureStageStateMng.h"
#include "testing/base/error_log_capture.h"
#include "testing/d3d8/pixel_device.h"
#include "testing/vantor/headless_vantor.h"

using kvtest::ColorNear;

namespace
{
// The headless 3D library's device (640 x 480) registered with the state setters; the
// options and capabilities the tests change come back afterwards.
class FakeHDRRenderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pDevice = m_Vantor.Device();
        ASSERT_NE(m_pDevice, nullptr);
        CRenderStateMng::m_pd3dDevice = m_pDevice;
        CTextureStageStateMng::m_pd3dDevice = m_pDevice;
        g_CfgMirvane.m_Graphic.r_GlowEffect = 0;
    }
    void TearDown() override
    {
        CRenderStateMng::m_pd3dDevice = nullptr;
        CTextureStageStateMng::m_pd3dDevice = nullptr;
        g_CfgMirvane.m_Graphic = m_SavedGraphic;
        D3D8Test_ResetCaps();
    }
    static void WithoutPixelShaders()
    {
        D3DCAPS8 caps = D3D8DefaultCaps();
        caps.PixelShaderVersion = 0;
        D3D8Test_SetCaps(caps);
    }
    // One frame: the scene is a clear to `scene`; the middle pixel of the back buffer.
    uint32_t Frame(CFakeHDRRender& hdr, D3DCOLOR scene)
    {
        m_pDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FFu, 1.0f, 0);
        hdr.BeginRender();
        m_pDevice->Clear(0, nullptr, D3DCLEAR_TARGET, scene, 1.0f, 0);
        hdr.EndRender();
        auto pixels = kvtest::ReadBackBuffer(m_pDevice);
        return pixels.empty() ? 0 : pixels[240 * 640 + 320];
    }

    kvtest::HeadlessVantor m_Vantor;
    IDirect3DDevice8* m_pDevice = nullptr;
    SConfigGraphic m_SavedGraphic = g_CfgMirvane.m_Graphic;
};
}  // namespace

TEST_F(FakeHDRRenderTest, QualityLevelAndLightenessRules)
{
    CFakeHDRRender hdr;
    for (auto [level, result, after] : {std::tuple{3, 0, 1}, {4, 0, 1}, {-1, 0, 1}, {2, 1, 2}, {0, 1, 0}, {1, 1, 1}})
    {
        EXPECT_EQ(hdr.SetQualityLevel(static_cast<CFakeHDRRender::ENUM_QUALITYLEVEL>(level)), result) << level;
        EXPECT_EQ(hdr.GetQualityLevel(), after) << level;
    }
    for (auto [glow, value, stored] : {std::tuple{0, -1.0f, 0.0f},
                                       {0, 5.0f, 2.0f},
                                       {0, 1.5f, 1.5f},
                                       {1, 1.05f, 0.95f},
                                       {1, 0.05f, 0.0f},
                                       {2, 1.05f, 1.05f}})
    {
        g_CfgMirvane.m_Graphic.r_GlowEffect = glow;
        EXPECT_EQ(hdr.SetLighteness(value), 1);
        EXPECT_FLOAT_EQ(hdr.GetLighteness(), stored) << glow << " " << value;
    }
    g_CfgMirvane.m_Graphic.r_GlowEffect = 0;

    // Off: the scene goes straight to the back buffer.
    ASSERT_EQ(hdr.Build(m_pDevice), S_OK);
    hdr.SetLighteness(0.5f);
    hdr.SetQualityLevel(CFakeHDRRender::QL_OFF);
    EXPECT_TRUE(ColorNear(Frame(hdr, 0xFF404040u), 0xFF404040u, 0));
    hdr.SetQualityLevel(CFakeHDRRender::QL_AUTO);
    EXPECT_TRUE(ColorNear(Frame(hdr, 0xFF404040u), 0xFF202020u, 1));
    // EndRender alone does nothing.
    m_pDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FFu, 1.0f, 0);
    EXPECT_EQ(hdr.EndRender(), S_OK);
    EXPECT_EQ(kvtest::ReadBackBuffer(m_pDevice)[0], 0xFF0000FFu);
    hdr.Release();
}

TEST_F(FakeHDRRenderTest, CompositeCasesByPixels)
{
    const struct
    {
        bool shaders;
        float lighteness;
        D3DCOLOR expected;
    } cases[] = {
        {true, 1.5f, 0xFF606060u},  {true, 0.5f, 0xFF202020u},  {true, 1.0f, 0xFF404040u},
        {false, 1.5f, 0xFF606060u}, {false, 0.5f, 0xFF202020u}, {false, 1.0005f, 0xFF404040u},
        {false, 2.0f, 0xFF808080u}, {false, 0.0f, 0xFF000000u},
    };
    for (const auto& c : cases)
    {
        if (!c.shaders) WithoutPixelShaders();
        CFakeHDRRender hdr;
        ASSERT_EQ(hdr.Build(m_pDevice), S_OK);
        EXPECT_EQ(hdr.GetLightenessShader() != 0, c.shaders);
        if (!c.shaders)
        {
            EXPECT_EQ(hdr.EnableGlow(1), E_FAIL);
            EXPECT_EQ(hdr.EnableDeadEffect(1), E_FAIL);
            EXPECT_EQ(hdr.IsDeadEffect(), 0);
        }
        hdr.SetLighteness(c.lighteness);
        m_pDevice->SetRenderState(D3DRS_TEXTUREFACTOR, 0x12345678u);
        m_pDevice->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
        EXPECT_TRUE(ColorNear(Frame(hdr, 0xFF404040u), c.expected, 1)) << c.shaders << " " << c.lighteness;
        // The states go back; the shader and stage 0's texture are left empty.
        DWORD v = 0;
        m_pDevice->GetRenderState(D3DRS_TEXTUREFACTOR, &v);
        EXPECT_EQ(v, 0x12345678u);
        m_pDevice->GetTextureStageState(0, D3DTSS_MAGFILTER, &v);
        EXPECT_EQ(v, static_cast<DWORD>(D3DTEXF_LINEAR));
        m_pDevice->GetTextureStageState(1, D3DTSS_COLOROP, &v);
        EXPECT_EQ(v, static_cast<DWORD>(D3DTOP_DISABLE));
        m_pDevice->GetPixelShader(&v);
        EXPECT_EQ(v, 0u);
        IDirect3DBaseTexture8* t = nullptr;
        m_pDevice->GetTexture(0, &t);
        EXPECT_EQ(t, nullptr);
        hdr.Release();
        D3D8Test_ResetCaps();
    }
}

TEST_F(FakeHDRRenderTest, DeadEffectFadesTowardItsColour)
{
    auto& g = g_CfgMirvane.m_Graphic;
    g.r_DeadEffectColorR = 1.0f;
    g.r_DeadEffectColorG = 0.0f;
    g.r_DeadEffectColorB = 0.0f;
    CFakeHDRRender hdr;
    ASSERT_EQ(hdr.Build(m_pDevice), S_OK);
    ASSERT_EQ(hdr.EnableDeadEffect(1), S_OK);
    DWORD shader = hdr.GetDeadEffectShader();
    ASSERT_NE(shader, 0u);
    {
        // A quarter of the frame's display time.
        CGameClock clock;
        ASSERT_EQ(CGameClock::m_pClock, &clock);
        clock.StartAppClock(1);
        clock.PassDisplay();
        Frame(hdr, 0xFF000000u);
        EXPECT_FLOAT_EQ(hdr.GetDeadEffectTime(), clock.GetAbsDisplayElapsedTime() * 0.25f);
        EXPECT_LT(hdr.GetDeadEffectTime(), 0.5f);
    }
    // Again while on: the fade restarts, the shader stays and the result is E_FAIL.
    EXPECT_EQ(hdr.EnableDeadEffect(1), E_FAIL);
    EXPECT_EQ(hdr.GetDeadEffectTime(), 0.0f);
    EXPECT_EQ(hdr.GetDeadEffectShader(), shader);
    // Without a clock the first frame passes 0.5 and the time stops there.
    EXPECT_TRUE(ColorNear(Frame(hdr, 0xFF00FF00u), 0xFFFF0000u, 1));
    const float reached = hdr.GetDeadEffectTime();
    EXPECT_GE(reached, 0.5f);
    Frame(hdr, 0xFF00FF00u);
    EXPECT_EQ(hdr.GetDeadEffectTime(), reached);
    hdr.ResetAniTime();
    EXPECT_EQ(hdr.GetDeadEffectTime(), 0.0f);

    // The shader lost and not made again: the fixed-function fade, same picture.
    hdr.Invalidate();
    WithoutPixelShaders();
    EXPECT_EQ(hdr.Restore(), S_OK);
    EXPECT_EQ(hdr.GetDeadEffectShader(), 0u);
    EXPECT_EQ(hdr.IsDeadEffect(), 1);
    EXPECT_TRUE(ColorNear(Frame(hdr, 0xFF00FF00u), 0xFFFF0000u, 1));
    DWORD factor = 0;
    m_pDevice->GetRenderState(D3DRS_TEXTUREFACTOR, &factor);
    EXPECT_EQ(factor, 0xFFFFFFFFu);
    D3D8Test_ResetCaps();
    hdr.Invalidate();
    EXPECT_EQ(hdr.Restore(), S_OK);

    EXPECT_EQ(hdr.EnableDeadEffect(0), S_OK);
    EXPECT_EQ(hdr.GetDeadEffectShader(), 0u);
    EXPECT_TRUE(ColorNear(Frame(hdr, 0xFF00FF00u), 0xFF00FF00u, 1));
    hdr.Release();
}

TEST_F(FakeHDRRenderTest, GlowTexturesQuadsAndAddedLight)
{
    CFakeHDRRender hdr;
    ASSERT_EQ(hdr.Build(m_pDevice), S_OK);
    EXPECT_EQ(hdr.GetGlow(), nullptr);
    const uint32_t plain = Frame(hdr, 0xFF808080u);
    EXPECT_TRUE(ColorNear(plain, 0xFF808080u, 1));

    ASSERT_EQ(hdr.EnableGlow(1), S_OK);
    CGlowEffect* glow = hdr.GetGlow();
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(hdr.EnableGlow(1), S_OK);
    EXPECT_EQ(hdr.GetGlow(), glow);
    for (IDirect3DTexture8* t : {glow->GetTextureA(), glow->GetTextureB()})
    {
        ASSERT_NE(t, nullptr);
        D3DSURFACE_DESC desc{};
        t->GetLevelDesc(0, &desc);
        EXPECT_EQ(desc.Width, 160u);
        EXPECT_EQ(desc.Height, 120u);
        EXPECT_EQ(desc.Usage, static_cast<DWORD>(D3DUSAGE_RENDERTARGET));
    }
    IDirect3DVertexBuffer8* vb = glow->GetQuadBuffer();
    D3DVERTEXBUFFER_DESC vbDesc{};
    vb->GetDesc(&vbDesc);
    EXPECT_EQ(vbDesc.Size, 1152u);
    EXPECT_EQ(vbDesc.FVF, 0x404u);
    BYTE* bytes = nullptr;
    ASSERT_EQ(vb->Lock(0, 0, &bytes, D3DLOCK_READONLY), D3D_OK);
    float f[24][12];
    std::memcpy(f, bytes, sizeof f);
    vb->Unlock();
    const float d = 1.0f / 160.0f;
    // Vertex, float index (x 0, y 1, tap t's u 4 + 2t, v 5 + 2t), value.
    const struct
    {
        int vertex, index;
        float value;
    } expected[] = {
        {0, 0, -0.5f},          {0, 1, -0.5f},      {0, 2, 0.5f},        {0, 3, 1.0f},
        {0, 4, -3 * d},         {0, 6, -2 * d},     {0, 8, -d},          {0, 10, 0.0f},
        {0, 5, 0.0f},           {3, 0, 159.5f},     {3, 1, 119.5f},      {3, 4, 1 - 3 * d},
        {5, 5, -3 * d},         {4 + 3, 9, 1 - d},  {8, 4, 3 * d},       {8 + 1, 6, 1 + 2 * d},
        {12 + 2, 5, 1 + 3 * d}, {12 + 2, 4, 0.0f},  {16 + 3, 0, 639.5f}, {16 + 3, 1, 479.5f},
        {16 + 3, 4, 1.0f},      {16 + 3, 11, 1.0f}, {20 + 1, 0, 159.5f}, {20 + 1, 4, 1.0f},
        {20 + 1, 5, 0.0f},
    };
    for (const auto& e : expected) EXPECT_FLOAT_EQ(f[e.vertex][e.index], e.value) << e.vertex << " " << e.index;

    // 0x80 grey: bright pass 0.502^3 x 0.6, four blurs of weight 1.05, added to the scene.
    const uint32_t glowing = Frame(hdr, 0xFF808080u);
    EXPECT_TRUE(ColorNear(glowing, 0xFF979797u, 3)) << std::hex << glowing;
    // Black has nothing bright to add.
    EXPECT_TRUE(ColorNear(Frame(hdr, 0xFF000000u), 0xFF000000u, 1));

    EXPECT_EQ(hdr.EnableGlow(0), S_OK);
    EXPECT_EQ(hdr.GetGlow(), nullptr);
    EXPECT_EQ(hdr.EnableGlow(0), S_OK);
    EXPECT_TRUE(ColorNear(Frame(hdr, 0xFF808080u), 0xFF808080u, 1));

    // The glow option turns it on at Build.
    g_CfgMirvane.m_Graphic.r_GlowEffect = 1;
    CFakeHDRRender built;
    ASSERT_EQ(built.Build(m_pDevice), S_OK);
    EXPECT_NE(built.GetGlow(), nullptr);
    built.Release();
    hdr.Release();
}

TEST_F(FakeHDRRenderTest, DeviceLossAndAFailedSceneTexture)
{
    CFakeHDRRender hdr;
    ASSERT_EQ(hdr.Build(m_pDevice), S_OK);
    ASSERT_EQ(hdr.EnableGlow(1), S_OK);
    ASSERT_EQ(hdr.EnableDeadEffect(1), S_OK);
    EXPECT_EQ(hdr.Invalidate(), S_OK);
    EXPECT_EQ(hdr.GetSceneTexture(), nullptr);
    EXPECT_EQ(hdr.GetLightenessShader(), 0u);
    EXPECT_EQ(hdr.GetDeadEffectShader(), 0u);
    ASSERT_NE(hdr.GetGlow(), nullptr);
    EXPECT_EQ(hdr.GetGlow()->GetTextureA(), nullptr);
    EXPECT_NE(hdr.GetGlow()->GetQuadBuffer(), nullptr);
    EXPECT_EQ(hdr.Restore(), S_OK);
    EXPECT_NE(hdr.GetSceneTexture(), nullptr);
    EXPECT_NE(hdr.GetLightenessShader(), 0u);
    EXPECT_NE(hdr.GetDeadEffectShader(), 0u);
    EXPECT_NE(hdr.GetGlow()->GetTextureA(), nullptr);
    hdr.EnableDeadEffect(0);
    hdr.EnableGlow(0);
    EXPECT_TRUE(ColorNear(Frame(hdr, 0xFF404040u), 0xFF404040u, 1));
    hdr.Release();
    EXPECT_EQ(hdr.Restore(), S_OK);
    EXPECT_EQ(hdr.Build(nullptr), E_FAIL);
}

TEST(FakeHDRRender, AFailedSceneTextureIsReportedAndReleasesAll)
{
    // Without the 3D library's device there is no back-buffer description to size it by.
    kvtest::ErrorLogCapture capture;
    kvtest::PixelDevice other(8, 8);
    CFakeHDRRender failing;
    EXPECT_EQ(failing.Build(other.Device()), D3DERR_INVALIDCALL);
    EXPECT_EQ(failing.GetLightenessShader(), 0u);
    EXPECT_EQ(failing.GetSceneTexture(), nullptr);
    EXPECT_EQ(failing.EnableGlow(1), E_FAIL);  // released: no device
    auto texts = capture.Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find("CFakeHDRRender::CreateDeviceData()"), std::string::npos);
    EXPECT_NE(texts[0].find("Failed create TexRender"), std::string::npos);
}
