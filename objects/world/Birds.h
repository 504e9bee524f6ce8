#pragma once
// Birds: CBird (type 2101) is one bird, an air object that circles between two heights or
// rises away; CBirdMng spawns and holds a flock's birds; CBirds (type 2010) is the flock
// placed in a map, circling from the start or rising when a unit comes near.

#include "brelix/PointerArray.h"
#include "objects/world/AirObj.h"
#include "objects/world/SurfaceObj.h"
#include "system/command/CommandReceiver.h"

class CScene;

enum ENUM_BIRDS_TYPE : int32_t
{
    BIRDS_TYPE_CIRCLE = 0,
    BIRDS_TYPE_RISE = 1,
};

struct SBirdInit : SAirObjInit
{
    float m_fRadius = 3.0f;
    float m_fAngularSpeed = 0.01f;
    float m_fVerticalSpeed = 3.0f;
    float m_fMinHeight = 3.0f;
    float m_fMaxHeight = 40.0f;
    float m_fClimbAngle = 1.0471976f;
    float m_fAirSpeed = 0.01f;
    D3DXVECTOR3 m_vFlyDir{0.0f, 0.0f, 0.0f};
    int32_t m_nStopped = 0;
    D3DXVECTOR3 m_vCentre{0.0f, 0.0f, 0.0f};
    int32_t m_nMode = 1;
};

struct SBirdsInit : SAirObjInit
{
    int32_t m_nBirdCount = 2;
};

class CBird : public CAirObj
{
public:
    static constexpr int kModeCircle = 1;
    static constexpr int kModeRise = 3;
    // Heights are kept this far above the flock's own minimum and maximum.
    static constexpr float kHeightLift = 100.0f;

    CBird();
    ~CBird() override;

    HRESULT Build() override;
    HRESULT Init(SSceneObjInit* init) override;
    HRESULT LogicFrame() override;
    HRESULT Die(ENUM_UNITDEATHMODE mode, uint8_t deadLogicFrames) override;

    DWORD GetBirdMngCRID() const { return m_dwBirdMngCRID; }
    void AddToBirdMng(DWORD crid) { m_dwBirdMngCRID = crid; }
    void OutFromBirdMng() { m_dwBirdMngCRID = 0xFFFFFFFFu; }
    int GetMode() const { return m_nMode; }
    float GetRadius() const { return m_fRadius; }
    float GetVerticalSpeed() const { return m_fVerticalSpeed; }
    float GetAirSpeed() const { return m_fAirSpeed; }
    const D3DXVECTOR3& GetFlyDir() const { return m_vFlyDir; }
    const D3DXVECTOR3& GetCentre() const { return m_vCentre; }

protected:
    float m_fRadius = 20.0f;
    float m_fAngularSpeed = 0.01f;
    float m_fVerticalSpeed = 3.0f;
    float m_fMinHeight = 3.0f;
    float m_fMaxHeight = 40.0f;
    float m_fClimbAngle = 1.0471976f;
    float m_fAirSpeed = 0.01f;
    D3DXVECTOR3 m_vFlyDir{0.0f, 0.0f, 0.0f};
    int32_t m_nStopped = 0;
    D3DXVECTOR3 m_vCentre{0.0f, 0.0f, 0.0f};
    int32_t m_nMode = kModeCircle;
    uint32_t m_dwBirdMngCRID = 0xFFFFFFFFu;
};

class CBirdMng : public CCommandReceiver
{
public:
    // A rising flock spawns again only while it holds at most this many birds.
    static constexpr DWORD kMaxRisingBirds = 10;
    static constexpr uint32_t kDetectKindMask = 0x31F1F;

    CBirdMng();
    ~CBirdMng() override;
    CBirdMng(const CBirdMng&) = delete;
    CBirdMng& operator=(const CBirdMng&) = delete;

    // Takes the scene and the flock type and joins the scene's receivers.
    HRESULT Build(CScene* scene, ENUM_BIRDS_TYPE type);
    using CCommandReceiver::Build;
    void Release() override;

    // Spawns the flock's count of birds from the template (null: the last one used), which
    // keeps each bird's randomised values for the next.
    HRESULT BirthBirds(SBirdInit* tmpl);
    // A rising flock: spawns when a unit comes within range.
    void FrameMove();
    int DetectBody(float radius) const;
    void AddBird(CBird* bird);
    void RemoveBird(CBird* bird);

    DWORD GetBirdsNumber() const { return m_arrBirds.GetNumber(); }
    DWORD GetBirdsLength() const { return m_arrBirds.GetLength(); }
    ENUM_BIRDS_TYPE GetBirdsType() const { return m_eType; }
    void SetBirdsType(ENUM_BIRDS_TYPE type) { m_eType = type; }
    void SetScene(CScene* scene) { m_pScene = scene; }
    void SetPos(const D3DXVECTOR3& pos) { m_vPos = pos; }
    const D3DXVECTOR3& GetPos() const { return m_vPos; }
    void SetAffectRange(float minRange, float maxRange)
    {
        m_fMinAffectRange = minRange;
        m_fMaxAffectRange = maxRange;
    }
    float GetMinAffectRange() const { return m_fMinAffectRange; }
    float GetMaxAffectRange() const { return m_fMaxAffectRange; }
    void SetDetectTime(float frames) { m_fDetectTime = frames; }
    float GetDetectTime() const { return m_fDetectTime; }
    void SetBirdCount(int count) { m_nBirdCount = count; }
    int GetBirdCount() const { return m_nBirdCount; }

private:
    CPointerArray m_arrBirds;
    ENUM_BIRDS_TYPE m_eType = BIRDS_TYPE_CIRCLE;
    SBirdInit* m_pTemplate = nullptr;
    D3DXVECTOR3 m_vPos{0.0f, 0.0f, 0.0f};
    float m_fMinAffectRange = 1.0f;
    float m_fMaxAffectRange = 16.0f;
    float m_fDetectTime = 20.0f;
    int32_t m_nBirdCount = 2;
    CScene* m_pScene = nullptr;
};

class CBirds : public CSurfaceObj
{
public:
    static constexpr uint32_t kRecordVersion = 1;
    // A flock holds at most this many birds, whatever its record says.
    static constexpr int32_t kMaxBirdCount = 64;

    CBirds();
    ~CBirds() override;

    HRESULT Build() override;
    HRESULT Init(SSceneObjInit* init) override;
    void Serialize(CBXArchive& ar) override;
    HRESULT LogicFrame() override;
    void OnAttachToScene() override;
    // The section "Attrib" of a flock's attribute file, after the scene object's own.
    int SaveAttribs(const char* file) override;
    int LoadAttribs(const char* file) override;
    HRESULT Render(IDirect3DDevice8*) override { return 0; }
    HRESULT RenderEffect(IDirect3DDevice8*) override { return 0; }

    int GetBirdCount() const { return m_nBirdCount; }
    int IsBorn() const { return m_bBorn; }
    CBirdMng& GetBirdMng() { return m_BirdMng; }
    SBirdInit& GetTemplate() { return m_Template; }

private:
    void SetBirdCount(int32_t count);

    int32_t m_nBirdCount = 2;
    CBirdMng m_BirdMng;
    SBirdInit m_Template;
    int32_t m_bBorn = 0;
};
