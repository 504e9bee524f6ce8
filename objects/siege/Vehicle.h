#pragma once
// CVehicle: a battle unit on four wheels, the base of the siege engines. Its pose comes from
// its direction, pitch and roll; it leaves wheel tracks, dies into a vehicle cadaver with
// dust, and can drive to a place, turn and play its expand animation, after which an engine
// turns into its siege building (and back when it folds).

#include <cstdint>

#include "objects/battle/BattleUnit.h"
#include "objects/battle/BattleUnitInit.h"

class CGamePath;

// What kind of vehicle it is and where its wheels, tracks and fire point are.
struct SVehicleSpeciality
{
    int32_t m_nExpandKind = 0;
    int32_t m_nTrackMeshID = -1;
    D3DXVECTOR3 m_vWheelOrigin{0.0f, 0.0f, 0.0f};
    float m_fWheelLength = 0.0f;
    float m_fWheelWidth = 0.0f;
    int32_t m_bCanExpand = 0;
    int32_t m_nReserved = 0;
    float m_fExpandOffset = 0.0f;
    uint8_t m_byFlag = 1;
    int32_t m_bHaveFirePos = 0;
    D3DXVECTOR3 m_vFirePos{0.0f, 0.0f, 0.0f};
};

// Where and how a vehicle deploys.
struct SExpandPara
{
    float m_fAngle = 0.0f;
    D3DXVECTOR3 m_vPos{0.0f, 0.0f, 0.0f};
    int32_t m_nType = 0;
    uint32_t m_dwTargetCRID = 0xFFFFFFFFu;
    int32_t m_nPlace[6] = {};
    int32_t m_nTargetMUX = 0;
    int32_t m_nTargetMUZ = 0;
};

class CVehicle : public CBattleUnit
{
public:
    static constexpr uint32_t kRecordVersion = 4;
    static constexpr int kTrackEvery = 5;
    static constexpr uint8_t kDeadMeshSlot = 2;
    static constexpr uint8_t kCadaverExtraMeshSlot = 6;
    static constexpr uint8_t kFirstExpandMeshSlot = 8;

    CVehicle();
    ~CVehicle() override;

    // --- overrides
    void Serialize(CBXArchive& ar) override;
    void ApplyRootMatrx() override;
    HRESULT Init(SSceneObjInit* init) override;
    HRESULT LogicFrame() override;
    HRESULT CreateBody(ENUM_UNITDEATHMODE mode) override;
    // The fire offset in the vehicle's own frame.
    D3DXVECTOR3 GetFirePos() const override { return m_Speciality.m_vFirePos; }
    void OnMeshAniStoped() override;
    ENUM_JAMPUSH_LEVEL GetJampushLevel() const override { return static_cast<ENUM_JAMPUSH_LEVEL>(4); }
    void ChangePosition(float x, float z, int updatePath) override;
    void SetStopAni() override;
    void SetMovingAni() override;

    // --- deployment, answered by the engines
    virtual HRESULT DoingExpand();
    virtual int IsDoingExpandAction() const { return 0; }
    virtual void StartExpandAction() {}
    virtual void StopExpandAction() {}
    virtual int IsInExpanding() const { return 0; }
    virtual void InExpanding(int) {}
    virtual int IsInShrinking() const { return 0; }
    virtual void InShrinking(int) {}

    // --- plain operations
    void CalcFourWheelPos();
    // Lays a track spot under each of the first two wheels (each by chance).
    void GenTrack();
    void NotifyLeaveLand() { m_bOnLand = 0; }
    void NotifyEnterLand() { m_bOnLand = 1; }
    void SlopeAngle(float pitch, float roll)
    {
        m_fPitch = pitch;
        m_fRoll = roll;
    }
    // Nothing is prepared here: 0.
    int TryExpand(DWORD targetCRID, D3DXVECTOR3 pos, CGamePath* path, D3DXVECTOR3* out);
    // Deploys (expand 1) or folds (0) with the expand mesh of the type; 1 once the animation
    // runs (or is over), 0 while it runs already or while the vehicle drives to the place.
    HRESULT Expand(int expand, int type, unsigned long, float angle, CGamePath* path, const D3DXVECTOR3* pos);

    // --- accessors
    const SVehicleSpeciality& GetSpeciality() const { return m_Speciality; }
    SVehicleSpeciality& Speciality() { return m_Speciality; }
    const SExpandPara& GetExpandPara() const { return m_ExpandPara; }
    SExpandPara& ExpandPara() { return m_ExpandPara; }
    const D3DXVECTOR3& GetWheelPos(int i) const { return m_vWheel[i & 3]; }
    float GetPitch() const { return m_fPitch; }
    float GetRoll() const { return m_fRoll; }
    int IsOnLand() const { return m_bOnLand; }
    int GetTrackCounter() const { return m_nTrackCounter; }

protected:
    // The expand mesh slot of a deployment type, or -1 when the vehicle has none.
    int ExpandMeshSlot(int type) const;
    // How an engine that stands alone builds: the battle unit's build, then Init without a record.
    HRESULT BuildThenInit();
    // Wheels length by width apart and no track mesh; places the four wheels.
    void SetWheelFrame(float length, float width);
    // An engine that can expand by the kind, 2 units out, with its wheels' origin.
    void SetExpandFrame(const D3DXVECTOR3& wheelOrigin, int kind);

    SVehicleSpeciality m_Speciality;
    SExpandPara m_ExpandPara;
    float m_fPitch = 0.0f;
    float m_fRoll = 0.0f;
    int32_t m_bOnLand = 1;
    D3DXVECTOR3 m_vWheel[4];
    int32_t m_nTrackCounter = 0;
};
