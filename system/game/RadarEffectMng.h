#pragma once
// Up to ten pulsing square outlines drawn at screen points of the radar: each shrinks toward
// its point and fades step by step, and goes once its steps have run out.
// Kept as part of the system library's interface: nothing in the program calls it; only its
// tests reach it.

#include "d3d8/D3D8.h"
#include "system/game/RadarRecords.h"
#include "win32/types.h"

class CRadarEffectMng
{
public:
    static constexpr int kMaxEffects = 10;

    CRadarEffectMng() { RemoveAll(); }
    ~CRadarEffectMng() { RemoveAll(); }

    // The largest half-size becomes 0.4 of the rectangle's width.
    void SetRadarRect(const RECT& rect);
    void SetEffectLimit(float smallest) { m_fMinHalfSize = smallest; }
    // Into the first free slot (the oldest dropped when all are used); 1.
    int AddEffect(const SRadarEffectData& data);
    int GetEffectNum() const;
    const SRadarEffectData& GetEffect(int i) const { return m_Effects[i]; }
    // Steps every effect whose time has come (t in seconds).
    void FrameMove(float t);
    // Draws each outline (through the system's draw tools, when there are some) and removes the
    // effects whose steps have run out; 1, 0 without a device.
    int Render(IDirect3DDevice8* device);
    void RemoveAll();

    // The half-size of an outline with `steps` left: largest / (steps + 1), at least smallest.
    float HalfSizeOf(int steps) const;

private:
    void RemoveAt(int i);

    float m_fMaxHalfSize = 0.0f;
    float m_fMinHalfSize = 0.0f;
    RECT m_Rect{0, 0, 0, 0};
    SRadarEffectData m_Effects[kMaxEffects];
};
