#pragma once
// The check of a new character's base record as the client sends it.
// Kept for the game server that shares the rules library: nothing in the client calls it; only
// its tests reach it.

#include "base/records/CharacterRecords.h"

// Checks the name (the 20 characters at offset 2, an unterminated name counting as all 20),
// the profession for the custom version, the birth scene (chosen at random when any is
// asked for; offsets 80 and 149 receive it), the two choice bytes and the start points, and
// moves the birth to a served scene of the record's nation when the chosen one is not
// served. 1, or the negative code of the check that failed.
int KV_CheckNewPlayerValid(SBaseCharacterInfo* info);
