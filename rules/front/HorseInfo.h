#pragma once
// CHorseInfo: the items that belong to a player's mount, kept beside the player's panels as
// an ordered list of item object IDs whose parent is the player. The character file does not
// carry it; its own record (version, count, entries) belongs to the save rules.

#include "rules/front/KVChildren.h"

class CHorseInfo
{
public:
    CHorseInfo() = default;
    virtual ~CHorseInfo() = default;
    CHorseInfo(const CHorseInfo&) = delete;
    CHorseInfo& operator=(const CHorseInfo&) = delete;

    CKVChildren& GetItems() { return m_Items; }
    const CKVChildren& GetItems() const { return m_Items; }
    int GetValue() const { return m_nValue; }
    void SetValue(int value) { m_nValue = value; }
    // Empties the list and sets the value back to -1; the items themselves stay where they are.
    void Clear()
    {
        m_Items.ClearAll();
        m_nValue = -1;
    }

private:
    int m_nValue = -1;
    CKVChildren m_Items;
};
