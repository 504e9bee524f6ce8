#include "system/input/PlayerSelect.h"

CPlayerSelect* CPlayerSelect::s_pPlayerSelect = nullptr;

CPlayerSelect::CPlayerSelect()
{
    if (!s_pPlayerSelect) s_pPlayerSelect = this;
}

CPlayerSelect::~CPlayerSelect()
{
    if (s_pPlayerSelect == this) s_pPlayerSelect = nullptr;
}

int IsSelectedCRID(DWORD crid)
{
    const CPlayerSelect* select = CPlayerSelect::GetPlayerSelect();
    return select && select->GetCurrentPlayerCRID() == crid ? 1 : 0;
}
