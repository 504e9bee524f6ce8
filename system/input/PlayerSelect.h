#pragma once
// The player's selection object: which player object the user controls now. IsSelectedCRID
// tells whether a CRID is that player's.

#include "win32/types.h"

class CPlayerSelect
{
public:
    // The first constructed is the registered one; cleared when it is destroyed.
    CPlayerSelect();
    ~CPlayerSelect();
    CPlayerSelect(const CPlayerSelect&) = delete;
    CPlayerSelect& operator=(const CPlayerSelect&) = delete;

    static CPlayerSelect* GetPlayerSelect() { return s_pPlayerSelect; }

    DWORD GetCurrentPlayerCRID() const { return m_dwCurrentPlayerCRID; }
    void SetCurrentPlayerCRID(DWORD crid) { m_dwCurrentPlayerCRID = crid; }

private:
    static CPlayerSelect* s_pPlayerSelect;
    DWORD m_dwCurrentPlayerCRID = 0xFFFFFFFFu;
};

// 1 when the selection object exists and its current player has this CRID; 0 otherwise.
int IsSelectedCRID(DWORD crid);
