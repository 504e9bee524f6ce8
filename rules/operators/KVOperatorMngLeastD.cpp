// least form until its rules land
#include "rules/functions/KVFunc_LeastOwners.h"

int ReturnSoldEssence(CKVPlayer*, CKVItem*, DWORD*)
{
    return 0;
}
