#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>

#include "win32/winsock.h"

namespace
{
std::mutex g_hostAddressLock;
std::optional<std::vector<std::string>> g_hostAddressOverride;

// The storage of one thread's last look-up.
struct SHostEntStore
{
    std::string name;
    std::vector<ws2::IN_ADDR> addresses;
    std::vector<char*> addressList;
    char* aliases[1] = {nullptr};
    ws2::HOSTENT entry{};
};

thread_local SHostEntStore t_hostEnt;
thread_local char t_dottedAddress[16];

void AddHostAddress(std::vector<ws2::IN_ADDR>& list, uint32_t networkOrder)
{
    for (const ws2::IN_ADDR& a : list)
        if (a.s_addr == networkOrder) return;
    list.push_back(ws2::IN_ADDR{networkOrder});
}

bool LookUpHostAddresses(const char* name, std::vector<ws2::IN_ADDR>& out)
{
    {
        std::lock_guard<std::mutex> guard(g_hostAddressLock);
        if (g_hostAddressOverride)
        {
            for (const std::string& text : *g_hostAddressOverride)
            {
                in_addr parsed{};
                if (::inet_pton(AF_INET, text.c_str(), &parsed) == 1) AddHostAddress(out, parsed.s_addr);
            }
            return !out.empty();
        }
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(name, nullptr, &hints, &found) != 0) return false;
    for (const addrinfo* a = found; a; a = a->ai_next)
        if (a->ai_family == AF_INET && a->ai_addr && a->ai_addrlen >= sizeof(sockaddr_in))
        {
            sockaddr_in in{};
            std::memcpy(&in, a->ai_addr, sizeof in);
            AddHostAddress(out, in.sin_addr.s_addr);
        }
    ::freeaddrinfo(found);
    return !out.empty();
}
}  // namespace

namespace ws2
{
HOSTENT* gethostbyname(const char* name)
{
    if (!name) return nullptr;
    SHostEntStore& store = t_hostEnt;
    store.addresses.clear();
    if (!LookUpHostAddresses(name, store.addresses)) return nullptr;
    store.name = name;
    store.addressList.clear();
    for (IN_ADDR& a : store.addresses) store.addressList.push_back(reinterpret_cast<char*>(&a));
    store.addressList.push_back(nullptr);
    store.entry.h_name = store.name.data();
    store.entry.h_aliases = store.aliases;
    store.entry.h_addrtype = 2;
    store.entry.h_length = 4;
    store.entry.h_addr_list = store.addressList.data();
    return &store.entry;
}

char* inet_ntoa(IN_ADDR address)
{
    unsigned char b[4];
    std::memcpy(b, &address.s_addr, 4);
    std::snprintf(t_dottedAddress, sizeof t_dottedAddress, "%u.%u.%u.%u", b[0], b[1], b[2], b[3]);
    return t_dottedAddress;
}
}  // namespace ws2

namespace plat
{
void SetHostAddressesForTest(const std::vector<std::string>* addresses)
{
    std::lock_guard<std::mutex> guard(g_hostAddressLock);
    if (addresses)
        g_hostAddressOverride = *addresses;
    else
        g_hostAddressOverride.reset();
}
}  // namespace plat
