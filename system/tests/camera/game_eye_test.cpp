#include "system/camera/GameEye.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <memory>

#include "camera_world.h"
#include "system/scene/ClientScene.h"
#include "system/scene/SceneMng.h"
#include "vantor/VantorConfig.h"

namespace
{
using camtest::CameraClock;
using camtest::UIConfigScope;

constexpr float kTwoPi = 6.28318531f;

TEST(GameEye, ConstructionInitAndTheRegisteredCamera)
{
    UIConfigScope cfg;
    auto first = std::make_unique<CGameEye>();
    CGameEye second;
    EXPECT_EQ(CGameEye::s_pGameEye, first.get());
    first.reset();
    EXPECT_EQ(CGameEye::s_pGameEye, nullptr);

    CGameEye& eye = second;
    EXPECT_EQ(eye.GetEyeType(), EYE_TYPE_FREE);
    EXPECT_EQ(eye.GetFixPitch(), 0.26f);
    EXPECT_EQ(eye.GetCustomFixPitch(), 0.26f);
    EXPECT_EQ(eye.GetCurrentPitch(), 0.26f);
    EXPECT_EQ(eye.GetDestPitch(), 0.26f);
    EXPECT_EQ(eye.GetFarDist(), 15.0f);
    EXPECT_EQ(eye.GetFinallyFarDist(), 15.0f);
    EXPECT_EQ(eye.GetCushionPitch(), 0.6f);
    EXPECT_EQ(eye.IsNeedUpdate(), 1);
    EXPECT_EQ(eye.IsChanged(), 0);
    EXPECT_EQ(eye.GetHoldTime(), 0.0f);  // no clock
    EXPECT_EQ(LOOK_AT_POS_ALT, 1.39999998f);

    SConfigUI& ui = g_CfgMirvane.m_UI;
    ui.ui_EyeType = EYE_TYPE_FIX;
    ui.ui_EyeFixPitch = 0.4f;
    ui.ui_EyeFixYaw = -1.0f;
    ui.ui_EyeFixZoom = 10.0f;
    eye.Init();
    EXPECT_EQ(eye.GetEyeType(), EYE_TYPE_FIX);
    EXPECT_NEAR(eye.GetCurrentYaw(), kTwoPi - 1.0f, 1e-5f);
    EXPECT_EQ(eye.GetCurrentPitch(), 0.4f);
    EXPECT_EQ(eye.GetFarDist(), 10.0f);
    EXPECT_NEAR(eye.GetDestYaw(), kTwoPi - 1.0f, 1e-5f);

    ui.ui_EyeType = EYE_TYPE_FOLLOW;
    ui.EyeCurrentYaw = 7.0f;
    ui.EyeCurrentPitch = 4.0f;
    ui.EyeCurrentZoom = 12.0f;
    eye.Init();
    EXPECT_NEAR(eye.GetCurrentYaw(), 7.0f - kTwoPi, 1e-5f);
    EXPECT_NEAR(eye.GetCurrentPitch(), 4.0f - kTwoPi, 1e-5f);
    EXPECT_EQ(eye.GetFinallyFarDist(), 12.0f);
    EXPECT_NEAR(eye.GetDestPitch(), 4.0f - kTwoPi, 1e-5f);
}

TEST(GameEye, LimitsFollowTheVisibleRangeAndTheViewSwitch)
{
    UIConfigScope cfg;
    SConfigUI& ui = g_CfgMirvane.m_UI;
    const struct
    {
        float range, maxZoom;
    } ranges[] = {{120, 18}, {113, 18}, {112.5f, 12}, {100, 12}, {81.25f, 12}, {81, 6}, {60, 6}};
    for (const auto& r : ranges)
    {
        ui.ui_VisibleRange = r.range;
        EXPECT_FLOAT_EQ(CGameEye::GetEyeMaxZoom(), r.maxZoom) << r.range;
    }
    ui.ui_VisibleRange = 120.0f;

    CGameEye eye;
    const struct
    {
        BOOL limit;
        float zoom, wantZoom, pitch, wantPitch;
    } cases[] = {
        {1, 30.0f, 18.0f, 2.0f, 1.4137167f},
        {1, 2.0f, 6.0f, -2.0f, -1.4137167f},
        {1, 10.0f, 10.0f, 0.5f, 0.5f},
        {0, 20000.0f, 10000.0f, 1.6f, 1.56079638f},
        {0, 0.001f, 0.00999999978f, -1.6f, -1.56079638f},
        {0, 3.0f, 3.0f, 4.0f, -1.56079638f},
        {0, 50.0f, 50.0f, 1.5f, 1.5f},
    };
    for (const auto& c : cases)
    {
        ui.ui_LimitView = c.limit;
        eye.ZoomTo(c.zoom);
        eye.PitchTo(c.pitch);
        EXPECT_FLOAT_EQ(eye.GetFarDist(), c.wantZoom) << c.limit << ' ' << c.zoom;
        EXPECT_FLOAT_EQ(eye.GetCurrentPitch(), c.wantPitch) << c.limit << ' ' << c.pitch;
        EXPECT_EQ(ui.EyeCurrentZoom, eye.GetFarDist());
        EXPECT_EQ(ui.EyeCurrentPitch, eye.GetCurrentPitch());
    }
}

TEST(GameEye, TheCurrentClientSceneLimitsTheCamera)
{
    UIConfigScope cfg;
    SConfigUI& ui = g_CfgMirvane.m_UI;
    ui.ui_VisibleRange = 120.0f;
    ui.ui_LimitView = 1;
    camtest::ShapedGround map;
    CClientScene limited, open;
    limited.SetIdentity(8, &map);
    open.SetIdentity(9, &map);
    limited.SetPitchLimit(1, 0.2f, 0.6f);
    limited.SetZoomLimit(1, 4.0f, 8.0f);
    CSceneMng mng;
    ASSERT_EQ(mng.Build(2), S_OK);
    mng.SetScene(0, &limited);
    mng.SetScene(1, &open);
    mng.SetCurrentSceneIndex(0);
    EXPECT_FLOAT_EQ(CGameEye::GetEyeMaxPitch(), 0.6f);
    EXPECT_FLOAT_EQ(CGameEye::GetEyeMinPitch(), 0.2f);
    EXPECT_FLOAT_EQ(CGameEye::GetEyeMaxZoom(), 8.0f);
    EXPECT_FLOAT_EQ(CGameEye::GetEyeMinZoom(), 4.0f);
    CGameEye eye;
    eye.ZoomTo(30.0f);
    eye.PitchTo(-1.0f);
    EXPECT_FLOAT_EQ(eye.GetFarDist(), 8.0f);
    EXPECT_FLOAT_EQ(eye.GetCurrentPitch(), 0.2f);

    // Each limit alone; a scene without its own limits leaves the settings in charge.
    limited.SetZoomLimit(0, 4.0f, 8.0f);
    EXPECT_FLOAT_EQ(CGameEye::GetEyeMaxZoom(), 18.0f);
    EXPECT_FLOAT_EQ(CGameEye::GetEyeMinZoom(), ui.ui_MinEyeZoom);
    EXPECT_FLOAT_EQ(CGameEye::GetEyeMaxPitch(), 0.6f);
    mng.SetCurrentSceneIndex(1);
    EXPECT_FLOAT_EQ(CGameEye::GetEyeMaxPitch(), ui.ui_MaxPitch);
    EXPECT_FLOAT_EQ(CGameEye::GetEyeMinPitch(), ui.ui_MinPitch);

    // Moving between scenes that differ in the pitch limit starts from the middles.
    limited.SetZoomLimit(1, 4.0f, 8.0f);
    mng.SetCurrentSceneIndex(0);
    eye.SetScene(&open);
    eye.SetScene(&limited);
    EXPECT_FLOAT_EQ(eye.GetFarDist(), 6.0f);
    EXPECT_FLOAT_EQ(eye.GetCurrentPitch(), 0.4f);
    mng.SetCurrentSceneIndex(1);
    eye.SetScene(&open);
    EXPECT_FLOAT_EQ(eye.GetFarDist(), (ui.ui_MinEyeZoom + ui.ui_MaxEyeZoom) / 2.0f);
    EXPECT_FLOAT_EQ(eye.GetCurrentPitch(), (ui.ui_MinPitch + ui.ui_MaxPitch) / 2.0f);
    eye.ZoomTo(7.0f);
    eye.SetScene(&open);  // the same limit: zoom and pitch kept
    EXPECT_FLOAT_EQ(eye.GetFarDist(), 7.0f);
    mng.SetScene(0, nullptr);
    mng.SetScene(1, nullptr);
}

TEST(GameEye, UserOperationsAndEyeTypes)
{
    UIConfigScope cfg;
    SConfigUI& ui = g_CfgMirvane.m_UI;
    CGameEye eye;
    // Turning up from below the horizon stops there; without view limits the step is free.
    eye.PitchTo(-0.3f);
    eye.PitchEx(1.0f);
    EXPECT_EQ(eye.GetCurrentPitch(), 0.0f);
    EXPECT_EQ(eye.GetHoldTime(), 1.0f);
    eye.PitchEx(0.5f);
    EXPECT_EQ(eye.GetCurrentPitch(), 0.5f);
    ui.ui_LimitView = 0;
    eye.PitchEx(1.3f);
    EXPECT_FLOAT_EQ(eye.GetCurrentPitch(), 1.8f);
    ui.ui_LimitView = 1;

    eye.YawEx(-1.0f);
    EXPECT_NEAR(eye.GetCurrentYaw(), kTwoPi - 1.0f, 1e-5f);
    EXPECT_EQ(ui.EyeCurrentYaw, eye.GetCurrentYaw());
    eye.ZoomEx(5.0f);
    EXPECT_EQ(eye.GetFarDist(), 18.0f);

    eye.YawTo(1.5707964f);
    const D3DXVECTOR3 start(10, 1, 10);
    eye.InitLookAtPos(&start);
    eye.MoveRightEx(2.0f);
    eye.MoveForwardEx(3.0f);
    EXPECT_NEAR(eye.GetDestLookAt().x, 13.0f, 1e-4f);
    EXPECT_NEAR(eye.GetDestLookAt().z, 8.0f, 1e-4f);
    EXPECT_EQ(eye.GetLookAtPos().x, 10.0f);  // the look-at point follows in the frame

    ui.ui_LimitView = 0;
    eye.ZoomTo(3.0f);
    ui.ui_LimitView = 1;
    eye.SetEyeTypeFree();
    EXPECT_EQ(eye.GetFarDist(), 7.0f);
    EXPECT_EQ(ui.ui_EyeType, 0);
    eye.SetFixPitch(0.3f);
    eye.SetEyeTypeFix();
    EXPECT_EQ(ui.ui_EyeType, 1);
    EXPECT_EQ(eye.GetDestPitch(), 0.3f);
    EXPECT_EQ(eye.GetFinallyFarDist(), 15.0f);
    eye.SetCustomFixYaw(2.0f);
    eye.SetCustomFixFarDist(30.0f);
    eye.SetEyeTypeCustomFix();
    EXPECT_EQ(ui.ui_EyeType, 2);
    EXPECT_EQ(eye.GetDestYaw(), 2.0f);
    EXPECT_EQ(eye.GetFinallyFarDist(), 18.0f);
    eye.SetEyeTypeFollow();
    EXPECT_EQ(ui.ui_EyeType, 3);
    EXPECT_EQ(eye.GetEyeType(), EYE_TYPE_FOLLOW);
    eye.FindNorth();  // follow: at once
    EXPECT_EQ(eye.GetCurrentYaw(), 0.0f);

    eye.ZoomTo(9.0f);
    eye.CatchEyeCustomPos();
    EXPECT_EQ(ui.ui_EyeCustomZoom, 9.0f);
    EXPECT_EQ(ui.ui_EyeCustomYaw, 0.0f);
    EXPECT_EQ(ui.ui_EyeCustomPitch, eye.GetCurrentPitch());
    EXPECT_EQ(eye.GetCustomFixPitch(), eye.GetCurrentPitch());
}

TEST(GameEye, ReturnsToTheDestinationWithAllChannelsTogether)
{
    UIConfigScope cfg;
    CameraClock time;
    CGameEye eye;
    eye.SetEyeTypeFix();  // destination yaw 0, pitch 0.26, zoom 15
    eye.YawEx(1.0f);
    eye.ZoomEx(2.0f);
    time.Step(0.5f);
    EXPECT_EQ(eye.RectifyEyePitch(), 0);  // held for a second
    EXPECT_EQ(eye.GetCurrentYaw(), 1.0f);
    time.Step(0.6f);
    int steps = 0;
    while (eye.RectifyEyePitch() && steps < 500)
    {
        ++steps;
        const float yawLeft = eye.GetCurrentYaw() > 3.0f ? eye.GetCurrentYaw() - kTwoPi : eye.GetCurrentYaw();
        const float zoomLeft = eye.GetFarDist() - 15.0f;
        if (yawLeft == 0.0f || zoomLeft == 0.0f)
        {
            EXPECT_EQ(yawLeft, 0.0f) << steps;
            EXPECT_EQ(zoomLeft, 0.0f) << steps;
        }
        else
            EXPECT_NEAR(yawLeft / zoomLeft, 0.5f, 1e-3f) << steps;
        time.Step(0.1f);
    }
    EXPECT_GT(steps, 3);
    EXPECT_EQ(eye.GetCurrentYaw(), 0.0f);
    EXPECT_EQ(eye.GetFarDist(), 15.0f);
    EXPECT_EQ(eye.GetCurrentPitch(), 0.26f);

    // The custom fixed eye returns only the channels switched on.
    SConfigUI& ui = g_CfgMirvane.m_UI;
    ui.ui_IsEyeCustomLimitPitch = ui.ui_IsEyeCustomLimitYaw = ui.ui_IsEyeCustomLimitZoom = 0;
    eye.SetEyeTypeCustomFix();
    eye.YawEx(1.0f);
    eye.ZoomEx(2.0f);
    time.Step(1.5f);
    EXPECT_EQ(eye.RectifyEyePitch(), 0);
    ui.ui_IsEyeCustomLimitZoom = 1;
    for (int i = 0; i < 100 && eye.RectifyEyePitch(); ++i) time.Step(0.1f);
    EXPECT_EQ(eye.GetFarDist(), 15.0f);
    EXPECT_EQ(eye.GetCurrentYaw(), 1.0f);
}

TEST(GameEye, FindNorthWithoutAClockTurnsOnlyTheYawAtOnce)
{
    UIConfigScope cfg;
    CGameEye eye;
    eye.YawTo(2.0f);
    eye.PitchTo(0.5f);
    eye.FindNorth();
    EXPECT_EQ(eye.GetDestYaw(), 0.0f);
    ASSERT_EQ(eye.FrameMove(), 0);  // no scene: no placement, the glide still runs
    EXPECT_EQ(eye.GetCurrentYaw(), 0.0f);
    EXPECT_EQ(eye.GetCurrentPitch(), 0.5f);
    EXPECT_EQ(eye.IsFindNorth(), 0);
    EXPECT_TRUE(std::isfinite(eye.GetFarDist()));
}

TEST(GameEye, FollowEyeSwingsBehindTheMovingPlayer)
{
    UIConfigScope cfg;
    CameraClock time;
    CGameEye eye;
    eye.SetEyeTypeFollow();
    eye.SetPlayerDir(0.3490659f, 1, 0, 1);  // 20 degrees: no swing
    time.Step(0.1f);
    EXPECT_EQ(eye.CalcFollowModeEyePos(), 1);  // pitch and zoom glide while moving
    EXPECT_EQ(eye.GetCurrentYaw(), 0.0f);
    EXPECT_NEAR(eye.GetFarDist(), 15.0f - 0.3f, 1e-4f);

    eye.SetPlayerDir(1.5707964f, 1, 0, 1);  // 90 degrees: the swing starts slowly
    time.Step(0.1f);
    eye.CalcFollowModeEyePos();
    EXPECT_NEAR(eye.GetCurrentYaw(), 0.004f, 1e-5f);
    time.Step(0.1f);
    eye.CalcFollowModeEyePos();
    EXPECT_NEAR(eye.GetCurrentYaw(), 0.004f + 0.011f, 1e-5f);
    for (int i = 0; i < 22; ++i)
    {
        time.Step(0.1f);
        eye.CalcFollowModeEyePos();
    }
    const float before = eye.GetCurrentYaw();
    time.Step(0.1f);
    eye.CalcFollowModeEyePos();
    EXPECT_NEAR(eye.GetCurrentYaw() - before, 0.07f, 1e-4f);  // at most 0.7 rad/s
    EXPECT_NEAR(eye.GetCurrentPitch(), 0.250000983f, 1e-6f);
    EXPECT_EQ(eye.GetFarDist(), 8.0f);

    // Turning back past the camera's yaw cancels the swing.
    eye.SetPlayerDir(-0.2f, 1, 0, 1);
    const float held = eye.GetCurrentYaw();
    time.Step(0.1f);
    EXPECT_EQ(eye.CalcFollowModeEyePos(), 1);
    EXPECT_EQ(eye.GetCurrentYaw(), held);
}

TEST(GameEye, PlacesTheEyeAndMapsOnToPixels)
{
    UIConfigScope cfg;
    SConfigUI& ui = g_CfgMirvane.m_UI;
    ui.ui_LimitView = 0;
    CGameEye eye;
    eye.ApplyViewingFrustumSettings();
    EXPECT_EQ(eye.GetNear(), 0.300000012f);
    EXPECT_EQ(eye.GetFar(), 170.0f);
    EXPECT_EQ(eye.GetWidenMode(), 1);
    EXPECT_FLOAT_EQ(eye.GetWidenSide(), 4.8f);
    EXPECT_FLOAT_EQ(eye.GetWidenVertical(), 4.8f);

    const D3DXVECTOR3 look(10, 1.4f, 10);
    eye.InitLookAtPos(&look);
    eye.PitchTo(0.0f);
    eye.ZoomTo(10.0f);
    eye.YawTo(1.5707964f);
    ASSERT_EQ(eye.FrameMove(), 0);
    EXPECT_EQ(eye.IsChanged(), 1);
    EXPECT_NEAR(eye.GetEyePos().x, 0.0f, 1e-3f);
    EXPECT_NEAR(eye.GetEyePos().z, 10.0f, 1e-3f);
    EXPECT_NEAR(eye.GetDirection().x, 10.0f, 1e-3f);
    EXPECT_NEAR(eye.GetWorldMatrixVertical()._13, -1.0f, 1e-5f);

    const ENUM_VANTOR_RESOLUTION res = g_CfgMirvane.m_VantorCfg.eResolution;
    const float w = static_cast<float>(Vantor_GetWinCxByRes(res)), h = static_cast<float>(Vantor_GetWinCyByRes(res));
    D3DXVECTOR3 px;
    ASSERT_EQ(eye.Vec3TransToScreen(&px, &look), 1);
    EXPECT_NEAR(px.x, w / 2, 1e-2f);
    EXPECT_NEAR(px.y, h / 2, 1e-2f);
    const D3DXVECTOR3 above(10, 3.4f, 10);
    ASSERT_EQ(eye.Vec3TransToScreen(&px, &above), 1);
    EXPECT_LT(px.y, h / 2);  // up on the screen
}
}  // namespace
