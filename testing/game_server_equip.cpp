// The loopback game server's answers to the equipment, forge, gift and soldier-soul windows.
//
// At each entry the server gives the player weapon set 1, five bags (the fifth the extended bag), a horse in
// equipment slot 9 with a saddle in horse slot 0, a soldier soul in soul cell 0 and another soul in the extended
// bag, and offers one gift. It follows the item moves the client reports (4212) for the items it knows (these and
// the bag's), so that its answers act on what lies in the windows' panels: the weapon switch, the decompose page
// (a soul breaks into a stack of soul essence), the refine page (the ruby raises the sword's refine level), the
// combine page (three jade swords make a fine sword in the bag), the soldier-soul enhancement (essence raises the
// soul's level), the compound window's return and taking the gift. What a window
// cannot use is refused with its Part's result and leaves every item where it was.

#include <algorithm>
#include <string>

#include "testing/game_server_family.h"
#include "testing/game_server_items.h"
#include "testing/wire_le.h"

namespace kvtest
{
namespace
{
constexpr uint16_t kEquipHeader = 10;
// Requests of the client.
constexpr uint16_t kEquipItemMoves = 4212;
constexpr uint16_t kEquipSwitchWeapons = 4351;
constexpr uint16_t kEquipDecompose = 4568;
constexpr uint16_t kEquipRefine = 4567;
constexpr uint16_t kEquipCombine = 4569;
constexpr uint16_t kEquipSoulEnhance = 4788;
constexpr uint16_t kEquipCompoundReturn = 4324;
constexpr uint16_t kEquipGiftNames = 4540;
constexpr uint16_t kEquipTakeGift = 4511;
// Messages of the server.
constexpr uint16_t kEquipWholeItem = 13324;
constexpr uint16_t kEquipItemPlaces = 13325;
constexpr uint16_t kEquipRemoveItems = 13327;
constexpr uint16_t kEquipWeaponSet = 13365;
constexpr uint16_t kEquipDecomposeResult = 13802;
constexpr uint16_t kEquipRefineResult = 13801;
constexpr uint16_t kEquipCombineResult = 13806;
constexpr uint16_t kEquipSoulEnhanceResult = 4789;
constexpr uint16_t kEquipGiftList = 13727;
constexpr uint16_t kEquipGiftNamesReply = 13760;
constexpr uint16_t kEquipGiftResult = 13726;
constexpr uint16_t kEquipBagsInHand = 13730;

// The kit's rows: the horse, the saddle, the soul essence and the soldier soul.
constexpr uint32_t kEquipHorse = 450001, kEquipSaddle = 500001, kEquipEssence = 600001, kEquipSoul = 810001;
// The forge's rows: the bag's sword and the ruby that refines it, the jade sword (three merge into a fine sword)
// the compound window's forge item and the soul enhancement's boost essence.
constexpr uint32_t kEquipSword = 40001, kEquipRuby = 430001, kEquipJadeSword = 40002, kEquipFineSword = 40003,
                   kEquipForgeItem = 440002, kEquipBoostEssence = 443664;
// Panels: the bag, the equipment, the compound grid, the horse, the refine, decompose and combine pages, the
// extended bag, the souls, the soul enhancement.
constexpr uint16_t kEquipBagPanel = 1, kEquipWornPanel = 3, kEquipCompoundPanel = 12, kEquipHorsePanel = 13,
                   kEquipRefinePanel = 25, kEquipDecomposePanel = 26, kEquipCombinePanel = 27, kEquipExtendedBag = 32,
                   kEquipSoulPanel = 37, kEquipEnhancePanel = 38;
// The bags' grids: 10 by 6 cells.
constexpr int kEquipBagColumns = 10, kEquipBagRows = 6;
// A soul breaks into three soul essences.
constexpr uint32_t kEquipEssenceFromSoul = 3;
// The gift on offer: its kind (the promotion gift table of the kit knows none, so the client asks its name), the
// server's id of the offer and its name; taken, it is two soul essences in the extended bag.
constexpr uint32_t kEquipGiftKind = 9001, kEquipGiftId = 77;
constexpr char16_t kEquipGiftName[] = u"Welcome gift";
constexpr uint32_t kEquipGiftEssence = 2;
// The results of the decompose page and of taking a gift.
constexpr uint16_t kEquipNoPiece = 11, kEquipNotDecomposable = 2, kEquipOutputsTaken = 18, kEquipGiftGone = 4;
// The refine page's: no equipment, not refinable, no row for its level (the kit's "StoneCondition" has levels
// 0-2), no stone, a stone of another group; the combine page's: a piece missing, no recipe, the result not placed;
// both succeed with 13.
constexpr uint16_t kEquipRefineNoPiece = 9, kEquipNotRefinable = 0, kEquipRefineNoRow = 7, kEquipNoStone = 10,
                   kEquipWrongStone = 20, kEquipCombineMissing = 11, kEquipNoRecipe = 23, kEquipNotPlaced = 6,
                   kEquipForgeDone = 13;
constexpr int kEquipRefineLevels = 3;
// Where a whole record carries the refine level.
constexpr size_t kEquipRefineAt = 124;
// The soul enhancement's: done, a piece missing, the soul at its top level (15). Each essence gives 10
// experience; level L needs 20 L ("SoldierSoulLevelupTable" of the kit).
constexpr uint16_t kEquipEnhanced = 0, kEquipEnhanceMissing = 1, kEquipEnhanceTop = 2;
constexpr int32_t kEquipSoulTopLevel = 15;
constexpr uint32_t kEquipExpPerEssence = 10, kEquipExpPerLevel = 20;
// The soul's record at entry: level 1, at its threshold; and the essence given beside it.
constexpr int32_t kEquipSoulLevel = 1;
constexpr uint32_t kEquipEssenceGiven = 5;

uint16_t EquipU16(const std::vector<uint8_t>& b, size_t at)
{
    return at + 2 <= b.size() ? static_cast<uint16_t>(b[at] | b[at + 1] << 8) : 0;
}

uint32_t EquipU32(const std::vector<uint8_t>& b, size_t at)
{
    return uint32_t{EquipU16(b, at)} | uint32_t{EquipU16(b, at + 2)} << 16;
}

// An item the server keeps, where it lies.
struct SEquipItem
{
    uint32_t kvid;
    uint32_t excelID;
    uint16_t panel;
    uint8_t x, y;
    uint32_t count;
    uint8_t refine = 0;      // refine level
    int32_t soulLevel = -1;  // -1: no soldier-soul record
    uint32_t soulExp = 0;
};

class EquipAnswers : public GameServerFamily
{
public:
    std::vector<std::vector<uint8_t>> EnterWorld(const PeerWorld&) override
    {
        m_Items.clear();
        for (const PeerBagItem& item : kPeerBagItems)
            m_Items.push_back({item.kvid, item.excelID, kPeerBagPanel, item.x, item.y, 1});
        m_nextKvid = 0x60001u;
        m_bGiftTaken = false;
        // Weapon set 1; five bags in hand, the fifth the extended bag (which the bag's button then opens).
        std::vector<std::vector<uint8_t>> packs = {GamePack(kEquipWeaponSet, 1, 0, 0, {}),
                                                   GamePack(kEquipBagsInHand, kEquipExtendedBag, 5, 0, {})};
        // Each of the four panels cleared first, so that an entry after another leaves no stale item. The extended
        // bag's first three columns below the soul hold the forge's goods: three jade swords in its third row, a
        // sword, a ruby and five boost essences in its fourth, the forge item in its fifth.
        const struct
        {
            uint32_t excelID;
            uint16_t panel;
            uint8_t x, y;
            uint32_t count;
        } given[] = {{kEquipHorse, kEquipWornPanel, 9, 0, 1},
                     {kEquipSaddle, kEquipHorsePanel, 0, 0, 1},
                     {kEquipSoul, kEquipSoulPanel, 0, 0, 1},
                     {kEquipSoul, kEquipExtendedBag, 0, 0, 1},
                     {kEquipJadeSword, kEquipExtendedBag, 0, 2, 1},
                     {kEquipJadeSword, kEquipExtendedBag, 1, 2, 1},
                     {kEquipJadeSword, kEquipExtendedBag, 2, 2, 1},
                     {kEquipSword, kEquipExtendedBag, 0, 3, 1},
                     {kEquipRuby, kEquipExtendedBag, 1, 3, 1},
                     {kEquipBoostEssence, kEquipExtendedBag, 2, 3, kEquipEssenceGiven},
                     {kEquipForgeItem, kEquipExtendedBag, 0, 4, 1}};
        std::vector<uint16_t> cleared;
        for (const auto& g : given)
        {
            SEquipItem item{m_nextKvid++, g.excelID, g.panel, g.x, g.y, g.count};
            if (g.excelID == kEquipSoul) item.soulLevel = kEquipSoulLevel, item.soulExp = kEquipExpPerLevel;
            const bool clear = std::find(cleared.begin(), cleared.end(), g.panel) == cleared.end();
            if (clear) cleared.push_back(g.panel);
            m_Items.push_back(item);
            Append(packs, WholeItemPack(item, clear), static_cast<uint16_t>(packs.size()));
        }
        packs.push_back(GiftListPack());
        return packs;
    }

    bool Answer(const std::vector<uint8_t>& pack, const PeerWorld&, std::vector<WirePacket>* out) override
    {
        if (pack.size() < kEquipHeader) return false;
        const uint16_t id = EquipU16(pack, 2), p1 = EquipU16(pack, 4);
        switch (id)
        {
            case kEquipItemMoves:
                // Noted, and left to the other families too (the bag's moves are theirs as well).
                FollowMoves(pack, p1);
                return false;
            case kEquipSwitchWeapons:
                if (p1 == 1 || p1 == 2) out->push_back(DataPacket({GamePack(kEquipWeaponSet, p1, 0, 0, {})}));
                return true;
            case kEquipDecompose:
                out->push_back(DataPacket(Decompose()));
                return true;
            case kEquipRefine:
                out->push_back(DataPacket(Refine()));
                return true;
            case kEquipCombine:
                out->push_back(DataPacket(Combine()));
                return true;
            case kEquipSoulEnhance:
                out->push_back(DataPacket(Enhance()));
                return true;
            case kEquipCompoundReturn:
                if (std::vector<std::vector<uint8_t>> back = ReturnCompoundGrid(); !back.empty())
                    out->push_back(DataPacket(back));
                return true;
            case kEquipGiftNames:
                out->push_back(DataPacket({GiftNamesPack()}));
                return true;
            case kEquipTakeGift:
                if (pack.size() >= kEquipHeader + 4) out->push_back(DataPacket(TakeGift(EquipU32(pack, kEquipHeader))));
                return true;
            default:
                return false;
        }
    }

private:
    static void Append(std::vector<std::vector<uint8_t>>& packs, const std::vector<uint8_t>& pack, uint16_t key)
    {
        for (std::vector<uint8_t>& piece : ServerPacks(pack, kEquipWholeItem, static_cast<uint16_t>(0x100 + key)))
            packs.push_back(std::move(piece));
    }

    // The whole record's pack of an item the server keeps.
    static std::vector<uint8_t> WholeItemPack(const SEquipItem& item, bool clear)
    {
        std::vector<uint8_t> record =
            PeerItemRecord(item.kvid, item.excelID, static_cast<uint8_t>(item.panel), item.x, item.y, item.count);
        // The refine level, the third of the extra bytes after the hireling block.
        record[kEquipRefineAt] = item.refine;
        // The soldier-soul record (level, experience low and high) before its effects, the set appends, the star
        // blocks and the trailing length.
        if (item.soulLevel >= 0)
        {
            const size_t at = record.size() - 2 - 97 - 32 * 2 * 4 - 12;
            for (int i = 0; i < 4; ++i)
            {
                record[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(item.soulLevel) >> (8 * i));
                record[at + 4 + i] = static_cast<uint8_t>(item.soulExp >> (8 * i));
                record[at + 8 + i] = 0;
            }
        }
        return GamePack(kEquipWholeItem, item.panel, 1, clear ? 1 : 0, record);
    }

    // A new item at (panel, x, y) and its whole record's pack.
    std::vector<uint8_t> Give(uint32_t excelID, uint16_t panel, uint8_t x, uint8_t y, uint32_t count, bool clear)
    {
        const SEquipItem item{m_nextKvid++, excelID, panel, x, y, count};
        m_Items.push_back(item);
        return WholeItemPack(item, clear);
    }

    // The removal message of the items at the places, and the server forgets them.
    std::vector<uint8_t> Remove(const std::vector<const SEquipItem*>& items)
    {
        std::vector<uint8_t> places;
        for (const SEquipItem* item : items)
            for (const uint32_t word : {uint32_t{item->panel}, uint32_t{item->x}, uint32_t{item->y}})
                PutU32(places, word);
        std::erase_if(m_Items, [&](const SEquipItem& item)
                      { return std::find(items.begin(), items.end(), &item) != items.end(); });
        return GamePack(kEquipRemoveItems, static_cast<uint16_t>(items.size()), 0, 0, places);
    }

    // The items of cells first..last of a page's row.
    std::vector<SEquipItem*> Cells(uint16_t panel, uint8_t first, uint8_t last)
    {
        std::vector<SEquipItem*> items;
        for (uint8_t x = first; x <= last; ++x)
            if (SEquipItem* item = At(panel, x, 0)) items.push_back(item);
        return items;
    }

    // The first free cell of the bag's first page; false when it is full.
    bool FreeBagCell(uint8_t& x, uint8_t& y)
    {
        for (int cell = 0; cell < kEquipBagColumns * kEquipBagRows; ++cell)
        {
            x = static_cast<uint8_t>(cell % kEquipBagColumns);
            y = static_cast<uint8_t>(cell / kEquipBagColumns);
            if (!At(kEquipBagPanel, x, y)) return true;
        }
        return false;
    }

    // The refine page: the sword in the first cell gains a refine level for the rubies of cells 1-5, which are used
    // up; the roll the kit's odds ask for always succeeds here. The charm of cell 6 stays.
    std::vector<std::vector<uint8_t>> Refine()
    {
        const auto refused = [](uint16_t code)
        { return std::vector<std::vector<uint8_t>>{GamePack(kEquipRefineResult, 0, code, 0, {})}; };
        SEquipItem* piece = At(kEquipRefinePanel, 0, 0);
        if (!piece) return refused(kEquipRefineNoPiece);
        if (piece->excelID != kEquipSword) return refused(kEquipNotRefinable);
        if (piece->refine >= kEquipRefineLevels) return refused(kEquipRefineNoRow);
        const std::vector<SEquipItem*> stones = Cells(kEquipRefinePanel, 1, 5);
        if (stones.empty()) return refused(kEquipNoStone);
        for (const SEquipItem* stone : stones)
            if (stone->excelID != kEquipRuby) return refused(kEquipWrongStone);
        SEquipItem raised = *piece;
        ++raised.refine;
        std::vector<const SEquipItem*> gone(stones.begin(), stones.end());
        gone.push_back(piece);
        std::vector<std::vector<uint8_t>> packs = {Remove(gone)};
        m_Items.push_back(raised);
        Append(packs, WholeItemPack(raised, false), 0x50);
        packs.push_back(GamePack(kEquipRefineResult, 1, kEquipForgeDone, 0, {}));
        return packs;
    }

    // The combine page: three jade swords in cells 0-2 make a fine sword in the bag's first free cell; the stones
    // of cells 3 and 4 go with them. Nothing is used when the bag has no room.
    std::vector<std::vector<uint8_t>> Combine()
    {
        const auto refused = [](uint16_t code)
        { return std::vector<std::vector<uint8_t>>{GamePack(kEquipCombineResult, 0, code, 0, {})}; };
        const std::vector<SEquipItem*> pieces = Cells(kEquipCombinePanel, 0, 2);
        if (pieces.size() != 3 || !At(kEquipCombinePanel, 0, 0)) return refused(kEquipCombineMissing);
        for (const SEquipItem* piece : pieces)
            if (piece->excelID != kEquipJadeSword) return refused(kEquipNoRecipe);
        uint8_t x = 0, y = 0;
        if (!FreeBagCell(x, y)) return refused(kEquipNotPlaced);
        std::vector<const SEquipItem*> gone(pieces.begin(), pieces.end());
        for (const SEquipItem* stone : Cells(kEquipCombinePanel, 3, 4)) gone.push_back(stone);
        std::vector<std::vector<uint8_t>> packs = {Remove(gone)};
        Append(packs, Give(kEquipFineSword, kEquipBagPanel, x, y, 1, false), 0x60);
        packs.push_back(GamePack(kEquipCombineResult, 1, kEquipForgeDone, 0, {}));
        return packs;
    }

    // The soldier-soul enhancement: every essence of the stack in cell 2 gives the soul in cell 0 ten experience,
    // until it reaches the top level's threshold; its level is the highest whose threshold the experience reaches.
    // The essence left stays in its cell.
    std::vector<std::vector<uint8_t>> Enhance()
    {
        const auto result = [](uint16_t code) { return GamePack(kEquipSoulEnhanceResult, code, 0, 0, {}); };
        SEquipItem* soul = At(kEquipEnhancePanel, 0, 0);
        SEquipItem* essence = At(kEquipEnhancePanel, 2, 0);
        if (!soul || !essence || soul->soulLevel < 0 || essence->excelID != kEquipBoostEssence)
            return {result(kEquipEnhanceMissing)};
        if (soul->soulLevel >= kEquipSoulTopLevel) return {result(kEquipEnhanceTop)};
        const uint32_t top = kEquipExpPerLevel * kEquipSoulTopLevel;
        uint32_t used = 0;
        while (used < essence->count && soul->soulExp < top)
        {
            soul->soulExp += kEquipExpPerEssence;
            ++used;
        }
        soul->soulLevel =
            std::min<int32_t>(static_cast<int32_t>(soul->soulExp / kEquipExpPerLevel), kEquipSoulTopLevel);
        essence->count -= used;
        // Both sent again: the soul with its record, the essence when some is left.
        std::vector<SEquipItem> again = {*soul};
        if (essence->count > 0) again.push_back(*essence);
        std::vector<std::vector<uint8_t>> packs = {Remove({soul, essence})};
        for (const SEquipItem& item : again)
        {
            m_Items.push_back(item);
            Append(packs, WholeItemPack(item, false), static_cast<uint16_t>(0x70 + packs.size()));
        }
        packs.push_back(result(kEquipEnhanced));
        return packs;
    }

    SEquipItem* At(uint16_t panel, uint8_t x, uint8_t y)
    {
        for (SEquipItem& item : m_Items)
            if (item.panel == panel && item.x == x && item.y == y) return &item;
        return nullptr;
    }

    // The moves of one report, (from panel, x, y, to panel, x, y) as six 32-bit words each; an item moves once a
    // report, so that two items that swap places both arrive.
    void FollowMoves(const std::vector<uint8_t>& pack, uint16_t count)
    {
        std::vector<const SEquipItem*> moved;
        for (size_t i = 0; i < count && kEquipHeader + 24 * (i + 1) <= pack.size(); ++i)
        {
            const size_t at = kEquipHeader + 24 * i;
            uint32_t w[6];
            for (int k = 0; k < 6; ++k) w[k] = EquipU32(pack, at + 4 * k);
            for (SEquipItem& item : m_Items)
                if (item.panel == w[0] && item.x == w[1] && item.y == w[2] &&
                    std::find(moved.begin(), moved.end(), &item) == moved.end())
                {
                    item.panel = static_cast<uint16_t>(w[3]);
                    item.x = static_cast<uint8_t>(w[4]);
                    item.y = static_cast<uint8_t>(w[5]);
                    moved.push_back(&item);
                    break;
                }
        }
    }

    static std::vector<uint8_t> DecomposeResult(uint16_t result, uint16_t code)
    {
        return GamePack(kEquipDecomposeResult, result, code, 0, {});
    }

    // The decompose page's piece in its first cell breaks into soul essence in its second: a soldier soul only,
    // with both output cells empty.
    std::vector<std::vector<uint8_t>> Decompose()
    {
        SEquipItem* piece = At(kEquipDecomposePanel, 0, 0);
        if (!piece) return {DecomposeResult(0, kEquipNoPiece)};
        if (piece->excelID != kEquipSoul) return {DecomposeResult(0, kEquipNotDecomposable)};
        if (At(kEquipDecomposePanel, 1, 0) || At(kEquipDecomposePanel, 2, 0))
            return {DecomposeResult(0, kEquipOutputsTaken)};
        std::vector<uint8_t> place;
        for (const uint32_t word : {uint32_t{kEquipDecomposePanel}, 0u, 0u}) PutU32(place, word);
        std::erase_if(m_Items, [piece](const SEquipItem& item) { return &item == piece; });
        std::vector<std::vector<uint8_t>> packs = {GamePack(kEquipRemoveItems, 1, 0, 0, place)};
        Append(packs, Give(kEquipEssence, kEquipDecomposePanel, 1, 0, kEquipEssenceFromSoul, false), 0x40);
        packs.push_back(DecomposeResult(1, 0));
        return packs;
    }

    // The compound grid's items back into the first free cells of the bag's first page, one place message.
    std::vector<std::vector<uint8_t>> ReturnCompoundGrid()
    {
        std::vector<uint8_t> entries;
        uint32_t count = 0;
        for (SEquipItem& item : m_Items)
        {
            if (item.panel != kEquipCompoundPanel) continue;
            int cell = 0;
            while (cell < kEquipBagColumns * kEquipBagRows &&
                   At(kEquipBagPanel, static_cast<uint8_t>(cell % kEquipBagColumns),
                      static_cast<uint8_t>(cell / kEquipBagColumns)))
                ++cell;
            if (cell == kEquipBagColumns * kEquipBagRows) break;  // a full bag keeps the rest in the grid
            for (const uint32_t word :
                 {uint32_t{item.panel}, uint32_t{item.x}, uint32_t{item.y}, uint32_t{kEquipBagPanel},
                  static_cast<uint32_t>(cell % kEquipBagColumns), static_cast<uint32_t>(cell / kEquipBagColumns)})
                PutU32(entries, word);
            item.panel = kEquipBagPanel;
            item.x = static_cast<uint8_t>(cell % kEquipBagColumns);
            item.y = static_cast<uint8_t>(cell / kEquipBagColumns);
            ++count;
        }
        if (count == 0) return {};
        // The count spans p1 and p2, the entries start at p3.
        std::vector<uint8_t> body;
        PutU32(body, count);
        body.insert(body.end(), entries.begin(), entries.end());
        return {GamePack(kEquipItemPlaces, EquipU16(body, 0), EquipU16(body, 2), EquipU16(body, 4),
                         std::vector<uint8_t>(body.begin() + 6, body.end()))};
    }

    static std::vector<uint8_t> GiftListPack()
    {
        std::vector<uint8_t> data;
        PutU32(data, kEquipGiftKind);
        PutU32(data, kEquipGiftId);
        return GamePack(kEquipGiftList, 1, 0, 0, data);
    }

    static std::vector<uint8_t> GiftNamesPack()
    {
        const std::u16string name = kEquipGiftName;
        std::vector<uint8_t> data;
        PutU32(data, kEquipGiftKind);
        PutU32(data, static_cast<uint32_t>(name.size()));
        for (const char16_t c : name) PutU16(data, static_cast<uint16_t>(c));
        return GamePack(kEquipGiftNamesReply, 1, 0, 0, data);
    }

    // The gift once, into the first free cell of the extended bag's first row; asked for again (or for another
    // offer), result 4.
    std::vector<std::vector<uint8_t>> TakeGift(uint32_t giftId)
    {
        std::vector<uint8_t> data;
        PutU32(data, giftId);
        uint8_t x = 0;
        while (x < kEquipBagColumns && At(kEquipExtendedBag, x, 0)) ++x;
        if (giftId != kEquipGiftId || m_bGiftTaken || x == kEquipBagColumns)
            return {GamePack(kEquipGiftResult, kEquipGiftGone, 0, 0, data)};
        m_bGiftTaken = true;
        std::vector<std::vector<uint8_t>> packs;
        Append(packs, Give(kEquipEssence, kEquipExtendedBag, x, 0, kEquipGiftEssence, false), 0x80);
        packs.push_back(GamePack(kEquipGiftResult, 0, 0, 0, data));
        return packs;
    }

    std::vector<SEquipItem> m_Items;
    uint32_t m_nextKvid = 0x60001u;
    bool m_bGiftTaken = false;
};
}  // namespace

std::unique_ptr<GameServerFamily> MakeEquipAnswers()
{
    return std::make_unique<EquipAnswers>();
}
}  // namespace kvtest
