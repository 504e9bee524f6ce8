#include "ai/BrainSummon.h"

CAIPossibility CBrainSummon::OnThinkProgressing(int kind)
{
    return CBrainMonster::OnThinkProgressing(kind);
}
