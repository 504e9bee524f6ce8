#pragma once
// The sky plane: the one sky of the client scene manager. This holds what the renderers read
// of it: the terrain and unit light colours, its weather look and its light texture.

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

    // The colour (ARGB) that modulates the terrain's base texture.
    DWORD GetTerrainLightColor() const { return m_dwTerrainLightColor; }
    // The colour (ARGB) that modulates lit objects.
    DWORD GetUnitLightColor() const { return m_dwUnitLightColor; }
    void SetTerrainLightColor(DWORD color) { m_dwTerrainLightColor = color; }
    void SetUnitLightColor(DWORD color) { m_dwUnitLightColor = color; }

    // The sky's weather look (1 clear, 2 rain).
    void ChangeWeather(int weather) { m_nWeather = weather; }
    int GetWeather() const { return m_nWeather; }
    // Loads the light texture of the id (0xFFFFFFFF: reloads the current one). No light
    // texture is kept yet: 0.
    int SetLightTexture(DWORD id, int frame, int force);

    static CSkyPlane* m_pInstance;

private:
    DWORD m_dwTerrainLightColor = 0xFFFFFFFFu;
    DWORD m_dwUnitLightColor = 0xFFFFFFFFu;
    int m_nWeather = 1;
};
