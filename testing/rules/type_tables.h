#pragma once
// Saves the attribute type tables and puts them back, so a test can run with or without
// CORE_Init.

#include <algorithm>
#include <array>
#include <cstring>

#include "rules/front/KVObject.h"
#include "rules/front/person/KVPerson.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/items/KVItem.h"
#include "rules/rooms/KVRoom.h"

namespace kvtest
{
class TypeTablesGuard
{
public:
    TypeTablesGuard()
    {
        Save(CKVObject::m_AttrTypeTable, m_base);
        Save(CKVRoom::m_AttrTypeTable, m_room);
        Save(CKVItem::m_AttrTypeTable, m_item);
        Save(CKVPerson::m_AttrTypeTable, m_person);
        Save(CKVPlayer::m_AttrTypeTable, m_player);
    }
    ~TypeTablesGuard()
    {
        Restore(CKVObject::m_AttrTypeTable, m_base);
        Restore(CKVRoom::m_AttrTypeTable, m_room);
        Restore(CKVItem::m_AttrTypeTable, m_item);
        Restore(CKVPerson::m_AttrTypeTable, m_person);
        Restore(CKVPlayer::m_AttrTypeTable, m_player);
    }
    TypeTablesGuard(const TypeTablesGuard&) = delete;
    TypeTablesGuard& operator=(const TypeTablesGuard&) = delete;

    // The state of a client, which never runs CORE_Init.
    static void ZeroAll()
    {
        std::memset(CKVObject::m_AttrTypeTable, 0, sizeof(CKVObject::m_AttrTypeTable));
        std::memset(CKVRoom::m_AttrTypeTable, 0, sizeof(CKVRoom::m_AttrTypeTable));
        std::memset(CKVItem::m_AttrTypeTable, 0, sizeof(CKVItem::m_AttrTypeTable));
        std::memset(CKVPerson::m_AttrTypeTable, 0, sizeof(CKVPerson::m_AttrTypeTable));
        std::memset(CKVPlayer::m_AttrTypeTable, 0, sizeof(CKVPlayer::m_AttrTypeTable));
    }

private:
    template <size_t N>
    static void Save(const BYTE (&table)[N], std::array<BYTE, N>& copy)
    {
        std::copy(table, table + N, copy.begin());
    }
    template <size_t N>
    static void Restore(BYTE (&table)[N], const std::array<BYTE, N>& copy)
    {
        std::copy(copy.begin(), copy.end(), table);
    }

    std::array<BYTE, CKVObject::ATTR_COUNT> m_base;
    std::array<BYTE, CKVRoom::ATTR_COUNT> m_room;
    std::array<BYTE, CKVItem::ATTR_COUNT> m_item;
    std::array<BYTE, CKVPerson::ATTR_COUNT> m_person;
    std::array<BYTE, CKVPlayer::ATTR_COUNT> m_player;
};
}  // namespace kvtest
