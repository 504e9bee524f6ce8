#include "rules/operators/KVOperatorMngLeastC.h"

// least form until its rules land
int BuildItemAddEffectText(CKVItem*, CKVStringW& out)
{
    out = CKVStringW();
    return 1;
}
