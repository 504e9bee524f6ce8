// Team services that person kills call.
#include "rules/operators/KVOperatorMng.h"

// least form until its rules land
int CKVOperatorMng::GetShareExpTeamNumber(CKVObject*, CKVObject*)
{
    return -1;
}
