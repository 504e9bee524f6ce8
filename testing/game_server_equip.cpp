// The loopback game server's answers to the equipment, forge, gift and soldier-soul windows.

#include "testing/game_server_family.h"

namespace kvtest
{
namespace
{
class EquipAnswers : public GameServerFamily
{
public:
    bool Answer(const std::vector<uint8_t>&, const PeerWorld&, std::vector<WirePacket>*) override { return false; }
};
}  // namespace

std::unique_ptr<GameServerFamily> MakeEquipAnswers()
{
    return std::make_unique<EquipAnswers>();
}
}  // namespace kvtest
