#pragma once
// CBurningMan (type 1155): a figure on fire that runs about at random for a few seconds,
// throwing sparks, then dies and leaves a burning body (type 2004).

#include "objects/core/DynamicObj.h"

struct SBurningManInit : SDynamicObjInit
{
    float m_fLifeTime = 4.0f;
};

class CGridObj;

class CBurningMan : public CDynamicObj
{
public:
    static constexpr uint32_t kRecordVersion = 1;
    static constexpr float kLifeTime = 4.0f;
    static constexpr float kSparkInterval = 0.15f;
    // Targets are drawn this many units around the figure, on these layers.
    static constexpr int kTargetRange = 4;
    static constexpr DWORD kTargetLayers = 1023;

    CBurningMan();
    ~CBurningMan() override;

    HRESULT Build() override;
    // The dynamic object's record, then u32 version 1 and the life time.
    void Serialize(CBXArchive& ar) override;
    HRESULT Init(SSceneObjInit* init) override;
    // The dynamic object's frame, then the life step while alive.
    HRESULT LogicFrame() override;
    // The burning body: E_FAIL without mesh 1's data, else the attach result.
    HRESULT CreateBody(ENUM_UNITDEATHMODE mode) override;
    HRESULT FrameMove() override;
    void SetStopAni() override {}
    void SetMovingAni() override;

    float GetLifeTime() const { return m_fLifeTime; }
    float GetSparkTimer() const { return m_fSparkTimer; }

protected:
    // A billboard spark (type 2000) near the point, moving with the figure's heading.
    HRESULT BirthOneSpark(const D3DXVECTOR3& point);
    // The first walkable grid object of the block underfoot while the figure stands on one.
    CGridObj* GridObjUnderfoot() const;
    void LifeStep();

    float m_fLifeTime = kLifeTime;
    float m_fSparkTimer = kSparkInterval;
};
