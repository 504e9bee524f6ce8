#include "base/time/GameClock.h"

#include <algorithm>

#include "base/log/ErrorReport.h"
#include "brelix/DXUtil.h"
#include "win32/clock.h"

CGameClock* CGameClock::m_pClock = nullptr;

namespace
{
constexpr float kLogicElapsedMin = 0.0004f;
constexpr float kLogicElapsedMax = 4.0f;
constexpr float kDisplayElapsedMin = 0.0001f;
constexpr float kDisplayElapsedMax = 1.0f;

DWORD g_firstReading = 0;
bool g_haveFirstReading = false;

// Seconds since the first reading in the process (or since the test hook restarted it).
float ReadTime()
{
    const DWORD now = GetTickCount();
    if (!g_haveFirstReading)
    {
        g_firstReading = now;
        g_haveFirstReading = true;
    }
    const DWORD ms = now - g_firstReading;
    return static_cast<float>(static_cast<double>(ms) * 0.001);
}

float Clamp(float value, float low, float high)
{
    if (value < low) return low;
    if (value > high) return high;
    return value;
}

// The due test and carry shared by both frame kinds; `force` skips the due test.
bool FrameDue(float elapsed, float rate, bool force, float& carry)
{
    if (!(rate >= 1.0f)) return true;  // below 1 (or not a number): every call is a frame
    const float period = 1.0f / rate;
    const float due = period - carry;
    if (!force && elapsed < due) return false;
    carry = elapsed - due;
    if (carry > period) carry = period;
    return true;
}

// Seconds left until FrameDue holds (0 once it does, or for a rate below 1).
float TimeToDue(float elapsed, float rate, float carry)
{
    if (!(rate >= 1.0f)) return 0.0f;
    const float left = 1.0f / rate - carry - elapsed;
    return left > 0.0f ? left : 0.0f;
}
}  // namespace

CGameClock::CGameClock()
{
    Reset();
    if (!m_pClock) m_pClock = this;
}

CGameClock::~CGameClock()
{
    // The static pointer must not outlive the clock it points at.
    if (m_pClock == this) m_pClock = nullptr;
}

void CGameClock::RestartTimeBaseForTest()
{
    g_haveFirstReading = false;
}

void CGameClock::Reset()
{
    m_fAppTime = 0.0f;
    m_fDisplayElapsedTime = 0.0f;
    m_fLogicElapsedTime = 0.0f;
    m_fDisplayCarry = 0.0f;
    m_fLogicCarry = 0.0f;
    m_fLastLogicTime = 0.0f;
    m_fLastDisplayTime = 0.0f;
    m_fLastAppTime = 0.0f;
    m_bRunning = FALSE;
}

void CGameClock::StartAppClock(int start)
{
    OutputInformation(0x60010000u, "CGameClock::StartAppClock", "GameClock", 186);
    if (start)
    {
        DXUtil_Timer(TIMER_RESET);
        DXUtil_Timer(TIMER_START);
        m_fLastAppTime = ReadTime();
        m_fAppTime = 0.0f;
        m_fLogicCarry = 0.0f;
        m_fDisplayCarry = 0.0f;
        m_bRunning = TRUE;
    }
    else
    {
        m_fAppTime = m_fLastAppTime = ReadTime();
        DXUtil_Timer(TIMER_STOP);
        m_bRunning = FALSE;
    }
}

void CGameClock::Run()
{
    if (m_bRunning) m_fAppTime = m_fLastAppTime = ReadTime();
}

int CGameClock::PassLogicFrame(float rate)
{
    const float elapsed = m_fAppTime - m_fLastLogicTime;
    if (!FrameDue(elapsed, rate, false, m_fLogicCarry)) return 0;
    m_fLogicElapsedTime = Clamp(elapsed, kLogicElapsedMin, kLogicElapsedMax);
    m_fLastLogicTime = m_fAppTime;
    return 1;
}

int CGameClock::PassDisplay(float rate, int force)
{
    const float elapsed = m_fAppTime - m_fLastDisplayTime;
    if (!FrameDue(elapsed, rate, force != 0, m_fDisplayCarry)) return 0;
    m_fDisplayElapsedTime = Clamp(elapsed, kDisplayElapsedMin, kDisplayElapsedMax);
    m_fLastDisplayTime = m_fAppTime;
    return 1;
}

float CGameClock::TimeToNextFrame(float logicRate, float displayRate) const
{
    return std::min(TimeToDue(m_fAppTime - m_fLastLogicTime, logicRate, m_fLogicCarry),
                    TimeToDue(m_fAppTime - m_fLastDisplayTime, displayRate, m_fDisplayCarry));
}

int CGameClock::PassLogicFrame()
{
    Run();
    m_fLogicElapsedTime = Clamp(m_fAppTime - m_fLastLogicTime, kLogicElapsedMin, kLogicElapsedMax);
    m_fLastLogicTime = m_fAppTime;
    return 1;
}

int CGameClock::PassDisplay()
{
    Run();
    m_fDisplayElapsedTime = Clamp(m_fAppTime - m_fLastDisplayTime, kDisplayElapsedMin, kDisplayElapsedMax);
    m_fLastDisplayTime = m_fAppTime;
    return 1;
}
