#pragma once
// The soldier agent's brain: it plays a soldier unit the server runs itself.

#include "ai/BrainNPCUnit.h"

class CBrainSoldier : public CBrainNPCUnit
{
public:
    CBrainSoldier(CCommandReceiver* pBody, int bActived, float fIQ) : CBrainNPCUnit(pBody, bActived, fIQ) {}
    ~CBrainSoldier() override = default;
    CBrainSoldier(const CBrainSoldier&) = delete;
    CBrainSoldier& operator=(const CBrainSoldier&) = delete;

    int IsBodyCanBeInactived() override;
    HRESULT OnInitThinkProgress() override;
    CAIPossibility OnThinkProgressing(int kind) override;
    CAIPossibility OnEventProgressing(SAIEvent* pEvent) override;
    int IfNeedDestory() override;
    void DestorySelf() override;
};
