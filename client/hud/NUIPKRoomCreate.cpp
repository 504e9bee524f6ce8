#include "client/hud/NUIPKRoomCreate.h"

int CNUIPKRoomCreate::InitDialog()
{
    if (m_bBuilt) return 1;
    if (!InitUIWindow("PKCreateRoom")) return 0;
    m_bBuilt = 1;
    return 1;
}
