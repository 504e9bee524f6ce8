#include "system/scene/CycleTimer.h"

#include <cmath>

#include "win32/clock.h"

namespace
{
float CycleRatio(float current, float period)
{
    return period > 0.0f ? current / period : 1.0f;
}
}  // namespace

void SCycleTimer::Start(float period, int loop)
{
    if (!(period >= 0.0f)) return;
    m_fPeriod = period;
    m_bLoop = loop;
    m_fCurrent = 0.0f;
    m_bStopped = 0;
    m_dwLastTick = GetTickCount();
}

void SCycleTimer::SetCurrent(float v)
{
    if (!(v >= 0.0f)) return;
    if (v <= m_fPeriod)
    {
        m_fCurrent = v;
    }
    else if (m_bLoop)
    {
        // A looping timer without a period has nowhere to wrap to: it stays at 0.
        const auto period = static_cast<int64_t>(m_fPeriod);
        const float whole = std::fmin(v, 9.0e18f);
        m_fCurrent = period > 0 ? static_cast<float>(static_cast<int64_t>(whole) % period) : 0.0f;
    }
    else
    {
        m_fCurrent = m_fPeriod;
    }
    m_fRatio = CycleRatio(m_fCurrent, m_fPeriod);
    m_dwLastTick = GetTickCount();
}

void SCycleTimer::Advance(float dt)
{
    if (m_bStopped) return;
    m_fCurrent += dt * m_fSpeed;
    if (m_fCurrent > m_fPeriod)
    {
        if (m_bLoop && m_fPeriod > 0.0f)
        {
            m_fCurrent = std::fmod(m_fCurrent, m_fPeriod);
        }
        else if (m_bLoop)
        {
            m_fCurrent = 0.0f;
        }
        else
        {
            m_bStopped = 1;
            m_fCurrent = m_fPeriod;
        }
    }
    m_fRatio = CycleRatio(m_fCurrent, m_fPeriod);
}

void SCycleTimer::Update()
{
    const DWORD now = GetTickCount();
    // Compared unsigned: a tick count that wrapped below the last one counts from 0.
    const DWORD elapsed = now >= m_dwLastTick ? now - m_dwLastTick : now;
    Advance(static_cast<float>(elapsed) * 0.001f);
    m_dwLastTick = now;
}
