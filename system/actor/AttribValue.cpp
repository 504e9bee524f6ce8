#include "system/actor/AttribValue.h"

#include <cmath>

#include "brelix/BXArchive.h"

namespace
{
constexpr float kResilienceEpsilon = 0.00001f;
constexpr uint32_t kAttribValueVersion = 1;

template <class T>
T ClampAttrib(T v, T max, T min)
{
    if (v > max) v = max;
    if (v < min) v = min;
    return v;
}
}  // namespace

float SAttribValueFloat::Clamp(float v) const
{
    return ClampAttrib(v, m_fMax, m_fMin);
}

float& SAttribValueFloat::operator=(float v)
{
    m_fValue = Clamp(v);
    return m_fValue;
}

void SAttribValueFloat::Serialize(CBXArchive& ar)
{
    if (ar.IsLoading())
    {
        uint32_t version = 0;
        ar >> version >> m_fMax >> m_fMin >> m_fValue;
        m_fValue = Clamp(m_fValue);
    }
    else
    {
        ar << kAttribValueVersion << m_fMax << m_fMin << m_fValue;
    }
}

uint32_t& SAttribValueDWord::operator=(uint32_t v)
{
    m_dwValue = ClampAttrib(v, m_dwMax, m_dwMin);
    return m_dwValue;
}

void SAttribValueDWord::Serialize(CBXArchive& ar)
{
    if (ar.IsLoading())
    {
        uint32_t version = 0;
        ar >> version >> m_dwMax >> m_dwMin >> m_dwValue;
        m_dwValue = ClampAttrib(m_dwValue, m_dwMax, m_dwMin);
    }
    else
    {
        ar << kAttribValueVersion << m_dwMax << m_dwMin << m_dwValue;
    }
}

float SDampAttribValueFloat::GetValueRef() const
{
    return m_fKeyValue == 0.0f ? 1.0f : m_fValue / m_fKeyValue;
}

bool SDampAttribValueFloat::IsResilienced() const
{
    return std::fabs(m_fValue - m_fKeyValue) < kResilienceEpsilon;
}

void SDampAttribValueFloat::Resilience(float step)
{
    if (IsResilienced()) return;
    if (!(step > kResilienceEpsilon))
    {
        m_fValue = m_fKeyValue;
        return;
    }
    if (m_fValue >= m_fKeyValue)
    {
        m_fValue -= step;
        if (m_fValue < m_fKeyValue) m_fValue = m_fKeyValue;
    }
    else
    {
        m_fValue += step;
        if (m_fValue > m_fKeyValue) m_fValue = m_fKeyValue;
    }
}

void SDampAttribValueFloat::Serialize(CBXArchive& ar)
{
    SAttribValueFloat::Serialize(ar);
    if (ar.IsLoading())
    {
        uint32_t version = 0;
        ar >> version >> m_fKeyValue;
        m_fKeyValue = Clamp(m_fKeyValue);
    }
    else
    {
        ar << kAttribValueVersion << m_fKeyValue;
    }
}
