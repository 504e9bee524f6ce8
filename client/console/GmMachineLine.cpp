#include "client/console/GmMachineLine.h"

#include <unistd.h>

#include <cstring>

#include "win32/system.h"
#include "win32/winsock.h"

namespace
{
constexpr size_t kGmMachineLineLimit = 999;
constexpr int kGmNameBuffer = 255;
}  // namespace

std::string BuildGmMachineLine()
{
    char user[kGmNameBuffer + 1] = {};
    DWORD size = kGmNameBuffer;
    if (!GetUserNameA(user, &size)) user[0] = 0;
    std::string line = std::string("log ") + user;
    char host[kGmNameBuffer + 1] = {};
    if (::gethostname(host, kGmNameBuffer) == 0)
    {
        host[kGmNameBuffer] = 0;
        line += ' ';
        line += host;
        const ws2::HOSTENT* entry = ws2::gethostbyname(host);
        int count = 0;
        if (entry)
            while (entry->h_addr_list[count]) ++count;
        line += ' ';
        line += std::to_string(count);
        for (int i = 0; i < count; ++i)
        {
            ws2::IN_ADDR address{};
            std::memcpy(&address, entry->h_addr_list[i], sizeof address);
            line += ' ';
            line += ws2::inet_ntoa(address);
        }
    }
    if (line.size() > kGmMachineLineLimit) line.resize(kGmMachineLineLimit);
    return line;
}
