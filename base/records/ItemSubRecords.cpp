#include "base/records/ItemSubRecords.h"

#include <cstring>

#include "base/records/RecordIO.h"

// These records are packed images of their fields in wire order: each travels as its bytes.

void SJewelrySets_Appends::Clear()
{
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
}

int SJewelrySets_Appends::Serialize(CBXArchive& ar)
{
    SerializeRaw(ar, this, sizeof(*this));
    return 1;
}

void SJewelrySetsEffects::Clear()
{
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
}

int SJewelrySetsEffects::Serialize(CBXArchive& ar)
{
    SerializeRaw(ar, this, sizeof(*this));
    return 1;
}

void SKVXingHunInfo::Clear()
{
    dwValue[0] = 0;
    dwValue[1] = 0;
}

int SKVXingHunInfo::Serialize(CBXArchive& ar)
{
    SerializeRaw(ar, this, sizeof(*this));
    return 1;
}

void SKVJiangHunInfo::Clear()
{
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
}

int SKVJiangHunInfo::Serialize(CBXArchive& ar)
{
    SerializeRaw(ar, this, sizeof(*this));
    return 1;
}

void SKVSoldierSoul::Clear()
{
    nLevel = -1;
    dwExp[0] = 0xFFFFFFFFu;
    dwExp[1] = 0xFFFFFFFFu;
}

int SKVSoldierSoul::Serialize(CBXArchive& ar)
{
    SerializeRaw(ar, this, sizeof(*this));
    return 1;
}
