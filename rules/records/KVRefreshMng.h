#pragma once
// CKVRefreshMng: the clock of the server-side simulation, nine frequency classes with their
// last pass and elapsed time. Here: the running state, the speed, the fast pass test and the
// single instance; the frame work belongs to the refresh rules.

#include "win32/types.h"

class CKVRefreshMng
{
public:
    static constexpr int FREQUENCY_COUNT = 9;

    // Makes itself the single instance; the destructor clears it when it is this one.
    CKVRefreshMng();
    virtual ~CKVRefreshMng();
    CKVRefreshMng(const CKVRefreshMng&) = delete;
    CKVRefreshMng& operator=(const CKVRefreshMng&) = delete;

    // Takes now and last now from the game clock (0 without one) and starts running.
    int Start();
    // When running, takes now and last now from the game clock.
    void Run();

    int IsRuning() const { return m_bRuning; }
    // A negative speed is stored as 0.
    void SetSpeed(float speed) { m_fSpeed = speed < 0.0f ? 0.0f : speed; }
    float GetSpeed() const { return m_fSpeed; }

    // When now minus the class's last pass reaches the minimum: that difference becomes the
    // class's elapsed time, now its last pass, and 1 is returned; else 0 and nothing
    // changes. 0 for a class outside 0-8.
    int PassLogicFrameFast(int frequency, float minimum);

    float GetNow() const { return m_fNow; }
    // 0.0 for a class outside 0-8.
    float GetElapsed(int frequency) const;
    float GetLastPass(int frequency) const;

    static CKVRefreshMng* m_pRefreshMng;

protected:
    static bool IsFrequency(int f) { return f >= 0 && f < FREQUENCY_COUNT; }

    int m_bRuning = 0;
    float m_fSpeed = 0.0f;
    float m_fNow = 0.0f;
    float m_fLastNow = 0.0f;
    float m_fElapsed[FREQUENCY_COUNT] = {};
    float m_fLastPass[FREQUENCY_COUNT] = {};
};

// The single refresh manager; never creates one.
CKVRefreshMng* GetKVRefreshMng();
