#pragma once
// Shared by the network client's tests: the loopback address, a bounded wait for what another
// thread does, and the game packs on the character channel's chain.

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstdint>
#include <thread>
#include <vector>

#include "base/packs/ConnectPack.h"
#include "base/packs/PackHeader.h"
#include "netclient/ClientCharacter.h"

namespace nettest
{
inline sockaddr_in LoopbackAddress(uint16_t port)
{
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(port);
    return addr;
}

// Polls `done` until it holds, for at most `timeoutMs`; the effect comes from another thread.
template <class Pred>
bool WaitUntil(Pred done, int timeoutMs = 5000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done())
    {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::yield();
    }
    return true;
}

// Takes every pack off the chain, as bytes.
inline std::vector<std::vector<uint8_t>> TakeChain(CClientCharacter& channel)
{
    std::vector<std::vector<uint8_t>> packs;
    channel.EnterCriticalSection_Recv();
    while (char* pack = channel.TakeRecvPack())
    {
        const auto* header = reinterpret_cast<const HPACK_CLIENT_HEADER*>(pack);
        packs.emplace_back(reinterpret_cast<uint8_t*>(pack), reinterpret_cast<uint8_t*>(pack) + header->wPackSize);
        DestroyHPack(pack, 1);
    }
    channel.LeaveCriticalSection_Recv();
    return packs;
}
}  // namespace nettest
