#pragma once
// CColumnObj: a game object that occupies ground and collides. It stands in an upright
// column on the map: a hard circle that blocks movement and a soft circle that keeps units
// apart (for a plain column the same circle), both centred on the ground position with the
// actor's radii times the real scaling. It joins the map's bound tree, finds the columns
// around a circle (MapBoundTest) and answers stand, hit and attack-position tests.

#include <cstdint>
#include <vector>

#include "objects/core/BridgeObj.h"
#include "vantor/Bounds.h"

class CBoundTreeLeaf;

// The kind of the map bound test now running; the callbacks read it.
enum ENUM_COLUMNOBJ_BOUNDTEST_TYPE : int32_t
{
    COBOUNDTEST_MOVING = 0,    // a moving object tests its way ahead
    COBOUNDTEST_STANDPOS = 1,  // is a spot free to stand on
    COBOUNDTEST_CHECKPOS = 2,  // separate overlapping objects
};

// Who may push whom in a jam (static objects 5, battle units their own levels).
enum ENUM_JAMPUSH_LEVEL : int32_t
{
    JAMPUSH_LEVEL_NONE = -1,
    JAMPUSH_LEVEL_STATIC = 5,
};

class CColumnObj;

// The record the bound-test callbacks of moving objects and the spot tests fill: blocked
// (this step must not move, the spot is taken, something was found) and the obstacle.
struct SDynamicBoundResult
{
    int32_t m_bBlocked = 0;
    CColumnObj* m_pObstacle = nullptr;
};

struct SColumnObjInit : SSceneObjInit
{
};

class CColumnObj : public CBridgeObj
{
public:
    static constexpr uint8_t kRecordVersion = 4;
    static constexpr size_t kMaxNoTestBoundObjs = 100;

    CColumnObj() = default;
    ~CColumnObj() override;

    HRESULT Build() override;
    // The scene object's record, then u8 version 4. Versions below 4 carry three more bytes,
    // below 2 six floats as well (all skipped).
    void Serialize(CBXArchive& ar) override;
    const SBoundSphere* GetBoundSphere() const override;
    float GetCanBeHitRadius() const override { return GetSoftCircle()->fRadius; }
    void SetPos(const D3DXVECTOR3* pos, int bApply) override;
    void SetPos(float x, float z, int bApply) override;
    void SetPos(float x, float y, float z, int bApply) override;
    void SetDir(float dir, int bApply) override;
    HRESULT LogicFrame() override { return 0; }
    HRESULT ServerLogic() override { return CBridgeObj::ServerLogic(); }
    HRESULT ClientLogic() override { return CBridgeObj::ClientLogic(); }
    int IsHitMe(const SBoundSphere&) const override { return 1; }
    int IsHitMe(const VANTORSEGMENT& seg) const override;
    int IsHitMe(const SBoundBox& box) const override;
    int IsHitMe(const D3DXVECTOR3& p) const override;
    int IsHardBound(const VANTORLINE* line) const override;
    int IsBound(const VantorQuadRangle2D* quad) const override;
    int IsBound(const VANTORLINE* line) const override;
    void* GetBTLeaf() const override { return m_pBTLeaf; }
    void SetBTLeaf(void* leaf) override { m_pBTLeaf = static_cast<CBoundTreeLeaf*>(leaf); }
    void DetachFromBoundTree() override;
    // Attaches at the position; without a leaf, up to 64 random spots in the object's unit.
    int AttachToBoundTree() override;
    HRESULT FindCanAttackMePos(D3DXVECTOR3* outTarget, D3DXVECTOR3* outStand, CSceneObj* attacker, float range,
                               float arg5, int fromFar, int arg7) override;
    int CheckCanAttackMePos(D3DXVECTOR3* outTarget, const D3DXVECTOR3* standPos, CSceneObj* attacker, float range,
                            float arg5) override;
    int TestHit(const SBoundColumn* col) const override;
    void InitAddedCommandArray() override { CBridgeObj::InitAddedCommandArray(); }
    int FillAddedCmd(SObjUpdateCmdInfo* info) override;
    float GetSoftRadius() const override { return GetSoftCircle()->fRadius; }
    float GetSoftRadiusSq() const override { return GetSoftCircle()->fRadiusSq; }
    float GetHardRadius() const override { return m_HardCircle.fRadius; }
    float GetHardRadiusSq() const override { return m_HardCircle.fRadiusSq; }
    void OnChangeAttrib() override;
    void ApplyRealScaling(float scaling, int bApply) override;

    // --- map bound test callbacks: true goes on searching
    virtual int OnMBT_ObjTest(const SBoundCircle* hard, const SBoundCircle* soft, CColumnObj* obj, void* user);
    virtual int OnMBT_HardBound(CColumnObj* obj, void* user);
    virtual int OnMBT_SoftBound(CColumnObj* obj, void* user);
    virtual ENUM_JAMPUSH_LEVEL GetJampushLevel() const { return JAMPUSH_LEVEL_NONE; }
    // Hands every column around `hard` (type 0) or `soft` (other types) to OnMBT_ObjTest.
    virtual void MapBoundTest(const SBoundCircle* hard, const SBoundCircle* soft, void* user,
                              ENUM_COLUMNOBJ_BOUNDTEST_TYPE type);
    virtual int CanPutObjSoft(const CColumnObj* obj, float x, float z) const;
    virtual int CanPutObjHard(const CColumnObj* obj, float x, float z) const;
    // Built anew on each call (shared by every object until the next call).
    virtual const SBoundColumn* GetHardColumn() const;
    virtual const SBoundCircle* GetSoftCircle() const { return &m_HardCircle; }
    virtual void UpdateColumn();
    virtual void UpdateColumnRadius();

    const SBoundColumn* GetSoftColumn() const;
    const SBoundCircle* GetHardCircle() const { return &m_HardCircle; }

    int IsCanStandOnPos(float x, float z);
    int IsCanStandOnPos() { return IsCanStandOnPos(m_vPos.x, m_vPos.z); }
    int IsCanStandOnPosFast(float x, float z) const;
    int IsCanStandOnPosFast() const { return IsCanStandOnPosFast(m_vPos.x, m_vPos.z); }
    int IsCanStandOnPosFastKeepLayer(float x, float z) const;

    // False (reported) when the list already holds 100 ids.
    bool AddNoTestBoundObj(DWORD crid);
    const std::vector<uint32_t>& GetNoTestBoundObjs() const { return m_vecNoTestBoundObjs; }
    void RemoveAllNoTestBoundObj() { m_vecNoTestBoundObjs.clear(); }

    static ENUM_COLUMNOBJ_BOUNDTEST_TYPE m_eCOBoundTestType;

protected:
    // The pair never bound-tests: both are units of the kinds that pass through each other.
    static bool IsNoBoundTestPair(const CSceneObj* a, const CSceneObj* b);
    // The attack point: the position raised by `factor` × height for a battle-unit attacker.
    void AttackPoint(D3DXVECTOR3* out, const CSceneObj* attacker, float factor) const;

    SBoundCircle m_HardCircle;
    CBoundTreeLeaf* m_pBTLeaf = nullptr;
    std::vector<uint32_t> m_vecNoTestBoundObjs;
};

// Sets a circle's radius and its square (0 unless the radius is positive).
void SetCircleRadius(SBoundCircle& circle, float radius);

// Plain records of battle units, kept and stored here.
struct SHeroAbility;
struct SAbilityPara
{
    static constexpr uint32_t kVersion = 1;

    const SHeroAbility* m_pAbility = nullptr;
    uint32_t m_dwArg = 0xFFFFFFFFu;
    float m_fTargetX = 1.0f;
    float m_fTargetZ = 1.0f;
    int32_t m_nArg = 1;
    float m_fArg = -1.0f;

    void Reset() { *this = SAbilityPara(); }
    // u32 version 1, u32 ability id (0xFFFFFFFF none; looked up on reading), u32, two floats,
    // i32, float.
    void Serialize(CBXArchive& ar);
};

struct SClimbingPara
{
    static constexpr uint32_t kVersion = 1;

    int32_t m_nFirst = 1;
    int32_t m_nSecond = 0;
    float m_fValue = 0.0f;

    // u32 version 1, the second, the first, the float.
    void Serialize(CBXArchive& ar);
};
