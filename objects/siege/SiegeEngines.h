#pragma once
// The siege engines on the vehicle: the battering ram (CBumper), the ladder car, the tower
// car and the tank. The three deployable ones keep their siege building, hand it their state
// when their expand animation ends and take its place again when it folds; the tank attacks
// units and ground positions.

#include <cstdint>

#include "objects/siege/Vehicle.h"
#include "system/scene/GridObjForm.h"

class CBumperBuilding;
class CBldLadder;
class CBldLadderBridge;
class CBldTower;

class CGridObj;

// The deploy command's angle for a target's grid direction (the engine faces the target).
float SiegeDeployAngle(ENUM_GRIDOBJ_DIR targetDir);
// An engine of the type for a siege building that has none, facing and standing as the
// building does; null when it cannot be made.
CVehicle* NewSiegeEngineFor(int type, const CGridObj& building);
// Gives back a siege object made for another: out of its scene, its CRID and its memory.
void FreeSiegeObj(CSceneObj* obj);

class CBumper : public CVehicle
{
public:
    static constexpr uint32_t kRecordVersion = 2;

    CBumper();
    ~CBumper() override;

    HRESULT ReceiveCmd(SGameCommand& cmd) override;
    HRESULT FillDefaultCommand(SDefaultCommand& cmd, SFillDefaultCmdPara para) override;
    HRESULT Build() override;
    void Serialize(CBXArchive& ar) override;
    HRESULT Init(SSceneObjInit* init) override;
    void OnMeshAniStoped() override;
    int IsDoingExpandAction() const override { return m_bExpandAction; }
    void StartExpandAction() override { m_bExpandAction = 1; }
    void StopExpandAction() override { m_bExpandAction = 0; }
    int IsInExpanding() const override { return m_bExpanding; }
    void InExpanding(int on) override { m_bExpanding = on; }

    CBumperBuilding* GetBuilding() const { return m_pBuilding; }

private:
    void SetWheelFrame();

    int32_t m_bExpanding = 0;
    int32_t m_bExpandAction = 0;
    CBumperBuilding* m_pBuilding = nullptr;
};

class CLadderCar : public CVehicle
{
public:
    static constexpr uint32_t kRecordVersion = 2;

    CLadderCar();
    ~CLadderCar() override;

    HRESULT ReceiveCmd(SGameCommand& cmd) override;
    HRESULT FillDefaultCommand(SDefaultCommand& cmd, SFillDefaultCmdPara para) override;
    HRESULT Build() override;
    void Release() override;
    void Serialize(CBXArchive& ar) override;
    HRESULT Init(SSceneObjInit* init) override;
    HRESULT Die(ENUM_UNITDEATHMODE mode, uint8_t kind) override;
    void OnMeshAniStoped() override;
    int IsDoingExpandAction() const override { return m_bExpandAction; }
    void StartExpandAction() override { m_bExpandAction = 1; }
    void StopExpandAction() override { m_bExpandAction = 0; }
    int IsInExpanding() const override { return m_bExpanding; }
    void InExpanding(int on) override { m_bExpanding = on; }
    int IsInShrinking() const override { return m_bShrinking; }
    void InShrinking(int on) override { m_bShrinking = on; }

    // Takes a deployed building as its own, giving back the one it made.
    void AdoptBldLadder(CBldLadder* ladder);
    void AdoptBldLadderBridge(CBldLadderBridge* bridge);
    void SetBldLadder(CBldLadder* ladder) { m_pLadder = ladder; }
    void SetBldLadderBridge(CBldLadderBridge* bridge) { m_pBridge = bridge; }
    CBldLadder* GetBldLadder() const { return m_pLadder; }
    CBldLadderBridge* GetBldLadderBridge() const { return m_pBridge; }

private:
    void SetWheelFrame();
    void StopExpandAndResetPlace();

    int32_t m_bExpanding = 0;
    int32_t m_bShrinking = 0;
    int32_t m_bExpandAction = 0;
    CBldLadder* m_pLadder = nullptr;
    CBldLadderBridge* m_pBridge = nullptr;
};

class CTowerCar : public CVehicle
{
public:
    static constexpr uint32_t kRecordVersion = 2;
    static constexpr uint32_t kCtrlKey = 17;

    CTowerCar();
    ~CTowerCar() override;

    HRESULT ReceiveCmd(SGameCommand& cmd) override;
    HRESULT FillDefaultCommand(SDefaultCommand& cmd, SFillDefaultCmdPara para) override;
    HRESULT Build() override;
    void Release() override;
    void Serialize(CBXArchive& ar) override;
    HRESULT Init(SSceneObjInit* init) override;
    HRESULT LogicFrame() override;
    HRESULT Die(ENUM_UNITDEATHMODE mode, uint8_t kind) override;
    void OnMeshAniStoped() override;
    HRESULT DoingExpand() override;
    int IsDoingExpandAction() const override { return m_bExpandAction; }
    void StartExpandAction() override { m_bExpandAction = 1; }
    void StopExpandAction() override { m_bExpandAction = 0; }
    int IsInExpanding() const override { return m_bExpanding; }
    void InExpanding(int on) override { m_bExpanding = on; }
    int IsInShrinking() const override { return m_bShrinking; }
    void InShrinking(int on) override { m_bShrinking = on; }

    void AdoptBldTower(CBldTower* tower);
    void SetBldTower(CBldTower* tower) { m_pTower = tower; }
    CBldTower* GetBldTower() const { return m_pTower; }
    const D3DXVECTOR3& GetSnappedTarget() const { return m_vTarget; }
    float GetTargetHeading() const { return m_fTargetHeading; }

private:
    float HeadingToTarget() const;

    int32_t m_bExpanding = 0;
    int32_t m_bShrinking = 0;
    int32_t m_bExpandAction = 0;
    CBldTower* m_pTower = nullptr;
    D3DXVECTOR3 m_vTarget{0.0f, 0.0f, 0.0f};
    float m_fTargetHeading = 0.0f;
};

class CTank : public CVehicle
{
public:
    static constexpr uint32_t kRecordVersion = 1;
    static constexpr uint8_t kAttackMeshSlot = 4;

    CTank();
    ~CTank() override;

    HRESULT ReceiveCmd(SGameCommand& cmd) override;
    HRESULT FillDefaultCommand(SDefaultCommand& cmd, SFillDefaultCmdPara para) override;
    HRESULT FillABSCommand(SDefaultCommand&, SFillDefaultCmdPara) override { return 0; }
    HRESULT Build() override;
    void Serialize(CBXArchive& ar) override;
    HRESULT Init(SSceneObjInit* init) override;
    // The fire offset carried by the root matrix.
    D3DXVECTOR3 GetFirePos() const override;

    void StartAttackAction();
    void StopAttackAction();

private:
    // The tank's frame, tracks and fire point, for a main mesh of id 0 only.
    void TakeDefaults();
};
