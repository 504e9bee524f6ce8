#include "system/scene/loading/UILoadingPort.h"

#include <algorithm>

CUILoadingPort* CUILoadingPort::m_pLoadingPort = nullptr;

CUILoadingPort::CUILoadingPort()
{
    if (!m_pLoadingPort) m_pLoadingPort = this;
}

CUILoadingPort::~CUILoadingPort()
{
    if (m_pLoadingPort == this) m_pLoadingPort = nullptr;
}

float CUILoadingPort::GetBlockLenth(ENUM_LOADING_BLOCK kind)
{
    switch (kind)
    {
        case 4:
        case 5:
            return 0.06f;
        case 6:
            return 0.47f;
        case 7:
            return 0.02f;
        case 8:
            return 0.04f;
        case 9:
            return 0.22f;
        case 10:
            return 0.08f;
        case 11:
            return 0.05f;
        case 12:
            return 0.03f;
        case 14:
            return 0.1f;
        default:
            return 0.01f;
    }
}

void CUILoadingPort::BeginLoading()
{
    m_fCap = 0.0f;
    if (m_pfnBegin) m_pfnBegin();
}

void CUILoadingPort::EndLoading()
{
    if (m_pfnEnd) m_pfnEnd();
}

void CUILoadingPort::BeginLoadingBlock(ENUM_LOADING_BLOCK kind, int steps)
{
    if (kind != 0 && m_pfnEndPart) m_pfnEndPart();
    const float share = GetBlockLenth(kind);
    m_Block.m_eBlock = kind;
    m_Block.m_nSteps = steps;
    m_Block.m_nStepsDone = 0;
    m_Block.m_fStepLength = steps != 0 ? share / static_cast<float>(steps) : 0.0f;
    m_fCap = std::min(m_fCap + share, 1.0f);
    // The shares before the block, never past the whole bar (those of every kind add up to
    // more than 1).
    float base = 0.0f;
    for (ENUM_LOADING_BLOCK k = 0; k < kind && base < 1.0f; ++k) base += GetBlockLenth(k);
    base = std::min(base, 1.0f);
    if (m_fPercent < base) m_fPercent = base;
}

void CUILoadingPort::AddStep()
{
    if (m_Block.m_nStepsDone >= m_Block.m_nSteps) return;
    ++m_Block.m_nStepsDone;
    m_fPercent = std::min({m_fPercent + m_Block.m_fStepLength, m_fCap, 1.0f});
    if (m_pfnSetPercent) m_pfnSetPercent(m_fPercent);
}

void CUILoadingPort::SetLoadingPercent(float p)
{
    m_fPercent = p;
    if (m_pfnSetPercent) m_pfnSetPercent(p);
}
