#include "brelix/TrigTable.h"

#include <cmath>
#include <numbers>

namespace
{
constexpr double kTurn = 2.0 * std::numbers::pi;
}

CTrigonometricfunctionTable::CTrigonometricfunctionTable(EKind kind) : m_Kind(kind)
{
    for (uint32_t i = 0; i <= TABLE_SIZE; ++i)
    {
        const double a = kTurn * static_cast<double>(i) / static_cast<double>(TABLE_SIZE);
        m_Table[i] = static_cast<float>(kind == EKind::Sine ? std::sin(a) : std::cos(a));
    }
}

float CTrigonometricfunctionTable::Query(float fAngle) const
{
    if (!std::isfinite(fAngle)) return 0.0f;
    double turns = static_cast<double>(fAngle) / kTurn;
    turns -= std::floor(turns);  // [0, 1]
    const double pos = turns * static_cast<double>(TABLE_SIZE);
    uint32_t i = static_cast<uint32_t>(pos);
    if (i >= TABLE_SIZE) i = TABLE_SIZE - 1;
    const double t = pos - static_cast<double>(i);
    return static_cast<float>(m_Table[i] + (m_Table[i + 1] - m_Table[i]) * t);
}

const CTrigonometricfunctionTable g_SinTable(CTrigonometricfunctionTable::EKind::Sine);
const CTrigonometricfunctionTable g_CosTable(CTrigonometricfunctionTable::EKind::Cosine);
