#include "system/env/ShaderLightMng.h"

#include <gtest/gtest.h>

#include "system/config/SystemConfig.h"
#include "system/core/PathMng.h"
#include "testing/temp_dir.h"
#include "testing/vantor/headless_vantor.h"
#include "vantor/ShaderContext.h"

TEST(ShaderLightMng, DeviceWithoutVertexShadersKeepsTheManagerUnbuilt)
{
    const int32_t saved = g_CfgMirvane.m_Graphic.r_DynamicLightLevel;
    {
        CShaderLightMng lights;
        EXPECT_EQ(CShaderLightMng::GetShaderLightMng(), &lights);
        EXPECT_EQ(lights.Build(), E_FAIL);  // no device yet
        EXPECT_EQ(lights.GetShaderSkl()->GetFVF(), 0u);

        kvtest::HeadlessVantor vantor;
        // The device reports no vertex shaders: the flag is off and the person's level stays, to be
        // saved as it was read.
        for (const auto& [before, after] : {std::pair{2, 2}, std::pair{1, 1}, std::pair{0, 0}})
        {
            g_CfgMirvane.m_Graphic.r_DynamicLightLevel = before;
            lights.EnableAegisShaderLight(1);
            IShaderContext::EnableNonShader(0);
            EXPECT_EQ(lights.Build(), 0);
            EXPECT_EQ(g_CfgMirvane.m_Graphic.r_DynamicLightLevel, after) << before;
            EXPECT_EQ(lights.IsBuilt(), 0);
            EXPECT_EQ(lights.IsAegisShaderLight(), 0);
            EXPECT_EQ(IShaderContext::IsNonShader(), 1);
        }
        EXPECT_EQ(lights.GetShaderSkl()->GetFVF(), 0x112u);
        EXPECT_EQ(lights.GetShaderTerrain()->GetFVF(), 0x152u);
        EXPECT_EQ(lights.GetShaderTress()->GetFVF(), 0x152u);
        EXPECT_EQ(lights.GetShaderSkl()->IsCreated(), 0);
        IShaderContext::EnableNonShader(0);
        lights.OnDynamicLightLevelChanged();
        EXPECT_EQ(IShaderContext::IsNonShader(), 1);

        CShaderLightMng later;
        EXPECT_EQ(CShaderLightMng::GetShaderLightMng(), &later);
    }
    EXPECT_EQ(CShaderLightMng::GetShaderLightMng(), nullptr);
    IShaderContext::EnableNonShader(0);
    g_CfgMirvane.m_Graphic.r_DynamicLightLevel = saved;
}

TEST(ShaderLightMng, ShaderLightStaysOffWhenAProgramCannotBeMade)
{
    const int32_t saved = g_CfgMirvane.m_Graphic.r_DynamicLightLevel;
    const CPathMng savedPaths = g_PathMng;
    kvtest::TempDir dir;
    dir.WriteFile("Data/vLight2.vsh", "vs.1.1\nmov oPos, v0\n");
    g_PathMng.Init((dir.Path() + "\\").c_str(), nullptr);
    {
        kvtest::HeadlessVantor vantor;
        D3DCAPS8 caps = D3D8DefaultCaps();
        caps.VertexShaderVersion = CShaderLightMng::kShaderVersion;
        D3D8Test_SetCaps(caps);
        CShaderLightMng lights;
        g_CfgMirvane.m_Graphic.r_DynamicLightLevel = 2;
        for (int build = 0; build < 2; ++build)
        {
            lights.EnableAegisShaderLight(1);
            // The device claims 1.1 but takes no program: the or of the three failures.
            EXPECT_EQ(lights.Build(), D3DERR_INVALIDCALL);
            EXPECT_EQ(lights.IsBuilt(), 1);
            EXPECT_EQ(lights.IsAegisShaderLight(), 0);
            EXPECT_EQ(lights.GetShaderTress()->IsCreated(), 0);
        }
        EXPECT_EQ(g_CfgMirvane.m_Graphic.r_DynamicLightLevel, 2);
        lights.Release();
        EXPECT_EQ(lights.IsBuilt(), 0);
        D3D8Test_ResetCaps();
    }
    IShaderContext::EnableNonShader(0);
    g_PathMng = savedPaths;
    g_CfgMirvane.m_Graphic.r_DynamicLightLevel = saved;
}
