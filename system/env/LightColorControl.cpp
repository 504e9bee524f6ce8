#include "system/env/LightColorControl.h"

#include <cfloat>

#include "base/time/GameClock.h"
#include "system/scene/Scene.h"
#include "system/scene/SceneMng.h"
#include "win32/clock.h"

namespace
{
constexpr DWORD kLayerTextures[CLightColorControl::kNumLayers] = {149, 183, 184, 187, 187, 187};
constexpr float kLayerHeights[CLightColorControl::kNumLayers] = {280, 160, 100, 40, 0, 0};
constexpr float kLayerOffsets[CLightColorControl::kNumLayers] = {5, 0, -10, -5, -35, -35};

D3DXCOLOR SkyLerp(const D3DXCOLOR& a, const D3DXCOLOR& b, float k)
{
    return D3DXCOLOR(a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, a.a + (b.a - a.a) * k);
}

D3DXCOLOR SkyScale(const D3DXCOLOR& a, float k)
{
    return D3DXCOLOR(a.r * k, a.g * k, a.b * k, a.a * k);
}

D3DXCOLOR SkyCurveAt(const CColorInterpolatorFormTex& curve, float t)
{
    D3DXCOLOR c;
    curve.GetColor(&c, t, 0);
    return c;
}

// Whether the current scene's map draws no sky.
bool CurrentMapWithoutSky()
{
    const CSceneMng* mng = CSceneMng::GetSceneMng();
    const CScene* scene = mng ? mng->GetCurrentScene() : nullptr;
    return scene && !scene->GetMapInit().IsUseSky();
}
}  // namespace

CLightColorControl::CLightColorControl()
{
    for (int i = 0; i < kNumLayers; ++i)
    {
        m_fLayerHeight[i] = kLayerHeights[i];
        m_fLayerOffset[i] = kLayerOffsets[i];
        m_dwLayerTexID[i] = kLayerTextures[i];
    }
    m_WeatherTimer.m_bLoop = 0;
    m_WeatherTimer.m_fPeriod = kWeatherBlendTime;
    m_WeatherTimer.m_fSpeed = 1.0f;
    m_WeatherTimer.m_fCurrent = 0.0f;
    m_WeatherTimer.m_bStopped = 0;
    m_WeatherTimer.m_dwLastTick = GetTickCount();
}

int CLightColorControl::SetLayerHeight(int i, float v)
{
    if (i < 0 || i >= kNumLayers) return 0;
    m_fLayerHeight[i] = v;
    return 1;
}

int CLightColorControl::SetLayerOffset(int i, float v)
{
    if (i < 0 || i >= kNumLayers) return 0;
    m_fLayerOffset[i] = v;
    return 1;
}

int CLightColorControl::LoadFromTexture(IDirect3DTexture8* texture, int base)
{
    if (!texture || base < 0) return 0;
    D3DSURFACE_DESC desc{};
    if (FAILED(texture->GetLevelDesc(0, &desc))) return 0;
    if (desc.Width <= 240 || !(int64_t(base) + kNumRows < int64_t(desc.Height))) return 0;
    CColorInterpolatorFormTex* rows[kNumRows] = {&m_DomeClear,
                                                 &m_DomeBad,
                                                 &m_Sun,
                                                 &m_Moon,
                                                 &m_CloudClear,
                                                 &m_CloudBad,
                                                 &m_FogClear,
                                                 &m_FogBad,
                                                 &m_TerrainLightClear,
                                                 &m_TerrainLightBad,
                                                 &m_UnitLightClear,
                                                 &m_UnitLightBad,
                                                 &m_FogStartClear,
                                                 &m_FogStartBad};
    for (int i = 0; i < kNumLayers; ++i)
    {
        rows[14 + 2 * i] = &m_LayerClear[i];
        rows[15 + 2 * i] = &m_LayerBad[i];
    }
    // A curve whose own load fails keeps its samples.
    for (int r = 0; r < kNumRows; ++r)
    {
        CColorInterpolatorFormTex copy = *rows[r];
        if (copy.LoadFromTexture(texture, base + r) == 0) *rows[r] = copy;
    }
    m_bLoaded = 1;
    return 1;
}

void CLightColorControl::LogicFrame(float t)
{
    if (!m_bLoaded)
    {
        m_dwDomeColor = m_dwCloudColor = m_dwMoonColor = m_dwFogColor = 0xFFFFFFFFu;
        m_dwTerrainLightColor = m_dwUnitLightColor = m_dwSunColor = 0xFFFFFFFFu;
        m_fFogStart = 1.0f;
        m_fWindSpeed = 0.005f;
        return;
    }
    D3DXCOLOR nearest;
    m_TerrainLightClear.GetNearestColor(&nearest, t);
    m_fUnitLightAlpha = nearest.a;
    m_nTerrainLightAlpha = static_cast<int>(nearest.a * 255.0f);

    float fogStartAlpha;
    if (CurrentMapWithoutSky())
    {
        m_dwDomeColor = SkyColorFromFloats(SkyCurveAt(m_DomeClear, t));
        m_dwCloudColor = SkyColorFromFloats(SkyCurveAt(m_CloudClear, t));
        m_dwMoonColor = SkyColorFromFloats(SkyCurveAt(m_Moon, t));
        m_dwSunColor = SkyColorFromFloats(SkyCurveAt(m_Sun, t));
        m_dwTerrainLightColor = SkyColorFromFloats(SkyCurveAt(m_TerrainLightClear, t));
        m_dwUnitLightColor = SkyColorFromFloats(SkyCurveAt(m_UnitLightClear, t));
        m_dwFogColor = SkyColorFromFloats(SkyCurveAt(m_FogClear, t));
        fogStartAlpha = SkyCurveAt(m_FogStartClear, t).a;
    }
    else if (m_nWeatherTransition != 0)
    {
        const CGameClock* clock = CGameClock::GetClock();
        m_WeatherTimer.Advance(clock ? clock->GetAbsDisplayElapsedTime() : FLT_MAX);
        float k = m_WeatherTimer.m_fPeriod > 0.0f ? m_WeatherTimer.m_fCurrent / m_WeatherTimer.m_fPeriod : 1.0f;
        k = k < 0.0f ? 0.0f : (k > 1.0f ? 1.0f : k);
        const bool toClear = m_nWeatherTransition == 1;
        // From the weather left towards the one coming.
        auto blend = [&](const CColorInterpolatorFormTex& clear, const CColorInterpolatorFormTex& bad)
        {
            const D3DXCOLOR c = SkyCurveAt(clear, t), b = SkyCurveAt(bad, t);
            return toClear ? SkyLerp(b, c, k) : SkyLerp(c, b, k);
        };
        m_dwDomeColor = SkyColorFromFloats(blend(m_DomeClear, m_DomeBad));
        m_dwFogColor = SkyColorFromFloats(blend(m_FogClear, m_FogBad));
        for (int i = 0; i < kNumLayers; ++i)
            m_dwLayerColor[i] = SkyColorFromFloats(blend(m_LayerClear[i], m_LayerBad[i]));
        m_dwTerrainLightColor = SkyColorFromFloats(blend(m_TerrainLightClear, m_TerrainLightBad));
        m_dwUnitLightColor = SkyColorFromFloats(blend(m_UnitLightClear, m_UnitLightBad));
        D3DXCOLOR cloud = blend(m_CloudClear, m_CloudBad);
        cloud.a = toClear ? 1.0f - k : k;
        m_dwCloudColor = SkyColorFromFloats(cloud);
        const float shown = toClear ? k : 1.0f - k;
        m_dwSunColor = SkyColorFromFloats(SkyScale(SkyCurveAt(m_Sun, t), shown));
        m_dwMoonColor = SkyColorFromFloats(SkyScale(SkyCurveAt(m_Moon, t), shown));
        fogStartAlpha = blend(m_FogStartClear, m_FogStartBad).a;
        m_fWindSpeed = toClear ? 0.005f - 0.002f * k : 0.003f + 0.002f * k;
        if (m_WeatherTimer.m_bStopped)
        {
            m_nCurrentWeather = toClear ? 1 : 2;
            if (!toClear) m_bSomber = 1;
            m_nWeatherTransition = 0;
        }
    }
    else
    {
        const bool bad = m_nCurrentWeather == 2;
        auto pick = [&](const CColorInterpolatorFormTex& clear, const CColorInterpolatorFormTex& badCurve)
        { return SkyColorFromFloats(SkyCurveAt(bad ? badCurve : clear, t)); };
        m_dwDomeColor = pick(m_DomeClear, m_DomeBad);
        m_dwCloudColor = pick(m_CloudClear, m_CloudBad);
        m_dwFogColor = pick(m_FogClear, m_FogBad);
        for (int i = 0; i < kNumLayers; ++i) m_dwLayerColor[i] = pick(m_LayerClear[i], m_LayerBad[i]);
        m_dwTerrainLightColor = pick(m_TerrainLightClear, m_TerrainLightBad);
        m_dwUnitLightColor = pick(m_UnitLightClear, m_UnitLightBad);
        m_dwMoonColor = bad ? 0 : SkyColorFromFloats(SkyCurveAt(m_Moon, t));
        m_dwSunColor = bad ? 0 : SkyColorFromFloats(SkyCurveAt(m_Sun, t));
        fogStartAlpha = SkyCurveAt(bad ? m_FogStartBad : m_FogStartClear, t).a;
        m_fWindSpeed = bad ? 0.003f : 0.005f;
    }
    m_fFogStart = fogStartAlpha * 1.0625f;
    if (m_fFogStart > 0.8f) m_fFogStart = 0.8f;
    if (m_fFogStart < 0.1f) m_fFogStart = 0.1f;
}

long CLightColorControl::ChangeWeather(int weather)
{
    if (weather == m_nCurrentWeather) return 0;
    m_WeatherTimer.m_bLoop = 0;
    m_WeatherTimer.m_fPeriod = kWeatherBlendTime;
    m_WeatherTimer.m_fCurrent = 0.0f;
    m_WeatherTimer.m_bStopped = 0;
    m_WeatherTimer.m_fRatio = 0.0f;
    m_WeatherTimer.m_dwLastTick = GetTickCount();
    m_nWeatherTransition = weather;
    if (weather == 1) m_bSomber = 0;
    return 0;
}
