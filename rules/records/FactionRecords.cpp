#include "rules/records/FactionRecords.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "brelix/BXArchive.h"

namespace
{
constexpr DWORD kFactionMemberVersion = 3;
constexpr DWORD kFactionHeadVersion = 1;
}  // namespace

int IsHaveGivenFactionRight(int rights, FACTION_RIGHTS_TABALE right)
{
    return rights & static_cast<int>(right);
}

SFactionMember::SFactionMember()
{
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
    nGlobleID = -1;
}

std::u16string SFactionMember::GetName() const
{
    std::u16string name;
    for (int i = 0; i < NAME_LEN; ++i)
    {
        const char16_t c = static_cast<char16_t>(byName[2 * i] | byName[2 * i + 1] << 8);
        if (!c) break;
        name.push_back(c);
    }
    return name;
}

void SFactionMember::SetName(const char16_t* name)
{
    int i = 0;
    for (; name && i < NAME_LEN - 1 && name[i]; ++i)
    {
        byName[2 * i] = static_cast<uint8_t>(name[i] & 0xFF);
        byName[2 * i + 1] = static_cast<uint8_t>(name[i] >> 8);
    }
    byName[2 * i] = byName[2 * i + 1] = 0;
}

void SFactionMember::Serialize(CBXArchive& ar, DWORD)
{
    if (ar.IsStoring())
    {
        ar << kFactionMemberVersion << nGlobleID << byTrue;
        ar.Write(byName, sizeof(byName));
        ar << wJob << dwValue;
        return;
    }
    DWORD version = 0;
    int32_t globalID = 0;
    ar >> version >> globalID;
    nGlobleID = globalID;
    if (version >= 1)
    {
        uint8_t flag = 0;
        ar >> flag;
        byTrue = flag;
    }
    uint8_t name[sizeof(byName)];
    ar.Read(name, sizeof(name));
    name[sizeof(name) - 2] = name[sizeof(name) - 1] = 0;
    std::memcpy(byName, name, sizeof(byName));
    if (version >= 2)
    {
        uint16_t job = 0;
        ar >> job;
        wJob = job;
    }
    if (version >= 3)
    {
        uint32_t value = 0;
        ar >> value;
        dwValue = value;
    }
}

void SFactionHead::Release()
{
    nFactionID = -1;
    std::fill(std::begin(wszFactionName), std::end(wszFactionName), u'\0');
    nSecondID = -1;
    std::fill(std::begin(wszSecondName), std::end(wszSecondName), u'\0');
    n64Value = 0;
}

void SFactionHead::Serialize(CBXArchive& ar, DWORD)
{
    if (ar.IsStoring())
    {
        ar << kFactionHeadVersion << nFactionID << nSecondID;
        ar.Write(wszFactionName, sizeof(wszFactionName));
        ar.Write(wszSecondName, sizeof(wszSecondName));
        ar << n64Value;
        return;
    }
    DWORD version = 0;
    ar >> version >> nFactionID >> nSecondID;
    ar.Read(wszFactionName, sizeof(wszFactionName));
    ar.Read(wszSecondName, sizeof(wszSecondName));
    ar >> n64Value;
}
