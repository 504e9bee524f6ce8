#pragma once
// Small value records of the battle units: a blow's damage, a missile, a morale skill, the
// values of the effect properties and a vertex of a terrain effect.

#include <cstddef>
#include <cstdint>

class CBXArchive;

struct SDamageDataInfo
{
    int32_t m_nValue[12] = {-1, -1, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0};

    // The sixth member marks death; the argument is not used.
    void SetDie(int) { m_nValue[5] = -1; }
    int IsDie() const { return m_nValue[5] == -1 ? 1 : 0; }
    // The 34-byte record; a short read throws the archive's error and changes nothing.
    int Serialize(CBXArchive& ar);
};
static_assert(sizeof(SDamageDataInfo) == 48);

// A bullet of an attack, queued by its unit until its delay has passed.
struct SBulletInfo
{
    uint32_t m_dwSkillID = 0xFFFFFFFFu;
    uint32_t m_dwSkillUnitID = 0xFFFFFFFFu;
    uint32_t m_dwAttackID = 0xFFFFFFFFu;
    uint32_t m_dwDamageID = 0xFFFFFFFFu;
    int32_t m_nWeaponSoundType = -1;
    int32_t m_nShieldSoundType = -1;
    uint32_t m_dwTargetCRID = 0xFFFFFFFFu;
    float m_fTargetX = -1.0f;
    float m_fTargetZ = -1.0f;
    int32_t m_bForce = 0;
    float m_fAttackSpeed = 1.0f;
    float m_fWeaponAttackRange = 0.0f;
    int32_t m_bKeep = 0;       // fired even when the attack ends early
    float m_fDelay = 0.0f;     // seconds until it may be fired
    float m_fHoldTime = 0.0f;  // seconds it waits in the current attack
};
static_assert(sizeof(SBulletInfo) == 60);

struct SMoraleSkillInfo
{
    int32_t m_nSkillID = -1;
    float m_fTime = 0.0f;  // countdown to the next firing, seconds
};

#pragma pack(push, 1)
// One script effect of a unit; eight travel as property 159.
struct EffectPropInfo
{
    uint16_t m_wSingPlace = 0;
    uint16_t m_wLinkType = 0;
    uint32_t m_dwEffectID = 0xFFFFFFFFu;
};

// The values of property 168: the mix effect's id and whether it is on.
struct MixEffectPropInfo
{
    uint32_t m_dwEffectID = 0xFFFFFFFFu;
    int32_t m_bOn = 0;
};

// The values of properties 174 to 176: an effect id (0 for none) and its sing place.
struct ScrollEffectPropInfo
{
    int32_t m_nEffectID = 0;
    int32_t m_nSingPlace = 0;
};
struct ChiBangEffectPropInfo : ScrollEffectPropInfo
{
};
struct JiangHunEffectPropInfo : ScrollEffectPropInfo
{
};

// A vertex of a terrain effect: position, a normal (0, 1, 0), a colour and texture coordinates.
struct STerrainEffectVertex
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float nx = 0.0f;
    float ny = 1.0f;
    float nz = 0.0f;
    uint32_t color = 0;
    float u = 0.0f;
    float v = 0.0f;

    STerrainEffectVertex() = default;
    STerrainEffectVertex(float px, float py, float pz, uint32_t c, float tu, float tv)
        : x(px), y(py), z(pz), color(c), u(tu), v(tv)
    {
    }
};
#pragma pack(pop)
static_assert(sizeof(STerrainEffectVertex) == 36);
static_assert(sizeof(EffectPropInfo) == 8 && offsetof(EffectPropInfo, m_dwEffectID) == 4);
static_assert(sizeof(MixEffectPropInfo) == 8 && sizeof(ScrollEffectPropInfo) == 8);
static_assert(sizeof(ChiBangEffectPropInfo) == 8 && sizeof(JiangHunEffectPropInfo) == 8);
