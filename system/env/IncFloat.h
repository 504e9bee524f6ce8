#pragma once
// CIncFloat: a float that moves towards a destination by a fixed change per unit of time.

#include <cmath>

#include "win32/types.h"

class CIncFloat
{
public:
    enum EnIncMode : int
    {
        INC_BY_TIME = 0,  // the second argument of SetDest is a duration
        INC_BY_STEP = 1,  // it is the change per unit of time
    };

    // With reset the destination becomes v too and the value stands still.
    void SetVal(float v, int reset)
    {
        m_fVal = v;
        if (!reset) return;
        m_fDest = v;
        m_fInc = 0.0f;
    }
    void SetDest(float dest, float p, EnIncMode mode)
    {
        const float d = dest - m_fVal;
        m_fDest = dest;
        if (mode == INC_BY_TIME)
            m_fInc = p != 0.0f ? d / p : 0.0f;
        else if (mode == INC_BY_STEP)
            m_fInc = p;
        m_fRemain = std::fabs(d);
        m_bReached = 0;
    }
    // One step of dt; passing the destination marks it reached (and, with clamp, stops
    // the value on it).
    void IncChange(float dt, int clamp)
    {
        m_fVal += dt * m_fInc;
        const float remain = std::fabs(m_fDest - m_fVal);
        if (remain <= m_fRemain)
        {
            m_fRemain = remain;
            return;
        }
        m_bReached = 1;
        if (clamp) m_fVal = m_fDest;
    }
    float GetVal() const { return m_fVal; }
    float GetDest() const { return m_fDest; }
    float GetInc() const { return m_fInc; }
    int IsReached() const { return m_bReached; }

    float m_fVal = 0.0f;
    float m_fDest = 0.0f;
    float m_fInc = 0.0f;
    float m_fRemain = 0.0f;
    BOOL m_bReached = 0;
};
