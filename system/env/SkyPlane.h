#pragma once
// The sky plane: the one sky of the client. What the scene objects read of it: the day and
// somber flags and the unit light (its level and colour).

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
    // The light level of lit objects, 0 to 1, and their colour (ARGB).
    float GetUnitLightAlpha() const { return m_fUnitLightAlpha; }
    DWORD GetUnitLightColor() const { return m_dwUnitLightColor; }
    void SetUnitLight(float alpha, DWORD color)
    {
        m_fUnitLightAlpha = alpha;
        m_dwUnitLightColor = color;
    }

    static CSkyPlane* m_pInstance;

private:
    int m_bDay = 0;
    int m_bSomber = 0;
    float m_fUnitLightAlpha = 0.0f;
    DWORD m_dwUnitLightColor = 0xFFFFFFFFu;
};
