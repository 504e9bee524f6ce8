#pragma once
// Base of a game-server host object: paces a fast and a slow logic frame in milliseconds and
// calls the host's two frame operations when they are due. Main thread only; the client never
// builds one.

#include "win32/types.h"

class IServerBase
{
public:
    IServerBase();
    virtual ~IServerBase();
    IServerBase(const IServerBase&) = delete;
    IServerBase& operator=(const IServerBase&) = delete;

    // The host's frames.
    virtual void FastLogic() = 0;
    virtual void SlowLogic() = 0;

    static IServerBase* GetServer() { return m_pServerInst; }

    // Run the frame when it is due; 1 when it ran. A call from inside the same kind of frame
    // returns 0.
    int TryFastLogic();
    int TrySlowLogic();

    // The rate is kept within 1-100 (fast) or 0.1-50 (slow); the period is 1000 / rate ms,
    // cut toward zero.
    void SetFastLogicFpsLimit(float rate);
    void SetSlowLogicFpsLimit(float rate);
    // The rate in force: 1000 / period.
    float GetFastLogicFpsLimit() const;
    float GetSlowLogicFpsLimit() const;

    // Measured rates, renewed every 24 frames.
    float GetFastLogicFPS() const { return m_fFastFps; }
    float GetSlowLogicFPS() const { return m_fSlowFps; }
    DWORD GetFastLogicRef() const { return m_dwFastFrameCount; }
    DWORD GetSlowLogicRef() const { return m_dwSlowFrameCount; }
    int IsInFastLogic() const { return m_bInFastLogic; }
    int IsInSlowLogic() const { return m_bInSlowLogic; }
    int IsTraceFps() const { return m_bTraceFps; }
    void SetTraceFps(int trace) { m_bTraceFps = trace; }

    static IServerBase* m_pServerInst;

private:
    // 1 when a frame with this period is due now; then carries its lateness, feeds the
    // measured rate and makes now the last tick.
    static bool PaceFrame(DWORD period, DWORD& lastTick, int32_t& carry, DWORD& accTime, DWORD& samples, float& fps);

    BOOL m_bInFastLogic = FALSE;
    BOOL m_bInSlowLogic = FALSE;
    DWORD m_dwFastFrameCount = 0;
    DWORD m_dwSlowFrameCount = 0;
    BOOL m_bTraceFps = FALSE;
    DWORD m_dwLastFastTick;
    DWORD m_dwLastSlowTick;
    DWORD m_dwFastAccTime = 0;
    DWORD m_dwFastSampleCount = 0;
    float m_fFastFps = 1.0f;
    DWORD m_dwSlowAccTime = 0;
    DWORD m_dwSlowSampleCount = 0;
    float m_fSlowFps = 1.0f;
    int32_t m_nFastCarry = 0;
    int32_t m_nSlowCarry = 0;
    DWORD m_dwFastPeriod = 50;
    DWORD m_dwSlowPeriod = 125;
};
