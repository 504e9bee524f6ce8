// The loopback game server's answers to the task, team and prize panels (task list and cue, teams, the treasure box and the turn table).

#include "testing/game_server_family.h"

namespace kvtest
{
namespace
{
class TaskAnswers : public GameServerFamily
{
public:
    bool Answer(const std::vector<uint8_t>&, const PeerWorld&, std::vector<WirePacket>*) override { return false; }
};
}  // namespace

std::unique_ptr<GameServerFamily> MakeTaskAnswers()
{
    return std::make_unique<TaskAnswers>();
}
}  // namespace kvtest
