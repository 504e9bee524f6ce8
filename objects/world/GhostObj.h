#pragma once
// CGhostObj: the base of the objects that take part in no collision and no path finding
// (effects, remains, items, texts, particles, birds, missiles). It may move, turn and grow at
// constant rates, face the camera, fade by one of six programs and remove itself after a
// time or when its animation ends.

#include <cstdint>
#include <utility>
#include <vector>

#include "objects/core/BridgeObj.h"

// The init record of a ghost object.
struct SGhostObjInit : SSceneObjInit
{
    static constexpr int kMaxMeshs = 255;

    SGhostObjInit();
    SGhostObjInit(const SGhostObjInit&) = default;
    SGhostObjInit& operator=(const SGhostObjInit&) = default;
    ~SGhostObjInit() override = default;

    float m_fAutoDieTime = 1.0f;
    int32_t m_nTransparentOp = -1;
    float m_fTransparentA = 0.0f;
    float m_fTransparentB = 0.0f;
    float m_fTransparentC = 0.0f;
    float m_fTransparentD = 0.0f;
    int32_t m_nGhostObjType = 0;
    D3DXVECTOR3 m_vSpeed{0.0f, 0.0f, 0.0f};
    uint32_t m_dwAttackPlayerID = 0xFFFFFFFFu;
    uint32_t m_dwMeshType[kMaxMeshs];
    uint32_t m_dwMeshID[kMaxMeshs];
    uint32_t m_dwMeshID2[kMaxMeshs];
    uint8_t m_byNumMeshs = 0;
    uint8_t m_byAutoDieAfterTime = 0;
    uint8_t m_byAutoDieAfterMeshAni = 0;
    uint8_t m_byPlayBackwards = 0;
    float m_fFixedAniSpeed = -1.0f;
    uint32_t m_dwUnused = 0;  // not read by the ghost object
    float m_fScalingRate = 1.0f;
    float m_fTurnSpeed = 0.0f;
};

class CGhostObj : public CBridgeObj
{
public:
    enum : uint8_t
    {
        GHOST_FLAG_AUTO_DIE_TIME = 1,
        GHOST_FLAG_AUTO_DIE_MESH_ANI = 2,
        GHOST_FLAG_BACKWARDS = 4,
        GHOST_FLAG_MOVING = 8,
        GHOST_FLAG_TURNING = 16,
        GHOST_FLAG_SCALING = 32,
        GHOST_FLAG_FIXED_ANI_SPEED = 64,
    };
    static constexpr uint8_t kRecordVersion = 9;
    static constexpr int kNumActionIDs = 255;

    CGhostObj();
    ~CGhostObj() override;

    void Serialize(CBXArchive& ar) override;
    void ApplyRootMatrx() override;
    const D3DXMATRIX* GetRootMatrix() const override;
    HRESULT Init(SSceneObjInit* init) override;
    HRESULT LogicFrame() override;
    HRESULT ServerLogic() override;
    HRESULT ClientLogic() override;
    int IsCanBeHighLighted(int) const override { return 0; }
    DWORD GetActionID(int index) const override;
    uint8_t GetNumMeshs() const override;
    DWORD GetIndicateColor() const override;
    HRESULT FrameMove() override;
    HRESULT Render(IDirect3DDevice8* device) override;
    HRESULT RenderEffect(IDirect3DDevice8* device) override;
    virtual int IsTressEffectAni() const { return 0; }

    // --- flags
    int IsHaveGhostObjFlag(uint8_t mask) const { return (m_byGhostFlags & mask) ? 1 : 0; }
    void ModifyGhostObjFlag(uint8_t add, uint8_t remove)
    {
        m_byGhostFlags = static_cast<uint8_t>((m_byGhostFlags & ~remove) | add);
    }
    void EnableAutoDieAfterTime(int on) { SetGhostFlag(GHOST_FLAG_AUTO_DIE_TIME, on); }
    int IsAutoDieAfterTimeEnabled() const { return IsHaveGhostObjFlag(GHOST_FLAG_AUTO_DIE_TIME); }
    void EnableAutoDieAfterMeshAni(int on) { SetGhostFlag(GHOST_FLAG_AUTO_DIE_MESH_ANI, on); }
    int IsAutoDieAfterMeshAni() const { return IsHaveGhostObjFlag(GHOST_FLAG_AUTO_DIE_MESH_ANI); }
    int IsMoving() const { return IsHaveGhostObjFlag(GHOST_FLAG_MOVING); }
    int IsTurning() const { return IsHaveGhostObjFlag(GHOST_FLAG_TURNING); }
    int IsScaling() const { return IsHaveGhostObjFlag(GHOST_FLAG_SCALING); }
    int IsHaveFixedAniSpeed() const { return IsHaveGhostObjFlag(GHOST_FLAG_FIXED_ANI_SPEED); }
    uint8_t GetGhostObjFlags() const { return m_byGhostFlags; }
    // The (first, second) mesh ids the init record specified, one pair a mesh.
    const std::vector<std::pair<int32_t, int32_t>>& GetSpecifiedMeshIDs() const { return m_arrMeshIDs; }

    // --- rates; each setter keeps its flag bit in step with the value
    void SetSpeed(const D3DXVECTOR3& speed);
    void SetSpeed(float x, float y, float z) { SetSpeed(D3DXVECTOR3(x, y, z)); }
    const D3DXVECTOR3* GetSpeed() const { return &m_vSpeed; }
    void SetTurnSpeed(float speed);
    float GetTurnSpeed() const { return m_fTurnSpeed; }
    // A rate below 0.0001 is raised to 0.0001.
    void SetScalingRate(float rate);
    float GetScalingRate() const { return m_fScalingRate; }
    void SetFixedAniSpeed(float speed);
    float GetFixedAniSpeed() const { return m_fFixedAniSpeed; }
    void AutoCheckHaveSpeed();
    void AutoCheckHaveTurning();
    void AutoCheckHaveScaling();
    void AutoCheckHaveFixedAniSpeed();

    // --- the rest of the state
    float GetAutoDieTime() const { return m_fAutoDieTime; }
    void SetAutoDieTime(float t) { m_fAutoDieTime = t; }
    int GetGhostObjType() const { return m_nGhostObjType; }
    int GetTransparentOp() const { return m_nTransparentOp; }
    int IsUseTransparent() const { return m_nTransparentOp != -1 ? 1 : 0; }
    uint8_t GetTransparentAlpha() const { return m_byFadeAlpha; }
    int IsHaveSpecifiedMeshs() const { return m_byNumSpecifiedMeshs ? 1 : 0; }
    float GetTransparentValue(int i) const
    {
        const float values[5] = {m_fTransparentA, m_fTransparentB, m_fTransparentC, m_fTransparentD, m_fTransparentQ};
        return i >= 0 && i < 5 ? values[i] : 0.0f;
    }

protected:
    // Builds the record's meshes in place of the current ones: kind 0 a mesh animation from the
    // first and second mesh ids, kind 2 an effect player when the actor attributes give the
    // slot a mesh id; then plays the record's mesh index once. Errors of the slot allocation and
    // of the attack player are returned.
    HRESULT SpecifyMeshs(const SGhostObjInit* init);
    void SetGhostFlag(uint8_t mask, int on) { ModifyGhostObjFlag(on ? mask : 0, on ? 0 : mask); }
    // The countdown of bit 0; true when the object died.
    bool AutoDieCountdown(ENUM_UNITDEATHMODE mode);
    // One step of the fading program over dt seconds.
    void TransparentLogic(float dt);
    // Fading out over B: true when the object died.
    bool FadeOutOverB(float dt);
    // 255 × value / total within 0..255; a total not above 0 gives 255 for a positive value.
    static uint8_t FadeValue(float value, float total);
    void DieOfFade(int mode);

    uint8_t m_byGhostFlags = 0;
    uint8_t m_byNumSpecifiedMeshs = 0;
    uint8_t m_byFadeAlpha = 255;
    int32_t m_nTransparentOp = -1;
    float m_fTransparentA = 0.0f;
    float m_fTransparentB = 0.0f;
    float m_fTransparentC = 0.0f;
    float m_fTransparentD = 0.0f;
    float m_fTransparentQ = 0.0f;
    float m_fAutoDieTime = 1.0f;
    int32_t m_nGhostObjType = 0;
    float m_fLastLogicTime = 0.0f;
    float m_fFixedAniSpeed = -1.0f;
    D3DXVECTOR3 m_vSpeed{0.0f, 0.0f, 0.0f};
    float m_fScalingRate = 1.0f;
    float m_fTurnSpeed = 0.0f;
    uint32_t* m_pActionIDs = nullptr;
    // The first and second mesh ids of the specified meshes (-1: none), as the map record
    // keeps them.
    std::vector<std::pair<int32_t, int32_t>> m_arrMeshIDs;

private:
    mutable D3DXMATRIX m_matBillboard;
};
