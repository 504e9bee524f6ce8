#pragma once
// CChangeRoomLoading: keeps the loading screen up while the player enters the game or moves
// to another scene, and takes it down once the world is ready or its time-out passed. In the
// game it waits beyond the time-out for the world, but not past kWorldWaitBound seconds from
// its start: then the screen goes and a box says the server did not answer (its OK quits).
// States: idle -> active (Start) -> stopping (Stop(0)) -> idle. Main thread only.

#include <cstdint>

#include "client/common/DlgCallLog.h"

class CChangeRoomLoading : public TDlgSingleton<CChangeRoomLoading, SDlgNoBase>
{
public:
    // Seconds a Stop(0) leaves the screen up.
    static constexpr float kStopGrace = 2.0f;
    // Seconds between refreshes of the maps' dynamic objects.
    static constexpr float kRefreshInterval = 0.2f;
    // Seconds from the start after which the screen no longer waits for the world.
    static constexpr float kWorldWaitBound = 180.0f;
    // The text of the box shown when the world did not come within the bound.
    static constexpr uint32_t kNoWorldText = 1789;

    CChangeRoomLoading();
    CChangeRoomLoading(const CChangeRoomLoading&) = delete;
    CChangeRoomLoading& operator=(const CChangeRoomLoading&) = delete;

    // The first one constructed: the program's own below.
    static CChangeRoomLoading* GetChangeRoomLoading() { return GetInstance(); }

    // Starts when idle: the screen stays up to `timeout` seconds.
    void Start(float timeout);
    // now = 1: ends at once; now = 0: ends kStopGrace seconds later (set once).
    void Stop(int now);
    void FrameMove();

    int IsActive() const { return m_bActive; }
    int IsStopping() const { return m_bStopping; }
    float GetEndTime() const { return m_fEndTime; }
    float GetTimeout() const { return m_fTimeout; }
    // When the screen stops waiting for the world (start + the longer of the time-out and
    // kWorldWaitBound).
    float GetWorldWaitEnd() const { return m_fWorldWaitEnd; }
    int IsInGame() const { return m_bInGame; }
    void SetInGame(int on) { m_bInGame = on; }

    // Where "now" comes from (the game clock's seconds without one); for tests.
    void SetClock(float (*clock)()) { m_pfnNow = clock; }

private:
    float Now() const;
    // Takes the screen down; with report, tells the loading dialog the world is loaded.
    void End(bool report);

    float m_fEndTime = 0.0f;
    float m_fTimeout = 0.0f;
    int32_t m_bInGame = 0;
    int32_t m_bActive = 0;
    int32_t m_bStopping = 0;
    float m_fLastRefresh = 0.0f;
    float m_fWorldWaitEnd = 0.0f;
    float (*m_pfnNow)() = nullptr;
};

extern CChangeRoomLoading g_ChangeRoomLoading;
