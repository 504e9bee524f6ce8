#include "system/env/sky/SunLightSet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "rules/data/formula/FormulaParameter.h"
#include "system/config/SystemConfig.h"
#include "testing/base/carchive_bytes.h"
#include "testing/base/record_bytes.h"
#include "testing/bytes.h"
#include "testing/temp_dir.h"

namespace
{
void ExpectColor(const D3DCOLORVALUE& c, float r, float g, float b, float a, const char* what)
{
    EXPECT_NEAR(c.r, r, 0.001f) << what;
    EXPECT_NEAR(c.g, g, 0.001f) << what;
    EXPECT_NEAR(c.b, b, 0.001f) << what;
    EXPECT_NEAR(c.a, a, 0.001f) << what;
}

class SunLightSetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_coeff = g_CfgMirvane.m_Graphic.r_ChaLightSoftCoeff;
        m_version = gFormulaParaSet.g_CustomVersion;
    }
    void TearDown() override
    {
        g_CfgMirvane.m_Graphic.r_ChaLightSoftCoeff = m_coeff;
        gFormulaParaSet.g_CustomVersion = m_version;
    }
    float m_coeff = 0;
    int32_t m_version = 0;
};

TEST_F(SunLightSetTest, SunLightsFollowTheSet)
{
    g_CfgMirvane.m_Graphic.r_ChaLightSoftCoeff = 0;
    gFormulaParaSet.g_CustomVersion = 0;
    SSunLightInfo info;
    EXPECT_EQ(info.m_SunLight.Type, D3DLIGHT_DIRECTIONAL);
    ExpectColor(info.m_SunLight.Diffuse, 0.784f, 0.784f, 0.784f, 1.0f, "sun diffuse");
    ExpectColor(info.m_SunLight.Ambient, 0.196f, 0.196f, 0.196f, 1.0f, "sun ambient");
    ExpectColor(info.m_SunLight.Specular, 0, 0, 0, 0, "sun specular");
    EXPECT_EQ(info.m_SunLight.Direction.y, -1.0f);
    EXPECT_EQ(info.m_SunLight.Range, 200000.0f);
    EXPECT_EQ(info.m_SunLight.Attenuation0, 1.0f);

    for (const D3DLIGHT8* point : {&info.m_SunPointLight, &info.m_ChaLight, &info.m_ChaAmbientLight})
    {
        EXPECT_EQ(point->Type, D3DLIGHT_POINT);
        EXPECT_EQ(point->Position.x, 0.0f);
        EXPECT_EQ(point->Position.y, 100000.0f);
        EXPECT_EQ(point->Direction.y, 0.0f);
        EXPECT_EQ(point->Range, 200000.0f);
        EXPECT_EQ(point->Attenuation0, 1.0f);
    }
    ExpectColor(info.m_ChaAmbientLight.Diffuse, 0, 0, 0, 0, "character ambient light's diffuse");

    // A new direction reaches the lights only through UpdateLight.
    info.m_Set.m_vDirection = D3DXVECTOR3(0.5f, -0.25f, 2.0f);
    EXPECT_EQ(info.m_SunPointLight.Position.z, 0.0f);
    info.UpdateLight();
    EXPECT_EQ(info.m_SunPointLight.Position.x, -50000.0f);
    EXPECT_EQ(info.m_SunPointLight.Position.y, 25000.0f);
    EXPECT_EQ(info.m_SunPointLight.Position.z, -200000.0f);
    EXPECT_EQ(info.m_SunLight.Direction.z, 2.0f);  // stored, not normalised
    info.m_Set.Normalize();
    EXPECT_NEAR(info.m_Set.m_vDirection.z, 2.0f / std::sqrt(4.3125f), 1e-6f);
}

TEST_F(SunLightSetTest, CharacterLightTurnsDirectLightIntoAmbient)
{
    struct Case
    {
        float k;
        int32_t version;
        float ambient, ambientAlpha, diffuse, diffuseAlpha;
    };
    const Case cases[] = {
        {0.0f, 0, 0.392f, 2.0f, 1.569f, 2.0f},
        {0.5f, 0, 1.176f, 3.0f, 0.784f, 1.0f},
        {0.5f, 9, 0.588f, 1.5f, 0.392f, 0.5f},
        {0.002f, 9, 0.196f, 1.0f, 0.784f, 1.0f},              // below 1/255: unchanged
        {1.0f / 255, 9, 0.1992f, 1.0039f, 0.7812f, 0.9961f},  // the band starts at 1/255
        {254.0f / 255, 9, 0.9773f, 1.9961f, 0.0031f, 0.0039f},
        {1.0f, 9, 0.980f, 2.0f, 0.0f, 0.0f},  // all of the diffuse moves
        {1.0f, 0, 1.961f, 4.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        g_CfgMirvane.m_Graphic.r_ChaLightSoftCoeff = c.k;
        gFormulaParaSet.g_CustomVersion = c.version;
        SSunLightInfo info;
        const std::string what = "k " + std::to_string(c.k) + " version " + std::to_string(c.version);
        ExpectColor(info.m_ChaLight.Ambient, c.ambient, c.ambient, c.ambient, c.ambientAlpha, what.c_str());
        ExpectColor(info.m_ChaLight.Diffuse, c.diffuse, c.diffuse, c.diffuse, c.diffuseAlpha, what.c_str());
        ExpectColor(info.m_ChaAmbientLight.Ambient, c.ambient, c.ambient, c.ambient, c.ambientAlpha, what.c_str());
        // The sun itself keeps the set's colours.
        ExpectColor(info.m_SunLight.Diffuse, 0.784f, 0.784f, 0.784f, 1.0f, what.c_str());
    }
}

TEST(SunLightSet, RecordIsTheSameInBothArchives)
{
    SSunLightSet set;
    set.m_vDirection = D3DXVECTOR3(0.25f, -0.5f, 1.0f);
    set.m_dwDiffuse = 0x80112233u;
    set.m_dwAmbient = 0x01020304u;
    const kvtest::Bytes expected =
        kvtest::Bytes().u32(0).f32(0.25f).f32(-0.5f).f32(1.0f).u32(0x80112233u).u32(0x01020304u);
    EXPECT_EQ(set.GetSerializeSize(), 24u);

    const auto bx = kvtest::Store(
        [&](CBXArchive& ar)
        {
            set.Serialize(ar);
            return 0;
        });
    EXPECT_EQ(kvtest::Hex(bx), kvtest::Hex(expected));
    kvtest::TempDir dir;
    const auto mfc = kvtest::StoreOverCArchive(dir, [&](CArchive& ar) { set.Serialize(ar); });
    EXPECT_EQ(kvtest::Hex(mfc), kvtest::Hex(expected));

    // Any stored version is read; reading neither normalises nor changes other sets.
    const std::vector<uint8_t> stored =
        kvtest::Bytes().u32(7).f32(0).f32(3.0f).f32(0).u32(0xFF000001u).u32(0xFF000002u).vec();
    SSunLightSet a;
    EXPECT_EQ(kvtest::Load(stored,
                           [&](CBXArchive& ar)
                           {
                               a.Serialize(ar);
                               return 0;
                           })
                  .consumed,
              24);
    SSunLightSet b;
    EXPECT_TRUE(kvtest::LoadOverCArchive(dir, stored, [&](CArchive& ar) { b.Serialize(ar); }));
    for (const SSunLightSet* s : {&a, &b})
    {
        EXPECT_EQ(s->m_vDirection.y, 3.0f);
        EXPECT_EQ(s->m_dwDiffuse, 0xFF000001u);
        EXPECT_EQ(s->m_dwAmbient, 0xFF000002u);
    }
    // A short record throws out of the archive before anything is stored.
    SSunLightSet c;
    std::vector<uint8_t> shortRecord(stored.begin(), stored.begin() + 20);
    EXPECT_EQ(kvtest::Load(shortRecord,
                           [&](CBXArchive& ar)
                           {
                               c.Serialize(ar);
                               return 0;
                           })
                  .result,
              -2);
    EXPECT_EQ(c.m_dwDiffuse, 0xFFC8C8C8u);
    EXPECT_EQ(c.m_vDirection.y, -1.0f);
}
}  // namespace
