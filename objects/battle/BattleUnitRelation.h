#pragma once
// How two scene objects stand to each other (neutral 0, friendly 1, hostile 2), and whether a
// skill may be used from one on the other. The server judges with the rules objects, the
// client from the local player's point of view.

#include "rules/items/checks/KVCheckFunc_Relation.h"

class CSceneObj;
class CKVNewSkill;
class CKVNewSkillDamage;

// The relation of the second object as seen from the first; 0 for a null object.
ENUM_RELATION GS_GetRelation(const CSceneObj* first, const CSceneObj* second, int force);
// The kind of a target for the skill checks: 0 a player object, 2 a monster or summon, else -1.
int GetAttackObjectType(const CSceneObj* target);
// 1 when the skill-damage row may hit the target; 0 (and no other call) for a null argument.
int IsCanUseSkillDamage(const CSceneObj* user, const CSceneObj* target, const CKVNewSkillDamage* row, int force);
// The same for a skill; a given relation is used instead of GS_GetRelation.
int IsCanUseSkillToOther(const CSceneObj* user, const CSceneObj* target, const CKVNewSkill* skill, int force,
                         const int* relation = nullptr);
