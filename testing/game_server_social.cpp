// The loopback game server's answers to the friends, chat rooms, offline messages, proposals, the character windows
// and the other player's view.

#include "testing/game_server_family.h"

namespace kvtest
{
namespace
{
class SocialAnswers : public GameServerFamily
{
public:
    bool Answer(const std::vector<uint8_t>&, const PeerWorld&, std::vector<WirePacket>*) override { return false; }
};
}  // namespace

std::unique_ptr<GameServerFamily> MakeSocialAnswers()
{
    return std::make_unique<SocialAnswers>();
}
}  // namespace kvtest
