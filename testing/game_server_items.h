#pragma once
// The game packs with which the loopback game server fills the player's first bag page: one
// whole item record pack (13324) for each of the kit's bag items.

#include <cstdint>
#include <vector>

namespace kvtest
{
// The first bag page.
constexpr uint16_t kPeerBagPanel = 1;
// The kit's horse (item row 450001), which the player wears at each entry.
constexpr uint32_t kEquipHorse = 450001;

// One item the server keeps in the bag: its object id, its item table row and its cell.
struct PeerBagItem
{
    uint32_t kvid;
    uint32_t excelID;
    uint8_t x;
    uint8_t y;
};

// The kit's sword (a one-handed weapon, row 40001) in the first cell and its cape (a wing,
// row 7200001) beside it.
inline constexpr PeerBagItem kPeerBagItems[] = {
    {0x50001u, 40001u, 0, 0},
    {0x50002u, 7200001u, 1, 0},
};

// The whole record of a plain item as the server saves it (format version 18), in a panel (the
// first bag page unless named): count 1, full wear (100) and repair intensity (100.0), no
// effects, no sockets, no soul; then the trailing length.
std::vector<uint8_t> BagItemRecord(const PeerBagItem& item, uint8_t panel = kPeerBagPanel);
// The same record of an item in any panel with its count, and the two words a stall's goods
// carry their prices in (the money price in the reserved word, the money-point price in the
// state).
std::vector<uint8_t> PeerItemRecord(uint32_t kvid, uint32_t excelID, uint8_t panel, uint8_t x, uint8_t y,
                                    uint32_t count, uint32_t moneyPrice = 0, uint32_t pointPrice = 0);
// The bag items, one pack 13324 each (p1 the panel, p2 one record); the first carries the flag
// that clears the panel first, so an entry after another leaves no stale item.
std::vector<std::vector<uint8_t>> BagItemPacks();
}  // namespace kvtest
