// The loopback game server's answers to the game shop, gold exchange, recharge activity, boards, ranking tasks, runes,
// inlay and star windows.

#include "testing/game_server_family.h"

namespace kvtest
{
namespace
{
class ShopAnswers : public GameServerFamily
{
public:
    bool Answer(const std::vector<uint8_t>&, const PeerWorld&, std::vector<WirePacket>*) override { return false; }
};
}  // namespace

std::unique_ptr<GameServerFamily> MakeShopAnswers()
{
    return std::make_unique<ShopAnswers>();
}
}  // namespace kvtest
