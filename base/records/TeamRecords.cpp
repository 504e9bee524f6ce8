#include "base/records/TeamRecords.h"

#include <cstring>

#include "base/records/RecordIO.h"
#include "brelix/BXSafeStr.h"

namespace
{
constexpr uint32_t kNameUnits = 20;

// Copies at most 19 units and a terminator into a name of 20 units at `dest`, which may
// be unaligned; null gives an empty name.
void StoreName(uint8_t* dest, const char16_t* pszName)
{
    char16_t name[kNameUnits];
    BX_SafeStrCpyW(name, kNameUnits, pszName);
    std::memcpy(dest, name, sizeof(name));
}

template <class T>
uint8_t* At(T* record, size_t offset)
{
    return reinterpret_cast<uint8_t*>(record) + offset;
}
}  // namespace

void SComradeInArmsInfo::SetName(const char16_t* pszName)
{
    StoreName(At(this, offsetof(SComradeInArmsInfo, szName)), pszName);
}

void SSToCFriendInfo::SetName(const char16_t* pszName)
{
    StoreName(At(this, offsetof(SSToCFriendInfo, szName)), pszName);
}

int SRadarVipInfo::Serialize(CBXArchive& ar, uint32_t)
{
    // Through locals: the fields of a packed record are not bound to references.
    int32_t id = nID;
    float x = fX;
    float y = fY;
    uint32_t value12 = dwValue12;
    int32_t value16 = nValue16;
    recio::Io(ar, id);
    recio::Io(ar, x);
    recio::Io(ar, y);
    recio::Io(ar, value12);
    recio::Io(ar, value16);
    nID = id;
    fX = x;
    fY = y;
    dwValue12 = value12;
    nValue16 = value16;
    return 1;
}

void SSTOCTeamMember::Clear()
{
    nKind = 1;
    dwCRID = 0xFFFFFFFFu;
    dwGlobleID = 0xFFFFFFFFu;
    dwSceneID = 0xFFFFFFFFu;
    byAttr161 = 255;
    byAttr137 = 255;
    wLevel = 0xFFFF;
    std::memset(At(this, offsetof(SSTOCTeamMember, szName)), 0, kNameUnits * sizeof(char16_t));
}

void SSTOCTeamMember::SetName(const char16_t* pszName)
{
    if (pszName) StoreName(At(this, offsetof(SSTOCTeamMember, szName)), pszName);
}

void STOCTeamBaseInfo::Clear()
{
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
    nValue0 = -1;
    nLeaderID = -1;
}
