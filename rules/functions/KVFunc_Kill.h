#pragma once
// Queued kills of persons.

class CKVPerson;

// Queues the victim's kill with the operator manager, carried out by its frame once the
// delay (milliseconds; negative keeps the victim's dead delay) has passed. Nothing without
// an operator manager (the client) or a victim.
void NeedPersonKill(CKVPerson* victim, int killType, CKVPerson* killer, int delay);

// Kills the person in the killer's name (kind 1; 0 without a killer): the killed flag is set;
// drops, credits and notices come with the kill rules. 0 for a null person, else 1.
int PersonKill(CKVPerson* victim, int kind, CKVPerson* killer);
