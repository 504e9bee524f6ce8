#pragma once
// CGod: the client's weather controller. It holds the weather (none, rain or snow), owns the
// effect that draws it, ends the effect when its time has run out, and carries the wind and a
// sun light record that other parts read. Weather comes with game command 5120.

#include "d3d8/D3D8.h"
#include "d3d8/D3DXMath.h"
#include "system/env/sky/SunLightSet.h"
#include "win32/types.h"

class CGfxRain;
class CSnow;
struct SGameCommand;

enum ENUM_LIGHT_DAYNIGHT_STATE : int32_t
{
    LIGHT_DAYNIGHT_STATE_DAY = 0,
    LIGHT_DAYNIGHT_STATE_NIGHT = 1,
};

class CGod
{
public:
    static constexpr DWORD kWeatherCmd = 5120;
    static constexpr int kWeatherNone = -1;
    static constexpr int kWeatherRain = 1;
    static constexpr int kWeatherSnow = 2;

    // The last controller constructed is the registered one; cleared when it is destroyed.
    CGod();
    virtual ~CGod();
    CGod(const CGod&) = delete;
    CGod& operator=(const CGod&) = delete;

    HRESULT Build() { return 0; }
    HRESULT Invalidate() { return 0; }
    HRESULT Restore() { return 0; }
    void ChangeLightTo(SSunLightSet*, int) {}

    // Deletes an effect whose end time (application seconds) has passed; the weather stays.
    HRESULT LogicFrame(float time);
    HRESULT FrameMove(float time);
    HRESULT Render(IDirect3DDevice8* device);
    // Another weather deletes both effects.
    void ChangeToWeather(int weather);
    // Command 5120: parameter 1 the kind (int), 2 the duration and 3 the strength (floats).
    // The effect's Build result; other commands are ignored with 0.
    virtual HRESULT ReceiveCmd(SGameCommand& cmd);
    void UpdateWeatherVisibleRangeRef() { m_fWeatherVisibleRangeRef = 1.0f; }

    int GetWeather() const { return m_nWeather; }
    float GetWindDir() const { return m_fWindDir; }
    int IsWind() const { return m_bWind; }
    float GetWindStrong() const { return m_fWindStrong; }
    D3DXVECTOR3* GetWindDirVec() { return &m_vWindDir; }
    float GetWeatherVisibleRangeRef() const { return m_fWeatherVisibleRangeRef; }
    ENUM_LIGHT_DAYNIGHT_STATE GetLightDayNightState() const { return m_eLightState; }
    SSunLightInfo* GetLightInfo() { return &m_LightInfo; }
    int IsLightInChanging() const { return m_bLightChanging; }
    CGfxRain* GetRain() const { return m_pRain; }
    CSnow* GetSnow() const { return m_pSnow; }
    float GetRainEndTime() const { return m_fRainEndTime; }
    float GetSnowEndTime() const { return m_fSnowEndTime; }
    float GetRainStrength() const { return m_fRainStrength; }
    float GetSnowStrength() const { return m_fSnowStrength; }

    static CGod* GetGod() { return m_pGod; }
    static CGod* m_pGod;

private:
    void DeleteRain();
    void DeleteSnow();

    int m_nWeather = kWeatherNone;
    float m_fWindDir = 0;
    int m_bWind = 0;
    float m_fWindStrong = 1.0f;
    D3DXVECTOR3 m_vWindDir{0, 0, 1};
    float m_fWeatherVisibleRangeRef = 1.0f;
    CGfxRain* m_pRain = nullptr;
    float m_fRainEndTime = 0;
    float m_fRainStrength = 0;
    CSnow* m_pSnow = nullptr;
    float m_fSnowEndTime = 0;
    float m_fSnowStrength = 0;
    ENUM_LIGHT_DAYNIGHT_STATE m_eLightState = LIGHT_DAYNIGHT_STATE_DAY;
    SSunLightInfo m_LightInfo;
    int m_bLightChanging = 0;
    SSunLightSet m_SunLightSet;
};
