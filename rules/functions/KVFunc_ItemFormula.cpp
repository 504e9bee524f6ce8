#include "rules/functions/KVFunc_ItemFormula.h"

#include "base/math/TruncToInt.h"

int KVF_Attrib_Calc_ItemMaxWear(float rate, float divisor, int wear)
{
    if (divisor <= 0.0f || wear <= 0) return wear;
    return TruncToInt32(static_cast<float>(wear) / divisor * rate + 0.5f);
}
