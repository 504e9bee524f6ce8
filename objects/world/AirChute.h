#pragma once
// The waterfall's particles: CAirChuteParticle (type 2201), a drop that falls under an
// acceleration down to the water surface, where it vanishes or splashes, and CAirChuteBrume
// (type 2202), a mist that plays its animation once.

#include "objects/world/AirObj.h"

struct SAirChuteParticleInit : SAirObjInit
{
    float m_fAcceleration = -10.0f;
    float m_fBottomHeight = 0.0f;
};

class CAirChuteParticle : public CAirObj
{
public:
    static constexpr uint32_t kRecordVersion = 1;
    enum : int32_t
    {
        DROP_FALLING = 0,
        DROP_SPLASHING = 1,
    };

    CAirChuteParticle();
    ~CAirChuteParticle() override;

    HRESULT Build() override;
    void Serialize(CBXArchive& ar) override;
    HRESULT Init(SSceneObjInit* init) override;
    HRESULT FrameMove() override;
    void OnMeshAniStoped() override;

    float GetAcceleration() const { return m_fAcceleration; }
    float GetBottomHeight() const { return m_fBottomHeight; }
    int GetDropState() const { return m_nState; }

private:
    void SetSpray();

    float m_fAcceleration = -10.0f;
    float m_fBottomHeight = 0.0f;
    int32_t m_nState = DROP_FALLING;
};

class CAirChuteBrume : public CAirObj
{
public:
    static constexpr uint32_t kRecordVersion = 1;

    CAirChuteBrume();
    ~CAirChuteBrume() override;

    HRESULT Build() override;
    void Serialize(CBXArchive& ar) override;
    HRESULT Init(SSceneObjInit* init) override;
};
