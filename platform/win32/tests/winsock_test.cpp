#include "win32/winsock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> DottedAddressesOf(const ws2::HOSTENT* host)
{
    std::vector<std::string> out;
    for (char** a = host->h_addr_list; *a; ++a)
    {
        ws2::IN_ADDR address{};
        std::memcpy(&address, *a, sizeof address);
        out.emplace_back(ws2::inet_ntoa(address));
    }
    return out;
}

TEST(Winsock, HostAddressesAreDistinctIpv4InOrder)
{
    const std::vector<std::string> set = {"10.0.0.7", "192.168.1.20", "10.0.0.7", "not an address"};
    plat::SetHostAddressesForTest(&set);
    const ws2::HOSTENT* host = ws2::gethostbyname("bench");
    ASSERT_NE(host, nullptr);
    EXPECT_STREQ(host->h_name, "bench");
    EXPECT_EQ(host->h_addrtype, 2);
    EXPECT_EQ(host->h_length, 4);
    EXPECT_EQ(host->h_aliases[0], nullptr);
    EXPECT_EQ(DottedAddressesOf(host), (std::vector<std::string>{"10.0.0.7", "192.168.1.20"}));

    const std::vector<std::string> none;
    plat::SetHostAddressesForTest(&none);
    EXPECT_EQ(ws2::gethostbyname("bench"), nullptr);
    plat::SetHostAddressesForTest(nullptr);
    EXPECT_EQ(ws2::gethostbyname(nullptr), nullptr);
}

TEST(Winsock, LoopbackResolvesThroughTheResolver)
{
    const ws2::HOSTENT* host = ws2::gethostbyname("127.0.0.1");
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(DottedAddressesOf(host), (std::vector<std::string>{"127.0.0.1"}));
    EXPECT_STREQ(ws2::inet_ntoa(ws2::IN_ADDR{0xFFFFFFFFu}), "255.255.255.255");
}
}  // namespace
