// Fuzz target: the GM command lines of the rules library. The first byte picks the way in:
// 0 a typed line (KV_Explain), 1 a command name and its arguments split at the first NUL
// (CMD_Run by name), 2 a command ID (4 bytes) and a game pack (CMD_Run by ID). The pack is
// held in a buffer as long as its length word says, as the network layer guarantees.

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "base/packs/PackHeader.h"
#include "rules/front/CommandList.h"

namespace
{
struct SPrepared
{
    SPrepared() { CMD_Prepare(); }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static SPrepared prepared;
    if (size < 1) return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 3)
    {
        case 0:
            KV_Explain(0, text.c_str(), 0, 0);
            break;
        case 1:
        {
            const size_t split = text.find('\0');
            const std::string name = text.substr(0, split);
            const std::string args = split == std::string::npos ? std::string() : text.substr(split + 1);
            CMD_Run(name.c_str(), args.c_str());
            break;
        }
        default:
        {
            if (text.size() < 4) return 0;
            DWORD id = 0;
            std::memcpy(&id, text.data(), 4);
            std::vector<char> buffer(text.begin() + 4, text.end());
            buffer.resize(std::max<size_t>(buffer.size(), 2), 0);
            WORD length = 0;
            std::memcpy(&length, buffer.data(), 2);
            buffer.resize(std::max<size_t>(buffer.size(), length), 0);
            CMD_Run(id, buffer.data());
            break;
        }
    }
    return 0;
}
