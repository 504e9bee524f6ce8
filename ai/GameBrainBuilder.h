#pragma once
// The game's brain builder: picks the brain class by the unit's object type. The first one
// constructed becomes the process-wide builder.

#include "system/actor/BaseBrain.h"

class CGameBrainBuilder : public CBrainBuilder
{
public:
    CGameBrainBuilder() = default;
    ~CGameBrainBuilder() override = default;
    CGameBrainBuilder(const CGameBrainBuilder&) = delete;
    CGameBrainBuilder& operator=(const CGameBrainBuilder&) = delete;

    // pBrain is null on every failure: E_FAIL for a receiver that is no battle unit,
    // E_OUTOFMEMORY for heroes (1151), the tank (1200) and a failed allocation.
    HRESULT NewBrain(CBaseBrain*& pBrain, CCommandReceiver* pBody, int bActived, float fIQ) override;
    // Null is ignored.
    void DeleteBrain(CBaseBrain* pBrain) override;
};
