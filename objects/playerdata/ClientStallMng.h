#pragma once
// CClientStallMng: the table of the stalls the client knows, by stall number. Records are
// made on demand for stall numbers 0 to the stall table's highest id.

#include <cstdint>
#include <deque>

#include "objects/playerdata/ClientStall.h"
#include "win32/types.h"

class CClientStallMng
{
public:
    CClientStallMng();
    ~CClientStallMng();
    CClientStallMng(const CClientStallMng&) = delete;
    CClientStallMng& operator=(const CClientStallMng&) = delete;

    static CClientStallMng* m_pInstance;
    static CClientStallMng* GetInstance() { return m_pInstance; }

    // The record of a stall number, made on demand; null for a number below 0 or above the
    // highest stall id.
    CClientStall* GetStall(int number);
    // Resizes the table (a count of 0 or more).
    void SetStallNum(int count);
    int GetStallNum() const { return static_cast<int>(m_Stalls.size()); }
    // The highest stall number whose owner is `owner`; -1 when none or for a negative owner.
    int GetStallIndexByOwner(int32_t owner) const;
    CClientStall* GetStallPtrByOwner(int32_t owner);
    // The highest and lowest stall ids of the stall table; 0 while it has fewer than 2 rows.
    int GetMaxID();
    int GetMinID();

    // The local player's own stall: its number (0xFFFFFFFF for none) and the game time in
    // whole seconds at which it opened.
    DWORD GetOwnStallIndex() const { return m_dwOwnStallIndex; }
    void SetOwnStallIndex(DWORD index) { m_dwOwnStallIndex = index; }
    DWORD GetOpenTime() const { return m_dwOpenTime; }
    void SetOpenTime(DWORD seconds) { m_dwOpenTime = seconds; }

    // The owner lookup of the scene library's stall manager: -1 for a stall that cannot
    // exist or without a table.
    static DWORD GetStallOwner(int number);

private:
    // Reads both ids once the table has 2 rows or more.
    bool ReadIDs();

    // A deque keeps the records in place while the table grows.
    std::deque<CClientStall> m_Stalls;
    int32_t m_nMaxID = -1;
    int32_t m_nMinID = -1;
    int32_t m_nReserved = -1;
    DWORD m_dwOwnStallIndex = 0xFFFFFFFFu;
    DWORD m_dwOpenTime = 0;
};
