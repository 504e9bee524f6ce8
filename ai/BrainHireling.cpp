#include "ai/BrainHireling.h"

#include "ai/HirelingAI.h"
#include "objects/battle/Hireling.h"

CBrainHireling::CBrainHireling(CCommandReceiver* pBody, int bActived, float fIQ)
    : CBrainNPCUnit(pBody, bActived, fIQ), m_pAI(std::make_unique<CHirelingAI>())
{
}

CBrainHireling::~CBrainHireling()
{
    m_pAI.reset();
}

HRESULT CBrainHireling::OnInitThinkProgress()
{
    return AddThinkProgress(0, 0.0f, 1);
}

CAIPossibility CBrainHireling::OnThinkProgressing(int kind)
{
    if (kind != 0) return CAIPossibility(-2.0f);
    if (!m_pAI->GetHireling())
    {
        m_pAI->AttachHireling(dynamic_cast<CHireling*>(GetUnit()));
        m_pAI->SetFollowHirer(true);
    }
    else
    {
        m_pAI->OnLogic();
    }
    return CAIPossibility(-2.0f);
}

CAIPossibility CBrainHireling::OnEventProgressing(SAIEvent* /*pEvent*/)
{
    return CAIPossibility(-2.0f);
}
