#include "ai/BrainHireling.h"

HRESULT CBrainHireling::OnInitThinkProgress()
{
    return CBrainNPCUnit::OnInitThinkProgress();
}

CAIPossibility CBrainHireling::OnThinkProgressing(int kind)
{
    return CBrainNPCUnit::OnThinkProgressing(kind);
}

CAIPossibility CBrainHireling::OnEventProgressing(SAIEvent* pEvent)
{
    return CBrainNPCUnit::OnEventProgressing(pEvent);
}
