#include "objects/battle/AirBullet.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>

#include "base/log/ErrorReport.h"
#include "base/time/GameClock.h"
#include "brelix/PointerArray.h"
#include "objects/battle/BattleUnitRelation.h"
#include "objects/battle/Monster.h"
#include "objects/core/DynamicObj.h"
#include "objects/core/GameObjFunctions.h"
#include "rules/front/person/KVPerson.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Mission.h"
#include "rules/records/SkillRows.h"
#include "system/actor/BaseBrain.h"
#include "system/actor/libs/BulletLib.h"
#include "system/command/ObjBuilder.h"
#include "system/core/MathFunctions.h"
#include "system/scene/Scene.h"
#include "system/scene/map/MapBlock.h"
#include "win32/clock.h"

// Fields of a damage row that a missile reads: the bullet id (column 1), the relay damage on
// a unit hit (4), at the end (5), the fly damage (6) and its step (7); the be-hit action
// (2) and the hit-effect kind (20).
namespace
{
constexpr const char* kAirBulletSource = "AirBullet";
constexpr uint32_t kAirBulletSearchMask = 775;
constexpr DWORD kAirBulletSearchMax = 128;
// A hit test samples a segment at most this often; longer segments take longer steps.
constexpr int kAirBulletMaxSamples = 1024;
constexpr int kAirBulletMaxBuildingSamples = 4096;

DWORD RelayOnHitID(const CKVNewSkillDamage* row)
{
    return row->GetData().dwCol4;
}
DWORD RelayAtEndID(const CKVNewSkillDamage* row)
{
    return row->GetData().dwCol5;
}
DWORD FlyDamageID(const CKVNewSkillDamage* row)
{
    return row->GetData().dwCol6;
}
float FlyDamageStep(const CKVNewSkillDamage* row)
{
    return row->GetData().fCol7;
}
DWORD BulletIDOfRow(const CKVNewSkillDamage* row)
{
    return row->GetData().dwCol1;
}

bool InsideMapStrictly(const CGameMap* map, float x, float z)
{
    const VANTORRECT2& r = map->GetData().m_Rect;
    return x > r.left && x < r.right && z > r.bottom && z < r.top;
}

bool InsideMap(const CGameMap* map, float x, float z)
{
    return map->GetData().m_Rect.IsInside(x, z) != 0;
}

// v / |v|, or the fallback for a vector of no length.
D3DXVECTOR3 UnitOr(const D3DXVECTOR3& v, const D3DXVECTOR3& fallback, float* length = nullptr)
{
    const float len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (length) *length = len;
    if (!(len > 1e-6f) || !std::isfinite(len)) return fallback;
    return v / len;
}

void SendAIEventToMonster(CSceneObj* obj, int kind)
{
    if (!obj || !obj->IsMonster()) return;
    if (auto* dyn = dynamic_cast<CDynamicObj*>(obj))
    {
        SAIEvent event(kind);
        dyn->OnAIEvent(&event);
    }
}
}  // namespace

CAirBullet::CAirBullet()
{
    m_nObjType = 2102;
}

CAirBullet::~CAirBullet()
{
    if (IsBuilt()) ReleaseInnerEffects();
}

CAirBullet::CAirBullet(const CAirBullet& other) : CAirObj()
{
    m_nObjType = 2102;
    CopyFrom(other);
}

CAirBullet& CAirBullet::operator=(const CAirBullet& other)
{
    if (this != &other) CopyFrom(other);
    return *this;
}

void CAirBullet::CopyFrom(const CAirBullet& o)
{
    m_dwShooterCRID = o.m_dwShooterCRID;
    m_dwSkillID = o.m_dwSkillID;
    m_dwDamageID = o.m_dwDamageID;
    m_dwAttackID = o.m_dwAttackID;
    m_pBullet = o.m_pBullet;
    m_dwTargetCRID = o.m_dwTargetCRID;
    m_fAimX = o.m_fAimX;
    m_fAimZ = o.m_fAimZ;
    m_bForce = o.m_bForce;
    m_nWeaponSoundType = o.m_nWeaponSoundType;
    m_nShieldSoundType = o.m_nShieldSoundType;
    m_fAttackSpeed = o.m_fAttackSpeed;
    m_fSpeedBonus = o.m_fSpeedBonus;
    m_fWeaponAttackRange = o.m_fWeaponAttackRange;
    m_fRange = o.m_fRange;
    m_fTotalDistance = o.m_fTotalDistance;
    m_fSpeed = o.m_fSpeed;
    m_fHitRadius = o.m_fHitRadius;
    m_fCurrentDistance = o.m_fCurrentDistance;
    m_fPrevFlyDamageDistance = o.m_fPrevFlyDamageDistance;
    m_fLifeTime = o.m_fLifeTime;
    m_dwHitsLeft = o.m_dwHitsLeft;
    m_eBulletState = o.m_eBulletState;
    m_eDieType = o.m_eDieType;
    m_arrAlreadyHit.assign(o.m_arrAlreadyHit.begin(), o.m_arrAlreadyHit.end());
    m_vDirection = o.m_vDirection;
    m_vLaunch = o.m_vLaunch;
    m_vAim = o.m_vAim;
    m_vLogicPos = o.m_vLogicPos;
    m_fHeightOffset = o.m_fHeightOffset;
    m_fPitch = o.m_fPitch;
    m_arrInnerTressEffect.assign(o.m_arrInnerTressEffect.begin(), o.m_arrInnerTressEffect.end());
}

HRESULT CAirBullet::Build()
{
    return CAirObj::Build();
}

void CAirBullet::Release()
{
    ReleaseInnerEffects();
    CAirObj::Release();
}

const CKVNewSkillDamage* CAirBullet::DamageRow(DWORD id)
{
    CKVSkillNewMng* mng = CKVSkillNewMng::m_pKVSkillNewMng;
    if (!mng || id == 0xFFFFFFFFu) return nullptr;
    return mng->GetSkillDamageByExcelID(id);
}

float CAirBullet::GroundOrY(float x, float y, float z)
{
    CGameMap* map = GetGameMap();
    return map ? map->GetAltitude(x, z, 6) : y;
}

// --- creation

HRESULT CAirBullet::Init(SSceneObjInit* init)
{
    const HRESULT hr = CAirObj::Init(init);
    if (FAILED(hr)) return hr;
    ReleaseInnerEffects();
    m_fRange = m_fTotalDistance = m_fSpeed = m_fHitRadius = 0.0f;
    m_fCurrentDistance = m_fPrevFlyDamageDistance = m_fLifeTime = 0.0f;
    m_dwHitsLeft = 0;
    m_eBulletState = BULLET_STATE_FLYING;
    m_eDieType = BULLET_DIE_IN_AIR;
    m_arrAlreadyHit.clear();
    m_vDirection = D3DXVECTOR3(0.0f, 0.0f, 1.0f);
    m_vLaunch = m_vAim = m_vLogicPos = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    m_fHeightOffset = m_fPitch = 0.0f;

    auto* bi = dynamic_cast<SAirBulletInit*>(init);
    if (!bi)
    {
        m_pBullet = nullptr;
        return hr;
    }
    m_dwShooterCRID = bi->m_dwShooterCRID;
    m_dwSkillID = bi->m_dwSkillID;
    m_dwDamageID = bi->m_dwDamageID;
    m_dwAttackID = bi->m_dwAttackID;
    m_pBullet = bi->m_pBullet;
    m_dwTargetCRID = bi->m_dwTargetCRID;
    m_fAimX = bi->m_fAimX;
    m_fAimZ = bi->m_fAimZ;
    m_bForce = bi->m_bForce;
    m_nWeaponSoundType = bi->m_nWeaponSoundType;
    m_nShieldSoundType = bi->m_nShieldSoundType;
    m_fAttackSpeed = bi->m_fAttackSpeed;
    m_fSpeedBonus = bi->m_fSpeedBonus;
    m_fWeaponAttackRange = bi->m_fWeaponAttackRange;
    if (bi->m_pMap) m_pGameMap = bi->m_pMap;

    const SBullet* b = m_pBullet;
    if (!b) return hr;
    m_fSpeed = b->m_fSpeed + (b->m_nSpeedBonus == 1 ? m_fSpeedBonus : b->m_nSpeedBonus == 2 ? m_fAttackSpeed : 0.0f);
    m_fRange = b->m_fRange + (b->m_nRangeBonusTarget == 2 ? m_fWeaponAttackRange : 0.0f);
    m_fHitRadius = b->m_fHitSize + (b->m_nRangeBonusTarget == 1 ? m_fWeaponAttackRange : 0.0f);
    m_fTotalDistance = m_fRange;

    m_fLifeTime = b->m_fLifeTime;
    m_dwHitsLeft = b->m_dwHitCount;
    m_vAim = bi->m_vPos;
    CSceneObj* shooter = GetLivingSceneObjByCRID(m_dwShooterCRID);
    CSceneObj* target = GetLivingSceneObjByCRID(m_dwTargetCRID);
    CGameMap* map = bi->m_pMap;
    const D3DXVECTOR3 offset(b->m_fLaunchOffsetX, b->m_fLaunchOffsetY, b->m_fLaunchOffsetZ);
    float heading = m_fDir;

    if (b->m_nStartMode == 1)
    {
        m_vAim = target ? *target->GetPos() : D3DXVECTOR3(m_fAimX, bi->m_vPos.y, m_fAimZ);
        if (map && InsideMap(map, m_vAim.x, m_vAim.z)) m_vAim.y = map->GetAltitude(m_vAim.x, m_vAim.z, 7);
        m_vLaunch = m_vAim + offset;
        m_fHeightOffset = offset.y;
        m_vDirection = UnitOr(m_vAim - m_vLaunch, m_vDirection);
        heading = GetDirByOffset(m_vDirection.x, m_vDirection.z);
    }
    else
    {
        const int kind = b->m_nFlyMode;
        if (target)
        {
            if (kind != 0 && kind != 1)
            {
                float reach = m_fRange + target->GetCanBeHitRadius();
                if (shooter) reach += shooter->GetCanBeHitRadius();
                if (!IsServer()) reach += 0.6f;
                if (GetDistSq2D(target->GetPos()) > reach * reach)
                {
                    m_fAimX = target->GetPos()->x;
                    m_fAimZ = target->GetPos()->z;
                    m_dwTargetCRID = 0xFFFFFFFFu;
                    target = nullptr;
                }
            }
        }
        else
        {
            m_fAimX = m_vPos.x + std::sin(heading) * m_fRange;
            m_fAimZ = m_vPos.z + std::cos(heading) * m_fRange;
            m_dwTargetCRID = 0xFFFFFFFFu;
        }
        m_vLaunch = m_vPos + offset;
        m_fHeightOffset = shooter ? m_vLaunch.y - shooter->GetPos()->y : offset.y;
        if (std::fabs(b->m_fLaunchAngle) > 0.001f)
        {
            heading += b->m_fLaunchAngle;
            m_vDirection = D3DXVECTOR3(std::sin(heading), 0.0f, std::cos(heading));
            m_vAim = m_vLaunch + m_vDirection * m_fTotalDistance;
        }
        else
        {
            if (target)
                m_vAim = *target->GetCenterPos();
            else
                m_vAim = D3DXVECTOR3(
                    m_fAimX, map ? map->GetAltitude(m_fAimX, m_fAimZ, 6) + m_fHeightOffset : bi->m_vPos.y, m_fAimZ);
            if (kind == 2 && !b->m_bTrack && map && InsideMap(map, m_vLaunch.x, m_vLaunch.z))
                m_vAim.y = map->GetAltitude(m_vAim.x, m_vAim.z, 6) +
                           (m_vLaunch.y - map->GetAltitude(m_vLaunch.x, m_vLaunch.z, 6));
            float length = 0.0f;
            const D3DXVECTOR3 fallback(std::sin(heading), 0.0f, std::cos(heading));
            m_vDirection = UnitOr(m_vAim - m_vLaunch, fallback, &length);
            m_fTotalDistance = std::min(m_fTotalDistance, length);
            heading = GetDirByOffset(m_vDirection.x, m_vDirection.z);
        }
    }

    SetDir(NormalizeAngle(heading), 0);
    m_fPitch = GetPitchAngle(m_vDirection.x, m_vDirection.y, m_vDirection.z);
    m_vLogicPos = m_vLaunch;
    SetPos(&m_vLaunch, 1);
    CSceneObj* aimed = GetLivingSceneObjByCRID(m_dwTargetCRID);
    if (!aimed || !aimed->IsBattleUnit() || !aimed->IsCanBeAttacked() || aimed->IsDead()) m_dwTargetCRID = 0xFFFFFFFFu;
    SetBulletState(BULLET_STATE_FLYING);
    return hr;
}

// --- driving

HRESULT CAirBullet::ServerLogic()
{
    const HRESULT hr = CAirObj::ServerLogic();
    if (FAILED(hr) || IsDead()) return hr;
    if (!m_pBullet)
    {
        Die(static_cast<ENUM_UNITDEATHMODE>(3), 3);
        return hr;
    }
    if (m_eBulletState == BULLET_STATE_FLYING)
    {
        const CGameClock* clock = CGameClock::GetClock();
        Logic_Moving(clock ? clock->GetAbsLogicElapsedTime() : FLT_MAX);
    }
    return hr;
}

HRESULT CAirBullet::Logic_Moving(float elapsed)
{
    if (!(elapsed >= 0.00001f)) return 0;
    if (!m_pBullet)
    {
        Die(static_cast<ENUM_UNITDEATHMODE>(3), 3);
        return E_FAIL;
    }
    const D3DXVECTOR3 prev = m_vPos;
    if (m_dwHitsLeft > 0)
    {
        const int kind = m_pBullet->m_nFlyMode;
        if (kind == 1 || kind == 2)
            MoveFlying(elapsed, kind, prev);
        else if (kind == 3)
        {
            if (m_dwHitsLeft > 1) HitUnitByArea(&m_vPos, &m_vPos);
            m_fLifeTime -= elapsed;
            if (m_fLifeTime <= 0.0f)
            {
                m_eDieType = BULLET_DIE_IN_AIR;
                EndFlight();
            }
        }
        else if (kind == 4)
        {
            if (CSceneObj* shooter = GetLivingSceneObjByCRID(m_dwShooterCRID))
            {
                SetPos(shooter->GetPos(), 1);
                if (m_dwHitsLeft > 1) HitUnitByArea(&prev, &m_vPos);
            }
            m_fLifeTime -= elapsed;
            if (m_fLifeTime <= 0.0f)
            {
                m_eDieType = BULLET_DIE_IN_AIR;
                EndFlight();
            }
        }
        else
        {
            if (HitTargetIfCan()) --m_dwHitsLeft;
            if (m_dwHitsLeft > 0) HitUnitByArea(&m_vPos, &m_vPos);
            if (m_eBulletState != BULLET_STATE_END)
            {
                m_eDieType = m_dwHitsLeft > 0 ? BULLET_DIE_IN_AIR : BULLET_DIE_ON_UNIT;
                SetBulletState(BULLET_STATE_END);
            }
        }
        FlyDamage(prev);
    }
    KnockBack(prev);
    return 0;
}

void CAirBullet::MoveFlying(float elapsed, int kind, const D3DXVECTOR3& prev)
{
    const SBullet* b = m_pBullet;
    const float step = elapsed * m_fSpeed;
    m_fCurrentDistance += step;
    bool ended = false;
    if ((kind == 1 && m_fCurrentDistance >= m_fTotalDistance) || m_fCurrentDistance >= m_fRange)
    {
        m_fCurrentDistance = m_fTotalDistance;
        m_vLogicPos = m_vAim;
        SetPos(&m_vAim, 1);
        m_eDieType = BULLET_DIE_IN_AIR;
        if (m_dwHitsLeft > 0)
        {
            if (kind == 1)
            {
                if (HitTargetIfCan()) m_eDieType = BULLET_DIE_ON_UNIT;
            }
            else
                HitUnitByArea(&prev, &m_vPos);
        }
        ended = true;
    }
    else
    {
        CSceneObj* target = GetLivingSceneObjByCRID(m_dwTargetCRID);
        if ((b->m_bTrack || kind == 1) && target)
        {
            const D3DXVECTOR3 centre = *target->GetCenterPos();
            if (target->GetDistFast2D(m_vAim.x, m_vAim.z) > 1.0f)
            {
                m_vAim = centre;
                float length = 0.0f;
                m_vDirection = UnitOr(m_vAim - m_vPos, m_vDirection, &length);
                m_fTotalDistance = length + m_fCurrentDistance;
                SetDir(NormalizeAngle(GetDirByOffset(m_vDirection.x, m_vDirection.z)), 0);
            }
        }
        m_vLogicPos += m_vDirection * step;
        D3DXVECTOR3 next = m_vLogicPos;
        CGameMap* map = GetGameMap();
        if (b->m_nPathMode == 1)
        {
            const float t = m_fTotalDistance;
            const float a = b->m_fArcHeight * t;
            const float f = t > 0.0f ? m_fCurrentDistance / t : 0.0f;
            next.y = m_vLogicPos.y + 4.0f * a * f * (1.0f - f);
        }
        else if (b->m_nPathMode == 2)
            next.y = (map ? map->GetAltitude(next.x, next.z, 1) : m_vLogicPos.y) + m_fHeightOffset;
        if (b->m_nPathMode == 1 || b->m_nPathMode == 2) m_fPitch = GetPitchOfVector(next - prev);
        if (m_eBulletState != BULLET_STATE_END)
        {
            if (map)
            {
                const float ground = map->GetAltitude(next.x, next.z, 1);
                if (next.y < ground - 0.5f)
                {
                    next.y = ground - 0.5f;
                    if (m_dwHitsLeft > 0 && kind == 1) HitTargetIfCan();
                    m_eDieType = BULLET_DIE_ON_GROUND;
                    if (InsideMapStrictly(map, next.x, next.z))
                    {
                        const uint16_t muKind = map->GetMU(next.x, next.z)->GetFlag();
                        if (muKind == 1 || muKind == 6) m_eDieType = BULLET_DIE_ON_MAPUNIT;
                    }
                    ended = true;
                }
                else if (IsHitBuilding(&next))
                {
                    m_eDieType = BULLET_DIE_ON_UNIT;
                    ended = true;
                    if (IsServer()) SendAIEventToMonster(GetLivingSceneObjByCRID(m_dwShooterCRID), 7);
                }
            }
            else
                next.y = m_vAim.y;
        }
        SetPos(&next, 1);
    }
    if (!ended && kind == 2 && m_dwHitsLeft > 0) HitUnitByArea(&prev, &m_vPos);
    if (ended) EndFlight();
    if (m_eBulletState == BULLET_STATE_END)
        if (CKVSkillNewMng* mng = CKVSkillNewMng::m_pKVSkillNewMng)
            mng->OnAirBullet_HitUnitByArea(static_cast<int>(m_dwShooterCRID), m_dwSkillID, m_dwDamageID,
                                           static_cast<int>(m_dwAttackID), m_fAimX, m_fAimZ);
}

void CAirBullet::FlyDamage(const D3DXVECTOR3& prev)
{
    const CKVNewSkillDamage* row = GetDamageRow();
    if (!row) return;
    const float step = FlyDamageStep(row);
    const DWORD flyID = FlyDamageID(row);
    if (!(step > 0.0f) || flyID == 0xFFFFFFFFu || !(m_fCurrentDistance - step > m_fPrevFlyDamageDistance)) return;
    const D3DXVECTOR3 dir = UnitOr(m_vPos - prev, m_vDirection);
    D3DXVECTOR3 point = prev;
    int relays = 0;
    while (m_fCurrentDistance - step > m_fPrevFlyDamageDistance)
    {
        if (relays >= kMaxRelaysPerCall)
        {
            OutputBadlyError(
                0, kAirBulletSource, 945,
                " SkillID[%d]__Damage[%d]__Attack[%d]_m_fPrevFlyDamageDistance[%0.2f],m_fDamageID_Range[%0."
                "2f],m_fCurrentDistance[%0.2f]",
                static_cast<int>(m_dwSkillID), static_cast<int>(m_dwDamageID), static_cast<int>(m_dwAttackID),
                static_cast<double>(m_fPrevFlyDamageDistance), static_cast<double>(step),
                static_cast<double>(m_fCurrentDistance));
            break;
        }
        point += dir * step;
        m_fPrevFlyDamageDistance += step;
        point.y = GroundOrY(point.x, point.y, point.z);
        CreateRelayBullet(&point, flyID);
        ++relays;
    }
}

void CAirBullet::KnockBack(const D3DXVECTOR3& prev)
{
    if (!m_pBullet || !m_pBullet->m_bCarryHitUnits) return;
    CSceneObj* shooter = GetLivingSceneObjByCRID(m_dwShooterCRID);
    if (!shooter) return;
    const float d = GetDist2D(prev.x, prev.z);
    if (!(d > 0.001f)) return;
    for (const SAlreadyHit& hit : m_arrAlreadyHit)
    {
        auto* unit = dynamic_cast<CDynamicObj*>(GetLivingSceneObjByCRID(hit.dwCRID));
        if (!unit || !unit->IsDynamicObj()) continue;
        if (const auto* monster = dynamic_cast<const CMonster*>(unit); monster && monster->IsFollowingObject())
            continue;
        const D3DXVECTOR3 away(unit->GetPos()->x - shooter->GetPos()->x, 0.0f,
                               unit->GetPos()->z - shooter->GetPos()->z);
        const D3DXVECTOR3 dir = UnitOr(away, D3DXVECTOR3(0.0f, 0.0f, 0.0f));
        unit->JumpToPos(unit->GetPos()->x + dir.x * d, unit->GetPos()->z + dir.z * d, 1);
    }
}

void CAirBullet::EndFlight()
{
    if (m_eBulletState != BULLET_STATE_END) SetBulletState(BULLET_STATE_END);
}

void CAirBullet::SetBulletState(ENUM_BULLET_STATE state)
{
    m_eBulletState = state;
    if (state == BULLET_STATE_END)
        if (const CKVNewSkillDamage* row = GetDamageRow(); row && RelayAtEndID(row) != 0xFFFFFFFFu)
        {
            const D3DXVECTOR3 at(m_vPos.x, GroundOrY(m_vPos.x, m_vPos.y, m_vPos.z), m_vPos.z);
            CreateRelayBullet(&at, RelayAtEndID(row));
        }
    if (IsServer())
    {
        if (state == BULLET_STATE_END) Die(static_cast<ENUM_UNITDEATHMODE>(3), 3);
        return;
    }
    if (state == BULLET_STATE_FLYING)
        StartFlyingEffects();
    else
        PlayEndEffects();
}

// --- hits

bool CAirBullet::HitTargetIfCan()
{
    CSceneObj* target = GetLivingSceneObjByCRID(m_dwTargetCRID);
    if (!target || !IsCanAttack(target)) return false;
    HitUnit(target);
    return true;
}

int CAirBullet::IsCanAttack(const CSceneObj* unit)
{
    CSceneObj* shooter = GetLivingSceneObjByCRID(m_dwShooterCRID);
    if (!shooter || !unit || !unit->IsCanBeAttacked() || !unit->IsDynamicObj()) return 0;
    if (IsAlreadyHitCRID(unit->GetCRID(), m_pBullet && m_pBullet->m_bRepeatHit)) return 0;
    if (IsServer() && unit->IsPlayerObj() && shooter->IsPlayerObj())
    {
        const CKVObject* unitRules = unit->GetKVObject();
        if (IsKVPersonObject(unitRules))
        {
            const int scene = static_cast<const CKVPerson*>(unitRules)->GetSceneID();
            if ((scene == 249 || scene == 253) &&
                !(IsHaveMission(unitRules, 16052) && IsHaveMission(shooter->GetKVObject(), 16052)))
                return 0;
        }
    }
    CKVSkillNewMng* mng = CKVSkillNewMng::m_pKVSkillNewMng;
    const CKVNewSkill* skill = mng && m_dwSkillID != 0xFFFFFFFFu ? mng->GetSkillByExcelID(m_dwSkillID) : nullptr;
    if (!skill) return 0;
    if (skill->GetData().byKind == 12)
    {
        if (!unit->IsPlayerObj() || unit == shooter || !(unit->IsInDeadLogic() || unit->IsLiving())) return 0;
    }
    else if (unit->IsBattleUnit() && (unit->IsDead() || unit->IsInDeadLogic()))
        return 0;
    return IsCanUseSkillDamage(shooter, unit, GetDamageRow(), m_bForce) == 1 ? 1 : 0;
}

int CAirBullet::IsCanHitUnit(const CSceneObj* unit, int shape, const D3DXVECTOR3* from, const D3DXVECTOR3* to,
                             float radius, float angle, float halfHeight, float dir)
{
    if (!unit || !from || !GetLivingSceneObjByCRID(m_dwShooterCRID)) return 0;
    if (!IsCanAttack(unit) || !unit->IsBattleUnit()) return 0;
    const float r = unit->IsColumnObj() ? unit->GetCanBeHitRadius() : 0.0f;
    const D3DXVECTOR3 u = *unit->GetPos();
    const float height = unit->GetHeight();
    const float reachSq = (r + radius) * (r + radius);
    auto passes = [&](const D3DXVECTOR3& p)
    {
        const float dx = u.x - p.x, dz = u.z - p.z;
        const float distSq = dx * dx + dz * dz;
        if (shape == 1 || shape == 2)
        {
            if (!(reachSq >= distSq) || !(p.y - halfHeight < u.y + height) || !(p.y + halfHeight > u.y - height))
                return false;
            return shape == 2 || std::fabs(NormalizeAngleSigned(GetDirByOffset(dx, dz) - dir)) < angle;
        }
        return p.y + radius >= u.y && u.y + height >= p.y - radius && distSq <= reachSq;
    };
    if (!to) return passes(*from) ? 1 : 0;
    const D3DXVECTOR3 span = *to - *from;
    const float length = std::sqrt(span.x * span.x + span.y * span.y + span.z * span.z);
    float steps = std::isfinite(length) ? std::ceil(length / kHitSampleStep) : 0.0f;
    if (!(steps <= static_cast<float>(kAirBulletMaxSamples))) steps = static_cast<float>(kAirBulletMaxSamples);
    const int n = static_cast<int>(steps);
    // At most kHitSampleStep apart, or evenly spread over a capped count.
    const float stride = n > 0 ? length / static_cast<float>(n) : 0.0f;
    const D3DXVECTOR3 unitSpan = n > 0 ? span / length : D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    for (int i = 0; i < n; ++i)
        if (passes(*from + unitSpan * (stride * static_cast<float>(i)))) return 1;
    return passes(*to) ? 1 : 0;
}

bool CAirBullet::RecordHit(CSceneObj* unit)
{
    const DWORD crid = unit->GetCRID();
    HitUnit(unit);
    const DWORD tick = GetTickCount();
    bool found = false;
    for (SAlreadyHit& hit : m_arrAlreadyHit)
        if (hit.dwCRID == crid)
        {
            hit.dwTick = tick;
            found = true;
        }
    if (!found && m_arrAlreadyHit.size() < kMaxAlreadyHit) m_arrAlreadyHit.push_back({crid, tick});
    if (m_dwHitsLeft > 0) --m_dwHitsLeft;
    if (m_dwHitsLeft > 0) return false;
    m_eDieType = BULLET_DIE_ON_UNIT;
    EndFlight();
    return true;
}

HRESULT CAirBullet::HitUnitByArea(const D3DXVECTOR3* from, const D3DXVECTOR3* to)
{
    CGameMap* map = GetGameMap();
    if (!map || m_dwHitsLeft == 0 || !from || !m_pBullet) return E_FAIL;
    const SBullet* b = m_pBullet;
    const int shape = b->m_nHitShape;
    const float radius = shape == 1 ? m_fTotalDistance : m_fHitRadius;
    const float angle = b->m_fHitSize;
    const float halfHeight = b->m_fHitHeight;
    const float dir = GetDir();

    CSceneObj* shooter = GetLivingSceneObjByCRID(m_dwShooterCRID);
    if (shooter && IsCanHitUnit(shooter, shape, from, to, radius, angle, halfHeight, dir) && RecordHit(shooter))
        return 0;
    if (m_dwHitsLeft == 1)
    {
        CSceneObj* target = GetLivingSceneObjByCRID(m_dwTargetCRID);
        if (target && IsCanHitUnit(target, shape, from, to, radius, angle, halfHeight, dir) && RecordHit(target))
            return 0;
        const int kind = b->m_nFlyMode;
        if (kind < 2 || kind > 4 || b->m_bTrack) return 1;
    }

    SSearchUnitPara para;
    para.m_dwObjTypeMask = kAirBulletSearchMask;
    para.m_dwMaxNumber = kAirBulletSearchMax;
    SBoundCircle circle;
    VANTORRECT2 rect;
    if (shape == 1)
    {
        circle.Set(from->x, from->z, radius + 1.0f);
        para.InitByCircle(&circle, nullptr);
    }
    else
    {
        if (!to) return E_FAIL;
        const float widen = radius + 4.0f;
        rect.Set(std::min(from->x, to->x) - widen, std::max(from->z, to->z) + widen, std::max(from->x, to->x) + widen,
                 std::min(from->z, to->z) - widen);
        para.InitByRect(&rect);
    }
    map->SearchUnits(para);
    // Hits can search the map again: walk a copy.
    std::array<CSceneObj*, kAirBulletSearchMax> found{};
    DWORD count = 0;
    const CPointerArray& list = map->GetSearchUnitResultList();
    for (DWORD i = 0; i < list.GetNumber() && count < kAirBulletSearchMax; ++i)
        if (void* p = list.GetPointer(i)) found[count++] = static_cast<CSceneObj*>(p);
    if (!shooter) return 0;
    const CKVNewSkillDamage* row = GetDamageRow();
    const int value = row ? row->GetData().nHostility : 0;
    for (DWORD i = 0; i < count; ++i)
    {
        CSceneObj* unit = found[i];
        if (!GetLivingSceneObjByCRID(m_dwShooterCRID)) break;
        const ENUM_RELATION rel = GS_GetRelation(shooter, unit, 0);
        if (value < 0 && rel != 2) continue;
        if (value > 0 && rel == 2) continue;
        if (IsCanHitUnit(unit, shape, from, to, radius, angle, halfHeight, dir) && RecordHit(unit)) return 0;
    }
    return 0;
}

HRESULT CAirBullet::HitUnit(CSceneObj* unit)
{
    if (!unit) return 0;
    if (!IsServer()) ShowHitEffects(unit);
    const CKVNewSkillDamage* row = GetDamageRow();
    if (!row) return 0;
    const DWORD hitValue = static_cast<DWORD>(row->GetData().nHostility);
    CSceneObj* shooter = GetSceneObjByCRID(m_dwShooterCRID);
    if (unit->IsLiving() && m_dwSkillID != 0xFFFFFFFFu && m_dwDamageID != 0xFFFFFFFFu && shooter)
    {
        if (IsServer())
        {
            SendAIEventToMonster(shooter, 8);
            CKVObject* attacker = shooter->GetKVObject();
            DWORD attackerID = m_dwShooterCRID;
            bool deal = attacker != nullptr;
            if (deal && IsKVPersonObject(attacker) && static_cast<CKVPerson*>(attacker)->GetPersonType() == 7)
            {
                CKVPerson* master = static_cast<CKVPerson*>(attacker)->GetSummonMaster(1, 1);
                deal = master != nullptr;
                if (master)
                {
                    attacker = master;
                    attackerID = static_cast<DWORD>(master->GetActorCRID());
                }
            }
            if (deal && IsKVPlayerObject(attacker) && !static_cast<CKVPlayer*>(attacker)->IsBirthSceneCanHit())
                deal = false;
            CKVSkillNewMng* mng = CKVSkillNewMng::m_pKVSkillNewMng;
            if (deal && mng)
            {
                mng->HitUnit(attacker, unit->GetKVObject(), const_cast<CKVNewSkillDamage*>(row), 0, m_dwSkillID,
                             m_dwAttackID);
                unit->OnBeHit(attackerID, m_dwSkillID, m_dwDamageID, hitValue);
            }
        }
        else
            unit->OnBeHit(m_dwShooterCRID, m_dwSkillID, m_dwDamageID, hitValue);
    }
    if (RelayOnHitID(row) != 0xFFFFFFFFu)
    {
        const D3DXVECTOR3* p = unit->GetPos();
        const D3DXVECTOR3 at(p->x, GroundOrY(p->x, p->y, p->z), p->z);
        CreateRelayBullet(&at, RelayOnHitID(row));
    }
    return 0;
}

HRESULT CAirBullet::CreateRelayBullet(const D3DXVECTOR3* point, DWORD damageID)
{
    const CKVNewSkillDamage* row = DamageRow(damageID);
    if (!point || damageID == 0xFFFFFFFFu || !row) return E_FAIL;
    const DWORD bulletID = BulletIDOfRow(row);
    CBulletLib* lib = CBulletLib::GetBulletLib();
    const SBullet* bullet = bulletID != 0xFFFFFFFFu && lib ? lib->GetSafeBullet(bulletID) : nullptr;
    if (!bullet || !m_pScene) return 0;
    CSceneObj* obj = CreateObjInScene(2102, m_pScene);
    auto* relay = dynamic_cast<CAirBullet*>(obj);
    CObjBuilder* builder = CObjBuilder::GetObjBuilder();
    if (!relay)
    {
        if (obj && builder)
        {
            obj->Release();
            builder->DeleteObj(obj);
        }
        return 0;
    }
    SAirBulletInit init;
    init.m_vPos = *point;
    init.m_fDir = m_fDir;
    init.m_dwShooterCRID = m_dwShooterCRID;
    init.m_dwSkillID = m_dwSkillID;
    init.m_dwDamageID = damageID;
    init.m_dwAttackID = m_dwAttackID;
    init.m_pBullet = bullet;
    init.m_dwTargetCRID = m_dwTargetCRID;
    init.m_fAimX = m_fAimX;
    init.m_fAimZ = m_fAimZ;
    init.m_bForce = m_bForce;
    init.m_nWeaponSoundType = m_nWeaponSoundType;
    init.m_nShieldSoundType = m_nShieldSoundType;
    init.m_fAttackSpeed = m_fAttackSpeed;
    init.m_fSpeedBonus = m_fSpeedBonus;
    init.m_fWeaponAttackRange = m_fWeaponAttackRange;
    init.m_pMap = GetGameMap();
    HRESULT hr = relay->Init(&init);
    if (SUCCEEDED(hr))
    {
        if (!bullet->m_bShareHitList)
        {
            relay->m_arrAlreadyHit.assign(m_arrAlreadyHit.begin(), m_arrAlreadyHit.end());
            relay->AddAlreadyHitCRID(m_dwTargetCRID, GetTickCount(), 1);
        }
        hr = m_pScene->AttachObj(relay->GetCRID(), static_cast<ECurrentState>(2));
    }
    if (FAILED(hr))
    {
        relay->Release();
        if (builder) builder->DeleteObj(relay);
    }
    return 0;
}

int CAirBullet::IsHitBuilding(const D3DXVECTOR3* point)
{
    CGameMap* map = GetGameMap();
    if (!map || !point || !InsideMapStrictly(map, m_vPos.x, m_vPos.z) || !InsideMapStrictly(map, point->x, point->z))
        return 0;
    float remaining = 0.0f;
    const D3DXVECTOR3 step = UnitOr(m_vPos - *point, D3DXVECTOR3(0.0f, 0.0f, 0.0f), &remaining) * kBuildingSampleStep;
    const DWORD own = GetMBID();
    D3DXVECTOR3 sample = *point;
    for (int i = 0; i < kAirBulletMaxBuildingSamples; ++i)
    {
        const DWORD blockID = map->GetBlockID(sample.x, sample.z);
        if (blockID != own)
            if (CMapBlock* block = map->GetBlock(blockID))
            {
                CSceneObjList::iterator pos;
                for (int more = block->FindFirstGridObj(pos); more; more = block->FindNextGridObj(pos))
                    if (*pos && (*pos)->IsHitMe(sample)) return 1;
            }
        remaining -= kBuildingSampleStep;
        if (!(remaining > 0.0f)) break;
        sample += step;
    }
    return 0;
}

// --- the already-hit list

int CAirBullet::IsAlreadyHitCRID(DWORD crid, int timed) const
{
    for (const SAlreadyHit& hit : m_arrAlreadyHit)
        if (hit.dwCRID == crid)
        {
            if (!timed) return 1;
            // An unsigned difference: the counter's wrap after 49.7 days changes nothing.
            return static_cast<DWORD>(GetTickCount() - hit.dwTick) < kReHitMs ? 1 : 0;
        }
    return 0;
}

void CAirBullet::AddAlreadyHitCRID(DWORD crid, DWORD tick, int update)
{
    if (update)
        for (SAlreadyHit& hit : m_arrAlreadyHit)
            if (hit.dwCRID == crid)
            {
                hit.dwTick = tick;
                return;
            }
    if (m_arrAlreadyHit.size() < kMaxAlreadyHit) m_arrAlreadyHit.push_back({crid, tick});
}
