#pragma once
// A three-state truth value: false (v <= -1, canonically -2), uncertain (-1 < v < 1) and
// certain (v >= 1, canonically 2). Every assignment clamps values beyond +-1 to +-2.
//
// +, *, / and ! leave their result in the one process-wide m_Intermediary and return it:
// such a result is valid only until the next of these operations.

class CAIPossibility
{
public:
    CAIPossibility() = default;
    CAIPossibility(float v) { SetValue(v); }  // NOLINT: converts like a float
    CAIPossibility(const CAIPossibility&) = default;
    CAIPossibility& operator=(const CAIPossibility&) = default;

    void SetValue(float v) { m_fValue = Clamp(v); }
    CAIPossibility& operator=(float v)
    {
        SetValue(v);
        return *this;
    }
    CAIPossibility& operator=(int v)
    {
        m_fValue = v != 0 ? 2.0f : -2.0f;
        return *this;
    }
    CAIPossibility& operator=(bool v)
    {
        m_fValue = v ? 2.0f : -2.0f;
        return *this;
    }

    operator float() const { return m_fValue; }
    explicit operator int() const { return m_fValue >= 1.0f ? 1 : 0; }
    float GetValue() const { return m_fValue; }

    int IsFalse() const { return m_fValue <= -1.0f ? 1 : 0; }
    int IsCertain() const { return m_fValue <= -1.0f || m_fValue >= 1.0f ? 1 : 0; }
    int IsUncertain() const { return m_fValue > -1.0f && m_fValue < 1.0f ? 1 : 0; }

    bool operator==(const CAIPossibility& o) const;
    bool operator<(const CAIPossibility& o) const { return m_fValue < o.m_fValue; }
    bool operator<=(const CAIPossibility& o) const { return m_fValue <= o.m_fValue; }
    bool operator>(const CAIPossibility& o) const { return m_fValue > o.m_fValue; }
    bool operator>=(const CAIPossibility& o) const { return m_fValue >= o.m_fValue; }

    CAIPossibility& operator+(const CAIPossibility& o) const;
    CAIPossibility& operator+=(const CAIPossibility& o);
    CAIPossibility& operator*(float f) const;
    CAIPossibility& operator*=(float f);
    // 2.0 when f is 0.
    CAIPossibility& operator/(float f) const;
    CAIPossibility& operator/=(float f);
    CAIPossibility& operator!() const;
    // The larger value (the other operand when equal).
    const CAIPossibility& operator|(const CAIPossibility& o) const;
    CAIPossibility& operator|=(const CAIPossibility& o);
    // The value farther from 0 (the other operand when equally far; |= then keeps its own).
    const CAIPossibility& operator&(const CAIPossibility& o) const;
    CAIPossibility& operator&=(const CAIPossibility& o);

    static CAIPossibility m_Intermediary;

private:
    static float Clamp(float v) { return v > 1.0f ? 2.0f : v < -1.0f ? -2.0f : v; }

    float m_fValue = -2.0f;
};
