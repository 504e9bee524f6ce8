#include "objects/battle/BattleUnitRelation.h"

#include "objects/battle/BattleUnit.h"
#include "objects/battle/Soldier.h"
#include "objects/playerdata/PlayerData.h"
#include "rules/front/person/KVPerson.h"
#include "rules/items/checks/KVCheckFunc_SkillCheck.h"
#include "rules/rooms/CityBattleMng.h"
#include "system/core/SysGlobals.h"
#include "system/input/Checker.h"
#include "system/scene/Scene.h"
#include "system/scene/SceneMng.h"
#include "system/scene/SceneZone.h"

namespace
{
constexpr DWORD kCityBattleSceneID = 235;
constexpr int16_t kSoldierObjType = 1150;

// The rules person of an object: its rules object when that is a person (102) or a player (103).
CKVPerson* RelationPersonOf(const CSceneObj* obj)
{
    CKVObject* kv = obj->GetKVObject();
    if (!kv || (kv->GetType() != 102 && kv->GetType() != 103)) return nullptr;
    return static_cast<CKVPerson*>(kv);
}

int32_t RelationFactionOf(const CSceneObj* obj)
{
    const auto* unit = dynamic_cast<const CBattleUnit*>(obj);
    return unit ? static_cast<int32_t>(unit->GetFactionID()) : -1;
}

// 1 when the object stands in a zone carrying the safe-zone flag.
int RelationIsInSafeZone(const CSceneObj* obj)
{
    const CSceneZone* zone = const_cast<CSceneObj*>(obj)->GetSceneZone();
    return zone && (zone->m_dwAttrib & 0x100u) ? 1 : 0;
}

ENUM_RELATION ServerRelation(const CSceneObj* a, const CSceneObj* b, int force)
{
    if (a->GetSceneID() == kCityBattleSceneID && a->IsBattleUnit() && b->IsBattleUnit())
    {
        const CCityBattleMng* mng = CCityBattleMng::GetCityBattleMng();
        const bool running = mng && mng->GetState() == 1;
        if (running)
        {
            CKVObject* kv = b->GetKVObject();
            if (kv && kv->GetType() == 103 && static_cast<CKVPerson*>(kv)->IsInSafeZone()) return RELATION_FRIEND;
        }
        if (a->GetGameSide() * b->GetGameSide() < 0) return RELATION_ENEMY;
        if (running) return mng->GetTowFactionRelationOnServer(RelationFactionOf(a), RelationFactionOf(b));
        if (!(a->GetObjType() == kSoldierObjType && b->GetObjType() == kSoldierObjType))
        {
            const CSceneObj* test = b->GetObjType() != kSoldierObjType ? b : a;
            const CSceneObj* counter = test == b ? a : b;
            const int32_t ward = mng ? mng->GetWard().FactionID : -1;
            if (ward != -1 && RelationFactionOf(test) == ward)
                return RelationFactionOf(counter) == ward ? RELATION_FRIEND : RELATION_ENEMY;
        }
    }
    return EX_GetRelationEx(RelationPersonOf(a), RelationPersonOf(b), force);
}

ENUM_RELATION ClientRelation(const CSceneObj* a, const CSceneObj* b, int force)
{
    CPlayerData* data = CPlayerData::s_pPlayerData;
    if (!data) return RELATION_NEUTRAL;
    CChecker* checker = CChecker::GetChecker();
    const CSceneObj* local = checker ? checker->GetCurrentPlayer() : nullptr;
    const CSceneObj* other = nullptr;
    if (local && a == local)
        other = b;
    else if (local && b == local)
        other = a;
    else
        return RELATION_ENEMY;

    SGetRelationPara para;
    para.Clear();
    para.nForce = force;
    para.nAttackerIsPlayer = a->IsPlayerObj() ? 1 : 0;
    para.nTargetIsPlayer = b->IsPlayerObj() ? 1 : 0;
    para.nSamePerson = a == b ? 1 : 0;
    para.nAttackerSide = a->GetGameSide();
    para.nTargetSide = b->GetGameSide();

    if (other->IsPlayerObj())
    {
        const auto* soldier = dynamic_cast<const CSoldier*>(other);
        const DWORD playerID = soldier ? soldier->GetIDCard() : 0xFFFFFFFFu;
        para.nTargetAttackedMe = data->GetBeAttackList().IsPlayerBeAttackMe(playerID, 1);
        if (soldier && soldier->IsComradeInArms()) return RELATION_FRIEND;
    }
    else
    {
        para.nTargetAttackedMe = data->GetBeAttackList().IsPlayerBeAttackMe(other->GetCRID(), 0);
        if (other->IsBattleUnit())
        {
            const auto* dyn = dynamic_cast<const CDynamicObj*>(other);
            para.nNonPlayerHostile = dyn && dyn->IsLawman() ? 1 : 0;
        }
    }
    const auto* localSoldier = dynamic_cast<const CSoldier*>(local);
    para.nCriminal = localSoldier && localSoldier->IsBlueName() ? 1 : 0;
    if (a->IsPlayerObj())
    {
        para.nAttackerPKType = a->GetPKType();
        para.nAttackerSafe = RelationIsInSafeZone(a);
    }
    if (b->IsPlayerObj())
    {
        para.nTargetPKType = b->GetPKType();
        para.nTargetSafe = RelationIsInSafeZone(b);
    }

    if (a->GetSceneID() == kCityBattleSceneID && a->IsBattleUnit() && b->IsBattleUnit())
    {
        if (RelationIsInSafeZone(a)) return RELATION_FRIEND;
        if (a->GetGameSide() * b->GetGameSide() < 0) return RELATION_ENEMY;
        // The running bit is bit 0 of the record's flag byte.
        if (const SCityBattleInfo* info = FindDuringCityBattleInfo(static_cast<int>(a->GetSceneID())))
        {
            const int32_t ward = info->nFactionID;
            const int32_t fa = RelationFactionOf(a);
            const int32_t fb = RelationFactionOf(b);
            if (info->IsRunning())
            {
                if ((fa == ward) == (fb == ward)) return RELATION_FRIEND;
                if (fa == 0 || fb == 0) return RELATION_FRIEND;
                return RELATION_ENEMY;
            }
            if (b->GetObjType() != kSoldierObjType && ward != -1 && fb == ward)
                return fa == ward ? RELATION_FRIEND : RELATION_ENEMY;
        }
    }

    const int ca = a->GetCountry();
    const int cb = b->GetCountry();
    if (ca >= 0 && cb >= 0)
    {
        CSceneMng* mng = CSceneMng::GetSceneMng();
        const CScene* scene = mng ? mng->FindSceneByID(a->GetSceneID()) : nullptr;
        if (scene && scene->GetRoomCountryRelation().IsCountryRelationActive())
        {
            para.nRoomRelationActive = 1;
            para.nRoomRelation = scene->GetRoomCountryRelation().GetCountryRelation(ca, cb);
        }
        else if (EX_GetGlobalCountryRelation(ca, cb) == RELATION_ENEMY)
        {
            return RELATION_ENEMY;
        }
    }
    return EX_GetRelation(&para);
}
}  // namespace

ENUM_RELATION GS_GetRelation(const CSceneObj* first, const CSceneObj* second, int force)
{
    if (!first || !second) return RELATION_NEUTRAL;
    return g_SysGobals.nRunMode == 1 ? ServerRelation(first, second, force) : ClientRelation(first, second, force);
}

int GetAttackObjectType(const CSceneObj* target)
{
    if (target->IsPlayerObj()) return 0;
    if (target->IsMonster()) return 2;
    return -1;
}

int IsCanUseSkillDamage(const CSceneObj* user, const CSceneObj* target, const CKVNewSkillDamage* row, int force)
{
    if (!row || !user || !target) return 0;
    const int relation = GS_GetRelation(user, target, force);
    return EX_IsCanUseSkillDamage(relation, row, GetAttackObjectType(target)) == 1 ? 1 : 0;
}

int IsCanUseSkillToOther(const CSceneObj* user, const CSceneObj* target, const CKVNewSkill* skill, int force,
                         const int* relation)
{
    if (!skill || !user || !target) return 0;
    const int rel = relation ? *relation : GS_GetRelation(user, target, force);
    return EX_IsCanUseSkillToOther(rel, skill, GetAttackObjectType(target)) == 1 ? 1 : 0;
}
