#pragma once
// The rights test of the GM commands.

class CKVObject;

// For a player: 1 when its rights reach the table right of the command ID (IDs whose index
// is 7 or lower need -1, so any player passes; IDs beyond the table pass none), else 0.
// For null or any other object: reported (0xE0010013) and 0.
int YouHaveRights(int id, CKVObject* who);
