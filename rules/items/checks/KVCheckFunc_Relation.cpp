#include "rules/items/checks/KVCheckFunc_Relation.h"

#include <cstdint>
#include <utility>

#include "rules/data/GameDataLoad.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/person/KVPerson.h"
#include "rules/front/person/PersonAttribs.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/RuleHelpers.h"
#include "rules/rooms/CompetitionMng.h"
#include "rules/rooms/CompetitionPlayerContain.h"
#include "rules/rooms/KVRoom.h"

namespace
{
constexpr int kAttrHostileNpc = 108;      // 1: a person that is no player counts as hostile
constexpr uintptr_t kLowPointers = 4096;  // pointer values up to this count as missing
constexpr float kCriminalTimeLeft = 0.0001f;

// Rows 4 x attacker part + target part; part = (PK type 0 ? 1 : 0) + (safe zone ? 2 : 0).
constexpr SPKResultData kPKTable[16] = {
    {2, 1, 0, 1, 1}, {2, 1, 0, 1, 1}, {2, 1, 0, 0, 0}, {1, 0, 0, 0, 0},  //
    {2, 1, 0, 0, 1}, {1, 1, 1, 0, 0}, {1, 1, 1, 0, 0}, {1, 0, 0, 0, 0},  //
    {2, 1, 0, 0, 0}, {1, 0, 0, 0, 0}, {2, 1, 0, 0, 0}, {1, 0, 0, 0, 0},  //
    {1, 1, 1, 0, 0}, {1, 0, 0, 0, 0}, {1, 1, 1, 0, 0}, {1, 0, 0, 0, 0},
};

int PKPart(int pkType, int safe)
{
    return (pkType == 0 ? 1 : 0) + (safe ? 2 : 0);
}

// Sides -1 and 1 are the two camps: equal camps are friends, opposite ones enemies; any
// other side is neutral.
ENUM_RELATION GetRelationBySide(int a, int b)
{
    const bool campA = a == -1 || a == 1;
    const bool campB = b == -1 || b == 1;
    if (!campA || !campB) return RELATION_NEUTRAL;
    return a == b ? RELATION_FRIEND : RELATION_ENEMY;
}

bool Missing(const void* p)
{
    return reinterpret_cast<uintptr_t>(p) <= kLowPointers;
}

float CriminalTime(const CKVPerson* person)
{
    return IsPlayerObject(person) ? static_cast<const CKVPlayer*>(person)->GetCriminalTime() : 0.0f;
}

// A summon stands for its summoner, then a hireling for its hirer.
CKVPerson* Principal(CKVPerson* person)
{
    if (person->IsPersonSummon())
        if (CKVPerson* master = person->GetSummonMaster(0, 0)) person = master;
    if (person->IsHireling())
        if (CKVPlayer* hirer = person->GetHirer()) person = hirer;
    return person;
}

// The relation of two competitors of one competition scene; false when the rule does not
// apply.
bool CompetitionRelation(const CKVPerson* attacker, const CKVPerson* target, ENUM_RELATION& relation)
{
    CCompetitionMng* mng = CCompetitionMng::GetCompetitionMng();
    if (!mng) return false;
    const CCompetitionMng::CCompetitionPlayerInfo* a = mng->FindPlayer(mng->GetPlayerIDByKVID(attacker->ID()));
    if (!a || a->GetState() < 6 || a->GetState() > 9) return false;
    const CCompetitionMng::CCompetitionPlayerInfo* t = mng->FindPlayer(mng->GetPlayerIDByKVID(target->ID()));
    if (!t || t->GetSceneID() != a->GetSceneID()) return false;
    CCompetitionMng::CCompetitionSceneInfo* scene = mng->FindScene(a->GetSceneID());
    if (!scene) return false;
    relation = scene->GetPlayerContain().GetRelation(a->GetSide(), t->GetSide());
    return true;
}

// The room's matrix entry of two nations 0 or more; 0 for a nation of 3 or more.
int RoomRelation(const CKVRoom& room, int a, int b)
{
    return room.GetRoomCountryRelation().GetCountryRelation(a, b);
}

// The room of an object's parent when its own nation relation is in force.
const CKVRoom* RoomWithRelation(const CKVObject* object)
{
    const CKVRoom* room = CKVOperatorMng::GetRoomByID(object->GetParent());
    return room && room->IsCountryRelationActive() ? room : nullptr;
}
}  // namespace

int EX_GetPKResult(int attackerPKType, int targetPKType, int attackerSafe, int targetSafe, SPKResultData* out)
{
    if (out) *out = kPKTable[4 * PKPart(attackerPKType, attackerSafe) + PKPart(targetPKType, targetSafe)];
    return 1;
}

ENUM_RELATION EX_GetRelation(SGetRelationPara* para)
{
    if (!para) return RELATION_NEUTRAL;
    SGetRelationPara& p = *para;
    if (p.nForce) p.nAttackerPKType = 1;
    if (p.nSamePerson) return RELATION_FRIEND;
    if ((p.nTargetAttackedMe && !p.nAttackerSafe && !p.nTargetSafe) || (p.nNonPlayerHostile && p.nCriminal))
        return RELATION_ENEMY;
    if (p.nRoomRelationActive) return static_cast<ENUM_RELATION>(p.nRoomRelation);
    if (p.nAttackerIsPlayer && p.nTargetIsPlayer)
    {
        SPKResultData result;
        EX_GetPKResult(p.nAttackerPKType, p.nTargetPKType, p.nAttackerSafe, p.nTargetSafe, &result);
        return static_cast<ENUM_RELATION>(result.nRelation);
    }
    return GetRelationBySide(p.nAttackerSide, p.nTargetSide);
}

ENUM_RELATION EX_GetRelationEx(CKVPerson* attacker, CKVPerson* target, int force)
{
    if (Missing(attacker) || Missing(target)) return RELATION_NEUTRAL;
    attacker = Principal(attacker);
    target = Principal(target);

    ENUM_RELATION relation = RELATION_NEUTRAL;
    if (CompetitionRelation(attacker, target, relation)) return relation;

    const bool aPlayer = IsPlayerObject(attacker);
    const bool tPlayer = IsPlayerObject(target);
    SGetRelationPara p;
    const int targetKey = tPlayer ? static_cast<const CKVPlayer*>(target)->IDGlobal() : target->ID();
    p.nTargetAttackedMe = attacker->GetBeAttackData().IsHaveAttacker(targetKey, tPlayer ? 1 : 0) ? 1 : 0;
    p.nForce = force;
    p.nAttackerPKType = aPlayer ? attacker->GetInt(PA_PK_SWITCH) : 0;
    p.nTargetPKType = tPlayer ? target->GetInt(PA_PK_SWITCH) : 0;
    p.nAttackerSafe = aPlayer ? attacker->IsInSafeZone() : 0;
    p.nTargetSafe = tPlayer ? target->IsInSafeZone() : 0;
    p.nAttackerSide = attacker->GetInt(PA_CAMP);
    p.nTargetSide = target->GetInt(PA_CAMP);
    p.nAttackerIsPlayer = aPlayer ? 1 : 0;
    p.nTargetIsPlayer = tPlayer ? 1 : 0;
    p.nNonPlayerHostile =
        (!aPlayer && attacker->GetInt(kAttrHostileNpc) == 1) || (!tPlayer && target->GetInt(kAttrHostileNpc) == 1) ? 1
                                                                                                                   : 0;
    p.nCriminal = CriminalTime(attacker) > kCriminalTimeLeft || CriminalTime(target) > kCriminalTimeLeft ? 1 : 0;
    p.nSamePerson = attacker == target ? 1 : 0;

    if (IsTeamRelation(attacker, target)) return RELATION_FRIEND;

    const int na = attacker->GetInt(PA_NATION);
    const int nt = target->GetInt(PA_NATION);
    if (na >= 0 && nt >= 0)
    {
        if (const CKVRoom* room = RoomWithRelation(attacker))
        {
            p.nRoomRelationActive = 1;
            p.nRoomRelation = RoomRelation(*room, na, nt);
        }
        else if (EX_GetGlobalCountryRelation(na, nt) == RELATION_ENEMY)
        {
            return RELATION_ENEMY;
        }
    }
    return EX_GetRelation(&p);
}

ENUM_RELATION EX_GetGlobalCountryRelation(int a, int b)
{
    if (a > b) std::swap(a, b);
    int relation = RELATION_FRIEND;
    if (a == 0 && b == 1) relation = gFormulaParaSet.CountryRelation_Wei_Shu;
    if (a == 0 && b == 2) relation = gFormulaParaSet.CountryRelation_Wei_Wu;
    if (a == 1 && b == 2) relation = gFormulaParaSet.CountryRelation_Shu_Wu;
    return static_cast<ENUM_RELATION>(relation);
}

float GetInternationalConsumeAdd(int relation, int missingNation)
{
    if (missingNation) return gFormulaParaSet.ConsumeAddUnknow;
    switch (relation)
    {
        case RELATION_NEUTRAL:
            return gFormulaParaSet.ConsumeAddGeneral;
        case RELATION_FRIEND:
            return gFormulaParaSet.ConsumeAddFriend;
        case RELATION_ENEMY:
            return gFormulaParaSet.ConsumeAddEnemy;
        default:
            return gFormulaParaSet.ConsumeAddUnknow;
    }
}

int IsTeamRelation(CKVObject* a, CKVObject* b)
{
    if (!a || !b || !IsPlayerObject(a) || !IsPlayerObject(b)) return 0;
    const int team = a->GetInt(PA_TEAM);
    return team != -1 && team == b->GetInt(PA_TEAM) ? 1 : 0;
}

int CompareNationOfObjects(CKVObject* attacker, CKVObject* target)
{
    if (!attacker || !target) return 0;
    const int na = attacker->GetInt(PA_NATION);
    const int nt = target->GetInt(PA_NATION);
    if (na < 0 || nt < 0) return 0;
    const CKVRoom* room = RoomWithRelation(attacker);
    const int relation = room ? RoomRelation(*room, na, nt) : EX_GetGlobalCountryRelation(na, nt);
    return relation == RELATION_ENEMY ? 1 : 0;
}

int EX_GetPrestigeLevel(int prestige)
{
    for (int level = KV_PRESTIGE_LEVEL_COUNT - 1; level >= 1; --level)
        if (prestige >= g_PrestigeLevelData[level].nCell[1]) return level;
    return 0;
}

int EX_GetPrestigeDataFromLevel(int level, SPrestigeLevelTableData* out)
{
    if (level < 1 || level >= KV_PRESTIGE_LEVEL_COUNT) return 0;
    if (out) *out = g_PrestigeLevelData[level];
    return 1;
}

int EX_GetPrestigeDataFromValue(int prestige, SPrestigeLevelTableData* out)
{
    return EX_GetPrestigeDataFromLevel(EX_GetPrestigeLevel(prestige), out);
}
