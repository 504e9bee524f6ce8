#include "rules/functions/KVFunc_Monster.h"

int GetOneTypeNPCInfo(DWORD, const char*, CKVPerson**, int& count)
{
    count = 0;
    return 0;
}
