#pragma once
// The sky plane: the one sky of the client scene manager. This holds what the renderers read
// of it: the day and somber flags, the terrain and unit light (level and colours), its
// weather look and its light texture.

#include "win32/types.h"

class CSkyPlane
{
public:
    // The last sky constructed is the registered one; cleared when it is destroyed.
    CSkyPlane();
    virtual ~CSkyPlane();
    CSkyPlane(const CSkyPlane&) = delete;
    CSkyPlane& operator=(const CSkyPlane&) = delete;

    static CSkyPlane* GetSkyPlane() { return m_pInstance; }

    int IsDay() const { return m_bDay; }
    void SetDay(int day) { m_bDay = day; }
    // 1 in the client without shadows, else the weather's somber flag.
    int IsSomber() const;
    void SetSomber(int somber) { m_bSomber = somber; }

    // The colour (ARGB) that modulates the terrain's base texture.
    DWORD GetTerrainLightColor() const { return m_dwTerrainLightColor; }
    void SetTerrainLightColor(DWORD color) { m_dwTerrainLightColor = color; }
    // The light level of lit objects, 0 to 1, and the colour (ARGB) that modulates them.
    float GetUnitLightAlpha() const { return m_fUnitLightAlpha; }
    DWORD GetUnitLightColor() const { return m_dwUnitLightColor; }
    void SetUnitLightColor(DWORD color) { m_dwUnitLightColor = color; }
    void SetUnitLight(float alpha, DWORD color)
    {
        m_fUnitLightAlpha = alpha;
        m_dwUnitLightColor = color;
    }

    // The sky's weather look (1 clear, 2 rain).
    void ChangeWeather(int weather) { m_nWeather = weather; }
    int GetWeather() const { return m_nWeather; }
    // Loads the light texture of the id (0xFFFFFFFF: reloads the current one). No light
    // texture is kept yet: 0.
    int SetLightTexture(DWORD id, int frame, int force);

    static CSkyPlane* m_pInstance;

private:
    int m_bDay = 0;
    int m_bSomber = 0;
    float m_fUnitLightAlpha = 0.0f;
    DWORD m_dwTerrainLightColor = 0xFFFFFFFFu;
    DWORD m_dwUnitLightColor = 0xFFFFFFFFu;
    int m_nWeather = 1;
};
