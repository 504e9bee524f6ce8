#pragma once
// The plain unit brain: it thinks nothing and declines every event. The base of every brain
// of the battle units.

#include "system/actor/BaseBrain.h"

class CDynamicObj;

class CBrainUnit : public CBaseBrain
{
public:
    CBrainUnit(CCommandReceiver* pBody, int bActived, float fIQ) : CBaseBrain(pBody, bActived, fIQ) {}
    ~CBrainUnit() override = default;
    CBrainUnit(const CBrainUnit&) = delete;
    CBrainUnit& operator=(const CBrainUnit&) = delete;

    // Registers no think progress: 0.
    HRESULT OnInitThinkProgress() override;
    CAIPossibility OnThinkProgressing(int kind) override;
    CAIPossibility OnEventProgressing(SAIEvent* pEvent) override;

    // The controlled unit; null when the body is no moving object.
    CDynamicObj* GetObj() const;
};
