#pragma once
// The hireling's brain: every logic frame it runs the hireling's task AI, which follows the
// hirer, fights what it finds and ends the hireling once the hirer is long gone.

#include <memory>

#include "ai/BrainNPCUnit.h"

class CHirelingAI;

class CBrainHireling : public CBrainNPCUnit
{
public:
    CBrainHireling(CCommandReceiver* pBody, int bActived, float fIQ);
    // The task AI (and every task) goes before the base.
    ~CBrainHireling() override;
    CBrainHireling(const CBrainHireling&) = delete;
    CBrainHireling& operator=(const CBrainHireling&) = delete;

    // Think progress 0, every logic frame.
    HRESULT OnInitThinkProgress() override;
    // Attaches the hireling on the first step, then runs the task AI; always impossible.
    CAIPossibility OnThinkProgressing(int kind) override;
    CAIPossibility OnEventProgressing(SAIEvent* pEvent) override;

    CHirelingAI* GetAI() const { return m_pAI.get(); }

private:
    std::unique_ptr<CHirelingAI> m_pAI;
};
