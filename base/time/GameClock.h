#pragma once
// The application clock of the client: application time in seconds, and the decision whether
// a logic frame or a display frame is due at a given rate. The lateness of a frame is carried
// into the next one so that the average rate holds. Main thread only.
//
// Times are seconds since the first reading of the clock in the process, kept as floats.

#include "win32/types.h"

class CGameClock
{
public:
    CGameClock();
    virtual ~CGameClock();
    CGameClock(const CGameClock&) = delete;
    CGameClock& operator=(const CGameClock&) = delete;

    // The first clock constructed in the process (null once it is destroyed).
    static CGameClock* GetClock() { return m_pClock; }

    // Non-zero: starts the clock (and the utility library's global timer) from now;
    // 0: stops it where it stands.
    void StartAppClock(int start);
    // When running: the application time becomes the time now.
    void Run();

    // 1 when a frame is due at `rate` frames per second (every call below 1); a frame taken
    // sets the elapsed time (clamped to 0.0004-4.0 s) and carries its lateness (at most one
    // period) into the next. Uses the application time of the last Run.
    int PassLogicFrame(float rate);
    // As PassLogicFrame, elapsed time clamped to 0.0001-1.0 s. `force` takes the frame even
    // when it is early; the carry then turns negative and delays the next frame.
    int PassDisplay(float rate, int force);
    // Run (when running), then take a frame at once without touching the carry.
    int PassLogicFrame();
    int PassDisplay();
    // Seconds from the application time of the last Run until PassLogicFrame(logicRate) or
    // PassDisplay(displayRate, 0), whichever comes first, is due; 0 when one is due already or
    // a rate below 1 makes every call a frame.
    float TimeToNextFrame(float logicRate, float displayRate) const;

    // Stops the clock and clears every time.
    void Reset();

    // Test hook: the next reading of any clock becomes time 0, as the first one in the process.
    static void RestartTimeBaseForTest();

    float GetAppTime() const { return m_fAppTime; }
    float GetLastAppTime() const { return m_fLastAppTime; }
    float GetAbsDisplayElapsedTime() const { return m_fDisplayElapsedTime; }
    float GetAbsLogicElapsedTime() const { return m_fLogicElapsedTime; }
    int IsAppClockRuning() const { return m_bRunning; }

    static CGameClock* m_pClock;

private:
    float m_fAppTime;
    float m_fDisplayElapsedTime;
    float m_fLogicElapsedTime;
    float m_fDisplayCarry;
    float m_fLogicCarry;
    float m_fLastLogicTime;
    float m_fLastDisplayTime;
    float m_fLastAppTime;
    BOOL m_bRunning;
};
