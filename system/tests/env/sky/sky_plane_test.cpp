#include "system/env/sky/SkyPlane.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "d3d8/D3D8.h"
#include "sky_test_fixture.h"
#include "system/camera/GameEye.h"
#include "system/config/SystemConfig.h"
#include "system/sound/LoudSpeakerMng.h"

namespace
{
struct SkyVertexRead
{
    float x, y, z, u, v;
};

// Every render state and the stage states of stages 0 and 1.
std::vector<DWORD> SkyDeviceStates(IDirect3DDevice8* d)
{
    std::vector<DWORD> out;
    for (int s = 0; s < 256; ++s)
    {
        DWORD v = 0;
        d->GetRenderState(D3DRENDERSTATETYPE(s), &v);
        out.push_back(v);
    }
    for (DWORD stage = 0; stage < 2; ++stage)
        for (int s = 1; s < 29; ++s)
        {
            DWORD v = 0;
            d->GetTextureStageState(stage, D3DTEXTURESTAGESTATETYPE(s), &v);
            out.push_back(v);
        }
    return out;
}

// Config and globals the sky reads, put back after each test.
class SkyPlaneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedConfig = g_CfgMirvane.m_Graphic;
        savedMode = g_SysGobals.nRunMode;
        savedSpeakers = g_SysGobals.pLoudSpeakerMng;
    }
    void TearDown() override
    {
        CSkyPlane::SetLightLevelSink(nullptr);
        g_CfgMirvane.m_Graphic = savedConfig;
        g_SysGobals.nRunMode = savedMode;
        g_SysGobals.pLoudSpeakerMng = savedSpeakers;
    }

    IDirect3DDevice8* Device() const { return fixture.vantor.Device(); }

    skytest::SkyTextures fixture;
    SConfigGraphic savedConfig;
    int32_t savedMode = 0;
    CLoudSpeakerMng* savedSpeakers = nullptr;
};

TEST_F(SkyPlaneTest, BuildLaysOutTheDomeRingCloudsAndMoon)
{
    CSkyPlane sky;
    EXPECT_EQ(CSkyPlane::GetSkyPlane(), &sky);
    struct Refused
    {
        IDirect3DDevice8* device;
        int n;
    };
    // No device, n out of range, and a grid whose vertices 16-bit indices cannot reach.
    for (const Refused& r :
         {Refused{nullptr, 10}, Refused{Device(), 0}, Refused{Device(), 257}, Refused{Device(), 256}})
        EXPECT_EQ(sky.Build(r.device, r.n, 700, 1100, 1, 1), 1) << r.n;

    ASSERT_EQ(sky.Build(Device(), 10, 700, 1100, 1, 1), 0);
    EXPECT_NEAR(sky.GetSkySize(), 1697.06f, 0.01f);
    EXPECT_NEAR(sky.GetSkyHalfSize(), 848.53f, 0.01f);
    EXPECT_NEAR(sky.GetCloudMoveRadius(), 848.53f, 0.01f);
    EXPECT_NEAR(sky.GetFogRingHeight(), 1654.55f, 0.01f);
    EXPECT_EQ(sky.GetNumDomeVertices(), 121);
    EXPECT_EQ(sky.GetNumDomeTriangles(), 200);

    BYTE* p = nullptr;
    ASSERT_EQ(sky.GetDomeVertexBuffer()->Lock(0, 0, &p, D3DLOCK_READONLY), S_OK);
    const auto* v = reinterpret_cast<const SkyVertexRead*>(p);
    struct Expect
    {
        int index;
        SkyVertexRead v;
    };
    const Expect dome[] = {{0, {-848.528f, -654.545f, -848.528f, 0, 0}},
                           {60, {0, 654.545f, 0, 0.5f, 0.5f}},
                           {10, {848.528f, -654.545f, -848.528f, 1, 0}},
                           {71, {0, 654.545f - 848.528f * 848.528f / 1100 / 25, 169.706f, 0.5f, 0.6f}},
                           {120, {848.528f, -654.545f, 848.528f, 1, 1}}};
    for (const Expect& e : dome)
    {
        EXPECT_NEAR(v[e.index].x, e.v.x, 0.01f) << e.index;
        EXPECT_NEAR(v[e.index].y, e.v.y, 0.01f) << e.index;
        EXPECT_NEAR(v[e.index].z, e.v.z, 0.01f) << e.index;
        EXPECT_NEAR(v[e.index].u, e.v.u, 1e-5f) << e.index;
        EXPECT_NEAR(v[e.index].v, e.v.v, 1e-5f) << e.index;
    }
    sky.GetDomeVertexBuffer()->Unlock();
    ASSERT_EQ(sky.GetDomeIndexBuffer()->Lock(0, 0, &p, D3DLOCK_READONLY), S_OK);
    const auto* idx = reinterpret_cast<const uint16_t*>(p);
    const uint16_t firstCell[6] = {0, 1, 11, 1, 12, 11};
    const uint16_t lastCell[6] = {108, 109, 119, 109, 120, 119};
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(idx[i], firstCell[i]);
        EXPECT_EQ(idx[594 + i], lastCell[i]);
    }
    sky.GetDomeIndexBuffer()->Unlock();

    // The fog ring: 10 segments, 22 vertices, the last pair closing the ring.
    EXPECT_EQ(sky.GetNumFogRingPrimitives(), 20);
    D3DVERTEXBUFFER_DESC desc{};
    sky.GetFogRingBuffer()->GetDesc(&desc);
    EXPECT_EQ(desc.Size, 22u * 20);
    ASSERT_EQ(sky.GetFogRingBuffer()->Lock(0, 0, &p, D3DLOCK_READONLY), S_OK);
    v = reinterpret_cast<const SkyVertexRead*>(p);
    EXPECT_NEAR(v[0].x, 848.53f, 0.01f);
    EXPECT_NEAR(v[0].z, 0.0f, 0.01f);
    EXPECT_EQ(v[0].y, 0.0f);
    EXPECT_EQ(v[0].v, 1.0f);
    EXPECT_EQ(v[1].y, 1.0f);
    EXPECT_EQ(v[1].v, 0.0f);
    // Segment 1 at θ = 2π - 2π/10: u 0.1.
    EXPECT_NEAR(v[2].x, 848.53f * std::cos(6.2831853f * 0.9f), 0.01f);
    EXPECT_NEAR(v[2].z, 848.53f * std::sin(6.2831853f * 0.9f), 0.01f);
    EXPECT_NEAR(v[2].u, 0.1f, 1e-5f);
    EXPECT_EQ(v[20].x, v[0].x);
    EXPECT_EQ(v[21].y, v[1].y);
    sky.GetFogRingBuffer()->Unlock();

    ASSERT_EQ(sky.GetOvercastClouds().size(), 50u);
    for (const SSkyCloud& c : sky.GetOvercastClouds())
    {
        EXPECT_GE(c.fSize, 750.0f);
        EXPECT_LE(c.fSize, 850.0f);
        EXPECT_GE(c.fSpeed, 0.003f);
        EXPECT_LE(c.fSpeed, 0.005f);
        EXPECT_NEAR(c.vBasePos.x, sky.GetSkySize(), 1e-3f);
    }
    EXPECT_NE(sky.GetMoonSprite(), nullptr);
    EXPECT_EQ(sky.GetSpriteSet().GetNumSprites(), 1u);
    EXPECT_EQ(sky.GetSun()->GetNumPieces(), 11);
    EXPECT_EQ(sky.GetLightTextureID(nullptr), skytest::kLightTex);
    // The moon, sun and light textures: the light texture is only read.
    EXPECT_NE(fixture.textures.TryQueryTexture(166), nullptr);
    EXPECT_NE(fixture.textures.TryQueryTexture(35), nullptr);
    EXPECT_EQ(fixture.textures.TryQueryTexture(skytest::kLightTex), nullptr);

    // Building again is safe; Release gives every texture back.
    ASSERT_EQ(sky.Build(Device(), 10, 700, 1100, 1, 1), 0);
    sky.Release();
    EXPECT_EQ(sky.GetDomeVertexBuffer(), nullptr);
    EXPECT_EQ(fixture.textures.TryQueryTexture(166), nullptr);
    EXPECT_EQ(fixture.textures.TryQueryTexture(35), nullptr);
    EXPECT_TRUE(sky.GetOvercastClouds().empty());
}

TEST_F(SkyPlaneTest, LightTextureRowsFadeAndTheLevelIsHandedOnWhenSettled)
{
    static int handed = 0;
    static int level = -2;
    handed = 0;
    CSkyPlane::SetLightLevelSink(
        [](int l)
        {
            ++handed;
            level = l;
        });
    CSkyPlane sky;
    // Before the first logic frame everything is white, the layers 0.
    EXPECT_EQ(sky.GetDomeColor(), 0xFFFFFFFFu);
    EXPECT_EQ(sky.GetSkyFogColor(0), 0u);
    EXPECT_EQ(sky.GetSkyFogColor(-1), 0u);
    EXPECT_EQ(sky.GetSkyFogColor(6), 0u);

    EXPECT_EQ(sky.SetLightTexture(0xFFFFFFFFu, 0, 0), 0);  // nothing held
    EXPECT_EQ(sky.SetLightTexture(skytest::kLightTex, -1, 0), 0);
    EXPECT_EQ(sky.SetLightTexture(999, 0, 0), 0);  // unknown
    EXPECT_EQ(sky.GetLightTextureID(nullptr), CSkyPlane::kNoTexture);
    ASSERT_EQ(sky.SetLightTexture(skytest::kLightTex, 2, 0), 1);
    EXPECT_EQ(sky.SetLightTexture(skytest::kLightTex, 2, 1), 1);  // held: no reload, no fade
    EXPECT_EQ(sky.GetLightFadeFactor(), 1.0f);
    sky.LogicFrame(43200);
    // Row 2 is the base: the dome is row 2 (red 3).
    EXPECT_EQ(sky.GetDomeColor() & 0xFFFF0000u, 0xFF030000u);
    EXPECT_EQ(handed, 1);
    EXPECT_EQ(level, 0xFF);  // row 10 is no terrain light row of the table: alpha 255
    sky.LogicFrame(43200);
    EXPECT_EQ(handed, 1);  // unchanged level

    // A cross-fade: the level waits for the fade to settle (one frame without a clock).
    ASSERT_EQ(sky.SetLightTexture(skytest::kLightTex, 0, 1), 1);
    EXPECT_EQ(sky.GetLightFadeFactor(), 0.0f);
    sky.LogicFrame(43200);
    EXPECT_EQ(sky.GetDomeColor() & 0xFFFF0000u, 0xFF010000u);
    EXPECT_EQ(handed, 1);
    sky.LogicFrame(43200);
    EXPECT_EQ(handed, 2);
    EXPECT_EQ(level, 128);
    EXPECT_EQ(sky.GetTerrainLightAlpha(), 128);
    // Invalidate forgets the level: handed on again.
    sky.Invalidate();
    EXPECT_EQ(sky.GetTerrainLightAlpha(), -1);
    sky.LogicFrame(43200);
    EXPECT_EQ(handed, 3);

    // The glow effect reads 50 rows further down.
    g_CfgMirvane.m_Graphic.r_GlowEffect = 1;
    ASSERT_EQ(sky.SetLightTexture(0xFFFFFFFFu, 0, 0), 1);
    sky.LogicFrame(43200);
    EXPECT_EQ(sky.GetDomeColor() & 0xFFFF0000u, 0xFF330000u);
    int row = -1;
    EXPECT_EQ(sky.GetLightTextureID(&row), skytest::kLightTex);
    EXPECT_EQ(row, 0);

    // Too narrow to read: logged, held anyway, the curves kept.
    g_CfgMirvane.m_Graphic.r_GlowEffect = 0;
    EXPECT_EQ(sky.SetLightTexture(skytest::kNarrowLightTex, 0, 1), 1);
    EXPECT_EQ(sky.GetLightTextureID(nullptr), skytest::kNarrowLightTex);
    EXPECT_EQ(sky.GetLightFadeFactor(), 1.0f);
    sky.LogicFrame(43200);
    EXPECT_EQ(sky.GetDomeColor() & 0xFFFF0000u, 0xFF330000u);
}

TEST_F(SkyPlaneTest, DawnRemappingDayFlagSomberAndWeather)
{
    CSkyPlane sky;
    ASSERT_EQ(sky.SetLightTexture(skytest::kLightTex, 0, 0), 1);
    struct Case
    {
        float dayStart, t;
        int day;
        uint32_t green;  // the dome's sample at the remapped time
    };
    const Case cases[] = {
        {14400, 14400, 0, 40}, {14400, 14401, 1, 40},  {14400, 72000, 0, 199},
        {18000, 17000, 0, 38}, {18000, 18001, 1, 40},  {18000, 32400, 1, 85},
        {14400, 32400, 1, 90}, {18000, 86399, 0, 239}, {14400, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        g_CfgMirvane.m_Graphic.r_DayStartTime = c.dayStart;
        sky.LogicFrame(c.t);
        EXPECT_EQ(sky.IsDay(), c.day) << c.dayStart << " " << c.t;
        EXPECT_EQ((sky.GetDomeColor() >> 8) & 0xFFu, c.green) << c.dayStart << " " << c.t;
    }

    // Shadow level 0 on the client makes the sky somber and hides the sun.
    sky.SetDay(1);
    g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
    g_CfgMirvane.m_Graphic.r_ShadowLevel = 0;
    EXPECT_EQ(sky.IsSomber(), 1);
    EXPECT_EQ(sky.IsSunShown(), 0);
    g_CfgMirvane.m_Graphic.r_ShadowLevel = 1;
    EXPECT_EQ(sky.IsSomber(), 0);
    EXPECT_EQ(sky.IsSunShown(), 1);
    EXPECT_EQ(sky.DrawSun(), 1);  // not built: no device

    // A weather change reaches the control and the sound emitters once.
    CLoudSpeakerMng speakers;
    g_SysGobals.pLoudSpeakerMng = &speakers;
    sky.ChangeWeather(1);  // the sky's own weather: the emitters are not told
    EXPECT_EQ(speakers.GetWeather(), 0);
    EXPECT_EQ(sky.GetLightColorControl()->GetWeatherTransition(), 0);
    sky.ChangeWeather(2);
    EXPECT_EQ(speakers.GetWeather(), 2);
    EXPECT_EQ(sky.GetLightColorControl()->GetWeatherTransition(), 2);
    sky.LogicFrame(43200);
    EXPECT_EQ(sky.GetCurrentWeather(), 2);
    EXPECT_EQ(sky.IsSomber(), 1);
    EXPECT_EQ(sky.IsSunShown(), 0);
}

TEST_F(SkyPlaneTest, RenderDrawsThePassesInOrderAndRestoresEveryGuardedState)
{
    IDirect3DDevice8* d = Device();
    CSkyPlane sky;
    EXPECT_EQ(sky.Render(0.0f, 0), 1);  // not built
    ASSERT_EQ(sky.Build(d, 10, 700, 1100, 1, 1), 0);
    EXPECT_EQ(sky.Render(0.0f, 0), 1);  // no game eye
    CGameEye eye;
    ASSERT_EQ(CGameEye::s_pGameEye, &eye);
    sky.ChangeSkyPara(1, 0);
    ASSERT_EQ(sky.GetSkyClouds().size(), 50u);
    sky.LogicFrame(43200);
    ASSERT_EQ(sky.IsDay(), 1);
    // Look towards the sun.
    D3DXMATRIX view, proj;
    const D3DXVECTOR3 from(0, 0, 0), at(1.0f, 0.4f, -1.0f), up(0, 1, 0);
    D3DXMatrixLookAtLH(&view, &from, &at, &up);
    D3DXMatrixPerspectiveFovLH(&proj, 1.5707964f, 4.0f / 3.0f, 1.0f, 3000.0f);
    d->SetTransform(D3DTS_VIEW, &view);
    d->SetTransform(D3DTS_PROJECTION, &proj);

    const std::vector<DWORD> before = SkyDeviceStates(d);
    D3D8Test_RecordDraws(d, TRUE);
    ASSERT_EQ(sky.Render(0.0f, 0), 0);
    EXPECT_EQ(SkyDeviceStates(d), before);

    int shownClouds = 0;
    for (const SSkyCloud& c : sky.GetSkyClouds()) shownClouds += c.IsInLowQuarter() ? 0 : 1;
    ASSERT_EQ(D3D8Test_RecordedDrawCount(d), UINT(1 + 2 + shownClouds + 1 + 6));
    const D3D8TestDraw* dome = D3D8Test_RecordedDraw(d, 0);
    EXPECT_TRUE(dome->indexed);
    EXPECT_EQ(dome->primitiveCount, 200u);
    EXPECT_EQ(dome->textures[0], nullptr);
    EXPECT_EQ(dome->textureFactor, sky.GetDomeColor());
    EXPECT_EQ(dome->stageStates[0][D3DTSS_COLOROP], DWORD(D3DTOP_SELECTARG2));
    EXPECT_EQ(dome->stageStates[1][D3DTSS_COLOROP], DWORD(D3DTOP_DISABLE));
    EXPECT_EQ(dome->renderStates[D3DRS_ZENABLE], 0u);
    EXPECT_EQ(dome->renderStates[D3DRS_LIGHTING], 0u);
    // No current player: drawn around the origin, not the eye.
    EXPECT_EQ(dome->world.m[3][0], 0.0f);
    EXPECT_EQ(dome->world.m[3][2], 0.0f);
    for (int i = 1; i <= 2; ++i)
    {
        const D3D8TestDraw* sun = D3D8Test_RecordedDraw(d, UINT(i));
        EXPECT_EQ(sun->fvf, DWORD(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1));
        EXPECT_EQ(sun->renderStates[D3DRS_SRCBLEND], DWORD(D3DBLEND_ONE));
        EXPECT_EQ(sun->renderStates[D3DRS_DESTBLEND], DWORD(D3DBLEND_ONE));
        EXPECT_EQ(sun->renderStates[D3DRS_ALPHABLENDENABLE], 1u);
        EXPECT_EQ(sun->textureFactor, sky.GetSun()->GetSunColor());
        EXPECT_EQ(sun->stageStates[0][D3DTSS_COLOROP], DWORD(D3DTOP_MODULATE));
    }
    EXPECT_EQ(D3D8Test_RecordedDraw(d, 1)->textures[0], fixture.textures.GetD3DTexture(35));
    const D3D8TestDraw* cloud = D3D8Test_RecordedDraw(d, 3);
    EXPECT_EQ(cloud->type, D3DPT_TRIANGLESTRIP);
    EXPECT_EQ(cloud->textureFactor, sky.GetCloudColor());
    EXPECT_EQ(cloud->renderStates[D3DRS_SRCBLEND], DWORD(D3DBLEND_SRCALPHA));
    EXPECT_EQ(cloud->textures[0], fixture.textures.GetD3DTexture(150));
    const UINT wall = UINT(3 + shownClouds);
    const D3D8TestDraw* fogWall = D3D8Test_RecordedDraw(d, wall);
    EXPECT_EQ(fogWall->primitiveCount, 20u);
    EXPECT_EQ(fogWall->renderStates[D3DRS_ALPHABLENDENABLE], 0u);
    EXPECT_EQ(fogWall->textureFactor, sky.GetFogColor());
    EXPECT_NEAR(fogWall->world.m[1][1], 1654.55f, 0.01f);
    // The wall reaches from 89 - ring height to 89.
    EXPECT_NEAR(fogWall->world.m[3][1], -1565.55f, 0.01f);
    const float heights[6] = {280, 160, 100, 40, 0, 0};
    const float offsets[6] = {5, 0, -10, -5, -35, -35};
    for (int i = 0; i < 6; ++i)
    {
        const D3D8TestDraw* layer = D3D8Test_RecordedDraw(d, wall + 1 + UINT(i));
        EXPECT_EQ(layer->renderStates[D3DRS_ALPHABLENDENABLE], 1u);
        EXPECT_EQ(layer->textureFactor, sky.GetSkyFogColor(i));
        EXPECT_EQ(layer->world.m[1][1], heights[i]);
        EXPECT_EQ(layer->world.m[3][1], 70.0f + offsets[i]);
    }

    // The flare: pieces 2 to 10, addressing put back.
    d->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
    D3D8Test_RecordDraws(d, TRUE);
    EXPECT_EQ(sky.DrawLensflare(), 0);
    EXPECT_EQ(D3D8Test_RecordedDrawCount(d), 9u);
    EXPECT_EQ(D3D8Test_RecordedDraw(d, 0)->stageStates[0][D3DTSS_ADDRESSU], DWORD(D3DTADDRESS_WRAP));
    DWORD address = 0;
    d->GetTextureStageState(0, D3DTSS_ADDRESSU, &address);
    EXPECT_EQ(address, DWORD(D3DTADDRESS_CLAMP));
    d->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_WRAP);

    // Night: the night texture on the dome, the moon, no sun.
    sky.ChangeSkyPara(0, 0);
    D3D8Test_RecordDraws(d, TRUE);
    ASSERT_EQ(sky.Render(-1.0f, 0), 0);
    EXPECT_EQ(SkyDeviceStates(d), before);
    const D3D8TestDraw* night = D3D8Test_RecordedDraw(d, 0);
    EXPECT_EQ(night->stageStates[0][D3DTSS_COLOROP], DWORD(D3DTOP_ADD));
    EXPECT_EQ(night->stageStates[0][D3DTSS_TEXTURETRANSFORMFLAGS], DWORD(D3DTTFF_COUNT2));
    EXPECT_EQ(night->textureTransforms[0].m[0][0], 13.0f);
    EXPECT_EQ(night->textureTransforms[0].m[1][1], 13.0f);
    EXPECT_NEAR(night->world.m[0][0], 0.9f, 1e-6f);
    EXPECT_NEAR(night->world.m[1][1], 0.8f, 1e-6f);
    EXPECT_EQ(night->world.m[3][1], 10.0f);
    const D3D8TestDraw* moon = D3D8Test_RecordedDraw(d, 1);
    EXPECT_EQ(moon->textures[0], fixture.textures.GetD3DTexture(166));
    EXPECT_EQ(moon->stageStates[0][D3DTSS_COLOROP], DWORD(D3DTOP_SELECTARG1));
    EXPECT_EQ(moon->stageStates[0][D3DTSS_ALPHAOP], DWORD(D3DTOP_MODULATE));
    EXPECT_EQ(moon->textureFactor, sky.GetMoonColor());
    EXPECT_EQ(moon->renderStates[D3DRS_SRCBLEND], DWORD(D3DBLEND_SRCALPHA));
    EXPECT_EQ(sky.DrawSun(), 1);
    D3D8Test_RecordDraws(d, FALSE);
    sky.Release();
}
}  // namespace
