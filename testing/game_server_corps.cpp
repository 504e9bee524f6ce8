// The loopback game server's answers to the corps and hireling windows.

#include "testing/game_server_family.h"

namespace kvtest
{
namespace
{
class CorpsAnswers : public GameServerFamily
{
public:
    bool Answer(const std::vector<uint8_t>&, const PeerWorld&, std::vector<WirePacket>*) override { return false; }
};
}  // namespace

std::unique_ptr<GameServerFamily> MakeCorpsAnswers()
{
    return std::make_unique<CorpsAnswers>();
}
}  // namespace kvtest
