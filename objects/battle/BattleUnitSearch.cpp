// What a battle unit finds around it: its enemies, a free place to attack from, a place next
// to a jump target; the morale skills that repeat by themselves on the server, the burning
// that a burning unit deals around it, and the corpse a dying unit leaves.

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "objects/battle/BattleUnit.h"

#include "base/log/ErrorReport.h"
#include "brelix/PointerArray.h"
#include "objects/battle/BattleUnitRecords.h"
#include "objects/battle/BattleUnitRelation.h"
#include "objects/core/GameObjFunctions.h"
#include "objects/world/Cadaver.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/KVObjList.h"
#include "rules/front/KVObject.h"
#include "rules/front/person/KVPerson.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/items/KVFunc_ItemUse.h"
#include "rules/records/SkillRows.h"
#include "system/command/ObjBuilder.h"
#include "system/core/MathFunctions.h"
#include "system/scene/Scene.h"
#include "system/scene/TeamForm.h"
#include "system/scene/map/GameMap.h"
#include "system/scene/map/MapUnit.h"
#include "system/scene/map/SearchUnitPara.h"
#include "vantor/Bounds.h"
#include "vantor/MeshAniData.h"
#include "win32/clock.h"

namespace
{
constexpr float kSearchPi = 3.14159265f;
constexpr DWORD kSearchArrayLength = 128;
constexpr DWORD kSearchArrayShrinkAbove = 512;
constexpr uint32_t kSearchEnemyTypeMask = 775;
constexpr DWORD kSearchEnemyMax = 32;
constexpr int kHirelingType = 1102;
constexpr int kGameSideAttrib = 44;
constexpr float kLowGroundRange = 6.0f;
constexpr float kLowGroundStep = 2.0f;
constexpr DWORD kAltitudeKind = 7;
constexpr float kFireballMaxRadius = 20.0f;
constexpr float kMapUnitSize = 4.0f;
constexpr int kFireballMissingDamageLine = 4748;
constexpr DWORD kSearchErrorCode = 0xE0010000u;
constexpr int kCorpseType = 2003;
constexpr auto kCorpseAttachState = static_cast<ECurrentState>(2);
constexpr int kMoraleLevelTop = SKVSkillData::LEVEL_COUNT - 1;
constexpr int kNoUseSceneID = 19;
constexpr int kPetrifiedUsableItems[] = {410171, 410172, 410173};

// The enemy-search result, shared by every unit until the next search.
CPointerArray& EnemySearchArray()
{
    static CPointerArray array;
    if (!array.IsBuilt()) array.Build(kSearchArrayLength, 0, kSearchArrayLength, kSearchArrayLength, 0);
    return array;
}

// The fire-ball scan array; its storage goes after every scan.
CPointerArray& FireballScanArray()
{
    static CPointerArray array;
    if (!array.IsBuilt()) array.Build(kSearchArrayLength, 0, kSearchArrayLength, kSearchArrayLength, 0);
    return array;
}

float SearchGroundDistSq(const D3DXVECTOR3* a, float x, float z)
{
    const float dx = a->x - x;
    const float dz = a->z - z;
    return dx * dx + dz * dz;
}

// The ring form of the formation manager, laid out at its largest entry; null without one.
CTeamForm* LaidOutRingForm(float x, float z, float dir, float scale)
{
    CTeamFormManager* forms = CTeamFormManager::GetTeamFormManager();
    if (!forms || !forms->IsBuilt()) return nullptr;
    CTeamForm* form = forms->GetForm(CTeamFormManager::kNumForms - 1);
    if (!form->IsBuilt() || form->InitToMaxEntry(x, z, dir, scale) < 0 || !form->GetCurrentEntry()) return nullptr;
    return form;
}

CKVPerson* PersonOf(const CSceneObj* obj)
{
    CKVObject* kv = obj ? obj->GetKVObject() : nullptr;
    return IsKVPersonObject(kv) ? static_cast<CKVPerson*>(kv) : nullptr;
}
}  // namespace

CPointerArray* CBattleUnit::SearchEnemy(float range, float /*unused*/)
{
    if (range <= 0.01f) return nullptr;
    CPointerArray& found = EnemySearchArray();
    if (found.GetLength() > kSearchArrayShrinkAbove)
    {
        found.RemoveAllPointer();
        found.Shrink();
    }
    found.RemoveAllPointer();
    const bool server = IsServer();
    CKVObject* kv = GetKVObject();
    if (server)
    {
        if (!kv) return nullptr;
        if (!IsPlayerObj()) range = std::max(range, GetLawmanRange());
    }
    range = std::min(range, gFormulaParaSet.UpdateChaRange);

    if (server)
    {
        CNotifyPlayerList* list = GetNotifyPlayerList();
        if (GetObjType() == kHirelingType)
        {
            CSceneObj* hirer = GetSceneObjByCRID(m_dwHirerCRID);
            if (hirer && hirer->GetNotifyPlayerList()) list = hirer->GetNotifyPlayerList();
        }
        const float rangeSq = range * range;
        if (list)
        {
            for (const SNotifyPlayer& entry : *list)
            {
                CSceneObj* receiver = GetSceneObjByCRID(entry.m_dwPlayerID);
                if (!receiver || receiver->IsDead()) continue;
                if (SearchGroundDistSq(receiver->GetPos(), GetPos()->x, GetPos()->z) > rangeSq) continue;
                CKVObject* rules = receiver->GetKVObject();
                if (IsKVPlayerObject(rules) && !static_cast<CKVPlayer*>(rules)->IsBirthSceneCanHit()) continue;
                if (GS_GetRelation(this, receiver, 0) != 2) continue;
                found.InsertPointerGrow(receiver, 1);
            }
        }
        if (found.GetNumber() > 0) return &found;
        if (kv->GetInt(kGameSideAttrib) == -1) return nullptr;
    }

    CGameMap* map = GetGameMap();
    if (!map) return nullptr;
    SBoundCircle circle;
    circle.x = GetPos()->x;
    circle.z = GetPos()->z;
    circle.fRadius = range;
    circle.fRadiusSq = range > 0.0f ? range * range : 0.0f;
    SSearchUnitPara para;
    para.InitByCircle(&circle, nullptr);
    para.m_bSort = 1;
    para.m_dwContainJudge = 1;
    para.m_dwObjTypeMask = kSearchEnemyTypeMask;
    para.m_dwMaxNumber = kSearchEnemyMax;
    para.m_pResultList = &found;
    if (map->SearchUnits(para) == 0) return nullptr;
    for (DWORD i = 0; i < found.GetLength(); ++i)
    {
        auto* other = static_cast<CSceneObj*>(found.GetPointer(i));
        if (!other) continue;
        if (other->GetCRID() == GetCRID() || GS_GetRelation(this, other, 0) != 2) found.RemovePointer(i);
    }
    return found.GetNumber() > 0 ? &found : nullptr;
}

bool CBattleUnit::IsFreeStandingPlace(float x, float z)
{
    CGameMap* map = GetGameMap();
    if (!map) return false;
    const SMapUnitEx* unit = map->GetSafeMU(x, z);
    if (!unit || !unit->IsPassFiatToMe(static_cast<uint32_t>(GetMoveMode()))) return false;
    SBoundCircle circle;
    circle.x = x;
    circle.z = z;
    SetCircleRadius(circle, GetSoftRadius());
    SDynamicBoundResult hit;
    MapBoundTest(&circle, &circle, &hit, COBOUNDTEST_STANDPOS);
    return !hit.m_bBlocked;
}

void CBattleUnit::TurnToPoint(float x, float z)
{
    SetDir(NormalizeAngle(GetDirByOffset(x - GetPos()->x, z - GetPos()->z)), 1);
}

HRESULT CBattleUnit::FindCanAttackPosPos(D3DXVECTOR3* result, const D3DXVECTOR3* target, float maxRange, float minRange,
                                         int front)
{
    if (!target) return E_FAIL;
    CGameMap* map = GetGameMap();
    const float tx = target->x, tz = target->z;
    const float maxSq = maxRange * maxRange;
    for (int pass = 0; pass < 4; ++pass)
    {
        minRange += 0.5f * static_cast<float>(pass);
        if (minRange >= maxRange) return E_FAIL;
        const float heading = NormalizeAngle(GetDirByOffset(GetPos()->x - tx, GetPos()->z - tz));
        const float minSq = minRange * minRange;
        const float inner = minRange + (maxRange - minRange) * 0.25f;
        const float innerSq = inner * inner;
        const bool lowGround = maxRange < kLowGroundRange;
        const float base = lowGround && map ? map->GetAltitude(tx, tz, kAltitudeKind) : 0.0f;
        // Tries a place; y is the ground there (low ground) or the target's height.
        auto tryPlace = [&](float x, float z) -> bool
        {
            float y = target->y;
            if (lowGround && map)
            {
                y = map->GetAltitude(x, z, kAltitudeKind);
                if (std::fabs(y - base) > kLowGroundStep) return false;
            }
            if (!IsFreeStandingPlace(x, z)) return false;
            if (result) *result = D3DXVECTOR3(x, y, z);
            return true;
        };

        if (!front)
        {
            CTeamForm* form = LaidOutRingForm(tx, tz, heading, 0.1f);
            const DWORD entries = form ? form->GetNumEntries() : 0;
            for (DWORD ring = 1; ring + 2 <= entries; ++ring)
            {
                const DWORD start = form->GetEntry(ring - 1)->m_dwCount;
                const DWORD end = form->GetEntry(ring)->m_dwCount;
                if (end <= start) continue;
                const DWORD middle = start + (end - start) / 2;
                for (DWORD low = start, high = end - 1; low < middle; ++low, --high)
                {
                    float x = tx, z = tz;
                    form->GetPos(&x, &z, low, map);
                    const float firstSq = SearchGroundDistSq(target, x, z);
                    if (firstSq < innerSq) break;
                    if (firstSq > maxSq) return E_FAIL;
                    if (tryPlace(x, z)) return 0;
                    x = tx;
                    z = tz;
                    form->GetPos(&x, &z, high, map);
                    if (tryPlace(x, z)) return 0;
                }
            }
        }
        else
        {
            D3DXVECTOR3 offset(GetPos()->x - tx, GetPos()->y - target->y, GetPos()->z - tz);
            const float length = std::sqrt(offset.x * offset.x + offset.y * offset.y + offset.z * offset.z);
            if (length > 0.0f) offset *= (maxRange - 0.5f) / length;
            CTeamForm* form = LaidOutRingForm(tx + offset.x, tz + offset.z, heading - kSearchPi, 1.0f);
            const DWORD count = form ? form->GetCurrentEntry()->m_dwCount : 0;
            for (DWORD i = 0; i < count; ++i)
            {
                float x = tx, z = tz;
                form->GetPos(&x, &z, i, nullptr);
                const float d = SearchGroundDistSq(target, x, z);
                if (d < minSq || d > maxSq) continue;
                if (IsFreeStandingPlace(x, z))
                {
                    if (result) *result = D3DXVECTOR3(x, target->y, z);
                    return 0;
                }
            }
        }
    }
    if (result) *result = *GetPos();
    return E_FAIL;
}

int CBattleUnit::SetWinkSkillPos(CSceneObj* target)
{
    if (IsDunJiaTianShuSkill(m_nUseSkillID))
    {
        TurnToPoint(m_fUseTargetX, m_fUseTargetZ);
        JumpToPos(m_fUseTargetX, m_fUseTargetZ, 0);
        return 1;
    }
    if (!target || !target->IsBattleUnit()) return 0;
    const float reach = target->GetHardRadius() + GetHardRadius() + 1.0f;
    const float reachSq = reach * reach;
    const float tx = target->GetPos()->x, tz = target->GetPos()->z;
    if (target->GetDistSq2D(GetPos()) <= reachSq)
    {
        TurnToPoint(tx, tz);
        return 1;
    }
    CTeamForm* form =
        LaidOutRingForm(tx, tz, NormalizeAngle(GetDirByOffset(GetPos()->x - tx, GetPos()->z - tz)), reach);
    const DWORD count = form ? form->GetCurrentEntry()->m_dwCount : 0;
    for (DWORD i = 0; i < count; ++i)
    {
        float x = tx, z = tz;
        form->GetPos(&x, &z, i, nullptr);
        const float d = SearchGroundDistSq(target->GetPos(), x, z);
        if (d > 1.5f * reachSq) break;
        if (d < 0.5f * reachSq || !IsFreeStandingPlace(x, z)) continue;
        JumpToPos(x, z, 0);
        TurnToPoint(tx, tz);
        return 1;
    }
    return 1;
}

int CBattleUnit::IsCanUseKVItem(int itemID, DWORD targetCRID, float, float, int byPos, int force)
{
    if (GetSceneID() == static_cast<DWORD>(kNoUseSceneID)) return -1;
    if (!IsServer())
    {
        if (IsDead() || IsDeathLogic()) return -1;
        if (targetCRID == 0xFFFFFFFFu) return 1;
        const auto* target = dynamic_cast<const CBattleUnit*>(GetSceneObjByCRID(targetCRID));
        if (!target || !target->IsBattleUnit()) return 1;
        return target->IsDead() || target->IsDeathLogic() ? -1 : 1;
    }
    if (IsDead() || IsDeathLogic() || itemID < 0 || itemID > 0xFFEFF || !gpKVObjList) return -1;
    CKVObject* used = gpKVObjList->GetByID(itemID);
    CKVObject* own = GetKVObject();
    if (!used || !own) return -1;
    if (IsInOssification())
    {
        if (used->GetType() != 101) return -1;
        const int excel = used->GetInt(3);
        if (std::find(std::begin(kPetrifiedUsableItems), std::end(kPetrifiedUsableItems), excel) ==
            std::end(kPetrifiedUsableItems))
            return -1;
    }
    const CSceneObj* target = targetCRID == 0xFFFFFFFFu ? nullptr : GetSceneObjByCRID(targetCRID);
    const CKVObject* targetRules = target ? target->GetKVObject() : nullptr;
    const int targetID = targetRules ? targetRules->ID() : -1;
    return ::IsCanUseKVItem(own->ID(), targetID, itemID, byPos, force) == 1 ? 1 : -1;
}

HRESULT CBattleUnit::InsertActiveMoraleSkill(int skillID)
{
    if (!m_pActiveMoraleSkillArray || skillID < 0 || skillID >= 0xFFF00) return E_FAIL;
    for (DWORD i = 0; i < m_pActiveMoraleSkillArray->GetLength(); ++i)
    {
        const auto* entry = static_cast<const SMoraleSkillInfo*>(m_pActiveMoraleSkillArray->GetPointer(i));
        if (entry && entry->m_nSkillID == skillID) return 0;
    }
    auto* entry = new SMoraleSkillInfo;
    entry->m_nSkillID = skillID;
    entry->m_fTime = -1.0f;
    if (m_pActiveMoraleSkillArray->InsertPointerGrow(entry, 1) == CPointerArray::NONE)
    {
        delete entry;
        return E_FAIL;
    }
    return 0;
}

HRESULT CBattleUnit::RemoveActiveMoraleSkill(int skillID)
{
    if (!m_pActiveMoraleSkillArray) return E_FAIL;
    for (DWORD i = 0; i < m_pActiveMoraleSkillArray->GetLength(); ++i)
    {
        auto* entry = static_cast<SMoraleSkillInfo*>(m_pActiveMoraleSkillArray->GetPointer(i));
        if (!entry || entry->m_nSkillID != skillID) continue;
        m_pActiveMoraleSkillArray->RemovePointer(i);
        delete entry;
        return 0;
    }
    return E_FAIL;
}

HRESULT CBattleUnit::Logic_ActiveMoraleSkill()
{
    Logic_FireBallSkill();
    if (!m_pActiveMoraleSkillArray) return 0;
    const float elapsed = GetClockLogicElapsedTime();
    CKVSkillNewMng* skills = CKVSkillNewMng::m_pKVSkillNewMng;
    for (DWORD i = 0; i < m_pActiveMoraleSkillArray->GetLength(); ++i)
    {
        auto* entry = static_cast<SMoraleSkillInfo*>(m_pActiveMoraleSkillArray->GetPointer(i));
        if (!entry) continue;
        entry->m_fTime -= elapsed;
        if (entry->m_fTime > 0.0f) continue;
        const int id = entry->m_nSkillID;
        CKVObject* used = gpKVObjList ? gpKVObjList->GetByID(id) : nullptr;
        CKVPerson* person = PersonOf(this);
        const CKVNewSkill* skill = used && used->GetType() == 109 ? static_cast<const CKVNewSkill*>(used) : nullptr;
        const CKVNewSkillUnit* unit = nullptr;
        CKVNewSkillAttack* attack = nullptr;
        int level = -1;
        bool resolved = skill && person && skills;
        if (resolved)
        {
            if (skills->IsStaticSkillKVID(id))
            {
                int levels[2] = {-1, -1};
                if (person->EnumStaticSkillByExcelID(skill->GetData().nID, levels, 2) == 1) level = levels[0];
            }
            else
            {
                const int slot = person->FindSkillIndex(id);
                if (slot < 0)
                    resolved = false;
                else
                    level = person->GetSkillData().GetSkillLv(static_cast<DWORD>(slot));
            }
        }
        if (static_cast<uint32_t>(level) > static_cast<uint32_t>(kMoraleLevelTop)) level = kMoraleLevelTop;
        const SKVSkillLevelEntry* levelEntry = resolved ? &skill->GetData().Levels[level] : nullptr;
        DWORD attackID = 0xFFFFFFFFu;
        if (resolved)
        {
            int weapon = GetUseWeaponState();
            if (weapon < 0 || weapon > 9) weapon = 0;
            unit = skills->GetSkillUnitByExcelID(levelEntry->dwUnitID);
            SSkillAttackInfo info;
            if (unit && unit->GetData().GetAttackIDByIndex(weapon, &info)) attackID = info.dwAttackID;
            attack = unit ? skills->GetSkillAttackByExcelID(attackID) : nullptr;
            resolved = attack != nullptr;
        }
        if (!resolved)
        {
            m_pActiveMoraleSkillArray->RemovePointer(i);
            delete entry;
            continue;
        }
        if (IsCanUseKVItem(id, 0xFFFFFFFFu, -1.0f, -1.0f, 0, 0) != 1 ||
            skills->IsCanUseSkillAttack(person, nullptr, attack, 0, 0) != 1)
            continue;
        // The rules library finds its user by rules id.
        ::UseKVItem(person->ID(), -1, id, 0, 0);
        if (CKVPerson* still = PersonOf(this)) skills->UseSkillAttack(still, nullptr, attack, 0, 0);
        InsertCurrentAttackBullet(static_cast<DWORD>(skill->GetData().nID), levelEntry->dwUnitID, attackID);
        entry->m_fTime = levelEntry->fLevelValue;
    }
    return 0;
}

// The burning damages of A's person land on B; with the either-side flag the burning one of
// the two is the attacker. 0 for a null unit, else 1.
int FireballHitUnit(CSceneObj* attacker, CSceneObj* other, int eitherSide)
{
    if (!attacker || !other) return 0;
    CKVPerson* a = PersonOf(attacker);
    CKVPerson* b = PersonOf(other);
    if (!a || !b) return 1;
    if (eitherSide && !a->IsCanFireballHit())
    {
        if (!b->IsCanFireballHit()) return 1;
        std::swap(attacker, other);
        std::swap(a, b);
    }
    if (!other->IsCanBeAttacked() || !other->IsDynamicObj()) return 1;
    CKVSkillNewMng* skills = CKVSkillNewMng::m_pKVSkillNewMng;
    if (!skills) return 1;
    // Hits may change the list: walk a copy.
    std::vector<uint32_t> damages;
    for (const SFireballEffect& effect : a->GetFireballEffectList()) damages.push_back(effect.dwEffectID);
    for (const uint32_t damageID : damages)
    {
        CKVNewSkillDamage* row = skills->GetSkillDamageByExcelID(damageID);
        if (!row)
        {
            OutputError(kSearchErrorCode, "BattleUnit", kFireballMissingDamageLine,
                        "角色的燃烧技能打出的技能伤害找不到，伤害ID<%d>！", static_cast<int>(damageID));
            continue;
        }
        a = PersonOf(attacker);
        b = PersonOf(other);
        if (!a || !b) break;
        if (!IsCanUseSkillDamage(attacker, other, row, 0)) continue;
        skills->HitUnit(a, b, row, 0, 0xFFFFFFFFu, 0xFFFFFFFFu);
        a->SetFireballLastHitTime(GetTickCount());
        CKVPerson* reported = a;
        if (a->GetPersonType() == 7) reported = a->GetSummonMaster(1, 1);
        other->OnBeHit(reported ? static_cast<DWORD>(reported->GetActorCRID()) : 0xFFFFFFFFu, 0xFFFFFFFFu, damageID,
                       static_cast<DWORD>(row->GetData().nHostility));
    }
    return 1;
}

HRESULT CBattleUnit::Logic_FireBallSkill()
{
    m_fFireBallTimer -= GetClockLogicElapsedTime();
    if (m_fFireBallTimer > 0.0f) return 0;
    m_fFireBallTimer = static_cast<float>(gFormulaParaSet.FireballBigScanTime);
    CKVPerson* person = PersonOf(this);
    if (!person || !person->IsCanFireballHit()) return 0;
    const float radius = std::min(GetSoftRadius() * gFormulaParaSet.FireballScanRadiusRate, kFireballMaxRadius);
    CGameMap* map = GetGameMap();
    if (!map) return 0;
    const float x = GetPos()->x, z = GetPos()->z;
    const float widen = radius + kMapUnitSize;
    VANTORRECT2 rect(x - widen, z + widen, x + widen, z - widen);
    CPointerArray& found = FireballScanArray();
    SSearchUnitPara para;
    para.InitByMBRect(&rect);
    para.m_dwContainJudge = 1;
    para.m_dwObjTypeMask = kSearchEnemyTypeMask;
    para.m_pResultList = &found;
    map->SearchUnits(para);
    // Hits may remove units: keep their CRIDs and look each up again.
    std::vector<uint32_t> near;
    for (DWORD i = 0; i < found.GetLength(); ++i)
    {
        const auto* other = static_cast<const CSceneObj*>(found.GetPointer(i));
        if (other && other != this && GetDistSq(other->GetPos()) <= radius * radius) near.push_back(other->GetCRID());
    }
    found.Release();
    for (const uint32_t crid : near)
        if (CSceneObj* other = GetSceneObjByCRID(crid)) FireballHitUnit(this, other, 0);
    return 0;
}

int CBattleUnit::OnMBT_HardBound(CColumnObj* obj, void* user)
{
    const int result = CDynamicObj::OnMBT_HardBound(obj, user);
    if (IsServer() && obj && obj->IsBattleUnit() &&
        (m_eCOBoundTestType == COBOUNDTEST_MOVING || m_eCOBoundTestType == COBOUNDTEST_CHECKPOS))
        FireballHitUnit(this, obj, 1);
    return result;
}

HRESULT CBattleUnit::CreateBody(ENUM_UNITDEATHMODE mode)
{
    if (mode >= 1 && mode <= 3) return 0;
    CObjBuilder* builder = CObjBuilder::GetObjBuilder();
    if (!builder || !m_pScene) return E_FAIL;
    CSceneObj* body = nullptr;
    HRESULT hr = builder->CreateObj(body, kCorpseType, m_pScene->GetSceneIndex());
    if (hr < 0) return hr;
    if (!body) return E_FAIL;

    SCadaverInit init;
    init.m_vPos = *GetPos();
    init.m_fDir = GetDir();
    init.m_dwUnused = GetIndicateColor();
    init.m_fAutoDieTime = 5.0f;
    init.m_nTransparentOp = 3;
    init.m_fTransparentA = 5.0f;
    init.m_fTransparentB = 2.0f;
    init.m_byAutoDieAfterTime = 0;
    init.m_nCadaverKind = 1;
    init.m_fSinkSpeed = 0.05f;
    init.m_fSinkDepth = 1.0f;
    init.m_bBounce = 0;
    init.m_byNumMeshs = 1;

    int death = 0;
    if (IsMonster())
        death = 12;
    else if (GetObjType() == 1150)
    {
        const int weapon = GetUseWeaponState();
        death = weapon >= 0 && weapon <= 9 ? 180 + weapon : 0;
    }
    if (GetAniType(death) == 0)
    {
        const CMeshAniData* main = GetMeshAniData(static_cast<uint8_t>(death), static_cast<ENUM_UNIT_MESHTYPE>(0), 1);
        if (!main)
        {
            builder->DeleteObj(body);
            return E_FAIL;
        }
        init.m_dwMeshID[0] = main->GetMeshID();
        if (const CMeshAniData* effect =
                GetMeshAniData(static_cast<uint8_t>(death), static_cast<ENUM_UNIT_MESHTYPE>(1), 1))
            init.m_dwMeshID2[0] = effect->GetMeshID();
    }
    hr = body->Init(&init);
    if (hr < 0) return hr;
    hr = m_pScene->AttachObj(body->GetCRID(), kCorpseAttachState);
    if (hr < 0) return hr;
    body->ApplyRootMatrx();
    return hr;
}
