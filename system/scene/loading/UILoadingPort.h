#pragma once
// CUILoadingPort: turns loading work into a progress value between 0 and 1. The loading code
// announces blocks of known kinds (each owning a fixed share of the bar) and steps through
// them; the loading screen installs callbacks to hear of it. The first port made is the
// shared one.
// Kept as part of the system library's interface: nothing in the program calls it; only its
// tests reach it.

#include "win32/types.h"

using ENUM_LOADING_BLOCK = int;

struct SLoadingBlock
{
    ENUM_LOADING_BLOCK m_eBlock = 0;
    int m_nSteps = 0;
    int m_nStepsDone = 0;
    float m_fStepLength = 0.0f;
};

class CUILoadingPort
{
public:
    using PercentFunc = void (*)(float);
    using NotifyFunc = void (*)();

    CUILoadingPort();
    ~CUILoadingPort();
    CUILoadingPort(const CUILoadingPort&) = delete;
    CUILoadingPort& operator=(const CUILoadingPort&) = delete;

    // The share of the bar owned by a block kind.
    static float GetBlockLenth(ENUM_LOADING_BLOCK kind);

    void BeginLoading();
    void EndLoading();
    void BeginLoadingBlock(ENUM_LOADING_BLOCK kind, int steps);
    void AddStep();
    void SetLoadingPercent(float p);
    float GetLoadingPercent() const { return m_fPercent; }
    const SLoadingBlock& GetLoadingBlock() const { return m_Block; }
    float GetCap() const { return m_fCap; }

    void SetRenderFuction(PercentFunc f) { m_pfnSetPercent = f; }
    void SetBeginFuction(NotifyFunc f) { m_pfnBegin = f; }
    void SetEndFuction(NotifyFunc f) { m_pfnEnd = f; }
    void SetEndPartFuction(NotifyFunc f) { m_pfnEndPart = f; }

    static CUILoadingPort* m_pLoadingPort;

private:
    float m_fPercent = 0.0f;
    float m_fCap = 0.0f;
    PercentFunc m_pfnSetPercent = nullptr;
    NotifyFunc m_pfnBegin = nullptr;
    NotifyFunc m_pfnEnd = nullptr;
    NotifyFunc m_pfnEndPart = nullptr;
    SLoadingBlock m_Block;
};
