// Attacks of a battle unit: the attack checks, the saved attack, the bullet queues, the
// missiles they launch and the damage record from the server to the clients.

#include <cmath>
#include <cstring>

#include "objects/battle/BattleUnit.h"

#include "brelix/PointerArray.h"
#include "objects/battle/2DBillboardMngBase.h"
#include "objects/battle/AirBullet.h"
#include "objects/battle/BattleUnitRelation.h"
#include "objects/battle/Soldier.h"
#include "objects/core/GameObjFunctions.h"
#include "objects/world/SurfaceObj.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/front/KVObjList.h"
#include "rules/front/KVObject.h"
#include "rules/front/person/KVPerson.h"
#include "rules/functions/items/KVFunc_ItemUse.h"
#include "rules/records/RuleHelpers.h"
#include "rules/records/SkillRows.h"
#include "system/actor/ActorAttrib.h"
#include "system/actor/ActorLib.h"
#include "system/actor/libs/BulletLib.h"
#include "system/command/ObjBuilder.h"
#include "system/config/SystemConfig.h"
#include "system/core/MathFunctions.h"
#include "system/input/Checker.h"
#include "system/scene/Scene.h"
#include "system/scene/map/GameMap.h"
#include "system/scene/map/SearchUnitPara.h"
#include "system/sound/SceneSound.h"

namespace
{
constexpr DWORD kAttackNone = 0xFFFFFFFFu;
constexpr int kAttackDamageSlots = 32;
constexpr uint32_t kAttackAreaSearchMask = 775;
constexpr int kAttackUnitCanBeAttackedAttrib = 110;
constexpr float kAttackLaunchHeight = 0.8f;
constexpr float kHeavyInterruptHP = -10.0f;
constexpr int kRideVoiceSound = 454;
constexpr int kRideVoiceColumn = 25;

// The bullet timing values of an attack row.
struct SAttackBulletTiming
{
    float fTimeScale;
    int bScaleBySpeed;
    int bSingleTarget;
    float fSpreadRadius;
    float fBaseDelay;
};

SAttackBulletTiming BulletTimingOf(const SKVSkillAttackData& row)
{
    return {row.fCol7, row.byCol6, row.byCol9, row.fCol8, row.fCol20};
}

float DamageHPChange(const SDamageDataInfo& info)
{
    float v;
    std::memcpy(&v, &info.m_nValue[2], sizeof(v));
    return v;
}

CKVPerson* AttackPersonOf(const CSceneObj* obj)
{
    CKVObject* kv = obj ? obj->GetKVObject() : nullptr;
    return IsKVPersonObject(kv) ? static_cast<CKVPerson*>(kv) : nullptr;
}

// The effect of a material kind 1 to 7 from the blood (or bad-death) keys; -1 otherwise.
DWORD DeathEffectID(int material, bool bad)
{
    const SConfigGraphic& g = g_CfgMirvane.m_Graphic;
    const DWORD blood[7] = {g.r_TRESSEffect_DieBlood_Red,      g.r_TRESSEffect_DieBlood_ModenaSmog,
                            g.r_TRESSEffect_DieBlood_Wood,     g.r_TRESSEffect_DieBlood_Rock,
                            g.r_TRESSEffect_DieBlood_Metal,    g.r_TRESSEffect_DieBlood_GreySmog,
                            g.r_TRESSEffect_DieBlood_Turquoise};
    const DWORD badDeath[7] = {g.r_TRESSEffect_BadDie_Red,      g.r_TRESSEffect_BadDie_ModenaSmog,
                               g.r_TRESSEffect_BadDie_Wood,     g.r_TRESSEffect_BadDie_Rock,
                               g.r_TRESSEffect_BadDie_Metal,    g.r_TRESSEffect_BadDie_GreySmog,
                               g.r_TRESSEffect_BadDie_Turquoise};
    if (material < 1 || material > 7) return kAttackNone;
    return bad ? badDeath[material - 1] : blood[material - 1];
}

// Deletes the bullet at i; the index of the next bullet to visit (a packed array closes the
// gap, another leaves the slot free).
DWORD DeleteBulletAt(CPointerArray* array, DWORD i)
{
    delete static_cast<SBulletInfo*>(array->GetPointer(i));
    array->RemovePointer(i);
    return i < array->GetLength() && !array->GetPointer(i) ? i + 1 : i;
}
}  // namespace

int CBattleUnit::GetDeathVoiceID(int profession, DWORD age)
{
    const bool old = age > 40;
    if (profession == 1 || profession == 3 || profession == 5) return old ? 87 : 101;
    return old ? 94 : 108;
}

// --- attack checks

int CBattleUnit::IsCanAttack(DWORD skillID, CSceneObj* target, int& relation, int force)
{
    CKVSkillNewMng* skills = CKVSkillNewMng::m_pKVSkillNewMng;
    CKVNewSkill* skill = skills ? skills->GetSkillByExcelID(skillID) : nullptr;
    if (!skill) return 0;
    const auto* unit = dynamic_cast<const CBattleUnit*>(target);
    if (skill->GetData().byKind == 12)
    {
        if (target)
        {
            if (target == this || !unit || !target->IsPlayerObj()) return 0;
            if (!unit->IsDeathLogic() && target->IsDead()) return 0;
        }
    }
    else if (unit && target->IsBattleUnit() && (unit->IsDeathLogic() || target->IsDead()))
    {
        return 0;
    }
    return IsCanUseSkillToOther(this, target, skill, force, &relation);
}

int CBattleUnit::GetRelation(const CSceneObj* other, int force) const
{
    return GS_GetRelation(this, other, force);
}

int CBattleUnit::IsCanBeAttacked() const
{
    if (IsServer())
    {
        const CKVObject* kv = GetKVObject();
        if (kv && kv->GetInt(kAttackUnitCanBeAttackedAttrib) > 0) return 0;
    }
    return CDynamicObj::IsCanBeAttacked();
}

void CBattleUnit::OnBeHit(DWORD attackerCRID, DWORD, DWORD, DWORD hitValue)
{
    if (!IsServer() || IsDead() || IsUnderAttackedTime()) return;
    if (static_cast<int32_t>(hitValue) >= 0 || attackerCRID == kAttackNone || attackerCRID == GetCRID()) return;
    SAIEvent event(0);
    event.m_dwParam[0] = attackerCRID;
    event.m_dwParam[1] = 1;
    OnAIEvent(&event);
}

float CBattleUnit::GetDefaultSkillAttackRange()
{
    CKVPerson* person = AttackPersonOf(this);
    if (!person || !gpKVObjList) return -1.0f;
    const int skillID = person->GetCurrentSkillID(1);
    CKVObject* skill = skillID >= 0 ? gpKVObjList->GetByID(skillID) : nullptr;
    if (!skill) return -1.0f;
    return GetUseKVItemDist(skill, nullptr, 0, GetUseWeaponState());
}

HRESULT CBattleUnit::AttackUnit(DWORD targetCRID, CGamePath*, const D3DXVECTOR3*, const D3DXVECTOR3*)
{
    CKVPerson* person = AttackPersonOf(this);
    if (!person) return E_FAIL;
    int skill = -1;
    if (person->GetType() == 103)
    {
        skill = person->GetCurrentSkillID(1);
    }
    else
    {
        skill = person->GetDefaultSkillID();
        person->SetMonsterAttackPersonCRID(targetCRID);
    }
    if (skill < 0 || skill >= 0xFFF00) return E_FAIL;
    return StartUseKVItem(skill, targetCRID, -1.0f, -1.0f, 0, 0, 0, 0);
}

// --- the saved attack

HRESULT CBattleUnit::SaveLastAttack()
{
    if (m_dwUseItemID < 0 || m_dwUseItemID >= 0xFFF00 || !gpKVObjList) return 1;
    CKVObject* used = gpKVObjList->GetByID(m_dwUseItemID);
    if (!used || used->GetType() == 101) return 1;
    if (used->GetType() == 109)
    {
        CKVPerson* person = AttackPersonOf(this);
        CKVSkillNewMng* skills = CKVSkillNewMng::m_pKVSkillNewMng;
        if (!person || !skills) return 1;
        const int slot = person->FindSkillIndex(used->ID());
        if (slot < 0) return 1;
        const int level = person->GetSkillData().GetSkillLv(static_cast<DWORD>(slot));
        const auto* skill = static_cast<const CKVNewSkill*>(used);
        const CKVNewSkill* row = skills->GetSkillByExcelID(static_cast<DWORD>(skill->GetData().nID));
        if (!row || level < 0 || level >= SKVSkillData::LEVEL_COUNT) return 1;
        if (static_cast<int>(row->GetData().Levels[level].fLevelValue) > 0) return 1;
    }
    if (m_bUseByPos) return 1;
    m_nSavedItemID = m_dwUseItemID;
    m_nSavedSkillID = m_nUseSkillID;
    m_dwSavedTargetCRID = m_dwUseTargetCRID;
    m_fSavedX = m_fUseTargetX;
    m_fSavedZ = m_fUseTargetZ;
    m_bSavedForce = m_bForce;
    m_nSavedSkillUnitID = -1;
    m_bSavedByPos = 0;
    m_bSaved = 1;
    return 0;
}

// --- bullets

HRESULT CBattleUnit::InsertCurrentAttackBullet(DWORD skillID, DWORD skillUnitID, DWORD attackID)
{
    CKVSkillNewMng* skills = CKVSkillNewMng::m_pKVSkillNewMng;
    if (!skills || skillID == kAttackNone || skillUnitID == kAttackNone || attackID == kAttackNone ||
        !m_pCurAttackBulletArray)
        return E_FAIL;
    const CKVNewSkill* skill = skills->GetSkillByExcelID(skillID);
    const CKVNewSkillAttack* attack = skills->GetSkillAttackByExcelID(attackID);
    if (!skill || !attack) return E_FAIL;
    const SKVSkillAttackData& row = attack->GetData();

    struct SDamage
    {
        DWORD id;
        float delay;
        const CKVNewSkillDamage* row;
    };
    SDamage damages[kAttackDamageSlots];
    int count = 0;
    for (int i = 0; i < kAttackDamageSlots; ++i)
    {
        SSkillDamageInfo info;
        if (!row.GetDamageInfoByIndex(i, &info) || info.dwDamageID == kAttackNone) continue;
        const CKVNewSkillDamage* damage = skills->GetSkillDamageByExcelID(info.dwDamageID);
        if (damage) damages[count++] = {info.dwDamageID, info.fValue, damage};
    }
    if (count == 0) return 0;

    const SAttackBulletTiming timing = BulletTimingOf(row);
    const int keep = skill->GetData().byKind == 1 ? 1 : 0;
    DWORD targets[kAttackDamageSlots];
    float aimX[kAttackDamageSlots];
    float aimZ[kAttackDamageSlots];
    if ((count > 1 && !timing.bSingleTarget) || keep)
    {
        const CSceneObj* centreObj = GetSceneObjByCRID(m_dwUseTargetCRID);
        const float cx = centreObj ? centreObj->GetPos()->x : m_fUseTargetX;
        const float cz = centreObj ? centreObj->GetPos()->z : m_fUseTargetZ;
        CPointerArray found;
        found.Build(kAttackDamageSlots, 0, kAttackDamageSlots, kAttackDamageSlots, 0);
        if (CGameMap* map = GetGameMap())
        {
            const float radius = 1.0f + timing.fSpreadRadius;
            SBoundCircle circle;
            circle.x = cx;
            circle.z = cz;
            circle.fRadius = radius;
            circle.fRadiusSq = radius > 0.0f ? radius * radius : 0.0f;
            SSearchUnitPara para;
            para.InitByCircle(&circle, nullptr);
            para.m_dwObjTypeMask = kAttackAreaSearchMask;
            para.m_pResultList = &found;
            map->SearchUnits(para);
        }
        DWORD next = 0;
        for (int i = 0; i < count; ++i)
        {
            targets[i] = kAttackNone;
            for (; next < found.GetLength(); ++next)
            {
                auto* candidate = static_cast<CSceneObj*>(found.GetPointer(next));
                if (!candidate || !IsCanUseSkillDamage(this, candidate, damages[i].row, m_bForce)) continue;
                targets[i] = candidate->GetCRID();
                aimX[i] = candidate->GetPos()->x;
                aimZ[i] = candidate->GetPos()->z;
                ++next;
                break;
            }
            if (targets[i] != kAttackNone) continue;
            const float spread = timing.fSpreadRadius;
            if (spread < 0.0f)
            {
                aimX[i] = m_fUseTargetX;
                aimZ[i] = m_fUseTargetZ;
            }
            else if (centreObj)
            {
                aimX[i] = centreObj->GetPos()->x + RandFloatBetween(-spread, spread);
                aimZ[i] = centreObj->GetPos()->z + RandFloatBetween(-spread, spread);
            }
            else
            {
                aimX[i] = m_fUseTargetX > 0.0f ? m_fUseTargetX + RandFloatBetween(-spread, spread) : -1.0f;
                aimZ[i] = m_fUseTargetZ > 0.0f ? m_fUseTargetZ + RandFloatBetween(-spread, spread) : -1.0f;
            }
        }
    }
    else
    {
        for (int i = 0; i < count; ++i)
        {
            targets[i] = m_dwUseTargetCRID;
            aimX[i] = m_fUseTargetX;
            aimZ[i] = m_fUseTargetZ;
        }
    }

    const bool client = !IsServer();
    float m = timing.fTimeScale;
    if (timing.bScaleBySpeed) m *= m_fAttackSpeed;
    for (int i = 0; i < count; ++i)
    {
        auto* bullet = new SBulletInfo;
        bullet->m_dwSkillID = skillID;
        bullet->m_dwSkillUnitID = skillUnitID;
        bullet->m_dwAttackID = attackID;
        bullet->m_dwDamageID = damages[i].id;
        bullet->m_nWeaponSoundType = client ? GetWeaponSoundType() : -1;
        bullet->m_nShieldSoundType = client ? GetShieldSoundType() : -1;
        bullet->m_dwTargetCRID = targets[i];
        bullet->m_fTargetX = aimX[i];
        bullet->m_fTargetZ = aimZ[i];
        bullet->m_bForce = m_bForce;
        bullet->m_fAttackSpeed = m_fAttackSpeed;
        bullet->m_fWeaponAttackRange = m_fWeaponAttackRange;
        bullet->m_bKeep = keep;
        bullet->m_fDelay = m * (damages[i].delay + timing.fBaseDelay);
        bullet->m_fHoldTime = m * timing.fBaseDelay;
        if (m_pCurAttackBulletArray->InsertPointerGrow(bullet, 1) == CPointerArray::NONE) delete bullet;
    }
    return 0;
}

void CBattleUnit::OnCurrentAttackSucceed()
{
    if (!m_pCurAttackBulletArray) return;
    for (DWORD i = 0; i < m_pCurAttackBulletArray->GetLength(); ++i)
    {
        auto* bullet = static_cast<SBulletInfo*>(m_pCurAttackBulletArray->GetPointer(i));
        if (!bullet) continue;
        if (!m_pBulletArray || m_pBulletArray->InsertPointerGrow(bullet, 1) == CPointerArray::NONE) delete bullet;
    }
    m_pCurAttackBulletArray->RemoveAllPointer();
}

void CBattleUnit::OnCurrentAttackAbort()
{
    if (!m_pCurAttackBulletArray) return;
    for (DWORD i = 0; i < m_pCurAttackBulletArray->GetLength(); ++i)
        delete static_cast<SBulletInfo*>(m_pCurAttackBulletArray->GetPointer(i));
    m_pCurAttackBulletArray->RemoveAllPointer();
}

HRESULT CBattleUnit::Logic_Bullet()
{
    const float e = GetClockLogicElapsedTime();
    if (CPointerArray* current = m_pCurAttackBulletArray)
    {
        for (DWORD i = 0; i < current->GetLength();)
        {
            auto* bullet = static_cast<SBulletInfo*>(current->GetPointer(i));
            if (!bullet)
            {
                ++i;
                continue;
            }
            const float heldBefore = bullet->m_fHoldTime;
            bullet->m_fDelay -= e;
            bullet->m_fHoldTime -= e;
            if (bullet->m_fHoldTime > 0.0f)
            {
                ++i;
                continue;
            }
            if (!bullet->m_bKeep && heldBefore > 0.0f && m_eBattleUnitLogic != BUL_USEKVITEM)
            {
                i = DeleteBulletAt(current, i);
                continue;
            }
            if (bullet->m_fDelay <= 0.0f)
            {
                CreateBullet(bullet);
                i = DeleteBulletAt(current, i);
                continue;
            }
            ++i;
        }
    }
    if (CPointerArray* pending = m_pBulletArray)
    {
        for (DWORD i = 0; i < pending->GetLength();)
        {
            auto* bullet = static_cast<SBulletInfo*>(pending->GetPointer(i));
            if (!bullet)
            {
                ++i;
                continue;
            }
            bullet->m_fDelay -= e;
            if (bullet->m_fDelay <= 0.0f)
            {
                CreateBullet(bullet);
                i = DeleteBulletAt(pending, i);
                continue;
            }
            ++i;
        }
    }
    return 0;
}

HRESULT CBattleUnit::CreateBullet(const SBulletInfo* info)
{
    CKVSkillNewMng* skills = CKVSkillNewMng::m_pKVSkillNewMng;
    CScene* scene = GetScene();
    if (!scene || !info || !skills) return E_FAIL;
    const CKVNewSkillDamage* damage = skills->GetSkillDamageByExcelID(info->m_dwDamageID);
    CBulletLib* lib = CBulletLib::GetBulletLib();
    const SBullet* bullet = damage && lib ? lib->GetSafeBullet(damage->GetData().dwCol1) : nullptr;
    if (!bullet) return E_FAIL;
    if (!IsServer() && GetTestBulletID() != kAttackNone &&
        (bullet->m_fRange > 5.0f || (m_fWeaponAttackRange > 5.0f && bullet->m_nRangeBonusTarget == 2)))
    {
        if (const SBullet* test = lib->GetSafeBullet(GetTestBulletID())) bullet = test;
    }

    CSceneObj* obj = CreateObjInScene(2102, scene);
    auto* missile = dynamic_cast<CAirBullet*>(obj);
    CObjBuilder* builder = CObjBuilder::GetObjBuilder();
    if (!missile)
    {
        if (obj && builder)
        {
            obj->Release();
            builder->DeleteObj(obj);
        }
        return E_FAIL;
    }
    SAirBulletInit init;
    const D3DXMATRIX* place = IsServer() ? nullptr : GetSingPlace(bullet->m_nSingPlace);
    if (place)
    {
        const D3DXVECTOR3 local(place->_41, place->_42, place->_43);
        D3DXVec3TransformCoord(&init.m_vPos, &local, GetRootMatrix());
    }
    else
    {
        init.m_vPos = *GetPos();
        init.m_vPos.y += kAttackLaunchHeight * GetHeight();
    }
    init.m_fDir = GetDir();
    init.m_fScalingRef = 1.0f;
    init.m_dwShooterCRID = GetCRID();
    init.m_dwSkillID = info->m_dwSkillID;
    init.m_dwDamageID = info->m_dwDamageID;
    init.m_dwAttackID = info->m_dwAttackID;
    init.m_pBullet = bullet;
    init.m_dwTargetCRID = info->m_dwTargetCRID;
    init.m_fAimX = info->m_fTargetX;
    init.m_fAimZ = info->m_fTargetZ;
    init.m_bForce = info->m_bForce;
    init.m_nWeaponSoundType = info->m_nWeaponSoundType;
    init.m_nShieldSoundType = info->m_nShieldSoundType;
    init.m_fAttackSpeed = info->m_fAttackSpeed;
    init.m_fWeaponAttackRange = info->m_fWeaponAttackRange;
    init.m_pMap = GetGameMap();
    HRESULT hr = missile->Init(&init);
    if (SUCCEEDED(hr)) hr = scene->AttachObj(missile->GetCRID(), static_cast<ECurrentState>(2));
    if (FAILED(hr))
    {
        missile->Release();
        if (builder) builder->DeleteObj(missile);
    }
    return hr;
}

// --- damage

HRESULT CBattleUnit::SendDamageMessageToClient(const SDamageDataInfo* info)
{
    if (!info) return E_FAIL;
    if (m_pDamageDataInfo) *m_pDamageDataInfo = *info;
    return SendUpdateCmdToClient(4, 1);
}

HRESULT CBattleUnit::BirthServerDamageEffect(const SDamageDataInfo* info)
{
    if (!info) return E_FAIL;
    const DWORD attackerCRID = static_cast<DWORD>(info->m_nValue[0]);
    const int kind = info->m_nValue[1];
    const float change = DamageHPChange(*info);
    const int numberKind = info->m_nValue[3];
    const int noReaction = info->m_nValue[4];
    const int reaction = info->m_nValue[5];
    if (IsServer())
    {
        if (GetPlayerState() == 2 && info->m_nValue[6] && change < kHeavyInterruptHP) SetPlayerStateToIdle();
        SendDamageMessageToClient(info);
        return 0;
    }
    if (!GetScene()) return 0;
    const bool magic = kind == 2 || kind == 5;
    int d = static_cast<int>(change);
    if (d == 0) d = change > 0.0f ? 1 : (change < 0.0f ? -1 : 0);
    const bool heavy = d < 0 && d < g_CfgMirvane.m_Graphic.r_PhysicsHighDamageHPBourn;
    if (!magic && heavy) ShowNpcHurtTalk();

    const bool localIsMe = IsCurrentPlayerCRID(GetCRID());
    const bool localIsAttacker = IsCurrentPlayerCRID(attackerCRID);
    if (!g_CfgMirvane.m_UI.ui_HideDamageNumber && numberKind != 0 && numberKind != 4 &&
        (numberKind == 2 || localIsMe || localIsAttacker) && !(numberKind == 3 && static_cast<int>(change) == 0))
    {
        if (C2DBillboardMngBase* plates = C2DBillboardMngBase::GetInstance())
        {
            SBillboardTextPic& pic = plates->NewBillboardTextPic();
            pic.dwUnitID = GetCRID();
            int style = 1;
            if (kind == 5)
                style = 3;
            else if (numberKind == 2)
                style = 2;
            else if (numberKind == 4)
                style = 3;
            else if (numberKind == 5)
                style = 5;
            pic.nKind = style;
            pic.nValue = reaction == 0 ? 0 : static_cast<int>(change);
            pic.nFlag = localIsAttacker ? 0 : 1;
            pic.x = GetPos()->x;
            pic.y = GetPos()->y + GetHeaderNameHeight() * GetRealScaling();
            pic.z = GetPos()->z;
        }
    }

    if (reaction == -1)
    {
        if (!g_CfgMirvane.m_UI.ui_HideDeadBlood)
        {
            const int material = GetSafeAttrib()->m_nAttribValue1;
            const DWORD blood = DeathEffectID(material, false);
            if (blood != kAttackNone) CreateTressEffectSurfaceObj(blood, GetScene(), GetPos(), 0.0f);
            const DWORD bad = heavy ? DeathEffectID(material, true) : kAttackNone;
            if (bad != kAttackNone) CreateTressEffectSurfaceObj(bad, GetScene(), GetPos(), 0.0f);
        }
        StartDeath(-1.0f, kAttackNone);
        if (IsPlayerObj() && magic)
        {
            PlaySoundInCurrentScene(GetPos(), static_cast<DWORD>(GetDeathVoiceID(GetProfession(), GetAge())), 0,
                                    static_cast<ENUM_SORREL_PLAYMODE>(0));
            const auto* rider = dynamic_cast<const CSoldier*>(this);
            if (rider && rider->GetRideState())
            {
                int plain = 0;
                const int row = g_RideItemExtraAttribTable.IsLoaded()
                                    ? g_RideItemExtraAttribTable.FindLn(0, static_cast<int>(rider->GetRideExcelID()))
                                    : -1;
                if (row >= 0) g_RideItemExtraAttribTable.Get(row, kRideVoiceColumn, plain, 0);
                if (plain != 1)
                    PlaySoundInCurrentScene(GetPos(), kRideVoiceSound, 0, static_cast<ENUM_SORREL_PLAYMODE>(0));
            }
        }
    }

    if (reaction == -1 || noReaction || kind == 5 || reaction < 1 || reaction > 6) return 0;
    bool straight = false;
    if ((reaction == 2 || reaction == 3) && m_eBattleUnitLogic == BUL_USEKVITEM)
    {
        CKVSkillNewMng* skills = CKVSkillNewMng::m_pKVSkillNewMng;
        const CKVNewSkill* row =
            skills && m_nUseSkillID != -1 ? skills->GetSkillByExcelID(static_cast<DWORD>(m_nUseSkillID)) : nullptr;
        straight = IsMoving() || !row || m_nUseSkillUnitID < 0 || m_nUseSkillUnitID >= SKVSkillData::LEVEL_COUNT ||
                   row->GetData().Levels[m_nUseSkillUnitID].dwUnitID == kAttackNone ||
                   row->GetData().Levels[m_nUseSkillUnitID].fLevelValue < 0.1f;
    }
    if (!straight && !IsCanStopCurrentLogic(kind)) return 0;
    if (reaction == 1 || reaction == 6) return 0;
    const CSceneObj* attacker = GetSceneObjByCRID(attackerCRID);
    const float dir = attacker
                          ? GetDirByOffset(GetPos()->x - attacker->GetPos()->x, GetPos()->z - attacker->GetPos()->z)
                          : NormalizeAngle(GetDir() + D3DX_PI);
    StartBeHit(reaction, 1.0f, dir, attackerCRID, kind);
    return 0;
}
