#include "rules/records/KVRefreshMng.h"

#include "base/time/GameClock.h"

CKVRefreshMng* CKVRefreshMng::m_pRefreshMng = nullptr;

namespace
{
// The library's refresh manager.
CKVRefreshMng g_KVRefreshMng;
}  // namespace

CKVRefreshMng::CKVRefreshMng()
{
    m_pRefreshMng = this;
}

CKVRefreshMng::~CKVRefreshMng()
{
    if (m_pRefreshMng == this) m_pRefreshMng = nullptr;
}

int CKVRefreshMng::Start()
{
    Run();
    CGameClock* clock = CGameClock::GetClock();
    m_fNow = clock ? clock->GetAppTime() : 0.0f;
    m_fLastNow = clock ? clock->GetLastAppTime() : 0.0f;
    m_bRuning = 1;
    return 1;
}

void CKVRefreshMng::Run()
{
    if (!m_bRuning) return;
    CGameClock* clock = CGameClock::GetClock();
    m_fNow = clock ? clock->GetAppTime() : 0.0f;
    m_fLastNow = clock ? clock->GetLastAppTime() : 0.0f;
}

int CKVRefreshMng::PassLogicFrameFast(int frequency, float minimum)
{
    if (!IsFrequency(frequency)) return 0;
    const float elapsed = m_fNow - m_fLastPass[frequency];
    if (!(elapsed >= minimum)) return 0;
    m_fElapsed[frequency] = elapsed;
    m_fLastPass[frequency] = m_fNow;
    return 1;
}

float CKVRefreshMng::GetElapsed(int frequency) const
{
    return IsFrequency(frequency) ? m_fElapsed[frequency] : 0.0f;
}

float CKVRefreshMng::GetLastPass(int frequency) const
{
    return IsFrequency(frequency) ? m_fLastPass[frequency] : 0.0f;
}

CKVRefreshMng* GetKVRefreshMng()
{
    return CKVRefreshMng::m_pRefreshMng;
}
