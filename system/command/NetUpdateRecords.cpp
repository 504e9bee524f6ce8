#include "system/command/NetUpdateRecords.h"

#include <algorithm>
#include <cstring>

DWORD GetPropValueSize(int nPropID)
{
    switch (nPropID)
    {
        case -1:
        case 6:
            return 0;
        case 1:
            return 12;
        case 4:
        case 5:
        case 168:
        case 174:
        case 175:
        case 176:
            return 8;
        case 27:
        case 34:
        case 35:
        case 37:
        case 38:
        case 39:
        case 58:
        case 102:
        case 115:
        case 118:
        case 127:
        case 128:
        case 129:
        case 130:
        case 133:
        case 135:
        case 136:
        case 151:
        case 158:
        case 160:
        case 161:
        case 162:
            return 1;
        case 117:
            return 32;
        case 150:
        case 159:
            return 64;
        case 157:
            return 44;
        case 163:
            return 18;
        case 167:
            return 40;
        default:
            return 4;
    }
}

void SNetUpdatePropHeader::ReadData(void* dest, DWORD n) const
{
    if (dest && n) std::memcpy(dest, GetValue(), n);
}

namespace
{
void SetValueBytes(uint8_t (&value)[64], const void* src, int n)
{
    if (n == 0)
    {
        std::memset(value, 0, sizeof(value));
        return;
    }
    if (src && n > 0 && n <= 64) std::memcpy(value, src, static_cast<size_t>(n));
}

// Command data: n = 0 clears, a source with n up to 64 is copied; false when nothing changed.
bool SetCmdBytes(uint8_t (&data)[64], uint32_t& size, const void* src, DWORD n)
{
    if (n == 0)
    {
        std::memset(data, 0, sizeof(data));
        size = 0;
        return true;
    }
    if (!src || n > 64) return false;
    std::memcpy(data, src, n);
    size = n;
    return true;
}
}  // namespace

void SNetUpdatePropInfo::Clear()
{
    m_wPropID = 0xFFFF;
    std::memset(m_Value, 0, sizeof(m_Value));
}

void SNetUpdatePropInfo::SetPropA(const void* src, int n)
{
    SetValueBytes(m_Value, src, n);
}

void SNetUpdatePropInfo::Get(void* dest) const
{
    if (dest) std::memcpy(dest, m_Value, std::min<DWORD>(GetPropValueSize(m_wPropID), sizeof(m_Value)));
}

DWORD SNetUpdatePropInfo::FillMsgBuffer(void* dest) const
{
    const DWORD n = std::min<DWORD>(GetPropValueSize(m_wPropID), sizeof(m_Value));
    auto* out = static_cast<uint8_t*>(dest);
    const uint16_t id = m_wPropID;
    std::memcpy(out, &id, 2);
    std::memcpy(out + 2, m_Value, n);
    return n + 2;
}

void SObjUpdatePropInfo::Clear()
{
    m_nStatus = NET_UPDATE_PROP_UNCHANGED;
    m_wPropID = 0xFFFF;
    std::memset(m_Value, 0, sizeof(m_Value));
}

void SObjUpdatePropInfo::SetPropA(const void* src, int n)
{
    SetValueBytes(m_Value, src, n);
}

void SNetUpdateCmdInfo::Clear()
{
    m_dwCmdID = 0xFFFFFFFFu;
    std::memset(m_Data, 0, sizeof(m_Data));
    m_dwSize = 0;
}

void SNetUpdateCmdInfo::Set(const void* src, DWORD n)
{
    uint32_t size = m_dwSize;
    SetCmdBytes(m_Data, size, src, n);
    m_dwSize = size;
}

void SNetUpdateCmdInfo::Get(void* dest) const
{
    if (dest) std::memcpy(dest, m_Data, std::min<size_t>(m_dwSize, sizeof(m_Data)));
}

void SObjUpdateCmdInfo::Clear()
{
    m_nStatus = 0;
    m_dwCmdID = 0xFFFFFFFFu;
    std::memset(m_Data, 0, sizeof(m_Data));
    m_dwSize = 0;
}

void SObjUpdateCmdInfo::SetPropA(const void* src, DWORD n)
{
    uint32_t size = m_dwSize;
    SetCmdBytes(m_Data, size, src, n);
    m_dwSize = size;
    m_nStatus = 1;
}

void SMBUpdateCmdInfo::Clear()
{
    m_dwID0 = 0xFFFFFFFFu;
    m_dwID1 = 0xFFFFFFFFu;
    m_dwValue = 0;
    m_dwID2 = 0xFFFFFFFFu;
    std::memset(m_Data, 0, sizeof(m_Data));
    m_dwSize = 0;
}
