#pragma once
// CGridObj: an object that stands on whole map units instead of moving over them (walls,
// towers, houses, gates). Its form writes tags into the units it covers and restores them
// when it leaves, changes form or dies; it faces one of four directions and sits on unit
// corners. SGridObjInit is its creation record.

#include <cstdint>
#include <vector>

#include "objects/core/BridgeObj.h"
#include "system/scene/GridObjForm.h"
#include "system/scene/map/MapUnit.h"

class CDynamicObj;
struct SAttack;
class CMeshAni;
class CPointerArray;

struct SGridObjInit : SSceneObjInit
{
    static constexpr int kMaxFormIDs = 255;

    SGridObjInit();
    SGridObjInit(const SGridObjInit&) = default;
    SGridObjInit& operator=(const SGridObjInit&) = default;

    int32_t m_nGridDir = 0;
    uint8_t m_byInitFormIndex = 0;
    uint32_t m_dwFormIDs[kMaxFormIDs];
    uint8_t m_byNumFormIDs = 0;
    int32_t m_nPlaceNameID = -1;

    void SetMapPos(int x, int z)
    {
        m_vPos.x = static_cast<float>(x);
        m_vPos.z = static_cast<float>(z);
    }
    int GetMapPosX() const;
    int GetMapPosZ() const;
    float GetPosY() const { return m_vPos.y; }
    // d modulo 4, made non-negative; the direction angle follows.
    void SetGridObjDir(int d);
    void SetDir(float angle);
    int GetGridObjDir() const { return m_nGridDir; }
    void SetMapPosDir(int d, int x, int z)
    {
        SetGridObjDir(d);
        SetMapPos(x, z);
    }
};

class CGridObj : public CBridgeObj
{
public:
    static constexpr uint8_t kRecordVersion = 7;
    // Form indices of the states.
    enum : uint8_t
    {
        FORM_INTACT = 0,
        FORM_DEFORMED = 1,
        FORM_DESTROYED = 2,
        FORM_DEFORMED_BURNT = 3,
        FORM_DESTROYED_BURNT = 4,
    };

    CGridObj();
    ~CGridObj() override;

    static int GetGridObjCount() { return s_nGridObjCount; }
    static const D3DXMATRIX* GetGridRootMatrix(int d);
    static const D3DXMATRIX* GetGridRootMatrixReverse(int d);
    // Count of smoke puffs of a birth smoke: 16-24 for a big one, 12-16 otherwise.
    static int DrawBirthSmokeCount(int big);

    // --- added virtual operations
    virtual void SetGridObjState(int state);
    virtual void UpdateGridObjState() {}
    virtual void DoApplyForm(int width, int height, SMapUnitEx* units, const SGridObjForm* form, int force);
    virtual void DoErasureForm(int width, int height, SMapUnitEx* units, ECurrentState state);
    virtual const D3DXMATRIX* GetRootRevMatrix() const { return &m_matRootRev; }
    virtual void ApplyRevRootMatrix();
    virtual void SetGridObjDir(ENUM_GRIDOBJ_DIR dir, int bApply);
    virtual void Rotate(int n, int);
    virtual int GetNumForms() const;
    virtual void ApplyForm(int width, int height, SMapUnitEx* units, ECurrentState state, int force);
    virtual void ErasureForm(int width, int height, SMapUnitEx* units, ECurrentState state);
    virtual int IsCanBerthToMe(int*, int*, int*, int*, CSceneObj*) { return 0; }
    virtual int TestHit(const SAttack*) { return 0; }
    using CBridgeObj::TestHit;
    // A unit falling off the object: angle, direction and target; 1 when it falls.
    virtual int GetFallPara(CDynamicObj* unit, float* angle, D3DXVECTOR3* dir, D3DXVECTOR3* target);

    // --- the scene object's operations
    void Release() override;
    void Serialize(CBXArchive& ar) override;
    void ApplyRootMatrx() override;
    const D3DXVECTOR3* GetCenterPos() const override;
    const D3DXVECTOR3* GetTopPos() const override;
    const D3DXVECTOR3* GetBottomPos() const override;
    void SetPos(const D3DXVECTOR3* pos, int bApply) override;
    void SetPos(float x, float y, float z, int bApply) override;
    using CSceneObj::SetPos;
    void SetDir(float angle, int bApply) override;
    const char16_t* GetShowName() override;
    HRESULT Init(SSceneObjInit* init) override;
    int SaveAttribs(const char* file) override;
    int LoadAttribs(const char* file) override;
    HRESULT LogicFrame() override;
    // Units standing on the covered map units at another height are set onto the ground.
    void OnAttachToScene() override;
    HRESULT PutToMap(CGameMap* map, ECurrentState state) override;
    HRESULT OutFromMap(CGameMap* map) override;
    float GetRelativeAltitude(float x, float z, DWORD flags) override;
    void UpdateHitBox() override;
    DWORD GetHitBoxList(const SBoundBox*& out) const override;
    int IsHitMe(const SBoundSphere&) const override { return 0; }
    int IsHitMe(const VANTORSEGMENT& seg) const override;
    int IsHitMe(const SBoundBox& box) const override;
    int IsHitMe(const D3DXVECTOR3& p) const override;
    void UpdateBoundBox() override;
    int IsCanWalkOn() const override { return m_BoundTags.empty() ? 0 : 1; }
    int IsBound(const VantorQuadRangle2D* quad) const override;
    using CSceneObj::IsBound;
    int GetPickedPoint(D3DXVECTOR3* out, const VANTORSEGMENT* seg) const override;
    HRESULT Die(ENUM_UNITDEATHMODE mode, uint8_t kind) override;
    // A place around the object from which the attacker reaches one of its opaque tags:
    // S_OK with the stand point, else E_FAIL with the attacker's own position.
    HRESULT FindCanAttackMePos(D3DXVECTOR3* attackPoint, D3DXVECTOR3* standPoint, CSceneObj* attacker, float range,
                               float b, int fromFar, int) override;
    int CheckCanAttackMePos(D3DXVECTOR3* attackPoint, const D3DXVECTOR3* standPoint, CSceneObj* attacker, float range,
                            float) override;
    void ModifyHP(float) override;
    int IsCanBeHighLighted(int flag) const override;
    uint8_t GetNumMeshs() const override { return static_cast<uint8_t>(GetNumForms()); }
    HRESULT QueryMeshs() override;
    HRESULT FrameMove() override;
    HRESULT Render(IDirect3DDevice8* device) override;
    HRESULT RenderEffect(IDirect3DDevice8* device) override;

    // --- plain operations
    DWORD GetFormID(int i) const;
    DWORD GetCurrentFormID() const { return GetFormID(m_byCurrentMeshIndex); }
    const SGridObjForm* GetCurrentForm() const { return m_pCurrentForm; }
    int GetCurrentFormIndex() const { return m_byCurrentMeshIndex; }
    void SetCurrentFormIndex(int index, int flag);
    HRESULT SpecifyForms(const SGridObjInit* init);
    int IsHaveSpecifiedForms() const { return m_FormIDs.empty() ? 0 : 1; }
    const SMapUnitTAG* GetTag(float x, float z) const;
    int GetFirstCustomPos(int& x, int& z, unsigned long kind);
    int IsHaveCustomTag(unsigned long kind) const;
    int IsCanLeanLadderToMe() const { return IsHaveCustomTag(MUTAG_CF_LADDERSITEABLE); }
    int IsCanLayBridgeOnMe() const { return IsHaveCustomTag(MUTAG_CF_BUMPERTARGET); }
    virtual int IsCanBumpMe() const { return IsHaveCustomTag(MUTAG_CF_BUMPERTARGET); }
    // The units standing in map unit (x, z): the map's result array, null when none.
    CPointerArray* GetDynamicUnitByMU(int x, int z);
    // Starts the birth smoke; 1 when not in a scene, else the count of puffs.
    int BirthSmoke(int big);
    void PreSetGridObjStateDeform(float seconds);
    int GetGridObjState() const { return m_nState; }
    int GetPreGridObjState() const { return m_nPreState; }
    float GetDeformCountdown() const { return m_fDeformCountdown; }
    int GetDeformStep() const { return m_nDeformStep; }
    ENUM_GRIDOBJ_DIR GetGridObjDir() const { return m_eGridDir; }
    uint8_t GetGridObjFlag() const { return m_byGridObjFlag; }
    void SetBurnt(int on)
    {
        m_byGridObjFlag = static_cast<uint8_t>(on ? (m_byGridObjFlag | 1u) : (m_byGridObjFlag & ~1u));
    }
    int IsBurnt() const { return m_byGridObjFlag & 1u; }
    void AddBoundTag(const SBoundTAG& tag) { m_BoundTags.push_back(tag); }
    void CleanUpBoundTags() { m_BoundTags.clear(); }
    DWORD GetNumBoundTags() const { return static_cast<DWORD>(m_BoundTags.size()); }
    DWORD GetNumAppliedUnits() const { return static_cast<DWORD>(m_AppliedPos.size()); }
    DWORD GetPlacenameTextID() const { return m_dwPlaceNameID; }
    int IsHavePlacenameTextID() const { return m_dwPlaceNameID != 0xFFFFFFFFu ? 1 : 0; }
    const char16_t* GetPlacename() const;

protected:
    std::vector<SBoundBox> m_HitBoxes;
    int32_t m_nState = 0;
    int32_t m_nPreState = 0;
    float m_fDeformCountdown = -1.0f;
    int32_t m_nDeformStep = 0;
    ENUM_GRIDOBJ_DIR m_eGridDir = GRIDOBJ_DIR_0;
    uint8_t m_byGridObjFlag = 0;
    std::vector<uint32_t> m_FormIDs;
    std::vector<SMapUnitEx> m_SavedUnits;
    std::vector<SMapUnitPos> m_AppliedPos;
    std::vector<SBoundTAG> m_BoundTags;
    SGridObjForm* m_pCurrentForm = nullptr;
    D3DXMATRIX m_matRootRev;
    uint32_t m_dwPlaceNameID = 0xFFFFFFFFu;

private:
    // The destroy animation while a destroyed object plays it; null otherwise.
    CMeshAni* PlayingDestroyAni() const;
    // The root matrix of the direction at the position, and its inverse.
    void BuildGridRootMatrix();
    // The current form's tag under the world point, in the form's own frame (local x, z out).
    const SMapUnitTAG* LocalTag(float x, float z, float* lx, float* lz) const;

    static int s_nGridObjCount;
};
