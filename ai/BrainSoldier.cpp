#include "ai/BrainSoldier.h"

int CBrainSoldier::IsBodyCanBeInactived()
{
    return CBrainNPCUnit::IsBodyCanBeInactived();
}

HRESULT CBrainSoldier::OnInitThinkProgress()
{
    return CBrainNPCUnit::OnInitThinkProgress();
}

CAIPossibility CBrainSoldier::OnThinkProgressing(int kind)
{
    return CBrainNPCUnit::OnThinkProgressing(kind);
}

CAIPossibility CBrainSoldier::OnEventProgressing(SAIEvent* pEvent)
{
    return CBrainNPCUnit::OnEventProgressing(pEvent);
}

int CBrainSoldier::IfNeedDestory()
{
    return CBrainNPCUnit::IfNeedDestory();
}

void CBrainSoldier::DestorySelf()
{
    CBrainNPCUnit::DestorySelf();
}
