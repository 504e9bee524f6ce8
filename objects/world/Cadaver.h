#pragma once
// CCadaver: the remains of a destroyed unit: a body that plays its death animation, may
// bounce to the ground, turns to ashes and sinks away. CBurningCadaver throws sparks while
// it burns, CTreeCadaver is a falling tree that leaves a dead grid object, CVehicleCadaver a
// wreck that smokes once and sinks.

#include "objects/world/SurfaceObj.h"

struct SCadaverInit : SSurfaceObjInit
{
    int32_t m_nCadaverKind = 0;
    float m_fSinkSpeed = 0.2f;
    float m_fSinkDepth = 2.0f;
    int32_t m_bBounce = 0;
};

struct SBurningCadaverInit : SCadaverInit
{
};

struct STreeCadaverInit : SCadaverInit
{
};

struct SVehicleCadaverInit : SCadaverInit
{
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
    HRESULT Render(IDirect3DDevice8* device) override;
    HRESULT RenderEffect(IDirect3DDevice8* device) override;
    void OnMeshAniStoped() override;
    void OnAttachToScene() override;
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

class CBurningCadaver : public CCadaver
{
public:
    static constexpr uint32_t kRecordVersion = 1;
    static constexpr float kSparkInterval = 0.15f;
    static constexpr float kBouncingSparkInterval = 0.075f;

    CBurningCadaver();
    ~CBurningCadaver() override;

    HRESULT Build() override;
    HRESULT Init(SSceneObjInit* init) override;
    HRESULT FrameMove() override;
    void Serialize(CBXArchive& ar) override;

    float GetSparkTimer() const { return m_fSparkTimer; }
    const D3DXVECTOR3& GetSparkPoint() const { return m_vSparkPoint; }

protected:
    // A billboard spark (type 2000) at the point, or at the body's spark point once its death
    // animation is well under way.
    HRESULT BirthOneSpark(const D3DXVECTOR3& pos);

    float m_fSparkTimer = kSparkInterval;
    D3DXVECTOR3 m_vSparkPoint{-1.0f, 0.0f, 0.0f};
};

class CTreeCadaver : public CCadaver
{
public:
    static constexpr uint32_t kRecordVersion = 1;

    CTreeCadaver();
    ~CTreeCadaver() override;

    HRESULT Build() override;
    HRESULT Init(SSceneObjInit* init) override;
    HRESULT LogicFrame() override;
    HRESULT Render(IDirect3DDevice8* device) override;
    HRESULT RenderEffect(IDirect3DDevice8* device) override;
    // The fall has ended: a dead grid object (type 0) takes the tree's place.
    void OnMeshAniStoped() override;
    void Serialize(CBXArchive& ar) override;

    int GetFormEffectID() const { return m_nFormEffectID; }

protected:
    int32_t m_nFormEffectID = -1;
};

class CVehicleCadaver : public CCadaver
{
public:
    static constexpr uint32_t kRecordVersion = 2;
    // The wreck sinks by a step a display frame down to a depth.
    static constexpr float kSinkStep = 0.0015f;
    static constexpr float kSinkLimit = 1.2f;

    CVehicleCadaver();
    ~CVehicleCadaver() override;

    HRESULT Build() override;
    HRESULT Init(SSceneObjInit* init) override;
    HRESULT PutToMap(CGameMap* map, ECurrentState state) override;
    HRESULT FrameMove() override;
    void OnMeshAniStoped() override;
    void Serialize(CBXArchive& ar) override;

    int IsSinking() const { return m_nSinking; }

protected:
    int32_t m_nSinking = 0;
};
