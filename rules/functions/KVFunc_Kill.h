#pragma once
// Queued kills of persons.

class CKVPerson;

// Queues the victim's kill with the operator manager, carried out by its frame once the
// delay (milliseconds; negative keeps the victim's dead delay) has passed. Nothing without
// an operator manager (the client) or a victim.
void NeedPersonKill(CKVPerson* victim, int killType, CKVPerson* killer, int delay);
