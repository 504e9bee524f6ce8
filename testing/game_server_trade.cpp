// The loopback game server's answers to the NPC shops and dialogues, trade, stalls, depot, boards, game shop and
// activities.

#include "testing/game_server_family.h"

namespace kvtest
{
namespace
{
class TradeAnswers : public GameServerFamily
{
public:
    bool Answer(const std::vector<uint8_t>&, const PeerWorld&, std::vector<WirePacket>*) override { return false; }
};
}  // namespace

std::unique_ptr<GameServerFamily> MakeTradeAnswers()
{
    return std::make_unique<TradeAnswers>();
}
}  // namespace kvtest
