#pragma once
// CLgcFuncTimeStat: a guard that reports a logic function running longer than 100 ms.
// Kept for the game server that shares the rules library: nothing in the client calls it; only
// its tests reach it.

#include "win32/types.h"

class CLgcFuncTimeStat
{
public:
    // A null name counts as the empty text.
    CLgcFuncTimeStat(DWORD npcID, const char* name);
    ~CLgcFuncTimeStat();
    CLgcFuncTimeStat(const CLgcFuncTimeStat&) = delete;
    CLgcFuncTimeStat& operator=(const CLgcFuncTimeStat&) = delete;

private:
    const char* m_pszName;
    DWORD m_dwNpcID;
    DWORD m_dwStart;
};
