#include "system/actor/BaseBrain.h"

#include <new>

#include "base/time/GameClock.h"
#include "win32/crt.h"

namespace
{
float BrainNow()
{
    const CGameClock* clock = CGameClock::GetClock();
    return clock ? clock->GetAppTime() : 0.0f;
}
}  // namespace

CBrainBuilder* CBrainBuilder::s_pBuilder = nullptr;

void SThinkProgress::SetActived(int bActived)
{
    m_bActived = bActived;
    m_fLastThinkTime = BrainNow() + static_cast<float>(msvc_rand()) * m_fInterval / 32767.0f;
}

CBaseBrain::CBaseBrain(CCommandReceiver* pBody, int bActived, float fIQ) : m_pBody(pBody), m_fIQ(fIQ)
{
    m_ThinkProgresses.Build(4, 1, 4, 4, 0);
    SetActived(bActived);
}

CBaseBrain::~CBaseBrain()
{
    RemoveAllThinkProgress();
}

CAIPossibility CBaseBrain::OnThinkProgressing(int)
{
    return CAIPossibility(-2.0f);
}

CAIPossibility CBaseBrain::OnEventProgressing(SAIEvent*)
{
    return CAIPossibility(-2.0f);
}

void CBaseBrain::ThinkInLogicFrame()
{
    const float now = BrainNow();
    for (DWORD i = 0; i < m_ThinkProgresses.GetLength(); ++i)
    {
        SThinkProgress* p = GetThinkProgressByIndex(i);
        if (!p || !p->m_bActived) continue;
        if (p->IsDealWithEveryLogicFrame() || p->m_fLastThinkTime + p->m_fInterval < now)
        {
            p->m_fLastThinkTime = now;
            OnThinkProgressing(p->m_nKind);
            if (IfNeedDestory())
            {
                DestorySelf();
                return;
            }
        }
    }
}

void CBaseBrain::SetActived(int bActived)
{
    if (bActived)
        m_byFlags |= 1;
    else
        m_byFlags &= static_cast<uint8_t>(~1u);
    for (DWORD i = 0; i < m_ThinkProgresses.GetLength(); ++i)
        if (SThinkProgress* p = GetThinkProgressByIndex(i)) p->SetActived(bActived);
}

HRESULT CBaseBrain::AddThinkProgress(int kind, float fInterval, int bActived)
{
    SThinkProgress* p = new (std::nothrow) SThinkProgress;
    if (!p) return E_OUTOFMEMORY;
    p->m_nKind = kind;
    p->m_fInterval = fInterval;
    p->SetActived(bActived);
    if (m_ThinkProgresses.InsertPointerGrow(p, 1) == CPointerArray::NONE)
    {
        delete p;
        return E_FAIL;
    }
    return S_OK;
}

void CBaseBrain::RemoveAllThinkProgress()
{
    for (DWORD i = 0; i < m_ThinkProgresses.GetLength(); ++i) delete GetThinkProgressByIndex(i);
    m_ThinkProgresses.RemoveAllPointer();
}

HRESULT CBaseBrain::ActiveThinkProgressByIndex(DWORD index, int bActived)
{
    SThinkProgress* p = GetThinkProgressByIndex(index);
    if (!p) return E_FAIL;
    p->SetActived(bActived);
    return S_OK;
}

HRESULT CBaseBrain::ActiveThinkProgress(int kind, int bActived)
{
    for (DWORD i = 0; i < m_ThinkProgresses.GetLength(); ++i)
    {
        SThinkProgress* p = GetThinkProgressByIndex(i);
        if (p && p->m_nKind == kind)
        {
            p->SetActived(bActived);
            return S_OK;
        }
    }
    return E_FAIL;
}

int CBaseBrain::IsThinkProgressActivedByIndex(DWORD index) const
{
    const SThinkProgress* p = GetThinkProgressByIndex(index);
    return p ? p->m_bActived : 0;
}

int CBaseBrain::IsThinkProgressActived(int kind) const
{
    for (DWORD i = 0; i < m_ThinkProgresses.GetLength(); ++i)
    {
        const SThinkProgress* p = GetThinkProgressByIndex(i);
        if (p && p->m_nKind == kind && p->m_bActived) return 1;
    }
    return 0;
}

CBrainBuilder::CBrainBuilder()
{
    if (!s_pBuilder) s_pBuilder = this;
}

CBrainBuilder::~CBrainBuilder()
{
    if (s_pBuilder == this) s_pBuilder = nullptr;
}

HRESULT CBrainBuilder::CreateBrain(CBaseBrain*& pBrain, CCommandReceiver* pBody, int kind, float fIQ)
{
    pBrain = nullptr;
    const HRESULT hr = NewBrain(pBrain, pBody, kind, fIQ);
    if (SUCCEEDED(hr) && pBrain) return pBrain->OnInitThinkProgress();
    return hr;
}

void CBrainBuilder::DestoryBrain(CBaseBrain* pBrain)
{
    if (pBrain) DeleteBrain(pBrain);
}
