#pragma once
// The fighting state a person carries: sub-effect status flags, sub-effect abilities,
// learned skills, attackers, PK state, the zone flags of its place and its equipment
// requirement change. In-memory records; the person's save file decides their saved form.

#include <cstdint>
#include <list>
#include <vector>

#include "win32/types.h"

class CKVPerson;

// 256 status flags (0 to 255), each with an on bit, a marked bit, a time, a level, a PK
// value and a use-on-horse switch. The four arrays may be shorter than 256: a missing
// entry reads 0.
class SSubeffectStatus
{
public:
    static constexpr int FLAG_COUNT = 256;

    // 0 outside 0 to 255; else the flag's on bit.
    int IsHaveFlag(int flag) const;
    float GetFlagTime(int flag) const;
    int8_t GetFlagPKValue(int flag) const;
    uint8_t GetUseOnHorse(int flag) const;
    // 0 also while the flag's on bit is clear.
    uint8_t GetFlagLv(int flag) const;

    // A negative flag is ignored; the array grows to flag + 1 entries (new ones 0). The
    // bit sets are not touched.
    void SetFlagTime(int flag, float time);
    void SetFlagLv(int flag, uint8_t level);
    void SetFlagPKValue(int flag, int8_t value);
    void SetUseOnHorse(int flag, uint8_t onHorse);

    // 0 for a flag outside 0-255. Off: clears the on and marked bits and zeroes the four
    // entries. On: sets the on bit, sets or clears the marked bit, stores the entries.
    int SetFlag(int flag, int on, int marked, uint8_t level, float time, int8_t pkValue, uint8_t onHorse);

    // All sets empty, all arrays freed.
    void Clear();

    // Nothing while no status 0-127 is set; else every status with time left loses the
    // seconds, and those at 0 or below end (pack 13391 to a player's client for each, then
    // property change 117 once). Defined with the person's sub-effects.
    void LogicFlag(float seconds, CKVPerson* person);

    // The eight 64-bit words of the four sets: on 0-127, marked 0-127, on 128-255,
    // marked 128-255, low word first in each.
    uint64_t m_Bits[8] = {};
    std::vector<float> m_FlagTime;
    std::vector<uint8_t> m_FlagLv;
    std::vector<int8_t> m_FlagPKValue;
    std::vector<uint8_t> m_UseOnHorse;

private:
    // Word index and bit of a flag in the on (marked = false) or marked set.
    static int Word(int flag, bool marked) { return (flag < 128 ? 0 : 4) + (marked ? 2 : 0) + (flag & 127) / 64; }
    static uint64_t Bit(int flag) { return uint64_t{1} << (flag & 63); }
};

// Ability changes granted by sub-effects: 38 words in this order.
struct SSubeffectAbilityData
{
    int32_t nAdd1[14];
    float fMul1[4];
    int32_t nAdd2[2];
    float fMul2[2];
    int32_t nAdd3[16];

    SSubeffectAbilityData() { Clear(); }
    // Additive values 0, multipliers 1.0.
    void Clear();
};
static_assert(sizeof(SSubeffectAbilityData) == 38 * 4);

// The learned skills by slot (slots 0 to 23 are used) with levels and cooldowns. A cooldown
// is the tick count (ms) at which the slot is ready again, 0 for never set; it is not saved.
class SSkillData
{
public:
    static constexpr int SLOT_COUNT = 24;

    // -1 (0 for the cooldown) for an empty array or a slot beyond it.
    int GetSkillID(DWORD slot) const;
    int GetSkillLv(DWORD slot) const;
    DWORD GetSkillCoolDown(DWORD slot) const;
    // Grows the array to slot + 1 entries (new ids and levels -1, cooldowns 0).
    void SetSkillID(DWORD slot, int id);
    void SetSkillLv(DWORD slot, int level);
    void SetSkillCoolDown(DWORD slot, DWORD time);

    // Empties the three arrays and sets the two further ints to -1.
    void Clear();
    void ClearSkillCoolDown() { m_CoolDown.clear(); }

    int GetSlotCount() const { return static_cast<int>(m_SkillID.size()); }

    int m_nValue1 = -1;
    int m_nValue2 = -1;

private:
    std::vector<int> m_SkillID;
    std::vector<int> m_SkillLv;
    std::vector<DWORD> m_CoolDown;
};

struct SBeAttackerInfo
{
    int nID = -1;
    float fTime = 0.0f;  // the attacker's last hit

    bool operator==(const SBeAttackerInfo& other) const { return nID == other.nID; }
};

// Who has attacked a person: the credited attacker and two lists of at most 50 attackers,
// players by global ID and the others by object ID.
struct SBeAttackData
{
    static constexpr int MAX_ATTACKERS = 50;

    int nAttackerID = -1;
    int nAttackerGroup = -1;
    float fAttackTime = 0.0f;
    std::list<SBeAttackerInfo> PlayerList;
    std::list<SBeAttackerInfo> OtherList;

    void Clear();
    // 1 when the player list (player != 0) or the other list holds the id.
    int IsHaveAttackerConst(int id, int player) const;
    int IsHaveAttacker(int id, int player) const { return IsHaveAttackerConst(id, player); }
    // 2 when the id was listed (its time replaced), 1 when appended, -1 when the chosen
    // list already holds 50 entries.
    int AddAttacker(int id, float time, int player);
    // Removes the first entry of the id from the chosen list: 1, or 0 when there is none.
    int DelAttacker(int id, int player);
    // The credited attacker while its hit lies at most "PlayerExpAttackInterval" seconds
    // back on the game clock (0 without a clock), else -1.
    int GetAttackerID() const;
};

// HP that one player (kind 0, by global ID) or one team (kind 1, by team ID) took from a
// person. Kept only in the person's list.
struct SHitPersonHPData
{
    static constexpr uint8_t KIND_PLAYER = 0;
    static constexpr uint8_t KIND_TEAM = 1;

    uint8_t byKind = KIND_PLAYER;
    DWORD dwID = 0xFFFFFFFFu;
    float fHP = 0.0f;

    bool SameKey(const SHitPersonHPData& other) const { return byKind == other.byKind && dwID == other.dwID; }
};

struct SPKData
{
    float fPKValue = 0.0f;
    float fBlueNameTime = 0.0f;
    int nLastKillerID = -1;
    float fLastKilledTime = -1.0f;

    void Clear() { *this = SPKData(); }
    int IsRedName() const { return fPKValue > 14.99f ? 1 : 0; }
    int IsBlueName() const { return fBlueNameTime > 0.0001f ? 1 : 0; }
    int IsSecurityRisk() const { return fPKValue > 15.0f ? 1 : 0; }
};

// The zone flags of the place where a person stands.
class SSceneZone
{
public:
    static constexpr DWORD ZONE_DISCARD_FORBIDDEN = 0x10;
    static constexpr DWORD ZONE_SAFE = 0x100;

    SSceneZone() { SSceneZone::Clear(); }
    SSceneZone(const SSceneZone&) = default;
    SSceneZone& operator=(const SSceneZone&) = default;
    virtual ~SSceneZone() = default;

    // Resets the record; returns 0.
    virtual int Clear();

    DWORD dwZoneFlags;
    int32_t nValue1;
    int32_t nValue2;
    int32_t nValue3;
    uint8_t byReserved[32];
};

// The person's pending change of equipment requirements.
struct SEquipNeedAttChange
{
    int32_t nValue[6];
    float fFactor;

    SEquipNeedAttChange() { Clear(); }
    int Clear();
};

// A row of the skill-state table: 19 columns; empty: -1 in each but column 17, which is 0.
struct SSkillStateAttrib
{
    static constexpr int COL_COUNT = 19;

    int32_t nCol[COL_COUNT];

    SSkillStateAttrib() { Reset(); }
    void Reset();
};
static_assert(sizeof(SSkillStateAttrib) == 19 * 4);

// A row of the NPC-effect table: 10 columns; empty: -1 in columns 0 to 8, 0 in column 9.
struct SNPCEffectPro
{
    static constexpr int COL_COUNT = 10;

    int32_t nCol[COL_COUNT];

    SNPCEffectPro() { Reset(); }
    void Reset();
};
static_assert(sizeof(SNPCEffectPro) == 10 * 4);
