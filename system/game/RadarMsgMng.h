#pragma once
// A queue of up to ten radar events, oldest first, forgetting each five minutes after its time.
// Kept as part of the system library's interface: nothing in the program calls it; only its
// tests reach it.

#include "system/game/RadarRecords.h"

class CRadarMsgMng
{
public:
    static constexpr int kMaxEvents = 10;

    CRadarMsgMng() { RemoveAll(); }

    // 0 when a recent event of the same type lies close behind it (see the filter); else queued
    // (the oldest dropped when full) and 1.
    int Push(const SRadarEvent& e);
    // The newest event into `out` (when given), and it leaves the queue; 0 when empty.
    int Pop(SRadarEvent* out);
    const SRadarEvent* Get(int i) const { return i >= 0 && i < GetSize() ? &m_Events[i] : nullptr; }
    int GetSize() const;
    // Removes the first event when it is marked for removal.
    void CheckEvent();
    // Forgets the first event once `t` seconds lie 5 minutes or more from its time.
    void RefreshData(float t);
    void RemoveAll();

private:
    void RemoveFirst();

    SRadarEvent m_Events[kMaxEvents];
};
