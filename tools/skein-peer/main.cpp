// skein_peer: a game server's login layer on 127.0.0.1 for manual runs of the network client.
//
//   skein_peer [--wait-ms N]
//
// Listens on a free port of 127.0.0.1, prints "skein_peer listening on
// 127.0.0.1:<port>", accepts one client and answers it as a server would: 201 logs in, 203
// lists one character in slots 0 and 1 and none in the others, 204 enters the game and then
// sends the version pack 13323 and the entering map message 12009 (scene 1, entering mode 1,
// the player's CRID 0x10000); once the client reports the scene entered (18102) it sends the
// player's unit (12102 with its soldier record); 205 and 206 succeed, 207
// reports 12 players, 202 logs out; pings (2109) are echoed with 13369. It ends when the
// client closes, or after --wait-ms milliseconds (default 600000). Exit code 0 after a
// client's session, 1 when it cannot listen, 2 when no client came, 3 for bad arguments
// (anything but --wait-ms with a positive number).

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "testing/loopback_peer.h"

namespace
{
std::vector<kvtest::WirePacket> Answer(const kvtest::WirePacket& command)
{
    const uint16_t slot = command.words[1];
    switch (command.words[0])
    {
        case 201:
            return {kvtest::CommandPacket(0, 1, 0, 0, std::vector<uint8_t>(147, 0))};
        case 202:
            return {kvtest::CommandPacket(1, 1, 0, 0)};
        case 203:
            if (slot < 2) return {kvtest::CommandPacket(2, 1, slot, 0, kvtest::PeerCharacterRecord(slot))};
            return {kvtest::CommandPacket(2, 0, slot, 0)};
        case 204:
            return {kvtest::CommandPacket(5, 1, slot, 0),
                    kvtest::DataPacket(
                        {kvtest::GamePack(13323, 0, 0, 0, {'1', '.', '0', 0}), kvtest::PeerEnterGamePack()})};
        case 205:
            return {kvtest::CommandPacket(3, 1, slot, 0, kvtest::PeerCharacterRecord(slot))};
        case 206:
            return {kvtest::CommandPacket(4, 1, slot, 0)};
        case 207:
            return {kvtest::CommandPacket(8, 1, 0, 12)};
        default:
            return {};
    }
}

std::vector<kvtest::WirePacket> AnswerPack(const std::vector<uint8_t>& pack)
{
    if (kvtest::IsSceneEnteredReport(pack)) return {kvtest::DataPacket({kvtest::PeerPlayerEnterViewPack()})};
    return {};
}
}  // namespace

int main(int argc, char** argv)
{
    int waitMs = 600000;
    bool bad = false;
    for (int i = 1; i < argc && !bad; ++i)
    {
        char* end = nullptr;
        if (std::strcmp(argv[i], "--wait-ms") == 0 && i + 1 < argc)
        {
            const long value = std::strtol(argv[++i], &end, 10);
            bad = *end != '\0' || value <= 0 || value > 0x7FFFFFFF;
            waitMs = static_cast<int>(value);
        }
        else
        {
            bad = true;
        }
    }
    if (bad)
    {
        std::fprintf(stderr, "usage: skein_peer [--wait-ms N]\n");
        return 3;
    }
    kvtest::LoopbackPeer peer;
    if (peer.Port() == 0)
    {
        std::fprintf(stderr, "skein_peer: cannot listen on 127.0.0.1\n");
        return 1;
    }
    peer.SetResponder(Answer);
    peer.SetPackResponder(AnswerPack);
    std::printf("skein_peer listening on 127.0.0.1:%u\n", unsigned{peer.Port()});
    std::fflush(stdout);
    if (!peer.Start(waitMs))
    {
        std::fprintf(stderr, "skein_peer: no client came\n");
        return 2;
    }
    peer.WaitForEnd(waitMs);
    std::printf("skein_peer: %zu packets received\n", peer.Received().size());
    return 0;
}
