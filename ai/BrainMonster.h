#pragma once
// The monster's brain: it fights what it sees and runs back home after a fight.

#include "ai/BrainNPCUnit.h"

class CBrainMonster : public CBrainNPCUnit
{
public:
    CBrainMonster(CCommandReceiver* pBody, int bActived, float fIQ) : CBrainNPCUnit(pBody, bActived, fIQ) {}
    ~CBrainMonster() override = default;
    CBrainMonster(const CBrainMonster&) = delete;
    CBrainMonster& operator=(const CBrainMonster&) = delete;

    int IsBodyCanBeInactived() override;
    CAIPossibility OnThinkProgressing(int kind) override;
    CAIPossibility OnEventProgressing(SAIEvent* pEvent) override;
};
