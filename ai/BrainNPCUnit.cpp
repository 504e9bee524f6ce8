#include "ai/BrainNPCUnit.h"

#include "objects/battle/NPC.h"

HRESULT CBrainNPCUnit::OnInitThinkProgress()
{
    return CBrainUnit::OnInitThinkProgress();
}

CAIPossibility CBrainNPCUnit::OnThinkProgressing(int kind)
{
    return CBrainUnit::OnThinkProgressing(kind);
}

CAIPossibility CBrainNPCUnit::OnEventProgressing(SAIEvent* pEvent)
{
    return CBrainUnit::OnEventProgressing(pEvent);
}

HRESULT CBrainNPCUnit::GetNextTravelDest(float&, float&, GET_NEXT_DEST_TYPE)
{
    return E_FAIL;
}

CFuncNPC* CBrainNPCUnit::GetUnit() const
{
    return dynamic_cast<CFuncNPC*>(GetBody());
}
