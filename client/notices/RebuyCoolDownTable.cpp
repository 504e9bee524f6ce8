#include "client/notices/RebuyCoolDownTable.h"

#include "client/common/ClientAccessors.h"

void SRebuyCoolDownTable::SetBuyTime(const uint32_t record[3])
{
    const float now = GetGameTime();
    const uint32_t npc = record[2] >> 14;
    for (SRebuyCoolDownEntry& entry : entries)
    {
        if (entry.dwItemID == record[1] && entry.GetNpcKey() == npc)
        {
            entry.dwCoolDown = record[0];
            entry.dwItemID = record[1];
            entry.dwNpcAndCount = record[2];
            entry.fTime = now;
            return;
        }
    }
    entries.push_back({record[0], record[1], record[2], now});
}

const SRebuyCoolDownEntry* SRebuyCoolDownTable::Find(uint32_t npc, uint32_t itemID) const
{
    for (const SRebuyCoolDownEntry& entry : entries)
        if (entry.dwItemID == itemID && entry.GetNpcKey() == npc) return &entry;
    return nullptr;
}

SRebuyCoolDownTable& GetRebuyCoolDownTable()
{
    static SRebuyCoolDownTable table;
    return table;
}
