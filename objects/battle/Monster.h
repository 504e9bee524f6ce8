#pragma once
// CMonster: the monster (type 1100), a function NPC that can be attacked and fights. It keeps a
// monster state for its brain, the return and chase distances from its rules object, a
// peace/fight display state on the client, and can be the ball of the football game: it then
// follows a player character, carried in front of it and rolling while the character moves.
// CSummon: a summoned monster (type 1101) that changes nothing else.

#include <cstdint>

#include "objects/battle/NPC.h"

class CMonster : public CFuncNPC
{
public:
    static constexpr float kRollSpeed = 6.14f;  // radians a second
    static constexpr float kPeaceSearchTime = 2.0f;

    CMonster() { m_nObjType = 1100; }
    ~CMonster() override = default;
    CMonster(const CMonster&) = delete;
    CMonster& operator=(const CMonster&) = delete;

    // Attack command 202; a dead or petrified monster ignores every command (0).
    HRESULT ReceiveCmd(SGameCommand& cmd) override;
    // The function NPC's build; exactly type 1100 then runs Init without a record.
    HRESULT Build() override;
    // The function NPC's record, then a u32 version (0 written, ignored when read).
    void Serialize(CBXArchive& ar) override;
    void OnAfterChangeExcelID() override;
    // The football matrix while following, else the object's own.
    const D3DXMATRIX* GetRootMatrix() const override;
    // The state follows the attack: 0 to 2 while attacking, 2 to 0 after; 1 is held.
    HRESULT ServerLogic() override;
    // The peace/fight display, then the battle unit's client logic.
    HRESULT ClientLogic() override;
    HRESULT Die(ENUM_UNITDEATHMODE mode, uint8_t deadLogicFrames) override;
    int IsCanBeAttacked() const override { return CBattleUnit::IsCanBeAttacked(); }
    int GetPKType() const override { return 1; }
    // Activation thinks once; deactivation idles the unit.
    HRESULT SetActived(int bActive) override;
    // Distances (attributes 109, 32, 97) and the running flag (50) from the rules object.
    void OnKvObjectAttached() override;
    // As the function NPC's; E_FAIL, *length untouched, when the record does not fit.
    int GetInitData(void* buffer, DWORD* length) override;
    // A dead monster and a record that does not load are refused with E_FAIL.
    int SetInitData(DWORD excelID, const void* buffer, DWORD length) override;
    using CFuncNPC::SetInitData;
    HRESULT FrameMove() override;
    // While following, collisions are ignored (1).
    int OnMBT_HardBound(CColumnObj* obj, void* user) override;
    int OnMBT_SoftBound(CColumnObj* obj, void* user) override;
    HRESULT StartBeHit(int kind, float value, float angle, DWORD attackerCRID, int flag) override;
    int IsFightState() const override { return m_nPlayerState == 1 ? 1 : 0; }
    void SetPlayerState(int state) override { m_nPlayerState = state; }
    int GetPlayerState() const override { return m_nPlayerState; }
    // Shared with hirelings: moving by the run flag, the hit and death states by table, else
    // 15 in the fight state or an idle variant after 7 s.
    uint8_t CalcMeshIndex(ENUM_BATTLEUNIT_STATE state) override;

    // A change to a state other than 1 or 2 interrupts what the monster does, unless it is
    // carrying out a move (command 112).
    void SetMonsterState(int state);
    int GetMonsterState() const { return m_nMonsterState; }
    // 1 while the followed CRID names a living battle unit that is not dying.
    virtual int IsFollowingObject() const;
    // Leaving a player character (-1) frees its football. 1.
    int SetFollowObject(DWORD crid);
    DWORD GetFollowingObject() const { return m_dwFollowingObject; }

    float GetReturnDist() const { return m_fReturnDist; }
    float GetReturnDistSq() const { return m_fReturnDistSq; }
    float GetBattleReturnDist() const { return m_fBattleReturnDist; }
    float GetBattleReturnDistSq() const { return m_fBattleReturnDistSq; }
    float GetChaseDistSq() const { return m_fChaseDistSq; }
    int IsHaveReturnDist() const { return m_fReturnDistSq > 0.001f ? 1 : 0; }
    int IsHaveChaseDist() const { return m_fChaseDistSq > 0.001f ? 1 : 0; }
    // A positive distance is kept with its square; anything else keeps 0.
    void SetKvReturnDist(float dist);
    void SetKvBattleReturnDist(float dist);
    void SetKvChaseDist(float dist);
    int IsCanCollectItem() const { return 0; }
    int IsCanSummonDoAttack() const { return 0; }
    float GetStateTimer() const { return m_fStateTimer; }

    // The roll angle and search timer all monsters share.
    static float GetRollAngle() { return s_fRollAngle; }
    static float GetSharedSearchTimer() { return s_fSearchTimer; }
    static void ResetSharedState()
    {
        s_fRollAngle = 0.0f;
        s_fSearchTimer = 0.0f;
    }

protected:
    // Places the unit in front of the player character it follows, as its football.
    void TakeFootballPlace();
    // The character the monster follows gives up its football and reports it (command 18).
    void ReleaseFollower(CSceneObj* follower);

    int32_t m_nMonsterState = 0;
    float m_fReturnDist = 0.0f;
    float m_fReturnDistSq = 0.0f;
    float m_fBattleReturnDist = 0.0f;
    float m_fBattleReturnDistSq = 0.0f;
    float m_fChaseDistSq = 0.0f;
    int32_t m_nPlayerState = 0;
    float m_fStateTimer = 0.0f;
    uint32_t m_dwFollowingObject = 0xFFFFFFFFu;

    static float s_fRollAngle;
    static float s_fSearchTimer;
    static D3DXMATRIX s_matFootball;
};

class CSummon : public CMonster
{
public:
    CSummon() { m_nObjType = 1101; }
    ~CSummon() override = default;
    CSummon(const CSummon&) = delete;
    CSummon& operator=(const CSummon&) = delete;
};
