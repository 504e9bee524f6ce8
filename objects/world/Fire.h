#pragma once
// CFire (type 2009): a burning spot that flares up, burns steadily and dies down, scaling its
// flame with the phase, while it puffs smoke, throws sparks and lays scorch marks around it.

#include "objects/world/SurfaceObj.h"

class CArchive;

// The init record of a fire; free fires travel in it (editor files and map records).
struct SFireInit : SSurfaceObjInit
{
    static constexpr uint32_t kRecordVersion = 1002;
    // Bytes of a record of the current version.
    static constexpr uint32_t kRecordBytes = 88;

    SFireInit() = default;
    SFireInit(const SFireInit&) = default;
    // Copies the position and the eighteen values only.
    SFireInit& operator=(const SFireInit& other);
    ~SFireInit() override = default;

    void Serialize(CBXArchive& ar);
    void Serialize(CArchive& ar);

    float m_fStartTime = 3.0f;
    float m_fKeepTime = 10.0f;
    float m_fEndTime = 5.0f;
    float m_fRadius = 2.0f;
    float m_fHeight = 2.0f;
    int32_t m_bSmokeEnabled = 1;
    float m_fSmokeRate = 0.15f;
    float m_fSmokeSize = 1.0f;
    int32_t m_bSparkEnabled = 1;
    float m_fSparkRate = 0.1f;
    float m_fSparkSize = 1.0f;
    int32_t m_bTrailEnabled = 1;
    float m_fTrailRate = 32.0f;
    float m_fTrailSize = 1.0f;
    // Carried with the record; the fire does not read them.
    int32_t m_nExtraA = 1;
    uint32_t m_dwExtraB = 255;
    uint32_t m_dwExtraC = 0xFFFFFFFFu;
    int32_t m_bBaleful = 1;

private:
    template <class Archive>
    void SerializeValues(Archive& ar);
};

class CFire : public CSurfaceObj
{
public:
    static constexpr uint32_t kRecordVersion = 3;
    static constexpr int kObjType = 2009;
    static constexpr DWORD kMarkerMeshID = 108;
    enum : int32_t
    {
        FIRE_IGNITING = 0,
        FIRE_BURNING = 1,
        FIRE_DYING = 2,
    };

    CFire();
    ~CFire() override;

    HRESULT Build() override;
    void Release() override;
    void Serialize(CBXArchive& ar) override;
    const SBoundBox* GetBoundBox() const override;
    HRESULT Init(SSceneObjInit* init) override;
    int SaveAttribs(const char* file) override;
    int LoadAttribs(const char* file) override;
    HRESULT PutToMap(CGameMap* map, ECurrentState state) override;
    HRESULT OutFromMap(CGameMap* map) override;
    HRESULT FrameMove() override;
    // Draws the marker mesh four times, a quarter turn apart.
    HRESULT RenderWhole(IDirect3DDevice8* device) override;

    // Off the map, to the place, back on the map.
    void MoveTo(const D3DXVECTOR3* pos);
    int IsBaleful() const { return m_bBaleful; }
    void SetBaleful(int on) { m_bBaleful = on; }

    int GetFireState() const { return m_nFireState; }
    float GetPhaseTimer() const { return m_fTimer; }
    float GetFireScale() const { return m_fScale; }
    float GetRadius() const { return m_fRadius; }
    float GetFireHeight() const { return m_fHeight; }
    float GetStartTime() const { return m_fStartTime; }
    float GetKeepTime() const { return m_fKeepTime; }
    float GetEndTime() const { return m_fEndTime; }
    float GetSmokeInterval() const { return m_fSmokeInterval; }
    float GetSparkInterval() const { return m_fSparkInterval; }
    float GetTrailInterval() const { return m_fTrailInterval; }
    float GetTrailCountdown() const { return m_fTrailCountdown; }
    float GetSmokeSize() const { return m_fSmokeSize; }
    float GetSparkSize() const { return m_fSparkSize; }
    float GetTrailSize() const { return m_fTrailSize; }

private:
    void InitBirthTime();
    void SetFireState(int state);
    void SetFireScale(float scale);
    void FrameMove_Living();
    HRESULT BirthOneSmoke(const D3DXVECTOR3* pos);
    HRESULT BirthOneSpark(const D3DXVECTOR3* pos);
    HRESULT BirthOneTrail(float x, float z);
    HRESULT BirthOne(SSurfaceObjInit& init);

    float m_fStartTime = 3.0f;
    float m_fKeepTime = -1.0f;
    float m_fEndTime = 5.0f;
    float m_fRadius = 2.0f;
    float m_fHeight = 2.0f;
    float m_fTimer = -1.0f;
    int32_t m_nFireState = FIRE_IGNITING;
    int32_t m_bSmokeEnabled = 1;
    float m_fSmokeRate = 0.15f;
    float m_fSmokeSize = 1.0f;
    int32_t m_bSparkEnabled = 1;
    float m_fSparkRate = 0.1f;
    float m_fSparkSize = 1.0f;
    int32_t m_bTrailEnabled = 1;
    float m_fTrailRate = 32.0f;
    float m_fTrailSize = 1.0f;
    float m_fSmokeInterval = 0.0375f;
    float m_fSmokeCountdown = 0.0375f;
    float m_fSparkInterval = 0.025f;
    float m_fSparkCountdown = 0.025f;
    float m_fTrailInterval = 8.0f;
    float m_fTrailCountdown = 0.0f;
    int32_t m_bBaleful = 1;
    float m_fScale = 0.0f;
    mutable SBoundBox m_FireBox;
};
