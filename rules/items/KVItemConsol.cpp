// Consolidation value and cool time, and the trade lock of an item's bag flags.
#include "rules/items/KVItem.h"
#include "win32/clock.h"

namespace
{
constexpr int kConsolMax = 100;
constexpr DWORD kConsolMsPerPoint = 240000;  // 4 minutes
constexpr DWORD kMsPerMinute = 60000;
}  // namespace

void CKVItem::SetHaveDealEx(int on)
{
    m_nHaveDealEx = on;
    if (on)
    {
        m_nSavedAttr98 = GetInt(98);
        return;
    }
    // Nothing kept (-1) restores 255.
    const BYTE flags = static_cast<BYTE>(m_nSavedAttr98 & 0xFF);
    SetInt(98, flags);
    m_byCollEquip = flags;
    m_nSavedAttr98 = -1;
}

void CKVItem::SetConsolValue(int value)
{
    if (value < 0) return;
    if (value >= kConsolMax)
    {
        m_nConsolFull = 1;
        value = kConsolMax;
    }
    m_dwConsolCoolTime = static_cast<DWORD>(4 * value);
    m_dwCoolDownStart = GetTickCount();
    m_dwCoolDownEnd = m_dwCoolDownStart + kConsolMsPerPoint * static_cast<DWORD>(value);
    m_nConsolValue = value;
    if (m_nConsolFull && value >= 1 && value <= 59) m_nConsolFull = 0;
    if (value == 0)
    {
        m_dwCoolDownStart = 0;
        m_dwCoolDownEnd = 0;
        m_nConsolFull = 0;
    }
}

void CKVItem::SetConsolCoolTime(DWORD minutes)
{
    m_dwConsolCoolTime = minutes;
    m_dwCoolDownEnd = m_dwCoolDownStart + kMsPerMinute * minutes;
    if (minutes == 0) m_dwCoolDownStart = 0;
}

void CKVItem::SetScrollConsol(int add)
{
    const int id = GetInt(3);
    if (add < 0 || id < 490000 || id > 490029) return;
    SetConsolValue(m_nConsolValue + add);
}
