#pragma once
// CTrigonometricfunctionTable: sine or cosine by table lookup.
//
// The table holds TABLE_SIZE samples over one turn; Query interpolates linearly between the
// two nearest samples (error below 1e-6 against the exact function). Any finite angle is
// reduced to one turn first; a non-finite angle answers 0.

#include <array>
#include <cstdint>

class CTrigonometricfunctionTable
{
public:
    enum class EKind : uint8_t
    {
        Sine,
        Cosine,
    };

    static constexpr uint32_t TABLE_SIZE = 4096;

    explicit CTrigonometricfunctionTable(EKind kind);

    // The function's value at `fAngle` (radians).
    float Query(float fAngle) const;

    EKind GetKind() const { return m_Kind; }

private:
    EKind m_Kind;
    // One extra sample closes the turn, so interpolation never wraps.
    std::array<float, TABLE_SIZE + 1> m_Table{};
};

// The shared tables.
extern const CTrigonometricfunctionTable g_SinTable;
extern const CTrigonometricfunctionTable g_CosTable;
