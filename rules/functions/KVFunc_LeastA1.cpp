#include "rules/functions/KVFunc_LeastA1.h"

// least form until its rules land
int GetRandNum(int*, int*)
{
    return -1;
}
