// least form until its rules land
#include <string>

#include "rules/functions/KVFunc_LeastOwners.h"

void BuildItemAddEffectText(CKVItem*, std::u16string& out)
{
    out.clear();
}
