#pragma once
// The actors of the character figures: the actor id of a profession's figure and its
// attributes.

#include "win32/types.h"

struct SActorAttrib;

// 0 → 691 (custom version 4 on), 1 → 398, 2 → 689, 3 → 690, 4 → 692 (version 6 on),
// 5 → 693 (version 12 on); -1 (0xFFFFFFFF) otherwise.
DWORD GetCreateProfessionActorID(DWORD profession);
// The actor library's attributes of the id (its safe lookup), or the library's default
// attributes when there is no library. Never null.
SActorAttrib* GetActorAttribSafe(DWORD actorId);
