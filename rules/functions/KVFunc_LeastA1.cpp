#include "rules/functions/KVFunc_StarLevel.h"

// least form until its rules land
void SubEffectToPlayer(CKVPlayer*, CKVItem*) {}
