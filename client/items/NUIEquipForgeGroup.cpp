#include "client/items/NUIEquipForgeGroup.h"

#include "win32/clock.h"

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

int SForgeClickRate::Pass()
{
    const DWORD now = GetTickCount();
    if (bAny && static_cast<DWORD>(now - dwLast) < kInterval) return 0;
    dwLast = now;
    bAny = 1;
    return 1;
}

int ForgeSharedClickPassed()
{
    static SForgeClickRate s_Shared;
    return s_Shared.Pass();
}
