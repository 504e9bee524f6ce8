#pragma once
// The skill slots of a person's set-up: a skill of the skill table into a slot, and a slot's
// level. Also used by the player save loader.

#include "win32/types.h"

class CKVNewSkill;
class CKVPerson;

// Puts the skill of that Excel ID into slot 0-23 (the skill's object ID, level -1) and
// returns it. Null for a null person or ID 0xFFFFFFFF; a skill the skill manager does not
// have or a slot outside 0-23 is reported and gives null, changing nothing.
CKVNewSkill* SetPlayerSkill(CKVPerson* person, DWORD skillID, int slot);

// Sets the level of slot 0-23; another slot is reported. Nothing for a null person.
void SetPlayerSkillLevel(CKVPerson* person, int level, int slot);
