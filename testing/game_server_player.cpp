#include "testing/game_server_player.h"

#include <algorithm>

#include "testing/game_server_items.h"
#include "testing/game_server_shop.h"
#include "testing/game_server_trade.h"
#include "testing/loopback_peer.h"
#include "testing/wire_le.h"

namespace kvtest
{
namespace
{
constexpr uint16_t kPlayerWholeItem = 13324;
constexpr uint16_t kPlayerItemPlaces = 13325;
constexpr uint16_t kPlayerRemoveItems = 13327;
constexpr size_t kPlayerReportHeader = 10, kPlayerReportEntry = 24;
// Where a whole record carries the refine level.
constexpr size_t kPlayerRefineAt = 124;
// The soldier-soul record's place, counted from the record's end: its effects, the set appends, the star blocks
// and the trailing length after it.
constexpr size_t kPlayerSoulFromEnd = 2 + 97 + 32 * 2 * 4 + 12;
}  // namespace

void PeerPlayer::Reset()
{
    items.clear();
    for (const PeerBagItem& item : kPeerBagItems)
        items.push_back({item.kvid, item.excelID, kPeerBagPanel, item.x, item.y, 1});
    money = kPeerMoney;
    depotMoney = kPeerDepotMoney;
    points = kPeerShopPoints;
    bonus = kPeerShopBonus;
    gold = kPeerShopGold;
    m_nNextKVID = kPeerFirstNewKVID;
}

PeerItem* PeerPlayer::At(uint16_t panel, uint8_t x, uint8_t y)
{
    for (PeerItem& item : items)
        if (item.panel == panel && item.x == x && item.y == y) return &item;
    return nullptr;
}

const PeerItem* PeerPlayer::At(uint16_t panel, uint8_t x, uint8_t y) const
{
    return const_cast<PeerPlayer*>(this)->At(panel, x, y);
}

PeerItem* PeerPlayer::Find(uint32_t kvid)
{
    for (PeerItem& item : items)
        if (item.kvid == kvid) return &item;
    return nullptr;
}

bool PeerPlayer::FreeCell(uint16_t panel, uint8_t* x, uint8_t* y) const
{
    for (int cell = 0; cell < kPeerPageColumns * kPeerPageRows; ++cell)
    {
        const auto cx = static_cast<uint8_t>(cell % kPeerPageColumns),
                   cy = static_cast<uint8_t>(cell / kPeerPageColumns);
        if (At(panel, cx, cy)) continue;
        *x = cx;
        *y = cy;
        return true;
    }
    return false;
}

bool PeerPlayer::FreeBagCell(uint16_t* panel, uint8_t* x, uint8_t* y) const
{
    for (const uint16_t page : kPeerBagPages)
        if (FreeCell(page, x, y))
        {
            *panel = page;
            return true;
        }
    return false;
}

PeerItem& PeerPlayer::Give(uint32_t excelID, uint16_t panel, uint8_t x, uint8_t y, uint32_t count)
{
    items.push_back({m_nNextKVID++, excelID, panel, x, y, count});
    return items.back();
}

bool PeerPlayer::GiveIntoBag(uint32_t excelID, uint32_t count, uint32_t perCell, std::vector<PeerItem>* given)
{
    const std::vector<PeerItem> before = items;
    const uint32_t kvid = m_nNextKVID;
    std::vector<PeerItem> added;
    for (uint32_t left = count; left > 0;)
    {
        uint16_t panel = 0;
        uint8_t x = 0, y = 0;
        if (!FreeBagCell(&panel, &x, &y))
        {
            items = before;
            m_nNextKVID = kvid;
            return false;
        }
        const uint32_t here = std::min(left, std::max<uint32_t>(perCell, 1));
        added.push_back(Give(excelID, panel, x, y, here));
        left -= here;
    }
    given->insert(given->end(), added.begin(), added.end());
    return true;
}

void PeerPlayer::Take(const std::vector<uint32_t>& kvids)
{
    std::erase_if(
        items, [&](const PeerItem& item) { return std::find(kvids.begin(), kvids.end(), item.kvid) != kvids.end(); });
}

std::vector<PeerMove> PeerPlayer::BackIntoBag(uint16_t panel)
{
    std::vector<PeerMove> moves;
    for (PeerItem& item : items)
    {
        if (item.panel != panel) continue;
        PeerMove move{item.panel, item.x, item.y, 0, 0, 0};
        uint8_t x = 0, y = 0;
        if (!FreeBagCell(&move.toPanel, &x, &y)) break;
        item.panel = move.toPanel;
        item.x = x;
        item.y = y;
        move.toX = x;
        move.toY = y;
        moves.push_back(move);
    }
    return moves;
}

void PeerPlayer::FollowMoves(const std::vector<uint8_t>& report)
{
    const uint16_t count = LoadU16(report, 4);
    std::vector<uint32_t> moved;
    for (size_t i = 0; i < count && kPlayerReportHeader + kPlayerReportEntry * (i + 1) <= report.size(); ++i)
    {
        const size_t at = kPlayerReportHeader + kPlayerReportEntry * i;
        uint32_t w[6];
        for (size_t k = 0; k < 6; ++k) w[k] = LoadU32(report, at + 4 * k);
        for (PeerItem& item : items)
            if (item.panel == w[0] && item.x == w[1] && item.y == w[2] &&
                std::find(moved.begin(), moved.end(), item.kvid) == moved.end())
            {
                moved.push_back(item.kvid);
                item.panel = static_cast<uint16_t>(w[3]);
                item.x = static_cast<uint8_t>(w[4]);
                item.y = static_cast<uint8_t>(w[5]);
                break;
            }
    }
}

std::vector<uint8_t> PeerWholeItemPack(const PeerItem& item, bool clear)
{
    std::vector<uint8_t> record =
        PeerItemRecord(item.kvid, item.excelID, static_cast<uint8_t>(item.panel), item.x, item.y, item.count);
    record[kPlayerRefineAt] = item.refine;
    if (item.soulLevel >= 0)
    {
        const size_t at = record.size() - kPlayerSoulFromEnd;
        for (size_t i = 0; i < 4; ++i)
        {
            record[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(item.soulLevel) >> (8 * i));
            record[at + 4 + i] = static_cast<uint8_t>(item.soulExp >> (8 * i));
            record[at + 8 + i] = 0;
        }
    }
    return GamePack(kPlayerWholeItem, item.panel, 1, clear ? 1 : 0, record);
}

void AppendWholeItem(PeerPlayer& player, const PeerItem& item, std::vector<std::vector<uint8_t>>& packs, bool clear)
{
    for (std::vector<uint8_t>& piece : ServerPacks(PeerWholeItemPack(item, clear), kPlayerWholeItem, player.NextKey()))
        packs.push_back(std::move(piece));
}

std::vector<uint8_t> PeerRemovePack(const std::vector<PeerItem>& items, bool quiet)
{
    std::vector<uint8_t> places;
    for (const PeerItem& item : items)
        for (const uint32_t word : {uint32_t{item.panel}, uint32_t{item.x}, uint32_t{item.y}}) PutU32(places, word);
    return GamePack(kPlayerRemoveItems, static_cast<uint16_t>(items.size()), quiet ? 1 : 0, 0, places);
}

std::vector<uint8_t> PeerPlacesPack(const std::vector<PeerMove>& moves)
{
    std::vector<uint8_t> body;
    PutU32(body, static_cast<uint32_t>(moves.size()));
    for (const PeerMove& m : moves)
        for (const uint16_t word : {m.panel, m.x, m.y, m.toPanel, m.toX, m.toY}) PutU32(body, word);
    return GamePack(kPlayerItemPlaces, LoadU16(body, 0), LoadU16(body, 2), LoadU16(body, 4),
                    std::vector<uint8_t>(body.begin() + 6, body.end()));
}
}  // namespace kvtest
