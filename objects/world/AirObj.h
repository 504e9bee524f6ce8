#pragma once
// CAirObj: a flying ghost object (particles, birds, missiles): culled by its bound sphere,
// with its own growth rate and a place in a particle manager.

#include "objects/world/GhostObj.h"
#include "vantor/Bounds.h"

// The init record of an air object.
struct SAirObjInit : SGhostObjInit
{
    SAirObjInit() = default;
    SAirObjInit(const SAirObjInit&) = default;
    SAirObjInit& operator=(const SAirObjInit&) = default;
    ~SAirObjInit() override = default;

    float m_fAirScalingRate = 1.0f;
};

class CAirObj : public CGhostObj
{
public:
    static constexpr uint32_t kRecordVersion = 1;

    CAirObj();
    ~CAirObj() override;

    HRESULT Build() override;
    void Serialize(CBXArchive& ar) override;
    void ApplyRootMatrx() override;
    HRESULT Init(SSceneObjInit* init) override;
    HRESULT FrameMove() override;
    void UpdateBoundBox() override;
    const SBoundSphere* GetBoundSphere() const override { return &m_BoundSphere; }
    int DecideIsVisible() override;
    HRESULT Die(ENUM_UNITDEATHMODE mode, uint8_t deadLogicFrames) override;

    DWORD GetMngCRID() const { return m_dwMngCRID; }
    void AddToMng(DWORD mngCRID) { m_dwMngCRID = mngCRID; }
    void OutFromMng() { m_dwMngCRID = 0xFFFFFFFFu; }
    void SetAirScalingRate(float rate) { m_fAirScalingRate = rate; }
    float GetAirScalingRate() const { return m_fAirScalingRate; }
    int IsAirScaling() const { return m_fAirScalingRate < 0.999f || m_fAirScalingRate > 1.001f ? 1 : 0; }
    float GetBoundRadiusSq() const { return m_fBoundRadiusSq; }

protected:
    void UpdateBoundSphere();

    uint32_t m_dwMngCRID = 0xFFFFFFFFu;
    float m_fAirScalingRate = 1.0f;
    SBoundSphere m_BoundSphere;
    float m_fBoundRadiusSq = 0.0f;
};
