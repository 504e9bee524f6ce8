#pragma once
// Attack sequences: one attack as a normalised timeline (0 the start, 1 the end) for each of
// the six professions and ten weapon states: which action segments play one after another
// (action infos) and when sets of bullets leave (attack infos). The items of the
// attack-sequence library, one file each.
//
// Sequence file (little-endian 32-bit values through the platform's archive): version (1002),
// the player switch, 0, the number of attack-data records (6) and the records, then (from
// 1002) the attack-speed switch. Attack data (1001): version, value 1, value 2 (raw), the
// number of weapon states (10) and per state an action-info record and an attack-info
// record. Action info (1001): version, count, the infos (1005: version, time reference,
// segment id, from 1002 the length, from 1003 the start and end references, at 1004 one and
// sixteen ignored values, from 1005 four switches). Attack info (1001): version, count, the
// sets (1002: version, time reference, bullet count, the bullets, from 1002 the set value).
// Bullet (1008): version, value 1, shape, effect count (12) and effect records, skill-element
// count (1) and values, distance, values 12 and 13, size, flight, from 1002 value 10 and the
// flight mode, from 1003 two ignored values and the four run-time values, from 1004 value 11,
// 1005 value 7, 1006 value 8, 1007 value 9, 1008 value 3. Elements beyond the fixed
// capacities (6 attack data, 10 weapon states, 12 effects, 1 skill element) are read and
// dropped. A file that ends early leaves the sequence in its cleaned state.

#include <cstdint>
#include <vector>

#include "brelix/IdxLibItem.h"
#include "brelix/IndexLib.h"
#include "system/actor/GraphicEffect.h"
#include "win32/types.h"

class CArchive;

inline constexpr int kNumProfessions = 6;
inline constexpr int kNumWeaponStates = 10;
inline constexpr int kNumBulletEffects = 12;

struct SAttackBullet
{
    SAttackBullet() { Cleanup(); }
    SAttackBullet(const SAttackBullet& other) = default;
    // Every member but the run-time values, which return to their defaults.
    SAttackBullet& operator=(const SAttackBullet& other);
    virtual ~SAttackBullet() = default;

    void Cleanup();
    void Serialize(CArchive& ar);

    SGraphicEffect* GetEffect(int kind) { return kind >= 0 && kind < kNumBulletEffects ? &m_Effects[kind] : nullptr; }
    const SGraphicEffect* GetEffect(int kind) const
    {
        return kind >= 0 && kind < kNumBulletEffects ? &m_Effects[kind] : nullptr;
    }
    void SetEffect(int kind, const SGraphicEffect* effect)
    {
        if (kind >= 0 && kind < kNumBulletEffects && effect) m_Effects[kind] = *effect;
    }
    DWORD GetSkillElement(int index) const { return index == 0 ? m_dwSkillElement : 0xFFFFFFFFu; }
    void SetSkillElement(int index, DWORD v)
    {
        if (index == 0) m_dwSkillElement = v;
    }
    float GetDistance() const { return m_fDistance; }
    void SetDistance(float d) { m_fDistance = d; }
    float GetRadius() const { return m_nShape == 0 ? m_fSize : 0.0f; }
    void SetRadius(float r)
    {
        if (m_nShape == 0) m_fSize = r;
    }
    float GetRadian() const { return m_nShape == 1 ? m_fSize : 0.0f; }
    void SetRadian(float r)
    {
        if (m_nShape == 1) m_fSize = r;
    }

    DWORD dwBulletValue1;
    int32_t m_nShape;  // 0 circle (the size is a radius), 1 sector (an angle in radians)
    DWORD dwBulletValue3;
    SGraphicEffect m_Effects[kNumBulletEffects];
    DWORD m_dwSkillElement;
    float m_fDistance;
    DWORD dwBulletValue7, dwBulletValue8, dwBulletValue9, dwBulletValue10, dwBulletValue11, dwBulletValue12,
        dwBulletValue13;
    int32_t m_nFlightMode;  // 2: the flight time is added to the caller's time
    float m_fSize;
    float m_fFlight;
    // Values of a playing bullet.
    DWORD m_dwRunValue0, m_dwRunValue1;
    float m_fRunValue2;
    DWORD m_dwRunValue3;

private:
    void ResetRunValues();
};

struct SAttackSet
{
    void Cleanup();
    void Serialize(CArchive& ar);
    DWORD GetAttackCount() const { return static_cast<DWORD>(m_Bullets.size()); }
    SAttackBullet* GetAttack(DWORD index) { return index < m_Bullets.size() ? &m_Bullets[index] : nullptr; }
    const SAttackBullet* GetAttack(DWORD index) const { return index < m_Bullets.size() ? &m_Bullets[index] : nullptr; }
    HRESULT InsertAttack(DWORD index, const SAttackBullet* bullet);
    void RemoveAttack(DWORD index);
    void RemoveAllAttack() { m_Bullets.clear(); }

    DWORD dwAttackSetValue = 0;
    float m_fTimeRef = 0.0f;
    std::vector<SAttackBullet> m_Bullets;
};

struct SActionSegmentInfo
{
    void SetTimeRef(float t) { m_fTimeRef = t; }
    float GetStartTimeRef() const { return m_fStartRef; }
    void Serialize(CArchive& ar);

    float m_fTimeRef = 0.0f;
    float m_fLength = 1.0f;
    DWORD m_dwActionSegmentID = 0xFFFFFFFFu;
    float m_fStartRef = 0.0f;
    float m_fEndRef = 1.0f;
    DWORD m_dwSwitch[4] = {1, 1, 1, 1};
};

struct SAttackSequence_ActionInfo
{
    DWORD GetActionSegmentInfoCount() const { return static_cast<DWORD>(m_Infos.size()); }
    float GetDistance() const { return m_fDistance; }
    SActionSegmentInfo* GetActionSegmentInfo(DWORD i) { return i < m_Infos.size() ? &m_Infos[i] : nullptr; }
    const SActionSegmentInfo* GetActionSegmentInfo(DWORD i) const { return i < m_Infos.size() ? &m_Infos[i] : nullptr; }
    DWORD GetActionSegmentInfoIndexByTimeRef(float time) const;
    const SActionSegmentInfo* GetActionSegmentInfoByTimeRef(float time) const
    {
        return GetActionSegmentInfo(GetActionSegmentInfoIndexByTimeRef(time));
    }
    // The sum of the lengths before the info; 3.4028235e38 beyond the count.
    float GetActionSegmentInfoStartTime(DWORD index) const;
    float CalcDistance();
    // Time references from the weights; E_FAIL (nothing changed) for a distance of 0.
    HRESULT OptimizeActionSegmentInfo();
    HRESULT InsertActionSegmentInfo(DWORD index, const SActionSegmentInfo* info);
    HRESULT InsertActionSegmentInfoByTimeRef(float time, const SActionSegmentInfo* info);
    void RemoveActionSegmentInfo(DWORD index);
    void RemoveActionSegmentInfoByTimeRef(float time)
    {
        RemoveActionSegmentInfo(GetActionSegmentInfoIndexByTimeRef(time));
    }
    void RemoveAllActionSegmentInfo()
    {
        m_Infos.clear();
        m_fDistance = 0.0f;
    }
    void Serialize(CArchive& ar);

    float m_fDistance = 0.0f;
    std::vector<SActionSegmentInfo> m_Infos;
};

struct SAttackSequence_AttackInfo
{
    DWORD GetAttackSetCount() const { return static_cast<DWORD>(m_Sets.size()); }
    SAttackSet* GetAttackSet(DWORD i) { return i < m_Sets.size() ? &m_Sets[i] : nullptr; }
    const SAttackSet* GetAttackSet(DWORD i) const { return i < m_Sets.size() ? &m_Sets[i] : nullptr; }
    DWORD GetAttackSetIndexByTimeRef(float time) const;
    const SAttackSet* GetAttackSetByTimeRef(float time) const { return GetAttackSet(GetAttackSetIndexByTimeRef(time)); }
    HRESULT InsertAttackSet(DWORD index, const SAttackSet* set);
    HRESULT InsertAttackSetByTimeRef(float time, const SAttackSet* set);
    void RemoveAttackSet(DWORD index);
    void RemoveAttackSetByTimeRef(float time) { RemoveAttackSet(GetAttackSetIndexByTimeRef(time)); }
    void RemoveAllAttackSet() { m_Sets.clear(); }
    void Serialize(CArchive& ar);

    std::vector<SAttackSet> m_Sets;
};

struct SAttackData
{
    SAttackData() { Cleanup(); }
    virtual ~SAttackData() = default;
    SAttackData(const SAttackData&) = default;
    SAttackData& operator=(const SAttackData&) = default;

    virtual void Cleanup();
    SAttackSequence_ActionInfo* GetActionInfo(int state)
    {
        return state >= 0 && state < kNumWeaponStates ? &m_ActionInfo[state] : nullptr;
    }
    const SAttackSequence_ActionInfo* GetActionInfo(int state) const
    {
        return state >= 0 && state < kNumWeaponStates ? &m_ActionInfo[state] : nullptr;
    }
    SAttackSequence_AttackInfo* GetAttackInfo(int state)
    {
        return state >= 0 && state < kNumWeaponStates ? &m_AttackInfo[state] : nullptr;
    }
    const SAttackSequence_AttackInfo* GetAttackInfo(int state) const
    {
        return state >= 0 && state < kNumWeaponStates ? &m_AttackInfo[state] : nullptr;
    }
    HRESULT OptimizeActionSegmentInfo();
    void Serialize(CArchive& ar);
    // The move mode that the expositor reads from the second value (0, 1 or 2).
    int32_t GetMoveMode() const { return static_cast<int32_t>(dwAttackDataValue2); }

    DWORD dwAttackDataValue1;
    DWORD dwAttackDataValue2;
    SAttackSequence_ActionInfo m_ActionInfo[kNumWeaponStates];
    SAttackSequence_AttackInfo m_AttackInfo[kNumWeaponStates];
};

class CAttackSequence : public SIdxLibItem
{
public:
    static constexpr DWORD kVersion = 1002;

    CAttackSequence() { Release(); }
    CAttackSequence(const CAttackSequence& other) : SIdxLibItem() { *this = other; }
    CAttackSequence& operator=(const CAttackSequence& other);
    ~CAttackSequence() override = default;

    void OnInitFromFile(const char* folder) override;
    void OnUpdateToFile(const char* folder) const override;
    // Both switches 1, every attack data cleaned.
    void Release() override;
    virtual void Cleanup() { Release(); }
    // E_FAIL for a null path, a file that cannot be opened (logged) or, reading, a file that
    // ends early (the sequence is then cleaned).
    virtual HRESULT Serialize(const char* path, int bSave);

    SAttackData* GetAttackData(int profession)
    {
        return profession >= 0 && profession < kNumProfessions ? &m_AttackData[profession] : nullptr;
    }
    const SAttackData* GetAttackData(int profession) const
    {
        return profession >= 0 && profession < kNumProfessions ? &m_AttackData[profession] : nullptr;
    }
    float GetDistance(int profession, int state) const;
    float GetFlight(int profession, int state, float time) const;
    HRESULT OptimizeActionSegmentInfo();
    int IsPlayerAttackSequence() const { return m_bPlayerAttackSequence; }
    void SetPlayerAttackSequence(int b) { m_bPlayerAttackSequence = b; }
    int IsAssociateAttackSpeed() const { return m_bAssociateAttackSpeed; }
    void SetAssociateAttackSpeed(int b) { m_bAssociateAttackSpeed = b; }

private:
    int32_t m_bPlayerAttackSequence = 1;
    int32_t m_bAssociateAttackSpeed = 1;
    SAttackData m_AttackData[kNumProfessions];
};

class CAttackSequenceLib : public CIndexLib
{
public:
    CAttackSequenceLib();
    ~CAttackSequenceLib() override;
    HRESULT OnNewItem(SIdxLibItem*& pItem) override;
    void OnDeleteItem(SIdxLibItem*& pItem) override;

    static CAttackSequenceLib* GetAttackSequenceLib() { return s_pAttackSequenceLib; }
    static CAttackSequenceLib* s_pAttackSequenceLib;

    CAttackSequence* GetAttackSequence(DWORD id) const;
    CAttackSequence* GetAttackSequenceByIndex(DWORD index) const;
    CAttackSequence* GetSafeAttackSequence(DWORD id);
    CAttackSequence* GetSafeAttackSequenceByIndex(DWORD index);
};
