#pragma once
// Moving rules objects between parents: the low-level move with the leave, accept and
// belong hooks of the objects involved, and the warning of a move no rule should make.

class CKVObject;

// Deepest nesting of moves started from inside the hooks.
inline constexpr int KV_MAX_MOVE_DEPTH = 5;

// Moves the child under the parent (a null parent detaches it): 1, 0 when a hook refuses or
// the nesting limit is reached (both warned), -1 when the list cannot move it.
int MoveObjectWithoutNotifyGS(CKVObject* parent, CKVObject* child);
// 0 when the child is already under the parent, else MoveObjectWithoutNotifyGS.
int MoveObjectToParent(CKVObject* child, CKVObject* parent);
// Moves nothing: warns when a person, player or room is put under a person or player.
void MoveEx(CKVObject* child, CKVObject* parent, const char* text);
