#pragma once
// One water of a scene: a flat surface at one altitude whose look comes from an item of the
// water library. (Least form: what the client scene reads of a water; the water code
// completes it.)

#include <cstdint>

#include "system/env/WaterLib.h"
#include "win32/types.h"

class CGameWater
{
public:
    CGameWater() = default;
    virtual ~CGameWater() = default;
    CGameWater(const CGameWater&) = delete;
    CGameWater& operator=(const CGameWater&) = delete;

    uint8_t GetID() const { return m_byWaterID; }
    float GetAltitude() const { return m_fAltitude; }
    int32_t GetMode() const { return m_lMode; }
    const SWaterLibItem* GetWaterAttrib() const { return m_pWaterAttrib; }
    // The library item's id, -1 without an item.
    DWORD GetWaterLibID() const { return m_pWaterAttrib ? m_pWaterAttrib->GetID() : 0xFFFFFFFFu; }

protected:
    uint8_t m_byWaterID = 0xFF;
    float m_fAltitude = 0.0f;
    int32_t m_lMode = 0;
    const SWaterLibItem* m_pWaterAttrib = nullptr;
};
