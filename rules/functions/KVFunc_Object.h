#pragma once
// Finding rules objects: the current player and room of a rule call, objects by index,
// name and alias, an object's parent, a holder's direct children and the items it carries.
// Every lookup resolves the IDs it meets (listed, same ID) and gives null otherwise.

#include "brelix/DMList.h"

class CKVObject;
class CKVPlayer;
class CKVRoom;

// The top of the player stack (CPersonStack), null when empty.
CKVPlayer* ThisPlayer();
// The listed room that is the current player's parent; null when there is no current
// player or its parent is not a listed room.
CKVRoom* ThisRoom();

CKVObject* FindObjectByIndex(const char* index);
// Null without a current player. With inRoom 1 the current room itself when its name is the
// name, else the room is the scope of the search; otherwise the whole list.
CKVObject* FindObjectByName(const char16_t* name, int inRoom);
// As FindObjectByName with the alias (the room's compared without regard to case); needs no
// current player.
CKVObject* FindObjectByAlias(const char* alias, int inRoom);
// The object's parent; null for null.
CKVObject* Environment(const CKVObject* object);
// Walk a holder's direct children: each gives the child at the cursor (null when it does
// not resolve) and moves the cursor; callers loop while the cursor is not null.
CKVObject* FirstInventory(const CKVObject* holder, POSITION& pos);
CKVObject* NextInventory(const CKVObject* holder, POSITION& pos);
// The first direct child whose alias equals the alias without regard to case; failing that,
// for a person or player, the first item of its panels 1, 2, 3, 0, 12, 13, 15 and 37 (for a
// player the pages they stand for) whose alias equals it exactly.
CKVObject* FindInventoryByAlias(const CKVObject* holder, const char* alias);
// 1 for a non-null object.
int IsValidObject(const CKVObject* object);
// FindInventoryByAlias on the person; failing that, for a team leader, on each member who
// is not a player, the first hit.
CKVObject* FindItemByAliasInTeam(CKVObject* person, const char* alias);
