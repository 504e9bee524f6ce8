#pragma once
// The light colour control of the sky: 26 colour curves of a light texture sampled at the time
// of day, blended between clear (1) and bad (2) weather over 5 seconds on a change.
//
// Rows of the light texture from the base row: 0/1 dome (clear/bad), 2 sun, 3 moon, 4/5
// cloud, 6/7 fog, 8/9 terrain light (the clear one's alpha is the light level), 10/11 unit
// light, 12/13 fog start (alpha only), then 14 + 2i / 15 + 2i horizon layer i (i = 0..5).

#include "d3d8/D3D8.h"
#include "system/env/ColorInterpolatorFormTex.h"
#include "system/scene/CycleTimer.h"
#include "win32/types.h"

class CLightColorControl
{
public:
    static constexpr int kNumLayers = 6;
    static constexpr int kNumRows = 26;
    static constexpr float kWeatherBlendTime = 5.0f;

    CLightColorControl();

    // 1 when every curve was taken from the rows from `base`; 0 (nothing touched) for a null
    // texture, a negative base, a level that cannot be described, a width of 240 or less,
    // or base + 26 not below the height.
    int LoadFromTexture(IDirect3DTexture8* texture, int base);
    // The colours at the time of day t (seconds after midnight).
    void LogicFrame(float t);
    // Starts a 5-second blend towards the weather (1 clear, 2 bad) unless it is the current
    // one. 0.
    long ChangeWeather(int weather);

    int IsLoaded() const { return m_bLoaded; }
    D3DCOLOR GetDomeColor() const { return m_dwDomeColor; }
    D3DCOLOR GetCloudColor() const { return m_dwCloudColor; }
    D3DCOLOR GetMoonColor() const { return m_dwMoonColor; }
    D3DCOLOR GetFogColor() const { return m_dwFogColor; }
    D3DCOLOR GetLayerColor(int i) const { return i >= 0 && i < kNumLayers ? m_dwLayerColor[i] : 0; }
    float GetLayerHeight(int i) const { return i >= 0 && i < kNumLayers ? m_fLayerHeight[i] : 0.0f; }
    float GetLayerOffset(int i) const { return i >= 0 && i < kNumLayers ? m_fLayerOffset[i] : 0.0f; }
    DWORD GetLayerTextureID(int i) const { return i >= 0 && i < kNumLayers ? m_dwLayerTexID[i] : 0xFFFFFFFFu; }
    // The horizon layers' heights and offsets (the console's sky fog commands): 1, or 0 and
    // nothing changed outside 0..5.
    int SetLayerHeight(int i, float v);
    int SetLayerOffset(int i, float v);
    D3DCOLOR GetTerrainLightColor() const { return m_dwTerrainLightColor; }
    int GetTerrainLightAlpha() const { return m_nTerrainLightAlpha; }
    float GetUnitLightAlpha() const { return m_fUnitLightAlpha; }
    D3DCOLOR GetUnitLightColor() const { return m_dwUnitLightColor; }
    D3DCOLOR GetSunColor() const { return m_dwSunColor; }
    float GetFogStart() const { return m_fFogStart; }
    float GetWindSpeed() const { return m_fWindSpeed; }
    int GetWeatherTransition() const { return m_nWeatherTransition; }
    int GetCurrentWeather() const { return m_nCurrentWeather; }
    int IsSomber() const { return m_bSomber; }

private:
    int m_bLoaded = 0;
    D3DCOLOR m_dwDomeColor = 0xFFFFFFFFu;
    D3DCOLOR m_dwCloudColor = 0xFFFFFFFFu;
    D3DCOLOR m_dwMoonColor = 0xFFFFFFFFu;
    CColorInterpolatorFormTex m_DomeClear, m_DomeBad, m_CloudClear, m_CloudBad, m_Moon;
    SCycleTimer m_WeatherTimer;
    int m_nWeatherTransition = 0;
    int m_nCurrentWeather = 1;
    int m_bSomber = 0;
    CColorInterpolatorFormTex m_FogClear, m_FogBad;
    D3DCOLOR m_dwFogColor = 0xFFFFFFFFu;
    CColorInterpolatorFormTex m_LayerClear[kNumLayers], m_LayerBad[kNumLayers];
    D3DCOLOR m_dwLayerColor[kNumLayers] = {};
    float m_fLayerHeight[kNumLayers];
    float m_fLayerOffset[kNumLayers];
    DWORD m_dwLayerTexID[kNumLayers];
    D3DCOLOR m_dwTerrainLightColor = 0xFFFFFFFFu;
    CColorInterpolatorFormTex m_TerrainLightClear, m_TerrainLightBad;
    int m_nTerrainLightAlpha = 255;
    float m_fUnitLightAlpha = 1.0f;
    D3DCOLOR m_dwUnitLightColor = 0xFFFFFFFFu;
    CColorInterpolatorFormTex m_UnitLightClear, m_UnitLightBad, m_Sun;
    D3DCOLOR m_dwSunColor = 0xFFFFFFFFu;
    float m_fFogStart = 0.8f;
    CColorInterpolatorFormTex m_FogStartClear, m_FogStartBad;
    float m_fWindSpeed = 0.003f;
};
