#pragma once
// Rate limiters: token stores that refill with time, from which an action takes tokens.
//
// The time tokens run on the 64-bit millisecond tick (GetTickCount64), which does not wrap.

#include <cstdint>

#include "win32/types.h"

namespace orlan
{
class CToken
{
public:
    // Takes n tokens: the tokens left, or a negative number (nothing taken) when too few.
    virtual float operator()(float n) = 0;
    // The tokens held now.
    virtual float operator()() const = 0;
    virtual void clear() = 0;
    virtual ~CToken() = default;
};

// One token per `period` milliseconds, at most `maximum`. The store is kept as a base time:
// the tokens held are the milliseconds since it divided by the period, capped at the maximum.
class CTimeToken : public CToken
{
public:
    CTimeToken(float fPeriod, float fMaximum);
    CTimeToken(float fPeriod, float fMaximum, float fInitial);

    float operator()(float n) override;
    float operator()() const override;
    void clear() override;

    float TokenCreateSpeed() const { return m_fPeriod; }
    float MaxToken() const { return m_fFullTime / m_fPeriod; }

protected:
    // Milliseconds since the base time (not capped).
    int64_t Elapsed() const;

    int64_t m_nBaseTime;
    float m_fFullTime;
    float m_fPeriod;
};

// A time token that refuses every take while fewer than `low mark` tokens are held.
class CDoubleCheckTimeToken : public CTimeToken
{
public:
    CDoubleCheckTimeToken(float fPeriod, float fLowMark, float fMaximum);
    CDoubleCheckTimeToken(float fPeriod, float fLowMark, float fMaximum, float fInitial);

    float operator()(float n) override;
    using CTimeToken::operator();

protected:
    bool CheckLow() const;

    float m_fLowTime;
};

// An amount with a maximum and a per-day refill. A take of n removes n tokens.
class CDayToken : public CToken
{
public:
    CDayToken(float fPerDay, float fMaximum);
    CDayToken(float fPerDay, float fMaximum, float fInitial);

    float operator()(float n) override;
    float operator()() const override;
    void clear() override;

    // Starts the daily refill from today (local date); 0 stops it.
    void SetDayStamp(DWORD dwDay) { m_dwDayStamp = dwDay; }
    DWORD GetDayStamp() const { return m_dwDayStamp; }
    // Today's local date as days since 1970-01-01.
    static DWORD Today();

private:
    float m_fMaximum;
    float m_fPerDay;
    float m_fCurrent;
    DWORD m_dwDayStamp;
};
}  // namespace orlan
