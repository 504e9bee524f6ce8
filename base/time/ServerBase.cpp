#include "base/time/ServerBase.h"

#include "base/time/TimeMonitor.h"
#include "win32/clock.h"

IServerBase* IServerBase::m_pServerInst = nullptr;

namespace
{
constexpr DWORD kRateSamples = 24;

// 1000 / rate ms, cut toward zero, with the rate kept within [low, high].
DWORD PeriodFor(float rate, float low, float high)
{
    if (!(rate >= low)) rate = low;
    if (rate > high) rate = high;
    return static_cast<DWORD>(1000.0f / rate);
}
}  // namespace

IServerBase::IServerBase() : m_dwLastFastTick(GetTickCount()), m_dwLastSlowTick(m_dwLastFastTick)
{
    m_pServerInst = this;
}

IServerBase::~IServerBase()
{
    m_pServerInst = nullptr;
}

bool IServerBase::PaceFrame(DWORD period, DWORD& lastTick, int32_t& carry, DWORD& accTime, DWORD& samples, float& fps)
{
    const DWORD now = GetTickCount();
    const auto elapsed = static_cast<int32_t>(now - lastTick);
    const int32_t due = static_cast<int32_t>(period) - carry;
    if (elapsed <= due) return false;
    carry = elapsed - due;
    if (carry > static_cast<int32_t>(period)) carry = static_cast<int32_t>(period);

    // Every sample's time counts, the last of a round included, so that a steady pace
    // measures as its own rate.
    accTime += static_cast<DWORD>(elapsed);
    if (++samples >= kRateSamples)
    {
        if (accTime != 0) fps = static_cast<float>(kRateSamples * 1000) / static_cast<float>(accTime);
        samples = 0;
        accTime = 0;
    }
    lastTick = now;
    return true;
}

int IServerBase::TryFastLogic()
{
    if (m_bInFastLogic) return 0;
    CTimeMonitor monitor(TMT_SERVER_TRY_FAST_LOGIC, 0, CTimeMonitor::NO_LIMIT);
    if (!PaceFrame(m_dwFastPeriod, m_dwLastFastTick, m_nFastCarry, m_dwFastAccTime, m_dwFastSampleCount, m_fFastFps))
        return 0;
    m_bInFastLogic = TRUE;
    FastLogic();
    ++m_dwFastFrameCount;
    m_bInFastLogic = FALSE;
    return 1;
}

int IServerBase::TrySlowLogic()
{
    if (m_bInSlowLogic) return 0;
    if (!PaceFrame(m_dwSlowPeriod, m_dwLastSlowTick, m_nSlowCarry, m_dwSlowAccTime, m_dwSlowSampleCount, m_fSlowFps))
        return 0;
    m_bInSlowLogic = TRUE;
    SlowLogic();
    ++m_dwSlowFrameCount;
    m_bInSlowLogic = FALSE;
    return 1;
}

void IServerBase::SetFastLogicFpsLimit(float rate)
{
    m_dwFastPeriod = PeriodFor(rate, 1.0f, 100.0f);
}
void IServerBase::SetSlowLogicFpsLimit(float rate)
{
    m_dwSlowPeriod = PeriodFor(rate, 0.1f, 50.0f);
}
float IServerBase::GetFastLogicFpsLimit() const
{
    return 1000.0f / static_cast<float>(m_dwFastPeriod);
}
float IServerBase::GetSlowLogicFpsLimit() const
{
    return 1000.0f / static_cast<float>(m_dwSlowPeriod);
}
