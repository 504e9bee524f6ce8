#pragma once
// Host-name look-up as Winsock gives it: the IPv4 addresses of a host and their dotted text.
// The names live in namespace ws2, since the C library declares its own under the same names.

#include <cstdint>
#include <string>
#include <vector>

namespace ws2
{
// An IPv4 address, network byte order in memory.
struct IN_ADDR
{
    uint32_t s_addr;
};

struct HOSTENT
{
    char* h_name;
    char** h_aliases;    // empty list
    int16_t h_addrtype;  // 2, the IPv4 family
    int16_t h_length;    // 4
    char** h_addr_list;  // each entry 4 bytes (an IN_ADDR), a null entry last
};

// The host's IPv4 addresses through getaddrinfo, each once, in the order given; null when
// the name is null or unknown or has no IPv4 address. The record belongs to the calling
// thread and lasts until its next call.
HOSTENT* gethostbyname(const char* name);

// "a.b.c.d" in a buffer of the calling thread, valid until its next call.
char* inet_ntoa(IN_ADDR address);
}  // namespace ws2

namespace plat
{
// Test hook: the dotted addresses every look-up answers (an empty list: none, the look-up
// fails); null restores real look-ups.
void SetHostAddressesForTest(const std::vector<std::string>* addresses);
}  // namespace plat
