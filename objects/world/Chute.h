#pragma once
// CChute (type 2007): a waterfall. Drops (2201) leave a line at its top and fall to the water
// surface, mist (2202) rises below it; how many live at once follows its height and width.

#include "objects/world/AirObj.h"
#include "objects/world/ParticleMng.h"
#include "objects/world/SurfaceObj.h"

// The waterfall's particle settings, read from a profile section by type.
struct SChuteAttrib
{
    SChuteAttrib() { Reset(); }

    void Reset();
    // Reads the keys of the type's section ("Chute8", "Chute12", "Chute16"); another type
    // reads none. The emit line follows the width.
    void InitFromProfile(const char* file);
    void ApplyEmitPos();
    // The start speed of a drop leaving at `x` along the line, turned from `facing`.
    void FillOriParticleSpeed(D3DXVECTOR3& out, float facing, float x) const;
    void FillOriBrumeSpeed(D3DXVECTOR3& out, float facing, float x, float height) const;
    // The deflected heading of a particle leaving at `x`.
    float DeflectedAngle(float facing, float x) const;

    int32_t nType = 0;
    float fPly = 1.0f;
    float fParticleDensity = 30.0f;
    float fBrumeDensity = 0.5f;
    float fAcceleration = -9.8f;
    float fOriSpeedH = 0.0f;  // set only by a profile
    float fOriSpeedV = 0.2f;
    float fMaxDeflection = 0.2618f;
    float fWidth = 4.0f;
    D3DXVECTOR3 vEmitStart{-2.0f, 0.0f, -0.4f};
    D3DXVECTOR3 vEmitEnd{2.0f, 0.0f, -0.4f};
};

struct SChuteInit : SAirObjInit
{
    int32_t m_nType = 0;
    float m_fLowWaterAltitude = 100.0f;
};

class CChute : public CSurfaceObj
{
public:
    static constexpr uint32_t kRecordVersion = 1;

    CChute();
    ~CChute() override;

    HRESULT Build() override;
    HRESULT Init(SSceneObjInit* init) override;
    HRESULT LogicFrame() override;
    HRESULT FrameMove() override;
    // The second mesh at the root matrix.
    HRESULT RenderWhole(IDirect3DDevice8* device) override;
    int SaveAttribs(const char* file) override;
    int LoadAttribs(const char* file) override;
    void Serialize(CBXArchive& ar) override;

    HRESULT BirthParticle(float dt);
    HRESULT BirthBrume(float dt);

    const SChuteAttrib& GetChuteAttrib() const { return m_Attrib; }
    float GetLowWaterAltitude() const { return m_fLowWaterAltitude; }
    float GetHeightAboveWater() const { return m_fHeight; }
    int GetMaxParticles() const { return m_nMaxParticles; }
    int GetMaxBrumes() const { return m_nMaxBrumes; }
    float GetParticleAccumulator() const { return m_fParticleAcc; }
    const CParticleMng& GetParticleMng() const { return m_ParticleMng; }
    const CParticleMng& GetBrumeMng() const { return m_BrumeMng; }

protected:
    void InitChuteAttrib();

private:
    // Reads the particle profile of the chute's type.
    void LoadParticleProfile();
    // The managers take ids once the chute has a scene.
    void RegisterMngs();

    float m_fLowWaterAltitude = 100.0f;
    float m_fHeight = 8.0f;
    int32_t m_nMaxParticles = 64;
    float m_fParticleAcc = 1.0f;
    int32_t m_nMaxBrumes = 16;
    float m_fBrumeAcc = 1.0f;
    SChuteAttrib m_Attrib;
    CParticleMng m_ParticleMng;
    CParticleMng m_BrumeMng;
};
