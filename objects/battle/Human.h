#pragma once
// CHuman: the battle unit with a human body. It climbs (ladders drive it), falls with
// bounces, gets up, and walks to a horse, mounts it and dismounts; the rest is the battle
// unit's.

#include <cstdint>

#include "objects/battle/BattleUnit.h"
#include "objects/core/ColumnObj.h"
#include "objects/core/MoveRecords.h"

class CHuman : public CBattleUnit
{
public:
    static constexpr uint32_t kRecordVersion = 5;
    static constexpr int16_t kHorseType = 1400;
    static constexpr int16_t kHeroType = 1151;
    // Command 137: word 0 the horse's CRID, word 1 the mode (0 mount, else dismount), word 2
    // the side chosen to mount from.
    static constexpr uint32_t kCmdMount = 137;

    CHuman();
    ~CHuman() override;
    CHuman(const CHuman&) = delete;
    CHuman& operator=(const CHuman&) = delete;

    // --- overrides
    // Moves only in state 0; attacks in state 0 or a paused climb; 137 mounts or dismounts.
    HRESULT ReceiveCmd(SGameCommand& cmd) override;
    // The battle unit's record, then version 5: the state and, climbing or falling, its
    // parameters.
    void Serialize(CBXArchive& ar) override;
    HRESULT Init(SSceneObjInit* init) override;
    HRESULT ServerLogic() override;
    HRESULT ClientLogic() override;
    HRESULT Die(ENUM_UNITDEATHMODE mode, uint8_t deadLogicFrames) override;
    // Mode 2 as mode 0; mode 3 leaves no body.
    HRESULT CreateBody(ENUM_UNITDEATHMODE mode) override;
    int IsCanBeAttacked() const override
    {
        return m_nHumanState != 2 && m_nHumanState != 4 && CBattleUnit::IsCanBeAttacked() ? 1 : 0;
    }
    HRESULT FrameMove() override;
    HRESULT UpdateShadow(IDirect3DDevice8* device, int flag) override;
    HRESULT RenderShadow(IDirect3DDevice8* device) override;
    // While mounting, the horse never stands in the way.
    int OnMBT_ObjTest(const SBoundCircle* hard, const SBoundCircle* soft, CColumnObj* obj, void* user) override;
    // Ignored while falling or arising.
    void BeKilled(DWORD attack, DWORD bulletType) override;

    // --- human state: 0 default, 1 climbing, 2 falling, 4 arising, 5 mounting, 6 dismounting
    int GetHumanState() const { return m_nHumanState; }
    int IsDefaultHumanState() const { return m_nHumanState == 0 ? 1 : 0; }
    int IsClimbing() const { return m_nHumanState == 1 ? 1 : 0; }
    int IsFalling() const { return m_nHumanState == 2 ? 1 : 0; }
    int IsArising() const { return m_nHumanState == 4 ? 1 : 0; }
    int IsMounting() const { return m_nHumanState == 5 ? 1 : 0; }
    int IsDismounting() const { return m_nHumanState == 6 ? 1 : 0; }
    int IsCanDoAttackHumanState() const
    {
        return m_nHumanState == 0 || (m_nHumanState == 1 && HumanAction_Climbing_IsPaused()) ? 1 : 0;
    }
    SClimbingPara* GetClimbingPara() { return &m_ClimbingPara; }
    SFallingPara* GetFallingPara() { return &m_FallingPara; }

    // --- climbing: m_nFirst is the direction (1 upwards), m_nSecond the paused flag
    // E_FAIL when dead; from state 0 enters state 1 (0); in state 1 turns (0); else 1.
    HRESULT HumanAction_Climbing_Start(int direction, int paused);
    // E_FAIL when dead or not climbing; 0 when a playing animation turned round, else 1.
    HRESULT HumanAction_Climbing_SetDir(int direction);
    int HumanAction_Climbing_IsPaused() const { return m_ClimbingPara.m_nSecond; }
    int HumanAction_Climbing_IsUpwards() const { return m_ClimbingPara.m_nFirst; }
    // The ladder holds and releases the climbers behind a stopped one.
    void HumanAction_Climbing_Pause(int on) { m_ClimbingPara.m_nSecond = on ? 1 : 0; }
    // Ends a climb: back to state 0 with the climbing values reset (0). E_FAIL when dead or
    // not climbing.
    HRESULT HumanAction_Climbing_Stop();
    HRESULT HumanAction_Fall(const D3DXVECTOR3*, const D3DXVECTOR3*, float) { return E_FAIL; }

    // --- mounting
    int IsDoingMountAction() const { return m_bDoingMountAction; }
    void StartMountAction() { m_bDoingMountAction = 1; }
    void StopMountAction() { m_bDoingMountAction = 0; }
    void SetHorseTextId(DWORD id) { m_dwHorseTextId = id; }
    void SetHorseActorId(DWORD id) { m_dwHorseActorId = id; }
    DWORD GetHorseTextId() const { return m_dwHorseTextId; }
    DWORD GetHorseActorId() const { return m_dwHorseActorId; }
    // Takes the damage off the horse's HP; 1 when it falls below 0.
    int HorseBeWounded(float damage)
    {
        m_fHorseHP -= damage;
        return m_fHorseHP < 0.0f ? 1 : 0;
    }
    // The CRID of a horse within the radius, -1 when none.
    DWORD FindHorseByCircle(float radius);
    // 0 unless the CRID names a living horse; then (x, z) of `pos` into `out` and whether a
    // path leads there.
    int TryMount(DWORD horseCRID, const D3DXVECTOR3* pos, CGamePath* path, D3DXVECTOR3* out);
    // A step of walking to the cached command's horse and, once there, becoming its rider.
    HRESULT DoingMount();
    void GetPersonTumbingPos(float* x, float* z) const;

protected:
    // Stores a state; a leaving to state 0 (or another outside 1..8) stops the animation and
    // gives the bound back. Nothing for a dead unit.
    void SetHumanState(int state);
    // Back to state 0 (the animation stopped, the bound given back).
    void ResetHumanState();
    // One display step of a falling body.
    void FrameMove_Falling();
    // The nearer of the horse's two sides (side 1 on a tie), its place and heading.
    static int ChooseRideSide(const CSceneObj* unit, const CSceneObj* horse, D3DXVECTOR3* pos, float* dir);

    float m_fHorseHP = 1000.0f;
    int32_t m_nHumanState = 0;
    SClimbingPara m_ClimbingPara;
    SFallingPara m_FallingPara;
    int32_t m_bDoingMountAction = 0;
    uint32_t m_dwHorseTextId = 0xFFFFFFFFu;
    uint32_t m_dwHorseActorId = 0xFFFFFFFFu;
};
