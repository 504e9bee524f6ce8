#pragma once
// CHorseInfo: the items that belong to a player's mount, kept beside the player's panels as
// an ordered list of item object IDs whose parent is the player. The character file does not
// carry it; it has a record of its own (version, count, entries).

#include "rules/front/KVChildren.h"

class CBXArchive;
class CKVPlayer;

class CHorseInfo
{
public:
    CHorseInfo() = default;
    virtual ~CHorseInfo() = default;
    CHorseInfo(const CHorseInfo&) = delete;
    CHorseInfo& operator=(const CHorseInfo&) = delete;

    // Writes or reads the record (u32 version 0, i32 count, per item: template ID, body,
    // column). Reading replaces the items held (logged as lost) by the ones read, with the
    // player as their parent. 1, -1 for a count above 256 or a short record, or the result of
    // a failed item body.
    virtual int Serialize(CBXArchive& ar, CKVPlayer* player);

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
