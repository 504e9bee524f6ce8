#pragma once
// SRebuyCoolDownTable: how long each item bought from an NPC shop waits before it can be
// bought again, and how many remain, by (NPC, item); one table for the program, filled by
// notice 13761 and read by the NPC trade window.

#include <cstdint>
#include <vector>

struct SRebuyCoolDownEntry
{
    uint32_t dwCoolDown = 0;
    uint32_t dwItemID = 0;
    uint32_t dwNpcAndCount = 0;  // bits 14-31 the NPC (shop) id, bits 0-13 the count left
    float fTime = 0.0f;          // game time in seconds when recorded

    uint32_t GetNpcKey() const { return dwNpcAndCount >> 14; }
    uint32_t GetCount() const { return dwNpcAndCount & 0x3FFFu; }
};

struct SRebuyCoolDownTable
{
    std::vector<SRebuyCoolDownEntry> entries;
    float fFactor = 0.0f;

    // Records (cool-down, item id, NPC key and count) at the game time now: the entry of the
    // same item and NPC key is overwritten, else one is appended.
    void SetBuyTime(const uint32_t record[3]);
    // The entry of an NPC id and item id; null when none.
    const SRebuyCoolDownEntry* Find(uint32_t npc, uint32_t itemID) const;
};

SRebuyCoolDownTable& GetRebuyCoolDownTable();
