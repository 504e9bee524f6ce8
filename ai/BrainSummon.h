#pragma once
// The summoned monster's brain: a monster brain that keeps to its master.

#include "ai/BrainMonster.h"

class CBrainSummon : public CBrainMonster
{
public:
    CBrainSummon(CCommandReceiver* pBody, int bActived, float fIQ) : CBrainMonster(pBody, bActived, fIQ) {}
    ~CBrainSummon() override = default;
    CBrainSummon(const CBrainSummon&) = delete;
    CBrainSummon& operator=(const CBrainSummon&) = delete;

    CAIPossibility OnThinkProgressing(int kind) override;
};
