#include "ai/BrainMonster.h"

int CBrainMonster::IsBodyCanBeInactived()
{
    return CBrainNPCUnit::IsBodyCanBeInactived();
}

CAIPossibility CBrainMonster::OnThinkProgressing(int kind)
{
    return CBrainNPCUnit::OnThinkProgressing(kind);
}

CAIPossibility CBrainMonster::OnEventProgressing(SAIEvent* pEvent)
{
    return CBrainNPCUnit::OnEventProgressing(pEvent);
}
