#pragma once
// Groups of ornamental animals stored with a scene: a birds group or a fish group holds a
// centre, a roaming radius, a speed and up to 20 animals of one actor look.

#include <cstdint>
#include <memory>
#include <vector>

#include "d3d8/D3DXMath.h"
#include "win32/types.h"

class CArchive;
class CBXArchive;
class CScene;
class COrnamentalObj;
class IDirect3DDevice8;

struct COrnamentalObjGroupAttrib
{
    int32_t m_nNumObjs = 0;
    float m_fPosX = 0.0f;
    float m_fPosZ = 0.0f;
    float m_fHeight = 0.0f;  // above the ground (fish of version 1: below the water surface)
    DWORD m_dwActorID = 0xFFFFFFFFu;
    float m_fRadius = 5.0f;
    float m_fSpeed = 1.0f;
    float m_fMinScale = 1.0f;
    float m_fMaxScale = 1.0f;
    uint32_t m_nVersion = 0;
};

// The motion preset of a group's class.
struct SGroupAttribEx
{
    virtual ~SGroupAttribEx() = default;
};

struct SBirdsAttribEx : SGroupAttribEx
{
    // The preset of a bird kind (0, 1 or 2; any other kind takes kind 0's) for speed gs.
    static SBirdsAttribEx OfKind(int kind, float gs);

    int32_t m_nAniFly = 0;
    int32_t m_nAniClimb = 0;
    int32_t m_nAniDive = 0;
    int32_t m_nAniRise = 0;
    int32_t m_nAniDescend = 0;
    int32_t m_nAniBank = 0;
    float m_fMinActTime = 0.0f;
    float m_fMaxActTime = 0.0f;
    float m_fMinGroundHeight = 0.0f;
    float m_fMaxHeight = 0.0f;
    float m_fMinTurnRate = 0.0f;
    float m_fMaxTurnRate = 0.0f;
    float m_fAttitudeTime = 0.0f;
    float m_fSteerTime = 0.0f;
    float m_fDivePitch = 0.0f;
    float m_fLowPitch = 0.0f;
    float m_fHighPitch = 0.0f;
    float m_fClimbPitch = 0.0f;
    float m_fSpeedRange = 0.0f;
};

struct SFishAttribEx : SGroupAttribEx
{
    static SFishAttribEx Make(float gs);

    int32_t m_nAniFast = 0;
    int32_t m_nAniSlow = 3;
    float m_fMinActTime = 1.0f;
    float m_fMaxActTime = 3.0f;
    float m_fMinSpeedTime = 1.0f;
    float m_fSteerTime = 1.0f;
    float m_fMinTurnRate = -1.22f;
    float m_fMaxTurnRate = 1.22f;
    float m_fSpeedRange = 0.0f;
};

class COrnamentalObjGroup
{
public:
    static constexpr int32_t kMaxObjs = 20;
    static constexpr uint32_t kVersion = 1;
    // The shortest stored record: version 0 without the scales.
    static constexpr uint32_t kMinStoredBytes = 8 * 4;

    COrnamentalObjGroup();
    virtual ~COrnamentalObjGroup();
    COrnamentalObjGroup(const COrnamentalObjGroup&) = delete;
    COrnamentalObjGroup& operator=(const COrnamentalObjGroup&) = delete;

    virtual int Reserved() { return 0; }
    // Destroys every animal (the groups delete their preset first).
    virtual void Release();
    virtual HRESULT LogicFrame(CScene*) { return 0; }
    // Animation and effects of the animals that IsObjVisible accepts.
    virtual HRESULT FrameMove();
    // In front of the camera and within GetVisibleRangeSq of the player.
    virtual int IsObjVisible(COrnamentalObj* obj);
    virtual HRESULT Render(IDirect3DDevice8* device);
    virtual void Serialize(CBXArchive& ar);
    virtual void Serialize(CArchive& ar);
    // A distance (squared where compared): the configured "ui_VisibleRangeMax".
    virtual float GetVisibleRangeSq();
    // Places the centre on the scene's map; nothing without a map.
    virtual void CorrectPos(CScene* scene);

    void SetPos(float x, float y, float z) { m_vPos = D3DXVECTOR3(x, y, z); }
    void SetPos(const D3DXVECTOR3& v) { m_vPos = v; }
    const D3DXVECTOR3& GetPos() const { return m_vPos; }
    const D3DXMATRIX& GetPosMatrix() const { return m_matPos; }
    void SetDir(float dir) { m_fDir = dir; }
    float GetDir() const { return m_fDir; }
    void SetAttribEx(SGroupAttribEx* ex) { m_pAttribEx.reset(ex); }
    SGroupAttribEx* GetAttribEx() const { return m_pAttribEx.get(); }
    COrnamentalObjGroupAttrib* GetObjGroupAttrib() { return &m_Attrib; }
    void SetObjGroupAttrib(const COrnamentalObjGroupAttrib* attrib)
    {
        if (attrib) m_Attrib = *attrib;
    }
    BOOL IsPosCorrected() const { return m_bPosCorrected; }
    size_t GetNumObjs() const { return m_vObjs.size(); }
    COrnamentalObj* GetObj(size_t i) const { return i < m_vObjs.size() ? m_vObjs[i] : nullptr; }

protected:
    template <class Ar>
    void SerializeRecord(Ar& ar);
    // Places the centre at the given height.
    void PlaceAt(float y);
    void DestroyObjs();
    // Makes m_nNumObjs animals of the group's actor with `make` (none without the actor).
    template <class Make>
    void MakeObjs(Make make);

    D3DXMATRIX m_matPos;
    D3DXVECTOR3 m_vPos{0.0f, 0.0f, 0.0f};
    float m_fDir = 0.0f;
    std::vector<COrnamentalObj*> m_vObjs;
    COrnamentalObjGroupAttrib m_Attrib;
    std::unique_ptr<SGroupAttribEx> m_pAttribEx;
    BOOL m_bPosCorrected = 0;
};

class CBirdsGroup : public COrnamentalObjGroup
{
public:
    using EUNM_BIRDKIND = int32_t;
    static constexpr uint32_t kMinStoredBytes = COrnamentalObjGroup::kMinStoredBytes + 4;

    void Release() override;
    HRESULT LogicFrame(CScene* scene) override;
    void Serialize(CBXArchive& ar) override;
    void Serialize(CArchive& ar) override;
    float GetVisibleRangeSq() override;
    void CorrectPos(CScene* scene) override;

    void SetBirdKind(EUNM_BIRDKIND kind) { m_eBirdKind = kind; }
    EUNM_BIRDKIND GetBirdKind() const { return m_eBirdKind; }
    SBirdsAttribEx* GetPreset() const { return dynamic_cast<SBirdsAttribEx*>(m_pAttribEx.get()); }
    void Initialize();

private:
    template <class Ar>
    void SerializeBirds(Ar& ar);

    EUNM_BIRDKIND m_eBirdKind = 0;
};

class CFishGroup : public COrnamentalObjGroup
{
public:
    void Release() override;
    HRESULT LogicFrame(CScene* scene) override;
    void Serialize(CBXArchive& ar) override;
    void Serialize(CArchive& ar) override;
    float GetVisibleRangeSq() override { return 40.0f; }
    void CorrectPos(CScene* scene) override;

    SFishAttribEx* GetPreset() const { return dynamic_cast<SFishAttribEx*>(m_pAttribEx.get()); }
    void Initialize();

private:
    template <class Ar>
    void SerializeFish(Ar& ar);
};
