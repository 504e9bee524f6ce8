#pragma once
// Whether a skill may be used: its level index, its costs against the person's current
// values, the weapons it needs, and the relations and target kinds its rows allow.
// Refusals are the client's message codes (41219 to 41245) or -1.

#include "win32/types.h"

class CKVNewSkill;
class CKVNewSkillDamage;

// 1 for a level index 0 to 24, else 41245. The skill ID is not read.
int EX_IsCanUseSkill(int skillID, int levelIndex);
// The OR of the weapon-state bits of the items whose present flag is not 0.
int EX_GetWeaponState(int id0, int present0, int id1, int present1, int id2, int present2, int id3, int present3,
                      int id4, int present4, int id5, int present5);
// The weapon-state bit of an item by its kind; 0 for the IDs -1 and 0 and weaponless kinds.
int GetWeaponStateByItemID(int itemID);
// The message code of a weapon need that is not met; 41234 for an unknown need.
int GetWeaponNeedErrorCode(int need);
// Costs 1 and 2 (skipped with skipFirstTwo) and 3 against the current values, then the
// weapon need against the weapon state: 1 or the message code.
int EX_IsCanUseSkillAttack(int weaponNeed, int cost1, int cost2, int cost3, int weaponState, int current1, int current2,
                           int current3, int skipFirstTwo);
// The target mask of a damage or skill row for a relation (0 neutral, 1 friend, 2 enemy)
// and a target kind (0 player, 1 summon, 2 monster): 1 allowed, -1 refused or out of range.
int EX_IsCanUseSkillDamage(int relation, const CKVNewSkillDamage* row, int targetKind);
int EX_IsCanUseSkillToOther(int relation, const CKVNewSkill* row, int targetKind);
