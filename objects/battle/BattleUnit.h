#pragma once
// CBattleUnit: the base of every object that fights. Only what the game-object core calls is
// here yet; the battle units' own code completes the class.

#include "objects/core/DynamicObj.h"

// What a battle unit is doing.
enum ENUM_BATTLEUNIT_LOGIC : int32_t
{
    BUL_IDLE = 0,
    BUL_MOVE = 1,
    BUL_USEKVITEM = 2,
    BUL_BEHIT = 3,
    BUL_PICKITEM = 4,
    BUL_STALL = 5,
    BUL_TOUCHOFFEVENT = 6,
    BUL_RUNEVENT = 7,
    BUL_DEATH = 8,
    BUL_DOACTION = 9,
};

class CBattleUnit : public CDynamicObj
{
public:
    CBattleUnit() = default;
    ~CBattleUnit() override;

    int GetBattleUnitLogic() const { return m_eBattleUnitLogic; }
    // Whether the unit may be put to sleep now (1 without a brain).
    virtual int IsCanBeInactivedNow() { return 1; }
    virtual int IsMale() const { return 1; }

    // --- header rules
    int IsDeathLogic() const { return m_eBattleUnitLogic == BUL_DEATH ? 1 : 0; }
    int IsDoingAttack() const override
    {
        return m_eBattleUnitLogic == BUL_USEKVITEM || (m_eBattleUnitLogic == BUL_BEHIT && m_nAttackObjID != -1) ? 1 : 0;
    }
    // Bit 14 of the actor description's flags (the library's default description without one).
    int IsCanBeSelected() const override { return (GetSafeAttrib()->m_dwFlags >> 14) & 1; }
    int IsGarrisoning() const { return m_dwGarrisonBuildingCRID != 0xFFFFFFFFu ? 1 : 0; }
    DWORD GetGarrisoningBuildingCRID() const { return m_dwGarrisonBuildingCRID; }
    // The unit joins or leaves the garrison of a martial building.
    virtual HRESULT StartGarrisoning(DWORD buildingCRID)
    {
        m_dwGarrisonBuildingCRID = buildingCRID;
        return S_OK;
    }
    virtual HRESULT EndGarrisoning()
    {
        m_dwGarrisonBuildingCRID = 0xFFFFFFFFu;
        return S_OK;
    }
    // The weapon's range, the extra when positive and the can-be-hit radius when positive.
    float GetMaxAttackRange(float extra) const
    {
        const float radius = GetCanBeHitRadius();
        return m_fWeaponAttackRange + (extra > 0.0f ? extra : 0.0f) + (radius > 0.0f ? radius : 0.0f);
    }
    float GetMaxAttackRangeSq(float extra) const
    {
        const float range = GetMaxAttackRange(extra);
        return range * range;
    }
    int IsHaveHost() const { return m_dwHostCRID != 0xFFFFFFFFu ? 1 : 0; }
    int IsBoss() const { return m_nBossLevel != -1 ? 1 : 0; }
    int GetBossLevel() const { return m_nBossLevel; }
    int GetGameSide() const override { return m_nGameSide; }
    void SetGameSide(int side) { m_nGameSide = side; }
    float GetAttackSpeed() const { return m_fAttackSpeed; }
    void SetAttackSpeed(float v) { m_fAttackSpeed = v; }
    float GetWeaponAttackRange() const { return m_fWeaponAttackRange; }
    void SetWeaponAttackRange(float v) { m_fWeaponAttackRange = v; }
    int GetCurrentDoActionIndex() const { return m_nCurrentDoActionIndex; }
    void SetCurrentDoActionIndex(int i) { m_nCurrentDoActionIndex = i; }
    DWORD GetDoActionTargetCRID() const { return m_dwDoActionTargetCRID; }
    int IsMining() const { return m_bMining; }
    int IsApplyPlayerDoAction() const { return m_bApplyPlayerDoAction; }
    int IsRadarVip() const { return m_bRadarVip; }
    int GetRadarIconType() const { return m_nRadarIconType; }
    DWORD GetSoul_TargetGlobleID() const { return m_dwSoulTargetGlobalID; }
    void SetSoul_TargetGlobleID(DWORD id) { m_dwSoulTargetGlobalID = id; }
    DWORD GetSoul_TargetCRID() const { return m_dwSoulTargetCRID; }
    void SetSoul_TargetCRID(DWORD id) { m_dwSoulTargetCRID = id; }
    float GetSoul_LockTime() const { return m_fSoulLockTime; }
    void SetSoul_LeftTime(float t) { m_fSoulLockTime = t; }
    float GetSoul_StartTime() const { return m_fSoulStartTime; }
    void SetSoul_StartTime(float t) { m_fSoulStartTime = t; }
    // Only while mining: the action ends, mining stops, the clients hear update command 15 and
    // property 158 is marked changed.
    void StopMiningFromKV()
    {
        if (!m_bMining) return;
        m_dwDoActionTargetCRID = 0xFFFFFFFFu;
        m_nCurrentDoActionIndex = -1;
        m_bMining = 0;
        SendUpdateCmdToClient(15, 1);
        ChangeProp(158);
    }

protected:
    ENUM_BATTLEUNIT_LOGIC m_eBattleUnitLogic = BUL_IDLE;
    int32_t m_nAttackObjID = -1;
    uint32_t m_dwGarrisonBuildingCRID = 0xFFFFFFFFu;
    uint32_t m_dwHostCRID = 0xFFFFFFFFu;
    int32_t m_nBossLevel = -1;
    int32_t m_nGameSide = 0;
    float m_fAttackSpeed = 1.0f;
    float m_fWeaponAttackRange = 0.0f;
    int32_t m_nCurrentDoActionIndex = -1;
    uint32_t m_dwDoActionTargetCRID = 0xFFFFFFFFu;
    int32_t m_bMining = 0;
    int32_t m_bApplyPlayerDoAction = 0;
    int32_t m_bRadarVip = 0;
    int32_t m_nRadarIconType = 0;
    uint32_t m_dwSoulTargetGlobalID = 0xFFFFFFFFu;
    uint32_t m_dwSoulTargetCRID = 0xFFFFFFFFu;
    float m_fSoulLockTime = 0.0f;
    float m_fSoulStartTime = 0.0f;
};
