#include "system/scene/Stall.h"

#include <cmath>

#include "brelix/BXArchive.h"
#include "system/scene/map/GameMap.h"
#include "win32/carchive.h"

template <class Ar>
void SStall::Load(Ar& ar)
{
    uint32_t version = 0;
    ar >> version >> fAngle;
    if (version < 2)
    {
        int32_t ix = 0, iz = 0;
        ar >> ix >> iz;
        x = static_cast<float>(ix);
        z = static_cast<float>(iz);
    }
    else
    {
        ar >> x >> z;
    }
    if (version >= 2)
    {
        ar >> x2 >> z2 >> nIndex;
    }
    else if (version == 1)
    {
        int32_t ix = 0, iz = 0;
        ar >> ix >> iz >> nIndex;
        x2 = static_cast<float>(ix);
        z2 = static_cast<float>(iz);
    }
}

template <class Ar>
void SStall::Store(Ar& ar)
{
    if (nIndex < 0) nIndex = 0;
    x = std::floor(x);
    z = std::floor(z);
    x2 = std::floor(x2) + 0.5f;
    z2 = std::floor(z2) + 0.5f;
    ar << CUR_VERSION << fAngle << x << z << x2 << z2 << nIndex;
}

void SStall::Serialize(CBXArchive& ar)
{
    if (ar.IsStoring())
        Store(ar);
    else
        Load(ar);
}

void SStall::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        Store(ar);
    else
        Load(ar);
}

void SStallEx::ApplyRootMatrix(float y)
{
    D3DXMatrixRotationY(&matRoot, fAngle);
    matRoot._41 = x;
    matRoot._42 = y;
    matRoot._43 = z;
}

void SStallEx::ApplyRootMatrix(CGameMap* map)
{
    ApplyRootMatrix(map ? map->GetAltitude(x, z, 0) : 0.0f);
}
