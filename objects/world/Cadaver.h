#pragma once
// CCadaver: the remains of a destroyed unit: a body that plays its death animation, may
// bounce to the ground, turns to ashes and sinks away.

#include "objects/world/SurfaceObj.h"

struct SCadaverInit : SSurfaceObjInit
{
    int32_t m_nCadaverKind = 0;
    float m_fSinkSpeed = 0.2f;
    float m_fSinkDepth = 2.0f;
    int32_t m_bBounce = 0;
};

class CCadaver : public CSurfaceObj
{
public:
    static constexpr uint32_t kRecordVersion = 2;
    static constexpr float kGravity = -7.0f;
    static constexpr float kLandHeight = 0.4f;
    static constexpr float kBounceFactor = -0.1f;
    static constexpr float kBounceLift = 0.5f;
    static constexpr uint8_t kAshesMesh = 2;

    CCadaver();
    ~CCadaver() override;

    HRESULT Build() override;
    HRESULT Init(SSceneObjInit* init) override;
    HRESULT LogicFrame() override;
    HRESULT FrameMove() override;
    void OnMeshAniStoped() override;
    void Serialize(CBXArchive& ar) override;

    int GetCadaverKind() const { return m_nCadaverKind; }
    float GetSinkSpeed() const { return m_fSinkSpeed; }
    float GetSinkDepth() const { return m_fSinkDepth; }
    float GetSunk() const { return m_fSunk; }
    int GetBouncesLeft() const { return m_cBounces; }
    uint8_t GetDeathMeshIndex() const { return m_byDeathMesh; }

protected:
    void MakeAshes();
    // The ground under the body (the map's, else 0).
    float GroundAltitude() const;
    bool AnimationEnded() const;

    int32_t m_nCadaverKind = 0;
    float m_fSinkSpeed = 0.2f;
    float m_fSinkDepth = 2.0f;
    float m_fSunk = 0.0f;
    int8_t m_cBounces = 0;
    uint8_t m_byDeathMesh = 0;
};
