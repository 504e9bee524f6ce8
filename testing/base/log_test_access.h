#pragma once
// Test seam of CLogSystem (a friend of the class): holds the writer thread before it takes
// the pending list, waits until it has written everything, shortens Clean's wait. Lets a
// test queue entries "while the writer is blocked" without sleeping.

#include <cstddef>

#include "base/log/LogSystem.h"

class CLogSystemTestAccess
{
public:
    // While held, the writer wakes but does not take the pending list.
    static void HoldWriter(CLogSystem& log, bool hold) { log.HoldWriter(hold); }
    // True once the pending list is empty and the writer is between rounds; false after `ms`.
    static bool WaitWriterIdle(CLogSystem& log, DWORD ms = 10000) { return log.WaitWriterIdle(ms); }
    static size_t PendingCount(CLogSystem& log) { return log.PendingCount(); }
    static void SetQuitWait(CLogSystem& log, DWORD ms) { log.m_dwQuitWaitMs = ms; }
};
