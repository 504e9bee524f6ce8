#pragma once
// Numeric attributes that carry their own limits: every assignment and compound operation
// clamps the value into [min, max] (first down to the maximum, then up to the minimum, so an
// inverted range yields the minimum). The limit setters never re-clamp.

#include <cstdint>

class CBXArchive;

struct SAttribValue
{
    SAttribValue() = default;
    explicit SAttribValue(uint8_t type) : m_byType(type) {}
    SAttribValue(const SAttribValue&) = default;
    SAttribValue& operator=(const SAttribValue&) = default;
    virtual ~SAttribValue() = default;

    virtual void Serialize(CBXArchive& ar) = 0;

    uint8_t GetType() const { return m_byType; }
    bool IsFloat() const { return m_byType == 0; }
    bool IsDWord() const { return m_byType == 1; }

    uint8_t m_byType = 0;
};

struct SAttribValueFloat : public SAttribValue
{
    SAttribValueFloat(float value = 0.0f, float max = 0.0f, float min = 0.0f)
        : SAttribValue(0), m_fValue(value), m_fMax(max), m_fMin(min)
    {
    }
    SAttribValueFloat(const SAttribValueFloat&) = default;
    SAttribValueFloat& operator=(const SAttribValueFloat&) = default;

    float& operator=(float v);
    float& operator=(double v) { return *this = static_cast<float>(v); }
    float& operator+=(float v) { return *this = m_fValue + v; }
    float& operator-=(float v) { return *this = m_fValue - v; }
    float& operator*=(float v) { return *this = m_fValue * v; }
    float& operator/=(float v) { return *this = m_fValue / v; }
    float operator+(float v) const { return m_fValue + v; }
    float operator-(float v) const { return m_fValue - v; }
    float operator*(float v) const { return m_fValue * v; }
    float operator/(float v) const { return m_fValue / v; }
    operator float() const { return m_fValue; }
    operator double() const { return m_fValue; }

    float GetMax() const { return m_fMax; }
    float GetMin() const { return m_fMin; }
    bool IsValid() const { return m_fValue > -3.4028235e38f; }
    void SetMax(float v) { m_fMax = v; }
    void SetMin(float v) { m_fMin = v; }
    void SetLimit(float max, float min)
    {
        m_fMax = max;
        m_fMin = min;
    }
    void SetRange(float max, float min) { SetLimit(max, min); }
    void SetToMax() { m_fValue = m_fMax; }
    void SetToMin() { m_fValue = m_fMin; }

    // Record: version 1, max, min, value; a loaded value is clamped into the loaded range.
    void Serialize(CBXArchive& ar) override;

    float m_fValue;
    float m_fMax;
    float m_fMin;

protected:
    float Clamp(float v) const;
};

struct SAttribValueDWord : public SAttribValue
{
    SAttribValueDWord() : SAttribValue(1), m_dwValue(0), m_dwMax(0), m_dwMin(0) {}
    SAttribValueDWord(uint32_t value, uint32_t max, uint32_t min)
        : SAttribValue(1), m_dwValue(value), m_dwMax(max), m_dwMin(min)
    {
    }
    SAttribValueDWord(const SAttribValueDWord&) = default;
    SAttribValueDWord& operator=(const SAttribValueDWord&) = default;

    uint32_t& operator=(uint32_t v);
    uint32_t& operator=(uint16_t v) { return *this = static_cast<uint32_t>(v); }
    uint32_t& operator=(uint8_t v) { return *this = static_cast<uint32_t>(v); }
    // Unsigned 32-bit arithmetic (wrapping), then clamped. Division wants a nonzero divisor.
    uint32_t& operator+=(uint32_t v) { return *this = m_dwValue + v; }
    uint32_t& operator-=(uint32_t v) { return *this = m_dwValue - v; }
    uint32_t& operator*=(uint32_t v) { return *this = m_dwValue * v; }
    uint32_t& operator/=(uint32_t v) { return *this = m_dwValue / v; }
    uint32_t operator+(uint32_t v) const { return m_dwValue + v; }
    uint32_t operator-(uint32_t v) const { return m_dwValue - v; }
    uint32_t operator*(uint32_t v) const { return m_dwValue * v; }
    uint32_t operator/(uint32_t v) const { return m_dwValue / v; }
    operator uint32_t() const { return m_dwValue; }
    operator uint16_t() const { return static_cast<uint16_t>(m_dwValue); }
    operator uint8_t() const { return static_cast<uint8_t>(m_dwValue); }

    uint32_t GetMax() const { return m_dwMax; }
    uint32_t GetMin() const { return m_dwMin; }
    bool IsValid() const { return m_dwValue != 0xFFFFFFFFu; }
    void SetMax(uint32_t v) { m_dwMax = v; }
    void SetMin(uint32_t v) { m_dwMin = v; }
    void SetLimit(uint32_t max, uint32_t min)
    {
        m_dwMax = max;
        m_dwMin = min;
    }
    void SetRange(uint32_t max, uint32_t min) { SetLimit(max, min); }
    void SetToMax() { m_dwValue = m_dwMax; }
    void SetToMin() { m_dwValue = m_dwMin; }

    // Record: version 1, max, min, value; a loaded value is clamped into the loaded range.
    void Serialize(CBXArchive& ar) override;

    uint32_t m_dwValue;
    uint32_t m_dwMax;
    uint32_t m_dwMin;
};

// A bounded float that springs back to its key value (Resilience, once a frame).
struct SDampAttribValueFloat : public SAttribValueFloat
{
    SDampAttribValueFloat(float key = 0.0f, float value = 0.0f, float max = 0.0f, float min = 0.0f)
        : SAttribValueFloat(value, max, min), m_fKeyValue(key)
    {
    }
    SDampAttribValueFloat(const SDampAttribValueFloat&) = default;
    SDampAttribValueFloat& operator=(const SDampAttribValueFloat&) = default;
    using SAttribValueFloat::operator=;

    float GetKeyValue() const { return m_fKeyValue; }
    void SetKeyValue(float key) { m_fKeyValue = Clamp(key); }
    // Value / key; 1 for a key of 0.
    float GetValueRef() const;
    void SetValueByRef(float ref) { m_fValue = Clamp(ref * m_fKeyValue); }
    bool IsResilienced() const;
    // Moves the value toward the key by `step` (all the way for a step not above 0.00001).
    void Resilience(float step);

    // The bounded-float record, then version 1 and the key (clamped when loaded).
    void Serialize(CBXArchive& ar) override;

    float m_fKeyValue;
};
