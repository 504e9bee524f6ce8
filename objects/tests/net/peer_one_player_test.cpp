// The loopback game server keeps one player for every family of its answers: a walk through the
// grocer's shop, the forge's merge, a stall of the player's own, a trade with Rowan, the depot
// and the horse bag, each answer loaded into the player data as the client does, loses and
// doubles no item or coin, and no new item lands on another.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "objects/playerdata/PlayerData.h"
#include "testing/base/error_log_capture.h"
#include "testing/game_server_answers.h"
#include "testing/game_server_other_player.h"
#include "testing/game_server_panels.h"
#include "testing/game_server_trade.h"
#include "testing/wire_le.h"

namespace
{
constexpr uint32_t kJadeSword = 40002, kFineSword = 40003, kCape = 7200001;

// The game packs of the data packets, fragments (20000) joined again into their packs.
std::vector<std::vector<uint8_t>> OnePlayerPacks(const std::vector<kvtest::WirePacket>& packets)
{
    std::vector<std::vector<uint8_t>> out;
    std::vector<uint8_t> joining;
    for (const std::vector<uint8_t>& pack : kvtest::DataPacks(packets))
    {
        if (kvtest::LoadU16(pack, 2) != 20000)
        {
            out.push_back(pack);
            continue;
        }
        const uint16_t kind = kvtest::LoadU16(pack, 4);
        if (kind == 0)
        {
            const uint16_t length = kvtest::LoadU16(pack, 18);
            joining.clear();
            kvtest::PutU16(joining, static_cast<uint16_t>(length + 10));
            joining.insert(joining.end(), pack.begin() + 10, pack.begin() + 18);
            continue;
        }
        joining.insert(joining.end(), pack.begin() + 10, pack.end());
        if (kind == 2) out.push_back(joining);
    }
    return out;
}

std::vector<uint8_t> Words(std::initializer_list<uint32_t> words)
{
    std::vector<uint8_t> data;
    for (const uint32_t w : words) kvtest::PutU32(data, w);
    return data;
}

class PeerOnePlayer : public testing::Test
{
protected:
    PeerOnePlayer() { Ask(kvtest::GamePack(18102, 1, 1, 1, {})); }

    // The server's answer to a pack, loaded as the client's handlers load it.
    void Ask(const std::vector<uint8_t>& pack)
    {
        for (const std::vector<uint8_t>& answer : OnePlayerPacks(m_Server.AnswerPack(pack)))
        {
            const uint16_t id = kvtest::LoadU16(answer, 2);
            m_Ids.push_back(id);
            const std::vector<uint8_t> body(answer.begin() + 10, answer.end());
            if (id == 13324)
                EXPECT_EQ(m_Data.ReceiveUpdatePDItemMsg(answer.data(), static_cast<int>(answer.size())), S_OK);
            else if (id == 13325)
                EXPECT_EQ(m_Data.ReceiveUpdatePDItemPosMsg(answer.data() + 4, static_cast<int>(answer.size()) - 4),
                          S_OK);
            else if (id == 13327)
            {
                std::vector<uint8_t> entries(answer.begin() + 8, answer.end());
                entries[0] = answer[4];
                entries[1] = answer[5];
                EXPECT_EQ(m_Data.ReceiveRemovePDItemMsg(answer[6], entries.data(), static_cast<int>(entries.size())),
                          S_OK);
            }
            else if (id == 13012)
            {
                m_nDepotMoney = kvtest::LoadU32(body, 0);
                m_nMoney = kvtest::LoadU32(body, 4);
            }
            else if (id == 13176)
                m_nStallEnd = kvtest::LoadU16(answer, 4);
        }
    }
    void Request(uint16_t id, uint16_t p1, uint16_t p2, uint16_t p3, const std::vector<uint8_t>& data = {})
    {
        m_Ids.clear();
        Ask(kvtest::GamePack(id, p1, p2, p3, data));
    }
    // Moves the item at a place as the client does, and reports the move.
    void Move(int panel, int x, int y, int toPanel, int toX, int toY)
    {
        SPDItem* item = m_Data.GetPDItem(panel, x, y);
        ASSERT_NE(item, nullptr) << panel << "," << x << "," << y;
        SPDItemPos to;
        to.nPanel = toPanel;
        to.byX = static_cast<uint8_t>(toX);
        to.byY = static_cast<uint8_t>(toY);
        m_Data.ChangePDItemPos(item, &to, 0, 0);
        item->GetServerPos() = to;
        Request(4212, 1, 0xFFFF, 0xFFFF,
                Words({static_cast<uint32_t>(panel), static_cast<uint32_t>(x), static_cast<uint32_t>(y),
                       static_cast<uint32_t>(toPanel), static_cast<uint32_t>(toX), static_cast<uint32_t>(toY)}));
        EXPECT_TRUE(m_Ids.empty()) << "a position report has no answer";
    }
    // How many of each item the player holds, wherever they lie.
    std::map<uint32_t, uint32_t> Held()
    {
        std::map<uint32_t, uint32_t> held;
        CPointerArray& list = m_Data.GetPDItemList();
        for (DWORD i = 0; i < list.GetLength(); ++i)
            if (const auto* item = static_cast<const SPDItem*>(list.GetPointer(i)))
                held[item->GetExcelID()] += static_cast<uint32_t>(item->GetCurNum());
        return held;
    }
    // The object id of the item at a place, 0 for none.
    uint32_t KvidAt(int panel, int x, int y)
    {
        const SPDItem* item = m_Data.GetPDItem(panel, x, y);
        return item ? item->GetKVID() : 0;
    }

    kvtest::ErrorLogCapture m_Log;
    kvtest::GameServerAnswers m_Server;
    CPlayerData m_Data;
    std::vector<uint16_t> m_Ids;
    uint32_t m_nMoney = 0, m_nDepotMoney = 0;
    int m_nStallEnd = -1;
};

TEST_F(PeerOnePlayer, EveryItemAndCoinIsKeptAcrossTheWindows)
{
    std::map<uint32_t, uint32_t> held = Held();
    ASSERT_EQ(held[kvtest::kPeerSwordExcelID], 2u) << "the bag's sword and the forge's";
    ASSERT_EQ(held[kJadeSword], 3u);
    EXPECT_EQ(m_nMoney, kvtest::kPeerMoney);
    const uint32_t depot = kvtest::kPeerDepotMoney;

    // Five potions from the grocer into the bag's first free cell.
    Request(4276, 2, 0, 5, Words({kvtest::kPeerPotionExcelID}));
    const uint32_t potions = KvidAt(1, 2, 0);
    ASSERT_NE(potions, 0u);
    held[kvtest::kPeerPotionExcelID] += 5;
    EXPECT_EQ(Held(), held);
    EXPECT_EQ(m_nMoney, kvtest::kPeerMoney - 5 * kvtest::kPeerPotionPrice);

    // The forge's merge: its fine sword beside the potions, which stay.
    for (int i = 0; i < 3; ++i) Move(32, i, 2, 27, i, 0);
    Request(4569, 0xFFFF, 0xFFFF, 0xFFFF);
    EXPECT_EQ(KvidAt(1, 2, 0), potions) << "the potions are where they were";
    ASSERT_NE(m_Data.GetPDItem(1, 3, 0), nullptr);
    EXPECT_EQ(m_Data.GetPDItem(1, 3, 0)->GetExcelID(), kFineSword);
    held.erase(kJadeSword);
    held[kFineSword] = 1;
    EXPECT_EQ(Held(), held);

    // A stall of the player's own with the potions and the fine sword, opened and closed: its
    // goods come back into the bag and the stall ends as closed (p1 0).
    Request(4277, 0xFFFF, 0xFFFF, 0xFFFF, Words({kvtest::kPeerOwnStallOption}));
    Move(1, 2, 0, 10, 0, 0);
    Move(1, 3, 0, 10, 1, 0);
    Request(4265, 0xFFFF, 1, 2, Words({potions, 40, 0, KvidAt(10, 1, 0), 900, 0}));
    Request(4269, 1, 0xFFFF, 0xFFFF);
    EXPECT_EQ(m_nStallEnd, 0);
    EXPECT_EQ(m_Data.GetPDItem(10, 0, 0), nullptr);
    EXPECT_EQ(m_Data.GetPDItem(10, 1, 0), nullptr);
    EXPECT_EQ(KvidAt(1, 2, 0), potions);
    EXPECT_EQ(Held(), held);

    // A trade with Rowan: the cape for his two potions.
    Request(4235, 0, 0xFFFF, 0xFFFF, Words({kvtest::kPeerOtherCRID}));
    Request(4235, 10, 0, 0, Words({KvidAt(1, 1, 0)}));
    Request(4235, 4, 0xFFFF, 0xFFFF);
    Request(4235, 6, 0xFFFF, 0xFFFF);
    held.erase(kCape);
    held[kvtest::kPeerPotionExcelID] += kvtest::kPeerRowanOfferCount;
    EXPECT_EQ(Held(), held);

    // The depot: its potions, money into it, and its potions into the bag.
    Request(4277, 0xFFFF, 0xFFFF, 0xFFFF, Words({kvtest::kPeerDepotOption}));
    held[kvtest::kPeerPotionExcelID] += kvtest::kPeerDepotPotions;
    EXPECT_EQ(Held(), held);
    const uint32_t money = m_nMoney;
    Request(4261, 0, 0xFFFF, 0xFFFF, Words({100}));
    EXPECT_EQ(m_nMoney, money - 100);
    EXPECT_EQ(m_nDepotMoney, depot + 100);
    Move(9, 0, 0, 1, 9, 5);

    // The horse bag's goods, and its sword into the bag.
    Request(4278, 15, 0xFFFF, 0xFFFF);
    held[kvtest::kPeerPotionExcelID] += kvtest::kPeerHorseBagPotions;
    held[kvtest::kPeerSwordExcelID] += 1;
    EXPECT_EQ(Held(), held);
    Move(15, 1, 0, 1, 8, 5);
    EXPECT_EQ(Held(), held);
}

// The treasure box's claim puts its prize (the kit's sword) into the bag with the record the bag
// reads, then says the box is opened; the wheel's claim puts the prize of its turn (the ruby)
// into the bag. Each is answered once, and only for the box given or the turn made.
TEST_F(PeerOnePlayer, TheBoxAndTheWheelClaimTheirPrizesIntoTheBag)
{
    std::map<uint32_t, uint32_t> held = Held();
    const auto asked = [&](uint16_t id, uint16_t p1, const std::vector<uint8_t>& data = {})
    {
        Request(id, p1, 0xFFFF, 0xFFFF, data);
        return m_Ids;
    };
    const std::vector<uint16_t> none;
    EXPECT_EQ(asked(4563, 0xFFFF), none) << "a claim with no box";
    EXPECT_EQ(asked(4566, 0xFFFF), none) << "a give-up with no box";
    EXPECT_EQ(asked(4602, 2), none) << "a claim with no turn";
    EXPECT_EQ(Held(), held);

    asked(4277, 0xFFFF, Words({kvtest::kPeerTreasureOption}));
    const std::vector<uint16_t> claimed = asked(4563, 0xFFFF);
    EXPECT_EQ(claimed, (std::vector<uint16_t>{13324, 13795}));
    held[kvtest::kPeerSwordExcelID] += 1;
    EXPECT_EQ(Held(), held);
    EXPECT_EQ(asked(4563, 0xFFFF), none) << "a second claim";
    EXPECT_EQ(asked(4566, 0xFFFF), none) << "a give-up after the claim";
    asked(4277, 0xFFFF, Words({kvtest::kPeerTreasureOption}));
    EXPECT_EQ(asked(4566, 0xFFFF), std::vector<uint16_t>{13797});
    EXPECT_EQ(asked(4563, 0xFFFF), none) << "a claim after the give-up";
    EXPECT_EQ(Held(), held);

    asked(4602, 0);
    asked(4602, 6, {});
    EXPECT_EQ(asked(4602, 1), std::vector<uint16_t>{13805});
    EXPECT_EQ(asked(4602, 2), std::vector<uint16_t>{13324});
    held[kvtest::kPeerWheelPrize] += 1;
    EXPECT_EQ(Held(), held);
    EXPECT_EQ(asked(4602, 2), none) << "a second claim of one turn";
    EXPECT_EQ(Held(), held);
}
}  // namespace
