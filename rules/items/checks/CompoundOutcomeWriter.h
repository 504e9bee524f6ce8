#pragma once
// Writes one compound outcome into the caller's arrays (null arrays are skipped, writes stop
// at the array size) and logs it.

#include <initializer_list>

#include "rules/items/checks/KVCheckFunc_CompoundOutcome.h"

class CCompoundOutcomeWriter
{
public:
    CCompoundOutcomeWriter(DWORD* results, int& resultCount, DWORD* keepList)
        : m_pResults(results), m_nResultCount(resultCount), m_pKeepList(keepList)
    {
    }

    // `copies` entries of the ID; the result count becomes `count` (copies when -1).
    void Give(DWORD id, int copies = 1, int count = -1);
    // The listed IDs in order; the result count becomes `count`.
    void GiveList(std::initializer_list<DWORD> ids, int count);
    void Keep(DWORD id);
    // Operation log 10024 for the current player with the ID (-1 for nothing created).
    void Log(int line) const;

private:
    DWORD* m_pResults;
    int& m_nResultCount;
    DWORD* m_pKeepList;
    DWORD m_dwLogged = 0xFFFFFFFFu;
};
