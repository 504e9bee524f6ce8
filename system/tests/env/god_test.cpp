#include "system/env/God.h"

#include <gtest/gtest.h>

#include "system/camera/GameEye.h"
#include "system/command/GameCommand.h"
#include "system/env/sky/Snow.h"
#include "testing/vantor/headless_vantor.h"
#include "vantor/GfxRain.h"

namespace
{
SGameCommand WeatherCmd(int kind, float duration, float strength, DWORD id = CGod::kWeatherCmd)
{
    SGameCommand cmd;
    cmd.m_dwCmdID = id;
    cmd.m_dwParam[1] = static_cast<uint32_t>(kind);
    cmd.SetParamFloat(2, duration);
    cmd.SetParamFloat(3, strength);
    return cmd;
}

TEST(God, CommandsStartReplaceAndEndTheWeather)
{
    kvtest::HeadlessVantor vantor;
    CGameEye eye;
    CGod god;
    EXPECT_EQ(CGod::GetGod(), &god);
    EXPECT_EQ(god.GetWeather(), -1);
    EXPECT_EQ(god.GetWindStrong(), 1.0f);
    EXPECT_EQ(god.GetWindDirVec()->z, 1.0f);

    SGameCommand other = WeatherCmd(1, 10, 5, 5121);
    EXPECT_EQ(god.ReceiveCmd(other), 0);
    EXPECT_EQ(god.GetWeather(), -1);
    EXPECT_EQ(god.GetRain(), nullptr);

    // No game clock: the application time is 0.
    SGameCommand rain = WeatherCmd(1, 10, 150);
    EXPECT_EQ(god.ReceiveCmd(rain), S_OK);
    EXPECT_EQ(god.GetWeather(), 1);
    ASSERT_NE(god.GetRain(), nullptr);
    EXPECT_EQ(god.GetRainEndTime(), 10.0f);
    EXPECT_EQ(god.GetRainStrength(), 150.0f);
    const SRainInit& init = god.GetRain()->GetInit();
    EXPECT_EQ(init.pDevice, vantor.Device());
    EXPECT_EQ(init.pEye, &eye);
    EXPECT_EQ(init.vBoxSize, D3DXVECTOR3(60, 40, 60));
    EXPECT_EQ(init.nRows, 20);
    EXPECT_EQ(init.nColumns, 20);
    EXPECT_EQ(init.nLayers, 6);
    EXPECT_EQ(init.fFallSpeed, 30.0f);
    EXPECT_EQ(init.fViewDistance, 35.0f);
    EXPECT_EQ(init.vFallDir, D3DXVECTOR3(0.2f, 1.0f, 0.0f));
    EXPECT_EQ(init.fStreakWidth, 0.05f);
    EXPECT_EQ(init.fStreakLength, 2.0f);
    EXPECT_EQ(init.dwTailColor, 0x00A0A0A0u);
    EXPECT_EQ(init.dwHeadColor, 0x50A0A0A0u);

    // Another rain command replaces the effect and its end time.
    SGameCommand longer = WeatherCmd(1, 30, 100);
    EXPECT_EQ(god.ReceiveCmd(longer), S_OK);
    EXPECT_NE(god.GetRain(), nullptr);
    EXPECT_EQ(god.GetRainEndTime(), 30.0f);
    EXPECT_EQ(god.LogicFrame(29.5f), 0);
    EXPECT_NE(god.GetRain(), nullptr);
    EXPECT_EQ(god.LogicFrame(30.5f), 0);
    EXPECT_EQ(god.GetRain(), nullptr);
    EXPECT_EQ(god.GetWeather(), 1);

    // Snow while it rains: the rain goes, snow with the controller's record comes.
    EXPECT_EQ(god.ReceiveCmd(longer), S_OK);
    SGameCommand snow = WeatherCmd(2, 5, 80);
    EXPECT_EQ(god.ReceiveCmd(snow), S_OK);
    EXPECT_EQ(god.GetWeather(), 2);
    EXPECT_EQ(god.GetRain(), nullptr);
    ASSERT_NE(god.GetSnow(), nullptr);
    EXPECT_EQ(god.GetSnowEndTime(), 5.0f);
    EXPECT_EQ(god.GetSnow()->GetNumLayers(), 14);
    EXPECT_NEAR(god.GetSnow()->GetLayerHeight(), 40.0f / 14, 1e-6f);
    EXPECT_EQ(god.GetSnow()->GetBoxCentre(), D3DXVECTOR3(0, 20, 30));
    D3DVERTEXBUFFER_DESC desc{};
    god.GetSnow()->GetVB()->GetDesc(&desc);
    EXPECT_EQ(desc.Size, 14u * 14 * 120);
    EXPECT_EQ(god.LogicFrame(6), 0);
    EXPECT_EQ(god.GetSnow(), nullptr);
    EXPECT_EQ(god.GetWeather(), 2);

    // A kind that is neither: rain without an effect, the snow deleted.
    EXPECT_EQ(god.ReceiveCmd(snow), S_OK);
    SGameCommand odd = WeatherCmd(7, 5, 1);
    EXPECT_EQ(god.ReceiveCmd(odd), 0);
    EXPECT_EQ(god.GetWeather(), 1);
    EXPECT_EQ(god.GetSnow(), nullptr);
    EXPECT_EQ(god.GetRain(), nullptr);

    // Asking for the weather there is keeps the effect; another weather deletes both.
    EXPECT_EQ(god.ReceiveCmd(rain), S_OK);
    god.ChangeToWeather(1);
    EXPECT_NE(god.GetRain(), nullptr);
    god.ChangeToWeather(-1);
    EXPECT_EQ(god.GetRain(), nullptr);
    EXPECT_EQ(god.GetWeather(), -1);
    EXPECT_EQ(god.GetWeatherVisibleRangeRef(), 1.0f);
    EXPECT_EQ(god.FrameMove(1), 0);
    EXPECT_EQ(god.Render(vantor.Device()), 0);
}

TEST(God, RainSetsItsBlendingAndDraws)
{
    kvtest::HeadlessVantor vantor;
    IDirect3DDevice8* d = vantor.Device();
    CGameEye eye;
    CGod god;
    SGameCommand rain = WeatherCmd(1, 10, 150);
    ASSERT_EQ(god.ReceiveCmd(rain), S_OK);
    EXPECT_EQ(god.FrameMove(0.5f), 0);
    d->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
    d->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_MODULATE);
    const uint64_t before = D3D8Test_GlCallCount(d);
    EXPECT_EQ(god.Render(d), S_OK);
    EXPECT_GT(D3D8Test_GlCallCount(d), before);
    const auto rs = [d](D3DRENDERSTATETYPE s)
    {
        DWORD v = 0;
        d->GetRenderState(s, &v);
        return v;
    };
    EXPECT_EQ(rs(D3DRS_ALPHATESTENABLE), DWORD(FALSE));
    EXPECT_EQ(rs(D3DRS_ALPHABLENDENABLE), DWORD(TRUE));
    EXPECT_EQ(rs(D3DRS_SRCBLEND), DWORD(D3DBLEND_SRCALPHA));
    EXPECT_EQ(rs(D3DRS_DESTBLEND), DWORD(D3DBLEND_INVSRCALPHA));
    DWORD op = 0;
    d->GetTextureStageState(1, D3DTSS_COLOROP, &op);
    EXPECT_EQ(op, DWORD(D3DTOP_DISABLE));
    d->GetTextureStageState(0, D3DTSS_COLORARG1, &op);
    EXPECT_EQ(op, D3DTA_TEXTURE);
}

TEST(God, LastConstructedIsRegisteredUntilDestroyed)
{
    {
        CGod first;
        CGod second;
        EXPECT_EQ(CGod::GetGod(), &second);
    }
    EXPECT_EQ(CGod::GetGod(), nullptr);
}
}  // namespace
