#pragma once
// The hireling's brain: it follows its hirer and runs the hireling's tasks.

#include "ai/BrainNPCUnit.h"

class CBrainHireling : public CBrainNPCUnit
{
public:
    CBrainHireling(CCommandReceiver* pBody, int bActived, float fIQ) : CBrainNPCUnit(pBody, bActived, fIQ) {}
    ~CBrainHireling() override = default;
    CBrainHireling(const CBrainHireling&) = delete;
    CBrainHireling& operator=(const CBrainHireling&) = delete;

    HRESULT OnInitThinkProgress() override;
    CAIPossibility OnThinkProgressing(int kind) override;
    CAIPossibility OnEventProgressing(SAIEvent* pEvent) override;
};
