#include "rules/services/TimeToken.h"

#include <ctime>

#include "win32/clock.h"

namespace orlan
{
namespace
{
int64_t TimeTokenNow()
{
    return static_cast<int64_t>(GetTickCount64());
}

// Whole milliseconds of x, truncated toward zero; 0 for NaN, clamped far outside any tick.
int64_t WholeMs(double x)
{
    constexpr double kLimit = 4.0e18;
    if (!(x == x)) return 0;
    if (x > kLimit) return static_cast<int64_t>(kLimit);
    if (x < -kLimit) return -static_cast<int64_t>(kLimit);
    return static_cast<int64_t>(x);
}
}  // namespace

CTimeToken::CTimeToken(float fPeriod, float fMaximum)
    : m_nBaseTime(TimeTokenNow()), m_fFullTime(fPeriod * fMaximum), m_fPeriod(fPeriod)
{
}

CTimeToken::CTimeToken(float fPeriod, float fMaximum, float fInitial) : CTimeToken(fPeriod, fMaximum)
{
    m_nBaseTime -= WholeMs(static_cast<double>(fPeriod) * fInitial);
}

int64_t CTimeToken::Elapsed() const
{
    return TimeTokenNow() - m_nBaseTime;
}

float CTimeToken::operator()() const
{
    const double tokens = static_cast<double>(Elapsed()) / m_fPeriod;
    const double maximum = static_cast<double>(m_fFullTime) / m_fPeriod;
    return static_cast<float>(tokens <= maximum ? tokens : maximum);
}

float CTimeToken::operator()(float n)
{
    const double maximum = static_cast<double>(m_fFullTime) / m_fPeriod;
    double tokens = static_cast<double>(Elapsed()) / m_fPeriod;
    if (tokens > maximum) tokens = maximum;
    if (tokens < n) return -1.0f;
    tokens -= n;
    if (tokens > maximum) tokens = maximum;
    m_nBaseTime = TimeTokenNow() - WholeMs(tokens * m_fPeriod);
    return static_cast<float>(tokens);
}

void CTimeToken::clear()
{
    m_nBaseTime = TimeTokenNow();
}

CDoubleCheckTimeToken::CDoubleCheckTimeToken(float fPeriod, float fLowMark, float fMaximum)
    : CTimeToken(fPeriod, fMaximum), m_fLowTime(fPeriod * fLowMark)
{
}

CDoubleCheckTimeToken::CDoubleCheckTimeToken(float fPeriod, float fLowMark, float fMaximum, float fInitial)
    : CTimeToken(fPeriod, fMaximum, fInitial), m_fLowTime(fPeriod * fLowMark)
{
}

bool CDoubleCheckTimeToken::CheckLow() const
{
    return static_cast<double>(Elapsed()) >= m_fLowTime;
}

float CDoubleCheckTimeToken::operator()(float n)
{
    if (!CheckLow()) return -1.0f;
    return CTimeToken::operator()(n);
}

CDayToken::CDayToken(float fPerDay, float fMaximum)
    : m_fMaximum(fMaximum), m_fPerDay(fPerDay), m_fCurrent(0.0f), m_dwDayStamp(0)
{
}

CDayToken::CDayToken(float fPerDay, float fMaximum, float fInitial) : CDayToken(fPerDay, fMaximum)
{
    m_fCurrent = fInitial;
}

DWORD CDayToken::Today()
{
    const time_t now = plat::Time();
    std::tm local{};
    if (!plat::LocalTime(now, &local)) return 0;
    return static_cast<DWORD>((now + local.tm_gmtoff) / 86400);
}

float CDayToken::operator()() const
{
    if (m_dwDayStamp == 0) return m_fCurrent;
    const DWORD today = Today();
    const float days = today > m_dwDayStamp ? static_cast<float>(today - m_dwDayStamp) : 0.0f;
    const float amount = m_fCurrent + days * m_fPerDay;
    return amount > m_fMaximum ? m_fMaximum : amount;
}

float CDayToken::operator()(float n)
{
    (void)operator()();
    if (n > m_fCurrent) return m_fCurrent - n;
    m_fCurrent -= n;
    if (m_fCurrent > m_fMaximum) m_fCurrent = m_fMaximum;
    if (m_fCurrent < 0.0f) m_fCurrent = 0.0f;
    return m_fCurrent;
}

void CDayToken::clear()
{
    m_dwDayStamp = 0;
    m_fCurrent = 0.0f;
}
}  // namespace orlan
