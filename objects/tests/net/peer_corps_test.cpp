// The loopback game server's corps and bodyguard answers: the packs the corps and hireling
// windows get, read back as the program reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/records/HousecarlInfo.h"
#include "objects/playerdata/PlayerData.h"
#include "testing/game_server_characters.h"
#include "testing/game_server_corps.h"
#include "testing/game_server_family.h"
#include "testing/game_server_other_player.h"
#include "testing/game_server_player.h"
#include "testing/loopback_peer.h"

namespace
{
uint16_t CorpsPackWord(const std::vector<uint8_t>& b, size_t at)
{
    return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}
uint32_t CorpsPackLong(const std::vector<uint8_t>& b, size_t at)
{
    return uint32_t{CorpsPackWord(b, at)} | uint32_t{CorpsPackWord(b, at + 2)} << 16;
}

// Packs with the fragments of a long one (20000: its head, then its pieces, the last marked 2)
// joined again, as the program joins them.
std::vector<std::vector<uint8_t>> CorpsJoined(const std::vector<std::vector<uint8_t>>& packs)
{
    std::vector<std::vector<uint8_t>> out;
    std::vector<uint8_t> joining;
    for (const std::vector<uint8_t>& pack : packs)
    {
        if (CorpsPackWord(pack, 2) != 20000)
        {
            out.push_back(pack);
            continue;
        }
        if (CorpsPackWord(pack, 4) == 0)
        {
            joining = {0, 0};
            joining.insert(joining.end(), pack.begin() + 10, pack.begin() + 18);
            continue;
        }
        joining.insert(joining.end(), pack.begin() + 10, pack.end());
        if (CorpsPackWord(pack, 4) != 2) continue;
        joining[0] = static_cast<uint8_t>(joining.size() & 0xFF);
        joining[1] = static_cast<uint8_t>(joining.size() >> 8);
        out.push_back(joining);
    }
    return out;
}

// The session's first character, its family of answers, and the packs of each answer.
class PeerCorps : public testing::Test
{
protected:
    // The game packs answering a request of the client (system message `id`, first word `code`).
    std::vector<std::vector<uint8_t>> Ask(uint16_t id, uint16_t code, const std::vector<uint8_t>& data = {})
    {
        std::vector<kvtest::WirePacket> out;
        EXPECT_TRUE(m_Corps->Answer(kvtest::GamePack(id, code, 0xFFFF, 0xFFFF, data), m_World, &out));
        std::vector<std::vector<uint8_t>> packs;
        for (const kvtest::WirePacket& packet : out)
            for (size_t at = 0; at + 10 <= packet.data.size();)
            {
                const size_t len = CorpsPackWord(packet.data, at);
                if (len < 10 || at + len > packet.data.size()) break;
                packs.emplace_back(packet.data.begin() + static_cast<std::ptrdiff_t>(at),
                                   packet.data.begin() + static_cast<std::ptrdiff_t>(at + len));
                at += len;
            }
        return packs;
    }
    // The notice id, its first two words and its data's length of each pack.
    static std::vector<std::vector<uint32_t>> Heads(const std::vector<std::vector<uint8_t>>& packs)
    {
        std::vector<std::vector<uint32_t>> heads;
        for (const std::vector<uint8_t>& p : packs)
            heads.push_back(
                {CorpsPackWord(p, 2), CorpsPackWord(p, 4), CorpsPackWord(p, 6), static_cast<uint32_t>(p.size() - 10)});
        return heads;
    }
    // The apply request (53 bytes) to a corps.
    std::vector<uint8_t> Application(uint32_t corps) const
    {
        std::vector<uint8_t> r(53, 0);
        for (int i = 0; i < 4; ++i) r[4 + i] = static_cast<uint8_t>(corps >> (8 * i));
        return r;
    }

    kvtest::PeerCharacters m_Characters;
    kvtest::PeerPlayer m_Player;
    kvtest::PeerWorld m_World{m_Characters.Listed(0), 0, 0.0f, 0.0f, m_Player};
    std::unique_ptr<kvtest::GameServerFamily> m_Corps = kvtest::MakeCorpsAnswers();
};
}  // namespace

// Asked for the bodyguard panel, the server puts the bodyguard's charm in its first slot; its
// record, longer than a pack, comes in fragments. The entry itself sends nothing.
TEST_F(PeerCorps, TheBodyguardPanelHoldsTheCharm)
{
    EXPECT_TRUE(m_Corps->EnterWorld(m_World).empty());
    CPlayerData data;
    for (const std::vector<uint8_t>& pack : CorpsJoined(Ask(4278, kvtest::kPeerGuardPanel)))
    {
        if (CorpsPackWord(pack, 2) != 13324) continue;
        ASSERT_EQ(data.ReceiveUpdatePDItemMsg(pack.data(), static_cast<int>(pack.size())), S_OK);
    }
    const SPDItem* charm = data.GetPDItem(kvtest::kPeerGuardPanel, 0, 0);
    ASSERT_NE(charm, nullptr);
    EXPECT_EQ(charm->GetExcelID(), kvtest::kPeerCharmExcelID);
}

// The corps list holds the one corps; an application to it is answered as sent and followed by
// the player's joining; one to another corps, or by a member, is refused; a member's list comes
// after its own record; leaving is answered with the removal and the end of the corps for the
// player.
TEST_F(PeerCorps, TheCorpsTakesTheApplicationAndLetsThePlayerGo)
{
    const std::vector<std::vector<uint8_t>> list = Ask(18150, 3, {1, 0});
    ASSERT_EQ(Heads(list), (std::vector<std::vector<uint32_t>>{{13384, 3, 0, 1 + 104}}));
    EXPECT_EQ(list[0][10], 1);
    EXPECT_EQ(CorpsPackLong(list[0], 11), kvtest::kPeerCorpsID);
    EXPECT_EQ(CorpsPackLong(list[0], 11 + 44), kvtest::kPeerOtherGlobalID);

    EXPECT_EQ(Heads(Ask(18150, 1000, Application(kvtest::kPeerCorpsID + 1))),
              (std::vector<std::vector<uint32_t>>{{13384, 4, 300, 53}}));
    const std::vector<std::vector<uint8_t>> joined = Ask(18150, 1000, Application(kvtest::kPeerCorpsID));
    ASSERT_EQ(Heads(joined), (std::vector<std::vector<uint32_t>>{{13384, 4, 0, 53}, {13384, 16, 0, 92}}));
    EXPECT_EQ(CorpsPackLong(joined[1], 10 + 40), kvtest::PeerRecordGlobalId(m_World.character));
    EXPECT_EQ(Heads(Ask(18150, 1000, Application(kvtest::kPeerCorpsID))),
              (std::vector<std::vector<uint32_t>>{{13384, 4, 302, 53}}));
    EXPECT_EQ(Heads(Ask(18150, 3, {1, 0})),
              (std::vector<std::vector<uint32_t>>{{13384, 7, 12, 11}, {13384, 3, 0, 1 + 104}}));

    // The opening requests: the information, the members with the title, the notice.
    EXPECT_EQ(Heads(Ask(18150, 1002, std::vector<uint8_t>(100, 0))),
              (std::vector<std::vector<uint32_t>>{{13384, 6, 0, 100}}));
    const std::vector<std::vector<uint8_t>> members = Ask(18150, 1009);
    ASSERT_EQ(Heads(members), (std::vector<std::vector<uint32_t>>{{13384, 7, 10, 1 + 2 * 67}, {13384, 28, 0, 25}}));
    EXPECT_EQ(Heads(Ask(18150, 1008))[0][1], 27u);

    // Leaving names the player; another member's id gets nothing.
    std::vector<uint8_t> leave(126, 0);
    EXPECT_TRUE(Ask(18150, 1001, leave).empty());
    const uint32_t self = kvtest::PeerRecordGlobalId(m_World.character);
    for (int i = 0; i < 4; ++i) leave[48 + i] = static_cast<uint8_t>(self >> (8 * i));
    // Another password than the corps's is refused and the player stays; the corps's lets go.
    for (const std::string_view password : {std::string_view(""), std::string_view("wrongpw30")})
    {
        std::fill(leave.begin() + 92, leave.begin() + 124, 0);
        std::copy(password.begin(), password.end(), leave.begin() + 92);
        EXPECT_EQ(Heads(Ask(18150, 1001, leave)), (std::vector<std::vector<uint32_t>>{{13384, 5, 403, 126}}))
            << password;
    }
    const std::string_view password = kvtest::kPeerCorpsPassword;
    std::fill(leave.begin() + 92, leave.begin() + 124, 0);
    std::copy(password.begin(), password.end(), leave.begin() + 92);
    const std::vector<std::vector<uint8_t>> left = Ask(18150, 1001, leave);
    ASSERT_EQ(Heads(left), (std::vector<std::vector<uint32_t>>{{13384, 5, 0, 126}, {13384, 19, 0, 0}}));
    EXPECT_EQ(CorpsPackLong(left[0], 10 + 48), self);
    EXPECT_TRUE(Ask(18150, 1001, leave).empty()) << "left once";
}

// The bodyguard's record loads whole as the window reads it; summon and recall show and hide the
// hireling bar; a rename is taken up to 16 units with its end, the record then carrying the
// name, and refused otherwise.
TEST_F(PeerCorps, TheBodyguardAnswersItsRecordSummonAndName)
{
    const auto record = [&]
    {
        const std::vector<std::vector<uint8_t>> packs = Ask(4557, 8);
        SHousecarlInfo info;
        EXPECT_EQ(Heads(packs)[0][0], 13790u);
        EXPECT_EQ(Heads(packs)[0][1], 8u);
        EXPECT_EQ(info.LoadFromBuffer(packs[0].data() + 10, static_cast<unsigned>(packs[0].size() - 10)),
                  static_cast<int>(packs[0].size() - 10));
        return info;
    };
    const SHousecarlInfo first = record();
    EXPECT_EQ(first.bNone, 0);
    EXPECT_EQ(first.dwID2, kvtest::kPeerCharmExcelID);
    EXPECT_EQ(first.nByte1, kvtest::kPeerGuardLevel);
    EXPECT_EQ(std::u16string(first.wszName), kvtest::kPeerGuardName);

    EXPECT_TRUE(Ask(4557, 12).empty()) << "nothing to recall";
    EXPECT_EQ(Heads(Ask(4557, 0)), (std::vector<std::vector<uint32_t>>{{13790, 0, 1, 0}, {13764, 1, 0, 0}}));
    EXPECT_EQ(record().nByte2, 1);
    EXPECT_EQ(Heads(Ask(4557, 12)), (std::vector<std::vector<uint32_t>>{{13790, 12, 1, 0}, {13764, 0, 0, 0}}));

    const auto name = [](const std::u16string& text, bool ended)
    {
        std::vector<uint8_t> out;
        for (const char16_t c : text)
        {
            out.push_back(static_cast<uint8_t>(c & 0xFF));
            out.push_back(static_cast<uint8_t>(c >> 8));
        }
        if (ended) out.insert(out.end(), {0, 0});
        return out;
    };
    const struct
    {
        std::u16string text;
        bool ended;
        uint32_t taken;
    } cases[] = {{u"Fenris", true, 1},
                 {u"SixteenLettersOK", true, 1},
                 {u"SeventeenLetters!", true, 0},
                 {u"Unended", false, 0},
                 {u"", true, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(Heads(Ask(4557, 10, name(c.text, c.ended))),
                  (std::vector<std::vector<uint32_t>>{{13790, 10, c.taken, 0}}))
            << std::string(c.text.begin(), c.text.end());
    EXPECT_EQ(std::u16string(record().wszName), u"SixteenLettersOK");
}
