#pragma once
// Scenery effect objects: CSpindrift (type 2002), a spray that replays its animation after a
// pause, and CShatterObj (type 2013), whose death skips the ghost object's own handling.

#include "objects/world/SurfaceObj.h"

struct SSpindriftInit : SSurfaceObjInit
{
    float m_fReplayInterval = 10.0f;
};

class CSpindrift : public CSurfaceObj
{
public:
    static constexpr uint32_t kRecordVersion = 1;

    // A random replay interval in [1, 4) and scaling in [0.8, 1.2).
    CSpindrift();
    ~CSpindrift() override;

    HRESULT Build() override;
    HRESULT Init(SSceneObjInit* init) override;
    HRESULT FrameMove() override;
    HRESULT RenderEffect(IDirect3DDevice8* device) override;
    // The animation's middle frame, for a still view of the spray.
    HRESULT RenderWhole(IDirect3DDevice8* device) override;
    void OnMeshAniStoped() override;
    int SaveAttribs(const char* file) override;
    int LoadAttribs(const char* file) override;
    void Serialize(CBXArchive& ar) override;

    float GetReplayInterval() const { return m_fReplayInterval; }
    float GetLastStopTime() const { return m_fLastStopTime; }

private:
    void DrawLastStopTime();

    float m_fLastStopTime = 0.0f;
    float m_fReplayInterval = 1.0f;
};

class CShatterObj : public CSurfaceObj
{
public:
    CShatterObj();
    ~CShatterObj() override;

    HRESULT Build() override;
    HRESULT Die(ENUM_UNITDEATHMODE mode, uint8_t deadLogicFrames) override;
};
