// The hostile server answers as the loopback server does and adds one stream of lies each time
// the client moves on to another state; the lies that make the client report its state again
// get no stream of their own, so that a stream never breeds more.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "testing/game_server_answers.h"
#include "testing/hostile_server.h"
#include "testing/loopback_peer.h"

namespace
{
// The streams among the answers: each ends with its mark, the version pack 13323.
size_t Marks(const std::vector<kvtest::WirePacket>& replies)
{
    size_t marks = 0;
    for (const std::vector<uint8_t>& pack : kvtest::DataPacks(replies))
        marks += pack.size() >= 4 && (pack[2] | pack[3] << 8) == 13323 ? 1 : 0;
    return marks;
}

TEST(PeerHostile, OneStreamForEachStateTheClientMovesOnTo)
{
    kvtest::HostileServer server(7, 40);
    const std::vector<uint8_t> entered = kvtest::GamePack(18102, 1, 1, 1, {});
    const kvtest::WirePacket listed = kvtest::CommandPacket(203, 2, 0, 0);
    const struct
    {
        const char* what;
        bool world;  // the scene-entered report, else the character list asked
        size_t marks;
    } steps[] = {
        {"the world entered", true, 1},
        {"the world reported again (an entering-map lie)", true, 0},
        {"and again", true, 0},
        {"back at select", false, 1},
        {"the list asked again", false, 0},
        {"the world entered again", true, 1},
    };
    uint32_t streams = 0;
    for (const auto& step : steps)
    {
        const std::vector<kvtest::WirePacket> replies =
            step.world ? server.AnswerPack(entered) : server.AnswerCommand(listed);
        EXPECT_EQ(Marks(replies), step.marks) << step.what;
        streams += static_cast<uint32_t>(step.marks);
        EXPECT_EQ(server.StreamsAnswered(), streams) << step.what;
    }
}
}  // namespace
