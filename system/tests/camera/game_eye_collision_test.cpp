#include <gtest/gtest.h>

#include <cmath>

#include "camera_world.h"
#include "system/camera/GameEye.h"

namespace
{
using camtest::CameraClock;
using camtest::Dist;
using camtest::UIConfigScope;
using camtest::World;

const D3DXVECTOR3 kLook(16.0f, 1.4f, 16.0f);

void ExpectNearVec(const D3DXVECTOR3& got, const D3DXVECTOR3& want, float tol)
{
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

// The camera looks north at the look-at point from 15 units south, pitched 0.26 down.
void LookNorth(CGameEye& eye, CScene& scene)
{
    eye.SetScene(&scene);
    eye.InitLookAtPos(&kLook);
    eye.YawTo(0.0f);
    eye.PitchTo(0.26f);
    eye.ZoomTo(15.0f);
}

TEST(GameEyeCollision, RiseEyeKeepsTheEyeOverTheGround)
{
    UIConfigScope cfg;
    World world;
    CGameEye eye;
    LookNorth(eye, world.scene);
    const D3DXVECTOR3 plain(16.0f, 1.4f + 15.0f * std::sin(0.26f), 16.0f - 15.0f * std::cos(0.26f));
    D3DXVECTOR3 e, d;
    EXPECT_EQ(eye.RiseEye(e, d), 0);
    ExpectNearVec(e, plain, 1e-3f);
    ExpectNearVec(d, (kLook - plain) / 15.0f, 1e-4f);

    // A ridge of 5 between z 8 and 10: the eye slides up over it, keeping its distance.
    float ridge = 5.0f;
    world.map.ground = [&ridge](float, float z) { return z >= 8.0f && z < 10.0f ? ridge : 0.0f; };
    EXPECT_EQ(eye.GetMapAltitude(16.0f, 9.0f), 5.0f);
    EXPECT_EQ(eye.GetMapAltitude(-5.0f, 3.0f), 100.0f);  // outside every map
    EXPECT_EQ(eye.RiseEye(e, d), 1);
    EXPECT_NEAR(Dist(e, kLook), 15.0f, 1e-3f);
    const float over = std::sqrt(3.8f * 3.8f + 7.0f * 7.0f);
    ExpectNearVec(e, D3DXVECTOR3(16.0f, 1.4f + 15.0f * 3.8f / over, 16.0f - 15.0f * 7.0f / over), 1e-3f);
    EXPECT_NEAR(CGameEye::GetPitchAngle(d), std::atan(3.8f / 7.0f), 1e-4f);

    // Too high for the zoom: the eye stops over the ridge at the full distance.
    ridge = 20.0f;
    EXPECT_EQ(eye.RiseEye(e, d), 1);
    ExpectNearVec(e, D3DXVECTOR3(16.0f, 1.4f + std::sqrt(225.0f - 49.0f), 9.0f), 1e-3f);
    EXPECT_NEAR(Dist(e, kLook), 15.0f, 1e-3f);

    // Pitching up would sink the eye into the ridge: refused; on flat ground it turns.
    ridge = 5.0f;
    eye.PitchEx(-0.1f);
    EXPECT_EQ(eye.GetCurrentPitch(), 0.26f);
    ridge = 0.0f;
    eye.PitchEx(-0.1f);
    EXPECT_FLOAT_EQ(eye.GetCurrentPitch(), 0.16f);
}

TEST(GameEyeCollision, PushEyeStopsBeforeBuildingsInFollowMode)
{
    UIConfigScope cfg;
    World world;
    CGameEye eye;
    LookNorth(eye, world.scene);
    eye.SetEyeTypeFollow();
    eye.PitchTo(0.250000983f);
    eye.ZoomTo(14.0f);
    // A building 12 units behind the look-at point along the view.
    const float p = 0.250000983f;
    const D3DXVECTOR3 probe(16.0f, 1.4f + 12.0f * std::sin(p), 16.0f - 12.0f * std::cos(p));
    world.Box(500, D3DXVECTOR3(15, 0, 3.5f), D3DXVECTOR3(17, 10, 5), 0, {probe});
    D3DXVECTOR3 e, d;
    EXPECT_EQ(eye.PushEye(e, d), 0);  // no player: objects are not probed
    EXPECT_EQ(eye.GetFarDist(), 14.0f);

    world.Player(D3DXVECTOR3(16, 0, 16));
    EXPECT_EQ(eye.PushEye(e, d), 1);
    EXPECT_EQ(eye.GetFarDist(), 8.0f);
    EXPECT_NEAR(Dist(e, kLook), 8.0f, 1e-4f);
    EXPECT_EQ(eye.PushEye(e, d), 0);
    EXPECT_EQ(eye.GetFarDist(), 8.0f);

    // Rising ground between the eye and the look-at point pulls the eye in.
    world.map.ground = [](float, float z) { return z < 13.0f ? 6.0f : 0.0f; };
    eye.ZoomTo(14.0f);
    EXPECT_EQ(eye.PushEye(e, d), 1);
    EXPECT_LT(eye.GetFarDist(), 8.0f);
    EXPECT_GE(e.y, kLook.y);
}

TEST(GameEyeCollision, CushionsGlideThePitchAndTheZoom)
{
    UIConfigScope cfg;
    World world;
    CGameEye eye;
    LookNorth(eye, world.scene);
    const D3DXVECTOR3 down(0, -1, 1), up(0, 1, 1);
    eye.SetDirection(&down, nullptr, 1);
    D3DXVECTOR3 e(0, 0, 0), d(0, -std::sin(0.05f), std::cos(0.05f));
    const float placed[] = {0.5f, 0.4f, 0.3f, 0.2f, 0.1f};
    for (float c : placed)
    {
        D3DXVECTOR3 dir = d;
        ASSERT_EQ(eye.CushionEyePitchMove(e, dir), 1);
        EXPECT_NEAR(eye.GetCushionPitch(), c, 1e-5f);
        ExpectNearVec(e, kLook + D3DXVECTOR3(0, std::sin(c) * 15.0f, -std::cos(c) * 15.0f), 1e-3f);
    }
    EXPECT_EQ(eye.CushionEyePitchMove(e, d), 0);
    EXPECT_NEAR(eye.GetCushionPitch(), 0.05f, 1e-5f);
    // Looking up, the pitch is placed at once.
    eye.SetDirection(&up, nullptr, 1);
    D3DXVECTOR3 steep(0, -std::sin(0.9f), std::cos(0.9f));
    EXPECT_EQ(eye.CushionEyePitchMove(e, steep), 0);

    // The visible range falls from 120 to 60: the zoom glides to 6 at 0.8 units a second.
    CameraClock time;
    g_CfgMirvane.m_UI.ui_VisibleRange = 60.0f;
    eye.OnVisibleRangeChanged();
    EXPECT_EQ(eye.GetFinallyFarDist(), 6.0f);
    EXPECT_EQ(eye.IsCushionFarDist(), 1);
    D3DXVECTOR3 dir(0, 0, 1);
    time.Step(1.0f);
    ASSERT_EQ(eye.CushionEyeDistanceMove(e, dir), 1);
    EXPECT_NEAR(eye.GetFarDist(), 14.2f, 1e-4f);
    ExpectNearVec(e, kLook - dir * 14.2f, 1e-4f);
    int frames = 1;
    for (; frames < 40 && eye.CushionEyeDistanceMove(e, dir); ++frames) time.Step(1.0f);
    EXPECT_EQ(eye.GetFarDist(), 6.0f);
    EXPECT_EQ(eye.IsCushionFarDist(), 0);
    EXPECT_GE(frames, 11);  // 15 to 6.2 by 0.8, then the last step inside the band
    EXPECT_LE(frames, 12);
}

TEST(GameEyeCollision, WithoutAClockTheZoomCushionEndsAtOnce)
{
    UIConfigScope cfg;
    World world;
    CGameEye eye;
    LookNorth(eye, world.scene);
    g_CfgMirvane.m_UI.ui_VisibleRange = 60.0f;
    eye.OnVisibleRangeChanged();
    ASSERT_EQ(eye.FrameMove(), 0);
    EXPECT_EQ(eye.GetFarDist(), 6.0f);
    EXPECT_TRUE(std::isfinite(eye.GetEyePos().x) && std::isfinite(eye.GetEyePos().y) &&
                std::isfinite(eye.GetEyePos().z));
    EXPECT_NEAR(Dist(eye.GetEyePos(), kLook), 6.0f, 1e-3f);
    ASSERT_EQ(eye.FrameMove(), 0);
    EXPECT_EQ(eye.IsCushionFarDist(), 0);
}

TEST(GameEyeCollision, SeeThroughMarksLastOneFrame)
{
    UIConfigScope cfg;
    World world;
    CGameEye eye;
    LookNorth(eye, world.scene);
    systest::TestSceneObj& player = world.Player(D3DXVECTOR3(16, 0, 16));
    D3DXVECTOR3 e, d;
    eye.RiseEye(e, d);
    const D3DXVECTOR3 inBlock(16, 0, 9);  // probed at 8 units
    auto& wall = world.Box(500, D3DXVECTOR3(12, 0, 8.5f), D3DXVECTOR3(20, 8, 9.5f), 1, {inBlock});
    auto& plain = world.Box(500, D3DXVECTOR3(12, 0, 9.6f), D3DXVECTOR3(20, 8, 9.9f), 0, {inBlock});
    auto& tower = world.Box(1000, D3DXVECTOR3(24, 0, 8), D3DXVECTOR3(26, 9, 10), 1, {inBlock});
    eye.SetAlphaBuilding(d, e);
    EXPECT_EQ(wall.IsAlphaRender(), 1);
    EXPECT_EQ(wall.GetAlphaRenderValue(), 63);
    EXPECT_EQ(plain.IsAlphaRender(), 0);
    EXPECT_EQ(tower.IsAlphaRender(), 1);  // type 1000 without a hit
    EXPECT_EQ(CGameEye::GetAlphaObjCount(), 2u);

    // The next frame clears the marks first; with the units drawn only type 1000 passes.
    g_CfgMirvane.m_Graphic.r_RenderMU = 1;
    eye.SetAlphaBuilding(d, e);
    EXPECT_EQ(wall.IsAlphaRender(), 0);
    EXPECT_EQ(tower.IsAlphaRender(), 1);
    EXPECT_EQ(CGameEye::GetAlphaObjCount(), 1u);
    g_CfgMirvane.m_Graphic.r_RenderMU = 0;

    // At most 256 ids.
    for (int i = 0; i < 300; ++i) world.Box(1000, D3DXVECTOR3(24, 0, 8), D3DXVECTOR3(26, 9, 10), 1, {inBlock});
    eye.SetAlphaBuilding(d, e);
    EXPECT_EQ(CGameEye::GetAlphaObjCount(), 256u);
    EXPECT_EQ(world.objects.back()->IsAlphaRender(), 0);

    // Zoomed in below the smallest zoom, the player is drawn see-through.
    g_CfgMirvane.m_UI.ui_MinEyeZoom = 16.0f;
    eye.YawEx(0.1f);
    eye.FrameMove();
    EXPECT_EQ(player.IsAlphaRender(), 1);
    EXPECT_EQ(player.GetAlphaRenderValue(), 79);
    g_CfgMirvane.m_UI.ui_MinEyeZoom = 6.0f;
    eye.YawEx(0.1f);
    eye.FrameMove();
    EXPECT_EQ(player.IsAlphaRender(), 0);
    // Without a player the marks are only cleared.
    world.checker.SetCurrentPlayerCRID(0xFFFFFFFFu);
    eye.SetAlphaBuilding(d, e);
    EXPECT_EQ(CGameEye::GetAlphaObjCount(), 0u);
    EXPECT_EQ(tower.IsAlphaRender(), 0);
}

TEST(GameEyeCollision, ShakeAlternatesWithAFallingPeak)
{
    CameraClock time;
    CGameEye eye;
    eye.Shock(1.0f, 2.0f, 0.0f);  // no frequency: ignored
    EXPECT_EQ(eye.IsShocking(), 0);
    eye.Shock(1.0f, 2.0f, 5.0f);
    EXPECT_EQ(eye.IsShocking(), 1);
    EXPECT_FLOAT_EQ(eye.GetShockDecay(), 0.05f);
    const struct
    {
        float step, dy;
    } frames[] = {{0.04f, 0.8f}, {0.09f, -0.57f}, {0.05f, -0.57f}, {0.06f, 0.72f}};
    for (const auto& f : frames)
    {
        time.Step(f.step);
        D3DXVECTOR3 e(1, 2, 3);
        eye.ShockingEye(e);
        EXPECT_NEAR(e.y - 2.0f, f.dy, 2e-3f) << f.step;
        EXPECT_EQ(e.x, 1.0f);
    }
    time.Step(1.8f);
    D3DXVECTOR3 e(1, 2, 3);
    eye.ShockingEye(e);
    EXPECT_EQ(eye.IsShocking(), 0);
    EXPECT_EQ(e.y, 2.0f);
}
}  // namespace
