#pragma once
// CAirBullet: the missile object (type 2102), an air object. It flies by its bullet
// description, finds the units it may hit, hits them through the rules library, creates relay
// missiles and ends itself; on the client it also shows its effects and plays its sounds
// (AirBulletEffect.cpp).

#include <cstdint>
#include <vector>

#include "brelix/ObjectPool.h"
#include "kelmor/TaggedAllocator.h"
#include "objects/world/AirObj.h"

class CGameMap;
class CGraphicEffectPlayer;
class CKVNewSkillDamage;
struct SBullet;
struct SGraphicEffect;

enum ENUM_BULLET_DIE_TYPE : int32_t
{
    BULLET_DIE_ON_UNIT = 0,  // a unit or a building
    BULLET_DIE_ON_GROUND = 1,
    BULLET_DIE_ON_MAPUNIT = 2,  // a map unit of kind 1 or 6
    BULLET_DIE_IN_AIR = 3,      // range or life time used up, or hits left over
};

enum ENUM_BULLET_STATE : int32_t
{
    BULLET_STATE_FLYING = 0,
    BULLET_STATE_END = 1,
};

// The creation record of a missile (an in-process record; it never travels).
struct SAirBulletInit : SAirObjInit
{
    SAirBulletInit() = default;
    SAirBulletInit(const SAirBulletInit&) = default;
    SAirBulletInit& operator=(const SAirBulletInit&) = default;
    ~SAirBulletInit() override = default;

    uint32_t m_dwShooterCRID = 0xFFFFFFFFu;
    uint32_t m_dwSkillID = 0xFFFFFFFFu;
    uint32_t m_dwDamageID = 0xFFFFFFFFu;
    uint32_t m_dwAttackID = 0xFFFFFFFFu;
    const SBullet* m_pBullet = nullptr;  // not owned
    uint32_t m_dwTargetCRID = 0xFFFFFFFFu;
    float m_fAimX = 0.0f;
    float m_fAimZ = 0.0f;
    int32_t m_bForce = 0;
    int32_t m_nWeaponSoundType = -1;
    int32_t m_nShieldSoundType = -1;
    float m_fAttackSpeed = 1.0f;
    float m_fSpeedBonus = 1.0f;
    float m_fWeaponAttackRange = 1.0f;
    CGameMap* m_pMap = nullptr;  // the map the missile flies over (not owned)
};

class CAirBullet : public CAirObj
{
public:
    static constexpr DWORD kMaxAlreadyHit = 16;
    static constexpr DWORD kReHitMs = 1000;
    static constexpr int kMaxRelaysPerCall = 100;
    static constexpr float kHitSampleStep = 0.3f;
    static constexpr float kBuildingSampleStep = 0.7f;

    struct SAlreadyHit
    {
        uint32_t dwCRID;
        uint32_t dwTick;  // GetTickCount when hit
    };
    using CAlreadyHitList = std::vector<SAlreadyHit, kelmor::TaggedAllocator<SAlreadyHit, "__ALLOC__AIR_BULLET__H__">>;
    using CInnerEffectList = std::vector<CGraphicEffectPlayer*>;

    CAirBullet();
    ~CAirBullet() override;
    // Every field; the lists element by element (the effect players are shared).
    CAirBullet(const CAirBullet& other);
    CAirBullet& operator=(const CAirBullet& other);

    // --- new virtual operations
    virtual HRESULT Logic_Moving(float elapsed);
    virtual HRESULT PlayHitUnitSound(DWORD targetCRID);
    virtual HRESULT PlayDyingSound(int) { return 0; }
    virtual HRESULT BirthHitUnitEffect(DWORD targetCRID);
    virtual void SetBulletState(ENUM_BULLET_STATE state);
    virtual HRESULT CreateTressEffectToScene(const SGraphicEffect* effect, const D3DXVECTOR3* point);
    virtual HRESULT HitUnitByArea(const D3DXVECTOR3* from, const D3DXVECTOR3* to);
    virtual int IsCanHitUnit(const CSceneObj* unit, int shape, const D3DXVECTOR3* from, const D3DXVECTOR3* to,
                             float radius, float angle, float halfHeight, float dir);

    // --- overrides
    HRESULT Build() override;
    void Release() override;
    void Serialize(CBXArchive&) override {}
    void ApplyRootMatrx() override;
    HRESULT Init(SSceneObjInit* init) override;
    HRESULT ServerLogic() override;
    HRESULT FrameMove() override;
    HRESULT RenderTressEffect(IDirect3DDevice8* device) override;
    HRESULT PlayMovingSound() override;

    // --- non-virtual
    HRESULT HitUnit(CSceneObj* unit);
    HRESULT CreateRelayBullet(const D3DXVECTOR3* point, DWORD damageID);
    int IsCanAttack(const CSceneObj* unit);
    int IsHitBuilding(const D3DXVECTOR3* point);
    int IsAlreadyHitCRID(DWORD crid, int timed) const;
    void AddAlreadyHitCRID(DWORD crid, DWORD tick, int update);
    ENUM_BULLET_STATE GetBulletState() const { return m_eBulletState; }
    void SetDieType(ENUM_BULLET_DIE_TYPE type) { m_eDieType = type; }
    ENUM_BULLET_DIE_TYPE GetDieType() const { return m_eDieType; }
    int IsHaveInnerTressEffect() const { return m_arrInnerTressEffect.empty() ? 0 : 1; }
    CInnerEffectList* GetInnerTressEffectList() { return &m_arrInnerTressEffect; }

    // --- accessors
    DWORD GetShooterCRID() const { return m_dwShooterCRID; }
    DWORD GetTargetCRID() const { return m_dwTargetCRID; }
    DWORD GetSkillID() const { return m_dwSkillID; }
    DWORD GetDamageID() const { return m_dwDamageID; }
    DWORD GetAttackID() const { return m_dwAttackID; }
    const SBullet* GetBullet() const { return m_pBullet; }
    float GetAimX() const { return m_fAimX; }
    float GetAimZ() const { return m_fAimZ; }
    float GetRange() const { return m_fRange; }
    float GetTotalDistance() const { return m_fTotalDistance; }
    float GetSpeed() const { return m_fSpeed; }
    float GetHitRadius() const { return m_fHitRadius; }
    float GetCurrentDistance() const { return m_fCurrentDistance; }
    float GetPrevFlyDamageDistance() const { return m_fPrevFlyDamageDistance; }
    float GetLifeTime() const { return m_fLifeTime; }
    DWORD GetHitsLeft() const { return m_dwHitsLeft; }
    const CAlreadyHitList& GetAlreadyHitList() const { return m_arrAlreadyHit; }
    const D3DXVECTOR3& GetDirection() const { return m_vDirection; }
    const D3DXVECTOR3& GetLaunchPos() const { return m_vLaunch; }
    const D3DXVECTOR3& GetAimPos() const { return m_vAim; }
    const D3DXVECTOR3& GetLogicPos() const { return m_vLogicPos; }
    float GetHeightOffset() const { return m_fHeightOffset; }
    float GetPitch() const { return m_fPitch; }

    // Profession-level choice of a list's effects for this missile's shooter: the range
    // [first, end) of the list's indices.
    void SelectEffects(int count, int split, int& first, int& end) const;

private:
    // The damage row of an id; null for -1, without a skill manager or an unknown id.
    static const CKVNewSkillDamage* DamageRow(DWORD id);
    const CKVNewSkillDamage* GetDamageRow() const { return DamageRow(m_dwDamageID); }
    // Altitude kind 6 under (x, z), or the given height without a map.
    float GroundOrY(float x, float y, float z);
    // Ends the flight: SetBulletState(1) unless ended already.
    void EndFlight();
    // Logic_Moving's steps by flight kind.
    void MoveFlying(float elapsed, int kind, const D3DXVECTOR3& prev);
    void FlyDamage(const D3DXVECTOR3& prev);
    void KnockBack(const D3DXVECTOR3& prev);
    // Hit a target the missile may attack; whether it did.
    bool HitTargetIfCan();
    // HitUnit plus the already-hit entry and the hit count; true when no hits are left.
    bool RecordHit(CSceneObj* unit);
    void ReleaseInnerEffects();
    // Client halves (AirBulletEffect.cpp).
    void StartFlyingEffects();
    void PlayEndEffects();
    void HandOverInnerEffects();
    void ShowHitEffects(CSceneObj* unit);
    void CopyFrom(const CAirBullet& other);

    uint32_t m_dwShooterCRID = 0xFFFFFFFFu;
    uint32_t m_dwSkillID = 0xFFFFFFFFu;
    uint32_t m_dwDamageID = 0xFFFFFFFFu;
    uint32_t m_dwAttackID = 0xFFFFFFFFu;
    const SBullet* m_pBullet = nullptr;
    uint32_t m_dwTargetCRID = 0xFFFFFFFFu;
    float m_fAimX = 0.0f;
    float m_fAimZ = 0.0f;
    int32_t m_bForce = 0;
    int32_t m_nWeaponSoundType = -1;
    int32_t m_nShieldSoundType = -1;
    float m_fAttackSpeed = 1.0f;
    float m_fSpeedBonus = 1.0f;
    float m_fWeaponAttackRange = 1.0f;
    float m_fRange = 0.0f;
    float m_fTotalDistance = 0.0f;
    float m_fSpeed = 0.0f;
    float m_fHitRadius = 0.0f;
    float m_fCurrentDistance = 0.0f;
    float m_fPrevFlyDamageDistance = 0.0f;
    float m_fLifeTime = 0.0f;
    uint32_t m_dwHitsLeft = 0;
    ENUM_BULLET_STATE m_eBulletState = BULLET_STATE_FLYING;
    ENUM_BULLET_DIE_TYPE m_eDieType = BULLET_DIE_IN_AIR;
    CAlreadyHitList m_arrAlreadyHit;
    D3DXVECTOR3 m_vDirection{0.0f, 0.0f, 1.0f};
    D3DXVECTOR3 m_vLaunch{0.0f, 0.0f, 0.0f};
    D3DXVECTOR3 m_vAim{0.0f, 0.0f, 0.0f};
    D3DXVECTOR3 m_vLogicPos{0.0f, 0.0f, 0.0f};
    float m_fHeightOffset = 0.0f;
    float m_fPitch = 0.0f;
    CInnerEffectList m_arrInnerTressEffect;
    bool m_bFlyDamageReported = false;
};

// Freed missiles wait here for the object builder to hand them out again, allocated under the
// builder's tag.
using CAirBulletPool = CObjectPool<CAirBullet, kelmor::TaggedAllocator<void, "__ALLOC__GAME_OBJ_BUILDER__CPP__">>;
extern CAirBulletPool gAirBulletPool;
