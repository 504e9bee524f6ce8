// The loopback game server's answer to riding: the player's ride request (4322) mounts the worn horse or gets off it,
// and the player's unit is told so by its ride update (12103, kind 16), as a game server tells every player who sees
// the unit.

#include <cstdint>
#include <memory>
#include <vector>

#include "testing/game_server_family.h"
#include "testing/game_server_items.h"
#include "testing/loopback_peer.h"
#include "testing/wire_le.h"

namespace kvtest
{
namespace
{
constexpr uint16_t kRideRequest = 4322, kRideUnitUpdatePack = 12103, kRideUpdateKind = 16;
// The requests: 0 off, 1 on; 2 only puts back the walking values and changes no state.
constexpr uint16_t kRideOn = 1, kRideFootValues = 2;
constexpr uint32_t kRideRecordVersion = 1000;

// The ride record of a unit update: the version, the mount (kept when off), the state, the trailing length.
std::vector<uint8_t> RideUpdatePack(int32_t state)
{
    std::vector<uint8_t> record;
    PutU32(record, kRideRecordVersion);
    PutU32(record, kEquipHorse);
    PutU32(record, static_cast<uint32_t>(state));
    PutU16(record, static_cast<uint16_t>(record.size() + 2));
    std::vector<uint8_t> data;
    PutU32(data, kPeerPlayerCRID);
    data.insert(data.end(), record.begin(), record.end());
    return GamePack(kRideUnitUpdatePack, kRideUpdateKind, 0xFFFF, 0xFFFF, data);
}

class RideAnswers : public GameServerFamily
{
public:
    std::vector<std::vector<uint8_t>> EnterWorld(const PeerWorld&) override
    {
        // Each entry starts on foot.
        m_bRiding = false;
        return {};
    }

    bool Answer(const std::vector<uint8_t>& pack, const PeerWorld&, std::vector<WirePacket>* out) override
    {
        if (pack.size() < 10 || LoadU16(pack, 2) != kRideRequest) return false;
        const uint16_t request = LoadU16(pack, 4);
        // A request past the three, or for the state the player is in, changes nothing.
        if (request >= kRideFootValues) return true;
        const bool on = request == kRideOn;
        if (on == m_bRiding) return true;
        m_bRiding = on;
        out->push_back(DataPacket({RideUpdatePack(on ? 1 : 0)}));
        return true;
    }

private:
    bool m_bRiding = false;
};
}  // namespace

std::unique_ptr<GameServerFamily> MakeRideAnswers()
{
    return std::make_unique<RideAnswers>();
}
}  // namespace kvtest
