#pragma once
// The data records of the four skill tables (skills, units, attacks, damages) and the small
// link records between them. A skill names a unit per level, a unit its attacks, an attack
// its damages. The skill and damage records are stored byte for byte in the binary tables.

#include <cstddef>
#include <cstdint>
#include <vector>

// Capability bits shared by the skill, attack and damage records.
struct SKVSkillCaps
{
    // 1 when any bit of the mask is set.
    static int IsHave(uint32_t caps, uint32_t mask) { return (caps & mask) ? 1 : 0; }
    // Sets `add`, then clears `remove`: a bit in both ends up clear.
    static uint32_t Modify(uint32_t caps, uint32_t add, uint32_t remove)
    {
        if (add) caps |= add;
        if (remove) caps &= ~remove;
        return caps;
    }
    static uint32_t Set(uint32_t caps, uint32_t mask, int on) { return on ? caps | mask : caps & ~mask; }
};

struct SSkillUnitInfo
{
    int32_t nUnitID = -1;
    int32_t nValue = 0;
};

// One attack of a unit.
struct SSkillAttackInfo
{
    uint32_t dwAttackID = 0;
};

struct SSkillDamageInfo
{
    uint32_t dwDamageID = 0xFFFFFFFFu;  // none
    float fValue = 0.0f;
};

#pragma pack(push, 1)
// The unit a skill uses at one level.
struct SKVSkillLevelEntry
{
    uint32_t dwUnitID;  // 0xFFFFFFFF: none
    float fLevelValue;
};

struct SKVSkillData
{
    static constexpr int LEVEL_COUNT = 25;

    int32_t nID;  // the row key
    uint8_t byStudyAbility;
    uint8_t byKind;
    uint8_t byOnHorse;
    int32_t nHostility;
    uint32_t dwCaps;  // bits 0 to 11 from the table
    SKVSkillLevelEntry Levels[LEVEL_COUNT];

    // Skill ID 0, bytes 4 to 14 zero, every level entry (-1, 0.0).
    SKVSkillData();
    // Skill ID -1, bytes 4 to 14 zero, every level entry (-1, 0.0).
    void Clear();

    int IsHaveCaps(uint32_t mask) const { return SKVSkillCaps::IsHave(dwCaps, mask); }
    void ModifyCaps(uint32_t add, uint32_t remove) { dwCaps = SKVSkillCaps::Modify(dwCaps, add, remove); }
    void SetCaps(uint32_t mask, int on) { dwCaps = SKVSkillCaps::Set(dwCaps, mask, on); }
};

struct SKVSkillDamageData
{
    static constexpr int EFFECT_COUNT = 8;

    uint32_t dwID;  // the row key
    uint32_t dwCol1;
    uint8_t byCol2;
    int32_t nHostility;
    uint32_t dwCol4;
    uint32_t dwCol5;
    uint32_t dwCol6;
    float fCol7;
    int32_t nStatusID;
    int32_t nStatusLevel;
    int32_t nCol19;
    uint8_t byHitKind;
    float fStatusTime;
    float fCol22;
    uint32_t dwEffectID[EFFECT_COUNT];  // 0xFFFFFFFF: empty
    int32_t nEffectValue[EFFECT_COUNT];
    int32_t nEffectOnSelf[EFFECT_COUNT];
    uint32_t dwCaps;  // bits 0 to 8 from the table

    SKVSkillDamageData() { Clear(); }
    // Both IDs and the eight effect IDs -1, everything else 0.
    void Clear();

    int IsHaveCaps(uint32_t mask) const { return SKVSkillCaps::IsHave(dwCaps, mask); }
    void ModifyCaps(uint32_t add, uint32_t remove) { dwCaps = SKVSkillCaps::Modify(dwCaps, add, remove); }
    void SetCaps(uint32_t mask, int on) { dwCaps = SKVSkillCaps::Set(dwCaps, mask, on); }
};
#pragma pack(pop)

static_assert(sizeof(SKVSkillLevelEntry) == 8);
static_assert(sizeof(SKVSkillData) == 215);
static_assert(offsetof(SKVSkillData, byStudyAbility) == 4 && offsetof(SKVSkillData, byKind) == 5 &&
              offsetof(SKVSkillData, byOnHorse) == 6 && offsetof(SKVSkillData, nHostility) == 7 &&
              offsetof(SKVSkillData, dwCaps) == 11 && offsetof(SKVSkillData, Levels) == 15);
static_assert(sizeof(SKVSkillDamageData) == 150);
static_assert(offsetof(SKVSkillDamageData, dwCol1) == 4 && offsetof(SKVSkillDamageData, byCol2) == 8 &&
              offsetof(SKVSkillDamageData, nHostility) == 9 && offsetof(SKVSkillDamageData, fCol7) == 25 &&
              offsetof(SKVSkillDamageData, nStatusID) == 29 && offsetof(SKVSkillDamageData, byHitKind) == 41 &&
              offsetof(SKVSkillDamageData, fStatusTime) == 42 && offsetof(SKVSkillDamageData, dwEffectID) == 50 &&
              offsetof(SKVSkillDamageData, nEffectValue) == 82 && offsetof(SKVSkillDamageData, nEffectOnSelf) == 114 &&
              offsetof(SKVSkillDamageData, dwCaps) == 146);

struct SKVSkillUnitData
{
    static constexpr int TEXT_ATTACKS = 10;

    int32_t nID = -1;
    int32_t nCol[7] = {-1, -1, -1, -1, -1, -1, -1};  // nCol1 to nCol7
    int32_t nLinkUnitID = -1;
    std::vector<SSkillAttackInfo> AttackIDs;
    int32_t nCol19 = 0;  // not reset by Clear

    // The nine ints -1 and the attack list emptied.
    void Clear();

    // Copies attack i into `out` and returns 1; 0 for a null `out` or i outside the list.
    int GetAttackIDByIndex(int i, SSkillAttackInfo* out) const;
    // Overwrites attack i, first growing the list to i + 1 (new attacks 0); nothing for i < 0.
    void SetIDGroup(const SSkillAttackInfo& info, int i);
};

struct SKVSkillAttackData
{
    static constexpr int TEXT_DAMAGES = 32;

    uint32_t dwID;
    int32_t nGraphID;
    float fCol2;
    uint8_t byCol3;
    float fCol4;
    float fCol5;
    uint8_t byCol6;
    float fCol7;
    float fCol8;
    uint8_t byCol9;
    int32_t nNeedWeapon;
    uint8_t byUseCount1;
    float fWear1;
    uint8_t byUseCount2;
    float fWear2;
    int32_t nWearTiming;
    float fCost1;
    float fCost2;
    float fCost3;
    uint8_t byCol19;
    float fCol20;
    uint32_t dwCaps;  // bits 0 to 11 from the table
    std::vector<SSkillDamageInfo> DamageInfos;

    SKVSkillAttackData() { Clear(); }
    // ID and graph ID -1, every other field 0, the damage list emptied.
    void Clear();

    // Copies damage pair i into `out` and returns 1; 0 for a null `out` or i outside the list.
    int GetDamageInfoByIndex(int i, SSkillDamageInfo* out) const;
    // Overwrites pair i, first growing the list to i + 1 (new pairs (0xFFFFFFFF, 0.0));
    // nothing for i < 0.
    void SetDamageInfo(const SSkillDamageInfo& info, int i);

    int IsHaveCaps(uint32_t mask) const { return SKVSkillCaps::IsHave(dwCaps, mask); }
    void ModifyCaps(uint32_t add, uint32_t remove) { dwCaps = SKVSkillCaps::Modify(dwCaps, add, remove); }
    void SetCaps(uint32_t mask, int on) { dwCaps = SKVSkillCaps::Set(dwCaps, mask, on); }
};
