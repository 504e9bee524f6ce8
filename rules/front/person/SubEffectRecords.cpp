#include "rules/front/person/SubEffectRecords.h"

#include "rules/records/SubEffectRules.h"

void SKVPersonSubEffect::Clear()
{
    nSource = 0;
    nCasterID = -1;
    cSlot = -1;
    nID[0] = -1;
    nID[1] = -1;
    fRemainTime = 0.0f;
    fTimeStep = 0.0f;
    fDuration = 0.0f;
    byApplied = 0;
    byConverted = 0;
    for (uint8_t& b : byItemPlace) b = 255;
    byScaleMode = 0;
    fScaleFactor = 0.0f;
    nConditionMask = -1;
    nStatusFlag = -1;
    byField0 = 0;
    nField1 = -1;
    wField2 = 0xFFFF;
    byField3 = 0;
    nMode = -1;
    sEffect = SKVSubEffect();
}

int SKVPersonSubEffect::IsPersistent() const
{
    return KVSubEffectIsPersistent(nSource, nMode, fRemainTime);
}

int SKVPersonSubEffect::IsActive() const
{
    return KVSubEffectIsActive(sEffect.nEffectID, nMode, fRemainTime, byApplied);
}

int SKVPersonSubEffect::IsKeptOnDeathKind() const
{
    return KVSubEffectIsKeptOnDeathKind(nSource);
}
