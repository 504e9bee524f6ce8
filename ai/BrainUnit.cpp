#include "ai/BrainUnit.h"

#include "objects/core/DynamicObj.h"

HRESULT CBrainUnit::OnInitThinkProgress()
{
    return 0;
}

CAIPossibility CBrainUnit::OnThinkProgressing(int kind)
{
    return CBaseBrain::OnThinkProgressing(kind);
}

CAIPossibility CBrainUnit::OnEventProgressing(SAIEvent* pEvent)
{
    return CBaseBrain::OnEventProgressing(pEvent);
}

CDynamicObj* CBrainUnit::GetObj() const
{
    return dynamic_cast<CDynamicObj*>(GetBody());
}
