#include "system/actor/AIPossibility.h"

#include <cmath>

CAIPossibility CAIPossibility::m_Intermediary;

bool CAIPossibility::operator==(const CAIPossibility& o) const
{
    return (m_fValue >= 1.0f && o.m_fValue >= 1.0f) || (m_fValue <= -1.0f && o.m_fValue <= -1.0f) ||
           m_fValue == o.m_fValue;
}

CAIPossibility& CAIPossibility::operator+(const CAIPossibility& o) const
{
    m_Intermediary.SetValue(m_fValue + o.m_fValue);
    return m_Intermediary;
}

CAIPossibility& CAIPossibility::operator+=(const CAIPossibility& o)
{
    SetValue(m_fValue + o.m_fValue);
    return *this;
}

CAIPossibility& CAIPossibility::operator*(float f) const
{
    m_Intermediary.SetValue(m_fValue * f);
    return m_Intermediary;
}

CAIPossibility& CAIPossibility::operator*=(float f)
{
    SetValue(m_fValue * f);
    return *this;
}

CAIPossibility& CAIPossibility::operator/(float f) const
{
    m_Intermediary.SetValue(f == 0.0f ? 2.0f : m_fValue / f);
    return m_Intermediary;
}

CAIPossibility& CAIPossibility::operator/=(float f)
{
    SetValue(f == 0.0f ? 2.0f : m_fValue / f);
    return *this;
}

CAIPossibility& CAIPossibility::operator!() const
{
    m_Intermediary.SetValue(-m_fValue);
    return m_Intermediary;
}

const CAIPossibility& CAIPossibility::operator|(const CAIPossibility& o) const
{
    return m_fValue > o.m_fValue ? *this : o;
}

CAIPossibility& CAIPossibility::operator|=(const CAIPossibility& o)
{
    if (o.m_fValue > m_fValue) m_fValue = o.m_fValue;
    return *this;
}

const CAIPossibility& CAIPossibility::operator&(const CAIPossibility& o) const
{
    return std::fabs(m_fValue) > std::fabs(o.m_fValue) ? *this : o;
}

CAIPossibility& CAIPossibility::operator&=(const CAIPossibility& o)
{
    if (std::fabs(o.m_fValue) > std::fabs(m_fValue)) m_fValue = o.m_fValue;
    return *this;
}
