#include <cstring>

#include "brelix/BXArchive.h"
#include "objects/battle/BattleUnitRecords.h"

namespace
{
float DamageFloatOf(int32_t bits)
{
    float v;
    std::memcpy(&v, &bits, sizeof(v));
    return v;
}

int32_t DamageBitsOf(float v)
{
    int32_t bits;
    std::memcpy(&bits, &v, sizeof(bits));
    return bits;
}
}  // namespace

// version u8 (0), no-reaction u8, damage kind i8, number kind i8, reaction i8, interrupt i8,
// attacker CRID u32, HP change f32, five extra f32.
int SDamageDataInfo::Serialize(CBXArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << static_cast<uint8_t>(0) << static_cast<uint8_t>(m_nValue[4] ? 1 : 0);
        ar << static_cast<int8_t>(m_nValue[1]) << static_cast<int8_t>(m_nValue[3]);
        ar << static_cast<int8_t>(m_nValue[5]) << static_cast<int8_t>(m_nValue[6]);
        ar << static_cast<uint32_t>(m_nValue[0]) << DamageFloatOf(m_nValue[2]);
        for (int i = 7; i < 12; ++i) ar << DamageFloatOf(m_nValue[i]);
        return 1;
    }
    uint8_t version = 0, noReaction = 0;
    int8_t kind = 0, numberKind = 0, reaction = 0, interrupt = 0;
    uint32_t attacker = 0;
    float values[6] = {};
    ar >> version >> noReaction >> kind >> numberKind >> reaction >> interrupt >> attacker;
    for (float& v : values) ar >> v;
    m_nValue[0] = static_cast<int32_t>(attacker);
    m_nValue[1] = kind;
    m_nValue[2] = DamageBitsOf(values[0]);
    m_nValue[3] = numberKind;
    m_nValue[4] = noReaction ? 1 : 0;
    m_nValue[5] = reaction;
    m_nValue[6] = interrupt;
    for (int i = 0; i < 5; ++i) m_nValue[7 + i] = DamageBitsOf(values[1 + i]);
    return 1;
}
