#include "system/scene/Territory.h"

#include <cmath>

#include "brelix/BXArchive.h"
#include "win32/carchive.h"

uint32_t STerritory::dwVersion = STerritory::CUR_VERSION;

int STerritory::IsSame(const STerritory& other) const
{
    return x == other.x && z == other.z && std::fabs(fRadius - other.fRadius) < 0.1f ? 1 : 0;
}

template <class Ar>
void STerritory::Load(Ar& ar)
{
    ar >> dwVersion >> dwTerritoryID >> x >> z >> fRadius;
    fRadiusSq = fRadius * fRadius;
}

template <class Ar>
void STerritory::Store(Ar& ar) const
{
    ar << CUR_VERSION << dwTerritoryID << x << z << fRadius;
}

void STerritory::Serialize(CBXArchive& ar)
{
    if (ar.IsStoring())
        Store(ar);
    else
        Load(ar);
}

void STerritory::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        Store(ar);
    else
        Load(ar);
}
