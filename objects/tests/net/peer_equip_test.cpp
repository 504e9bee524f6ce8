// The loopback game server's answers to the equipment and forge windows: its packs load into the player data as a
// server's do, and it acts on the items where the client's position reports put them, refusing what a window cannot
// use without losing or doubling an item.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "objects/playerdata/PlayerData.h"
#include "testing/base/error_log_capture.h"
#include "testing/game_server_family.h"
#include "testing/game_server_items.h"
#include "testing/game_server_player.h"

namespace
{
uint16_t EquipPeerWord(const std::vector<uint8_t>& b, size_t at)
{
    return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}
uint32_t EquipPeerU32(const std::vector<uint8_t>& b, size_t at)
{
    return uint32_t{EquipPeerWord(b, at)} | uint32_t{EquipPeerWord(b, at + 2)} << 16;
}

// The game packs of the data packets, fragments (20000) joined again into their packs.
std::vector<std::vector<uint8_t>> JoinedPacks(const std::vector<std::vector<uint8_t>>& packs)
{
    std::vector<std::vector<uint8_t>> out;
    std::vector<uint8_t> joining;
    for (const std::vector<uint8_t>& pack : packs)
    {
        if (EquipPeerWord(pack, 2) != 20000)
        {
            out.push_back(pack);
            continue;
        }
        const uint16_t kind = EquipPeerWord(pack, 4);
        if (kind == 0)
        {
            // The joined pack's header: its length, then its id and parameters, then the data.
            const uint16_t dataLength = EquipPeerWord(pack, 18);
            joining = {static_cast<uint8_t>((dataLength + 10) & 0xFF), static_cast<uint8_t>((dataLength + 10) >> 8)};
            joining.insert(joining.end(), pack.begin() + 10, pack.begin() + 18);
            continue;
        }
        joining.insert(joining.end(), pack.begin() + 10, pack.end());
        if (kind == 2) out.push_back(joining);
    }
    return out;
}
std::vector<std::vector<uint8_t>> PacksOfPackets(const std::vector<kvtest::WirePacket>& packets)
{
    std::vector<std::vector<uint8_t>> packs;
    for (const kvtest::WirePacket& packet : packets)
        for (size_t at = 0; at + 10 <= packet.data.size();)
        {
            const size_t len = EquipPeerWord(packet.data, at);
            if (len < 10 || at + len > packet.data.size()) break;
            packs.emplace_back(packet.data.begin() + static_cast<std::ptrdiff_t>(at),
                               packet.data.begin() + static_cast<std::ptrdiff_t>(at + len));
            at += len;
        }
    return JoinedPacks(packs);
}

// A client request: header and data.
std::vector<uint8_t> Request(uint16_t id, uint16_t p1, const std::vector<uint32_t>& words = {})
{
    std::vector<uint8_t> data;
    for (const uint32_t w : words)
        for (int i = 0; i < 4; ++i) data.push_back(static_cast<uint8_t>(w >> (8 * i)));
    return kvtest::GamePack(id, p1, 0xFFFF, 0xFFFF, data);
}

class PeerEquip : public testing::Test
{
protected:
    // The bag's sword and cape, then what the entry gives.
    PeerEquip()
    {
        for (const kvtest::PeerBagItem& item : kvtest::kPeerBagItems)
        {
            SSvrItem record;
            record.dwKVID = item.kvid;
            record.dwExcelID = item.excelID;
            record.nPanel = kvtest::kPeerBagPanel;
            record.byX = item.x;
            record.byY = item.y;
            record.dwCount = 1;
            SPDItem bagItem;
            bagItem.Init(record);
            EXPECT_EQ(m_data.InsertItem(&bagItem), S_OK);
        }
        m_player.Reset();
        m_entry = JoinedPacks(m_answers->EnterWorld(m_world));
        Apply(m_entry);
    }

    // The packs as the client's message handlers take them.
    void Apply(const std::vector<std::vector<uint8_t>>& packs)
    {
        for (const std::vector<uint8_t>& pack : packs)
        {
            const uint16_t id = EquipPeerWord(pack, 2);
            m_seen.push_back(id);
            if (id == 13324)
            {
                EXPECT_EQ(m_data.ReceiveUpdatePDItemMsg(pack.data(), static_cast<int>(pack.size())), S_OK);
            }
            if (id == 13325)
            {
                EXPECT_EQ(m_data.ReceiveUpdatePDItemPosMsg(pack.data() + 4, static_cast<int>(pack.size()) - 4), S_OK);
            }
            if (id == 13327)
            {
                std::vector<uint8_t> copy(pack.begin() + 8, pack.end());
                copy[0] = pack[4];
                copy[1] = pack[5];
                EXPECT_EQ(m_data.ReceiveRemovePDItemMsg(1, copy.data(), static_cast<int>(copy.size())), S_OK);
            }
            if (id == 13365) m_data.SetEquip(EquipPeerWord(pack, 4));
        }
    }
    // The server's answer to a request, applied; the packs' ids and first parameters, "id:p1".
    std::vector<std::string> Ask(const std::vector<uint8_t>& request)
    {
        std::vector<kvtest::WirePacket> out;
        if (!m_answers->Answer(request, m_world, &out)) return {"not taken"};
        const std::vector<std::vector<uint8_t>> packs = PacksOfPackets(out);
        Apply(packs);
        std::vector<std::string> ids;
        for (const auto& pack : packs)
            ids.push_back(std::to_string(EquipPeerWord(pack, 2)) + ":" + std::to_string(EquipPeerWord(pack, 4)));
        m_last = packs;
        return ids;
    }
    // Moves an item as the client does and reports it (4212); the server does not answer a report.
    void Move(int panel, int x, int y, int toPanel, int toX, int toY)
    {
        SPDItem* item = m_data.GetPDItem(panel, x, y);
        ASSERT_NE(item, nullptr) << panel << "," << x << "," << y;
        SPDItemPos to;
        to.nPanel = toPanel;
        to.byX = static_cast<uint8_t>(toX);
        to.byY = static_cast<uint8_t>(toY);
        m_data.ChangePDItemPos(item, &to, 0, 0);
        item->GetServerPos() = to;
        const std::vector<uint8_t> report =
            Request(4212, 1,
                    {static_cast<uint32_t>(panel), static_cast<uint32_t>(x), static_cast<uint32_t>(y),
                     static_cast<uint32_t>(toPanel), static_cast<uint32_t>(toX), static_cast<uint32_t>(toY)});
        EXPECT_EQ(Ask(report), std::vector<std::string>{"not taken"});
        m_player.FollowMoves(report);
    }
    // The items of the player data as "excel@panel,x,y*count", sorted.
    std::vector<std::string> Items()
    {
        std::vector<std::string> out;
        CPointerArray& list = m_data.GetPDItemList();
        for (DWORD i = 0; i < list.GetLength(); ++i)
        {
            const auto* item = static_cast<const SPDItem*>(list.GetPointer(i));
            if (!item) continue;
            const SPDItemPos& pos = item->GetConstCurPos();
            out.push_back(std::to_string(item->GetExcelID()) + "@" + std::to_string(pos.nPanel) + "," +
                          std::to_string(pos.byX) + "," + std::to_string(pos.byY) + "*" +
                          std::to_string(item->GetCurNum()));
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    kvtest::ErrorLogCapture m_log;
    CPlayerData m_data;
    const std::vector<uint8_t> m_character = kvtest::PeerCharacterRecord(0);
    kvtest::PeerPlayer m_player;
    kvtest::PeerWorld m_world{m_character, 0, 32.0f, 32.0f, m_player};
    std::unique_ptr<kvtest::GameServerFamily> m_answers = kvtest::MakeEquipAnswers();
    std::vector<uint16_t> m_seen;
    std::vector<std::vector<uint8_t>> m_entry, m_last;
};

// The entry: weapon set 1, five bags, the horse in slot 9 with its saddle, a soul on the soul page and one in the
// extended bag with the forge's goods (three jade swords, a sword, a ruby, five boost essences, the forge stone),
// and the gift's offer; a second entry gives the same once more, no item twice.
TEST_F(PeerEquip, TheEntryGivesTheWindowsTheirItems)
{
    const std::vector<std::string> given = {"40001@1,0,0*1",  "40001@32,0,3*1",  "40002@32,0,2*1",  "40002@32,1,2*1",
                                            "40002@32,2,2*1", "430001@32,1,3*1", "440002@32,0,4*1", "443664@32,2,3*5",
                                            "450001@3,9,0*1", "500001@13,0,0*1", "7200001@1,1,0*1", "810001@32,0,0*1",
                                            "810001@37,0,0*1"};
    EXPECT_EQ(Items(), given);
    EXPECT_EQ(m_data.GetEquip(), 1u);
    // Five bags in hand (the fifth the extended bag) and the gift's offer: kind 9001, offer 77.
    std::map<uint16_t, std::vector<uint8_t>> byId;
    for (const auto& pack : m_entry) byId[EquipPeerWord(pack, 2)] = pack;
    ASSERT_TRUE(byId.count(13730) && byId.count(13727));
    EXPECT_EQ(EquipPeerWord(byId[13730], 4), 32);
    EXPECT_EQ(EquipPeerWord(byId[13730], 6), 5);
    EXPECT_EQ(EquipPeerWord(byId[13727], 4), 1);
    EXPECT_EQ(EquipPeerU32(byId[13727], 10), 9001u);
    EXPECT_EQ(EquipPeerU32(byId[13727], 14), 77u);
    m_player.Reset();
    Apply(JoinedPacks(m_answers->EnterWorld(m_world)));
    EXPECT_EQ(Items(), given);
}

// The decompose page: nothing in its first cell, a piece that is no soldier soul and taken output cells are
// refused with the page's codes and leave every item; a soul breaks into three soul essences in the second cell.
TEST_F(PeerEquip, TheDecomposePageBreaksASoulAndRefusesTheRest)
{
    const std::vector<std::string> before = Items();
    EXPECT_EQ(Ask(Request(4568, 0xFFFF)), std::vector<std::string>{"13802:0"});
    EXPECT_EQ(EquipPeerWord(m_last[0], 6), 11);
    Move(1, 0, 0, 26, 0, 0);  // the sword
    EXPECT_EQ(Ask(Request(4568, 0xFFFF)), std::vector<std::string>{"13802:0"});
    EXPECT_EQ(EquipPeerWord(m_last[0], 6), 2);
    Move(26, 0, 0, 1, 0, 0);
    EXPECT_EQ(Items(), before);

    // The extended bag's soul through the hand into the first cell.
    Move(32, 0, 0, 0, 0, 0);
    Move(0, 0, 0, 26, 0, 0);
    EXPECT_EQ(Ask(Request(4568, 0xFFFF)), (std::vector<std::string>{"13327:1", "13324:26", "13802:1"}));
    std::vector<std::string> after = Items();
    EXPECT_EQ(std::count(after.begin(), after.end(), "810001@26,0,0*1"), 0);
    EXPECT_EQ(std::count(after.begin(), after.end(), "600001@26,1,0*3"), 1);
    EXPECT_EQ(after.size(), before.size());

    // The soul page's soul while the essence still lies in the second cell.
    Move(37, 0, 0, 26, 0, 0);
    EXPECT_EQ(Ask(Request(4568, 0xFFFF)), std::vector<std::string>{"13802:0"});
    EXPECT_EQ(EquipPeerWord(m_last[0], 6), 18);
    std::vector<std::string> refused = Items();
    EXPECT_EQ(std::count(refused.begin(), refused.end(), "810001@26,0,0*1"), 1);
    EXPECT_EQ(refused.size(), after.size());
}

// A position report that claims more moves than it carries moves what it carries; the compound window's return
// puts the grid's items into the bag's first free cells.
TEST_F(PeerEquip, ReportsAndTheCompoundReturnKeepEveryItemOnce)
{
    EXPECT_EQ(Ask(Request(4324, 0xFFFF)), std::vector<std::string>{}) << "an empty grid gives nothing back";
    Move(32, 0, 0, 12, 0, 0);
    // A report of 50 moves with one: the saddle to the compound grid's next cell.
    SPDItem* saddle = m_data.GetPDItem(13, 0, 0);
    SPDItemPos to;
    to.nPanel = 12;
    to.byX = 1;
    to.byY = 0;
    m_data.ChangePDItemPos(saddle, &to, 0, 0);
    saddle->GetServerPos() = to;
    m_player.FollowMoves(Request(4212, 50, {13, 0, 0, 12, 1, 0}));
    EXPECT_EQ(Ask(Request(4324, 0xFFFF)), std::vector<std::string>{"13325:2"});
    std::vector<std::string> back = Items();
    std::erase_if(back, [](const std::string& item) { return item.find("@32,") != std::string::npos; });
    EXPECT_EQ(back, (std::vector<std::string>{"40001@1,0,0*1", "450001@3,9,0*1", "500001@1,2,0*1", "7200001@1,1,0*1",
                                              "810001@1,3,0*1", "810001@37,0,0*1"}));
}

// The weapon switch answers sets 1 and 2 only; the gift is named, taken once into the extended bag's first free
// cell, and refused (result 4) when asked for again or for another offer.
TEST_F(PeerEquip, WeaponSwitchAndGift)
{
    EXPECT_EQ(Ask(Request(4351, 2)), std::vector<std::string>{"13365:2"});
    EXPECT_EQ(m_data.GetEquip(), 2u);
    EXPECT_TRUE(Ask(Request(4351, 7)).empty());
    EXPECT_EQ(Ask(Request(4540, 1, {9001})), std::vector<std::string>{"13760:1"});
    const std::vector<uint8_t>& names = m_last[0];
    EXPECT_EQ(EquipPeerU32(names, 10), 9001u);
    EXPECT_EQ(EquipPeerU32(names, 14), 12u);  // "Welcome gift"
    EXPECT_EQ(Ask(Request(4511, 0xFFFF, {77})), (std::vector<std::string>{"13324:32", "13726:0"}));
    EXPECT_EQ(EquipPeerU32(m_last[1], 10), 77u);
    const std::vector<std::string> taken = Items();
    EXPECT_EQ(std::count(taken.begin(), taken.end(), "600001@32,1,0*2"), 1);
    EXPECT_EQ(Ask(Request(4511, 0xFFFF, {77})), std::vector<std::string>{"13726:4"});
    EXPECT_EQ(Ask(Request(4511, 0xFFFF, {5})), std::vector<std::string>{"13726:4"});
    EXPECT_EQ(Items(), taken);
}
// The refine page: no sword, another piece, no stone and a stone of another kind are refused with the page's codes
// and leave every item; the sword and the ruby give the sword a refine level, the ruby used up; past the kit's three
// levels it is refused.
TEST_F(PeerEquip, TheRefinePageRaisesTheSwordAndRefusesTheRest)
{
    const auto code = [&] { return EquipPeerWord(m_last.back(), 6); };
    const std::vector<std::string> before = Items();
    EXPECT_EQ(Ask(Request(4567, 0xFFFF)), std::vector<std::string>{"13801:0"});
    EXPECT_EQ(code(), 9);
    Move(32, 0, 2, 25, 0, 0);  // a jade sword
    EXPECT_EQ(Ask(Request(4567, 0xFFFF)), std::vector<std::string>{"13801:0"});
    EXPECT_EQ(code(), 0);
    Move(25, 0, 0, 32, 0, 2);
    Move(32, 0, 3, 25, 0, 0);  // the sword
    EXPECT_EQ(Ask(Request(4567, 0xFFFF)), std::vector<std::string>{"13801:0"});
    EXPECT_EQ(code(), 10);
    Move(32, 2, 3, 25, 1, 0);  // the essence as a stone
    EXPECT_EQ(Ask(Request(4567, 0xFFFF)), std::vector<std::string>{"13801:0"});
    EXPECT_EQ(code(), 20);
    Move(25, 1, 0, 32, 2, 3);
    Move(25, 0, 0, 32, 0, 3);
    EXPECT_EQ(Items(), before);

    Move(32, 0, 3, 25, 0, 0);
    Move(32, 1, 3, 25, 1, 0);
    EXPECT_EQ(Ask(Request(4567, 0xFFFF)), (std::vector<std::string>{"13327:2", "13324:25", "13801:1"}));
    EXPECT_EQ(code(), 13) << "the success code";
    const SPDItem* sword = m_data.GetPDItem(25, 0, 0);
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(sword->m_byFlag[2], 1) << "one refine level";
    EXPECT_EQ(m_data.GetPDItem(25, 1, 0), nullptr) << "the ruby used up";
    EXPECT_EQ(Items().size(), before.size() - 1);
}

// The combine page: a missing piece and another piece are refused with nothing used; three jade swords make a fine
// sword in the bag's first free cell.
TEST_F(PeerEquip, TheCombinePageMergesThreeJadeSwords)
{
    const auto code = [&] { return EquipPeerWord(m_last.back(), 6); };
    Move(32, 0, 2, 27, 0, 0);
    Move(32, 1, 2, 27, 1, 0);
    EXPECT_EQ(Ask(Request(4569, 0xFFFF)), std::vector<std::string>{"13806:0"});
    EXPECT_EQ(code(), 11);
    Move(32, 0, 3, 27, 2, 0);  // the sword as the third piece
    const std::vector<std::string> before = Items();
    EXPECT_EQ(Ask(Request(4569, 0xFFFF)), std::vector<std::string>{"13806:0"});
    EXPECT_EQ(code(), 23);
    EXPECT_EQ(Items(), before);
    Move(27, 2, 0, 32, 0, 3);
    Move(32, 2, 2, 27, 2, 0);
    EXPECT_EQ(Ask(Request(4569, 0xFFFF)), (std::vector<std::string>{"13327:3", "13324:1", "13806:1"}));
    EXPECT_EQ(code(), 13);
    const std::vector<std::string> after = Items();
    EXPECT_EQ(std::count(after.begin(), after.end(), "40003@1,2,0*1"), 1) << "the fine sword in the bag";
    EXPECT_EQ(std::count_if(after.begin(), after.end(), [](const std::string& i) { return i.starts_with("40002@"); }),
              0);
    EXPECT_EQ(after.size(), before.size() - 2);
}

// The soul enhancement: a missing essence is refused (1); the five boost essences give the level-1 soul fifty
// experience, level 3, and are used up; a soul at level 15 is refused (2).
TEST_F(PeerEquip, TheSoulEnhancementFeedsTheEssenceToTheSoul)
{
    Move(32, 0, 0, 38, 0, 0);
    const std::vector<std::string> before = Items();
    EXPECT_EQ(Ask(Request(4788, 0xFFFF, {810001, 443664})), std::vector<std::string>{"4789:1"});
    EXPECT_EQ(Items(), before);
    Move(32, 2, 3, 38, 2, 0);
    EXPECT_EQ(Ask(Request(4788, 0xFFFF, {810001, 443664})),
              (std::vector<std::string>{"13327:2", "13324:38", "4789:0"}));
    const SPDItem* soul = m_data.GetPDItem(38, 0, 0);
    ASSERT_NE(soul, nullptr);
    ASSERT_NE(soul->GetSoldierSoul(), nullptr);
    EXPECT_EQ(soul->GetSoldierSoul()->nLevel, 3);
    EXPECT_EQ(soul->GetSoldierSoul()->dwExp[0], 70u);
    EXPECT_EQ(m_data.GetPDItem(38, 2, 0), nullptr) << "every essence used";
    EXPECT_EQ(Items().size(), before.size() - 1);
}
}  // namespace
