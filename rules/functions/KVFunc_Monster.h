#pragma once
// Rule functions that drive monsters and the NPCs of a scene.

#include "win32/types.h"

class CKVObject;
class CKVPerson;

// The host query for the players a monster sees: {CRID, address of an int (two words)}.
inline constexpr WORD KV_MSG_MONSTER_SEE_PLAYER_NUM = 1072;

// The monster skill slots, forwarded to the person: their answer; 0 for a null object, and
// (but for the CD form) for an object that is no person or player.
int SetMonsterDefaultSkillIndexLgc(CKVObject* person, int slot);
int SetMonsterCurrentSkillIndexLgc(CKVObject* person, int slot, int a, int b, int c, CKVObject* target);
int SetMonsterCDSkillIndexLgc(CKVObject* person, int slot, int active);
int SetMonsterNextAttackerPlayer(CKVObject* person, CKVObject* attacker);
// The 16-bit slot sign-extended; -1 for a null object or one that is no person.
int GetMonsterDefaultSkillIndexLgc(const CKVObject* person);
int GetMonsterCurrentSkillIndexLgc(const CKVObject* person);
// The number of players the monster sees, as the host answers it (1072); 0 for a null object,
// one that is no person, or without a host.
int GetMonsterSeePlayerNum(const CKVObject* person);

// The persons and players among the direct children of the scene's room whose index is
// `index` (exact), at most `count` of them (count in: the capacity of out), into `out`;
// `count` becomes the number stored. 1; 0 for no room, and 0 with a warning for scene -1 or
// a negative capacity.
int GetOneTypeNPCInfo(DWORD sceneID, const char* index, CKVPerson** out, int& count);
// Takes the sub-effect off the person (add 0: the first record of the effect, level and
// source, undone and removed) or puts it on (origin kind 2, owned by the person, the source in
// both caster fields, the value as its time, the type as its mode, the effect's record at the
// level), then runs the person's sub-effects; with notify, property notice 117. 1; 0 for a null person or an effect
// the sub-effect manager does not know.
int SetMonsterSubEffect(CKVPerson* person, int effectID, int level, int sourceID, int add, int type, float value,
                        int notify);
