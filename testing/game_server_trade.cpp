// The loopback game server's answers to the bag, the NPC shops and dialogues, the number input, the depot, trade,
// stalls and the horse bag.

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
