// skein_peer: a game server on 127.0.0.1 for manual runs of the network client.
//
//   skein_peer [--wait-ms N] [--hostile SEED]
//
// Listens on a free port of 127.0.0.1, prints "skein_peer listening on
// 127.0.0.1:<port>", accepts one client and answers it as a server would: 201 logs in; it keeps
// the account's characters for its run, two at first (places 0 and 1): 203 lists a place's
// character, 205 creates one at a free place from the record the client sends and 206 deletes
// one for good; 204 enters the game with the place's character and then sends the version pack
// 13323 and the entering map message 12009 (scene 1, entering mode 1, the player's CRID
// 0x10000, the middle of the scene); once the client reports the scene entered (18102) it sends
// the player's unit (12102 with the soldier record of that character: its name, profession and
// look), the monster "Wolf" beside it, the character's profession (13178), the skill list with
// the plain attack as default skill (13360, 13363) and a sword and a cape in the first bag page
// (13324); a walk (the player command 18107 of the move command 112) is answered with the
// unit's move update (12103, kind 7) toward the clicked point; an attack on the monster (18107
// of the skill command 212) with the unit's attack (12103, kind 3), its damage (12103, kind 4)
// and the monster's HP 40 lower (12109), the living monster hitting back for 10 HP the same way
// and the third hit destroying it (12104); a chat line (4223) comes back to the speaker from the
// character's name (13311); 207 reports 12 players, 202 logs out; pings (2109) are echoed with
// 13369. It ends when the client closes, or after --wait-ms milliseconds (default 600000). With
// --hostile it plays a broken or malicious server besides: after the character list, after the
// entering-map message and after the player's unit it sends a stream of 200 cut, lying and
// mutated packets seeded from SEED (testing/hostile_server.h). Exit code 0 after a client's
// session, 1 when it cannot listen, 2 when no client came, 3 for bad arguments (anything but
// --wait-ms with a positive number and --hostile with a number).

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "testing/game_server_answers.h"
#include "testing/hostile_server.h"
#include "testing/loopback_peer.h"

int main(int argc, char** argv)
{
    int waitMs = 600000;
    bool hostile = false;
    unsigned long seed = 0;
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
        else if (std::strcmp(argv[i], "--hostile") == 0 && i + 1 < argc)
        {
            seed = std::strtoul(argv[++i], &end, 10);
            bad = *end != '\0' || *argv[i] == '\0' || seed > 0xFFFFFFFFul;
            hostile = true;
        }
        else
        {
            bad = true;
        }
    }
    if (bad)
    {
        std::fprintf(stderr, "usage: skein_peer [--wait-ms N] [--hostile SEED]\n");
        return 3;
    }
    kvtest::GameServerAnswers answers;  // outlive the peer's serving
    kvtest::HostileServer hostileServer(static_cast<uint32_t>(seed), 200);
    kvtest::LoopbackPeer peer;
    if (peer.Port() == 0)
    {
        std::fprintf(stderr, "skein_peer: cannot listen on 127.0.0.1\n");
        return 1;
    }
    if (hostile)
        hostileServer.Attach(peer);
    else
        answers.Attach(peer);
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
