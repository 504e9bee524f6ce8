#include "system/game/RadarMsgMng.h"

#include <cmath>

int CRadarMsgMng::GetSize() const
{
    int n = 0;
    while (n < kMaxEvents && m_Events[n].type != RADAR_EVENT_NONE) ++n;
    return n;
}

void CRadarMsgMng::RemoveFirst()
{
    for (int k = 0; k + 1 < kMaxEvents; ++k) m_Events[k] = m_Events[k + 1];
    m_Events[kMaxEvents - 1].Clear();
}

int CRadarMsgMng::Push(const SRadarEvent& e)
{
    const int n = GetSize();
    for (int i = 0; i < n; ++i)
    {
        const SRadarEvent& old = m_Events[i];
        const int64_t age = int64_t{e.time} - int64_t{old.time};
        if (old.type == e.type && age < 3 && (e.pos.x > old.pos.x + 30.0f || e.pos.z > old.pos.z + 30.0f)) return 0;
    }
    if (n == kMaxEvents) RemoveFirst();
    m_Events[GetSize()] = e;
    return 1;
}

int CRadarMsgMng::Pop(SRadarEvent* out)
{
    const int n = GetSize();
    if (n == 0) return 0;
    if (out) *out = m_Events[n - 1];
    m_Events[n - 1].Clear();
    return 1;
}

void CRadarMsgMng::CheckEvent()
{
    if (GetSize() > 0 && m_Events[0].state == 1) RemoveFirst();
}

void CRadarMsgMng::RefreshData(float t)
{
    if (GetSize() == 0) return;
    const double minutes = std::trunc(static_cast<double>(t) / 60.0);
    if (std::fabs(minutes - static_cast<double>(m_Events[0].time)) >= 5.0) RemoveFirst();
}

void CRadarMsgMng::RemoveAll()
{
    for (SRadarEvent& e : m_Events) e.Clear();
}
