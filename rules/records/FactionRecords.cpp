#include "rules/records/FactionRecords.h"

#include <cstring>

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
