#include "system/env/SceneLightMng.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "system/scene/map/GameMap.h"
#include "testing/base/carchive_bytes.h"
#include "testing/base/record_bytes.h"
#include "testing/bytes.h"
#include "testing/temp_dir.h"

namespace
{
// The 104 bytes of a light record: the type, three colours, position, direction and seven
// floats all of `rest`.
kvtest::Bytes& LightBytes(kvtest::Bytes& b, uint32_t type, float diffuse, float x, float rest = 0.0f)
{
    b.u32(type);
    for (int i = 0; i < 4; ++i) b.f32(diffuse);
    for (int i = 0; i < 8; ++i) b.f32(0.25f);  // specular and ambient
    b.f32(x).f32(-1.0f).f32(0.0f);             // position
    b.f32(0.0f).f32(-0.5f).f32(0.0f);          // direction
    for (int i = 0; i < 7; ++i) b.f32(rest);
    return b;
}

kvtest::Bytes& SetBytes(kvtest::Bytes& b, float dy, uint32_t diffuse, uint32_t ambient)
{
    return b.u32(0).f32(0.0f).f32(dy).f32(0.0f).u32(diffuse).u32(ambient);
}

bool LoadLights(CSceneLightMng& mng, const kvtest::Bytes& bytes, CGameMap* map = nullptr)
{
    return kvtest::Load(bytes.vec(),
                        [&](CBXArchive& ar)
                        {
                            mng.Serialize(ar, map);
                            return 0;
                        })
               .result == 0;
}

SSunLightSet MakeSet(float dy, DWORD diffuse, DWORD ambient)
{
    SSunLightSet set;
    set.m_vDirection = D3DXVECTOR3(0.0f, dy, 0.0f);
    set.m_dwDiffuse = diffuse;
    set.m_dwAmbient = ambient;
    return set;
}

bool SameLight(const D3DLIGHT8& a, const D3DLIGHT8& b)
{
    return std::memcmp(&a, &b, sizeof(D3DLIGHT8)) == 0;
}

TEST(SceneLightMng, TheVersion2PartIsWrittenOverBothArchives)
{
    CSceneLightMng mng;
    mng.SetStrategy(SCENELIGHT_STRATEGY_BLEND);
    mng.SetBrightShadowLight(MakeSet(-1.0f, 0xFF102030u, 0xFF405060u));
    mng.SetDarkShadowLight(MakeSet(-0.5f, 0xFF010203u, 0xFF040506u));
    CQuvLight* a = mng.CreateCustomLight(nullptr);
    CQuvLight* b = mng.CreateCustomLight(nullptr);
    a->SetAllwaysLight(1);
    a->Position = {1.0f, -1.0f, 0.0f};
    a->Diffuse = {0.5f, 0.5f, 0.5f, 0.5f};
    a->Specular = a->Ambient = {0.25f, 0.25f, 0.25f, 0.25f};
    a->Direction = {0.0f, -0.5f, 0.0f};
    a->Range = a->Falloff = a->Attenuation0 = a->Attenuation1 = a->Attenuation2 = a->Theta = a->Phi = 3.0f;
    *b = *a;
    b->Position.x = 2.0f;

    kvtest::Bytes expected;
    expected.u32(2).u32(0);
    SetBytes(expected, -1.0f, 0xFF102030u, 0xFF405060u);
    SetBytes(expected, -0.5f, 0xFF010203u, 0xFF040506u);
    expected.u32(2);
    LightBytes(expected.u32(2).i32(1), 1, 0.5f, 1.0f, 3.0f);
    LightBytes(expected.u32(2).i32(0), 1, 0.5f, 2.0f, 3.0f);
    ASSERT_EQ(expected.vec().size(), mng.GetSerializeSize());
    EXPECT_EQ(mng.GetSerializeSize(), 2u * 24 + 2 * 112 + 12);
    EXPECT_EQ(CQuvLight::GetSerializeSize(), 112u);

    const std::vector<uint8_t> bx = kvtest::Store(
        [&](CBXArchive& ar)
        {
            mng.Serialize(ar, nullptr);
            return 0;
        });
    EXPECT_EQ(kvtest::Hex(bx), kvtest::Hex(expected));
    kvtest::TempDir dir;
    EXPECT_EQ(kvtest::Hex(kvtest::StoreOverCArchive(dir, [&](CArchive& ar) { mng.Serialize(ar, nullptr); })),
              kvtest::Hex(expected));

    // Read back over the platform archive: the same sets, strategy and lights.
    CSceneLightMng back;
    ASSERT_TRUE(kvtest::LoadOverCArchive(dir, bx, [&](CArchive& ar) { back.Serialize(ar, nullptr); }));
    EXPECT_EQ(back.GetStrategy(), SCENELIGHT_STRATEGY_BLEND);
    EXPECT_EQ(back.GetDarkShadowLightSet().m_dwAmbient, 0xFF040506u);
    ASSERT_EQ(back.GetNumCustomLights(), 2u);
    EXPECT_EQ(back.GetFirstLight()->IsAllwaysLight(), 1);
    EXPECT_EQ(back.GetNextLight()->Position.x, 2.0f);
}

TEST(SceneLightMng, OlderPartsAndBadStrategiesLoad)
{
    // Version 1: the global ambient and the shadow light make the bright set; strategy 1.
    kvtest::Bytes v1;
    v1.u32(1).u32(0xFF112233u);
    LightBytes(v1, 3, 1.0f, 0.0f);
    v1.u32(2);
    LightBytes(v1.u32(1), 1, 0.5f, 4.0f);         // a version-1 light: no flag
    LightBytes(v1.u32(2).i32(1), 1, 0.5f, 5.0f);  // version 2: the always-light flag
    CGameMap map;
    CSceneLightMng mng;
    mng.SetStrategy(SCENELIGHT_STRATEGY_DARK);
    ASSERT_TRUE(LoadLights(mng, v1, &map));
    EXPECT_EQ(mng.GetVersion(), 1u);
    EXPECT_EQ(mng.GetStrategy(), SCENELIGHT_STRATEGY_BRIGHT);
    EXPECT_EQ(mng.GetBrightShadowLightSet().m_vDirection.y, -0.5f);
    EXPECT_EQ(mng.GetBrightShadowLightSet().m_dwDiffuse, 0xFFFFFFFFu);
    EXPECT_EQ(mng.GetBrightShadowLightSet().m_dwAmbient, 0xFF112233u);
    EXPECT_EQ(mng.GetGlbAmbient(), 0xFF112233u);
    ASSERT_EQ(mng.GetNumCustomLights(), 2u);
    CQuvLight* first = mng.GetFirstLight();
    EXPECT_EQ(first->Position.x, 4.0f);
    EXPECT_EQ(first->IsAllwaysLight(), 0);
    EXPECT_EQ(first->IsDynamic(), 0);
    EXPECT_EQ(first->GetMap(), &map);
    EXPECT_EQ(mng.GetNextLight()->IsAllwaysLight(), 1);

    // Version 0 stores bare light records.
    kvtest::Bytes v0;
    v0.u32(0).u32(0xFF112233u);
    LightBytes(v0, 3, 1.0f, 0.0f);
    LightBytes(v0.u32(1), 1, 0.5f, 6.0f);
    ASSERT_TRUE(LoadLights(mng, v0));
    ASSERT_EQ(mng.GetNumCustomLights(), 1u);
    EXPECT_EQ(mng.GetFirstLight()->Position.x, 6.0f);
    EXPECT_EQ(mng.GetFirstLight()->IsDynamic(), 0);

    // Saving always writes version 2.
    const std::vector<uint8_t> saved = kvtest::Store(
        [&](CBXArchive& ar)
        {
            mng.Serialize(ar, nullptr);
            return 0;
        });
    ASSERT_GE(saved.size(), 8u);
    EXPECT_EQ(saved[0], 2);
    EXPECT_EQ(mng.GetVersion(), 2u);

    for (uint32_t strategy : {0u, 2u, 3u, 0xFFFFFFFFu})
    {
        kvtest::Bytes v2;
        v2.u32(2).u32(strategy);
        SetBytes(v2, -1.0f, 0xFF000000u, 0xFF000000u);
        SetBytes(v2, -1.0f, 0xFF000000u, 0xFF000000u);
        v2.u32(0);
        ASSERT_TRUE(LoadLights(mng, v2));
        EXPECT_EQ(mng.GetStrategy(),
                  strategy <= 2 ? static_cast<ENUM_SCENELIGHT_STRATEGY>(strategy) : SCENELIGHT_STRATEGY_BRIGHT)
            << strategy;
        EXPECT_EQ(mng.GetNumCustomLights(), 0u);
    }
}

TEST(SceneLightMng, ShortPartsAndOversizedCountsLeaveNoLights)
{
    kvtest::Bytes head;
    head.u32(2).u32(0);
    SetBytes(head, -1.0f, 0xFF000000u, 0xFF000000u);
    SetBytes(head, -1.0f, 0xFF000000u, 0xFF000000u);
    kvtest::Bytes huge = head;
    huge.u32(0xFFFFFFFFu);
    kvtest::Bytes cut = head;
    LightBytes(cut.u32(2).u32(2).i32(0), 1, 0.5f, 1.0f);
    cut.u32(2).i32(0).u32(1);
    for (const kvtest::Bytes* bytes : {&huge, &cut, &head})
    {
        CSceneLightMng mng;
        mng.CreateCustomLight(nullptr);
        EXPECT_FALSE(LoadLights(mng, *bytes));
        EXPECT_EQ(mng.GetNumCustomLights(), 0u);
    }
}

TEST(SceneLightMng, DerivedLightsAndWaterAmbientFollowTheLightLevel)
{
    CSceneLightMng fresh;
    EXPECT_EQ(fresh.GetWaterAmbient(), 0xFFFAFAFAu);  // 50 + 200 a channel; alpha clamped
    EXPECT_EQ(fresh.GetConstShadowLight().Type, D3DLIGHT_DIRECTIONAL);
    EXPECT_EQ(fresh.GetConstShadowLight().Diffuse.r, 0.5f);

    CSceneLightMng mng;
    const SSunLightSet bright = MakeSet(-1.0f, 0xFF2040FFu, 0xFF102030u);
    const SSunLightSet dark = MakeSet(-0.5f, 0x80000000u, 0xFF000000u);
    mng.SetBrightShadowLight(bright);
    mng.SetDarkShadowLight(dark);
    struct Case
    {
        ENUM_SCENELIGHT_STRATEGY strategy;
        uint8_t level;
        DWORD diffuse, ambient;
        float dy;
        DWORD water;
    };
    const Case cases[] = {
        {SCENELIGHT_STRATEGY_BLEND, 255, 0xFF2040FFu, 0xFF102030u, -1.0f, 0xFF3060FFu},
        {SCENELIGHT_STRATEGY_BLEND, 0, 0x80000000u, 0xFF000000u, -1.0f, 0xFF000000u},
        // t = 128/255: a = 128 + 127 * 128/255, red 0x20 * 128/255 = 16.06.
        {SCENELIGHT_STRATEGY_BLEND, 128, 0xC0102080u, 0xFF081018u, -1.0f, 0xFF183098u},
        {SCENELIGHT_STRATEGY_BRIGHT, 0, 0xFF2040FFu, 0xFF102030u, -1.0f, 0xFF3060FFu},
        {SCENELIGHT_STRATEGY_DARK, 255, 0x80000000u, 0xFF000000u, -0.5f, 0xFF000000u},
    };
    for (const Case& c : cases)
    {
        mng.SetStrategy(c.strategy);
        mng.UpdateChaShadowLight(c.level);
        SSunLightInfo info;
        info.m_Set = MakeSet(c.dy, c.diffuse, c.ambient);
        info.UpdateLight();
        EXPECT_TRUE(SameLight(mng.GetShadowLightEx(), info.m_SunPointLight)) << c.strategy << " " << int(c.level);
        EXPECT_TRUE(SameLight(mng.GetChaShadowLightEx(), info.m_ChaLight)) << c.strategy << " " << int(c.level);
        EXPECT_TRUE(SameLight(mng.GetChaShadowLightInShadow(), info.m_ChaAmbientLight)) << c.strategy;
        EXPECT_EQ(mng.GetWaterAmbient(), c.water) << std::hex << c.strategy << " " << int(c.level);
    }
    EXPECT_EQ(mng.GetGlbDiffuse(), 0x80000000u);  // strategy 2: the dark set
    mng.SetStrategy(SCENELIGHT_STRATEGY_BLEND);
    EXPECT_EQ(mng.GetGlbDiffuse(), 0xFF2040FFu);
    EXPECT_EQ(mng.GetGlbDirection().y, -1.0f);
}

TEST(SceneLightMng, CustomLightsAreListedWithAWrappingCursor)
{
    CSceneLightMng mng;
    EXPECT_EQ(mng.GetFirstLight(), nullptr);
    EXPECT_EQ(mng.GetNextLight(), nullptr);
    CGameMap map;
    CQuvLight* a = mng.CreateCustomLight(&map);
    CQuvLight* b = mng.CreateCustomLight(&map);
    CQuvLight* c = mng.CreateCustomLight(&map);
    EXPECT_EQ(a->GetMap(), &map);
    EXPECT_EQ(mng.GetFirstLight(), a);
    EXPECT_EQ(mng.GetNextLight(), b);
    EXPECT_EQ(mng.GetNextLight(), c);
    EXPECT_EQ(mng.GetNextLight(), nullptr);
    EXPECT_EQ(mng.GetNextLight(), a);

    CSceneLightMng other;
    CQuvLight* stranger = other.CreateCustomLight(nullptr);
    EXPECT_EQ(mng.DestoryCustomLight(stranger), 0);
    EXPECT_EQ(mng.DestoryCustomLight(nullptr), 0);
    EXPECT_EQ(other.GetNumCustomLights(), 1u);
    EXPECT_EQ(mng.DestoryCustomLight(a), 1);  // the light under the cursor
    EXPECT_EQ(mng.GetNumCustomLights(), 2u);
    EXPECT_EQ(mng.GetNextLight(), b);
    mng.DestoryAllCustomLights();
    EXPECT_EQ(mng.GetNumCustomLights(), 0u);
}

TEST(QuvLight, DefaultsIntensityAndRecordAssignment)
{
    CQuvLight light;
    EXPECT_EQ(light.Type, D3DLIGHT_POINT);
    EXPECT_EQ(light.Range, 8.0f);
    EXPECT_EQ(light.Attenuation0, 1.0f);
    EXPECT_EQ(light.Attenuation1, 0.1f);
    EXPECT_EQ(light.Diffuse.g, 1.0f);
    EXPECT_EQ(light.IsDynamic(), 1);
    EXPECT_EQ(light.GetMBInfo().GetCount(), 1);

    light.Ambient = {0.5f, 0.25f, 0.25f, 1.0f};
    light.MoveTo(1.0f, 2.0f, 3.0f, 0, 0);
    EXPECT_EQ(light.GetIntensity(), 1.0f);
    const D3DXVECTOR3 to(4.0f, 5.0f, 6.0f);
    light.MoveTo(&to, 1, 0);
    EXPECT_EQ(light.Position.z, 6.0f);
    EXPECT_FLOAT_EQ(light.GetIntensity(), 4.0f / 3.0f);

    CQuvLight copy;
    copy.SetAllwaysLight(1);
    copy.SetPlayerLight(1);
    copy = light;
    EXPECT_EQ(copy.Position.x, 4.0f);
    EXPECT_EQ(copy.IsAllwaysLight(), 1);
    EXPECT_EQ(copy.IsPlayerLight(), 1);
    EXPECT_EQ(copy.GetIntensity(), 1.0f);
    copy.Reset();
    EXPECT_EQ(copy.Position.x, 0.0f);
    EXPECT_EQ(copy.IsAllwaysLight(), 0);
}
}  // namespace
