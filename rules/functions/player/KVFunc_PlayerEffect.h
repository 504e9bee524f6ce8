#pragma once
// Status flags and skill notices of persons set from outside the effect manager, and the
// weighted pick that the equipment tables use.

class CKVPerson;
class CKVPlayer;

// Sets the status flag on the player (marked, level 0, no time) and posts property 117.
// Nothing for a null player.
void SetPlayerEffectStatus(CKVPlayer* player, unsigned int flag, int value);
// The same for a person or player; property 117 only with notify. Nothing for another
// object type.
void SetPersonEffectStatus(CKVPerson* person, unsigned int flag, int value, int notify);
// Posts property 117 for the person; nothing for null.
void UpdatePersonSkill(CKVPerson* person);

// One of the five values by percentage weights: the generator is reseeded with the time in
// seconds, r = rand % 100, and the first index whose running weight sum passes r gives its
// value; -1 when the weights add to r or less. Two calls within one second draw alike.
int GetRandNum(const int* values, const int* weights);
