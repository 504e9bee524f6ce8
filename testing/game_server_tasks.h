#pragma once
// The loopback game server's task: at each entry into the world the player carries one task of
// the kit's texts, "Wolf hunt", whose text holds its cue, a count and a place on the map; it may
// be given up.

#include <cstdint>
#include <vector>

namespace kvtest
{
constexpr uint32_t kPeerTaskID = 1001;
constexpr uint32_t kPeerTaskTitle = 60650;
constexpr uint32_t kPeerTaskText = 60651;

// The task-list message 13364 with the task: operation 0 adds or updates it, 1 removes it; a
// non-zero `live` has the program announce the change.
std::vector<uint8_t> PeerTaskListPack(uint16_t operation, uint16_t live);
}  // namespace kvtest
