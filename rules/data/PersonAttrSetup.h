#pragma once
// Base values of a new person or player from its data table row: a player's from its role
// row of "Role_Attrib", an NPC's or monster's from its row of "NPC_NPC_YiBan". Each copies a
// fixed set of columns into numbered attributes and fills the skill slots. Failures are
// reported and stop the set-up, keeping what it has written.

class CKVObject;

// The role set-up: the first row whose column 0 equals the role name. Nothing for a null
// object or one that is not a person (type 102) or player (type 103).
void SetPlayerAttrEx(CKVObject* object, const char* roleName);

// The NPC set-up: the first row whose column 1 equals the NPC name. A null object or one
// that is not a person or player is reported.
void SetPersonAttrEx(CKVObject* object, const char* npcName);
