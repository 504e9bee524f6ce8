#pragma once
// The one player the loopback game server keeps for an entry into the world: every item it holds
// wherever it lies (the bag's pages, the equipment, the depot, the horse bag, the stall, the
// forge's pages), its money, the depot's money and the game shop's points, bonus and gold. Every
// family of answers reads and changes this one record, so what one window gives another sees.

#include <cstdint>
#include <vector>

namespace kvtest
{
// One item the server keeps: its object id, its item table row, where it lies and its count, the
// refine level and the soldier-soul record it carries.
struct PeerItem
{
    uint32_t kvid = 0;
    uint32_t excelID = 0;
    uint16_t panel = 0;
    uint8_t x = 0, y = 0;
    uint32_t count = 1;
    uint8_t refine = 0;
    int32_t soulLevel = -1;  // -1: no soldier-soul record
    uint32_t soulExp = 0;
};

// One move of an item: from a place to another, as the place messages carry it.
struct PeerMove
{
    uint16_t panel, x, y, toPanel, toX, toY;
};

// The bag's pages in the order a new item looks for a free cell: the first page and the three more
// pages of the bags in hand (page 2 is the special items' page).
inline constexpr uint16_t kPeerBagPages[] = {1, 16, 17, 18};
// Every grid page: 10 by 6 cells.
constexpr int kPeerPageColumns = 10, kPeerPageRows = 6;

class PeerPlayer
{
public:
    // The player as it enters: the bag's two items (kPeerBagItems), 5,000 money, the depot's
    // 200, the game shop's balances; the families then give what their windows show.
    void Reset();

    PeerItem* At(uint16_t panel, uint8_t x, uint8_t y);
    const PeerItem* At(uint16_t panel, uint8_t x, uint8_t y) const;
    PeerItem* Find(uint32_t kvid);
    // The first free cell of a grid page, row by row; false when it is full.
    bool FreeCell(uint16_t panel, uint8_t* x, uint8_t* y) const;
    // The first free cell of the bag, page by page; false when every page is full.
    bool FreeBagCell(uint16_t* panel, uint8_t* x, uint8_t* y) const;
    // A new item at a place, with an object id of its own; the place must be free.
    PeerItem& Give(uint32_t excelID, uint16_t panel, uint8_t x, uint8_t y, uint32_t count);
    // `count` of an item into free bag cells, at most `perCell` a cell; nothing is given and
    // false is answered when the bag has not the room. The items given are appended to `given`.
    bool GiveIntoBag(uint32_t excelID, uint32_t count, uint32_t perCell, std::vector<PeerItem>* given);
    // Forgets the items with these object ids.
    void Take(const std::vector<uint32_t>& kvids);
    // Every item of a panel into free bag cells, as far as the bag has room; the moves made.
    std::vector<PeerMove> BackIntoBag(uint16_t panel);
    // The item moves of a client's position report (4212, header included): (from panel, x, y,
    // to panel, x, y) as six 32-bit words each, p1 of them as far as the pack holds them; an item
    // moves once a report, so that two items that swap places both arrive.
    void FollowMoves(const std::vector<uint8_t>& report);
    // The key of the next message cut into fragments.
    uint16_t NextKey() { return m_nNextKey++; }

    std::vector<PeerItem> items;
    uint32_t money = 0;
    uint32_t depotMoney = 0;
    int32_t points = 0, bonus = 0, gold = 0;

private:
    uint32_t m_nNextKVID = 0;
    uint16_t m_nNextKey = 100;
};

// An item's whole record in its panel (13324); `clear` empties the panel first.
std::vector<uint8_t> PeerWholeItemPack(const PeerItem& item, bool clear = false);
// The same, cut into the fragments a server sends of a pack longer than one, appended to `packs`.
void AppendWholeItem(PeerPlayer& player, const PeerItem& item, std::vector<std::vector<uint8_t>>& packs,
                     bool clear = false);
// The removal message (13327) of the items' places; a quiet removal plays no sound and digests no drug.
std::vector<uint8_t> PeerRemovePack(const std::vector<PeerItem>& items, bool quiet = true);
// The place message (13325) of the moves: the count spans p1 and p2, the entries start at p3.
std::vector<uint8_t> PeerPlacesPack(const std::vector<PeerMove>& moves);
}  // namespace kvtest
