#pragma once
// CDynamicObj: every object that moves on the map (battle units, horses, vehicles). On top
// of the collision column it keeps a soft circle, a pedestal (speeds, turn speed, move
// mode), a small state machine (idle, moving, turning, waiting), a path of map units with
// the way of waypoints it follows, and the per-frame step that walks, turns, side-steps
// obstacles and slides along walls. Client and server share the class; the run mode picks
// the branches.

#include <cstdint>
#include <vector>

#include "objects/core/ColumnObj.h"
#include "objects/core/MoveRecords.h"
#include "system/actor/AIPossibility.h"
#include "system/scene/SceneZone.h"
#include "system/scene/map/GamePath.h"
#include "system/sceneobj/Pedestal.h"

struct SAIEvent;
class CGraphicEffectPlayer;

struct SDynamicObjInit : SColumnObjInit
{
};

// How a moving object steps past an obstacle: straight, or along one of the two normals of
// the line to it.
enum ENUM_DYNAMICOBJ_FORWARD_MODE : int32_t
{
    DOFM_STRAIGHT = 0,
    DOFM_SIDE_1 = 1,
    DOFM_SIDE_2 = 2,
};

// A map unit by its integer coordinates.
struct SDynamicObjMU
{
    int32_t x = 0;
    int32_t z = 0;

    bool operator==(const SDynamicObjMU& o) const { return x == o.x && z == o.z; }
};

class CDynamicObj : public CColumnObj
{
public:
    static constexpr uint32_t kRecordVersion = 5;

    // Dynamic states.
    static constexpr int kStateIdle = 0;
    static constexpr int kStateMoving = 1;
    static constexpr int kStateTurning = 2;
    static constexpr int kStateWaiting = 3;

    CDynamicObj();

    // --- overrides, in the order of the scene object's table
    void TerminateCurrentCachedCmd() override;
    ~CDynamicObj() override;
    HRESULT ReceiveCmd(SGameCommand& cmd) override;
    HRESULT Build() override;
    void Release() override;
    // The column object's record, then u32 version 5 and the movement state (see the cpp).
    void Serialize(CBXArchive& ar) override;
    // A dash to pos: (pos, check units, test dynamic, test static, check units 2, push others,
    // _); 1 when nothing moved, 0 after the jump, E_FAIL without a point.
    int ImmediatelyMoveToPos(const D3DXVECTOR3* pos, int checkUnits, int testDynamic, int testStatic, int checkUnits2,
                             int pushOthers, int arg7) override;
    void OnPositionChanged(int unitChanged, int blockChanged) override;
    CSceneZone* GetSceneZone() override { return nullptr; }
    HRESULT Init(SSceneObjInit* init) override;
    HRESULT LogicFrame() override;
    HRESULT ServerLogic() override;
    HRESULT ClientLogic() override;
    // The zones are recomputed; the server wakes the NPCs around (DynamicObjNet.cpp).
    void OnAttachToScene() override;
    void OnDetachFromScene() override;
    // Properties 23-34, 37, 39, 38 and 160 after the scene object's.
    void InitChangePropArray() override;
    int FillPropValue(SNetUpdatePropInfo* info) override;
    int ReceivePropValue(const SNetUpdatePropHeader* header) override;
    void OnKvObjectAttached() override;
    SPedestal* GetPedestal() override { return &m_Pedestal; }
    int GetMoveMode() const override { return m_Pedestal.m_byMoveMode; }
    void InitAddedCommandArray() override { CColumnObj::InitAddedCommandArray(); }
    int FillAddedCmd(SObjUpdateCmdInfo* info) override { return CColumnObj::FillAddedCmd(info); }
    // Kind 1: the position and heading (CSetDirInfo); the client applies only the heading.
    HRESULT ServerFillUpdateCmd(WORD cmdID, void* data, WORD* size) override;
    HRESULT ClientReceiveUpdateCmd(WORD cmdID, const void* data, WORD size) override;
    void SetLastServerPos(float x, float y, float z) override;
    int GetArmorSoundType() const override;
    void CleanUpNotifyPlayerList() override;
    void UpdateNotifyPlayerList() override;
    CNotifyPlayerList* GetNotifyPlayerList() override { return &m_listNotifyPlayer; }
    int IsHavePlayerToNotify() const override { return m_listNotifyPlayer.empty() ? 0 : 1; }
    // 0 added, 1 already listed, E_FAIL refused (server).
    HRESULT AddNotifyPlayer(DWORD crid) override;
    HRESULT FrameMove() override;
    void OnMeshAniStoped() override;
    void OnAfterChangeFrame(DWORD oldFrame, DWORD newFrame) override
    {
        CColumnObj::OnAfterChangeFrame(oldFrame, newFrame);
    }
    // The debug lines the graphic options ask for, then the scene object's drawing.
    HRESULT Render(IDirect3DDevice8* device) override;
    // The scene object's effects, then the playing water effect.
    HRESULT RenderTressEffect(IDirect3DDevice8* device) override;
    // Nothing (1) for a player object without a profession level.
    HRESULT RenderBindTressEffect(IDirect3DDevice8* device) override;
    // The step sound of the ground under the object, then the armour sound; 0.
    HRESULT PlayMovingSound() override;
    int OnMBT_ObjTest(const SBoundCircle* hard, const SBoundCircle* soft, CColumnObj* obj, void* user) override;
    int OnMBT_HardBound(CColumnObj* obj, void* user) override;
    int OnMBT_SoftBound(CColumnObj* obj, void* user) override;
    const SBoundCircle* GetSoftCircle() const override { return &m_SoftCircle; }
    void UpdateColumn() override;
    void UpdateColumnRadius() override;

    // --- new operations, in table order
    virtual void OnChaEnterUpdateRange(DWORD crid, int barelyCreated);
    virtual HRESULT Logic_Idle() { return 0; }
    // Separates overlapping objects while the check-position flag is set.
    virtual HRESULT CheckPosition();
    virtual HRESULT OnTryMoveIntoBulkFullMU() { return 0; }
    // Moves towards (x, z) this step, sliding along units the object may not enter.
    virtual void ChangePosition(float x, float z, int updatePath);
    virtual HRESULT StartMove(float, float, float, CGameWay*, CGamePath*, int) { return 0; }
    virtual void StopMove(int) {}
    virtual void OnArrived();
    virtual void OnArrivedPos();
    virtual void OnAbortMove();
    virtual void SetStopAni() { SetDynamicStateChanged(0); }
    virtual void SetMovingAni() { SetDynamicStateChanged(0); }
    virtual void OnAcrossMB() {}
    virtual void BeKilled(DWORD attack, DWORD bulletType);
    // Leaves a footprint while running on footprint ground (client).
    virtual void FrameMove_MovingEffect();
    virtual HRESULT Logic_Move();
    virtual HRESULT RenderPath(IDirect3DDevice8* device);
    virtual HRESULT RenderDestLine(IDirect3DDevice8* device);
    virtual HRESULT RenderServerPos(IDirect3DDevice8* device);
    virtual void UpdateSceneZone();
    // Server reports of the zones entered and left (at most 32 ids each).
    virtual void OnEnterSceneZone(const std::vector<SSceneZoneEx*>& zones);
    virtual void OnLevelSceneZone(const std::vector<SSceneZoneEx*>& zones);
    virtual float GetRealSpeed() const { return m_fRealSpeed; }
    virtual float GetGroupSpeed(int run) const { return run ? m_Pedestal.m_fSpeed1 : m_Pedestal.m_fSpeed0; }
    virtual void UpdateRealSpeed(const SMapUnitEx* unit, float dir);
    virtual void ApplyRealSpeedToMovingAni();
    virtual CAIPossibility OnAIEvent(int) { return CAIPossibility(); }
    virtual CAIPossibility OnAIEvent(const SAIEvent*) { return CAIPossibility(); }
    virtual int IsDoingAttack() const { return 0; }
    virtual float GetVisualRange() const { return m_fVisualRange; }
    virtual void OnChangeRunning() {}
    virtual int GetShoesSoundType() const;

    // --- notify list and zones (server)
    // Wakes the NPCs around and adds this player to the objects near it.
    void ActiveNPCInRange();
    // The zone record: the rules object's on the server, the object's own on the client.
    const scene::SSceneZone* GetSceneZoneRecord() const;
    const std::vector<SSceneZoneEx*>& GetSceneZoneList() const { return m_listSceneZone; }
    float GetWatchTimer() const { return m_fWatchTimer; }
    float GetLastActiveNPCTime() const { return m_fLastActiveNPCTime; }

    // --- sounds and water effects
    // The step sound of a ground kind, walking or running, for a shoes type; 0xFFFFFFFF
    // for a shoes type outside 0-8.
    static DWORD GetStepSoundID(int groundKind, int walking, int shoesType);
    // The armour sound of an armour type 1-7; 0xFFFFFFFF for any other.
    static DWORD GetArmorSoundID(int armorType, int walking);
    // Builds both water effects afresh: 1, or 0 when one fails (that one is dropped).
    int BuildMoveEffectInWater();
    void ReleaseMoveEffectInWater();
    // Starts or stops the water effects by the ground and the state (client).
    void UpdateMoveEffectInWater();
    CGraphicEffectPlayer* GetMoveEffectInWater() const { return m_pMoveEffectInWater; }
    CGraphicEffectPlayer* GetStandEffectInWater() const { return m_pStandEffectInWater; }
    float GetFootprintTime() const { return m_fFootprintTime; }

    // --- states and flags
    int GetDynamicState() const { return m_nDynamicState; }
    int GetPrevDynamicState() const { return m_nPrevDynamicState; }
    void SetDynamicState(int state);
    int IsIdle() const { return m_nDynamicState == kStateIdle ? 1 : 0; }
    int IsFollowingPath() const { return m_nDynamicState == kStateMoving ? 1 : 0; }
    int IsTurnning() const { return m_nDynamicState == kStateTurning ? 1 : 0; }
    int IsWaiting() const { return m_nDynamicState == kStateWaiting ? 1 : 0; }
    int IsJamming() const { return IsWaiting(); }
    int IsMoving() const { return m_nDynamicState == 1 || m_nDynamicState == 2 ? 1 : 0; }
    int IsArrived() const { return IsIdle() && m_CurMU == m_DestMU ? 1 : 0; }
    int IsMovingTo(int x, int z) const { return IsMoving() && m_DestMU.x == x && m_DestMU.z == z ? 1 : 0; }
    int IsCircumambulating(DWORD id) const
    {
        return IsMoving() && m_eForwardMode != DOFM_STRAIGHT && (id == 0xFFFFFFFFu || id == m_dwForwardTargetID) ? 1
                                                                                                                 : 0;
    }

    uint16_t GetDynamicFlagWord() const { return m_wDynamicFlag; }
    uint8_t GetDynamicFlag() const { return static_cast<uint8_t>(m_wDynamicFlag & 0xFFu); }
    int IsWalking() const { return DynFlag(0); }
    void SetWalking(int on) { SetDynFlag(0, on); }
    int IsRunning() const { return !IsWalking(); }
    void SetRunning(int run);
    int IsNoBound() const { return DynFlag(1); }
    void SetNoBound(int on) { SetDynFlag(1, on); }
    int IsTurnOnly() const { return DynFlag(3); }
    void SetTurnOnly(int on) { SetDynFlag(3, on); }
    int IsCheckPos() const { return DynFlag(4); }
    void SetCheckPos(int on) { SetDynFlag(4, on); }
    int IsRooted() const { return DynFlag(5); }
    void SetRooted(int on) { SetDynFlag(5, on); }
    int IsDynamicStateChanged() const { return DynFlag(6); }
    void SetDynamicStateChanged(int on) { SetDynFlag(6, on); }
    int IsTired() const { return DynFlag(7); }
    void SetTired(int on) { SetDynFlag(7, on); }
    void SetTalking(int on) { SetDynFlag(8, on); }
    int IsTalking() const;
    int IsKeepAction() const { return DynFlag(9); }
    void SetKeepAction(int on) { SetDynFlag(9, on); }
    int IsRunState() const { return DynFlag(10); }
    void SetRunState(int on) { SetDynFlag(10, on); }
    int IsFreshCreate() const { return DynFlag(11); }
    void SetFreshCreate(int on) { SetDynFlag(11, on); }
    void SetHide(int on) { SetDynFlag(12, on); }
    int IsHide() const;
    int IsLawman() const { return DynFlag(13); }
    void SetLawman(int on) { SetDynFlag(13, on); }
    void SetPlayerRunning(int run);

    // --- movement commands
    // 1 when the object cannot move or is there already, 0 with a path set up, else E_FAIL or
    // the path error.
    HRESULT MoveTo(float x, float z, float destDir, CGameWay* way, CGamePath* path, int flag);
    HRESULT TurnTo(float dir);
    void AbortMove() { OnAbortMove(); }
    void ChangePos(float x, float z) { ChangePosition(x, z, 0); }

    // --- paths and jumps
    HRESULT InitPath(CGamePath* path, CGameWay* way);
    int UpdatePath();
    int ReSearchPath();
    int TryMoveTo(float x, float z, int maxNodes, int searchLimit, CGamePath* path);
    // 0 after a jump on the map, 1 without a map, E_FAIL when the target is refused.
    HRESULT JumpToPos(float x, float z, int checkLayer);
    HRESULT PushTo_NoBound(const D3DXVECTOR3* pos, int keepMapLink, int keepSpeed);
    int IsOnWall() const;
    int IsUpstair() const;

    // --- collision
    int BandTest(CColumnObj*& obstacle);
    int IsFaceToDir(float dir) const;
    int IsFaceToCanMoveDir(float dir) const;
    HRESULT PushTo(float dir, float dist);
    HRESULT PushToPos(float x, float z);
    void GetBePushPara(float& dir, float& dist, const CColumnObj* other, int hard) const;
    int Circumambulate(CColumnObj* obj);
    void SetForwardMode(ENUM_DYNAMICOBJ_FORWARD_MODE mode, const CColumnObj* obstacle);
    int UpdateDestPos(CColumnObj* obj);

    // --- next point along the path
    void UpdateNextPos();
    void SetNextPos(int x, int z, int clamp);
    void SetNextPosToCurrent();
    void SetNextPosToDest();
    void UpdateCurrentPos();
    void UpdateLastPos() { m_LastMU = m_CurMU; }
    int CheckArrivedPos() const;

    // --- accessors
    SPedestal& Pedestal() { return m_Pedestal; }
    float GetTurnSpeed() const { return m_Pedestal.m_fTurnSpeed; }
    int IsTurnInstantly() const { return m_Pedestal.m_fTurnSpeed <= 0.0f ? 1 : 0; }
    void SetMoveMode(uint8_t mode) { m_Pedestal.m_byMoveMode = mode; }
    void SetRunSpeed(float v) { m_Pedestal.m_fSpeed1 = v; }
    void SetWalkSpeed(float v) { m_Pedestal.m_fSpeed0 = v; }
    void SetTurnSpeed(float v) { m_Pedestal.m_fTurnSpeed = v; }
    float GetBaseSpeed(int run) const { return GetGroupSpeed(run); }
    void SetRealSpeed(float v) { m_fRealSpeed = v; }
    void SetPrevChangePosTime(float t) { m_fPrevChangePosTime = t; }
    float GetPrevChangePosTime() const { return m_fPrevChangePosTime; }
    float GetDestDir() const { return m_fDestDir; }
    float GetDestX() const { return m_DestPos.x; }
    float GetDestZ() const { return m_DestPos.z; }
    D3DXVECTOR3 GetDestPos() const { return D3DXVECTOR3(m_DestPos.x, m_fDestY, m_DestPos.z); }
    float GetTargetDir() const { return m_fTargetDir; }
    float GetNextX() const { return m_NextPos.x; }
    float GetNextZ() const { return m_NextPos.z; }
    CGamePath* GetPath() { return &m_Path; }
    CGameWay* GetWay() { return &m_Way; }
    int GetPathIndex() const { return m_nPathIndex; }
    void RemovePath()
    {
        m_Path.RemoveAll();
        m_Way.RemoveAll();
    }
    float GetAntiNation() const { return m_fAntiNationRange; }
    float GetLawmanRange() const { return m_fAntiNationRange > m_fVisualRange ? m_fAntiNationRange : m_fVisualRange; }
    float GetMoveToDestPosTime(float, float) const { return 0.0f; }
    const D3DXVECTOR3& GetLastServerPos() const { return m_vLastServerPos; }
    DWORD GetLogicSlot() const { return m_dwLogicSlot; }
    uint8_t GetWaitCount() const { return m_byWaitCount; }
    uint8_t GetReSearchCount() const { return m_byReSearchCount; }
    ENUM_DYNAMICOBJ_FORWARD_MODE GetForwardMode() const { return m_eForwardMode; }
    DWORD GetForwardTargetID() const { return m_dwForwardTargetID; }
    const SDynamicObjMU& GetCurMU() const { return m_CurMU; }
    const SDynamicObjMU& GetDestMU() const { return m_DestMU; }
    const SDynamicObjMU& GetNextMU() const { return m_NextMU; }
    const SDynamicObjMU& GetBlockedMU() const { return m_BlockedMU; }
    SBoundMUInfo& BoundMUInfo() { return m_BoundMUInfo; }

protected:
    // Moves the object to (x, height, z) on the map: map links, speed, bound tree, current
    // position, and the moving animation when the ground kind changed.
    void MoveOnMap(CGameMap* map, float x, float height, float z, uint32_t oldUnitWord);

    int DynFlag(int bit) const { return (m_wDynamicFlag >> bit) & 1; }
    void SetDynFlag(int bit, int on)
    {
        m_wDynamicFlag = static_cast<uint16_t>(on ? (m_wDynamicFlag | (1u << bit)) : (m_wDynamicFlag & ~(1u << bit)));
    }
    // The local player on the client: it moves in the display frame.
    bool IsLocalPlayerOnClient() const;
    // The elapsed time that moves this object: the display frame's for the local player on
    // the client, else the logic frame's.
    float MoveElapsedTime() const;
    void PositionCheckRule();
    void AnimationRule();
    void Logic_MovingForward();
    void Logic_Turnning();
    void Logic_Waiting();
    void DoTurnning();
    void DoMovingForward(float dir, int noTurn);
    void ResetMoveFields(bool arrived);
    // The target unit passes from the current unit (the layer rule).
    bool PassesLayerRule(const SMapUnitEx* target) const;
    // The map altitude of a move (layer 1 for move mode bit 3, else 6).
    float MoveAltitude(float x, float z) const;
    // Footprints on, visible, and a unit of ground kind 4 underfoot (client).
    bool IsInWaterForEffect() const;
    // Where the water effect stands: sing place 0 through the root matrix, else the position.
    D3DXVECTOR3 WaterEffectPlace() const;
    // Places the playing water effect under the object and advances it.
    void FrameMoveWaterEffect();
    void NewPathAfterBlock();
    void MoveBoundTree();
    void ArrivedHeadingToCurrent();
    bool MayPush(const CColumnObj* pusher, const CDynamicObj* pushed) const;
    bool LiesAhead(const CSceneObj* obj) const;
    // Walks of the client's far-object deactivation; false after the 2000-object cap.
    void DeactivateFarObjects(const char* capMessage);
    // The notify-list steps of the server's logic frame: pruning, the watch, NPC waking.
    void NotifyListLogic();
    // Squared ground distance from the player to this object; false for no soldier.
    bool NotifyDistSq(const CSceneObj* player, float& distSq) const;
    // Tells the player's client to drop this object.
    void SendDropToPlayer(const CSceneObj* player) const;

    DWORD m_dwLogicSlot = 0;
    CNotifyPlayerList m_listNotifyPlayer;
    float m_fLastActiveNPCTime = 0.0f;
    D3DXVECTOR3 m_vLastServerPos{-1.0f, 0.0f, 0.0f};
    float m_fWatchTimer = 0.0f;
    SBoundCircle m_SoftCircle;
    int32_t m_nDynamicState = 0;
    int32_t m_nPrevDynamicState = 0;
    uint16_t m_wDynamicFlag = 0x0001;
    CGameWay m_Way;
    int32_t m_nWayIndex = 0;
    CGamePath m_Path;
    int32_t m_nPathIndex = 0;
    float m_fStopTime = 0.0f;
    float m_fWaitStartTime = 0.0f;
    uint8_t m_byWaitCount = 0;
    uint8_t m_byReSearchCount = 0;
    uint8_t m_byForwardCount = 0;
    uint32_t m_dwForwardTargetID = 0xFFFFFFFFu;
    ENUM_DYNAMICOBJ_FORWARD_MODE m_eForwardMode = DOFM_STRAIGHT;
    float m_fDestY = 0.0f;
    float m_fDestDir = -1.0f;
    float m_fTargetDir = 0.0f;
    VANTORPOINT2 m_DestPos{1.0f, 1.0f};
    VANTORPOINT2 m_NextPos{1.0f, 1.0f};
    SDynamicObjMU m_DestMU;
    SDynamicObjMU m_LastMU;
    float m_fCurY = 0.0f;
    SDynamicObjMU m_NextMU;
    SDynamicObjMU m_BlockedMU{-1, -1};
    SBoundMUInfo m_BoundMUInfo;
    SSceneZoneEx* m_pSceneZone = nullptr;  // the client's own zone record
    std::vector<SSceneZoneEx*> m_listSceneZone;
    float m_fRealSpeed = 2.0f;
    SDynamicObjMU m_CurMU;
    SPedestal m_Pedestal;
    float m_fVisualRange = -1.0f;
    float m_fAntiNationRange = -1.0f;
    float m_fFootprintTime = 0.0f;
    int32_t m_bPlayerRunning = 1;
    float m_fPrevChangePosTime = 0.0f;
    CGraphicEffectPlayer* m_pMoveEffectInWater = nullptr;
    CGraphicEffectPlayer* m_pStandEffectInWater = nullptr;

    // Dynamic objects constructed on the server so far (the logic slots).
    static uint32_t s_dwServerDynamicCount;
};
