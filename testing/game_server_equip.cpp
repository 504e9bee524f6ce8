// The loopback game server's answers to the equipment, forge, gift and soldier-soul windows.
//
// At each entry the server gives the player weapon set 1, five bags (the fifth the extended bag), a horse in
// equipment slot 9 with a saddle in horse slot 0, a soldier soul in soul cell 0 and another soul in the extended
// bag, and offers one gift. Its answers act on what lies in the windows' panels of the one player (PeerPlayer), whose
// items follow the moves the client reports: the weapon switch, the decompose page
// (a soul breaks into a stack of soul essence), the refine page (the ruby raises the sword's refine level), the
// combine page (three jade swords make a fine sword in the bag), the soldier-soul enhancement (essence raises the
// soul's level), the compound window's return and taking the gift. What a window
// cannot use is refused with its Part's result and leaves every item where it was.

#include <algorithm>
#include <string>

#include "testing/game_server_family.h"
#include "testing/game_server_items.h"
#include "testing/game_server_player.h"
#include "testing/wire_le.h"

namespace kvtest
{
namespace
{
constexpr uint16_t kEquipHeader = 10;
// Requests of the client.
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
constexpr uint16_t kEquipWeaponSet = 13365;
constexpr uint16_t kEquipDecomposeResult = 13802;
constexpr uint16_t kEquipRefineResult = 13801;
constexpr uint16_t kEquipCombineResult = 13806;
constexpr uint16_t kEquipSoulEnhanceResult = 4789;
constexpr uint16_t kEquipGiftList = 13727;
constexpr uint16_t kEquipGiftNamesReply = 13760;
constexpr uint16_t kEquipGiftResult = 13726;
constexpr uint16_t kEquipBagsInHand = 13730;

// The kit's rows: the saddle, the soul essence and the soldier soul (the horse's is kEquipHorse).
constexpr uint32_t kEquipSaddle = 500001, kEquipEssence = 600001, kEquipSoul = 810001;
// The forge's rows: the bag's sword and the ruby that refines it, the jade sword (three merge into a fine sword)
// the compound window's forge item and the soul enhancement's boost essence.
constexpr uint32_t kEquipSword = 40001, kEquipRuby = 430001, kEquipJadeSword = 40002, kEquipFineSword = 40003,
                   kEquipForgeItem = 440002, kEquipBoostEssence = 443664;
// Panels: the bag, the equipment, the compound grid, the horse, the refine, decompose and combine pages, the
// extended bag, the souls, the soul enhancement.
constexpr uint16_t kEquipWornPanel = 3, kEquipCompoundPanel = 12, kEquipHorsePanel = 13, kEquipRefinePanel = 25,
                   kEquipDecomposePanel = 26, kEquipCombinePanel = 27, kEquipExtendedBag = 32, kEquipSoulPanel = 37,
                   kEquipEnhancePanel = 38;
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

class EquipAnswers : public GameServerFamily
{
public:
    std::vector<std::vector<uint8_t>> EnterWorld(const PeerWorld& world) override
    {
        m_pPlayer = &world.player;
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
            PeerItem& item = m_pPlayer->Give(g.excelID, g.panel, g.x, g.y, g.count);
            if (g.excelID == kEquipSoul) item.soulLevel = kEquipSoulLevel, item.soulExp = kEquipExpPerLevel;
            const bool clear = std::find(cleared.begin(), cleared.end(), g.panel) == cleared.end();
            if (clear) cleared.push_back(g.panel);
            AppendWholeItem(*m_pPlayer, item, packs, clear);
        }
        packs.push_back(GiftListPack());
        return packs;
    }

    bool Answer(const std::vector<uint8_t>& pack, const PeerWorld& world, std::vector<WirePacket>* out) override
    {
        if (pack.size() < kEquipHeader) return false;
        m_pPlayer = &world.player;
        const uint16_t id = EquipU16(pack, 2), p1 = EquipU16(pack, 4);
        switch (id)
        {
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
    // A new item at (panel, x, y), its whole record's pack appended to `packs`.
    void Give(uint32_t excelID, uint16_t panel, uint8_t x, uint8_t y, uint32_t count,
              std::vector<std::vector<uint8_t>>& packs)
    {
        AppendWholeItem(*m_pPlayer, m_pPlayer->Give(excelID, panel, x, y, count), packs);
    }

    // The removal message of the items at the places, and the server forgets them.
    std::vector<uint8_t> Remove(const std::vector<const PeerItem*>& gone)
    {
        std::vector<PeerItem> items;
        std::vector<uint32_t> kvids;
        for (const PeerItem* item : gone)
        {
            items.push_back(*item);
            kvids.push_back(item->kvid);
        }
        m_pPlayer->Take(kvids);
        return PeerRemovePack(items, false);
    }

    // The items of cells first..last of a page's row.
    std::vector<PeerItem*> Cells(uint16_t panel, uint8_t first, uint8_t last)
    {
        std::vector<PeerItem*> items;
        for (uint8_t x = first; x <= last; ++x)
            if (PeerItem* item = At(panel, x, 0)) items.push_back(item);
        return items;
    }

    // The refine page: the sword in the first cell gains a refine level for the rubies of cells 1-5, which are used
    // up; the roll the kit's odds ask for always succeeds here. The charm of cell 6 stays.
    std::vector<std::vector<uint8_t>> Refine()
    {
        const auto refused = [](uint16_t code)
        { return std::vector<std::vector<uint8_t>>{GamePack(kEquipRefineResult, 0, code, 0, {})}; };
        PeerItem* piece = At(kEquipRefinePanel, 0, 0);
        if (!piece) return refused(kEquipRefineNoPiece);
        if (piece->excelID != kEquipSword) return refused(kEquipNotRefinable);
        if (piece->refine >= kEquipRefineLevels) return refused(kEquipRefineNoRow);
        const std::vector<PeerItem*> stones = Cells(kEquipRefinePanel, 1, 5);
        if (stones.empty()) return refused(kEquipNoStone);
        for (const PeerItem* stone : stones)
            if (stone->excelID != kEquipRuby) return refused(kEquipWrongStone);
        PeerItem raised = *piece;
        ++raised.refine;
        std::vector<const PeerItem*> gone(stones.begin(), stones.end());
        gone.push_back(piece);
        std::vector<std::vector<uint8_t>> packs = {Remove(gone)};
        m_pPlayer->items.push_back(raised);
        AppendWholeItem(*m_pPlayer, raised, packs);
        packs.push_back(GamePack(kEquipRefineResult, 1, kEquipForgeDone, 0, {}));
        return packs;
    }

    // The combine page: three jade swords in cells 0-2 make a fine sword in the bag's first free cell (of any page);
    // the stones of cells 3 and 4 go with them. Nothing is used when the bag has no room.
    std::vector<std::vector<uint8_t>> Combine()
    {
        const auto refused = [](uint16_t code)
        { return std::vector<std::vector<uint8_t>>{GamePack(kEquipCombineResult, 0, code, 0, {})}; };
        const std::vector<PeerItem*> pieces = Cells(kEquipCombinePanel, 0, 2);
        if (pieces.size() != 3 || !At(kEquipCombinePanel, 0, 0)) return refused(kEquipCombineMissing);
        for (const PeerItem* piece : pieces)
            if (piece->excelID != kEquipJadeSword) return refused(kEquipNoRecipe);
        uint16_t page = 0;
        uint8_t x = 0, y = 0;
        if (!m_pPlayer->FreeBagCell(&page, &x, &y)) return refused(kEquipNotPlaced);
        std::vector<const PeerItem*> gone(pieces.begin(), pieces.end());
        for (const PeerItem* stone : Cells(kEquipCombinePanel, 3, 4)) gone.push_back(stone);
        std::vector<std::vector<uint8_t>> packs = {Remove(gone)};
        Give(kEquipFineSword, page, x, y, 1, packs);
        packs.push_back(GamePack(kEquipCombineResult, 1, kEquipForgeDone, 0, {}));
        return packs;
    }

    // The soldier-soul enhancement: every essence of the stack in cell 2 gives the soul in cell 0 ten experience,
    // until it reaches the top level's threshold; its level is the highest whose threshold the experience reaches.
    // The essence left stays in its cell.
    std::vector<std::vector<uint8_t>> Enhance()
    {
        const auto result = [](uint16_t code) { return GamePack(kEquipSoulEnhanceResult, code, 0, 0, {}); };
        PeerItem* soul = At(kEquipEnhancePanel, 0, 0);
        PeerItem* essence = At(kEquipEnhancePanel, 2, 0);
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
        std::vector<PeerItem> again = {*soul};
        if (essence->count > 0) again.push_back(*essence);
        std::vector<std::vector<uint8_t>> packs = {Remove({soul, essence})};
        for (const PeerItem& item : again)
        {
            m_pPlayer->items.push_back(item);
            AppendWholeItem(*m_pPlayer, item, packs);
        }
        packs.push_back(result(kEquipEnhanced));
        return packs;
    }

    PeerItem* At(uint16_t panel, uint8_t x, uint8_t y) { return m_pPlayer->At(panel, x, y); }

    static std::vector<uint8_t> DecomposeResult(uint16_t result, uint16_t code)
    {
        return GamePack(kEquipDecomposeResult, result, code, 0, {});
    }

    // The decompose page's piece in its first cell breaks into soul essence in its second: a soldier soul only,
    // with both output cells empty.
    std::vector<std::vector<uint8_t>> Decompose()
    {
        PeerItem* piece = At(kEquipDecomposePanel, 0, 0);
        if (!piece) return {DecomposeResult(0, kEquipNoPiece)};
        if (piece->excelID != kEquipSoul) return {DecomposeResult(0, kEquipNotDecomposable)};
        if (At(kEquipDecomposePanel, 1, 0) || At(kEquipDecomposePanel, 2, 0))
            return {DecomposeResult(0, kEquipOutputsTaken)};
        std::vector<std::vector<uint8_t>> packs = {Remove({piece})};
        Give(kEquipEssence, kEquipDecomposePanel, 1, 0, kEquipEssenceFromSoul, packs);
        packs.push_back(DecomposeResult(1, 0));
        return packs;
    }

    // The compound grid's items back into the bag's first free cells, one place message; a full bag keeps the rest
    // in the grid.
    std::vector<std::vector<uint8_t>> ReturnCompoundGrid()
    {
        const std::vector<PeerMove> moves = m_pPlayer->BackIntoBag(kEquipCompoundPanel);
        if (moves.empty()) return {};
        return {PeerPlacesPack(moves)};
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
        while (x < kPeerPageColumns && At(kEquipExtendedBag, x, 0)) ++x;
        if (giftId != kEquipGiftId || m_bGiftTaken || x == kPeerPageColumns)
            return {GamePack(kEquipGiftResult, kEquipGiftGone, 0, 0, data)};
        m_bGiftTaken = true;
        std::vector<std::vector<uint8_t>> packs;
        Give(kEquipEssence, kEquipExtendedBag, x, 0, kEquipGiftEssence, packs);
        packs.push_back(GamePack(kEquipGiftResult, 0, 0, 0, data));
        return packs;
    }

    PeerPlayer* m_pPlayer = nullptr;
    bool m_bGiftTaken = false;
};
}  // namespace

std::unique_ptr<GameServerFamily> MakeEquipAnswers()
{
    return std::make_unique<EquipAnswers>();
}
}  // namespace kvtest
