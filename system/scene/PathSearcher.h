#pragma once
// The path search of a game map over its unit array. Least form: it keeps what it is built
// over and finds nothing yet.

#include <cstdint>

#include "win32/types.h"

class CGamePath;
struct SMapUnitEx;

class CPathSearcher
{
public:
    CPathSearcher() = default;
    virtual ~CPathSearcher() = default;
    CPathSearcher(const CPathSearcher&) = delete;
    CPathSearcher& operator=(const CPathSearcher&) = delete;

    HRESULT Build(SMapUnitEx* units, int side, int maxSearchMUs, DWORD)
    {
        m_pMUList = units;
        m_nSide = side;
        m_nMaxSearchMUs = maxSearchMUs;
        return S_OK;
    }
    void Release()
    {
        m_pMUList = nullptr;
        m_nMaxSearchMUs = 0;
    }
    int IsBuilt() const { return m_pMUList ? 1 : 0; }
    int GetMaxNumSearchMUs() const { return m_nMaxSearchMUs; }
    CGamePath* Search(CGamePath*, int, int, int, int, uint8_t, int, int) { return nullptr; }

private:
    SMapUnitEx* m_pMUList = nullptr;
    int m_nSide = 0;
    int m_nMaxSearchMUs = 0;
};
