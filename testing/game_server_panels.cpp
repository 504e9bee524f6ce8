// The loopback game server's answers to the in-game shell's panels (maps, system, player, PK rooms, the city battle).

#include "testing/game_server_family.h"

namespace kvtest
{
namespace
{
class PanelAnswers : public GameServerFamily
{
public:
    bool Answer(const std::vector<uint8_t>&, const PeerWorld&, std::vector<WirePacket>*) override { return false; }
};
}  // namespace

std::unique_ptr<GameServerFamily> MakePanelAnswers()
{
    return std::make_unique<PanelAnswers>();
}
}  // namespace kvtest
