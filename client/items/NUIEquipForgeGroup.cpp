#include "client/items/NUIEquipForgeGroup.h"

int CNUIEquipForgeGroup::Create()
{
    // The pages' own windows are still to come: they have nothing to build yet.
    m_bCreated = 1;
    return 1;
}

void CNUIEquipForgeGroup::Open(int show)
{
    m_bOpen = show;
}
