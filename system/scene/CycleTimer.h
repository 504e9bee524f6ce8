#pragma once
// A timer that runs through a period in seconds of scaled real time, looping or stopping at
// the end; the scene manager's time of day (period 86400).

#include <cstdint>

#include "win32/types.h"

struct SCycleTimer
{
    int32_t m_bLoop = 1;
    float m_fPeriod = 0.0f;
    float m_fCurrent = 0.0f;
    float m_fSpeed = 1.0f;
    int32_t m_bStopped = 1;
    float m_fRatio = 0.0f;
    uint32_t m_dwLastTick = 0;

    // Starts at 0; a negative period changes nothing.
    void Start(float period, int loop);
    // A value past the period wraps (looping) or stops at the end; a negative one changes
    // nothing.
    void SetCurrent(float v);
    // Moves on by dt seconds times the speed while running.
    void Advance(float dt);
    // Advances by the ticks since the last update.
    void Update();

    float GetCurrent() const { return m_fCurrent; }
    float GetPeriod() const { return m_fPeriod; }
    float GetRatio() const { return m_fRatio; }
    float GetSpeed() const { return m_fSpeed; }
    void SetSpeed(float speed) { m_fSpeed = speed; }
    int IsStopped() const { return m_bStopped; }
    int IsLoop() const { return m_bLoop; }
};
