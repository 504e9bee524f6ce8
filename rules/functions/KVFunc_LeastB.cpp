#include "rules/functions/KVFunc_LeastB.h"

// least form until its rules land
int IsCopyScene(DWORD)
{
    return 0;
}
