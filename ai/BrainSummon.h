#pragma once
// The summoned monster's brain: it behaves exactly as a monster's.

#include "ai/BrainMonster.h"

class CBrainSummon : public CBrainMonster
{
public:
    CBrainSummon(CCommandReceiver* pBody, int bActived, float fIQ) : CBrainMonster(pBody, bActived, fIQ) {}
    ~CBrainSummon() override = default;
    CBrainSummon(const CBrainSummon&) = delete;
    CBrainSummon& operator=(const CBrainSummon&) = delete;

    // The monster's think step.
    CAIPossibility OnThinkProgressing(int kind) override;
};
