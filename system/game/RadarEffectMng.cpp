#include "system/game/RadarEffectMng.h"

#include <cmath>
#include <cstdlib>

#include "system/core/SysGlobals.h"
#include "system/sceneobj/MirvaneDrawTools.h"

void CRadarEffectMng::SetRadarRect(const RECT& rect)
{
    m_Rect = rect;
    m_fMaxHalfSize = 0.4f * std::fabs(static_cast<float>(rect.left) - static_cast<float>(rect.right));
}

int CRadarEffectMng::GetEffectNum() const
{
    int n = 0;
    while (n < kMaxEffects && m_Effects[n].type != RADAR_EVENT_NONE) ++n;
    return n;
}

void CRadarEffectMng::RemoveAt(int i)
{
    for (int k = i; k + 1 < kMaxEffects; ++k) m_Effects[k] = m_Effects[k + 1];
    m_Effects[kMaxEffects - 1].Clear();
}

int CRadarEffectMng::AddEffect(const SRadarEffectData& data)
{
    if (GetEffectNum() == kMaxEffects) RemoveAt(0);
    SRadarEffectData& slot = m_Effects[GetEffectNum()];
    slot = data;
    slot.color = data.type == 1 ? 0xFFFF0000u : 0xFFFFFF00u;
    return 1;
}

void CRadarEffectMng::FrameMove(float t)
{
    // Milliseconds of the unsigned clock; a time outside it counts as its end.
    const double ms = std::trunc(static_cast<double>(t) * 1000.0);
    const uint32_t now = ms >= 0.0 && ms < 4294967296.0 ? static_cast<uint32_t>(ms) : (ms < 0.0 ? 0u : 0xFFFFFFFFu);
    const int n = GetEffectNum();
    for (int i = 0; i < n; ++i)
    {
        SRadarEffectData& e = m_Effects[i];
        if (e.nextTime > now) continue;
        if ((e.color >> 24) >= 0x10) e.color -= 0x10000000u;
        e.steps -= 1;
        e.nextTime = now + static_cast<uint32_t>(e.interval);
    }
}

float CRadarEffectMng::HalfSizeOf(int steps) const
{
    const float h = m_fMaxHalfSize / static_cast<float>(steps + 1);
    return h < m_fMinHalfSize ? m_fMinHalfSize : h;
}

int CRadarEffectMng::Render(IDirect3DDevice8* device)
{
    if (!device) return 0;
    CMirvaneDrawTools* tools = g_SysGobals.pDrawTools;
    for (int i = 0; i < GetEffectNum();)
    {
        const SRadarEffectData& e = m_Effects[i];
        if (tools)
        {
            const float h = HalfSizeOf(e.steps);
            const float x1 = static_cast<float>(e.x) - h, y1 = static_cast<float>(e.y) - h;
            const float x2 = static_cast<float>(e.x) + h, y2 = static_cast<float>(e.y) + h;
            tools->DrawLine2d(device, x1, y1, x2, y1, e.color, 2.0f);
            tools->DrawLine2d(device, x2, y1, x2, y2, e.color, 2.0f);
            tools->DrawLine2d(device, x2, y2, x1, y2, e.color, 2.0f);
            tools->DrawLine2d(device, x1, y2, x1, y1, e.color, 2.0f);
        }
        if (e.steps <= 0)
            RemoveAt(i);
        else
            ++i;
    }
    return 1;
}

void CRadarEffectMng::RemoveAll()
{
    m_fMaxHalfSize = 0.0f;
    for (SRadarEffectData& e : m_Effects) e.Clear();
}
